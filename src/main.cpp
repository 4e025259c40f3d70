// RIX: the program's entry point.
#include "app/hoofdmenu.h"
#include "app/rix.h"
#include "platform/sys/paths.h"
#include "platform/sys/version.h"
#include "platform/ui/application.h"

#include <QCommandLineParser>
#include <QProcess>
#include <cstdio>

namespace
{

// Keeps the parser and its options together, so the help text can be made before the application
// exists and the same options are parsed once it does.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Toont deze hulp.")};
    QCommandLineOption version{QStringList{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Toont het versienummer.")};
    QCommandLineOption base{QStringLiteral("base"),
                            QStringLiteral("Basismap van de RIX-installatie."),
                            QStringLiteral("DIR")};
    CommandLine()
    {
        parser.setApplicationDescription(QStringLiteral("RIX Financiele Administratie"));
        parser.addOptions({help, version, base});
    }
};

} // namespace

int main(int argc, char** argv)
{
    // --help and --version are answered before the window system is touched, so they work
    // without a display. Other options (Qt's own among them) are read with the application.
    CommandLine cl;
    // Starts at 1 because argv[0] is the program itself. The first help or version option found
    // decides, and only the exact spellings tested here count.
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            std::fputs(qPrintable(cl.parser.helpText().replace(QLatin1String("<executable_name>"),
                                                               QLatin1String("rix"))),
                       stdout);
            return 0;
        }
        if (arg == QLatin1String("-v") || arg == QLatin1String("--version")) {
            std::printf("RIX %s\n", qPrintable(rix::sys::versionFull()));
            return 0;
        }
    }

    // Must exist before the parser runs on it and before any window is made.
    rix::ui::Application app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QApplication::setApplicationName(QStringLiteral("RIX"));
    QApplication::setApplicationVersion(rix::sys::versionFull());
    // Ends the program with a message when it meets an option that is not known.
    cl.parser.process(app);
    if (cl.parser.isSet(cl.base))
        rix::sys::Paths::setBaseOverride(cl.parser.value(cl.base));

    // The base folder is set by now, so any path asked for from here on comes after the override.
    rix::app::RegisterHoofdmenu();
    rix::app::Opstart opstart;
    switch (opstart.Start()) {
    // A failed start and a restart both return before the event loop, and neither calls Afsluiten.
    case rix::app::Opstart::Result::Failed:
        return 1;
    // startDetached takes the program apart from its arguments, so mid(1) drops the program name:
    // "rix --base DIR" starts again with "--base DIR".
    case rix::app::Opstart::Result::RestartRequested:
        // The engine setting was corrected: RIX starts anew instead of the machine.
        QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                QCoreApplication::arguments().mid(1));
        return 0;
    case rix::app::Opstart::Result::Running:
        break;
    }
    // The exit code is kept first, because Afsluiten has to run after the event loop has ended and
    // while the application object still exists.
    const int result = app.exec();
    opstart.Afsluiten();
    return result;
}
