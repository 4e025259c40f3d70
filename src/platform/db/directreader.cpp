/*
 * Runs SQL straight on the SQLite handle beneath a Qt connection and reuses compiled statements.
 * prepare takes an idle statement with the same SQL text or compiles one, and gives nullptr when
 * there is no SQLite handle or the text will not do as a single statement. A reader is then bound,
 * run with exec and read with next and the value calls; its destructor resets the statement and
 * keeps it for the next reader where it can. The idle statements and the readers in use are listed
 * per database behind one mutex. dropAll with closing set ends them all and nulls the readers'
 * statement pointers, which is why the methods test stmt_ first.
 */
#include "platform/db/directreader.h"
#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace rix::db
{

namespace
{

sqlite3* handleOf(Database& db)
{
    if (Backend::onServer())
        return nullptr;
    const QSqlDatabase& conn = db.connection();
    const QVariant h = conn.driver() ? conn.driver()->handle() : QVariant();
    // The type name is compared before the cast because the variant holds the raw pointer: reading
    // another driver's handle as a sqlite3* would be undefined behaviour.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

// Per database: the idle statements of its connection (the oldest first) and the readers
// that hold one now.
struct Idle {
    QString sql;
    sqlite3_stmt* stmt;
    std::vector<QByteArray> texts; // still bound to it
};
struct Statements {
    // The connection the idle statements were compiled on; a statement cannot be used on another
    // one, so prepare and the destructor compare it first.
    sqlite3* handle = nullptr;
    std::vector<Idle> idle;
    // Addresses of the readers' stmt_ members rather than the statements, so that dropAll can set
    // the members to null.
    std::vector<sqlite3_stmt**> live;
    // The statements go before clear() frees their texts, as the texts are bound without a copy.
    void finalizeIdle()
    {
        for (Idle& i : idle)
            sqlite3_finalize(i.stmt);
        idle.clear();
    }
};
constexpr size_t MaxIdle = 32;
// Neither is ever destroyed: a database that is itself a static (a benchmark's company) closes
// at exit, after the statics of this unit would have gone.
QBasicMutex mutex;
// To be called with mutex held, as every caller here does; the returned reference is to the shared
// hash itself.
QHash<const Database*, Statements>& all()
{
    static auto* const statements = new QHash<const Database*, Statements>;
    return *statements;
}

// As the Qt driver binds: the same values reach the engine in the same forms.
bool isNullValue(const QVariant& v)
{
    if (v.isNull())
        return true;
    // A variant can hold a null string or date without being null itself, so the held value is
    // asked. An empty but non-null string is not null and is bound as empty text.
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime*>(v.constData())->isValid();
    case QMetaType::QDate:
        return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime:
        return !static_cast<const QTime*>(v.constData())->isValid();
    default:
        return false;
    }
}

} // namespace

std::unique_ptr<DirectReader> DirectReader::prepare(Database& db, const QString& sql,
                                                    const QString& table)
{
    sqlite3* h = handleOf(db);
    if (!h)
        return nullptr;
    sqlite3_stmt* stmt = nullptr;
    std::vector<QByteArray> texts;
    {
        // Held for the look-up only: the DirectReader constructor below locks the same mutex,
        // which is not recursive, so a wider scope would deadlock.
        QMutexLocker lock(&mutex);
        Statements& mine = all()[&db];
        if (mine.handle != h) {
            mine.finalizeIdle(); // of a connection closed meanwhile: its handle is gone
            mine.handle = h;
        }
        // From the newest back. A match leaves the list, so two readers with the same SQL never
        // step one statement. Its old bindings survive, and their texts must move along with it; a
        // parameter that is not bound again keeps its former value.
        for (auto it = mine.idle.rbegin(); it != mine.idle.rend(); ++it)
            if (it->sql == sql) {
                stmt = it->stmt;
                texts = std::move(it->texts);
                // A reverse iterator's base() is one element further on, hence the next: with a,
                // b, c in the list and it at c, std::next(it).base() points at c.
                mine.idle.erase(std::next(it).base());
                break;
            }
    }
    if (!stmt) {
        const void* tail = nullptr;
        const auto* begin = reinterpret_cast<const char16_t*>(sql.utf16());
        const auto* end = begin + sql.size();
        const bool prepared =
            sqlite3_prepare16_v3(h, begin, int(sql.size() * sizeof(QChar)),
                                 SQLITE_PREPARE_PERSISTENT, &stmt, &tail) == SQLITE_OK;
        const auto* rest = static_cast<const char16_t*>(tail);
        if (!prepared || !stmt ||
            (rest && rest < end && !QStringView(rest, end - rest).trimmed().isEmpty())) {
            sqlite3_finalize(stmt); // Qt says what is wrong with it
            return nullptr;
        }
    }
    std::unique_ptr<DirectReader> reader(new DirectReader(db, sql, table, stmt));
    reader->texts_ = std::move(texts);
    return reader;
}

DirectReader::DirectReader(Database& db, const QString& sql, const QString& table,
                           sqlite3_stmt* stmt)
    : db_(db), sql_(sql), table_(table), stmt_(stmt), columns_(sqlite3_column_count(stmt))
{
    QMutexLocker lock(&mutex);
    // The list keeps the address of this member, so the object must stay where it was built until
    // its destructor takes the address out.
    all()[&db_].live.push_back(&stmt_);
}

DirectReader::~DirectReader()
{
    QMutexLocker lock(&mutex);
    const auto it = all().find(&db_);
    // Comes before the test of stmt_, so that no pointer into this object stays listed whichever
    // way the destructor ends.
    if (it != all().end())
        std::erase(it->live, &stmt_);
    if (!stmt_)
        return; // ended when the database closed
    sqlite3_reset(stmt_);
    // The database has no entry or has another connection by now: the statement cannot serve a
    // later reader.
    if (it == all().end() || it->handle != sqlite3_db_handle(stmt_)) {
        sqlite3_finalize(stmt_);
        return;
    }
    for (const Idle& i : it->idle)
        if (i.sql == sql_) { // one of each is enough
            sqlite3_finalize(stmt_);
            return;
        }
    // Statements come back at the end of the list, so the front is the one unused for longest.
    // With 32 idle, the 33rd pushes that one out.
    if (it->idle.size() >= MaxIdle) {
        sqlite3_finalize(it->idle.front().stmt);
        it->idle.erase(it->idle.begin());
    }
    it->idle.push_back({sql_, stmt_, std::move(texts_)});
}

// Without closing only the idle statements go, and readers in use carry on. With closing the
// readers in use lose theirs too: afterwards next gives false, the value calls give empty results,
// and bind and exec throw.
void DirectReader::dropAll(const Database* db, bool closing)
{
    QMutexLocker lock(&mutex);
    auto it = all().find(db);
    if (it == all().end())
        return;
    it->finalizeIdle();
    if (!closing)
        return;
    // the engine closes no connection with statements still prepared on it
    for (sqlite3_stmt** live : it->live) {
        sqlite3_finalize(*live);
        *live = nullptr;
    }
    all().erase(it);
}

int DirectReader::parameterCount() const
{
    return stmt_ ? sqlite3_bind_parameter_count(stmt_) : 0;
}

// False for a closed database as well, so false alone does not prove that the statement writes.
bool DirectReader::readOnly() const
{
    return stmt_ && sqlite3_stmt_readonly(stmt_);
}

// The engine counts per connection: this is the latest insert, update or delete on it, whichever
// statement made it. Ask directly after exec, before anything else writes.
int DirectReader::rowsAffected() const
{
    return stmt_ ? sqlite3_changes(sqlite3_db_handle(stmt_)) : 0;
}

qint64 DirectReader::lastInsertRowId() const
{
    return stmt_ ? sqlite3_last_insert_rowid(sqlite3_db_handle(stmt_)) : 0;
}

// A running total since the connection was opened; the difference between two calls tells whether
// rows were written in between.
qint64 DirectReader::connectionChanges() const
{
    return stmt_ ? sqlite3_total_changes64(sqlite3_db_handle(stmt_)) : 0;
}

// The parameter number at counts from 1, its buffer from 0. Growing texts_ moves the QByteArray
// objects but not their characters, so texts bound earlier keep their addresses.
int DirectReader::bindText(int at, const QString& text)
{
    // In the engine's own encoding, held here until it is bound again: a text bound in UTF-16
    // the engine converts into memory of its own, value by value, and a statement of many rows
    // binds hundreds of texts at once.
    if (texts_.size() < size_t(at))
        texts_.resize(size_t(at));
    QByteArray& utf8 = texts_[size_t(at - 1)];
    // plain ASCII (most texts) into the buffer of the text bound here before
    const qsizetype n = text.size();
    const char16_t* van = reinterpret_cast<const char16_t*>(text.utf16());
    qsizetype i = 0;
    // A buffer that is shared or too small is replaced; otherwise it is overwritten in place,
    // which is allowed because bind has called finish and the statement is not running.
    if (!utf8.isDetached() || utf8.capacity() < n)
        utf8 = QByteArray(n, Qt::Uninitialized);
    else
        utf8.resize(n);
    char* naar = utf8.data();
    for (; i < n && van[i] < 0x80; ++i)
        naar[i] = char(van[i]);
    // The loop stopped at a character beyond ASCII, so what was copied is dropped and the whole
    // text is converted.
    if (i < n)
        utf8 = text.toUtf8();
    // SQLITE_STATIC means the engine makes no copy: the buffer must stay unchanged until this
    // parameter is bound again or the statement is finalized.
    return sqlite3_bind_text(stmt_, at, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
}

void DirectReader::bind(int i, const QVariant& v)
{
    if (!stmt_)
        throw DatabaseError(QStringLiteral("Database %1 is not open").arg(db_.DatabaseName()));
    // SQLite refuses to bind to a statement that has been stepped and not reset. Rows not read yet
    // are lost here.
    finish();
    const int at = i + 1;
    int rc;
    if (isNullValue(v)) {
        rc = sqlite3_bind_null(stmt_, at);
    } else {
        switch (v.typeId()) {
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // The array is local to this case, so the engine has to take its own copy.
            rc = sqlite3_bind_blob(stmt_, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt_, at, v.toInt());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt_, at, v.toDouble());
            break;
        case QMetaType::UInt:
        // An unsigned int goes as 64 bits: 4000000000 would not fit the signed 32 bits of the case
        // above.
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(stmt_, at, v.toLongLong());
            break;
        case QMetaType::QDateTime:
            rc = bindText(at, v.toDateTime().toString(Qt::ISODateWithMs));
            break;
        case QMetaType::QTime:
            rc = bindText(at, v.toTime().toString(u"hh:mm:ss.zzz"));
            break;
        case QMetaType::QString:
            rc = bindText(at, *static_cast<const QString*>(v.constData()));
            break;
        default:
            rc = bindText(at, v.toString());
            break;
        }
    }
    if (rc != SQLITE_OK)
        db_.raise(QSqlError(QStringLiteral("Unable to bind parameters"),
                            QString::fromUtf16(static_cast<const char16_t*>(
                                sqlite3_errmsg16(sqlite3_db_handle(stmt_)))),
                            QSqlError::StatementError, QString::number(rc)),
                  table_);
}

void DirectReader::bindInteger(int i, qint64 value)
{
    if (!stmt_)
        throw DatabaseError(QStringLiteral("Database %1 is not open").arg(db_.DatabaseName()));
    finish();
    const int rc = sqlite3_bind_int64(stmt_, i + 1, value);
    if (rc != SQLITE_OK)
        db_.raise(QSqlError(QStringLiteral("Unable to bind parameters"),
                            QString::fromUtf16(static_cast<const char16_t*>(
                                sqlite3_errmsg16(sqlite3_db_handle(stmt_)))),
                            QSqlError::StatementError, QString::number(rc)),
                  table_);
}

void DirectReader::fail(int rc)
{
    // the driver's error: for a plain error or a constraint the reset tells the precise code
    int code = rc;
    if (rc == SQLITE_ERROR || rc == SQLITE_CONSTRAINT)
        code = sqlite3_reset(stmt_);
    sqlite3* h = sqlite3_db_handle(stmt_);
    const QSqlError error(QStringLiteral("Unable to fetch row"),
                          QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(h))),
                          QSqlError::ConnectionError, QString::number(code));
    // The message is already copied into error, so the reset cannot change it. The reader is
    // marked as ended before raise is called, so a later next returns false instead of stepping
    // again.
    sqlite3_reset(stmt_);
    onRow_ = firstPending_ = false;
    done_ = true;
    db_.raise(error, table_);
}

