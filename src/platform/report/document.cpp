#include "platform/report/document.h"
#include "platform/report/report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <stdexcept>
#ifdef __linux__
#include <sys/mman.h>
#endif
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rix::report
{

namespace
{
void giveBack(std::vector<std::unique_ptr<char[]>>& blocks);
}

QString Font::faceFor(const QString& family)
{
    const QString f = family.trimmed().toLower();
    if (f == u"times new roman" || f == u"times" || f == u"liberation serif")
        return QStringLiteral("Liberation Serif");
    if (f == u"courier new" || f == u"courier" || f == u"liberation mono")
        return QStringLiteral("Liberation Mono");
    if (f == u"arial narrow" || f == u"liberation sans narrow")
        return QStringLiteral("Liberation Sans Narrow");
    return QStringLiteral("Liberation Sans");
}

QFont Font::toQFont() const
{
    QFont f(faceFor(family));
    f.setPointSizeF(pointSize > 0 ? pointSize : 10);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

namespace
{

// Measured on a fixed 1200 dpi device so results do not depend on the screen.
constexpr double MeasureDpi = 1200.0;

const QImage& measureDevice()
{
    static const QImage image = [] {
        QImage im(8, 8, QImage::Format_RGB32);
        const int dpm = int(MeasureDpi / 0.0254 + 0.5);
        im.setDotsPerMeterX(dpm);
        im.setDotsPerMeterY(dpm);
        return im;
    }();
    return image;
}

// The texts' own hash for the width cache: a report looks up every text it places, and
// QHash's string hash costs more here than the few characters it covers.
struct TextHash {
    size_t operator()(const QString& text) const
    {
        const auto* p = reinterpret_cast<const unsigned char*>(text.constData());
        size_t n = size_t(text.size()) * sizeof(QChar);
        uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
        for (; n >= 8; n -= 8, p += 8) {
            uint64_t chunk;
            std::memcpy(&chunk, p, 8);
            h = (h ^ chunk) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 31;
        }
        uint64_t rest = 0;
        std::memcpy(&rest, p, n);
        h = (h ^ rest) * 0x94D049BB133111EBull;
        return size_t(h ^ (h >> 29));
    }
};

// A font's metrics and the widths measured in it: a long report shows the same few texts
// (amounts, account numbers, column heads) many times, and shaping is the slow part.
struct Measure {
    QFontMetricsF metrics;
    std::unordered_map<QString, double, TextHash> widths; // mm
    // Printable ASCII (names, descriptions, amounts, dates) is mostly unique text: where the
    // font neither kerns nor joins any two neighbouring characters of a text, the text is as
    // wide as its characters together. Each pair is measured once, when first met.
    static constexpr char16_t First = 32, Last = 126;
    static constexpr int Count = Last - First + 1;
    double advance[Count] = {};
    enum : unsigned char { Unknown, Adds, Shapes };
    unsigned char pairs[Count][Count] = {};
    double lineHeight = 0; // mm
    explicit Measure(const QFont& font) : metrics(font, &measureDevice())
    {
        lineHeight = metrics.height() / MeasureDpi * 25.4;
        for (char16_t c = First; c <= Last; ++c)
            advance[c - First] = metrics.horizontalAdvance(QChar(c));
    }
    // The width in device units, or a negative value where the text needs shaping.
    double simpleWidth(const QString& text)
    {
        double w = 0;
        int previous = -1;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < First || u > Last)
                return -1;
            const int i = u - First;
            if (advance[i] == 0 && u != u' ')
                return -1;
            if (previous >= 0) {
                unsigned char& pair = pairs[previous][i];
                if (pair == Unknown) {
                    const QChar both[] = {QChar(char16_t(First + previous)), c};
                    pair = metrics.horizontalAdvance(QString(both, 2)) ==
                                   advance[previous] + advance[i]
                               ? Adds
                               : Shapes;
                }
                if (pair != Adds)
                    return -1;
            }
            w += advance[i];
            previous = i;
        }
        return w;
    }
};
constexpr qsizetype MaxCachedWidths = 100000; // per font; beyond it texts are measured anew

} // namespace

// Fonts are compared and hashed as a whole.
static size_t qHash(const Font& font, size_t seed = 0)
{
    return qHashMulti(seed, font.family, font.pointSize, font.bold, font.italic, font.underline);
}

