#pragma once
// Starting other programs and handing files to the desktop.
#include <QString>
#include <QStringList>
#include <functional>

namespace rix::sys
{

// Starts a program and waits for it; returns its exit code, -1 when it could not start.
int runAndWait(const QString& program, const QStringList& arguments,
               const QString& workingFolder = {});
// Starts a program without waiting; false when it could not start.
bool runDetached(const QString& program, const QStringList& arguments,
                 const QString& workingFolder = {});
// Opens a file or folder with the desktop's own application.
bool openWithDesktop(const QString& path);

// Tests replace the desktop with a recorder so nothing is started.
using DesktopOpener = std::function<bool(const QString&)>;
void setDesktopOpenerForTesting(DesktopOpener opener);

} // namespace rix::sys
