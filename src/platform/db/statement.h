#pragma once
// A statement of the program's own prepared once and run many times with bound values (a
// processing run's look-ups and writes, a report's scan): its SQL is kept for the check on
// both engines and read in the engine's form, its values are bound as the engine takes them,
// and what it reads comes back in the layer's stored forms, as a dataset's fields hold them.
#include "platform/sys/money.h"
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <vector>

namespace rix::db
{

class Database;

class Statement
{
public:
    // Prepares the statement (raising the typed error); `table` names the table in errors.
    Statement(Database& db, const QString& sql, const QString& table = {});
    Statement(Statement&&) = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Runs with the values in order (a Money as the engine stores it); raises the typed
    // error. The rows of an earlier run are let go first.
    Statement& exec(const QVariantList& binds = {});
    bool next() { return q_.next(); }
    // A column of the current row: dates as ISO text, flags 0/1, a number as a number.
    QVariant value(int column) const;
    // A column as an amount, exactly where the engine gives it exactly (the server's
    // numeric, an integer); zero when empty.
    rix::sys::Money money(int column) const;
    int columnCount() const;
    int numRowsAffected() const { return q_.numRowsAffected(); }
    // Lets the rows go (the connection can then run other statements).
    void finish() { q_.finish(); }

private:
    Database& db_;
    QSqlQuery q_;
    QString table_;
    std::vector<bool> numericText_; // per column: the server's numeric, read as text
};

} // namespace rix::db
