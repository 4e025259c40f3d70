#include "platform/db/dataset.h"
#include "platform/db/backend.h"
#include "platform/db/changeorder.h"
#include "platform/db/database.h"
#include "platform/db/values.h"
#include <QMetaMethod>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <set>

namespace rix::db
{

struct DataSet::Row {
    Bookmark uid = 0;
    qint64 rowId = 0;
    std::vector<QVariant> values;
};

struct DataSet::Cursor {
    QSqlQuery query;
    SelectSpec select;
    bool hasRowId = false;
    // Stopped before a write: the next read starts again after the last row read.
    bool suspended = false;
    bool readAny = false;
    std::vector<QVariant> lastValues;
    qint64 lastRowId = 0;
    // On a server: the size of the chunk read last, and its rows still to come (-1: the
    // query is read whole).
    int chunkRows = 0;
    int chunkLeft = -1;
};

constexpr int FirstChunkRows = 64;
constexpr int MaxChunkRows = 8192;

namespace
{
const QVariant NullValue;

// The value a caller sees from Lookup: dates and flags in their C++ form.
QVariant outward(const Field& f, const QVariant& stored)
{
    if (stored.isNull())
        return {};
    switch (f.DataType()) {
    case FieldType::Date:
        return QDate::fromString(stored.toString().left(10), Qt::ISODate);
    case FieldType::DateTime:
        return QDateTime::fromString(stored.toString(), Qt::ISODate);
    case FieldType::Logical:
        return stored.toLongLong() != 0;
    default:
        return stored;
    }
}
} // namespace

DataSet::DataSet(QObject* parent) : QObject(parent) {}

DataSet::~DataSet()
{
    if (db_)
        db_->unregisterDataSet(this);
}

void DataSet::SetDatabase(Database* db)
{
    if (db == db_)
        return;
    if (Active())
        Close();
    if (db_)
        db_->unregisterDataSet(this);
    db_ = db;
    if (db_)
        db_->registerDataSet(this);
}

// ---------------------------------------------------------------- signals

// Signals go out only when someone listens: a long run posts many rows.
#define RIX_LISTENED(signal)                                                                       \
    [this] {                                                                                       \
        static const QMetaMethod m = QMetaMethod::fromSignal(signal);                              \
        return isSignalConnected(m);                                                               \
    }()

void DataSet::emitDataSetChanged()
{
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
    if ((state_ == DataSetState::Edit || state_ == DataSetState::Insert) && f &&
        f->Kind() == FieldKind::Data && hasCalcFields())
        calcValues(editValues_);
    if (disableCount_ > 0)
        pendingChange_ = true;
    else if (RIX_LISTENED(&DataSet::recordChanged))
        emit recordChanged(f);
}

void DataSet::setState(DataSetState s)
{
    if (state_ == s)
        return;
    state_ = s;
    if (disableCount_ > 0)
        pendingChange_ = true;
    else if (RIX_LISTENED(&DataSet::stateChanged))
        emit stateChanged(s);
}

void DataSet::DisableControls()
{
    ++disableCount_;
}

void DataSet::EnableControls()
{
    if (disableCount_ == 0)
        return;
    if (--disableCount_ == 0 && pendingChange_) {
        pendingChange_ = false;
        emit stateChanged(state_);
        emit dataSetChanged();
    }
}

// ---------------------------------------------------------------- fields

void DataSet::clearFields()
{
    // calculated and lookup fields stay (defined once by the owner), data fields go
    std::vector<std::unique_ptr<Field>> kept;
    for (auto& f : fields_)
        if (f->Kind() != FieldKind::Data)
            kept.push_back(std::move(f));
    fields_.clear();
    fieldIndex_.clear();
    dataFieldCount_ = 0;
    for (auto& f : kept) {
        f->index_ = int(fields_.size());
        fieldIndex_.insert(f->FieldName().toLower(), f->index_);
        fields_.push_back(std::move(f));
    }
}

void DataSet::addDataField(const FieldDef& def)
{
    // data fields come first; calculated fields move behind them
    auto field = std::make_unique<Field>(this, dataFieldCount_, def, FieldKind::Data);
    fields_.insert(fields_.begin() + dataFieldCount_, std::move(field));
    ++dataFieldCount_;
    fieldIndex_.clear();
    for (size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->index_ = int(i);
        fieldIndex_.insert(fields_[i]->FieldName().toLower(), int(i));
    }
}

Field* DataSet::AddCalculatedField(const FieldDef& def)
{
    if (Active())
        throw DatabaseError(
            QStringLiteral("%1: Cannot perform this operation on an open dataset").arg(Name()));
    auto field = std::make_unique<Field>(this, int(fields_.size()), def, FieldKind::Calculated);
    Field* f = field.get();
    fieldIndex_.insert(def.name.toLower(), f->index_);
    fields_.push_back(std::move(field));
    return f;
}

Field* DataSet::AddLookupField(const FieldDef& def, const QString& keyFields,
                               DataSet* lookupDataSet, const QString& lookupKeyFields,
                               const QString& lookupResultField)
{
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
    auto it = fieldIndex_.constFind(name);
    if (it == fieldIndex_.constEnd())
        it = fieldIndex_.constFind(name.toLower());
    return it == fieldIndex_.constEnd() ? nullptr : fields_[size_t(*it)].get();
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
    return int(fields_.size()) > dataFieldCount_ || static_cast<bool>(OnCalcFields);
}

void DataSet::calcValues(std::vector<QVariant>& values)
{
    if (!hasCalcFields())
        return;
    std::vector<QVariant>* saved = calcValues_;
    const DataSetState savedState = state_;
    calcValues_ = &values;
    state_ = DataSetState::CalcFields;
    try {
        for (size_t i = size_t(dataFieldCount_); i < fields_.size(); ++i) {
            Field& f = *fields_[i];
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
            if (blank)
                continue;
            const QVariant r =
                f.LookupDataSet->Lookup(f.LookupKeyFields, keys, f.LookupResultField);
            values[i] = Field::toStorage(f.def_, r);
        }
        if (OnCalcFields)
            OnCalcFields(*this);
    } catch (...) {
        calcValues_ = saved;
        state_ = savedState;
        throw;
    }
    calcValues_ = saved;
    state_ = savedState;
}

const QVariant& DataSet::currentValue(int index) const
{
    const size_t i = size_t(index);
    switch (state_) {
    case DataSetState::CalcFields:
        return calcValues_ ? (*calcValues_)[i] : NullValue;
    case DataSetState::Edit:
    case DataSetState::Insert:
        return editValues_[i];
    case DataSetState::Browse:
        if (current_ >= 0 && current_ < int(rows_.size()))
            return rows_[size_t(current_)]->values[i];
        return NullValue;
    case DataSetState::Inactive:
        break;
    }
    return NullValue;
}

void DataSet::setCurrentValue(int index, const QVariant& v)
{
    const size_t i = size_t(index);
    if (state_ == DataSetState::CalcFields && calcValues_)
        (*calcValues_)[i] = v;
    else if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        editValues_[i] = v;
}

QVariant DataSet::storedValue(const QString& field, const std::vector<QVariant>& values) const
{
    return values[size_t(FieldByName(field)->Index())];
}

QVariant DataSet::ValueAt(int recNo, int fieldIndex)
{
    if (!Active())
        return {};
    loadHead();
    if (!ensureRow(recNo - 1))
        return {};
    if (state_ == DataSetState::Edit && recNo - 1 == current_)
        return editValues_[size_t(fieldIndex)];
    return rows_[size_t(recNo - 1)]->values[size_t(fieldIndex)];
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
    requireActive();
    CheckBrowseMode();
}

void DataSet::Open()
{
    if (Active())
        return;
    if (!db_ || !db_->Connected())
        throw DatabaseError(QStringLiteral("%1: Database not open").arg(Name()));
    if (BeforeOpen)
        BeforeOpen(*this);
    checkCanOpen();
    prepareFields();
    loadRows();
    current_ = -1;
    bof_ = true;
    eof_ = !ensureRow(0);
    if (!eof_)
        current_ = 0;
    setState(DataSetState::Browse);
    if (AfterOpen)
        AfterOpen(*this);
    emitDataSetChanged();
    if (AfterScroll && !eof_)
        AfterScroll(*this);
}

void DataSet::Close()
{
    if (!Active())
        return;
    if (BeforeClose)
        BeforeClose(*this);
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
        if (lockedRowId_ != 0) {
            try {
                unlockRow(lockedRowId_);
            } catch (...) {
            }
            lockedRowId_ = 0;
        }
        editValues_.clear();
        editRow_.reset();
    }
    cursor_.reset();
    rows_.clear();
    changes_.clear();
    appliedInserts_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
    setState(DataSetState::Inactive);
    afterClose();
    if (AfterClose)
        AfterClose(*this);
    emitDataSetChanged();
}

