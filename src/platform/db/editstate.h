#pragma once
// The state of a dataset's current record: closed, browsing, or a record being edited or
// inserted with its edit buffer (the values being changed, the row they came from, where a
// new record shows, the record lock held). It decides what a move does from each state; the
// dataset runs the events and the writes around the moves.
#include "platform/db/rowbuffer.h"
#include <QVariant>
#include <functional>
#include <vector>

namespace rix::db
{

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };

class EditState
{
public:
    using RowPtr = RowBuffer::RowPtr;

    enum class Move { Insert, Edit, Post, Cancel, Delete };
    // What a move does next from the present state. A move that first posts or cancels asks
    // again afterwards, from browse.
    enum class Step {
        Go,             // the move runs
        Nothing,        // nothing to do: post or cancel in browse, edit while editing
        FinishFirst,    // the record being edited is posted (or cancelled, unchanged) first
        CancelFirst,    // the edit is cancelled first (a delete while editing)
        CancelInstead,  // the move is a cancel (deleting the record being inserted)
        InsertInstead,  // editing without a current record inserts one
        RefuseClosed,   // the dataset is not open
        RefuseReadOnly, // the dataset may not be changed
        RefuseEmpty,    // there is no record to delete
    };
    static Step next(DataSetState state, Move move, bool readOnly, bool hasRecord);
    Step next(Move move, bool readOnly, bool hasRecord) const
    {
        return next(state_, move, readOnly, hasRecord);
    }

    // Told every change of state (the dataset's observers).
    std::function<void(DataSetState)> changed;

    DataSetState state() const { return state_; }
    bool active() const { return state_ != DataSetState::Inactive; }
    bool editing() const { return state_ == DataSetState::Edit || state_ == DataSetState::Insert; }
    bool inserting() const { return state_ == DataSetState::Insert; }

    // ---- moves
    void open() { setState(DataSetState::Browse); }
    // Drops the edit buffer (the caller releases the lock first: takeLock).
    void close();
    // An empty buffer of valueCount values for a record that will show at position at, or
    // after every row read (AtEnd: an append) however many are read meanwhile.
    void startInsert(int at, size_t valueCount);
    static constexpr int AtEnd = -2;
    // The buffer starts as the row's values; lockedRowId is the lock taken for it (0: none).
    void startEdit(const RowPtr& row, qint64 lockedRowId);
    // Back to browse; the buffer goes.
    void finish();

    // ---- the edit buffer
    std::vector<QVariant>& values() { return values_; }
    const std::vector<QVariant>& values() const { return values_; }
    // The row being edited (nullptr while inserting until the post has written it).
    const RowPtr& row() const { return row_; }
    void setRow(RowPtr row) { row_ = std::move(row); }
    bool modified() const { return modified_; }
    void setModified(bool m) { modified_ = m; }
    // While inserting: the position the new record shows at (AtEnd: after the last row read).
    int insertAt() const { return insertAt_; }
    void shiftInsertAt(int by)
    {
        if (inserting() && insertAt_ >= 0)
            insertAt_ += by;
    }
    // The row lock held for the edit, handed over for release (0: none).
    qint64 takeLock()
    {
        const qint64 id = lockedRowId_;
        lockedRowId_ = 0;
        return id;
    }

    // While calculated fields are computed the state reads CalcFields and fields see the
    // values being calculated.
    class Calculating
    {
    public:
        Calculating(EditState& s, std::vector<QVariant>& values);
        ~Calculating();
        Calculating(const Calculating&) = delete;
        Calculating& operator=(const Calculating&) = delete;

    private:
        EditState& s_;
        DataSetState state_;
        std::vector<QVariant>* values_;
    };
    std::vector<QVariant>* calculating() const { return calcValues_; }

private:
    void setState(DataSetState s);

    DataSetState state_ = DataSetState::Inactive;
    std::vector<QVariant> values_;
    RowPtr row_;
    int insertAt_ = -1;
    bool modified_ = false;
    qint64 lockedRowId_ = 0;
    std::vector<QVariant>* calcValues_ = nullptr;
};

} // namespace rix::db
