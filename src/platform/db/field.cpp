/*
 * Converts between the values callers pass in or read out and the one stored form a field type
 * keeps in its dataset's current record. Setters turn their argument into that form, by toStorage
 * unless it already has it, and end in assign, which checks the dataset's state, stores, and runs
 * the handlers. Getters take the owner's current value and convert it on the way out, so a field
 * holds no value of its own. The parsers at the top serve both directions and throw
 * ConversionError for text they can't read.
 */
#include "platform/db/field.h"
#include "platform/db/backend.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/sys/errors.h"
#include "platform/sys/formats.h"
#include <cmath>
#include <optional>
#include <stdexcept>

namespace rix::db
{

using rix::sys::Money;

namespace
{

// The fixed width, largest unit first, makes plain text order equal time order, which comparisons
// of stored values as text rely on. Milliseconds and zone are dropped.
const QString IsoDateTime = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// Being noreturn, this and notDate can end a function or a switch case that otherwise has to
// return a value.
[[noreturn]] void notNumber(const QString& text)
{
    throw ConversionError(QStringLiteral("'%1' is geen geldige numerieke waarde").arg(text));
}

[[noreturn]] void notDate(const QString& text)
{
    throw ConversionError(QStringLiteral("'%1' is geen geldige datum").arg(text));
}

// Tests the shape only: "2024-13-99" passes here and is refused later by QDate::fromString. The
// size test comes first because the indexing needs it.
bool isIsoDate(const QString& s)
{
    return s.size() == 10 && s[4] == u'-' && s[7] == u'-' && s[0].isDigit();
}

QDate parseDate(const QString& text)
{
    const QString t = text.trimmed();
    if (isIsoDate(t)) {
        QDate d = QDate::fromString(t, Qt::ISODate);
        // An ISO-shaped but impossible date such as "2024-02-30" isn't refused here; it gets a
        // second chance with tryStrToDate, and notDate throws if that fails too.
        if (d.isValid())
            return d;
    }
    if (auto d = rix::sys::tryStrToDate(t))
        return *d;
    notDate(text);
}

QTime parseTime(const QString& text)
{
    const QString t = text.trimmed();
    // Tried in order, and each format must fit the whole text. The single H forms take a one-digit
    // hour, as in "9:05"; absent seconds become 0.
    for (const char* f : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        QTime tm = QTime::fromString(t, QLatin1String(f));
        if (tm.isValid())
            return tm;
    }
    throw ConversionError(QStringLiteral("'%1' is geen geldige tijd").arg(text));
}

QDateTime parseDateTime(const QString& text)
{
    const QString t = text.trimmed();
    QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    if (dt.isValid())
        return dt;
    // Splits a date and time typed with a blank: "31-12-2024 8:30" gives "31-12-2024" to parseDate
    // and "8:30" to parseTime. Without a blank the whole text must be a date and the time is
    // midnight. Extra blanks between the two do no harm, as parseTime trims.
    const int blank = t.indexOf(u' ');
    if (blank < 0)
        return QDateTime(parseDate(t), QTime(0, 0));
    return QDateTime(parseDate(t.left(blank)), parseTime(t.mid(blank + 1)));
}

double parseFloat(const QString& text)
{
    // The order matters: a text that both readers accept gets the value of the first one.
    if (auto v = rix::sys::tryStrToFloat(text))
        return *v;
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok); // stored or computed text uses "."
    if (ok)
        return d;
    notNumber(text);
}

// Accepts whole numbers within the range of qint64 only. A text with decimals throws, which
// AsLargeInt uses as its cue to try parseFloat.
qint64 parseInt(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        notNumber(text);
    return v;
}

// Case and outer blanks don't count. The "True" and "False" that toStorage and TextOf write are
// read back here; a word outside both lists throws instead of counting as false.
bool parseBool(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == u"true" || t == u"t" || t == u"1" || t == u"j" || t == u"ja" || t == u"y")
        return true;
    if (t == u"false" || t == u"f" || t == u"0" || t == u"n" || t == u"nee")
        return false;
    throw ConversionError(QStringLiteral("'%1' is geen geldige logische waarde").arg(text));
}

bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

// Money is a custom type without a constant type id, so it can't be a case label in a switch on
// typeId and is tested by its meta type.
bool isMoney(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Money>();
}

