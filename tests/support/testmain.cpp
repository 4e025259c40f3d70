// Test entry point: one QApplication for every test, offscreen unless told otherwise.
#include "support/testsupport.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests never touch the user's own settings or data.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Kestrova");
    QApplication::setApplicationName("RIX-test");
    ::testing::InitGoogleTest(&argc, argv);
    rix::test::installListeners();
    return RUN_ALL_TESTS();
}
