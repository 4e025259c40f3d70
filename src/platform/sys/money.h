#pragma once
// The money value of the program: 64-bit fixed point with four decimals.
// Amounts are computed with it and shown with two decimals; rates stay doubles
// (they carry five decimals) until the converted amount is rounded.
#include <QString>
#include <QStringView>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace rix::sys
{

// An amount no field can hold: a sum, product or rounding past the largest amount. A
// range error, so the callers that refuse an out-of-range double refuse this too; its text
// is Dutch, for the message the user sees.
class MoneyRangeError : public std::range_error
{
public:
    MoneyRangeError();
};

enum class Rounding {
    HalfAwayFromZero, // 2.5 -> 3, -2.5 -> -3: the rule for amounts
    HalfEven          // 2.5 -> 2, 3.5 -> 4: the processor's default (RoundToInt64)
};

class Money
{
public:
    static constexpr int64_t Scale = 10000;

    constexpr Money() = default;
    // The largest amount either way: 922.337.203.685.477,5807. The one raw value below
    // -Max is no amount, so negating an amount never overflows.
    static constexpr int64_t MaxRaw = INT64_MAX;

    static constexpr Money fromRaw(int64_t units)
    {
        if (units < -MaxRaw)
            throw MoneyRangeError();
        Money m;
        m.raw_ = units;
        return m;
    }
    static constexpr Money fromInt(int64_t whole) { return fromWide(__int128(whole) * Scale); }
    static constexpr Money fromCents(int64_t cents) { return fromWide(__int128(cents) * 100); }
    static constexpr Money max() { return fromRaw(MaxRaw); }
    // Units of any width; beyond the largest amount it throws MoneyRangeError.
    static constexpr Money fromWide(__int128 units)
    {
        if (units > MaxRaw || units < -MaxRaw)
            throw MoneyRangeError();
        return fromRaw(static_cast<int64_t>(units));
    }
    // Nearest money value (four decimals, half away from zero), read at 15 significant
    // digits; beyond the range of an amount (or not a number) it throws MoneyRangeError.
    static Money fromDouble(double value);
    // Dutch text: optional sign, digits, optional "," and up to four decimals
    // (more are rounded), blanks around allowed, no thousands separators. Text beyond the
    // largest amount gives no value.
    static std::optional<Money> parse(QStringView text);

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / Scale; }
    bool isZero() const { return raw_ == 0; }

    // Rounded to the given number of decimals (0..4); the arithmetic below throws
    // MoneyRangeError where the result is no amount, never a wrapped value.
    Money rounded(int decimals = 2, Rounding mode = Rounding::HalfAwayFromZero) const;
    int64_t toInt64(Rounding mode = Rounding::HalfAwayFromZero) const;

    // "-1234,56": plain text with "," and the given number of decimals (rounded half away);
    // the largest amounts too.
    QString toString(int decimals = 2) const;
    // "-1.234,56": with thousands separators.
    QString toDisplay(int decimals = 2) const;

    Money operator-() const { return fromRaw(-raw_); }
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    friend Money operator+(Money a, Money b) { return fromWide(__int128(a.raw_) + b.raw_); }
    friend Money operator-(Money a, Money b) { return fromWide(__int128(a.raw_) - b.raw_); }
    friend Money operator*(Money a, int64_t n) { return fromWide(__int128(a.raw_) * n); }
    // Product rounded to four decimals, half away from zero.
    friend Money operator*(Money a, double f);
    friend Money operator*(Money a, Money b);
    // Quotient rounded to four decimals, half away from zero; division by zero throws.
    friend Money operator/(Money a, double d);
    friend constexpr auto operator<=>(Money, Money) = default;
    friend constexpr bool operator==(Money, Money) = default;

private:
    int64_t raw_ = 0;
};

// a / b rounded half away from zero (b != 0): exact integer division for amounts in units.
__int128 divRoundAway(__int128 a, __int128 b);

// Foreign to home currency: amount x rate / per, a rate or per of 0 read as 1.
// Multiplied first, rounded once at the end to four decimals.
Money convertForeign(Money amount, double rate, double per);

// An amount as a field or a row holds it: Money as it is, empty (invalid, null or blank) as
// 0, anything else through its double.
Money moneyFromVariant(const QVariant& v);

} // namespace rix::sys
