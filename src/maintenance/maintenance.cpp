#include "maintenance/maintenance.h"

#include "dialogs/screenregistry.h"
#include "maintenance/bupmaak.h"
#include "processing/processing.h"

namespace rix::maintenance
{

void registerTables() {}

void BackupMaken(QWidget* owner)
{
    TBackupMakenForm* form = rix::ui::createForm(BackupMakenForm, owner);
    form->setDefaultCloseAction(rix::ui::CloseAction::Free);
    form->exec();
}

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    registry.add("Backupmaken1", [] { BackupMaken(nullptr); });
    registry.notBuiltYet({"Backupteruglezen1", "Bedrijfkopieren1"});
    // processing and year-end offer this backup before they change data
    rix::processing::RegistreerBackupMaken(&BackupMaken);
}

} // namespace rix::maintenance
