/*
 * Gives tests scratch files, and collects listener makers during static initialisation for
 * installListeners to run later.
 */
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <vector>

namespace rix::test
{

TempFolder::TempFolder()
{
    dir_.setAutoRemove(true);
}

QString TempFolder::write(const QString& name, const QByteArray& contents) const
{
    const QString path = dir_.filePath(name);
    // Opening a file creates no folders: "a/b.txt" needs "a" first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(contents);
    return path;
}

namespace
{

std::vector<ListenerMaker>& makers()
{
    // Built on first use, so registering works whatever order static objects initialise in.
    static std::vector<ListenerMaker> list;
    return list;
}

} // namespace

int registerListener(ListenerMaker make)
{
    makers().push_back(make);
    return int(makers().size());
}

void installListeners()
{
    // GoogleTest owns what is appended; a second call would append new listeners again.
    for (ListenerMaker make : makers())
        if (::testing::TestEventListener* l = make())
            ::testing::UnitTest::GetInstance()->listeners().Append(l);
}

} // namespace rix::test
