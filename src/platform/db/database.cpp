#include "platform/db/database.h"
#include "platform/db/backend.h"
#include "platform/db/dataset.h"
#include "platform/db/directreader.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/sys/formats.h"
#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace rix::db
{

namespace
{
QString& userNameStore()
{
    static QString name;
    return name;
}
QAtomicInt connectionCounter;
const QString LockTable = QStringLiteral("RixLocks");

// SQLite's own LOWER and UPPER change only A-Z. The layer's SQL folds case with them (as
// PostgreSQL's do for every letter), so each connection gets versions that know all letters.
template <bool Upper> void changeCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QString s = QString::fromUtf8(text, sqlite3_value_bytes(argv[0]));
    const QByteArray out = (Upper ? s.toUpper() : s.toLower()).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

sqlite3* sqliteHandle(const QSqlDatabase& conn)
{
    const QVariant h = conn.driver() ? conn.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

// Each value of a row: its type, then a number's 64 bits (an integer as is, a real's bits) or
// a text's or blob's length and bytes; nothing more for an empty one.
template <class Type, class Number, class Bytes>
void forEachValue(int argc, sqlite3_value** argv, Type type, Number number, Bytes bytes)
{
    for (int i = 0; i < argc; ++i) {
        const int t = sqlite3_value_type(argv[i]);
        type(t);
        if (t == SQLITE_INTEGER) {
            number(quint64(sqlite3_value_int64(argv[i])));
        } else if (t == SQLITE_FLOAT) {
            const double v = sqlite3_value_double(argv[i]);
            quint64 bits;
            std::memcpy(&bits, &v, sizeof bits);
            number(bits);
        } else if (t != SQLITE_NULL) {
            const auto* p = static_cast<const unsigned char*>(
                t == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(argv[i]))
                                 : sqlite3_value_blob(argv[i]));
            bytes(p, qint32(sqlite3_value_bytes(argv[i])));
        }
    }
}

// rix_rows_digest(value, ...): what a group of rows holds, as a short blob, for a check that
// rows are still stored as read without reading them into the program. Each row's values
// (type, length and bytes) are hashed apart and the row hashes added up: the order in which
// the engine gives the rows does not count.
struct RowsDigest {
    quint64 a = 0, b = 0, rows = 0;
};

void rowsDigestStep(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* d = static_cast<RowsDigest*>(sqlite3_aggregate_context(ctx, sizeof(RowsDigest)));
    if (!d) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // the bytes appended in place (a run checks hundreds of thousands of rows)
    thread_local std::string row;
    row.clear();
    const auto voegToe = [](const void* p, size_t n) {
        row.append(static_cast<const char*>(p), n);
    };
    forEachValue(
        argc, argv, [](int type) { row.push_back(char(type)); },
        [&](quint64 bits) { voegToe(&bits, sizeof bits); },
        [&](const unsigned char* p, qint32 n) {
            voegToe(&n, sizeof n);
            if (n > 0)
                voegToe(p, size_t(n));
        });
    d->a += quint64(qHashBits(row.data(), row.size(), 0x243f6a8885a308d3ULL));
    d->b += quint64(qHashBits(row.data(), row.size(), 0x13198a2e03707344ULL));
    ++d->rows;
}

void rowsDigestFinal(sqlite3_context* ctx)
{
    const auto* d = static_cast<const RowsDigest*>(sqlite3_aggregate_context(ctx, 0));
    if (!d) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_blob(ctx, d, int(sizeof(RowsDigest)), SQLITE_TRANSIENT);
}

// rix_rows_sum(value, ...): a 64-bit sum (as a blob) over a group of rows for a check that rows are
// the same without reading them, kept cheap for checks of thousands of rows at a time. Each row's
// values with their types go through FNV-1a, each row's hash is spread over all bits, and the
// row hashes are added up: the order in which the engine gives the rows does not count.
struct RowsSum {
    quint64 sum = 0;
};

void rowsSumStep(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* d = static_cast<RowsSum*>(sqlite3_aggregate_context(ctx, sizeof(RowsSum)));
    if (!d) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // FNV-1a, a number taken as one word rather than byte by byte (rows of keys and ids)
    quint64 h = 0xcbf29ce484222325ULL;
    const auto word = [&h](quint64 w) { h = (h ^ w) * 0x100000001b3ULL; };
    forEachValue(
        argc, argv, [&](int type) { word(quint64(type)); }, word,
        [&](const unsigned char* p, qint32 n) {
            word(quint64(n));
            for (int b = 0; b < n; ++b)
                word(p[b]);
        });
    // a word's high bits reach only the high bits: spread them over all before adding up
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    d->sum += h;
}

void rowsSumFinal(sqlite3_context* ctx)
{
    const auto* d = static_cast<const RowsSum*>(sqlite3_aggregate_context(ctx, 0));
    const RowsSum none;
    sqlite3_result_blob(ctx, d ? d : &none, int(sizeof(RowsSum)), SQLITE_TRANSIENT);
}

void installSqlFunctions(const QSqlDatabase& conn)
{
    if (sqlite3* h = sqliteHandle(conn)) {
        const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
        sqlite3_create_function_v2(h, "lower", 1, flags, nullptr, changeCase<false>, nullptr,
                                   nullptr, nullptr);
        sqlite3_create_function_v2(h, "upper", 1, flags, nullptr, changeCase<true>, nullptr,
                                   nullptr, nullptr);
        sqlite3_create_function_v2(h, "rix_rows_digest", -1, flags, nullptr, nullptr,
                                   rowsDigestStep, rowsDigestFinal, nullptr);
        sqlite3_create_function_v2(h, "rix_rows_sum", -1, flags, nullptr, nullptr, rowsSumStep,
                                   rowsSumFinal, nullptr);
    }
}
} // namespace

namespace
{
// Writes with values on SQLite go to the engine directly. Qt's binding costs more per value
// (a placeholder name and a hash entry each) than the engine's own insert of the row, and a
// run writes hundreds of thousands of values.
// The rows changed, or nullopt where the statement is not one for this path (it reads rows,
// its values do not fit, the engine does not take it): the caller runs it through Qt, which
// also gives any error its usual form.
std::optional<int> executeDirect(Database& db, const QString& sql, const QVariantList& binds)
{
    const std::unique_ptr<DirectReader> stmt =
        DirectReader::prepare(db, Backend::current().adaptSql(sql));
    if (!stmt || stmt->readOnly() || stmt->parameterCount() != binds.size())
        return std::nullopt;
    for (int i = 0; i < binds.size(); ++i)
        stmt->bind(i, Backend::toDriver(binds[i]));
    stmt->exec();
    while (stmt->next()) {
    }
    return stmt->rowsAffected();
}
} // namespace

QString Session::UserName()
{
    if (!userNameStore().isEmpty())
        return userNameStore();
    QString n = qEnvironmentVariable("USER");
    if (n.isEmpty())
        n = qEnvironmentVariable("USERNAME");
    return n.isEmpty() ? QStringLiteral("RIX") : n;
}

void Session::SetUserName(const QString& name)
{
    userNameStore() = name;
}

Database::Database(const QString& databaseName, QObject* parent)
    : QObject(parent), name_(databaseName)
{
}

Database::~Database()
{
    try {
        Close();
    } catch (...) {
    }
    for (DataSet* ds : dataSets_)
        ds->db_ = nullptr;
}

QString Database::FilePath() const
{
    return QDir(folder_).filePath(fileName_);
}

void Database::SetFileName(const QString& name)
{
    if (open_)
        Close();
    fileName_ = name.isEmpty() ? QLatin1String(FileName) : name;
}

namespace
{
quint32 bigEndian(const QByteArray& b, int at, int size)
{
    quint32 v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

// The engine creates a missing file and reads a damaged one only when a statement needs
// it, so a file that must exist is checked before it is opened: the header, the size the
// header promises, and whether it can be written (the owner's write bit counts as the
// file's read-only mark, also for an administrator who could write it anyway).
void checkExistingFile(const QString& path)
{
    using Kind = DatabaseFileError::Kind;
    const QFileInfo info(path);
    if (!info.isFile())
        throw DatabaseFileError(Kind::Missing, path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseFileError(Kind::ReadOnly, path, file.errorString());
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        throw DatabaseFileError(Kind::NotADatabase, path);
    const quint32 raw = bigEndian(header, 16, 2);
    const qint64 pageSize = raw == 1 ? 65536 : raw;
    // The page count is valid when the change counter matches its version-valid-for copy.
    const qint64 pages = bigEndian(header, 28, 4);
    if (pages > 0 && bigEndian(header, 24, 4) == bigEndian(header, 92, 4) &&
        file.size() < pages * pageSize)
        throw DatabaseFileError(Kind::NotADatabase, path);
    const QFileInfo folder(info.absolutePath());
    if (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner) ||
        !folder.isWritable())
        throw DatabaseFileError(Kind::ReadOnly, path);
}

// How long a statement waits for another workstation's hold on a file.
constexpr int BusyTimeoutMs = 15000;

// Turning a file to the write-ahead journal takes it to itself for a moment, and the engine
// answers a second workstation doing the same then with "locked" without its usual wait (two
// programs opening a new company or the locks' file at once): it is tried again as long as a
// statement would wait.
bool setWriteAheadJournal(QSqlQuery& q)
{
    QDeadlineTimer deadline(BusyTimeoutMs);
    for (;;) {
        if (q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
            return true;
        if ((q.lastError().nativeErrorCode().toInt() & 0xff) != SQLITE_BUSY ||
            deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
}
} // namespace

void Database::SetPath(const QString& folder)
{
    if (open_)
        Close();
    folder_ = folder;
}

void Database::Open()
{
    if (open_)
        return;
    if (Backend::onServer()) {
        openOnServer();
        return;
    }
    if (mustExist_)
        checkExistingFile(FilePath());
    if (folder_.isEmpty() || !QFileInfo(folder_).isDir())
        throw DatabaseError(QStringLiteral("Directory does not exist: %1").arg(folder_));
    connName_ = QStringLiteral("rix_db_%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    conn_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connName_);
    conn_.setDatabaseName(FilePath());
    conn_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!conn_.open()) {
        const QString text = conn_.lastError().text();
        conn_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connName_);
        throw DatabaseError(text);
    }
    installSqlFunctions(conn_);
    QSqlError failure;
    {
        QSqlQuery q(conn_);
        // No larger page cache and no temp store in memory: measured on a year of a million
        // mutations they made the trial balance 2.3 times the CPU and 5 times the memory, and
        // gave the processing writes nothing beyond the noise.
        if (!setWriteAheadJournal(q) || !q.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
            failure = q.lastError();
        // Reading the schema makes the engine read the file, so a damaged one shows now.
        if (mustExist_ && !failure.isValid() &&
            !q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")))
            failure = q.lastError();
    }
    if (failure.isValid()) {
        // not a database, one we may not write, or no room on the disk: it stays closed
        conn_.close();
        conn_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connName_);
        if (mustExist_)
            throw DatabaseFileError(openFailureKind(failure, folder_), FilePath(), failure.text());
        if (openFailureKind(failure, folder_) == DatabaseFileError::Kind::DiskFull)
            throw DatabaseFileError(DatabaseFileError::Kind::DiskFull, FilePath(), failure.text());
        raise(failure);
    }
    open_ = true;
}

QString Database::ServerDatabaseName() const
{
    return serverDatabaseName(folder_,
                              fileName_ == QLatin1String(FileName) ? QString() : fileName_);
}

// On a server the folder names the database (<prefix>_<folder name>); a database that need
// not exist yet is created, as a file would be.
void Database::openOnServer()
{
    // the folder still holds what is not in the database (the company's files), so it must exist
    if (folder_.isEmpty() || !QFileInfo(folder_).isDir())
        throw DatabaseError(QStringLiteral("Directory does not exist: %1").arg(folder_));
    const QString name = ServerDatabaseName();
    if (!serverDatabaseExists(name)) {
        if (mustExist_)
            throw DatabaseFileError(DatabaseFileError::Kind::Missing, name);
        try {
            createServerDatabase(name);
        } catch (const DatabaseError&) {
            if (!serverDatabaseExists(name)) // another workstation may have made it just now
                throw;
        }
    }
    connName_ = QStringLiteral("rix_db_%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    openServerConnection(conn_, connName_, name);
    open_ = true;
}

void Database::Close()
{
    if (!open_)
        return;
    emit beforeClose();
    const QList<DataSet*> sets = dataSets_;
    for (DataSet* ds : sets)
        ds->Close();
    try {
        ReleaseLocks();
    } catch (...) {
    }
    closeLockConnection();
    lostLocks_.clear();
    // a statement still reading ends with the connection (the server's driver would crash
    // on its next row), and is prepared anew on the next connection
    const QList<Statement*> reading = reading_;
    for (Statement* s : reading)
        s->finish();
    reading_.clear();
    ++connectionNumber_;
    dropPrepared();
    while (depth_ > 0) {
        try {
            Rollback();
        } catch (...) {
            depth_ = 0;
        }
    }
    DirectReader::dropAll(this, true); // the engine closes no handle with statements on it
    conn_.close();
    conn_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connName_);
    open_ = false;
    lost_ = false;
}

void Database::ensureOpen()
{
    if (!open_)
        throw DatabaseError(QStringLiteral("Database %1 is not open").arg(name_));
    if (lost_) {
        if (depth_ > 0) // the unit of work died with the connection: it only unwinds now
            throw ServerConnectionLostError(Backend::server().host, true);
        reconnect();
    }
}

bool Database::connectionLost(const QSqlError& error)
{
    if (!Backend::onServer() || !open_ || lost_)
        return lost_;
    const QString state = error.nativeErrorCode();
    // connection exceptions, and the server shutting down or starting up
    if (state.startsWith(u"08") || state == u"57P01" || state == u"57P02" || state == u"57P03")
        return true;
    if (!state.isEmpty())
        return false;
    // the client's own failure ("server closed the connection unexpectedly"): ask the server,
    // after the rows other statements still have to give are read (a probe would drop them)
    try {
        readPendingRows();
    } catch (const DatabaseError&) {
    }
    QSqlQuery probe(conn_);
    if (probe.exec(QStringLiteral("SELECT 1")))
        return false;
    const QString probeState = probe.lastError().nativeErrorCode();
    return probeState.isEmpty() || probeState.startsWith(u"08") || probeState.startsWith(u"57P");
}

void Database::lostConnection()
{
    lost_ = true;
    throw ServerConnectionLostError(Backend::server().host, true);
}

// The next action after a lost connection: a new connection to the same database. What the
// old one held is gone with it (its transaction, work tables, record locks, prepared
// statements); datasets read on where they were, statements prepare themselves again.
void Database::reconnect()
{
    const QList<DataSet*> sets = dataSets_;
    for (DataSet* ds : sets)
        ds->suspendCursor();
    reading_.clear();
    for (const auto& [ds, depth] : appliedInTransaction_)
        ds->forgetAppliedRows();
    appliedInTransaction_.clear();
    depth_ = 0;
    dropPrepared();
    // the server ended the old session's record locks with it
    lostLocks_ += serverLocks_;
    closeLockConnection();
    conn_.close();
    conn_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connName_);
    connName_ = QStringLiteral("rix_db_%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    try {
        openServerConnection(conn_, connName_, ServerDatabaseName());
    } catch (const DatabaseError&) {
        throw ServerConnectionLostError(Backend::server().host, false);
    }
    lost_ = false;
    ++connectionNumber_;
}

QSqlDatabase& Database::connection()
{
    ensureOpen();
    readPendingRows();
    return conn_;
}

void Database::readingStatement(Statement* statement, bool reading)
{
    reading_.removeAll(statement);
    if (reading)
        reading_.append(statement);
}

void Database::readPendingRows(const Statement* except)
{
    for (int i = reading_.size() - 1; i >= 0; --i) {
        if (i >= reading_.size())
            continue;
        Statement* s = reading_[i];
        if (s != except)
            s->readRest(); // unregisters itself
    }
}

void Database::registerDataSet(DataSet* ds)
{
    if (!dataSets_.contains(ds))
        dataSets_.append(ds);
}

void Database::unregisterDataSet(DataSet* ds)
{
    dataSets_.removeAll(ds);
    // a dataset gone before the commit has nothing left to settle
    appliedInTransaction_.removeIf([ds](const auto& entry) { return entry.first == ds; });
}

struct Database::IdleStatement {
    QString sql;
    bool forwardOnly = true;
    bool exactNumbers = false;
    QSqlQuery query;
};

// Enough for the cursors a few screens open again and again; the oldest goes first.
constexpr size_t MaxIdleStatements = 32;
// A statement keeps its last result until it runs again: one that brought many rows is not
// kept, so idle statements hold little memory.
constexpr int MaxIdleResultRows = 1024;

QSqlQuery Database::takePrepared(const QString& text, bool forwardOnly, bool exactNumbers,
                                 const QString& table)
{
    // a copy: a broken connection is made again first, and that stops the cursors, which may
    // hold the caller's text
    const QString sql = text;
    ensureOpen();
    readPendingRows();
    for (auto it = idlePrepared_.rbegin(); it != idlePrepared_.rend(); ++it) {
        if (it->forwardOnly == forwardOnly && it->exactNumbers == exactNumbers && it->sql == sql) {
            QSqlQuery q = std::move(it->query);
            idlePrepared_.erase(std::next(it).base());
            return q;
        }
    }
    QSqlQuery q(conn_);
    q.setForwardOnly(forwardOnly);
    if (exactNumbers)
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(sql))
        raise(q.lastError(), table);
    return q;
}

void Database::givePrepared(const QString& sql, QSqlQuery query)
{
    // a statement of a connection closed meanwhile is not kept
    if (!open_ || query.driver() != conn_.driver() || sql.isEmpty() ||
        query.size() > MaxIdleResultRows)
        return;
    query.finish();
    for (const IdleStatement& s : idlePrepared_)
        if (s.sql == sql && s.forwardOnly == query.isForwardOnly() &&
            s.exactNumbers == (query.numericalPrecisionPolicy() == QSql::HighPrecision))
            return; // one of each is enough
    if (idlePrepared_.size() >= MaxIdleStatements)
        idlePrepared_.erase(idlePrepared_.begin());
    idlePrepared_.push_back({sql, query.isForwardOnly(),
                             query.numericalPrecisionPolicy() == QSql::HighPrecision,
                             std::move(query)});
}

void Database::dropPrepared()
{
    idlePrepared_.clear();
    DirectReader::dropAll(this, false);
}

void Database::finishReaders()
{
    dropPrepared(); // a statement prepared over the old structure could fail after the change
    const QList<DataSet*> sets = dataSets_;
    for (DataSet* ds : sets)
        ds->finishCursor();
}

void Database::suspendReaders()
{
    const QList<DataSet*> sets = dataSets_;
    for (DataSet* ds : sets)
        ds->suspendCursor();
}

void Database::raise(const QSqlError& error, const QString& table)
{
    if (connectionLost(error))
        lostConnection();
    try {
        Backend::current().raise(error, table);
    } catch (const TransactionConflictError&) {
        conflicted_ = conflicted_ || depth_ > 0;
        throw;
    }
    std::abort(); // not reached: raise always throws
}

QString Database::quoteName(const QString& name)
{
    return Backend::current().quoteName(name);
}

bool Database::failureAbortsTransaction()
{
    return Backend::current().failureAbortsTransaction();
}

QString Database::rowIdColumn()
{
    return Backend::current().rowIdColumn();
}

QString Database::sqlTableName(const QString& name)
{
    if (const TableDef* def = Catalogue::find(name))
        return def->name;
    QString n = name.trimmed();
    if (n.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        n.chop(3);
    return n;
}

QString Database::sqlType(const FieldDef& f)
{
    return Backend::current().sqlType(f);
}

static bool autoIncKey(const TableDef& def)
{
    if (def.primaryKey.size() != 1)
        return false;
    const FieldDef* f = def.field(def.primaryKey.first());
    return f && f->type == FieldType::AutoInc;
}

QString Database::createIndexSql(const TableDef& def, const IndexDef& ix, bool ifNotExists)
{
    return createIndexSql(def, ix, ifNotExists, Backend::current());
}

QString Database::createIndexSql(const TableDef& def, const IndexDef& ix, bool ifNotExists,
                                 const Backend& b)
{
    QStringList parts;
    for (const QString& fn : ix.fields) {
        const FieldDef* f = def.field(fn);
        QString p = b.quoteName(f ? f->name : fn);
        const bool text = f && (f->type == FieldType::Text || f->type == FieldType::Memo);
        if (ix.caseInsensitive && text)
            p = b.noCaseColumn(p);
        if (ix.descending)
            p += QLatin1String(" DESC");
        if (def.nullable(fn))
            p += b.nullsOrder(ix.descending);
        parts << p;
    }
    // The order a dataset reads in ends with the row id. SQLite's indexes end with it by
    // themselves; on a server it is the index's last column, so the server reads a chunk of an
    // index's rows straight from the index instead of sorting every row with that key.
    if (!ix.unique && !b.rowIdDefinition().isEmpty())
        parts << b.rowIdColumn() + (ix.descending ? QStringLiteral(" DESC") : QString());
    return QStringLiteral("CREATE %1INDEX %2%3 ON %4 (%5)")
        .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(),
             ifNotExists ? QStringLiteral("IF NOT EXISTS ") : QString(),
             b.quoteName(def.name + u'_' + ix.name), b.quoteName(def.name),
             parts.join(QLatin1String(", ")));
}

QStringList Database::createTableSql(const TableDef& def, bool temporary)
{
    return createTableSql(def, temporary, Backend::current(), def.name, true);
}

QStringList Database::createTableSql(const TableDef& def, bool temporary, const Backend& b,
                                     const QString& sqlName, bool withIndexes)
{
    QStringList cols;
    if (!b.rowIdDefinition().isEmpty())
        cols << b.rowIdDefinition();
    const bool autoKey = autoIncKey(def);
    for (const FieldDef& f : def.fields) {
        QString c = b.quoteName(f.name) + u' ';
        const bool soleKey = def.primaryKey.size() == 1 &&
                             f.name.compare(def.primaryKey.first(), Qt::CaseInsensitive) == 0;
        if (autoKey && soleKey)
            c += b.autoIncKeyColumn();
        else
            c += (soleKey ? b.soleKeyType(f) : b.sqlType(f)) +
                 (f.required ? QLatin1String(" NOT NULL") : QLatin1String(""));
        cols << c;
    }
    if (!def.primaryKey.isEmpty() && !autoKey) {
        QStringList pk;
        for (const QString& k : def.primaryKey)
            pk << b.quoteName(def.field(k) ? def.field(k)->name : k);
        cols << QStringLiteral("PRIMARY KEY (%1)").arg(pk.join(QLatin1String(", ")));
    }
    QStringList out;
    out << QStringLiteral("CREATE %1TABLE %2 (%3)")
               .arg(temporary ? QStringLiteral("TEMP ") : QString(), b.quoteName(sqlName),
                    cols.join(QLatin1String(", ")));
    if (withIndexes)
        for (const IndexDef& ix : def.indexes)
            out << createIndexSql(def, ix, false, b);
    return out;
}

void Database::StartTransaction(Isolation isolation)
{
    ensureOpen();
    readPendingRows();
    QSqlQuery q(conn_);
    if (depth_ == 0) {
        conflicted_ = false;
        // Rows still to be read hold an old snapshot, which would refuse to become a writer:
        // their cursors stop and read on from their last key when they are needed again.
        suspendReaders();
        const Backend& b = Backend::current();
        if (!q.exec(isolation == Isolation::Snapshot ? b.beginSnapshotTransaction()
                                                     : b.beginTransaction()))
            raise(q.lastError());
    } else if (!q.exec(QStringLiteral("SAVEPOINT rix_sp%1").arg(depth_))) {
        raise(q.lastError());
    }
    ++depth_;
}

void Database::Commit()
{
    ensureOpen();
    if (depth_ == 0)
        throw DatabaseError(QStringLiteral("No transaction active"));
    readPendingRows();
    QSqlQuery q(conn_);
    if (depth_ == 1 && Backend::onServer()) {
        // After a failed statement the server answers COMMIT with a rollback that looks like
        // success; the driver's commit tells the two apart, so nothing lost passes as written.
        if (!conn_.commit()) {
            if (connectionLost(conn_.lastError()))
                lostConnection();
            throw DatabaseError(
                QStringLiteral("Transaction rolled back: a statement in it failed.\r%1")
                    .arg(conn_.lastError().text()));
        }
    } else if (!(depth_ == 1 ? q.exec(QStringLiteral("COMMIT"))
                             : q.exec(QStringLiteral("RELEASE rix_sp%1").arg(depth_ - 1)))) {
        raise(q.lastError());
    }
    --depth_;
    if (depth_ == 0) {
        const auto done = appliedInTransaction_;
        appliedInTransaction_.clear();
        for (const auto& [ds, depth] : done)
            ds->commitChanges();
    } else {
        for (auto& entry : appliedInTransaction_)
            entry.second = qMin(entry.second, depth_);
    }
}

void Database::applied(DataSet* ds)
{
    for (const auto& entry : appliedInTransaction_)
        if (entry.first == ds)
            return;
    appliedInTransaction_.append({ds, depth_});
}

void Database::Rollback()
{
    if (open_ && lost_ && depth_ > 0) {
        // the server took the transaction with the connection: only the bookkeeping unwinds
        --depth_;
        for (int i = appliedInTransaction_.size() - 1; i >= 0; --i) {
            if (appliedInTransaction_[i].second > depth_) {
                appliedInTransaction_[i].first->forgetAppliedRows();
                appliedInTransaction_.removeAt(i);
            }
        }
        return;
    }
    ensureOpen();
    if (depth_ == 0)
        throw DatabaseError(QStringLiteral("No transaction active"));
    suspendReaders();
    readPendingRows();
    QSqlQuery q(conn_);
    --depth_;
    for (int i = appliedInTransaction_.size() - 1; i >= 0; --i) {
        if (appliedInTransaction_[i].second > depth_) {
            appliedInTransaction_[i].first->forgetAppliedRows();
            appliedInTransaction_.removeAt(i);
        }
    }
    if (depth_ == 0) {
        if (!q.exec(QStringLiteral("ROLLBACK")))
            raise(q.lastError());
    } else {
        if (!q.exec(QStringLiteral("ROLLBACK TO rix_sp%1").arg(depth_)) ||
            !q.exec(QStringLiteral("RELEASE rix_sp%1").arg(depth_)))
            raise(q.lastError());
    }
}

void Database::ApplyUpdates(const QList<DataSet*>& dataSets)
{
    Transaction t(*this);
    ApplyUpdatesInTransaction(dataSets);
    t.Commit();
}

void Database::ApplyUpdatesInTransaction(const QList<DataSet*>& dataSets)
{
    if (depth_ == 0)
        throw DatabaseError(QStringLiteral("No transaction active"));
    for (DataSet* ds : dataSets)
        ds->CheckBrowseMode();
    for (DataSet* ds : dataSets)
        ds->applyChangesInTransaction();
}

void UnitOfWork::Cancel()
{
    for (DataSet* ds : dataSets_)
        ds->CancelUpdates();
}

namespace
{
// A statement with values on the company's connection, run through a prepared statement the
// database lends (a processing run's look-ups and writes, a counter, repeat the same texts);
// `use` reads the executed query before it goes back.
template <class F>
auto runLent(Database& db, const QString& sql, const QVariantList& binds, bool exactNumbers,
             F&& use)
{
    const QString text = Backend::current().adaptSql(sql);
    QSqlQuery q = db.takePrepared(text, true, exactNumbers);
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, Backend::toDriver(binds[i]));
    if (!q.exec())
        db.raise(q.lastError());
    auto result = use(q);
    db.givePrepared(text, std::move(q));
    return result;
}
} // namespace

QSqlQuery Database::run(QSqlDatabase& conn, const QString& sql, const QVariantList& binds,
                        bool exactNumbers)
{
    if (&conn == &conn_)
        readPendingRows();
    QSqlQuery q(conn);
    q.setForwardOnly(true);
    if (exactNumbers)
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    const QString text = Backend::current().adaptSql(sql);
    // The server prepares only queries and row changes: other statements run as they are.
    if (binds.isEmpty() && Backend::onServer()) {
        if (!q.exec(text))
            raise(q.lastError());
        return q;
    }
    if (!q.prepare(text))
        raise(q.lastError());
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, Backend::toDriver(binds[i]));
    if (!q.exec())
        raise(q.lastError());
    return q;
}

int Database::Execute(const QString& sql, const QVariantList& binds)
{
    recordProgramSql(sql);
    ensureOpen();
    if (depth_ == 0)
        suspendReaders();
    const QStringView head = QStringView(sql).trimmed().left(6);
    if (head.startsWith(u"CREATE", Qt::CaseInsensitive) ||
        head.startsWith(u"DROP", Qt::CaseInsensitive) ||
        head.startsWith(u"ALTER", Qt::CaseInsensitive))
        dropPrepared();
    if (!binds.isEmpty() && !Backend::onServer())
        if (const std::optional<int> changed = executeDirect(*this, sql, binds))
            return *changed;
    if (!binds.isEmpty())
        return runLent(*this, sql, binds, false, [](QSqlQuery& q) { return q.numRowsAffected(); });
    return run(conn_, sql, binds).numRowsAffected();
}

QVariant Database::selectFirst(const QString& sql, const QVariantList& binds, bool exactNumbers)
{
    recordProgramSql(sql);
    ensureOpen();
    if (const std::unique_ptr<DirectReader> direct =
            DirectReader::prepare(*this, Backend::current().adaptSql(sql));
        direct && direct->parameterCount() == binds.size()) {
        for (int i = 0; i < binds.size(); ++i)
            direct->bind(i, Backend::toDriver(binds[i]));
        direct->exec();
        return direct->next() ? direct->value(0) : QVariant();
    }
    const auto first = [](QSqlQuery& q) { return q.next() ? q.value(0) : QVariant(); };
    if (!binds.isEmpty())
        return runLent(*this, sql, binds, exactNumbers, first);
    QSqlQuery q = run(conn_, sql, binds, exactNumbers);
    const QVariant v = first(q);
    q.finish();
    return v;
}

std::optional<QString> Database::ChangeStamp()
{
    const LayerSql own;
    if (Backend::onServer()) {
        // The server's snapshot changes with every commit that wrote (its running and highest
        // finished transaction ids; a commit of another company's database in the cluster
        // counts too, which only costs a second read); this session's own uncommitted writes
        // change its transaction id and the running transaction's row counts.
        return SelectValue(QStringLiteral(
                               "SELECT pg_current_snapshot()::text || '/' || "
                               "COALESCE(pg_current_xact_id_if_assigned()::text, '') || '/' || "
                               "(SELECT COALESCE(SUM(n_tup_ins + n_tup_upd + n_tup_del), 0) FROM "
                               "pg_stat_xact_all_tables)::text AS stand"))
            .toString();
    }
    // data_version moves with every commit of another connection, total_changes with every
    // row this connection writes
    return SelectValue(QStringLiteral("PRAGMA data_version")).toString() + u'/' +
           SelectValue(QStringLiteral("SELECT total_changes() AS n")).toString();
}

QVariant Database::SelectValue(const QString& sql, const QVariantList& binds)
{
    return Backend::fromDriver(selectFirst(sql, binds, false));
}

std::optional<rix::sys::Money> Database::SelectMoney(const QString& sql, const QVariantList& binds)
{
    return moneyFromDriver(selectFirst(sql, binds, true));
}

bool Database::TableExists(const QString& name)
{
    const LayerSql own;
    ensureOpen();
    const QString n = sqlTableName(name);
    const QVariant v = SelectValue(Backend::current().tableExistsSql(), {n});
    return v.toInt() > 0 || WorkTableExists(n);
}

bool Database::WorkTableExists(const QString& name)
{
    const LayerSql own;
    const QVariant v = SelectValue(Backend::current().workTableExistsSql(), {sqlTableName(name)});
    return v.toInt() > 0;
}

void Database::CreateTable(const TableDef& def)
{
    const LayerSql own;
    ensureOpen();
    Transaction t(*this);
    for (const QString& sql : createTableSql(def, false))
        Execute(sql);
    writeTemplateRows(def);
    t.Commit();
}

void Database::CreateTable(const QString& name)
{
    const TableDef* def = Catalogue::find(name);
    if (!def)
        throw TableMissingError(name);
    if (def->workTable)
        CreateWorkTable(*def);
    else
        CreateTable(*def);
}

void Database::DropTable(const QString& name)
{
    const LayerSql own;
    ensureOpen();
    finishReaders();
    const QString n = sqlTableName(name);
    if (!TableExists(n))
        throw TableMissingError(n);
    Execute(QStringLiteral("DROP TABLE %1").arg(quoteName(n)));
}

void Database::EmptyTable(const QString& name)
{
    const LayerSql own;
    ensureOpen();
    const QString n = sqlTableName(name);
    if (!TableExists(n))
        throw TableMissingError(n);
    Execute(QStringLiteral("DELETE FROM %1").arg(quoteName(n)));
}

TableDef Database::TableStructure(const QString& name)
{
    ensureOpen();
    const QString n = sqlTableName(name);
    const bool temp = WorkTableExists(n);
    if (!temp && !TableExists(n))
        throw TableMissingError(n);
    return Backend::current().tableStructure(connection(), n, temp);
}

namespace
{

bool integral(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::SmallInt || t == FieldType::AutoInc;
}

bool numeric(FieldType t)
{
    return integral(t) || t == FieldType::Float || t == FieldType::Money;
}

// How a field's values reach the rebuilt table: as they are, cut to the text size, checked to
// be whole, or converted one by one (text into a number or a date, and the like).
enum class Move { Direct, Cut, Whole, Convert };

Move moveOf(const FieldDef& from, const FieldDef& to)
{
    const bool fromText = from.type == FieldType::Text || from.type == FieldType::Memo;
    if (to.type == FieldType::Text) {
        if (!fromText)
            return Move::Convert;
        const bool longer = from.type == FieldType::Memo || from.size == 0 || from.size > to.size;
        return to.size > 0 && longer ? Move::Cut : Move::Direct;
    }
    if (to.type == FieldType::Memo)
        return fromText ? Move::Direct : Move::Convert;
    if (integral(to.type)) {
        if (integral(from.type))
            return Move::Direct;
        return numeric(from.type) ? Move::Whole : Move::Convert;
    }
    if (numeric(to.type))
        return numeric(from.type) ? Move::Direct : Move::Convert;
    return from.type == to.type ? Move::Direct : Move::Convert;
}

bool whole(const QVariant& v)
{
    const double d = v.toDouble();
    return std::floor(d) == d;
}

// The value in the notation the user reads ("12,5"), never the engine's "12.5".
[[noreturn]] void notWhole(const QString& field, const QVariant& v)
{
    throw ConversionError(QStringLiteral("%1: '%2' is geen geheel getal")
                              .arg(field, rix::sys::floatToStr(v.toDouble())));
}

} // namespace

void Database::RebuildTable(const TableDef& to)
{
    const LayerSql own;
    ensureOpen();
    finishReaders();
    const Backend& b = Backend::current();
    const QString n = sqlTableName(to.name);
    TableDef def = to;
    def.name = n;
    def.workTable = false;
    Transaction t(*this);
    const TableDef old = TableStructure(n);
    if (Backend::onServer())
        Execute(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(quoteName(n)));
    const QString work = n + QStringLiteral("_rixwerk");
    for (const QString& sql : createTableSql(def, false, b, work, false))
        Execute(sql);

    struct Pair {
        FieldDef from, to;
        Move move;
    };
    QList<Pair> pairs;
    bool convert = false;
    for (const FieldDef& f : def.fields)
        if (const FieldDef* o = old.field(f.name)) {
            pairs.append({*o, f, moveOf(*o, f)});
            convert = convert || pairs.last().move == Move::Convert;
        }
    // rows with none of their fields left would be lost without a word
    if (pairs.isEmpty() &&
        SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(quoteName(n))).toLongLong() >
            0)
        throw ConversionError(
            QStringLiteral("%1: geen enkel veld van de tabel komt in de nieuwe definitie voor")
                .arg(n));
    QStringList into;
    for (const Pair& p : pairs)
        into << quoteName(p.to.name);
    if (!pairs.isEmpty() && !convert) {
        QStringList from;
        for (const Pair& p : pairs) {
            const QString col = quoteName(p.from.name);
            switch (p.move) {
            case Move::Cut:
                from << QStringLiteral("SUBSTR(%1, 1, %2)").arg(col).arg(p.to.size);
                break;
            case Move::Whole: {
                const QVariant odd = SelectValue(
                    QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL AND %1 <> ROUND(%1)")
                        .arg(col, quoteName(n)));
                if (odd.isValid() && !odd.isNull())
                    notWhole(p.to.name, odd);
                from << QStringLiteral("CAST(%1 AS %2)").arg(col, b.sqlType(p.to));
                break;
            }
            default:
                from << col;
            }
        }
        Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                    .arg(quoteName(work), into.join(QLatin1String(", ")),
                         from.join(QLatin1String(", ")), quoteName(n)));
    } else if (!pairs.isEmpty()) {
        // Some value needs the layer's own conversion: read every row, then write them.
        QStringList cols;
        for (const Pair& p : pairs)
            cols << quoteName(p.from.name);
        QList<QVariantList> rows;
        {
            QSqlQuery q = run(conn_,
                              QStringLiteral("SELECT %1 FROM %2")
                                  .arg(cols.join(QLatin1String(", ")), quoteName(n)),
                              {}, true);
            while (q.next()) {
                QVariantList row;
                for (int i = 0; i < pairs.size(); ++i) {
                    const Pair& p = pairs[i];
                    const QVariant v = Backend::fromDriver(q.value(i), p.from.type);
                    if (p.move == Move::Whole && !v.isNull() && !whole(v))
                        notWhole(p.to.name, v);
                    try {
                        row << Backend::toDriver(Field::toStorage(p.to, v));
                    } catch (const ConversionError& e) {
                        throw ConversionError(p.to.name + QStringLiteral(": ") + e.message());
                    }
                }
                rows << row;
            }
        }
        QStringList marks;
        for (int i = 0; i < pairs.size(); ++i)
            marks << QStringLiteral("?");
        QSqlQuery ins(conn_);
        if (!ins.prepare(b.adaptSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(quoteName(work), into.join(QLatin1String(", ")),
                                             marks.join(QLatin1String(", "))))))
            raise(ins.lastError(), n);
        for (const QVariantList& row : rows) {
            for (int i = 0; i < row.size(); ++i)
                ins.bindValue(i, row[i]);
            if (!ins.exec())
                raise(ins.lastError(), n);
        }
    }
    Execute(QStringLiteral("DROP TABLE %1").arg(quoteName(n)));
    Execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteName(work), quoteName(n)));
    if (Backend::onServer()) {
        // The server named the key, the row identity and their sequences after the work
        // table; they take the table's own names, so the next rebuild finds its names free.
        const QString prefix = work.toLower() + u'_';
        QList<QPair<QString, bool>> own;
        {
            QSqlQuery q =
                run(conn_,
                    QStringLiteral("SELECT c.relname, c.relkind FROM pg_catalog.pg_class c "
                                   "WHERE c.relnamespace = CAST(current_schema() AS "
                                   "regnamespace) AND c.relkind IN ('i', 'S') AND "
                                   "LEFT(c.relname, ?) = ?"),
                    {qint64(prefix.size()), prefix});
            while (q.next())
                own.append({q.value(0).toString(), q.value(1).toString() == u"S"});
        }
        for (const auto& [name, sequence] : own)
            Execute(QStringLiteral("ALTER %1 %2 RENAME TO %3")
                        .arg(sequence ? QStringLiteral("SEQUENCE") : QStringLiteral("INDEX"),
                             quoteName(name),
                             quoteName(n.toLower() + u'_' + name.mid(prefix.size()))));
        if (autoIncKey(def)) {
            const QString key = def.field(def.primaryKey.first())->name;
            SelectValue(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), "
                                       "COALESCE(MAX(%1), 0) + 1, false) AS n FROM %2")
                            .arg(quoteName(key), quoteName(n)),
                        {quoteName(n), key.toLower()});
        }
    }
    for (const IndexDef& ix : def.indexes)
        Execute(createIndexSql(def, ix, false));
    t.Commit();
}

