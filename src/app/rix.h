#pragma once
// The program's way in and out: the start-up steps in their order, with their messages
// and failure paths, and the shutdown when the main window closes.
#include "data/opstart.h"

#include <QString>
#include <functional>

class QMainWindow;

namespace rix::app
{

// The main window of the program. The main menu registers how it is made, how it takes
// the base folder and how it sets up its menu for the variant; without it a plain window
// stands in.
struct MainWindowHooks {
    std::function<QMainWindow*()> create;
    std::function<void(QMainWindow*, const QString& basisDirectory)> setBasisDirectory;
    std::function<void(QMainWindow*)> setupMenu; // after the ini values are read
    // True when the main window opens the company dialog itself on activation.
    bool opensCompanyDialog = false;
};
void setMainWindowHooks(MainWindowHooks hooks);

// Calls every folder's table registration once.
void registerAllTables();

class Opstart
{
public:
    enum class Result { Running, Failed, RestartRequested };

    // message: how start-up shows its messages (the message dialogs unless a test says
    // otherwise); programFolder: the folder of the running program.
    explicit Opstart(rix::data::MessageFunction message = {}, QString programFolder = {});
    ~Opstart();

    // Steps 1 to 17: on Running the main window is shown and the message loop may run.
    Result Start();
    QMainWindow* MainWindow() const { return mainWindow_; }
    // Closes the register table, both databases and the session, frees the data module.
    void Afsluiten();

    // Shows the start-up window while starting (off in tests).
    bool toonLadenForm = true;

private:
    void fail(const QString& text);
    rix::data::MessageFunction message_;
    QString programFolder_;
    QMainWindow* mainWindow_ = nullptr;
};

} // namespace rix::app
