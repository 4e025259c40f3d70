#include "platform/ui/form.h"

#include "platform/ui/application.h"
#include "platform/ui/datasource.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace rix::ui
{

namespace
{
int g_teardown = 0;
} // namespace

bool inTeardown()
{
    return g_teardown > 0;
}

Form::Form(QWidget* parent) : QDialog(parent)
{
    // Window-wide key preview: see every key of this window before its controls do.
    qApp->installEventFilter(this);
}

Form::~Form()
{
    // Children die in creation order: datasets closing now must not repaint controls that
    // are half gone.
    for (auto* ds : findChildren<rix::db::DataSet*>())
        ds->blockSignals(true);
    for (auto* source : findChildren<DataSource*>())
        source->blockSignals(true);
    // Controls losing the focus as they go do not validate or write their fields.
    ++g_teardown;
    const QObjectList kids = children();
    for (QObject* child : kids)
        if (child->isWidgetType())
            delete child;
    --g_teardown;
    if (clearInstance_)
        clearInstance_();
}

int Form::exec()
{
    if (objectName().isEmpty())
        setObjectName(componentName(this));
    if (responder())
        return execModal(this);
    return QDialog::exec();
}

void Form::done(int result)
{
    if (closing_)
        return;
    closing_ = true;
    CloseAction action = CloseAction::None;
    const bool ok = guarded(this, [&] {
        if (!FormCloseQuery())
            return;
        action = defaultCloseAction_;
        FormClose(action);
    });
    closing_ = false;
    if (!ok || action == CloseAction::None)
        return;
    QDialog::done(result);
    if (action == CloseAction::Free)
        deleteLater();
}

void Form::FormKeyDown(QObject*, int&, Qt::KeyboardModifiers) {}
void Form::FormKeyPress(QObject*, QChar&) {}
void Form::FormClose(CloseAction&) {}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (replaying_ || widget->window() != this)
        return false;
    // A key ignored by a control travels on to its parents; preview it only once, where it
    // was first delivered (the focused control). Without a focused control, the same event
    // seen again at a parent of its last receiver is that key travelling on; a new key may
    // reuse the address of the last one, so the address alone does not tell.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == this) {
        if (widget != focus)
            return false;
    } else if (event == lastPreviewed_ && lastReceiver_ && widget != lastReceiver_ &&
               widget->isAncestorOf(lastReceiver_)) {
        lastReceiver_ = widget;
        return false;
    }
    lastPreviewed_ = event;
    lastReceiver_ = widget;

    bool consumed = false;
    guarded(watched, [&] {
        consumed = runKeyHandlers(
            watched, static_cast<QKeyEvent*>(event), replaying_,
            [&](int& key, Qt::KeyboardModifiers shift) { FormKeyDown(watched, key, shift); },
            [&](QChar& ch) { FormKeyPress(watched, ch); });
    });
    return consumed;
}

void Form::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Esc is the window's own business (its key handler), never an implicit close.
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        for (auto* button : findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                button->click();
                break;
            }
        }
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void Form::setCloseBox(bool present)
{
    closeBox_ = present;
    Qt::WindowFlags flags = windowFlags();
    if (present)
        flags = (flags & ~Qt::CustomizeWindowHint) | Qt::WindowCloseButtonHint;
    else
        flags = (flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                  Qt::WindowContextHelpButtonHint);
    setWindowFlags(flags);
}

void Form::closeEvent(QCloseEvent* event)
{
    // The window manager's close request stands for the close box this window lacks.
    if (!closeBox_ && event->spontaneous()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    guarded(this, [&] { FormShow(); });
}

bool runKeyHandlers(QObject* target, QKeyEvent* event, bool& replaying,
                    const std::function<void(int&, Qt::KeyboardModifiers)>& keyDown,
                    const std::function<void(QChar&)>& keyPress)
{
    // the handlers may ask whether the key came from the keypad (its "." is the decimal key)
    struct Keypad {
        bool eerder = keyFromKeypad();
        explicit Keypad(bool nu) { setKeyFromKeypad(nu); }
        ~Keypad() { setKeyFromKeypad(eerder); }
    } keypad(event->modifiers() & Qt::KeypadModifier);
    int key = event->key();
    if (keyDown) {
        keyDown(key, event->modifiers());
        if (event->key() != 0 && key == 0)
            return true;
    }
    const QString text = event->text();
    // Tab moves the focus before any control sees a character, as in the original.
    if (!keyPress || text.size() != 1 || event->key() == Qt::Key_Tab ||
        event->key() == Qt::Key_Backtab)
        return false;
    QChar ch = text[0];
    keyPress(ch);
    if (ch.isNull())
        return true;
    if (ch == text[0])
        return false;
    // Another character replaces the typed one.
    QKeyEvent replaced(QEvent::KeyPress, keyOf(ch), event->modifiers(), QString(ch));
    replaying = true;
    QCoreApplication::sendEvent(target, &replaced);
    replaying = false;
    return true;
}

int keyOf(QChar ch)
{
    if (ch == u'\r')
        return Qt::Key_Return;
    if (ch.unicode() >= 0x20 && ch.unicode() < 0x7f)
        return ch.toUpper().unicode(); // Qt's key codes of the printable ASCII characters
    return 0;
}

Form* formOf(QObject* object)
{
    for (QObject* o = object; o; o = o->parent()) {
        if (auto* form = qobject_cast<Form*>(o))
            return form;
    }
    return nullptr;
}

QString componentName(const QObject* object)
{
    if (!object)
        return {};
    if (!object->objectName().isEmpty() || !object->isWidgetType() ||
        !static_cast<const QWidget*>(object)->isWindow())
        return object->objectName();
    QString name = QString::fromLatin1(object->metaObject()->className()).section(u':', -1);
    if (name.size() > 1 && name[0] == u'T' && name[1].isUpper())
        name.remove(0, 1);
    return name;
}

QObject* ownerOf(const QObject* object)
{
    if (!object)
        return nullptr;
    if (object->isWidgetType()) {
        auto* widget = static_cast<const QWidget*>(object);
        if (!widget->isWindow())
            return widget->window();
        return widget->parent();
    }
    for (QObject* o = object->parent(); o; o = o->parent()) {
        if (o->isWidgetType())
            return static_cast<QWidget*>(o)->window();
    }
    return object->parent();
}

} // namespace rix::ui
