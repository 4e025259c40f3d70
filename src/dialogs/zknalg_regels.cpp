/*
 * Decides how the search dialog is laid out, how its SQL names tables and which conditions the
 * typed texts give, without touching a widget or a query. The dialog passes measured widths to
 * ZoekenLayout and typed texts to ZoekenFilterBouwer, and applies what comes back. Nothing is kept
 * between calls except the compiled patterns and the settings given to a builder.
 */
#include "dialogs/zknalg_regels.h"

#include "platform/sys/formats.h"

#include <QRegularExpression>
#include <utility>

namespace rix::dialogs
{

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

// Not the same set as isNumeriekZoekveld: dates, times and AutoInc accept only digits yet are
// compared as text, while Logical is compared as a number without a key restriction.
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

// Columns of 100 and 150 ask for 30 + 102 + 152 = 284 and get 354; 200 and 200 keep their 434; 300
// and 200 ask for 534 and get 600.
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
    if (!severalFields) {
        // The single edit fills the rest of the row: a label of 60 gives a left edge of 12 + 60 +
        // 5 = 77 and, at layout width 354, an edit of 277.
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
        // A column width that the caller left out counts as 0.
        l.EditWidth.append(columnWidths.value(i));
    }
    l.PanelKnopHeight = 23 * n + 8;
    return l;
}

namespace
{
QString tabelnaam(const QString& written)
{
    // The catalogue's spelling comes first; a name it does not know is only brought into canonical
    // form.
    if (const rix::db::TableDef* def = rix::db::Catalogue::find(written))
        return def->name;
    return rix::db::canonicalTableName(written);
}

bool isIdentifier(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}
} // namespace

// Copies the SQL piece by piece, alternating between literals and the text around them, and
// replaces names only in the latter. In "from rts.db where x = 'a.db'" the first name is
// translated and the literal stays.
QString sqlMetTabelnamen(const QString& sql)
{
    // A table name with the old extension, bare or in double quotes.
    static const QRegularExpression name(
        QStringLiteral("\"([^\"]+)\\.db\"|\\b([A-Za-z_][A-Za-z0-9_]*)\\.db\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    int i = 0;
    while (i < sql.size()) {
        if (sql.at(i) == u'\'') {
            // A literal runs to the next lone quote ('' stands for one quote).
            int j = i + 1;
            while (j < sql.size()) {
                if (sql.at(j) == u'\'' && j + 1 < sql.size() && sql.at(j + 1) == u'\'')
                    j += 2;
                else if (sql.at(j) == u'\'')
                    break;
                else
                    ++j;
            }
            // For a literal without a closing quote j equals the size; mid stops at the end and
            // the outer loop finishes.
            out += sql.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        int next = sql.indexOf(u'\'', i);
        if (next < 0)
            next = int(sql.size());
        const QString part = sql.mid(i, next - i);
        int pos = 0;
        for (auto it = name.globalMatch(part); it.hasNext();) {
            const auto m = it.next();
            out += part.mid(pos, m.capturedStart() - pos);
            // Group 1 holds a name from double quotes, which may contain spaces; group 2 holds a
            // bare one.
            const QString table =
                tabelnaam(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
            // A name that is no plain identifier, such as one with a space or a leading digit,
            // must be quoted to remain one name in SQL.
            out += isIdentifier(table) ? table
                                       : QStringLiteral("\"%1\"").arg(
                                             QString(table).replace(u'"', QStringLiteral("\"\"")));
            pos = int(m.capturedEnd());
        }
        out += part.mid(pos);
        i = next;
    }
    return out;
}

QString zoekWaarde(const QString& typed, const QString& template_)
{
    // "AB" with template "00000" becomes "AB000"; text as long as the template or longer stays as
    // typed.
    return typed + template_.mid(typed.size());
}

QVariant numeriekeZoekWaarde(const QString& value)
{
    // Eighteen digits always fit in 64 bits, so whole numbers stay exact; longer or fractional
    // text goes through the floating-point conversion.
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

QList<ZoekConditie> ZoekenFilterBouwer::build(const QStringList& typedTexts) const
{
    QList<ZoekConditie> result;
    for (int i = 0; i < velden_.size(); ++i) {
        const QString typed = typedTexts.value(i);
        // Tested before the template is added, so a template alone never narrows the rows.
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
            // With template "0000", typing "12" gives 1200: several fields look for exactly 1200,
            // a single field for 1200 and above.
            c.Vergelijking = several_ ? ZoekConditie::Soort::Equal : ZoekConditie::Soort::AtLeast;
            c.Waarde = numeriekeZoekWaarde(value);
        }
        result.append(c);
    }
    return result;
}

} // namespace rix::dialogs
