/*
 * Builds a preview window around one PreviewWidget, with a toolbar for zoom and navigation and
 * three status panels. ShowKestrovaPreview creates the window, stores it in the global pointer and
 * passes the pages to PreviewQRPrinter. That method loads them into the widget and then calls the
 * page and progress handlers itself, which raise lastPageAvailable_ and refresh the status text.
 * Next and last page navigation go by lastPageAvailable_, not by the widget's own count. Closing
 * releases the document, and the destructor clears the global pointer.
 */
#include "platform/report/kestrovapreview.h"

#include "platform/report/preview.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

// Set by ShowKestrovaPreview and cleared by the window's destructor, so test it for null before
// use.
TKestrovaPreviewForm* KestrovaPreviewForm = nullptr;

TKestrovaPreviewForm::TKestrovaPreviewForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KestrovaPreviewForm"));
    setWindowTitle(QStringLiteral("Rapportage"));
    // CustomizeWindowHint drops the default title bar hints, so only the title itself is
    // requested.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Closing destroys the object, so it must be allocated with new, and a pointer to it must not
    // be used after close().
    setAttribute(Qt::WA_DeleteOnClose);

    auto* bar = new QHBoxLayout;
    // Creates one button, adds it to the bar in call order and ties its click to a member function
    // of this form.
    auto tool = [&](const QString& name, const QString& text, const QString& hint,
                    void (TKestrovaPreviewForm::*handler)()) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        // The handler is captured by value because this parameter is gone once the constructor
        // returns, while clicks come later.
        connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
        bar->addWidget(b);
        return b;
    };
    ZoomToFitToolButton =
        tool(QStringLiteral("ZoomToFitToolButton"), QStringLiteral("[ ]"),
             QStringLiteral("Hele pagina bekijken"), &TKestrovaPreviewForm::ZoomToFitClick);
    Zoom100ToolButton = tool(QStringLiteral("Zoom100ToolButton"), QStringLiteral("100"),
                             QStringLiteral("100 %"), &TKestrovaPreviewForm::Zoom100Click);
    ZoomToWidthToolButton =
        tool(QStringLiteral("ZoomToWidthToolButton"), QStringLiteral("<->"),
             QStringLiteral("Beeldvullend in de breedte"), &TKestrovaPreviewForm::ZoomToWidthClick);
    bar->addSpacing(12);
    FirstPageToolButton =
        tool(QStringLiteral("FirstPageToolButton"), QStringLiteral("|<"),
             QStringLiteral("Eerste bladzijde"), &TKestrovaPreviewForm::FirstPageClick);
    PreviousPageToolButton =
        tool(QStringLiteral("PreviousPageToolButton"), QStringLiteral("<"),
             QStringLiteral("Vorige bladzijde"), &TKestrovaPreviewForm::PreviousPageClick);
    NextPageToolButton =
        tool(QStringLiteral("NextPageToolButton"), QStringLiteral(">"),
             QStringLiteral("Volgende bladzijde"), &TKestrovaPreviewForm::NextPageClick);
    LastPageToolButton =
        tool(QStringLiteral("LastPageToolButton"), QStringLiteral(">|"),
             QStringLiteral("Laatste bladzijde"), &TKestrovaPreviewForm::LastPageClick);
    bar->addStretch();
    CloseBitBtn = new QPushButton(QStringLiteral("&Sluiten"), this);
    CloseBitBtn->setObjectName(QStringLiteral("CloseBitBtn"));
    CloseBitBtn->setToolTip(QStringLiteral("Sluiten"));
    connect(CloseBitBtn, &QPushButton::clicked, this, [this] { CloseBitBtnClick(); });
    bar->addWidget(CloseBitBtn);

    QRPreview1 = new rix::report::PreviewWidget(this);
    QRPreview1->setObjectName(QStringLiteral("QRPreview1"));
    QRPreview1->setZoom(100);

    StatusProgressBar1 = new QStatusBar(this);
    StatusProgressBar1->setObjectName(QStringLiteral("StatusProgressBar1"));
    StatusProgressBar1->setSizeGripEnabled(false);
    const int widths[] = {300, 200, 50};
    for (int i = 0; i < 3; ++i) {
        StatusPanels[size_t(i)] = new QLabel(this);
        StatusPanels[size_t(i)]->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        StatusPanels[size_t(i)]->setFixedWidth(widths[i]);
    }
    // The progress bar is a child of the second panel and sits in no layout, so its geometry is
    // set by hand to that panel's width of 200.
    ProgressBar = new QProgressBar(StatusPanels[1]);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setGeometry(0, 0, widths[1], 16);
    for (QLabel* panel : StatusPanels)
        StatusProgressBar1->addWidget(panel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(QRPreview1, 1);
    layout->addWidget(StatusProgressBar1);
}

