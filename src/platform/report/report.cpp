/*
 * Builds report definitions out of bands and elements and lays them out, record by record, into a
 * document of pages. The add functions on Report and Band create the definition and link headers,
 * footers and children; generate() then runs a Generator over it, with the state of that run in
 * Report::Impl. Band by band, placeBand calls the handlers, breaks the page where needed, draws
 * the elements and feeds the aggregates. Group changes are found by comparing the current record
 * with the next one before moving on, so footers still see the last record of their group.
 * Page-count texts are completed at the end, when the number of pages is known.
 */
#include "platform/report/report.h"

#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/sys/money.h"

#include <QDateTime>
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <unordered_map>

namespace rix::report
{

using rix::sys::Money;

// ---------------------------------------------------------------- page setup

PageSetup PageSetup::a4(Orientation o)
{
    return custom(210, 297, o);
}

PageSetup PageSetup::letter(Orientation o)
{
    return custom(215.9, 279.4, o);
}

// Width and height are those of the paper held upright; the orientation is applied later, in
// pageSize().
PageSetup PageSetup::custom(double widthMm, double heightMm, Orientation o)
{
    PageSetup p;
    p.paper = QSizeF(widthMm, heightMm);
    p.orientation = o;
    return p;
}

// With Landscape the sides are swapped: a4(Landscape) gives a page 297 wide and 210 high, while
// paper itself stays 210 x 297.
QSizeF PageSetup::pageSize() const
{
    return orientation == Landscape ? paper.transposed() : paper;
}

// ---------------------------------------------------------------- values

namespace
{

bool isMoney(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Money>();
}

// Turns a value into an amount for the aggregates. Null values and types not listed here, such as
// dates and booleans, give no amount, and accumulate() then leaves them out.
std::optional<Money> toMoney(const QVariant& v)
{
    if (isMoney(v))
        return v.value<Money>();
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Money::fromInt(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Money::fromDouble(v.toDouble());
    case QMetaType::QString:
        return Money::parse(v.toString());
    default:
        return std::nullopt;
    }
}

} // namespace

// The mask applies to amounts and numbers; dates, times, booleans and texts ignore it. A null
// value gives an empty text, not a zero, and layout() draws no item for an empty text.
QString formatValue(const QVariant& value, const QString& mask)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (isMoney(value)) {
        return rix::sys::formatMoney(mask, value.value<Money>());
    }
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return mask.isEmpty() ? rix::sys::floatToStr(value.toDouble())
                              : rix::sys::formatFloat(mask, value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return mask.isEmpty() ? value.toString() : rix::sys::formatFloat(mask, value.toDouble());
    case QMetaType::QDate:
        return rix::sys::dateToStr(value.toDate());
    case QMetaType::QDateTime:
        return rix::sys::dateTimeToStr(value.toDateTime());
    case QMetaType::QTime:
        return rix::sys::timeToStr(value.toTime());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

// ---------------------------------------------------------------- element

Element& Element::at(double l, double t)
{
    left = l;
    top = t;
    return *this;
}

Element& Element::resize(double w, double h)
{
    width = w;
    height = h;
    return *this;
}

Element& Element::setAlignment(Qt::Alignment a)
{
    alignment = a;
    return *this;
}

Element& Element::setFont(const Font& f)
{
    font = f;
    return *this;
}

Element& Element::setFontSize(double pt)
{
    // Changes the element's own copy of the font, made in Band::add; the report's font and other
    // elements keep theirs.
    font.pointSize = pt;
    return *this;
}

Element& Element::setBold(bool on)
{
    font.bold = on;
    return *this;
}

Element& Element::setItalic(bool on)
{
    font.italic = on;
    return *this;
}

Element& Element::setMask(const QString& m)
{
    mask = m;
    return *this;
}

// The handler gets the element and its finished text and may change both before drawing. An
// element it hides stays hidden, since layout() skips invisible elements before calling the
// handler; something else has to make it visible again.
Element& Element::onPrintDo(std::function<void(Element&, QString&)> handler)
{
    onPrint = std::move(handler);
    return *this;
}

// Without values a sum is a zero amount and a count is 0, but minimum, maximum and average are
// null and so print as nothing. The average divides the sum by the values taken in: 10 and 5 give
// 15 / 2 = 7.5.
QVariant Element::aggregateValue() const
{
    switch (aggregate) {
    case Aggregate::None:
        return {};
    case Aggregate::Sum:
        return QVariant::fromValue(Money::fromRaw(sumRaw_));
    case Aggregate::Count:
        return QVariant(count_);
    case Aggregate::Min:
        return count_ ? QVariant(min_) : QVariant();
    case Aggregate::Max:
        return count_ ? QVariant(max_) : QVariant();
    case Aggregate::Average:
        return count_ ? QVariant(Money::fromRaw(sumRaw_).toDouble() / double(count_)) : QVariant();
    }
    return {};
}

void Element::resetAggregate()
{
    sumRaw_ = 0;
    count_ = 0;
    min_ = max_ = 0;
}

// Count goes up on every call, even for a null value; the other kinds skip what toMoney() cannot
// convert. For 3, null and 5 a Count gives 3, while a Sum gives 8 and an Average 8 / 2 = 4.
void Element::accumulate(const QVariant& value)
{
    if (aggregate == Aggregate::Count) {
        ++count_;
        return;
    }
    const std::optional<Money> m = toMoney(value);
    if (!m)
        return;
    const double d = m->toDouble();
    // The first value sets both ends. Starting from the 0 left by resetAggregate() would give 3
    // and 5 a minimum of 0.
    if (count_ == 0) {
        min_ = max_ = d;
    } else {
        min_ = std::min(min_, d);
        max_ = std::max(max_, d);
    }
    // Added in Money's raw form, so the total does not pass through the doubles used for minimum
    // and maximum.
    sumRaw_ += m->raw();
    ++count_;
}

// ---------------------------------------------------------------- band

Band::Band(Report* report, BandKind kind, QString name, double height)
    : name(std::move(name)), kind(kind), height(height), report_(report)
{
}

// Names are compared without regard to case. If two elements share a name, the one added first is
// found.
Element* Band::element(const QString& n) const
{
    for (const auto& e : elements_)
        if (e->name.compare(n, Qt::CaseInsensitive) == 0)
            return e.get();
    return nullptr;
}

// The elements are held by pointer, so a returned reference stays valid when more are added. The
// report's font is copied at this moment: setting it afterwards affects later elements and not
// this one.
Element& Band::add(ElementKind kind, const QString& n, double left, double top)
{
    auto e = std::make_unique<Element>();
    e->name = n;
    e->kind = kind;
    e->left = left;
    e->top = top;
    e->font = report_->font;
    elements_.push_back(std::move(e));
    return *elements_.back();
}

Element& Band::addLabel(const QString& n, double left, double top, const QString& text)
{
    Element& e = add(ElementKind::Label, n, left, top);
    e.text = text;
    return e;
}

Element& Band::addField(const QString& n, double left, double top, double width,
                        const QString& field, const QString& mask)
{
    Element& e = add(ElementKind::DataField, n, left, top);
    e.width = width;
    e.field = field;
    e.mask = mask;
    return e;
}

Element& Band::addExpression(const QString& n, double left, double top, double width,
                             std::function<QVariant()> expression, const QString& mask)
{
    Element& e = add(ElementKind::Expression, n, left, top);
    e.width = width;
    e.expression = std::move(expression);
    e.mask = mask;
    return e;
}

// Uses the Expression kind with textExpression set, which elementText() tries before expression.
// The text is printed as it comes, without a mask.
Element& Band::addText(const QString& n, double left, double top, double width,
                       std::function<QString()> text)
{
    Element& e = add(ElementKind::Expression, n, left, top);
    e.width = width;
    e.textExpression = std::move(text);
    return e;
}

// With an expression the field is not read: accumulate() takes the expression's value first. An
// empty function, as addSum passes by default, leaves the field as the source.
Element& Band::addAggregate(const QString& n, Aggregate kind, double left, double top, double width,
                            const QString& field, const QString& mask,
                            std::function<QVariant()> expression)
{
    Element& e = addExpression(n, left, top, width, std::move(expression), mask);
    e.aggregate = kind;
    e.field = field;
    return e;
}

Element& Band::addSum(const QString& n, double left, double top, double width, const QString& field,
                      const QString& mask)
{
    return addAggregate(n, Aggregate::Sum, left, top, width, field, mask);
}

Element& Band::addMemo(const QString& n, double left, double top, double width, double height,
                       const QString& text)
{
    Element& e = add(ElementKind::Memo, n, left, top);
    e.width = width;
    e.height = height;
    e.text = text;
    // A memo keeps its given width for wrapping, and its height limits the number of lines unless
    // autoStretch is set.
    e.autoSize = false;
    return e;
}

Element& Band::addLine(const QString& n, double left, double top, double width, double penWidth)
{
    Element& e = add(ElementKind::Line, n, left, top);
    e.width = width;
    e.penWidth = penWidth;
    return e;
}

Element& Band::addDoubleLine(const QString& n, double left, double top, double width, double gap,
                             double penWidth)
{
    Element& e = add(ElementKind::DoubleLine, n, left, top);
    e.width = width;
    // The gap is kept as the element's height; layout() draws the second line that far below the
    // first.
    e.height = gap;
    e.penWidth = penWidth;
    return e;
}

Element& Band::addFrame(const QString& n, double left, double top, double width, double height,
                        double penWidth)
{
    Element& e = add(ElementKind::Frame, n, left, top);
    e.width = width;
    e.height = height;
    e.penWidth = penWidth;
    return e;
}

Element& Band::addImage(const QString& n, double left, double top, double width, double height,
                        const QImage& image)
{
    Element& e = add(ElementKind::Image, n, left, top);
    e.width = width;
    e.height = height;
    e.image = image;
    return e;
}

Element& Band::addSystemData(const QString& n, double left, double top, SystemData what,
                             const QString& textBefore)
{
    Element& e = add(ElementKind::SystemData, n, left, top);
    e.systemData = what;
    // The text goes in front of the system value: "Page " on page 3 prints "Page 3".
    e.text = textBefore;
    return e;
}

// A band has room for one child, and a second call on the same band would replace the link to the
// first. For a longer chain, call addChild on the band returned here; placeBand() follows the
// links downwards.
Band& Band::addChild(const QString& n, double h)
{
    Band& c = report_->addBand(BandKind::Child, n, h);
    c.parent = this;
    child = &c;
    return c;
}

// ---------------------------------------------------------------- report

struct GroupState {
    // True from the group's header up to and including the placing of its footer.
    bool open = false;
    // Zero-based index of the page the group began on; groupPageNumber() counts from it.
    int startPage = 0;
    // True just while endPage() prints the footer of a page after which the group goes on.
    bool continues = false;
};

// Characters kept free after a page-count text for the count.
constexpr qsizetype CountRoom = 10;

// A text that still lacks the page count. It finds its item by page and position, so both have to
// be corrected when the item moves to another page. The element is pointed to, not copied, and is
// read again in fillPageCounts().
struct Deferred {
    int page;
    size_t item;
    QString text;
    const Element* element;
};

// The state of one generation, replaced at the start of the next. It is kept after the run, so
// groupPageNumber() can still find the groups' start pages.
struct Report::Impl {
    PageDocument doc;
    // The style each element's items had last: most items look like the one before.
    std::unordered_map<const Element*, quint32> styles;
    // Vertical position on the current page where the next band goes, measured from the top of the
    // paper.
    double cursor = 0;
    // Whether the current page holds a band other than headers and title. Page breaks require it,
    // so a band too tall for a page is placed on a fresh one instead of breaking again and again.
    bool pageHasBody = false;
    bool reportContinues = false;
    std::map<const Band*, GroupState> groups;
    // In order of page and item; takeBack() relies on this to find the latest ones from the end.
    std::vector<Deferred> deferred;
    std::vector<Element*> aggregates;
    Band* pageHeader = nullptr;
    Band* title = nullptr;
    Band* columnHeader = nullptr;
    Band* pageFooter = nullptr;
    Band* summary = nullptr;
    // The last percentage reported, -1 before the first, so that 0 is reported too.
    int lastPercent = -1;
};

Report::Report(QString n) : name(std::move(n)) {}

Report::~Report() = default;

// Bands are held by pointer, so references and the links between bands survive later additions.
// The order of adding matters: detail() takes the first detail band, and sub-detail bands of one
// master run in this order.
Band& Report::addBand(BandKind kind, const QString& n, double height)
{
    bands_.push_back(std::make_unique<Band>(this, kind, n, height));
    return *bands_.back();
}

Band& Report::addTitle(const QString& n, double h)
{
    return addBand(BandKind::Title, n, h);
}

Band& Report::addPageHeader(const QString& n, double h)
{
    return addBand(BandKind::PageHeader, n, h);
}

Band& Report::addColumnHeader(const QString& n, double h)
{
    return addBand(BandKind::ColumnHeader, n, h);
}

Band& Report::addDetail(const QString& n, double h)
{
    return addBand(BandKind::Detail, n, h);
}

Band& Report::addSummary(const QString& n, double h)
{
    return addBand(BandKind::Summary, n, h);
}

Band& Report::addPageFooter(const QString& n, double h)
{
    return addBand(BandKind::PageFooter, n, h);
}

// The key is a function of a reader, not a fixed value, so that the same function can read the
// field from the current record and from the next one.
Band& Report::addGroupHeader(const QString& n, double h, const QString& field)
{
    return addGroupHeader(n, h, [field](const FieldReader& read) { return read(field); });
}

// Groups nest in the order they are added, the outermost first. A change in one group also ends
// the groups added after it.
Band& Report::addGroupHeader(const QString& n, double h,
                             std::function<QVariant(const FieldReader&)> key)
{
    Band& b = addBand(BandKind::GroupHeader, n, h);
    b.groupKey = std::move(key);
    groups_.push_back(&b);
    return b;
}

// Links header and footer both ways. The footer is reached through its header, so a second footer
// for the same header would take the place of the first.
Band& Report::addGroupFooter(Band& groupHeader, const QString& n, double h)
{
    Band& b = addBand(BandKind::GroupFooter, n, h);
    b.header = &groupHeader;
    groupHeader.footer = &b;
    return b;
}

// Without a master the band runs under the report's detail band. With another sub-detail as master
// it runs once for each record of that one.
Band& Report::addSubDetail(const QString& n, double h, DataSource& source, Band* master)
{
    Band& b = addBand(BandKind::SubDetail, n, h);
    b.data = &source;
    b.master = master;
    return b;
}

Band& Report::addSubDetailHeader(Band& subDetail, const QString& n, double h)
{
    Band& b = addBand(BandKind::SubDetailHeader, n, h);
    b.master = &subDetail;
    subDetail.header = &b;
    return b;
}

Band& Report::addSubDetailFooter(Band& subDetail, const QString& n, double h)
{
    Band& b = addBand(BandKind::SubDetailFooter, n, h);
    b.master = &subDetail;
    subDetail.footer = &b;
    return b;
}

Band* Report::band(const QString& n) const
{
    for (const auto& b : bands_)
        if (b->name.compare(n, Qt::CaseInsensitive) == 0)
            return b.get();
    return nullptr;
}

Element* Report::element(const QString& n) const
{
    for (const auto& b : bands_)
        if (Element* e = b->element(n))
            return e;
    return nullptr;
}

Band* Report::detail() const
{
    for (const auto& b : bands_)
        if (b->kind == BandKind::Detail)
            return b.get();
    return nullptr;
}

QVariant Report::value(const QString& field) const
{
    return data ? data->value(field) : QVariant();
}

// A group that began on page index 4 gives 3 on page index 6: 6 - 4 + 1. Null stands for the
// outermost group; without groups, or for a band that is not a group header, the report's own page
// number is returned.
int Report::groupPageNumber(const Band* group) const
{
    if (!group)
        group = groups_.empty() ? nullptr : groups_.front();
    if (!group || !impl_)
        return pageNumber();
    auto it = impl_->groups.find(group);
    if (it == impl_->groups.end())
        return pageNumber();
    return pageIndex_ - it->second.startPage + 1;
}

// Meant for page footers, such as a "continued" text: endPage() sets the flags just before the
// footer is printed and clears them afterwards, so elsewhere the answer is false. Without groups
// it tells whether the report itself goes on.
bool Report::groupContinues(const Band* group) const
{
    if (!impl_)
        return false;
    if (!group)
        group = groups_.empty() ? nullptr : groups_.front();
    if (!group)
        return impl_->reportContinues;
    auto it = impl_->groups.find(group);
    return it != impl_->groups.end() && it->second.continues;
}

// ---------------------------------------------------------------- generation

namespace
{

// Breaks at line ends first and then, when wrapping, at spaces by measured width. A word wider
// than the whole width stays in one piece on its own line. Empty paragraphs give empty lines,
// which keep their place in a memo.
QStringList wrapText(const Font& font, const QString& text, double width, bool wrap)
{
    QStringList out;
    QString t = text;
    // The pair is replaced first; otherwise "\r\n" would become two line ends and add an empty
    // line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& para : t.split(u'\n')) {
        if (!wrap || width <= 0 || textWidth(font, para) <= width) {
            out << para;
            continue;
        }
        QString line;
        for (const QString& word : para.split(u' ')) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (!line.isEmpty() && textWidth(font, candidate) > width) {
                out << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        out << line;
    }
    return out;
}

// Whether two group keys stand for the same group, as their texts do; whole numbers and
// texts are compared without making texts of them.
bool sameGroupKey(const QVariant& a, const QVariant& b)
{
    if (a.metaType() == b.metaType()) {
        switch (a.metaType().id()) {
        case QMetaType::Int:
            return *static_cast<const int*>(a.constData()) ==
                   *static_cast<const int*>(b.constData());
        case QMetaType::LongLong:
            return *static_cast<const qlonglong*>(a.constData()) ==
                   *static_cast<const qlonglong*>(b.constData());
        case QMetaType::QString:
            return *static_cast<const QString*>(a.constData()) ==
                   *static_cast<const QString*>(b.constData());
        default:
            break;
        }
    }
    // Keys of different types, or of types not handled above, are compared as text: the number 12
    // and the text "12" are one group.
    return a.toString() == b.toString();
}

// A child counts as what its topmost parent is: a child of the page footer is no body band, a
// child of the detail is. Body bands can cause a page break; the others are placed by startPage()
// and endPage() and may not start a page themselves.
bool isBodyBand(const Band& band)
{
    const Band* b = &band;
    while (b->kind == BandKind::Child && b->parent)
        b = b->parent;
    switch (b->kind) {
    case BandKind::PageHeader:
    case BandKind::Title:
    case BandKind::ColumnHeader:
    case BandKind::PageFooter:
        return false;
    default:
        return true;
    }
}

} // namespace

// Generation in named steps: collect the bands, open the first page, run the records
// (group headers, detail, sub-details, group footers, page breaks), close with the summary
// and the last page, then fill in the page counts.
class Report::Generator
{
public:
    // Needs impl_ to exist already, and takes the page size once, so a change of page setup by a
    // handler during the run has no effect on it.
    explicit Generator(Report& report)
        : r(report), s(*report.impl_), pageSize(report.page.pageSize()), detailBand(report.detail())
    {
    }

    // The two early returns give a document without pages: when beforePrint refuses, and when
    // there are no records and printIfEmpty is off. A report without a data source counts as
    // having one record, so its detail is printed once.
    PageDocument run()
    {
        collectBands();
        bool print = true;
        if (r.beforePrint)
            r.beforePrint(r, print);
        if (!print)
            return {};
        if (r.data)
            r.data->first();
        const bool hasRecords = !r.data || !r.data->eof();
        if (!hasRecords && !r.printIfEmpty)
            return {};
        const int total = r.data ? r.data->recordCount() : 1;
        startPage();
        if (hasRecords)
            runRecords(total);
        if (s.summary)
            placeBand(*s.summary);
        endPage(true);
        s.doc.pages.finish();
        if (r.progress && s.lastPercent != 100)
            r.progress(100);
        // Comes after the last endPage(), whose footer may itself hold a page count and can add to
        // the deferred texts.
        fillPageCounts();
        return std::move(s.doc);
    }

private:
    // The special bands, the aggregates (reset) and the groups' states.
    void collectBands()
    {
        // If there are two bands of one of these kinds, the one added last is used. Resetting the
        // aggregates here lets the same report be generated again without the previous totals.
        for (const auto& b : r.bands_) {
            switch (b->kind) {
            case BandKind::PageHeader:
                s.pageHeader = b.get();
                break;
            case BandKind::Title:
                s.title = b.get();
                break;
            case BandKind::ColumnHeader:
                s.columnHeader = b.get();
                break;
            case BandKind::PageFooter:
                s.pageFooter = b.get();
                break;
            case BandKind::Summary:
                s.summary = b.get();
                break;
            default:
                break;
            }
            for (const auto& e : b->elements()) {
                if (e->aggregate != Aggregate::None) {
                    e->resetAggregate();
                    s.aggregates.push_back(e.get());
                }
            }
        }
        for (Band* g : r.groups_)
            s.groups[g] = GroupState{};
    }

    // The records: group headers from the changed level down, the detail and its
    // sub-details, the footers of the groups that end, a page break before a group that
    // starts on a new page.
    void runRecords(int total)
    {
        // With groups A and B where just B changes, change is 1: B's footer is printed, the record
        // advances, and the next round prints B's header and leaves A open. At the first record
        // level is 0 and so all headers are printed; after the last record change is 0 and all
        // footers follow.
        int processed = 0;
        const auto& groups = r.groups_;
        size_t level = 0;
        for (;;) {
            for (size_t i = level; i < groups.size(); ++i)
                groupHeader(i);
            if (detailBand)
                placeBand(*detailBand);
            runSubDetails(detailBand);
            reportProgress(++processed, total);
            const bool last = !r.data || !r.data->hasNext();
            const size_t change = last ? 0 : changedGroup();
            // Runs from the innermost group outwards. With three groups and change 1 it closes 2
            // and then 1; the decrement in the condition keeps the unsigned index from wrapping
            // below 0.
            for (size_t i = groups.size(); i-- > change;)
                groupFooter(i);
            if (last)
                break;
            // A group that starts on a new page closes this page while the footers'
            // record is still current; the new page's header sees the new group.
            int breakAt = -1;
            // The outermost of the starting groups that wants a new page decides; the ones inside
            // it count their pages from there too.
            for (size_t i = change; i < groups.size(); ++i)
                if (groups[i]->enabled && groups[i]->forceNewPage) {
                    breakAt = int(i);
                    break;
                }
            // On a page without body no break is needed. After the break pageHasBody is false
            // again, so groupHeader() does not break a second time for this group.
            if (breakAt >= 0 && s.pageHasBody) {
                endPage(false);
                r.data->next();
                startingGroup = breakAt;
                startPage();
                startingGroup = -1;
            } else {
                r.data->next();
            }
            level = change;
        }
    }

    void reportProgress(int processed, int total)
    {
        if (!r.progress || total <= 0)
            return;
        // Multiplied in 64 bits: 30 million records times 100 exceeds an int. Record 1 of 3 gives
        // 33, and a percentage equal to the last one is not reported again.
        const int percent = int(qint64(processed) * 100 / total);
        if (percent != s.lastPercent) {
            s.lastPercent = percent;
            r.progress(percent);
        }
    }

    // The outermost group whose key changes with the next record (the group count: none).
    size_t changedGroup() const
    {
        const auto& groups = r.groups_;
        // Two readers over the same source: one for the current record, one that peeks at the next
        // without moving. A key function has to read through its reader, or both sides give the
        // same value and the group never changes.
        const FieldReader now = [&](const QString& f) { return r.data->value(f); };
        const FieldReader ahead = [&](const QString& f) { return r.data->peekValue(f); };
        for (size_t i = 0; i < groups.size(); ++i) {
            // A group without a key does not end by itself; it closes with a group outside it or
            // with the last record.
            const auto& key = groups[i]->groupKey;
            if (key && !sameGroupKey(key(now), key(ahead)))
                return i;
        }
        return groups.size();
    }

    // Page counts are known once the last page is laid out.
    void fillPageCounts()
    {
        // pageIndex_ counts from 0, so the last index plus 1 is the number of pages.
        const QString count = QString::number(r.pageIndex_ + 1);
        PageList& pages = s.doc.pages;
        for (const Deferred& d : s.deferred) {
            const PackedItem it = pages.item(size_t(d.page), d.item);
            const QRectF old(it.x, it.y, it.w, pages.style(it.style).height);
            const QString text = d.text + count;
            // Asks for the same room as textItem() did when the text was added: the length of the
            // text before the count plus CountRoom.
            pages.setText(size_t(d.page), d.item, text, d.text.size() + CountRoom);
            const Element& e = *d.element;
            // The item was placed with the width of the text without its count, so it is measured
            // again. For right alignment the right edge stays: a text 14 wide at 186 ends at 200,
            // and with a count that makes it 16 wide it moves to 184. A fixed width needs no
            // change.
            if (e.autoSize || e.width <= 0) {
                const double w = textWidth(e.font, text);
                double x = old.left();
                if (e.width > 0 && (e.alignment & Qt::AlignRight))
                    x = old.right() - w;
                else if (e.width > 0 && (e.alignment & Qt::AlignHCenter))
                    x = old.center().x() - w / 2;
                pages.setPlace(size_t(d.page), d.item, x, w);
            }
        }
    }

    // A child reads from the source of its topmost parent. A sub-detail has its own source, and
    // its header and footer use the one of the sub-detail they belong to; other bands use the
    // report's.
    DataSource* sourceFor(const Band& band) const
    {
        const Band* b = &band;
        while (b->kind == BandKind::Child && b->parent)
            b = b->parent;
        if (b->kind == BandKind::SubDetail)
            return b->data;
        if ((b->kind == BandKind::SubDetailHeader || b->kind == BandKind::SubDetailFooter) &&
            b->master)
            return b->master->data;
        return r.data;
    }

    bool fits(double h) const
    {
        // On a page 297 high with a bottom margin of 10 and a footer of 20, the limit is 267: at
        // 250 a band of 17 fits and one of 18 does not. The small tolerance keeps rounding in the
        // added heights from pushing out a band that fits exactly.
        const double limit = pageSize.height() - r.page.bottomMargin - footerSpace();
        return s.cursor + h <= limit + 1e-6;
    }

    // The page footer and its children keep their room on every page, also where a
    // child is not printed, so the lines always stop above (say) a transfer form.
    double footerSpace() const
    {
        // A disabled child takes no room, but the chain goes on to its own child. A disabled page
        // footer takes none at all, as endPage() then skips the whole chain.
        double h = 0;
        if (s.pageFooter && s.pageFooter->enabled)
            for (const Band* b = s.pageFooter; b; b = b->child)
                if (b->enabled)
                    h += b->height;
        return h;
    }

    // Gives the text before onPrint sees it. An element's own source goes before the band's, and
    // an aggregate before either kind of expression. For a page count just the text in front is
    // returned, with deferCount set so that layout() registers the item.
    QString elementText(Element& e, const Band& band, bool& deferCount)
    {
        deferCount = false;
        switch (e.kind) {
        case ElementKind::Label:
        case ElementKind::Memo:
            return e.text;
        case ElementKind::DataField: {
            DataSource* src = e.data ? e.data : sourceFor(band);
            return formatValue(src ? src->value(e.field) : QVariant(), e.mask);
        }
        case ElementKind::Expression:
            if (e.aggregate != Aggregate::None)
                return formatValue(e.aggregateValue(), e.mask);
            if (e.textExpression)
                return e.textExpression();
            return formatValue(e.expression ? e.expression() : QVariant(), e.mask);
        case ElementKind::SystemData:
            switch (e.systemData) {
            case SystemData::Date:
                return e.text + rix::sys::dateToStr(rix::sys::Clock::today());
            case SystemData::Time:
                return e.text + rix::sys::timeToStr(rix::sys::Clock::time());
            case SystemData::DateTime:
                return e.text + rix::sys::dateTimeToStr(rix::sys::Clock::now());
            case SystemData::PageNumber:
                return e.text + QString::number(r.pageNumber());
            case SystemData::GroupPageNumber:
                return e.text + QString::number(r.groupPageNumber(e.group));
            case SystemData::PageCount:
                deferCount = true;
                return e.text;
            }
            break;
        default:
            break;
        }
        return {};
    }

    // The style of an element's item: the one its last item had while the element looks
    // the same, else one of the document's.
    quint32 styleOf(const Element& e, Item::Kind kind, double height)
    {
        // Properties that a kind does not use get a fixed value here, so that a shape's font or a
        // text's pen width does not make an extra style.
        const bool text = kind == Item::Text;
        const bool box = kind == Item::Frame || kind == Item::Image;
        static const Font plain;
        const Font& font = text ? e.font : plain;
        const Qt::Alignment alignment = text ? e.alignment : Qt::AlignLeft;
        const double pen = text ? Item{}.penWidth : e.penWidth;
        const qint64 image = box ? e.image.cacheKey() : 0; // a null image's key
        PageList& pages = s.doc.pages;
        // The 0 is a placeholder for a new element; it is overwritten below before it is used. For
        // a known element the old style is reused if all its properties still match, which a
        // handler may have changed.
        auto [slot, added] = s.styles.try_emplace(&e, 0);
        if (!added) {
            const ItemStyle& st = pages.style(slot->second);
            if (st.kind == kind && st.height == height && st.penWidth == pen &&
                st.alignment == alignment && st.font == font && st.element == e.name &&
                (box ? st.image.cacheKey() : 0) == image)
                return slot->second;
        }
        ItemStyle st;
        st.kind = kind;
        st.font = font;
        st.alignment = alignment;
        st.element = e.name;
        st.height = height;
        st.penWidth = pen;
        if (box)
            st.image = e.image;
        slot->second = pages.styleIndex(st);
        return slot->second;
    }

    // A text item at the end of the page; room keeps space for a page count after it.
    void textItem(const Element& e, const QString& text, double top, qsizetype room = 0)
    {
        // An auto-sized text shrinks to its measured width and is moved within the element's box:
        // with left 100, width 40 and a text 12 wide, right alignment puts it at 100 + 40 - 12 =
        // 128 and centring at 114. A width of 0 also means measuring, and the text then starts at
        // left.
        const double lh = lineHeight(e.font);
        double x = e.left, w = e.width, h = 0;
        if (e.autoSize || e.width <= 0) {
            w = textWidth(e.font, text);
            if (e.width > 0 && (e.alignment & Qt::AlignRight))
                x = e.left + e.width - w;
            else if (e.width > 0 && (e.alignment & Qt::AlignHCenter))
                x = e.left + (e.width - w) / 2;
            h = std::max(lh, e.autoSize ? lh : e.height);
        } else {
            h = e.height > 0 ? e.height : lh;
        }
        s.doc.pages.addText(x, top, w, styleOf(e, Item::Text, h), text, room);
    }

    // Lays the band's elements out at the end of the current page, in the band's own
    // coordinates (place() moves them to where the band stands); returns the band's height,
    // grown by a stretching memo. Straight onto the page: no list of items in between.
    double layout(Band& band)
    {
        PageList& pages = s.doc.pages;
        double height = band.height;
        for (const auto& ep : band.elements()) {
            Element& e = *ep;
            // Tested again after onPrint, since the handler may hide the element.
            if (!e.visible)
                continue;
            switch (e.kind) {
            case ElementKind::Label:
            case ElementKind::DataField:
            case ElementKind::Expression:
            case ElementKind::SystemData: {
                bool deferCount = false;
                QString text = elementText(e, band, deferCount);
                if (e.onPrint)
                    e.onPrint(e, text);
                // Comes after the value has been turned into text and shown to the handler, so
                // both see the full total. It also happens when the handler hides the element or
                // empties its text.
                if (e.resetAfterPrint && e.aggregate != Aggregate::None)
                    e.resetAggregate();
                // An empty text gives no item, except for a page count, whose number is still to
                // come.
                if (!e.visible || (text.isEmpty() && !deferCount))
                    break;
                textItem(e, text, e.top, deferCount ? CountRoom : 0);
                // The item just added is the last on the page. Its index counts from the start of
                // the page, so takeBack() has to adjust it if the band moves.
                if (deferCount)
                    s.deferred.push_back({r.pageIndex_, pages.itemCount() - 1, text, &e});
                break;
            }
            case ElementKind::Memo: {
                QString text = e.text;
                if (e.onPrint)
                    e.onPrint(e, text);
                if (!e.visible || text.isEmpty())
                    break;
                const double lh = lineHeight(e.font);
                QStringList lines = wrapText(e.font, text, e.width, e.wordWrap);
                if (!e.autoStretch && e.height > 0) {
                    // A height of 10 with lines of 4 shows 2 lines, and a height below one line
                    // still shows 1. The tolerance keeps a height of exactly three lines from
                    // being rounded down to two.
                    const int fit = std::max(1, int((e.height + 1e-6) / lh));
                    if (lines.size() > fit)
                        lines = lines.mid(0, fit);
                }
                for (int i = 0; i < lines.size(); ++i) {
                    // An empty line draws nothing, but i still counts it, so the lines below keep
                    // their distance.
                    if (lines[i].isEmpty())
                        continue;
                    pages.addText(e.left, e.top + i * lh, e.width, styleOf(e, Item::Text, lh),
                                  lines[i]);
                }
                // Five lines of 4 starting at 2 need 22, so a band 10 high grows to 22. The band's
                // own height is not changed; the growth holds for this printing.
                if (e.autoStretch)
                    height = std::max(height, e.top + lines.size() * lh);
                break;
            }
            case ElementKind::Line:
            case ElementKind::DoubleLine: {
                const quint32 style = styleOf(e, Item::Line, 0);
                // For a line the fourth argument is the x of its right end; for a frame or image
                // below it is the width.
                pages.addShape(Item::Line, e.left, e.top, e.left + e.width, style);
                if (e.kind == ElementKind::DoubleLine)
                    pages.addShape(Item::Line, e.left, e.top + e.height, e.left + e.width, style);
                break;
            }
            case ElementKind::Frame:
            case ElementKind::Image: {
                const Item::Kind kind = e.kind == ElementKind::Frame ? Item::Frame : Item::Image;
                pages.addShape(kind, e.left, e.top, e.width, styleOf(e, kind, e.height));
                break;
            }
            }
        }
        return height;
    }

    // Places the items laid out from `from` on the current page at y.
    void place(size_t from, double y) { s.doc.pages.shift(from, QPointF(r.page.leftMargin, y)); }

    // Takes the items laid out from `from` off the current page, with their page counts
    // (counted from `from`).
    PackedRun takeBack(size_t from, std::vector<Deferred>& deferred)
    {
        PackedRun items = s.doc.pages.take(from);
        auto first = s.deferred.end();
        // Walks back from the end and stops at the first text that is on another page or before
        // from, which is enough because the list is in order.
        while (first != s.deferred.begin() && std::prev(first)->page == r.pageIndex_ &&
               std::prev(first)->item >= from)
            --first;
        for (auto it = first; it != s.deferred.end(); ++it) {
            // Made relative to the removed run, so that placeBand() can add the position where the
            // run starts on the new page.
            it->item -= from;
            deferred.push_back(*it);
        }
        s.deferred.erase(first, s.deferred.end());
        return items;
    }

    // Runs after the band has been drawn, so an aggregate printed in the band it adds up shows the
    // total without the current record. Without its own aggregateBand an aggregate follows the
    // detail band. With neither expression nor field the value is null, which just a Count takes
    // in.
    void accumulate(const Band& band)
    {
        for (Element* e : s.aggregates) {
            const Band* source = e->aggregateBand ? e->aggregateBand : detailBand;
            if (source != &band)
                continue;
            QVariant v;
            if (e->expression) {
                v = e->expression();
            } else if (!e->field.isEmpty()) {
                DataSource* src = e->data ? e->data : sourceFor(band);
                v = src ? src->value(e->field) : QVariant();
            }
            e->accumulate(v);
        }
    }

    void endPage(bool last)
    {
        s.reportContinues = !last;
        // Set before the footer is laid out, because its handlers and expressions may ask
        // groupContinues(). A group whose footer has been printed is no longer open and so does
        // not continue.
        for (auto& [g, st] : s.groups)
            st.continues = !last && st.open;
        Band* f = s.pageFooter;
        if (f && f->enabled && (!last || r.lastPageFooter)) {
            // Anchored at the foot of the page; each child asks per page whether it prints.
            double y = pageSize.height() - r.page.bottomMargin - footerSpace();
            for (Band* b = f; b; b = b->child) {
                if (!b->enabled)
                    continue;
                bool print = true;
                if (b->beforePrint)
                    b->beforePrint(*b, print);
                if (print && b->height > 0) {
                    const size_t from = s.doc.pages.itemCount();
                    layout(*b);
                    place(from, y);
                }
                if (b->afterPrint)
                    b->afterPrint(*b, print);
                // Moves on even if the child was not printed, so the ones below it stand at the
                // same height on every page.
                y += b->height;
            }
        }
        for (auto& [g, st] : s.groups)
            st.continues = false;
        s.reportContinues = false;
        // Page-count texts on this page are still without their number at this point;
        // fillPageCounts() comes after the last page.
        if (r.pageReady)
            r.pageReady(r.pageNumber());
    }

    // A page that starts because group startingGroup begins counts as its first page.
    void startPage()
    {
        s.doc.pages.addPage(pageSize);
        ++r.pageIndex_;
        s.cursor = r.page.topMargin;
        s.pageHasBody = false;
        // Done before the page header is placed, so that a group page number in the header already
        // starts at 1 for the new group and the groups inside it.
        if (startingGroup >= 0)
            for (size_t i = size_t(startingGroup); i < r.groups_.size(); ++i)
                s.groups[r.groups_[i]].startPage = r.pageIndex_;
        // Page header, title and column header are placed from the top down. They are no body
        // bands, so they leave pageHasBody false and cannot start another page from here.
        if (s.pageHeader && (r.pageIndex_ > 0 || r.firstPageHeader))
            placeBand(*s.pageHeader);
        if (s.title && r.pageIndex_ == 0)
            placeBand(*s.title);
        if (s.columnHeader)
            placeBand(*s.columnHeader);
    }

    void newPage(const Band* pending)
    {
        endPage(false);
        // If the band waiting for the new page is a group header, the page counts as that group's
        // first. For other bands no group matches and the running groups keep their start page.
        startingGroup = -1;
        for (size_t i = 0; i < r.groups_.size(); ++i)
            if (r.groups_[i] == pending)
                startingGroup = int(i);
        startPage();
        startingGroup = -1;
    }

    bool placeBand(Band& b)
    {
        // A disabled band takes its children with it: the chain is followed only at the end, after
        // the band has been placed.
        if (!b.enabled)
            return false;
        const bool body = isBodyBand(b);
        // The break comes before beforePrint, so the handler sees the page the band will stand on.
        // It is tested again after the handler, which may have changed the band's height.
        if (body && b.height > 0 && s.pageHasBody && !fits(b.height))
            newPage(&b);
        bool print = true;
        if (b.beforePrint)
            b.beforePrint(b, print);
        // A band refused by its handler gets afterPrint with false and nothing more: it is not
        // added to the aggregates and its children are not placed.
        if (!print) {
            if (b.afterPrint)
                b.afterPrint(b, false);
            return false;
        }
        if (body && b.height > 0 && s.pageHasBody && !fits(b.height))
            newPage(&b);
        size_t from = s.doc.pages.itemCount();
        double height = layout(b);
        // The layout was still run, so the elements' onPrint handlers and resets have taken place;
        // the items are then removed again.
        if (b.height <= 0) {
            // Only its events: nothing drawn, no room taken.
            std::vector<Deferred> deferred;
            takeBack(from, deferred);
            height = 0;
        }
        if (body && height > b.height && s.pageHasBody && !fits(height)) {
            // Stretched beyond the page: the band goes to the next one whole.
            std::vector<Deferred> deferred;
            const PackedRun items = takeBack(from, deferred);
            // The items are taken off first, so that endPage() closes the old page without them.
            // The new page's headers come before them, so from is read anew: a page count at
            // position 2 of the run becomes item 7 when the page already holds 5.
            newPage(&b);
            from = s.doc.pages.itemCount();
            s.doc.pages.append(items);
            for (Deferred& d : deferred) {
                d.page = r.pageIndex_;
                d.item += from;
                s.deferred.push_back(d);
            }
        }
        // The elements were laid out from the band's own corner; this shifts them to the left
        // margin and the cursor.
        place(from, s.cursor);
        s.cursor += height;
        if (body && height > 0)
            s.pageHasBody = true;
        accumulate(b);
        if (b.afterPrint)
            b.afterPrint(b, true);
        // A child is placed as a band in its own right and may go to the next page while its
        // parent stays on this one.
        if (b.child)
            placeBand(*b.child);
        return true;
    }

    // Calls itself for the sub-details under a sub-detail, so nesting follows the master links.
    // Each call rewinds the source with first(), so it runs from its start for every record of the
    // master. An empty source prints nothing, or with printIfEmpty its header and footer.
    void runSubDetails(Band* master)
    {
        for (const auto& bp : r.bands_) {
            Band& sub = *bp;
            if (sub.kind != BandKind::SubDetail || !sub.data)
                continue;
            // Without a detail band, a sub-detail without a master matches the null passed by
            // runRecords() and runs once per record of the report.
            if ((sub.master ? sub.master : detailBand) != master)
                continue;
            sub.data->first();
            if (sub.data->eof() && !sub.printIfEmpty)
                continue;
            if (sub.header)
                placeBand(*sub.header);
            for (; !sub.data->eof(); sub.data->next()) {
                placeBand(sub);
                runSubDetails(&sub);
            }
            if (sub.footer)
                placeBand(*sub.footer);
        }
    }

    void groupHeader(size_t i)
    {
        Band& g = *r.groups_[i];
        // The totals of this group are cleared before its header, not after its footer, so they
        // keep their value through the footer and a page footer that follows it.
        for (Element* e : s.aggregates)
            if (e->resetGroup == &g)
                e->resetAggregate();
        // Breaks here rather than in placeBand(), so that the start page below is that of the new
        // page. On a page without body yet, forceNewPage has nothing to do.
        if (g.enabled && s.pageHasBody && (g.forceNewPage || (g.height > 0 && !fits(g.height))))
            newPage(&g);
        GroupState& st = s.groups[&g];
        // Set even if the header is disabled or refused: the group still runs and has its footer.
        st.open = true;
        st.startPage = r.pageIndex_;
        placeBand(g);
    }

    void groupFooter(size_t i)
    {
        Band& g = *r.groups_[i];
        if (g.footer)
            placeBand(*g.footer);
        // Closed after the footer is placed: if the footer itself has to go to the next page, the
        // group still counts as continuing on the page before.
        s.groups[&g].open = false;
    }

    Report& r;
    Impl& s;
    const QSizeF pageSize;
    Band* const detailBand;
    // The group whose start opens the page being started (-1: none).
    int startingGroup = -1;
};

PageDocument Report::generate()
{
    impl_ = std::make_unique<Impl>();
    // startPage() adds 1 before using the index, so the first page is 0.
    pageIndex_ = -1;
    generating_ = true;
    // Clears the flag on leaving the function, also when a handler throws.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{generating_};
    return Generator(*this).run();
}

} // namespace rix::report
