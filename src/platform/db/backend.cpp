/*
 * Hides the differences between SQLite and PostgreSQL behind Backend: type names, quoting,
 * generated SQL, reading structures back, and turning driver errors into typed exceptions.
 * Backend::current chooses the engine at each call from the settings useServer stored, so those
 * must be in place before SQL is built or connections are opened. Values go out through toDriver
 * and come back through fromDriver, which bring both engines to the same forms for money, dates
 * and flags. Beside that, program SQL can be recorded to files, and server databases are named,
 * created and dropped over short-lived connections.
 */
#include "platform/db/backend.h"
#include "platform/db/errors.h"
#include "platform/sys/formats.h"
#include <QAtomicInt>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStorageInfo>
#include <QTime>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>

namespace rix::db
{

namespace
{

// TRANSLATE pairs Upper and Lower by position, so both must keep the same length and order.
const QString Upper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString Lower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");

// Doubling an embedded quote keeps it part of the name: a"b becomes "a""b".
QString quoted(const QString& name)
{
    QString n = name;
    n.replace(u'"', QLatin1String("\"\""));
    return u'"' + n + u'"';
}

// SQLITE_FULL, plain or extended: the engine's "database or disk is full".
bool isSqliteFull(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // An extended SQLite code carries its primary code in the low byte, hence the mask. The
    // message text is the fallback when the driver gives no numeric code.
    return (ok && (code & 0xff) == SQLITE_FULL) ||
           error.databaseText().contains(QLatin1String("database or disk is full"));
}

// The server folds names written without quotes to lower case (A-Z only): quoted names
// take the same form, so the program's SQL finds the tables either way.
QString asciiLower(QString s)
{
    // Adding 32 takes A (65) to a (97). Accented letters stay as they are, which matches the
    // server's folding of A-Z only.
    for (QChar& c : s)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return s;
}

// Reads back the declarations that SqliteBackend::sqlType and soleKeyType write, so a type name
// changed there must change here too. An unknown or empty declaration becomes Memo. AutoInc cannot
// be seen from the declared type; tableStructure sets it afterwards.
FieldDef declaredField(const QString& name, const QString& decl)
{
    FieldDef f;
    f.name = name;
    const QString d = decl.toUpper().trimmed();
    if (d == u"INTEGER" || d == u"INT")
        f.type = FieldType::Integer;
    else if (d == u"SMALLINT")
        f.type = FieldType::SmallInt;
    else if (d == u"DOUBLE")
        f.type = FieldType::Float;
    else if (d == u"MONEY REAL")
        f.type = FieldType::Money;
    else if (d.startsWith(u"VARCHAR")) {
        f.type = FieldType::Text;
        // VARCHAR(30) has its brackets at 7 and 10, so two characters from position 8 are read:
        // 30. Without brackets the conversion fails and the size is 0.
        const int open = d.indexOf(u'('), close = d.indexOf(u')');
        f.size = d.mid(open + 1, close - open - 1).toInt();
    } else if (d == u"DATE")
        f.type = FieldType::Date;
    else if (d == u"TIME")
        f.type = FieldType::Time;
    else if (d == u"TIMESTAMP")
        f.type = FieldType::DateTime;
    else if (d == u"BOOLEAN")
        f.type = FieldType::Logical;
    else
        f.type = FieldType::Memo;
    return f;
}

// The column type of each field type on one engine.
struct TypeNames {
    const char* integer;
    const char* smallInt;
    const char* floating;
    const char* money;
    const char* memo;
    const char* date;
    const char* time;
    const char* dateTime;
    const char* logical;
};

// Text is the one type that needs a length, so it returns straight away; a size of 0 or less
// becomes 255. AutoInc shares the integer name here, and its key clause comes from
// autoIncKeyColumn.
QString typeName(const FieldDef& f, const TypeNames& n)
{
    const char* name = n.memo;
    switch (f.type) {
    case FieldType::Integer:
    case FieldType::AutoInc:
        name = n.integer;
        break;
    case FieldType::SmallInt:
        name = n.smallInt;
        break;
    case FieldType::Float:
        name = n.floating;
        break;
    case FieldType::Money:
        name = n.money;
        break;
    case FieldType::Text:
        return QStringLiteral("VARCHAR(%1)").arg(f.size > 0 ? f.size : 255);
    case FieldType::Memo:
        break;
    case FieldType::Date:
        name = n.date;
        break;
    case FieldType::Time:
        name = n.time;
        break;
    case FieldType::DateTime:
        name = n.dateTime;
        break;
    case FieldType::Logical:
        name = n.logical;
        break;
    }
    return QString::fromLatin1(name);
}

// Appends one mark to marks for each column, in field order, so position i means field i in both
// lists. The Postgres insertSql relies on this when it replaces the mark of the automatic key.
// marks must not be null.
QStringList allColumns(const TableDef& def, const Backend& b, QStringList* marks)
{
    QStringList cols;
    for (const FieldDef& f : def.fields) {
        cols << b.quoteName(f.name);
        *marks << QStringLiteral("?");
    }
    return cols;
}

// ---------------------------------------------------------------- SQLite

class SqliteBackend : public Backend
{
public:
    QString driverName() const override { return QStringLiteral("QSQLITE"); }
    QString quoteName(const QString& name) const override { return quoted(name); }
    QString rowIdColumn() const override { return QStringLiteral("rowid"); }
    // Declared types carry the field type (so a table's structure and a query's columns
    // can be read back) and give SQLite the right affinity.
    QString sqlType(const FieldDef& f) const override
    {
        // The entries follow the member order of TypeNames. MONEY REAL is a name of its own for
        // declaredField to recognise, while the word REAL in it gives the column REAL affinity.
        static const TypeNames names{"INTEGER", "SMALLINT", "DOUBLE",    "MONEY REAL", "TEXT",
                                     "DATE",    "TIME",     "TIMESTAMP", "BOOLEAN"};
        return typeName(f, names);
    }
    // INT has INTEGER's affinity without making the key the row id: a row keeps its id (and
    // its bookmark) when its key changes.
    QString soleKeyType(const FieldDef& f) const override
    {
        return f.type == FieldType::Integer ? QStringLiteral("INT") : sqlType(f);
    }
    QString autoIncKeyColumn() const override
    {
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    QString rowIdDefinition() const override { return {}; }
    QString noCaseColumn(const QString& column) const override
    {
        // NOCASE folds A-Z only, so accented letters still differ by case.
        return column + QLatin1String(" COLLATE NOCASE");
    }
    // The collation named on the column side already governs the comparison, so the value needs no
    // wrapping.
    QString noCaseValue(const QString& value) const override { return value; }
    // SQLite treats nulls as smallest: first when ascending, last when descending. PostgresBackend
    // has to ask for that order.
    QString nullsOrder(bool) const override { return {}; }
    // IMMEDIATE takes the write lock at the start, so a competing writer shows up here and not
    // halfway through the transaction.
    QString beginTransaction() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    // The index of the automatic key is not needed: a null bound to an INTEGER PRIMARY KEY makes
    // SQLite draw the number itself.
    QString insertSql(const TableDef& def, int) const override
    {
        QStringList marks;
        const QStringList cols = allColumns(def, *this, &marks);
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(quoteName(def.name), cols.join(QLatin1String(", ")),
                 marks.join(QLatin1String(", ")));
    }
    bool insertReturnsRow() const override { return false; }
    // A constraint failure undoes only its own statement; the transaction stays open and can go
    // on.
    bool failureAbortsTransaction() const override { return false; }
    // sqlite_master lists the permanent tables only; temporary ones are in sqlite_temp_master,
    // which workTableExistsSql asks.
    QString tableExistsSql() const override
    {
        return QStringLiteral("SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'table' AND "
                              "LOWER(name) = LOWER(?)");
    }
    QString workTableExistsSql() const override
    {
        return QStringLiteral("SELECT COUNT(*) AS n FROM sqlite_temp_master WHERE type = "
                              "'table' AND LOWER(name) = LOWER(?)");
    }
    QString dropWorkTableSql(const QString& name) const override
    {
        return QStringLiteral("DROP TABLE temp.%1").arg(quoteName(name));
    }

    // The whole primary key one column declared exactly INTEGER: SQLite's row id. Files made
    // before keys were declared INT have such tables.
    QString rowIdKeyColumn(QSqlDatabase& conn, const QString& n, bool temp) const override
    {
        // table_info gives the name in column 1, the declared type in 2 and the position in the
        // primary key in 5, counted from 1, with 0 for a column outside the key.
        QSqlQuery q(conn);
        if (!q.exec(QStringLiteral("PRAGMA %1table_info(%2)")
                        .arg(temp ? QStringLiteral("temp.") : QString(), quoteName(n))))
            raise(q.lastError(), n);
        QString column;
        int keyColumns = 0;
        while (q.next())
            if (q.value(5).toInt() > 0) {
                ++keyColumns;
                if (q.value(2).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) ==
                    0)
                    column = q.value(1).toString();
            }
        // A two-column key with one INTEGER part has filled column by now, but the count of 2
        // rejects it. A single key declared INT leaves column empty, so the answer is empty as
        // well.
        return keyColumns == 1 ? column : QString();
    }

