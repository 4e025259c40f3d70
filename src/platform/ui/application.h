#pragma once
// Exceptions must not leave an event handler: they are caught where events are
// delivered and handed to the program's exception handler with the receiver as Sender.
#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

class QTranslator;

namespace rix::ui
{

using ExceptionHandler = std::function<void(QObject* sender, std::exception_ptr error)>;

// Installs the program-wide handler (start-up does this before any window shows).
void setExceptionHandler(ExceptionHandler handler);

// Hands an exception to the installed handler (except the silent rix::db::AbortError,
// which only stops an operation). Never throws and never drops the error:
// without a handler, or when the handler itself fails, the error text is shown as an
// error message.
void handleException(QObject* sender, std::exception_ptr error) noexcept;

// The text of an exception: what() of standard exceptions (as UTF-8).
QString exceptionText(std::exception_ptr error);

// Runs f; an exception goes to handleException with sender. Returns whether f completed.
template <class F> bool guarded(QObject* sender, F&& f) noexcept
{
    try {
        f();
        return true;
    } catch (...) {
        handleException(sender, std::current_exception());
        return false;
    }
}

// Another window (a message, a dialog, a pop-up) took or gave back the focus for a while: the
// user neither left nor entered the control, so its leave and entry steps do not run.
inline bool focusTakenForAWhile(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// Runs f (through the exception guard) whenever the control loses the focus: Delphi's OnExit.
void onExit(QWidget* control, std::function<void()> f);
// Runs f (through the exception guard) whenever the control gets the focus: Delphi's OnEnter.
void onEnter(QWidget* control, std::function<void()> f);

// Qt's own texts (the standard buttons, the printer and file dialogs) in Dutch, whatever the
// process locale says: the program speaks Dutch everywhere. Installs Qt's Dutch catalogue on the
// application and returns it (owned by the application), or nullptr when the system has none.
QTranslator* installQtTranslations();

// The program's application object: every event delivery is guarded, and Qt's own texts are
// Dutch.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace rix::ui
