#include "data/bedrijfsgebruik.h"

#include <QDir>
#include <QFile>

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
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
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

std::unique_ptr<CompanyMark> FileCompanyUse::claimForDeletion(int nummer)
{
    // Without its folder nobody can have the company open.
    if (!QDir(data_).exists(QString::number(nummer)))
        return std::make_unique<CompanyMark>();
    return lock(lockFile(nummer), LOCK_EX);
}

std::unique_ptr<CompanyUse> makeCompanyUse(const QString& dataFolder)
{
    return std::make_unique<FileCompanyUse>(dataFolder);
}

} // namespace rix::data