namespace
{

Measure& measureFor(const Font& font)
{
    // std::unordered_map keeps its elements in place as it grows: a measure stays reachable
    // by reference
    struct Hash {
        size_t operator()(const Font& f) const { return qHash(f); }
    };
    static std::unordered_map<Font, Measure, Hash> cache;
    auto it = cache.find(font);
    if (it == cache.end())
        it = cache.try_emplace(font, font.toQFont()).first;
    return it->second;
}

} // namespace

namespace
{

// A report measures in a handful of fonts, mostly run after run in one: the fonts used last
// are found by comparing them, without hashing.
Measure& lastMeasure(const Font& font)
{
    struct Recent {
        Font font;
        Measure* measure;
    };
    static std::vector<Recent> recent;
    // Elements share their font's family text: the same text is the same family.
    auto same = [&font](const Font& f) {
        return f.pointSize == font.pointSize && f.bold == font.bold && f.italic == font.italic &&
               f.underline == font.underline &&
               ((f.family.constData() == font.family.constData() &&
                 f.family.size() == font.family.size()) ||
                f.family == font.family);
    };
    for (size_t i = 0; i < recent.size(); ++i) {
        if (same(recent[i].font)) {
            if (i > 0)
                std::swap(recent[i], recent[i - 1]); // the more used ones come first
            return *recent[i > 0 ? i - 1 : 0].measure;
        }
    }
    Measure& m = measureFor(font);
    if (recent.size() >= 8)
        recent.pop_back();
    recent.insert(recent.begin(), Recent{font, &m});
    return m;
}

} // namespace

double textWidth(const Font& font, const QString& text)
{
    Measure& m = lastMeasure(font);
    if (const double simple = m.simpleWidth(text); simple >= 0)
        return simple / MeasureDpi * 25.4;
    if (auto it = m.widths.find(text); it != m.widths.end())
        return it->second;
    const double width = m.metrics.horizontalAdvance(text) / MeasureDpi * 25.4;
    if (m.widths.size() < size_t(MaxCachedWidths))
        m.widths.emplace(text, width);
    return width;
}

double lineHeight(const Font& font)
{
    return lastMeasure(font).lineHeight;
}

QStringList Page::texts() const
{
    QStringList list;
    for (const Item& item : items)
        if (item.kind == Item::Text)
            list << item.text;
    return list;
}

const Item* Page::findText(const QString& text, bool contains) const
{
    for (const Item& item : items)
        if (item.kind == Item::Text && (contains ? item.text.contains(text) : item.text == text))
            return &item;
    return nullptr;
}

std::vector<const Item*> Page::byElement(const QString& element) const
{
    std::vector<const Item*> list;
    for (const Item& item : items)
        if (item.element == element)
            list.push_back(&item);
    return list;
}

} // namespace rix::report

