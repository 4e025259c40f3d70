/*
 * Reads the stock rows of a range of article codes with their prices, multiplies each quantity by
 * the purchase price and lays the result out as an A4 report. The rows go from the query into an
 * in-memory source, which the report reads by column name when its pages are generated. The
 * subtotal is worked out here and not in SQL, so that an amount out of range can be tied to one
 * article. The bands share one set of horizontal positions, so headings, fields and total have to
 * move together.
 */
#include "clients/stock/afdWaOv.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/report/datasource.h"
#include "platform/report/report.h"
#include "platform/sys/money.h"

namespace rix::clients::stock
{

WaardeOverloop::WaardeOverloop(int kode)
    : std::runtime_error(
          (QStringLiteral("Fout bij invoeren van inkoopprijs bij artikel. artikeldkode: ") +
           QString::number(kode))
              .toStdString())
{
}

std::optional<rix::report::PageDocument> waardeOverzicht(rix::db::Database& db,
                                                         const ArtikelBereik& bereik)
{
    using namespace rix::report;
    using rix::sys::Money;
    // VoTot leads the join, so an article without a stock row does not appear, while a stock row
    // without an article or a price still comes through with nulls. A null purchase price reads as
    // 0 and drops out at the zero test below.
    rix::db::Statement q(
        db,
        QStringLiteral("SELECT t.Kode, a.Omschrijving, t.Aantal, v.InkoopPrijs, v.VerkoopPrijs "
                       "FROM VoTot t LEFT JOIN art a ON a.Kode = t.Kode LEFT JOIN AanvArt v ON "
                       "v.Kode = t.Kode WHERE t.Kode >= ? AND t.Kode <= ? ORDER BY t.Kode"),
        QStringLiteral("VoTot"));
    MemoryDataSource bron(
        {"Kode", "Omschrijving", "Aantal", "InkoopPrijs", "VerkoopPrijs", "Subtotaal"});
    bool gevonden = false;
    for (q.exec({bereik.van, bereik.tot}); q.next();) {
        // Set before the zero test: a range with only zero subtotals still gives a report, without
        // detail rows, where a range without rows gives nullopt.
        gevonden = true;
        const int kode = q.value(0).toInt();
        const int64_t aantal = q.value(2).toLongLong();
        Money subtotaal;
        try {
            // 3 pieces at 2.50 give 7.50. Conversion and multiplication both stand inside the try,
            // so a range error from either one is reported with the article's code.
            subtotaal = Money::fromDouble(q.value(3).toDouble()) * aantal;
        } catch (const rix::sys::MoneyRangeError&) {
            throw WaardeOverloop(kode);
        }
        if (subtotaal.isZero())
            continue;
        // The values go in by position, in the order of the column names given to bron above.
        bron.append({kode, q.value(1).toString(), qint64(aantal), q.value(3).toDouble(),
                     q.value(4).toDouble(), QVariant::fromValue(subtotaal)});
    }
    if (!gevonden)
        return std::nullopt;

    Report r(QStringLiteral("TQuickReportWaardeOverzicht"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    // The report holds a pointer to bron, so bron has to live until generate() has run.
    r.data = &bron;
    r.printIfEmpty = true;
    auto& titel = r.addTitle(QStringLiteral("TitleBand1"), 15);
    titel.addLabel(QStringLiteral("TitelLabel"), 65, 0, QStringLiteral("Waardeoverzicht voorraad"))
        .setBold()
        .setFontSize(12);
    titel.addSystemData(QStringLiteral("DatumData"), 145, 0, SystemData::Date,
                        QStringLiteral("Datum: "));
    titel.addSystemData(QStringLiteral("TijdData"), 145, 5, SystemData::Time,
                        QStringLiteral("Tijd: "));
    auto& kolommen = r.addColumnHeader(QStringLiteral("ColumnHeaderBand1"), 7);
    const struct {
        const char* naam;
        const char* tekst;
        double links;
        bool rechts;
    } koppen[] = {{"ArtikelkodeLabel", "Artikelkode", 0, false},
                  {"OmschrijvingLabel", "Omschrijving", 22, false},
                  {"VoorraadLabel", "Voorraad", 85, true},
                  {"InkoopprijsLabel", "Inkoopprijs", 110, true},
                  {"VerkoopprijsLabel", "Verkoopprijs", 135, true},
                  {"SubtotaalLabel", "Subtotaal", 160, true}};
    for (const auto& k : koppen) {
        auto& e = kolommen.addLabel(QString::fromLatin1(k.naam), k.links, 0,
                                    QString::fromLatin1(k.tekst));
        e.setBold();
        // A right-aligned heading needs a fixed box as wide as its field: Voorraad runs from 85 to
        // 110, as the Aantal field does, so both end on the same edge.
        if (k.rechts) {
            e.autoSize = false;
            e.width = 25;
            e.setAlignment(Qt::AlignRight);
        }
    }
    auto& regel = r.addDetail(QStringLiteral("DetailBand1"), 5);
    regel.addField(QStringLiteral("Kode"), 0, 0, 20, QStringLiteral("Kode"));
    regel.addField(QStringLiteral("Omschrijving"), 22, 0, 60, QStringLiteral("Omschrijving"));
    regel.addField(QStringLiteral("Aantal"), 85, 0, 25, QStringLiteral("Aantal"))
        .setAlignment(Qt::AlignRight);
    regel
        .addField(QStringLiteral("InkoopPrijs"), 110, 0, 25, QStringLiteral("InkoopPrijs"),
                  QStringLiteral("####0.00"))
        .setAlignment(Qt::AlignRight);
    regel
        .addField(QStringLiteral("VerkoopPrijs"), 135, 0, 25, QStringLiteral("VerkoopPrijs"),
                  QStringLiteral("####0.00"))
        .setAlignment(Qt::AlignRight);
    regel
        .addField(QStringLiteral("Subtotaal"), 160, 0, 25, QStringLiteral("Subtotaal"),
                  QStringLiteral("###,##0.00"))
        .setAlignment(Qt::AlignRight);
    auto& totaal = r.addSummary(QStringLiteral("SummaryBand1"), 8);
    totaal.addLabel(QStringLiteral("TotaalLabel"), 0, 2, QStringLiteral("Totaal"));
    // Adds up the Subtotaal column of bron; the rows left out were 0 and would not have changed
    // it.
    totaal
        .addSum(QStringLiteral("Totaal"), 160, 2, 25, QStringLiteral("Subtotaal"),
                QStringLiteral("###,##0.00"))
        .setAlignment(Qt::AlignRight);
    auto& pagina = r.addPageFooter(QStringLiteral("PageFooterBand1"), 8);
    pagina.addSystemData(QStringLiteral("PaginaData"), 90, 2, SystemData::PageNumber);
    return r.generate();
}

} // namespace rix::clients::stock
