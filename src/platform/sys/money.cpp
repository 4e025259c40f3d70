#include "platform/sys/money.h"

#include "platform/sys/formats.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace rix::sys
{

MoneyRangeError::MoneyRangeError()
    : std::range_error("Bedrag te groot: het grootste bedrag is 922.337.203.685.477,58")
{
}

namespace
{

int64_t pow10(int n)
{
    int64_t r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

} // namespace

__int128 divRoundAway(__int128 a, __int128 b)
{
    if (b < 0) {
        a = -a;
        b = -b;
    }
    __int128 q = a / b;
    __int128 r = a % b;
    if (r < 0)
        r = -r;
    if (2 * r >= b)
        q += (a < 0) ? -1 : 1;
    return q;
}

namespace
{

// A product or quotient in units, rounded half away; NaN or past the largest amount throws.
Money roundAwayToMoney(long double v)
{
    if (!(std::fabs(v) < static_cast<long double>(Money::MaxRaw) + 0.5L))
        throw MoneyRangeError();
    return Money::fromRaw(static_cast<int64_t>(std::llroundl(v)));
}

// The amount rounded to 10^(4 - decimals) units, wide enough for the largest amount's
// rounding up.
__int128 roundedUnits(int64_t raw, int decimals, Rounding mode)
{
    if (decimals >= 4)
        return raw;
    if (decimals < 0)
        decimals = 0;
    const int64_t d = pow10(4 - decimals);
    __int128 q = raw / d;
    const int64_t r = raw % d;
    const int64_t ar = r < 0 ? -r : r;
    const int sign = raw < 0 ? -1 : 1;
    if (mode == Rounding::HalfAwayFromZero) {
        if (2 * ar >= d)
            q += sign;
    } else {
        if (2 * ar > d || (2 * ar == d && (q % 2) != 0))
            q += sign;
    }
    return q * d;
}

__int128 pow10Wide(int n)
{
    __int128 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

} // namespace

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 9.3e14)
        throw MoneyRangeError();
    // A stored amount has at most four decimals: its double is the one nearest to units/10^4,
    // and below 10^11 those units have at most 15 digits, which 15 significant digits give
    // back. So when the way back lands on the value, the units are the answer below.
    if (std::fabs(value) < 1e11) {
        const double units = std::nearbyint(value * Scale);
        if (units / Scale == value)
            return fromRaw(static_cast<int64_t>(units));
    }
    // Go through 15 significant digits so 0.285 (stored as 0.28499999...) counts as 0.285.
    // to_chars writes "d.dddddddddddddde+XX" whatever the process locale says.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const std::string_view text(buf, res.ptr);
    const auto ePos = text.find('e');
    __int128 digits = 0;
    for (const char c : text.substr(0, ePos))
        if (c >= '0' && c <= '9')
            digits = digits * 10 + (c - '0');
    int exponent = 0;
    std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+'), text.data() + text.size(),
                    exponent);
    // value = digits x 10^(exponent - 14); four decimals: x 10^4.
    const int shift = exponent - 14 + 4;
    __int128 raw = 0;
    if (shift >= 0)
        raw = digits * pow10Wide(shift);
    else if (shift > -36)
        raw = divRoundAway(digits, pow10Wide(-shift));
    return fromWide(value < 0 ? -raw : raw);
}

