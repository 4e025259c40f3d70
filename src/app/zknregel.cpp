/*
 * Holds the rules of a search form: its measurements and the conversion of typed texts into
 * conditions. The builder skips empty inputs, completes the others from a template and picks the
 * comparison by field kind. The layout calculation stands apart from it.
 */
#include "app/zknregel.h"

#include "platform/sys/formats.h"

#include <QRegularExpression>
#include <utility>

using rix::db::FieldType;

bool isNumeriekZoekveld(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Logical:
    case FieldType::Float:
    case FieldType::Money:
        return true;
    default:
        return false;
    }
}

// Differs from isNumeriekZoekveld: dates, times and AutoInc count here, Logical does not.
bool alleenCijfersInZoekveld(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::Money:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
    case FieldType::AutoInc:
        return true;
    default:
        return false;
    }
}

// Columns of 100 and 150 give 30 + 102 + 152 = 284, raised to 354; 200 and 150 give 384, kept; 300
// and 200 give 534, which becomes 600.
int ZoekenLayout::layoutWidth(const QList<int>& gridColumnWidths)
{
    int w = 30;
    for (int width : gridColumnWidths)
        w += width + 2;
    if (w < 354)
        w = 354;
    if (w > 500)
        w = 600;
    return w;
}

ZoekenLayout ZoekenLayout::compute(const QList<int>& gridColumnWidths, bool severalFields,
                                   const QList<int>& labelWidths, const QList<int>& columnWidths)
{
    ZoekenLayout l;
    l.LayoutWidth = layoutWidth(gridColumnWidths);
    l.FormWidth = l.LayoutWidth + 26;
    // A single edit fills the row from its label to the layout's right edge. A missing label width
    // counts as 0.
    if (!severalFields) {
        const int left = LabelLeft + labelWidths.value(0) + 5;
        l.EditLeft = {left};
        l.EditWidth = {l.LayoutWidth - left};
        l.PanelKnopHeight = 31;
        return l;
    }
    const int n = int(labelWidths.size());
    for (int i = 0; i < n; ++i) {
        const int left = LabelLeft + labelWidths.at(i) + 5;
        l.EditLeft.append(left > MinimumEditLeft ? left : MinimumEditLeft);
        l.EditWidth.append(columnWidths.value(i));
    }
    // One row gives 31, the same as the fixed height above; three rows give 77.
    l.PanelKnopHeight = 23 * n + 8;
    return l;
}

// Typed text replaces the start of the template: "12" over "ABCDE" gives "12CDE". A template no
// longer than the text adds nothing.
QString zoekWaarde(const QString& typed, const QString& template_)
{
    return typed + template_.mid(typed.size());
}

QVariant numeriekeZoekWaarde(const QString& value)
{
    // Eighteen digits always fit a 64-bit integer, so such values stay exact; longer or fractional
    // ones go through strToFloat.
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]{1,18}$"));
    if (wholeNumber.match(value).hasMatch())
        return value.toLongLong();
    return rix::sys::strToFloat(value);
}

ZoekenFilterBouwer::ZoekenFilterBouwer(QList<Veld> velden, bool severalFields,
                                       QStringList templates)
    : velden_(std::move(velden)), several_(severalFields), templates_(std::move(templates))
{
}

// Texts, templates and fields match by index, and a missing text counts as empty. A numeric field
// searched alone matches from the value upwards; among several it must be equal.
QList<ZoekConditie> ZoekenFilterBouwer::build(const QStringList& typedTexts) const
{
    QList<ZoekConditie> result;
    for (int i = 0; i < velden_.size(); ++i) {
        const QString typed = typedTexts.value(i);
        if (typed.isEmpty())
            continue;
        const Veld& veld = velden_.at(i);
        const QString value = zoekWaarde(typed, templates_.value(i));
        ZoekConditie c;
        c.Veld = veld.Naam;
        if (!veld.Numeriek) {
            c.Vergelijking = ZoekConditie::Soort::BeginsWith;
            c.Waarde = value;
        } else {
            c.Vergelijking = several_ ? ZoekConditie::Soort::Equal : ZoekConditie::Soort::AtLeast;
            c.Waarde = numeriekeZoekWaarde(value);
        }
        result.append(c);
    }
    return result;
}
