#pragma once
// Datasets: a cursor over rows of a table or query with a current record, states, events
// and an optional change set (cached updates). Rows are read from SQL as they are needed
// and kept in a buffer; ranges, master links and filters become WHERE clauses with bound
// values.
//
// Observers (the data sources of the ui layer) connect to the Qt signals; program code
// uses the event members (BeforePost, AfterScroll, ...), which run first.
#include "platform/db/changeset.h"
#include "platform/db/editstate.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/filter.h"
#include "platform/db/rowbuffer.h"
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace rix::db
{

class Database;
class DataSet;

// What an OnPostError handler asks for after an error on Post.
enum class DataAction { Fail, Abort, Retry };

enum LocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using LocateOptions = unsigned;

using DataSetEvent = std::function<void(DataSet&)>;
using PostErrorEvent = std::function<void(DataSet&, const DatabaseError&, DataAction&)>;

class DataSet : public QObject, private RowSource, private ChangeTarget
{
    Q_OBJECT
public:
    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    // ---- connection and life cycle
    void SetDatabase(Database* db);
    Database* GetDatabase() const { return db_; }
    void Open();
    void Close();
    bool Active() const { return edit_.active(); }
    void SetActive(bool active) { active ? Open() : Close(); }
    DataSetState State() const { return edit_.state(); }
    // Re-reads the rows, keeping the current record when it still exists.
    void Refresh();

    // ---- navigation
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty();
    int RecordCount();
    // Rows read so far, counted as RecordCount counts them; a grid reads on as it scrolls
    // instead of reading the whole result at once.
    int RowsRead() const;
    bool AllRowsRead() const;
    // Reads up to count more rows; false when there were none left.
    bool ReadMoreRows(int count);
    // 1-based number of the current record; 0 when there is none.
    int RecNo() const;
    // While inserting: the record number the new record will show at; 0 otherwise.
    int InsertRecNo() const;
    void SetRecNo(int recNo);
    Bookmark GetBookmark() const;
    void GotoBookmark(Bookmark b);
    bool BookmarkValid(Bookmark b);

    // ---- fields
    Field* FieldByName(const QString& name) const; // throws FieldNotFoundError
    Field* FindField(const QString& name) const;   // nullptr when absent
    int FieldCount() const { return int(fields_.size()); }
    Field* FieldAt(int i) const { return fields_[size_t(i)].get(); }
    QStringList FieldNames() const;
    // Calculated and lookup fields are added before Open.
    Field* AddCalculatedField(const FieldDef& def);
    Field* AddLookupField(const FieldDef& def, const QString& keyFields, DataSet* lookupDataSet,
                          const QString& lookupKeyFields, const QString& lookupResultField);
    // Value of a field in any buffered row (grids draw rows that are not current).
    QVariant ValueAt(int recNo, int fieldIndex);

    // ---- editing
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Posts when editing: the step before anything moves the cursor.
    void CheckBrowseMode();
    bool Modified() const { return edit_.modified(); }
    bool CanModify() const { return !ReadOnly(); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool r) { readOnly_ = r; }

    // ---- searching
    bool Locate(const QString& keyFields, const QVariantList& values, LocateOptions options = 0);
    bool Locate(const QString& keyField, const QVariant& value, LocateOptions options = 0)
    {
        return Locate(keyField, QVariantList{value}, options);
    }
    // The result field(s) of the first row whose key fields equal the values, without moving
    // the cursor; null when there is none. Several result fields ("a;b") give a QVariantList.
    QVariant Lookup(const QString& keyFields, const QVariantList& values,
                    const QString& resultFields);
    QVariant Lookup(const QString& keyField, const QVariant& value, const QString& resultFields)
    {
        return Lookup(keyField, QVariantList{value}, resultFields);
    }

    // ---- filters
    void SetFilter(const Filter& filter);
    const Filter& GetFilter() const { return filter_; }
    void SetFiltered(bool on);
    bool Filtered() const { return filtered_; }

    // ---- change set (cached updates)
    void SetCachedUpdates(bool on);
    bool CachedUpdates() const { return cachedUpdates_; }
    bool UpdatesPending() const;
    UpdateStatus GetUpdateStatus() const;
    // Writes the change set in one transaction (or in the caller's running transaction):
    // deletes first, then key changes (renumbered lines, swapped keys) in an order without
    // passing collisions, then the rest, and empties it. All or nothing: on failure nothing is
    // written and the change set stays.
    void ApplyUpdates();
    void CancelUpdates();
    // Deletes every row the dataset shows that matches the filter into the change set, in one
    // pass over the rows in memory: no re-read, no per-row events (BeforeDelete, AfterDelete),
    // one dataSetChanged. The cursor goes to the first row. Needs cached updates; the number
    // of rows deleted. On a SQLite table whose held rows are still the file's as read, the
    // rows not read yet are not read: the condition stays pending (they never show, the save
    // deletes them first, CancelUpdates takes it back) and they are counted in the file.
    // ForEachChange does not visit them.
    int DeleteWhere(const Filter& filter);
    // Stored rows the caller deleted in the file with a statement of its own: the held rows
    // with these row ids leave the window without a write, the other held rows stay as read
    // (no re-read, as after a save), and the cursor goes to the first row. Needs an empty
    // change set; the number of rows that left.
    int ForgetRows(const QSet<qint64>& rowIds);
    // The current record back to its stored values (a cached insert disappears); edits in
    // progress are cancelled first.
    void RevertRecord();
    // Every row of the change set: its status, its values as stored (empty for an insert)
    // and as changed (data fields in field order). Sums over a table add these to a query.
    using ChangeVisitor = ChangeSet::Visitor;
    void ForEachChange(const ChangeVisitor& visit) const;

    // ---- observers
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // ---- events
    DataSetEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    DataSetEvent BeforeInsert, AfterInsert, OnNewRecord;
    DataSetEvent BeforeEdit, AfterEdit;
    DataSetEvent BeforePost, AfterPost;
    DataSetEvent BeforeCancel, AfterCancel;
    DataSetEvent BeforeDelete, AfterDelete;
    DataSetEvent BeforeScroll, AfterScroll;
    DataSetEvent OnCalcFields;
    PostErrorEvent OnPostError;

    // A name for messages ("DebiteurenTabel").
    QString Name() const { return objectName(); }
    void SetName(const QString& n) { setObjectName(n); }

signals:
    // Open, close, refresh, new range or filter: the whole row set changed.
    void dataSetChanged();
    // The current record moved.
    void scrolled();
    // A field of the current record changed (field is nullptr for the whole record).
    void recordChanged(rix::db::Field* field);
    void stateChanged(rix::db::DataSetState state);
    // Before a post: controls write what is still pending in them into the fields.
    void updateRecord();

protected:
    // ---- what Table and Query provide
    using SelectSpec = rix::db::SelectSpec;
    virtual void prepareFields() = 0;     // create fields_ (data fields)
    virtual SelectSpec buildSelect() = 0; // the rows to show
    virtual bool rowMatches(const std::vector<QVariant>& values) const; // for change-set rows
    virtual int compareRows(const std::vector<QVariant>& a, const std::vector<QVariant>& b) const;
    virtual void writeInsert(std::vector<QVariant>& values, qint64& rowId);
    // rowId: the row's id, and afterwards its new one (a key that is the row id changed)
    virtual void writeUpdate(qint64& rowId, const std::vector<QVariant>& values,
                             const std::vector<QVariant>& original);
    virtual void writeDelete(qint64 rowId, const std::vector<QVariant>& original);
    // Several deletes of a change set at once; by default one writeDelete each.
    virtual void writeDeletes(const std::vector<rix::db::ChangeTarget::StoredRow>& rows);
    // The fields of the unique key writes must not collide on (none: no such key).
    virtual std::vector<int> keyFieldIndexes() const;
    virtual void lockRow(qint64 rowId);
    virtual void unlockRow(qint64 rowId);
    virtual void initNewRecord(); // master link values of a detail
    virtual void checkCanOpen() {}
    // The rows after the given row in the active order (a stopped cursor reads on there);
    // nullopt when rows cannot be found again by key (a query): its cursor is read whole
    // before a write instead.
    virtual std::optional<SelectSpec> resumeSelect(const std::vector<QVariant>& lastValues,
                                                   qint64 lastRowId);
    virtual void afterClose() {}

    // A clean-up whose rows were not all read (see DeleteWhere): its test, the rows it covers
    // as SQL (the rows the set showed, and the condition), the highest row id the file had
    // among them (a row written later is never covered) and how many it covers that the set
    // did not hold.
    struct PendingDelete {
        Filter::RowTest test;
        QString shownWhere; // the rows the set showed
        QVariantList shownBinds;
        QString where; // those and the condition
        QVariantList binds;
        qint64 lastRowId = 0;
        int covered = 0;   // the file's rows in where
        QByteArray digest; // of their row ids and keys (a table without a key: every value)
        int unread = 0;
    };
    // Fills in the SQL and the file's count of a clean-up; false when the held rows cannot be
    // shown to be the file's as read (then every row is read and tested, as on a server).
    virtual bool recordPendingDelete(const Filter& filter, PendingDelete& pending);
    // The pending clean-up, first in the save's transaction, refused ("Record/Key deleted.")
    // when since its rows were read a row it covers went, left its condition or changed its
    // key (a table without a key: any value), or another row up to its highest id came in.
    // byCondition: by its condition alone, and exactly expected rows must go (true); otherwise
    // by the ids of the rows it covers that kept(rowId) does not keep (false).
    virtual bool writePendingDelete(const PendingDelete& pending, bool byCondition, int expected,
                                    const std::function<bool(qint64)>& kept);
    // A (re)read starts over the rows where selects: they hide the pending clean-up's rows
    // only when they are the rows it was recorded over.
    void readingRowsOf(const QString& where, const QVariantList& binds);
    const std::optional<PendingDelete>& pendingDelete() const { return pending_; }

    void requireActive() const;
    void requireBrowse();
    void clearFields();
    void addDataField(const FieldDef& def);
    void reopenKeepingPosition(bool keepPosition);
    void emitDataSetChanged();
    // Row values in the active order (read as needed); nullptr past the last row.
    const std::vector<QVariant>* loadedRow(int index);
    int loadedCount() const { return rows_.size(); }
    // Makes the row at index current, with the scroll events.
    void moveTo(int index);
    bool cursorPending() const { return rows_.cursorPending(); }
    bool headPending() const { return rows_.headPending(); }
    // Restarts reading at the rows `select` selects (the first row at or after a key) when
    // accept takes the first of them; the rows before are read only when something needs
    // them (Prior, RecNo, Locate, ...). Otherwise nothing changes.
    bool startWindow(const SelectSpec& select,
                     const std::function<bool(const std::vector<QVariant>&)>& accept);
    void loadHead();
    void checkWindow() const;
    // The rows gone marks leave the window (those in deleted are cached as deletes), and the
    // cursor goes to the first row, with the scroll events of a move.
    void eraseToFirst(const std::vector<bool>& gone, int count,
                      std::vector<RowBuffer::RowPtr> deleted);
    QVariant storedValue(const QString& field, const std::vector<QVariant>& values) const;

    Database* db_ = nullptr;
    Filter filter_;
    bool filtered_ = false;
    bool readOnly_ = false;

private:
    friend class Field;
    friend class Database;
    using Row = RowBuffer::Row;
    using RowPtr = RowBuffer::RowPtr;

    // ---- what the row buffer reads through
    Database* rowDatabase() const override { return db_; }
    QString rowSourceName() const override { return Name(); }
    int rowDataFields() const override { return dataFieldCount_; }
    int rowValueCount() const override { return int(fields_.size()); }
    FieldType rowFieldType(int index) const override { return fields_[size_t(index)]->DataType(); }
    void computeRow(std::vector<QVariant>& values) override { calcValues(values); }
    SelectSpec selectRows() override { return buildSelect(); }
    std::optional<SelectSpec> selectRowsAfter(const std::vector<QVariant>& lastValues,
                                              qint64 lastRowId) override
    {
        return resumeSelect(lastValues, lastRowId);
    }
    int compareRowValues(const std::vector<QVariant>& a,
                         const std::vector<QVariant>& b) const override
    {
        return compareRows(a, b);
    }
    bool rowHidden(const std::vector<QVariant>& values, qint64 rowId) override
    {
        return pendingShown_ && rowId > 0 && rowId <= pending_->lastRowId && pending_->test(values);
    }

    const QVariant& currentValue(int index) const;
    void setCurrentValue(int index, const QVariant& v);
    void finishCursor();
    void suspendCursor();
    void loadRows();
    void placeCursor(int index);
    void doScroll(int index);
    // The test a row must pass to match key fields with values (Locate and Lookup).
    std::function<bool(const Row&)> keyMatcher(const QString& keyFields, const QVariantList& values,
                                               LocateOptions options, const char* what);
    // Look-ups by the same key fields, row after row (a look-up field of another dataset):
    // the rows read, by key, emptied whenever the rows change.
    struct LookupIndex;
    std::vector<std::unique_ptr<LookupIndex>> lookupIndexes_;
    const Row* lookupRow(const QString& keyFields, const QVariantList& values);
    bool hasCalcFields() const;
    int insertPosition(const std::vector<QVariant>& values, qint64 rowId = 0);
    void postCore();
    void emitScrolled();
    void emitRecordChanged(Field* f);
    int dataFieldCount_ = 0;

    std::vector<std::unique_ptr<Field>> fields_;
    QHash<QString, int> fieldIndex_; // lower-case name -> index
    // the names asked so far: callers ask the same few names, the same strings, row after
    // row, so a name is found by its text's address before it is hashed or folded
    struct AskedField {
        QString name; // keeps the text, and so its address, alive
        int index;
    };
    mutable std::vector<AskedField> askedFields_;
    // The rows read, in the active order (the window's invariants: rowbuffer.h). With a change
    // set every row is read: the file's rows merged with the cached ones. In browse state
    // current_ is -1 or an index into them.
    RowBuffer rows_;
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    bool cachedUpdates_ = false;
    int disableCount_ = 0;
    bool pendingChange_ = false;
    // the current record's state and edit buffer
    EditState edit_;
    // Runs what a move needs first (a post or cancel) and refuses what it may not do;
    // returns the step the move takes then.
    EditState::Step prepare(EditState::Move move);
    void startInsert(bool append);
    void releaseLock();

    // the cached updates (its invariants: changeset.h); its rows are rows of the window
    ChangeSet changes_;
    std::optional<PendingDelete> pending_;
    bool pendingShown_ = false;   // the cursor reads the rows it was recorded over
    bool pendingWritten_ = false; // by its condition, in the running save
    // the rows a pending clean-up covers are the file's as read: its count, nothing read
    std::optional<int> startPendingDelete(const Filter& filter, const Filter::RowTest& matches);
    void writePending();
    void clearPending();
    // a delete of the change set the pending clean-up's condition already made
    bool deletedByCondition(qint64 rowId, const std::vector<QVariant>& stored) const
    {
        return pendingWritten_ && rowId > 0 && rowId <= pending_->lastRowId &&
               pending_->test(stored);
    }
    // ---- what the change set writes through
    void insertRow(std::vector<QVariant>& values, qint64& rowId) override
    {
        writeInsert(values, rowId);
    }
    void updateRow(qint64& rowId, const std::vector<QVariant>& values,
                   const std::vector<QVariant>& original) override
    {
        writeUpdate(rowId, values, original);
    }
    void deleteRow(qint64 rowId, const std::vector<QVariant>& original) override
    {
        if (!deletedByCondition(rowId, original))
            writeDelete(rowId, original);
    }
    void deleteRows(const std::vector<StoredRow>& rows) override;
    bool sameKey(const std::vector<QVariant>& a, const std::vector<QVariant>& b) const override;
    bool insertFills() const override;
    // the database settles the change set when the transaction it was written in ends
    void applyChangesInTransaction();
    void commitChanges();
    void forgetAppliedRows()
    {
        changes_.forgetWritten();
        pendingWritten_ = false;
    }
    void calcValues(std::vector<QVariant>& values);
};

} // namespace rix::db
