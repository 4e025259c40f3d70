#pragma once
// Terse builders for the table definitions of this folder.
#include "platform/db/catalogue.h"

namespace rix::data::tabledefs
{

using rix::db::FieldDef;
using rix::db::FieldType;
using rix::db::IndexDef;
using rix::db::TableDef;

inline FieldDef integer(const char* name, bool required = false)
{
    return {QString::fromUtf8(name), FieldType::Integer, 0, required};
}
inline FieldDef smallint(const char* name)
{
    return {QString::fromUtf8(name), FieldType::SmallInt, 0, false};
}
inline FieldDef number(const char* name, bool required = false)
{
    return {QString::fromUtf8(name), FieldType::Float, 0, required};
}
inline FieldDef money(const char* name)
{
    return {QString::fromUtf8(name), FieldType::Money, 0, false};
}
inline FieldDef text(const char* name, int size, bool required = false)
{
    return {QString::fromUtf8(name), FieldType::Text, size, required};
}
inline FieldDef date(const char* name)
{
    return {QString::fromUtf8(name), FieldType::Date, 0, false};
}
inline FieldDef time(const char* name)
{
    return {QString::fromUtf8(name), FieldType::Time, 0, false};
}
inline FieldDef logical(const char* name)
{
    return {QString::fromUtf8(name), FieldType::Logical, 0, false};
}

inline QStringList keys(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out << QString::fromUtf8(n);
    return out;
}

inline IndexDef index(const char* name, std::initializer_list<const char*> fields)
{
    IndexDef def;
    def.name = QString::fromUtf8(name);
    def.fields = keys(fields);
    return def;
}

// Each owner file adds its tables through this.
void add(TableDef def);

void registerRegisterTables();
void registerMasterTables();
void registerEntryTables();
void registerOpenItemTables();
void registerInvoicingTables();

} // namespace rix::data::tabledefs
