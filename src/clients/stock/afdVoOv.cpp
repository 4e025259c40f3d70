/*
 * Makes the stock overview from a range of articles and an optional period. One query fetches the
 * movements sorted by article; a pass over the rows then gives each article its balance and copies
 * either all its movements or just one row to an in-memory source. The report bands are laid out
 * over that source, and generate() turns them into pages. The selection's gespecificeerd flag
 * decides the rows copied, the last column and whether a footer per article is printed.
 */
#include "clients/stock/afdVoOv.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/report/datasource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

namespace rix::clients::stock
{

namespace
{
// Empty text fails the conversion too and so gives 0.
int geheel(const QString& tekst)
{
    bool ok = false;
    const int n = tekst.trimmed().toInt(&ok);
    return ok ? n : 0;
}
} // namespace

ArtikelBereik ArtikelBereik::uit(const QString& van, const QString& tot)
{
    ArtikelBereik b{geheel(van), geheel(tot)};
    // From "100" with an empty upper field gives 100 and 0, which becomes 100 to 100: just that
    // article. Two empty fields give 0 to 0, not all articles.
    if (b.van > b.tot)
        b.tot = b.van;
    return b;
}

QString geenArtikelTekst()
{
    return QStringLiteral("Geen artikelkode gevonden voor deze selectie.");
}

std::optional<rix::report::PageDocument> voorraadOverzicht(rix::db::Database& db,
                                                           const VoorraadSelectie& selectie)
{
    using namespace rix::report;
    // The left joins keep movements whose article or total row is missing; those print with an
    // empty description or a total of 0.
    QString sql = QStringLiteral(
        "SELECT v.VokoDat, v.Kode, a.Omschrijving, v.CorrectOms, v.Correct, v.Aantal, t.Aantal "
        "AS Totaal, v.VolgNr FROM VoOrm v LEFT JOIN art a ON a.Kode = v.Kode LEFT JOIN VoTot t "
        "ON t.Kode = v.Kode WHERE v.Kode >= ? AND v.Kode <= ?");
    QVariantList binds{selectie.bereik.van, selectie.bereik.tot};
    // A single date is ignored. The two dates are bound after the two codes, in the order of the
    // question marks.
    if (selectie.vanDatum && selectie.totDatum) {
        sql += QStringLiteral(" AND v.VokoDat >= ? AND v.VokoDat <= ?");
        binds << *selectie.vanDatum << *selectie.totDatum;
    }
    // Within an article by date, and by booking order within a date.
    sql += QStringLiteral(" ORDER BY v.Kode, v.VokoDat, v.VolgNr");

    // The values of each row below follow this order. The balance pass relies on the positions: 1
    // is Kode, 5 is Aantal and 7 is Saldo.
    const QStringList velden{"VokoDat", "Kode",   "Omschrijving", "CorrectOms",
                             "Correct", "Aantal", "Totaal",       "Saldo"};
    MemoryDataSource bron(velden);
    struct Rij {
        QVariantList waarden;
        int volgNr;
    };
    std::vector<Rij> rijen;
    rix::db::Statement q(db, sql, QStringLiteral("VoOrm"));
    for (q.exec(binds); q.next();) {
        QVariantList w;
        // Only the first ten characters, the yyyy-MM-dd part, are parsed, so a time behind the
        // date does no harm. Saldo stays empty until the article's rows have all been seen.
        w << QDate::fromString(q.value(0).toString().left(10), Qt::ISODate) << q.value(1).toInt()
          << q.value(2).toString() << q.value(3).toString() << q.value(4).toInt()
          << q.value(5).toInt() << q.value(6).toInt() << QVariant();
        // VolgNr travels beside the values because it is needed for the balance but is no report
        // column.
        rijen.push_back({w, q.value(7).toInt()});
    }
    if (rijen.empty())
        return std::nullopt;
    // An article's balance is that of its selected movement booked last.
    for (size_t i = 0; i < rijen.size();) {
        // Rows i up to j are one article; this works because the query sorts by Kode. Suppose its
        // rows by date have VolgNr 7, 9 and 8 with Aantal 40, 25 and 30: the balance is 25, from
        // number 9, although number 8 has the latest date.
        size_t j = i;
        int hoogste = -1, saldo = 0;
        for (; j < rijen.size() && rijen[j].waarden[1] == rijen[i].waarden[1]; ++j)
            if (rijen[j].volgNr > hoogste) {
                hoogste = rijen[j].volgNr;
                saldo = rijen[j].waarden[5].toInt();
            }
        for (size_t k = i; k < j; ++k)
            rijen[k].waarden[7] = saldo;
        // Unspecified, the article's first row stands for all of them. Its date and correction
        // text are those of the earliest selected movement, while the amount printed is Totaal
        // from VoTot, not the balance.
        if (!selectie.gespecificeerd)
            bron.append(rijen[i].waarden);
        else
            for (size_t k = i; k < j; ++k)
                bron.append(rijen[k].waarden);
        i = j;
    }

    Report r(QStringLiteral("TAfdrukkenVoorraadOverzicht"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    // The report holds a pointer to this local source, and the footer expression a reference, so
    // generate() has to run before the function ends.
    r.data = &bron;
    auto& titel = r.addTitle(QStringLiteral("TitleBand1"), 20);
    titel.addLabel(QStringLiteral("TitelLabel"), 70, 0, QStringLiteral("Voorraad overzicht."))
        .setBold()
        .setFontSize(12);
    titel.addSystemData(QStringLiteral("DatumData"), 145, 0, SystemData::Date,
                        QStringLiteral("Datum: "));
    titel.addSystemData(QStringLiteral("TijdData"), 145, 5, SystemData::Time,
                        QStringLiteral("Tijd: "));
    titel.addLabel(QStringLiteral("SelectieLabel"), 0, 10,
                   selectie.gespecificeerd ? QStringLiteral("Gespecificeerd.")
                                           : QStringLiteral("Niet-gespecificeerd"));
    auto& kolommen = r.addColumnHeader(QStringLiteral("ColumnHeaderBand1"), 7);
    kolommen.addLabel(QStringLiteral("DatumLabel"), 0, 0, QStringLiteral("Datum")).setBold();
    kolommen.addLabel(QStringLiteral("ArtikelkodeLabel"), 22, 0, QStringLiteral("Artikelkode"))
        .setBold();
    kolommen.addLabel(QStringLiteral("OmschrijvingLabel"), 45, 0, QStringLiteral("Omschrijving"))
        .setBold();
    kolommen
        .addLabel(QStringLiteral("CorrectieOmsLabel"), 105, 0,
                  QStringLiteral("Correctie omschrijving"))
        .setBold();
    auto& correctieKop = kolommen.addLabel(
        QStringLiteral("CorrectieLabel"), 160, 0,
        selectie.gespecificeerd ? QStringLiteral("Correctie") : QStringLiteral("Totale voorraad"));
    correctieKop.setBold().setAlignment(Qt::AlignRight);
    // A fixed width of 30 at 160 makes the right-aligned heading end where the amounts below it
    // end.
    correctieKop.autoSize = false;
    correctieKop.width = 30;
    kolommen.addLine(QStringLiteral("KopLijn"), 0, 5.5, 190);

    // The band has no height and prints nothing itself; it marks the change of Kode to which the
    // footer below is tied.
    auto& groep = r.addGroupHeader(QStringLiteral("ArtikelGroep"), 0, QStringLiteral("Kode"));
    auto& regel = r.addDetail(QStringLiteral("DetailBand1"), 5);
    regel.addField(QStringLiteral("VokoDat"), 0, 0, 20, QStringLiteral("VokoDat"));
    regel.addField(QStringLiteral("Kode"), 22, 0, 20, QStringLiteral("Kode"));
    regel.addField(QStringLiteral("Omschrijving"), 45, 0, 58, QStringLiteral("Omschrijving"));
    regel.addField(QStringLiteral("CorrectOms"), 105, 0, 55, QStringLiteral("CorrectOms"));
    regel
        .addField(QStringLiteral("Correct"), 160, 0, 30,
                  selectie.gespecificeerd ? QStringLiteral("Correct") : QStringLiteral("Totaal"))
        .setAlignment(Qt::AlignRight);
    if (selectie.gespecificeerd) {
        auto& voet = r.addGroupFooter(groep, QStringLiteral("ArtikelTotaal"), 7);
        // Evaluated while the report is generated, so the code comes from the row the source
        // stands on at that moment.
        voet.addExpression(QStringLiteral("TotaalTekst"), 45, 1, 110, [&bron] {
            return QStringLiteral("Totale voorraad artikelkode ") +
                   bron.value(QStringLiteral("Kode")).toString() + QStringLiteral(":");
        });
        voet.addField(QStringLiteral("Saldo"), 160, 1, 30, QStringLiteral("Saldo"))
            .setAlignment(Qt::AlignRight);
    }
    auto& pagina = r.addPageFooter(QStringLiteral("PageFooterBand1"), 8);
    pagina.addSystemData(QStringLiteral("PaginaData"), 90, 2, SystemData::PageNumber);
    return r.generate();
}

} // namespace rix::clients::stock
