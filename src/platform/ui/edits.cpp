/*
 * Line edits with input masks, date entry and filtering per key. EditMask::parse turns a mask
 * string into Qt's own mask language; MaskEdit gives that to QLineEdit and pairs displayText()
 * with the flags from inputPositions to read its text and find the first open position. Gaining
 * focus stores the text so that Escape can restore it, and losing focus checks a changed text
 * against the mask. DateEdit adds a fixed date mask and a calendar popup. Key filters are
 * separate: an event filter on the widget runs filterKey, which reads a file-wide keypad flag set
 * around the call.
 */
#include "platform/ui/edits.h"

#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/errors.h"
#include "platform/ui/form.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace rix::ui
{

namespace
{

// Used in both directions: parse escapes a literal that Qt would read as a mask character, and
// inputPositions takes an unescaped one as a position to type in.
bool qtMaskSpecial(QChar c)
{
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;");
    return special.contains(c);
}

// The result and the flags grow together, so literal[i] describes character i of displayText().
// The list is only appended to and must come in empty. Example: "90\A-;_" gives two spaces and
// "A-", with the flags false, false, true, true.
QString inputPositions(const QString& inputMask, QList<bool>* literal)
{
    // Walks a Qt input mask: one display position per mask character that is not a case
    // switch; remembers which positions are literals.
    QString empty;
    const QString body = inputMask.section(u';', 0, 0);
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == u'>' || c == u'<' || c == u'!')
            continue;
        if (c == u'\\' && i + 1 < body.size()) {
            empty += body[++i];
            literal->append(true);
        } else if (qtMaskSpecial(c)) {
            empty += u' ';
            literal->append(false);
        } else {
            empty += c;
            literal->append(true);
        }
    }
    return empty;
}

} // namespace

// Format is mask;save literals;blank. Example: "!99/99/9999;1; " becomes two, two and four
// optional digits with the date separator between them, literals kept, and a space as blank.
EditMask EditMask::parse(const QString& mask)
{
    EditMask result;
    // Split at unescaped ";".
    QStringList fields{QString()};
    for (qsizetype i = 0; i < mask.size(); ++i) {
        // The backslash stays in the field because the translation below still needs it to tell a
        // literal from a mask character.
        if (mask[i] == u'\\' && i + 1 < mask.size() && fields.size() == 1) {
            fields.last() += mask[i];
            fields.last() += mask[++i];
        } else if (mask[i] == u';' && fields.size() < 3) {
            // After the third field has begun, a ";" is ordinary text, so the blank itself can be
            // ";".
            fields << QString();
        } else {
            fields.last() += mask[i];
        }
    }
    // A missing or empty field leaves the default of EditMask in place; any save field other than
    // "0" keeps the literals.
    if (fields.size() > 1 && !fields[1].isEmpty())
        result.saveLiterals = fields[1] != u"0";
    if (fields.size() > 2 && !fields[2].isEmpty())
        result.blank = fields[2][0];

    const QString& m = fields[0];
    QString qt;
    auto literal = [&qt](QChar c) {
        if (qtMaskSpecial(c))
            qt += u'\\';
        qt += c;
    };
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        switch (c.unicode()) {
        case '\\':
            if (i + 1 < m.size())
                literal(m[++i]);
            break;
        // Dropped, because in a Qt mask "!" means something else: it switches case conversion off,
        // which is written "<>" here.
        case '!':
            break;
        case '>':
            qt += u'>';
            break;
        case '<':
            if (i + 1 < m.size() && m[i + 1] == u'>') {
                qt += u'!';
                ++i;
            } else {
                qt += u'<';
            }
            break;
        // The digits swap meaning: here "0" is a required digit and "9" an optional one, in Qt it
        // is the other way round.
        case '0':
            qt += u'9';
            break;
        case '9':
            qt += u'0';
            break;
        case 'L':
            qt += u'A';
            break;
        case 'l':
            qt += u'a';
            break;
        case 'A':
            qt += u'N';
            break;
        case 'a':
            qt += u'n';
            break;
        case 'C':
            qt += u'X';
            break;
        case 'c':
            qt += u'x';
            break;
        case '#':
            qt += u'#';
            break;
        case '/':
            literal(rix::sys::DateSeparator);
            break;
        case '_':
            literal(u' ');
            break;
        default:
            literal(c);
        }
    }
    result.inputMask = qt + u';' + result.blank;
    QList<bool> literalPositions;
    result.emptyText = inputPositions(result.inputMask, &literalPositions);
    return result;
}

// ---- MaskEdit

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent) {}

