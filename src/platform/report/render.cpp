/*
 * Draws the pages of a generated document on a painter and sends them to an image, a PDF file or a
 * printer. The three outputs share renderPage, which works in tenths of a millimetre and leaves
 * the device's resolution to the painter's scale. The PDF and printer paths set a page's layout
 * before that page is started, since a layout applies from the next page on. A print request goes
 * through the installed sink, or else the platform's, which configures a QPrinter and prints on
 * it.
 */
#include "platform/report/render.h"
#include "platform/report/printers.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace rix::report
{

namespace
{

// Drawing units: tenths of a millimetre.
constexpr double Units = 10.0;

QRectF toUnits(const QRectF& r)
{
    return QRectF(r.x() * Units, r.y() * Units, r.width() * Units, r.height() * Units);
}

} // namespace

// Qt wants the paper upright with the orientation apart: a page of 297 x 210 becomes paper of 210
// x 297 in Landscape. A square page counts as portrait.
QPageLayout pageLayoutFor(QSizeF s)
{
    const bool landscape = s.width() > s.height();
    const QSizeF portrait = landscape ? s.transposed() : s;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, {}, QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void renderPage(QPainter& painter, const Page& page, double pxPerMm)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // At 600 dpi pxPerMm is about 23.6, so one unit becomes about 2.36 pixels, a tenth of a
    // millimetre.
    painter.scale(pxPerMm / Units, pxPerMm / Units);
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    for (const Item& it : page.items) {
        switch (it.kind) {
        case Item::Text: {
            // The painter's scale enlarges fonts too, so the device's dpi is divided out. For 10
            // pt at 600 dpi the size set is 4.233 pt, which is 35.28 units or 3.53 mm, just what
            // 10 pt measures on paper.
            QFont f = it.font.toQFont();
            // Point size such that the glyphs are as large in units as on paper.
            f.setPointSizeF(it.font.pointSize * 25.4 * Units / dpi);
            painter.setFont(f);
            painter.setPen(Qt::black);
            painter.drawText(
                toUnits(it.rect),
                int(it.alignment | Qt::AlignTop) | Qt::TextDontClip | Qt::TextSingleLine, it.text);
            break;
        }
        case Item::Line: {
            QPen pen(Qt::black, it.penWidth * Units);
            // A flat cap ends the line at its end points; a square one would add half the pen
            // width on both sides.
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(it.from * Units, it.to * Units);
            break;
        }
        case Item::Frame: {
            QPen pen(Qt::black, it.penWidth * Units);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(toUnits(it.rect));
            break;
        }
        case Item::Image:
            painter.drawImage(toUnits(it.rect), it.image);
            break;
        }
    }
    painter.restore();
}

QImage renderPageImage(const Page& page, double pxPerMm)
{
    // A page of 210 x 297 mm at 4 pixels per mm gives 840 x 1188 pixels. The minimum of 1 keeps a
    // tiny page from giving a null image, on which no painter can start.
    const QSize px(qMax(1, qRound(page.size.width() * pxPerMm)),
                   qMax(1, qRound(page.size.height() * pxPerMm)));
    QImage image(px, QImage::Format_RGB32);
    const int dpm = qRound(pxPerMm * 1000);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderPage(painter, page, pxPerMm);
    return image;
}

bool writePdf(const PageDocument& doc, const QString& path, const QString& title)
{
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("RIX"));
    if (!doc.pages.empty())
        writer.setPageLayout(pageLayoutFor(doc.pages.pageSize(0)));
    // The first layout is set before begin, which opens the first page; for later pages the layout
    // comes before newPage.
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const double pxPerMm = writer.resolution() / 25.4;
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(pageLayoutFor(doc.pages.pageSize(i)));
            writer.newPage();
        }
        renderPage(painter, doc.pages.page(i), pxPerMm);
    }
    return painter.end();
}

void configurePrinter(QPrinter& printer, const PrintOptions& options)
{
    const QString name = options.printerName;
    if (!name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name))
        printer.setPrinterName(name);
    else
        printer.setPrinterName(QPrinterInfo::defaultPrinterName());
    if (options.bin != 0)
        printer.setPaperSource(paperSourceForBin(options.bin));
    printer.setCopyCount(qMax(1, options.copies));
    printer.setDocName(options.title);
    // Puts the painter's origin at the paper's corner instead of the printable area's, as the page
    // coordinates expect.
    printer.setFullPage(true);
}

PrintResult printDocument(const PageDocument& doc, QPrinter& printer)
{
    if (doc.pages.empty())
        return PrintResult::Printed;
    printer.setFullPage(true);
    // A printer that does not take the paper would print on its own (A4) instead: the
    // stationery would not line up, so that is a failed print.
    if (!printer.setPageLayout(pageLayoutFor(doc.pages.pageSize(0))))
        return PrintResult::Failed;
    auto failure = [&printer] {
        return printer.printerState() == QPrinter::Aborted ? PrintResult::Cancelled
                                                           : PrintResult::Failed;
    };
    QPainter painter;
    if (!painter.begin(&printer))
        return failure();
    const double pxPerMm = printer.resolution() / 25.4;
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        if (i > 0) {
            // A page the printer does not take is a print that did not happen: drop the
            // half job rather than hand it to the spooler.
            if (!printer.setPageLayout(pageLayoutFor(doc.pages.pageSize(i))) ||
                !printer.newPage()) {
                // The state is read before abort(), which itself makes it Aborted and would turn a
                // failure into Cancelled.
                const PrintResult result = failure();
                printer.abort();
                painter.end();
                return result;
            }
        }
        renderPage(painter, doc.pages.page(i), pxPerMm);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Aborted)
        return failure();
    return PrintResult::Printed;
}

namespace
{

class PlatformPrintSink : public PrintSink
{
public:
    PrintResult print(const PageDocument& doc, const PrintOptions& options) override
    {
        // Tested before the printers, so an empty document counts as printed even where no printer
        // is installed.
        if (doc.pages.empty())
            return PrintResult::Printed;
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            return PrintResult::NoPrinter;
        QPrinter printer(QPrinter::HighResolution);
        configurePrinter(printer, options);
        return printDocument(doc, printer);
    }
};

PlatformPrintSink g_platformSink;
PrintSink* g_sink = nullptr;

} // namespace

const char* toString(PrintResult result)
{
    switch (result) {
    case PrintResult::Printed:
        return "Printed";
    case PrintResult::NoPrinter:
        return "NoPrinter";
    case PrintResult::Cancelled:
        return "Cancelled";
    case PrintResult::Failed:
        return "Failed";
    }
    return "?";
}

PrintSink* setPrintSink(PrintSink* sink)
{
    // Null here means the platform's sink was in use; passing the returned value back later
    // restores the former state. The sink is not owned.
    PrintSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

PrintResult printDocument(const PageDocument& doc, const PrintOptions& options)
{
    return (g_sink ? g_sink : &g_platformSink)->print(doc, options);
}

} // namespace rix::report
