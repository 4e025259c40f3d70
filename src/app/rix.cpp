/*
 * Brings the program up and takes it down again. Start runs a fixed chain: exception handler,
 * loading window, database server, table registration, installation and base folder, then data
 * module, main window, databases and settings; a step that fails ends it with the loading window
 * removed. The main menu plugs in beforehand through hooks; without a create hook a placeholder
 * window stands in and asks for the company. Closing the main window reaches Afsluiten through an
 * event filter, and that closes and frees the data module.
 */
#include "app/rix.h"

#include "app/exchand.h"
#include "app/laden.h"
#include "app/selbedr.h"
#include "clients/layouts/layouts.h"
#include "clients/offers/offers.h"
#include "clients/stock/stock.h"
#include "data/hoofddm.h"
#include "data/installatie.h"
#include "data/tables.h"
#include "entry/entry.h"
#include "followup/followup.h"
#include "invoicing/invoicing.h"
#include "maintenance/maintenance.h"
#include "masterdata/masterdata.h"
#include "platform/sys/errors.h"
#include "platform/sys/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"
#include "processing/processing.h"
#include "reports/reports.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

namespace rix::app
{

namespace
{

// A local static is built on first use, so a registration made during static initialisation
// already finds it.
MainWindowHooks& hooks()
{
    static MainWindowHooks h;
    return h;
}

void showMessage(rix::data::MessageKind kind, const QString& text)
{
    using rix::data::MessageKind;
    const auto type = kind == MessageKind::Error     ? rix::ui::MsgType::Error
                      : kind == MessageKind::Warning ? rix::ui::MsgType::Warning
                                                     : rix::ui::MsgType::Information;
    rix::ui::MessageDlg(text, type);
}

// Until the main menu registers itself: an empty main window that asks for the company
// when it is first shown.
class PlaceholderWindow : public QMainWindow
{
public:
    PlaceholderWindow()
    {
        setObjectName(QStringLiteral("Hoofdmenu"));
        setWindowTitle(QStringLiteral("RIX Financiele Administratie"));
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        QMainWindow::showEvent(e);
        if (asked_)
            return;
        // Set before the timer is queued, so a second show event cannot queue another dialog. The
        // zero timer lets the show event finish before exec starts its own event loop.
        asked_ = true;
        QTimer::singleShot(0, this, [this] {
            rix::ui::guarded(this, [this] {
                (SelectBedrijfForm ? SelectBedrijfForm : new TSelectBedrijfForm(this))->exec();
            });
        });
    }

private:
    bool asked_ = false;
};

// Runs shutdown when the main window closes.
class CloseWatcher : public QObject
{
public:
    // Keeps a plain pointer, so the Opstart object must outlive the main window it watches.
    CloseWatcher(Opstart* opstart, QObject* parent) : QObject(parent), opstart_(opstart) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && event->isAccepted())
            opstart_->Afsluiten();
        return QObject::eventFilter(watched, event);
    }

private:
    Opstart* opstart_;
};

} // namespace

// Replaces the whole set, so the last call counts. Start reads the hooks, so register them before
// calling it.
void setMainWindowHooks(MainWindowHooks h)
{
    hooks() = std::move(h);
}

void registerAllTables()
{
    rix::data::registerTables();
    rix::masterdata::registerTables();
    rix::entry::registerTables();
    rix::processing::registerTables();
    rix::reports::registerTables();
    rix::followup::registerTables();
    rix::invoicing::registerTables();
    rix::clients::layouts::registerTables();
    rix::clients::stock::registerTables();
    rix::clients::offers::registerTables();
    rix::maintenance::registerTables();
}

// An empty message function falls back to the dialogs, an empty folder to that of the executable;
// the latter needs the application object to exist already.
Opstart::Opstart(rix::data::MessageFunction message, QString programFolder)
    : message_(message ? std::move(message) : rix::data::MessageFunction(showMessage)),
      programFolder_(programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                             : std::move(programFolder))
{
}

Opstart::~Opstart() = default;

void Opstart::fail(const QString& text)
{
    message_(rix::data::MessageKind::Warning, rix::data::opstart::DatabaseFout + text);
}