    TableDef tableStructure(QSqlDatabase& conn, const QString& n, bool temp) const override
    {
        const QString schema = temp ? QStringLiteral("temp.") : QString();
        TableDef def;
        def.workTable = temp;
        QSqlQuery q(conn);
        q.prepare(QStringLiteral("SELECT sql FROM %1sqlite_master WHERE type = 'table' AND "
                                 "LOWER(name) = LOWER(?)")
                      .arg(schema));
        q.addBindValue(n);
        if (!q.exec())
            raise(q.lastError(), n);
        const QString createSql = q.next() ? q.value(0).toString() : QString();
        if (!q.exec(QStringLiteral("PRAGMA %1table_info(%2)").arg(schema, quoteName(n))))
            raise(q.lastError(), n);
        // Sorted by key position, not by column order: with columns A, B and key (B, A), A arrives
        // with 2 and B with 1, and values() gives B, A.
        QMap<int, QString> pk;
        while (q.next()) {
            FieldDef f = declaredField(q.value(1).toString(), q.value(2).toString());
            f.required = q.value(3).toInt() != 0;
            if (q.value(5).toInt() > 0)
                pk.insert(q.value(5).toInt(), f.name);
            def.fields << f;
        }
        def.name = n;
        def.primaryKey = pk.values();
        // table_info does not report AUTOINCREMENT, so it is looked up in the CREATE text. SQLite
        // allows the word only on a sole INTEGER primary key, so the single key column is the one
        // meant. The match is case-sensitive and expects the capitals autoIncKeyColumn writes.
        if (def.primaryKey.size() == 1 && createSql.contains(QLatin1String("AUTOINCREMENT"))) {
            const int i = def.fieldIndex(def.primaryKey.first());
            def.fields[i].type = FieldType::AutoInc;
        }
        if (!q.exec(QStringLiteral("PRAGMA %1index_list(%2)").arg(schema, quoteName(n))))
            raise(q.lastError(), n);
        QList<IndexDef> indexes;
        while (q.next()) {
            // Origin c marks an index made by CREATE INDEX. Those SQLite creates itself for a
            // primary key or UNIQUE constraint are passed over.
            if (q.value(3).toString() != u"c")
                continue;
            IndexDef ix;
            ix.name = q.value(1).toString();
            ix.unique = q.value(2).toInt() != 0;
            indexes << ix;
        }
        for (IndexDef& ix : indexes) {
            QSqlQuery xi(conn);
            if (!xi.exec(
                    QStringLiteral("PRAGMA %1index_xinfo(%2)").arg(schema, quoteName(ix.name))))
                raise(xi.lastError(), n);
            while (xi.next()) {
                if (xi.value(5).toInt() == 0)
                    continue; // the row id
                ix.fields << xi.value(2).toString();
                // IndexDef has one flag for direction and one for letter case, so a single
                // descending or NOCASE column marks the whole index.
                if (xi.value(3).toInt() != 0)
                    ix.descending = true;
                if (xi.value(4).toString().compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) ==
                    0)
                    ix.caseInsensitive = true;
            }
            // Index names carry the table name in front: Landen_Kode on table Landen is reported
            // as Kode. A name without that prefix is kept whole, whereas PostgresBackend skips
            // such an index.
            const QString prefix = n + u'_';
            if (ix.name.startsWith(prefix, Qt::CaseInsensitive))
                ix.name = ix.name.mid(prefix.size());
            def.indexes << ix;
        }
        return def;
    }

