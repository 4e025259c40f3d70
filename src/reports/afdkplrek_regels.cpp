/*
 * Builds the cost-centre report from one query on the mutations. The SQL gives each row a signed
 * amount, per mutation in the full form or already summed per account in the short one, and sorts
 * the rows the way the report groups them. The detail band adds each amount to a subtotal and a
 * total, and the group footers print these and then clear them. The bands hold lambdas that refer
 * to local variables, so the document is generated before the function returns.
 */
#include "reports/afdkplrek_regels.h"

#include "dialogs/selectieframe_regels.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/dbsource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

#include <QHash>

using rix::report::Band;
using rix::report::Report;
using rix::sys::Money;

namespace rix::reports
{

using namespace rix::dialogs;

// Anything other than exactly "D" is negated, an empty side included: 12.50 with "C" becomes
// -12.50. The report's query applies the same rule in its CASE expression.
Money BedragDC(const QString& type, Money bedrag)
{
    return type == QLatin1String("D") ? bedrag : -bedrag;
}

namespace
{

// Loads a whole table of descriptions into memory, so that printing a row costs a lookup instead
// of a query. Table and column names cannot be bound as parameters and go into the SQL text, so
// callers must pass fixed names. If a key occurs twice, the last row read wins.
QHash<QString, QString> omschrijvingen(rix::db::Database& db, const char* tabel,
                                       const char* sleutel)
{
    QHash<QString, QString> uit;
    rix::db::Query q(&db, QStringLiteral("SELECT \"%1\" AS Sleutel, \"Omschrijving\" AS Oms "
                                         "FROM \"%2\"")
                              .arg(QLatin1String(sleutel), QLatin1String(tabel)));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        uit.insert(q.FieldByName(QStringLiteral("Sleutel"))->AsString(),
                   q.FieldByName(QStringLiteral("Oms"))->AsString());
    return uit;
}

} // namespace

rix::report::PageDocument KostenplaatsRapport(rix::db::Database& db, const BereikFilter& filter,
                                              const KostenplaatsKop& kop, bool uitgebreid)
{
    // Both lookups are read before the main query. Keys are compared as text, and a code without a
    // description prints as an empty string.
    const QHash<QString, QString> kostenplaatsen = omschrijvingen(db, "Kostplts", "Kode");
    const QHash<QString, QString> rekeningen = omschrijvingen(db, "Grtbkrk", "RekeningNummer");
    // BedragDC in money units; the short form adds them up per account in the query, which
    // gives the same sums the full form adds row by row.
    const QString dc = QStringLiteral("CASE WHEN \"Type\" = 'D' THEN %1 ELSE -%1 END")
                           .arg(SqlBedragEenheden(QStringLiteral("\"BedragNL\"")));
    // The table is queried under its own name, so the condition is built for that name without an
    // alias.
    const QString waar = filter.sqlVoorwaarde(QStringLiteral("gmmut"));
    // Both forms sort by cost centre and then account, because a group starts when its value
    // changes; unsorted rows would split an account over several groups. The full form sorts on by
    // date, document and sequence number for a steady order within the account. Each arg call
    // fills both places at once, so a percent sign in the inserted text is not taken for another
    // place.
    const QString sql =
        uitgebreid
            ? QStringLiteral("SELECT \"Kostenplaats\", \"Rekeningnummer\", \"Boekstukdatum\", "
                             "\"Boekstuknr\", \"Boeksoort\", \"Boekjaar\", \"Periode\", "
                             "\"Omschrijving\", %1 AS DC FROM \"gmmut\" WHERE %2 ORDER BY "
                             "\"Kostenplaats\", \"Rekeningnummer\", \"Boekstukdatum\", "
                             "\"Boekstuknr\", \"Volgnr\"")
                  .arg(dc, waar)
            : QStringLiteral("SELECT \"Kostenplaats\", \"Rekeningnummer\", SUM(%1) AS DC FROM "
                             "\"gmmut\" WHERE %2 GROUP BY \"Kostenplaats\", \"Rekeningnummer\" "
                             "ORDER BY \"Kostenplaats\", \"Rekeningnummer\"")
                  .arg(dc, waar);
    rix::db::Query q(&db, sql);
    // Ten-thousandths (summed in the short form): whole numbers, read as such so no double
    // rounds them.
    q.SetFieldType(QStringLiteral("DC"), rix::db::FieldType::Integer);
    // The condition in the SQL text gets its values here, which has to happen before the query
    // opens.
    filter.bind(q);
    q.Open();
    // The report reads through this source and the source through q, so both must live until
    // generate has finished.
    rix::report::DataSetSource bron(q);

    Report r(QStringLiteral("KostenplaatsrekeningQuickReport"));
    r.page = rix::report::PageSetup::a4();
    r.font.pointSize = 9;
    r.data = &bron;
    const double breedte = r.page.printableWidth();
    // Account amounts end at 165 mm and cost-centre totals at the right margin, so the two levels
    // do not stand under each other.
    const double eerste = 165, tweede = breedte; // right edges of the two amount columns

    // Running sums shared by the detail band, which adds, and the two footers, which print and
    // clear. Both start at zero.
    Money subtotaal, totaal;
    auto waarde = [&r](const char* veld) { return r.value(QLatin1String(veld)); };
    // The report reads the query's current row.
    const rix::db::Field* dcVeld = q.FieldByName(QStringLiteral("DC"));
    // Takes the stored whole number as it is: 125000 ten-thousandths become 12.50. The field
    // pointer is fetched once and read again for each row.
    auto bedragDC = [dcVeld] { return Money::fromRaw(dcVeld->AsLargeInt()); };
    // Places an amount by its right edge: with 165 the box runs from 135 to 165 mm and the text is
    // aligned to the right.
    auto bedrag = [](Band& band, const QString& naam, double rechts, double top,
                     std::function<QVariant()> tekst) {
        band.addExpression(naam, rechts - 30, top, 30, std::move(tekst))
            .setAlignment(Qt::AlignRight);
    };

    // The full form needs 5 mm more for the row of mutation headings at 27 mm.
    auto& kopBand = r.addPageHeader(QStringLiteral("PageHeader"), uitgebreid ? 32 : 27);
    kopBand.addLabel(QStringLiteral("BedrijfLabel"), 0, 0, kop.bedrijf);
    kopBand
        .addLabel(QStringLiteral("TitelLabel"), breedte / 2 - 30, 6,
                  QStringLiteral("**  Kostenplaatsoverzicht  **"))
        .setBold()
        .setFontSize(12);
    kopBand.addLabel(QStringLiteral("DatumLabel"), 0, 13,
                     QStringLiteral("Datum ") + rix::sys::dateToStr(kop.datum));
    kopBand.addLabel(QStringLiteral("PeriodeLabel"), 60, 13,
                     QStringLiteral("Periode ") + kop.periodeTekst);
    kopBand.addSystemData(QStringLiteral("Bladnr"), breedte - 25, 13,
                          rix::report::SystemData::PageNumber, QStringLiteral("Bladnr "));
    kopBand.addLabel(QStringLiteral("KostenplKop"), 0, 19, QStringLiteral("Kostenpl. "));
    kopBand.addLabel(QStringLiteral("KostenplOmsKop"), 20, 19, QStringLiteral("Omschrijving"));
    kopBand.addLabel(QStringLiteral("ReknrKop"), 5, 23, QStringLiteral("Reknr. "));
    kopBand.addLabel(QStringLiteral("ReknrOmsKop"), 25, 23, QStringLiteral("Omschrijving"));
    if (uitgebreid) {
        // Numbers the headings, so that each label gets its own name, MutatieKop1 to MutatieKop5.
        int n = 0;
        for (const auto& [x, t] :
             std::initializer_list<std::pair<double, const char*>>{{10, "Datum"},
                                                                   {30, "Nummer"},
                                                                   {48, "Soort"},
                                                                   {62, "Boekjaar Periode"},
                                                                   {92, "Omschrijving"}})
            kopBand.addLabel(QStringLiteral("MutatieKop%1").arg(++n), x, 27, QString::fromUtf8(t));
        RechtsLabel(kopBand, QStringLiteral("BedragKop1"), eerste, 27, QStringLiteral("Bedrag"));
        RechtsLabel(kopBand, QStringLiteral("BedragKop2"), tweede, 27, QStringLiteral("Bedrag"));
    }
    // Follows the height of the band: at 31 mm in the full form and 26 mm in the short one.
    kopBand.addLine(QStringLiteral("KopLijn"), 0, kopBand.height - 1, breedte);

    auto kostenplaats = [&] { return waarde("Kostenplaats").toString(); };
    auto rekening = [&] { return waarde("Rekeningnummer").toString(); };
    // Added before the account group, which makes the cost centre the outer level; the ORDER BY
    // has the same nesting.
    auto& kpGroep =
        r.addGroupHeader(QStringLiteral("KostenplaatsGroep"), 6, QStringLiteral("Kostenplaats"));
    kpGroep.addField(QStringLiteral("Kostenplaats"), 0, 1, 18, QStringLiteral("Kostenplaats"))
        .setBold();
    // The description is looked up at print time by the cost centre of the current row.
    kpGroep
        .addExpression(QStringLiteral("KostenplaatsOmschrijving"), 20, 1, 80,
                       [&] { return QVariant(kostenplaatsen.value(kostenplaats())); })
        .setBold();
    // In the short form this header has no height or content, but the group is still needed: its
    // footer prints the line of the account.
    auto& rekGroep = r.addGroupHeader(QStringLiteral("RekeningGroep"), uitgebreid ? 5 : 0,
                                      QStringLiteral("Rekeningnummer"));
    if (uitgebreid) {
        rekGroep.addField(QStringLiteral("Rekeningnummer"), 5, 0, 18,
                          QStringLiteral("Rekeningnummer"));
        rekGroep.addExpression(QStringLiteral("RekeningOmschrijving"), 25, 0, 80,
                               [&] { return QVariant(rekeningen.value(rekening())); });
    }

    // In the short form the band takes no space, yet it has to stay, because its beforePrint does
    // the adding up.
    auto& regel = r.addDetail(QStringLiteral("Detail"), uitgebreid ? 4.5 : 0);
    // Adds the row to both levels. Rows of 100 and -30 give a subtotal of 70; a next account with
    // 50 starts from zero again, while the total goes on to 120. In the short form the first
    // account arrives as one row of 70, with the same outcome.
    regel.beforePrint = [&](Band&, bool&) {
        subtotaal += bedragDC();
        totaal += bedragDC();
    };
    if (uitgebreid) {
        regel.addExpression(QStringLiteral("Boekstukdatum"), 10, 0, 19, [&r] {
            return QVariant(DatumTekst(r.value(QStringLiteral("Boekstukdatum"))));
        });
        regel.addField(QStringLiteral("Boekstuknr"), 30, 0, 16, QStringLiteral("Boekstuknr"));
        regel.addField(QStringLiteral("Boeksoort"), 48, 0, 12, QStringLiteral("Boeksoort"));
        regel.addField(QStringLiteral("Boekjaar"), 62, 0, 12, QStringLiteral("Boekjaar"));
        regel.addField(QStringLiteral("Periode"), 78, 0, 8, QStringLiteral("Periode"));
        regel.addField(QStringLiteral("Omschrijving"), 92, 0, 45, QStringLiteral("Omschrijving"));
        bedrag(regel, QStringLiteral("BedragDC"), eerste, 0,
               [&] { return QVariant(bedragDC().toString(2)); });
    }

    // The account's closing line. In the full form the number and description are already in the
    // header, so a label is enough; in the short form this band is the whole account and shows
    // them itself.
    auto& rekVoet = r.addGroupFooter(rekGroep, QStringLiteral("RekeningVoet"), 5);
    if (uitgebreid) {
        rekVoet.addLabel(QStringLiteral("SubtotaalLabel"), 92, 0.5, QStringLiteral("Subtotaal"));
    } else {
        rekVoet.addField(QStringLiteral("Rekeningnummer"), 5, 0.5, 18,
                         QStringLiteral("Rekeningnummer"));
        rekVoet.addExpression(QStringLiteral("RekeningOmschrijving"), 25, 0.5, 80,
                              [&] { return QVariant(rekeningen.value(rekening())); });
    }
    // Read while the footer prints, when all rows of the account have passed the detail band.
    bedrag(rekVoet, QStringLiteral("Subtotaal"), eerste, 0.5,
           [&] { return QVariant(subtotaal.toString(2)); });
    // Clears after printing, since the expression above still needs the sum; without it the next
    // account would start with this one's amount.
    rekVoet.afterPrint = [&](Band&, bool) { subtotaal = Money(); };

    // Closes the cost centre, with its total in the second amount column under a line of 28 mm.
    auto& kpVoet = r.addGroupFooter(kpGroep, QStringLiteral("KostenplaatsVoet"), 8);
    kpVoet.addLine(QStringLiteral("TotaalLijn"), tweede - 28, 0.5, 28);
    kpVoet.addLabel(QStringLiteral("TotaalLabel"), 20, 1.5, QStringLiteral("Totaal")).setBold();
    kpVoet.addExpression(QStringLiteral("TotaalOmschrijving"), 35, 1.5, 80,
                         [&] { return QVariant(kostenplaatsen.value(kostenplaats())); });
    bedrag(kpVoet, QStringLiteral("Totaal"), tweede, 1.5,
           [&] { return QVariant(totaal.toString(2)); });
    // Cleared at the end of the cost centre and not per account, so the total spans all its
    // accounts.
    kpVoet.afterPrint = [&](Band&, bool) { totaal = Money(); };
    // Runs the bands over the rows and calls the lambdas above, while the locals they refer to
    // still exist.
    return r.generate();
}

} // namespace rix::reports
