/*
 * Drives the input fields the way a user does: masks, the date field with its calendar, key
 * filters and upper-case forcing. The mask cases first check how a program mask becomes a Qt input
 * mask plus the text of an empty field, then type into a MaskEdit and ask validateEdit() whether
 * the result fits. Focus and Esc cases cover what happens to a change on leaving or undoing it.
 * Expectations are on the text left in the field, since filters and masks act on single keystrokes
 * and show nothing else.
 */
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/errors.h"
#include "support/testresponder.h"

#include <QCalendarWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace rix::ui;

TEST(EditMask, TranslatesTheProgramsMasks)
{
    // The program's masks use 9 for an optional digit and 0 for a required one, Qt's input masks
    // the reverse, so "!90/90/0000" becomes "09-09-9999". A "/" and an escaped "-" both end up as
    // "-". "99.99.99" names no blank character and gets "_"; emptyText has spaces whatever the
    // blank is.
    struct Case {
        const char* mask;
        const char* inputMask;
        const char* emptyText;
    } cases[] = {
        {"!99/99/9999;1; ", "00-00-0000; ", "  -  -    "},
        {"!90/90/0000;1;_", "09-09-9999;_", "  -  -    "},
        {"00\\-00\\-9999;1;_", "99-99-0000;_", "  -  -    "},
        {"9999 >ll;1;_", "0000 >aa;_", "       "},
        {"99.99.99", "00.00.00;_", "  .  .  "},
        {"!09/09/0099;1; ", "90-90-9900; ", "  -  -    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        const EditMask m = EditMask::parse(QString::fromUtf8(c.mask));
        EXPECT_EQ(m.inputMask.toStdString(), c.inputMask);
        EXPECT_EQ(m.emptyText.toStdString(), c.emptyText);
    }
}

TEST(MaskEdit, TypingFillsTheMask)
{
    // An untouched field with optional digits fits, but "01" in "00\\-00\\-9999" leaves two
    // required digits open and does not. "010220" fails the same way: the year has two of its four
    // digits. A character of the wrong kind is dropped without using up a position, so "ab01"
    // gives "01" and the fifth digit of "12341" is lost.
    struct Case {
        const char* mask;
        const char* typed;
        const char* text;
        bool fits;
    } cases[] = {
        {"!99/99/9999;1; ", "", "  -  -    ", true},
        {"!99/99/9999;1; ", "01022004", "01-02-2004", true},
        {"!99/99/9999;1; ", "0102", "01-02-    ", true},
        {"!99/99/9999;1; ", "ab01", "01-  -    ", true},
        {"00\\-00\\-9999;1;_", "0102", "01-02-    ", true},
        {"00\\-00\\-9999;1;_", "01", "01-  -    ", false},
        {"!90/90/0000;1;_", "010220", "01-02-20  ", false},
        {"!90/90/0000;1;_", "01022004", "01-02-2004", true},
        {"9999 >ll;1;_", "1234ab", "1234 AB", true},
        {"9999 >ll;1;_", "12341", "1234   ", true},
        {"99.99.99", "123456", "12.34.56", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " <- " + c.typed);
        MaskEdit edit(QString::fromUtf8(c.mask));
        // Keys go in at the cursor, so it has to stand on the first position for the text to fill
        // from the left.
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit.text().toStdString(), c.text);
        if (c.fits)
            EXPECT_NO_THROW(edit.validateEdit());
        else
            EXPECT_THROW(edit.validateEdit(), EditMaskError);
    }
}

TEST(MaskEdit, LeavingAChangeThatDoesNotFitIsReported)
{
    QWidget window;
    auto* edit = new MaskEdit("00\\-00\\-9999;1;_", &window);
    edit->setObjectName("DatumTemp");
    auto* other = new QLineEdit(&window);
    window.show();
    // Focus events reach a widget only in the active window; without this the edit would not
    // notice that it is left.
    QApplication::setActiveWindow(&window);
    QObject* sender = nullptr;
    QString error;
    // The error is raised inside a focus event, where the test cannot catch it, so it is picked up
    // through the handler together with the control it came from.
    setExceptionHandler([&](QObject* s, std::exception_ptr e) {
        sender = s;
        error = exceptionText(e);
    });
    edit->setFocus();
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, "01");
    other->setFocus();
    // The handler refers to locals of this test and must not outlive them.
    setExceptionHandler({});
    EXPECT_EQ(sender, edit);
    EXPECT_TRUE(error.startsWith("Invalid input value."));
}

