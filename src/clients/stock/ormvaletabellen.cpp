#include "clients/stock/ormvaletabellen.h"

#include "platform/db/catalogue.h"

#include <mutex>

namespace rix::clients::stock
{

using namespace rix::db;

void registerOrmvaleTabellen()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Catalogue::add(TableDef{"OrmArt",
                                {intField("Kode"), textField("OmschrExtra", 40),
                                 textField("MagzLocatie", 10), textField("VrRdWelNiet", 1)},
                                {"Kode"},
                                {}});
        Catalogue::add(
            TableDef{"OrmVerZC", {intField("Kode"), textField("Omschrijving", 40)}, {"Kode"}, {}});
        Catalogue::add(
            TableDef{"AanVerzP", {intField("Nummer"), intField("Verzendkode")}, {"Nummer"}, {}});
        // The sequence number is the key, so two workstations booking one article at once
        // can never both write the same movement; the date index keeps the ledger's reading
        // order.
        Catalogue::add(
            TableDef{"VoOrm",
                     {dateField("VokoDat"), intField("Kode"), intField("VolgNr"),
                      intField("Correct"), intField("Aantal"), textField("CorrectOms", 45)},
                     {"Kode", "VolgNr"},
                     {IndexDef{"KodeDatum", {"Kode", "VokoDat"}}}});
        Catalogue::add(TableDef{"VoTot", {intField("Kode"), intField("Aantal")}, {"Kode"}, {}});
    });
}

} // namespace rix::clients::stock
