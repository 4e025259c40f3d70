// RIX: the program's entry point.
#include "platform/sys/paths.h"
#include "platform/sys/version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QApplication::setApplicationName(QStringLiteral("RIX"));
    QApplication::setApplicationVersion(rix::sys::versionFull());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("RIX Financiele Administratie"));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption baseOption(QStringLiteral("base"),
                                  QStringLiteral("Basismap van de RIX-installatie."),
                                  QStringLiteral("DIR"));
    parser.addOption(baseOption);
    parser.process(app);
    if (parser.isSet(baseOption))
        rix::sys::Paths::setBaseOverride(parser.value(baseOption));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("RIX Financiele Administratie"));
    window.showMaximized();
    return app.exec();
}
