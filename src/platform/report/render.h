#pragma once
// Output of a page document: painting (preview), printing and PDF. Every output draws the
// document as generated; nothing runs the report again.
#include "platform/report/document.h"

#include <QImage>
#include <QPageLayout>
#include <QString>

class QPainter;
class QPrinter;

namespace rix::report
{

// Paints a page with its top-left corner at the painter's origin, pxPerMm device pixels
// per millimetre.
void renderPage(QPainter& painter, const Page& page, double pxPerMm);
// The page as a white image at the given scale.
QImage renderPageImage(const Page& page, double pxPerMm);

// The paper a page is printed on: its exact size in mm (a custom size such as continuous
// stationery stays custom, never the nearest standard size), no margins, no scaling.
QPageLayout pageLayoutFor(QSizeF size);
inline QPageLayout pageLayoutFor(const Page& page)
{
    return pageLayoutFor(page.size);
}

// Writes every page to a PDF file; false when the file cannot be written.
bool writePdf(const PageDocument& doc, const QString& path, const QString& title = {});

struct PrintOptions {
    QString printerName; // empty: the default printer
    int bin = 0;         // paper bin number; 0 keeps the printer's own
    int copies = 1;
    QString title;
    // The group's printer is "PDF-bestand": a direct print offers a PDF file instead.
    bool pdfFile = false;
};

// How a print ended. Only Printed means the pages went out: "printed" marks, numbering
// and postings that belong to printing wait for it.
enum class PrintResult { Printed, NoPrinter, Cancelled, Failed };
const char* toString(PrintResult result);

// Where printDocument sends a document. The platform's own sink prints through Qt's print
// support; a test installs one that keeps the document and the options instead.
class PrintSink
{
public:
    virtual ~PrintSink() = default;
    virtual PrintResult print(const PageDocument& doc, const PrintOptions& options) = 0;
};
// Installs a sink (nullptr: the platform's own again); returns the previous one.
PrintSink* setPrintSink(PrintSink* sink);

// Points a printer at the named printer (the default one when that is not installed),
// bin and copies.
void configurePrinter(QPrinter& printer, const PrintOptions& options);
// Prints through the installed sink. Without any installed printer: NoPrinter. An empty
// document prints nothing and counts as printed.
[[nodiscard]] PrintResult printDocument(const PageDocument& doc, const PrintOptions& options);
// Prints on a configured printer: Failed when it cannot start or take the next page,
// Cancelled when the job was aborted.
[[nodiscard]] PrintResult printDocument(const PageDocument& doc, QPrinter& printer);

} // namespace rix::report
