#pragma once
// Output of a page document: painting (preview), printing and PDF. Every output draws the
// document as generated; nothing runs the report again.
#include "platform/report/document.h"

#include <QImage>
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

// Writes every page to a PDF file; false when the file cannot be written.
bool writePdf(const PageDocument& doc, const QString& path, const QString& title = {});

struct PrintOptions {
    QString printerName; // empty: the default printer
    int bin = 0;         // paper bin number; 0 keeps the printer's own
    int copies = 1;
    QString title;
};

// Points a printer at the named printer (the default one when that is not installed),
// bin and copies.
void configurePrinter(QPrinter& printer, const PrintOptions& options);
// Prints through Qt's print support; false when the printer cannot be started.
bool printDocument(const PageDocument& doc, const PrintOptions& options);
bool printDocument(const PageDocument& doc, QPrinter& printer);

} // namespace rix::report
