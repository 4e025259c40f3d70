/*
 * Guards companies in use with locks that the operating system or the database server holds, so no
 * stored flag can outlive its program. makeCompanyUse chooses the file or the server kind; both
 * return a CompanyMark whose destruction frees the lock, and a null pointer means refused. Shared
 * locks stand for open companies and exclusive ones for work that replaces or removes a company.
 * ExclusiveClaim builds on this: it deselects the company in Hoofddatamodule before claiming, and
 * selects it again after letting go.
 */
#include "data/bedrijfsgebruik.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace rix::data
{

namespace
{
class FileLockMark : public CompanyMark
{
public:
    // Takes over a descriptor that is already locked; from here on only the destructor closes it.
    explicit FileLockMark(int fd) : fd_(fd) {}
    ~FileLockMark() override { ::close(fd_); } // closing the file drops its lock
    FileLockMark(const FileLockMark&) = delete;
    FileLockMark& operator=(const FileLockMark&) = delete;

private:
    int fd_;
};

std::unique_ptr<CompanyMark> lock(const QString& file, int operation)
{
    const QByteArray path = QFile::encodeName(file);
    // O_CREAT makes the lock file but not its folder, so marking a company without a folder gives
    // null. O_CLOEXEC keeps a started child program from inheriting the descriptor and with it the
    // lock.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    // LOCK_NB refuses at once instead of waiting for the other holder.
    if (::flock(fd, operation | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<FileLockMark>(fd);
}
} // namespace

FileCompanyUse::FileCompanyUse(QString dataFolder) : data_(std::move(dataFolder)) {}

QString FileCompanyUse::lockFile(int nummer) const
{
    return QDir(data_).filePath(QString::number(nummer) + QStringLiteral("/rix.lock"));
}

std::unique_ptr<CompanyMark> FileCompanyUse::markOpen(int nummer)
{
    return lock(lockFile(nummer), LOCK_SH);
}

std::unique_ptr<CompanyMark> FileCompanyUse::claimExclusive(int nummer)
{
    // Without its folder nobody can have the company open.
    if (!QDir(data_).exists(QString::number(nummer)))
        return std::make_unique<CompanyMark>();
    return lock(lockFile(nummer), LOCK_EX);
}

namespace
{
// The lock class of company marks among the server's advisory locks ("RIXB").
constexpr int CompanyLockClass = 0x52495842;
// Numbers the connections (rix_mark_0, rix_mark_1, ...), because Qt knows a connection by its name
// and two marks must not share one.
QAtomicInt markConnections;

// A session of its own on the register's database holds the mark's advisory lock; closing
// it, or the end of the program, releases the lock.
class ServerLockMark : public CompanyMark
{
public:
    explicit ServerLockMark(QString name) : name_(std::move(name)) {}
    ~ServerLockMark() override
    {
        conn.close();
        // Qt wants no QSqlDatabase object left on a connection when it is removed, so the member
        // is emptied first.
        conn = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    ServerLockMark(const ServerLockMark&) = delete;
    ServerLockMark& operator=(const ServerLockMark&) = delete;
    QSqlDatabase conn;
    QString name() const { return name_; }

private:
    QString name_;
};

std::unique_ptr<CompanyMark> serverLock(const QString& database, int nummer, bool shared)
{
    // The mark exists before the connection is opened, so its destructor also clears up after each
    // failing return below.
    auto mark = std::make_unique<ServerLockMark>(
        QStringLiteral("rix_mark_%1").arg(markConnections.fetchAndAddRelaxed(1)));
    try {
        db::openServerConnection(mark->conn, mark->name(), database);
    } catch (const db::DatabaseError&) {
        return nullptr;
    }
    QSqlQuery q(mark->conn);
    q.prepare(shared ? QStringLiteral("SELECT pg_try_advisory_lock_shared(?, ?)")
                     : QStringLiteral("SELECT pg_try_advisory_lock(?, ?)"));
    // The lock's key is the pair of class and company number. The class fits the signed 32-bit
    // integer that the two-argument lock functions take.
    q.addBindValue(CompanyLockClass);
    q.addBindValue(nummer);
    const bool taken = q.exec() && q.next() && q.value(0).toBool();
    // Lets go of the query before a refused mark is destroyed; a live query would still use the
    // connection being removed.
    q = QSqlQuery();
    if (!taken)
        return nullptr;
    return mark;
}
} // namespace

ServerCompanyUse::ServerCompanyUse(QString dataFolder) : data_(std::move(dataFolder)) {}

std::unique_ptr<CompanyMark> ServerCompanyUse::markOpen(int nummer)
{
    return serverLock(db::serverDatabaseName(data_), nummer, true);
}

std::unique_ptr<CompanyMark> ServerCompanyUse::claimExclusive(int nummer)
{
    // As with files, a missing folder gives a plain CompanyMark: no lock is behind it, yet the
    // claim counts as held.
    if (!QDir(data_).exists(QString::number(nummer)))
        return std::make_unique<CompanyMark>();
    return serverLock(db::serverDatabaseName(data_), nummer, false);
}

std::unique_ptr<CompanyUse> makeCompanyUse(const QString& dataFolder)
{
    if (db::Backend::onServer())
        return std::make_unique<ServerCompanyUse>(dataFolder);
    return std::make_unique<FileCompanyUse>(dataFolder);
}

ExclusiveClaim::ExclusiveClaim(CompanyUse& use, int nummer) : nummer_(nummer)
{
    if (Hoofddatamodule && Hoofddatamodule->GeopendBedrijf() == nummer) {
        // Keeps everything after the first " - ": "12 - Bakkerij - Noord" gives "Bakkerij -
        // Noord".
        naam_ = BedrijfsOmschrijving.section(QStringLiteral(" - "), 1);
        Hoofddatamodule->DeselecteerBedrijf();
        reselect_ = true;
    }
    claim_ = use.claimExclusive(nummer);
    if (!claim_)
        release();
}

ExclusiveClaim::~ExclusiveClaim()
{
    release();
}

bool ExclusiveClaim::release(QString* error)
{
    // The claim goes before the company is selected again, since an exclusive lock also refuses a
    // mark from this same program.
    claim_.reset();
    if (!reselect_)
        return true;
    // Cleared before the attempt, so the destructor does not try again after an explicit release.
    reselect_ = false;
    // a company whose data went away is not selected again (on a server its folder remains)
    const QString map = sys::Paths::companyFolder(nummer_);
    if (!QDir(map).exists() ||
        (!db::Backend::onServer() &&
         !QFileInfo::exists(QDir(map).filePath(QLatin1String(db::Database::FileName))))) {
        if (error)
            *error = map;
        return false;
    }
    // Errors become a return value here because release also runs from the destructor, which an
    // exception may not leave.
    try {
        if (Hoofddatamodule->RixBedrijfDatabase->Connected()) {
            db::Table rij(Hoofddatamodule->RixBedrijfDatabase, QStringLiteral("bdrksn"));
            rij.Open();
            if (rij.Locate(QStringLiteral("Nummer"), nummer_))
                naam_ = rij.FieldByName(QStringLiteral("Naam"))->AsString();
        }
        Hoofddatamodule->SelecteerBedrijf(nummer_, naam_);
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

} // namespace rix::data
