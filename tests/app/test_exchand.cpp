/*
 * Feeds prepared exceptions to the exception handler and compares the message boxes it raises with
 * the exact Dutch texts. A TestResponder is set up before the handler runs: it holds the queued
 * button answers and records the messages, which are then checked for text, type and number. The
 * probe form supplies the control that the error is blamed on, and counts presses of its cancel
 * button, because a locked record must also cancel the screen. The last test goes through
 * install() and guarded() instead of calling HandleException directly.
 */
#include "app/exchand.h"

#include "platform/db/errors.h"
#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/errors.h"
#include "platform/ui/form.h"
#include "support/testresponder.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

using rix::app::UserFromLockMessage;
using rix::ui::Button;
using rix::ui::MsgType;

namespace
{

// The leading \r puts the hint on a line of its own. Of the texts expected below, those of
// EMyError and EMyErrorVerkoop end with it; the other classes show their text without it.
const QString Esc = "\rESC = annuleer";

struct Case {
    const char* name;
    std::function<std::exception_ptr()> make;
    QString expected; // empty: no message at all
};

// Gives back a factory, so the exception is built when the case runs and not when the table is
// filled. The lambda keeps only the pointer: code must outlive it, as a string literal does.
template <class E> std::function<std::exception_ptr()> raise(const char* code)
{
    return [code] { return std::make_exception_ptr(E(QString::fromLatin1(code))); };
}

// Builds the sys conversion error, a different class from the rix::db::ConversionError in the
// table.
std::function<std::exception_ptr()> conversion(const char* text)
{
    return [text] {
        return std::make_exception_ptr(rix::sys::ConversionError(QString::fromUtf8(text)));
    };
}

// A code has a meaning per class: G is silent for EMyErrorVerkoop but has a text for
// EMyErrorSecond. A code without a text gives no message at all. Of the date errors, the one with
// a four-digit year keeps its value and comes out in Dutch, whether it went in as English or
// Dutch; the same date written '31-02-04' falls back to the general field text.
const Case cases[] = {
    {"mask", [] { return std::make_exception_ptr(rix::ui::EditMaskError()); },
     "Ongeldige waarde voor dit veld."},
    {"date32", conversion("'31-02-2004' is not a valid date"),
     "'31-02-2004' is geen geldige datum"},
    {"dateDutch", conversion("'31-02-2004' is geen geldige datum"),
     "'31-02-2004' is geen geldige datum"},
    {"dateShort", conversion("'31-02-04' is not a valid date"), "Ongeldige waarde voor dit veld."},
    {"field conversion",
     [] {
         // Same wording as the "number" case, but thrown as the database class; both must end in
         // the general field text.
         return std::make_exception_ptr(
             rix::db::ConversionError("'12a' is geen geldige numerieke waarde"));
     },
     "Ongeldige waarde voor dit veld."},
    {"silent abort", [] { return std::make_exception_ptr(rix::db::AbortError()); }, ""},
    {"number", conversion("'12a' is geen geldige numerieke waarde"),
     "Ongeldige waarde voor dit veld."},
    {"EMyError C", raise<EMyError>("C"),
     "Crediteur van bon komt niet overeen met crediteur van het inkoopboek !" + Esc},
    {"EMyError N", raise<EMyError>("N"), "Bonnummer bestaat niet!" + Esc},
    {"EMyError P", raise<EMyError>("P"),
     "Projectnr van bon komt niet overeen met projectnr de vorige bon!" + Esc},
    {"EMyError R", raise<EMyError>("R"),
     "Reknr op bon komt niet overeen met reknr van het inkoopboek!!" + Esc},
    {"EMyError V", raise<EMyError>("V"), "Bonnummer is al verwerkt!" + Esc},
    {"EMyError X", raise<EMyError>("X"), ""},
    {"Verkoop C", raise<EMyErrorVerkoop>("C"),
     "Debiteur van bon komt niet overeen met debiteur van het verkoopboek !" + Esc},
    {"Verkoop N", raise<EMyErrorVerkoop>("N"), "Bonnummer bestaat niet!" + Esc},
    {"Verkoop P", raise<EMyErrorVerkoop>("P"),
     "Projectnr van bon komt niet overeen met projectnr de vorige bon!" + Esc},
    {"Verkoop R", raise<EMyErrorVerkoop>("R"),
     "Reknr op bon komt niet overeen met reknr van het verkoopboek!!" + Esc},
    {"Verkoop V", raise<EMyErrorVerkoop>("V"), "Bonnummer is al verwerkt!" + Esc},
    {"Verkoop G", raise<EMyErrorVerkoop>("G"), ""},
    {"Second G", raise<EMyErrorSecond>("G"), "Deze grootboekrekening heeft geen kostenplaats!"},
    {"Second N", raise<EMyErrorSecond>("N"), "Kostenplaats bestaat niet!"},
    {"Second C", raise<EMyErrorSecond>("C"), ""},
    {"Afgeboekt D", raise<EMyIsAfgeboekt>("D"),
     "Faktuur is al volledig afgeboekt voor deze debiteur!\rGeef een ander faktuurnummer op!"},
    {"Afgeboekt C", raise<EMyIsAfgeboekt>("C"),
     "Faktuur is al volledig afgeboekt voor deze crediteur!\rGeef een ander faktuurnummer op!"},
    {"Afgeboekt K", raise<EMyIsAfgeboekt>("K"), ""},
    {"Algemeen K", raise<EMyErrorInboekenAlgemeen>("K"), "Kostenplaats bestaat niet!"},
    {"Algemeen N", raise<EMyErrorInboekenAlgemeen>("N"), ""},
};

// A window with a control, as the screens have them; optionally a cancel button.
class ProbeForm : public rix::ui::Form
{
public:
    // Both controls are children of the form, so Qt deletes them with it. The owner becomes the
    // form's parent, which is where the catch-all message finds its module name when the form
    // itself is the sender.
    explicit ProbeForm(bool withCancel, QWidget* owner = nullptr) : Form(owner)
    {
        setObjectName("ProbeForm");
        edit = new QLineEdit(this);
        edit->setObjectName("KodeDBEdit");
        if (withCancel) {
            cancel = new QPushButton("&Annuleren", this);
            cancel->setObjectName("AnnulerenBitBtn");
            connect(cancel, &QPushButton::clicked, this, [this] { ++cancelled; });
        }
    }
    QLineEdit* edit = nullptr;
    // Stays null when the form is made without a cancel button.
    QPushButton* cancel = nullptr;
    int cancelled = 0;
};

} // namespace

