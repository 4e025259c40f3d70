/*
 * Creates and removes company folders and copies the SQLite databases in them. The SQLite copies
 * run through the backup API, which reads a consistent state while other connections are at work;
 * two of the three copy functions share the helper backup, and overwriteDatabaseFile has its own
 * loop because it must keep the existing target. createCompany fills a work folder from the
 * template, copies the server database where there is one, and renames the folder last, so a
 * company folder appears under its number only when complete. removeCompany takes the server
 * database first and the folder after it.
 */
#include "data/bedrijfsmappen.h"

#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>

#include <sqlite3.h>

namespace rix::data
{

namespace
{

constexpr int BusyWaitMs = 25;
// 15000 / 25 = 600 pauses, so a copy sleeps at most 15 seconds in total before it gives up.
constexpr int BusyWaits = 15000 / BusyWaitMs;

// Copies the whole of an open source into a new file at `to`. The source stays the caller's to
// close; the target is closed here, and removed again when the copy fails.
bool backup(sqlite3* source, const QString& to, QString* error)
{
    // An earlier file at `to` is gone from this point on, also when the copy then fails.
    QFile::remove(to);
    sqlite3* dest = nullptr;
    const QByteArray target = QFile::encodeName(to);
    int rc = sqlite3_open_v2(target.constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* job = sqlite3_backup_init(dest, "main", source, "main");
        if (job) {
            // Another workstation writing holds the file a while; wait as long as the
            // database's busy timeout, not for ever.
            int waits = 0;
            do {
                // -1 asks for all remaining pages at once, so an undisturbed copy ends with
                // SQLITE_DONE in the first round. A busy or locked result is no final failure: the
                // same job may be stepped again.
                rc = sqlite3_backup_step(job, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                    if (++waits > BusyWaits)
                        break;
                    sqlite3_sleep(BusyWaitMs);
                }
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            sqlite3_backup_finish(job);
            // Busy has to be read from the last step: sqlite3_backup_finish does not count it as
            // an error, so the error code fetched below could read SQLITE_OK for an unfinished
            // copy.
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                if (error)
                    *error = QStringLiteral("De database is bezet; probeer het later opnieuw");
                sqlite3_close(dest);
                QFile::remove(to);
                return false;
            }
        }
        // Also covers a job that could not be started, since sqlite3_backup_init leaves its error
        // in the target connection.
        rc = sqlite3_errcode(dest);
    }
    // The message belongs to the connection, so it is copied before the close.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && error)
        *error = QString::fromUtf8(sqlite3_errmsg(dest));
    const bool ok = rc == SQLITE_OK || rc == SQLITE_DONE;
    sqlite3_close(dest);
    if (!ok)
        QFile::remove(to);
    return ok;
}

// Side files belong to one particular database file; a log copied by itself would not match the
// freshly made copy beside it.
bool isSideFile(const QString& name)
{
    return name.endsWith(QLatin1String("-wal")) || name.endsWith(QLatin1String("-shm")) ||
           name.endsWith(QLatin1String("-journal"));
}

} // namespace

bool isDatabaseFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The header is 15 characters and a closing zero byte. The explicit length 16 keeps that zero
    // in the comparison, and a file shorter than 16 bytes, an empty one included, gives false.
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

bool copyDatabaseFile(const QString& from, const QString& to, QString* error)
{
    sqlite3* source = nullptr;
    const QByteArray path = QFile::encodeName(from);
    // Read-write where allowed, so the last close tidies the log files away again.
    int rc = sqlite3_open_v2(path.constData(), &source, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still return a handle, which has to be closed before the pointer is
        // used again; closing null does nothing.
        sqlite3_close(source);
        source = nullptr;
        rc = sqlite3_open_v2(path.constData(), &source, SQLITE_OPEN_READONLY, nullptr);
    }
    if (rc != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(source));
        sqlite3_close(source);
        return false;
    }
    // Lets SQLite itself wait up to 5 seconds for a lock on the source, apart from the pauses in
    // backup.
    sqlite3_busy_timeout(source, 5000);
    const bool ok = backup(source, to, error);
    sqlite3_close(source);
    return ok;
}

