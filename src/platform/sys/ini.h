#pragma once
// Ini files read like the Windows profile functions: sections and keys matched without
// regard to case, values trimmed, a missing file or key gives the default. Writing keeps
// every other line of the file as it was.
#include <QString>
#include <QStringList>

namespace rix::sys
{

class IniFile
{
public:
    explicit IniFile(QString path);

    QString path() const { return path_; }
    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    // Whole number; the default when the value is missing or not a whole number.
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;
    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList readSection(const QString& section) const; // key names in order

    // Each write rereads and rewrites the file; returns false when it cannot be written.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool eraseSection(const QString& section);
    bool deleteKey(const QString& section, const QString& key);

private:
    QString path_;
};

} // namespace rix::sys
