#pragma once
// The made-to-measure module (variant "5"): orders and offers with their measure rules, articles,
// hours, delivery terms and the work-in-progress print. The one header through which other folders
// and the main menu reach this folder.

#include <QStringList>

namespace rix::dialogs
{
class ScreenRegistry;
}
namespace rix::db
{
class Database;
}

namespace rix::clients::offers
{

// Adds this folder's tables to the catalogue; later calls do nothing.
void registerTables();

// The menu items this folder serves for its variant codes, with the functions that open them.
void registerScreens(rix::dialogs::ScreenRegistry& registry);

// The employees' names (wrknemer) in key order: the reminders' list of employees.
QStringList werknemerNamen(rix::db::Database& db);

} // namespace rix::clients::offers
