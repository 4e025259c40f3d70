// The measure rules of the made-to-measure lines, straight from a table of cases.
#include "clients/offers/hostredm_regels.h"

#include <gtest/gtest.h>

using namespace rix::clients::offers;

TEST(Hostrelmaten, UpRaisesUnlessTheFractionIsBelowATenth)
{
    struct Geval {
        double x;
        long double verwacht;
    };
    // Adding 0.9 and cutting the decimals gives these values: 120.05 becomes 120.95 and so 120,
    // 120.2 becomes 121.1 and so 121. The cut goes towards zero, so a whole negative measure moves
    // too: -50 becomes -49.1 and then -49.
    for (const Geval& g : {Geval{120.05, 120},
                           {120.5, 121},
                           {120, 120},
                           {120.1, 120},
                           {120.2, 121},
                           {99.1, 99},
                           {0.1, 1},
                           {-50, -49}})
        EXPECT_EQ(up(g.x), g.verwacht) << g.x;
    // The stored 120.1 lies just below it: in double the sum rounds to 121.
    EXPECT_EQ(std::trunc(120.1 + 0.9), 121);
}

TEST(Hostrelmaten, AreaInWholeSquareDecimetresWithAMinimum)
{
    struct Geval {
        double lengte, breedte, oppervlak;
    };
    // Both sides are raised first: 120.5 x 80 counts as 121 x 80 = 9680 cm2, or 96.8 dm2, which
    // goes up to 97. So does 96.1 in the last case. Below 0.1 m2 the minimum applies, even for a
    // negative length, but a side of 0 gives 0.
    for (const Geval& g : {Geval{120.05, 80, 0.96},
                           {120.5, 80, 0.97},
                           {10, 5, 0.1},
                           {0, 80, 0},
                           {80, 0, 0},
                           {-50, 80, 0.1},
                           {120.1, 100, 1.20},
                           {31, 310, 0.97}})
        EXPECT_DOUBLE_EQ(BerekenOppervlak(g.lengte, g.breedte), g.oppervlak)
            << g.lengte << " x " << g.breedte;
}

TEST(Hostrelmaten, LineAmountByPriceUnit)
{
    struct Geval {
        const char* eenheid;
        double lengte, breedte, dikte, aantal, prijs, korting, bedrag;
    };
    // Measures are in centimetres: 250.5 is raised to 251, so 2.51 x 3 x 10 less 10% is 67.77.
    // Units are matched without regard to case; kg, Stuks and an empty unit ignore the measures.
    for (const Geval& g : {
             Geval{"m1", 250.05, 0, 0, 3, 10, 10, 67.50},
             {"m1", 250.5, 0, 0, 3, 10, 10, 67.77},
             {"LENGTE", 250.5, 0, 0, 1, 100, 0, 251},
             {"M1", -20, 0, 0, 1, 100, 0, -20}, // a negative length is not raised
             {"m2", 120.5, 80, 0, 2, 50, 0, 97},
             {"M2", 0, 80, 0, 2, 50, 0, 0},
             {"m3", 100, 100, 3, 1, 1, 0, 0.03},
             {"1000 stuks", 0, 0, 0, 2500, 40, 0, 100},
             {"kg", 120.5, 80, 3, 4, 2.5, 0, 10},
             {"Stuks", 0, 0, 0, 3, 7, 50, 10.5},
             {"", 0, 0, 0, 2, 5, 0, 10},
         })
        EXPECT_NEAR(BerekenRegelBedrag(g.eenheid, g.lengte, g.breedte, g.dikte, g.aantal, g.prijs,
                                       g.korting),
                    g.bedrag, 1e-9)
            << g.eenheid << " " << g.lengte;
}

TEST(Hostrelmaten, PriceUnitLettersAndQuantityText)
{
    // Case does not matter here either, and 'm' stands for m2, not m1. An unlisted letter or a
    // blank gives an empty text.
    const std::pair<QChar, const char*> letters[] = {
        {'1', "m1"}, {'l', "m1"},    {'2', "m2"},     {'m', "m2"}, {'3', "m3"}, {'d', "1000 stuks"},
        {'K', "kg"}, {'s', "Stuks"}, {'U', "Manuur"}, {'4', ""},   {' ', ""}};
    for (const auto& [letter, tekst] : letters)
        EXPECT_EQ(PrijsEenheidTekst(letter), QString::fromUtf8(tekst)) << letter.toLatin1();

    // Whole quantities show no decimals and no thousands separator, others two decimals after a
    // comma.
    EXPECT_EQ(AantalTekst(12.0), "12");
    EXPECT_EQ(AantalTekst(2.5), "2,50");
    EXPECT_EQ(AantalTekst(-3.0), "-3");
    EXPECT_EQ(AantalTekst(1234.0), "1234");
    EXPECT_EQ(AantalTekst(QVariant()), "");
}
