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

struct PageDocument {
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.empty(); }
};

} // namespace rix::report