TEST(TExceptionHandler, OwnClassesAndConversionErrors)
{
    TExceptionHandler handler;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rix::ui::TestResponder responder;
        // The expected text decides whether an answer is queued; a silent case gets none and must
        // leave the message list empty.
        if (!c.expected.isEmpty())
            responder.answer(Button::OK);
        // The form has a cancel button here, so that the zero count below proves these errors
        // leave it alone.
        ProbeForm form(true);
        handler.HandleException(form.edit, c.make());
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(responder.messages().isEmpty());
        } else {
            // ASSERT, because the checks after it index the first message.
            ASSERT_EQ(responder.messages().size(), 1);
            EXPECT_EQ(responder.messages()[0].text, c.expected);
            EXPECT_EQ(responder.messages()[0].type, MsgType::Error);
            EXPECT_EQ(responder.messages()[0].buttons, rix::ui::Buttons::OK);
        }
        EXPECT_EQ(form.cancelled, 0);
    }
}

TEST(TExceptionHandler, LockedRecord)
{
    // The error goes in as a plain std::runtime_error, so a lock is recognised by its text and not
    // by its class. The "engine error" row takes that text from RecordLockedError itself, which
    // ties the engine's wording to what the handler looks for.
    struct LockCase {
        const char* name;
        QString error;
        bool withCancel;
        bool cancelEnabled;
        QString user;
    } lockCases[] = {
        {"with user", "Record locked by another user.\nTable: Debprs\nUser: JANSEN", true, true,
         "JANSEN"},
        {"disabled cancel still runs", "Record locked by another user. User: PIET", true, false,
         "PIET"},
        {"without User:", "Record locked by another user.", true, true,
         "d locked by another user."},
        {"engine error", rix::db::RecordLockedError("Debprs", "ANNA").message(), true, true,
         "ANNA"},
        {"form without cancel button", "Record locked by another user. User: KEES", false, true,
         "KEES"},
    };
    TExceptionHandler handler;
    for (const auto& c : lockCases) {
        SCOPED_TRACE(c.name);
        rix::ui::TestResponder responder;
        responder.answer(Button::OK);
        ProbeForm form(c.withCancel);
        if (form.cancel)
            form.cancel->setEnabled(c.cancelEnabled);
        handler.HandleException(form.edit,
                                std::make_exception_ptr(std::runtime_error(c.error.toStdString())));
        ASSERT_EQ(responder.messages().size(), 1);
        // A lock is reported as information, unlike the other errors in these tests, which are of
        // type Error.
        EXPECT_EQ(responder.messages()[0].type, MsgType::Information);
        EXPECT_EQ(responder.messages()[0].text,
                  "Scherm is in gebruik door: " + c.user + ".\rProbeer het later nog eens");
        // QPushButton::click() does nothing on a disabled button, so the row with the disabled
        // cancel button demands that the cancel code runs by another way. Without a button only
        // the message remains.
        EXPECT_EQ(form.cancelled, c.withCancel ? 1 : 0);
    }
}

