/*
 * Pins down a decimal amount held as a 64-bit count of ten-thousandths, so 12,34 is raw 123400.
 * The tests run from rounding, parsing and arithmetic through conversion from doubles and foreign
 * currency to the edges of the range. An amount that does not fit is refused in two ways:
 * arithmetic and the from-functions throw, while parse returns an empty optional. Most tests are
 * tables walked by one loop, which streams the failing row into the message.
 */
#include "platform/sys/money.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <random>
#include <string>

using rix::sys::Money;
using rix::sys::Rounding;

namespace
{

struct RoundCase {
    const char* text;
    int decimals;
    Rounding mode;
    const char* expected;
};

TEST(Money, RoundsHalvesByMode)
{
    // HalfEven looks at the digit before the half: 2,515 goes up to 2,52 because 1 is odd, 2,525
    // goes down to 2,52 because 2 is even. 2,5001 lies past the half, so the mode no longer
    // matters and it becomes 3.
    const RoundCase cases[] = {
        {"2,505", 2, Rounding::HalfAwayFromZero, "2,51"},
        {"-2,505", 2, Rounding::HalfAwayFromZero, "-2,51"},
        {"2,515", 2, Rounding::HalfEven, "2,52"},
        {"2,525", 2, Rounding::HalfEven, "2,52"},
        {"-2,525", 2, Rounding::HalfEven, "-2,52"},
        {"2,5", 0, Rounding::HalfAwayFromZero, "3"},
        {"-2,5", 0, Rounding::HalfAwayFromZero, "-3"},
        {"2,5", 0, Rounding::HalfEven, "2"},
        {"3,5", 0, Rounding::HalfEven, "4"},
        {"2,5001", 0, Rounding::HalfEven, "3"},
        {"0,0049", 2, Rounding::HalfAwayFromZero, "0,00"},
    };
    for (const auto& c : cases) {
        const Money m = *Money::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(m.rounded(c.decimals, c.mode).toString(c.decimals), QString::fromUtf8(c.expected))
            << c.text << " to " << c.decimals;
    }
}

TEST(Money, ParsesDutchTextAndRefusesOtherForms)
{
    EXPECT_EQ(Money::parse(u" 12,34 ")->raw(), 123400);
    EXPECT_EQ(Money::parse(u"-0,5")->raw(), -5000);
    EXPECT_EQ(Money::parse(u"7")->raw(), 70000);
    EXPECT_EQ(Money::parse(u",25")->raw(), 2500);
    EXPECT_EQ(Money::parse(u"1,23456")->raw(), 12346); // fifth decimal rounds away
    // The point is refused both as decimal mark and as thousands separator, so toDisplay's text
    // for 1.000 and up cannot be parsed back.
    for (const char16_t* bad : {u"", u"   ", u"1.234,56", u"12.5", u"abc", u"1,2,3", u"-", u","})
        EXPECT_FALSE(Money::parse(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}

TEST(Money, FromDoubleCountsDecimalHalvesAsHalves)
{
    // 0.285 and 1.005 are not exact in binary; the amount typed was exact.
    EXPECT_EQ(Money::fromDouble(0.285).rounded(2).toString(), "0,29");
    EXPECT_EQ(Money::fromDouble(1.005).rounded(2).toString(), "1,01");
    EXPECT_EQ(Money::fromDouble(-1.005).rounded(2).toString(), "-1,01");
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).raw(), 3000);
}

TEST(Money, DisplaysWithThousandsSeparators)
{
    EXPECT_EQ(Money::fromCents(123456789).toDisplay(), "1.234.567,89");
    EXPECT_EQ(Money::fromCents(-100000).toDisplay(), "-1.000,00");
    EXPECT_EQ(Money::fromCents(99999).toDisplay(), "999,99");
    EXPECT_EQ(Money().toDisplay(), "0,00");
}

TEST(Money, ArithmeticStaysExact)
{
    Money sum;
    // Ten times raw 1000 is exactly 10000. Adding the double 0.1 ten times would end at
    // 0.9999999999999999 instead.
    for (int i = 0; i < 10; ++i)
        sum += Money::fromDouble(0.1);
    EXPECT_EQ(sum, Money::fromInt(1));
    EXPECT_EQ((Money::fromCents(1000) * 0.19).toString(), "1,90");
    EXPECT_EQ((Money::fromCents(100) / 3.0).raw(), 3333);
    EXPECT_EQ(Money::fromCents(150) * Money::fromCents(200), Money::fromCents(300));
    EXPECT_LT(Money::fromCents(-1), Money());
    // A zero divisor gives domain_error, which is a logic_error; a handler for the range_error of
    // an oversized amount does not catch it.
    EXPECT_THROW(Money::fromCents(1) / 0.0, std::domain_error);
}

struct ConvertCase {
    const char* amount;
    double rate;
    double per;
    const char* expected; // four decimals
};

TEST(Money, ConvertsForeignAmountsWithFiveDecimalRates)
{
    // Results are rounded to the fourth decimal: 0,5 at 0.00001 is 0.000005, less than half a
    // ten-thousandth, and so becomes zero.
    const ConvertCase cases[] = {
        {"100", 1.95583, 1, "195,5830"},    {"100", 2.20371, 1, "220,3710"},
        {"0,01", 1.95583, 1, "0,0196"},     // 0.0195583 rounds up
        {"1000", 40.3399, 100, "403,3990"}, // quoted per 100
        {"123,45", 0, 1, "123,4500"},       // rate 0 read as 1
        {"123,45", 1.5, 0, "185,1750"},     // per 0 read as 1
        {"-10", 1.23455, 1, "-12,3455"},    {"0,5", 0.00001, 1, "0,0000"},
        {"33,33", 1.00005, 1, "33,3317"}, // 33.3316665 -> .3317
    };
    for (const auto& c : cases) {
        const Money m =
            rix::sys::convertForeign(*Money::parse(QString::fromUtf8(c.amount)), c.rate, c.per);
        EXPECT_EQ(m.toString(4), QString::fromUtf8(c.expected))
            << c.amount << " x " << c.rate << " / " << c.per;
    }
}

// Switches the process's number locale to a comma-decimal one for the test's lifetime.
class CommaDecimalLocale
{
public:
    // With a null name setlocale only reports the current locale. The answer is copied into a
    // string because a later setlocale call may overwrite its buffer.
    CommaDecimalLocale() : old_(std::setlocale(LC_NUMERIC, nullptr))
    {
        // setlocale returns null and changes nothing for a locale that is not installed, so the
        // first name that works wins. If none does, active() stays false and the test is skipped.
        for (const char* name : {"nl_NL.UTF-8", "nl_NL.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name)) {
                active_ = true;
                break;
            }
    }
    ~CommaDecimalLocale() { std::setlocale(LC_NUMERIC, old_.c_str()); }
    bool active() const { return active_; }

private:
    std::string old_;
    bool active_ = false;
};

TEST(Money, FromDoubleIgnoresTheProcessLocale)
{
    // The C functions for number text, such as snprintf and strtod, follow LC_NUMERIC. A
    // conversion that went through them would meet a comma here, so the raws below must come out
    // the same as under a point locale.
    CommaDecimalLocale dutch;
    if (!dutch.active())
        GTEST_SKIP() << "no comma-decimal locale on this machine";
    // 5e-5 is exactly half a raw unit as typed and rounds up to 1; 1e-5 is a tenth of one and
    // vanishes.
    const struct {
        double value;
        int64_t raw;
    } cases[] = {
        {1234.56, 12345600},
        {0.285, 2850},
        {-1.005, -10050},
        {12.35 + 0.10, 124500},
        {1e-5, 0},
        {5e-5, 1},
        {123456789012.34, 1234567890123400},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::fromDouble(c.value).raw(), c.raw) << c.value;
}

// Every amount with four decimals below 10^11, and with cents below 10^13, comes back from
// its double unchanged; noise past the fourth decimal that 15 significant digits drop is
// dropped.
TEST(Money, FromDoubleGivesStoredAmountsBack)
{
    std::mt19937_64 rnd(20261215);
    // grens bounds the number drawn on both sides and stap multiplies it into a raw value. The
    // last row draws up to 999999999999999 and takes it times 100, which gives whole cents up to
    // 9.999.999.999.999,99.
    const struct {
        int64_t grens, stap;
    } reeksen[] = {{10000, 1}, {1000000000, 1}, {999999999999999, 1}, {999999999999999, 100}};
    for (const auto& reeks : reeksen) {
        std::uniform_int_distribution<int64_t> raw(-reeks.grens, reeks.grens);
        for (int i = 0; i < 20000; ++i) {
            const int64_t r = raw(rnd) * reeks.stap;
            ASSERT_EQ(Money::fromDouble(Money::fromRaw(r).toDouble()).raw(), r) << r;
        }
    }
    // 1.00005 is 10000.5 raw units and goes away from zero to 10001, its negative to -10001. 4.35
    // * 100 is 434.99999999999994 as a double, yet must give 435 exactly.
    const struct {
        double value;
        int64_t raw;
    } cases[] = {
        {99999999999.9999, 999999999999999},
        {-99999999999.9999, -999999999999999},
        {100000000000.01, 1000000000000100},
        {0.1 + 0.2, 3000},
        {1.00005, 10001},
        {-1.00005, -10001},
        {2.00015, 20002},
        {4.35 * 100, 4350000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::fromDouble(c.value).raw(), c.raw) << c.value;
}

TEST(Money, FromDoubleRefusesWhatNoAmountHolds)
{
    EXPECT_THROW(Money::fromDouble(1e16), std::range_error);
    // NaN compares false with every bound, so a plain "larger than the maximum" test would let it
    // through.
    EXPECT_THROW(Money::fromDouble(std::nan("")), std::range_error);
    EXPECT_EQ(Money::fromDouble(0.0).raw(), 0);
}

// At the edge of the range every result is either exact or refused, never wrapped.
TEST(Money, RefusesResultsBeyondTheLargestAmount)
{
    // The range is symmetrical: max is raw INT64_MAX and INT64_MIN itself is refused, so an amount
    // can be negated without overflow.
    const Money max = Money::max();
    const Money step = Money::fromRaw(1);
    const Money big = Money::fromInt(900000000000000);
    // The sums are wrapped in lambdas so that a refusal is thrown inside the check and not while
    // the table is built. Rounding max to cents takes its fraction from 5807 to 5800, hence
    // INT64_MAX - 7; rounding it to whole units would go up past max, so that is refused.
    const struct {
        const char* what;
        std::function<Money()> compute;
        std::optional<int64_t> raw; // none: refused
    } cases[] = {
        {"max + 0,0001", [&] { return max + step; }, std::nullopt},
        {"-max - 0,0001", [&] { return -max - step; }, std::nullopt},
        {"max + -max", [&] { return max + -max; }, 0},
        {"two lines of 900.000.000.000.000", [&] { return big + big; }, std::nullopt},
        {"sum kept in place",
         [&] {
             Money s = big;
             s += big;
             return s;
         },
         std::nullopt},
        {"difference kept in place",
         [&] {
             Money s = -big;
             s -= big;
             return s;
         },
         std::nullopt},
        {"fromInt past the largest", [] { return Money::fromInt(922337203685478); }, std::nullopt},
        {"fromCents of the largest raw", [] { return Money::fromCents(INT64_MAX); }, std::nullopt},
        {"max x 2", [&] { return max * int64_t(2); }, std::nullopt},
        {"max x 1,5", [&] { return max * 1.5; }, std::nullopt},
        {"max x 1", [&] { return max * 1.0; }, INT64_MAX},
        {"max x -1", [&] { return max * -1.0; }, -INT64_MAX},
        {"max x NaN", [&] { return max * std::nan(""); }, std::nullopt},
        {"max x amount 2", [&] { return max * Money::fromInt(2); }, std::nullopt},
        {"max / 0,5", [&] { return max / 0.5; }, std::nullopt},
        {"max converted at 1,5", [&] { return rix::sys::convertForeign(max, 1.5, 1); },
         std::nullopt},
        {"max converted at 1", [&] { return rix::sys::convertForeign(max, 1, 1); }, INT64_MAX},
        {"max rounded to euros", [&] { return max.rounded(0); }, std::nullopt},
        {"max rounded to cents", [&] { return max.rounded(2); }, INT64_MAX - 7},
        {"double past the largest", [] { return Money::fromDouble(9.25e14); }, std::nullopt},
        {"below the smallest raw", [] { return Money::fromRaw(INT64_MIN); }, std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.raw) {
            EXPECT_EQ(c.compute().raw(), *c.raw) << c.what;
        } else {
            // A refused case is computed twice, so a lambda has to start afresh on each call, as
            // those with a local s do. The second check holds MoneyRangeError to being a
            // std::range_error.
            EXPECT_THROW(c.compute(), rix::sys::MoneyRangeError) << c.what;
            EXPECT_THROW(c.compute(), std::range_error) << c.what; // what callers catch
        }
    }
}

TEST(Money, ParsesTheLargestAmountAndNothingBeyond)
{
    // Rounding comes before the range check: a fifth decimal 4 falls back to max and is accepted,
    // a 5 makes the fraction 5808 and is refused. An exponent is allowed, so 1,5E3 is 1500 or raw
    // 15000000.
    const struct {
        const char16_t* text;
        std::optional<int64_t> raw;
    } cases[] = {
        {u"922337203685477,5807", INT64_MAX},
        {u"-922337203685477,5807", -INT64_MAX},
        {u"922337203685477,58074", INT64_MAX}, // fifth decimal rounds down
        {u"922337203685477,5808", std::nullopt},
        {u"922337203685477,58075", std::nullopt}, // rounds past the largest
        {u"922337203685477,9999", std::nullopt},
        {u"-922337203685477,9999", std::nullopt},
        {u"922337203685478", std::nullopt},
        {u"99999999999999999999999999999999999999999", std::nullopt},
        {u"1,5E20", std::nullopt},
        {u"-1,5E20", std::nullopt},
        {u"1,5E3", 15000000},
    };
    for (const auto& c : cases) {
        std::optional<Money> m;
        EXPECT_NO_THROW(m = Money::parse(c.text)) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(m ? std::optional(m->raw()) : std::nullopt, c.raw)
            << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(Money, ShowsTheLargestAmounts)
{
    // rounded(0) refuses max, yet toString(0) and toInt64 must give 922337203685478. That count of
    // whole units fits in 64 bits while its raw form does not, so neither can get there through a
    // rounded Money.
    const Money max = Money::max();
    const struct {
        Money value;
        int decimals;
        const char* text;
    } cases[] = {
        {max, 4, "922337203685477,5807"}, {max, 2, "922337203685477,58"},
        {max, 1, "922337203685477,6"},    {max, 0, "922337203685478"},
        {-max, 0, "-922337203685478"},    {-max, 2, "-922337203685477,58"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.toString(c.decimals), QString::fromUtf8(c.text))
            << c.text << " at " << c.decimals;
    EXPECT_EQ(max.toDisplay(), "922.337.203.685.477,58");
    EXPECT_EQ(max.toInt64(), 922337203685478);
    EXPECT_EQ((-max).toInt64(), -922337203685478);
}

// Every digit place and rounding carry: the text is the rounded amount's whole units, the
// separator and the first decimals of its four-digit fraction.
TEST(Money, WritesEveryDigitOfTheRoundedAmount)
{
    // The ranges cross zero, the carry from 9999 to 10000, and values just under max. The top raw
    // of the last range is a whole number of units and 5807 below INT64_MAX, so rounded() does not
    // refuse it. Steps of 7 bring every last digit by, as 7 shares no factor with 10.
    for (const int64_t basis :
         {int64_t(0), int64_t(99'990'000), int64_t(9'223'372'036'854'750'000)})
        for (int64_t delta = -20'000; delta <= 20'000; delta += 7)
            for (int decimals = 0; decimals <= 4; ++decimals) {
                const int64_t raw = basis - delta;
                const Money m = Money::fromRaw(raw);
                const int64_t r = m.rounded(decimals).raw();
                const uint64_t a = r < 0 ? uint64_t(-r) : uint64_t(r);
                // The fraction is padded to four digits before it is cut: a rounded raw of 10100
                // gives 0100 and then 01. Unpadded it would read 10.
                QString verwacht = QString::number(a / 10000);
                if (decimals > 0)
                    verwacht +=
                        u',' +
                        QStringLiteral("%1").arg(a % 10000, 4, 10, QLatin1Char('0')).left(decimals);
                // The sign comes from the rounded value, so raw -6 at two decimals is 0,00 without
                // a minus.
                if (r < 0)
                    verwacht.prepend(u'-');
                ASSERT_EQ(m.toString(decimals), verwacht) << raw << " at " << decimals;
            }
}

} // namespace
