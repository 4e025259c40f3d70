/*
 * Exercises the behaviour shared by the program's windows with one small form that counts its
 * closes and whose answers a test can set. Closing runs from close(), reject() or a button through
 * FormCloseQuery to FormClose, which picks the action. Other cases cover the key preview, names
 * and owners, the wait cursor, error handling around handlers and the Dutch texts of Qt. A
 * TestResponder answers message boxes and modal windows, so its script has to be ready before the
 * call that opens them.
 */
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "support/testresponder.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace rix::ui;

namespace
{

// A window with one edit and an OK button that accepts it. Tests set mayClose, closeAction and
// dropAll to steer the hooks. It goes by the name "ZoekenProefForm", without the T, both in the
// responder's script and in componentName().
class TZoekenProefForm : public Form
{
    Q_OBJECT
public:
    explicit TZoekenProefForm(QWidget* parent = nullptr) : Form(parent)
    {
        ZoekEdit = new QLineEdit(this);
        ZoekEdit->setObjectName("ZoekEdit");
        OKBitBtn = new QPushButton("OK", this);
        OKBitBtn->setObjectName("OKBitBtn");
        connect(OKBitBtn, &QPushButton::clicked, this, [this] {
            Geselecteerd = true;
            accept();
        });
    }
    bool FormCloseQuery() override { return mayClose; }
    // Runs only once FormCloseQuery has agreed, so closes counts the attempts that got past that
    // question, including those that end in CloseAction::None.
    void FormClose(CloseAction& action) override
    {
        ++closes;
        action = closeAction;
    }
    // The character is passed by reference: changing it replaces what the control receives, and a
    // null QChar drops the key.
    void FormKeyPress(QObject*, QChar& key) override
    {
        if (key == u'.')
            key = u',';
        if (key == u'x' || dropAll)
            key = QChar();
    }
    QLineEdit* ZoekEdit;
    QPushButton* OKBitBtn;
    bool Geselecteerd = false;
    bool mayClose = true;
    bool dropAll = false;
    CloseAction closeAction = CloseAction::Free;
    int closes = 0;
};

// createForm() keeps the one instance here, and the variable is null again once the form has been
// destroyed.
TZoekenProefForm* ZoekenProefForm = nullptr;

} // namespace

TEST(Form, OneInstanceInItsVariableFreedOnClose)
{
    TestResponder responder;
    // Plays the user while exec() runs: the click goes through accept(), and the result set there
    // is handed back as the outcome of the window.
    responder.onModal("ZoekenProefForm", [](QDialog* d) {
        d->findChild<QPushButton*>("OKBitBtn")->click();
        return d->result();
    });
    auto* form = createForm(ZoekenProefForm);
    EXPECT_EQ(createForm(ZoekenProefForm), form); // the existing instance
    EXPECT_EQ(form->exec(), QDialog::Accepted);
    // The caller reads the result right after the window closed...
    EXPECT_TRUE(ZoekenProefForm->Geselecteerd);
    EXPECT_EQ(form->closes, 1);
    // ...and it is gone once control returns to the event loop.
    flushDeletes();
    EXPECT_EQ(ZoekenProefForm, nullptr);
}

TEST(Form, CloseQueryAndCloseActionDecide)
{
    TZoekenProefForm form;
    form.show();
    form.mayClose = false;
    form.close();
    EXPECT_TRUE(form.isVisible());
    form.mayClose = true;
    // The form lives on the stack, so the default CloseAction::Free, which deletes the form, must
    // not be reached.
    form.closeAction = CloseAction::None;
    form.reject();
    EXPECT_TRUE(form.isVisible());
    form.closeAction = CloseAction::Hide;
    form.reject();
    EXPECT_FALSE(form.isVisible());
    // close() was refused by FormCloseQuery and did not reach FormClose; the two reject() calls
    // did, the first with None and the second with Hide.
    EXPECT_EQ(form.closes, 2);
}

