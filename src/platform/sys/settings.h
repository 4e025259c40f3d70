#pragma once
// The settings store: what the program keeps in the registry (current user,
// "Software\Kestrova\Rix5\..."), with the same key paths and value names, kept in one
// ini-style file under the user's configuration folder.
#include <QString>
#include <QStringList>

namespace rix::sys
{

class SettingsStore
{
public:
    // The store of this user; tests point it elsewhere with setFileForTesting.
    static SettingsStore& instance();
    static void setFile(const QString& path);
    QString file() const;

    // key: a registry key path such as "Software\\Kestrova\\Rix5\\Printer".
    bool keyExists(const QString& key) const;
    bool valueExists(const QString& key, const QString& name) const;
    QString readString(const QString& key, const QString& name, const QString& def = {}) const;
    bool writeString(const QString& key, const QString& name, const QString& value);
    bool deleteValue(const QString& key, const QString& name);
    bool deleteKey(const QString& key);
    QStringList valueNames(const QString& key) const;

private:
    SettingsStore() = default;
};

inline const QString RixRegistryKey = QStringLiteral("Software\\Kestrova\\Rix5");

} // namespace rix::sys
