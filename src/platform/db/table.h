#pragma once
// A table of the catalogue as a dataset: ordered by its primary key, a named index or a
// field list; ranges on the leading index fields; detail of a master dataset.
#include "platform/db/dataset.h"
#include <QPointer>

namespace rix::db
{

class Table : public DataSet
{
    Q_OBJECT
public:
    explicit Table(QObject* parent = nullptr);
    Table(Database* db, const QString& tableName, QObject* parent = nullptr);
    ~Table() override;

    // "Debprs.DB", "debprs" and "DEBPRS" name the same table; may be set at run time
    // while the table is closed.
    void SetTableName(const QString& name);
    QString TableName() const { return tableName_; }
    const TableDef& Definition() const; // throws TableMissingError when not in the catalogue

    // Order: a named index of the definition, or a field list "Dagboekkode;Boekjaar";
    // neither means the primary key. Setting one clears the other; an open table re-reads.
    void SetIndexName(const QString& name);
    QString IndexName() const { return indexName_; }
    void SetIndexFieldNames(const QString& fields);
    QString IndexFieldNames() const { return indexFieldNames_; }
    QStringList IndexFields() const; // the fields of the active order

    // Keyed search on the leading fields of the active order. FindKey needs an exact match;
    // FindNearest stops at the first row at or after the values (the last row when none).
    bool FindKey(const QVariantList& values);
    void FindNearest(const QVariantList& values);

    // Range on the leading fields of the active order, start and end included and compared
    // as keys. Fewer values than index fields bound only the leading ones.
    void SetRange(const QVariantList& startValues, const QVariantList& endValues);
    void CancelRange();
    bool HasRange() const { return rangeActive_; }

    // Master-detail: the detail shows the rows whose leading order fields equal the master's
    // current MasterFields ("Dagboekkode;Boekjaar;Periode"). A new detail record gets the
    // master's values. An inactive master shows every row.
    void SetMasterSource(DataSet* master);
    DataSet* MasterSource() const { return master_; }
    void SetMasterFields(const QString& fields);
    QString MasterFields() const { return masterFields_; }

    // Record locks on edit (shared per-company tables; on by default, off for work tables).
    void SetRecordLocks(bool on) { recordLocks_ = on; }

    // A record's post or delete reaches its row only while the row still holds every value
    // this table read there or last wrote there (an amount in an SQLite file to a
    // ten-thousandth, an empty value as empty): a row another workstation changed or deleted
    // meanwhile is refused with RowChangedError in the same statement, and nothing is written.
    // On by default; a change set (whose unit of work compares what it holds) and a work table
    // are found by id and key only.
    void SetWriteAsRead(bool on) { writeAsRead_ = on; }
    bool WriteAsRead() const { return writeAsRead_; }

    // Table-level operations through the table's database.
    bool Exists() const;
    void CreateTable();
    void DeleteTable();
    void EmptyTable();

protected:
    void prepareFields() override;
    SelectSpec buildSelect() override;
    bool rowMatches(const std::vector<QVariant>& values) const override;
    int compareRows(const std::vector<QVariant>& a, const std::vector<QVariant>& b) const override;
    void writeInsert(std::vector<QVariant>& values, qint64& rowId) override;
    void writeUpdate(qint64& rowId, const std::vector<QVariant>& values,
                     const std::vector<QVariant>& original) override;
    void writeDelete(qint64 rowId, const std::vector<QVariant>& original) override;
    void writeDeletes(const std::vector<rix::db::ChangeTarget::StoredRow>& rows) override;
    std::vector<int> keyFieldIndexes() const override;
    void lockRow(qint64 rowId) override;
    void unlockRow(qint64 rowId) override;
    void initNewRecord() override;
    void checkCanOpen() override;
    std::optional<SelectSpec> resumeSelect(const std::vector<QVariant>& lastValues,
                                           qint64 lastRowId) override;
    void afterClose() override;
    bool recordPendingDelete(const Filter& filter, PendingDelete& pending) override;
    bool writePendingDelete(const PendingDelete& pending, bool byCondition, int expected,
                            const std::function<bool(qint64)>& kept) override;

private:
    struct OrderField {
        int index;
        bool noCase;
        bool desc;
    };
    const std::vector<OrderField>& order() const;
    mutable std::vector<OrderField> orderCache_;
    mutable bool orderValid_ = false;
    QString column(const QString& field) const;
    // An order field and its bound value as compared in SQL (case folded when noCase).
    QString keyColumn(const OrderField& o) const;
    QString keyValue(const OrderField& o) const;
    QString orderClause() const;
    // The conditions on the rows the table shows (range, master link, filter) for these master
    // values, their values appended to binds.
    QStringList shownWhere(const QVariantList& master, QVariantList& binds) const;
    // The file's rows in a pending clean-up's condition with row ids up to upTo (0: all):
    // their count and digest (PendingDelete), and the file's highest row id, in one statement.
    struct CoveredRows {
        int count = 0;
        QByteArray digest;
        qint64 lastRowId = 0;
    };
    CoveredRows coveredRows(const PendingDelete& pending, qint64 upTo);
    QString physicalName() const;
    // WHERE for the stored row a write means (its values as read: original), with its binds:
    // its id and key, or every value (everyValue, or a table without a key).
    QString storedRow(qint64 rowId, const std::vector<QVariant>& original, QVariantList& binds,
                      bool everyValue = false) const;
    // The fields that with its id identify a stored row: its key, or every field (everyValue,
    // or a table without a key).
    std::vector<int> identifyingFields(bool everyValue) const;
    // An edit's record lock that went with a broken server connection is taken again (a
    // holder elsewhere: RecordLockedError); true when it was, so the write then finds the row
    // only as it was read.
    bool retakeLostLock(qint64 rowId);
    int compareKey(const std::vector<QVariant>& values, const QVariantList& key, int count) const;
    QVariantList masterValues() const;
    int seekKey(const QVariantList& values, int n);
    bool windowAt(const QVariantList& values, int n, bool exact);
    SelectSpec buildSelectWith(const QString& extra, const QVariantList& extraBinds);
    QString keyTuple(int n, const char* op, const char* descOp, const QVariantList& values,
                     QVariantList& binds) const;
    void masterChanged();
    void connectMaster();

    QString tableName_;
    mutable const TableDef* def_ = nullptr;
    QString indexName_;
    QString indexFieldNames_;
    bool rangeActive_ = false;
    QVariantList rangeStart_, rangeEnd_;
    QPointer<DataSet> master_;
    QVariantList lastMasterValues_;
    const TableDef* preparedFor_ = nullptr;
    QString masterFields_;
    QMetaObject::Connection masterConn_[5];
    bool recordLocks_ = true;
    bool writeAsRead_ = true;
    bool comparesEveryValue() const;
    struct Statements;
    std::unique_ptr<Statements> stmts_;
};

} // namespace rix::db
