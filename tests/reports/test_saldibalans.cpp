// The trial balance: balances per account, totals of the printed amounts, the document.
#include "dialogs/selectieframe_regels.h"
#include "fixture.h"
#include "reports/afdsaldi_regels.h"
#include "support/overlap.h"

#include <gtest/gtest.h>

using namespace rix::reports;
using namespace rix::dialogs;
using rix::report::Page;
using rix::report::PageDocument;
using rix::sys::Money;

// Inputs are raw Money units, 100 to the cent, so a case can hold a fraction of a cent. Debit
// minus credit is rounded as one net amount that lands on one side, with the other at zero:
// 1000000 - 1234500 = -234500 raw, a credit of 2345 cents.
TEST(SaldiRegels, BalanceIsRoundedToCentsOnItsSide)
{
    // inDebet is checked apart from the amounts because a net of zero leaves both amounts at zero,
    // and they no longer tell the side.
    struct Geval {
        qint64 debetRaw, creditRaw;
        qint64 debetCent, creditCent;
        bool inDebet;
    };
    for (const Geval& g :
         {Geval{1250, 0, 13, 0, true},   // 0,125 -> 0,13
          Geval{0, 1250, 0, 13, false},  // half away from zero
          Geval{5000, 5000, 0, 0, true}, // cancelled out: debit 0
          Geval{1000000, 1234500, 0, 2345, false}, Geval{1234567891200, 0, 12345678912, 0, true}}) {
        const GedruktSaldo s = Afgedrukt(Money::fromRaw(g.debetRaw) - Money::fromRaw(g.creditRaw));
        EXPECT_EQ(s.debet, Money::fromCents(g.debetCent)) << g.debetRaw;
        EXPECT_EQ(s.credit, Money::fromCents(g.creditCent)) << g.debetRaw;
        EXPECT_EQ(s.inDebet, g.inDebet) << g.debetRaw;
    }
    // The subgroup is the first two characters of the account number and the rubriek the first
    // one. A number of one character is its own subgroup.
    EXPECT_EQ(Subgroep("1"), "1");
    EXPECT_EQ(Subgroep("1100"), "11");
    EXPECT_EQ(Rubriek("1100"), "1");
}

class SaldibalansTest : public RapportTest
{
protected:
    // Runs both stages: SaldiPerRekening sums the mutations that pass f, then SaldibalansRapport
    // lays the balances out. The default f has no clauses, so all mutations count. The period text
    // is only printed and does not follow from f.
    PageDocument rapport(const BereikFilter& f = {})
    {
        return SaldibalansRapport(SaldiPerRekening(db(), f),
                                  {BedrijfKop(true), "Q1 2026", QDate(2026, 6, 15)});
    }
};

// Three debits of 0,125 tell two ways of totalling apart. The exact sum is 0,375, which would
// print as 0,38; the printed amounts add up to 3 x 0,13 = 0,39, and that is what each level of
// total must show.
TEST_F(SaldibalansTest, TotalsAddThePrintedCentsAndGeneralTotalsCarryT)
{
    seed->grootboek("1100", "Kas").grootboek("1110", "Bank").grootboek("1120", "Giro");
    for (const char* r : {"1100", "1110", "1120"})
        mut(r, QDate(2026, 3, 1), "D", 0.125);
    const PageDocument d = rapport();
    // This has to be an ASSERT: without a page, pages[0] below would be out of range.
    ASSERT_EQ(d.pageCount(), 1);
    const Page& p = d.pages[0];
    EXPECT_EQ(teksten(p, "Rekeningnummer"), (QStringList{"1100", "1110", "1120"}));
    EXPECT_EQ(teksten(p, "Debet1"), (QStringList{"0,13", "0,13", "0,13"}));
    // Labels are compared character by character, with two blanks before the subgroup and none
    // before the rubriek.
    EXPECT_EQ(teksten(p, "SubgroepVoetLabel"), QStringList{"Totaal subgroep  11"});
    EXPECT_EQ(teksten(p, "SubgroepVoetDebet1"), QStringList{"0,39"});
    EXPECT_EQ(teksten(p, "RubriekVoetLabel"), QStringList{"Totaal rubriek1"});
    EXPECT_EQ(teksten(p, "RubriekVoetDebet1"), QStringList{"0,39"});
    EXPECT_EQ(teksten(p, "GeneraalDebet1"), QStringList{"0,39T"});
    EXPECT_TRUE(teksten(p, "GeneraalCredit1").isEmpty()); // "0,00T" prints nothing
    EXPECT_TRUE(p.findText("Bedrijf 1 Proefbedrijf BV"));
    EXPECT_TRUE(p.findText("**** Saldibalans ****"));
    EXPECT_TRUE(p.findText("Datum : 15-06-2026"));
    EXPECT_TRUE(p.findText("Periode : Q1 2026"));
    EXPECT_TRUE(p.findText("Journaalposten"));
    EXPECT_TRUE(p.findText("Pagina 1"));
}

