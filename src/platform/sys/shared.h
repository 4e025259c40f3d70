#pragma once
// Small shared functions of the whole program.
#include <QString>
#include <cstdint>

namespace rix::sys
{

class Money;

// Nearest integer; an exact half goes to the even neighbour.
int64_t RoundToInt64(long double x);
bool IntNotGreater(int a, int b);
double StrToFloatDefault(const QString& s, double def);
bool DateNotBefore(const QString& fromText, const QString& toText);
Money StrToCurrZero(const QString& s);
// There are no drive letters here: a letter stands for a configured folder
// (settings store "Software\\Kestrova\\Rix5\\Drives", value = the letter). Ready when the
// folder exists and is readable. A non-letter throws ConversionError "Geen geldig station ID".
bool DriveReady(QChar drive);
QString DriveFolder(QChar drive);
QString ShortPathName(const QString& path);

} // namespace rix::sys
