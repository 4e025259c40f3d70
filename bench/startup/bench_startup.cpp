// Start-up to the company dialog: each run starts a fresh process (this program with
// --child) on an installation with 200 companies and times it from the start of the process
// until the company dialog is on the screen.
#include "app/hoofdmenu.h"
#include "app/rix.h"
#include "app/selbedr.h"
#include "data/hoofddm.h"
#include "data/installatie.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/sys/settings.h"
#include "platform/ui/application.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

QString g_self;

// The child: the program's own start-up; it reports and ends the moment the dialog shows.
class DialogShown : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Installed on the application object, the filter sees the events of all objects in it, so
        // it picks out the Show event of this one form type.
        if (event->type() == QEvent::Show && qobject_cast<TSelectBedrijfForm*>(watched)) {
            std::printf("shown\n");
            // Output to a pipe is buffered and _Exit does not flush it, so without this line the
            // parent would never read the word.
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }
};

int runChild(int argc, char** argv, const QString& base)
{
    rix::ui::Application app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QApplication::setApplicationName(QStringLiteral("RIX"));
    rix::sys::SettingsStore::setFile(base + QStringLiteral("/registry.ini"));
    rix::sys::Paths::setBaseOverride(base);
    // In place before Start, so the dialog cannot appear unseen.
    DialogShown watcher;
    app.installEventFilter(&watcher);
    rix::app::RegisterHoofdmenu();
    rix::app::Opstart opstart;
    if (opstart.Start() != rix::app::Opstart::Result::Running)
        return 1;
    // A child whose dialog stays away ends itself with code 2 after 20 seconds, within the 30
    // seconds the parent waits for output.
    QTimer::singleShot(20000, &app, [] { std::_Exit(2); });
    return app.exec();
}

// Runs once in the parent, before anything is timed; the returned folder is what each child gets
// as its argument.
QString prepareInstallation(const QString& folder)
{
    const QString base = folder + QStringLiteral("/rix");
    rix::sys::SettingsStore::setFile(folder + QStringLiteral("/registry.ini"));
    rix::sys::Paths::setBaseOverride(base);
    rix::data::CreateInstallation(base);
    rix::db::Database reg;
    reg.SetPath(base + QStringLiteral("/Data"));
    reg.Open();
    rix::db::Table t(&reg, QStringLiteral("bdrksn"));
    t.Open();
    for (int n = 1; n <= 200; ++n) {
        t.Append();
        t.FieldByName(QStringLiteral("Nummer"))->SetAsInteger(n);
        t.FieldByName(QStringLiteral("Naam"))->SetAsString(QStringLiteral("Bedrijf %1 BV").arg(n));
        t.FieldByName(QStringLiteral("Woonplaats"))
            ->SetAsString(QStringLiteral("Plaats %1").arg(n));
        t.FieldByName(QStringLiteral("VEKDirectory"))->SetAsString(base);
        t.Post();
    }
    // Closed before the first child starts, so the parent no longer has the table open while
    // children read it.
    t.Close();
    reg.Close();
    return base;
}

QString g_base;

void BM_StartupToCompanyDialog(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess child;
        QElapsedTimer timer;
        // Started before the process is, so creating the process and loading the program count
        // too.
        timer.start();
        child.start(g_self, {QStringLiteral("--child"), g_base});
        // Fails when nothing arrives in time, when the child ends without output, or when the
        // output lacks the word. The child is then killed and waited for, so it is not still
        // running when its QProcess is destroyed.
        if (!child.waitForReadyRead(30000) || !child.readAllStandardOutput().contains("shown")) {
            state.SkipWithError("the company dialog did not show");
            child.kill();
            child.waitForFinished();
            break;
        }
        // The benchmark wants seconds: 850,000,000 ns becomes 0.85. The clock is read before
        // waiting for the child to end, so that wait is left out.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        child.waitForFinished();
    }
}
// UseManualTime makes the reported time the one set per iteration; the parent's own loop time
// would include the child's ending.
BENCHMARK(BM_StartupToCompanyDialog)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    // Tested before any application object exists, because runChild makes its own and a process
    // can have only one.
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, QString::fromLocal8Bit(argv[2]));

    // The parent shows no window, so the core application is enough; it is needed before its file
    // path can be asked for.
    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    QTemporaryDir folder;
    // The folder object lives until main ends, so the installation remains available to all ten
    // children.
    g_base = prepareInstallation(folder.path());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
