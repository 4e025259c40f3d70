// The week number of the calendar and the document-date completion.
#include "dialogs/seldatum_regels.h"

#include <gtest/gtest.h>

namespace
{

// The table sits on the year ends, where ISO weeks and calendar years part. 2009-12-28 is in ISO
// week 53 and 2010-01-01 to 2010-01-03 still belong to it; for those days the answer is 1, not 53.
TEST(WeekNummer, FollowsIsoWithinWeeksOneTo52AndShowsOneOtherwise)
{
    struct Case {
        QDate date;
        int week;
    } cases[] = {
        {QDate(2007, 1, 1), 1},   // a Monday
        {QDate(2007, 12, 31), 1}, // a Monday in next year's ISO week 1
        {QDate(2009, 12, 28), 1}, // ISO week 53
        {QDate(2010, 1, 1), 1},   // a Friday: ISO puts it in 2009's week 53
        {QDate(2010, 1, 4), 1},    {QDate(2010, 1, 11), 2},
        {QDate(2010, 1, 3), 1}, // a Sunday, still before week 1
        {QDate(2010, 12, 26), 51}, {QDate(2010, 12, 27), 52},
        {QDate(2008, 2, 29), 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rix::dialogs::WeekNummer(c.date), c.week)
            << c.date.toString(Qt::ISODate).toStdString();
}

TEST(WeekNummer, MatchesIsoWeeksOneTo52OverManyYears)
{
    for (QDate d(1990, 1, 1); d < QDate(2040, 1, 1); d = d.addDays(1)) {
        int isoYear = 0;
        const int iso = d.weekNumber(&isoYear);
        // An ISO week counts only if it belongs to the date's own year and is at most 52.
        // 2012-01-01 is a Sunday in week 52 of 2011, so the years differ and 1 is expected,
        // although 52 itself is in range.
        const int expected = (isoYear == d.year() && iso <= 52) ? iso : 1;
        ASSERT_EQ(rix::dialogs::WeekNummer(d), expected) << d.toString(Qt::ISODate).toStdString();
    }
}

TEST(BoekstukdatumRegel, LeavingTheEditCompletesAndChecks)
{
    using U = rix::dialogs::BoekstukdatumRegel::Uitkomst;
    // The texts keep ten positions, with blanks where nothing was typed. A year is filled in once
    // the month holds something: "12-0 -    " gets 2026 and is still refused, while "1 -  -    "
    // stays as it was. A year without day and month counts as empty.
    struct Case {
        const char* typed;
        const char* after;
        U outcome;
    } cases[] = {
        {"12-03-    ", "12-03-2026", U::Geldig}, // the digits 1, 2, 0, 3
        {"12-03-2006", "12-03-2006", U::Geldig},
        {"12-  -    ", "12-  -    ", U::Ongeldig}, // the day alone
        {"  -03-    ", "  -03-2026", U::Ongeldig},
        {"31-02-2006", "31-02-2006", U::Ongeldig},
        {"29-02-2026", "29-02-2026", U::Ongeldig},
        {"  -  -    ", "  -  -    ", U::Leeg},
        {"  -  -2006", "  -  -2006", U::Leeg},
        {"1 -3 -2006", "1 -3 -2006", U::Geldig},
        {"1 -  -    ", "1 -  -    ", U::Ongeldig},
        {"12-0 -    ", "12-0 -2026", U::Ongeldig},
    };
    for (const Case& c : cases) {
        // verlaat changes its argument in place, so each case gets its own string, and outcome and
        // text are both checked.
        QString text = QString::fromLatin1(c.typed);
        EXPECT_EQ(rix::dialogs::BoekstukdatumRegel::verlaat(text, 2026), c.outcome) << c.typed;
        EXPECT_EQ(text, QString::fromLatin1(c.after)) << c.typed;
    }
}

// A whole day, month and four-digit year that is no date is named; anything else is the
// field's plain refusal.
TEST(DatumWeigering, NamesAWholeDateThatIsNoDate)
{
    // The fallback also covers a two-digit year, since only a complete day, month and year can be
    // named.
    const QString ongeldig = QStringLiteral("Ongeldige waarde voor dit veld.");
    const struct {
        const char* tekst;
        QString melding;
    } cases[] = {
        {"31-02-2026", QStringLiteral("'31-02-2026' is geen geldige datum")},
        {"29-02-2025", QStringLiteral("'29-02-2025' is geen geldige datum")},
        {"00-13-2026", QStringLiteral("'00-13-2026' is geen geldige datum")},
        {"31-02-26  ", ongeldig},
        {"12-  -    ", ongeldig},
        {"aa-bb-cccc", ongeldig},
        {"  -  -    ", ongeldig},
        {"29-02-2024", ongeldig}, // a date: nothing to name
    };
    for (const auto& c : cases)
        EXPECT_EQ(rix::dialogs::DatumWeigering(QString::fromLatin1(c.tekst)), c.melding) << c.tekst;
}

TEST(BoekstukdatumRegel, NothingTypedIsOnlyTheSeparators)
{
    EXPECT_TRUE(rix::dialogs::BoekstukdatumRegel::nietsIngevoerd(
        QString::fromLatin1(rix::dialogs::BoekstukdatumRegel::LegeTekst)));
    EXPECT_TRUE(rix::dialogs::BoekstukdatumRegel::nietsIngevoerd(QString()));
    EXPECT_FALSE(rix::dialogs::BoekstukdatumRegel::nietsIngevoerd(QStringLiteral("1 -  -    ")));
    // A year alone is something typed here, although verlaat answers Leeg for the same text.
    EXPECT_FALSE(rix::dialogs::BoekstukdatumRegel::nietsIngevoerd(QStringLiteral("  -  -2006")));
}

} // namespace
