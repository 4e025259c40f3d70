#include "platform/ui/application.h"

#include "platform/db/errors.h"
#include "platform/sys/errors.h"
#include "platform/ui/messages.h"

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

class FocusStap : public QObject
{
public:
    FocusStap(QObject* parent, QEvent::Type type, std::function<void()> f)
        : QObject(parent), type_(type), f_(std::move(f))
    {
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == type_)
            guarded(o, f_);
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> f_;
};
} // namespace

void onExit(QWidget* control, std::function<void()> f)
{
    control->installEventFilter(new FocusStap(control, QEvent::FocusOut, std::move(f)));
}

void onEnter(QWidget* control, std::function<void()> f)
{
    control->installEventFilter(new FocusStap(control, QEvent::FocusIn, std::move(f)));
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
        error = std::current_exception();
    }
    try {
        MessageDlg(exceptionText(error), MsgType::Error, Buttons::OK);
    } catch (...) {
        qCritical("Unhandled error: %s", qPrintable(exceptionText(error)));
    }
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool result = false;
    guarded(receiver, [&] { result = QApplication::notify(receiver, event); });
    return result;
}

} // namespace rix::ui
