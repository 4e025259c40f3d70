#pragma once
// A statement of the program's own prepared once and run many times with bound values (a
// processing run's look-ups and writes, a report's scan): its SQL is kept for the check on
// both engines and read in the engine's form, its values are bound as the engine takes them,
// and what it reads comes back in the layer's stored forms, as a dataset's fields hold them.
//
// A caller may run any other statement on the same database while it still reads rows from
// this one (a look-up or an update per row): before anything else runs on the connection, the
// rows this one has not given yet are read into memory, and next() gives them from there. The
// server's connection keeps one pending result only (the driver would drop the rest), and an
// SQLite read left open would keep every write made meanwhile uncommitted until it ends.
#include "platform/sys/money.h"
#include <QPointer>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace rix::db
{

class Database;
class DirectReader;

class Statement
{
public:
    // Prepares the statement (raising the typed error); `table` names the table in errors.
    // The database keeps it prepared when it goes, so the same SQL later in the run (the next
    // period, the next run of a look-up) is not prepared again.
    Statement(Database& db, const QString& sql, const QString& table = {});
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Runs with the values in order (a Money as the engine stores it); raises the typed
    // error. The rows of an earlier run are let go first. A value equal to the one bound at
    // its place in the run before stays bound: a run's columns that hold the same journal,
    // year or date row after row cost nothing again.
    Statement& exec(const QVariantList& binds = {});
    bool next();
    // A column of the current row: dates as ISO text, flags 0/1, a number as a number.
    QVariant value(int column) const;
    // A column as an amount, exactly where the engine gives it exactly (the server's
    // numeric, an integer); zero when empty.
    rix::sys::Money money(int column) const;
    // A column as a whole number, nullopt when empty: an integer without a variant where
    // SQLite gives the row straight (a long read takes thousands), anything else converted as
    // value(column).toLongLong() converts it.
    std::optional<qint64> int64(int column) const;
    // Whether a column is empty, without a variant where SQLite gives the row straight (most
    // of a line's optional fields are).
    bool isNull(int column) const;
    int columnCount() const;
    int numRowsAffected() const;
    // Lets the rows go (the connection can then run other statements).
    void finish();

    // For the database: reads the rows not given yet (the current one included) into memory
    // and lets the engine's result go, before another statement runs on the connection.
    void readRest();

private:
    QVariant raw(int column) const;
    void stopReading();
    // the engine's result: straight from SQLite, or through Qt (a server)
    bool engineNext();
    bool engineOnRow() const;
    QVariant engineValue(int column) const;

    Database& db_;
    QPointer<Database> owner_;        // to give the prepared statement back, while it exists
    QPointer<Database> registeredAt_; // set while rows are still to be read from the engine
    QSqlQuery q_;
    QString sql_;                          // as the engine reads it
    std::unique_ptr<DirectReader> direct_; // on SQLite, in place of q_
    int connection_ = 0;                   // the database's connection it was prepared on
    void prepare();
    QString table_;
    std::vector<bool> numericText_; // per column: the server's numeric, read as text
    QVariantList bound_;            // the values bound now, as the caller gave them
    // rows read ahead by readRest: the current one first
    std::vector<std::vector<QVariant>> rest_;
    int restAt_ = -1; // index of the current row in rest_, -1 while reading from the engine
    int columns_ = 0;
};

} // namespace rix::db
