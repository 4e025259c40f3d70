/*
 * Looks up which printer, bin or PDF choice belongs to a report group. The choices are read from
 * the settings store under one key, with the group's name as value name, and printOptionsForGroup
 * gathers them into one PrintOptions. Installed printers are asked for through printerList(),
 * which setPrinterList can redirect to another list.
 */
#include "platform/report/printers.h"

#include "platform/sys/settings.h"
#include "platform/ui/messages.h"

#include <QPrinterInfo>

namespace rix::report
{

namespace
{

// Null selects the platform's own list. The pointer is not owned, so a list set here must stay
// alive until it is replaced.
PrinterList* installedList = nullptr;

struct BinName {
    QPrinter::PaperSource source;
    int bin;
};

// Searched in both directions by the two functions below. Each source and each number occurs once,
// so a listed pair converts back to itself; keep it that way when adding one.
constexpr BinName binNames[] = {
    {QPrinter::OnlyOne, 1},      {QPrinter::Lower, 2},          {QPrinter::Middle, 3},
    {QPrinter::Manual, 4},       {QPrinter::Envelope, 5},       {QPrinter::EnvelopeManual, 6},
    {QPrinter::Auto, 7},         {QPrinter::Tractor, 8},        {QPrinter::SmallFormat, 9},
    {QPrinter::LargeFormat, 10}, {QPrinter::LargeCapacity, 11}, {QPrinter::Cassette, 14},
    {QPrinter::FormSource, 15},
};

} // namespace

QStringList PrinterList::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QList<PaperBin> PrinterList::bins(const QString&) const
{
    // Qt's print support names no input slots on this platform (its paper-source list
    // exists on Windows only); a typed "BAK=" number still chooses a bin.
    return {};
}

PrinterList& printerList()
{
    static PrinterList platform;
    return installedList ? *installedList : platform;
}

// Returns the list set before, so a caller can put it back later; null returns to the platform's
// list.
PrinterList* setPrinterList(PrinterList* list)
{
    PrinterList* previous = installedList;
    installedList = list;
    return previous;
}

QPrinter::PaperSource paperSourceForBin(int bin)
{
    for (const BinName& b : binNames)
        if (b.bin == bin)
            return b.source;
    // Numbers outside the table, such as 0 or 12, end up here, and the number itself is not kept.
    return QPrinter::CustomSource;
}

int binForPaperSource(QPrinter::PaperSource source)
{
    for (const BinName& b : binNames)
        if (b.source == source)
            return b.bin;
    // Driver-specific sources follow the custom range.
    return 256 + int(source);
}

void showInformation(const QString& text)
{
    rix::ui::MessageDlg(text, rix::ui::MsgType::Information);
}

QString printerStoreKey()
{
    return rix::sys::RixRegistryKey + QStringLiteral("\\Printer");
}

const QStringList& reportGroups()
{
    // These names are also the value names in the settings store, so changing one loses the
    // settings saved under the old name.
    static const QStringList groups = {
        QStringLiteral("DiversenOverzichtenFinacieelAdministratie"),
        QStringLiteral("Aanmaningen"),
        QStringLiteral("Grootboekkaarten"),
        QStringLiteral("Faktuurregister"),
        QStringLiteral("Faktuurcontant"),
        QStringLiteral("Faktuurnormaal"),
        QStringLiteral("PakbonnenBezorgen"),
        QStringLiteral("PakbonnenAfhalen"),
        QStringLiteral("DiversenOverzichtenFakturering"),
    };
    return groups;
}

const QStringList& reportGroupLabels()
{
    // Must keep the order of reportGroups(), entry for entry: index 4 is "Faktuurcontant" there
    // and "Fakturen contant" here.
    static const QStringList labels = {
        QStringLiteral("Diverse overzichten financiële administratie"),
        QStringLiteral("Aanmaningen"),
        QStringLiteral("Grootboekkaarten"),
        QStringLiteral("Faktuurregister"),
        QStringLiteral("Fakturen contant"),
        QStringLiteral("Fakturen normaal"),
        QStringLiteral("Pakbonnen bezorgen "),
        QStringLiteral("Pakbonnen afhalen"),
        QStringLiteral("Diverse overzichten fakturering"),
    };
    return labels;
}

bool printsToPdfFile(const QString& group)
{
    return rix::sys::SettingsStore::instance()
               .readString(printerStoreKey(), group)
               .compare(PdfFileText, Qt::CaseInsensitive) == 0;
}

PrintOptions printOptionsForGroup(const QString& group)
{
    PrintOptions options;
    options.pdfFile = printsToPdfFile(group);
    const int index = GetReportPrinterIndex(group);
    const QStringList names = printerList().printerNames();
    // An index of -1 leaves the printer name as PrintOptions starts it. The upper bound matters
    // because the names are fetched again here and the list may have become shorter since the
    // lookup.
    if (index >= 0 && index < names.size())
        options.printerName = names[index];
    options.bin = GetReportPrinterBin(group);
    return options;
}

} // namespace rix::report

// Gives a position in the current printer list, ignoring case: with printers "A" and "B", a stored
// "b" gives 1. The position means nothing once the list changes.
int GetReportPrinterIndex(const QString& group)
{
    using namespace rix::report;
    QString name = rix::sys::SettingsStore::instance().readString(printerStoreKey(), group);
    if (name.isEmpty())
        name = DefaultPrinterText;
    const QStringList names = printerList().printerNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    // The user is told only when a specific printer was stored and is missing. The default and PDF
    // choices also give -1, but silently.
    if (name != DefaultPrinterText && name.compare(PdfFileText, Qt::CaseInsensitive) != 0)
        showInformation(QStringLiteral(
            "Bij het initialiseren van een afdrukfunctie is de bijbehorende printer niet "
            "gevonden. De standaardprinter van Windows wordt gebruikt."));
    return -1;
}

int GetReportPrinterBin(const QString& group)
{
    // The bin is stored beside the printer, so "Aanmaningen" reads "AanmaningenBak".
    const QString text = rix::sys::SettingsStore::instance().readString(
        rix::report::printerStoreKey(), group + QStringLiteral("Bak"));
    bool ok = false;
    const int bin = text.trimmed().toInt(&ok);
    // " 3 " gives 3, while an empty or non-numeric text gives 0.
    return ok ? bin : 0;
}
