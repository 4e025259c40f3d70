#pragma once
// Debtor and creditor follow-up: open items, balance lists, ageing, reminders, history and payment
// orders. The one header through which other folders and the main menu reach this folder.

namespace rix::dialogs
{
class ScreenRegistry;
}

namespace rix::followup
{

// Adds this folder's tables to the catalogue; later calls do nothing.
void registerTables();

// The menu items this folder serves, with the functions that open their screens.
void registerScreens(rix::dialogs::ScreenRegistry& registry);

} // namespace rix::followup
