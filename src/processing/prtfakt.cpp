/*
 * Prints two registers from rows the caller supplies: the debtor invoices and the ledger amounts.
 * Both methods copy their rows into an in-memory source, describe the columns in a table of Kolom
 * and loop over that table to make headings, fields and totals, sharing the page head and foot.
 * They differ in their totals: the invoice register lets the report sum its columns, while the
 * ledger register adds up debit and credit as it reads the rows.
 */
#include "processing/prtfakt.h"

#include "platform/report/report.h"
#include "platform/sys/formats.h"
#include "processing/afdbasis_regels.h"

using rix::report::MemoryDataSource;
using rix::report::Report;
using rix::report::SystemData;
using rix::sys::Money;

namespace
{

// One column of a register. veld is both the name in the data source and the base of the element
// names, so it has to match a column of regels exactly. bedrag marks an amount, which is
// right-aligned, masked and totalled.
struct Kolom {
    const char* veld;
    double links, breedte;
    const char* kop;
    bool bedrag;
};

// Fills the part of the page header that both registers share. The line at 22 leaves room for the
// column headings, which the caller adds at 17. The page has to be set up before the call, since
// the length of the line is taken from its printable width.
void kopRegel(Report& rapport, rix::report::Band& kop, const QString& bedrijf, const QString& titel)
{
    kop.addLabel(QStringLiteral("Bedrijf"), 0, 0, bedrijf);
    kop.addLabel(QStringLiteral("Titel"), 0, 6, titel).setBold().setFontSize(12);
    kop.addSystemData(QStringLiteral("Moment"), 150, 0, SystemData::DateTime);
    kop.addLine(QStringLiteral("Lijn"), 0, 22, rapport.page.printableWidth());
}

void voetRegel(Report& rapport)
{
    auto& voet = rapport.addPageFooter(QStringLiteral("PageFooter"), 8);
    voet.addSystemData(QStringLiteral("Blad"), 170, 2, SystemData::PageNumber,
                       QStringLiteral("Blad "));
}

// Keeps the amount as a Money inside the variant, without a detour through double.
QVariant geld(Money m)
{
    return QVariant::fromValue(m);
}

} // namespace

// The rows are printed in the order of rijen; nothing is sorted, filtered or merged here.
rix::report::PageDocument
TDoorBoekDebQuickReport::maak(const QList<rix::processing::DoorbDebRij>& rijen,
                              const QString& bedrijf)
{
    MemoryDataSource regels({"Debnr", "Naam", "Woonplaats", "FaktDatum", "Faktnr", "BedrExclBtw",
                             "SomBtwHL", "BedrInclBtw", "BedrVreemdeVal"});
    // The values follow the column list above by position. An invalid invoice date gives an empty
    // text.
    for (const auto& d : rijen) {
        const QDate& datum = d.faktDatum;
        regels.append({d.debnr, d.naam, d.woonplaats,
                       datum.isValid() ? rix::sys::dateToStr(datum) : QString(), d.faktnr,
                       geld(d.bedrExclBtw), geld(d.SomBtwHL()), geld(d.bedrInclBtw),
                       geld(d.bedrVreemdeVal)});
    }

    Report rapport(QStringLiteral("DoorBoekDebQuickReport"));
    rapport.page = rix::report::PageSetup::a4();
    rapport.page.setMargins(10);
    rapport.data = &regels;
    rapport.font.pointSize = 8;
    // Asks for a register even when there are no rows.
    rapport.printIfEmpty = true;

    // Each column starts one unit after the previous one ends, for example 0 + 12 and then 13. The
    // last ends at 169 + 21 = 190, the width of an A4 page less two margins of 10, so a wider
    // column has to take its space from another.
    const Kolom kolommen[] = {
        {"Debnr", 0, 12, "Debnr.", false},
        {"Naam", 13, 40, "Naam", false},
        {"Woonplaats", 54, 26, "Woonplaats", false},
        {"FaktDatum", 81, 17, "Datum", false},
        {"Faktnr", 99, 12, "Faktnr.", false},
        {"BedrExclBtw", 112, 19, "Bedr. excl.", true},
        {"SomBtwHL", 132, 16, "Btw", true},
        {"BedrInclBtw", 149, 19, "Bedr. incl.", true},
        {"BedrVreemdeVal", 169, 21, "Bedr. vr. val", true},
    };

    auto& kop = rapport.addPageHeader(QStringLiteral("PageHeader"), 24);
    kopRegel(rapport, kop, bedrijf,
             QStringLiteral("Faktuurregister openstaande posten debiteuren"));
    for (const Kolom& k : kolommen) {
        auto& e = kop.addLabel(QStringLiteral("Kop") + QLatin1String(k.veld), k.links, 17,
                               QLatin1String(k.kop));
        // A right-aligned label needs the width of its column to end at the same edge as the
        // figures below it, for example 112 + 19 = 131.
        if (k.bedrag)
            e.setAlignment(Qt::AlignRight).width = k.breedte;
    }

    // Detail and summary are both created before the loop, so that one pass over the columns can
    // fill the two of them.
    auto& regel = rapport.addDetail(QStringLiteral("Detail"), 4.5);
    auto& samenvatting = rapport.addSummary(QStringLiteral("Summary"), 8);
    samenvatting.addLabel(QStringLiteral("Totaal"), 81, 2, QStringLiteral("Totaal"));
    for (const Kolom& k : kolommen) {
        const QString veld = QLatin1String(k.veld);
        // Text columns get a field only; the line and the sum below are for amounts.
        if (!k.bedrag) {
            regel.addField(veld, k.links, 0, k.breedte, veld);
            continue;
        }
        regel.addField(veld, k.links, 0, k.breedte, veld, QStringLiteral("0.00"))
            .setAlignment(Qt::AlignRight)
            .onPrintDo(rix::processing::nulLeeg);
        samenvatting.addLine(QStringLiteral("Lijn") + veld, k.links, 1, k.breedte);
        samenvatting
            .addSum(QStringLiteral("Totaal") + veld, k.links, 2, k.breedte, veld,
                    QStringLiteral("0.00"))
            .setAlignment(Qt::AlignRight)
            .onPrintDo(rix::processing::nulLeeg);
    }
    voetRegel(rapport);
    return rapport.generate();
}

