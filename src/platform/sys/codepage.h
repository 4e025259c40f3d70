#pragma once
// Text files of outside systems in Windows-1252 (ANSI): the exchange files of the client
// exports and imports. Qt's own encoder writes 0x1A for a character it cannot map, which a
// peer reads as an end-of-file mark, so unmappable characters become "?" here.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rix::sys
{

// Each character as its Windows-1252 byte; a character outside that code page becomes "?".
QByteArray toWindows1252(const QString& text);
// Each byte as its Windows-1252 character; the five unassigned bytes keep their own code.
QString fromWindows1252(const QByteArray& bytes);
// The lines of a Windows-1252 file: a line ends at LF, a CR before it is dropped, and a final
// line end gives no empty last line.
QStringList windows1252Lines(const QByteArray& bytes);

} // namespace rix::sys