    // Compiles the statement without running it, so no bind values are needed and no row is read.
    // Each column's type comes from the declaration of the table column behind it.
    QList<FieldDef> queryFields(QSqlDatabase& conn, const QString& sql,
                                const QVariantList&) const override
    {
        QVariant handle = conn.driver()->handle();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
            throw DatabaseError(QStringLiteral("Unsupported database driver"));
        // The variant stores the sqlite3 pointer itself, so data() is the address of that pointer.
        // The type name check above must come first, or this cast could read something else.
        sqlite3* h = *static_cast<sqlite3**>(handle.data());
        sqlite3_stmt* stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &stmt, nullptr) !=
            SQLITE_OK) {
            // The message is copied before any further call on the connection can replace it.
            // After a failed prepare the statement is null, and finalizing null does nothing.
            const QString message = QString::fromUtf8(sqlite3_errmsg(h));
            sqlite3_finalize(stmt);
            if (message.startsWith(QLatin1String("no such table")))
                throw TableMissingError(message.mid(message.indexOf(u':') + 1).trimmed());
            throw DatabaseError(message);
        }
        QList<FieldDef> out;
        const int n = sqlite3_column_count(stmt);
        for (int i = 0; i < n; ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
            // Null for an expression such as COUNT(*), which has no table column behind it; it is
            // reported as Memo.
            const char* decl = sqlite3_column_decltype(stmt, i);
            out << (decl ? declaredField(name, QString::fromUtf8(decl))
                         : FieldDef{name, FieldType::Memo, 0, false});
        }
        sqlite3_finalize(stmt);
        return out;
    }

    // Sorts failures by message text, since the broad constraint code alone does not tell a
    // duplicate key from a missing value. A table name given by the caller goes before the one in
    // the message. What matches nothing becomes a plain DatabaseError.
    [[noreturn]] void raise(const QSqlError& error, const QString& table) const override
    {
        const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
        if (isSqliteFull(error))
            throw DiskFullError();
        if (text.contains(QLatin1String("UNIQUE constraint failed")) ||
            text.contains(QLatin1String("PRIMARY KEY must be unique")))
            throw KeyViolationError(table);
        if (text.startsWith(QLatin1String("no such table"))) {
            const int colon = text.indexOf(u':');
            throw TableMissingError(table.isEmpty() ? text.mid(colon + 1).trimmed() : table);
        }
        if (text.startsWith(QLatin1String("NOT NULL constraint failed"))) {
            // From "NOT NULL constraint failed: Landen.Kode" the part after the colon is
            // Landen.Kode, and the part after the dot is Kode. Without a dot the whole part is
            // kept.
            QString field = text.mid(text.indexOf(u':') + 1).trimmed();
            field = field.mid(field.indexOf(u'.') + 1);
            throw RequiredFieldError(field);
        }
        throw DatabaseError(text);
    }
};

// ---------------------------------------------------------------- PostgreSQL

const QString RowIdName = QStringLiteral("rix_rowid");
// Flags are 0/1 as on SQLite, so the program's SQL compares them the same way; the domain
// tells them apart from small integers when a table's structure is read back.
const QString LogicalDomain = QStringLiteral("rix_logical");

