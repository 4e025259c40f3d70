/*
 * Prints the lines of the table TmpOmzFD as a landscape A4 list. There is no query and no copy in
 * memory: the open table is wrapped in a data source and the report reads from that. One column
 * table drives both the headings in the page header and the fields in the detail band, so the two
 * stay aligned.
 */
#include "clients/layouts/onwomzfd.h"

#include "platform/db/table.h"
#include "platform/report/dbsource.h"
#include "platform/report/report.h"

using namespace rix::report;

PageDocument TOverzichtOmzetFrendelQuickReport::maak(const QString& bedrijf, const QString& vanaf,
                                                     const QString& totEnMet,
                                                     const QString& grossierId)
{
    // The table must be open before the report reads from it and must stay alive until generate()
    // has returned. As locals are destroyed in reverse order, bron goes before tmp.
    rix::db::Table tmp(&db_, QStringLiteral("TmpOmzFD"));
    tmp.SetRecordLocks(false);
    tmp.Open();
    DataSetSource bron(tmp);

    Report r(QStringLiteral("Overzicht omzet Frendel"));
    r.page = PageSetup::a4(PageSetup::Landscape);
    r.page.setMargins(10);
    r.data = &bron;
    r.printIfEmpty = true;
    const double breedte = r.page.printableWidth();

    auto& kop = r.addPageHeader(QStringLiteral("PageHeader"), 40);
    kop.addLabel(QStringLiteral("Bedrijf"), 0, 0, bedrijf);
    kop.addLabel(QStringLiteral("Titel"), 0, 5, QStringLiteral("Overzicht omzet Frendel"))
        .setBold()
        .setFontSize(14);
    kop.addSystemData(QStringLiteral("Tijd"), breedte - 25, 0, SystemData::Time)
        .resize(25, 0)
        .setAlignment(Qt::AlignRight);
    kop.addSystemData(QStringLiteral("Datum"), breedte - 25, 5, SystemData::Date)
        .resize(25, 0)
        .setAlignment(Qt::AlignRight);
    kop.addLine(QStringLiteral("Lijn1"), 0, 13, breedte);
    kop.addLabel(QStringLiteral("Selectie"), 0, 15,
                 QStringLiteral("Periode vanaf  ") + vanaf + QStringLiteral("  tot en met  ") +
                     totEnMet);
    kop.addLabel(QStringLiteral("GrossierId"), 0, 20, QStringLiteral("Grossier-ID :") + grossierId);
    kop.addLine(QStringLiteral("Lijn2"), 0, 26, breedte);

    struct Kolom {
        const char* kop;
        const char* veld;
        double links;
        double breed;
        bool rechts;
    };
    // The columns leave little room: Plaats runs from 118 to 146, exactly where Prod.code starts,
    // and Aantal ends at 241 where Order starts. Widening a column therefore means moving those to
    // its right; the last one ends at 257 + 20 = 277.
    const Kolom kolommen[] = {
        {"Klantnr.", "DebiteurNummer", 0, 14, true},
        {"Naam", "DebiteurNaam", 16, 45, false},
        {"Adres", "DebiteurAdres", 62, 40, false},
        {"Postcd", "DebiteurPostKode", 103, 14, false},
        {"Plaats", "DebiteurPlaats", 118, 28, false},
        {"Prod.code", "ArtNr", 146, 16, true},
        {"Product naam", "Omschrijving", 164, 40, false},
        {"EAN Prod.code", "EANProdCode", 205, 24, false},
        {"Aantal", "Aantal", 229, 12, true},
        {"Order", "Ordernummer", 241, 14, true},
        {"Datum", "AfleverDatum", 257, 20, false},
    };
    auto& regel = r.addDetail(QStringLiteral("Detail"), 4.5);
    for (const Kolom& k : kolommen) {
        // The headings go into the page header at height 29, between Lijn2 at 26 and Lijn3 at 35.
        // The prefix Kop keeps a heading's name apart from the field, which carries the bare
        // column name.
        auto& kopje = kop.addLabel(QStringLiteral("Kop") + QLatin1String(k.veld), k.links, 29,
                                   QString::fromUtf8(k.kop));
        kopje.resize(k.breed, 0); // a heading is aligned within its column
        kopje.setBold();
        auto& veld =
            regel.addField(QLatin1String(k.veld), k.links, 0, k.breed, QLatin1String(k.veld));
        if (k.rechts) {
            kopje.setAlignment(Qt::AlignRight);
            veld.setAlignment(Qt::AlignRight);
        }
    }
    kop.addLine(QStringLiteral("Lijn3"), 0, 35, breedte);

    auto& voet = r.addPageFooter(QStringLiteral("PageFooter"), 6);
    voet.addSystemData(QStringLiteral("Pagina"), 0, 1, SystemData::PageNumber,
                       QStringLiteral("Pagina "));
    return r.generate();
}
