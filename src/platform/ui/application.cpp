/*
 * Keeps exceptions inside event handling and runs steps when a control gains or loses the focus.
 * Application::notify and the focus filters call their code through guarded, which passes an
 * exception to handleException; that tries the installed handler first, then a message box, then
 * the log. The handler is one static for the whole process. Qt's Dutch texts are loaded when the
 * application object is built.
 */
#include "platform/ui/application.h"

#include "platform/db/errors.h"
#include "platform/sys/errors.h"
#include "platform/ui/focus.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <QFocusEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

namespace rix::ui
{

namespace
{
ExceptionHandler& installed()
{
    static ExceptionHandler handler;
    return handler;
}

// Watches one focus event type of one control. The control is its parent, so the filter goes when
// the control does.
class FocusStap : public QObject
{
public:
    FocusStap(QObject* parent, QEvent::Type type, std::function<void()> f, WhileAway away)
        : QObject(parent), type_(type), f_(std::move(f)), away_(away)
    {
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A window taking its controls down runs no steps on the focus they lose as they go.
        if (e->type() != type_ || inTeardown())
            return false;
        // The cast holds because onExit and onEnter pass only focus event types.
        if (away_ == WhileAway::Skipped &&
            focusTakenForAWhile(static_cast<QFocusEvent*>(e)->reason()))
            return false;
        guarded(o, f_);
        // False lets the event go on to the control, which handles it after the step has run.
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> f_;
    WhileAway away_;
};
} // namespace

void onExit(QWidget* control, std::function<void()> f, WhileAway away)
{
    control->installEventFilter(new FocusStap(control, QEvent::FocusOut, std::move(f), away));
}

void onEnter(QWidget* control, std::function<void()> f, WhileAway away)
{
    control->installEventFilter(new FocusStap(control, QEvent::FocusIn, std::move(f), away));
}

void onExit(QWidget* control, std::function<void()> f)
{
    onExit(control, std::move(f), WhileAway::Runs);
}

void onEnter(QWidget* control, std::function<void()> f)
{
    onEnter(control, std::move(f), WhileAway::Runs);
}

void setExceptionHandler(ExceptionHandler handler)
{
    installed() = std::move(handler);
}

QString exceptionText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const rix::sys::ConversionError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Onbekende fout");
    }
}

void handleException(QObject* sender, std::exception_ptr error) noexcept
{
    // An operation stopped on purpose says nothing.
    try {
        // Rethrowing is the way to see the type behind an exception_ptr; other types fall through
        // to the handler below.
        std::rethrow_exception(error);
    } catch (const rix::db::AbortError&) {
        return;
    } catch (...) {
    }
    try {
        if (installed()) {
            installed()(sender, error);
            return;
        }
    } catch (...) {
        // When the handler throws, its new error takes the place of the first one in the message.
        error = std::current_exception();
    }
    try {
        MessageDlg(exceptionText(error), MsgType::Error, Buttons::OK);
    } catch (...) {
        qCritical("Unhandled error: %s", qPrintable(exceptionText(error)));
    }
}

QTranslator* installQtTranslations()
{
    auto* vertaling = new QTranslator(QCoreApplication::instance());
    if (!vertaling->load(QStringLiteral("qtbase_nl"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(vertaling)) {
        delete vertaling;
        return nullptr;
    }
    return vertaling;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    installQtTranslations();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Stays false when the delivery throws, so the event then counts as not handled.
    bool result = false;
    guarded(receiver, [&] { result = QApplication::notify(receiver, event); });
    return result;
}

} // namespace rix::ui