std::optional<Money> Money::parse(QStringView text)
{
    const QString t = text.trimmed().toString();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[i] == u'-' || t[i] == u'+') {
        negative = t[i] == u'-';
        ++i;
    }
    __int128 whole = 0;
    int intDigits = 0;
    while (i < t.size() && t[i].isDigit()) {
        whole = whole * 10 + t[i].digitValue();
        if (whole > MaxRaw / Scale + 1)
            return std::nullopt;
        ++i;
        ++intDigits;
    }
    __int128 frac = 0;
    int fracDigits = 0;
    if (i < t.size() && t[i] == DecimalSeparator) {
        ++i;
        while (i < t.size() && t[i].isDigit()) {
            if (fracDigits < 18) {
                frac = frac * 10 + t[i].digitValue();
                ++fracDigits;
            }
            ++i;
        }
    }
    if (intDigits == 0 && fracDigits == 0)
        return std::nullopt;
    if (i < t.size()) {
        // An exponent form ("1,5E3") goes through the float parser.
        if (t[i] == u'e' || t[i] == u'E') {
            if (auto d = tryStrToFloat(t)) {
                try {
                    return fromDouble(*d);
                } catch (const MoneyRangeError&) {
                }
            }
        }
        return std::nullopt;
    }
    __int128 raw = whole * Scale;
    if (fracDigits <= 4)
        raw += frac * pow10(4 - fracDigits);
    else
        raw += divRoundAway(frac, pow10(fracDigits - 4));
    if (raw > MaxRaw)
        return std::nullopt;
    return fromRaw(static_cast<int64_t>(negative ? -raw : raw));
}

Money Money::rounded(int decimals, Rounding mode) const
{
    return fromWide(roundedUnits(raw_, decimals, mode));
}

int64_t Money::toInt64(Rounding mode) const
{
    return static_cast<int64_t>(roundedUnits(raw_, 0, mode) / Scale);
}

QString Money::toString(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    // Wide: the largest amount rounded to whole euros is one unit past any amount.
    const __int128 raw = roundedUnits(raw_, decimals, Rounding::HalfAwayFromZero);
    const __int128 a = raw < 0 ? -raw : raw;
    // Written from the right into one buffer: reports format every amount they print.
    char16_t buf[32];
    qsizetype pos = std::size(buf);
    if (decimals > 0) {
        auto frac = static_cast<unsigned>(a % Scale);
        char16_t digits[4];
        for (int i = 3; i >= 0; --i, frac /= 10)
            digits[i] = char16_t(u'0' + frac % 10);
        for (int i = decimals - 1; i >= 0; --i)
            buf[--pos] = digits[i];
        buf[--pos] = DecimalSeparator.unicode();
    }
    auto whole = static_cast<qulonglong>(a / Scale);
    do {
        buf[--pos] = char16_t(u'0' + whole % 10);
        whole /= 10;
    } while (whole);
    if (raw < 0)
        buf[--pos] = u'-';
    return QString(reinterpret_cast<const QChar*>(buf + pos), qsizetype(std::size(buf)) - pos);
}

QString Money::toDisplay(int decimals) const
{
    QString s = toString(decimals);
    const bool negative = s.startsWith(u'-');
    if (negative)
        s.remove(0, 1);
    int end = s.indexOf(DecimalSeparator);
    if (end < 0)
        end = s.size();
    for (int pos = end - 3; pos > 0; pos -= 3)
        s.insert(pos, ThousandSeparator);
    return negative ? u'-' + s : s;
}

Money operator*(Money a, double f)
{
    return roundAwayToMoney(static_cast<long double>(a.raw_) * f);
}

Money operator*(Money a, Money b)
{
    return Money::fromWide(divRoundAway(__int128(a.raw_) * b.raw_, Money::Scale));
}

Money operator/(Money a, double d)
{
    if (d == 0)
        throw std::domain_error("Division by zero");
    return roundAwayToMoney(static_cast<long double>(a.raw_) / d);
}

Money convertForeign(Money amount, double rate, double per)
{
    // Rates carry five decimals: scale them to whole units so the product is exact.
    int64_t rateUnits = static_cast<int64_t>(std::llround(rate * 100000.0));
    int64_t perUnits = static_cast<int64_t>(std::llround(per * 100000.0));
    if (rateUnits == 0)
        rateUnits = 100000;
    if (perUnits == 0)
        perUnits = 100000;
    return Money::fromWide(divRoundAway(__int128(amount.raw()) * rateUnits, perUnits));
}

Money moneyFromVariant(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Money>())
        return *static_cast<const Money*>(v.constData());
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QString &&
        static_cast<const QString*>(v.constData())->trimmed().isEmpty())
        return {};
    return Money::fromDouble(v.toDouble());
}

} // namespace rix::sys
