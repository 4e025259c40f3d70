#pragma once
// The money value of the program: 64-bit fixed point with four decimals.
// Amounts are computed with it and shown with two decimals; rates stay doubles
// (they carry five decimals) until the converted amount is rounded.
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

namespace rix::sys
{

enum class Rounding {
    HalfAwayFromZero, // 2.5 -> 3, -2.5 -> -3: the rule for amounts
    HalfEven          // 2.5 -> 2, 3.5 -> 4: the processor's default (RoundToInt64)
};

class Money
{
public:
    static constexpr int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(int64_t units)
    {
        Money m;
        m.raw_ = units;
        return m;
    }
    static constexpr Money fromInt(int64_t whole) { return fromRaw(whole * Scale); }
    static constexpr Money fromCents(int64_t cents) { return fromRaw(cents * 100); }
    // Nearest money value (four decimals, half away from zero), read at 15 significant
    // digits; beyond the range of an amount (or not a number) it throws std::range_error.
    static Money fromDouble(double value);
    // Dutch text: optional sign, digits, optional "," and up to four decimals
    // (more are rounded), blanks around allowed, no thousands separators.
    static std::optional<Money> parse(QStringView text);

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / Scale; }
    bool isZero() const { return raw_ == 0; }

    // Rounded to the given number of decimals (0..4).
    Money rounded(int decimals = 2, Rounding mode = Rounding::HalfAwayFromZero) const;
    int64_t toInt64(Rounding mode = Rounding::HalfAwayFromZero) const;

    // "-1234,56": plain text with "," and the given number of decimals (rounded half away).
    QString toString(int decimals = 2) const;
    // "-1.234,56": with thousands separators.
    QString toDisplay(int decimals = 2) const;

    Money operator-() const { return fromRaw(-raw_); }
    Money& operator+=(Money o)
    {
        raw_ += o.raw_;
        return *this;
    }
    Money& operator-=(Money o)
    {
        raw_ -= o.raw_;
        return *this;
    }
    friend Money operator+(Money a, Money b) { return fromRaw(a.raw_ + b.raw_); }
    friend Money operator-(Money a, Money b) { return fromRaw(a.raw_ - b.raw_); }
    friend Money operator*(Money a, int64_t n) { return fromRaw(a.raw_ * n); }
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

} // namespace rix::sys