bool overwriteDatabaseFile(const QString& from, const QString& to, QString* error)
{
    sqlite3* source = nullptr;
    sqlite3* dest = nullptr;
    const QByteArray van = QFile::encodeName(from);
    const QByteArray naar = QFile::encodeName(to);
    int rc = sqlite3_open_v2(van.constData(), &source, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
        // the target must be there: this replaces a database, it never makes one
        rc = sqlite3_open_v2(naar.constData(), &dest, SQLITE_OPEN_READWRITE, nullptr);
    bool ok = false;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(dest, 5000);
        // one write transaction on the target: all of the source, or nothing when it fails
        sqlite3_backup* job = sqlite3_backup_init(dest, "main", source, "main");
        if (job) {
            int waits = 0;
            do {
                rc = sqlite3_backup_step(job, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                    if (++waits > BusyWaits)
                        break;
                    sqlite3_sleep(BusyWaitMs);
                }
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            // Finishing a job that did not reach SQLITE_DONE rolls the target back. Both results
            // count: after giving up on a busy file, finish may report SQLITE_OK although nothing
            // was replaced.
            const int eind = sqlite3_backup_finish(job);
            ok = rc == SQLITE_DONE && eind == SQLITE_OK;
            if (!ok && error)
                *error = rc == SQLITE_BUSY || rc == SQLITE_LOCKED
                             ? QStringLiteral("De database is bezet; probeer het later opnieuw")
                             : QString::fromUtf8(sqlite3_errmsg(dest));
        } else if (error) {
            *error = QString::fromUtf8(sqlite3_errmsg(dest));
        }
    } else if (error) {
        *error = QString::fromUtf8(sqlite3_errmsg(dest ? dest : source));
    }
    // Reached on every path; when an open failed, one of these may be null, which sqlite3_close
    // accepts.
    sqlite3_close(dest);
    sqlite3_close(source);
    return ok;
}

bool backupOpenDatabase(const QSqlDatabase& db, const QString& to, QString* error)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The handle is a bare pointer inside a QVariant. Its type name is checked first, because
    // another driver's handle would be read as a sqlite3 pointer by the cast below.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        if (error)
            *error = QStringLiteral("Geen SQLite-verbinding");
        return false;
    }
    sqlite3* source = *static_cast<sqlite3* const*>(handle.data());
    if (!source) {
        if (error)
            *error = QStringLiteral("Database is niet geopend");
        return false;
    }
    // Inside a transaction the copy would wait for a commit that only this caller can make.
    if (!sqlite3_get_autocommit(source)) {
        if (error)
            *error = QStringLiteral("Een back-up maken kan niet binnen een lopende transactie");
        return false;
    }
    // The connection is only borrowed, so unlike copyDatabaseFile nothing closes it here.
    return backup(source, to, error);
}

// cleanPath drops a trailing slash, so the paths built by appending "/" get no double one: "Data/"
// and 12 give "Data/12".
CompanyFolders::CompanyFolders(QString dataFolder) : data_(QDir::cleanPath(std::move(dataFolder)))
{
}

QString CompanyFolders::templateFolder() const
{
    return data_ + QStringLiteral("/Default");
}

QString CompanyFolders::companyFolder(int nummer) const
{
    return data_ + u'/' + QString::number(nummer);
}

QStringList CompanyFolders::templateFiles() const
{
    QStringList files;
    // Hidden files count too, sub folders do not, and sorting by name fixes the copying order.
    const QFileInfoList entries =
        QDir(templateFolder())
            .entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& fi : entries)
        if (!isSideFile(fi.fileName()))
            files << fi.fileName();
    return files;
}

