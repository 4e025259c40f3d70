#pragma once
// The order and stock modules of the wholesaler (variant "9") and the bulk-goods supplier (variant
// "6"). The one header through which other folders and the main menu reach this folder.

namespace rix::dialogs
{
class ScreenRegistry;
}

namespace rix::clients::stock
{

// Adds this folder's tables to the catalogue; later calls do nothing.
void registerTables();

// The menu items this folder serves for its variant codes, with the functions that open them.
void registerScreens(rix::dialogs::ScreenRegistry& registry);

} // namespace rix::clients::stock
