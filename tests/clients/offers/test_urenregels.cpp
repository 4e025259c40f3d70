// The hours query's filter, index and proposed week, straight from tables of cases, and the
// filter run against stored hours on the engine.
#include "clients/offers/ovruren_regels.h"
#include "fixture.h"
#include "platform/db/table.h"

using namespace rix::clients::offers;
using S = UrenSoortOverzicht;

namespace
{
// Name lookup handed to UrenFilter, so the cases need no stored employees. It knows one name in
// any case of letters, and an empty result means unknown.
std::optional<int> kodeVan(const QString& naam)
{
    if (naam.compare(QStringLiteral("piet"), Qt::CaseInsensitive) == 0)
        return 12;
    return std::nullopt;
}
} // namespace

TEST(UrenRegels, TheWeekBeforeTodayRunsMondayToSunday)
{
    const QDate maandag(2026, 12, 7), zondag(2026, 12, 13);
    // Monday, Wednesday and Sunday of one week all give 7 to 13 December; the Monday after, the
    // 21st, moves the result on by seven days.
    for (const QDate& vandaag : {QDate(2026, 12, 14), QDate(2026, 12, 16), QDate(2026, 12, 20)})
        EXPECT_EQ(VorigeWeek(vandaag), std::make_pair(maandag, zondag))
            << vandaag.toString().toStdString();
    EXPECT_EQ(VorigeWeek(QDate(2026, 12, 21)),
              std::make_pair(QDate(2026, 12, 14), QDate(2026, 12, 20)));
}

TEST(UrenRegels, IndexByKindAndOrder)
{
    EXPECT_EQ(UrenIndex(S::Ordernummer, true), "NummerAs");
    EXPECT_EQ(UrenIndex(S::Ordernummer, false), "NummerDes");
    EXPECT_EQ(UrenIndex(S::Werknemer, true), "ManNummerAs");
    EXPECT_EQ(UrenIndex(S::Datum, false), "DatumDes");
    EXPECT_EQ(UrenIndex(S::VrijInvullen, false), "AllIndex");
}

TEST(UrenRegels, OnlyAWholeOrderNumberOtherThanZeroCounts)
{
    // Spaces around a number are accepted, as " 17 " shows, but " 0 " still counts as no order
    // number.
    for (const char* t : {"", "0", " 0 ", "12a", "1.5", "-"})
        EXPECT_EQ(UrenOrdernummer(QString::fromLatin1(t)), std::nullopt) << t;
    EXPECT_EQ(UrenOrdernummer(" 17 "), 17);
}

using UrenFilterTest = HostrelTest;

TEST_F(UrenFilterTest, EachKindFiltersOnItsOwnCriteriaAndFreeJoinsThem)
{
    struct Rij {
        int nummer, man;
        QDate datum;
    };
    // Each single criterion matches three of these five rows, but a different three; only the
    // first row meets all of them.
    const Rij rijen[] = {{5, 12, {2026, 12, 8}},
                         {5, 7, {2026, 12, 8}},
                         {6, 12, {2026, 12, 1}},
                         {5, 12, {2026, 12, 14}},
                         {6, 7, {2026, 12, 10}}};
    for (const Rij& r : rijen)
        seed->rij("urenadm",
                  {{"Nummer", r.nummer}, {"Mannummer", r.man}, {"Datum", r.datum}, {"Uren", 1.0}});
    // The 14th lies one day past this period, so the fourth row drops out on date.
    const UrenCriteria c{"5", "PIET", {2026, 12, 7}, {2026, 12, 13}};
    struct Geval {
        S soort;
        UrenCriteria criteria;
        int aantal;
    };
    // Order 5 gives rows 1, 2 and 4, employee 12 gives 1, 3 and 4, the week gives 1, 2 and 5. A
    // zero or empty order number and an unknown name do not restrict, so all five remain.
    const Geval gevallen[] = {
        {S::Ordernummer, c, 3},
        {S::Ordernummer, {"0", "", {}, {}}, 5},
        {S::Ordernummer, {"", "", {}, {}}, 5},
        {S::Werknemer, c, 3},
        {S::Werknemer, {"", "Onbekend", {}, {}}, 5},
        {S::Datum, c, 3},
        {S::VrijInvullen, c, 1},
        {S::VrijInvullen, {"", "piet", {2026, 12, 1}, {2026, 12, 31}}, 3},
    };
    rix::db::Table uren(&db(), "urenadm");
    for (const Geval& g : gevallen) {
        // The table is reused, so it is closed before the index and filter change and opened again
        // to count under the new ones.
        uren.Close();
        uren.SetIndexName(UrenIndex(g.soort, true));
        uren.SetFilter(UrenFilter(g.soort, g.criteria, kodeVan));
        uren.SetFiltered(true);
        uren.Open();
        EXPECT_EQ(uren.RecordCount(), g.aantal)
            << int(g.soort) << " " << g.criteria.order.toStdString();
    }
}
