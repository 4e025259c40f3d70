#pragma once
// The one way every screen shows a message, asks a question, shows a modal window or
// asks for a file or folder. Tests install a Responder so nothing ever blocks.
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace rix::ui
{

// Plain: the box of ShowMessage, captioned with the program's title, no icon.
enum class MsgType { Warning, Error, Information, Confirmation, Plain };
enum class Buttons { OK, YesNo, YesNoCancel, OKCancel, YesCancel, Yes };
enum class Button { None, OK, Yes, No, Cancel };

// Shows a modal message box with the Dutch caption of its type ("Waarschuwing", "Fout",
// "Informatie", "Bevestigen") and buttons ("&Ja", "&Nee", "Annuleren", "OK"). A "\r" in
// the text is a line break. Returns the button chosen; closing the box counts as Cancel
// (or as No / OK where the box has no Cancel).
Button MessageDlg(const QString& text, MsgType type, Buttons buttons = Buttons::OK);

// A plain message: the program's title as caption, no icon, one "OK".
void ShowMessage(const QString& text);

// Shows a dialog modally: the dialog's exec(), or the installed responder's script.
int execModal(QDialog* dialog);

// Delphi's InputBox: a modal box (objectName "InputBox") with caption, the prompt above an
// edit ("Edit") holding defaultValue, "OK" and "Annuleren"; the edit's text on OK,
// defaultValue when cancelled or closed. Tests answer it through the responder's onModal.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);

struct FileRequest {
    enum Kind { Open, Save, Folder } kind = Open;
    QString caption;
    QString folder; // start folder or file
    QString filter;
};
// File and folder dialogs; an empty text means cancelled.
QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder = {},
                        const QString& filter = {});
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& folder = {},
                        const QString& filter = {});
QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder = {});

struct MessageRecord {
    MsgType type;
    QString text;
    Buttons buttons;
    Button answer = Button::None;
};

// Answers in place of the user. A test installs one (see testresponder.h); the program
// never does.
class Responder
{
public:
    virtual ~Responder() = default;
    virtual Button message(const MessageRecord& message) = 0;
    // Called with the dialog shown (not modal); returns its result. The dialog may have
    // been closed, or even deleted, by the script.
    virtual int modal(QDialog* dialog) = 0;
    virtual QString file(const FileRequest& request) = 0;
};

// Installs (or with nullptr removes) the responder; returns the previous one.
Responder* setResponder(Responder* responder);
Responder* responder();

// Texts of the message box, for tests and the few screens that need them.
QString messageCaption(MsgType type);
QStringList buttonTexts(Buttons buttons);

} // namespace rix::ui
