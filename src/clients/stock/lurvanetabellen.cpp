#include "clients/stock/lurvanetabellen.h"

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
    // the invoice copy read it like any order.
    Catalogue::add({"fachfdLu",
                    {intField("Nummer"),
                     intField("FactuurNummer"),
                     dateField("FactuurDatum"),
                     textField("ZoekKodeDebiteur", 6),
                     intField("DebiteurNummer"),
                     textField("DebiteurNaam", 40),
                     textField("DebiteurAdres", 40),
                     textField("DebiteurPostKode", 7),
                     textField("DebiteurPlaats", 40),
                     intField("DebiteurLandKode"),
                     textField("DebiteurLandOmsch", 30),
                     textField("DebiteurTelefoon", 20),
                     textField("VerzendNaam", 40),
                     textField("VerzendAdres", 40),
                     textField("VerzendPostKode", 7),
                     textField("VerzendPlaats", 40),
                     intField("VerzendLandKode"),
                     textField("VerzendLandOmsch", 30),
                     floatField("KortingFactuur"),
                     intField("ValutaKode"),
                     textField("ValutaOmschrijving", 45),
                     textField("ValutaAfkorting", 10),
                     floatField("ValutaKoopKoers"),
                     floatField("ValutaVerkoopKoers"),
                     floatField("ValutaPer"),
                     memoField("KopTekst"),
                     memoField("TotaalTekst"),
                     memoField("SluitTekst"),
                     textField("TaalKode", 3),
                     floatField("BTWHoog"),
                     floatField("BTWLaag"),
                     dateField("Afleverdatum"),
                     intField("Aflevercondities"),
                     intField("VerzendAdresNummer"),
                     intField("Status"),
                     intField("PakbonNummer"),
                     memoField("NZILijst"),
                     moneyField("GoederenBTWhoog"),
                     moneyField("GoederenBtwLaag"),
                     moneyField("GoederenBtwNul"),
                     moneyField("BedragBtwHoog"),
                     moneyField("BedragBtwLaag"),
                     moneyField("DebetBedrag"),
                     moneyField("CreditBedrag")},
                    {"Nummer"},
                    {{"FactuurIndex", {"DebiteurNummer", "Nummer"}}}});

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