// PostgreSQL offers no row id that survives an update, so rowIdDefinition supplies an identity
// column for it, and tableStructure leaves that column out of the fields. Names go to the server
// in lower case, so structures read back are respelled from Catalogue where it knows them.
class PostgresBackend : public Backend
{
public:
    QString driverName() const override { return QStringLiteral("QPSQL"); }
    QString quoteName(const QString& name) const override { return quoted(asciiLower(name)); }
    QString rowIdColumn() const override { return RowIdName; }
    QString sqlType(const FieldDef& f) const override
    {
        // money exact with Money's four decimals; flags the domain (see LogicalDomain)
        static const TypeNames names{"BIGINT",        "SMALLINT",  "DOUBLE PRECISION",
                                     "NUMERIC(19,4)", "TEXT",      "DATE",
                                     "TIME",          "TIMESTAMP", "rix_logical"};
        return typeName(f, names);
    }
    // BY DEFAULT lets an insert bring its own key value, which insertSql needs since it names the
    // key column too.
    QString autoIncKeyColumn() const override
    {
        return QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    }
    QString rowIdDefinition() const override
    {
        // ALWAYS refuses a supplied value in an ordinary insert. UNIQUE gives the column an index
        // that the server names after table and column, ending in _key; tableStructure filters out
        // that name.
        return RowIdName + QStringLiteral(" BIGINT GENERATED ALWAYS AS IDENTITY UNIQUE");
    }
    QString noCaseColumn(const QString& column) const override
    {
        // Folds A-Z only, the same reach as SQLite's NOCASE. tableStructure recognises a
        // case-blind index by this function's name, so the two must change together.
        return QStringLiteral("TRANSLATE(%1, '%2', '%3')").arg(column, Upper, Lower);
    }
    QString noCaseValue(const QString& value) const override
    {
        // The cast gives a bare placeholder a type, so the server can settle which TRANSLATE is
        // meant.
        return QStringLiteral("TRANSLATE(CAST(%1 AS TEXT), '%2', '%3')").arg(value, Upper, Lower);
    }
    QString nullsOrder(bool descending) const override
    {
        // By default PostgreSQL puts nulls last when ascending and first when descending. Stating
        // the reverse gives the order SQLite has.
        return descending ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
    }
    QString beginTransaction() const override { return QStringLiteral("BEGIN"); }
    // one snapshot for every statement of the transaction; a write to a row another
    // workstation changed after it is refused (40001) instead of landing on the newer row
    QString beginSnapshotTransaction() const override
    {
        return QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ");
    }

    // Double-quoted names outside literals take the server's lower-case form, as the
    // layer's own names do.
    QString adaptSql(const QString& sql) const override
    {
        if (!sql.contains(u'"'))
            return sql;
        QString out = sql;
        // A double quote inside a literal and a single quote inside a name do not switch state: in
        // "Kode" = 'X "Y"' only Kode is lowered. A doubled quote switches twice and so changes
        // nothing.
        bool literal = false, name = false;
        for (QChar& c : out) {
            if (c == u'\'' && !name)
                literal = !literal;
            else if (c == u'"' && !literal)
                name = !name;
            else if (name && c >= u'A' && c <= u'Z')
                c = QChar(c.unicode() + 32);
        }
        return out;
    }

    // autoKey is the position of the automatic key among the fields, or negative when there is
    // none. The result row holds the row id and, with an automatic key, the key as second column.
    QString insertSql(const TableDef& def, int autoKey) const override
    {
        QStringList marks;
        const QStringList cols = allColumns(def, *this, &marks);
        QString returning = RowIdName;
        if (autoKey >= 0) {
            // a key left empty is drawn from the column's own sequence
            const QString col = quoteName(def.fields[autoKey].name);
            // The replacement still holds one placeholder, so binds stay in step with the fields.
            // pg_get_serial_sequence parses its first argument as an identifier, which therefore
            // keeps its quotes, but takes the second as the literal column name, lowered and
            // unquoted.
            marks[autoKey] = QStringLiteral("COALESCE(CAST(? AS BIGINT), nextval("
                                            "pg_get_serial_sequence('%1', '%2')))")
                                 .arg(escapeLiteral(quoteName(def.name)),
                                      escapeLiteral(asciiLower(def.fields[autoKey].name)));
            returning += QStringLiteral(", ") + col;
        }
        // With DO NOTHING a duplicate key gives no returned row instead of an error, which would
        // abort the transaction. An empty result therefore means that the row was not inserted.
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT DO NOTHING RETURNING %4")
            .arg(quoteName(def.name), cols.join(QLatin1String(", ")),
                 marks.join(QLatin1String(", ")), returning);
    }
    bool insertReturnsRow() const override { return true; }
    // After an error the server refuses further statements until a rollback, to a savepoint or of
    // the whole transaction.
    bool failureAbortsTransaction() const override { return true; }
    // Looks in the current schema and the session's temporary one, so a work table counts as
    // existing here as well.
    QString tableExistsSql() const override
    {
        return QStringLiteral("SELECT COUNT(*) AS n FROM pg_catalog.pg_class c WHERE c.relkind = "
                              "'r' AND c.relname = LOWER(?) AND c.relnamespace IN "
                              "(CAST(current_schema() AS regnamespace), pg_my_temp_schema())");
    }
    // pg_my_temp_schema() is 0 for a session without temporary tables, which matches no schema and
    // gives a count of 0.
    QString workTableExistsSql() const override
    {
        return QStringLiteral("SELECT COUNT(*) AS n FROM pg_catalog.pg_class c WHERE c.relkind = "
                              "'r' AND c.relname = LOWER(?) AND c.relnamespace = "
                              "pg_my_temp_schema()");
    }
    QString dropWorkTableSql(const QString& name) const override
    {
        return QStringLiteral("DROP TABLE pg_temp.%1").arg(quoteName(name));
    }