TKestrovaPreviewForm::~TKestrovaPreviewForm()
{
    // A later ShowKestrovaPreview overwrites the global while an earlier window may still be open.
    // Closing the earlier one must then leave the pointer to the newer window alone.
    if (KestrovaPreviewForm == this)
        KestrovaPreviewForm = nullptr;
}

void TKestrovaPreviewForm::PreviewQRPrinter(std::shared_ptr<const rix::report::PageDocument> pages)
{
    // The count has to be read before the move below empties the pointer. Null pages count as 0.
    const int count = pages ? pages->pageCount() : 0;
    QRPreview1->setDocument(std::move(pages));
    // The document is complete: every page is ready.
    for (int page = 1; page <= count; ++page)
        QRPreview1PageAvailable(page);
    // Also refreshes the status when there are no pages and the loop above did nothing: a new
    // window then reads "Pagina 1 van 0".
    QRPreview1ProgressUpdate(100);
    setWindowState(windowState() | Qt::WindowMaximized);
    show();
}

void TKestrovaPreviewForm::QRPreview1PageAvailable(int pageNumber)
{
    // The highest page only goes up, so a report of page 3 after page 5 leaves it at 5.
    if (pageNumber > lastPageAvailable_)
        lastPageAvailable_ = pageNumber;
    UpdateStatus();
}

void TKestrovaPreviewForm::QRPreview1ProgressUpdate(int percent)
{
    // A finished run shows an empty bar: 99 is shown as 99, while 100 goes back to 0.
    ProgressBar->setValue(percent >= 100 ? 0 : percent);
    UpdateStatus();
}

void TKestrovaPreviewForm::ZoomToFitClick()
{
    QRPreview1->zoomToFit();
}

void TKestrovaPreviewForm::Zoom100Click()
{
    QRPreview1->setZoom(100);
}

void TKestrovaPreviewForm::ZoomToWidthClick()
{
    QRPreview1->zoomToWidth();
}

void TKestrovaPreviewForm::FirstPageClick()
{
    QRPreview1->setPageNumber(1);
    // The form does not listen to the widget's pageChanged signal, so each navigation handler
    // refreshes the status itself.
    UpdateStatus();
}

void TKestrovaPreviewForm::PreviousPageClick()
{
    if (QRPreview1->pageNumber() > 1)
        QRPreview1->setPageNumber(QRPreview1->pageNumber() - 1);
    UpdateStatus();
}

void TKestrovaPreviewForm::NextPageClick()
{
    // With 3 pages available, page 2 moves to 3 and page 3 stays where it is.
    if (QRPreview1->pageNumber() < lastPageAvailable_)
        QRPreview1->setPageNumber(QRPreview1->pageNumber() + 1);
    UpdateStatus();
}

void TKestrovaPreviewForm::LastPageClick()
{
    // Zero means that no page has been reported yet, so there is nothing to go to.
    if (lastPageAvailable_ > 0)
        QRPreview1->setPageNumber(lastPageAvailable_);
    UpdateStatus();
}

void TKestrovaPreviewForm::CloseBitBtnClick()
{
    close();
}

QString TKestrovaPreviewForm::StatusText() const
{
    return StatusPanels[0]->text();
}

void TKestrovaPreviewForm::UpdateStatus()
{
    StatusPanels[0]->setText(
        QStringLiteral("Pagina %1 van %2").arg(QRPreview1->pageNumber()).arg(lastPageAvailable_));
}

// The deletion on close is deferred to the event loop, so clearing the widget here gives up its
// share of the pages earlier.
void TKestrovaPreviewForm::closeEvent(QCloseEvent* event)
{
    // Let go of the pages before the window goes.
    QRPreview1->clearDocument();
    QDialog::closeEvent(event);
}

TKestrovaPreviewForm* ShowKestrovaPreview(std::shared_ptr<const rix::report::PageDocument> pages)
{
    KestrovaPreviewForm = new TKestrovaPreviewForm(nullptr);
    KestrovaPreviewForm->PreviewQRPrinter(std::move(pages));
    return KestrovaPreviewForm;
}