MaskEdit::MaskEdit(const QString& mask, QWidget* parent) : QLineEdit(parent)
{
    setEditMask(mask);
}

void MaskEdit::setEditMask(const QString& mask)
{
    mask_ = mask;
    parsed_ = mask.isEmpty() ? EditMask{} : EditMask::parse(mask);
    setInputMask(parsed_.inputMask);
}

// QLineEdit::text() is not virtual and leaves out blanks, so a call through a QLineEdit pointer
// gives another result. This one starts from displayText() and turns blanks into spaces, which
// keeps every typed character in its column. With only day 12 typed in a date mask that drops
// literals, the result is "12" and six spaces.
QString MaskEdit::text() const
{
    if (mask_.isEmpty())
        return QLineEdit::text();
    QList<bool> literal;
    inputPositions(parsed_.inputMask, &literal);
    const QString shown = displayText();
    QString result;
    for (qsizetype i = 0; i < shown.size() && i < literal.size(); ++i) {
        if (literal[i]) {
            if (parsed_.saveLiterals)
                result += shown[i];
        } else {
            result += shown[i] == parsed_.blank ? QChar(u' ') : shown[i];
        }
    }
    return result;
}

// Optional positions may stay blank, so an empty DateEdit passes.
void MaskEdit::validateEdit() const
{
    if (!mask_.isEmpty() && !hasAcceptableInput())
        throw EditMaskError();
}

void MaskEdit::focusInEvent(QFocusEvent* event)
{
    // Taken before the base class handles the event, in the form that setText() accepts on Escape.
    textOnEnter_ = QLineEdit::text();
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason r = event->reason();
    if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason)
        cursorToFirstOpen();
}

void MaskEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // a click behind the typed part starts typing where the mask is still open, not at its
    // end where every typed character would be dropped
    if (!mask_.isEmpty() && !hasSelectedText() && cursorPosition() > firstOpenPosition())
        cursorToFirstOpen();
}

int MaskEdit::firstOpenPosition() const
{
    QList<bool> literal;
    inputPositions(parsed_.inputMask, &literal);
    const QString shown = displayText();
    // The literal test matters because a literal can equal the blank, such as a "_" in the mask,
    // which becomes a space. For a date with only the day typed the result is 3, just past the
    // separator.
    for (qsizetype i = 0; i < shown.size() && i < literal.size(); ++i)
        if (!literal[i] && shown[i] == parsed_.blank)
            return int(i);
    return 0;
}

void MaskEdit::cursorToFirstOpen()
{
    if (mask_.isEmpty())
        return;
    deselect();
    setCursorPosition(firstOpenPosition());
}

void MaskEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Text set by the program does not count as modified and is not checked. validateEdit reports
    // by throwing, and Qt does not support exceptions leaving an event handler, hence guarded.
    if (isModified() && !inTeardown())
        guarded(this, [this] { validateEdit(); });
}

void MaskEdit::keyPressEvent(QKeyEvent* event)
{
    // Only the first Escape is used up here; once the text is restored it is unmodified, and the
    // next Escape goes to QLineEdit.
    if (event->key() == Qt::Key_Escape && !mask_.isEmpty() && isModified()) {
        setText(textOnEnter_);
        setModified(false);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// ---- DateEdit

DateEdit::DateEdit(QWidget* parent) : MaskEdit(QStringLiteral("!99/99/9999;1; "), parent)
{
    QAction* drop =
        addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("KalenderAction"));
    connect(drop, &QAction::triggered, this, &DateEdit::showCalendar);

    popup_ = new QFrame(this, Qt::Popup);
    popup_->setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(popup_);
    layout->setContentsMargins(0, 0, 0, 0);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setObjectName(QStringLiteral("Kalender"));
    calendar_->setGridVisible(true);
    calendar_->setFirstDayOfWeek(Qt::Monday);
    layout->addWidget(calendar_);
    connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate d) {
        popup_->hide();
        // The order matters: setDate goes through setText(), which clears the modified flag, so
        // the flag is set afterwards, and listeners to dateChosen find both in place.
        setDate(d);
        setModified(true);
        emit dateChosen(d);
    });
}

std::optional<QDate> DateEdit::date() const
{
    // The date mask saves its literals, so the separators are part of the text that is parsed.
    return rix::sys::tryStrToDate(text().trimmed());
}

void DateEdit::setDate(const QDate& date)
{
    setText(rix::sys::dateToStr(date));
}

void DateEdit::clearDate()
{
    QLineEdit::clear();
}