// An existing folder returns FolderInUse with error untouched. Later failures set ok to false and
// skip the remaining steps down to the shared clean-up at the end.
CompanyFolders::CreateResult
CompanyFolders::createCompany(int nummer, const std::function<void()>& step, QString* error) const
{
    const QString target = companyFolder(nummer);
    if (QFileInfo::exists(target))
        return CreateResult::FolderInUse;

    // The new company is assembled out of sight and moved into place in one rename.
    const QString work = data_ + QStringLiteral("/.nieuw-") + QString::number(nummer);
    // Clears what an interrupted earlier attempt for this number may have left. The work folder,
    // .nieuw-12 for company 12, lies in the data folder itself, so the final rename is not a move
    // between folders.
    QDir(work).removeRecursively();
    if (!QDir().mkpath(work)) {
        if (error)
            *error = QStringLiteral("Kan map %1 niet aanmaken").arg(work);
        return CreateResult::CopyFailed;
    }

    const QString source = templateFolder();
    bool ok = QFileInfo(source).isDir();
    if (!ok && error)
        *error = QStringLiteral("Map %1 bestaat niet").arg(source);
    // Without the template's database the copy would be a company without tables.
    const QString sjabloon = source + u'/' + QLatin1String(db::Database::FileName);
    if (ok && !db::Backend::onServer() && !isDatabaseFile(sjabloon)) {
        ok = false;
        if (error)
            *error = QStringLiteral("Het sjabloonbestand %1 ontbreekt of is geen database")
                         .arg(sjabloon);
    }
    const QStringList files = ok ? templateFiles() : QStringList();
    for (const QString& name : files) {
        const QString from = source + u'/' + name;
        const QString to = work + u'/' + name;
        if (isDatabaseFile(from)) {
            // The template's database may be open elsewhere, so it goes through the backup API;
            // other files are copied as they are.
            ok = copyDatabaseFile(from, to, error);
        } else {
            ok = QFile::copy(from, to);
            if (!ok && error)
                *error = QStringLiteral("Kan %1 niet kopiëren").arg(from);
        }
        if (!ok)
            break;
        if (step)
            step();
    }
    // On a server the company's tables are a copy of the template's database, made by the
    // server in one step.
    const bool onServer = db::Backend::onServer();
    if (ok && onServer) {
        try {
            db::createServerDatabase(db::serverDatabaseName(target),
                                     db::serverDatabaseName(source));
        } catch (const db::DatabaseInUseError&) {
            ok = false;
            if (error)
                *error = SjabloonInGebruik;
        } catch (const db::DatabaseError& e) {
            ok = false;
            if (error)
                *error = e.message();
        }
    }
    // Comes last, because the folder's existence is what marks the number as taken.
    if (ok && !QDir().rename(work, target)) {
        ok = false;
        if (error)
            *error = QStringLiteral("Kan map %1 niet aanmaken").arg(target);
        if (onServer) {
            try {
                // The server database already bears the new company's name, so it is dropped along
                // with the failed folder. An error here is swallowed, as the failed rename has
                // already been reported.
                db::dropServerDatabase(db::serverDatabaseName(target));
            } catch (const db::DatabaseError&) {
            }
        }
    }
    if (!ok) {
        QDir(work).removeRecursively();
        return CreateResult::CopyFailed;
    }
    return CreateResult::Created;
}

bool CompanyFolders::removeCompany(int nummer) const
{
    const QString folder = companyFolder(nummer);
    if (db::Backend::onServer()) {
        // The tables go first: a database someone still has open is refused, and then the
        // company stays whole.
        try {
            db::dropServerDatabase(db::serverDatabaseName(folder));
        } catch (const db::DatabaseError&) {
            return false;
        }
    }
    // A folder that is already missing counts as success, after the server database has been dealt
    // with.
    if (!QFileInfo::exists(folder))
        return true;
    QDir(folder).removeRecursively();
    // Looks at the disk instead of the removal's own result: a folder that is partly left gives
    // false, and createCompany would still find its number in use.
    return !QFileInfo::exists(folder);
}

} // namespace rix::data
