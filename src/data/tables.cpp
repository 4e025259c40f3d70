/*
 * Puts the table definitions into the program-wide catalogue exactly once, group by group; add()
 * also notes each canonical name, and asking for the names registers first, so the list is filled
 * whatever the caller did before.
 */
#include "data/tables.h"

#include "data/tables_p.h"

#include <mutex>

namespace rix::data
{

namespace
{
// Being local to the function, the list exists as soon as add() first needs it.
QStringList& names()
{
    static QStringList list;
    return list;
}
} // namespace

void tabledefs::add(TableDef def)
{
    names() << rix::db::canonicalTableName(def.name);
    rix::db::Catalogue::add(def);
}

void registerTables()
{
    static std::once_flag once;
    std::call_once(once, [] {
        tabledefs::registerRegisterTables();
        tabledefs::registerMasterTables();
        tabledefs::registerEntryTables();
        tabledefs::registerOpenItemTables();
        tabledefs::registerInvoicingTables();
    });
}

QStringList registeredTableNames()
{
    registerTables();
    return names();
}

} // namespace rix::data