// Takes the first step at once, so a statement without result rows has done its work on return. A
// row found by that step is held back through firstPending_ and handed out by the first next.
void DirectReader::exec()
{
    if (!stmt_)
        throw DatabaseError(QStringLiteral("Database %1 is not open").arg(db_.DatabaseName()));
    finish();
    done_ = false;
    const int rc = sqlite3_step(stmt_);
    // Counted again after the step, since the engine recompiles a statement when the schema has
    // changed and a "SELECT *" may then have other columns.
    columns_ = sqlite3_column_count(stmt_);
    if (rc == SQLITE_ROW) {
        firstPending_ = true;
        return;
    }
    if (rc != SQLITE_DONE)
        fail(rc);
    done_ = true;
    sqlite3_reset(stmt_);
}

bool DirectReader::next()
{
    if (!stmt_) { // its database closed
        onRow_ = firstPending_ = false;
        return false;
    }
    if (firstPending_) {
        firstPending_ = false;
        onRow_ = true;
        return true;
    }
    onRow_ = false;
    // Needed because the statement was reset at its end: another step would run the query again
    // from the first row.
    if (done_)
        return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        onRow_ = true;
        return true;
    }
    if (rc != SQLITE_DONE)
        fail(rc);
    done_ = true;
    // Resetting at the last row ends the read now, instead of holding it open for as long as the
    // reader lives.
    sqlite3_reset(stmt_);
    return false;
}

