// The totals of made-to-measure orders, offers and invoices, from a table of cases.
#include "clients/offers/hostreltotalen.h"

#include <gtest/gtest.h>

#include <vector>

using namespace rix::clients::offers;
using rix::sys::Money;

namespace
{
struct Regel {
    double bedrag;
    const char* btwKode;
};

// The parse result is used without a check, so pass only texts that are valid amounts, with a
// comma before the decimals.
Money eur(const char* tekst)
{
    return *Money::parse(QString::fromLatin1(tekst));
}
} // namespace

TEST(HostrelTotalen, TotalsAndTheirTextByCase)
{
    struct Geval {
        const char* naam;
        // In the order of the values below: the high rate, the low rate, the percentage of credit
        // restriction and whether the debtor is liable to VAT.
        HostrelTarieven tarieven;
        std::vector<Regel> regels;
        const char *kb, *btw, *teBetalen, *tekst;
    };
    // The credit restriction is taken over all lines and added to the high base only. In the first
    // case 1% of 700 is 7,00, so VAT is 19% of 507,00 = 96,33 plus 6% of 200,00 = 12,00, together
    // 108,33. Lines are rounded to cents before they are summed, a half away from zero: 10.005
    // twice gives 20,02. The percentages round a half to the even cent: 2.505 becomes 2,50 and
    // 2.515 becomes 2,52.
    const std::vector<Geval> gevallen = {
        {"order high and low with KB",
         {19, 6, 1, true},
         {{500, "H"}, {200, "L"}},
         "7,00",
         "108,33",
         "815,33",
         "700,00 (KB= 7,00; BTW= 108,33) => 815,33"},
        {"KB on the high base",
         {19, 6, 1, true},
         {{1000, "H"}},
         "10,00",
         "191,90",
         "1201,90",
         "1000,00 (KB= 10,00; BTW= 191,90) => 1201,90"},
        {"no KB",
         {19, 6, 0, true},
         {{1000, "H"}},
         "0",
         "190,00",
         "1190,00",
         "1000,00 (BTW= 190,00) => 1190,00"},
        {"reverse-charged: rates 0",
         {0, 0, 1, true},
         {{1000, "H"}},
         "10,00",
         "0",
         "1010,00",
         "1000,00 (KB= 10,00) => 1010,00"},
        {"neither", {0, 0, 0, true}, {{1000, "H"}}, "0", "0", "1000,00", "1000,00"},
        {"no lines", {19, 6, 1, true}, {}, "0", "0", "0", "0,00"},
        {"KB half to even, down",
         {0, 0, 1, true},
         {{250.50, "N"}},
         "2,50",
         "0",
         "253,00",
         "250,50 (KB= 2,50) => 253,00"},
        {"KB half to even, up",
         {0, 0, 1, true},
         {{251.50, "N"}},
         "2,52",
         "0",
         "254,02",
         "251,50 (KB= 2,52) => 254,02"},
        {"debtor not liable to VAT",
         {19, 6, 1, false},
         {{1000, "H"}, {100, "L"}},
         "11,00",
         "0",
         "1111,00",
         "1100,00 (KB= 11,00) => 1111,00"},
        {"offer: no KB",
         {19, 6, 0, true},
         {{100, "H"}, {50, "L"}},
         "0",
         "22,00",
         "172,00",
         "150,00 (BTW= 22,00) => 172,00"},
        {"invoice KB 2",
         {19, 6, 2, true},
         {{1000, "H"}},
         "20,00",
         "193,80",
         "1213,80",
         "1000,00 (KB= 20,00; BTW= 193,80) => 1213,80"},
        {"codes without case or blanks",
         {10, 5, 0, true},
         {{100, "h"}, {100, " l "}, {100, ""}},
         "0",
         "15,00",
         "315,00",
         "300,00 (BTW= 15,00) => 315,00"},
        {"lines count as printed: three thirds",
         {0, 0, 0, true},
         {{100.0 / 3, "N"}, {100.0 / 3, "N"}, {100.0 / 3, "N"}},
         "0",
         "0",
         "99,99",
         "99,99"},
        {"a half cent line rounds away",
         {0, 0, 0, true},
         {{10.005, "N"}, {10.005, "N"}},
         "0",
         "0",
         "20,02",
         "20,02"},
        {"credit order",
         {19, 6, 1, true},
         {{-100, "H"}},
         "-1,00",
         "-19,19",
         "-120,19",
         "-100,00 (KB= -1,00; BTW= -19,19) => -120,19"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Lines add up inside the object, so each case needs a new one.
        HostrelTotalen t(g.tarieven);
        for (const Regel& r : g.regels)
            t.voegToe(r.bedrag, QString::fromLatin1(r.btwKode));
        EXPECT_EQ(t.kredietBeperking(), eur(g.kb));
        EXPECT_EQ(t.btw(), eur(g.btw));
        EXPECT_EQ(t.teBetalen(), eur(g.teBetalen));
        EXPECT_EQ(t.tekst(), QString::fromLatin1(g.tekst));
        // The amount to pay is the sum of the parts as rounded, so the printed figures always add
        // up.
        EXPECT_EQ(t.teBetalen(), t.totaal() + t.kredietBeperking() + t.btw());
    }
}

TEST(HostrelTotalen, BasesAndPartsForThePostings)
{
    // The credit restriction is 1% of the full 750,00, zero-rated line included, and all 7,50 of
    // it lands on the high base. The low and zero bases hold just their own lines.
    HostrelTotalen t({19, 6, 1, true});
    t.voegToe(500.004, QStringLiteral("H"));
    t.voegToe(eur("200"), QStringLiteral("L"));
    // The half cent rounds up to 50,00 when the amount comes in as Money too, just as it does for
    // a double.
    t.voegToe(eur("49,995"), QStringLiteral("N"));
    EXPECT_EQ(t.totaal(), eur("750"));
    EXPECT_EQ(t.basisHoog(), eur("507,50")); // 500,00 + KB 7,50
    EXPECT_EQ(t.basisLaag(), eur("200"));
    EXPECT_EQ(t.basisNul(), eur("50"));
    EXPECT_EQ(t.btwHoog(), eur("96,42")); // 9642,5 cents: half to even
    EXPECT_EQ(t.btwLaag(), eur("12"));

    // Clearing drops the amounts but keeps the rates, so the same object can be filled again for
    // the same order.
    t.wis();
    EXPECT_EQ(t.totaal(), Money());
    EXPECT_EQ(t.teBetalen(), Money());
    EXPECT_EQ(t.tarieven().btwHoog, 19);
}

TEST(HostrelTotalen, CreditRestrictionLabel)
{
    EXPECT_EQ(HostrelTotalen::kredietBeperkingLabel(2), QStringLiteral("Krediet beperking 2%"));
    EXPECT_EQ(HostrelTotalen::kredietBeperkingLabel(1), QStringLiteral("Krediet beperking 1%"));
    // The label shows whole percentages: 12.4 is printed as 12%.
    EXPECT_EQ(HostrelTotalen::kredietBeperkingLabel(12.4), QStringLiteral("Krediet beperking 12%"));
}
