// The document-date boxes and the calendar, driven offscreen.
#include "dialogs/inpchkd2.h"
#include "dialogs/inpchkd3.h"
#include "dialogs/inpchkdt.h"
#include "dialogs/seldatum.h"
#include "dialogs/seldatum_regels.h"
#include "platform/sys/clock.h"
#include "platform/ui/edits.h"
#include "support/testresponder.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

using rix::ui::Button;
using rix::ui::MsgType;

namespace
{

// Pins the clock for both suites below, which are aliases of this one fixture, so that years
// filled in and starting dates can be compared with literals. A test may call setToday again to
// move today; it does so before it builds a form.
class FixedToday : public ::testing::Test
{
protected:
    void setToday(QDate d) { rix::sys::Clock::fix(QDateTime(d, QTime(12, 0))); }
    void SetUp() override { setToday(QDate(2026, 5, 14)); }
    // Hands the clock back first, then carries out pending deletes, so that no closed dialog lives
    // on into the next test.
    void TearDown() override
    {
        rix::sys::Clock::fix(std::nullopt);
        rix::ui::flushDeletes();
    }
};

using DocumentDateBox = FixedToday;

// Text and picker are checked in both directions: setting the text moves the picker, and setting
// the picker rewrites the text as dd-mm-yyyy.
TEST_F(DocumentDateBox, StartsOnTodayWithThePickerInStep)
{
    TInputcheckdatumboxForm box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Boekstukdatum "));
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(box.DateEditText(), QStringLiteral("14-05-2026"));
    EXPECT_EQ(box.DateTimePicker->date(), QDate(2026, 5, 14));

    box.SetDateEditText(QStringLiteral("03-02-2006"));
    EXPECT_EQ(box.DateTimePicker->date(), QDate(2006, 2, 3));
    // A text that is no date yet leaves the picker on today.
    box.SetDateEditText(QStringLiteral("03-  -    "));
    EXPECT_EQ(box.DateTimePicker->date(), QDate(2026, 5, 14));
    EXPECT_EQ(box.DateEditText(), QStringLiteral("03-  -    "));

    box.DateTimePicker->setDate(QDate(2007, 12, 31));
    EXPECT_EQ(box.DateEditText(), QStringLiteral("31-12-2007"));
}

TEST_F(DocumentDateBox, LeavingTheEditCompletesOrRefuses)
{
    // a whole date that is no date is named, as the entry grids do
    const char* const ongeldig = "Ongeldige waarde voor dit veld.";
    // The text after leaving is compared for refused input too. Day 31 of month 02 without a year
    // first gets 2026 from the fixed today and is refused after that, so both the message and the
    // text left in the edit carry the completed year.
    struct Case {
        const char* typed;
        const char* after;
        const char* refusal; // nullptr: accepted
    } cases[] = {
        {"12-03-    ", "12-03-2026", nullptr},  // the digits 1, 2, 0, 3
        {"12-  -    ", "12-  -    ", ongeldig}, // the day alone
        {"31-02-2006", "31-02-2006", "'31-02-2006' is geen geldige datum"},
        {"31-02-    ", "31-02-2026", "'31-02-2026' is geen geldige datum"},
        {"  -  -    ", "  -  -    ", nullptr}, // nothing typed: OK will say so
    };
    for (const Case& c : cases) {
        const bool refused = c.refusal != nullptr;
        rix::ui::TestResponder responder;
        // An answer is queued for the refused rows only, together with the exact message it
        // belongs to.
        if (refused)
            responder.answer(Button::OK, QString::fromUtf8(c.refusal));
        TInputcheckdatumboxForm box;
        box.SetDateEditText(QString::fromLatin1(c.typed));
        EXPECT_EQ(box.DateEditExit(), !refused) << c.typed;
        EXPECT_EQ(box.DateEditText(), QString::fromLatin1(c.after)) << c.typed;
        if (refused) {
            // value(0) gives a default entry when no message came, so a missing refusal fails the
            // comparison instead of reading outside the list.
            EXPECT_EQ(responder.messages().value(0).text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(responder.messages().value(0).type, MsgType::Error);
        }
    }
}

TEST_F(DocumentDateBox, TypingAndMovingOnCompletesOrReturnsTheFocus)
{
    // The keys are digits only; the edit places them around the dashes. Typing 1203 fills day and
    // month, and leaving adds 2026.
    struct Case {
        const char* keys;
        const char* after;
        bool refused;
    } cases[] = {
        {"1203", "12-03-2026", false},
        {"12", "12-  -    ", true},
        {"31022006", "31-02-2006", true},
    };
    for (const Case& c : cases) {
        rix::ui::TestResponder responder;
        // The number of keys picks the message: the eight digits of 31022006 form a whole date,
        // which is named, while the two of 12 get the general text.
        if (c.refused)
            responder.answer(Button::OK, QString::fromLatin1(c.keys).size() == 8
                                             ? QStringLiteral("'31-02-2006' is geen geldige datum")
                                             : QStringLiteral("Ongeldige waarde voor dit veld."));
        TInputcheckdatumboxForm box;
        // Focus needs a shown, active window: without one QApplication::focusWidget() returns null
        // and the focus check below says nothing about the box.
        box.show();
        box.activateWindow();
        QApplication::processEvents();
        box.DateEdit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents(); // entering selects all: typing replaces today
        for (const char ch : std::string(c.keys)) {
            // The key code is counted up from Key_0, so '3' gives Key_3. The event's text is what
            // a line edit inserts, so it has to carry the digit as well.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (ch - '0'), Qt::NoModifier,
                            QString(QChar::fromLatin1(ch)));
            QApplication::sendEvent(box.DateEdit, &press);
        }
        // Moving to the picker is what sets off the leave check. On a refusal the focus must be
        // back in the edit by the time this call returns, as no events are processed before the
        // checks.
        box.DateTimePicker->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(box.DateEditText(), QString::fromLatin1(c.after)) << c.keys;
        EXPECT_EQ(QApplication::focusWidget() == box.DateEdit, c.refused) << c.keys;
        // Exactly one message per refusal, so sending the focus back may not raise the question a
        // second time.
        EXPECT_EQ(responder.messages().size(), c.refused ? 1 : 0) << c.keys;
    }
}

TEST_F(DocumentDateBox, EnterInTheEditCompletesTheDateBeforeHandingItBack)
{
    TInputcheckdatumboxForm box;
    box.show();
    box.activateWindow();
    QApplication::processEvents();
    box.DateEdit->setFocus();
    // The year is left blank on purpose: the date handed back must hold 2026, which shows that
    // Enter completes the text before the box closes.
    box.SetDateEditText(QStringLiteral("12-03-    "));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(box.DateEdit, &enter);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.Boekstukdatum, QStringLiteral("12-03-2026"));
}

