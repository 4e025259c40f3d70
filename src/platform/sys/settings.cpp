/*
 * Keeps registry-like settings in one ini file, where a key path is a section and a value name is
 * an entry. The methods that take a key bring it to one spelling with normalKey, open the file
 * through ini() and let IniFile do the work. The store object holds no state: the file path is a
 * static of its own, so setFile takes effect from the next call.
 */
#include "platform/sys/settings.h"

#include "platform/sys/ini.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace rix::sys
{

namespace
{
QString& storeFile()
{
    static QString file;
    return file;
}

// "Software/X/" becomes "Software\X", so both spellings reach the same section.
QString normalKey(const QString& key)
{
    QString k = key;
    k.replace(u'/', u'\\');
    while (k.endsWith(u'\\'))
        k.chop(1);
    return k;
}

IniFile ini()
{
    const QString f = SettingsStore::instance().file();
    // The folder is made first, because a file cannot be created in a folder that does not exist.
    QDir().mkpath(QFileInfo(f).absolutePath());
    return IniFile(f);
}
} // namespace

SettingsStore& SettingsStore::instance()
{
    static SettingsStore store;
    return store;
}

void SettingsStore::setFile(const QString& path)
{
    storeFile() = path;
}

QString SettingsStore::file() const
{
    // An empty path stands for the user's default file, filled in at first use.
    if (storeFile().isEmpty())
        storeFile() = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                      QStringLiteral("/registry.ini");
    return storeFile();
}

bool SettingsStore::keyExists(const QString& key) const
{
    const QString k = normalKey(key);
    IniFile f = ini();
    if (f.sectionExists(k))
        return true;
    // A key also exists when one of its sub keys holds values.
    QFile raw(file());
    if (!raw.open(QIODevice::ReadOnly))
        return false;
    // The closing backslash is part of the prefix: "Software\A" finds "[Software\A\B]" but not
    // "[Software\AB]".
    const QString prefix = u'[' + k + u'\\';
    for (const QByteArray& line : raw.readAll().split('\n'))
        if (QString::fromUtf8(line).trimmed().startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}

bool SettingsStore::valueExists(const QString& key, const QString& name) const
{
    return ini().valueExists(normalKey(key), name);
}

QString SettingsStore::readString(const QString& key, const QString& name, const QString& def) const
{
    return ini().readString(normalKey(key), name, def);
}

bool SettingsStore::writeString(const QString& key, const QString& name, const QString& value)
{
    return ini().writeString(normalKey(key), name, value);
}

bool SettingsStore::deleteValue(const QString& key, const QString& name)
{
    return ini().deleteKey(normalKey(key), name);
}

bool SettingsStore::deleteKey(const QString& key)
{
    return ini().eraseSection(normalKey(key));
}

QStringList SettingsStore::valueNames(const QString& key) const
{
    return ini().readSection(normalKey(key));
}

} // namespace rix::sys
