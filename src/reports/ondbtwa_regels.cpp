/*
 * Edits the VAT accounts in a table with cached updates, where posted and deleted rows wait until
 * ApplyUpdates. The table is read-only except between the start of an edit and its save or
 * cancellation, and bewerken_ changes together with that setting. A failed save leaves both as
 * they are, so the user can go on with the same changes.
 */
#include "reports/ondbtwa_regels.h"

#include "platform/db/errors.h"
#include "platform/db/table.h"

namespace rix::reports
{

using rix::db::DataSetState;

BtwAnalyseLijst::BtwAnalyseLijst(rix::db::Database* db, QObject* parent)
    : QObject(parent), db_(db), tabel_(new rix::db::Table(db, QStringLiteral("BtwA"), this))
{
    tabel_->SetName(QStringLiteral("BtwATabel"));
    tabel_->SetRecordLocks(false);
    tabel_->SetCachedUpdates(true);
    Open();
}

void BtwAnalyseLijst::Open()
{
    tabel_->SetReadOnly(true);
    tabel_->Open();
    bewerken_ = false;
}

void BtwAnalyseLijst::Nieuw()
{
    bewerken_ = true;
    tabel_->SetReadOnly(false);
    tabel_->Append();
}

void BtwAnalyseLijst::Wijzigen()
{
    bewerken_ = true;
    tabel_->SetReadOnly(false);
    if (tabel_->RecordCount() > 0)
        tabel_->Edit();
}

void BtwAnalyseLijst::ZetRekening(const QString& rekening)
{
    bewerken_ = true;
    tabel_->SetReadOnly(false);
    const DataSetState s = tabel_->State();
    // A row already in edit or insert is kept, so a number chosen after Nieuw lands in the new
    // row. Otherwise the current row is edited, or a first one appended to an empty list.
    if (s != DataSetState::Edit && s != DataSetState::Insert) {
        if (tabel_->RecordCount() == 0)
            tabel_->Append();
        else
            tabel_->Edit();
    }
    tabel_->FieldByName(QStringLiteral("BtwRek"))->SetAsString(rekening);
}

void BtwAnalyseLijst::Verwijderen()
{
    if (!bewerken_)
        return;
    // A row not yet posted only needs its insert cancelled; going on to Delete would remove
    // another row.
    if (tabel_->State() == DataSetState::Insert) {
        tabel_->Cancel();
        return;
    }
    if (tabel_->State() == DataSetState::Edit)
        tabel_->Cancel();
    if (tabel_->RecordCount() > 0)
        tabel_->Delete();
}

BtwAnalyseLijst::Uitkomst BtwAnalyseLijst::Opslaan()
{
    // Read before Post, which ends the Edit state. The update status covers a row that was changed
    // and posted earlier.
    const bool gewijzigd = tabel_->State() == DataSetState::Edit ||
                           tabel_->GetUpdateStatus() == rix::db::UpdateStatus::Modified;
    try {
        if (tabel_->State() == DataSetState::Edit || tabel_->State() == DataSetState::Insert)
            tabel_->Post();
        tabel_->ApplyUpdates();
    } catch (const rix::db::KeyViolationError&) {
        // Nothing was written; the row goes back into edit to be corrected.
        if (tabel_->State() == DataSetState::Browse && tabel_->RecordCount() > 0)
            tabel_->Edit();
        return gewijzigd ? Uitkomst::DubbelGewijzigd : Uitkomst::Dubbel;
    }
    tabel_->Refresh();
    tabel_->SetReadOnly(true);
    bewerken_ = false;
    return Uitkomst::Opgeslagen;
}

void BtwAnalyseLijst::Annuleren()
{
    if (tabel_->State() == DataSetState::Edit || tabel_->State() == DataSetState::Insert)
        tabel_->Cancel();
    tabel_->CancelUpdates();
    tabel_->Refresh();
    tabel_->SetReadOnly(true);
    bewerken_ = false;
}

} // namespace rix::reports
