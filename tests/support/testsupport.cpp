#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rix::test
{

TempFolder::TempFolder()
{
    dir_.setAutoRemove(true);
}

QString TempFolder::write(const QString& name, const QByteArray& contents) const
{
    const QString path = dir_.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(contents);
    return path;
}

} // namespace rix::test