QString Database::RowIdKeyColumn(const QString& name)
{
    ensureOpen();
    const QString n = sqlTableName(name);
    const bool temp = WorkTableExists(n);
    return Backend::current().rowIdKeyColumn(connection(), n, temp);
}

void Database::CreateCompanyTables()
{
    const LayerSql own;
    Transaction t(*this);
    for (const TableDef* def : Catalogue::perCompanyTables())
        if (!TableExists(def->name)) {
            for (const QString& sql : createTableSql(*def, false))
                Execute(sql);
            writeTemplateRows(*def);
        }
    t.Commit();
}

QStringList Database::CreateMissingTables()
{
    const LayerSql own;
    QStringList created;
    Transaction t(*this);
    for (const TableDef* def : Catalogue::perCompanyTables()) {
        if (TableExists(def->name)) {
            createMissingIndexes(*def);
            continue;
        }
        for (const QString& sql : createTableSql(*def, false))
            Execute(sql);
        writeTemplateRows(*def);
        created << def->name;
    }
    t.Commit();
    return created;
}

void Database::writeTemplateRows(const TableDef& def)
{
    for (const QVariantMap& row : def.templateRows) {
        QStringList columns, marks;
        QVariantList values;
        for (auto it = row.begin(); it != row.end(); ++it) {
            const FieldDef* f = def.field(it.key());
            if (!f)
                throw FieldNotFoundError(def.name, it.key());
            columns << quoteName(f->name);
            marks << QStringLiteral("?");
            values << Field::toStorage(*f, it.value());
        }
        Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(quoteName(sqlTableName(def.name)), columns.join(u','), marks.join(u',')),
                values);
    }
}

