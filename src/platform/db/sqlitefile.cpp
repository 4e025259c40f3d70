/*
 * Reads and writes one SQLite file over a Qt connection of its own, apart from the process's
 * current engine. The constructor opens the file and proves it is a database with a first query;
 * the destructor closes and unregisters the connection. Reading builds up in steps: the list of
 * tables settles whether a name exists and how it is spelled, the structure gives fields and key,
 * and the rows are selected and converted by that structure. Writing replaces a whole table inside
 * one transaction. SQL errors go through the SQLite backend, which raises them as typed
 * exceptions.
 */
#include "platform/db/sqlitefile.h"
#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdlib>

namespace rix::db
{

namespace
{

// Gives each object a connection name of its own: Qt replaces a connection that is added again
// under a name in use.
QAtomicInt fileCounter;

[[noreturn]] void fail(const QSqlError& error, const QString& table)
{
    Backend::sqlite().raise(error, table);
    std::abort(); // not reached: raise always throws
}

} // namespace

SqliteFile::SqliteFile(const QString& path, bool create)
    : path_(path),
      connName_(QStringLiteral("rix-sqlitefile-%1").arg(fileCounter.fetchAndAddRelaxed(1)))
{
    // Tested before opening, so a missing file is told apart from one that is no database. A
    // directory counts as missing too.
    if (!create && !QFileInfo(path).isFile())
        throw DatabaseFileError(DatabaseFileError::Kind::Missing, path);
    conn_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connName_);
    conn_.setDatabaseName(path);
    // Without this option SQLite would create a file that vanished since the test above.
    if (!create)
        conn_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!conn_.open())
        throw DatabaseFileError(DatabaseFileError::Kind::NotADatabase, path);
    // a file that is no database shows it at the first read
    QSqlQuery q(conn_);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) AS n FROM sqlite_master"))) {
        conn_.close();
        throw DatabaseFileError(DatabaseFileError::Kind::NotADatabase, path);
    }
}

SqliteFile::~SqliteFile()
{
    conn_.close();
    // The member must let go of its handle first, as Qt warns when a connection is removed while
    // still in use.
    conn_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connName_);
}

void SqliteFile::exec(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(conn_);
    if (!q.prepare(sql))
        fail(q.lastError(), {});
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds[i]);
    if (!q.exec())
        fail(q.lastError(), {});
}

QStringList SqliteFile::TableNames()
{
    // The filter leaves out SQLite's own tables, such as sqlite_sequence.
    QSqlQuery q(conn_);
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                               "NOT LIKE 'sqlite%'")))
        fail(q.lastError(), {});
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

TableDef SqliteFile::TableStructure(const QString& name)
{
    if (!TableNames().contains(name, Qt::CaseInsensitive))
        throw TableMissingError(name);
    TableDef def = Backend::sqlite().tableStructure(conn_, name, false);
    // the spelling the file gives, not the caller's
    for (const QString& n : TableNames())
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            def.name = n;
    return def;
}

QList<QVariantMap> SqliteFile::Rows(const QString& name)
{
    const TableDef def = TableStructure(name);
    const Backend& b = Backend::sqlite();
    QStringList cols;
    for (const FieldDef& f : def.fields)
        cols << b.quoteName(f.name);
    // A key of a and b sorts by both in that order; a table without a key falls back to SQLite's
    // rowid.
    QStringList order;
    for (const QString& k : def.primaryKey)
        order << b.quoteName(k);
    QSqlQuery q(conn_);
    q.setForwardOnly(true);
    if (!q.exec(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                .arg(cols.join(QLatin1String(", ")), b.quoteName(def.name),
                     order.isEmpty() ? QStringLiteral("rowid") : order.join(QLatin1String(", ")))))
        fail(q.lastError(), name);
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        // Column i belongs to field i because the select list was built from the same fields in
        // the same order.
        for (int i = 0; i < def.fields.size(); ++i)
            row.insert(def.fields[i].name, Backend::fromDriver(q.value(i), def.fields[i].type));
        rows << row;
    }
    return rows;
}

// SQLite's DROP and CREATE take part in the transaction, so a failure at any row brings the old
// table back with its contents.
void SqliteFile::WriteTable(const TableDef& def, const QList<QVariantMap>& rows)
{
    const Backend& b = Backend::sqlite();
    if (!conn_.transaction())
        fail(conn_.lastError(), def.name);
    try {
        exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(b.quoteName(def.name)));
        for (const QString& sql : Database::createTableSql(def, false, b, def.name, true))
            exec(sql);
        QStringList cols, marks;
        for (const FieldDef& f : def.fields) {
            cols << b.quoteName(f.name);
            marks << QStringLiteral("?");
        }
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(b.quoteName(def.name), cols.join(QLatin1String(", ")),
                                        marks.join(QLatin1String(", ")));
        for (const QVariantMap& row : rows) {
            // A key that names no field stops the write; the loop below goes by field and would
            // pass over it silently.
            for (auto it = row.begin(); it != row.end(); ++it)
                if (!def.field(it.key()))
                    throw FieldNotFoundError(def.name, it.key());
            QVariantList binds;
            for (const FieldDef& f : def.fields) {
                // Stays invalid when the row lacks the field, which binds NULL and keeps the
                // values in step with the placeholders. If keys differ only in case, the last in
                // map order wins: "name" over "Name".
                QVariant v;
                for (auto it = row.begin(); it != row.end(); ++it)
                    if (it.key().compare(f.name, Qt::CaseInsensitive) == 0)
                        v = Field::toStorage(f, it.value());
                if (v.metaType() == QMetaType::fromType<rix::sys::Money>())
                    v = v.value<rix::sys::Money>().toDouble();
                binds << v;
            }
            exec(insert, binds);
        }
    } catch (...) {
        conn_.rollback();
        throw;
    }
    if (!conn_.commit())
        fail(conn_.lastError(), def.name);
}

} // namespace rix::db