void DataSet::execCursor(Cursor& cursor, const SelectSpec& select)
{
    QSqlQuery& q = cursor.query;
    q = QSqlQuery(db_->connection());
    // A server connection runs one statement at a time, so a cursor there takes its rows
    // whole; a table's rows come in chunks (growing as more are read), each starting after
    // the last row of the one before, so a big table is not read to show its first rows.
    const bool server = Backend::onServer();
    q.setForwardOnly(!server);
    // the server's numeric as text, so money reads exactly
    if (server)
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    QString sql = select.sql;
    cursor.chunkLeft = -1;
    if (server && select.hasRowId) {
        cursor.chunkRows =
            cursor.chunkRows == 0 ? FirstChunkRows : std::min(cursor.chunkRows * 2, MaxChunkRows);
        cursor.chunkLeft = cursor.chunkRows;
        sql += QStringLiteral(" LIMIT %1").arg(cursor.chunkRows);
    }
    if (!q.prepare(Backend::current().adaptSql(sql)))
        db_->raise(q.lastError(), Name());
    for (int i = 0; i < select.binds.size(); ++i)
        q.bindValue(i, Backend::toDriver(select.binds[i]));
    if (!q.exec())
        db_->raise(q.lastError(), Name());
}

std::unique_ptr<DataSet::Cursor> DataSet::openCursor(const SelectSpec& select)
{
    auto cursor = std::make_unique<Cursor>();
    cursor->hasRowId = select.hasRowId;
    cursor->select = select;
    execCursor(*cursor, select);
    return cursor;
}

