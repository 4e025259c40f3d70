#pragma once
// Client-specific invoice runs, their layouts and postings, and the client overviews of variant
// "2". The one header through which other folders and the main menu reach this folder.

// The client run frame and its selection form, for the order modules' own runs.
#include "clients/layouts/klantrun_regels.h"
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
