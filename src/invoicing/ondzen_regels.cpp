/*
 * Selects shipment rows by year and number range and changes them as one set under row locks.
 * filter opens the table and remembers the bounds, wijzigen uses those bounds to find and lock the
 * rows, and opslaan or annuleren ends the change and releases the locks. Edits are cached in the
 * table until opslaan applies them.
 */
#include "invoicing/ondzen_regels.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/filter.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"

#include <QStringList>

using rix::db::F;
using rix::db::Filter;

namespace rix::invoicing
{

ZendingOnderhoud::ZendingOnderhoud(rix::db::Database& db, QObject* parent)
    : QObject(parent), db_(db), tabel_(new rix::db::Table(&db, QStringLiteral("zending.DB"), this))
{
    tabel_->setObjectName(QStringLiteral("ZendingTabel"));
    tabel_->SetCachedUpdates(true);
}

ZendingOnderhoud::~ZendingOnderhoud()
{
    // Locks and pending edits must not outlive the object. Errors are swallowed because an
    // exception leaving a destructor ends the program.
    if (inWijziging()) {
        try {
            annuleren();
        } catch (...) {
        }
    }
    tabel_->Close();
}

void ZendingOnderhoud::filter(std::optional<int> jaar, std::optional<int> van,
                              std::optional<int> tot)
{
    // Kept because wijzigen builds the same selection again in SQL.
    jaar_ = jaar;
    van_ = van;
    tot_ = tot;
    Filter f;
    // The first condition stands alone; later ones are joined to it with "and".
    const auto en = [&f](const Filter& g) { f = f.IsEmpty() ? g : (f && g); };
    if (jaar)
        en(F(QStringLiteral("Jaartal")) == *jaar);
    // "not below" and "not above": a row whose number was emptied (null) passes both and stays
    // in view until the save deletes it
    if (van)
        en(!(F(QStringLiteral("ZendingNr")) < *van));
    if (tot)
        en(!(F(QStringLiteral("ZendingNr")) > *tot));
    tabel_->Close();
    tabel_->SetFilter(f);
    tabel_->SetFiltered(!f.IsEmpty());
    tabel_->Open();
}

void ZendingOnderhoud::wijzigen()
{
    if (!tabel_->Active())
        return;
    // The year 2024 with bounds 11 and 523 gives "Jaartal = ? AND ZendingNr >= ? AND ZendingNr <=
    // ?"; a missing bound adds neither text nor value.
    QStringList waar;
    QVariantList binds;
    if (jaar_) {
        waar << QStringLiteral("Jaartal = ?");
        binds << *jaar_;
    }
    if (van_) {
        waar << QStringLiteral("ZendingNr >= ?");
        binds << *van_;
    }
    if (tot_) {
        waar << QStringLiteral("ZendingNr <= ?");
        binds << *tot_;
    }
    // All row ids are collected first, so the statement is closed before the locks are taken.
    QList<qint64> rijen;
    {
        rix::db::Statement q(
            db_, QStringLiteral("SELECT %1 FROM %2%3")
                     .arg(rix::db::Database::rowIdColumn(),
                          rix::db::Database::quoteName(
                              rix::db::Database::sqlTableName(QStringLiteral("zending"))),
                          waar.isEmpty()
                              ? QString()
                              : QStringLiteral(" WHERE ") + waar.join(QStringLiteral(" AND "))));
        for (q.exec(binds); q.next();)
            rijen << q.value(0).toLongLong();
    }
    try {
        for (qint64 id : rijen) {
            db_.LockRow(QStringLiteral("zending"), id);
            // Noted after the lock succeeded, so on a failure ontgrendel releases exactly the rows
            // held.
            vergrendeld_ << id;
        }
    } catch (...) {
        ontgrendel();
        throw;
    }
    // An empty selection takes no locks; this flag makes it count as being changed all the same.
    wijzigt_ = true;
    if (!tabel_->IsEmpty())
        tabel_->Edit();
}

void ZendingOnderhoud::opslaan()
{
    tabel_->CheckBrowseMode();
    tabel_->DisableControls();
    try {
        tabel_->First();
        while (!tabel_->Eof()) {
            // Deleting puts the cursor on the following row, so Next is called only for a row that
            // stays; otherwise a row would be skipped.
            if (tabel_->FieldByName(QStringLiteral("ZendingNr"))->IsNull())
                tabel_->Delete();
            else
                tabel_->Next();
        }
        tabel_->ApplyUpdates();
    } catch (...) {
        tabel_->EnableControls();
        throw;
    }
    tabel_->EnableControls();
    // Reached only after the updates were applied; on an error the locks and the flag remain.
    ontgrendel();
    wijzigt_ = false;
    tabel_->Refresh();
}

void ZendingOnderhoud::annuleren()
{
    if (tabel_->Active()) {
        // First the row being edited, then the changes already posted to the cache.
        tabel_->Cancel();
        tabel_->CancelUpdates();
    }
    ontgrendel();
    wijzigt_ = false;
    if (tabel_->Active())
        tabel_->Refresh();
}

void ZendingOnderhoud::ontgrendel()
{
    for (qint64 id : vergrendeld_)
        db_.UnlockRow(QStringLiteral("zending"), id);
    vergrendeld_.clear();
}

} // namespace rix::invoicing