std::optional<DataSet::SelectSpec> DataSet::resumeSelect(const std::vector<QVariant>&, qint64)
{
    return std::nullopt;
}

void DataSet::suspendCursor()
{
    if (!cursor_ || cursor_->suspended)
        return;
    if (cursor_->hasRowId && (!cursor_->readAny || resumeSelect(cursor_->lastValues, 0))) {
        cursor_->query.finish();
        cursor_->query = QSqlQuery();
        cursor_->suspended = true;
        return;
    }
    fetchAll(); // rows that cannot be found again by key are read now
}

void DataSet::resumeCursor()
{
    Cursor& c = *cursor_;
    c.suspended = false;
    if (!c.readAny) {
        execCursor(c, c.select);
        return;
    }
    const std::optional<SelectSpec> rest = resumeSelect(c.lastValues, c.lastRowId);
    execCursor(c, rest ? *rest : c.select);
}

void DataSet::loadRows()
{
    SelectSpec select = buildSelect(); // may refuse (unknown field) before anything changes
    cursor_.reset();
    rows_.clear();
    headPending_ = false;
    cursor_ = openCursor(select);
    if (changes_.empty())
        return; // rows are read as the cursor needs them

    // With a change set the rows of the file and the rows in memory are merged in order.
    std::map<qint64, Bookmark> changedIds;
    for (const auto& [b, c] : changes_)
        if (c.rowId != 0)
            changedIds.emplace(c.rowId, b);
    std::vector<RowPtr> merged;
    while (fetchOne()) {
        RowPtr r = rows_.back();
        rows_.pop_back();
        if (!changedIds.count(r->rowId))
            merged.push_back(r);
    }
    for (auto& [b, c] : changes_) {
        if (c.status == UpdateStatus::Deleted)
            continue;
        if (rowMatches(c.row->values)) {
            calcValues(c.row->values);
            merged.push_back(c.row);
        }
    }
    std::stable_sort(merged.begin(), merged.end(), [this](const RowPtr& a, const RowPtr& b) {
        return compareRows(a->values, b->values) < 0;
    });
    rows_ = std::move(merged);
}