void DateEdit::showCalendar()
{
    const QDate start = date().value_or(rix::sys::Clock::today());
    calendar_->setSelectedDate(start);
    // A popup is a window of its own, so its position is in screen coordinates.
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    calendar_->setFocus();
}

// ---- DatePicker

DatePicker::DatePicker(QWidget* parent) : QDateEdit(rix::sys::Clock::today(), parent)
{
    // Must come first: without the popup option calendarWidget() returns null.
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    if (calendarWidget())
        calendarWidget()->setFirstDayOfWeek(Qt::Monday);
}

bool DatePicker::focusNextPrevChild(bool next)
{
    // Skips QDateTimeEdit's version, in which Tab steps through day, month and year before it
    // leaves the field.
    return QWidget::focusNextPrevChild(next);
}

// ---- key filters

namespace
{
// filterKey receives only a character, so the origin of the key travels through this flag.
bool keypadKey = false;
}

bool keyFromKeypad()
{
    return keypadKey;
}

void setKeyFromKeypad(bool keypad)
{
    keypadKey = keypad;
}

// False means the key is dropped; on true, ch may have been replaced by the character to type
// instead.
bool filterKey(KeyFilter filter, QChar& ch)
{
    if (ch == QChar(0x16)) // the paste key would bypass the filter
        return filter == KeyFilter::None || filter == KeyFilter::Amount ||
               filter == KeyFilter::Decimal;
    // Control characters such as Backspace must pass or the field could not be edited.
    if (!ch.isPrint())
        return true;
    switch (filter) {
    case KeyFilter::None:
        return true;
    case KeyFilter::Digits:
        return ch >= u'0' && ch <= u'9';
    case KeyFilter::DigitsAndDot:
        return (ch >= u'0' && ch <= u'9') || ch == u'.';
    case KeyFilter::Amount:
        // the main keyboard's "." is the thousands separator a Dutch user types
        if (ch == u'.' && keyFromKeypad())
            ch = rix::sys::DecimalSeparator;
        return true;
    case KeyFilter::Decimal:
        if (ch == u'.')
            ch = rix::sys::DecimalSeparator;
        return true;
    }
    return true;
}

namespace
{

class KeyFilterObject : public QObject
{
public:
    KeyFilterObject(QObject* parent, KeyFilter filter) : QObject(parent), filter_(filter) {}
    KeyFilter filter_;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || replaying_)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Arrows and other keys without a single character are not filtered.
        if (key->text().size() != 1)
            return false;
        QChar ch = key->text()[0];
        const bool eerder = keyFromKeypad();
        setKeyFromKeypad(key->modifiers() & Qt::KeypadModifier);
        const bool houden = filterKey(filter_, ch);
        // Put back at once, so the flag does not leak into a later call for another key.
        setKeyFromKeypad(eerder);
        if (!houden)
            return true;
        if (ch == key->text()[0])
            return false;
        QKeyEvent replaced(QEvent::KeyPress, keyOf(ch), key->modifiers(), QString(ch));
        // The replacement passes through this same filter again; the flag lets it through
        // unchanged. The original key is then swallowed.
        replaying_ = true;
        QCoreApplication::sendEvent(watched, &replaced);
        replaying_ = false;
        return true;
    }

private:
    bool replaying_ = false;
};

} // namespace

void setKeyFilter(QWidget* edit, KeyFilter filter)
{
    // The object name marks the filter, which keeps it to one per widget. The cast relies on no
    // other direct child using that name.
    auto* existing = static_cast<KeyFilterObject*>(
        edit->findChild<QObject*>(QStringLiteral("rixKeyFilter"), Qt::FindDirectChildrenOnly));
    if (existing) {
        edit->removeEventFilter(existing);
        delete existing;
    }
    if (filter == KeyFilter::None)
        return;
    auto* object = new KeyFilterObject(edit, filter);
    object->setObjectName(QStringLiteral("rixKeyFilter"));
    edit->installEventFilter(object);
}

QValidator::State UpperCaseValidator::validate(QString& input, int&) const
{
    // QLineEdit takes over the changed input, so this converts typed and pasted text and refuses
    // nothing.
    input = input.toUpper();
    return Acceptable;
}

void setUpperCase(QLineEdit* edit, bool upper)
{
    if (upper) {
        // A validator of another type is replaced here, while switching off removes only an
        // UpperCaseValidator.
        if (!qobject_cast<const UpperCaseValidator*>(edit->validator()))
            edit->setValidator(new UpperCaseValidator(edit));
        edit->setText(edit->text().toUpper());
    } else if (qobject_cast<const UpperCaseValidator*>(edit->validator())) {
        edit->setValidator(nullptr);
    }
}

} // namespace rix::ui
