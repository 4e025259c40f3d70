/*
 * Declares the four-part program version and the texts made from it, short to full.
 */
#pragma once
#include <QString>

namespace rix::sys
{

struct Version {
    int major, minor, release, build;
};

Version programVersion();
QString versionMajorMinor();        // "5.0"
QString versionMajorMinorRelease(); // "5.0.0"
QString versionFull();              // "5.0.0.1"

} // namespace rix::sys
