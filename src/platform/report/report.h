#pragma once
// A banded report defined in code, generated once into a PageDocument.
//
//   Report r("Debiteuren");
//   r.data = &source;
//   auto& ph = r.addPageHeader("PageHeader", 20);
//   ph.addLabel("Titel", 0, 0, "Overzicht debiteuren").setBold();
//   auto& grp = r.addGroupHeader("GroepLand", 8, "Land");
//   grp.forceNewPage = true;
//   auto& det = r.addDetail("Detail", 5);
//   det.addField("Naam", 0, 0, 60, "Naam");
//   auto& foot = r.addGroupFooter(grp, "GroepVoet", 6);
//   foot.addSum("Totaal", 120, 0, 30, "Saldo", "#,##0.00").resetAfterPrint = true;
//   PageDocument doc = r.generate();
//
// Events fire once per band in print order: the report's beforePrint, then per band its
// beforePrint (may suppress it), the onPrint of each visible element (may rewrite the
// text; an empty text prints nothing), then afterPrint with the printed flag.
// A band that does not fit moves to a new page before its beforePrint fires, so running
// totals kept in beforePrint are right in the page footer that closes the page.
#include "platform/report/datasource.h"
#include "platform/report/document.h"

#include <QImage>
#include <QPageSize>
#include <functional>
#include <memory>
#include <vector>

namespace rix::report
{

class Report;
class Band;

struct PageSetup {
    enum Orientation { Portrait, Landscape };
    QSizeF paper{210, 297}; // width x height in portrait, mm
    Orientation orientation = Portrait;
    double leftMargin = 10, topMargin = 10, rightMargin = 10, bottomMargin = 10;

    static PageSetup a4(Orientation o = Portrait);
    static PageSetup letter(Orientation o = Portrait);
    static PageSetup custom(double widthMm, double heightMm, Orientation o = Portrait);
    void setMargins(double all) { leftMargin = topMargin = rightMargin = bottomMargin = all; }
    // The page as printed (orientation applied), mm.
    QSizeF pageSize() const;
    double printableWidth() const { return pageSize().width() - leftMargin - rightMargin; }
};

enum class BandKind {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    SubDetail,
    SubDetailHeader,
    SubDetailFooter,
    GroupFooter,
    Summary,
    PageFooter,
    Child
};

enum class ElementKind {
    Label,
    DataField,
    Expression,
    Memo,
    Line,
    DoubleLine,
    Frame,
    Image,
    SystemData
};
enum class SystemData { Date, Time, DateTime, PageNumber, PageCount, GroupPageNumber };
enum class Aggregate { None, Sum, Count, Min, Max, Average };

using FieldReader = std::function<QVariant(const QString& field)>;

class Element
{
public:
    QString name;
    ElementKind kind = ElementKind::Label;
    // Position and size within the band, mm; changeable from events.
    double left = 0, top = 0, width = 0, height = 0;
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft;
    // Width follows the text (right-aligned text keeps its right edge, centred its centre).
    bool autoSize = true;
    bool visible = true;
    bool wordWrap = true;       // memo: wrap long lines within the width
    bool autoStretch = false;   // memo: the band grows to show every line
    QString text;               // label caption, memo text, text before system data
    QString field;              // data field
    DataSource* data = nullptr; // where the field is read; default the band's source
    QString mask;               // display mask of numbers ("0.00", "#,##0.00", "0.00;-0.00; ")
    std::function<QVariant()> expression;
    std::function<QString()> textExpression; // addText: the text itself, no mask
    Aggregate aggregate = Aggregate::None;
    Band* aggregateBand = nullptr; // whose printing adds a value; default the detail band
    bool resetAfterPrint = false;  // start again after this element printed
    Band* resetGroup = nullptr;    // start again when this group header starts a new group
    SystemData systemData = SystemData::PageNumber;
    Band* group = nullptr; // for GroupPageNumber; default the outermost group
    double penWidth = 0.2; // mm
    QImage image;
    std::function<void(Element&, QString& text)> onPrint;

    Element& at(double l, double t);
    Element& resize(double w, double h);
    Element& setAlignment(Qt::Alignment a);
    Element& setFont(const Font& f);
    Element& setFontSize(double pt);
    Element& setBold(bool on = true);
    Element& setItalic(bool on = true);
    Element& setMask(const QString& m);
    Element& onPrintDo(std::function<void(Element&, QString&)> handler);

    // Current value of an aggregate (Money for sums, int for counts, double otherwise).
    QVariant aggregateValue() const;
    void resetAggregate();

private:
    friend class Report;
    void accumulate(const QVariant& value);
    qint64 sumRaw_ = 0; // Money units
    qint64 count_ = 0;
    double min_ = 0, max_ = 0;
};

class Band
{
public:
    Band(Report* report, BandKind kind, QString name, double height);
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    Report* report() const { return report_; }
    QString name;
    BandKind kind;
    double height; // mm; a band of height 0 only fires its events
    bool enabled = true;

    // Group header: the key on which a new group starts; a footer is optional.
    std::function<QVariant(const FieldReader&)> groupKey;
    bool forceNewPage = false;
    Band* footer = nullptr; // group footer, or a sub-detail's footer
    Band* header = nullptr; // a group footer's header, or a sub-detail's header

