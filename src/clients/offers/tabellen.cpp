// The tables of the made-to-measure module: order and offer headers and lines, the extra article
// row, hours with their types and employees, and the delivery terms.
#include "clients/offers/offers.h"
#include "invoicing/invoicing.h"
#include "platform/db/catalogue.h"

#include <mutex>
#include <stdexcept>

namespace rix::clients::offers
{

using namespace rix::db;

namespace
{

// The standard order header's fields (invoicing owns them), then this module's own. Taken from
// the catalogue, so a field added there reaches these headers too.
QList<FieldDef> kopVelden()
{
    const TableDef* facthfd = Catalogue::find(QStringLiteral("facthfd"));
    if (!facthfd)
        throw std::logic_error("facthfd is not registered");
    QList<FieldDef> velden = facthfd->fields;
    velden << textField("BestemdVoor", 80) << textField("UwBonNr", 80) << textField("WerkNr", 80)
           << textField("AlgOmschrijving", 80) << logicalField("BTWVerlegd")
           << floatField("KredietBeperking") << dateField("OrderDatum");
    return velden;
}

QList<FieldDef> regelVelden()
{
    return {intField("Nummer"),
            intField("VolgNummer"),
            intField("ZendingNummer"),
            textField("ArtikelOmschrijving", 40),
            floatField("ValutaPrijs"),
            floatField("Aantal"),
            floatField("KortingsPercentage"),
            textField("IsTekst", 1),
            textField("Tekst", 132),
            textField("BTWKode", 1),
            intField("MagazijnLocatie"),
            intField("ArtikelNummer"),
            textField("Fabrikant", 30),
            textField("NZIKode", 15),
            textField("IsEmballage", 1),
            textField("Kenmerk", 6),
            floatField("Lengte"),
            floatField("Breedte"),
            floatField("Dikte"),
            textField("PrijsEenheid", 10),
            floatField("RegelPrijs")};
}

IndexDef oplopend(const QString& naam, const QString& veld)
{
    return {naam + QStringLiteral("As"), {veld}};
}

IndexDef aflopend(const QString& naam, const QString& veld)
{
    IndexDef i{naam + QStringLiteral("Des"), {veld}};
    i.descending = true;
    return i;
}

} // namespace

void registerTables()
{
    static std::once_flag once;
    std::call_once(once, [] {
        rix::invoicing::registerTables();

        IndexDef pakbon{QStringLiteral("PakbonNummerIndex"), {QStringLiteral("PakbonNummer")}};
        // One slip number per order; orders without a slip (null) never collide.
        pakbon.unique = true;
        Catalogue::add({"fcthfdHo",
                        kopVelden(),
                        {"Nummer"},
                        {pakbon, {"DebiteurIndex", {"DebiteurNummer", "Nummer"}}}});
        Catalogue::add({"fctrglHo", regelVelden(), {"Nummer", "VolgNummer"}, {}});
        Catalogue::add({"offhfdHo", kopVelden(), {"Nummer"}, {}});
        Catalogue::add({"offrglHo", regelVelden(), {"Nummer", "VolgNummer"}, {}});

        Catalogue::add({"HosArt", {intField("Kode"), textField("OmschrExtra", 40)}, {"Kode"}, {}});

        Catalogue::add({"urenadm",
                        {autoIncField("Regel"), intField("Nummer"), intField("UrenSoort"),
                         intField("Mannummer"), dateField("Datum"), floatField("Uren")},
                        {"Regel"},
                        {oplopend("Nummer", "Nummer"),
                         aflopend("Nummer", "Nummer"),
                         oplopend("ManNummer", "Mannummer"),
                         aflopend("ManNummer", "Mannummer"),
                         oplopend("Datum", "Datum"),
                         aflopend("Datum", "Datum"),
                         {"AllIndex", {"Nummer", "Mannummer", "Datum"}}}});
        Catalogue::add({"uursoort",
                        {intField("Kode"), textField("Omschrijving", 40), floatField("Tarief")},
                        {"Kode"},
                        {}});
        Catalogue::add({"wrknemer", {intField("Kode"), textField("Naam", 40)}, {"Kode"}, {}});
        // The description fits a text line of an order, where it is inserted.
        Catalogue::add(
            {"levervwd",
             {intField("Code"), textField("ZoekCode", 10), textField("Omschrijving", 132)},
             {"Code"},
             {}});
    });
}

} // namespace rix::clients::offers
