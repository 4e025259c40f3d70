#pragma once
// Journal entry: sales, purchase, memorial, bank, cash and giro bookings.
// The one header through which other folders and the main menu reach this folder.

namespace rix::dialogs
{
class ScreenRegistry;
}

namespace rix::entry
{

// Adds this folder's tables to the catalogue; later calls do nothing.
void registerTables();

// The menu items this folder serves, with the functions that open their screens.
void registerScreens(rix::dialogs::ScreenRegistry& registry);

} // namespace rix::entry