Money toMoney(const QVariant& value)
{
    if (isMoney(value))
        return value.value<Money>();
    try {
        // Text passes three readers in turn. The route through double comes last because a double
        // can't hold most decimal fractions exactly.
        if (isText(value)) {
            const QString s = value.toString();
            if (auto m = Money::parse(s))
                return *m;
            if (auto m = moneyFromPlain(s.trimmed()))
                return *m;
            return Money::fromDouble(parseFloat(s));
        }
        // Whole numbers avoid the double route, since a double is exact for integers only up to
        // 2^53 (9007199254740992).
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            return Money::fromInt(value.toLongLong());
        default:
            return Money::fromDouble(value.toDouble());
        }
    } catch (const std::range_error&) {
        // A range_error from the conversions above leaves as the same error as unreadable text, so
        // callers have one type to handle.
        throw ConversionError(
            QStringLiteral("'%1' is geen geldige numerieke waarde").arg(value.toString()));
    }
}

// The value a float or integer field stores, read in place; none for any other form.
std::optional<double> storedNumber(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<double>())
        return *static_cast<const double*>(v.constData());
    if (v.metaType() == QMetaType::fromType<qlonglong>())
        return double(*static_cast<const qlonglong*>(v.constData()));
    return std::nullopt;
}

// A number of the stored forms as a double.
double toDouble(const QVariant& v)
{
    if (const auto d = storedNumber(v))
        return *d;
    return isMoney(v) ? v.value<Money>().toDouble() : v.toDouble();
}

// Runs a store, a conversion error raised as the database layer's own.
template <class Store> void withDatabaseErrors(const Store& store)
{
    // The store includes the OnValidate and OnChange handlers, so a sys ConversionError thrown by
    // one of them is converted as well. Other exceptions pass unchanged.
    try {
        store();
    } catch (const rix::sys::ConversionError& e) {
        throw ConversionError(e.message());
    }
}

} // namespace

// The definition is copied, so SetRequired changes this field alone. The owner is held as a plain
// pointer and must outlive the field.
Field::Field(DataSet* owner, int index, const FieldDef& def, FieldKind kind)
    : owner_(owner), index_(index), def_(def), kind_(kind)
{
}

// Works from the definition and the value alone, without a dataset or its state, so a value can be
// brought into stored form just to be compared. A null QVariant means "no value" for all types.
QVariant Field::toStorage(const FieldDef& def, const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    const bool text = isText(value);
    const QString s = text ? value.toString() : QString();
    // Blank text means null except in Text and Memo fields, where "  " is kept as typed.
    // Filter::toSql can probe with a blank to learn whether a column holds text, so this
    // difference must stay.
    if (text && s.trimmed().isEmpty() && def.type != FieldType::Text && def.type != FieldType::Memo)
        return {};
    switch (def.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
        if (text)
            return parseInt(s);
        // llround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3. Text gets no
        // such rounding, since parseInt refuses decimals.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return qint64(std::llround(value.toDouble()));
        if (isMoney(value))
            return qint64(value.value<Money>().toInt64());
        return value.toLongLong();
    case FieldType::Float:
        if (text)
            return parseFloat(s);
        return toDouble(value);
    case FieldType::Money:
        registerMoneyConversions();
        return QVariant::fromValue(toMoney(value));
    case FieldType::Text:
    case FieldType::Memo: {
        // Dates and flags are spelled out here because QVariant's own toString would give ISO text
        // and a lower-case "true".
        QString t = value.typeId() == QMetaType::QDate
                        ? rix::sys::dateToStr(value.toDate())
                        : (value.typeId() == QMetaType::Bool ? (value.toBool() ? "True" : "False")
                                                             : value.toString());
        // Size counts UTF-16 units and 0 means no limit: with size 3, "abcd" is stored as "abc".
        // Memo text is never cut.
        if (def.type == FieldType::Text && def.size > 0 && t.size() > def.size)
            t.truncate(def.size);
        if (t.isEmpty())
            return {};
        return t;
    }
    case FieldType::Date:
        // A variant holding an invalid QDate isn't a null variant, so the test at the top lets it
        // through and it has to become null here.
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().isValid() ? QVariant(rix::sys::dateToIso(value.toDate()))
                                            : QVariant();
        if (value.typeId() == QMetaType::QDateTime)
            return rix::sys::dateToIso(value.toDateTime().date());
        // A date followed by a time keeps its date: "2024-05-01T10:00:00" is cut to "2024-05-01".
        // Text whose first ten characters aren't ISO-shaped, such as "1-5-2024", goes to parseDate
        // whole.
        if (text)
            return rix::sys::dateToIso(
                parseDate(s.left(10).contains(u'-') && isIsoDate(s.left(10)) ? s.left(10) : s));
        // notDate doesn't return, so control can't run on into the next case. The Time and
        // DateTime cases end in the same way.
        notDate(value.toString());
    case FieldType::Time:
        if (value.typeId() == QMetaType::QTime)
            return value.toTime().toString(QStringLiteral("HH:mm:ss"));
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
        if (text)
            return parseTime(s).toString(QStringLiteral("HH:mm:ss"));
        notDate(value.toString());
    case FieldType::DateTime:
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(IsoDateTime);
        if (value.typeId() == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0)).toString(IsoDateTime);
        if (text)
            return parseDateTime(s).toString(IsoDateTime);
        notDate(value.toString());
    case FieldType::Logical:
        if (text)
            return qint64(parseBool(s) ? 1 : 0);
        return qint64(value.toBool() ? 1 : 0);
    }
    return value;
}

