/*
 * Keeps a cursor over a window of rows and lets callers move, search, filter, edit and delete
 * through it. Open builds a select and rows_ reads from it on demand, so a position must pass
 * rows_.ensure before it is used. The position lives in current_, bof_ and eof_, while edit_ holds
 * the state and the working values of the record being changed. Post and Delete write through the
 * virtual hooks at once, or record into changes_ when updates are cached, and ApplyUpdates later
 * writes those in one transaction. A window may begin in the middle of the order, so code that
 * needs positions counted from the first row calls loadHead first, which shifts current_.
 */
#include "platform/db/dataset.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/values.h"
#include <QMetaMethod>
#include <algorithm>
#include <set>
#include <unordered_map>

namespace rix::db
{

namespace
{
// currentValue returns a reference, so "no value" needs an object that outlives the call.
const QVariant NullValue;

// The value a caller sees from Lookup: dates and flags in their C++ form.
QVariant outward(const Field& f, const QVariant& stored)
{
    // A null comes out as an empty QVariant, not as an invalid date or as false.
    if (stored.isNull())
        return {};
    switch (f.DataType()) {
    case FieldType::Date:
        // Ten characters are the date part, so "2024-03-05T10:00:00" still gives 5 March 2024.
        return QDate::fromString(stored.toString().left(10), Qt::ISODate);
    case FieldType::DateTime:
        return QDateTime::fromString(stored.toString(), Qt::ISODate);
    case FieldType::Logical:
        return stored.toLongLong() != 0;
    default:
        return stored;
    }
}

// Values that match (detail::matchValues, case kept) hash alike: numbers by their value as a
// double, anything else by its text.
size_t hashValue(const QVariant& v)
{
    // An integer 1, a double 1.0 and a money value of 1 must share a bucket, because they match
    // each other; all three are hashed as the double 1.0.
    if (detail::isNumber(v)) {
        double d = detail::isMoneyValue(v) ? v.value<rix::sys::Money>().toDouble() : v.toDouble();
        if (d == 0)
            d = 0; // -0 matches 0
        return qHash(d);
    }
    return qHash(v.toString());
}
} // namespace

// A hash index for one list of key fields, filled by lookupRow as far as its scans have come. A
// bucket holds candidates: different keys can share a hash, so each row found in it is still
// tested. The positions hold good while generation equals that of rows_.
struct DataSet::LookupIndex {
    QString keyFields;
    std::vector<int> fields;
    quint64 generation = 0;
    int indexed = 0; // rows_[0, indexed) are in buckets
    // key hash -> positions of the rows with it, in window order
    std::unordered_map<size_t, std::vector<int>> buckets;
    // Folds the fields in key order from a start of 0. lookupRow folds the wanted values the same
    // way, and the two must stay in step or rows are missed.
    size_t hashRow(const Row& r) const
    {
        size_t h = 0;
        for (int i : fields)
            h = qHashMulti(h, hashValue(r.values[size_t(i)]));
        return h;
    }
};

// Signals go out only when someone listens: a long run posts many rows.
#define RIX_LISTENED(signal)                                                                       \
    [this] {                                                                                       \
        static const QMetaMethod m = QMetaMethod::fromSignal(signal);                              \
        return isSignalConnected(m);                                                               \
    }()

DataSet::DataSet(QObject* parent) : QObject(parent), rows_(*this)
{
    // edit_ reports its state changes through this callback. While controls are disabled the
    // change is noted in pendingChange_ and EnableControls announces it later.
    edit_.changed = [this](DataSetState s) {
        if (disableCount_ > 0)
            pendingChange_ = true;
        else if (RIX_LISTENED(&DataSet::stateChanged))
            emit stateChanged(s);
    };
}

DataSet::~DataSet()
{
    if (db_)
        db_->unregisterDataSet(this);
}

void DataSet::SetDatabase(Database* db)
{
    if (db == db_)
        return;
    // Closing comes before db_ changes, so the hooks and handlers that Close runs still find the
    // old database.
    if (Active())
        Close();
    if (db_)
        db_->unregisterDataSet(this);
    db_ = db;
    if (db_)
        db_->registerDataSet(this);
}

// ---------------------------------------------------------------- signals

void DataSet::emitDataSetChanged()
{
    // However many changes arrive while controls are disabled, they leave one flag behind.
    if (disableCount_ > 0)
        pendingChange_ = true;
    else if (RIX_LISTENED(&DataSet::dataSetChanged))
        emit dataSetChanged();
}

void DataSet::emitScrolled()
{
    if (disableCount_ > 0)
        pendingChange_ = true;
    else if (RIX_LISTENED(&DataSet::scrolled))
        emit scrolled();
}

void DataSet::emitRecordChanged(Field* f)
{
    // A changed data field brings the calculated and lookup values of the working copy up to date
    // before listeners hear of it. A null field, as Insert and Cancel pass, or a calculated one
    // does not start a recalculation.
    if (edit_.editing() && f && f->Kind() == FieldKind::Data && hasCalcFields())
        calcValues(edit_.values());
    if (disableCount_ > 0)
        pendingChange_ = true;
    else if (RIX_LISTENED(&DataSet::recordChanged))
        emit recordChanged(f);
}

void DataSet::DisableControls()
{
    ++disableCount_;
}

void DataSet::EnableControls()
{
    // A call without a matching DisableControls is ignored, so the counter cannot go below zero.
    if (disableCount_ == 0)
        return;
    // Calls nest: after two DisableControls the first EnableControls leaves the count at 1 and
    // sends nothing. The flag is cleared before the signals go out, so changes noted by a slot
    // that disables controls again are kept for the next round.
    if (--disableCount_ == 0 && pendingChange_) {
        pendingChange_ = false;
        emit stateChanged(edit_.state());
        emit dataSetChanged();
    }
}

// ---------------------------------------------------------------- fields

namespace
{
// Under its lower-case name, and under its name as defined: the callers mostly spell a field
// as the catalogue does, and that spelling is then found without folding it.
void indexField(QHash<QString, int>& index, const QString& name, int i)
{
    const QString lower = name.toLower();
    index.insert(lower, i);
    if (lower != name)
        index.insert(name, i);
}
} // namespace

void DataSet::clearFields()
{
    // calculated and lookup fields stay (defined once by the owner), data fields go
    std::vector<std::unique_ptr<Field>> kept;
    // Calculated fields are moved out first; the data fields left behind are destroyed by the
    // clear below, and pointers to them end there.
    for (auto& f : fields_)
        if (f->Kind() != FieldKind::Data)
            kept.push_back(std::move(f));
    fields_.clear();
    fieldIndex_.clear();
    // The cache holds positions, so it is emptied wherever fields are added or renumbered.
    askedFields_.clear();
    dataFieldCount_ = 0;
    for (auto& f : kept) {
        // Kept fields are renumbered from 0: calculated fields at 5 and 6 behind five data fields
        // become 0 and 1.
        f->index_ = int(fields_.size());
        indexField(fieldIndex_, f->FieldName(), f->index_);
        fields_.push_back(std::move(f));
    }
}

void DataSet::addDataField(const FieldDef& def)
{
    // data fields come first; calculated fields move behind them
    auto field = std::make_unique<Field>(this, dataFieldCount_, def, FieldKind::Data);
    const size_t at = size_t(dataFieldCount_);
    // With three data and two calculated fields the new one goes in at 3, and the calculated ones
    // move from 3 and 4 to 4 and 5. The loop below overwrites their entries in the index.
    fields_.insert(fields_.begin() + qsizetype(at), std::move(field));
    ++dataFieldCount_;
    askedFields_.clear();
    // Only the new field and the calculated ones behind it change place: rebuilding the
    // whole index for every field made opening a wide table quadratic.
    for (size_t i = at; i < fields_.size(); ++i) {
        fields_[i]->index_ = int(i);
        indexField(fieldIndex_, fields_[i]->FieldName(), int(i));
    }
}

Field* DataSet::AddCalculatedField(const FieldDef& def)
{
    // calcValues writes a slot for each calculated field in a row's values, and rows already read
    // would have none for a new field.
    if (Active())
        throw DatabaseError(
            QStringLiteral("%1: Cannot perform this operation on an open dataset").arg(Name()));
    auto field = std::make_unique<Field>(this, int(fields_.size()), def, FieldKind::Calculated);
    Field* f = field.get();
    indexField(fieldIndex_, def.name, f->index_);
    askedFields_.clear();
    fields_.push_back(std::move(field));
    return f;
}

Field* DataSet::AddLookupField(const FieldDef& def, const QString& keyFields,
                               DataSet* lookupDataSet, const QString& lookupKeyFields,
                               const QString& lookupResultField)
{
    // Created as a calculated field first, so the refusal on an open dataset applies here too; the
    // kind is changed afterwards.
    Field* f = AddCalculatedField(def);
    f->kind_ = FieldKind::Lookup;
    f->KeyFields = keyFields;
    f->LookupDataSet = lookupDataSet;
    f->LookupKeyFields = lookupKeyFields;
    f->LookupResultField = lookupResultField;
    return f;
}

Field* DataSet::FindField(const QString& name) const
{
    // Names asked for before are recognised by the address and length of their text, without
    // hashing or comparing characters. This works because the entry's own QString shares that text
    // and keeps it alive, so the address cannot come to mean another name.
    for (const AskedField& a : askedFields_)
        if (a.name.constData() == name.constData() && a.name.size() == name.size())
            return fields_[size_t(a.index)].get();
    // The spelling as given is tried first; folding to lower case costs a new string and is left
    // for a miss.
    auto it = fieldIndex_.constFind(name);
    if (it == fieldIndex_.constEnd())
        it = fieldIndex_.constFind(name.toLower());
    if (it == fieldIndex_.constEnd())
        return nullptr;
    // The cap keeps the linear search above short. Names beyond it are still found, through the
    // hash.
    if (askedFields_.size() < 32)
        askedFields_.push_back({name, *it});
    return fields_[size_t(*it)].get();
}

Field* DataSet::FieldByName(const QString& name) const
{
    Field* f = FindField(name);
    if (!f)
        throw FieldNotFoundError(Name(), name);
    return f;
}

QStringList DataSet::FieldNames() const
{
    QStringList out;
    for (const auto& f : fields_)
        out << f->FieldName();
    return out;
}

bool DataSet::hasCalcFields() const
{
    // A handler alone is enough, even with no calculated field defined.
    return int(fields_.size()) > dataFieldCount_ || static_cast<bool>(OnCalcFields);
}

void DataSet::calcValues(std::vector<QVariant>& values)
{
    if (!hasCalcFields())
        return;
    // While scope lives, reading and writing fields goes to this row's values instead of the
    // current record, which is how OnCalcFields can work on a row that is just being read.
    const EditState::Calculating scope(edit_, values);
    for (size_t i = size_t(dataFieldCount_); i < fields_.size(); ++i) {
        Field& f = *fields_[i];
        // The slot is cleared first, so a result from earlier key values does not survive when the
        // look-up is skipped or finds nothing.
        values[i] = QVariant();
        if (f.Kind() != FieldKind::Lookup || !f.LookupDataSet || !f.LookupDataSet->Active())
            continue;
        QVariantList keys;
        bool blank = false;
        for (const QString& k : f.KeyFields.split(u';', Qt::SkipEmptyParts)) {
            const QVariant v = values[size_t(FieldByName(k.trimmed())->Index())];
            blank = blank || v.isNull();
            keys << v;
        }
        // One blank key part is enough to leave the result null without a search.
        if (blank)
            continue;
        const QVariant r = f.LookupDataSet->Lookup(f.LookupKeyFields, keys, f.LookupResultField);
        // Lookup hands out dates and flags in their C++ form, but a row holds the stored form, so
        // the result is converted back.
        values[i] = Field::toStorage(f.def_, r);
    }
    // Runs last, so the handler sees the look-up results already in place.
    if (OnCalcFields)
        OnCalcFields(*this);
}

const QVariant& DataSet::currentValue(int index) const
{
    const size_t i = size_t(index);
    // The state decides which values count as current: the row being calculated, the working copy
    // during an edit or insert, or the row in the window while browsing.
    switch (edit_.state()) {
    case DataSetState::CalcFields:
        return edit_.calculating() ? (*edit_.calculating())[i] : NullValue;
    case DataSetState::Edit:
    case DataSetState::Insert:
        return edit_.values()[i];
    case DataSetState::Browse:
        // current_ is -1 when there is no record.
        if (current_ >= 0 && current_ < int(rows_.size()))
            return rows_.at(current_)->values[i];
        return NullValue;
    case DataSetState::Inactive:
        break;
    }
    return NullValue;
}

void DataSet::setCurrentValue(int index, const QVariant& v)
{
    const size_t i = size_t(index);
    // Writes go to the row being calculated or to the working copy. In any other state the value
    // is dropped without an error, and rows in the window are not touched.
    if (edit_.state() == DataSetState::CalcFields && edit_.calculating())
        (*edit_.calculating())[i] = v;
    else if (edit_.editing())
        edit_.values()[i] = v;
}

QVariant DataSet::storedValue(const QString& field, const std::vector<QVariant>& values) const
{
    return values[size_t(FieldByName(field)->Index())];
}

QVariant DataSet::ValueAt(int recNo, int fieldIndex)
{
    if (!Active())
        return {};
    // recNo counts from the very first row, so rows before the window must be in place before it
    // is turned into a position.
    loadHead();
    if (!rows_.ensure(recNo - 1))
        return {};
    // The row being edited shows its working values, not the ones it had before the edit.
    if (edit_.state() == DataSetState::Edit && recNo - 1 == current_)
        return edit_.values()[size_t(fieldIndex)];
    return rows_.at(recNo - 1)->values[size_t(fieldIndex)];
}

// ---------------------------------------------------------------- open and close

void DataSet::requireActive() const
{
    if (!Active())
        throw DatabaseError(
            QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(Name()));
}

void DataSet::requireBrowse()
{
    // This may post or cancel an open edit, and a post can move rows. Callers therefore take
    // positions after it, not before.
    requireActive();
    CheckBrowseMode();
}

void DataSet::Open()
{
    if (Active())
        return;
    if (!db_ || !db_->Connected())
        throw DatabaseError(QStringLiteral("%1: Database not open").arg(Name()));
    // Runs ahead of the checks, the field set-up and the select, so what a handler changes is
    // taken into account by them.
    if (BeforeOpen)
        BeforeOpen(*this);
    checkCanOpen();
    // Fields come before rows, because row values are addressed by field index.
    prepareFields();
    loadRows();
    current_ = -1;
    bof_ = true;
    // Reading one row is enough to tell an empty result; the rest waits until the cursor needs it.
    eof_ = !rows_.ensure(0);
    if (!eof_)
        current_ = 0;
    // The position is settled before the state changes, so whatever listens to that change finds a
    // current record to read.
    edit_.open();
    if (AfterOpen)
        AfterOpen(*this);
    emitDataSetChanged();
    if (AfterScroll && !eof_)
        AfterScroll(*this);
}

// Values not yet posted and cached changes not yet applied are dropped here without an error. A
// caller that wants them calls Post or ApplyUpdates first.
void DataSet::Close()
{
    if (!Active())
        return;
    if (BeforeClose)
        BeforeClose(*this);
    // The lock is taken out of edit_ before the unlock is tried, and a failing unlock is
    // swallowed, so closing goes on to the end.
    if (const qint64 locked = edit_.takeLock()) {
        try {
            unlockRow(locked);
        } catch (...) {
        }
    }
    rows_.clear();
    changes_.clear();
    clearPending();
    current_ = -1;
    bof_ = eof_ = true;
    edit_.close();
    afterClose();
    if (AfterClose)
        AfterClose(*this);
    emitDataSetChanged();
}

std::optional<DataSet::SelectSpec> DataSet::resumeSelect(const std::vector<QVariant>&, qint64)
{
    return std::nullopt;
}

void DataSet::suspendCursor()
{
    rows_.suspend();
}

void DataSet::loadRows()
{
    rows_.open(buildSelect()); // may refuse (unknown field) before anything changes
    if (changes_.empty())
        return; // rows are read as the cursor needs them

    // With a change set the rows of the file and the rows in memory are merged in order.
    const std::set<qint64> held = changes_.heldRowIds();
    // A file row whose id the change set holds is skipped, because the set brings its own copy: a
    // row with a cached edit appears once, with the edited values. This path reads the select to
    // its end.
    std::vector<RowPtr> merged;
    while (RowPtr r = rows_.take())
        if (!held.count(r->rowId))
            merged.push_back(std::move(r));
    for (const RowPtr& row : changes_.shownRows()) {
        // The held rows did not come through the select, so the filter has to be tested on their
        // values here.
        if (rowMatches(row->values)) {
            calcValues(row->values);
            merged.push_back(row);
        }
    }
    // The sort is stable, so rows that compare equal stay as collected: file rows first, then
    // those of the change set. With the default compareRows that is the whole result.
    std::stable_sort(merged.begin(), merged.end(), [this](const RowPtr& a, const RowPtr& b) {
        return compareRows(a->values, b->values) < 0;
    });
    rows_.assign(std::move(merged));
}

void DataSet::finishCursor()
{
    rows_.readAll();
}

void DataSet::reopenKeepingPosition(bool keepPosition)
{
    if (!Active())
        return;
    CheckBrowseMode();
    qint64 rowId = 0;
    Bookmark uid = 0;
    const int oldIndex = current_;
    // Both identities are noted before the reload. The row id finds a row of the file again; the
    // bookmark is for a row that has no id yet.
    if (keepPosition && current_ >= 0 && current_ < int(rows_.size())) {
        rowId = rows_.at(current_)->rowId;
        uid = rows_.at(current_)->uid;
    }
    // rows held by the change set keep their identity
    loadRows();
    int target = -1;
    if (keepPosition && (rowId != 0 || uid != 0)) {
        // The search reads rows as it goes and stops at the one it wants.
        for (int i = 0;; ++i) {
            if (!rows_.ensure(i))
                break;
            const Row& r = *rows_.at(i);
            // The bookmark is compared only when the remembered row had no id.
            if ((rowId != 0 && r.rowId == rowId) || (rowId == 0 && r.uid == uid)) {
                target = i;
                break;
            }
        }
        // The row is gone, so the cursor stays near its old place: position 9 with five rows left
        // becomes 4.
        if (target < 0 && oldIndex >= 0) {
            rows_.readAll();
            target = std::min(oldIndex, int(rows_.size()) - 1);
        }
    }
    // Without a position to keep, or with no rows left to clamp to, the cursor goes to the first
    // row, or to -1 when there is none.
    if (target < 0)
        target = rows_.ensure(0) ? 0 : -1;
    current_ = target;
    bof_ = target <= 0;
    eof_ = target < 0;
    emitDataSetChanged();
    emitScrolled();
    if (AfterScroll && target >= 0)
        AfterScroll(*this);
}

void DataSet::Refresh()
{
    requireBrowse();
    reopenKeepingPosition(true);
}

// ---------------------------------------------------------------- navigation

void DataSet::doScroll(int index)
{
    if (BeforeScroll)
        BeforeScroll(*this);
    placeCursor(index);
    emitScrolled();
    if (AfterScroll)
        AfterScroll(*this);
}

const std::vector<QVariant>* DataSet::loadedRow(int index)
{
    return rows_.ensure(index) ? &rows_.at(index)->values : nullptr;
}

void DataSet::moveTo(int index)
{
    if (rows_.ensure(index))
        doScroll(index);
}

bool DataSet::startWindow(const SelectSpec& select,
                          const std::function<bool(const std::vector<QVariant>&)>& accept)
{
    // A refused window leaves the cursor as it was. After success there is no current record until
    // the caller places one.
    if (!rows_.startWindow(select, accept))
        return false;
    current_ = -1;
    return true;
}

void DataSet::loadHead()
{
    if (!rows_.headPending())
        return;
    const int head = rows_.loadHead();
    // The rows read are put in front of the window, so positions grow by their number: with 100
    // rows added, current_ goes from 4 to 104. An index taken before this call no longer points to
    // its row.
    if (current_ >= 0)
        current_ += head;
    edit_.shiftInsertAt(head); // the new record keeps its place among the rows
    checkWindow();
}

void DataSet::checkWindow() const
{
#ifndef QT_NO_DEBUG
    rows_.checkInvariants();
    // While browsing, current_ is -1 or a position inside the window. The check runs in debug
    // builds.
    Q_ASSERT_X(edit_.state() != DataSetState::Browse ||
                   (current_ >= -1 && current_ < rows_.size()) || (current_ == -1 && rows_.empty()),
               "DataSet", "current record outside the window");
#endif
}

void DataSet::placeCursor(int index)
{
    // Clears both flags even when index is the first or last row. Moving back onto row 0 leaves
    // bof_ false, and the next Prior, which cannot move, sets it.
    current_ = index;
    bof_ = false;
    eof_ = false;
}

void DataSet::First()
{
    requireBrowse();
    if (BeforeScroll)
        BeforeScroll(*this);
    if (rows_.headPending())
        loadRows(); // cheaper than reading the rows before the window
    const bool any = rows_.ensure(0);
    current_ = any ? 0 : -1;
    bof_ = true;
    eof_ = !any;
    emitScrolled();
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::Last()
{
    requireBrowse();
    if (BeforeScroll)
        BeforeScroll(*this);
    // Reads to the end of the window. Rows before it stay unread, so current_ counts from the
    // window's start here.
    rows_.readAll();
    current_ = int(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
    emitScrolled();
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::Next()
{
    requireBrowse();
    if (eof_)
        return;
    if (rows_.ensure(current_ + 1)) {
        doScroll(current_ + 1);
    } else {
        // The cursor stays on the last row and no scroll is reported. A loop that runs until eof_
        // needs this extra call to end.
        eof_ = true;
    }
}

void DataSet::Prior()
{
    requireBrowse();
    if (bof_)
        return;
    // Position 0 may be the start of a window and not of the rows. loadHead then moves current_ up
    // by the rows it adds, and the test below finds room to go back.
    if (current_ == 0)
        loadHead();
    if (current_ > 0) {
        doScroll(current_ - 1);
    } else {
        bof_ = true;
    }
}

int DataSet::MoveBy(int distance)
{
    requireBrowse();
    if (distance == 0 || current_ < 0)
        return 0;
    // Must come before target is worked out, since it shifts current_.
    if (distance < 0)
        loadHead();
    int target = current_ + distance;
    int moved;
    if (distance > 0) {
        // Falls back to the last row that exists: from position 7 of ten rows a distance of 5 aims
        // at 12, ends at 9 and returns 2.
        while (target > current_ && !rows_.ensure(target))
            --target;
        moved = target - current_;
        if (moved == 0) {
            eof_ = true;
            return 0;
        }
        doScroll(target);
        // Set after doScroll, because placeCursor clears the flag.
        if (moved < distance)
            eof_ = true;
    } else {
        // From position 3 a distance of -5 stops at 0 and returns -3, which is greater than -5 and
        // so sets bof_.
        if (target < 0)
            target = 0;
        moved = target - current_;
        if (moved == 0) {
            bof_ = true;
            return 0;
        }
        doScroll(target);
        if (moved > distance)
            bof_ = true;
    }
    return moved;
}

bool DataSet::IsEmpty()
{
    // A record being inserted counts, although it is not among the rows yet.
    if (edit_.inserting())
        return false;
    return !Active() || !rows_.ensure(0);
}

int DataSet::RecordCount()
{
    // Counts by reading every row on both sides of the window, which is costly on a long table.
    // RowsRead gives the number read so far.
    requireActive();
    loadHead();
    rows_.readAll();
    return int(rows_.size());
}

int DataSet::RowsRead() const
{
    if (!Active())
        return 0;
    // the rows before a window count too: record numbers start at the first row
    const_cast<DataSet*>(this)->loadHead();
    return int(rows_.size());
}

bool DataSet::AllRowsRead() const
{
    return !Active() || rows_.allRead();
}

bool DataSet::ReadMoreRows(int count)
{
    if (!Active())
        return false;
    loadHead();
    int read = 0;
    while (read < count && rows_.readOne())
        ++read;
    // False once nothing more came, so a caller can repeat the call until then.
    return read > 0;
}

int DataSet::RecNo() const
{
    if (!Active() || current_ < 0)
        return 0;
    // current_ is used after this line, not before, because loading the head shifts it.
    const_cast<DataSet*>(this)->loadHead();
    return current_ + 1;
}

int DataSet::InsertRecNo() const
{
    if (!edit_.inserting())
        return 0;
    if (edit_.insertAt() != EditState::AtEnd)
        return edit_.insertAt() + 1;
    const_cast<DataSet*>(this)->loadHead();
    // An appended record shows behind the rows read so far: with 40 read it is number 41, whatever
    // the table still holds.
    return int(rows_.size()) + 1;
}

void DataSet::SetRecNo(int recNo)
{
    requireBrowse();
    loadHead();
    // A number out of range leaves the cursor in place, but an open edit has been posted or
    // cancelled by then.
    if (recNo < 1 || !rows_.ensure(recNo - 1))
        return;
    if (recNo - 1 != current_)
        doScroll(recNo - 1);
}

Bookmark DataSet::GetBookmark() const
{
    // 0 stands for "no record", and BookmarkValid refuses it.
    if (!Active() || current_ < 0 || current_ >= int(rows_.size()))
        return 0;
    return rows_.at(current_)->uid;
}

bool DataSet::BookmarkValid(Bookmark b)
{
    if (!Active() || b == 0)
        return false;
    loadHead();
    // The rows in memory are searched first; the rest is read only when the bookmark is not among
    // them.
    if (rows_.find(b) >= 0)
        return true;
    rows_.readAll();
    return rows_.find(b) >= 0;
}

void DataSet::GotoBookmark(Bookmark b)
{
    requireBrowse();
    loadHead();
    int i = rows_.find(b);
    if (i < 0) {
        rows_.readAll();
        i = rows_.find(b);
    }
    if (i < 0)
        throw DatabaseError(QStringLiteral("%1: Record not found").arg(Name()));
    doScroll(i);
}

// ---------------------------------------------------------------- searching

std::function<bool(const DataSet::Row&)> DataSet::keyMatcher(const QString& keyFields,
                                                             const QVariantList& values,
                                                             LocateOptions options,
                                                             const char* what)
{
    // "A;B" needs exactly two values. Empty parts are skipped, so a trailing semicolon does no
    // harm.
    const QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw DatabaseError(
            QStringLiteral("%1: %2 needs one value per field").arg(Name(), QLatin1String(what)));
    // The callers scan from position 0, which has to be the first row of all.
    loadHead();
    std::vector<int> idx;
    QVariantList want;
    for (int i = 0; i < names.size(); ++i) {
        Field* f = FieldByName(names[i].trimmed());
        idx.push_back(f->Index());
        // Converted once here to the form the rows hold, instead of once per row.
        want << Field::toStorage(f->def_, values[i]);
    }
    const bool noCase = options & loCaseInsensitive;
    const bool partial = options & loPartialKey;
    // The matcher captures copies, so it does not depend on the caller's arguments staying alive.
    return [idx, want, noCase, partial](const Row& r) {
        for (size_t k = 0; k < idx.size(); ++k) {
            const QVariant& have = r.values[size_t(idx[k])];
            const QVariant& w = want[int(k)];
            // A null asks for a blank field, and empty text counts as blank too.
            if (w.isNull()) {
                if (!(have.isNull() ||
                      (have.typeId() == QMetaType::QString && have.toString().isEmpty())))
                    return false;
                continue;
            }
            // A partial key concerns text only: "Smith" is cut to two characters before it is
            // compared with "Sm". Numbers still have to match in full.
            if (partial && w.typeId() == QMetaType::QString) {
                // Without this a null would be read as empty text and could match an empty prefix.
                if (have.isNull())
                    return false;
                const QString h = have.toString().left(int(w.toString().size()));
                if (detail::matchValues(h, w, noCase) != 0)
                    return false;
                continue;
            }
            if (detail::matchValues(have, w, noCase) != 0)
                return false;
        }
        return true;
    };
}

namespace
{
// The values of a table's leading order fields when Locate asks for exactly those: whole
// numbers, whose match and order compare alike (text may not: case, blanks). The first row
// with that key in the order is then the first row a scan would match. Empty: scan.
QVariantList orderKey(Table& t, const QString& keyFields, const QVariantList& values)
{
    const QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
    const QStringList order = t.IndexFields();
    // The names must be the leading fields of the order: with the order A;B, a search on A or on
    // A;B qualifies, one on B does not.
    if (names.isEmpty() || names.size() != values.size() || names.size() > order.size())
        return {};
    QVariantList key;
    for (int k = 0; k < names.size(); ++k) {
        const Field* f = t.FindField(names[k].trimmed());
        // Comparing field pointers makes differences in spelling between the two lists irrelevant.
        if (!f || f != t.FindField(order[k]))
            return {};
        const FieldType type = f->DataType();
        if (type != FieldType::Integer && type != FieldType::SmallInt && type != FieldType::AutoInc)
            return {};
        key << Field::toStorage(FieldDef{f->FieldName(), type, f->Size(), f->Required()},
                                values[k]);
        // A null follows the matcher's rule for blanks, which a jump by key would not apply.
        if (key.back().isNull())
            return {};
    }
    return key;
}
} // namespace

bool DataSet::Locate(const QString& keyFields, const QVariantList& values, LocateOptions options)
{
    requireBrowse();
    // on a table's key, through its order rather than reading every row before the match
    if (auto* t = qobject_cast<Table*>(this); t && options == 0 && !UpdatesPending())
        if (const QVariantList key = orderKey(*t, keyFields, values); !key.isEmpty())
            return t->FindKey(key);
    // The scan begins at the first row, not at the current one. When nothing matches all rows have
    // been read, but the cursor has not moved.
    const auto matches = keyMatcher(keyFields, values, options, "Locate");
    for (int i = 0;; ++i) {
        if (!rows_.ensure(i))
            return false;
        if (matches(*rows_.at(i))) {
            doScroll(i);
            return true;
        }
    }
}

QVariant DataSet::Lookup(const QString& keyFields, const QVariantList& values,
                         const QString& resultFields)
{
    requireActive();
    // Result fields are resolved before the search, so an unknown name throws even when no row
    // would match.
    std::vector<Field*> results;
    for (const QString& r : resultFields.split(u';', Qt::SkipEmptyParts))
        results.push_back(FieldByName(r.trimmed()));
    // The cursor stays where it is and an open edit is left alone, unlike in Locate.
    const Row* found = lookupRow(keyFields, values);
    if (!found)
        return {};
    const Row& r = *found;
    // One result field gives its plain value, several give a list in the order asked for, and no
    // match gives an empty QVariant.
    if (results.size() == 1)
        return outward(*results[0], r.values[size_t(results[0]->Index())]);
    QVariantList out;
    for (Field* f : results)
        out << outward(*f, r.values[size_t(f->Index())]);
    return out;
}

// The first row in the window's order that matches, as a scan from the top finds it; rows are
// read only until it is found.
const DataSet::Row* DataSet::lookupRow(const QString& keyFields, const QVariantList& values)
{
    // Built first because it loads the head; the positions put into an index below must not shift
    // afterwards.
    const auto matches = keyMatcher(keyFields, values, 0, "Lookup");
    LookupIndex probe;
    QVariantList want;
    bool indexable = true;
    for (const QString& n : keyFields.split(u';', Qt::SkipEmptyParts)) {
        const Field* f = FieldByName(n.trimmed());
        // a calculated key may change in place; an empty value also matches empty text
        indexable = indexable && f->Index() < dataFieldCount_;
        probe.fields.push_back(f->Index());
        want << Field::toStorage(f->def_, values[int(probe.fields.size()) - 1]);
        indexable = indexable && !want.back().isNull();
    }
    // Keys the index cannot answer for are searched row by row from the top.
    if (!indexable) {
        for (int i = 0;; ++i) {
            if (!rows_.ensure(i))
                return nullptr;
            if (matches(*rows_.at(i)))
                return rows_.at(i).get();
        }
    }
    LookupIndex* ix = nullptr;
    // Indexes are told apart by the key text as written, so another spelling of the same fields
    // gets an index of its own.
    for (const auto& l : lookupIndexes_)
        if (l->keyFields == keyFields)
            ix = l.get();
    if (!ix) {
        // The one created first is dropped, however recently it was used.
        if (lookupIndexes_.size() >= 4) // a few look-ups per dataset
            lookupIndexes_.erase(lookupIndexes_.begin());
        lookupIndexes_.push_back(std::make_unique<LookupIndex>());
        ix = lookupIndexes_.back().get();
        ix->keyFields = keyFields;
        // A generation that cannot equal the present one, so the test below sets the new index up
        // like an outdated one.
        ix->generation = rows_.generation() + 1;
    }
    // Rows that changed, moved or went make the stored positions worthless, and so do key fields
    // that now sit at other indexes. The index starts again from row 0.
    if (ix->generation != rows_.generation() || ix->fields != probe.fields) {
        ix->fields = probe.fields;
        ix->buckets.clear();
        ix->indexed = 0;
        ix->generation = rows_.generation();
    }
    size_t h = 0;
    for (const QVariant& v : want)
        h = qHashMulti(h, hashValue(v));
    // Buckets list positions in rising order, and the rows not indexed yet all come later, so the
    // first match here is also the first in the window.
    if (const auto it = ix->buckets.find(h); it != ix->buckets.end())
        for (int at : it->second)
            if (matches(*rows_.at(at)))
                return rows_.at(at).get();
    // Goes on where the last search stopped. With 200 rows indexed and the match at position 350,
    // rows 200 to 350 are added and indexed ends at 351.
    for (;; ++ix->indexed) {
        if (!rows_.ensure(ix->indexed))
            return nullptr;
        const Row& r = *rows_.at(ix->indexed);
        const size_t rh = ix->hashRow(r);
        ix->buckets[rh].push_back(ix->indexed);
        if (rh == h && matches(r)) {
            // The matching row is already in its bucket; without this step the next search would
            // enter it a second time.
            ++ix->indexed;
            return &r;
        }
    }
}

// ---------------------------------------------------------------- filters

void DataSet::SetFilter(const Filter& filter)
{
    filter_ = filter;
    // A filter that is not switched on is just stored. One in effect changes the rows, so they are
    // read again from the first.
    if (Active() && filtered_)
        reopenKeepingPosition(false);
}

void DataSet::SetFiltered(bool on)
{
    if (on == filtered_)
        return;
    filtered_ = on;
    // Switching an empty filter on or off changes no row, so nothing is reopened.
    if (Active() && !filter_.IsEmpty())
        reopenKeepingPosition(false);
}

// ---------------------------------------------------------------- default hooks

bool DataSet::rowMatches(const std::vector<QVariant>& values) const
{
    if (!filtered_ || filter_.IsEmpty())
        return true;
    // The filter's values are brought to the stored form, so that they compare with the row's
    // values like for like.
    return filter_.matches([&](const QString& f) { return storedValue(f, values); },
                           [&](const QString& f, const QVariant& v) {
                               return Field::toStorage(FieldByName(f)->def_, v);
                           });
}

int DataSet::compareRows(const std::vector<QVariant>&, const std::vector<QVariant>&) const
{
    // No order of its own: every pair of rows counts as equal.
    return 0;
}

void DataSet::writeInsert(std::vector<QVariant>&, qint64&)
{
    throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(Name()));
}

void DataSet::writeUpdate(qint64&, const std::vector<QVariant>&, const std::vector<QVariant>&)
{
    throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(Name()));
}

void DataSet::writeDelete(qint64, const std::vector<QVariant>&)
{
    throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(Name()));
}

void DataSet::writeDeletes(const std::vector<rix::db::ChangeTarget::StoredRow>& rows)
{
    // One row at a time, in the order given.
    for (const auto& [rowId, original] : rows)
        writeDelete(rowId, *original);
}

std::vector<int> DataSet::keyFieldIndexes() const
{
    return {};
}

void DataSet::lockRow(qint64) {}
void DataSet::unlockRow(qint64) {}
void DataSet::initNewRecord() {}

// ---------------------------------------------------------------- editing

void DataSet::CheckBrowseMode()
{
    requireActive();
    if (edit_.editing()) {
        emit updateRecord(); // a control may still hold the only change
        // Asked after the signal, since a control may just have written its value. An untouched
        // new record is cancelled and so leaves no row.
        if (edit_.modified())
            Post();
        else
            Cancel();
    }
}

EditState::Step DataSet::prepare(EditState::Move move)
{
    using Step = EditState::Step;
    for (;;) {
        // edit_ decides what a move needs from the state, the read-only flag and whether there is
        // a current record. Finishing or cancelling changes that state, so the question is put
        // again until the answer is a refusal or a step for the caller. If the post inside
        // FinishFirst throws, the new move is given up.
        const Step step = edit_.next(move, readOnly_, current_ >= 0 && current_ < rows_.size());
        switch (step) {
        case Step::FinishFirst:
            CheckBrowseMode();
            continue;
        case Step::CancelFirst:
            Cancel();
            continue;
        case Step::RefuseClosed:
            throw DatabaseError(
                QStringLiteral("%1: Cannot perform this operation on a closed dataset")
                    .arg(Name()));
        case Step::RefuseReadOnly:
            throw DatabaseError(
                QStringLiteral("%1: Cannot modify a read-only dataset").arg(Name()));
        case Step::RefuseEmpty:
            throw DatabaseError(
                QStringLiteral("%1: Cannot perform this operation on an empty dataset")
                    .arg(Name()));
        default:
            return step;
        }
    }
}

void DataSet::Insert()
{
    startInsert(false);
}

void DataSet::startInsert(bool append)
{
    if (prepare(EditState::Move::Insert) != EditState::Step::Go)
        return;
    if (BeforeInsert)
        BeforeInsert(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    // The record goes in at the current row, or at 0 when there is none. current_ itself does not
    // move, so Cancel returns to the same record.
    edit_.startInsert(append ? EditState::AtEnd : std::max(current_, 0), fields_.size());
    try {
        initNewRecord();
        if (OnNewRecord)
            OnNewRecord(*this);
        calcValues(edit_.values());
    } catch (...) {
        // If the defaults or the handler throw, the insert ends here and the dataset does not stay
        // in the insert state.
        edit_.finish();
        throw;
    }
    // Defaults filled in above do not count as a change, so leaving the record without typing
    // anything cancels it.
    edit_.setModified(false);
    emitRecordChanged(nullptr);
    if (AfterInsert)
        AfterInsert(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::Append()
{
    requireBrowse();
    // The rest of the table is not read for it: the new record shows after the rows read,
    // and the post puts it in its place in the order.
    startInsert(true);
}

void DataSet::Edit()
{
    switch (prepare(EditState::Move::Edit)) {
    case EditState::Step::InsertInstead:
        Insert();
        return;
    case EditState::Step::Go:
        break;
    default:
        return;
    }
    if (BeforeEdit)
        BeforeEdit(*this);
    RowPtr row = rows_.at(current_);
    qint64 locked = 0;
    // A cached edit writes nothing yet and a row without an id is not in the file, so neither
    // takes a lock; 0 says so.
    if (!cachedUpdates_ && row->rowId != 0) {
        // Locked before the state changes: when lockRow throws, the dataset is still browsing.
        lockRow(row->rowId);
        locked = row->rowId;
    }
    edit_.startEdit(row, locked);
    if (AfterEdit)
        AfterEdit(*this);
}

// The rows are read only up to the new place; a row just written (rowId) is not read twice.
int DataSet::insertPosition(const std::vector<QVariant>& values, qint64 rowId)
{
    // The place may lie before the window, and a position counted without those rows would be
    // wrong.
    loadHead();
    return rows_.orderedPosition(values, rowId);
}

void DataSet::postCore()
{
    const bool inserting = edit_.inserting();
    std::vector<QVariant>& values = edit_.values();
    // Checked before anything is written, so a missing value leaves the edit open for correction.
    // AutoInc fields may be null here.
    for (int i = 0; i < dataFieldCount_; ++i) {
        const Field& f = *fields_[size_t(i)];
        if (f.Required() && f.DataType() != FieldType::AutoInc && values[size_t(i)].isNull())
            throw RequiredFieldError(f.FieldName());
    }
    // The rows before a keyed jump are read up to the window's first row as it is stored:
    // before a cached edit gives that row its new values.
    loadHead();
    if (cachedUpdates_) {
        if (inserting) {
            RowPtr row = std::make_shared<Row>();
            row->uid = rows_.newBookmark();
            row->values = values;
            // The row has no id yet, so its new bookmark is what identifies it.
            changes_.cache(row, UpdateStatus::Inserted);
            edit_.setRow(row);
        } else {
            // Must come before the values are replaced two lines down, while the row still holds
            // the old ones for the change set to take.
            changes_.cache(edit_.row(), UpdateStatus::Modified);
            rows_.rowsChanging();
            edit_.row()->values = values;
        }
        return;
    }
    // The row takes its place among the rows afterwards: read past its place before the
    // write, or a cursor reading on after it would meet the written row a second time.
    rows_.readPast(values);
    // Retry runs the write again, Abort throws AbortError, and any other action passes the error
    // on. When it leaves by a throw the edit is still open. Errors that are not a DatabaseError do
    // not reach the handler.
    for (;;) {
        try {
            if (inserting) {
                qint64 rowId = 0;
                // values and rowId go by reference, so the hook can hand back the new row's id and
                // what the file filled in.
                writeInsert(values, rowId);
                RowPtr row = std::make_shared<Row>();
                row->rowId = rowId;
                row->uid = rows_.bookmarkFor(rowId);
                edit_.setRow(row);
            } else {
                qint64 rowId = edit_.row()->rowId;
                // The row still holds its values from before the edit; Post overwrites them after
                // this returns.
                writeUpdate(rowId, values, edit_.row()->values);
                rows_.setRowId(*edit_.row(), rowId);
            }
            return;
        } catch (const DatabaseError& e) {
            if (!OnPostError)
                throw;
            DataAction action = DataAction::Fail;
            OnPostError(*this, e, action);
            if (action == DataAction::Abort)
                throw AbortError();
            if (action != DataAction::Retry)
                throw;
        }
    }
}

void DataSet::releaseLock()
{
    if (const qint64 id = edit_.takeLock())
        unlockRow(id);
}

void DataSet::Post()
{
    if (prepare(EditState::Move::Post) != EditState::Step::Go)
        return;
    // Comes before BeforePost, so the handler sees what a control was still holding.
    emit updateRecord();
    if (BeforePost)
        BeforePost(*this);
    const bool inserting = edit_.inserting();
    // A throw from here skips the rest of Post, so the lock and the working values stay for
    // another try.
    postCore();
    loadHead(); // the rows move: the window must be whole first
    RowPtr row = edit_.row();
    rows_.rowsChanging();
    row->values = std::move(edit_.values());
    calcValues(row->values);
    // the row takes its place in the order
    if (!inserting) {
        // The new values may sort elsewhere, so the row is taken out before its place is looked
        // for. A row at 2 that now belongs behind the one at 5 goes in at 5, because the others
        // have moved up by one.
        const int at = rows_.find(row->uid);
        if (at >= 0)
            rows_.erase(at);
    }
    const int pos = insertPosition(row->values, cachedUpdates_ ? 0 : row->rowId);
    rows_.insert(pos, row);
    releaseLock();
    // The cursor is placed before the edit ends, so listeners to the state change already find the
    // posted row.
    placeCursor(pos);
    edit_.finish();
    checkWindow();
    emitDataSetChanged();
    if (AfterPost)
        AfterPost(*this);
}

void DataSet::Cancel()
{
    if (prepare(EditState::Move::Cancel) != EditState::Step::Go)
        return;
    if (BeforeCancel)
        BeforeCancel(*this);
    releaseLock();
    edit_.finish();
    // A position past the last row falls back to it, or to -1 when there are no rows, which then
    // makes eof_ true.
    if (current_ >= rows_.size())
        current_ = rows_.size() - 1;
    eof_ = current_ < 0;
    emitRecordChanged(nullptr);
    if (AfterCancel)
        AfterCancel(*this);
}

void DataSet::Delete()
{
    switch (prepare(EditState::Move::Delete)) {
    // The record has no row to delete, so dropping the working values is all there is to do.
    case EditState::Step::CancelInstead:
        Cancel();
        return;
    case EditState::Step::Go:
        break;
    default:
        return;
    }
    // Before current_ is used below, since it shifts it.
    loadHead();
    if (BeforeDelete)
        BeforeDelete(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    // This shared pointer keeps the row alive after it is erased from the window.
    RowPtr row = rows_.at(current_);
    if (cachedUpdates_) {
        changes_.cache(row, UpdateStatus::Deleted);
    } else {
        lockRow(row->rowId);
        // The lock is released on both ways out, and the row leaves the window only after the
        // write went through.
        try {
            writeDelete(row->rowId, row->values);
        } catch (...) {
            unlockRow(row->rowId);
            throw;
        }
        unlockRow(row->rowId);
    }
    rows_.erase(current_);
    // The next row slides into the same position, or is read in if it was not yet. Only when none
    // follows does the cursor step back: deleting position 4 of five rows makes 3 current.
    if (current_ >= rows_.size() && !rows_.ensure(current_))
        current_ = rows_.size() - 1;
    eof_ = rows_.empty();
    bof_ = current_ <= 0;
    emitDataSetChanged();
    if (AfterDelete)
        AfterDelete(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

// ---------------------------------------------------------------- change set

void DataSet::SetCachedUpdates(bool on)
{
    if (on == cachedUpdates_)
        return;
    // ApplyUpdates does nothing while the mode is off, so switching it off now would strand the
    // changes.
    if (!on && UpdatesPending())
        throw DatabaseError(QStringLiteral("%1: Cached updates are pending").arg(Name()));
    cachedUpdates_ = on;
}

bool DataSet::UpdatesPending() const
{
    // A delete recorded as a condition has rows that changes_ does not know of, so both are asked.
    return !changes_.empty() || pending_;
}

UpdateStatus DataSet::GetUpdateStatus() const
{
    return changes_.status(GetBookmark());
}

void DataSet::ForEachChange(const ChangeVisitor& visit) const
{
    changes_.forEach(visit);
}

bool DataSet::sameKey(const std::vector<QVariant>& a, const std::vector<QVariant>& b) const
{
    // Without key fields the loop finds no difference, and any two rows count as having the same
    // key.
    for (const int k : keyFieldIndexes())
        if (detail::compareValues(a[size_t(k)], b[size_t(k)]) != 0)
            return false;
    return true;
}

bool DataSet::insertFills() const
{
    for (int i = 0; i < dataFieldCount_; ++i)
        if (fields_[size_t(i)]->DataType() == FieldType::AutoInc)
            return true;
    return false;
}

void DataSet::applyChangesInTransaction()
{
    // Cleared at the start, so the flag does not carry over from an attempt that failed.
    pendingWritten_ = false;
    // Must run before the change set is written, because deleteRows uses pendingWritten_ to leave
    // out rows the condition has already deleted.
    if (pending_)
        writePending();
    changes_.write(*this);
    db_->applied(this);
}

void DataSet::writePending()
{
    const PendingDelete& p = *pending_;
    // By the condition alone only when it deletes no row the set still holds or shows, and
    // the change set's deletes of the rows it covers are then its own.
    bool byCondition = true;
    // The number of rows the condition should delete: with 900 unread rows and 40 that the set
    // deletes under the same condition, 940.
    int expected = p.unread;
    changes_.forEachStored([&](UpdateStatus s, qint64 rowId, const std::vector<QVariant>& stored) {
        // Rows with ids beyond the recorded last one, or whose stored values do not match, are
        // outside the condition's reach.
        if (rowId <= 0 || rowId > p.lastRowId || !p.test(stored))
            return;
        if (s == UpdateStatus::Deleted)
            ++expected;
        else
            byCondition = false;
    });
    // A row in view can match without being held, such as an edited one that RevertRecord put back
    // to its stored values. It must survive, so the condition alone will not do.
    for (int i = 0; byCondition && i < rows_.size(); ++i) {
        const Row& row = *rows_.at(i);
        if (row.rowId > 0 && row.rowId <= p.lastRowId && !changes_.holds(row.rowId) &&
            p.test(row.values))
            byCondition = false;
    }
    // a row the set shows or holds is never the condition's
    std::set<qint64> shown;
    if (!byCondition)
        for (int i = 0; i < rows_.size(); ++i)
            shown.insert(rows_.at(i)->rowId);
    // The last argument names the rows to spare, for the case where the condition cannot stand
    // alone.
    pendingWritten_ = writePendingDelete(p, byCondition, expected, [&](qint64 rowId) {
        return shown.count(rowId) || changes_.holds(rowId);
    });
}

void DataSet::deleteRows(const std::vector<StoredRow>& rows)
{
    if (!pendingWritten_) {
        writeDeletes(rows);
        return;
    }
    // Rows the condition has already removed are left out, so they are not deleted a second time.
    std::vector<StoredRow> rest;
    for (const StoredRow& r : rows)
        if (!deletedByCondition(r.first, *r.second))
            rest.push_back(r);
    if (rest.size() == 1)
        writeDelete(rest.front().first, *rest.front().second);
    else if (!rest.empty())
        writeDeletes(rest);
}

void DataSet::clearPending()
{
    pending_.reset();
    pendingShown_ = false;
    pendingWritten_ = false;
}

bool DataSet::recordPendingDelete(const Filter&, PendingDelete&)
{
    // False means the delete cannot be kept as a condition, and DeleteWhere then reads and tests
    // every row.
    return false;
}

bool DataSet::writePendingDelete(const PendingDelete&, bool, int,
                                 const std::function<bool(qint64)>&)
{
    throw DatabaseError(QStringLiteral("%1: No pending clean-up").arg(Name()));
}

void DataSet::readingRowsOf(const QString& where, const QVariantList& binds)
{
    // Both the condition's text and its bound values must agree with the recorded ones.
    pendingShown_ = pending_ && pending_->shownWhere == where && pending_->shownBinds == binds;
}

void DataSet::commitChanges()
{
    // inserted rows keep their bookmarks; they now have their row ids too
    rows_.rowsChanging();
    // Each new id goes through rows_.setRowId rather than straight into the row, so that rows_
    // takes part in the change.
    changes_.settle(dataFieldCount_,
                    [this](RowBuffer::Row& row, qint64 rowId) { rows_.setRowId(row, rowId); });
    rows_.changed(); // inserted rows took the values the file gave them (a counter's key)
    clearPending();
    emitDataSetChanged();
}

void DataSet::ApplyUpdates()
{
    requireActive();
    // An open edit is posted into the change set first and so is applied with the rest.
    CheckBrowseMode();
    if (!cachedUpdates_ || !UpdatesPending())
        return;
    // One transaction covers the recorded condition and all cached changes; a throw on the way
    // skips the Commit.
    Transaction t(*db_);
    applyChangesInTransaction();
    t.Commit();
}

int DataSet::DeleteWhere(const Filter& filter)
{
    requireBrowse();
    if (readOnly_)
        throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(Name()));
    if (!cachedUpdates_)
        throw DatabaseError(QStringLiteral("%1: Cached updates are required").arg(Name()));
    // The fields the filter names are looked up and its values converted once, not once per
    // row: the test of ten thousand rows was mostly look-ups. An unknown field is refused
    // here, so the set stays as it was.
    const Filter::RowTest matches =
        filter.rowTest([this](const QString& f) { return FieldByName(f)->Index(); },
                       [this](const QString& f, const QVariant& v) {
                           return Field::toStorage(FieldByName(f)->def_, v);
                       });
    loadHead();
    // the rows not read yet stay unread when the file can count them
    const std::optional<int> unread = startPendingDelete(filter, matches);
    std::vector<bool> gone;
    std::vector<RowPtr> deleted;
    // each row is tested as it is read, while it is at hand
    const auto test = [&](int i) {
        const RowPtr& row = rows_.at(i);
        const bool match = matches(row->values);
        // gone gets one entry per row in window order, which eraseMarked relies on.
        gone.push_back(match);
        if (match)
            deleted.push_back(row);
    };
    for (int i = 0; i < rows_.size(); ++i)
        test(i);
    // Rows read here go through the same test and extend gone. They are left unread when the
    // condition already accounts for them.
    if (!unread)
        rows_.readAll(test);
    const int count = int(deleted.size());
    eraseToFirst(gone, count, std::move(deleted));
    // With 30 matching rows in the window and 970 unread ones covered by the condition, the result
    // is 1000.
    return count + unread.value_or(0);
}

std::optional<int> DataSet::startPendingDelete(const Filter& filter, const Filter::RowTest& matches)
{
    // One condition can be pending at a time, and with every row read there is nothing to save.
    if (pending_ || rows_.allRead())
        return std::nullopt;
    PendingDelete p;
    p.test = matches;
    if (!recordPendingDelete(filter, p))
        return std::nullopt;
    // the file's rows it covers that the set holds or shows, by their values as stored
    int held = 0;
    bool stale = false;
    changes_.forEachStored([&](UpdateStatus, qint64 rowId, const std::vector<QVariant>& stored) {
        // A stored row without a usable id cannot be set against the recorded range, so the count
        // is given up and the rows are read instead.
        stale = stale || rowId <= 0;
        if (rowId > 0 && rowId <= p.lastRowId && matches(stored))
            ++held;
    });
    for (int i = 0; !stale && i < rows_.size(); ++i) {
        const Row& row = *rows_.at(i);
        // A row without an id is expected when it is a cached insert; anything else makes the
        // count unreliable.
        if (row.rowId <= 0)
            stale = changes_.status(row.uid) != UpdateStatus::Inserted;
        else if (!changes_.holds(row.rowId) && row.rowId <= p.lastRowId && matches(row.values))
            ++held;
    }
    // With 1000 rows covered and 30 of them held or shown, 970 are unread. A negative result means
    // the counts do not agree, and the caller reads the rows.
    const int unread = p.covered - held;
    if (stale || unread < 0)
        return std::nullopt;
    // With 0 nothing is recorded, yet the caller still learns that no further row needs reading.
    if (unread > 0) {
        p.unread = unread;
        pending_ = std::move(p);
        pendingShown_ = true; // the cursor reads on over the same rows
    }
    return unread;
}

int DataSet::ForgetRows(const QSet<qint64>& rowIds)
{
    requireBrowse();
    // Forgetting takes rows out of the window without writing or recording a delete, and is
    // refused while changes wait.
    if (UpdatesPending())
        throw DatabaseError(QStringLiteral("%1: Changes pending").arg(Name()));
    loadHead();
    std::vector<bool> gone(size_t(rows_.size()), false);
    int count = 0;
    if (!rowIds.isEmpty()) {
        // the ids' range first: most held rows are outside it, and the test is cheaper than
        // the set's
        const auto [lo, hi] = std::minmax_element(rowIds.cbegin(), rowIds.cend());
        const qint64 low = *lo, high = *hi;
        for (int i = 0; i < rows_.size(); ++i) {
            const qint64 id = rows_.at(i)->rowId;
            if (id != 0 && id >= low && id <= high && rowIds.contains(id)) {
                gone[size_t(i)] = true;
                ++count;
            }
        }
    }
    // The empty list keeps the change set out of it.
    eraseToFirst(gone, count, {});
    return count;
}

void DataSet::eraseToFirst(const std::vector<bool>& gone, int count, std::vector<RowPtr> deleted)
{
    if (BeforeScroll)
        BeforeScroll(*this);
    if (count > 0) {
        if (!deleted.empty())
            changes_.cacheDeleted(std::move(deleted));
        rows_.eraseMarked(gone);
    }
    // When every row read so far was erased, this reads on to the next one left.
    const bool any = rows_.ensure(0);
    current_ = any ? 0 : -1;
    bof_ = true;
    eof_ = !any;
    checkWindow();
    // The scroll is reported in any case, the change of rows only when some went.
    if (count > 0)
        emitDataSetChanged();
    emitScrolled();
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::RevertRecord()
{
    requireActive();
    if (edit_.editing())
        Cancel();
    if (current_ < 0 || current_ >= int(rows_.size()))
        return;
    RowPtr row = rows_.at(current_);
    rows_.rowsChanging();
    // The change set undoes the row's change and tells what it was. An unmodified row ends the
    // call with the cursor in place.
    const UpdateStatus was = changes_.revert(row);
    if (was == UpdateStatus::Unmodified)
        return;
    const bool inserted = was == UpdateStatus::Inserted;
    rows_.erase(current_);
    int pos = current_;
    // An inserted row just disappears. Any other is recalculated from its restored values and put
    // back in order, after it was erased so that it is not compared with itself.
    if (!inserted) {
        calcValues(row->values);
        pos = insertPosition(row->values); // back where its stored key puts it
        rows_.insert(pos, row);
    } else if (pos >= int(rows_.size())) {
        // The last row went, so the one before it becomes current, or -1 when none is left.
        pos = int(rows_.size()) - 1;
    }
    current_ = pos;
    eof_ = rows_.empty();
    bof_ = current_ <= 0;
    emitDataSetChanged();
    emitScrolled();
    if (AfterScroll && current_ >= 0)
        AfterScroll(*this);
}

void DataSet::CancelUpdates()
{
    if (!Active()) {
        // A closed dataset has no rows to show again, so dropping the changes is enough.
        changes_.clear();
        clearPending();
        return;
    }
    if (edit_.editing())
        Cancel();
    if (!UpdatesPending())
        return;
    changes_.clear();
    clearPending(); // the rows it hid show again
    // Reads the file again, which brings deleted rows and old values back, and returns to the same
    // row if it is still there.
    reopenKeepingPosition(true);
}

} // namespace rix::db
