// RIX: the program's entry point.
#include "app/hoofdmenu.h"
#include "app/rix.h"
#include "platform/sys/paths.h"
#include "platform/sys/version.h"
#include "platform/ui/application.h"

#include <QCommandLineParser>
#include <QProcess>

int main(int argc, char** argv)
{
    rix::ui::Application app(argc, argv);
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

    RegisterHoofdmenu();
    rix::app::Opstart opstart;
    switch (opstart.Start()) {
    case rix::app::Opstart::Result::Failed:
        return 1;
    case rix::app::Opstart::Result::RestartRequested:
        // The engine setting was corrected: RIX starts anew instead of the machine.
        QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                QCoreApplication::arguments().mid(1));
        return 0;
    case rix::app::Opstart::Result::Running:
        break;
    }
    const int result = app.exec();
    opstart.Afsluiten();
    return result;
}
