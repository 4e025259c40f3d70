/*
 * Checks the Dutch text forms of numbers, amounts and dates in both directions: masks to text,
 * typed text to values, and the errors for text that does not fit. Most tests walk through a table
 * of input and expected text and compare exactly. The one state they share is the clock, because
 * strToDate reads today's date to place a two-digit year. A FixedClock sets that date for as long
 * as it is in scope.
 */
#include "platform/sys/clock.h"
#include "platform/sys/errors.h"
#include "platform/sys/formats.h"
#include "platform/sys/money.h"

#include <gtest/gtest.h>

using namespace rix::sys;

namespace
{

struct MaskCase {
    const char* mask;
    double value;
    const char* expected;
};

TEST(FormatFloat, DisplayMasksUseDutchSeparators)
{
    // A value is rounded first and its sign and mask section are chosen afterwards: -0.004 gives
    // 0,00 without a minus, and 0.004 falls in the third section, for zero. The percent sign is
    // plain text and does not multiply by 100. The double nearest to 2.675 lies just below it, yet
    // the result is 2,68 because rounding starts from its 15 significant digits.
    const MaskCase cases[] = {
        {"0.00", 1234.5, "1234,50"},
        {"0.00", -0.004, "0,00"},
        {"0.00", 2.675, "2,68"},
        {"0.00", -2.675, "-2,68"},
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"#,##0.00", 0.5, "0,50"},
        {"#,###,##0.00", 999.999, "1.000,00"},
        {"0.00;-0.00; ", 12.3, "12,30"},
        {"0.00;-0.00; ", -12.3, "-12,30"},
        {"0.00;-0.00; ", 0, " "},
        {"0.00;-0.00; ", 0.004, " "},
        {"0.##%", 12.5, "12,5%"},
        {"0.##%", 12, "12%"},
        {"0.##%", 0.125, "0,13%"},
        {"0.00#", 1.5, "1,50"},
        {"0.00#", 1.2345, "1,235"},
        {"##0.0", 0.04, "0,0"},
        {"##0.0", 1234.56, "1234,6"},
        {"0.00000", 1.95583, "1,95583"},
        {"0", 2.5, "3"},
        {"#", 0, ""},
        // Rounded on the 15 significant digits Qt prints, also where they reach the cents
        // (a tie in the fifteenth digit rounds up).
        {"#,##0.00", 99999999999.995, "100.000.000.000,00"},
        {"#,##0.00", 123456789012.345, "123.456.789.012,35"},
        {"0.00", 1000000000000005.0, "1000000000000010,00"},
        {"0.00", 1e20, "100000000000000000000,00"},
    };
    // Twice: the second time each mask is already known.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& c : cases)
            EXPECT_EQ(formatFloat(QString::fromUtf8(c.mask), c.value),
                      QString::fromUtf8(c.expected))
                << c.mask << " " << c.value << " pass " << pass;
}

