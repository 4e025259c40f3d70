#include "platform/report/document.h"
#include "platform/report/report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace rix::report
{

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