    // Reads columns, primary key and indexes from the system catalogue in three queries.
    // to_regclass yields null for an unknown table, so the queries then return nothing and the
    // definition has no fields.
    TableDef tableStructure(QSqlDatabase& conn, const QString& n, bool temp) const override
    {
        const QString rel = (temp ? QStringLiteral("pg_temp.") : QString()) + quoteName(n);
        const TableDef* known = Catalogue::find(n);
        // The server returns lower-case names. Where Catalogue knows the field its spelling is
        // used; otherwise the server's name stays.
        auto spelled = [known](const QString& field) {
            const FieldDef* f = known ? known->field(field) : nullptr;
            return f ? f->name : field;
        };
        TableDef def;
        def.name = n;
        def.workTable = temp;
        QSqlQuery q(conn);
        q.setForwardOnly(true);
        // Positive attnum leaves out system columns; dropped columns keep their catalogue row and
        // have to be excluded by attisdropped.
        q.prepare(QStringLiteral(
            "SELECT a.attname, format_type(a.atttypid, a.atttypmod), t.typname, a.attnotnull, "
            "a.attidentity FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_type t ON t.oid = "
            "a.atttypid WHERE a.attrelid = to_regclass(?) AND a.attnum > 0 AND NOT "
            "a.attisdropped ORDER BY a.attnum"));
        q.addBindValue(rel);
        if (!q.exec())
            raise(q.lastError(), n);
        while (q.next()) {
            const QString column = q.value(0).toString();
            if (column == RowIdName)
                continue;
            FieldDef f = serverField(spelled(column), q.value(1).toString(), q.value(2).toString());
            f.required = q.value(3).toBool();
            // attidentity is empty for an ordinary column. The row id is an identity too but was
            // skipped above, so what remains is the automatic key.
            if (!q.value(4).toString().isEmpty())
                f.type = FieldType::AutoInc;
            def.fields << f;
        }
        // Sorting by the place in indkey gives the order of the key, which can differ from the
        // order of the columns in the table.
        q.prepare(QStringLiteral(
            "SELECT a.attname FROM pg_catalog.pg_index i JOIN pg_catalog.pg_attribute a ON "
            "a.attrelid = i.indrelid AND a.attnum = ANY(i.indkey) WHERE i.indrelid = "
            "to_regclass(?) AND i.indisprimary ORDER BY array_position(CAST(i.indkey AS "
            "SMALLINT[]), a.attnum)"));
        q.addBindValue(rel);
        if (!q.exec())
            raise(q.lastError(), n);
        while (q.next())
            def.primaryKey << spelled(q.value(0).toString());
        // One row per key column. Sorting by index name keeps the rows of one index together,
        // which the comparison with the last index below depends on. indoption counts from 0 and k
        // from 1, hence k - 1.
        q.prepare(QStringLiteral(
            "SELECT c.relname, i.indisunique, pg_get_indexdef(i.indexrelid, k, true), "
            "(CAST(i.indoption AS SMALLINT[]))[k - 1] FROM pg_catalog.pg_index i JOIN "
            "pg_catalog.pg_class c ON c.oid = i.indexrelid, generate_series(1, i.indnkeyatts) k "
            "WHERE i.indrelid = to_regclass(?) AND NOT i.indisprimary ORDER BY c.relname, k"));
        q.addBindValue(rel);
        if (!q.exec())
            raise(q.lastError(), n);
        const QString prefix = asciiLower(n) + u'_';
        while (q.next()) {
            QString name = q.value(0).toString();
            // For table landen an index must start with landen_ to be reported;
            // landen_rix_rowid_key is left out.
            if (!name.startsWith(prefix) || name == prefix + RowIdName + QStringLiteral("_key"))
                continue; // the row identity's own
            name = name.mid(prefix.size());
            if (const IndexDef* ix = known ? known->index(name) : nullptr)
                name = ix->name;
            // A changed name starts a new index; further rows with the same name add their column
            // to it.
            if (def.indexes.isEmpty() || def.indexes.last().name != name)
                def.indexes << IndexDef{name, {}, false, false, q.value(1).toBool()};
            IndexDef& ix = def.indexes.last();
            QString column = q.value(2).toString();
            if (column == RowIdName)
                continue; // the row order's last key, not a field of the index
            if (column.startsWith(QLatin1String("translate("), Qt::CaseInsensitive)) {
                ix.caseInsensitive = true;
                // translate( is 10 characters long. From translate(omschrijving::text, ... what
                // follows is cut at the first :: or comma, leaving omschrijving.
                column = column.mid(10);
                column = column.left(column.indexOf(QRegularExpression(QStringLiteral("::|,"))));
            }
            // The server quotes a name only where it must, such as one with a space; the outer
            // quotes go and doubled ones become single again.
            if (column.startsWith(u'"'))
                column = column.mid(1, column.size() - 2)
                             .replace(QLatin1String("\"\""), QLatin1String("\""));
            ix.fields << spelled(column);
            // The lowest bit of indoption means descending; the next one concerns the place of
            // nulls and is ignored.
            if (q.value(3).toInt() & 1)
                ix.descending = true;
        }
        return def;
    }

