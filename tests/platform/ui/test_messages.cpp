/*
 * Checks the Dutch message boxes and, above all, the TestResponder on which the other window tests
 * lean. A test scripts answers in advance; each message, modal window or file dialog then takes
 * its answer from the script and is recorded. What does not match the script must turn into a test
 * failure with a useful text instead of a box that blocks the run. Those cases expect the failure
 * itself, by wrapping a responder in EXPECT_NONFATAL_FAILURE.
 */
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "support/testresponder.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace rix::ui;

TEST(MessageDlg, CaptionsAndButtonsPerKind)
{
    struct Case {
        MsgType type;
        const char* caption;
    } cases[] = {{MsgType::Warning, "Waarschuwing"},
                 {MsgType::Error, "Fout"},
                 {MsgType::Information, "Informatie"},
                 {MsgType::Confirmation, "Bevestigen"}};
    for (const auto& c : cases)
        EXPECT_EQ(messageCaption(c.type), QString::fromUtf8(c.caption));

    // Yes and No carry a shortcut letter, OK and Annuleren do not. The order of the texts counts
    // as well, as whole lists are compared.
    struct Set {
        Buttons buttons;
        QStringList texts;
    } sets[] = {{Buttons::OK, {"OK"}},
                {Buttons::YesNo, {"&Ja", "&Nee"}},
                {Buttons::YesNoCancel, {"&Ja", "&Nee", "Annuleren"}},
                {Buttons::OKCancel, {"OK", "Annuleren"}},
                {Buttons::YesCancel, {"&Ja", "Annuleren"}},
                {Buttons::Yes, {"&Ja"}}};
    for (const auto& s : sets)
        EXPECT_EQ(buttonTexts(s.buttons), s.texts);
}

TEST(TestResponder, RecordsAndAnswersInScriptOrder)
{
    TestResponder responder;
    // The text with an answer needs to be only a part of the message: "annuleren" is found in the
    // long question. An answer without a text takes any message.
    responder.answer(Button::No, "annuleren").answer(Button::OK);
    EXPECT_EQ(MessageDlg("Wilt u de door u gemaakte wijzigingen annuleren ?", MsgType::Confirmation,
                         Buttons::YesNo),
              Button::No);
    EXPECT_EQ(MessageDlg("Klaar", MsgType::Information), Button::OK);
    ASSERT_EQ(responder.messages().size(), 2);
    EXPECT_EQ(responder.messages()[0].type, MsgType::Confirmation);
    EXPECT_EQ(responder.messages()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(responder.lastText(), "Klaar");
}

TEST(TestResponder, UnscriptedMessageFailsWithItsText)
{
    // Passes only if the block gives exactly one failure and its text contains the string at the
    // end. The responder lives inside the block so that its destructor is covered too.
    EXPECT_NONFATAL_FAILURE(
        {
            TestResponder responder;
            // Answered at once with the box's cancel button: nothing blocks.
            EXPECT_EQ(
                MessageDlg("Kostenplaats bestaat niet!", MsgType::Error, Buttons::YesNoCancel),
                Button::Cancel);
        },
        "Kostenplaats bestaat niet!");
}

TEST(TestResponder, WrongTextAndUnusedAnswersFail)
{
    // The mismatch has to be the single failure, so the answer with the wrong text counts as used
    // and is not reported a second time as never asked.
    EXPECT_NONFATAL_FAILURE(
        {
            TestResponder responder;
            responder.answer(Button::OK, "Bonnummer");
            MessageDlg("Iets anders", MsgType::Error);
        },
        "does not contain \"Bonnummer\"");
    // No message is shown at all: the failure comes from the destructor at the end of the block.
    EXPECT_NONFATAL_FAILURE(
        {
            TestResponder responder;
            responder.answer(Button::Yes, "Vraag");
        },
        "never asked");
}

// A form with a single edit for the script to fill, and gekozen to carry the choice back to the
// test. Its class name has no leading T, so the script uses it unchanged.
class ProbeForm : public Form
{
    Q_OBJECT
public:
    explicit ProbeForm(QWidget* parent = nullptr) : Form(parent)
    {
        auto* edit = new QLineEdit(this);
        edit->setObjectName("ZoekEdit");
    }
    QString gekozen;
};

TEST(TestResponder, ModalWindowRunsItsScript)
{
    TestResponder responder;
    // The script gets the window as a QDialog and casts it to reach its own members. It does not
    // call accept(): the number it returns becomes the result of exec(), and the window is closed
    // afterwards.
    responder.onModal("ProbeForm", [](QDialog* d) {
        auto* form = static_cast<ProbeForm*>(d);
        form->findChild<QLineEdit*>("ZoekEdit")->setText("1001");
        form->gekozen = "1001";
        return int(QDialog::Accepted);
    });
    ProbeForm form;
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(form.gekozen, "1001");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(responder.windowsShown(), QStringList{"ProbeForm"});
}

TEST(TestResponder, UnscriptedModalWindowFailsAndCloses)
{
    // The form is declared outside the block, so that its visibility can still be checked once the
    // failure has been caught.
    ProbeForm form;
    EXPECT_NONFATAL_FAILURE(
        {
            TestResponder responder;
            EXPECT_EQ(form.exec(), QDialog::Rejected);
        },
        "Unscripted modal window: ProbeForm");
    EXPECT_FALSE(form.isVisible());
}

TEST(TestResponder, FileDialogsAnswerFromScript)
{
    TestResponder responder;
    // File and folder dialogs draw on the same list of answers in the order they are asked; the
    // recorded request tells which kind it was.
    responder.chooseFile("/tmp/export.txt").chooseFile("");
    EXPECT_EQ(getSaveFileName(nullptr, "Exporteren"), "/tmp/export.txt");
    EXPECT_EQ(getExistingDirectory(nullptr, "Map"), "");
    ASSERT_EQ(responder.fileRequests().size(), 2);
    EXPECT_EQ(responder.fileRequests()[1].kind, FileRequest::Folder);
}

#include "test_messages.moc"
