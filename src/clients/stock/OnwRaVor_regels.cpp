/*
 * Turns the typed code and search key into one table filter, and keeps the window's place as four
 * whole numbers in an ini file, read and written under the same keys.
 */
#include "clients/stock/OnwRaVor_regels.h"

#include "platform/sys/ini.h"

namespace rix::clients::stock
{

using rix::db::F;

std::optional<rix::db::Filter> voorraadFilter(const QString& kode, const QString& zoekkode)
{
    std::optional<rix::db::Filter> f;
    if (!kode.trimmed().isEmpty()) {
        bool ok = false;
        const int n = kode.trimmed().toInt(&ok);
        // Returns before the search key is looked at, so "1.5" with "ab" gives no filter at all,
        // not one on "ab" alone.
        if (!ok)
            return std::nullopt;
        f = F("Kode") == n;
    }
    if (!zoekkode.isEmpty()) {
        const auto z = F("Zoekkode").StartsWith(zoekkode, rix::db::CaseInsensitive);
        // f still being empty means no code was typed, and the search key then stands alone.
        f = f ? (*f && z) : z;
    }
    return f ? *f : rix::db::Filter();
}

QRect leesVensterPlaats(const QString& iniPad)
{
    const rix::sys::IniFile ini(iniPad);
    const QString s = QStringLiteral("frmsection");
    return QRect(ini.readInteger(s, QStringLiteral("Left"), 86),
                 ini.readInteger(s, QStringLiteral("Top"), 52),
                 ini.readInteger(s, QStringLiteral("Width"), 641),
                 ini.readInteger(s, QStringLiteral("Height"), 448));
}

void schrijfVensterPlaats(const QString& iniPad, const QRect& plaats)
{
    rix::sys::IniFile ini(iniPad);
    const QString s = QStringLiteral("frmsection");
    // Left, top, width and height are the four values the QRect constructor takes above, so a
    // stored place reads back unchanged.
    ini.writeInteger(s, QStringLiteral("Left"), plaats.left());
    ini.writeInteger(s, QStringLiteral("Top"), plaats.top());
    ini.writeInteger(s, QStringLiteral("Width"), plaats.width());
    ini.writeInteger(s, QStringLiteral("Height"), plaats.height());
}

} // namespace rix::clients::stock