    // Runs the query wrapped in LIMIT 0, so the server describes the columns without returning
    // rows. It really is executed, so the bind values are needed here, unlike on SQLite.
    QList<FieldDef> queryFields(QSqlDatabase& conn, const QString& sql,
                                const QVariantList& binds) const override
    {
        QSqlQuery q(conn);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT * FROM (%1) AS q LIMIT 0").arg(sql)))
            raise(q.lastError(), {});
        for (int i = 0; i < binds.size(); ++i)
            q.bindValue(i, Backend::toDriver(binds[i]));
        if (!q.exec())
            raise(q.lastError(), {});
        QList<FieldDef> out;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) {
            const QSqlField f = r.field(i);
            FieldDef def{f.name(), FieldType::Memo, 0, false};
            switch (f.metaType().id()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                // For these types the driver reports the storage size in bytes: 2 for smallint, 4
                // for integer and 8 for bigint.
                def.type = f.length() == 2 ? FieldType::SmallInt : FieldType::Integer;
                break;
            case QMetaType::Double:
                // numeric(19,4) is money; float and unconstrained numeric (a sum) are floats
                def.type = f.precision() == 4 ? FieldType::Money : FieldType::Float;
                break;
            case QMetaType::Bool:
                def.type = FieldType::Logical;
                break;
            case QMetaType::QDate:
                def.type = FieldType::Date;
                break;
            case QMetaType::QTime:
                def.type = FieldType::Time;
                break;
            case QMetaType::QDateTime:
                def.type = FieldType::DateTime;
                break;
            default:
                // A varchar reports its declared length and becomes Text; unbounded text reports
                // none and stays Memo.
                if (f.length() > 0) {
                    def.type = FieldType::Text;
                    def.size = f.length();
                }
                break;
            }
            out << def;
        }
        return out;
    }

    // Sorts failures by SQLSTATE, which stays the same whatever language the server writes its
    // messages in. Names are taken from the message only where the caller gave no table or where
    // the column is needed.
    [[noreturn]] void raise(const QSqlError& error, const QString& table) const override
    {
        const QString state = error.nativeErrorCode();
        const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
        if (state == u"23505")
            throw KeyViolationError(table);
        if (state == u"53100") // disk_full
            throw DiskFullError();
        if (state == u"42P01")
            throw TableMissingError(table.isEmpty() ? quotedPart(text) : table);
        if (state == u"23502") {
            // null value in column "x" of relation "t" violates not-null constraint
            const QString column = quotedPart(text);
            // For column "kode" of relation "landen" the search resumes after kode and its closing
            // quote, hence the + 1. Without it that closing quote would be taken for an opening
            // one and the text between the two names returned.
            const QString relation = quotedPart(text.mid(text.indexOf(column) + column.size() + 1));
            const TableDef* def = Catalogue::find(table.isEmpty() ? relation : table);
            const FieldDef* f = def ? def->field(column) : nullptr;
            throw RequiredFieldError(f ? f->name : column);
        }
        // 40001 is a serialization failure and 40P01 a deadlock. In both the server gave up this
        // transaction because of another one, so it has to be run again from the start.
        if (state == u"40001" || state == u"40P01")
            throw TransactionConflictError(table);
        if (state == u"55P03")
            throw RecordLockedError(table, QString());
        throw DatabaseError(text);
    }

private:
    static QString escapeLiteral(QString s) { return s.replace(u'\'', QLatin1String("''")); }
    // The first name the server's message quotes ("relation \"x\" does not exist").
    static QString quotedPart(const QString& text)
    {
        // Without a pair of quotes the whole text comes back.
        const int a = text.indexOf(u'"');
        const int b = a < 0 ? -1 : text.indexOf(u'"', a + 1);
        return b < 0 ? text : text.mid(a + 1, b - a - 1);
    }
    // Turns format_type's text back into a field type. The domain is tested by its own type name,
    // since format_type gives rix_logical for it and not smallint, which would end up as Memo.
    static FieldDef serverField(const QString& name, const QString& type, const QString& typname)
    {
        FieldDef f;
        f.name = name;
        if (typname == LogicalDomain)
            f.type = FieldType::Logical;
        else if (type == u"bigint" || type == u"integer")
            f.type = FieldType::Integer;
        else if (type == u"smallint")
            f.type = FieldType::SmallInt;
        else if (type == u"double precision" || type == u"real")
            f.type = FieldType::Float;
        else if (type.startsWith(u"numeric"))
            f.type = type == u"numeric(19,4)" ? FieldType::Money : FieldType::Float;
        else if (type.startsWith(u"character varying")) {
            f.type = FieldType::Text;
            // character varying(30) leaves 30) after the bracket, and dropping the last character
            // gives 30. Without a length the conversion fails and the size is 0.
            f.size = type.mid(type.indexOf(u'(') + 1).chopped(1).toInt();
        } else if (type == u"date")
            f.type = FieldType::Date;
        else if (type.startsWith(u"time without"))
            f.type = FieldType::Time;
        else if (type.startsWith(u"timestamp"))
            f.type = FieldType::DateTime;
        else
            f.type = FieldType::Memo;
        return f;
    }
};

// One copy for the whole process, built at first use, so it does not depend on the order in which
// globals are initialised.
ServerSettings& serverStore()
{
    static ServerSettings s;
    return s;
}

// Numbers the connection names, because Qt replaces an existing connection when a name is used
// again.
QAtomicInt serverConnections;

// A short connection to the server's own database for creating and dropping databases.
struct ServerConnection {
    QString name = QStringLiteral("rix_server_%1").arg(serverConnections.fetchAndAddRelaxed(1));
    QSqlDatabase conn;
    // If opening throws, the destructor does not run; openServerConnection has already removed the
    // connection name itself.
    ServerConnection() { openServerConnection(conn, name, QStringLiteral("postgres")); }
    ~ServerConnection()
    {
        conn.close();
        // The handle must be let go before removeDatabase, or Qt still counts the connection as in
        // use. Queries on it must be gone by then too, so declare them after the ServerConnection.
        conn = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    QSqlQuery exec(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q(conn);
        q.setForwardOnly(true);
        q.prepare(sql);
        for (int i = 0; i < binds.size(); ++i)
            q.bindValue(i, Backend::toDriver(binds[i]));
        if (!q.exec())
            Backend::current().raise(q.lastError(), {});
        return q;
    }
};

} // namespace

const Backend& Backend::sqlite()
{
    static const SqliteBackend engine;
    return engine;
}

// The choice is made anew at each call. A reference obtained before useServer keeps pointing at
// the engine chosen then.
const Backend& Backend::current()
{
    static const PostgresBackend server;
    if (serverStore().isSet())
        return server;
    return sqlite();
}

void Backend::useServer(const ServerSettings& settings)
{
    serverStore() = settings;
}

const ServerSettings& Backend::server()
{
    return serverStore();
}

// Brings the server's typed values to ISO text and its booleans to 0 or 1. Fractions of a second
// are dropped: 14:07:09.250 becomes 14:07:09.
QVariant Backend::fromDriver(QVariant value)
{
    if (value.isNull())
        return value; // an empty date stays empty, not ""
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case QMetaType::Bool:
        return qint64(value.toBool() ? 1 : 0);
    default:
        return value;
    }
}