bool DataSet::fetchOne()
{
    if (!cursor_)
        return false;
    if (cursor_->suspended)
        resumeCursor();
    QSqlQuery& q = cursor_->query;
    bool more = q.next();
    if (!more && !q.lastError().isValid() && cursor_->chunkLeft == 0) {
        // a whole chunk was read: the next one starts after its last row
        if (const std::optional<SelectSpec> rest =
                resumeSelect(cursor_->lastValues, cursor_->lastRowId)) {
            execCursor(*cursor_, *rest);
            more = q.next();
        }
    }
    if (!more) {
        if (q.lastError().isValid()) {
            const QSqlError e = q.lastError();
            cursor_.reset();
            db_->raise(e, Name());
        }
        cursor_.reset();
        return false;
    }
    if (cursor_->chunkLeft > 0)
        --cursor_->chunkLeft;
    auto row = std::make_shared<Row>();
    const int offset = cursor_->hasRowId ? 1 : 0;
    if (cursor_->hasRowId)
        row->rowId = q.value(0).toLongLong();
    row->values.resize(fields_.size());
    for (int i = 0; i < dataFieldCount_; ++i) {
        QVariant v = q.value(i + offset);
        if (!v.isNull())
            row->values[size_t(i)] =
                Backend::fromDriver(std::move(v), fields_[size_t(i)]->DataType());
    }
    cursor_->readAny = true;
    cursor_->lastRowId = row->rowId;
    cursor_->lastValues.assign(row->values.begin(), row->values.begin() + dataFieldCount_);
    // a stored row keeps its bookmark across re-reads: its row id
    row->uid = row->rowId != 0 ? row->rowId : -(nextBookmark_++);
    if (hasCalcFields())
        calcValues(row->values);
    rows_.push_back(std::move(row));
    return true;
}

void DataSet::fetchAll()
{
    while (fetchOne()) {
    }
}

void DataSet::finishCursor()
{
    fetchAll();
}

bool DataSet::ensureRow(int index)
{
    if (index < 0)
        return false;
    while (int(rows_.size()) <= index)
        if (!fetchOne())
            return false;
    return true;
}

void DataSet::reopenKeepingPosition(bool keepPosition)
{
    if (!Active())
        return;
    CheckBrowseMode();
    qint64 rowId = 0;
    Bookmark uid = 0;
    const int oldIndex = current_;
    if (keepPosition && current_ >= 0 && current_ < int(rows_.size())) {
        rowId = rows_[size_t(current_)]->rowId;
        uid = rows_[size_t(current_)]->uid;
    }
    // rows held by the change set keep their identity
    loadRows();
    int target = -1;
    if (keepPosition && (rowId != 0 || uid != 0)) {
        for (int i = 0;; ++i) {
            if (!ensureRow(i))
                break;
            const Row& r = *rows_[size_t(i)];
            if ((rowId != 0 && r.rowId == rowId) || (rowId == 0 && r.uid == uid)) {
                target = i;
                break;
            }
        }
        if (target < 0 && oldIndex >= 0) {
            fetchAll();
            target = std::min(oldIndex, int(rows_.size()) - 1);
        }
    }
    if (target < 0)
        target = ensureRow(0) ? 0 : -1;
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
    return ensureRow(index) ? &rows_[size_t(index)]->values : nullptr;
}

void DataSet::moveTo(int index)
{
    if (ensureRow(index))
        doScroll(index);
}

bool DataSet::startWindow(const SelectSpec& select,
                          const std::function<bool(const std::vector<QVariant>&)>& accept)
{
    std::vector<RowPtr> oldRows = std::move(rows_);
    std::unique_ptr<Cursor> oldCursor = std::move(cursor_);
    rows_.clear();
    cursor_ = openCursor(select);
    if (fetchOne() && accept(rows_.front()->values)) {
        current_ = -1;
        headPending_ = true;
        return true;
    }
    rows_ = std::move(oldRows);
    cursor_ = std::move(oldCursor);
    return false;
}

// Reads the rows before the window from the start, then puts the window behind them.
void DataSet::loadHead()
{
    if (!headPending_)
        return;
    headPending_ = false;
    std::vector<RowPtr> window = std::move(rows_);
    std::unique_ptr<Cursor> rest = std::move(cursor_);
    rows_.clear();
    cursor_ = openCursor(buildSelect());
    // The head ends where the window begins: past the window's first key (its first row may
    // have been deleted by another dataset meanwhile). A row the window holds already (moved
    // before it by another dataset) stays where the window shows it.
    std::set<qint64> inWindow;
    for (const RowPtr& r : window)
        if (r->rowId != 0)
            inWindow.insert(r->rowId);
    while (fetchOne()) {
        if (window.empty())
            continue;
        const Row& r = *rows_.back();
        if (compareRows(r.values, window.front()->values) > 0) {
            rows_.pop_back();
            break;
        }
        if (inWindow.count(r.rowId))
            rows_.pop_back();
    }
    cursor_.reset();
    const int head = int(rows_.size());
    for (RowPtr& r : window)
        rows_.push_back(std::move(r));
    cursor_ = std::move(rest);
    if (current_ >= 0)
        current_ += head;
    if (state_ == DataSetState::Insert && insertAt_ >= 0)
        insertAt_ += head; // the new record keeps its place among the rows
    checkWindow();
}