TEST(MaskEdit, EscUndoesTheChange)
{
    MaskEdit edit("!99/99/9999;1; ");
    edit.setText("01-02-2004");
    // The edit is never shown, so it gets its focus-in by hand. Esc later brings back the text it
    // held at this moment.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(&edit, &in);
    // In a masked field typing overwrites: "15" at position 0 replaces "01" and leaves the month
    // and year alone.
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, "15");
    EXPECT_EQ(edit.text(), "15-02-2004");
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_EQ(edit.text(), "01-02-2004");
}

TEST(DateEdit, CalendarWritesTheChosenDate)
{
    DateEdit edit;
    EXPECT_TRUE(edit.isEmptyMask());
    // An empty field has no date at all: date() tests as false.
    EXPECT_FALSE(edit.date());
    edit.setDate(QDate(2004, 2, 29));
    EXPECT_EQ(edit.text(), "29-02-2004");
    EXPECT_EQ(edit.date(), QDate(2004, 2, 29));

    QDate chosen;
    QObject::connect(&edit, &DateEdit::dateChosen, [&](QDate d) { chosen = d; });
    edit.showCalendar();
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate(2004, 2, 29));
    // Emitting the signal stands in for a click on a day. The field must take over the text,
    // report the date and count as modified, although setText() on a QLineEdit resets that flag.
    emit edit.calendar()->clicked(QDate(2005, 3, 1));
    EXPECT_EQ(chosen, QDate(2005, 3, 1));
    EXPECT_EQ(edit.text(), "01-03-2005");
    EXPECT_TRUE(edit.isModified());

    edit.clearDate();
    edit.showCalendar();
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate::currentDate());
}

TEST(KeyFilter, FiltersPrintableKeysOnly)
{
    // After typing, Backspace removes the last character and a "9" takes its place: "12a.3" gives
    // "123", then "12", then "129". This shows that the filter lets an editing key through and
    // still accepts digits afterwards.
    struct Case {
        KeyFilter filter;
        const char* typed;
        const char* result;
    } cases[] = {
        {KeyFilter::Digits, "12a.3", "123"},       {KeyFilter::DigitsAndDot, "12a.3-", "12.3"},
        {KeyFilter::Amount, "1.000,5", "1.000,5"}, // the thousands point a Dutch user types
        {KeyFilter::Decimal, "12.50", "12,50"},    {KeyFilter::None, "1a.", "1a."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit edit;
        setKeyFilter(&edit, c.filter);
        QTest::keyClicks(&edit, c.typed);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClicks(&edit, "9");
        QString expected = QString::fromUtf8(c.result);
        expected.chop(1);
        EXPECT_EQ(edit.text(), expected + "9");
    }
    // the keypad's "." is the decimal key
    QLineEdit edit;
    // With this filter a "." from the main keys stays a point, as in "1.000,5" above, while the
    // same character from the keypad turns into ",".
    setKeyFilter(&edit, KeyFilter::Amount);
    QTest::keyClicks(&edit, "12");
    QTest::keyClick(&edit, '.', Qt::KeypadModifier);
    QTest::keyClicks(&edit, "5");
    EXPECT_EQ(edit.text(), "12,5");
}

TEST(KeyFilter, UpperCaseForcing)
{
    QLineEdit edit;
    // Forcing upper case must respect the maximum length: of six letters typed four remain.
    edit.setMaxLength(4);
    setUpperCase(&edit, true);
    QTest::keyClicks(&edit, "abcdef");
    EXPECT_EQ(edit.text(), "ABCD");
    edit.setText("xy");
    EXPECT_EQ(edit.text(), "XY"); // also what the program sets
}
