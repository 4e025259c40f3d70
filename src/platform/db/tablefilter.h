#pragma once
// A filter as SQL over a catalogue table, as a filtered table reads it.
#include "platform/db/filter.h"

namespace rix::db
{

struct TableDef;

// A WHERE condition over the table's columns, its values appended to binds in their stored
// form. An unknown field throws FieldNotFoundError naming owner (the table's name when empty).
QString filterSql(const Filter& filter, const TableDef& def, QVariantList& binds,
                  const QString& owner = {});

} // namespace rix::db
