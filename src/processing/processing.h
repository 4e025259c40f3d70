#pragma once
// Journal processing and year-end: the ledger, open-item and history tables and every run that
// writes them. The one header through which other folders and the main menu reach this folder.

// The ledger writer with its sequence numbers (GrootboekSchrijver): the conversion stores its
// ledger mutations through it.
#include "processing/verwbasis_regels.h"

#include <functional>

class QWidget;

namespace rix::dialogs
{
class ScreenRegistry;
}

namespace rix::processing
{

// Adds this folder's tables to the catalogue; later calls do nothing.
void registerTables();

// The menu items this folder serves, with the functions that open their screens.
void registerScreens(rix::dialogs::ScreenRegistry& registry);

// The backup that processing and year-end offer ("&Ja" on the backup question): the
// maintenance registers its backup form at start-up. Until then, and for a company on a
// database server, the stand-in of TVerwerkenBasisForm::BackupMaken() stays.
void RegistreerBackupMaken(std::function<void(QWidget* owner)> maak);

} // namespace rix::processing
