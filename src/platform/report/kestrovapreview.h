#pragma once
// "Rapportage": the program's own preview window. Shows the pages of one report, zoom
// and page navigation, "Pagina n van m" with the rendering progress in its status bar;
// no print button (printing goes through the report's own print path).
#include "platform/report/document.h"

#include <QDialog>
#include <memory>

class QLabel;
class QProgressBar;
class QStatusBar;
class QToolButton;
class QPushButton;

namespace rix::report
{
class PreviewWidget;
}

class TKestrovaPreviewForm : public QDialog
{
    Q_OBJECT
public:
    explicit TKestrovaPreviewForm(QWidget* parent = nullptr);
    ~TKestrovaPreviewForm() override;

    QToolButton* ZoomToFitToolButton = nullptr;
    QToolButton* Zoom100ToolButton = nullptr;
    QToolButton* ZoomToWidthToolButton = nullptr;
    QToolButton* FirstPageToolButton = nullptr;
    QToolButton* PreviousPageToolButton = nullptr;
    QToolButton* NextPageToolButton = nullptr;
    QToolButton* LastPageToolButton = nullptr;
    QPushButton* CloseBitBtn = nullptr;
    rix::report::PreviewWidget* QRPreview1 = nullptr;
    QStatusBar* StatusProgressBar1 = nullptr;
    std::array<QLabel*, 3> StatusPanels{};
    QProgressBar* ProgressBar = nullptr;

    // Attaches a report's pages and shows the window (not modal).
    void PreviewQRPrinter(std::shared_ptr<const rix::report::PageDocument> pages);

    // Events of the preview control while the report renders.
    void QRPreview1PageAvailable(int pageNumber);
    void QRPreview1ProgressUpdate(int percent);

    void ZoomToFitClick();
    void Zoom100Click();
    void ZoomToWidthClick();
    void FirstPageClick();
    void PreviousPageClick();
    void NextPageClick();
    void LastPageClick();
    void CloseBitBtnClick();

    int HighestPageAvailable() const { return lastPageAvailable_; }
    QString StatusText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateStatus();
    int lastPageAvailable_ = 0;
};

// The open preview window, while it is open.
extern TKestrovaPreviewForm* KestrovaPreviewForm;

// What a report's preview event does: a window without owner, kept in
// KestrovaPreviewForm, showing the pages; it frees itself when closed.
TKestrovaPreviewForm* ShowKestrovaPreview(std::shared_ptr<const rix::report::PageDocument> pages);