// The type follows what the cell itself stores, not the column's declaration, so one column can
// give different types from row to row. Off a row or outside the columns the result is an invalid
// variant.
QVariant DirectReader::value(int column) const
{
    if (!onRow_ || !stmt_ || column < 0 || column >= columns_)
        return {};
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, column)),
                          sqlite3_column_bytes(stmt_, column));
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(stmt_, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt_, column);
    case SQLITE_NULL: {
        // made once: a long read meets thousands of empty fields
        static const QVariant leeg{QMetaType::fromType<QString>()};
        return leeg;
    }
    default: {
        // plain ASCII (most of the books) is the same text however it is decoded; anything
        // else goes through the engine's own conversion, as the driver's does
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        const int n = sqlite3_column_bytes(stmt_, column);
        if (std::all_of(utf8, utf8 + n, [](char c) { return (c & 0x80) == 0; }))
            return QString::fromLatin1(utf8, n);
        // This call may convert the cell in place, after which utf8 is no longer valid. The size
        // is in bytes: "é" takes 2 and makes one QChar.
        const auto* text = static_cast<const QChar*>(sqlite3_column_text16(stmt_, column));
        return QString(text, sqlite3_column_bytes16(stmt_, column) / qsizetype(sizeof(QChar)));
    }
    }
}

