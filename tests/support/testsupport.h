#pragma once
#include <QString>
#include <QTemporaryDir>

namespace rix::test
{

// A scratch folder removed when the test ends.
class TempFolder
{
public:
    TempFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    // Writes text to a file in the folder (creating sub folders) and returns its path.
    QString write(const QString& name, const QByteArray& contents) const;

private:
    QTemporaryDir dir_;
};

} // namespace rix::test
