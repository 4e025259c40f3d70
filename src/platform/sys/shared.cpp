/*
 * Rounds numbers, reads numbers, dates and amounts from text, and turns drive letters into
 * folders. The text helpers differ in what they do with unreadable input: a default, a pass, or
 * whatever strToMoney decides.
 */
#include "platform/sys/shared.h"

#include "platform/sys/errors.h"
#include "platform/sys/formats.h"
#include "platform/sys/money.h"
#include "platform/sys/settings.h"

#include <QFileInfo>
#include <cmath>

namespace rix::sys
{

// The floor of x must fit in int64_t, because it is cast before the half is judged.
int64_t RoundToInt64(long double x)
{
    const long double f = std::floor(x);
    const long double diff = x - f;
    auto i = static_cast<int64_t>(f);
    if (diff > 0.5L)
        return i + 1;
    if (diff < 0.5L)
        return i;
    // An exact half: 2.5 has floor 2, even, and gives 2; 3.5 has floor 3, odd, and gives 4; -2.5
    // has floor -3, odd, and gives -2.
    return (i % 2 == 0) ? i : i + 1;
}

bool IntNotGreater(int a, int b)
{
    return a <= b;
}

double StrToFloatDefault(const QString& s, double def)
{
    if (auto v = tryStrToFloat(s))
        return *v;
    return def;
}

bool DateNotBefore(const QString& fromText, const QString& toText)
{
    const auto from = tryStrToDate(fromText);
    const auto to = tryStrToDate(toText);
    // A missing or unreadable date sets no limit, so the check passes; equal dates pass too.
    if (!from || !to)
        return true;
    return *to >= *from;
}

Money StrToCurrZero(const QString& s)
{
    if (s.trimmed().isEmpty())
        return Money();
    return strToMoney(s);
}

QString DriveFolder(QChar drive)
{
    // Upper case makes "c" and "C" read the same value; a letter without a stored folder gives an
    // empty string.
    const QChar d = drive.toUpper();
    if (d < u'A' || d > u'Z')
        throw ConversionError(QStringLiteral("Geen geldig station ID"));
    return SettingsStore::instance().readString(RixRegistryKey + QStringLiteral("\\Drives"),
                                                QString(d));
}

bool DriveReady(QChar drive)
{
    const QString folder = DriveFolder(drive);
    if (folder.isEmpty())
        return false;
    const QFileInfo fi(folder);
    return fi.isDir() && fi.isReadable();
}

QString ShortPathName(const QString& path)
{
    // Paths have no short form here; callers quote them instead.
    return path;
}

} // namespace rix::sys