QVariant Field::Value() const
{
    return owner_->currentValue(index_);
}

// Takes a value already in stored form and converts nothing; callers must see to that.
void Field::assign(const QVariant& stored)
{
    const DataSetState st = owner_->State();
    const bool calcState = st == DataSetState::CalcFields;
    // While calculated fields are being worked out only calculated and lookup fields may be
    // written, so OnCalcFields can't alter table data. Otherwise the record must be in edit or
    // insert mode.
    if (calcState ? kind_ == FieldKind::Data
                  : (st != DataSetState::Edit && st != DataSetState::Insert))
        throw DatabaseError(
            QStringLiteral("%1: Dataset not in edit or insert mode").arg(owner_->Name()));
    if (calcState || !OnValidate) {
        owner_->setCurrentValue(index_, stored);
        // A calculated value isn't a user's change: it skips OnValidate, doesn't mark the record
        // as modified and sends no notification.
        if (calcState)
            return;
    } else {
        // This must be a copy, as the next line overwrites the value. Storing comes before
        // OnValidate so that the handler reads the new value through the field's own getters.
        const QVariant old = owner_->currentValue(index_);
        owner_->setCurrentValue(index_, stored);
        try {
            OnValidate(*this);
        } catch (...) {
            owner_->setCurrentValue(index_, old);
            throw;
        }
    }
    // Set before OnChange runs: if that handler throws, the new value stays and the record counts
    // as modified, but emitRecordChanged isn't reached.
    owner_->edit_.setModified(true);
    if (OnChange)
        OnChange(*this);
    owner_->emitRecordChanged(this);
}

void Field::SetValue(const QVariant& value)
{
    // toStorage runs before assign, so an unreadable value throws with the record untouched, and
    // ahead of the check on the dataset's state.
    withDatabaseErrors([&] { assign(toStorage(def_, value)); });
}

QString Field::AsString() const
{
    return TextOf(owner_->currentValue(index_));
}

QString Field::TextOf(const QVariant& v) const
{
    if (v.isNull())
        return {};
    // Tested before the field type, so an amount is written without passing through a double
    // whatever the field was declared as.
    if (isMoney(v)) // exact, in the form floatToStr gives a double
        return moneyToPlain(v.value<Money>()).replace(u'.', rix::sys::DecimalSeparator);
    switch (def_.type) {
    case FieldType::Float:
    case FieldType::Money:
        return rix::sys::floatToStr(v.toDouble());
    case FieldType::Date: {
        // Only the first ten characters are read, so a stored value with a time part still shows
        // its date. Text that is no date is shown as it stands instead of throwing.
        const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d.isValid() ? rix::sys::dateToStr(d) : v.toString();
    }
    case FieldType::DateTime: {
        const QDateTime dt = QDateTime::fromString(v.toString(), Qt::ISODate);
        return dt.isValid() ? rix::sys::dateTimeToStr(dt) : v.toString();
    }
    case FieldType::Logical:
        return v.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    default:
        // A double in a field of another type still gets floatToStr's notation, not the "." of
        // QVariant's toString.
        if (v.typeId() == QMetaType::Double)
            return rix::sys::floatToStr(v.toDouble());
        return v.toString();
    }
}

