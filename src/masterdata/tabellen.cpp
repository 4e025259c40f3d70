// Tables of master data that the shared data module does not open itself.
#include "masterdata/masterdata.h"
#include "platform/db/catalogue.h"

#include <mutex>

namespace rix::masterdata
{

using namespace rix::db;

namespace
{

void addTables()
{
    // Representatives. The name's size is not fixed by the program; 30 as the other names
    // of the code tables.
    Catalogue::add({"Vertegnw", {intField("Kode", true), textField("Naam", 30)}, {"Kode"}, {}});

    // A debtor's data for invoicing, at most one row per debtor.
    Catalogue::add(
        {"AanvDebp",
         {intField("DebiteurNummer", true), intField("RouteKode"), intField("VolgNummerInRoute"),
          textField("Incasso", 1), textField("RekeningNummerIncasso", 15),
          textField("HeeftKorting", 1), floatField("KortingsPerc"), textField("SoortFactuur", 1),
          textField("ContantFactuur", 1), intField("AantalKopieFacturen"), textField("Passant", 1),
          textField("Pakbon", 1), textField("BedragenOpPakbon", 1), textField("NziKodesOpFact", 1),
          intField("DebiteurNummerUVO"), textField("Aktief", 1)},
         {"DebiteurNummer"},
         // The route list ranges on the route, in the order of the debtors within it.
         {{"RouteIndex", {"RouteKode", "VolgNummerInRoute"}}}});
}

} // namespace

void registerTables()
{
    static std::once_flag once;
    std::call_once(once, addTables);
}

} // namespace rix::masterdata
