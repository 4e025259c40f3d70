/*
 * Prints a list of customers from the TempDeb table, in order of customer number. maak() first
 * copies the query result into memory, then declares a page header, detail band and page footer
 * and lets the report run over the copied rows. One column table drives both the headings and the
 * fields.
 */
#include "clients/layouts/onwinldb.h"

#include "platform/db/statement.h"
#include "platform/report/datasource.h"
#include "platform/report/report.h"

using namespace rix::report;

namespace
{

// The heading both Corvix overviews share.
void kop(Band& b, double breedte, const QString& bedrijf, const QString& titel)
{
    b.addLabel(QStringLiteral("Bedrijf"), 0, 0, bedrijf).setBold();
    b.addLabel(QStringLiteral("Titel"), 0, 6, titel).setBold().setFontSize(12);
    b.addSystemData(QStringLiteral("Datum"), breedte - 45, 0, SystemData::Date);
    b.addSystemData(QStringLiteral("Tijd"), breedte - 25, 0, SystemData::Time)
        .resize(25, 0)
        .setAlignment(Qt::AlignRight);
    b.addLine(QStringLiteral("Lijn"), 0, 14, breedte);
}

} // namespace

PageDocument TDebiteurenMutatiesQuickReport::maak(const QString& bedrijf)
{
    MemoryDataSource bron({"DebNr", "Naam", "Adres", "PC", "Plaats", "TelNr"});
    {
        // The surrounding block ends the statement's life before the report is built; from then on
        // only bron is read.
        rix::db::Statement q(db_, QStringLiteral("SELECT DebNr, Naam, Adres, PC, Plaats, TelNr "
                                                 "FROM TempDeb ORDER BY DebNr"));
        // Values go in by position, so the SELECT list and the names given to bron must keep the
        // same order.
        for (q.exec(); q.next();)
            bron.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)});
    }

    Report r(QStringLiteral("Debiteuren mutaties vanuit Corvix"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    r.data = &bron;
    r.printIfEmpty = false;
    const double breedte = r.page.printableWidth();

    auto& k = r.addPageHeader(QStringLiteral("PageHeader"), 24);
    kop(k, breedte, bedrijf, QStringLiteral("Debiteuren mutaties vanuit Corvix"));
    struct Kolom {
        const char* kop;
        const char* veld;
        double links;
        double breed;
        bool rechts;
    };
    // Positions in mm. The last column ends at 167 + 23 = 190, which is A4's 210 less two margins
    // of 10.
    const Kolom kolommen[] = {
        {"Debnr.", "DebNr", 0, 14, true},         {"Naam", "Naam", 17, 50, false},
        {"Adres", "Adres", 68, 45, false},        {"Postcode", "PC", 114, 16, false},
        {"Woonplaats", "Plaats", 131, 35, false}, {"Telefoonnummer", "TelNr", 167, 23, false},
    };
    auto& regel = r.addDetail(QStringLiteral("Detail"), 4.5);
    for (const Kolom& c : kolommen) {
        auto& kopje = k.addLabel(QStringLiteral("Kop") + QLatin1String(c.veld), c.links, 17,
                                 QString::fromUtf8(c.kop));
        kopje.resize(c.breed, 0);
        kopje.setBold();
        // veld serves as column name in bron and as element name; heading and field share links,
        // width and alignment, so they stay in line.
        auto& veld =
            regel.addField(QLatin1String(c.veld), c.links, 0, c.breed, QLatin1String(c.veld));
        if (c.rechts) {
            kopje.setAlignment(Qt::AlignRight);
            veld.setAlignment(Qt::AlignRight);
        }
    }

    auto& voet = r.addPageFooter(QStringLiteral("PageFooter"), 6);
    voet.addSystemData(QStringLiteral("Pagina"), 0, 1, SystemData::PageNumber,
                       QStringLiteral("Pagina "));
    return r.generate();
}
