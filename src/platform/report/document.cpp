#include "platform/report/document.h"
#include "platform/report/report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <unordered_map>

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

// A font's metrics and the widths measured in it: a long report shows the same few texts
// (amounts, account numbers, column heads) many times, and shaping is the slow part.
struct Measure {
    QFontMetricsF metrics;
    QHash<QString, double> widths; // mm
    // Amounts, dates and numbers are mostly unique: where the font neither kerns nor joins
    // these characters, such a text is as wide as its characters together.
    static constexpr char16_t Simple[] = u"0123456789.,-+/:%() ";
    double advance[128] = {};
    bool simpleAdds = false;
    explicit Measure(const QFont& font) : metrics(font, &measureDevice())
    {
        const QStringView set(Simple, std::size(Simple) - 1);
        for (const QChar c : set)
            advance[c.unicode()] = metrics.horizontalAdvance(c);
        simpleAdds = true;
        for (const QChar a : set)
            for (const QChar b : set) {
                const QChar pair[] = {a, b};
                if (metrics.horizontalAdvance(QString(pair, 2)) !=
                    advance[a.unicode()] + advance[b.unicode()]) {
                    simpleAdds = false;
                    return;
                }
            }
    }
    // The width in device units, or a negative value where the text needs shaping.
    double simpleWidth(const QString& text) const
    {
        if (!simpleAdds)
            return -1;
        double w = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u >= 128 || (advance[u] == 0 && u != u' '))
                return -1;
            w += advance[u];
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

double textWidth(const Font& font, const QString& text)
{
    // A report measures run after run in one font: that one is found without hashing it.
    static Font lastFont;
    static Measure* last = nullptr;
    if (!last || !(font == lastFont)) {
        last = &measureFor(font);
        lastFont = font;
    }
    Measure& m = *last;
    if (const double simple = m.simpleWidth(text); simple >= 0)
        return simple / MeasureDpi * 25.4;
    if (auto it = m.widths.constFind(text); it != m.widths.constEnd())
        return *it;
    const double width = m.metrics.horizontalAdvance(text) / MeasureDpi * 25.4;
    if (m.widths.size() < MaxCachedWidths)
        m.widths.insert(text, width);
    return width;
}

double lineHeight(const Font& font)
{
    return measureFor(font).metrics.height() / MeasureDpi * 25.4;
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
