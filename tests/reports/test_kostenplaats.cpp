// The cost-centre report: BedragDC, account subtotals and cost-centre totals in both layouts.
#include "dialogs/selectieframe_regels.h"
#include "fixture.h"
#include "reports/afdkplrek_regels.h"

#include <gtest/gtest.h>

using namespace rix::reports;
using namespace rix::dialogs;
using rix::db::CompareOp;
using rix::report::PageDocument;
using rix::sys::Money;

// Only "D" keeps the sign. An empty side is treated like credit, so 5 becomes -5.
TEST(KostenplaatsRegels, DebitPositiveEverythingElseNegative)
{
    EXPECT_EQ(BedragDC("D", Money::fromInt(5)), Money::fromInt(5));
    EXPECT_EQ(BedragDC("C", Money::fromInt(5)), Money::fromInt(-5));
    EXPECT_EQ(BedragDC("", Money::fromInt(5)), Money::fromInt(-5));
}

// Mutations that mostly pass the filter of standaard(), next to some that must fall out of it. The
// odd amounts 999, 888 and 1 make a wrongly included row visible in the totals.
class KostenplaatsTest : public RapportTest
{
protected:
    void SetUp() override
    {
        RapportTest::SetUp();
        seed->kostenplaats(1, "Kantine").kostenplaats(2, "Werkplaats");
        seed->grootboek("4000", "Lonen").grootboek("4100", "Huur");
        const QDate d(2026, 6, 15);
        // Half a cent here and in the next row: together exactly 100,01, but 100,02 if the amounts
        // were rounded before adding.
        mut("4000", d, "D", 100.005, {10, 2026, 6}, {{"Kostenplaats", 1}});
        mut("4000", d, "D", 0.005, {10, 2026, 6}, {{"Kostenplaats", 1}});
        mut("4100", d, "C", 30, {10, 2026, 6}, {{"Kostenplaats", 1}});
        // This row and the next cancel out. Cost centre 2 must still be printed, with a subtotal
        // and a total of 0,00.
        mut("4000", d, "D", 50, {10, 2026, 6}, {{"Kostenplaats", 2}});
        mut("4000", d, "C", 50, {10, 2026, 6}, {{"Kostenplaats", 2}});
        // Falls below the lower bound of 1 in the filter, so cost centre 0 is not reported.
        mut("4000", d, "D", 999, {10, 2026, 6}, {{"Kostenplaats", 0}});
        mut("4000", d, "D", 888, {10, 2026, 6});                      // no cost centre
        mut("4000", d, "D", 7, {10, 2026, 6}, {{"Kostenplaats", 3}}); // not in the table
        // One day before the selected date; included, it would raise the first subtotal to 101,01.
        mut("4000", QDate(2026, 6, 14), "D", 1, {10, 2026, 6}, {{"Kostenplaats", 1}});
    }
    // The defaults of the form: cost centres from 1, today's mutations.
    BereikFilter standaard()
    {
        // The bounds are inclusive and passed as text, the dates in day-month-year order. Equal
        // dates select a single day.
        BereikFilter f;
        f.voegToe("Boekstukdatum", CompareOp::Ge, VeldSoort::Datum, "15-06-2026");
        f.voegToe("Boekstukdatum", CompareOp::Le, VeldSoort::Datum, "15-06-2026");
        f.voegToe("Kostenplaats", CompareOp::Ge, VeldSoort::Geheel, "1");
        f.voegToe("Kostenplaats", CompareOp::Le, VeldSoort::Geheel, "99999999");
        return f;
    }
    // Runs the report over the same filter in either layout, so that differences between two
    // results come from the layout alone.
    PageDocument rapport(bool uitgebreid)
    {
        return KostenplaatsRapport(db(), standaard(), {BedrijfKop(), "juni", QDate(2026, 6, 15)},
                                   uitgebreid);
    }
};

TEST_F(KostenplaatsTest, BothLayoutsGiveTheSameTotals)
{
    const PageDocument kort = rapport(false);
    const PageDocument lang = rapport(true);
    ASSERT_EQ(kort.pageCount(), 1);
    for (const PageDocument* d : {&kort, &lang}) {
        EXPECT_EQ(teksten(*d, "Kostenplaats"), (QStringList{"1", "2", "3"}));
        // Cost centre 3 has mutations but no row in the table: its number and totals are printed,
        // its description is missing, hence two names for three numbers.
        EXPECT_EQ(teksten(*d, "KostenplaatsOmschrijving"), (QStringList{"Kantine", "Werkplaats"}));
        // One subtotal per account within a cost centre: 4000 and 4100 under 1, then 4000 under 2
        // and again under 3. The first two add up to the total 70,01.
        EXPECT_EQ(teksten(*d, "Subtotaal"), (QStringList{"100,01", "-30,00", "0,00", "7,00"}));
        EXPECT_EQ(teksten(*d, "Totaal"), (QStringList{"70,01", "0,00", "7,00"}));
        EXPECT_TRUE(d->pages[0].findText("**  Kostenplaatsoverzicht  **"));
        EXPECT_TRUE(d->pages[0].findText("Bedrijf  1  Proefbedrijf BV"));
        EXPECT_TRUE(d->pages[0].findText("Periode juni"));
        EXPECT_TRUE(d->pages[0].findText("Bladnr 1"));
    }
    // The short form prints one line per account, the full form every mutation.
    EXPECT_EQ(teksten(kort, "Rekeningnummer"), (QStringList{"4000", "4100", "4000", "4000"}));
    EXPECT_EQ(teksten(kort, "RekeningOmschrijving"),
              (QStringList{"Lonen", "Huur", "Lonen", "Lonen"}));
    EXPECT_TRUE(teksten(kort, "BedragDC").isEmpty());
    // Rounding happens per printed line, so 100,01 and 0,01 stand above a subtotal of 100,01.
    EXPECT_EQ(teksten(lang, "BedragDC"),
              (QStringList{"100,01", "0,01", "-30,00", "50,00", "-50,00", "7,00"}));
    EXPECT_EQ(teksten(lang, "SubtotaalLabel").size(), 4);
    EXPECT_TRUE(lang.pages[0].findText("Boekjaar Periode"));
    EXPECT_FALSE(kort.pages[0].findText("Boekjaar Periode"));
}