void Database::createMissingIndexes(const TableDef& def)
{
    const LayerSql own;
    if (def.indexes.isEmpty())
        return;
    // An older file may lack a field an index needs; adding fields is the table update's job.
    const TableDef actual = TableStructure(def.name);
    for (const IndexDef& ix : def.indexes) {
        // Only a missing index is made: the server locks the table for CREATE INDEX even when
        // the index is there, and a workstation opening the company would hold those locks
        // until its transaction ends, against another's processing that writes the tables.
        if (actual.index(ix.name))
            continue;
        const bool fieldsPresent = std::all_of(ix.fields.begin(), ix.fields.end(),
                                               [&](const QString& f) { return actual.field(f); });
        if (fieldsPresent)
            Execute(createIndexSql(def, ix, true));
    }
}

void Database::CreateWorkTable(const TableDef& def)
{
    const LayerSql own;
    ensureOpen();
    finishReaders();
    if (WorkTableExists(def.name))
        Execute(Backend::current().dropWorkTableSql(def.name));
    for (const QString& sql : createTableSql(def, true))
        Execute(sql);
}

qint64 Database::IncrementCounter(const QString& table, const QString& field, const Filter& where,
                                  qint64 step)
{
    ensureOpen();
    const QString n = sqlTableName(table);
    const TableDef* def = Catalogue::find(table);
    auto column = [&](const QString& f) {
        if (def && !def->field(f))
            throw FieldNotFoundError(n, f);
        return quoteName(def ? def->field(f)->name : f);
    };
    auto storage = [&](const QString& f, const QVariant& v) {
        const FieldDef* fd = def ? def->field(f) : nullptr;
        return fd ? Field::toStorage(*fd, v) : v;
    };
    QVariantList binds;
    const QString col = column(field);
    binds << step;
    const QString cond = where.toSql(column, storage, binds);
    Transaction t(*this);
    // The raise and the read are one statement; a filter that matches none or several rows
    // is refused and the transaction takes the raises back.
    qint64 value = 0;
    const int rows =
        runLent(*this,
                QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + ? WHERE %3 RETURNING %2")
                    .arg(quoteName(n), col, cond),
                binds, false, [&value](QSqlQuery& q) {
                    int read = 0;
                    for (; q.next(); ++read)
                        value = q.value(0).toLongLong();
                    return read;
                });
    if (rows == 0)
        throw DatabaseError(QStringLiteral("Record not found.\nTable: %1").arg(n));
    if (rows > 1)
        throw DatabaseError(
            QStringLiteral("Counter %1.%2 matches %3 rows, not one").arg(n, field).arg(rows));
    t.Commit();
    return value;
}