TEST_F(SaldibalansTest, SidesUnknownAccountsCancelledAccountsAndOneCharacterSubgroups)
{
    // The accounts are added out of order and expected sorted by number, so the order cannot come
    // from insertion.
    seed->grootboek("1", "Een").grootboek("8000", "Omzet").grootboek("4000", "Kosten");
    mut("1", QDate(2026, 3, 1), "D", 100);
    mut("1", QDate(2026, 3, 1), "X", 30); // any side but "D" is credit
    mut("4000", QDate(2026, 3, 1), "D", 55.5);
    mut("4000", QDate(2026, 3, 2), "C", 55.5); // cancelled out
    mut("8000", QDate(2026, 3, 1), "C", 123456789.12);
    mut("9999", QDate(2026, 3, 1), "D", 1); // not a ledger account
    const PageDocument d = rapport();
    ASSERT_EQ(d.pageCount(), 1);
    const Page& p = d.pages[0];
    EXPECT_EQ(teksten(p, "Rekeningnummer"), (QStringList{"1", "4000", "8000", "9999"}));
    // 9999 is no ledger account: its line has no description.
    EXPECT_EQ(teksten(p, "Omschrijving"), (QStringList{"Een", "Kosten", "Omzet"}));
    // A zero amount prints no text, so this list is shorter than the list of accounts and its
    // positions do not match theirs. Account 1 nets 100 - 30 = 70.
    EXPECT_EQ(teksten(p, "Debet1"), (QStringList{"70,00", "1,00"})); // 4000 prints no amount
    EXPECT_EQ(teksten(p, "Credit1"), (QStringList{"123456789,12"}));
    EXPECT_EQ(teksten(p, "SubgroepVoetLabel"),
              (QStringList{"Totaal subgroep  1", "Totaal subgroep  40", "Totaal subgroep  80",
                           "Totaal subgroep  99"}));
    // Four subgroups have a label but only two a debit total: 40 nets to zero and 80 is in credit.
    EXPECT_EQ(teksten(p, "SubgroepVoetDebet1"), (QStringList{"70,00", "1,00"}));
    EXPECT_EQ(teksten(p, "GeneraalDebet1"), QStringList{"71,00T"});
    EXPECT_EQ(teksten(p, "GeneraalCredit1"), QStringList{"123456789,12T"});
}

TEST_F(SaldibalansTest, AnAccountsMutationsOverYearsPeriodsAndSidesMakeOneLineWithinTheRanges)
{
    // The sums are taken per year, period, account and side before they come together per
    // account: every part must land on the account's one line, and only the selected ones.
    seed->grootboek("1100", "Kas").grootboek("1200", "Bank");
    // Every row is dated 15 January of its year, so the period range can only work on the stored
    // period and not on the date.
    struct Rij {
        const char* rekening;
        int jaar, periode;
        const char* type;
        double bedrag;
    };
    // The two rows of 999,00 each miss one range, by period 13 and by year 2024. Either one
    // slipping through would change a sum visibly.
    for (const Rij& r : {Rij{"1100", 2025, 11, "D", 10.01}, Rij{"1100", 2025, 12, "C", 2.50},
                         Rij{"1100", 2026, 1, "D", 100.10}, Rij{"1100", 2026, 1, "C", 0.05},
                         Rij{"1100", 2026, 2, "", 7.00}, Rij{"1200", 2026, 2, "C", 40.00},
                         Rij{"1200", 2025, 12, "D", 15.00}, Rij{"1100", 2026, 13, "D", 999.00},
                         Rij{"1200", 2024, 12, "D", 999.00}})
        mut(r.rekening, QDate(r.jaar, 1, 15), r.type, r.bedrag, {10, r.jaar, r.periode});
    BereikFilter f;
    f.voegToe("Boekjaar", rix::db::CompareOp::Ge, VeldSoort::Geheel, "2025");
    f.voegToe("Boekjaar", rix::db::CompareOp::Le, VeldSoort::Geheel, "2026");
    f.voegToe("Periode", rix::db::CompareOp::Ge, VeldSoort::Geheel, "1");
    f.voegToe("Periode", rix::db::CompareOp::Le, VeldSoort::Geheel, "12");
    const QList<SaldiRekening> saldi = SaldiPerRekening(db(), f);
    ASSERT_EQ(saldi.size(), 2);
    EXPECT_EQ(saldi[0].rekening, "1100");
    EXPECT_EQ(saldi[0].omschrijving, "Kas");
    // Debit is 10,01 + 100,10 = 110,11 and credit 2,50 + 0,05 + 7,00 = 9,55. The two sides stay
    // apart at this stage; netting them is left to the report.
    EXPECT_EQ(saldi[0].debet, Money::fromCents(11011));
    EXPECT_EQ(saldi[0].credit, Money::fromCents(955)); // an empty side is credit
    EXPECT_EQ(saldi[1].rekening, "1200");
    EXPECT_EQ(saldi[1].debet, Money::fromCents(1500));
    EXPECT_EQ(saldi[1].credit, Money::fromCents(4000));
}

// The only mutation lies before 2027, so no balances remain. The document must then have no pages
// at all, not a page of headings with empty totals.
TEST_F(SaldibalansTest, NoMutationsInTheRangesNoPage)
{
    mut("1100", QDate(2026, 3, 1), "D", 10);
    BereikFilter f;
    f.voegToe("Boekjaar", rix::db::CompareOp::Ge, VeldSoort::Geheel, "2027");
    EXPECT_TRUE(rapport(f).isEmpty());
}

TEST_F(SaldibalansTest, NoTwoTextsOfALineTouch)
{
    // the heads "Debet" and "Credit" and the largest amounts each keep their own place
    seed->grootboek("1100", "Kas met een heel lange omschrijving").grootboek("8000", "Omzet");
    mut("1100", QDate(2026, 3, 1), "D", 999999.99);
    mut("8000", QDate(2026, 3, 1), "C", 999999.99);
    const PageDocument d = rapport();
    ASSERT_EQ(d.pageCount(), 1);
    // Comparing the joined text with an empty string makes a failure show which texts overlap.
    EXPECT_EQ(rix::test::overlappingTexts(d.pages[0]).join(u';').toStdString(), "");
}