// Reads a number written with a decimal point. Text that already holds DecimalSeparator is refused
// and not guessed at; otherwise the point is exchanged for it before parsing.
std::optional<rix::sys::Money> moneyFromPlain(QStringView text)
{
    if (text.contains(rix::sys::DecimalSeparator))
        return std::nullopt;
    QString t = text.toString();
    t.replace(u'.', rix::sys::DecimalSeparator);
    return rix::sys::Money::parse(t);
}

QString moneyToPlain(rix::sys::Money m)
{
    QString s = m.toString(4);
    // The separator stops this loop, so 100 with four decimals loses those four zeros but not its
    // own. The separator is then last and is dropped, giving 100; 12 and a half keeps one decimal
    // and becomes 12.5.
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(rix::sys::DecimalSeparator))
        s.chop(1);
    else
        s.replace(rix::sys::DecimalSeparator, u'.');
    return s;
}

// Lets QVariant turn a Money into a double, whole number or text. The text has the plain form of
// moneyToPlain, with a decimal point.
void registerMoneyConversions()
{
    using rix::sys::Money;
    // Initialising a local static runs once even with several threads, and Qt refuses a second
    // converter for the same pair of types.
    static const bool registered = [] {
        QMetaType::registerConverter<Money, double>(&Money::toDouble);
        QMetaType::registerConverter<Money, qlonglong>(
            [](const Money& m) { return qlonglong(m.toInt64()); });
        QMetaType::registerConverter<Money, QString>(&moneyToPlain);
        return true;
    }();
    (void)registered;
}

namespace
{
// A depth and not a flag, so nested LayerSql objects work: recording resumes when the outermost
// one is gone. It is kept per thread, so one thread's layer SQL does not silence another's.
thread_local int layerSqlDepth = 0;
}

// While the object lives, recordProgramSql ignores SQL from this thread.
LayerSql::LayerSql()
{
    ++layerSqlDepth;
}

LayerSql::~LayerSql()
{
    --layerSqlDepth;
}

// Writes each distinct statement once per process, and only if RIX_SQL_RECORD names a folder. The
// variable is read at the first call; changing it later has no effect.
void recordProgramSql(const QString& sql)
{
    static const QString folder = qEnvironmentVariable("RIX_SQL_RECORD");
    if (folder.isEmpty() || layerSqlDepth > 0)
        return;
    static QMutex mutex;
    static QSet<QString> seen;
    // The file holds one statement per line, so line breaks and runs of spaces are reduced to
    // single spaces. This also makes differently laid out copies count as one.
    QString line = sql.simplified();
    const QMutexLocker lock(&mutex);
    if (seen.contains(line))
        return;
    seen.insert(line);
    QDir().mkpath(folder);
    // The process id in the name keeps programs that run at the same time out of each other's
    // file.
    QFile f(QStringLiteral("%1/sql-%2.txt").arg(folder).arg(QCoreApplication::applicationPid()));
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write(line.toUtf8() + '\n');
}

// Merges the files of all recorded processes. Statements found in several files appear once,
// unreadable files are skipped, and sorting makes the result independent of the order in which
// files were read.
QStringList recordedProgramSql(const QString& folder)
{
    QStringList out;
    QSet<QString> seen;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("sql-*.txt")}, QDir::Files)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (!line.isEmpty() && !seen.contains(line)) {
                seen.insert(line);
                out << line;
            }
        }
    }
    out.sort();
    return out;
}

// Converts by the field's type where the driver's own type is not enough. What cannot be converted
// comes back as it was, so a caller that needs Money must check the type, as moneyFromDriver does.
QVariant Backend::fromDriver(QVariant value, FieldType type)
{
    using rix::sys::Money;
    if (value.isNull())
        return value;
    switch (type) {
    case FieldType::Money: {
        registerMoneyConversions();
        std::optional<Money> m;
        switch (value.typeId()) {
        case QMetaType::QString:
            m = moneyFromPlain(value.toString());
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong: {
            const qlonglong n = value.toLongLong();
            // Dividing the limit by Scale tests whether n times Scale fits in 64 bits without
            // doing the multiplication. A number outside the range leaves m empty.
            if (n > -INT64_MAX / Money::Scale && n < INT64_MAX / Money::Scale)
                m = Money::fromInt(n);
            break;
        }
        default:
            // An amount out of range leaves m empty, and the driver's value is returned unchanged
            // below.
            try {
                m = Money::fromDouble(value.toDouble());
            } catch (const std::range_error&) {
            }
            break;
        }
        return m ? QVariant::fromValue(*m) : value;
    }
    case FieldType::Float:
        if (value.typeId() == QMetaType::QString) {
            bool ok = false;
            const double d = value.toString().toDouble(&ok);
            return ok ? QVariant(d) : value;
        }
        return value;
    default:
        return fromDriver(std::move(value));
    }
}

// Keeps three outcomes apart: null gives no value, not zero; a readable amount gives Money;
// anything else throws ConversionError.
std::optional<rix::sys::Money> moneyFromDriver(QVariant value)
{
    const QVariant v = Backend::fromDriver(std::move(value), FieldType::Money);
    if (v.isNull())
        return std::nullopt;
    if (v.metaType() != QMetaType::fromType<rix::sys::Money>())
        throw ConversionError(
            QStringLiteral("'%1' is geen geldige numerieke waarde").arg(v.toString()));
    return v.value<rix::sys::Money>();
}

QVariant Backend::toDriver(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<rix::sys::Money>())
        return value;
    const rix::sys::Money m = value.value<rix::sys::Money>();
    // The server gets decimal text, so its NUMERIC column receives the exact amount. SQLite stores
    // money in a REAL column and gets a double.
    return onServer() ? QVariant(moneyToPlain(m)) : QVariant(m.toDouble());
}

