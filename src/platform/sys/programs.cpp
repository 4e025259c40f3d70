/*
 * Starts programs directly through QProcess and passes files and URLs to the desktop, unless an
 * opener set by the tests takes them.
 */
#include "platform/sys/programs.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace rix::sys
{

namespace
{
DesktopOpener& opener()
{
    static DesktopOpener o;
    return o;
}
} // namespace

int runAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    QProcess p;
    if (!workingFolder.isEmpty())
        p.setWorkingDirectory(workingFolder);
    // Arguments go to the program as they are; no shell sees them.
    p.start(program, arguments);
    if (!p.waitForStarted(-1))
        return -1;
    // A timeout of -1 waits without limit, so the calling thread stands still until the program
    // ends.
    p.waitForFinished(-1);
    // A crash has no usable exit code and gives -1, the same as a failed start.
    if (p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

bool runDetached(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

bool openWithDesktop(const QString& path)
{
    if (opener())
        return opener()(path);
    // Text with "://" is taken as a URL as it stands; a plain path becomes a file URL.
    const QUrl url = path.contains(QLatin1String("://")) ? QUrl(path) : QUrl::fromLocalFile(path);
    return QDesktopServices::openUrl(url);
}

void setDesktopOpenerForTesting(DesktopOpener o)
{
    opener() = std::move(o);
}

} // namespace rix::sys
