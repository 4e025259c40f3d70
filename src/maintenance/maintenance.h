#pragma once
// System maintenance: backup, restore and company copy. The one header through which other
// folders and the main menu reach this folder.

class QWidget;

namespace rix::dialogs
{
class ScreenRegistry;
}

namespace rix::maintenance
{

// Adds this folder's tables to the catalogue: the consistency check's work tables.
void registerTables();

// The menu items this folder serves, with the functions that open their screens.
void registerScreens(rix::dialogs::ScreenRegistry& registry);

// Shows the backup form modally (owner may be null); returns when the user closes it, after
// any backup made there has finished.
void BackupMaken(QWidget* owner);

} // namespace rix::maintenance