// rekeningen supplies the description for each account number; an account that is not in it prints
// with an empty description.
rix::report::PageDocument
TDoorboekenGbrQuickReport::maak(const QList<rix::processing::DoorbGbrRij>& rijen,
                                const QHash<QString, QString>& rekeningen, const QString& bedrijf)
{
    MemoryDataSource regels({"Rekeningnummer", "RekOms", "Omschrijving", "Debet", "Credit"});
    Money debet, credit;
    for (const auto& g : rijen) {
        // Only the exact type D counts as debit; every other value, an empty one included, goes to
        // credit. A D row of 100.00 and a C row of 40.00 give totals of 100.00 and 40.00, without
        // netting.
        const bool d = g.type == QLatin1String("D");
        (d ? debet : credit) += g.bedrag;
        // The side that does not apply gets an empty variant instead of a zero amount.
        regels.append({g.rekeningnummer, rekeningen.value(g.rekeningnummer), g.omschrijving,
                       d ? geld(g.bedrag) : QVariant(), d ? QVariant() : geld(g.bedrag)});
    }

    Report rapport(QStringLiteral("DoorboekenGbrQuickReport"));
    rapport.page = rix::report::PageSetup::a4();
    rapport.page.setMargins(10);
    rapport.data = &regels;
    rapport.font.pointSize = 8;
    rapport.printIfEmpty = true;

    const Kolom kolommen[] = {
        {"Rekeningnummer", 0, 16, "Reknr.", false},
        {"RekOms", 17, 50, "RekOms.", false},
        {"Omschrijving", 68, 60, "Omschrijving", false},
        {"Debet", 130, 28, "Debet", true},
        {"Credit", 160, 28, "Credit", true},
    };

    auto& kop = rapport.addPageHeader(QStringLiteral("PageHeader"), 24);
    kopRegel(rapport, kop, bedrijf, QStringLiteral("Faktuurregister grootboekmutatie`s"));
    // Stands one line above the headings Debet and Credit, as a caption that starts at the debit
    // column.
    kop.addLabel(QStringLiteral("KopBedrag"), 130, 13, QStringLiteral("Bedrag"));
    for (const Kolom& k : kolommen) {
        auto& e = kop.addLabel(QStringLiteral("Kop") + QLatin1String(k.veld), k.links, 17,
                               QLatin1String(k.kop));
        if (k.bedrag)
            e.setAlignment(Qt::AlignRight).width = k.breedte;
    }

    auto& regel = rapport.addDetail(QStringLiteral("Detail"), 4.5);
    for (const Kolom& k : kolommen) {
        const QString veld = QLatin1String(k.veld);
        if (k.bedrag)
            regel.addField(veld, k.links, 0, k.breedte, veld, QStringLiteral("0.00"))
                .setAlignment(Qt::AlignRight)
                .onPrintDo(rix::processing::nulLeeg);
        else
            regel.addField(veld, k.links, 0, k.breedte, veld);
    }

    auto& samenvatting = rapport.addSummary(QStringLiteral("Summary"), 8);
    samenvatting.addLabel(QStringLiteral("Totaal"), 68, 2, QStringLiteral("Totaal"));
    for (const Kolom& k : kolommen) {
        if (!k.bedrag)
            continue;
        const QString veld = QLatin1String(k.veld);
        // The total is chosen by field name, and anything but Debet takes the credit total. A
        // further amount column would need its own case here.
        const Money totaal = veld == QLatin1String("Debet") ? debet : credit;
        samenvatting.addLine(QStringLiteral("Lijn") + veld, k.links, 1, k.breedte);
        // The totals are finished texts, not report sums. The format rounds to two decimals and
        // pads to twelve characters, and as no nulLeeg is attached a zero total prints as 0.00.
        samenvatting
            .addLabel(QStringLiteral("Totaal") + veld, k.links, 2,
                      rix::sys::formatPrintf(QStringLiteral("%12.2f"), totaal.toDouble()))
            .setAlignment(Qt::AlignRight)
            .width = k.breedte;
    }
    voetRegel(rapport);
    return rapport.generate();
}
