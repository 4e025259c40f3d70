/*
 * Works out where the installation keeps its files. The installation's folders are built on demand
 * from baseFolder, which tries the override first, then the alias in the settings store, then the
 * user's data folder. The override is one static for the whole process and the alias is read again
 * on each call, so a change shows in the next path asked for. The temporary folder stands apart:
 * it is made once and kept.
 */
#include "platform/sys/paths.h"

#include "platform/sys/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <stdexcept>

namespace rix::sys
{

namespace
{
QString& baseOverride()
{
    static QString dir;
    return dir;
}

QString join(const QString& a, const QString& b)
{
    // cleanPath folds doubled separators, so a base ending in a slash still works: "/srv/rix/" and
    // "Data" give "/srv/rix/Data".
    return QDir::cleanPath(a + u'/' + b);
}
} // namespace

void Paths::setBaseOverride(const QString& dir)
{
    // An empty dir clears the override; QDir would read it as the current folder. Other paths are
    // made absolute, so a later change of working folder does not move the base.
    baseOverride() = dir.isEmpty() ? QString() : QDir::cleanPath(QDir(dir).absolutePath());
}

bool Paths::hasBaseOverride()
{
    return !baseOverride().isEmpty();
}

QString Paths::aliasKey()
{
    return RixRegistryKey + QStringLiteral("\\Aliases");
}

QString Paths::aliasValueName()
{
    return QStringLiteral("Rix");
}

void Paths::storeAlias(const QString& templateFolder)
{
    SettingsStore::instance().writeString(aliasKey(), aliasValueName(),
                                          QDir::cleanPath(templateFolder));
}

QString Paths::defaultBaseFolder()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString Paths::baseFolder()
{
    if (!baseOverride().isEmpty())
        return baseOverride();
    const QString alias =
        SettingsStore::instance().readString(aliasKey(), aliasValueName(), QString());
    if (!alias.isEmpty()) {
        // The alias names <base>/Data/Default: its grandparent is the base folder.
        QDir dir(QDir::cleanPath(alias));
        // cdUp succeeds only when the parent exists: "/srv/rix/Data/Default" then gives
        // "/srv/rix".
        if (dir.cdUp() && dir.cdUp())
            return QDir::cleanPath(dir.path());
        // Otherwise the same two steps are taken on the text alone, starting again from the alias,
        // so folders still to be made give the same base.
        return QDir::cleanPath(QFileInfo(QFileInfo(QDir::cleanPath(alias)).path()).path());
    }
    return defaultBaseFolder();
}

QString Paths::dataFolder()
{
    return join(baseFolder(), QStringLiteral("Data"));
}
QString Paths::templateFolder()
{
    return join(dataFolder(), QStringLiteral("Default"));
}
QString Paths::companyFolder(int number)
{
    return join(dataFolder(), QString::number(number));
}
QString Paths::clieopFolder()
{
    return join(baseFolder(), QStringLiteral("Clieop"));
}
QString Paths::exportFolder()
{
    return join(baseFolder(), QStringLiteral("EXPORT"));
}
QString Paths::backupFolder()
{
    return join(baseFolder(), QStringLiteral("Backups"));
}
QString Paths::programFolder()
{
    return baseFolder();
}
QString Paths::iniFile(const QString& name)
{
    return join(programFolder(), name);
}

QString Paths::tempFolder()
{
    // A fresh folder only this user can enter, under a name nobody can claim beforehand,
    // removed with everything in it when the process ends.
    static QTemporaryDir dir(join(QStandardPaths::writableLocation(QStandardPaths::TempLocation),
                                  QStringLiteral("rix-XXXXXX")));
    if (!dir.isValid())
        throw std::runtime_error("Cannot create a private temporary folder: " +
                                 dir.errorString().toStdString());
    return dir.path();
}

} // namespace rix::sys
