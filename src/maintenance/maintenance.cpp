/*
 * Ties the names of the maintenance menu items to the functions that open their screens, and hands
 * the backup screen to processing as a callback. Registering opens no screen.
 */
#include "maintenance/maintenance.h"

#include "dialogs/screenregistry.h"
#include "maintenance/bupmaak.h"
#include "maintenance/bupophaal.h"
#include "maintenance/consist.h"
#include "maintenance/consist_regels.h"
#include "maintenance/conversie.h"
#include "maintenance/kopbedr.h"
#include "maintenance/opschoon.h"
#include "maintenance/upddir.h"
#include "processing/processing.h"

namespace rix::maintenance
{

void registerTables()
{
    registerConsistTables();
}

void BackupMaken(QWidget* owner)
{
    TBackupMakenForm* form = rix::ui::createForm(BackupMakenForm, owner);
    // The form is set to free itself on closing, so the pointer is not to be used after exec().
    form->setDefaultCloseAction(rix::ui::CloseAction::Free);
    form->exec();
}

void registerScreens(rix::dialogs::ScreenRegistry& registry)
{
    // From the menu the form has no owner; the history cleaning passes its own window instead.
    registry.add("Backupmaken1", [] { BackupMaken(nullptr); });
    registry.add("Bedrijfkopieren1", rix::dialogs::showModal(CopyBedrijfForm));
    registry.add("Backupteruglezen1", rix::dialogs::showModal(BackupOphalenForm));
    registry.add("Updatetabellen1", [] { UpdateTabellen(); });
    registry.add("Opschonenhistorischebestanden1",
                 rix::dialogs::showModal(OpschonenhistorischebestandenForm));
    registry.add("Consistentiecontrole1", rix::dialogs::showModal(ConsistentiecontroleForm));
    registry.add("Conversie1", rix::dialogs::showModal(ConversieForm));
    // processing and year-end offer this backup before they change data
    rix::processing::RegistreerBackupMaken(&BackupMaken);
}

} // namespace rix::maintenance
