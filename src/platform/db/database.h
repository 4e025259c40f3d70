#pragma once
// A database: one SQLite file in a folder (a company folder, the template, or the company
// register's folder), opened in WAL mode with a busy timeout; or, when the process uses a
// server (Backend::useServer), the server database named after that folder. One connection
// per database per process; every dataset on it shares that connection.
#include "platform/db/catalogue.h"
#include "platform/db/filter.h"
#include "platform/sys/money.h"
#include <QList>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace rix::db
{

class Backend;
class DataSet;

// How a transaction reads. Default: on the server each statement sees what others committed
// a moment before (read committed). Snapshot: every statement of the transaction reads the
// state of its first statement, and a write to a row another workstation changed since is
// refused with TransactionConflictError (the server's repeatable read); a run that moves
// what it read reads one consistent set this way. On SQLite both hold the file's write lock
// from the start, so nothing else is written meanwhile.
enum class Isolation { Default, Snapshot };

// A record lock another workstation holds: the row and the user it names.
struct RowLock {
    qint64 rowId = 0;
    QString user;
};

// The run's session: the user name recorded with record locks.
class Session
{
public:
    // The login name of the process unless set.
    static QString UserName();
    static void SetUserName(const QString& name);
};

class Database : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* FileName = "rix.sqlite";
    // The record locks of the workstations sharing this folder (see LockRow).
    static constexpr const char* LockFileName = "rixlocks.sqlite";

    explicit Database(const QString& databaseName = {}, QObject* parent = nullptr);
    ~Database() override;

    QString DatabaseName() const { return name_; }
    // The folder of the database file. Pointing an open database at another folder closes
    // it (and every dataset on it) first; Open opens the new folder.
    void SetPath(const QString& folder);
    QString Path() const { return folder_; }
    // The database file in the folder: FileName unless set (the till product keeps its own
    // file). Setting it on an open database closes it first.
    void SetFileName(const QString& name);
    QString FilePath() const;
    // A database whose file must exist (a company, the register): Open refuses a missing,
    // incomplete, foreign or read-only file with DatabaseFileError instead of creating one.
    void SetMustExist(bool on) { mustExist_ = on; }
    bool MustExist() const { return mustExist_; }

    // Opens (creating the file when missing, unless it must exist). Throws DatabaseError
    // with the engine's text.
    void Open();
    void Close(); // closes every dataset on it first
    bool Connected() const { return open_; }
    // Counts the connections this database made; it goes up when it closes and when the next
    // action after a lost connection (ServerConnectionLostError) connects again, so statements
    // prepared on the old connection are prepared anew.
    int ConnectionNumber() const { return connectionNumber_; }

    // ---- transactions. Starting inside a running transaction nests (a savepoint), so a
    // unit of work can call code that brings its own transaction.
    // The isolation counts for the outermost start only (a nested one is a savepoint).
    void StartTransaction(Isolation isolation = Isolation::Default);
    void Commit();
    void Rollback();
    bool InTransaction() const { return depth_ > 0; }
    // The running (or last) transaction met a TransactionConflictError, whatever form the
    // error took on its way up: it is lost, and may run again from the start.
    bool TransactionConflicted() const { return conflicted_; }
    // A stamp of what was written to the database: the same stamp taken before reading and
    // again inside a transaction means nothing was written in between (on this connection or
    // by another workstation), so what was read still holds. nullopt where the engine keeps
    // no such stamp (a server): the caller reads again.
    std::optional<QString> ChangeStamp();
    // Applies the change sets of several datasets in one transaction, all or nothing.
    void ApplyUpdates(const QList<DataSet*>& dataSets);
    // The same inside the caller's transaction, which undoes them all when it rolls back:
    // without a savepoint of their own, SQLite keeps no copy of every page they change.
    void ApplyUpdatesInTransaction(const QList<DataSet*>& dataSets);

    // ---- structure (tables named as in the catalogue; case and ".db" ignored)
    bool TableExists(const QString& name);
    void CreateTable(const TableDef& def); // replaces nothing: fails when it exists
    void CreateTable(const QString& name); // from the catalogue
    void DropTable(const QString& name);
    void EmptyTable(const QString& name);
    TableDef TableStructure(const QString& name); // read back from the database
    // Brings an existing table to a new definition inside the caller's transaction (it starts
    // one of its own when none runs): made under a work name, the rows moved across by field
    // name (case ignored), the old table dropped, the new one renamed and its indexes made
    // under their final names. Text is cut to its size; a number goes into an integer field
    // only when whole; text into a number or date only when it converts, else
    // ConversionError; an empty required field is RequiredFieldError. On a server the table is
    // locked ACCESS EXCLUSIVE first.
    void RebuildTable(const TableDef& to);
    // The column that is the table's row id (empty: none; the row id never changes).
    QString RowIdKeyColumn(const QString& name);
    // Creates every per-company catalogue table (the template company).
    void CreateCompanyTables();
    // Creates the per-company catalogue tables that are missing, and the missing indexes of
    // those that exist (additive only: nothing is dropped or altered); the tables' names.
    QStringList CreateMissingTables();
    // A work table: a temporary table of this connection (dropped first when it exists).
    // Other connections never see it.
    void CreateWorkTable(const TableDef& def);
    bool WorkTableExists(const QString& name);

    // ---- counters: reads the number in `field` of the row(s) matching `where`, raises it
    // by step and writes it back in one short transaction of its own; returns the new
    // number. Two workstations never get the same number.
    qint64 IncrementCounter(const QString& table, const QString& field, const Filter& where = {},
                            qint64 step = 1);

    // ---- plain statements (bound values only)
    int Execute(const QString& sql, const QVariantList& binds = {});
    QVariant SelectValue(const QString& sql, const QVariantList& binds = {});
    // The first column of the first row as an amount (a sum, a balance), read without a
    // double in between where the engine gives it exactly (the server's numeric, an integer);
    // nullopt when there is no row or the value is empty.
    std::optional<rix::sys::Money> SelectMoney(const QString& sql, const QVariantList& binds = {});

    // Record locks on shared tables: taking an edit records the holder, in a short
    // transaction of the lock store's own, so other workstations see it at once.
    void SetRecordLocking(bool on) { recordLocking_ = on; }
    bool RecordLocking() const { return recordLocking_; }
    void LockRow(const QString& table, qint64 rowId); // throws RecordLockedError
    void UnlockRow(const QString& table, qint64 rowId);
    void ReleaseLocks(); // every lock this process holds here
    // A lock this database held when its server connection broke: the new connection does
    // not hold it, so a write that relied on it must take it again (LockRow) or refuse. Taking
    // or releasing the row ends this. A connection known broken is made again first.
    bool LockLost(const QString& table, qint64 rowId);
    // The record locks of `table` that other workstations (or other programs here) hold now;
    // a lock whose holder has ended does not count.
    QList<RowLock> LocksHeldByOthers(const QString& table);

    // For the layer itself. Whoever takes the connection runs a statement on it: the rows
    // statements still have to give are read first (see readPendingRows).
    QSqlDatabase& connection();
    // Statements whose rows are still being read from the engine (Statement registers itself);
    // before any other statement runs on the connection they read their rest into memory.
    void readingStatement(class Statement* statement, bool reading);
    void readPendingRows(const class Statement* except = nullptr);
    void registerDataSet(DataSet* ds);
    void unregisterDataSet(DataSet* ds);
    void finishReaders(); // datasets read their pending rows (before DDL)
    // Before a write outside a transaction: datasets stop their cursors and read on from
    // their last key when they need more rows, so a write never reads another's rows.
    void suspendReaders();
    // A prepared statement for sql on this connection, the caller's alone until it gives it
    // back: a cursor opened again with the same text (a keyed jump, the next chunk of rows)
    // skips preparing it anew, which on a server is two round trips. Dropped before any
    // change of structure and on close.
    class QSqlQuery takePrepared(const QString& sql, bool forwardOnly, bool exactNumbers,
                                 const QString& table = {});
    void givePrepared(const QString& sql, class QSqlQuery query);
    // Throws the typed error for a failed statement.
    [[noreturn]] void raise(const class QSqlError& error, const QString& table = {});
    static QString quoteName(const QString& name);
    // The column that identifies a row (SQLite's rowid; a column of the layer's on a server).
    static QString rowIdColumn();
    static QString sqlType(const FieldDef& f);
    // On a server: the database that holds this folder's data.
    QString ServerDatabaseName() const;
    // Runs a write that may fail (a key the user must change); inside a transaction on an
    // engine where a failure spoils the transaction, it runs under a savepoint, so the unit of
    // work goes on as it does on SQLite.
    template <class F> void guardedWrite(F&& write)
    {
        if (depth_ == 0 || !failureAbortsTransaction()) {
            write();
            return;
        }
        StartTransaction();
        try {
            write();
        } catch (...) {
            try {
                Rollback();
            } catch (...) {
            }
            throw;
        }
        Commit();
    }
    static QStringList createTableSql(const TableDef& def, bool temporary);
    static QString createIndexSql(const TableDef& def, const IndexDef& ix, bool ifNotExists);
    // As above for a given engine; the table made under sqlName, with or without its indexes.
    static QStringList createTableSql(const TableDef& def, bool temporary, const Backend& b,
                                      const QString& sqlName, bool withIndexes);
    static QString createIndexSql(const TableDef& def, const IndexDef& ix, bool ifNotExists,
                                  const Backend& b);
    void createMissingIndexes(const TableDef& def);
    void writeTemplateRows(const TableDef& def);
    // The name of a table in SQL: the catalogue's spelling, or the name without ".db".
    static QString sqlTableName(const QString& name);

signals:
    void beforeClose();

private:
    friend class DataSet;
    void ensureOpen();
    void openOnServer();
    // A failed statement on the server: whether the connection itself is gone.
    bool connectionLost(const class QSqlError& error);
    [[noreturn]] void lostConnection();
    void reconnect();
    bool lost_ = false;
    int connectionNumber_ = 0;
    static bool failureAbortsTransaction();
    void lockRowOnServer(const QString& key, const QString& table, qint64 rowId);
    QSet<QPair<QString, qint64>> serverLocks_;
    QSet<QPair<QString, qint64>> lostLocks_; // held when the connection broke
    bool conflicted_ = false;
    QSqlDatabase& lockConnection();
    void closeLockConnection();
    class QSqlQuery lockStatement(const QString& sql, const QVariantList& binds = {});
    // A prepared statement with its values bound, executed (a failure raises).
    // exactNumbers: the server's numeric comes back as its text (see Backend::fromDriver).
    class QSqlQuery run(QSqlDatabase& conn, const QString& sql, const QVariantList& binds,
                        bool exactNumbers = false);
    QVariant selectFirst(const QString& sql, const QVariantList& binds, bool exactNumbers);
    QSqlDatabase conn_;
    void dropPrepared();
    struct IdleStatement;
    std::vector<IdleStatement> idlePrepared_; // the oldest first
    // datasets whose change sets were written in the running transaction: emptied on the
    // outermost commit, kept on rollback (with the depth they were written at)
    QList<QPair<DataSet*, int>> appliedInTransaction_;
    void applied(DataSet* ds);
    QString name_;
    QString folder_;
    QString fileName_ = QLatin1String(FileName);
    bool mustExist_ = false;
    QString connName_;
    bool open_ = false;
    int depth_ = 0;
    bool recordLocking_ = true;
    QSqlDatabase lockConn_;
    QString lockConnName_;
    QList<DataSet*> dataSets_;
    QList<class Statement*> reading_;
};

// A transaction on one database for a block of code: rolled back unless committed.
class Transaction
{
public:
    explicit Transaction(Database& db, Isolation isolation = Isolation::Default) : db_(db)
    {
        db_.StartTransaction(isolation);
    }
    ~Transaction()
    {
        if (!done_) {
            try {
                db_.Rollback();
            } catch (...) {
            }
        }
    }
    void Commit()
    {
        db_.Commit();
        done_ = true;
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool done_ = false;
};

// A unit of work over several datasets (booking header, lines, payments in transit):
// their change sets are written in one transaction, in the order added, or not at all.
class UnitOfWork
{
public:
    explicit UnitOfWork(Database& db) : db_(db) {}
    UnitOfWork& Add(DataSet& ds)
    {
        dataSets_.append(&ds);
        return *this;
    }
    void Apply() { db_.ApplyUpdates(dataSets_); }
    void Cancel();

private:
    Database& db_;
    QList<DataSet*> dataSets_;
};

} // namespace rix::db
