#include "maintenance/maintenance.h"

#include "dialogs/screenregistry.h"

namespace rix::maintenance
{

void registerTables() {}

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    registry.notBuiltYet({"Backupmaken1", "Backupteruglezen1", "Bedrijfkopieren1"});
}

} // namespace rix::maintenance
