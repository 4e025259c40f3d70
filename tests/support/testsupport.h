#pragma once
#include <QString>
#include <QTemporaryDir>

namespace testing
{
class TestEventListener;
}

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

// Adds a listener to every run of this test program: a static object of the program registers
// a maker before main, and main hands what it makes (when not null) to GoogleTest.
using ListenerMaker = ::testing::TestEventListener* (*)();
int registerListener(ListenerMaker make);
void installListeners();

} // namespace rix::test
