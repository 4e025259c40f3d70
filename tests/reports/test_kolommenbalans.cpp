// The column balance: the pairs by account kind and the result line.
#include "dialogs/selectieframe_regels.h"
#include "fixture.h"
#include "reports/afdkolom_regels.h"

#include <gtest/gtest.h>

using namespace rix::reports;
using namespace rix::dialogs;
using rix::report::Page;
using rix::sys::Money;

namespace
{

// Builds amounts from whole cents, so 2550 is 25,50 and no floating-point rounding enters the
// expected values.
Money c(qint64 centen)
{
    return Money::fromCents(centen);
}

} // namespace

// Case and surrounding blanks do not matter, but the whole text must match: "Winst" alone gives no
// kind, and neither does an empty text.
TEST(KolommenRegels, AccountKindIgnoresCaseAndBlanks)
{
    struct Geval {
        const char* tekst;
        RekeningSoort soort;
    };
    for (const Geval& g :
         {Geval{"Winst & Verlies", RekeningSoort::WinstEnVerlies},
          Geval{" winst & verlies ", RekeningSoort::WinstEnVerlies},
          Geval{"BALANS", RekeningSoort::Balans}, Geval{"Balans ", RekeningSoort::Balans},
          Geval{"", RekeningSoort::Geen}, Geval{"Winst", RekeningSoort::Geen}})
        EXPECT_EQ(SoortVan(g.tekst), g.soort) << g.tekst;
}

TEST(KolommenRegels, PairsFollowTheKindAndTheResultLineBalancesThem)
{
    // Each row has a debit and a credit total in cents. The kinds are spelled in different ways to
    // show that the placing goes through the same tolerant reading as above.
    const QList<SaldiRekening> rekeningen = {
        {"0100", "Gebouwen", "Balans", c(100000), c(0)},
        {"1100", "Kas", " balans ", c(2550), c(0)},
        {"1600", "Crediteuren", "Balans", c(0), c(30000)},
        {"4000", "Kosten", "Winst & Verlies", c(12000), c(0)},
        {"8000", "Omzet", "winst & verlies", c(0), c(200000)},
        {"9000", "Memo", "", c(777), c(0)},
    };
    const QList<BalansRegel> regels = KolommenbalansRegels(rekeningen);
    ASSERT_EQ(regels.size(), 6);
    // Writes the six places as one string: debit and credit of the trial balance, then of profit
    // and loss, then of the balance. A dash marks a place without an amount, which is different
    // from a place holding zero.
    auto plaatsen = [](const BalansRegel& r) {
        QStringList l;
        for (const auto& b : r.bedragen)
            l << (b ? b->toString(2) : QStringLiteral("-"));
        return l.join(u' ');
    };
    EXPECT_EQ(plaatsen(regels[0]), "1000,00 - - - 1000,00 -");
    EXPECT_EQ(plaatsen(regels[1]), "25,50 - - - 25,50 -");
    EXPECT_EQ(plaatsen(regels[2]), "- 300,00 - - - 300,00");
    EXPECT_EQ(plaatsen(regels[3]), "120,00 - 120,00 - - -");
    EXPECT_EQ(plaatsen(regels[4]), "- 2000,00 - 2000,00 - -");
    EXPECT_EQ(plaatsen(regels[5]), "7,77 - - - - -"); // no kind: only the trial balance pair

    // The totals per place are 1153,27 and 2300,00, then 120,00 and 2000,00, then 1025,50 and
    // 300,00. The result line uses only the last two pairs.
    const QList<Money> generaal = Totalen(regels, 6);
    // Profit and loss: 120 debit - 2000 credit < 0 -> 1880 in "Debet"; balance: 1025,50 - 300
    // >= 0 -> 725,50 in "Credit".
    const auto resultaat = ResultaatRegel(generaal);
    // The result line leaves the trial balance pair empty and fills one place in each of the other
    // pairs, on the side that falls short: 120 + 1880 = 2000 and 300 + 725,50 = 1025,50.
    EXPECT_FALSE(resultaat[0] || resultaat[1] || resultaat[3] || resultaat[4]);
    EXPECT_EQ(*resultaat[2], c(188000));
    EXPECT_EQ(*resultaat[5], c(72550));
    // Without profit-and-loss accounts the whole difference lands in "Balans"; an equal pair
    // puts 0,00 (printed blank) in its "Credit" place.
    const auto alleenBalans =
        ResultaatRegel(Totalen(KolommenbalansRegels({rekeningen[0], rekeningen[2]}), 6));
    // The place holds a real zero and is not empty, since a difference of exactly 0 follows the >=
    // 0 branch to the credit side.
    EXPECT_EQ(*alleenBalans[3], Money());
    EXPECT_EQ(*alleenBalans[5], c(70000));
}