// As value(column), but a repeated ASCII text returns the QString already held in recent, sharing
// its characters instead of allocating them for each row. NULL gives an invalid variant here, not
// a null string.
QVariant DirectReader::value(int column, RecentTexts& recent) const
{
    if (!onRow_ || !stmt_ || column < 0 || column >= columns_)
        return {};
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(stmt_, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt_, column);
    case SQLITE_TEXT:
        break;
    default:
        return value(column);
    }
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int n = sqlite3_column_bytes(stmt_, column);
    if (!std::all_of(utf8, utf8 + n, [](char c) { return (c & 0x80) == 0; }))
        return value(column);
    // plain ASCII: the same text when every character is the same
    for (const QString& known : recent.texts) {
        // A null entry is a slot not filled yet; a stored empty text is empty but not null, so it
        // can still match.
        if (known.isNull() || known.size() != n)
            continue;
        const QChar* have = known.constData();
        int i = 0;
        while (i < n && have[i].unicode() == char16_t(utf8[i]))
            ++i;
        if (i == n)
            return known;
    }
    // The slots are overwritten in turn, so a new text replaces the one stored longest ago, even
    // if that was matched just now.
    QString& text = recent.texts[recent.next];
    recent.next = (recent.next + 1) % recent.texts.size();
    text = QString::fromLatin1(utf8, n);
    return text;
}

bool DirectReader::isNull(int column) const
{
    return !onRow_ || !stmt_ || column < 0 || column >= columns_ ||
           sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

// True when the cell is an integer or NULL, with uit empty for NULL. For other types, even a real
// 3.0, it returns false and leaves uit as it was.
bool DirectReader::integer(int column, std::optional<qint64>& uit) const
{
    if (!onRow_ || !stmt_ || column < 0 || column >= columns_)
        return false;
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
        uit = std::nullopt;
        return true;
    case SQLITE_INTEGER:
        uit = sqlite3_column_int64(stmt_, column);
        return true;
    default:
        return false;
    }
}

// The engine converts what is not an integer: text "12abc" gives 12 and NULL gives 0, so a 0 does
// not tell which it was.
qint64 DirectReader::int64Value(int column) const
{
    if (!onRow_ || !stmt_ || column < 0 || column >= columns_)
        return 0;
    return sqlite3_column_int64(stmt_, column);
}

// Ends a run that is still under way and keeps the bindings, so exec can run the statement again
// with the same values. A run that reached its end was reset there and needs no second reset.
void DirectReader::finish()
{
    if (stmt_ && (onRow_ || firstPending_ || !done_))
        sqlite3_reset(stmt_);
    onRow_ = firstPending_ = false;
    done_ = true;
}

} // namespace rix::db
