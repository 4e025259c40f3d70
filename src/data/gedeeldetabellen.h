#pragma once
// The module's tables are shared by every window of the program: a maintenance window
// opened from an entry screen works on the entry screen's tables. A window therefore opens
// them through a SharedTables of its own and lets it go when it closes: a table is closed
// when the last window that opened it lets go, and never when it was open before the first
// of them (start-up or a screen that keeps it open itself).
#include <QList>
#include <QPointer>

namespace rix::db
{
class Table;
}

namespace rix::data
{

class SharedTables
{
public:
    SharedTables() = default;
    ~SharedTables() { Release(); }
    SharedTables(const SharedTables&) = delete;
    SharedTables& operator=(const SharedTables&) = delete;

    // Opens the table when it is closed and counts this window as one of its users.
    void Open(rix::db::Table* table);
    // Lets go of every table this window opened, closing those nobody else uses.
    void Release();

    // The windows that use the table now.
    static int Users(const rix::db::Table* table);

private:
    QList<QPointer<rix::db::Table>> tables_;
};

} // namespace rix::data
