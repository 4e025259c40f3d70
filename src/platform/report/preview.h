#pragma once
// The preview control (one page at a time, zoom) and the standard preview window
// (page navigation, zoom, print on the report group's printer, save as PDF).
#include "platform/report/document.h"
#include "platform/report/render.h"

#include <QDialog>
#include <QScrollArea>
#include <memory>

class QLabel;
class QToolButton;

namespace rix::report
{

class PreviewWidget : public QScrollArea
{
    Q_OBJECT
public:
    enum class ZoomMode { WholePage, Percent, PageWidth };

    explicit PreviewWidget(QWidget* parent = nullptr);
    ~PreviewWidget() override;

    void setDocument(std::shared_ptr<const PageDocument> doc);
    void clearDocument();
    const PageDocument* document() const { return doc_.get(); }
    int pageCount() const { return doc_ ? doc_->pageCount() : 0; }

    int pageNumber() const { return page_; }
    void setPageNumber(int page); // 1-based, kept within the document

    ZoomMode zoomMode() const { return mode_; }
    int zoom() const { return zoom_; } // percent, for ZoomMode::Percent
    void zoomToFit();
    void zoomToWidth();
    void setZoom(int percent);
    // Pixels per millimetre the current page is drawn at.
    double scale() const;

signals:
    void pageChanged(int page);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    std::shared_ptr<const PageDocument> doc_;
    QLabel* view_;
    int page_ = 1;
    int zoom_ = 100;
    ZoomMode mode_ = ZoomMode::Percent;
};

// The standard preview window of a report.
class PreviewDialog : public QDialog
{
    Q_OBJECT
public:
    PreviewDialog(std::shared_ptr<const PageDocument> doc, PrintOptions printOptions,
                  QWidget* parent = nullptr);

    PreviewWidget* preview() const { return preview_; }
    QString statusText() const;

    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    // Prints the whole document on the report's printer; a print that fails is reported.
    PrintResult print();
    // True once the document was printed from this window.
    bool printed() const { return printed_; }
    // Asks for a file name and writes the document as PDF there.
    bool saveAsPdf();

private:
    void updateStatus();
    std::shared_ptr<const PageDocument> doc_;
    PrintOptions options_;
    PreviewWidget* preview_;
    QLabel* status_;
    bool printed_ = false;
};

// Shows a document in the standard preview window, modally (through the toolkit's modal
// seam, so a test responder answers it). True when the user printed it from the window.
bool previewDocument(std::shared_ptr<const PageDocument> doc, const PrintOptions& printOptions,
                     const QString& caption = {}, QWidget* parent = nullptr);

} // namespace rix::report
