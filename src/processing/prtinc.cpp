/*
 * Prints the slip of a direct-debit batch on A4: a line for each collected invoice, a total under
 * the amount column and a block with the key figures of the batch. The rows go into an in-memory
 * source that feeds the lines and the sum, while the key figures come straight from the batch and
 * the booking date. Nothing is read from or written to a database here.
 */
#include "processing/prtinc.h"

#include "platform/report/report.h"
#include "platform/sys/formats.h"
#include "processing/afdbasis_regels.h"

using rix::report::MemoryDataSource;
using rix::report::Report;
using rix::report::SystemData;

rix::report::PageDocument
TDoorBoekIncassoBorderelQuickReport::maak(const rix::processing::Incassobatch& batch,
                                          const QDate& boekingsdatum, const QString& bedrijf)
{
    MemoryDataSource regels(
        {"Debnr", "Naam", "Adres", "Woonplaats", "BankInk", "BedrInclBtw", "Faktnr", "FaktDatum"});
    // Each value stands at the position of its name in the list above. The amount is passed on as
    // a double, and an invalid invoice date as an empty text.
    for (const auto& i : batch.incassos)
        regels.append({i.debnr, i.naam, i.adres, i.woonplaats, i.bankInk, i.bedrag.toDouble(),
                       i.faktnr,
                       i.faktDatum.isValid() ? rix::sys::dateToStr(i.faktDatum) : QString()});

    Report rapport(QStringLiteral("DoorBoekIncassoBorderelQuickReport"));
    rapport.page = rix::report::PageSetup::a4();
    rapport.page.setMargins(10);
    rapport.data = &regels;
    rapport.font.pointSize = 8;
    rapport.printIfEmpty = true;

    // veld ties a column to the data source and also names its heading and field, so it has to
    // match a name in regels.
    struct Kolom {
        const char* veld;
        double links, breedte;
        const char* kop;
    };
    const Kolom kolommen[] = {
        {"Debnr", 0, 12, "Debnr."},         {"Naam", 13, 38, "Naam"},
        {"Adres", 52, 34, "Adres"},         {"Woonplaats", 87, 28, "Woonplaats"},
        {"BankInk", 116, 22, "Bankreknr."}, {"BedrInclBtw", 139, 20, "Bedr. incl btw"},
        {"Faktnr", 161, 12, "Faktnr."},     {"FaktDatum", 174, 18, "Faktuurdatum."},
    };

    auto& kop = rapport.addPageHeader(QStringLiteral("PageHeader"), 24);
    kop.addLabel(QStringLiteral("Bedrijf"), 0, 0, bedrijf);
    kop.addLabel(QStringLiteral("Titel"), 60, 6, QStringLiteral("Overzicht incassoborderel"))
        .setBold()
        .setFontSize(12);
    kop.addSystemData(QStringLiteral("Moment"), 150, 0, SystemData::DateTime);
    for (const Kolom& k : kolommen)
        kop.addLabel(QStringLiteral("Kop") + QLatin1String(k.veld), k.links, 17,
                     QLatin1String(k.kop));
    kop.addLine(QStringLiteral("Lijn"), 0, 22, rapport.page.printableWidth());

    auto& regel = rapport.addDetail(QStringLiteral("Detail"), 4.5);
    for (const Kolom& k : kolommen) {
        const QString veld = QLatin1String(k.veld);
        // The amount column is recognised by its name; renaming it in the table alone would make
        // it print as plain text.
        if (veld == QLatin1String("BedrInclBtw"))
            regel.addField(veld, k.links, 0, k.breedte, veld, QStringLiteral("0.00"))
                .setAlignment(Qt::AlignRight)
                .onPrintDo(rix::processing::nulLeeg);
        else
            regel.addField(veld, k.links, 0, k.breedte, veld);
    }

    // The height of 36 holds the total at 2 and five lines of key figures, from 10 to 30 in steps
    // of 5. One more line would start at 35 and need a higher band.
    auto& samenvatting = rapport.addSummary(QStringLiteral("Summary"), 36);
    samenvatting.addLine(QStringLiteral("TotaalLijn"), 139, 1, 20);
    samenvatting.addLabel(QStringLiteral("Totaal"), 116, 2, QStringLiteral("Totaal"));
    // The report adds up the printed rows itself, separately from batch.totaal() in the block
    // below. The field has the position and width of the amount column, 139 and 20.
    samenvatting
        .addSum(QStringLiteral("TotaalBedrag"), 139, 2, 20, QStringLiteral("BedrInclBtw"),
                QStringLiteral("0.00"))
        .setAlignment(Qt::AlignRight)
        .onPrintDo(rix::processing::nulLeeg);
    // Label and value of each key figure. The batch number is the fixed text 1, and an invalid
    // booking date gives an empty value.
    const QString regelsBatch[][2] = {
        {QStringLiteral("Boekingsdatum"), boekingsdatum.toString(QStringLiteral("dd-MM-yyyy"))},
        {QStringLiteral("Batch"), QStringLiteral("1")},
        {QStringLiteral("Totaalbedrag"), batch.totaal().toString(2)},
        {QStringLiteral("Hashtotaal"), QString::number(batch.hashtotaal())},
        {QStringLiteral("Aantal"), QString::number(batch.incassos.size())},
    };
    double top = 10;
    // The label text also serves as the base of three element names, for the label, the colon and
    // the value, so each label has to be different.
    for (const auto& [label, waarde] : regelsBatch) {
        samenvatting.addLabel(label + QStringLiteral("Label"), 0, top, label);
        samenvatting.addLabel(label + QStringLiteral("Dubbelepunt"), 30, top, QStringLiteral(":"));
        samenvatting.addLabel(label, 33, top, waarde);
        top += 5;
    }

    auto& voet = rapport.addPageFooter(QStringLiteral("PageFooter"), 8);
    voet.addSystemData(QStringLiteral("Blad"), 170, 2, SystemData::PageNumber,
                       QStringLiteral("Blad "));
    return rapport.generate();
}