TEST_F(DocumentDateBox, OkWithNothingTypedWarnsAndStaysOpen)
{
    rix::ui::TestResponder responder;
    responder.answer(Button::OK, QStringLiteral("U heeft geen datum ingevoerd!"));
    TInputcheckdatumboxForm box;
    box.show();
    box.SetDateEditText(QString::fromLatin1(rix::dialogs::BoekstukdatumRegel::LegeTekst));
    // click() does not move the focus, so OK itself has to notice the empty text. Leaving the edit
    // accepts that text, and the message here is a warning, not an error.
    box.Button1->click();
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(box.Boekstukdatum.isEmpty());
    EXPECT_EQ(responder.messages().value(0).type, MsgType::Warning);
}

TEST_F(DocumentDateBox, OkNeverHandsBackATextThatIsNoDate)
{
    // Enter reaches OK without leaving the edit; a year alone passes the leave check.
    for (const char* typed : {"31-02-2006", "  -  -2006"}) {
        rix::ui::TestResponder responder;
        // The first character tells the two inputs apart: '3' starts the whole but impossible
        // date, a space the text with only a year.
        responder.answer(Button::OK, typed[0] == '3'
                                         ? QStringLiteral("'31-02-2006' is geen geldige datum")
                                         : QStringLiteral("Ongeldige waarde voor dit veld."));
        TInputcheckdatumboxForm box;
        box.show();
        box.SetDateEditText(QString::fromLatin1(typed));
        box.Button1->click();
        EXPECT_TRUE(box.isVisible()) << typed;
        EXPECT_TRUE(box.Boekstukdatum.isEmpty()) << typed;
    }
}