void Field::SetAsString(const QString& text)
{
    SetValue(text);
}

qint64 Field::AsLargeInt() const
{
    const QVariant& v = owner_->currentValue(index_);
    // The usual stored form of an integer field is read in place first. After that, null counts as
    // 0, and doubles are rounded as toStorage does.
    if (v.metaType() == QMetaType::fromType<qlonglong>())
        return *static_cast<const qlonglong*>(v.constData());
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return std::llround(v.toDouble());
    if (isMoney(v))
        return v.value<Money>().toInt64();
    if (isText(v)) {
        try {
            return parseInt(v.toString());
        } catch (const ConversionError&) {
            // Text that is no whole number is read as a real and rounded, so one read as 12.6
            // gives 13. If that fails too, parseFloat's error reaches the caller.
            return qint64(std::llround(parseFloat(v.toString())));
        }
    }
    return v.toLongLong();
}

int Field::AsInteger() const
{
    // The cast narrows to int, so values beyond 2147483647 need AsLargeInt.
    return int(AsLargeInt());
}
void Field::SetAsInteger(int value)
{
    SetAsLargeInt(value);
}
void Field::SetAsLargeInt(qint64 value)
{
    // a qint64 is an integer field's stored form as it is
    if (def_.type != FieldType::Integer && def_.type != FieldType::SmallInt &&
        def_.type != FieldType::AutoInc) {
        SetValue(value);
        return;
    }
    // Only toStorage is skipped; the state check and the handlers in assign run as for SetValue.
    withDatabaseErrors([&] { assign(QVariant(value)); });
}

double Field::AsFloat() const
{
    const QVariant& v = owner_->currentValue(index_);
    if (const auto d = storedNumber(v))
        return *d;
    if (v.isNull())
        return 0.0;
    if (isText(v))
        return parseFloat(v.toString());
    return toDouble(v);
}

void Field::SetAsFloat(double value)
{
    // a double is a float field's stored form as it is
    if (def_.type != FieldType::Float) {
        // A Money field must go this way, since toStorage has to make a Money of the double;
        // integer fields get it rounded.
        SetValue(value);
        return;
    }
    withDatabaseErrors([&] { assign(QVariant(value)); });
}

Money Field::AsCurrency() const
{
    const QVariant v = Value();
    if (v.isNull())
        return {};
    return toMoney(v);
}
void Field::SetAsCurrency(Money value)
{
    SetValue(QVariant::fromValue(value));
}

QDateTime Field::AsDateTime() const
{
    const QVariant v = Value();
    if (v.isNull())
        return {};
    // A time has no day of its own, so all times get the same fixed date and can be compared with
    // each other. AsDate returns that date for a time field with a value.
    if (def_.type == FieldType::Time)
        return QDateTime(QDate(1899, 12, 30), parseTime(v.toString()));
    if (isText(v))
        return parseDateTime(v.toString());
    throw ConversionError(QStringLiteral("'%1' is geen geldige datum").arg(v.toString()));
}

void Field::SetAsDateTime(const QDateTime& value)
{
    // An invalid date-time clears the field. Passed on as it is, it would be formatted to an empty
    // text in a DateTime field instead of null.
    SetValue(value.isValid() ? QVariant(value) : QVariant());
}

QDate storedDate(const QVariant& v)
{
    // ISO text read without a date-time in the local zone: a long list reads one per row
    if (v.typeId() == QMetaType::QString) {
        const QString& s = *static_cast<const QString*>(v.constData());
        const auto digit = [&s](int i) { return s[i].unicode() - u'0'; };
        // Only exact ten-character ISO text takes this path. "2024-05-01" gives 2*1000 + 0*100 +
        // 2*10 + 4 = 2024, month 5 and day 1. The size test guards the indexing, and the digits
        // are checked before any arithmetic because digit() itself checks nothing.
        if (s.size() == 10 && s[4] == u'-' && s[7] == u'-') {
            bool digits = true;
            for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
                digits = digits && s[i] >= u'0' && s[i] <= u'9';
            if (digits) {
                const QDate d(digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3),
                              digit(5) * 10 + digit(6), digit(8) * 10 + digit(9));
                // An impossible date falls through to parseDateTime, as do byte arrays and texts
                // with a time part, so the slower path decides whether to throw.
                if (d.isValid())
                    return d;
            }
        }
    }
    if (v.isNull())
        return {};
    if (isText(v))
        return parseDateTime(v.toString()).date();
    throw ConversionError(QStringLiteral("'%1' is geen geldige datum").arg(v.toString()));
}

