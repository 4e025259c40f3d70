#pragma once
// The page document a report generates: pages of positioned texts, lines, frames and
// images, all in millimetres from the paper's top-left corner. Preview, print and PDF
// render this one document; tests read it.
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <Qt>
#include <compare>
#include <iterator>
#include <memory>
#include <vector>

class QFont;

namespace rix::report
{

// A font as a report names it; measured and drawn with the metric-compatible Liberation
// faces (Arial and MS Sans Serif as Liberation Sans, Times New Roman as Liberation Serif,
// Courier New as Liberation Mono) so layouts are the same on every machine.
struct Font {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    QFont toQFont() const;
    // The face actually used for this family.
    static QString faceFor(const QString& family);
    friend bool operator==(const Font&, const Font&) = default;
};

struct Item {
    enum Kind { Text, Line, Frame, Image };
    Kind kind = Text;
    QRectF rect;           // text box, frame, image; for a line its two ends are
    QPointF from, to;      // from and to
    double penWidth = 0.2; // mm, lines and frames
    QString text;
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString element; // name of the element that produced it
    QImage image;
};

// A page as its items: what tests read and what is painted.
struct Page {
    QSizeF size; // mm, after orientation
    std::vector<Item> items;

    // Texts in print order.
    QStringList texts() const;
    // First text item whose text equals text (or contains it when contains is set).
    const Item* findText(const QString& text, bool contains = false) const;
    // Text items produced by the named element.
    std::vector<const Item*> byElement(const QString& element) const;
};

// What many items of a document share: their kind, font, alignment, height, pen, image and
// the element that made them. An item names it by its index.
struct ItemStyle {
    Item::Kind kind = Item::Text;
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString element;
    double height = 0;     // of a text, frame or image box
    double penWidth = 0.2; // mm
    QImage image;
};

// An item as the document keeps it: where it stands, its text in its page's text store and
// its style.
struct PackedItem {
    double x = 0, y = 0; // a box's top-left corner; a line's start
    double w = 0;        // a box's width; a line's end (lines are level)
    quint32 text = 0;    // offset in the page's text store
    quint32 length = 0;  // characters
    quint32 style = 0;
    quint8 kind = Item::Text;
    bool wide = false; // the text is kept as UTF-16, else as Latin-1
};

// An item of a finished page: its places as indexes into the document's values (a report
// places its texts at a few dozen distinct places), so a page of thousands of pages takes
// little room and every place reads back exactly as laid out.
struct StoredItem {
    quint32 x = 0, y = 0, w = 0; // indexes into the document's values
    quint32 text = 0;
    quint32 length = 0;
    quint16 style = 0;
    quint8 kind = Item::Text;
    bool wide = false;
};

// The same item in half the room, where its places, text and style each fit in 16 bits (a
// page of a few thousand characters, a report of a few hundred places): a long report's
// pages are mostly these. The item's kind is its style's; an origin has style Origin.
struct SmallItem {
    static constexpr quint16 Origin = 0xffff;
    static constexpr quint16 Wide = 0x8000; // in length: the text is kept as UTF-16
    quint16 x = 0, y = 0, w = 0;
    quint16 text = 0;
    quint16 length = 0;
    quint16 style = 0;
};

// Items of a band taken off a page, to go on the next one.
struct PackedRun {
    std::vector<PackedItem> items;
    std::vector<char> text;
};

// The pages of a document. A long report holds thousands of pages until it is printed, so
// pages keep their items compact: positions, texts in one store per page, and the fonts,
// pens and element names shared through a table of styles. Reading a page by index or in
// a loop gives it as items, made when first read and kept with the document; printing and
// previews make each page as they draw it and keep nothing.
class PageList
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Page;
        using difference_type = std::ptrdiff_t;
        using pointer = const Page*;
        using reference = const Page&;

        const_iterator() = default;
        const_iterator(const PageList* list, size_t index) : list_(list), index_(index) {}
        reference operator*() const { return (*list_)[index_]; }
        pointer operator->() const { return &(*list_)[index_]; }
        const_iterator& operator++()
        {
            ++index_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++index_;
            return old;
        }
        const_iterator& operator--()
        {
            --index_;
            return *this;
        }
        const_iterator& operator+=(difference_type n)
        {
            index_ = size_t(difference_type(index_) + n);
            return *this;
        }
        const_iterator operator+(difference_type n) const { return const_iterator(*this) += n; }
        const_iterator operator-(difference_type n) const { return const_iterator(*this) += -n; }
        difference_type operator-(const_iterator other) const
        {
            return difference_type(index_) - difference_type(other.index_);
        }
        reference operator[](difference_type n) const { return *(*this + n); }
        friend bool operator==(const const_iterator& a, const const_iterator& b)
        {
            return a.index_ == b.index_;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b)
        {
            return a.index_ <=> b.index_;
        }