TEST(FormatMoney, ExactFromTheFixedPointValue)
{
    // The raw value counts ten-thousandths: 12345600 is 1234.56, and 50 is 0.005, which rounds to
    // 0,01. As with doubles, a value that rounds to nothing loses its minus sign: -49 becomes
    // 0,00.
    const struct {
        const char* mask;
        int64_t raw;
        const char* expected;
    } cases[] = {
        {"#,##0.00", -12345600, "-1.234,56"},
        // Beyond 15 significant digits a double would lose the cents.
        {"#,##0.00", INT64_MAX, "922.337.203.685.477,58"},
        {"0.00", -INT64_MAX, "-922337203685477,58"},
        {"0.0000", -INT64_MAX, "-922337203685477,5807"},
        {"0", INT64_MAX, "922337203685478"},
        {"#,##0.00", 12345678901234560, "1.234.567.890.123,46"},
        {"0.00", 12345678901234565, "1234567890123,46"},
        // Halves of the last shown decimal round away from zero, on either side.
        {"0.00", 50, "0,01"},
        {"0.00", -50, "-0,01"},
        {"0.00", -49, "0,00"},
        {"0.00", -26750, "-2,68"},
        {"0.00", -10100, "-1,01"},
        {"0.00;-0.00; ", -10100, "-1,01"},
        {"0.00;(0.00); ", -10100, "(1,01)"},
        {"0.00;-0.00; ", -49, " "},
        {"0.00;-0.00; ", 0, " "},
        {"0.00000", 123456, "12,34560"},
        {"0.##", 125000, "12,5"},
        {"0.##%", 1250, "0,13%"},
        // Without a mask: every decimal the amount has.
        {"", 12345000, "1234,5"},
        {"", -1, "-0,0001"},
        {"", 0, "0"},
        {"", INT64_MAX, "922337203685477,5807"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatMoney(QString::fromUtf8(c.mask), Money::fromRaw(c.raw)),
                  QString::fromUtf8(c.expected))
            << c.mask << " " << c.raw;
}

TEST(FormatPrintf, WidthPrecisionAndDutchDecimal)
{
    // Halves round away from zero, so 2.5 with no decimals gives 3. %n prints thousands dots and
    // two decimals, and %d accepts the value although the table holds it as a double.
    const MaskCase cases[] = {
        {"%12.2f", 1234.567, "     1234,57"},
        {"%10.2f", -5.005, "     -5,01"},
        {"%12.0f", 2.5, "           3"},
        {"%-8.1f|", 1.25, "1,3     |"},
        {"%.2f", 0, "0,00"},
        {"%n", 1234567.5, "1.234.567,50"},
        {"%d%%", 15, "15%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatPrintf(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected))
            << c.mask;
    // The width counts for the number alone: 42 is padded to five places after the space that the
    // mask itself has.
    EXPECT_EQ(formatPrintf("%s: %5d", {QStringLiteral("Nr"), 42}), "Nr:    42");
}

TEST(Numbers, StrictParsing)
{
    EXPECT_DOUBLE_EQ(strToFloat(" 12,5 "), 12.5);
    EXPECT_DOUBLE_EQ(strToFloat("-1,5E2"), -150.0);
    // A dot is refused here even as a thousands separator. Only a comma may mark the decimals, and
    // an exponent needs its digits.
    for (const char* bad : {"12.5", "1.234,5", "", "abc", "1,2,3", "1e"})
        EXPECT_FALSE(tryStrToFloat(QString::fromUtf8(bad))) << bad;
    EXPECT_THROW(strToFloat("12.5"), ConversionError);
    EXPECT_EQ(strToInt(" 42 "), 42);
    EXPECT_THROW(strToInt("4,2"), ConversionError);
    EXPECT_EQ(floatToStr(12.5), "12,5");
    EXPECT_EQ(floatToStr(3), "3");
}

TEST(Numbers, AmountsAsADutchUserTypesThem)
{
    struct Geval {
        const char* getypt;
        const char* bedrag; // nullptr: refused with a reason
    };
    // A dot followed by three digits separates thousands, so "1.000" is one thousand, while
    // "12.50" and "0.125" have it as the decimal sign. With several dots the groups must be right,
    // which is why "1.00.000" is refused.
    for (const Geval& g :
         {Geval{"1.000,00", "1000,00"}, Geval{"1000,00", "1000,00"}, Geval{"1000", "1000"},
          Geval{"1.000", "1000"}, Geval{" -1.234.567,8 ", "-1234567,8"}, Geval{"12.50", "12,50"},
          Geval{"0.125", "0,125"}, Geval{",5", "0,5"}, Geval{"999.999,99", "999999,99"},
          Geval{"1,000.00", nullptr}, Geval{"1.000.00", nullptr}, Geval{"1,2,3", nullptr},
          Geval{"12.3456.7", nullptr}, Geval{"1.00.000", nullptr}, Geval{"12a", nullptr},
          Geval{".", nullptr}}) {
        QString waarom;
        const std::optional<QString> t = normalizeAmount(QString::fromLatin1(g.getypt), &waarom);
        if (g.bedrag) {
            ASSERT_TRUE(t) << g.getypt;
            EXPECT_EQ(*t, QString::fromLatin1(g.bedrag)) << g.getypt;
            EXPECT_EQ(parseAmount(QString::fromLatin1(g.getypt)),
                      Money::parse(QString::fromLatin1(g.bedrag)))
                << g.getypt;
        } else {
            EXPECT_FALSE(t) << g.getypt;
            // The message quotes the input without its surrounding blanks.
            EXPECT_TRUE(waarom.startsWith(QStringLiteral("'%1' is geen geldig bedrag: ")
                                              .arg(QString::fromLatin1(g.getypt).trimmed())))
                << waarom.toStdString();
        }
    }
}

TEST(Dates, TextToDateAndBack)
{
    EXPECT_EQ(strToDate("31-12-2006"), QDate(2006, 12, 31));
    EXPECT_EQ(strToDate("1-2-2006"), QDate(2006, 2, 1));
    EXPECT_EQ(strToDate("01/02/2006"), QDate(2006, 2, 1));
    // Compares only the last two digits, because the century follows from today's date and this
    // test does not fix the clock.
    EXPECT_EQ(strToDate("01-02-06").year() % 100, 6);
    // Includes a date that does not exist, an input field left with only its dashes, and valid
    // dates that are incomplete or have something after them.
    for (const char* bad :
         {"31-02-2006", "  -  -    ", "", "12-03", "12-13-2006", "aa-bb-cccc", "12-03-2006x"})
        EXPECT_FALSE(tryStrToDate(QString::fromUtf8(bad))) << bad;
    EXPECT_THROW(strToDate("31-02-2006"), ConversionError);
    EXPECT_EQ(dateToStr(QDate(2006, 3, 5)), "05-03-2006");
    EXPECT_EQ(dateToStr(QDate()), "");
    // Years of other lengths keep four digits at least.
    EXPECT_EQ(dateToStr(QDate(999, 1, 9)), "09-01-0999");
    EXPECT_EQ(dateToStr(QDate(1000, 12, 31)), "31-12-1000");
    EXPECT_EQ(dateToStr(QDate(9999, 10, 20)), "20-10-9999");
    EXPECT_EQ(dateToStr(QDate(10000, 1, 1)), "01-01-10000");
    EXPECT_EQ(dateToIso(QDate(2006, 3, 5)), "2006-03-05");
    // the stored form as the database compares it: a four-digit year, zero-padded
    for (const QDate& d : {QDate(999, 12, 31), QDate(1, 1, 1), QDate(9999, 12, 31),
                           QDate(2024, 2, 29), QDate(10000, 1, 1)})
        EXPECT_EQ(dateToIso(d), d.toString(Qt::ISODate)) << d.toJulianDay();
    EXPECT_EQ(dateToIso(QDate()), "");
    EXPECT_EQ(isoToDate("2006-03-05"), QDate(2006, 3, 5));
}

TEST(Dates, CompletionOfTypedDates)
{
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"1203", "12-03-2026"},
        {"12-03", "12-03-2026"},
        {"120306", "12-03-2006"},
        {"12-03-", "12-03-2026"},
        {"12032006", "12-03-2006"},
        {"12-03-06", "12-03-2006"},
        {"12-03-2006", "12-03-2006"},
        {"1", "1"},
        {"", ""},
        // other forms go on as typed, for the date check to judge
        {"1-1-1", "1-1-1"},
        {"0-0-0", "0-0-0"},
        {"1-1-06", "1-1-06"},
        {"12/03", "12/03"},
        {"ab-cd", "ab-cd"},
        {"1203ab", "1203ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(completeDate(QString::fromUtf8(c.typed), 2026), QString::fromUtf8(c.expected))
            << c.typed;
    // Needed for the next line: "1-1-1" passes through completeDate unchanged, and strToDate then
    // makes it 2001 by the century of the fixed date.
    rix::sys::FixedClock fixed(QDate(2026, 12, 14));
    EXPECT_EQ(strToDate(completeDate("1-1-1", 2026)), QDate(2001, 1, 1));
    EXPECT_THROW(strToDate(completeDate("0-0-0", 2026)), rix::sys::ConversionError);
}

TEST(Dates, DelphiFormatsWithDutchMonthNames)
{
    const QDateTime moment(QDate(2026, 12, 14), QTime(9, 5, 7, 42));
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"dd/mmmm/yyyy", "14-december-2026"},     // reminders
        {"dd  mmmm  yyyy", "14  december  2026"}, // invoices
        {"dd/mm/yyyy", "14-12-2026"},
        {"dd-MM-yyyy", "14-12-2026"},
        {"ddMMyy", "141226"},
        {"d mmm yy", "14 dec 26"},
        {"dddd d mmmm", "maandag 14 december"},
        {"ddd", "ma"},
        {"hh:mm:ss", "09:05:07"},
        {"h:nn", "9:05"},
        {"yyyy", "2026"},
        {"hh:mm:ss.zzz", "09:05:07.042"},
        {"\"dag\" d", "dag 14"},
        {"'m' m", "m 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(formatDateTime(QString::fromUtf8(c.format), moment).toStdString(), c.expected);
    }
    const QStringList months{"januari", "februari", "maart",     "april",   "mei",      "juni",
                             "juli",    "augustus", "september", "oktober", "november", "december"};
    // Goes through all twelve months, with a plain QDate in place of a date and time.
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(formatDateTime("mmmm", QDate(2026, m, 1)), months[m - 1]);
    EXPECT_EQ(formatDateTime("d/m/yyyy", QDate(2007, 3, 5)), "5-3-2007");
}

TEST(Clock, TestsFixTodayAndItGoesBackAfterwards)
{
    {
        FixedClock fixed(QDate(2026, 12, 14));
        EXPECT_EQ(Clock::today(), QDate(2026, 12, 14));
        // A two-digit year counts in the century of the clock's today.
        EXPECT_EQ(strToDate("01-02-07"), QDate(2007, 2, 1));
    }
    {
        // The century is taken as it is, without looking for the nearest year: in 1999 "07"
        // becomes 1907, although 2007 is closer.
        FixedClock fixed(QDate(1999, 6, 1));
        EXPECT_EQ(strToDate("01-02-07"), QDate(1907, 2, 1));
    }
    // Both fixed clocks have gone out of scope, so the real time must be back. The five seconds
    // allow for the time between the two readings.
    EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 5);
}

} // namespace
