#pragma once
// Base of every window of the program: modal dialog with key preview, the program-wide
// variable that holds its one instance, and free-on-close.
#include <QDialog>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

class QKeyEvent;
#include <functional>

namespace rix::ui
{

enum class CloseAction { None, Hide, Free };

class Form : public QDialog
{
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Showing modally: exec() (through the test responder when one is installed).
    int exec() override;
    void done(int result) override;

    // Keeps this instance in its program-wide variable; the variable is cleared when the
    // form is destroyed.
    template <class T> void setInstanceVariable(T*& variable)
    {
        T* self = static_cast<T*>(this);
        variable = self;
        clearInstance_ = [&variable, self] {
            if (variable == self)
                variable = nullptr;
        };
    }

    // A window without a close box (no border icons): the title bar offers no way to close
    // it and the window manager's close request is refused; the window closes only through
    // its own buttons (close(), accept(), reject()).
    void setCloseBox(bool present);
    bool hasCloseBox() const { return closeBox_; }

    // What closing does unless FormClose says otherwise (default: hide).
    void setDefaultCloseAction(CloseAction action) { defaultCloseAction_ = action; }

    // Key preview: the window sees each key before the focused control. Setting key to 0
    // consumes it; in FormKeyPress another character replaces the typed one.
    virtual void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void FormKeyPress(QObject* sender, QChar& key);
    // Asked before closing; false keeps the window open.
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose(CloseAction& action);
    virtual void FormShow() {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool closing_ = false;
    bool closeBox_ = true;
    QEvent* lastPreviewed_ = nullptr;
    QPointer<QWidget> lastReceiver_;
    bool replaying_ = false;
    CloseAction defaultCloseAction_ = CloseAction::Hide;
    std::function<void()> clearInstance_;
};

// Creates the form in its program-wide variable unless an instance already exists there.
template <class F> F* createForm(F*& variable, QWidget* parent = nullptr)
{
    if (!variable) {
        auto* form = new F(parent);
        form->setInstanceVariable(variable);
    }
    return variable;
}

// Hourglass cursor for a long action; restored when it goes out of scope, also on errors.
class HourGlass
{
public:
    HourGlass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourGlass() { QGuiApplication::restoreOverrideCursor(); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

// A run's buttons are off (and the hourglass on, when asked) until the guard ends, however the
// run ends: normally, with a message, or with an exception on its way to the handler.
class BusyButtons
{
public:
    explicit BusyButtons(std::initializer_list<QWidget*> buttons, bool hourglass = false)
        : hourglass_(hourglass)
    {
        for (QWidget* b : buttons) {
            buttons_ << QPointer<QWidget>(b);
            b->setEnabled(false);
        }
        if (hourglass_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyButtons()
    {
        if (hourglass_)
            QGuiApplication::restoreOverrideCursor();
        for (const QPointer<QWidget>& b : buttons_)
            if (b)
                b->setEnabled(true);
    }
    BusyButtons(const BusyButtons&) = delete;
    BusyButtons& operator=(const BusyButtons&) = delete;

private:
    QList<QPointer<QWidget>> buttons_;
    bool hourglass_;
};

// True while a form destroys its controls: they neither validate nor write fields then.
bool inTeardown();

// The key code of a typed character (for a replaced keystroke).
int keyOf(QChar ch);

// Runs a key through a screen's key-down handler (setting the key to 0 consumes it) and,
// for a typed character other than Tab, its key-press handler (a null character drops
// it, another character is sent to target in its place, with replaying set meanwhile).
// True when the key was consumed. Either handler may be empty.
bool runKeyHandlers(QObject* target, QKeyEvent* event, bool& replaying,
                    const std::function<void(int&, Qt::KeyboardModifiers)>& keyDown,
                    const std::function<void(QChar&)>& keyPress);

// The form (window) a control lives on, or nullptr.
Form* formOf(QObject* object);

// A control made with its component name as objectName, so tests find it with findChild.
template <class W> W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}
template <class W> W* named(W* widget, const char* name)
{
    return named(widget, QString::fromUtf8(name));
}

// The component name of an object: its objectName; a window without one goes by its class
// name without the leading T ("TZoekenDebiteurenForm" -> "ZoekenDebiteurenForm").
QString componentName(const QObject* object);
// The owner of a component: for a control, the window it sits on; for a window, the object
// that created it (its parent); for anything else, the window of its nearest parent widget.
QObject* ownerOf(const QObject* object);

} // namespace rix::ui