    // Sub-detail: its own source (following its master), printed after each master band.
    DataSource* data = nullptr;
    Band* master = nullptr;
    bool printIfEmpty = false; // header and footer also without records

    Band* parent = nullptr; // of a child band
    Band* child = nullptr;

    std::function<void(Band&, bool& print)> beforePrint;
    std::function<void(Band&, bool printed)> afterPrint;

    Element* element(const QString& name) const;
    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }

    Element& addLabel(const QString& name, double left, double top, const QString& text);
    Element& addField(const QString& name, double left, double top, double width,
                      const QString& field, const QString& mask = {});
    Element& addExpression(const QString& name, double left, double top, double width,
                           std::function<QVariant()> expression, const QString& mask = {});
    // An expression whose value is the text to print as it is: no mask, no QVariant between.
    Element& addText(const QString& name, double left, double top, double width,
                     std::function<QString()> text);
    // Sum (or count, ...) of a field, or of an expression when field is empty.
    Element& addAggregate(const QString& name, Aggregate kind, double left, double top,
                          double width, const QString& field, const QString& mask = {},
                          std::function<QVariant()> expression = {});
    Element& addSum(const QString& name, double left, double top, double width,
                    const QString& field, const QString& mask = {});
    Element& addMemo(const QString& name, double left, double top, double width, double height,
                     const QString& text = {});
    Element& addLine(const QString& name, double left, double top, double width,
                     double penWidth = 0.2);
    Element& addDoubleLine(const QString& name, double left, double top, double width,
                           double gap = 0.6, double penWidth = 0.2);
    Element& addFrame(const QString& name, double left, double top, double width, double height,
                      double penWidth = 0.2);
    Element& addImage(const QString& name, double left, double top, double width, double height,
                      const QImage& image);
    Element& addSystemData(const QString& name, double left, double top, SystemData what,
                           const QString& textBefore = {});
    Band& addChild(const QString& name, double height);

private:
    Element& add(ElementKind kind, const QString& name, double left, double top);
    Report* report_;
    std::vector<std::unique_ptr<Element>> elements_;
};

class Report
{
public:
    explicit Report(QString name = {});
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString name;
    PageSetup page;
    DataSource* data = nullptr; // master source; none prints the detail once
    bool printIfEmpty = false;
    bool firstPageHeader = true; // page header also on the first page
    bool lastPageFooter = true;  // page footer also on the last page
    Font font;                   // font of new elements

    std::function<void(Report&, bool& print)> beforePrint;
    std::function<void(int percent)> progress;
    std::function<void(int pageNumber)> pageReady;

    Band& addTitle(const QString& name, double height);
    Band& addPageHeader(const QString& name, double height);
    Band& addColumnHeader(const QString& name, double height);
    Band& addDetail(const QString& name, double height);
    Band& addSummary(const QString& name, double height);
    Band& addPageFooter(const QString& name, double height);
    // Groups nest in the order they are added (the first is the outermost).
    Band& addGroupHeader(const QString& name, double height, const QString& field);
    Band& addGroupHeader(const QString& name, double height,
                         std::function<QVariant(const FieldReader&)> key);
    Band& addGroupFooter(Band& groupHeader, const QString& name, double height);
    // Printed after each print of master (default the detail band), over its own source.
    Band& addSubDetail(const QString& name, double height, DataSource& source,
                       Band* master = nullptr);
    Band& addSubDetailHeader(Band& subDetail, const QString& name, double height);
    Band& addSubDetailFooter(Band& subDetail, const QString& name, double height);

    Band* band(const QString& name) const;
    Element* element(const QString& name) const;
    Band* detail() const;
    const std::vector<Band*>& groups() const { return groups_; }

    // Runs the data once and lays out every page.
    PageDocument generate();

    // While generating:
    int pageNumber() const { return pageIndex_ + 1; }
    // Page within the current group (default the outermost), counted from its header.
    int groupPageNumber(const Band* group = nullptr) const;
    // In the page footer: whether the group (default the outermost; without groups, the
    // report) goes on on the next page. Its negation: this is the group's last page.
    bool groupContinues(const Band* group = nullptr) const;
    bool isLastPageOfGroup(const Band* group = nullptr) const { return !groupContinues(group); }
    // Current value of a field of the master source.
    QVariant value(const QString& field) const;
    bool generating() const { return generating_; }

private:
    friend class Band;
    struct Impl;
    class Generator;
    Band& addBand(BandKind kind, const QString& name, double height);
    std::vector<std::unique_ptr<Band>> bands_;
    std::vector<Band*> groups_;
    int pageIndex_ = -1;
    bool generating_ = false;
    std::unique_ptr<Impl> impl_;
};

// Text of a value as a data field shows it: numbers through the display mask (Dutch
// separators), dates "dd-mm-yyyy", Money exact to the cent.
QString formatValue(const QVariant& value, const QString& mask = {});

// Text measurement with the report faces, mm.
double textWidth(const Font& font, const QString& text);
double lineHeight(const Font& font);

} // namespace rix::report
