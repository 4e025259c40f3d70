#pragma once
// Statements on an SQLite file run straight on the engine, for the layer's cursors, its
// statements and its writes. Qt's driver keeps each row in a cache of variants, names every
// bound value anew and looks each value up through its result; a dataset filled with 100,000
// rows spends a quarter of its time there. The values come in the forms the driver gives: an
// integer as qint64, a real as double, text as QString, a blob as QByteArray, an empty value
// as a null QString; errors carry the driver's texts, so the typed errors stay the same.
//
// Prepared statements are kept per database (at most a few) and let go on a change of
// structure and on close; a reader still open when its database closes reads no more rows.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace rix::db
{

class Database;

class DirectReader
{
public:
    // The statement prepared on the database's SQLite connection; nullptr where this path
    // does not apply (a server, a text the engine does not take): the caller runs it through
    // Qt, which also gives any error its usual form. `sql` is in the engine's form; `table`
    // names the table in errors.
    static std::unique_ptr<DirectReader> prepare(Database& db, const QString& sql,
                                                 const QString& table = {});
    ~DirectReader(); // the statement goes back to the database
    DirectReader(const DirectReader&) = delete;
    DirectReader& operator=(const DirectReader&) = delete;

    int parameterCount() const;
    // Binds a value in the driver's form (Backend::toDriver) at place i (from 0), as Qt's
    // driver binds it; raises when the engine refuses it. Values stay bound across runs.
    void bind(int i, const QVariant& value);
    // As bind with a whole number, without a variant (a clean-up binds thousands of row ids).
    void bindInteger(int i, qint64 value);
    // Runs the statement (the rows of a run before are let go first) and steps to the first
    // row, as Qt's driver does; raises the typed error.
    void exec();
    // Moves to the next row; false after the last (the statement is then reset).
    bool next();
    bool onRow() const { return onRow_ && stmt_; }
    QVariant value(int column) const;
    // The texts a column had in the rows read just before.
    struct RecentTexts {
        std::array<QString, 4> texts;
        size_t next = 0;
    };
    // As value(column), but an empty value is an invalid QVariant, and a text equal to one of
    // the recent ones shares it instead of being made again (dates and codes repeat from row
    // to row); a new text takes the place of the oldest.
    QVariant value(int column, RecentTexts& recent) const;
    // Without building a value: whether it is empty, and an integer column (a row id) as is.
    bool isNull(int column) const;
    qint64 int64Value(int column) const;
    // An integer column as is, an empty one as nullopt, in one look at its type; false (and
    // `uit` untouched) when it holds anything else.
    bool integer(int column, std::optional<qint64>& uit) const;
    int columnCount() const { return columns_; }
    bool readsRows() const { return columns_ > 0; }
    bool readOnly() const;
    // The rows the last write changed, as Qt's driver counts them.
    int rowsAffected() const;
    // The row id the last insert on the connection gave its row.
    qint64 lastInsertRowId() const;
    // Rows changed by any write on the connection so far: a cursor stepping on sees the writes
    // of its own connection.
    qint64 connectionChanges() const;
    // False once its database closed: the statement is to be prepared again.
    bool alive() const { return stmt_ != nullptr; }
    // Lets the rows go; the values stay bound.
    void finish();

    // For the database: its statements are let go (a change of structure, or it closes;
    // closing also ends the readers still open).
    static void dropAll(const Database* db, bool closing);

private:
    DirectReader(Database& db, const QString& sql, const QString& table, sqlite3_stmt* stmt);
    [[noreturn]] void fail(int rc);
    int bindText(int at, const QString& text);
    Database& db_;
    QString sql_;
    QString table_;
    sqlite3_stmt* stmt_;
    int columns_ = 0;
    bool onRow_ = false;
    bool firstPending_ = false; // exec stepped onto the first row; next() moves onto it
    bool done_ = true;
    std::vector<QByteArray> texts_; // the texts bound, per place
};

} // namespace rix::db
