#pragma once
// Client-specific invoice runs, their layouts and postings, and the client overviews of variant
// "2". The one header through which other folders and the main menu reach this folder.

// The selection form of the client runs, for a run form of another client folder.
#include "clients/layouts/klantselectieform.h"

namespace rix::dialogs
{
class ScreenRegistry;
}

namespace rix::clients::layouts
{

// Adds this folder's tables to the catalogue; later calls do nothing.
void registerTables();

// The menu items this folder serves for its variant codes, with the functions that open them.
void registerScreens(rix::dialogs::ScreenRegistry& registry);

} // namespace rix::clients::layouts
