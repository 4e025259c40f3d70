#pragma once
// The change set of a dataset with cached updates: the inserts, edits and deletes kept in
// memory until they are written together, one entry per row, keyed by the row's bookmark.
// The rows are shared with the dataset's window, so the dataset shows them as changed.
//
// The set keeps these invariants (checked in the test build, checkInvariants):
// - each row is held at most once: one entry per bookmark and per stored row (row id); a held
//   row whose id was given to another row meanwhile keeps no id, so its write is refused;
// - an insert has no row id and no original; an insert deleted again leaves nothing;
// - the original of an edited or deleted row is its values as stored, taken at its first
//   change and kept through later edits (an update writes what differs from it, a delete
//   and the sums over a table take it away); a row deleted at its first change keeps no copy:
//   it left the window, so its own values stay the stored ones (stored);
// - writing never changes the held entries: after a failed write nothing of it is kept (the
//   transaction it ran in takes the rows back) and the set is as it was before. Only the
//   commit of that transaction settles the set (settle: the inserts take their row ids and
//   the set empties); a rollback forgets what was written (forgetWritten).
#include "platform/db/rowbuffer.h"
#include <QHash>
#include <QVariant>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace rix::db
{

enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// What a change set writes through: the dataset's table.
class ChangeTarget
{
public:
    // values may take what the write gives them (an autoincrement key); rowId is the new row's.
    virtual void insertRow(std::vector<QVariant>& values, qint64& rowId) = 0;
    // rowId afterwards: the row's new id when its key is the row id and changed.
    virtual void updateRow(qint64& rowId, const std::vector<QVariant>& values,
                           const std::vector<QVariant>& original) = 0;
    virtual void deleteRow(qint64 rowId, const std::vector<QVariant>& original) = 0;
    // Deletes several rows at once (a clean-up of thousands); by default one at a time. All
    // of them must be found, as with deleteRow.
    using StoredRow = std::pair<qint64, const std::vector<QVariant>*>;
    virtual void deleteRows(const std::vector<StoredRow>& rows)
    {
        for (const StoredRow& r : rows)
            deleteRow(r.first, *r.second);
    }
    // Whether two rows have the same unique key.
    virtual bool sameKey(const std::vector<QVariant>& a, const std::vector<QVariant>& b) const = 0;
    // Whether an insert may give the row values (an autoincrement key): if not, the row is
    // written from its own values, not from a copy.
    virtual bool insertFills() const { return true; }

protected:
    ~ChangeTarget() = default;
};

class ChangeSet
{
public:
    using RowPtr = RowBuffer::RowPtr;
    // A held change: its status, its values as stored (empty for an insert) and as changed.
    using Visitor = std::function<void(UpdateStatus, const std::vector<QVariant>& stored,
                                       const std::vector<QVariant>& changed)>;

    bool empty() const { return changes_.empty(); }
    UpdateStatus status(Bookmark b) const;
    void forEach(const Visitor& visit) const;

    // ---- caching
    // Records an insert, edit or delete of the row. An edit is recorded before the row takes
    // its new values, so a first change keeps the values it has now as the original.
    void cache(const RowPtr& row, UpdateStatus status);
    // Records the deletes of these rows, as cache(row, Deleted) for each in turn.
    void cacheDeleted(std::vector<RowPtr> rows);
    // Forgets the row's change; an edited row gets its original values back. Returns the
    // status it had (Unmodified: the set held nothing for it).
    UpdateStatus revert(const RowPtr& row);
    // Forgets every change (and what was written of them).
    void clear();

    // ---- what a reader merges with the file's rows
    // The stored rows the set holds: the file's copies of them do not show.
    std::set<qint64> heldRowIds() const;
    bool holds(qint64 rowId) const { return byRowId_.contains(rowId); }
    // Each held stored row (edited or deleted): its status, row id (0 when stale) and values
    // as stored.
    void forEachStored(const std::function<void(UpdateStatus, qint64 rowId,
                                                const std::vector<QVariant>& stored)>& visit) const;
    // The rows that show (inserted and edited), in bookmark order.
    std::vector<RowPtr> shownRows() const;

    // ---- writing, inside the caller's transaction
    // Writes every change in the order ChangeOrder plans: deletes, key changes without
    // passing collisions, then the rest.
    void write(ChangeTarget& target);
    // The transaction committed: inserted rows take the values the write gave them (the first
    // dataFields values); setRowId gives them, and rows whose id followed their key or that
    // were taken out of a cycle and written back, their row ids; the set empties.
    void settle(int dataFields, const std::function<void(RowBuffer::Row&, qint64 rowId)>& setRowId);
    // The transaction rolled back: the set stays as it is.
    void forgetWritten() { written_.clear(); }

    void checkInvariants() const;

private:
    struct Change {
        UpdateStatus status;
        qint64 rowId;
        std::vector<QVariant> original;
        RowPtr row;
        qint64 sequence; // order of the first change
    };
    // An inserted row (or one whose id changed) as written, until the commit; values are
    // empty when the write gave it none.
    struct Written {
        Bookmark uid;
        qint64 rowId;
        std::vector<QVariant> values;
        bool inserted = true;
    };
    static const std::vector<QVariant>& stored(const Change& c)
    {
        return c.status == UpdateStatus::Deleted && c.original.empty() ? c.row->values : c.original;
    }
    // cache with the entry at or after the row's bookmark
    void cacheAt(std::map<Bookmark, Change>::iterator it, RowPtr row, UpdateStatus status);
    void checkChange(Bookmark b, const Change& c) const;
    std::vector<const Change*> inSequence() const;

    std::map<Bookmark, Change> changes_;
    // the held stored rows by id, so a clean-up of thousands of rows stays linear
    QHash<qint64, Bookmark> byRowId_;
    qint64 sequence_ = 0;
    std::vector<Written> written_;
};

} // namespace rix::db
