// The ledger cards: totals, pages per account, carried totals.
#include "dialogs/selectieframe_regels.h"
#include "fixture.h"
#include "reports/afdgbk_regels.h"

#include <gtest/gtest.h>

using namespace rix::reports;
using namespace rix::dialogs;
using rix::report::Page;
using rix::report::PageDocument;
using rix::sys::Money;

// Tests the counting rules on KaartTotalen directly, without a database. Debit less credit gives
// the balance: 200 less 50 is "150,00D", 10 less 10,50 is "0,50C", and zero falls on the debit
// side. A type other than D or C leaves the balance alone.
TEST(KaartRegels, OnlyDebitAndCreditSidesCountAndTheBalanceCarriesItsSide)
{
    struct Geval {
        QList<std::pair<const char*, double>> mutaties;
        const char* saldo;
    };
    for (const Geval& g :
         {Geval{{{"D", 200}, {"C", 50}}, "150,00D"}, Geval{{{"D", 10}, {"C", 10.5}}, "0,50C"},
          Geval{{{"D", 10}, {"C", 10}}, "0,00D"}, Geval{{{"D", 10}, {"X", 99}}, "10,00D"}}) {
        // Totals accumulate in the object, so each case needs a new one.
        KaartTotalen t;
        for (const auto& [type, bedrag] : g.mutaties)
            t.tel(type, Money::fromDouble(bedrag), QVariant());
        EXPECT_EQ(t.saldo().trimmed(), g.saldo);
        EXPECT_EQ(t.saldo().size(), 13); // "%12.2f" and the side
    }
    KaartTotalen t;
    // An empty QVariant stands for a mutation without a quantity and adds nothing: 2,5 and 1,0
    // make 3,5.
    t.tel("D", Money::fromInt(1), 2.5);
    t.tel("X", Money::fromInt(1), 1.0); // no amount, but its quantity counts
    t.tel("C", Money::fromInt(1), QVariant());
    EXPECT_EQ(t.aantal, Money::fromDouble(3.5));
    EXPECT_EQ(KaartBedrag(Money::fromInt(0)), "        0,00");
}

// Runs the ledger card report with an empty range filter, so the cards cover everything the test
// has seeded.
class GrootboekkaartenTest : public RapportTest
{
protected:
    // The period is only a text for the page head here. Left empty it prints as "00"; given as "3"
    // it prints unchanged.
    PageDocument rapport(const QString& periode = {}, bool zendNummer = false)
    {
        return GrootboekkaartenRapport(db(), {}, {BedrijfKop(), periode, zendNummer});
    }
};

