/*
 * Builds trees of conditions on fields and applies them in two ways that have to pick the same
 * rows: as SQL text with bound values, and in memory on a row's values. Filters share their nodes,
 * which don't change once built, so combining two filters only adds a node above them; a filter
 * without a node lets all rows through. Comparison values are kept as given and pass through the
 * caller's toStorage when the filter is applied, so both ways compare stored forms. Rules for
 * null, blank and case stand in nodeSql, nodeMatches and rowTestMatches, and a change to one must
 * be made in the others.
 */
#include "platform/db/filter.h"
#include "platform/db/values.h"
#include <QList>

namespace rix::db
{

// And and Or have exactly two children, Not has one, and Compare and IsNull have none. The code
// that walks the tree indexes children without checking, so anything that builds nodes must keep
// to this. kind has no default and must be set.
struct Filter::Node {
    enum Kind { Compare, IsNull, And, Or, Not } kind;
    QString field;
    CompareOp op = CompareOp::Eq;
    QVariant value;
    CaseOption cs = CaseSensitive;
    QList<QSharedPointer<const Node>> children;
};

Filter Filter::Compare(const QString& field, CompareOp op, const QVariant& value, CaseOption cs)
{
    auto n = QSharedPointer<Node>::create();
    n->kind = Node::Compare;
    n->field = field;
    n->op = op;
    n->value = value;
    n->cs = cs;
    return Filter(n);
}

Filter Filter::Pattern(const QString& field, const QString& text, CaseOption cs)
{
    // Only a star at the end is special: "Jan*" becomes the prefix "Jan", while "J*n" is compared
    // literally. A lone "*" gives an empty prefix, which passes all rows, those with null
    // included.
    if (text.endsWith(u'*'))
        return Compare(field, CompareOp::Prefix, text.chopped(1), cs);
    return Compare(field, CompareOp::Eq, text, cs);
}

Filter Filter::IsNull(const QString& field)
{
    auto n = QSharedPointer<Node>::create();
    n->kind = Node::IsNull;
    n->field = field;
    return Filter(n);
}

Filter operator&&(const Filter& a, const Filter& b)
{
    // An empty filter is neutral here, so a chain of conditions can start from Filter().
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    auto n = QSharedPointer<Filter::Node>::create();
    n->kind = Filter::Node::And;
    n->children = {a.node_, b.node_};
    return Filter(n);
}

Filter operator||(const Filter& a, const Filter& b)
{
    // Here an empty filter swallows the other side, so a chain of alternatives must start from its
    // first condition and not from an empty filter.
    if (a.IsEmpty() || b.IsEmpty())
        return {}; // everything passes one side
    auto n = QSharedPointer<Filter::Node>::create();
    n->kind = Filter::Node::Or;
    n->children = {a.node_, b.node_};
    return Filter(n);
}

Filter operator!(const Filter& a)
{
    auto n = QSharedPointer<Filter::Node>::create();
    n->kind = Filter::Node::Not;
    if (a.IsEmpty())
        return a; // no condition stays no condition
    n->children = {a.node_};
    return Filter(n);
}

static void collectFields(const Filter::Node& n, QStringList& out)
{
    if (n.kind == Filter::Node::Compare || n.kind == Filter::Node::IsNull) {
        // Names differing only in case count as one field, and the first spelling met, going left
        // to right through the tree, is kept.
        if (!out.contains(n.field, Qt::CaseInsensitive))
            out.append(n.field);
        return;
    }
    for (const auto& c : n.children)
        collectFields(*c, out);
}

QStringList Filter::FieldNames() const
{
    QStringList out;
    if (node_)
        collectFields(*node_, out);
    return out;
}

// Null and "" count as the same, but a text of blanks is a value.
static bool isBlank(const QVariant& v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

static QString nodeSql(const Filter::Node& n, const Filter::ColumnFn& column,
                       const Filter::StorageFn& toStorage, QVariantList& binds,
                       const Filter::TextFn& holdsText)
{
    // Builds the test for "no value" or, negated, for "has a value". The comparison with '' is
    // left out for columns that don't hold text. Both forms give true or false even for a null
    // column.
    const auto blank = [&](bool negate) {
        const QString c = column(n.field);
        if (holdsText && !holdsText(n.field))
            return (negate ? QStringLiteral("(%1 IS NOT NULL)") : QStringLiteral("(%1 IS NULL)"))
                .arg(c);
        return (negate ? QStringLiteral("(%1 IS NOT NULL AND %1 <> '')")
                       : QStringLiteral("(%1 IS NULL OR %1 = '')"))
            .arg(c);
    };
    switch (n.kind) {
    case Filter::Node::IsNull:
        return blank(false);
    case Filter::Node::And:
    case Filter::Node::Or: {
        // The two sides are built in separate statements to fix their order. Binds are positional,
        // and as arguments of one call the two could run in either order, so values would land on
        // the wrong question marks.
        const QString a = nodeSql(*n.children[0], column, toStorage, binds, holdsText);
        const QString b = nodeSql(*n.children[1], column, toStorage, binds, holdsText);
        // Passing the three texts to one arg call fills the places in a single pass, so a percent
        // sign and digit inside a nested condition isn't taken for a place.
        return QStringLiteral("(%1 %2 %3)")
            .arg(a, n.kind == Filter::Node::And ? QStringLiteral("AND") : QStringLiteral("OR"), b);
    }
    case Filter::Node::Not:
        // Plain NOT is enough because none of the conditions built here comes out as SQL's
        // unknown; a new kind of condition must keep that property.
        return QStringLiteral("(NOT %1)")
            .arg(nodeSql(*n.children[0], column, toStorage, binds, holdsText));
    case Filter::Node::Compare:
        break;
    }
    const QString c = column(n.field);
    const bool noCase = n.cs == CaseInsensitive;
    if (n.op == CompareOp::Prefix) {
        // The prefix isn't put through toStorage, since the beginning of a date or number needn't
        // be a valid value by itself.
        const QString prefix = n.value.toString();
        if (prefix.isEmpty())
            return QStringLiteral("(1 = 1)");
        // Length first, then text, in the order of the question marks: "Jan" binds 3 and "Jan".
        // Comparing a SUBSTR, unlike LIKE, needs no escaping of % and _ in the prefix.
        binds << int(prefix.size()) << prefix;
        if (noCase)
            return QStringLiteral("(%1 IS NOT NULL AND LOWER(SUBSTR(%1, 1, ?)) = LOWER(?))").arg(c);
        return QStringLiteral("(%1 IS NOT NULL AND SUBSTR(%1, 1, ?) = ?)").arg(c);
    }
    const QVariant v = toStorage(n.field, n.value);
    // Checked after conversion, so a text that toStorage turns into null, such as blanks for a
    // number field, also ends up as a test for no value.
    if (isBlank(v)) {
        switch (n.op) {
        case CompareOp::Eq:
            return blank(false);
        case CompareOp::Ne:
            return blank(true);
        default:
            return QStringLiteral("(1 = 0)"); // nothing orders against null
        }
    }
    const char* op = "=";
    switch (n.op) {
    case CompareOp::Eq:
        op = "=";
        break;
    case CompareOp::Ne:
        op = "<>";
        break;
    case CompareOp::Lt:
        op = "<";
        break;
    case CompareOp::Le:
        op = "<=";
        break;
    case CompareOp::Gt:
        op = ">";
        break;
    case CompareOp::Ge:
        op = ">=";
        break;
    case CompareOp::Prefix:
        break;
    }
    binds << v;
    const bool text = v.typeId() == QMetaType::QString;
    // Only text is lowered: LOWER around a number would have the server compare it as text.
    const QString lhs = noCase && text ? QStringLiteral("LOWER(%1)").arg(c) : c;
    const QString rhs = noCase && text ? QStringLiteral("LOWER(?)") : QStringLiteral("?");
    // A row without a value differs from any given value, so "not equal to A" keeps null rows,
    // where a bare <> would lose them.
    if (n.op == CompareOp::Ne)
        return QStringLiteral("(%1 IS NULL OR %2 <> %3)").arg(c, lhs, rhs);
    // null-safe, so NOT around a comparison keeps the rows without a value
    return QStringLiteral("(%1 IS NOT NULL AND %2 %3 %4)").arg(c, lhs, QLatin1String(op), rhs);
}

QString Filter::toSql(const ColumnFn& column, const StorageFn& toStorage, QVariantList& binds,
                      const TextFn& holdsText) const
{
    if (!node_)
        return QStringLiteral("(1 = 1)");
    if (holdsText)
        return nodeSql(*node_, column, toStorage, binds, holdsText);
    // A blank keeps its text only in a field that holds text (a number, date or flag stores
    // it empty), so the stored form of a blank tells where '' can stand: a server refuses ''
    // against a number column.
    const TextFn blankStaysText = [&toStorage](const QString& field) {
        // With Field::toStorage behind the callback, " " comes back unchanged for Text and Memo
        // fields and as null for the other types.
        const QVariant v = toStorage(field, QStringLiteral(" "));
        return !v.isNull() && v.typeId() == QMetaType::QString;
    };
    return nodeSql(*node_, column, toStorage, binds, blankStaysText);
}

// Whether a comparison's outcome (-1, 0, 1) satisfies the operator; a prefix is no ordering.
static bool holds(CompareOp op, int c)
{
    switch (op) {
    case CompareOp::Eq:
        return c == 0;
    case CompareOp::Ne:
        return c != 0;
    case CompareOp::Lt:
        return c < 0;
    case CompareOp::Le:
        return c <= 0;
    case CompareOp::Gt:
        return c > 0;
    case CompareOp::Ge:
        return c >= 0;
    case CompareOp::Prefix:
        break;
    }
    return false;
}

// Decides in memory what nodeSql leaves to the server. Null is settled before values are compared,
// so the outcome is plain true or false and Not can simply negate it.
static bool nodeMatches(const Filter::Node& n, const Filter::ValueFn& value,
                        const Filter::StorageFn& toStorage)
{
    switch (n.kind) {
    case Filter::Node::IsNull:
        return isBlank(value(n.field));
    case Filter::Node::And:
        return nodeMatches(*n.children[0], value, toStorage) &&
               nodeMatches(*n.children[1], value, toStorage);
    case Filter::Node::Or:
        return nodeMatches(*n.children[0], value, toStorage) ||
               nodeMatches(*n.children[1], value, toStorage);
    case Filter::Node::Not:
        return !nodeMatches(*n.children[0], value, toStorage);
    case Filter::Node::Compare:
        break;
    }
    const QVariant have = value(n.field);
    const bool noCase = n.cs == CaseInsensitive;
    if (n.op == CompareOp::Prefix) {
        const QString prefix = n.value.toString();
        if (prefix.isEmpty())
            return true;
        if (have.isNull())
            return false;
        // A value shorter than the prefix stays short and so doesn't match: "Ja" fails against
        // "Jan".
        QString s = have.toString().left(prefix.size());
        return noCase ? detail::foldCase(s) == detail::foldCase(prefix) : s == prefix;
    }
    const QVariant want = toStorage(n.field, n.value);
    if (isBlank(want)) {
        if (n.op == CompareOp::Eq)
            return isBlank(have);
        if (n.op == CompareOp::Ne)
            return !isBlank(have);
        return false;
    }
    // Only null is settled here. An empty text goes on to the comparison, just as the SQL form
    // tests for IS NULL alone.
    if (have.isNull())
        return n.op == CompareOp::Ne;
    return holds(n.op, detail::matchValues(have, want, noCase));
}

bool Filter::matches(const ValueFn& value, const StorageFn& toStorage) const
{
    // Converts the filter's values again for each row tested; rowTest does that once and suits
    // long lists better.
    return !node_ || nodeMatches(*node_, value, toStorage);
}

namespace
{
// A node of a filter with its field's place and its value as stored, for testing many rows.
struct RowTestNode {
    Filter::Node::Kind kind;
    size_t place = 0;
    CompareOp op = CompareOp::Eq;
    bool noCase = false;
    // The length before folding, because folding can change it. The row's text is cut to this
    // length first and folded afterwards, as nodeMatches does.
    qsizetype prefixSize = 0;
    QString prefix; // folded when case is ignored
    QVariant want;
    bool wantBlank = false;
    bool wantText = false; // want holds a text
    QString text;
    bool wantInteger = false; // want holds a whole number (not an amount or a real)
    qint64 integer = 0;
    // Children are held by value, so a copied node carries its whole tree and needs nothing from
    // the Filter it came from.
    std::vector<RowTestNode> children;
};

RowTestNode rowTestNode(const Filter::Node& n, const Filter::PlaceFn& place,
                        const Filter::StorageFn& toStorage)
{
    RowTestNode t;
    t.kind = n.kind;
    for (const auto& c : n.children)
        t.children.push_back(rowTestNode(*c, place, toStorage));
    // And, Or and Not name no field, so the place callback must not be asked about them.
    if (n.kind != Filter::Node::Compare && n.kind != Filter::Node::IsNull)
        return t;
    // The place is used later as an unchecked index, so the callback has to return a valid
    // position in the rows that will be tested.
    t.place = size_t(place(n.field));
    t.op = n.op;
    t.noCase = n.cs == CaseInsensitive;
    if (n.kind == Filter::Node::IsNull)
        return t;
    if (n.op == CompareOp::Prefix) {
        t.prefix = n.value.toString();
        t.prefixSize = t.prefix.size();
        if (t.noCase)
            t.prefix = detail::foldCase(t.prefix);
        return t;
    }
    // Converted once, while the test is being built, so an unreadable value throws from rowTest
    // and not in the middle of a list.
    t.want = toStorage(n.field, n.value);
    t.wantBlank = isBlank(t.want);
    t.wantText = t.want.typeId() == QMetaType::QString;
    if (t.wantText)
        t.text = t.want.toString();
    // An amount or a real leaves this false and is compared by matchValues.
    t.wantInteger = t.want.typeId() == QMetaType::LongLong || t.want.typeId() == QMetaType::Int;
    if (t.wantInteger)
        t.integer = t.want.toLongLong();
    return t;
}

// As nodeMatches, on a row's values.
bool rowTestMatches(const RowTestNode& t, const std::vector<QVariant>& values)
{
    switch (t.kind) {
    case Filter::Node::IsNull:
        return isBlank(values[t.place]);
    case Filter::Node::And:
        return rowTestMatches(t.children[0], values) && rowTestMatches(t.children[1], values);
    case Filter::Node::Or:
        return rowTestMatches(t.children[0], values) || rowTestMatches(t.children[1], values);
    case Filter::Node::Not:
        return !rowTestMatches(t.children[0], values);
    case Filter::Node::Compare:
        break;
    }
    const QVariant& have = values[t.place];
    if (t.op == CompareOp::Prefix) {
        if (t.prefixSize == 0)
            return true;
        if (have.isNull())
            return false;
        const QString s = have.toString().left(t.prefixSize);
        return t.noCase ? detail::foldCase(s) == t.prefix : s == t.prefix;
    }
    if (t.wantBlank) {
        if (t.op == CompareOp::Eq)
            return isBlank(have);
        if (t.op == CompareOp::Ne)
            return !isBlank(have);
        return false;
    }
    if (have.isNull())
        return t.op == CompareOp::Ne;
    int c;
    const int type = have.typeId();
    // Both sides must be whole numbers, and the type test is what makes the casts below valid.
    if (t.wantInteger && (type == QMetaType::LongLong || type == QMetaType::Int)) {
        // whole numbers (keys, debtor numbers) as compareValues compares them, without its
        // look-ups of each value's type
        const qint64 x = type == QMetaType::LongLong ? *static_cast<const qint64*>(have.constData())
                                                     : *static_cast<const int*>(have.constData());
        // Compared, not subtracted, since a difference of two qint64 values can overflow. A stored
        // 7 against 10 gives -1, so Lt, Le and Ne hold.
        c = x < t.integer ? -1 : (x > t.integer ? 1 : 0);
    } else if (!t.noCase && type == QMetaType::QString && t.wantText) {
        // texts (and dates, stored as ISO text) as matchValues compares them, without copies
        c = static_cast<const QString*>(have.constData())->compare(t.text);
        c = c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else {
        // Takes what the two shortcuts leave: amounts, reals, values of mixed types and text
        // compared without regard to case.
        c = detail::matchValues(have, t.want, t.noCase);
    }
    return holds(t.op, c);
}
} // namespace

Filter::RowTest Filter::rowTest(const PlaceFn& place, const StorageFn& toStorage) const
{
    if (!node_)
        return [](const std::vector<QVariant>&) { return true; };
    // The closure owns the prepared tree and keeps neither callback, so it may outlive the Filter
    // and whatever the callbacks refer to. Rows passed to it must keep the column order that place
    // described.
    return [t = rowTestNode(*node_, place, toStorage)](const std::vector<QVariant>& values) {
        return rowTestMatches(t, values);
    };
}

} // namespace rix::db
