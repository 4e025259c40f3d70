/*
 * Sends messages, questions, modal windows and file choices down one path: an installed responder
 * answers first, a run on a screenless platform stops, and otherwise a Qt dialog opens and waits
 * for the user. MessageDlg, execModal and askFile each follow that order. The other entry points
 * lead into these three: ShowMessage into MessageDlg, InputBox into execModal, and the file
 * functions pack their arguments into a FileRequest for askFile. The only state kept between calls
 * is the pointer to the responder.
 */
#include "platform/ui/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace rix::ui
{

namespace
{

// Not owned: whoever installs the responder keeps it alive until it is replaced or removed. Null
// means that real dialogs are shown.
Responder* g_responder = nullptr;

// A run without a screen has nobody to answer: stop loudly instead of waiting forever.
void refuseHeadless(const QString& what)
{
    // On these two Qt platforms no user can click a button, so a dialog's exec() would never
    // return. qFatal ends the program here; on other platforms this function returns and the
    // caller opens its dialog.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        qFatal("No responder installed for a window in a run without a screen: %s",
               qPrintable(what));
}

// The order counts: MessageDlg adds the buttons in this order and makes the first one the default.
// The list must not be empty, because first() is called on it.
QList<Button> buttonsOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OK:
        return {Button::OK};
    case Buttons::YesNo:
        return {Button::Yes, Button::No};
    case Buttons::YesNoCancel:
        return {Button::Yes, Button::No, Button::Cancel};
    case Buttons::OKCancel:
        return {Button::OK, Button::Cancel};
    case Buttons::YesCancel:
        return {Button::Yes, Button::Cancel};
    case Buttons::Yes:
        return {Button::Yes};
    }
    // Reached only by a value outside the enum; a single OK keeps the list from being empty.
    return {Button::OK};
}

QString buttonText(Button b)
{
    switch (b) {
    case Button::OK:
        return QStringLiteral("OK");
    case Button::Yes:
        return QStringLiteral("&Ja");
    case Button::No:
        return QStringLiteral("&Nee");
    case Button::Cancel:
        return QStringLiteral("Annuleren");
    case Button::None:
        break;
    }
    return {};
}

// The button a closed box or Esc stands for: Cancel, else No, else the first.
Button cancelButton(const QList<Button>& list)
{
    // YesNoCancel gives Cancel, YesNo gives No, and a box with only OK or Yes gives that button.
    if (list.contains(Button::Cancel))
        return Button::Cancel;
    if (list.contains(Button::No))
        return Button::No;
    return list.first();
}

QString lineBreaks(QString text)
{
    // The pair goes first: replacing a lone "\r" first would turn each "\r\n" into two line
    // breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

Responder* setResponder(Responder* responder)
{
    // Handing back the old pointer lets the caller reinstall it afterwards, so one responder can
    // stand in for another for a while.
    Responder* previous = g_responder;
    g_responder = responder;
    return previous;
}

Responder* responder()
{
    return g_responder;
}

QString messageCaption(MsgType type)
{
    switch (type) {
    case MsgType::Warning:
        return QStringLiteral("Waarschuwing");
    case MsgType::Error:
        return QStringLiteral("Fout");
    case MsgType::Information:
        return QStringLiteral("Informatie");
    case MsgType::Confirmation:
        return QStringLiteral("Bevestigen");
    case MsgType::Plain:
        return QGuiApplication::applicationDisplayName();
    }
    return {};
}

QStringList buttonTexts(Buttons buttons)
{
    QStringList texts;
    for (Button b : buttonsOf(buttons))
        texts << buttonText(b);
    return texts;
}

Button MessageDlg(const QString& text, MsgType type, Buttons buttons)
{
    // The responder gets the text as it was passed in, before lineBreaks, so a "\r" is still in
    // it.
    if (g_responder)
        return g_responder->message(MessageRecord{type, text, buttons});
    refuseHeadless(messageCaption(type) + QLatin1String(": ") + text);

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(messageCaption(type));
    // Left to itself Qt guesses the format, and a text containing something like "<b>" could be
    // shown as rich text without its tags.
    box.setTextFormat(Qt::PlainText);
    box.setText(lineBreaks(text));
    switch (type) {
    case MsgType::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgType::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgType::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgType::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgType::Plain:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    const QList<Button> list = buttonsOf(buttons);
    // Leads from the push button clicked back to our Button, since exec() gives no usable
    // standard-button value for a box with custom buttons.
    QHash<QAbstractButton*, Button> map;
    for (Button b : list) {
        QPushButton* pb = box.addButton(buttonText(b), b == Button::Cancel || b == Button::No
                                                           ? QMessageBox::RejectRole
                                                           : QMessageBox::AcceptRole);
        map.insert(pb, b);
        if (b == list.first())
            box.setDefaultButton(pb);
        // For YesNo, Enter stands for Yes and Esc for No; with a single button both fall on that
        // one.
        if (b == cancelButton(list))
            box.setEscapeButton(pb);
    }
    box.exec();
    // When the clicked button is not in the map, the answer is the same as for Esc.
    return map.value(box.clickedButton(), cancelButton(list));
}

void ShowMessage(const QString& text)
{
    MessageDlg(text, MsgType::Plain, Buttons::OK);
}

int execModal(QDialog* dialog)
{
    if (g_responder) {
        dialog->show();
        // The dialog is not touched after this call, because the script may have deleted it.
        return g_responder->modal(dialog);
    }
    refuseHeadless(
        QStringLiteral("modal window %1 (%2)").arg(dialog->objectName(), dialog->windowTitle()));
    return dialog->exec();
}

namespace
{
QString askFile(QWidget* parent, const FileRequest& request)
{
    if (g_responder)
        return g_responder->file(request);
    refuseHeadless(QStringLiteral("file dialog ") + request.caption);
    switch (request.kind) {
    case FileRequest::Open:
        return QFileDialog::getOpenFileName(parent, request.caption, request.folder,
                                            request.filter);
    case FileRequest::Save:
        return QFileDialog::getSaveFileName(parent, request.caption, request.folder,
                                            request.filter);
    case FileRequest::Folder:
        return QFileDialog::getExistingDirectory(parent, request.caption, request.folder);
    }
    // Reached only by a kind outside the enum; it reads as cancelled.
    return {};
}
} // namespace

QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter)
{
    return askFile(parent, FileRequest{FileRequest::Open, caption, folder, filter});
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter)
{
    return askFile(parent, FileRequest{FileRequest::Save, caption, folder, filter});
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    // The box lives on the stack and owns its child widgets, so the edit's text has to be read
    // before this function returns.
    QDialog box;
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&box);
    auto* label = new QLabel(prompt, &box);
    label->setObjectName(QStringLiteral("Prompt"));
    auto* edit = new QLineEdit(defaultValue, &box);
    edit->setObjectName(QStringLiteral("Edit"));
    edit->setMinimumWidth(320);
    label->setBuddy(edit);
    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Annuleren"), &box);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &box, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addLayout(buttons);
    // With the whole default selected, the first character typed replaces it.
    edit->selectAll();
    // The caller cannot tell a cancelled box from OK on an unchanged text: both give defaultValue.
    return execModal(&box) == QDialog::Accepted ? edit->text() : defaultValue;
}

QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder)
{
    return askFile(parent, FileRequest{FileRequest::Folder, caption, folder, {}});
}

} // namespace rix::ui