// Record locks live in a small database of their own beside the company's, written in short
// transactions of their own: a lock taken inside a long unit of work is seen by the other
// workstations at once, not at that unit's commit.
QSqlDatabase& Database::lockConnection()
{
    ensureOpen();
    if (lockConn_.isOpen())
        return lockConn_;
    lockConnName_ = connName_ + QStringLiteral("_locks");
    if (Backend::onServer()) {
        // A session of its own: its advisory locks are the record locks, and they end with
        // it when the program ends or loses the server.
        openServerConnection(lockConn_, lockConnName_, ServerDatabaseName());
        QSqlQuery q(lockConn_);
        if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (TableName VARCHAR(64) NOT "
                                   "NULL, RowId BIGINT NOT NULL, UserName VARCHAR(64), Host "
                                   "VARCHAR(64), Pid INTEGER, PRIMARY KEY (TableName, RowId))")
                        .arg(LockTable)) &&
            !q.exec(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(LockTable))) {
            const QString failure = q.lastError().text();
            closeLockConnection();
            throw DatabaseError(failure);
        }
        return lockConn_;
    }
    lockConn_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lockConnName_);
    lockConn_.setDatabaseName(QDir(folder_).filePath(QLatin1String(LockFileName)));
    lockConn_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    QString failure;
    if (!lockConn_.open()) {
        failure = lockConn_.lastError().text();
    } else {
        QSqlQuery q(lockConn_);
        // A commit here need not wait for the disk: NORMAL loses the last commits only when
        // the machine itself goes down, and its locks' holders with it. An edit and its post
        // then cost no disk sync of their own.
        if (!setWriteAheadJournal(q) || !q.exec(QStringLiteral("PRAGMA synchronous=NORMAL")) ||
            !q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (TableName VARCHAR(64) NOT "
                                   "NULL, RowId INTEGER NOT NULL, UserName VARCHAR(64), Host "
                                   "VARCHAR(64), Pid INTEGER, PRIMARY KEY (TableName, RowId))")
                        .arg(LockTable)))
            failure = q.lastError().text();
    }
    if (!failure.isEmpty()) {
        closeLockConnection();
        throw DatabaseError(failure);
    }
    return lockConn_;
}

