#pragma once
// Edits with the program's typing habits: Delphi-style edit masks, key filters, the
// "." that becomes "," in amounts, forced upper case, and a date edit with a calendar.
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QValidator>
#include <optional>

class QCalendarWidget;
class QFrame;

namespace rix::ui
{

// A Delphi-style edit mask ("!99/99/9999;1; ", "00\-00\-9999;1;_", "9999 >ll;1;_",
// "99.99.99"): 0 digit, 9 optional digit, L letter, l optional letter, A alphanumeric,
// a optional alphanumeric, C any character, c optional character, # optional digit or
// sign, > upper case, < lower case, <> as typed, \ literal next, / the date separator "-",
// : time separator, _ a literal blank, ! optional blanks lead. After the first ";" a "0"
// drops literals from the text, after the second ";" the blank character follows.
struct EditMask {
    static EditMask parse(const QString& mask);
    QString inputMask;        // the same mask for QLineEdit::setInputMask
    QChar blank = u'_';       // shown in empty positions
    bool saveLiterals = true; // the text keeps the literals
    QString emptyText;        // text of the empty mask with literals ("  -  -    ")
};

// A line edit with an edit mask. text() gives the text as the program reads it: literals
// kept (unless the mask drops them) and empty positions as blanks, so an empty date mask
// reads "  -  -    ". Leaving the edit after a change that does not fit the mask raises
// EditMaskError (reported by the exception handler, focus back); Esc undoes the change.
class MaskEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit MaskEdit(QWidget* parent = nullptr);
    explicit MaskEdit(const QString& mask, QWidget* parent = nullptr);

    void setEditMask(const QString& mask);
    QString editMask() const { return mask_; }
    // The program's text of the edit (hides QLineEdit::text on purpose).
    QString text() const;
    bool isEmptyMask() const { return text() == parsed_.emptyText; }
    // Throws EditMaskError when the typed text does not fit the mask.
    void validateEdit() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The first position of the mask still blank (0 when it is full).
    int firstOpenPosition() const;
    // Puts the cursor at the first open position, where typing starts.
    void cursorToFirstOpen();

private:
    QString mask_;
    EditMask parsed_;
    QString textOnEnter_;
};

// A masked date edit ("!99/99/9999;1; ") with a calendar drop-down at its right end.
class DateEdit : public MaskEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);
    // The typed date; nothing when empty or not a date.
    std::optional<QDate> date() const;
    void setDate(const QDate& date);
    void clearDate();
    // Opens the calendar on the typed date (today when there is none).
    void showCalendar();
    QCalendarWidget* calendar() const { return calendar_; }

signals:
    // A date was chosen in the calendar (and written into the edit).
    void dateChosen(const QDate& date);

private:
    QFrame* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
};

// A stand-alone date picker (the calendar drop-down beside a masked date field), shown as
// "dd-mm-yyyy".
class DatePicker : public QDateEdit
{
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

protected:
    // One Tab stop: Tab leaves the picker instead of walking its day, month and year.
    bool focusNextPrevChild(bool next) override;
};

// Key filters of edits and grid cells. Only printable characters (and the paste key) are
// filtered; Backspace, Enter, Esc, Tab and the cursor keys always pass.
enum class KeyFilter {
    None,
    Digits,       // "0".."9"
    DigitsAndDot, // "0".."9" and "."
    Amount,       // any character; the keypad's "." becomes ",", another "." stays (1.000,00)
    Decimal       // any character, "." becomes "," (rates, percentages: no thousands)
};
// Applies the filter to a typed character: true keeps it (possibly replaced), false drops it.
bool filterKey(KeyFilter filter, QChar& ch);
// Whether the key being handled came from the numeric keypad: its "." is the decimal key. Set
// by the key filters and the forms' key handlers around their handling.
bool keyFromKeypad();
void setKeyFromKeypad(bool keypad);
// Installs the filter on an edit (or any widget taking keys); None removes it.
void setKeyFilter(QWidget* edit, KeyFilter filter);

// Forces what is typed or set into upper case.
class UpperCaseValidator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override { input = input.toUpper(); }
};
void setUpperCase(QLineEdit* edit, bool upper);

} // namespace rix::ui
