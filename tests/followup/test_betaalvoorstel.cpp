/*
 * Pins down the arithmetic of a payment proposal with direct calls on fixed amounts.
 */
#include "followup/selbetcred_regels.h"

#include <gtest/gtest.h>

using namespace rix::followup;
using rix::sys::Money;

// The rest is the invoice minus what is paid minus what is in transit, so 1000 - 400 - 300 = 300.
// A rest of exactly 0 stays out of the proposal, while the negative rest of an overpaid invoice,
// 100 - 120 = -20, still goes in.
TEST(BetaalVoorstel, RestOfAPartlyPaidInvoice)
{
    const struct {
        double bedr, betaald, onderweg, rest;
        bool voorgesteld;
    } gevallen[] = {
        {1000, 400, 300, 300, true}, // 200 + 100 in transit
        {1000, 600, 400, 0, false},
        {1000, 0, 0, 1000, true},
        {100, 120, 0, -20, true}, // overpaid
    };
    for (const auto& g : gevallen) {
        const Money b = Money::fromDouble(g.bedr), p = Money::fromDouble(g.betaald),
                    o = Money::fromDouble(g.onderweg);
        EXPECT_EQ(TeBetalenValuta(b, p, o), Money::fromDouble(g.rest)) << g.bedr << g.betaald;
        EXPECT_EQ(InBetaalVoorstel(b, p, o), g.voorgesteld) << g.bedr << g.betaald;
    }
}

TEST(BetaalVoorstel, PaymentAmountAndGiroAccount)
{
    // A rate of 0 leaves the amount as it is, and a unit of 0 counts as 1. With a unit of 100 the
    // rate holds per hundred: 100 * 2.2 / 100 = 2.20.
    EXPECT_EQ(BedragBetaling(Money::fromInt(100), 1.5, 0), Money::fromInt(150));
    EXPECT_EQ(BedragBetaling(Money::fromInt(100), 0, 0), Money::fromInt(100));
    EXPECT_EQ(BedragBetaling(Money::fromInt(100), 2.2, 100), *Money::parse(u"2,2"));
    // A zero or blank account means there is none and gives empty text, not a lone P.
    EXPECT_TRUE(PostbankRekening(QStringLiteral("0")).isEmpty());
    EXPECT_TRUE(PostbankRekening(QStringLiteral("  ")).isEmpty());
    EXPECT_EQ(PostbankRekening(QStringLiteral("1234567")), QStringLiteral("P1234567"));
}