TEST_F(DocumentDateBox, EachBoxShowsItsQuestionAndHandsBackTheCompletedDate)
{
    // Each row builds its own box through the shared base type. extraLabel is the object name of a
    // label looked up in that box, or nullptr where none is checked.
    struct Case {
        std::function<TInputcheckdatumboxBasis*()> create;
        const char* question;
        const char* extraLabel;
    } cases[] = {
        {[] { return new TInputcheckdatumboxForm; },
         "Geef de boekstukdatum op voor het totaal van de fakturen!", nullptr},
        {[] { return new TInputcheckdatumboxForm2; },
         "Geef de boekstukdatum op voor het verschil tussen beginsaldo en eindsaldo van volgnr ",
         "VolgnrLabel"},
        {[] { return new TInputcheckdatumboxForm3; },
         "Geef de boekstukdatum op voor het totaal van de rekening", "CredDebLabel"},
    };
    for (const Case& c : cases) {
        rix::ui::TestResponder responder;
        // The QPointer turns null once the box is deleted, which is how the end of the loop sees
        // that it is gone.
        QPointer<TInputcheckdatumboxBasis> box = c.create();
        EXPECT_EQ(box->Label1->text(), QString::fromUtf8(c.question));
        EXPECT_EQ(box->Label2->text(), QStringLiteral("Datum ingave als volgt: dd-mm-yyyy"));
        if (c.extraLabel) {
            EXPECT_NE(box->findChild<QLabel*>(QLatin1String(c.extraLabel)), nullptr);
        }
        box->DagboekLabel->setText(QStringLiteral("VK"));
        QString result;
        // Registered before exec(), under the box's object name. The date is copied out inside the
        // handler, while the box still exists; it may not be read after the deletes have run.
        responder.onModal(box->objectName(), [&](QDialog*) {
            box->SetDateEditText(QStringLiteral("12-03-    "));
            box->Button1->click();
            result = box->Boekstukdatum;
            return QDialog::Accepted;
        });
        EXPECT_EQ(box->exec(), QDialog::Accepted);
        EXPECT_EQ(result, QStringLiteral("12-03-2026"));
        rix::ui::flushDeletes();
        EXPECT_TRUE(box.isNull()) << "the box frees itself on closing";
    }
    // With all three boxes deleted, the global form pointers must not refer to any of them.
    EXPECT_EQ(InputcheckdatumboxForm, nullptr);
    EXPECT_EQ(InputcheckdatumboxForm2, nullptr);
    EXPECT_EQ(InputcheckdatumboxForm3, nullptr);
}

// OK and "Annuleren" close the box; "Annuleren" hands back no date, even one typed.
TEST_F(DocumentDateBox, OnlyOkAndAnnulerenClose)
{
    QPointer<TInputcheckdatumboxForm> box = new TInputcheckdatumboxForm;
    box->show();
    // reject() is also what QDialog calls for Escape, so this covers that key: the box has to stay
    // open.
    box->reject();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->AnnulerenButton->text(), QStringLiteral("Annuleren"));
    box->SetDateEditText(QStringLiteral("12-03-2026"));
    box->DateEdit->setFocus();
    box->AnnulerenButton->click();
    // Cancelling hides the box but the object remains until flushDeletes(), so its result and date
    // can still be read. The assert stops the test before a null pointer is used.
    ASSERT_FALSE(box.isNull());
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->result(), QDialog::Rejected);
    EXPECT_TRUE(box->Boekstukdatum.isEmpty());
    rix::ui::flushDeletes();
}

