/*
 * Shows a document one page at a time in a scroll area, and wraps that control in a modal window
 * with navigation, printing and PDF export. The widget's state is its document, page, zoom mode
 * and percentage; a change to one of them ends in refresh(), which renders the page again at the
 * size scale() works out. Page changes are signalled, and the dialog's status line follows that
 * signal. previewDocument runs the dialog and tells whether a print succeeded from it.
 */
#include "platform/report/preview.h"
#include "platform/ui/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace rix::report
{

// ---------------------------------------------------------------- preview control

PreviewWidget::PreviewWidget(QWidget* parent) : QScrollArea(parent), view_(new QLabel)
{
    view_->setAlignment(Qt::AlignCenter);
    // The scroll area takes ownership of the label, which was created without a parent.
    setWidget(view_);
    // refresh() sizes the label to the rendered image. If the scroll area resized it instead, a
    // page larger than the viewport could not be scrolled at its full size.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
}

PreviewWidget::~PreviewWidget() = default;

void PreviewWidget::setDocument(std::shared_ptr<const PageDocument> doc)
{
    doc_ = std::move(doc);
    // Set directly, because setPageNumber(1) would return early when page 1 was already current
    // and the new document would not be drawn.
    page_ = 1;
    refresh();
    emit pageChanged(page_);
}

void PreviewWidget::clearDocument()
{
    // The page number and zoom stay as they were and no pageChanged is sent; pageCount() is 0 from
    // here on.
    doc_.reset();
    view_->clear();
}

void PreviewWidget::setPageNumber(int page)
{
    const int count = pageCount();
    // The inner qMax keeps the upper bound at 1 for an empty document, so the page number does not
    // drop below 1. With 10 pages, 0 becomes 1 and 12 becomes 10.
    page = qBound(1, page, qMax(1, count));
    // An unchanged page is neither rendered again nor signalled.
    if (page == page_)
        return;
    page_ = page;
    refresh();
    emit pageChanged(page_);
}

void PreviewWidget::zoomToFit()
{
    mode_ = ZoomMode::WholePage;
    refresh();
}

void PreviewWidget::zoomToWidth()
{
    mode_ = ZoomMode::PageWidth;
    refresh();
}

void PreviewWidget::setZoom(int percent)
{
    mode_ = ZoomMode::Percent;
    // Kept from 10 to 400, so a request for 5 gives 10. The value survives a switch to one of the
    // fitting modes, which do not change it.
    zoom_ = qBound(10, percent, 400);
    refresh();
}

double PreviewWidget::scale() const
{
    // Pixels per millimetre at 100 %, with 25.4 mm to the inch: 96 dpi gives about 3.78, and a
    // zoom of 200 doubles that to about 7.56.
    const double natural = logicalDpiX() / 25.4;
    if (!doc_ || doc_->pages.empty() || mode_ == ZoomMode::Percent)
        return natural * zoom_ / 100.0;
    // Page numbers start at 1, the stored pages at 0.
    const QSizeF size = doc_->pages.pageSize(size_t(page_ - 1));
    // Leaves 8 pixels free in each direction, so that a fitted page stays inside the viewport.
    const QSize area = viewport()->size() - QSize(8, 8);
    const double byWidth = area.width() / size.width();
    if (mode_ == ZoomMode::PageWidth)
        return qMax(0.5, byWidth);
    // The smaller ratio lets both sides fit. An area of 800 by 600 with a page of 210 by 297 mm
    // gives 3.81 and 2.02, so 2.02 is used. The floor of 0.5 keeps the scale positive when the
    // viewport is tiny and the subtraction above leaves nothing.
    return qMax(0.5, qMin(byWidth, area.height() / size.height()));
}

void PreviewWidget::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // A percentage does not depend on the viewport, so only the fitting modes need a new
    // rendering.
    if (mode_ != ZoomMode::Percent)
        refresh();
}

void PreviewWidget::refresh()
{
    // Without pages the index below would be out of range, so the label is emptied instead.
    if (!doc_ || doc_->pages.empty()) {
        view_->clear();
        return;
    }
    const QImage image = renderPageImage(doc_->pages.page(size_t(page_ - 1)), scale());
    view_->setPixmap(QPixmap::fromImage(image));
    // The scroll area does not size the label, so it must follow the image for the scroll bars to
    // match.
    view_->resize(image.size());
}

// ---------------------------------------------------------------- standard preview window

