#pragma once
// Filters as typed predicates. A filter names fields and holds values; the layer turns it
// into SQL with bound values (never splicing a value into the text) and can test a buffered
// row with it, so rows held in a change set obey the same filter.
//
//   using rix::db::F;
//   table.SetFilter(F("DmDebnr") == 1200 && F("Naam").StartsWith("jan", CaseInsensitive));
//   table.SetFiltered(true);
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace rix::db
{

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge, Prefix };

enum CaseOption { CaseSensitive = 0, CaseInsensitive = 1 };

class Filter
{
public:
    Filter() = default; // the empty filter: every row passes

    static Filter Compare(const QString& field, CompareOp op, const QVariant& value,
                          CaseOption cs = CaseSensitive);
    // The program's typed form: "abc*" is a prefix match, anything else equality.
    static Filter Pattern(const QString& field, const QString& text, CaseOption cs = CaseSensitive);
    static Filter IsNull(const QString& field);

    bool IsEmpty() const { return !node_; }
    QStringList FieldNames() const;

    friend Filter operator&&(const Filter& a, const Filter& b);
    friend Filter operator||(const Filter& a, const Filter& b);
    friend Filter operator!(const Filter& a);

    // SQL for a WHERE clause; column(name) returns the quoted column expression for a field
    // name (and throws when the field is unknown), toStorage(name, value) converts a value to
    // the form it is stored in. Values are appended to binds in order of their "?" marks.
    // holdsText(name) says whether a field can hold an empty text; a blank value then also
    // matches '' (a server refuses '' against a number column). Without it a field holds text
    // when toStorage keeps a blank as text (Field::toStorage stores it empty elsewhere).
    using ColumnFn = std::function<QString(const QString& field)>;
    using StorageFn = std::function<QVariant(const QString& field, const QVariant& value)>;
    using TextFn = std::function<bool(const QString& field)>;
    QString toSql(const ColumnFn& column, const StorageFn& toStorage, QVariantList& binds,
                  const TextFn& holdsText = {}) const;

    // Tests a row; value(name) gives the stored value of a field.
    using ValueFn = std::function<QVariant(const QString& field)>;
    bool matches(const ValueFn& value, const StorageFn& toStorage) const;
    // The same test for many rows held as values in field order: each field's place
    // (place(name)) and each compared value's stored form are found here, once, so an unknown
    // field is refused before any row is tested.
    using PlaceFn = std::function<int(const QString& field)>;
    using RowTest = std::function<bool(const std::vector<QVariant>& values)>;
    RowTest rowTest(const PlaceFn& place, const StorageFn& toStorage) const;

    struct Node;

private:
    explicit Filter(QSharedPointer<const Node> n) : node_(std::move(n)) {}
    QSharedPointer<const Node> node_;
};

// F("Naam") == "x", F("Bedrag") >= 10.0, F("Naam").StartsWith("ab"), F("Kode").EqualsNoCase("x")
class F
{
public:
    explicit F(QString field) : field_(std::move(field)) {}
    Filter operator==(const QVariant& v) const { return Filter::Compare(field_, CompareOp::Eq, v); }
    Filter operator!=(const QVariant& v) const { return Filter::Compare(field_, CompareOp::Ne, v); }
    Filter operator<(const QVariant& v) const { return Filter::Compare(field_, CompareOp::Lt, v); }
    Filter operator<=(const QVariant& v) const { return Filter::Compare(field_, CompareOp::Le, v); }
    Filter operator>(const QVariant& v) const { return Filter::Compare(field_, CompareOp::Gt, v); }
    Filter operator>=(const QVariant& v) const { return Filter::Compare(field_, CompareOp::Ge, v); }
    Filter EqualsNoCase(const QString& v) const
    {
        return Filter::Compare(field_, CompareOp::Eq, v, CaseInsensitive);
    }
    Filter StartsWith(const QString& prefix, CaseOption cs = CaseSensitive) const
    {
        return Filter::Compare(field_, CompareOp::Prefix, prefix, cs);
    }
    Filter IsNull() const { return Filter::IsNull(field_); }

private:
    QString field_;
};

} // namespace rix::db
