// The tables invoicing leaves for processing and the statistics: transfer rows, sales per
// debtor and article (group), the shipment register, and the invoicing constants.
#include "invoicing/invoicing.h"
#include "platform/db/catalogue.h"

#include <mutex>

namespace rix::invoicing
{

using namespace rix::db;

namespace
{

void addTables()
{
    Catalogue::add({"DoorbDeb",
                    {intField("Faktnr"),
                     intField("Debnr"),
                     dateField("FaktDatum"),
                     intField("Periode"),
                     intField("Jaar"),
                     textField("Naam", 40),
                     textField("Adres", 40),
                     textField("Postkode", 7),
                     textField("Woonplaats", 40),
                     moneyField("BedrExclBtw"),
                     moneyField("BtwL"),
                     moneyField("BtwH"),
                     moneyField("BedrInclBtw"),
                     moneyField("BedrVreemdeVal"),
                     intField("ValutaKode"),
                     floatField("Koers"),
                     floatField("KoersPer"),
                     textField("TegenRekening", 8),
                     textField("KodeInk", 1),
                     textField("BankInk", 15),
                     textField("Omschrijving", 40)},
                    {"Faktnr", "Debnr"},
                    {{"DebiteurIndex", {"Debnr", "Faktnr"}}}});
    Catalogue::add({"DoorbGbr",
                    {textField("Rekeningnummer", 8), dateField("Faktdatum"), intField("Periode"),
                     intField("Boekjaar"), intField("Volgnr"), textField("Omschrijving", 30),
                     intField("Dagboekkode"), textField("DagboekSoort", 4), moneyField("Bedrag"),
                     intField("Valutakode"), floatField("Valutakoers"), floatField("ValutaPer"),
                     moneyField("BedragV"), textField("Type", 1), floatField("Aantal")},
                    {"Rekeningnummer", "Faktdatum", "Periode", "Boekjaar", "Volgnr"},
                    {}});
    Catalogue::add(
        {"OSDEBAR",
         {intField("Debnr"), intField("BoekJaar"), intField("Periode"), moneyField("Bedrag"),
          floatField("Aantal"), intField("ArtKode"), moneyField("MargeBedrag")},
         {"Debnr", "ArtKode", "BoekJaar", "Periode"},
         {{"ArtIndex", {"ArtKode"}}}});
    Catalogue::add({"OSDEBAG",
                    {intField("Debnr"), textField("ArtGprKode", 10), intField("BoekJaar"),
                     intField("Periode"), moneyField("Bedrag"), floatField("Aantal")},
                    {"Debnr", "ArtGprKode", "BoekJaar", "Periode"},
                    {}});

    Catalogue::add({"zending",
                    {intField("Jaartal"), intField("ZendingNr"), textField("InkoopVerkoop", 1),
                     intField("Faktuurnr"), intField("DebnrCrednr"), moneyField("Bedrag")},
                    {"Jaartal", "ZendingNr", "InkoopVerkoop", "Faktuurnr", "DebnrCrednr"},
                    {}});

    // One row, no key. The direct debit also needs the ordering party's name and the file's
    // description, kept per company beside the collecting account.
    Catalogue::add({"AanvBkn",
                    {floatField("Korting1"), floatField("Korting2"), floatField("Korting3"),
                     textField("RekeningNrInc", 25), textField("IncassoOpdrachtgever", 35),
                     textField("IncassoOmschrijving", 32)},
                    {},
                    {}});
}

} // namespace

void registerTables()
{
    static std::once_flag once;
    std::call_once(once, addTables);
}

} // namespace rix::invoicing
