/*
 * Prints amounts and quantities per debtor and article on A4 from a list handed in by the caller;
 * no database is involved. The rows go into an in-memory source, a group on Debnr puts the
 * debtor's details above its articles and a subtotal below them, and a summary closes the report.
 * The list is not sorted here, so the rows of one debtor must already stand together.
 */
#include "clients/layouts/onwosdar2.h"

#include "platform/report/datasource.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"

using namespace rix::report;
using rix::sys::Money;

PageDocument
TAfdOsDaRQuickReport2::maak(const QList<rix::clients::layouts::DebiteurArtikelRegel>& regels,
                            const QString& kopTekst, const QDate& datum)
{
    MemoryDataSource bron({"Debnr", "Naam1", "Adres1", "Woonplaats", "ArtKode", "Omschrijving",
                           "Fabrikant", "Bedrag", "Aantal"});
    // The values must follow the column names of bron one for one. The amount goes in as a Money
    // inside a QVariant, which the sums and the mask work from.
    for (const auto& r : regels)
        bron.append({r.debnr, r.naam, r.adres, r.woonplaats, r.artKode, r.omschrijving, r.fabrikant,
                     QVariant::fromValue(r.bedrag), r.aantal});

    Report rapport(QStringLiteral("Omzetstatistiek per debiteur per artikel"));
    rapport.page = PageSetup::a4();
    rapport.page.setMargins(10);
    rapport.data = &bron;
    rapport.printIfEmpty = false;
    const double breedte = rapport.page.printableWidth();
    const QString masker = QStringLiteral("0.00");

    auto& kop = rapport.addPageHeader(QStringLiteral("PageHeader"), 26);
    kop.addLabel(QStringLiteral("Bedrijf"), 0, 0, kopTekst);
    kop.addLabel(QStringLiteral("Titel"), 0, 6,
                 QStringLiteral("Omzetstatistiek per debiteur per artikel"))
        .setBold()
        .setFontSize(12);
    kop.addLabel(QStringLiteral("Datum"), breedte - 40, 0,
                 QStringLiteral("Datum :") + rix::sys::dateToStr(datum));
    kop.addSystemData(QStringLiteral("Blad"), breedte - 40, 6, SystemData::PageNumber,
                      QStringLiteral("Blad: "));
    struct Kop {
        const char* tekst;
        double links;
        int rij;
    };
    // The headings take two rows, the first for the debtor line and the second for the article
    // line. rij picks the row: Debnr. lands at height 15 and Merk at 15 + 5 * 1 = 20.
    const Kop koppen[] = {{"Debnr.", 0, 0},       {"Naam", 18, 0},       {"Adres", 80, 0},
                          {"Woonplaats", 130, 0}, {"Artikelnr.", 18, 1}, {"Omschrijving", 40, 1},
                          {"Merk", 100, 1},       {"Bedrag", 150, 1},    {"Aantal", 175, 1}};
    // The dot is dropped from the name only: Debnr. is printed as it stands, but its label is
    // called KopDebnr.
    for (const Kop& k : koppen)
        kop.addLabel(QStringLiteral("Kop") + QString::fromUtf8(k.tekst).remove(u'.'), k.links,
                     15 + 5 * k.rij, QString::fromUtf8(k.tekst))
            .setBold();

    // A new group starts when Debnr changes from one row to the next. Rows in the order 10, 20, 10
    // would print debtor 10 twice, with two partial totals.
    auto& debiteur =
        rapport.addGroupHeader(QStringLiteral("GroepDebiteur"), 6, QStringLiteral("Debnr"));
    debiteur.addField(QStringLiteral("DebNr"), 0, 1, 16, QStringLiteral("Debnr"));
    debiteur.addField(QStringLiteral("Naam1"), 18, 1, 60, QStringLiteral("Naam1"));
    debiteur.addField(QStringLiteral("Adres1"), 80, 1, 48, QStringLiteral("Adres1"));
    debiteur.addField(QStringLiteral("Woonplaats"), 130, 1, 60, QStringLiteral("Woonplaats"));

    auto& regel = rapport.addDetail(QStringLiteral("Artikel"), 4.5);
    regel.addField(QStringLiteral("ArtKode"), 18, 0, 20, QStringLiteral("ArtKode"));
    regel.addField(QStringLiteral("Omschrijving"), 40, 0, 58, QStringLiteral("Omschrijving"));
    regel.addField(QStringLiteral("Fabrikant"), 100, 0, 48, QStringLiteral("Fabrikant"));
    regel.addField(QStringLiteral("Bedrag"), 150, 0, 22, QStringLiteral("Bedrag"), masker)
        .setAlignment(Qt::AlignRight);
    regel.addField(QStringLiteral("Aantal"), 175, 0, 15, QStringLiteral("Aantal"), masker)
        .setAlignment(Qt::AlignRight);

    auto& debVoet = rapport.addGroupFooter(debiteur, QStringLiteral("VoetDebiteur"), 7);
    debVoet.addLabel(QStringLiteral("TotaalDebiteurLabel"), 40, 1,
                     QStringLiteral("Totaalbedrag per debiteur"));
    // The reset starts the sum afresh for the next debtor. Without it, debtors with 100.00 and
    // 50.00 would show 100.00 and then 150.00.
    debVoet
        .addSum(QStringLiteral("TotaalDebiteurBedrag"), 150, 1, 22, QStringLiteral("Bedrag"),
                masker)
        .setAlignment(Qt::AlignRight)
        .resetAfterPrint = true;
    debVoet
        .addSum(QStringLiteral("TotaalDebiteurAantal"), 175, 1, 15, QStringLiteral("Aantal"),
                masker)
        .setAlignment(Qt::AlignRight)
        .resetAfterPrint = true;

    auto& samen = rapport.addSummary(QStringLiteral("Summary"), 8);
    samen.addLabel(QStringLiteral("TotaalLabel"), 40, 2, QStringLiteral("Totaalbedrag "));
    // These sums have no reset, so they run on over all debtors: 100.00 and 50.00 give 150.00 at
    // the end.
    samen.addSum(QStringLiteral("TotaalBedrag"), 150, 2, 22, QStringLiteral("Bedrag"), masker)
        .setAlignment(Qt::AlignRight);
    samen.addSum(QStringLiteral("TotaalAantal"), 175, 2, 15, QStringLiteral("Aantal"), masker)
        .setAlignment(Qt::AlignRight);
    return rapport.generate();
}