namespace rix::report
{

PageList::PageList(const PageList& other)
{
    copyFrom(other);
}

PageList& PageList::operator=(const PageList& other)
{
    if (this != &other) {
        pages_.clear();
        giveBack(blocks_);
        blockUsed_ = blockSize_ = 0;
        made_.clear();
        copyFrom(other);
    }
    return *this;
}

PageList::~PageList()
{
    giveBack(blocks_);
}

void PageList::copyFrom(const PageList& other)
{
    styles_ = other.styles_;
    values_ = other.values_;
    valueSlots_ = other.valueSlots_;
    stylePlaces_ = other.stylePlaces_;
    lastY_ = other.lastY_;
    open_ = other.open_;
    items_ = other.items_;
    text_ = other.text_;
    pages_.reserve(other.pages_.size());
    for (const PackedPage& from : other.pages_) {
        PackedPage& to = pages_.emplace_back(from);
        if (from.items != nullptr) {
            const size_t bytes =
                from.itemCount * (from.small ? sizeof(SmallItem) : sizeof(StoredItem));
            to.items = allocate(bytes);
            std::memcpy(to.items, from.items, bytes);
            to.text = allocate(from.textSize);
            std::memcpy(to.text, from.text, from.textSize);
        }
    }
}

namespace
{

// The kind of the entry that closes a band's items with the band's corner.
constexpr quint8 Origin = 0xff;

// The first 2 MB boundary in a block.
char* hugePageStart(char* block)
{
    constexpr uintptr_t Huge = uintptr_t(2) << 20;
    const auto base = reinterpret_cast<uintptr_t>(block);
    return block + (((base + Huge - 1) & ~(Huge - 1)) - base);
}

// Blocks of 2 MB on a 2 MB boundary: where the system maps such a block as one huge page,
// filling it costs one page fault instead of 512.
constexpr size_t Block = size_t(2) << 20;

// Blocks of documents gone, kept for the next document: the first touch of fresh memory costs
// more than laying the pages out (a preview and then its print reuse the same blocks). At most
// this many are kept. Only blocks of the standard size are kept; a page larger than a block
// has one of its own, which goes.
constexpr size_t SpareBlocks = 8;

struct Spares {
    std::mutex lock;
    std::vector<std::unique_ptr<char[]>> blocks;
    std::unordered_set<const char*> standard; // every standard block, held or in use
};

Spares& spares()
{
    // never destroyed: a document that outlives the others at exit still hands its blocks back
    static Spares* const s = new Spares;
    return *s;
}

// Hands the blocks back: the standard ones to the spares while there is room.
void giveBack(std::vector<std::unique_ptr<char[]>>& blocks)
{
    if (blocks.empty())
        return;
    Spares& s = spares();
    const std::lock_guard guard(s.lock);
    for (std::unique_ptr<char[]>& b : blocks) {
        const auto it = s.standard.find(b.get());
        if (it == s.standard.end())
            continue;
        if (s.blocks.size() < SpareBlocks)
            s.blocks.push_back(std::move(b));
        else
            s.standard.erase(it);
    }
    blocks.clear();
}

} // namespace

char* PageList::allocate(size_t bytes)
{
    bytes = (bytes + 7) & ~size_t(7); // items stay aligned
    if (bytes == 0)
        bytes = 8;
    if (blocks_.empty() || blockUsed_ + bytes > blockSize_) {
        blockSize_ = std::max(Block, bytes);
        blockUsed_ = 0;
        std::unique_ptr<char[]> block;
        Spares& s = spares();
        if (blockSize_ == Block) {
            const std::lock_guard guard(s.lock);
            if (!s.blocks.empty()) {
                block = std::move(s.blocks.back());
                s.blocks.pop_back();
            }
        }
        if (!block) {
            // The part before the boundary is never touched, so it takes no memory.
            block = std::make_unique_for_overwrite<char[]>(blockSize_ + Block);
#ifdef __linux__
            madvise(hugePageStart(block.get()), blockSize_, MADV_HUGEPAGE);
#endif
            if (blockSize_ == Block) {
                const std::lock_guard guard(s.lock);
                s.standard.insert(block.get());
            }
        }
        blocks_.push_back(std::move(block));
    }
    char* at = hugePageStart(blocks_.back().get()) + blockUsed_;
    blockUsed_ += bytes;
    return at;
}

quint32 PageList::valueIndex(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    if (values_.size() * 2 >= valueSlots_.size()) {
        // grown and filled again: at most half the slots are taken
        std::vector<quint32> grown(std::max<size_t>(64, valueSlots_.size() * 2), 0);
        const size_t mask = grown.size() - 1;
        for (size_t i = 0; i < values_.size(); ++i) {
            quint64 b;
            std::memcpy(&b, &values_[i], sizeof b);
            size_t at = size_t((b * 0x9E3779B97F4A7C15ull) >> 20) & mask;
            while (grown[at] != 0)
                at = (at + 1) & mask;
            grown[at] = quint32(i + 1);
        }
        valueSlots_ = std::move(grown);
    }
    const size_t mask = valueSlots_.size() - 1;
    size_t at = size_t((bits * 0x9E3779B97F4A7C15ull) >> 20) & mask;
    for (;; at = (at + 1) & mask) {
        const quint32 slot = valueSlots_[at];
        if (slot == 0)
            break;
        quint64 b;
        std::memcpy(&b, &values_[slot - 1], sizeof b);
        if (b == bits)
            return slot - 1;
    }
    values_.push_back(value);
    valueSlots_[at] = quint32(values_.size());
    return quint32(values_.size() - 1);
}

StoredItem PageList::pack(const PackedItem& item)
{
    // The items of an element stand in its column, those of a band on one line: a place
    // met just before is found without a look-up.
    const auto index = [this](LastValue& last, double value) {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        if (bits != last.bits) {
            last.bits = bits;
            last.index = valueIndex(value);
        }
        return last.index;
    };
    if (item.style >= stylePlaces_.size())
        stylePlaces_.resize(std::max(styles_.size(), size_t(item.style) + 1));
    StylePlace& place = stylePlaces_[item.style];
    StoredItem out;
    out.x = index(place.x, item.x);
    out.y = index(lastY_, item.y);
    out.w = index(place.w, item.w);
    out.text = item.text;
    out.length = item.length;
    out.style = quint16(item.style);
    out.kind = item.kind;
    out.wide = item.wide;
    return out;
}

bool PageList::shrink(const StoredItem& item, SmallItem& out) const
{
    constexpr quint32 Max = 0xffff;
    if (item.x > Max || item.y > Max || item.w > Max || item.text > Max ||
        item.length >= SmallItem::Wide)
        return false;
    if (item.kind == Origin) {
        out.style = SmallItem::Origin;
    } else {
        if (item.style >= SmallItem::Origin || item.style >= styles_.size() ||
            quint8(styles_[item.style].kind) != item.kind)
            return false;
        out.style = item.style;
    }
    out.x = quint16(item.x);
    out.y = quint16(item.y);
    out.w = quint16(item.w);
    out.text = quint16(item.text);
    out.length = quint16(item.length | (item.wide ? SmallItem::Wide : 0));
    return true;
}

StoredItem PageList::storedItem(const PackedPage& page, size_t index) const
{
    if (!page.small)
        return static_cast<const StoredItem*>(page.items)[index];
    const SmallItem& in = static_cast<const SmallItem*>(page.items)[index];
    StoredItem out;
    out.x = in.x;
    out.y = in.y;
    out.w = in.w;
    out.text = in.text;
    out.length = in.length & ~SmallItem::Wide;
    out.wide = (in.length & SmallItem::Wide) != 0;
    if (in.style == SmallItem::Origin) {
        out.kind = Origin;
    } else {
        out.style = in.style;
        out.kind = quint8(styles_[in.style].kind);
    }
    return out;
}

void PageList::widen(PackedPage& page)
{
    if (!page.small)
        return;
    // Seldom (a new place or a moved text after the page was done): the old items stay
    // unused in their block.
    auto* wide = reinterpret_cast<StoredItem*>(allocate(page.itemCount * sizeof(StoredItem)));
    for (size_t i = 0; i < page.itemCount; ++i)
        new (wide + i) StoredItem(storedItem(page, i));
    page.items = wide;
    page.small = false;
}

void PageList::putItem(PackedPage& page, size_t index, const StoredItem& item)
{
    if (page.small) {
        SmallItem small;
        if (shrink(item, small)) {
            static_cast<SmallItem*>(page.items)[index] = small;
            return;
        }
        widen(page);
    }
    static_cast<StoredItem*>(page.items)[index] = item;
}

PackedItem PageList::unpack(const StoredItem& item) const
{
    PackedItem out;
    out.x = values_[item.x];
    out.y = values_[item.y];
    out.w = values_[item.w];
    out.text = item.text;
    out.length = item.length;
    out.style = item.style;
    out.kind = item.kind;
    out.wide = item.wide;
    return out;
}

void PageList::finishPage()
{
    if (!open_)
        return;
    open_ = false;
    PackedPage& page = pages_.back();
    page.itemCount = quint32(items_.size());
    page.textSize = quint32(text_.size());
    packed_.clear();
    bool small = true;
    SmallItem probe;
    for (const PackedItem& it : items_)
        small = shrink(packed_.emplace_back(pack(it)), probe) && small;
    page.small = small;
    if (small) {
        auto* out = reinterpret_cast<SmallItem*>(allocate(packed_.size() * sizeof(SmallItem)));
        for (size_t i = 0; i < packed_.size(); ++i)
            shrink(packed_[i], *new (out + i) SmallItem);
        page.items = out;
    } else {
        auto* out = reinterpret_cast<StoredItem*>(allocate(packed_.size() * sizeof(StoredItem)));
        std::copy(packed_.begin(), packed_.end(), out);
        page.items = out;
    }
    page.text = allocate(text_.size());
    if (!text_.empty())
        std::memcpy(page.text, text_.data(), text_.size());
    items_.clear();
    text_.clear();
}

void PageList::finish()
{
    finishPage();
}

const Page& PageList::operator[](size_t index) const
{
    if (made_.size() < pages_.size())
        made_.resize(pages_.size());
    auto& made = made_[index];
    if (!made)
        made = std::make_unique<Page>(page(index));
    return *made;
}

const Page& PageList::at(size_t index) const
{
    if (index >= pages_.size())
        throw std::out_of_range("PageList::at");
    return (*this)[index];
}

QString PageList::textOf(const char* text, const PackedItem& item)
{
    const char* bytes = text + item.text;
    if (!item.wide)
        return QString::fromLatin1(bytes, qsizetype(item.length));
    QString result(qsizetype(item.length), Qt::Uninitialized);
    std::memcpy(static_cast<void*>(result.data()), bytes, item.length * sizeof(QChar));
    return result;
}

Page PageList::page(size_t index) const
{
    const bool open = isOpen(index);
    const PackedPage& stored = pages_[index];
    const size_t count = open ? items_.size() : stored.itemCount;
    const char* text = open ? text_.data() : stored.text;
    Page page;
    page.size = stored.size;
    page.items.reserve(count);
    // Backwards: a band's corner follows its items.
    QPointF origin;
    for (size_t i = count; i-- > 0;) {
        const PackedItem p = open ? items_[i] : unpack(storedItem(stored, i));
        if (p.kind == Origin) {
            origin = QPointF(p.x, p.y);
            continue;
        }
        const ItemStyle& st = styles_[p.style];
        Item& it = page.items.emplace_back();
        it.kind = Item::Kind(p.kind);
        it.element = st.element;
        switch (it.kind) {
        case Item::Text:
            it.rect = QRectF(p.x, p.y, p.w, st.height);
            it.from = it.to = origin;
            it.text = textOf(text, p);
            it.font = st.font;
            it.alignment = st.alignment;
            break;
        case Item::Line:
            it.rect = QRectF(origin, QSizeF(0, 0));
            it.from = QPointF(p.x, p.y);
            it.to = QPointF(p.w, p.y);
            it.penWidth = st.penWidth;
            break;
        case Item::Frame:
        case Item::Image:
            it.rect = QRectF(p.x, p.y, p.w, st.height);
            it.from = it.to = origin;
            it.penWidth = st.penWidth;
            it.image = st.image;
            break;
        }
    }
    std::reverse(page.items.begin(), page.items.end());
    return page;
}

void PageList::addPage(QSizeF size)
{
    finishPage();
    pages_.emplace_back().size = size;
    open_ = true;
}

quint32 PageList::styleIndex(const ItemStyle& style)
{
    for (size_t i = styles_.size(); i-- > 0;) {
        const ItemStyle& s = styles_[i];
        if (s.kind == style.kind && s.height == style.height && s.penWidth == style.penWidth &&
            s.alignment == style.alignment && s.font == style.font && s.element == style.element &&
            s.image.cacheKey() == style.image.cacheKey())
            return quint32(i);
    }
    if (styles_.size() > 0xffff)
        throw std::length_error("PageList: more than 65536 styles");
    styles_.push_back(style);
    return quint32(styles_.size() - 1);
}

void PageList::store(std::vector<char>& store, PackedItem& item, const QString& text,
                     qsizetype room)
{
    const QChar* chars = text.constData();
    const qsizetype n = text.size();
    bool wide = false;
    for (qsizetype i = 0; i < n && !wide; ++i)
        wide = chars[i].unicode() > 0xff;
    const size_t bytes = size_t(n + room) * (wide ? sizeof(QChar) : 1);
    const size_t at = store.size();
    store.resize(at + bytes);
    char* out = store.data() + at;
    if (wide) {
        std::memcpy(out, chars, size_t(n) * sizeof(QChar));
    } else {
        for (qsizetype i = 0; i < n; ++i)
            out[i] = char(chars[i].unicode());
    }
    item.text = quint32(at);
    item.length = quint32(n);
    item.wide = wide;
}

void PageList::addText(double x, double y, double w, quint32 style, const QString& text,
                       qsizetype room)
{
    PackedItem& item = items_.emplace_back();
    item.x = x;
    item.y = y;
    item.w = w;
    item.style = style;
    item.kind = Item::Text;
    store(text_, item, text, room);
}

void PageList::addShape(Item::Kind kind, double x, double y, double w, quint32 style)
{
    PackedItem& item = items_.emplace_back();
    item.x = x;
    item.y = y;
    item.w = w;
    item.style = style;
    item.kind = quint8(kind);
    item.text = quint32(text_.size()); // keeps the offsets in layout order (take)
}

PackedItem PageList::item(size_t page, size_t index) const
{
    if (isOpen(page))
        return items_[index];
    return unpack(storedItem(pages_[page], index));
}

void PageList::setPlace(size_t page, size_t index, double x, double w)
{
    if (isOpen(page)) {
        items_[index].x = x;
        items_[index].w = w;
        return;
    }
    PackedPage& p = pages_[page];
    StoredItem item = storedItem(p, index);
    item.x = valueIndex(x);
    item.w = valueIndex(w);
    putItem(p, index, item);
}

void PageList::setText(size_t page, size_t index, const QString& text, qsizetype capacity)
{
    const bool last = isOpen(page);
    PackedItem item = this->item(page, index);
    bool fits = text.size() <= capacity;
    if (fits && !item.wide)
        for (const QChar c : text)
            if (c.unicode() > 0xff) {
                fits = false;
                break;
            }
    if (!fits) {
        if (last) {
            store(text_, items_[index], text, 0);
        } else {
            // Seldom: a finished page's texts move to a larger place.
            PackedPage& p = pages_[page];
            std::vector<char> grown(p.text, p.text + p.textSize);
            store(grown, item, text, 0);
            p.text = allocate(grown.size());
            std::memcpy(p.text, grown.data(), grown.size());
            p.textSize = quint32(grown.size());
            StoredItem kept = storedItem(p, index);
            kept.text = item.text;
            kept.length = item.length;
            kept.wide = item.wide;
            putItem(p, index, kept);
        }
        return;
    }
    char* out = (last ? text_.data() : pages_[page].text) + item.text;
    if (item.wide)
        std::memcpy(out, text.constData(), size_t(text.size()) * sizeof(QChar));
    else
        for (qsizetype i = 0; i < text.size(); ++i)
            out[i] = char(text[i].unicode());
    if (last)
        items_[index].length = quint32(text.size());
    else {
        PackedPage& p = pages_[page];
        StoredItem kept = storedItem(p, index);
        kept.length = quint32(text.size());
        putItem(p, index, kept);
    }
}

void PageList::shift(size_t from, QPointF offset)
{
    if (from >= items_.size())
        return;
    for (size_t i = from; i < items_.size(); ++i) {
        PackedItem& it = items_[i];
        it.x += offset.x();
        it.y += offset.y();
        if (it.kind == Item::Line)
            it.w += offset.x();
    }
    // The band's corner: a page item gives it where it has no use of its own (a text's
    // ends, a line's box), as items always did.
    PackedItem& origin = items_.emplace_back();
    origin.kind = Origin;
    origin.x = offset.x();
    origin.y = offset.y();
    origin.text = quint32(text_.size());
}

PackedRun PageList::take(size_t from)
{
    PackedRun run;
    if (from >= items_.size())
        return run;
    // Texts are stored in the order their items were laid out: the run's start where its
    // first item's text does.
    const size_t start = items_[from].text;
    run.items.assign(items_.begin() + std::ptrdiff_t(from), items_.end());
    run.text.assign(text_.begin() + std::ptrdiff_t(start), text_.end());
    for (PackedItem& it : run.items)
        it.text -= quint32(start);
    items_.erase(items_.begin() + std::ptrdiff_t(from), items_.end());
    text_.resize(start);
    return run;
}

void PageList::append(const PackedRun& run)
{
    const auto start = quint32(text_.size());
    text_.insert(text_.end(), run.text.begin(), run.text.end());
    for (PackedItem it : run.items) {
        it.text += start;
        items_.push_back(it);
    }
}

} // namespace rix::report