// Adds nothing to the base fixture; it only gives the document test a suite name of its own.
class KolommenbalansTest : public RapportTest
{
};

TEST_F(KolommenbalansTest, DocumentShowsSixPlacesResultLineAndBalancedGeneralTotals)
{
    seed->balansrekening("1100", "Kas").grootboek("8000", "Omzet");
    // The empty kind overrides the default of the seeded account, so 9000 shows up in the trial
    // balance only.
    seed->grootboek("9000", "Memo", {{"Balanswinstverlies", ""}});
    mut("1100", QDate(2026, 3, 1), "D", 121);
    mut("8000", QDate(2026, 3, 1), "C", 100);
    mut("9000", QDate(2026, 3, 1), "D", 5);
    // The empty filter selects the three mutations above without any limit on year or period.
    const auto doc = KolommenbalansRapport(SaldiPerRekening(db(), {}),
                                           {BedrijfKop(), "2026", QDate(2026, 6, 15)});
    ASSERT_EQ(doc.pageCount(), 1);
    const Page& p = doc.pages[0];
    EXPECT_TRUE(p.findText("Bedrijf  1  Proefbedrijf BV"));
    EXPECT_TRUE(p.findText("**** Kolommenbalans ****"));
    EXPECT_TRUE(p.findText("Verlies en winst"));
    EXPECT_TRUE(p.findText("posten"));
    EXPECT_EQ(teksten(p, "Debet1"), (QStringList{"121,00", "5,00"}));
    EXPECT_EQ(teksten(p, "Credit1"), (QStringList{"100,00"}));
    EXPECT_EQ(teksten(p, "Credit2"), (QStringList{"100,00"})); // 8000 in "Verlies en winst"
    EXPECT_EQ(teksten(p, "Debet3"), (QStringList{"121,00"}));  // 1100 in "Balans"
    EXPECT_TRUE(teksten(p, "Debet2").isEmpty());               // 9000 has no kind
    EXPECT_TRUE(p.findText("Saldo v. en w."));
    // Profit and loss has 0 debit against 100 credit, so the 100 goes to the debit side; the
    // balance has 121 debit, so its 121 goes to the credit side.
    EXPECT_EQ(teksten(p, "ResultaatDebet2"), (QStringList{"100,00"}));
    EXPECT_EQ(teksten(p, "ResultaatCredit3"), (QStringList{"121,00"}));
    // The general totals carry a T behind the amount. In the first pair this is simply 121 + 5.
    EXPECT_EQ(teksten(p, "GeneraalDebet1"), (QStringList{"126,00T"}));
    // The result line is included in these totals. Without it the debit side would be 0 against
    // 100, and the two sides of the pair would not agree.
    EXPECT_EQ(teksten(p, "GeneraalDebet2"), (QStringList{"100,00T"}));
    EXPECT_EQ(teksten(p, "GeneraalCredit2"), (QStringList{"100,00T"}));
    EXPECT_EQ(teksten(p, "GeneraalDebet3"), (QStringList{"121,00T"}));
    EXPECT_EQ(teksten(p, "GeneraalCredit3"), (QStringList{"121,00T"}));
}
