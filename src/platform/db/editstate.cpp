/*
 * Decides from the dataset's state what a requested move must do, and keeps the edit buffer in
 * step with that state. The static next changes nothing; it only returns the step for the caller
 * to act on. The methods that start or end an edit set up or clear the buffer before setState, so
 * the changed callback finds it ready.
 */
#include "platform/db/editstate.h"

namespace rix::db
{

EditState::Step EditState::next(DataSetState state, Move move, bool readOnly, bool hasRecord)
{
    if (state == DataSetState::Inactive)
        return Step::RefuseClosed;
    // CalcFields counts as not editing, so a post asked during a calculation gives Nothing.
    const bool editing = state == DataSetState::Edit || state == DataSetState::Insert;
    switch (move) {
    case Move::Insert:
        if (editing)
            return Step::FinishFirst;
        return readOnly ? Step::RefuseReadOnly : Step::Go;
    case Move::Edit:
        if (editing)
            return Step::Nothing;
        // Tested before hasRecord: an empty read-only dataset refuses the edit instead of
        // inserting.
        if (readOnly)
            return Step::RefuseReadOnly;
        return hasRecord ? Step::Go : Step::InsertInstead;
    case Move::Post:
    case Move::Cancel:
        return editing ? Step::Go : Step::Nothing;
    case Move::Delete:
        if (state == DataSetState::Insert)
            return Step::CancelInstead;
        if (editing)
            return Step::CancelFirst;
        if (readOnly)
            return Step::RefuseReadOnly;
        return hasRecord ? Step::Go : Step::RefuseEmpty;
    }
    return Step::Nothing;
}

void EditState::setState(DataSetState s)
{
    if (state_ == s)
        return;
    state_ = s;
    if (changed)
        changed(s);
}

void EditState::close()
{
    values_.clear();
    row_.reset();
    insertAt_ = -1;
    modified_ = false;
    lockedRowId_ = 0;
    setState(DataSetState::Inactive);
}

void EditState::startInsert(int at, size_t valueCount)
{
    values_.assign(valueCount, QVariant());
    row_.reset();
    insertAt_ = at;
    modified_ = false;
    setState(DataSetState::Insert);
}

void EditState::startEdit(const RowPtr& row, qint64 lockedRowId)
{
    row_ = row;
    // A copy, so edits leave the row's own values untouched; row must not be null.
    values_ = row->values;
    lockedRowId_ = lockedRowId;
    modified_ = false;
    setState(DataSetState::Edit);
}

void EditState::finish()
{
    values_.clear();
    row_.reset();
    modified_ = false;
    setState(DataSetState::Browse);
}

EditState::Calculating::Calculating(EditState& s, std::vector<QVariant>& values)
    : s_(s), state_(s.state_), values_(s.calcValues_)
{
    // The outer pointer and state are saved first, so nested calculations restore them in reverse
    // order.
    s.calcValues_ = &values;
    s.state_ = DataSetState::CalcFields; // not a change observers hear of
}

EditState::Calculating::~Calculating()
{
    s_.calcValues_ = values_;
    s_.state_ = state_;
}

} // namespace rix::db
