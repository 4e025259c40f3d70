#include "clients/stock/lurvanetabellen.h"

#include "invoicing/invoicing.h"
#include "platform/db/catalogue.h"

namespace rix::clients::stock
{

using namespace rix::db;

void addLurvaneTables()
{
    // Unit of sale and, for "m3" and "ton", the factor to the unit a line may be typed in.
    Catalogue::add({"LurArt",
                    {intField("Kode"), textField("OmschrExtra", 40), textField("Eenheid", 10),
                     floatField("OmrekenFactor")},
                    {"Kode"},
                    {}});

    // The header keeps the standard order header's fields, empty ones too, so the search and
    // the invoice copy read it like any order; its own amounts follow.
    QList<FieldDef> kop = rix::invoicing::orderKopVelden();
    kop << moneyField("GoederenBTWhoog") << moneyField("GoederenBtwLaag")
        << moneyField("GoederenBtwNul") << moneyField("BedragBtwHoog")
        << moneyField("BedragBtwLaag") << moneyField("DebetBedrag") << moneyField("CreditBedrag");
    Catalogue::add({"fachfdLu", kop, {"Nummer"}, {{"FactuurIndex", {"DebiteurNummer", "Nummer"}}}});

    Catalogue::add({"facrglLu",
                    {intField("Nummer"),
                     intField("VolgNummer"),
                     dateField("Bondatum"),
                     intField("Bonnr"),
                     intField("ArtikelNummer"),
                     textField("ArtikelOmschrijving", 40),
                     floatField("Aantal"),
                     textField("Eenheid", 8),
                     moneyField("ValutaPrijs"),
                     floatField("KortingsPercentage"),
                     moneyField("Totaalbedragregel"),
                     textField("BTWKode", 1),
                     textField("IsTekst", 1),
                     textField("Tekst", 132),
                     intField("MagazijnLocatie"),
                     textField("Fabrikant", 30),
                     textField("NZIKode", 15),
                     textField("IsEmballage", 1),
                     intField("ZendingNummer"),
                     textField("ArtNrAlpha", 8)},
                    {"Nummer", "VolgNummer"},
                    {}});
}

} // namespace rix::clients::stock
