#include "data/gedeeldetabellen.h"

#include "platform/db/table.h"

namespace rix::data
{

namespace
{
// Kept on the table itself, so a table that goes away takes its count with it.
constexpr const char* UsersProperty = "rixSharedUsers";
constexpr const char* ClosesProperty = "rixSharedCloses";
} // namespace

int SharedTables::Users(const rix::db::Table* table)
{
    return table ? table->property(UsersProperty).toInt() : 0;
}

void SharedTables::Open(rix::db::Table* table)
{
    if (!table || tables_.contains(table))
        return;
    const int users = Users(table);
    if (users == 0)
        table->setProperty(ClosesProperty, !table->Active());
    if (!table->Active())
        table->Open();
    table->setProperty(UsersProperty, users + 1);
    tables_.append(table);
}

void SharedTables::Release()
{
    // Details before their masters: the reverse of the order they were opened in.
    for (auto it = tables_.rbegin(); it != tables_.rend(); ++it) {
        rix::db::Table* table = *it;
        if (!table)
            continue;
        const int users = Users(table) - 1;
        table->setProperty(UsersProperty, users);
        if (users <= 0 && table->property(ClosesProperty).toBool())
            table->Close();
    }
    tables_.clear();
}

} // namespace rix::data