TEST_F(GrootboekkaartenTest, AThreePageAccountCarriesItsTotalsAndTheNextStartsAtBladOne)
{
    seed->grootboek("1100", "Kas").grootboek("8000", "Omzet");
    // Even rows are debit and odd rows credit, with amounts going round 10, 11, 12. That makes 55
    // rows a side, 604,00 debit and 605,00 credit. Each row has quantity 1, hence the quantity
    // total of 110,00.
    for (int i = 0; i < 110; ++i)
        mut("1100", QDate(2026, 1, 1).addDays(i), i % 2 ? "C" : "D", 10 + i % 3, {10, 2026, 1},
            {{"Aantal", 1.0}});
    mut("8000", QDate(2026, 2, 1), "C", 75, {10, 2026, 2}, {{"BTWKode", 0}});
    const PageDocument d = rapport();
    ASSERT_GE(d.pageCount(), 4);
    // The single mutation of 8000 fills one page at the end; all the pages before it belong to
    // 1100.
    const int kas = d.pageCount() - 1; // pages of 1100
    ASSERT_GE(kas, 3);
    // Page heads: account and page within the account.
    for (int i = 0; i < kas; ++i) {
        EXPECT_EQ(teksten(d.pages[i], "RekNummer"), QStringList{"1100"}) << i;
        EXPECT_EQ(teksten(d.pages[i], "Blad"), QStringList{QStringLiteral("Blad %1").arg(i + 1)});
        // The three labels depend on the page's place within the account: brought forward on every
        // page but the first, carried forward on every page but the last, and the balance on the
        // last alone.
        EXPECT_EQ(teksten(d.pages[i], "TransportLabel").size(), i == 0 ? 0 : 1) << i;
        EXPECT_EQ(teksten(d.pages[i], "TransporterenLabel").size(), i + 1 < kas ? 1 : 0) << i;
        EXPECT_EQ(teksten(d.pages[i], "SaldoLabel").size(), i + 1 < kas ? 0 : 1) << i;
    }
    // What one page carries away, the next brings along.
    for (int i = 0; i + 1 < kas; ++i) {
        // Neighbouring pages are compared with each other instead of with fixed amounts, so the
        // test does not depend on how many lines fit on a page.
        EXPECT_EQ(teksten(d.pages[i], "TransporterenDebet"),
                  teksten(d.pages[i + 1], "TransportDebet"));
        EXPECT_EQ(teksten(d.pages[i], "TransporterenCredit"),
                  teksten(d.pages[i + 1], "TransportCredit"));
    }
    // Sums: 55 debit rows of 10/12/11 ... computed the same way as the report adds them.
    Money debet, credit;
    for (int i = 0; i < 110; ++i)
        (i % 2 ? credit : debet) += Money::fromInt(10 + i % 3);
    const Page& laatsteKas = d.pages[kas - 1];
    EXPECT_EQ(teksten(laatsteKas, "DebetTotaal"), QStringList{debet.toString(2)});
    EXPECT_EQ(teksten(laatsteKas, "CreditTotaal"), QStringList{credit.toString(2)});
    EXPECT_EQ(teksten(laatsteKas, "AantalTotaal"), QStringList{"110,00"});
    EXPECT_EQ(teksten(laatsteKas, "Periode"), QStringList{"00"});
    // The next account on a new page, "Blad 1", without carried totals.
    const Page& omzet = d.pages[kas];
    EXPECT_EQ(teksten(omzet, "RekNummer"), QStringList{"8000"});
    EXPECT_EQ(teksten(omzet, "RekOmschrijving"), QStringList{"Omzet"});
    EXPECT_EQ(teksten(omzet, "Blad"), QStringList{"Blad 1"});
    EXPECT_TRUE(teksten(omzet, "TransportLabel").isEmpty());
    EXPECT_TRUE(teksten(omzet, "TransporterenLabel").isEmpty());
    EXPECT_EQ(teksten(omzet, "Saldo"), QStringList{"75,00C"});
    EXPECT_TRUE(teksten(omzet, "DebetTotaal").isEmpty()); // "0,00" prints nothing
    EXPECT_EQ(teksten(omzet, "Credit"), QStringList{"75,00"});
    // The mutation was stored with VAT code 0, which prints as blank.
    EXPECT_TRUE(teksten(omzet, "BTWKode").isEmpty());
    EXPECT_TRUE(teksten(omzet, "Aantal").isEmpty());
}

TEST_F(GrootboekkaartenTest, LinesSidesPeriodTextAndShipmentNumbers)
{
    seed->grootboek("1100", "Kas");
    mut("1100", QDate(2026, 3, 1), "D", 40, {10, 2026, 3},
        {{"Boeksoort", "MEM"}, {"Omschrijving", "Storting"}, {"BTWKode", 2}, {"Aantal", 3.0}});
    mut("1100", QDate(2026, 3, 2), "C", 40, {10, 2026, 3}, {{"Aantal", 0.0}});
    // A side that is neither D nor C still gets its line with the date, but adds to neither
    // column, so the balance stays 40,00 less 40,00.
    mut("1100", QDate(2026, 3, 3), "?", 99);
    PageDocument d = rapport("3");
    ASSERT_EQ(d.pageCount(), 1);
    const Page& p = d.pages[0];
    EXPECT_TRUE(p.findText("Bedrijf  1  Proefbedrijf BV"));
    EXPECT_EQ(teksten(p, "Boekstukdatum"), (QStringList{"01-03-2026", "02-03-2026", "03-03-2026"}));
    EXPECT_EQ(teksten(p, "Debet"), QStringList{"40,00"});
    EXPECT_EQ(teksten(p, "Credit"), QStringList{"40,00"}); // the "?" line carries no amount
    EXPECT_EQ(teksten(p, "BTWKode"), QStringList{"2"});
    // The second line has a stored quantity of 0 and the third has none; neither prints one.
    EXPECT_EQ(teksten(p, "Aantal"), QStringList{"3,00"});
    EXPECT_EQ(teksten(p, "Periode"), QStringList{"3"});
    EXPECT_EQ(teksten(p, "Saldo"), QStringList{"0,00D"});
    EXPECT_TRUE(p.findText("Aantal"));

    d = rapport({}, true);
    const Page& z = d.pages[0];
    EXPECT_TRUE(z.findText("Zend. Nr."));
    // With shipment numbers the quantity column holds a number, so 3,00 becomes "3" and no total
    // is printed under it.
    EXPECT_EQ(teksten(z, "Aantal").value(0), "3");
    EXPECT_TRUE(teksten(z, "AantalTotaal").isEmpty());
}

TEST_F(GrootboekkaartenTest, NoMutationsNoPage)
{
    // With no mutations the report is an empty document, not a page with headings alone.
    EXPECT_TRUE(rapport().isEmpty());
}
