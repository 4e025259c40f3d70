#pragma once
// The engine under the data layer. SQLite files in the company folders serve one
// workstation (the default); a PostgreSQL server serves several workstations on one
// company. Everything that differs between the two lives behind Backend: the SQL dialect,
// the row identity column, column types, reading a table's structure back, and how engine
// errors become the layer's typed errors. One engine serves the whole process.
#include "platform/db/catalogue.h"
#include "platform/db/errors.h"
#include "platform/sys/money.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QSqlDatabase;
class QSqlError;

namespace rix::db
{

// Where the server is. No password: authentication is the server's business (peer, or a
// ~/.pgpass or PGPASSFILE file as libpq reads them).
struct ServerSettings {
    QString host; // host name, or the folder of the server's Unix socket
    int port = 5432;
    QString prefix = QStringLiteral("rix"); // database names: <prefix>_<folder name>
    QString user;
    bool isSet() const { return !host.isEmpty(); }
};

class Backend
{
public:
    virtual ~Backend() = default;
    // SQLite unless the process was pointed at a server.
    static const Backend& current();
    // The SQLite engine whatever the process uses: files read or written directly (an update
    // package) are SQLite files on either engine.
    static const Backend& sqlite();
    // Points the whole process at a server (an unset one: back to SQLite files). Call it
    // before any database opens.
    static void useServer(const ServerSettings& settings);
    static const ServerSettings& server();
    static bool onServer() { return server().isSet(); }

    virtual QString driverName() const = 0;
    // A name in SQL (tables, fields, indexes): always quoted, so blanks and hyphens work.
    virtual QString quoteName(const QString& name) const = 0;
    // The column every table has that identifies a row for as long as it exists.
    virtual QString rowIdColumn() const = 0;
    virtual QString sqlType(const FieldDef& f) const = 0;
    // The type of a primary key's only column. SQLite makes a column declared exactly INTEGER
    // that is the whole key the row id, which then changes with the key.
    virtual QString soleKeyType(const FieldDef& f) const { return sqlType(f); }
    // An autoincrement primary key column's definition, after its name.
    virtual QString autoIncKeyColumn() const = 0;
    // The extra column definition that gives a table its row identity (none: built in).
    virtual QString rowIdDefinition() const = 0;
    // A column and a bound value compared without regard to case, in the order of a
    // case-insensitive index (A-Z folded).
    virtual QString noCaseColumn(const QString& column) const = 0;
    virtual QString noCaseValue(const QString& value) const = 0;
    // Where a column that may be empty puts its empty values in an order: first ascending,
    // last descending, as SQLite does (and as the layer compares rows).
    virtual QString nullsOrder(bool descending) const = 0;
    virtual QString beginTransaction() const = 0;
    // A transaction whose statements all read one consistent state of the database (see
    // Database::StartTransaction). SQLite's writer already holds the whole file.
    virtual QString beginSnapshotTransaction() const { return beginTransaction(); }
    // SQL as the program writes it, in the form the engine reads the same way.
    virtual QString adaptSql(const QString& sql) const { return sql; }
    // The INSERT of all fields (autoKey: the index of an autoincrement key, or -1); the
    // statement gives the row id and the key back as a row when the engine needs that. Such an
    // insert that meets a key in use gives no row instead of failing, so it needs no savepoint
    // to keep a transaction going (one round trip instead of three).
    virtual QString insertSql(const TableDef& def, int autoKey) const = 0;
    virtual bool insertReturnsRow() const = 0;
    // Statements the layer expects may fail (a key the user must change) run under a
    // savepoint inside a transaction, where a failure would spoil the transaction.
    virtual bool failureAbortsTransaction() const = 0;
    virtual QString tableExistsSql() const = 0;     // one bind: the table's SQL name
    virtual QString workTableExistsSql() const = 0; // one bind
    virtual QString dropWorkTableSql(const QString& name) const = 0;
    virtual TableDef tableStructure(QSqlDatabase& conn, const QString& name,
                                    bool temporary) const = 0;
    // The column whose value is the row id, so the row's id changes with it (none: empty).
    virtual QString rowIdKeyColumn(QSqlDatabase&, const QString&, bool) const { return {}; }
    // The fields of a query's result columns (binds: its positional values).
    virtual QList<FieldDef> queryFields(QSqlDatabase& conn, const QString& sql,
                                        const QVariantList& binds) const = 0;
    // Throws the typed error for a failed statement.
    [[noreturn]] virtual void raise(const QSqlError& error, const QString& table) const = 0;
    // A value as read from the driver, in the form the layer keeps it (dates as ISO text,
    // flags as 0/1).
    static QVariant fromDriver(QVariant value);
    // As above for a column of a known type: money becomes a rix::sys::Money, read exactly
    // from the server's numeric text or a stored integer (a REAL through its 15 digits).
    static QVariant fromDriver(QVariant value, FieldType type);
    // A value in the form the engine's driver binds: a Money as the exact numeric text on
    // the server, as a double in an SQLite REAL column.
    static QVariant toDriver(const QVariant& value);
};

// An amount as read from the driver (see Backend::fromDriver for money); nullopt when empty.
// A value that is no amount raises ConversionError.
std::optional<rix::sys::Money> moneyFromDriver(QVariant value);

// Amounts as SQL and the C locale write them: "-1234.5", "." before the decimals, no
// trailing zeros; the exact value either way.
std::optional<rix::sys::Money> moneyFromPlain(QStringView text);
QString moneyToPlain(rix::sys::Money m);
// A Money in a QVariant converts to double, qlonglong and plain text, so a stored amount
// reads as a number wherever a QVariant is read. Safe to call more than once.
void registerMoneyConversions();

// The program's SQL texts (queries and statements of the code above the layer): when
// RIX_SQL_RECORD names a folder, each text a process runs is kept there once, so a check
// can run every one of them on each engine. The layer's own SQL, under a LayerSql, is not.
void recordProgramSql(const QString& sql);
struct LayerSql {
    LayerSql();
    ~LayerSql();
    LayerSql(const LayerSql&) = delete;
    LayerSql& operator=(const LayerSql&) = delete;
};
// The texts kept in a folder by recordProgramSql, each once.
QStringList recordedProgramSql(const QString& folder);

// What an SQLite file that would not open is: a full disk (the engine says so, or an I/O
// error with no room left in its folder) is no damaged database.
DatabaseFileError::Kind openFailureKind(const QSqlError& failure, const QString& folder);

// The server database that holds the data of a folder (a company, the template, the
// register): <prefix>_<folder name>[_<file name>], in lower case.
QString serverDatabaseName(const QString& folder, const QString& fileName = {});
bool serverDatabaseExists(const QString& name);
// A new database: empty (templateName empty) or a copy of another, made atomically by the
// server. A template that someone has open refuses the copy with DatabaseInUseError.
void createServerDatabase(const QString& name, const QString& templateName = {});
void dropServerDatabase(const QString& name);
// The server's answer to a connection opened on the given database ("postgres" for the
// server's own): throws DatabaseError with a Dutch text when the server cannot be reached.
void openServerConnection(QSqlDatabase& conn, const QString& connectionName,
                          const QString& database);

} // namespace rix::db
