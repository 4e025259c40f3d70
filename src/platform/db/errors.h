#pragma once
// Typed database errors. The program reacts to the kind of error; the message keeps the
// engine's text because that is what the user sees.
#include <QString>
#include <exception>
#include <stdexcept>

namespace rix::db
{

class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    QString message() const { return message_; }

private:
    QString message_;
};

// A row with the same unique key exists already.
class KeyViolationError : public DatabaseError
{
public:
    explicit KeyViolationError(const QString& table = {})
        : DatabaseError(QStringLiteral("Key violation.")), table_(table)
    {
    }
    QString table() const { return table_; }

private:
    QString table_;
};

// Another workstation (or program) edits the row. The text carries "User: <name>" so
// the exception handler can name the holder; user() gives it directly.
class RecordLockedError : public DatabaseError
{
public:
    RecordLockedError(const QString& table, const QString& user)
        : DatabaseError(QStringLiteral("Record locked by another user.\nTable: %1\nUser: %2")
                            .arg(table, user)),
          table_(table), user_(user)
    {
    }
    QString table() const { return table_; }
    QString user() const { return user_; }

private:
    QString table_;
    QString user_;
};

// The server refused a write of a transaction because another workstation changed the same
// row after the transaction's snapshot (a serialization failure), or two transactions waited
// for each other (a deadlock): the transaction is lost and may simply run again. A kind of
// RecordLockedError, as such a clash was before; Database::TransactionConflicted tells it
// after the error was passed on in another form.
class TransactionConflictError : public RecordLockedError
{
public:
    explicit TransactionConflictError(const QString& table) : RecordLockedError(table, QString()) {}
};

class TableMissingError : public DatabaseError
{
public:
    explicit TableMissingError(const QString& table)
        : DatabaseError(QStringLiteral("Table does not exist.\nTable: %1").arg(table)),
          table_(table)
    {
    }
    QString table() const { return table_; }

private:
    QString table_;
};

class RequiredFieldError : public DatabaseError
{
public:
    explicit RequiredFieldError(const QString& field)
        : DatabaseError(QStringLiteral("Field '%1' must have a value").arg(field)), field_(field)
    {
    }
    QString field() const { return field_; }

private:
    QString field_;
};

// A value that does not fit its field ("'abc' is geen geldige numerieke waarde").
class ConversionError : public DatabaseError
{
public:
    explicit ConversionError(const QString& message) : DatabaseError(message) {}
};

// A field name that the table or query does not have.
class FieldNotFoundError : public DatabaseError
{
public:
    FieldNotFoundError(const QString& dataSet, const QString& field)
        : DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(dataSet, field)),
          field_(field)
    {
    }
    QString field() const { return field_; }

private:
    QString field_;
};

// A post or delete of a record found its row changed or deleted by another workstation since
// it was read (Table::SetWriteAsRead): nothing was written.
inline const QString RijGewijzigdTekst =
    QStringLiteral("Dit record is intussen op een ander werkstation gewijzigd.\rEr is niets "
                   "opgeslagen.");
class RowChangedError : public DatabaseError
{
public:
    explicit RowChangedError(const QString& table = {})
        : DatabaseError(RijGewijzigdTekst), table_(table)
    {
    }
    QString table() const { return table_; }

private:
    QString table_;
};

// A database the server will not copy or drop because someone has it open (a program
// still working in the template company, say).
class DatabaseInUseError : public DatabaseError
{
public:
    explicit DatabaseInUseError(const QString& database)
        : DatabaseError(QStringLiteral("Database %1 is in use").arg(database)), database_(database)
    {
    }
    QString database() const { return database_; }

private:
    QString database_;
};

// A database file that must exist cannot be used as it is: it is missing, it is not a
// database (or was cut short), or it cannot be written. file() names it, so the caller can
// tell the user which file is at fault.
class DatabaseFileError : public DatabaseError
{
public:
    enum class Kind { Missing, NotADatabase, ReadOnly, DiskFull };
    DatabaseFileError(Kind kind, const QString& file, const QString& detail = {})
        : DatabaseError(
              QStringLiteral("%1: %2").arg(file, detail.isEmpty() ? describe(kind) : detail)),
          kind_(kind), file_(file)
    {
    }
    Kind kind() const { return kind_; }
    QString file() const { return file_; }

private:
    static QString describe(Kind kind)
    {
        switch (kind) {
        case Kind::Missing:
            return QStringLiteral("database file does not exist");
        case Kind::NotADatabase:
            return QStringLiteral("file is not a database or is incomplete");
        case Kind::ReadOnly:
            return QStringLiteral("database file is read-only");
        case Kind::DiskFull:
            return QStringLiteral("disk is full");
        }
        return {};
    }
    Kind kind_;
    QString file_;
};

// The connection to the database server broke (the server stopped, restarted or the network
// went): what was being done is not done (a running transaction is gone), and the next action
// on the database connects again. `reachable`: false while the server cannot be reached yet.
class ServerConnectionLostError : public DatabaseError
{
public:
    ServerConnectionLostError(const QString& server, bool reachable)
        : DatabaseError(
              reachable
                  ? QStringLiteral("De verbinding met de databaseserver %1 is verbroken. De "
                                   "laatste handeling is niet uitgevoerd; voer haar zo nodig "
                                   "opnieuw uit.")
                        .arg(server)
                  : QStringLiteral("De databaseserver %1 is niet bereikbaar. Probeer het opnieuw "
                                   "wanneer de server weer draait.")
                        .arg(server)),
          server_(server)
    {
    }
    QString server() const { return server_; }

private:
    QString server_;
};

// A write found the disk (of the file, or of the server) full: nothing of it was kept.
inline const QString SchijfVolTekst =
    QStringLiteral("De schijf is vol: de gegevens zijn niet opgeslagen. Maak ruimte vrij op de "
                   "schijf en probeer het opnieuw.");
class DiskFullError : public DatabaseError
{
public:
    DiskFullError() : DatabaseError(SchijfVolTekst) {}
};

// The silent exception: an event handler stops the current operation (Insert, Post, ...)
// without a message. The exception handler ignores it.
class AbortError : public std::exception
{
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort()
{
    throw AbortError();
}

} // namespace rix::db