Opstart::Result Opstart::Start()
{
    using namespace rix::data;
    BedrijfsNummer = 0;
    // Regional formats are fixed in the format helpers; the process locale stays as it is.
    RegisterAppPath(programFolder_, message_);
    if (CheckBdeLocalShare(message_))
        return Result::RestartRequested;

    if (!ExceptionHandler)
        ExceptionHandler = new TExceptionHandler;
    ExceptionHandler->install();

    // The QPointer turns null when the form is deleted, so sluitLaden can run on every exit path,
    // also when no window was shown.
    QPointer<TLadenForm> laden;
    if (toonLadenForm) {
        laden = LadenForm ? LadenForm : new TLadenForm;
        laden->show();
        laden->repaint();
        // The message loop is not running yet, so pending paint events are handled here; otherwise
        // the window could stay blank during the slow steps.
        QCoreApplication::processEvents();
    }
    auto sluitLaden = [&laden] {
        if (laden)
            delete laden.data();
    };

    // The server, when Rix.ini names one, is reached before anything is created or opened.
    if (!ConnectDatabaseServer(readDatabaseSettings(sys::Paths::iniFile(QStringLiteral("Rix.ini"))),
                               message_)) {
        // No fail() on this path: the connect step was handed message_ itself.
        sluitLaden();
        return Result::Failed;
    }
    registerAllTables();
    // A first start on a machine without an installation makes one in the default place.
    if (InstallationMissing()) {
        try {
            CreateInstallation(sys::Paths::defaultBaseFolder());
        } catch (const std::exception& e) {
            fail(QString::fromUtf8(e.what()));
            sluitLaden();
            return Result::Failed;
        }
    }
    const QString basis = sys::Paths::baseFolder();
    // Checked before anything opens a database in it, so a missing folder is never created.
    if (!CheckBaseDirectory(basis, message_)) {
        sluitLaden();
        return Result::Failed;
    }

    bool gelukt = false;
    try {
        createHoofddatamodule();
        // The create hook must not return null, as the result is used at once. The pointer is
        // stored before OpenDatabases can throw, so the failure path below can delete the window.
        mainWindow_ = hooks().create ? hooks().create() : new PlaceholderWindow;
        // The window deletes itself on close, which is why Afsluiten only drops its pointer.
        mainWindow_->setAttribute(Qt::WA_DeleteOnClose);
        mainWindow_->installEventFilter(new CloseWatcher(this, mainWindow_));
        Hoofddatamodule->OpenDatabases(sys::Paths::tempFolder(), sys::Paths::dataFolder());
        applyStartupSettings(readStartupSettings(sys::Paths::iniFile(QStringLiteral("fac.ini")),
                                                 sys::Paths::iniFile(QStringLiteral("Rix.ini"))));
        if (hooks().setupMenu)
            hooks().setupMenu(mainWindow_);
        gelukt = true;
    } catch (const sys::ConversionError& e) {
        fail(e.message());
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
    }
    // The window never got a close event, so CloseWatcher has not run and the data module has to
    // be closed and freed here. mainWindow_ is still null when creating the data module threw;
    // deleting null does nothing.
    if (!gelukt) {
        // The message is shown; nothing of the run stays.
        delete mainWindow_;
        mainWindow_ = nullptr;
        if (Hoofddatamodule)
            Hoofddatamodule->SluitAlles();
        freeHoofddatamodule();
        sluitLaden();
        return Result::Failed;
    }
    if (hooks().setBasisDirectory)
        hooks().setBasisDirectory(mainWindow_, basis);

    // The callback is static and can outlive the window; the QPointer then makes it do nothing.
    TSelectBedrijfForm::ProgrammaAfsluiten = [w = QPointer<QMainWindow>(mainWindow_)] {
        if (w)
            w->close();
    };
    sluitLaden();
    mainWindow_->showMaximized();
    // The company dialog follows the main window's first activation; ask for it also where
    // no window manager hands it out.
    mainWindow_->raise();
    mainWindow_->activateWindow();
    return Result::Running;
}

void Opstart::Afsluiten()
{
    if (Hoofddatamodule)
        Hoofddatamodule->SluitAlles();
    rix::data::freeHoofddatamodule();
    mainWindow_ = nullptr;
}

} // namespace rix::app
