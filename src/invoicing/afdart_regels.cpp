/*
 * Builds the article list and the article group list as finished page documents. Each function
 * queries the range of codes, wraps the open query as the report's data source, has kop add the
 * shared header and footer, and lays out one detail line per row. For articles, the variant code
 * decides which code column is filtered, sorted and printed, and what the last column shows.
 * Query, source and report are locals, so the document is generated before they go.
 */
#include "invoicing/afdart_regels.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/dbsource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

namespace rix::invoicing
{

using namespace rix::report;

// Spaces alone count as empty. The order of the bounds is not looked at: from 20 to 10 passes and
// then matches no rows.
bool selectieVolledig(const LijstSelectie& s)
{
    return !s.van.trimmed().isEmpty() && !s.tot.trimmed().isEmpty();
}

QString selectieRegel(const LijstSelectie& s)
{
    return QStringLiteral("SELECTIE  van  ") + s.van + QStringLiteral("  tot en met  ") + s.tot;
}

// Variants 1 and 7 identify articles by the text column KodeAlpha, the others by the number in
// Kode. Spaces around the variant code are ignored.
bool artikelKodeAlpha(const QString& variantKode)
{
    const QString k = variantKode.trimmed();
    return k == QLatin1String("1") || k == QLatin1String("7");
}

namespace
{

// Headings and positions are paired by index, so posities needs at least as many entries as
// koppen. The positions have to equal those of the detail fields, or the headings stand beside
// their columns.
void kop(Report& r, const LijstSelectie& s, const QString& titel, const QStringList& koppen,
         const QList<double>& posities)
{
    auto& kop = r.addPageHeader(QStringLiteral("PageHeaderBand1"), 24);
    kop.addLabel(QStringLiteral("BedrijfLabel"), 0, 0, s.bedrijfsnaam).setBold();
    kop.addLabel(QStringLiteral("TitelLabel"), 0, 6, titel).setBold().setFontSize(12);
    kop.addLabel(QStringLiteral("SelectieLabel"), 0, 12, selectieRegel(s));
    for (qsizetype i = 0; i < koppen.size(); ++i)
        kop.addLabel(QStringLiteral("Kop%1").arg(i), posities[i], 18, koppen[i]).setBold();
    auto& voet = r.addPageFooter(QStringLiteral("PageFooterBand1"), 8);
    voet.addSystemData(QStringLiteral("PaginaData"), 160, 2, SystemData::PageNumber,
                       QStringLiteral("Pagina  "));
}

} // namespace

// The joins are left joins, so an article without a group, ledger account or AanvArt row is still
// listed, with those columns empty. Both bounds are part of the range.
rix::report::PageDocument artikelOverzicht(rix::db::Database& db, const LijstSelectie& s)
{
    const bool alpha = artikelKodeAlpha(s.variantKode);
    // Variant 9 takes the VAT code from AanvArt instead of art and prints the sales price where
    // the others print the ledger account. It is not an alpha variant, so it selects on the
    // number.
    const bool ormva = s.variantKode.trimmed() == QLatin1String("9");
    QString sql = QStringLiteral(
        "SELECT art.Kode AS Kode, art.KodeAlpha AS KodeAlpha, art.Omschrijving AS Omschrijving, "
        "art.Zoekkode AS Zoekkode, g.Omschrijving AS GroepOmschrijving, %1 AS BTWKode, "
        "r.Omschrijving AS RekeningOmschrijving, a.VerkoopPrijs AS VerkoopPrijs "
        "FROM art art LEFT JOIN artgpn g ON g.Kode = art.ArtikelGroepKode "
        "LEFT JOIN Grtbkrk r ON r.RekeningNummer = art.GBRKode "
        "LEFT JOIN AanvArt a ON a.Kode = art.Kode");
    sql = sql.arg(ormva ? QStringLiteral("a.BTWKode") : QStringLiteral("art.BTWKode"));
    QVariantList binds;
    // Text bounds compare character by character: from 1 to 2 also takes in 10. The numeric branch
    // compares values, where 10 falls outside that range. The typed codes travel as parameters and
    // never become part of the statement.
    if (alpha) {
        sql += QStringLiteral(" WHERE art.KodeAlpha >= :van AND art.KodeAlpha <= :tot");
        binds << s.van << s.tot;
    } else if (const auto van = rix::sys::tryStrToInt(s.van.trimmed())) {
        if (const auto tot = rix::sys::tryStrToInt(s.tot.trimmed())) {
            sql += QStringLiteral(" WHERE art.Kode >= :van AND art.Kode <= :tot");
            binds << *van << *tot;
        }
    }
    sql += alpha ? QStringLiteral(" ORDER BY art.KodeAlpha, art.Kode")
                 : QStringLiteral(" ORDER BY art.Kode");
    rix::db::Query q(&db, sql);
    // The list is empty when no condition was added, and the statement then has no parameters to
    // fill. Otherwise it holds the from bound first and the to bound second.
    if (!binds.isEmpty()) {
        q.ParamByName(QStringLiteral("van"))->SetValue(binds[0]);
        q.ParamByName(QStringLiteral("tot"))->SetValue(binds[1]);
    }
    // The column comes from one of two tables, depending on the variant. Fixing its type before
    // Open gives the report text in both cases.
    q.SetFieldType(QStringLiteral("BTWKode"), rix::db::FieldType::Text);
    q.Open();
    DataSetSource bron(q);

    Report r(ormva ? QStringLiteral("TArtikelOrmva") : QStringLiteral("TArtikelQuickReport"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    // The report holds only a pointer, so bron and the query under it have to live until generate
    // returns.
    r.data = &bron;
    kop(r, s, QStringLiteral("Overzicht artikelen"),
        {QStringLiteral("Kode"), QStringLiteral("Omschrijving"), QStringLiteral("Zoekkode"),
         QStringLiteral("Artikelgroep"), QStringLiteral("BTW-Kode"),
         ormva ? QStringLiteral("Verkoopprijs") : QStringLiteral("Grootboekrekening")},
        {0, 22, 80, 102, 140, 155});
    auto& regel = r.addDetail(QStringLiteral("DetailBand1"), 5);
    // Fields are given as position and width, each starting 2 after the end of the one before: 22
    // plus 56 is 78, and the next starts at 80. Widening one means moving those after it, and
    // their headings in the kop call too.
    regel.addField(QStringLiteral("Kode"), 0, 0, 20,
                   alpha ? QStringLiteral("KodeAlpha") : QStringLiteral("Kode"));
    regel.addField(QStringLiteral("Omschrijving"), 22, 0, 56, QStringLiteral("Omschrijving"));
    regel.addField(QStringLiteral("Zoekkode"), 80, 0, 20, QStringLiteral("Zoekkode"));
    regel.addField(QStringLiteral("Artikelgroep"), 102, 0, 36, QStringLiteral("GroepOmschrijving"));
    regel.addField(QStringLiteral("BTWKode"), 140, 0, 13, QStringLiteral("BTWKode"));
    if (ormva)
        regel
            .addField(QStringLiteral("Verkoopprijs"), 155, 0, 35, QStringLiteral("VerkoopPrijs"),
                      QStringLiteral("###,###,##0.00"))
            .setAlignment(Qt::AlignRight);
    else
        regel.addField(QStringLiteral("Grootboekrekening"), 155, 0, 35,
                       QStringLiteral("RekeningOmschrijving"));
    return r.generate();
}

// The same steps as the article list, without variants: group codes are bound as typed, with no
// conversion to a number, and both bounds are included.
rix::report::PageDocument artikelgroepOverzicht(rix::db::Database& db, const LijstSelectie& s)
{
    rix::db::Query q(&db, QStringLiteral("SELECT Kode, Omschrijving FROM artgpn WHERE Kode >= "
                                         ":van AND Kode <= :tot ORDER BY Kode"));
    q.ParamByName(QStringLiteral("van"))->SetValue(s.van);
    q.ParamByName(QStringLiteral("tot"))->SetValue(s.tot);
    q.Open();
    DataSetSource bron(q);
    Report r(QStringLiteral("TArtikelgroepQuickReport"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    r.data = &bron;
    kop(r, s, QStringLiteral("Overzicht artikelgroepen"),
        {QStringLiteral("Kode"), QStringLiteral("Omschrijving")}, {0, 30});
    auto& regel = r.addDetail(QStringLiteral("DetailBand1"), 5);
    regel.addField(QStringLiteral("Kode"), 0, 0, 28, QStringLiteral("Kode"));
    regel.addField(QStringLiteral("Omschrijving"), 30, 0, 100, QStringLiteral("Omschrijving"));
    return r.generate();
}

} // namespace rix::invoicing
