/*
 * Checks small free functions for rounding, comparing, converting typed text, ordering dates and
 * looking up drive letters. Text conversion comes in two kinds: StrToFloatDefault hands back the
 * caller's default on failure, while StrToCurrZero takes blank as zero and throws ConversionError
 * on other text that is no amount.
 */
#include "platform/sys/errors.h"
#include "platform/sys/money.h"
#include "platform/sys/settings.h"
#include "platform/sys/shared.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace rix::sys;

namespace
{

TEST(RoundToInt64, HalvesGoToEven)
{
    // The last row is a true half even where long double is no wider than double, because 1e15 is
    // below 2^53. It goes down, since 1000000000000000 is even.
    const struct {
        long double x;
        int64_t expected;
    } cases[] = {{0.5L, 0},
                 {1.5L, 2},
                 {2.5L, 2},
                 {3.5L, 4},
                 {-0.5L, 0},
                 {-2.5L, -2},
                 {-3.5L, -4},
                 {2.4999L, 2},
                 {2.5001L, 3},
                 {-2.6L, -3},
                 {1e15L + 0.5L, 1000000000000000}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundToInt64(c.x), c.expected) << double(c.x);
}

TEST(IntNotGreater, ComparesInclusive)
{
    EXPECT_TRUE(IntNotGreater(5, 5));
    EXPECT_TRUE(IntNotGreater(-1, 5));
    EXPECT_FALSE(IntNotGreater(6, 5));
}

TEST(StrToFloatDefault, FallsBackOnAnyFailure)
{
    EXPECT_DOUBLE_EQ(StrToFloatDefault("12,5", 0), 12.5);
    EXPECT_DOUBLE_EQ(StrToFloatDefault("12.5", 7), 7);
    EXPECT_DOUBLE_EQ(StrToFloatDefault("", 3), 3);
    EXPECT_DOUBLE_EQ(StrToFloatDefault(" -1,5e1 ", 0), -15);
}

TEST(DateNotBefore, OnlyTwoValidDatesInWrongOrderFail)
{
    // An unfilled date mask or a day that does not exist, such as 31 February, cannot be ordered
    // and so passes.
    const struct {
        const char* from;
        const char* to;
        bool expected;
    } cases[] = {
        {"01-01-2006", "01-01-2006", true}, {"02-01-2006", "01-01-2006", false},
        {"01-01-2006", "31-12-2006", true}, {"  -  -    ", "01-01-2006", true},
        {"01-01-2006", "31-02-2006", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateNotBefore(c.from, c.to), c.expected) << c.from << " " << c.to;
}

TEST(StrToCurrZero, BlankIsZeroOtherwiseStrict)
{
    EXPECT_EQ(StrToCurrZero("   "), Money());
    EXPECT_EQ(StrToCurrZero(""), Money());
    EXPECT_EQ(StrToCurrZero(" 12,34 "), Money::fromCents(1234));
    EXPECT_THROW(StrToCurrZero("abc"), ConversionError);
    EXPECT_THROW(StrToCurrZero("1.234,56"), ConversionError);
}

TEST(DriveReady, LettersStandForConfiguredFolders)
{
    rix::test::TempFolder tmp;
    SettingsStore::setFile(tmp.file("registry.ini"));
    // A letter is looked up as a value name under Drives, in either case. B is configured but its
    // folder is absent and C is not configured: both count as not ready, while a digit is an
    // error.
    SettingsStore::instance().writeString(RixRegistryKey + "\\Drives", "A", tmp.path());
    SettingsStore::instance().writeString(RixRegistryKey + "\\Drives", "B", tmp.file("gone"));
    EXPECT_TRUE(DriveReady(u'a'));
    EXPECT_FALSE(DriveReady(u'B'));
    EXPECT_FALSE(DriveReady(u'C'));
    // Caught by hand because EXPECT_THROW would check the type but not the message.
    try {
        DriveReady(u'1');
        ADD_FAILURE() << "no error for a digit";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.message(), "Geen geldig station ID");
    }
    SettingsStore::setFile(QString());
    EXPECT_EQ(ShortPathName("/a b/c"), "/a b/c");
}

} // namespace