TEST(TExceptionHandler, LockWithoutFormOnlyShowsTheMessage)
{
    TExceptionHandler handler;
    rix::ui::TestResponder responder;
    responder.answer(Button::OK, "Scherm is in gebruik door: X.").answer(Button::OK);
    // A bare QObject is no widget and has no parent, so no form can be reached from it; the null
    // sender below is the other such case. Both must still show the message.
    QObject loose;
    handler.HandleException(&loose, std::make_exception_ptr(std::runtime_error(
                                        "Record locked by another user. User: X")));
    handler.HandleException(
        nullptr, std::make_exception_ptr(std::runtime_error("Record locked by another user.")));
    EXPECT_EQ(responder.messages().size(), 2);
}

TEST(UserFromLockMessage, TakesTextAfterUser)
{
    // The results fit one rule: skip six characters from where "User:" starts, so the colon and
    // one blank are dropped. "User:X" is just six long and leaves nothing. If it is not found,
    // position -1 plus six gives index 5, and "Record locked" becomes "d locked".
    EXPECT_EQ(UserFromLockMessage("Record locked by another user. User: JANSEN"), "JANSEN");
    EXPECT_EQ(UserFromLockMessage("User:X"), "");
    EXPECT_EQ(UserFromLockMessage("Record locked"), "d locked");
}

TEST(TExceptionHandler, CatchAllNamesModuleAndControl)
{
    TExceptionHandler handler;
    // Declared outside the loop, so that the owned form on the stack is destroyed first and
    // detaches itself; a parent that went first would delete it as its child.
    QWidget owner;
    owner.setObjectName("HoofdmenuForm");
    // EMyErrorBankBoek has no text of its own here, so its bare code "B" is shown. The thrown int
    // carries no message and gets the fixed text.
    struct CatchCase {
        const char* name;
        std::function<std::exception_ptr()> make;
        QString message;
    } catchCases[] = {
        {"plain", [] { return std::make_exception_ptr(std::runtime_error("Key violation.")); },
         "Key violation."},
        {"bank entry", raise<EMyErrorBankBoek>("B"), "B"},
        {"not a standard exception", [] { return std::make_exception_ptr(42); }, "Onbekende fout"},
    };
    for (const auto& c : catchCases) {
        SCOPED_TRACE(c.name);
        rix::ui::TestResponder responder;
        responder.answer(Button::OK).answer(Button::OK).answer(Button::OK);
        ProbeForm owned(false, &owner);
        ProbeForm ownerless(false);
        // The module is the name of the sender's parent: the form for the edit, the owner for the
        // owned form, and empty for the form without an owner. Each call needs a fresh exception
        // and one queued answer.
        handler.HandleException(owned.edit, c.make());
        handler.HandleException(&owned, c.make());
        handler.HandleException(&ownerless, c.make());
        const QString head =
            "Een niet afgehandelde fout is opgetreden met de melding:\r\r" + c.message + "\r";
        const QString tail =
            "\r\rNeem contact op met uw softwareleverancier als het probleem zich blijft voordoen.";
        ASSERT_EQ(responder.messages().size(), 3);
        EXPECT_EQ(responder.messages()[0].text,
                  head + "Module: ProbeForm\rCaused by: KodeDBEdit" + tail);
        EXPECT_EQ(responder.messages()[1].text,
                  head + "Module: HoofdmenuForm\rCaused by: ProbeForm" + tail);
        EXPECT_EQ(responder.messages()[2].text, head + "Module: \rCaused by: ProbeForm" + tail);
        EXPECT_EQ(responder.messages()[0].type, MsgType::Error);
    }
}

TEST(TExceptionHandler, InstalledHandlerReceivesGuardedErrors)
{
    TExceptionHandler handler;
    handler.install();
    rix::ui::TestResponder responder;
    responder.answer(Button::OK, "Kostenplaats bestaat niet!");
    ProbeForm form(false);
    // guarded() returns false when the function it ran has thrown.
    EXPECT_FALSE(rix::ui::guarded(form.edit, [] { throw EMyErrorSecond("N"); }));
    // Takes the handler out again while the local object still exists, so that it is not left
    // registered for tests that run later.
    rix::ui::setExceptionHandler({});
}
