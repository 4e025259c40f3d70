#pragma once
// Financial reports: balances, consultations, ledger cards, VAT overview, balance sheet and profit
// and loss. The one header through which other folders and the main menu reach this folder.
// Print selections of other folders derive from its selection frame, TAfdrukSelectieForm.
#include "dialogs/selectieframe.h"

namespace rix::dialogs
{
class ScreenRegistry;
}

namespace rix::reports
{

// Adds this folder's tables to the catalogue; later calls do nothing.
void registerTables();

// The menu items this folder serves, with the functions that open their screens.
void registerScreens(rix::dialogs::ScreenRegistry& registry);

} // namespace rix::reports
