/*
 * Lists the orders with a Status below 3 or none at all as a flat A4 table without groups or
 * totals. Bereik turns two typed bounds into numbers; Maak queries the orders between them and
 * lets the report read straight from the open query. The heading is not derived from those bounds:
 * Selectie and BedrijfsNaam have to be set before Maak runs, with SelectieTekst supplying the
 * wording of the first.
 */
#include "clients/offers/onwowerk.h"

#include "platform/db/query.h"
#include "platform/report/dbsource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

using namespace rix::report;

QString TQuickReportOnderhandenWerk::SelectieTekst(const QString& van, const QString& tot)
{
    return QStringLiteral("SELECTIE  van  ") + van + QStringLiteral("  tot en met  ") + tot;
}

// The digit test comes before the conversion so that signs and separators are refused: " 12 "
// gives 12, while "-5" and "1.000" give nothing. The order of the bounds is not checked: 20 and 10
// come back as {20, 10}, for which Maak finds no orders.
std::optional<std::pair<int, int>> TQuickReportOnderhandenWerk::Bereik(const QString& van,
                                                                       const QString& tot)
{
    const auto geheel = [](const QString& t) -> std::optional<int> {
        const QString s = t.trimmed();
        for (QChar c : s)
            if (!c.isDigit())
                return std::nullopt;
        // An empty text has no character for the loop to refuse, so turning it down is left to the
        // conversion, as is a number too large for an int.
        return rix::sys::tryStrToInt(s);
    };
    const auto v = geheel(van);
    const auto t = geheel(tot);
    if (!v || !t)
        return std::nullopt;
    return std::pair{*v, *t};
}

PageDocument TQuickReportOnderhandenWerk::Maak(rix::db::Database& db, int van, int tot) const
{
    // An order without a status is a new one (0): it is not invoiced either.
    rix::db::Query orders(&db, QStringLiteral("SELECT Nummer, DebiteurNummer, DebiteurNaam, "
                                              "BestemdVoor FROM fcthfdHo WHERE Nummer >= :Van AND "
                                              "Nummer <= :Tot AND (Status < 3 OR Status IS NULL) "
                                              "ORDER BY Nummer"));
    orders.ParamByName(QStringLiteral("Van"))->SetAsInteger(van);
    orders.ParamByName(QStringLiteral("Tot"))->SetAsInteger(tot);
    orders.Open();
    // The report gets only a pointer to this source, which in turn reads from the query, so both
    // must stay alive until generate has returned.
    DataSetSource bron(orders);

    Report r(QStringLiteral("QuickReportOnderhandenWerk"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    r.data = &bron;
    r.printIfEmpty = true;
    r.firstPageHeader = true;
    r.lastPageFooter = true;
    r.font.family = QStringLiteral("Times New Roman");
    r.font.pointSize = 10;

    auto& kop = r.addPageHeader(QStringLiteral("PageHeaderBand1"), 28.3);
    kop.addLabel(QStringLiteral("QRLabelBedrijf"), 0, 4.2, BedrijfsNaam);
    kop.addLabel(QStringLiteral("QRLabelTitel"), 57.2, 2.1,
                 QStringLiteral("Overzicht onderhanden werk"))
        .setFontSize(14)
        .setBold();
    kop.addSystemData(QStringLiteral("QRSysDataTijd"), 163.0, 4.2, SystemData::Time);
    kop.addSystemData(QStringLiteral("QRSysDataDatum"), 174.4, 4.2, SystemData::Date);
    kop.addLine(QStringLiteral("QRShapeLijn"), 0, 11.4, 190.5);
    kop.addLabel(QStringLiteral("QRLabelSelectie"), 0, 14.3, Selectie);
    // Headings and values are placed separately, so these left edges have to move together with
    // those in velden.
    const std::pair<const char*, double> koppen[] = {
        {"Ordernr.", 0}, {"Debnr.", 16.4}, {"Naam", 30.2}, {"Bestemd voor", 99.2}};
    int i = 0;
    for (const auto& [tekst, links] : koppen)
        kop.addLabel(QStringLiteral("QRLabelKop%1").arg(++i), links, 23.3, QString::fromUtf8(tekst))
            .setBold();

    auto& regel = r.addDetail(QStringLiteral("DetailBand1"), 4.8);
    // The first text is both element name and column name, so it must match the SELECT list. A
    // field ends no later than the next one starts, for example 30.2 + 69 = 99.2.
    const std::tuple<const char*, double, double> velden[] = {{"Nummer", 0, 16},
                                                              {"DebiteurNummer", 16.1, 14},
                                                              {"DebiteurNaam", 30.2, 69},
                                                              {"BestemdVoor", 99.2, 91}};
    for (const auto& [veld, links, breedte] : velden)
        regel.addField(QString::fromLatin1(veld), links, 0, breedte, QString::fromLatin1(veld))
            .setFontSize(9);

    auto& voet = r.addPageFooter(QStringLiteral("PageFooterBand1"), 13.5);
    // Centring needs a box of fixed width, hence autoSize off: 83.9 + 22.2 / 2 = 95, the middle of
    // the 190 between the margins.
    Element& pagina = voet.addSystemData(QStringLiteral("QRSysDataPagina"), 83.9, 3.4,
                                         SystemData::PageNumber, QStringLiteral("Pagina  "));
    pagina.setAlignment(Qt::AlignHCenter);
    pagina.autoSize = false;
    pagina.width = 22.2;
    return r.generate();
}