using Calendar = FixedToday;

TEST_F(Calendar, CaptionShowsTheWeekAndThisDayTheDate)
{
    setToday(QDate(2010, 1, 11));
    TSelecteerDatumForm form;
    EXPECT_EQ(form.Calendar->firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Week Nummer 2"));
    EXPECT_EQ(form.ThisDay->text(), QStringLiteral("11-01-2010"));

    // The steps build on each other, so their order matters: from 11-01-2010 back a month to
    // 11-12-2009, on a year to 11-12-2010, on a month to 11-01-2011 and back a year to the start.
    // Both month steps cross a year boundary.
    struct Step {
        QPushButton* button;
        QDate expected;
        const char* caption;
    } steps[] = {
        {form.VorigeMaandButton, QDate(2009, 12, 11), "Week Nummer 50"},
        {form.VolgendJaarButton, QDate(2010, 12, 11), "Week Nummer 49"},
        {form.VolgendeMaandButton, QDate(2011, 1, 11), "Week Nummer 2"},
        {form.VorigJaarButton, QDate(2010, 1, 11), "Week Nummer 2"},
    };
    for (const Step& s : steps) {
        s.button->click();
        EXPECT_EQ(form.CalendarDate(), s.expected);
        EXPECT_EQ(form.windowTitle(), QString::fromLatin1(s.caption));
    }
    // ISO 8601 puts 28-12-2009 in week 53, but the caption is expected to say 1.
    // QDate::weekNumber() would therefore not give the same captions.
    form.Calendar->setSelectedDate(QDate(2009, 12, 28));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Week Nummer 1"));
    EXPECT_EQ(form.ThisDay->text(), QStringLiteral("28-12-2009"));
}

TEST_F(Calendar, VandaagNearTheEndOfAMonth)
{
    // In each row the day shown, the 31st, does not exist in today's month. Changing the month
    // while keeping the day would pass through a date such as 31-02-2007, yet the button must land
    // exactly on today, including 29 February in a leap year.
    struct Case {
        QDate shown;
        QDate today;
    } cases[] = {
        {QDate(2007, 1, 31), QDate(2007, 2, 28)},
        {QDate(2008, 3, 31), QDate(2008, 2, 29)},
        {QDate(2006, 5, 31), QDate(2006, 4, 30)},
    };
    for (const Case& c : cases) {
        setToday(c.today);
        TSelecteerDatumForm form;
        form.Calendar->setSelectedDate(c.shown);
        form.VandaagButton->click();
        EXPECT_EQ(form.CalendarDate(), c.today);
    }
}

TEST_F(Calendar, OkLeavesTheDateAndTheNextOpeningStartsOnToday)
{
    rix::ui::TestResponder responder;
    auto* form = new TSelecteerDatumForm;
    responder.onModal(QStringLiteral("SelecteerDatumForm"), [&](QDialog*) {
        form->Calendar->setSelectedDate(QDate(2007, 12, 31));
        form->OKButton->click();
        return QDialog::Accepted;
    });
    form->exec();
    // The choice is read from the global, which outlives the form.
    EXPECT_EQ(GeselecteerdeDatum, QDate(2007, 12, 31));
    rix::ui::flushDeletes();

    // A new form starts on the fixed today, not on the last choice, and opening it leaves that
    // earlier choice in the global untouched.
    TSelecteerDatumForm again;
    EXPECT_EQ(again.CalendarDate(), QDate(2026, 5, 14));
    EXPECT_EQ(GeselecteerdeDatum, QDate(2007, 12, 31));
}

} // namespace