void DataSet::checkWindow() const
{
#ifndef QT_NO_DEBUG
    std::set<qint64> ids;
    for (const RowPtr& r : rows_)
        Q_ASSERT_X(r->rowId == 0 || ids.insert(r->rowId).second, "DataSet",
                   "a row shows twice in the window");
    Q_ASSERT_X(state_ != DataSetState::Browse || (current_ >= -1 && current_ < int(rows_.size())) ||
                   (current_ == -1 && rows_.empty()),
               "DataSet", "current record outside the window");
#endif
}

void DataSet::placeCursor(int index)
{
    current_ = index;
    bof_ = false;
    eof_ = false;
}

void DataSet::First()
{
    requireBrowse();
    if (BeforeScroll)
        BeforeScroll(*this);
    if (headPending_)
        loadRows(); // cheaper than reading the rows before the window
    const bool any = ensureRow(0);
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
    fetchAll();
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
    if (ensureRow(current_ + 1)) {
        doScroll(current_ + 1);
    } else {
        eof_ = true;
    }
}

void DataSet::Prior()
{
    requireBrowse();
    if (bof_)
        return;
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
    if (distance < 0)
        loadHead();
    int target = current_ + distance;
    int moved;
    if (distance > 0) {
        while (target > current_ && !ensureRow(target))
            --target;
        moved = target - current_;
        if (moved == 0) {
            eof_ = true;
            return 0;
        }
        doScroll(target);
        if (moved < distance)
            eof_ = true;
    } else {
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
    if (state_ == DataSetState::Insert)
        return false;
    return !Active() || !ensureRow(0);
}

int DataSet::RecordCount()
{
    requireActive();
    loadHead();
    fetchAll();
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
    return !Active() || (!headPending_ && !cursor_);
}

bool DataSet::ReadMoreRows(int count)
{
    if (!Active())
        return false;
    loadHead();
    int read = 0;
    while (read < count && fetchOne())
        ++read;
    return read > 0;
}

int DataSet::RecNo() const
{
    if (!Active() || current_ < 0)
        return 0;
    const_cast<DataSet*>(this)->loadHead();
    return current_ + 1;
}

int DataSet::InsertRecNo() const
{
    return state_ == DataSetState::Insert ? insertAt_ + 1 : 0;
}

void DataSet::SetRecNo(int recNo)
{
    requireBrowse();
    loadHead();
    if (recNo < 1 || !ensureRow(recNo - 1))
        return;
    if (recNo - 1 != current_)
        doScroll(recNo - 1);
}

Bookmark DataSet::GetBookmark() const
{
    if (!Active() || current_ < 0 || current_ >= int(rows_.size()))
        return 0;
    return rows_[size_t(current_)]->uid;
}

int DataSet::findRow(Bookmark b) const
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i]->uid == b)
            return int(i);
    return -1;
}

bool DataSet::BookmarkValid(Bookmark b)
{
    if (!Active() || b == 0)
        return false;
    loadHead();
    if (findRow(b) >= 0)
        return true;
    fetchAll();
    return findRow(b) >= 0;
}

