/*
 * Prints the rows of TempDbm as an A4 list closed by one total. A single pass over the query
 * copies the rows into an in-memory source and adds up their amounts; the bands are then laid out
 * against that source and generate() turns them into pages. The source is a local of maak, so the
 * report has to be generated before the method returns.
 */
#include "clients/layouts/onwinlfk.h"

#include "platform/db/statement.h"
#include "platform/report/datasource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"
#include "platform/sys/money.h"

using namespace rix::report;

PageDocument TFakturenCorvixQuickReport::maak(const QString& bedrijf)
{
    MemoryDataSource bron({"DebNr", "Naam", "Plaats", "Datum", "FactNr", "Bedrag"});
    rix::sys::Money totaal;
    {
        // The select order fixes the numbers passed to q.value() and q.money() below, and the
        // appended values must follow the column names of bron. The block ends the statement
        // before the layout starts.
        rix::db::Statement q(db_, QStringLiteral("SELECT DebNr, Naam, Plaats, Datum, FactNr, "
                                                 "Bedrag FROM TempDbm ORDER BY DebNr, FactNr"));
        for (q.exec(); q.next();) {
            const rix::sys::Money bedrag = q.money(5);
            totaal += bedrag;
            // The date goes in as display text made from the stored ISO text, while the amount
            // stays a Money so that its field can apply the mask 0.00.
            bron.append({q.value(0), q.value(1), q.value(2),
                         rix::sys::dateToStr(rix::sys::isoToDate(q.value(3).toString())),
                         q.value(4), QVariant::fromValue(bedrag)});
        }
    }

    Report r(QStringLiteral("Facturen vanuit Corvix"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    r.data = &bron;
    r.printIfEmpty = false;
    const double breedte = r.page.printableWidth();

    auto& k = r.addPageHeader(QStringLiteral("PageHeader"), 24);
    k.addLabel(QStringLiteral("Bedrijf"), 0, 0, bedrijf).setBold();
    k.addLabel(QStringLiteral("Titel"), 0, 6, QStringLiteral("Facturen vanuit Corvix"))
        .setBold()
        .setFontSize(12);
    k.addSystemData(QStringLiteral("Datum"), breedte - 45, 0, SystemData::Date);
    k.addSystemData(QStringLiteral("Tijd"), breedte - 25, 0, SystemData::Time)
        .resize(25, 0)
        .setAlignment(Qt::AlignRight);
    k.addLine(QStringLiteral("Lijn"), 0, 14, breedte);
    struct Kolom {
        const char* kop;
        const char* veld;
        double links;
        double breed;
        bool rechts;
    };
    // The amount column spans 162 to 190. The total and its lines in the summary repeat 162 and 28
    // as plain numbers, so they must move together with it.
    const Kolom kolommen[] = {
        {"Debnr.", "DebNr", 0, 14, true},        {"Naam", "Naam", 17, 60, false},
        {"Woonplaats", "Plaats", 78, 40, false}, {"Datum", "Datum", 119, 20, false},
        {"Faktnr.", "FactNr", 140, 20, true},    {"Bedr. incl.", "Bedrag", 162, 28, true},
    };
    auto& regel = r.addDetail(QStringLiteral("Detail"), 4.5);
    for (const Kolom& c : kolommen) {
        auto& kopje = k.addLabel(QStringLiteral("Kop") + QLatin1String(c.veld), c.links, 17,
                                 QString::fromUtf8(c.kop));
        kopje.resize(c.breed, 0);
        kopje.setBold();
        auto& veld = regel.addField(
            QLatin1String(c.veld), c.links, 0, c.breed, QLatin1String(c.veld),
            QLatin1String(c.veld) == QLatin1String("Bedrag") ? QStringLiteral("0.00") : QString());
        if (c.rechts) {
            kopje.setAlignment(Qt::AlignRight);
            veld.setAlignment(Qt::AlignRight);
        }
    }

    auto& samen = r.addSummary(QStringLiteral("Summary"), 9);
    samen.addLine(QStringLiteral("LijnBoven"), 162, 1, 28);
    samen.addLabel(QStringLiteral("TotaalLabel"), 119, 2, QStringLiteral("Totaal")).setBold();
    // totaal is complete here because the query loop has ended, so the text is made once and
    // copied into the lambda.
    const QString som = rix::sys::formatMoney(QStringLiteral("0.00"), totaal);
    samen.addExpression(QStringLiteral("Totaal"), 162, 2, 28, [som] { return QVariant(som); })
        .setBold()
        .setAlignment(Qt::AlignRight);
    samen.addDoubleLine(QStringLiteral("LijnOnder"), 162, 7, 28);

    auto& voet = r.addPageFooter(QStringLiteral("PageFooter"), 6);
    voet.addSystemData(QStringLiteral("Pagina"), 0, 1, SystemData::PageNumber,
                       QStringLiteral("Pagina "));
    return r.generate();
}