    private:
        const PageList* list_ = nullptr;
        size_t index_ = 0;
    };
    using value_type = Page;
    using size_type = size_t;
    using iterator = const_iterator;

    PageList() = default;
    PageList(const PageList& other);
    PageList& operator=(const PageList& other);
    PageList(PageList&&) noexcept = default;
    PageList& operator=(PageList&&) noexcept = default;
    ~PageList();

    size_t size() const { return pages_.size(); }
    bool empty() const { return pages_.empty(); }
    const Page& operator[](size_t index) const;
    const Page& at(size_t index) const;
    const Page& front() const { return (*this)[0]; }
    const Page& back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    QSizeF pageSize(size_t index) const { return pages_[index].size; }
    // The page as items, made anew and not kept.
    Page page(size_t index) const;

    // Building, for the report generator: items go on the last page.
    void addPage(QSizeF size);
    size_t itemCount() const { return items_.size(); }
    // The index of a style, added when the document has none like it.
    quint32 styleIndex(const ItemStyle& style);
    const ItemStyle& style(quint32 index) const { return styles_[index]; }
    // A text item; room keeps space for that many more characters (setText).
    void addText(double x, double y, double w, quint32 style, const QString& text,
                 qsizetype room = 0);
    void addShape(Item::Kind kind, double x, double y, double w, quint32 style);
    PackedItem item(size_t page, size_t index) const;
    // Gives an item a new left edge and width.
    void setPlace(size_t page, size_t index, double x, double w);
    // Gives an item a new text, in its own place when it fits in capacity characters.
    void setText(size_t page, size_t index, const QString& text, qsizetype capacity);
    // Moves the items from `from` on by the offset.
    void shift(size_t from, QPointF offset);
    // Takes the items from `from` off the last page; appends taken items to it.
    PackedRun take(size_t from);
    void append(const PackedRun& run);
    // The last page is done: it takes its exact size.
    void finish();

private:
    // A finished page: its items and texts in the document's blocks.
    struct PackedPage {
        QSizeF size;
        void* items = nullptr; // SmallItem where small, else StoredItem
        char* text = nullptr;
        quint32 itemCount = 0;
        quint32 textSize = 0;
        bool small = false;
    };
    bool isOpen(size_t page) const { return open_ && page + 1 == pages_.size(); }
    // A finished page's item with its places.
    PackedItem unpack(const StoredItem& item) const;
    StoredItem pack(const PackedItem& item);
    // The item as a small one; false where it does not fit in one.
    bool shrink(const StoredItem& item, SmallItem& out) const;
    StoredItem storedItem(const PackedPage& page, size_t index) const;
    // Writes a finished page's item, giving the page full-size items where it no longer fits.
    void putItem(PackedPage& page, size_t index, const StoredItem& item);
    void widen(PackedPage& page);
    // The index of a place among the document's values, added when it is new.
    quint32 valueIndex(double value);
    static QString textOf(const char* text, const PackedItem& item);
    // Writes the text at the end of the store; room: characters kept free after it.
    static void store(std::vector<char>& text, PackedItem& item, const QString& text_,
                      qsizetype room);
    char* allocate(size_t bytes);
    // Moves the page being laid out into the blocks.
    void finishPage();
    void copyFrom(const PageList& other);

    std::vector<PackedPage> pages_;
    // The last page while it is laid out: the vectors are used again for every page.
    bool open_ = false;
    std::vector<PackedItem> items_;
    std::vector<char> text_;
    std::vector<StoredItem> packed_; // a page's items as they are packed, used again
    // Finished pages take their exact size from large blocks: no allocation per page, no
    // room left over.
    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t blockUsed_ = 0, blockSize_ = 0;
    std::vector<ItemStyle> styles_;
    // Every distinct place of the finished pages, and a table of their indexes by their bits
    // (open addressing; 0 is a free slot, else the index plus one).
    std::vector<double> values_;
    std::vector<quint32> valueSlots_;
    struct LastValue {
        quint64 bits = ~quint64(0);
        quint32 index = 0;
    };
    // the last place of the items of each style (an element's column and width), and the
    // last line
    struct StylePlace {
        LastValue x, w;
    };
    std::vector<StylePlace> stylePlaces_;
    LastValue lastY_;
    mutable std::vector<std::unique_ptr<Page>> made_;
};

struct PageDocument {
    PageList pages;

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.empty(); }
};

} // namespace rix::report
