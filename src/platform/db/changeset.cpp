#include "platform/db/changeset.h"
#include "platform/db/changeorder.h"
#include <algorithm>
#include <tuple>

namespace rix::db
{

UpdateStatus ChangeSet::status(Bookmark b) const
{
    const auto it = changes_.find(b);
    return it == changes_.end() ? UpdateStatus::Unmodified : it->second.status;
}

void ChangeSet::forEach(const Visitor& visit) const
{
    for (const auto& [bookmark, c] : changes_)
        visit(c.status, stored(c), c.row->values);
}

void ChangeSet::cache(const RowPtr& row, UpdateStatus status)
{
    cacheAt(changes_.lower_bound(row->uid), row, status);
}

void ChangeSet::cacheDeleted(std::vector<RowPtr> rows)
{
    byRowId_.reserve(byRowId_.size() + qsizetype(rows.size()));
    for (RowPtr& row : rows) {
        // rows read in key order mostly come in bookmark order: then each goes at the end
        const bool last = changes_.empty() || changes_.rbegin()->first < row->uid;
        const auto at = last ? changes_.end() : changes_.lower_bound(row->uid);
        cacheAt(at, std::move(row), UpdateStatus::Deleted);
    }
}

void ChangeSet::cacheAt(std::map<Bookmark, Change>::iterator it, RowPtr row, UpdateStatus status)
{
    if (it == changes_.end() || it->first != row->uid) {
        if (row->rowId != 0) {
            // a held row with this id is stale (its stored row is gone and the id reused): its
            // write must find no row, never this one
            const qsizetype before = byRowId_.size();
            Bookmark& held = byRowId_[row->rowId];
            if (byRowId_.size() == before)
                changes_.at(held).rowId = 0;
            held = row->uid;
        }
        const Bookmark uid = row->uid;
        Change c{status, row->rowId, {}, {}, ++sequence_};
        if (status == UpdateStatus::Modified)
            c.original = row->values;
        c.row = std::move(row);
        it = changes_.emplace_hint(it, uid, std::move(c));
    } else if (status == UpdateStatus::Deleted) {
        if (it->second.status == UpdateStatus::Inserted) {
            changes_.erase(it); // never reached the file
            return;
        }
        it->second.status = UpdateStatus::Deleted;
    }
    // a second edit of an inserted or modified row keeps its status and original
    checkChange(it->first, it->second);
}

UpdateStatus ChangeSet::revert(const RowPtr& row)
{
    const auto it = changes_.find(row->uid);
    if (it == changes_.end())
        return UpdateStatus::Unmodified;
    const UpdateStatus was = it->second.status;
    if (!it->second.original.empty())
        row->values = it->second.original;
    if (it->second.rowId != 0)
        byRowId_.remove(it->second.rowId);
    changes_.erase(it);
    return was;
}

void ChangeSet::clear()
{
    // The index's few large blocks go before the entries' many small ones: freed after them,
    // a large block makes the allocator sort thousands of small free blocks first.
    byRowId_.clear();
    written_.clear();
    changes_.clear();
}

std::set<qint64> ChangeSet::heldRowIds() const
{
    std::set<qint64> ids;
    for (const auto& [b, c] : changes_)
        if (c.rowId != 0)
            ids.insert(c.rowId);
    return ids;
}

void ChangeSet::forEachStored(
    const std::function<void(UpdateStatus, qint64, const std::vector<QVariant>&)>& visit) const
{
    for (const auto& [b, c] : changes_)
        if (c.status != UpdateStatus::Inserted)
            visit(c.status, c.rowId, stored(c));
}

std::vector<ChangeSet::RowPtr> ChangeSet::shownRows() const
{
    std::vector<RowPtr> rows;
    for (const auto& [b, c] : changes_)
        if (c.status != UpdateStatus::Deleted)
            rows.push_back(c.row);
    return rows;
}

std::vector<const ChangeSet::Change*> ChangeSet::inSequence() const
{
    std::vector<const Change*> order;
    order.reserve(changes_.size());
    for (const auto& [b, c] : changes_)
        order.push_back(&c);
    // a clean-up's deletes come in bookmark order already
    const auto earlier = [](const Change* a, const Change* b) { return a->sequence < b->sequence; };
    if (!std::is_sorted(order.begin(), order.end(), earlier))
        std::sort(order.begin(), order.end(), earlier);
    return order;
}

void ChangeSet::write(ChangeTarget& target)
{
    checkInvariants();
#ifndef QT_NO_DEBUG
    // what the set holds now, to show a failed write left it as it was
    const auto held = [this] {
        std::vector<std::tuple<Bookmark, UpdateStatus, qint64, std::vector<QVariant>,
                               std::vector<QVariant>>>
            out;
        for (const auto& [b, c] : changes_)
            out.emplace_back(b, c.status, c.rowId, c.original, c.row->values);
        return out;
    };
    const auto before = held();
#endif
    written_.clear();
    const std::vector<const Change*> order = inSequence();
    // The deletes go first, in the order they were made, as one set-based delete: only the
    // other changes need planning (a clean-up of thousands of rows plans nothing).
    std::vector<ChangeTarget::StoredRow> deletes;
    std::vector<const Change*> others;
    std::vector<ChangeOrder::Change> plan;
    for (const Change* c : order) {
        if (c->status == UpdateStatus::Deleted) {
            deletes.emplace_back(c->rowId, &stored(*c));
            continue;
        }
        const ChangeOrder::Kind kind = c->status == UpdateStatus::Inserted
                                           ? ChangeOrder::Kind::Insert
                                           : ChangeOrder::Kind::Update;
        others.push_back(c);
        plan.push_back({kind, &stored(*c), &c->row->values});
    }
    const bool fills = target.insertFills();
    const auto sameKey = [&target](const std::vector<QVariant>& a, const std::vector<QVariant>& b) {
        return target.sameKey(a, b);
    };
    try {
        if (deletes.size() == 1)
            target.deleteRow(deletes.front().first, *deletes.front().second);
        else if (!deletes.empty())
            target.deleteRows(deletes);
        // a key change that cannot wait for the others is written as a delete and an insert:
        // the deletes among the planned steps that follow each other go together as well
        std::vector<ChangeTarget::StoredRow> moved;
        const auto flushMoved = [&] {
            if (moved.size() == 1)
                target.deleteRow(moved.front().first, *moved.front().second);
            else if (!moved.empty())
                target.deleteRows(moved);
            moved.clear();
        };
        for (const ChangeOrder::Step& step : ChangeOrder::plan(plan, sameKey)) {
            const Change& c = *others[size_t(step.change)];
            if (step.kind == ChangeOrder::Kind::Delete) {
                moved.emplace_back(c.rowId, &stored(c));
                continue;
            }
            flushMoved();
            switch (step.kind) {
            case ChangeOrder::Kind::Delete:
                break;
            case ChangeOrder::Kind::Update: {
                qint64 rowId = c.rowId;
                target.updateRow(rowId, c.row->values, c.original);
                if (rowId != c.rowId)
                    written_.push_back({c.row->uid, rowId, {}, false});
                break;
            }
            case ChangeOrder::Kind::Insert: {
                qint64 rowId = 0;
                if (!fills) { // the write leaves the values as they are
                    target.insertRow(c.row->values, rowId);
                    written_.push_back({c.row->uid, rowId, {}});
                    break;
                }
                std::vector<QVariant> values = c.row->values;
                target.insertRow(values, rowId);
                written_.push_back({c.row->uid, rowId, std::move(values)});
                break;
            }
            }
        }
        flushMoved();
    } catch (...) {
        written_.clear();
#ifndef QT_NO_DEBUG
        Q_ASSERT_X(held() == before, "ChangeSet", "a failed write changed the change set");
#endif
        throw;
    }
}

void ChangeSet::settle(int dataFields,
                       const std::function<void(RowBuffer::Row&, qint64 rowId)>& setRowId)
{
    for (Written& w : written_) {
        const auto it = changes_.find(w.uid);
        if (it == changes_.end())
            continue;
        const RowPtr& row = it->second.row;
        setRowId(*row, w.rowId);
        if (!w.inserted || w.values.empty())
            continue;
        for (int i = 0; i < dataFields; ++i)
            row->values[size_t(i)] = std::move(w.values[size_t(i)]);
    }
    clear();
}

void ChangeSet::checkChange([[maybe_unused]] Bookmark b, [[maybe_unused]] const Change& c) const
{
#ifndef QT_NO_DEBUG
    Q_ASSERT_X(c.row && c.row->uid == b, "ChangeSet", "a change held under another bookmark");
    Q_ASSERT_X(c.status != UpdateStatus::Unmodified, "ChangeSet", "an unchanged row is held");
    if (c.status == UpdateStatus::Inserted)
        Q_ASSERT_X(c.rowId == 0 && c.original.empty(), "ChangeSet",
                   "an insert with a stored row or an original");
    else
        Q_ASSERT_X(stored(c).size() == c.row->values.size(), "ChangeSet",
                   "an edit or delete without its stored values");
#endif
}

void ChangeSet::checkInvariants() const
{
#ifndef QT_NO_DEBUG
    std::set<qint64> ids;
    for (const auto& [b, c] : changes_) {
        checkChange(b, c);
        Q_ASSERT_X(c.rowId == 0 || ids.insert(c.rowId).second, "ChangeSet",
                   "a stored row is held twice");
        Q_ASSERT_X(c.rowId == 0 || (byRowId_.contains(c.rowId) && byRowId_.value(c.rowId) == b),
                   "ChangeSet", "a held row missing from the index by row id");
    }
#endif
}

} // namespace rix::db
