/*
 * Reads and writes invoice layout settings in two ini files. The layout values sit in one shared
 * section of Rix.ini and pass as a map by key, while the closing line has a section per company in
 * Rix5.ini. Each call opens its ini file anew, so no values are kept between calls.
 */
#include "invoicing/onwlay_regels.h"

#include "platform/sys/ini.h"
#include "platform/sys/paths.h"

namespace rix::invoicing
{

namespace
{

rix::sys::IniFile rixIni()
{
    return rix::sys::IniFile(rix::sys::Paths::iniFile(QStringLiteral("Rix.ini")));
}

rix::sys::IniFile rix5Ini()
{
    return rix::sys::IniFile(rix::sys::Paths::iniFile(QStringLiteral("Rix5.ini")));
}

QString sectie(int bedrijfsNummer)
{
    // Company 3 gives "Bedr3"; reading and writing both use it, so they meet in the same section.
    return QStringLiteral("Bedr%1").arg(bedrijfsNummer);
}

} // namespace

QMap<QString, QString> LeesLayout(const QStringList& sleutels)
{
    const rix::sys::IniFile ini = rixIni();
    QMap<QString, QString> m;
    // Every requested key ends up in the map, also one the file does not have.
    for (const QString& k : sleutels)
        m.insert(k, ini.readString(QStringLiteral("Layout"), k));
    return m;
}

void SchrijfLayout(const QMap<QString, QString>& waarden)
{
    rix::sys::IniFile ini = rixIni();
    for (auto it = waarden.constBegin(); it != waarden.constEnd(); ++it)
        ini.writeString(QStringLiteral("Layout"), it.key(), it.value());
}

Slotregel LeesSlotregel(int bedrijfsNummer)
{
    const rix::sys::IniFile ini = rix5Ini();
    const QString s = sectie(bedrijfsNummer);
    // The values fill the struct by position, so their order must be that of its members: text,
    // bottom, left.
    return {ini.readString(s, QStringLiteral("Slotregel")),
            ini.readString(s, QStringLiteral("Slotregel_Onderkant"), QStringLiteral("0")),
            ini.readString(s, QStringLiteral("Slotregel_Linkerkant"), QStringLiteral("0"))};
}

void SchrijfSlotregel(int bedrijfsNummer, const Slotregel& r)
{
    rix::sys::IniFile ini = rix5Ini();
    const QString s = sectie(bedrijfsNummer);
    ini.writeString(s, QStringLiteral("Slotregel"), r.tekst);
    ini.writeString(s, QStringLiteral("Slotregel_Onderkant"), r.onderkant);
    ini.writeString(s, QStringLiteral("Slotregel_Linkerkant"), r.linkerkant);
}

} // namespace rix::invoicing