void Database::closeLockConnection()
{
    serverLocks_.clear();
    if (lockConnName_.isEmpty())
        return;
    lockConn_.close();
    lockConn_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(lockConnName_);
    lockConnName_.clear();
}

QSqlQuery Database::lockStatement(const QString& sql, const QVariantList& binds)
{
    return run(lockConnection(), sql, binds);
}

static bool processAlive(qint64 pid)
{
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

// On the server a record lock is a session advisory lock on (table, row) held by the lock
// connection; the row in the lock table only names the holder for the message.
void Database::lockRowOnServer(const QString& t, const QString& table, qint64 rowId)
{
    const QPair<QString, qint64> key{t, rowId};
    if (serverLocks_.contains(key))
        return; // ours already (a second cursor of this run)
    QSqlQuery q = lockStatement(QStringLiteral("SELECT pg_try_advisory_lock(hashtext(?), ?)"),
                                {t, qint32(rowId)});
    if (!q.next() || !q.value(0).toBool()) {
        q = lockStatement(
            QStringLiteral("SELECT UserName FROM %1 WHERE TableName = ? AND RowId = ?")
                .arg(LockTable),
            {t, rowId});
        throw RecordLockedError(sqlTableName(table), q.next() ? q.value(0).toString() : QString());
    }
    serverLocks_.insert(key);
    lostLocks_.remove(key);
    lockStatement(QStringLiteral("INSERT INTO %1 (TableName, RowId, UserName, Host, Pid) VALUES "
                                 "(?, ?, ?, ?, pg_backend_pid()) ON CONFLICT (TableName, RowId) "
                                 "DO UPDATE SET UserName = EXCLUDED.UserName, Host = "
                                 "EXCLUDED.Host, Pid = EXCLUDED.Pid")
                      .arg(LockTable),
                  {t, rowId, Session::UserName(), QSysInfo::machineHostName()});
}

void Database::LockRow(const QString& table, qint64 rowId)
{
    ensureOpen();
    const QString t = canonicalTableName(table);
    if (Backend::onServer())
        return lockRowOnServer(t, table, rowId);
    const QString host = QSysInfo::machineHostName();
    const qint64 pid = ::getpid();
    lockStatement(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        QSqlQuery q = lockStatement(
            QStringLiteral("SELECT UserName, Host, Pid FROM %1 WHERE TableName = ? AND RowId = ?")
                .arg(LockTable),
            {t, rowId});
        if (q.next()) {
            const QString user = q.value(0).toString();
            const QString holderHost = q.value(1).toString();
            const qint64 holderPid = q.value(2).toLongLong();
            q.finish();
            if (holderHost == host && holderPid == pid) {
                lockStatement(QStringLiteral("COMMIT"));
                return; // ours already (a second cursor of this run)
            }
            if (holderHost != host || processAlive(holderPid))
                throw RecordLockedError(sqlTableName(table), user);
            // the holder ended without releasing: its lock is void
            lockStatement(
                QStringLiteral("DELETE FROM %1 WHERE TableName = ? AND RowId = ?").arg(LockTable),
                {t, rowId});
        }
        lockStatement(QStringLiteral("INSERT INTO %1 (TableName, RowId, UserName, Host, Pid) "
                                     "VALUES (?, ?, ?, ?, ?)")
                          .arg(LockTable),
                      {t, rowId, Session::UserName(), host, pid});
        lockStatement(QStringLiteral("COMMIT"));
    } catch (...) {
        QSqlQuery(lockConn_).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void Database::UnlockRow(const QString& table, qint64 rowId)
{
    lostLocks_.remove({canonicalTableName(table), rowId});
    if (!open_ || !lockConn_.isOpen())
        return;
    if (Backend::onServer()) {
        const QString t = canonicalTableName(table);
        if (!serverLocks_.remove({t, rowId}))
            return;
        lockStatement(QStringLiteral("DELETE FROM %1 WHERE TableName = ? AND RowId = ? AND Pid = "
                                     "pg_backend_pid()")
                          .arg(LockTable),
                      {t, rowId});
        lockStatement(QStringLiteral("SELECT pg_advisory_unlock(hashtext(?), ?)"),
                      {t, qint32(rowId)});
        return;
    }
    lockStatement(
        QStringLiteral("DELETE FROM %1 WHERE TableName = ? AND RowId = ? AND Host = ? "
                       "AND Pid = ?")
            .arg(LockTable),
        {canonicalTableName(table), rowId, QSysInfo::machineHostName(), qint64(::getpid())});
}

bool Database::LockLost(const QString& table, qint64 rowId)
{
    ensureOpen();
    return !lostLocks_.isEmpty() && lostLocks_.contains({canonicalTableName(table), rowId});
}

QList<RowLock> Database::LocksHeldByOthers(const QString& table)
{
    const LayerSql own;
    ensureOpen();
    const QString t = canonicalTableName(table);
    QList<RowLock> uit;
    if (Backend::onServer()) {
        // a row names the holder; the holder's session still holding the advisory lock makes
        // it a lock (a session that ended left its row behind)
        QSqlQuery q = lockStatement(
            QStringLiteral("SELECT r.RowId, r.UserName FROM %1 r WHERE r.TableName = ? AND "
                           "r.Pid <> pg_backend_pid() AND EXISTS (SELECT 1 FROM pg_locks l "
                           "WHERE l.locktype = 'advisory' AND l.granted AND l.pid = r.Pid AND "
                           "l.database = (SELECT oid FROM pg_database WHERE datname = "
                           "current_database()) AND l.classid = hashtext(r.TableName)::oid AND "
                           "l.objid = (r.RowId::int4)::oid AND l.objsubid = 2)")
                .arg(LockTable),
            {t});
        while (q.next())
            uit.append({q.value(0).toLongLong(), q.value(1).toString()});
        return uit;
    }
    const QString host = QSysInfo::machineHostName();
    const qint64 pid = ::getpid();
    QSqlQuery q = lockStatement(
        QStringLiteral("SELECT RowId, UserName, Host, Pid FROM %1 WHERE TableName = ?")
            .arg(LockTable),
        {t});
    while (q.next()) {
        const QString holderHost = q.value(2).toString();
        const qint64 holderPid = q.value(3).toLongLong();
        if (holderHost == host && (holderPid == pid || !processAlive(holderPid)))
            continue; // ours, or void
        uit.append({q.value(0).toLongLong(), q.value(1).toString()});
    }
    return uit;
}

void Database::ReleaseLocks()
{
    if (!open_ || !lockConn_.isOpen())
        return;
    if (Backend::onServer()) {
        serverLocks_.clear();
        lockStatement(QStringLiteral("DELETE FROM %1 WHERE Pid = pg_backend_pid()").arg(LockTable));
        lockStatement(QStringLiteral("SELECT pg_advisory_unlock_all()"));
        return;
    }
    lockStatement(QStringLiteral("DELETE FROM %1 WHERE Host = ? AND Pid = ?").arg(LockTable),
                  {QSysInfo::machineHostName(), qint64(::getpid())});
}

} // namespace rix::db