PreviewDialog::PreviewDialog(std::shared_ptr<const PageDocument> doc, PrintOptions printOptions,
                             QWidget* parent)
    : QDialog(parent), doc_(std::move(doc)), options_(std::move(printOptions)),
      preview_(new PreviewWidget(this)), status_(new QLabel(this))
{
    setObjectName(QStringLiteral("PreviewDialog"));
    setWindowTitle(options_.title.isEmpty() ? QStringLiteral("Afdrukvoorbeeld") : options_.title);
    preview_->setObjectName(QStringLiteral("Preview"));
    status_->setObjectName(QStringLiteral("Status"));

    auto* bar = new QHBoxLayout;
    // The slot is a template parameter, so each button can pass its own lambda; connect keeps a
    // copy of it.
    auto button = [&](const QString& name, const QString& text, const QString& hint, auto slot) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    button(QStringLiteral("ZoomFitButton"), QStringLiteral("Pagina"),
           QStringLiteral("Hele pagina bekijken"), [this] { preview_->zoomToFit(); });
    button(QStringLiteral("Zoom100Button"), QStringLiteral("100 %"), QStringLiteral("100 %"),
           [this] { preview_->setZoom(100); });
    button(QStringLiteral("ZoomWidthButton"), QStringLiteral("Breedte"),
           QStringLiteral("Beeldvullend in de breedte"), [this] { preview_->zoomToWidth(); });
    bar->addSpacing(12);
    button(QStringLiteral("FirstPageButton"), QStringLiteral("|<"),
           QStringLiteral("Eerste bladzijde"), [this] { firstPage(); });
    button(QStringLiteral("PreviousPageButton"), QStringLiteral("<"),
           QStringLiteral("Vorige bladzijde"), [this] { previousPage(); });
    button(QStringLiteral("NextPageButton"), QStringLiteral(">"),
           QStringLiteral("Volgende bladzijde"), [this] { nextPage(); });
    button(QStringLiteral("LastPageButton"), QStringLiteral(">|"),
           QStringLiteral("Laatste bladzijde"), [this] { lastPage(); });
    bar->addSpacing(12);
    button(QStringLiteral("PrintButton"), QStringLiteral("Afdrukken"), QStringLiteral("Afdrukken"),
           [this] { print(); });
    button(QStringLiteral("PdfButton"), QStringLiteral("PDF"), QStringLiteral("Opslaan als PDF"),
           [this] { saveAsPdf(); });
    bar->addStretch();
    button(QStringLiteral("CloseButton"), QStringLiteral("&Sluiten"), QStringLiteral("Sluiten"),
           [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(preview_, 1);
    layout->addWidget(status_);

    // Connected before setDocument, so the signal for the first page already reaches the status
    // line.
    connect(preview_, &PreviewWidget::pageChanged, this, [this] { updateStatus(); });
    preview_->setDocument(doc_);
    resize(900, 1000);
    updateStatus();
}

QString PreviewDialog::statusText() const
{
    return status_->text();
}

void PreviewDialog::updateStatus()
{
    status_->setText(
        QStringLiteral("Pagina %1 van %2").arg(preview_->pageNumber()).arg(preview_->pageCount()));
}

void PreviewDialog::firstPage()
{
    preview_->setPageNumber(1);
}

void PreviewDialog::previousPage()
{
    // No check is needed at the first page: setPageNumber turns 0 back into 1. The other
    // navigation methods rely on the same limits.
    preview_->setPageNumber(preview_->pageNumber() - 1);
}

void PreviewDialog::nextPage()
{
    preview_->setPageNumber(preview_->pageNumber() + 1);
}

void PreviewDialog::lastPage()
{
    preview_->setPageNumber(preview_->pageCount());
}

PrintResult PreviewDialog::print()
{
    // Without a document the result is Failed, and no message is shown.
    if (!doc_)
        return PrintResult::Failed;
    const PrintResult result = printDocument(*doc_, options_);
    switch (result) {
    case PrintResult::Printed:
        // Stays true once set; a later print that fails or is cancelled does not take it back.
        printed_ = true;
        break;
    case PrintResult::NoPrinter:
        rix::ui::MessageDlg(QStringLiteral("Er is geen printer geïnstalleerd."),
                            rix::ui::MsgType::Error);
        break;
    case PrintResult::Failed:
        rix::ui::MessageDlg(QStringLiteral("Afdrukken is mislukt."), rix::ui::MsgType::Error);
        break;
    case PrintResult::Cancelled:
        break;
    }
    return result;
}

bool PreviewDialog::saveAsPdf()
{
    const QString file = rix::ui::getSaveFileName(this, QStringLiteral("Opslaan als PDF"), {},
                                                  QStringLiteral("PDF (*.pdf)"));
    // False covers a cancelled question and a missing document as well as a failed write, so the
    // caller cannot tell them apart.
    if (file.isEmpty() || !doc_)
        return false;
    return writePdf(*doc_, file, options_.title);
}

bool previewDocument(std::shared_ptr<const PageDocument> doc, const PrintOptions& printOptions,
                     const QString& caption, QWidget* parent)
{
    // A copy, because a caption given here replaces the title, which serves as both window title
    // and PDF title.
    PrintOptions options = printOptions;
    if (!caption.isEmpty())
        options.title = caption;
    // QPointer becomes null when the dialog is destroyed elsewhere. The test after the modal run
    // relies on that, and deleting a null pointer then does nothing.
    QPointer<PreviewDialog> dialog = new PreviewDialog(std::move(doc), options, parent);
    rix::ui::execModal(dialog);
    // A test script may have deleted the window.
    const bool printed = dialog && dialog->printed();
    delete dialog;
    return printed;
}

} // namespace rix::report