// Tells a full disk from a file that is no database; any failure not recognised as lack of room
// counts as the latter.
DatabaseFileError::Kind openFailureKind(const QSqlError& failure, const QString& folder)
{
    if (isSqliteFull(failure))
        return DatabaseFileError::Kind::DiskFull;
    // an I/O error is a write that found no room when the folder has none left
    bool ok = false;
    const int code = failure.nativeErrorCode().toInt(&ok);
    // The low byte is the primary code: a failed write is 778, which is 3 * 256 + 10, and 10 is
    // SQLITE_IOERR.
    if (ok && (code & 0xff) == SQLITE_IOERR) {
        const QStorageInfo disk(folder);
        // Less than 65536 bytes counts as full, since a write can fail while a few bytes are still
        // free.
        if (disk.isValid() && disk.bytesAvailable() < 64 * 1024)
            return DatabaseFileError::Kind::DiskFull;
    }
    return DatabaseFileError::Kind::NotADatabase;
}

// With prefix RIX, folder /data/Firma 01 and file Admin.db the name is rix_firma_01_admin. The
// folder must not end in a slash, as its last part would then be empty. The cut at 63 is
// PostgreSQL's limit for a name.
QString serverDatabaseName(const QString& folder, const QString& fileName)
{
    QString part = QFileInfo(folder).fileName();
    if (!fileName.isEmpty())
        part += u'_' + QFileInfo(fileName).completeBaseName();
    part = part.toLower();
    for (QChar& c : part)
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            c = u'_';
    // The prefix folds as a quoted name does, so creating and connecting name one database.
    return (asciiLower(Backend::server().prefix) + u'_' + part).left(63);
}

// Opens the named connection into conn or throws DatabaseError; after a failure no connection of
// that name stays registered.
void openServerConnection(QSqlDatabase& conn, const QString& connectionName,
                          const QString& database)
{
    const ServerSettings& s = Backend::server();
    conn = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    conn.setHostName(s.host);
    conn.setPort(s.port);
    conn.setDatabaseName(database);
    // With no user set, the PostgreSQL client library picks its own default.
    if (!s.user.isEmpty())
        conn.setUserName(s.user);
    conn.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=RIX"));
    if (!conn.open()) {
        // The error text is read first because it goes with the connection. The handle is then
        // cleared so that the name can be removed.
        const QString detail = conn.lastError().text();
        conn = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw DatabaseError(QStringLiteral("De databaseserver %1 is niet bereikbaar (database "
                                           "%2).\r%3")
                                .arg(s.host, database, detail));
    }
    QSqlQuery q(conn);
    // Keeps notices below warning level from being sent. The result is not checked, as the session
    // works without it.
    q.exec(QStringLiteral("SET client_min_messages = warning"));
}

// Compares exactly, letter case included, so the name must have the lower-case form
// serverDatabaseName returns.
bool serverDatabaseExists(const QString& name)
{
    ServerConnection server;
    QSqlQuery q = server.exec(
        QStringLiteral("SELECT COUNT(*) AS n FROM pg_database WHERE datname = ?"), {name});
    return q.next() && q.value(0).toInt() > 0;
}

// Without a template the database is built from template0, which accepts another encoding and
// locale than the cluster's. With one, everything in the template is copied, including the domain,
// so the second step is skipped.
void createServerDatabase(const QString& name, const QString& templateName)
{
    const Backend& b = Backend::current();
    ServerConnection server;
    // Names and folding as in every company, whatever the cluster's own locale: lower() and
    // case-insensitive matches fold every letter.
    const QString sql =
        templateName.isEmpty()
            ? QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE "
                             "'C.UTF-8' LC_CTYPE 'C.UTF-8'")
                  .arg(b.quoteName(name))
            : QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                  .arg(b.quoteName(name), b.quoteName(templateName));
    // Run directly and not through server.exec, because raise would turn the in-use state 55006
    // into a plain DatabaseError.
    QSqlQuery q(server.conn);
    if (!q.exec(sql)) {
        const QString state = q.lastError().nativeErrorCode();
        // The server copies a template only while no other session is connected to it, so the
        // error names the template and not the new database.
        if (state == u"55006")
            throw DatabaseInUseError(templateName);
        throw DatabaseError(q.lastError().databaseText());
    }
    if (templateName.isEmpty()) {
        QSqlDatabase conn;
        const QString connName = server.name + QStringLiteral("_new");
        // A domain belongs to one database, so it takes a connection to the new one; the
        // connection to postgres cannot create it there.
        openServerConnection(conn, connName, name);
        QSqlQuery d(conn);
        const bool ok = d.exec(QStringLiteral("CREATE DOMAIN %1 AS SMALLINT").arg(LogicalDomain));
        const QString failure = d.lastError().databaseText();
        // Query and handle must both be released before the name is removed, which is why success
        // and error text were saved first. The throw waits until the connection is cleaned up.
        d = QSqlQuery();
        conn.close();
        conn = QSqlDatabase();
        QSqlDatabase::removeDatabase(connName);
        if (!ok)
            throw DatabaseError(failure);
    }
}

// A database that does not exist counts as dropped, thanks to IF EXISTS. One that still has
// sessions gives DatabaseInUseError.
void dropServerDatabase(const QString& name)
{
    ServerConnection server;
    QSqlQuery q(server.conn);
    if (!q.exec(
            QStringLiteral("DROP DATABASE IF EXISTS %1").arg(Backend::current().quoteName(name)))) {
        if (q.lastError().nativeErrorCode() == u"55006")
            throw DatabaseInUseError(name);
        throw DatabaseError(q.lastError().databaseText());
    }
}

} // namespace rix::db
