/*
 * Builds the version texts from the RIX_VERSION numbers, with programVersion as their one source.
 */
#include "platform/sys/version.h"
#include "rix_version.h"

namespace rix::sys
{

Version programVersion()
{
    // The order must follow the members of Version, because the values are matched by position.
    return {RIX_VERSION_MAJOR, RIX_VERSION_MINOR, RIX_VERSION_RELEASE, RIX_VERSION_BUILD};
}

QString versionMajorMinor()
{
    const Version v = programVersion();
    return QStringLiteral("%1.%2").arg(v.major).arg(v.minor);
}

QString versionMajorMinorRelease()
{
    const Version v = programVersion();
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.release);
}

QString versionFull()
{
    const Version v = programVersion();
    return QStringLiteral("%1.%2.%3.%4").arg(v.major).arg(v.minor).arg(v.release).arg(v.build);
}

} // namespace rix::sys
