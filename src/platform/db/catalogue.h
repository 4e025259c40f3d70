#pragma once
// Table definitions: every table is defined once, in code, by the folder that owns it.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace rix::db
{

enum class FieldType {
    Integer,  // 32-bit whole number
    SmallInt, // 16-bit whole number
    Float,    // double
    Money,    // money-valued double (computed as rix::sys::Money)
    Text,     // text of at most size characters; longer text is cut on store
    Memo,     // unbounded text
    Date,     // stored as ISO yyyy-mm-dd
    Time,     // stored as hh:mm:ss
    DateTime, // stored as ISO yyyy-mm-ddThh:mm:ss
    Logical,  // stored as 0/1
    AutoInc   // integer assigned by the database on insert
};

struct FieldDef {
    QString name; // may hold a hyphen or a blank ("BTW-kode", "Bedrag betaling")
    FieldType type = FieldType::Text;
    int size = 0; // Text only
    bool required = false;
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool caseInsensitive = false;
    bool descending = false;
    bool unique = false;
};

struct TableDef {
    QString name;            // canonical name, e.g. "Debprs" (no extension)
    QList<FieldDef> fields;  // in order
    QStringList primaryKey;  // fields of the primary index, may be empty
    QList<IndexDef> indexes; // named secondary indexes
    bool perCompany = true;  // false for the company register and other global tables
    // A work table (Temptab, TmpAfbOp, ...): a temporary table of the run's connection,
    // created on first use, never shared with another workstation.
    bool workTable = false;
    // Rows the table holds from its creation on (the template company's data): written
    // wherever the table is created, in a new company and in an older one that lacked it.
    QList<QVariantMap> templateRows = {};

    // Lookups ignore case; -1 / nullptr when absent.
    int fieldIndex(const QString& fieldName) const;
    const FieldDef* field(const QString& fieldName) const;
    const IndexDef* index(const QString& indexName) const;
    // Whether the field can hold no value (neither required nor part of the primary key).
    bool nullable(const QString& fieldName) const;
};

// Builders so owners can write definitions tersely:
//   TableDef{"Debprs", {intField("Debiteurnummer", true), textField("Naam", 30)},
//   {"Debiteurnummer"}}
inline FieldDef intField(const QString& n, bool required = false)
{
    return {n, FieldType::Integer, 0, required};
}
inline FieldDef smallIntField(const QString& n, bool required = false)
{
    return {n, FieldType::SmallInt, 0, required};
}
inline FieldDef floatField(const QString& n, bool required = false)
{
    return {n, FieldType::Float, 0, required};
}
inline FieldDef moneyField(const QString& n, bool required = false)
{
    return {n, FieldType::Money, 0, required};
}
inline FieldDef textField(const QString& n, int size, bool required = false)
{
    return {n, FieldType::Text, size, required};
}
inline FieldDef memoField(const QString& n)
{
    return {n, FieldType::Memo, 0, false};
}
inline FieldDef dateField(const QString& n, bool required = false)
{
    return {n, FieldType::Date, 0, required};
}
inline FieldDef timeField(const QString& n)
{
    return {n, FieldType::Time, 0, false};
}
inline FieldDef dateTimeField(const QString& n)
{
    return {n, FieldType::DateTime, 0, false};
}
inline FieldDef logicalField(const QString& n)
{
    return {n, FieldType::Logical, 0, false};
}
inline FieldDef autoIncField(const QString& n)
{
    return {n, FieldType::AutoInc, 0, false};
}

// Canonical form of a table name as the program writes it: "Debprs.DB", "debprs.db"
// and "DEBPRS" all become the same key.
QString canonicalTableName(const QString& name);

// The program-wide catalogue. Owners register their tables at start-up
// (see below); lookups ignore case and a .db extension.
class Catalogue
{
public:
    // A second definition under a name already defined throws std::logic_error.
    static void add(const TableDef& def);
    static const TableDef* find(const QString& name);
    static QList<const TableDef*> all();
    static QList<const TableDef*> perCompanyTables(); // without work tables
    static QList<const TableDef*> workTables();
    static void remove(const QString& name);
};

// Owners register their tables explicitly (static registration would be dropped
// by the linker from a static library): each folder that owns tables offers a
// function such as rix::data::registerTables() that calls Catalogue::add for
// each of them; start-up and test fixtures call those functions once.

} // namespace rix::db
