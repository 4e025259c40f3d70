/*
 * Decides whether a first start needs an installation and builds one in stages. The whole tree is
 * made in a sibling work folder and one rename puts it at the target, so a half-built tree never
 * stands at the target path. The alias is stored only after that rename has succeeded.
 */
#include "data/installatie.h"

#include "data/tables.h"
#include "platform/db/database.h"
#include "platform/sys/paths.h"
#include "platform/sys/settings.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace rix::data
{

bool InstallationMissing()
{
    if (sys::Paths::hasBaseOverride())
        return false;
    // Only the presence of the alias counts here; a stored alias whose folder is gone still means
    // no new installation.
    if (sys::SettingsStore::instance().valueExists(sys::Paths::aliasKey(),
                                                   sys::Paths::aliasValueName()))
        return false;
    return !QFileInfo::exists(sys::Paths::defaultBaseFolder());
}

namespace
{
void createDatabase(const QString& folder, const std::function<void(db::Database&)>& fill)
{
    db::Database db;
    db.SetPath(folder);
    db.Open();
    fill(db);
    db.Close();
}
} // namespace

void CreateInstallation(const QString& baseFolder)
{
    registerTables();
    const QString target = QDir::cleanPath(baseFolder);
    if (QFileInfo::exists(target))
        throw std::runtime_error("De map bestaat al: " + target.toStdString());
    const QString work = target + QStringLiteral(".nieuw");
    // Clears what an interrupted earlier run left, so the tables are created in empty folders.
    QDir(work).removeRecursively();
    try {
        for (const char* sub : {"Data/Default", "Clieop", "EXPORT", "Backups"})
            if (!QDir().mkpath(work + u'/' + QString::fromUtf8(sub)))
                throw std::runtime_error("Kan map niet aanmaken: " + work.toStdString());
        // The mkpath of Data/Default also made Data, which the second database uses.
        createDatabase(work + QStringLiteral("/Data/Default"),
                       [](db::Database& db) { db.CreateCompanyTables(); });
        createDatabase(work + QStringLiteral("/Data"),
                       [](db::Database& db) { db.CreateTable(QStringLiteral("bdrksn")); });
        if (!QDir().rename(work, target))
            throw std::runtime_error("Kan map niet aanmaken: " + target.toStdString());
    } catch (...) {
        QDir(work).removeRecursively();
        throw;
    }
    if (!sys::Paths::hasBaseOverride())
        sys::Paths::storeAlias(target + QStringLiteral("/Data/Default"));
}

} // namespace rix::data