TEST(Form, WindowWithoutCloseBoxClosesOnlyThroughItsButtons)
{
    TZoekenProefForm form;
    EXPECT_TRUE(form.hasCloseBox());
    form.setCloseBox(false);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    form.closeAction = CloseAction::Hide;
    form.show();
    // What the window manager sends for a click on a close box.
    QCloseEvent request;
    // The spontaneous flag marks an event as coming from the window system. A QCloseEvent made by
    // the program does not have it, and the form would take it for a close by the program itself.
    QSpontaneKeyEvent::setSpontaneous(&request);
    qApp->notify(&form, &request); // as delivered by the platform: spontaneous
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.closes, 0);
    // The missing close box blocks only the request from outside: the button still closes the
    // form, by way of FormClose.
    form.OKBitBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.closes, 1);
    form.setCloseBox(true);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST(ShowMessage, ProgramTitleAndOneOK)
{
    TestResponder responder;
    responder.answer(Button::OK, "Klaar");
    ShowMessage("Klaar.");
    // ASSERT, because the lines below index the list.
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages()[0].type, MsgType::Plain);
    EXPECT_EQ(responder.messages()[0].buttons, Buttons::OK);
    // A plain message has no caption of its own kind and takes the display name of the
    // application.
    QGuiApplication::setApplicationDisplayName("RIX 5.0.0");
    EXPECT_EQ(messageCaption(MsgType::Plain), "RIX 5.0.0");
}

TEST(Form, KeyPressPreviewReplacesOrDropsCharacters)
{
    TZoekenProefForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.ZoekEdit->setFocus();
    // The preview turns "." into "," and drops "x", so five keys leave "1,50".
    QTest::keyClicks(form.ZoekEdit, "1.5x0");
    EXPECT_EQ(form.ZoekEdit->text(), "1,50");
    // Tab is no character for the window: it moves the focus on.
    form.dropAll = true;
    QTest::keyClick(form.ZoekEdit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.OKBitBtn);
    // Switched off again, so that the form stays open on Esc by its own doing and not because the
    // preview swallowed the key. A bare QDialog would reject itself here.
    form.dropAll = false;
    // Esc does not close a window by itself.
    QTest::keyClick(form.ZoekEdit, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
}

TEST(Form, ComponentNamesAndOwners)
{
    QWidget main;
    main.setObjectName("HoofdmenuForm");
    TZoekenProefForm form(&main);
    EXPECT_EQ(componentName(&form), "ZoekenProefForm");
    EXPECT_EQ(ownerOf(form.ZoekEdit), &form);
    // For a control the owner is the form it sits on, for a form it is the parent it was created
    // with.
    EXPECT_EQ(ownerOf(&form), &main);
    EXPECT_EQ(formOf(form.ZoekEdit), &form);
}

TEST(Form, HourGlassIsRestoredAfterAnError)
{
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        // HourGlass restores the cursor in its destructor, so leaving the block through the
        // exception is enough to bring the old one back.
        HourGlass wait;
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Guarded, ErrorsFromHandlersReachTheInstalledHandlerOrAMessage)
{
    QObject sender;
    QObject* seen = nullptr;
    setExceptionHandler([&](QObject* s, std::exception_ptr) { seen = s; });
    // guarded() returns false when the call threw; the exception itself goes to the handler along
    // with the sender, and does not reach the caller.
    EXPECT_FALSE(guarded(&sender, [] { throw std::runtime_error("Key violation."); }));
    EXPECT_EQ(seen, &sender);
    setExceptionHandler({});

    // Without a handler the error is still shown, never dropped.
    TestResponder responder;
    responder.answer(Button::OK, "Key violation.");
    guarded(&sender, [] { throw std::runtime_error("Key violation."); });
    // A handler that fails itself falls back to the message too.
    setExceptionHandler([](QObject*, std::exception_ptr) { throw std::runtime_error("handler"); });
    // The message shows the error of the handler, "handler", and not the "first" that led to it.
    responder.answer(Button::OK, "handler");
    guarded(&sender, [] { throw std::runtime_error("first"); });
    // The handler is shared by the whole process; left in place it would throw in later tests.
    setExceptionHandler({});
}

#include "test_form.moc"

// Qt's own dialogs and standard buttons speak Dutch, whatever the process locale says.
TEST(QtVertaling, StandaardknoppenInHetNederlands)
{
    QTranslator* vertaling = installQtTranslations();
    ASSERT_NE(vertaling, nullptr) << "Qt's Dutch catalogue is missing (qt6-translations-l10n)";
    QString ok, annuleren;
    {
        // The button texts are copied while the translator is installed, and the box is gone
        // before the translator is removed. The "&" of the shortcut is stripped, as only the words
        // matter.
        QDialogButtonBox knoppen(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        ok = knoppen.button(QDialogButtonBox::Ok)->text().remove(u'&');
        annuleren = knoppen.button(QDialogButtonBox::Cancel)->text().remove(u'&');
    }
    QCoreApplication::removeTranslator(vertaling);
    delete vertaling;
    EXPECT_EQ(ok, "OK");
    EXPECT_EQ(annuleren, "Annuleren");
}