void DataSet::GotoBookmark(Bookmark b)
{
    requireBrowse();
    loadHead();
    int i = findRow(b);
    if (i < 0) {
        fetchAll();
        i = findRow(b);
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
    const QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw DatabaseError(
            QStringLiteral("%1: %2 needs one value per field").arg(Name(), QLatin1String(what)));
    loadHead();
    std::vector<int> idx;
    QVariantList want;
    for (int i = 0; i < names.size(); ++i) {
        Field* f = FieldByName(names[i].trimmed());
        idx.push_back(f->Index());
        want << Field::toStorage(f->def_, values[i]);
    }
    const bool noCase = options & loCaseInsensitive;
    const bool partial = options & loPartialKey;
    return [idx, want, noCase, partial](const Row& r) {
        for (size_t k = 0; k < idx.size(); ++k) {
            const QVariant& have = r.values[size_t(idx[k])];
            const QVariant& w = want[int(k)];
            if (w.isNull()) {
                if (!(have.isNull() ||
                      (have.typeId() == QMetaType::QString && have.toString().isEmpty())))
                    return false;
                continue;
            }
            if (partial && w.typeId() == QMetaType::QString) {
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

bool DataSet::Locate(const QString& keyFields, const QVariantList& values, LocateOptions options)
{
    requireBrowse();
    const auto matches = keyMatcher(keyFields, values, options, "Locate");
    for (int i = 0;; ++i) {
        if (!ensureRow(i))
            return false;
        if (matches(*rows_[size_t(i)])) {
            doScroll(i);
            return true;
        }
    }
}

QVariant DataSet::Lookup(const QString& keyFields, const QVariantList& values,
                         const QString& resultFields)
{
    requireActive();
    const auto matches = keyMatcher(keyFields, values, 0, "Lookup");
    std::vector<Field*> results;
    for (const QString& r : resultFields.split(u';', Qt::SkipEmptyParts))
        results.push_back(FieldByName(r.trimmed()));
    for (int i = 0;; ++i) {
        if (!ensureRow(i))
            return {};
        const Row& r = *rows_[size_t(i)];
        if (!matches(r))
            continue;
        if (results.size() == 1)
            return outward(*results[0], r.values[size_t(results[0]->Index())]);
        QVariantList out;
        for (Field* f : results)
            out << outward(*f, r.values[size_t(f->Index())]);
        return out;
    }
}

// ---------------------------------------------------------------- filters

void DataSet::SetFilter(const Filter& filter)
{
    filter_ = filter;
    if (Active() && filtered_)
        reopenKeepingPosition(false);
}

void DataSet::SetFiltered(bool on)
{
    if (on == filtered_)
        return;
    filtered_ = on;
    if (Active() && !filter_.IsEmpty())
        reopenKeepingPosition(false);
}

// ---------------------------------------------------------------- default hooks

bool DataSet::rowMatches(const std::vector<QVariant>& values) const
{
    if (!filtered_ || filter_.IsEmpty())
        return true;
    return filter_.matches([&](const QString& f) { return storedValue(f, values); },
                           [&](const QString& f, const QVariant& v) {
                               return Field::toStorage(FieldByName(f)->def_, v);
                           });
}

int DataSet::compareRows(const std::vector<QVariant>&, const std::vector<QVariant>&) const
{
    return 0;
}

void DataSet::writeInsert(std::vector<QVariant>&, qint64&)
{
    throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(Name()));
}

void DataSet::writeUpdate(qint64, const std::vector<QVariant>&, const std::vector<QVariant>&)
{
    throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(Name()));
}

void DataSet::writeDelete(qint64, const std::vector<QVariant>&)
{
    throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(Name()));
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
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
        emit updateRecord(); // a control may still hold the only change
        if (modified_)
            Post();
        else
            Cancel();
    }
}

void DataSet::Insert()
{
    requireBrowse();
    if (readOnly_)
        throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(Name()));
    if (BeforeInsert)
        BeforeInsert(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    insertAt_ = appending_ ? int(rows_.size()) : (current_ < 0 ? 0 : current_);
    editValues_.assign(fields_.size(), QVariant());
    editRow_.reset();
    setState(DataSetState::Insert);
    modified_ = false;
    try {
        initNewRecord();
        if (OnNewRecord)
            OnNewRecord(*this);
        calcValues(editValues_);
    } catch (...) {
        editValues_.clear();
        setState(DataSetState::Browse);
        throw;
    }
    modified_ = false;
    emitRecordChanged(nullptr);
    if (AfterInsert)
        AfterInsert(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::Append()
{
    requireBrowse();
    fetchAll();
    appending_ = true;
    try {
        Insert();
    } catch (...) {
        appending_ = false;
        throw;
    }
    appending_ = false;
}

void DataSet::Edit()
{
    requireActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return;
    if (readOnly_)
        throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(Name()));
    if (current_ < 0 || current_ >= int(rows_.size())) {
        Insert();
        return;
    }
    if (BeforeEdit)
        BeforeEdit(*this);
    RowPtr row = rows_[size_t(current_)];
    if (!cachedUpdates_ && row->rowId != 0) {
        lockRow(row->rowId);
        lockedRowId_ = row->rowId;
    }
    editRow_ = row;
    editValues_ = row->values;
    modified_ = false;
    setState(DataSetState::Edit);
    if (AfterEdit)
        AfterEdit(*this);
}

int DataSet::insertPosition(const std::vector<QVariant>& values)
{
    loadHead();
    fetchAll();
    if (rows_.empty() || compareRows(values, rows_.back()->values) >= 0)
        return int(rows_.size()); // appended in order
    auto it = std::upper_bound(rows_.begin(), rows_.end(), values,
                               [this](const std::vector<QVariant>& v, const RowPtr& r) {
                                   return compareRows(v, r->values) < 0;
                               });
    return int(it - rows_.begin());
}

void DataSet::ForEachChange(const ChangeVisitor& visit) const
{
    for (const auto& [bookmark, c] : changes_)
        visit(c.status, c.original, c.row->values);
}

void DataSet::cacheChange(const RowPtr& row, UpdateStatus status)
{
    auto it = changes_.find(row->uid);
    if (it == changes_.end()) {
        Change c{status, row->rowId, {}, row, ++changeSequence_};
        if (status != UpdateStatus::Inserted)
            c.original = row->values;
        changes_.emplace(row->uid, std::move(c));
        return;
    }
    Change& c = it->second;
    if (status == UpdateStatus::Deleted) {
        if (c.status == UpdateStatus::Inserted)
            changes_.erase(it); // never reached the file
        else
            c.status = UpdateStatus::Deleted;
    }
    // a second edit of an inserted or modified row keeps its status
}

void DataSet::postCore()
{
    const bool inserting = state_ == DataSetState::Insert;
    for (int i = 0; i < dataFieldCount_; ++i) {
        const Field& f = *fields_[size_t(i)];
        if (f.Required() && f.DataType() != FieldType::AutoInc && editValues_[size_t(i)].isNull())
            throw RequiredFieldError(f.FieldName());
    }
    if (cachedUpdates_) {
        RowPtr row = inserting ? std::make_shared<Row>() : editRow_;
        if (inserting) {
            row->uid = -(nextBookmark_++);
            row->values = editValues_;
            cacheChange(row, UpdateStatus::Inserted);
            editRow_ = row;
        } else {
            cacheChange(row, UpdateStatus::Modified);
            row->values = editValues_;
        }
        return;
    }
    // The row takes its place among all rows afterwards: read them before the write, or a
    // cursor reading on after it would meet the written row a second time.
    loadHead();
    fetchAll();
    for (;;) {
        try {
            if (inserting) {
                qint64 rowId = 0;
                writeInsert(editValues_, rowId);
                editRow_ = std::make_shared<Row>();
                editRow_->rowId = rowId;
                editRow_->uid = rowId != 0 ? rowId : -(nextBookmark_++);
            } else {
                writeUpdate(editRow_->rowId, editValues_, editRow_->values);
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

void DataSet::Post()
{
    requireActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    emit updateRecord();
    if (BeforePost)
        BeforePost(*this);
    const bool inserting = state_ == DataSetState::Insert;
    postCore();
    loadHead(); // the rows move: the window must be whole first
    RowPtr row = editRow_;
    row->values = std::move(editValues_);
    calcValues(row->values);
    // the row takes its place in the order
    if (!inserting) {
        const int at = findRow(row->uid);
        if (at >= 0)
            rows_.erase(rows_.begin() + at);
    }
    const int pos = insertPosition(row->values);
    rows_.insert(rows_.begin() + pos, row);
    if (lockedRowId_ != 0) {
        const qint64 id = lockedRowId_;
        lockedRowId_ = 0;
        unlockRow(id);
    }
    editValues_.clear();
    editRow_.reset();
    modified_ = false;
    placeCursor(pos);
    setState(DataSetState::Browse);
    checkWindow();
    emitDataSetChanged();
    if (AfterPost)
        AfterPost(*this);
}

void DataSet::Cancel()
{
    requireActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    if (BeforeCancel)
        BeforeCancel(*this);
    if (lockedRowId_ != 0) {
        const qint64 id = lockedRowId_;
        lockedRowId_ = 0;
        unlockRow(id);
    }
    editValues_.clear();
    editRow_.reset();
    modified_ = false;
    setState(DataSetState::Browse);
    if (current_ >= int(rows_.size()))
        current_ = int(rows_.size()) - 1;
    eof_ = current_ < 0;
    emitRecordChanged(nullptr);
    if (AfterCancel)
        AfterCancel(*this);
}

void DataSet::Delete()
{
    requireActive();
    if (state_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (state_ == DataSetState::Edit)
        Cancel();
    if (readOnly_)
        throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(Name()));
    if (current_ < 0 || current_ >= int(rows_.size()))
        throw DatabaseError(
            QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(Name()));
    loadHead();
    if (BeforeDelete)
        BeforeDelete(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    RowPtr row = rows_[size_t(current_)];
    if (cachedUpdates_) {
        cacheChange(row, UpdateStatus::Deleted);
    } else {
        lockRow(row->rowId);
        try {
            writeDelete(row->rowId, row->values);
        } catch (...) {
            unlockRow(row->rowId);
            throw;
        }
        unlockRow(row->rowId);
    }
    rows_.erase(rows_.begin() + current_);
    if (current_ >= int(rows_.size()) && !ensureRow(current_))
        current_ = int(rows_.size()) - 1;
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
    if (!on && UpdatesPending())
        throw DatabaseError(QStringLiteral("%1: Cached updates are pending").arg(Name()));
    cachedUpdates_ = on;
}

bool DataSet::UpdatesPending() const
{
    return !changes_.empty();
}

UpdateStatus DataSet::GetUpdateStatus() const
{
    const Bookmark b = GetBookmark();
    auto it = changes_.find(b);
    return it == changes_.end() ? UpdateStatus::Unmodified : it->second.status;
}

bool DataSet::sameKey(const std::vector<QVariant>& a, const std::vector<QVariant>& b) const
{
    for (const int k : keyFieldIndexes())
        if (detail::compareValues(a[size_t(k)], b[size_t(k)]) != 0)
            return false;
    return true;
}

// Written in the order ChangeOrder gives: deletes, key changes without passing collisions,
// then the rest.
void DataSet::applyChangesInTransaction()
{
    appliedInserts_.clear();
    std::vector<const Change*> order;
    for (const auto& [b, c] : changes_)
        order.push_back(&c);
    std::sort(order.begin(), order.end(),
              [](const Change* a, const Change* b) { return a->sequence < b->sequence; });
    std::vector<ChangeOrder::Change> plan;
    plan.reserve(order.size());
    for (const Change* c : order) {
        const ChangeOrder::Kind kind =
            c->status == UpdateStatus::Deleted
                ? ChangeOrder::Kind::Delete
                : (c->status == UpdateStatus::Inserted ? ChangeOrder::Kind::Insert
                                                       : ChangeOrder::Kind::Update);
        plan.push_back({kind, &c->original, &c->row->values});
    }
    const auto sameKeys = [this](const std::vector<QVariant>& a, const std::vector<QVariant>& b) {
        return sameKey(a, b);
    };
    for (const ChangeOrder::Step& step : ChangeOrder::plan(plan, sameKeys)) {
        const Change* c = order[size_t(step.change)];
        switch (step.kind) {
        case ChangeOrder::Kind::Delete:
            writeDelete(c->rowId, c->original);
            break;
        case ChangeOrder::Kind::Update:
            writeUpdate(c->rowId, c->row->values, c->original);
            break;
        case ChangeOrder::Kind::Insert: {
            std::vector<QVariant> values = c->row->values;
            qint64 rowId = 0;
            writeInsert(values, rowId);
            appliedInserts_.push_back({c->row->uid, {rowId, std::move(values)}});
            break;
        }
        }
    }
    db_->applied(this);
}

void DataSet::commitChanges()
{
    for (auto& [uid, applied] : appliedInserts_) {
        auto it = changes_.find(uid);
        if (it == changes_.end())
            continue;
        RowPtr row = it->second.row;
        row->rowId = applied.first;
        for (int i = 0; i < dataFieldCount_; ++i)
            row->values[size_t(i)] = applied.second[size_t(i)];
    }
    appliedInserts_.clear();
    changes_.clear();
    emitDataSetChanged();
}

void DataSet::forgetAppliedRows()
{
    appliedInserts_.clear();
}

void DataSet::ApplyUpdates()
{
    requireActive();
    CheckBrowseMode();
    if (!cachedUpdates_ || changes_.empty())
        return;
    Transaction t(*db_);
    applyChangesInTransaction();
    t.Commit();
}

void DataSet::RevertRecord()
{
    requireActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        Cancel();
    if (current_ < 0 || current_ >= int(rows_.size()))
        return;
    RowPtr row = rows_[size_t(current_)];
    auto it = changes_.find(row->uid);
    if (it == changes_.end())
        return;
    const bool inserted = it->second.status == UpdateStatus::Inserted;
    if (!inserted)
        row->values = it->second.original;
    changes_.erase(it);
    rows_.erase(rows_.begin() + current_);
    int pos = current_;
    if (!inserted) {
        calcValues(row->values);
        pos = insertPosition(row->values); // back where its stored key puts it
        rows_.insert(rows_.begin() + pos, row);
    } else if (pos >= int(rows_.size())) {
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
        changes_.clear();
        return;
    }
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        Cancel();
    if (changes_.empty())
        return;
    changes_.clear();
    appliedInserts_.clear();
    reopenKeepingPosition(true);
}

} // namespace rix::db
