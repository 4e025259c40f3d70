#pragma once
// Installed printers and their paper bins, the printer and bin stored per report group,
// and the information messages of this layer.
#include "platform/report/render.h"

#include <QList>
#include <QPrinter>
#include <QString>
#include <QStringList>

namespace rix::report
{

struct PaperBin {
    QString name;
    int number = 0;
};

// The platform's printer list; tests install a fake one.
class PrinterList
{
public:
    virtual ~PrinterList() = default;
    // Installed printers in the platform's order.
    virtual QStringList printerNames() const;
    // The bins a printer offers, in its own order; none for an unknown printer.
    virtual QList<PaperBin> bins(const QString& printer) const;
};

PrinterList& printerList();
// Installs a printer list (nullptr: the platform's own again); returns the previous one.
PrinterList* setPrinterList(PrinterList* list);

// Bin numbers as the store keeps them (1 upper, 2 lower, 3 middle, 4 manual, 5 envelope,
// 6 envelope manual, 7 automatic, 8 tractor, 9 small, 10 large, 11 large capacity,
// 14 cassette, 15 form source), to and from Qt's paper sources.
QPrinter::PaperSource paperSourceForBin(int bin);
int binForPaperSource(QPrinter::PaperSource source);

// An information message of this layer (through the forms toolkit's message function).
void showInformation(const QString& text);

// Registry key of the per-group printer store.
QString printerStoreKey();
inline const QString DefaultPrinterText = QStringLiteral("Standaard printer");
// The set-up's choice that writes a group's direct prints to a PDF file.
inline const QString PdfFileText = QStringLiteral("PDF-bestand");
// Whether the group's stored printer is "PDF-bestand".
bool printsToPdfFile(const QString& group);

// The nine report groups in dialog order, and their labels.
const QStringList& reportGroups();
const QStringList& reportGroupLabels();

// Printer and bin of a group (asks GetReportPrinterIndex), or its PDF-file choice.
PrintOptions printOptionsForGroup(const QString& group);

} // namespace rix::report

// The index of the group's printer in the printer list, -1 for the default printer. A
// stored printer that is no longer installed is reported and gives -1; "PDF-bestand" gives -1
// without a word.
int GetReportPrinterIndex(const QString& group);
// The group's stored bin number, 0 when none is forced.
int GetReportPrinterBin(const QString& group);
