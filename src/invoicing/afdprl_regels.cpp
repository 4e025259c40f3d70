/*
 * Makes the price list document in two steps: prijslijstSql writes the query and collects its
 * bound values, and prijslijst runs it and lays out the result. The perGroep flag runs through
 * both, deciding the filter, the sort order, the group band and the room in the page header. The
 * sort order and the group band have to agree, because the band follows the rows as they come.
 */
#include "invoicing/afdprl_regels.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/dbsource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

#include <QHash>
#include <QStringList>

namespace rix::invoicing
{

using namespace rix::report;

// Appends to binds as it goes: the value at position i belongs to placeholder :pi. The caller must
// pass an empty list and bind by that same numbering.
QString prijslijstSql(const PrijslijstSelectie& s, QVariantList& binds)
{
    // In SQL a comparison with NULL is not true, so without COALESCE an article lacking a group or
    // brand would drop out as soon as a bound is set.
    const QString groep = QStringLiteral("COALESCE(art.ArtikelGroepKode, '')");
    const QString merk = QStringLiteral("COALESCE(a.Fabrikant, '')");
    QStringList waar;
    if (!s.perGroep)
        waar << QStringLiteral("UPPER(a.Aktief) = 'J'");
    // Adds one condition, or none for an empty bound. The placeholder takes its number from
    // binds.size() before the value is appended, so number and position match. With only groepTot
    // "B" and merkTot "ZZ" filled, the group condition gets :p0 and the brand condition :p1.
    auto grens = [&](const QString& expr, const QString& op, const QString& waarde) {
        if (waarde.isEmpty())
            return;
        waar << QStringLiteral("UPPER(%1) %2 UPPER(:p%3)").arg(expr, op).arg(binds.size());
        binds << waarde;
    };
    grens(groep, QStringLiteral(">="), s.groepVan);
    grens(groep, QStringLiteral("<="), s.groepTot);
    grens(merk, QStringLiteral(">="), s.merkVan);
    grens(merk, QStringLiteral("<="), s.merkTot);

    QString sql = QStringLiteral(
        "SELECT %1 AS ArtikelGroepKode, %2 AS Fabrikant, art.Omschrijving AS Omschrijving, "
        "art.Kode AS Kode, a.BTWKode AS BTWKode, a.VerkoopPrijs AS VerkoopPrijs "
        "FROM art art INNER JOIN AanvArt a ON a.Kode = art.Kode");
    sql = sql.arg(groep, merk);
    if (!waar.isEmpty())
        sql += QStringLiteral(" WHERE ") + waar.join(QStringLiteral(" AND "));
    // Every column in the GROUP BY: one row per article.
    sql += QStringLiteral(" GROUP BY %1, %2, art.Omschrijving, art.Kode, a.VerkoopPrijs, "
                          "a.BTWKode")
               .arg(groep, merk);
    // The group must come first here, so that the rows of a group are adjacent and its band is not
    // repeated. In the other list the arguments are swapped: %1 is the brand and %2 the group,
    // which serves only to order rows with equal brand and description.
    if (s.perGroep)
        sql += QStringLiteral(" ORDER BY UPPER(%1), UPPER(%2), art.Omschrijving, art.Kode")
                   .arg(groep, merk);
    else
        sql += QStringLiteral(" ORDER BY UPPER(%1), art.Omschrijving, UPPER(%2), art.Kode")
                   .arg(merk, groep);
    return sql;
}

rix::report::PageDocument prijslijst(rix::db::Database& db, const PrijslijstSelectie& s)
{
    QVariantList binds;
    // This call also fills binds, so the loop below has to come after it.
    rix::db::Query q(&db, prijslijstSql(s, binds));
    for (qsizetype i = 0; i < binds.size(); ++i)
        q.ParamByName(QStringLiteral("p%1").arg(i))->SetValue(binds[i]);
    // Both columns come from COALESCE expressions rather than straight from a table, so their type
    // is set explicitly before the query opens.
    q.SetFieldType(QStringLiteral("ArtikelGroepKode"), rix::db::FieldType::Text);
    q.SetFieldType(QStringLiteral("Fabrikant"), rix::db::FieldType::Text);
    q.Open();
    DataSetSource bron(q);

    // The group descriptions, for the group bands.
    QHash<QString, QString> groepen;
    // Read once in advance, so the group band needs no query per group. Should a code occur twice,
    // the last description read wins.
    if (s.perGroep) {
        rix::db::Query g(&db, QStringLiteral("SELECT Kode, Omschrijving FROM artgpn"));
        g.Open();
        for (g.First(); !g.Eof(); g.Next())
            groepen.insert(g.FieldByName(QStringLiteral("Kode"))->AsString(),
                           g.FieldByName(QStringLiteral("Omschrijving"))->AsString());
    }

    Report r(s.perGroep ? QStringLiteral("TPrijslijstPerArtikelgroepMerknaamQuickReport")
                        : QStringLiteral("TPrijslijstPerMerknaamQuickReport"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    r.data = &bron;
    // The extra 6 in height makes room for the group captions, which push the column captions from
    // y 15 to 21.
    auto& kop = r.addPageHeader(QStringLiteral("PageHeaderBand1"), s.perGroep ? 28 : 22);
    kop.addLabel(QStringLiteral("TitelLabel"), 0, 0, QStringLiteral("Prijslijst"))
        .setBold()
        .setFontSize(12);
    kop.addLabel(QStringLiteral("BedrijfLabel"), 0, 7,
                 QStringLiteral("Bedrijf  ") + QString::number(s.bedrijfsNummer) +
                     QStringLiteral("  ") + s.bedrijfsnaam);
    kop.addLabel(QStringLiteral("DatumLabel"), 130, 0,
                 QStringLiteral("Datum :") + rix::sys::dateToStr(s.datum));
    kop.addSystemData(QStringLiteral("BladData"), 130, 7, SystemData::PageNumber,
                      QStringLiteral("Blad: "));
    double y = 15;
    if (s.perGroep) {
        kop.addLabel(QStringLiteral("ArtikelgroepKop"), 0, y, QStringLiteral("Artikelgroep"))
            .setBold();
        kop.addLabel(QStringLiteral("GroepOmschrijvingKop"), 30, y, QStringLiteral("Omschrijving"))
            .setBold();
        y += 6;
    }
    // Captions and positions go together by index and need equal lengths. The detail band uses the
    // same x values, which keeps each column under its caption.
    const QStringList koppen = {"Artikelnr.", "Omschrijving", "Merk", "Prijs", "BTW"};
    const QList<double> x = {0, 22, 95, 150, 175};
    for (qsizetype i = 0; i < koppen.size(); ++i)
        kop.addLabel(QStringLiteral("Kop%1").arg(i), x[i], y, koppen[i]).setBold();

    if (s.perGroep) {
        auto& groep =
            r.addGroupHeader(QStringLiteral("GroepBand"), 7, QStringLiteral("ArtikelGroepKode"));
        groep.addField(QStringLiteral("GroepKode"), 0, 1, 28, QStringLiteral("ArtikelGroepKode"))
            .setBold();
        // Runs while the report is being generated and looks up the code of the current row. A
        // code that is not in groepen gives an empty description. The captures are references, so
        // generate must finish before this function returns.
        groep
            .addExpression(QStringLiteral("GroepOmschrijving"), 30, 1, 100,
                           [&bron, &groepen] {
                               return QVariant(groepen.value(
                                   bron.value(QStringLiteral("ArtikelGroepKode")).toString()));
                           })
            .setBold();
    }
    auto& regel = r.addDetail(QStringLiteral("DetailBand1"), 5);
    regel.addField(QStringLiteral("Kode"), x[0], 0, 20, QStringLiteral("Kode"));
    regel.addField(QStringLiteral("Omschrijving"), x[1], 0, 72, QStringLiteral("Omschrijving"));
    regel.addField(QStringLiteral("Fabrikant"), x[2], 0, 53, QStringLiteral("Fabrikant"));
    regel
        .addField(QStringLiteral("VerkoopPrijs"), x[3], 0, 20, QStringLiteral("VerkoopPrijs"),
                  QStringLiteral("0.00"))
        .setAlignment(Qt::AlignRight);
    regel.addField(QStringLiteral("BTWKode"), x[4], 0, 10, QStringLiteral("BTWKode"));
    return r.generate();
}

} // namespace rix::invoicing