QDate Field::AsDate() const
{
    if (def_.type != FieldType::Time)
        return storedDate(Value());
    return AsDateTime().date();
}

void Field::SetAsDate(const QDate& value)
{
    SetValue(value.isValid() ? QVariant(value) : QVariant());
}

bool Field::AsBoolean() const
{
    const QVariant v = Value();
    if (v.isNull())
        return false;
    // Text must be one of parseBool's words or this throws. For numbers anything but zero is true.
    if (isText(v))
        return parseBool(v.toString());
    return toDouble(v) != 0.0;
}

void Field::SetAsBoolean(bool value)
{
    SetValue(value);
}

bool Field::IsNull() const
{
    const QVariant& v = owner_->currentValue(index_);
    return !v.isValid() || v.isNull();
}

bool Field::isEmpty() const
{
    const QVariant& v = owner_->currentValue(index_);
    // Unlike IsNull this also counts a zero-length text, which can stand in a row whose value
    // didn't pass through toStorage. Blanks alone aren't empty.
    return v.isNull() || (isText(v) && v.toString().isEmpty());
}

void Field::Clear()
{
    // Null is its own stored form, so no conversion is needed. The edit state is still required,
    // and OnValidate may refuse the clearing.
    assign(QVariant());
}

QString Field::DisplayTextOf(const QVariant& v) const
{
    const bool numeric = def_.type == FieldType::Float || def_.type == FieldType::Money ||
                         def_.type == FieldType::Integer || def_.type == FieldType::SmallInt ||
                         def_.type == FieldType::AutoInc;
    // The mask also applies to integer types here, while Text uses masks for Float and Money only:
    // an integer with a mask shows formatted in a grid but plain in an edit.
    if (numeric && !DisplayFormat.isEmpty())
        return v.isNull() ? QString() : rix::sys::formatFloat(DisplayFormat, toDouble(v));
    return TextOf(v);
}

QString Field::DisplayText() const
{
    QString text = DisplayTextOf(Value());
    // The handler comes last, so it receives the formatted text and has the final word. It takes a
    // non-const Field, hence the cast.
    if (OnGetText)
        OnGetText(const_cast<Field&>(*this), text, true);
    return text;
}

QString Field::Text() const
{
    QString text;
    const QVariant v = Value();
    const bool numeric = def_.type == FieldType::Float || def_.type == FieldType::Money;
    // Without an EditFormat the edit shows the display mask's form, which is why SetText has to be
    // able to read masked text back.
    const QString mask = EditFormat.isEmpty() ? DisplayFormat : EditFormat;
    if (numeric && !mask.isEmpty())
        text = v.isNull() ? QString() : rix::sys::formatFloat(mask, AsFloat());
    else
        text = AsString();
    if (OnGetText)
        OnGetText(const_cast<Field&>(*this), text, false);
    return text;
}

void Field::SetText(const QString& text)
{
    // The handler replaces all that follows, including the clearing on blank text and the reading
    // of amounts, so it must store the value itself.
    if (OnSetText) {
        OnSetText(*this, text);
        return;
    }
    if (text.trimmed().isEmpty() && def_.type != FieldType::Text && def_.type != FieldType::Memo) {
        Clear();
        return;
    }
    if (def_.type == FieldType::Float || def_.type == FieldType::Money) {
        // typed as a Dutch user writes amounts, or shown through a display mask
        QString why;
        // On failure the reason is left in why and nothing is stored. On success SetValue receives
        // the normalized text, not what was typed.
        const std::optional<QString> t = rix::sys::normalizeAmount(text, &why);
        if (!t)
            throw rix::sys::AmountError(why);
        SetValue(*t);
        return;
    }
    SetAsString(text);
}

} // namespace rix::db
