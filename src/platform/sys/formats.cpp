/*
 * Turns numbers, amounts and dates into Dutch display text and reads such text back. For output, a
 * double or a Money is first rounded to a Decimal of plain digits; masks and the printf f and n
 * conversions then lay those digits out, so sign and zero are judged on the rounded value. Parsed
 * masks sit in a per-thread cache that formatMasked reads. For input, the try functions give
 * nullopt for text outside their grammar, while their strTo counterparts throw ConversionError.
 * normalizeAmount is the lenient step before Money::parse, and tryStrToDate takes the century of a
 * short year from Clock.
 */
#include "platform/sys/formats.h"

#include "platform/sys/clock.h"
#include "platform/sys/errors.h"
#include "platform/sys/money.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace rix::sys
{

namespace
{

// Digits as plain characters: a report formats thousands of values, and these few
// characters fit without an allocation.
struct Decimal {
    std::string whole; // integer digits without leading zeros ("" for 0)
    std::string frac;  // exactly the asked number of digits
};

// The 15 significant digits of abs(value) and where the decimal point goes, as
// QString::number(value, 'e', 14) gives them.
void significantDigits(double value, std::string& digits, int& pointPos)
{
    const QString e = QString::number(value, 'e', 14); // d.dddddddddddddde+XX
    const int ePos = e.indexOf(u'e');
    digits = e.left(ePos).remove(u'.').toStdString();
    // The exponent counts from the first digit, the point position from the left edge: 123.45
    // prints as 1.2345...e+02 and gives pointPos 3, while 0.05 gives -1.
    pointPos = e.mid(ePos + 1).toInt() + 1;
}

// abs(value) rounded to `decimals` places, half away from zero on its 15 significant
// digits (so 2.675 counts as 2.675, not as the binary 2.67499999...).
Decimal toDecimal(double value, int decimals)
{
    Decimal d;
    value = std::fabs(value);
    // An infinity or NaN has no digits to lay out and is formatted as zero.
    if (!std::isfinite(value))
        value = 0;
    std::string digits;
    int pointPos = 0;
    if (value != 0) {
        // Printed without a QString; the last of the 15 digits may round the other way
        // than Qt's at an exact tie, so the result is taken only where that digit cannot
        // reach the rounding, else the digits come as Qt prints them.
        char buf[32];
        // Precision 14 gives one digit, a point and 14 more digits, the same 15 that
        // significantDigits returns.
        const auto res =
            std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
        // When printing fails, e becomes res.ptr, so the length tests below fail too and the Qt
        // route is taken.
        const char* e = res.ec == std::errc() ? std::find(buf, res.ptr, 'e') : res.ptr;
        int exp = 0;
        // The mantissa must be exactly 16 characters, 15 digits and the point. from_chars accepts
        // a minus but no plus, so a "+" is stepped over first.
        const bool read =
            e - buf == 16 && res.ptr - e > 2 &&
            std::from_chars(e + (e[1] == '+' ? 2 : 1), res.ptr, exp).ec == std::errc();
        // The sum is the value keep gets below, so the cut falls at index 13 or earlier and the
        // last digit, at index 14, is not the one that decides. With two decimals this holds for
        // up to 11 integer digits.
        if (read && exp + 1 + decimals <= 13) {
            digits.assign(1, buf[0]);
            digits.append(buf + 2, size_t(e - buf - 2));
            pointPos = exp + 1;
        } else {
            significantDigits(value, digits, pointPos);
        }
    }
    // The number of leading digits that survive. For 2.675 at two decimals pointPos is 1 and keep
    // is 3: digit 3 is a 5, so "267" becomes "268" and the result is 2 and 68.
    const int keep = pointPos + decimals;
    // Below zero, even the first digit lies more than one place past the last decimal, so nothing
    // can round up: 0.0004 at two decimals has keep -1. At exactly 0 the first digit still
    // decides, and 0.005 becomes 0.01.
    if (keep < 0 || digits.empty()) {
        digits.clear();
    } else if (keep < int(digits.size())) {
        const bool up = digits[size_t(keep)] >= '5';
        digits.resize(size_t(keep));
        if (up) {
            // Carries leftwards: trailing nines turn to zeros until a digit can take the one.
            int i = keep - 1;
            while (i >= 0 && digits[size_t(i)] == '9') {
                digits[size_t(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[size_t(i)];
            } else {
                // Nines all the way, or no digit kept at all: the number grows by one place. 9.995
                // at two decimals goes from "999" to "1000" with pointPos 2, which is 10.00.
                digits.insert(digits.begin(), '1');
                ++pointPos;
            }
        }
    }
    // Lay the digits out around the decimal point.
    if (pointPos <= 0) {
        // The value is below 1, so the zeros between the point and the first digit have to be
        // written: pointPos -1 with digits "1" gives "01".
        d.frac.assign(size_t(-pointPos), '0');
        d.frac += digits;
    } else if (pointPos >= int(digits.size())) {
        d.whole = digits;
        d.whole.append(size_t(pointPos) - digits.size(), '0');
    } else {
        d.whole.assign(digits, 0, size_t(pointPos));
        d.frac.assign(digits, size_t(pointPos));
    }
    // A value rounded away can leave more zeros than asked for (0.0004 gives "000" at two
    // decimals), and a short one too few. Both are set right here, since callers count on exactly
    // `decimals` digits.
    if (int(d.frac.size()) > decimals)
        d.frac.resize(size_t(std::max(decimals, 0)));
    if (int(d.frac.size()) < decimals)
        d.frac.append(size_t(decimals) - d.frac.size(), '0');
    // Keeps the rule that the whole part of zero is empty; applySection relies on it to print no
    // digit under a mask such as "#.##".
    const size_t first = d.whole.find_first_not_of('0');
    d.whole.erase(0, first == std::string::npos ? d.whole.size() : first);
    return d;
}

void appendLatin1(QString& out, const std::string& s)
{
    out.append(QLatin1StringView(s.data(), qsizetype(s.size())));
}

// The whole digits with a thousands separator every three from the right.
void appendGrouped(QString& out, const std::string& whole)
{
    const size_t n = whole.size();
    for (size_t i = 0; i < n; ++i) {
        // n - i digits are still to come, so a separator falls where that is a multiple of three:
        // 1234567 gets one before the 2 and one before the 5, and none leads.
        if (i > 0 && (n - i) % 3 == 0)
            out += ThousandSeparator;
        out += QLatin1Char(whole[i]);
    }
}

// Looks at the digits after rounding, so -0.001 at two decimals counts as zero and loses its minus
// sign.
bool isZeroDecimal(const Decimal& d)
{
    return d.whole.find_first_not_of('0') == std::string::npos &&
           d.frac.find_first_not_of('0') == std::string::npos;
}

// One section of a display mask, already split on ";".
struct MaskSection {
    QString prefix, suffix;
    // The count of "0" before the point is the least number of whole digits. After the point,
    // digits are rounded to maxFrac places and trailing zeros are cut back to minFrac.
    int minWhole = 0;
    int minFrac = 0;
    int maxFrac = 0;
    bool thousands = false;
    bool hasPlaceholder = false;
    QString literalOnly; // the section's text when it has no placeholders
};

// Reads one section in a single pass. In the mask the point is the decimal mark and the comma asks
// for grouping, whatever is printed: "#,##0.00" gives minWhole 1, minFrac 2, maxFrac 2 and
// thousands set. Text before the first placeholder becomes the prefix, text after the last one the
// suffix.
MaskSection parseSection(const QString& mask)
{
    MaskSection s;
    bool inQuote = false;
    QChar quote;
    bool seenPoint = false;
    bool seenPlaceholder = false;
    int lastZeroFrac = 0;
    int fracCount = 0;
    QString literalText;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        // Within quotes every character but the closing quote is literal, so "0" or "#" can be
        // printed as text.
        if (inQuote) {
            if (c == quote)
                inQuote = false;
            else
                (seenPlaceholder ? s.suffix : s.prefix) += c;
            literalText += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            inQuote = true;
            quote = c;
            continue;
        }
        if (c == u'0' || c == u'#') {
            seenPlaceholder = true;
            s.hasPlaceholder = true;
            s.suffix.clear(); // literals between placeholders are dropped
            if (seenPoint) {
                ++fracCount;
                // Remembers the position of the last "0", not how many there are: "0.#0" needs
                // both decimals, "0.0#" only the first.
                if (c == u'0')
                    lastZeroFrac = fracCount;
            } else if (c == u'0') {
                ++s.minWhole;
            }
            continue;
        }
        if (c == u'.' && !seenPoint) {
            seenPoint = true;
            // Text after the point belongs to the suffix even when no digit came before it, as in
            // ".00".
            seenPlaceholder = true;
            s.suffix.clear();
            continue;
        }
        // The place of the comma does not matter: one anywhere before the point groups the whole
        // number by three.
        if (c == u',' && !seenPoint) {
            s.thousands = true;
            continue;
        }
        (seenPlaceholder ? s.suffix : s.prefix) += c;
        literalText += c;
    }
    s.maxFrac = fracCount;
    s.minFrac = lastZeroFrac;
    // Collected apart from prefix and suffix, because those lose the text between placeholders,
    // while a section without "0" or "#" prints all its text.
    s.literalOnly = literalText;
    return s;
}

// Expects d with s.maxFrac decimals. The caller decides on the minus, which goes before the
// prefix. Whole digits are never cut off: a mask with too few placeholders still prints the full
// number.
QString applySection(const MaskSection& s, const Decimal& d, bool minus)
{
    if (!s.hasPlaceholder)
        return s.literalOnly;
    size_t fracSize = d.frac.size();
    // Drops optional trailing zeros: 2.50 under "0.0#" prints as 2,5, and 3.00 under "0.##" as 3
    // without a separator, since no decimal is left.
    while (int(fracSize) > s.minFrac && d.frac[fracSize - 1] == '0')
        --fracSize;
    // Leading zeros up to the mask's minimum: 7 under "000" gets a pad of 2. They count as digits
    // for the grouping below.
    const size_t pad = d.whole.size() < size_t(s.minWhole) ? s.minWhole - d.whole.size() : 0;
    // Laid out in place and made a QString once.
    QVarLengthArray<QChar, 64> out;
    if (minus)
        out.append(u'-');
    out.append(s.prefix.constData(), s.prefix.size());
    const size_t n = pad + d.whole.size();
    for (size_t i = 0; i < n; ++i) {
        if (s.thousands && i > 0 && (n - i) % 3 == 0)
            out.append(ThousandSeparator);
        out.append(QLatin1Char(i < pad ? '0' : d.whole[i - pad]));
    }
    if (fracSize > 0) {
        out.append(DecimalSeparator);
        for (size_t i = 0; i < fracSize; ++i)
            out.append(QLatin1Char(d.frac[i]));
    }
    out.append(s.suffix.constData(), s.suffix.size());
    return QString(out.constData(), out.size());
}

QString trimBlanks(const QString& t)
{
    return t.trimmed();
}

} // namespace

namespace
{

// abs(value) rounded to `decimals` places, half away from zero, from the exact fixed-point
// units: no double in between, so every amount keeps all its digits.
Decimal toDecimal(const Money& value, int decimals)
{
    const int64_t raw = value.raw();
    // The magnitude as unsigned, so the most negative amount has one too.
    const uint64_t units = raw < 0 ? uint64_t(-(raw + 1)) + 1 : uint64_t(raw);
    // Money holds four decimals, so rounding stops there; any further decimals asked for are zeros
    // added at the end.
    const int kept = std::clamp(decimals, 0, 4);
    uint64_t dropped = 1;
    for (int i = kept; i < 4; ++i)
        dropped *= 10;
    uint64_t scaled = units / dropped;
    // Half or more of the dropped part rounds up. For raw 123456 (12.3456) at two decimals dropped
    // is 100 and the remainder 56, so 1234 becomes 1235, which is 12.35. With four decimals
    // dropped is 1 and the remainder 0, so nothing changes.
    if (2 * (units % dropped) >= dropped)
        ++scaled;
    uint64_t perWhole = 1;
    for (int i = 0; i < kept; ++i)
        perWhole *= 10;
    Decimal d;
    char buf[24];
    // A whole part of zero stays empty, as in the Decimal made from a double.
    if (const uint64_t whole = scaled / perWhole; whole != 0)
        d.whole.assign(buf, size_t(std::to_chars(buf, buf + sizeof buf, whole).ptr - buf));
    if (kept > 0) {
        const char* end = std::to_chars(buf, buf + sizeof buf, scaled % perWhole).ptr;
        // to_chars writes no leading zeros, so they are put back: 12.05 leaves a remainder of 5
        // and needs "05".
        d.frac.assign(size_t(kept) - size_t(end - buf), '0');
        d.frac.append(buf, size_t(end - buf));
    }
    if (decimals > kept)
        d.frac.append(size_t(decimals - kept), '0');
    return d;
}

// Split on ";" outside quotes.
QStringList maskSections(const QString& mask)
{
    QStringList sections;
    QString cur;
    bool inQuote = false;
    QChar quote;
    for (QChar c : mask) {
        if (inQuote) {
            if (c == quote)
                inQuote = false;
            // The quotes stay in the section text, because parseSection needs them to tell literal
            // text from placeholders.
            cur += c;
        } else if (c == u'"' || c == u'\'') {
            inQuote = true;
            quote = c;
            cur += c;
        } else if (c == u';') {
            sections << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last section is added even when empty, so there is at least one and parsedMask may read
    // sections[0] for any mask.
    sections << cur;
    return sections;
}

// A mask's sections for positive values, and for negative values and zero where it has them.
struct ParsedMask {
    MaskSection positive, negative, zero;
    // False as well for a section that is present but empty, as the middle one in "0.00;;'-'"; the
    // positive section then serves those values.
    bool hasNegative = false, hasZero = false;
};

// A report formats thousands of values with the same few masks: each is parsed once per
// thread.
const ParsedMask& parsedMask(const QString& mask)
{
    thread_local std::vector<std::pair<QString, std::unique_ptr<ParsedMask>>> cache;
    // A plain search is enough for at most 64 masks. The reference returned stays good while the
    // cache grows, as each ParsedMask has its own allocation, but ends when a later new mask
    // empties the cache. Use it at once and don't keep it.
    for (const auto& [text, parsed] : cache)
        if (text == mask)
            return *parsed;
    // Emptied as a whole when full, so masks built at run time cannot make it grow without limit.
    if (cache.size() >= 64)
        cache.clear();
    auto p = std::make_unique<ParsedMask>();
    const QStringList sections = maskSections(mask);
    p->positive = parseSection(sections[0]);
    p->hasNegative = sections.size() >= 2 && !sections[1].isEmpty();
    if (p->hasNegative)
        p->negative = parseSection(sections[1]);
    p->hasZero = sections.size() >= 3 && !sections[2].isEmpty();
    if (p->hasZero)
        p->zero = parseSection(sections[2]);
    cache.emplace_back(mask, std::move(p));
    return *cache.back().second;
}

// The mask applied to a value that `digits(decimals)` lays out; the sections for negative
// values and zero take over where the mask has them.
template <typename Digits> QString formatMasked(const QString& mask, bool negative, Digits digits)
{
    const ParsedMask& m = parsedMask(mask);
    // Zero is decided with the decimals of the positive section, also when another section ends up
    // printing the value: 0.004 under "0.00;;'-'" counts as zero and prints "-".
    const Decimal d = digits(m.positive.maxFrac);
    const bool zero = isZeroDecimal(d);
    // Laid out from a true zero, so a zero section with more decimals does not show the small rest
    // of the value.
    if (zero && m.hasZero)
        return applySection(m.zero, toDecimal(0.0, m.zero.maxFrac), false);
    // Rounded again, as this section may have its own number of decimals. No minus is added, so
    // the section has to show the sign itself: -2.5 under "0.00;(0.00)" prints as (2,50).
    if (negative && !zero && m.hasNegative)
        return applySection(m.negative, digits(m.negative.maxFrac), false);
    return applySection(m.positive, d, negative && !zero);
}

} // namespace

QString formatFloat(const QString& mask, double value)
{
    // An empty mask means up to 15 significant digits, not the single empty section that
    // parsedMask would make of it.
    if (mask.isEmpty())
        return floatToStr(value);
    return formatMasked(mask, value < 0,
                        [value](int decimals) { return toDecimal(value, decimals); });
}

QString formatMoney(const QString& mask, const Money& value)
{
    // Without a mask every decimal the amount has, and no more.
    static const QString everyDecimal = QStringLiteral("0.####");
    return formatMasked(mask.isEmpty() ? everyDecimal : mask, value.raw() < 0,
                        [&value](int decimals) { return toDecimal(value, decimals); });
}

namespace
{

// Formats one argument without its width, which formatPrintf applies afterwards. A precision of -1
// means none was given: f and n then use 2, e and g use 6. A conversion letter not listed prints
// the argument as text.
QString formatOne(QChar conv, int precision, const QVariant& arg)
{
    switch (conv.toLower().unicode()) {
    case u'd':
        return QString::number(arg.toLongLong());
    case u's':
        return arg.toString();
    case u'f':
    case u'n': {
        const double v = arg.toDouble();
        const Decimal d = toDecimal(v, precision < 0 ? 2 : precision);
        // Unlike a mask with "#", these conversions show a 0 before the separator: 0.5 gives 0,50.
        const std::string whole = d.whole.empty() ? std::string("0") : d.whole;
        QString out;
        // The sign follows the rounded digits, so -0.001 with two decimals prints as 0,00.
        if (v < 0 && !isZeroDecimal(d))
            out += u'-';
        if (conv.toLower() == u'n')
            appendGrouped(out, whole);
        else
            appendLatin1(out, whole);
        if (!d.frac.empty()) {
            out += DecimalSeparator;
            appendLatin1(out, d.frac);
        }
        return out;
    }
    case u'e':
    case u'g': {
        QString out =
            QString::number(arg.toDouble(), conv.toLatin1(), precision < 0 ? 6 : precision);
        return out.replace(u'.', DecimalSeparator);
    }
    default:
        return arg.toString();
    }
}

} // namespace

// Handles %[-][width][.precision]conversion, taking the arguments from left to right; "%%" prints
// one percent sign and uses no argument. For example "%6.1f" with 2.25 rounds to 2,3 and gets
// three blanks in front.
QString formatPrintf(const QString& format, const QVariantList& args)
{
    QString out;
    int argIndex = 0;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        int j = i + 1;
        bool left = false;
        if (j < format.size() && format[j] == u'-') {
            left = true;
            ++j;
        }
        int width = 0;
        while (j < format.size() && format[j].isDigit())
            width = width * 10 + format[j++].digitValue();
        int precision = -1;
        if (j < format.size() && format[j] == u'.') {
            ++j;
            // A point without digits means precision 0, which differs from no precision at all.
            precision = 0;
            while (j < format.size() && format[j].isDigit())
                precision = precision * 10 + format[j++].digitValue();
        }
        // The text ends before a conversion letter, so the unfinished part is copied as it stands:
        // "10%" stays "10%".
        if (j >= format.size()) {
            out += format.mid(i);
            break;
        }
        const QChar conv = format[j];
        // Too few arguments is no error: a null QVariant stands in, which prints as 0 for d and as
        // nothing for s.
        const QVariant arg = argIndex < args.size() ? args[argIndex] : QVariant();
        ++argIndex;
        QString piece = formatOne(conv, precision, arg);
        // For text the precision is a maximum length. It is applied before the width, so the
        // padding is not cut off.
        if (conv.toLower() == u's' && precision >= 0)
            piece.truncate(precision);
        // The width is a minimum; longer text is never shortened to it.
        if (piece.size() < width)
            piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
        out += piece;
        // Moves to the conversion letter; the loop's own step then goes past it.
        i = j;
    }
    return out;
}

QString formatPrintf(const QString& format, double value)
{
    return formatPrintf(format, QVariantList{value});
}

QString floatToStr(double value)
{
    QString s = QString::number(value, 'g', 15);
    // Very large or small values come in exponent form, and only those are put in capitals: 1e+20
    // becomes 1E+20.
    if (s.contains(u'e')) {
        return s.replace(u'.', DecimalSeparator).toUpper();
    }
    return s.replace(u'.', DecimalSeparator);
}

std::optional<double> tryStrToFloat(const QString& text)
{
    const QString t = trimBlanks(text);
    if (t.isEmpty())
        return std::nullopt;
    // Only our own grammar: sign, digits, one decimal comma, optional exponent.
    int i = 0;
    QString norm;
    if (t[i] == u'+' || t[i] == u'-')
        norm += t[i++];
    int digits = 0;
    while (i < t.size() && t[i].isDigit()) {
        norm += t[i++];
        ++digits;
    }
    if (i < t.size() && t[i] == DecimalSeparator) {
        norm += u'.';
        ++i;
        while (i < t.size() && t[i].isDigit()) {
            norm += t[i++];
            ++digits;
        }
    }
    // Counts the digits on both sides of the comma, so ",5" is accepted while "-" and "," are not.
    if (digits == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        norm += u'e';
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            norm += t[i++];
        int expDigits = 0;
        while (i < t.size() && t[i].isDigit()) {
            norm += t[i++];
            ++expDigits;
        }
        // An "e" has to be followed by at least one digit.
        if (expDigits == 0)
            return std::nullopt;
    }
    // Anything left over, such as a unit or a second comma, makes the whole text invalid.
    if (i != t.size())
        return std::nullopt;
    bool ok = false;
    const double v = norm.toDouble(&ok);
    // Catches a well-formed number that is too large for a double, such as 1e400.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double strToFloat(const QString& text)
{
    if (auto v = tryStrToFloat(text))
        return *v;
    throw ConversionError(QStringLiteral("'%1' is geen geldige numerieke waarde").arg(text));
}

std::optional<int> tryStrToInt(const QString& text)
{
    const QString t = trimBlanks(text);
    bool ok = false;
    // Base 10 is fixed, so a prefix such as 0x is refused. A number outside the range of int fails
    // as well.
    const int v = t.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

int strToInt(const QString& text)
{
    if (auto v = tryStrToInt(text))
        return *v;
    throw ConversionError(QStringLiteral("'%1' is geen geldige integerwaarde").arg(text));
}

// Turns a typed amount into sign, digits and at most one decimal comma, the form parseAmount hands
// to Money::parse. "1.000,50" gives "1000,50", "12.50" gives "12,50" and ",5" gives "0,5". On
// refusal `why`, which may be null, gets the message for the user; on success it is left
// untouched.
std::optional<QString> normalizeAmount(const QString& text, QString* why)
{
    const QString t = text.trimmed();
    // Every refusal goes through here, so the message and the empty result stay together.
    auto weiger = [&](const QString& reden) -> std::optional<QString> {
        if (why)
            *why = QStringLiteral("'%1' is geen geldig bedrag: %2").arg(t, reden);
        return std::nullopt;
    };
    const QString voorbeeld = QStringLiteral("typ bijvoorbeeld 1.000,00 of 1000,00.");
    qsizetype i = 0;
    QString sign;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        sign = t[i++];
    const QString body = t.mid(i);
    for (QChar c : body)
        if (!c.isDigit() && c != DecimalSeparator && c != ThousandSeparator)
            return weiger(QStringLiteral("alleen cijfers, een punt en een komma; ") + voorbeeld);
    const qsizetype komma = body.indexOf(DecimalSeparator);
    if (komma >= 0 && body.indexOf(DecimalSeparator, komma + 1) >= 0)
        return weiger(QStringLiteral("er staat meer dan één komma in; ") + voorbeeld);
    QString heel = komma >= 0 ? body.left(komma) : body;
    QString decimalen = komma >= 0 ? body.mid(komma + 1) : QString();
    // Points may only stand before the comma, which turns down the notation "1,000.00" instead of
    // misreading it.
    if (decimalen.contains(ThousandSeparator))
        return weiger(
            QStringLiteral("de komma scheidt de decimalen en de punt de duizendtallen; ") +
            voorbeeld);
    if (heel.contains(ThousandSeparator)) {
        const QStringList groepen = heel.split(ThousandSeparator);
        // Points count as thousands separators only when the first group has one to three digits
        // without a leading zero and every later group has exactly three. So "1.000" is a
        // thousand, but "0.500" and "1234.567" fall through to the decimal reading below.
        bool duizendtallen =
            !groepen[0].isEmpty() && groepen[0].size() <= 3 && !(groepen[0].startsWith(u'0'));
        for (qsizetype g = 1; g < groepen.size(); ++g)
            duizendtallen = duizendtallen && groepen[g].size() == 3;
        if (duizendtallen) {
            // A single point without a comma can still be a decimal point. With more points, or
            // with a comma as well, there is no one reading left, so "1.5,00" and "1.23.4" are
            // refused.
            heel.remove(ThousandSeparator);
        } else if (komma < 0 && groepen.size() == 2) {
            // "12.50": no thousands, so the point is the decimal point
            heel = groepen[0];
            decimalen = groepen[1];
            if (heel.isEmpty() && decimalen.isEmpty())
                return weiger(voorbeeld);
            // "12." is read as 12, without a dangling separator.
            if (decimalen.isEmpty())
                return std::optional<QString>(sign + (heel.isEmpty() ? QStringLiteral("0") : heel));
            return std::optional<QString>(sign + (heel.isEmpty() ? QStringLiteral("0") : heel) +
                                          DecimalSeparator + decimalen);
        } else {
            return weiger(QStringLiteral("de punt staat alleen tussen groepen van drie cijfers; ") +
                          voorbeeld);
        }
    }
    // Also reached by empty text and by a sign alone.
    if (heel.isEmpty() && decimalen.isEmpty())
        return weiger(voorbeeld);
    QString uit = sign + (heel.isEmpty() ? QStringLiteral("0") : heel);
    // A comma without decimals after it is dropped: "5," gives "5".
    if (!decimalen.isEmpty())
        uit += DecimalSeparator + decimalen;
    return uit;
}

// The lenient reader for typed amounts; `why` gets a reason from whichever of the two steps
// refuses.
std::optional<Money> parseAmount(const QString& text, QString* why)
{
    const std::optional<QString> t = normalizeAmount(text, why);
    if (!t)
        return std::nullopt;
    const std::optional<Money> m = Money::parse(*t);
    // The notation was fine but Money::parse did not take the amount, and normalizeAmount left no
    // message for that case.
    if (!m && why)
        *why = QStringLiteral("'%1' is geen geldig bedrag.").arg(text.trimmed());
    return m;
}

Money strToMoney(const QString& text)
{
    // Skips normalizeAmount, so the text goes to Money::parse as it is, and a refusal is thrown
    // instead of explained through `why`.
    if (auto m = Money::parse(text))
        return *m;
    throw ConversionError(QStringLiteral("'%1' is geen geldige numerieke waarde").arg(text));
}

QString dateToStr(const QDate& date)
{
    if (!date.isValid())
        return {};
    // Reports print a date on every line: the usual years without any arg() in between.
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    // The ten characters below hold exactly four year digits; other years go through arg().
    if (y >= 1000 && y <= 9999) {
        const QChar text[] = {
            QChar(u'0' + d / 10),   QChar(u'0' + d % 10),       DateSeparator,
            QChar(u'0' + m / 10),   QChar(u'0' + m % 10),       DateSeparator,
            QChar(u'0' + y / 1000), QChar(u'0' + y / 100 % 10), QChar(u'0' + y / 10 % 10),
            QChar(u'0' + y % 10)};
        return QString(text, 10);
    }
    return QStringLiteral("%1-%2-%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString timeToStr(const QTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString dateTimeToStr(const QDateTime& dt)
{
    // An invalid moment gives empty text instead of a lone blank between two empty parts.
    if (!dt.isValid())
        return {};
    return dateToStr(dt.date()) + u' ' + timeToStr(dt.time());
}

QString longMonthName(int month)
{
    static const char* const names[] = {"januari",   "februari", "maart",    "april",
                                        "mei",       "juni",     "juli",     "augustus",
                                        "september", "oktober",  "november", "december"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QString shortMonthName(int month)
{
    static const char* const names[] = {"jan", "feb", "mrt", "apr", "mei", "jun",
                                        "jul", "aug", "sep", "okt", "nov", "dec"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

namespace
{

QString dayName(int dayOfWeek, bool longName)
{
    static const char* const longNames[] = {"maandag", "dinsdag",  "woensdag", "donderdag",
                                            "vrijdag", "zaterdag", "zondag"};
    static const char* const shortNames[] = {"ma", "di", "wo", "do", "vr", "za", "zo"};
    // QDate::dayOfWeek gives 1 for Monday up to 7 for Sunday, and 0 for an invalid date, which
    // ends here as empty text.
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    return QString::fromLatin1(longName ? longNames[dayOfWeek - 1] : shortNames[dayOfWeek - 1]);
}

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

// Walks the format in runs of the same letter, ignoring case; the run length picks the form. "d
// mmmm yyyy" gives 5 maart 2024 and "dd-mm-yy" gives 05-03-24. Characters that are no token are
// copied.
QString formatDateTime(const QString& format, const QDateTime& moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString out;
    bool afterHour = false; // "m" right after an hour token means minutes
    const int n = int(format.size());
    for (int i = 0; i < n;) {
        const QChar c = format[i];
        const QChar lower = c.toLower();
        int run = 1;
        while (i + run < n && format[i + run].toLower() == lower)
            ++run;
        if (c == u'"' || c == u'\'') {
            // Quoted text is copied without its quotes; without a closing quote the rest of the
            // format is literal.
            const int end = int(format.indexOf(c, i + 1));
            out += format.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (lower == u'd') {
            // The run is capped, and i moves on by the capped length only, so letters beyond the
            // fourth start a new token.
            run = qMin(run, 4);
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                out += twoDigits(date.day());
            else
                out += dayName(date.dayOfWeek(), run == 4);
            afterHour = false;
        } else if (lower == u'm') {
            run = qMin(run, 4);
            // Other characters leave afterHour set, so in "hh:mm" the colon does not get in the
            // way and mm means minutes. Any other token resets it, and mmm or mmmm is a month name
            // even after an hour.
            if (afterHour && run <= 2)
                out += run == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            else if (run == 1)
                out += QString::number(date.month());
            else if (run == 2)
                out += twoDigits(date.month());
            else
                out += run == 4 ? longMonthName(date.month()) : shortMonthName(date.month());
            afterHour = false;
        } else if (lower == u'y') {
            run = qMin(run, 4);
            // One or two letters give the last two digits of the year, three or more the full
            // year.
            out += run >= 3 ? QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'))
                            : twoDigits(date.year() % 100);
            afterHour = false;
        } else if (lower == u'h') {
            run = qMin(run, 2);
            out += run == 1 ? QString::number(time.hour()) : twoDigits(time.hour());
            afterHour = true;
        } else if (lower == u'n') {
            run = qMin(run, 2);
            out += run == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            afterHour = false;
        } else if (lower == u's') {
            run = qMin(run, 2);
            out += run == 1 ? QString::number(time.second()) : twoDigits(time.second());
            afterHour = false;
        } else if (lower == u'z') {
            run = qMin(run, 3);
            out += run == 3 ? QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'))
                            : QString::number(time.msec());
            afterHour = false;
        } else {
            run = 1;
            // "/" stands for the program's date separator; any other character is copied with its
            // own case.
            out += c == u'/' ? DateSeparator : c;
        }
        i += run;
    }
    return out;
}

QString formatDateTime(const QString& format, const QDate& date)
{
    // Time tokens in the format print as midnight.
    return formatDateTime(format, QDateTime(date, QTime(0, 0)));
}

// Reads day, month and year in that order, split by the date separator or "/"; leading zeros are
// optional. The digit count of each part is kept, because the year needs it.
std::optional<QDate> tryStrToDate(const QString& text)
{
    const QString t = trimBlanks(text);
    QList<int> parts;
    QList<int> widths;
    int i = 0;
    while (i < t.size()) {
        int v = 0;
        int n = 0;
        // Five digits at most, which keeps v far from overflow. A sixth digit is then met as a
        // separator and refused.
        while (i < t.size() && t[i].isDigit() && n < 5) {
            v = v * 10 + t[i++].digitValue();
            ++n;
        }
        if (n == 0)
            return std::nullopt;
        parts << v;
        widths << n;
        if (i < t.size()) {
            // Nothing may follow the third part, not even a separator.
            if (parts.size() == 3)
                return std::nullopt;
            const QChar sep = t[i];
            if (sep != DateSeparator && sep != u'/')
                return std::nullopt;
            ++i;
            // Blanks after a separator are what an unfilled mask leaves behind.
            while (i < t.size() && t[i] == u' ')
                ++i;
        }
    }
    if (parts.size() != 3)
        return std::nullopt;
    int year = parts[2];
    // Goes by the digits typed, not by the value: "24" gets the century of the clock's today, so
    // in 2031 it is 2024, while "0024" stays the year 24.
    if (widths[2] <= 2)
        year += (Clock::today().year() / 100) * 100;
    const QDate d(year, parts[1], parts[0]);
    // QDate itself rejects days that do not exist, such as 31-02.
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QDate strToDate(const QString& text)
{
    if (auto d = tryStrToDate(text))
        return *d;
    throw ConversionError(QStringLiteral("'%1' is geen geldige datum").arg(text));
}

namespace
{
// The typed text has this shape: '9' a digit, any other character itself.
bool hasShape(const QString& t, QStringView shape)
{
    if (t.size() != shape.size())
        return false;
    // Compares with '0'..'9' directly, so digits of other scripts do not match.
    for (qsizetype i = 0; i < t.size(); ++i)
        if (shape[i] == u'9' ? !(t[i] >= u'0' && t[i] <= u'9') : t[i] != shape[i])
            return false;
    return true;
}
} // namespace

// Fills in what was left out, with the year or century of referenceYear and not of the clock. For
// 2024, "0503", "05-03" and "05-03-" all become 05-03-2024, and so does "050324". Only the shape
// counts: "9999" becomes 99-99-2024, and whether such a day exists is not decided here.
QString completeDate(const QString& typed, int referenceYear)
{
    const QString yyyy = QStringLiteral("%1").arg(referenceYear, 4, 10, QLatin1Char('0'));
    const QString cc = yyyy.left(2);
    const QString& t = typed;
    // Only the typed forms complete; anything else ("1-1-1") goes on as typed.
    if (hasShape(t, u"9999"))
        return t.mid(0, 2) + u'-' + t.mid(2, 2) + u'-' + yyyy;
    if (hasShape(t, u"99-99"))
        return t + u'-' + yyyy;
    if (hasShape(t, u"999999"))
        return t.mid(0, 2) + u'-' + t.mid(2, 2) + u'-' + cc + t.mid(4, 2);
    if (hasShape(t, u"99-99-"))
        return t + yyyy;
    if (hasShape(t, u"99999999"))
        return t.mid(0, 2) + u'-' + t.mid(2, 2) + u'-' + t.mid(4, 4);
    // The first six characters already hold day, month and both separators; only the century goes
    // in between.
    if (hasShape(t, u"99-99-99"))
        return t.left(6) + cc + t.mid(6, 2);
    return t;
}

// yyyy-mm-dd written directly: QDate::toString goes through a printf per call, and every
// date a row stores or a key compares passes here.
QString dateToIso(const QDate& d)
{
    // An invalid date becomes empty text, which isoToDate turns back into an invalid date.
    if (!d.isValid())
        return {};
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    // Four digits hold just the years 1 to 9999. Within them the zero-padded text sorts in the
    // same order as the dates.
    if (y < 1 || y > 9999)
        return d.toString(Qt::ISODate);
    const char16_t text[10] = {char16_t(u'0' + y / 1000),
                               char16_t(u'0' + y / 100 % 10),
                               char16_t(u'0' + y / 10 % 10),
                               char16_t(u'0' + y % 10),
                               u'-',
                               char16_t(u'0' + m / 10),
                               char16_t(u'0' + m % 10),
                               u'-',
                               char16_t(u'0' + day / 10),
                               char16_t(u'0' + day % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QDate isoToDate(const QString& text)
{
    // Only the first ten characters count, so a time after the date is ignored. Text that is no
    // ISO date gives an invalid QDate and no exception, so the caller has to check.
    return QDate::fromString(text.left(10), Qt::ISODate);
}

} // namespace rix::sys
