// The price and discount of an order line filled from its article.
#include "fixture.h"
#include "invoicing/prijsenkorting.h"

#include <gtest/gtest.h>

using rix::invoicing::PrijsBronnen;
using rix::invoicing::PrijsEnKorting;
using rix::sys::Money;

namespace
{

// An article at 10,00 with a promotion at 8,00 from 1 up to 10 March, discount allowed, for a
// debtor with general discounts 2, 3 and 4 on conditions 1, 2 and 9.
PrijsBronnen basis()
{
    // The order date of 1 April lies after the promotion, and no agreement or group discount is
    // set. A case that changes nothing therefore ends at the general discount: 10,00 with 2
    // percent.
    PrijsBronnen b;
    b.verkoopPrijs = Money::fromInt(10);
    b.aktieVan = QDate(2026, 3, 1);
    // The end date itself no longer counts: an order on 9 March gets the price 8, one on 10 March
    // gets 10 again.
    b.aktieTot = QDate(2026, 3, 10);
    b.aktiePrijs = Money::fromInt(8);
    b.artikelKorting = QStringLiteral("J");
    b.orderDatum = QDate(2026, 4, 1);
    b.aflevercondities = 1;
    b.heeftKorting = QStringLiteral("J");
    b.korting1 = 2;
    b.korting2 = 3;
    b.korting3 = 4;
    return b;
}

} // namespace

// The sources are tried in the order promotion, agreement, group discount, general discount. The
// first one that applies settles both price and discount, and later ones are not added to it.
TEST(PrijsEnKorting, FirstSourceThatAppliesDecides)
{
    struct Case {
        const char* naam;
        std::function<void(PrijsBronnen&)> zet;
        double prijs;
        double korting;
    };
    const Case cases[] = {
        {"promotie op de 9e", [](PrijsBronnen& b) { b.orderDatum = QDate(2026, 3, 9); }, 8, 0},
        {"promotie eindigt voor de 10e", [](PrijsBronnen& b) { b.orderDatum = QDate(2026, 3, 10); },
         10, 2},
        {"promotie zonder begin",
         [](PrijsBronnen& b) {
             // Without a start date the promotion has no lower limit, so even an order in 2020
             // gets its price.
             b.aktieVan.reset();
             b.orderDatum = QDate(2020, 1, 1);
         },
         8, 0},
        {"promotie zonder einde is er geen",
         [](PrijsBronnen& b) {
             // The 5th of March lies after the start, but a promotion without an end date does not
             // count, and the general discount applies.
             b.aktieTot.reset();
             b.orderDatum = QDate(2026, 3, 5);
         },
         10, 2},
        {"promotieprijs 0 is een prijs",
         [](PrijsBronnen& b) {
             // A default Money is an amount of zero, which differs from having no price.
             b.aktiePrijs = Money();
             b.orderDatum = QDate(2026, 3, 5);
         },
         0, 0},
        {"promotie gaat voor afspraak",
         [](PrijsBronnen& b) {
             // The promotion wins although the agreed 7,50 is lower than 8, so the choice goes by
             // order of source and not by the best price.
             b.orderDatum = QDate(2026, 3, 5);
             b.afspraak = PrijsBronnen::Afspraak{Money::fromDouble(7.5), 0};
         },
         8, 0},
        {"afspraak met prijs en korting: de prijs",
         [](PrijsBronnen& b) {
             // The discount of 12 is ignored, not taken off the 7,50.
             b.afspraak = PrijsBronnen::Afspraak{Money::fromDouble(7.5), 12};
         },
         7.5, 0},
        {"afspraakprijs 0 is een prijs",
         [](PrijsBronnen& b) {
             b.afspraak = PrijsBronnen::Afspraak{Money(), 12};
         },
         0, 0},
        {"afspraak zonder prijs: de korting",
         [](PrijsBronnen& b) {
             // Without an agreed price the article's own price stays, and the agreement supplies
             // only the discount.
             b.afspraak = PrijsBronnen::Afspraak{std::nullopt, 12};
         },
         10, 12},
        {"lege afspraak: geen groepskorting",
         [](PrijsBronnen& b) {
             // An agreement that is present but empty still ends the search, so the group discount
             // of 6 is not reached.
             b.afspraak = PrijsBronnen::Afspraak{std::nullopt, 0};
             b.groepKorting = 6;
         },
         10, 0},
        {"groepskorting", [](PrijsBronnen& b) { b.groepKorting = 6; }, 10, 6},
        {"algemeen bezorgen", [](PrijsBronnen&) {}, 10, 2},
        {"algemeen afhalen", [](PrijsBronnen& b) { b.aflevercondities = 2; }, 10, 3},
        {"algemeen geen pakbon", [](PrijsBronnen& b) { b.aflevercondities = 9; }, 10, 4},
        {"contant nooit", [](PrijsBronnen& b) { b.aflevercondities = 8; }, 10, 0},
        {"HeeftKorting j klein", [](PrijsBronnen& b) { b.heeftKorting = QStringLiteral("j"); }, 10,
         0},
        {"artikel zonder korting", [](PrijsBronnen& b) { b.artikelKorting.clear(); }, 10, 0},
    };
    for (const Case& c : cases) {
        // Each case changes its own fresh copy, so no change carries over to the next one.
        PrijsBronnen b = basis();
        c.zet(b);
        const PrijsEnKorting r = PrijsEnKorting::Bepaal(b);
        EXPECT_EQ(r.prijs, Money::fromDouble(c.prijs)) << c.naam;
        EXPECT_DOUBLE_EQ(r.korting, c.korting) << c.naam;
    }
}

// The invoice discount takes the place of the line discount and is not added: 12 and 5 give 5,
// even though that is lower. An invoice discount of 0 means there is none, so the line keeps its
// 12.
TEST(PrijsEnKorting, InvoiceDiscountReplacesTheLineDiscountWhereTheArticleAllowsIt)
{
    EXPECT_DOUBLE_EQ(PrijsEnKorting::MetFactuurKorting(12, 5, QStringLiteral("J")), 5);
    EXPECT_DOUBLE_EQ(PrijsEnKorting::MetFactuurKorting(0, 5, QStringLiteral("J")), 5);
    EXPECT_DOUBLE_EQ(PrijsEnKorting::MetFactuurKorting(12, 5, QStringLiteral("N")), 12);
    EXPECT_DOUBLE_EQ(PrijsEnKorting::MetFactuurKorting(12, 0, QStringLiteral("J")), 12);
}

using PrijsBronnenLezen = FactureringTest;

// The sources as stored: an empty agreement price is blank, not 0; the group matches on its
// first six characters without regard to case.
TEST_F(PrijsBronnenLezen, ReadsTheStoredRowsOfTheDebtorAndArticle)
{
    // Debtor 1200 gets an agreement with only a discount and debtor 1300 only a group discount.
    // Its code "groent" equals the first six letters of GROENTEN apart from case.
    seed->debiteur(1200, QStringLiteral("Jansen BV"))
        .debiteur(1300, QStringLiteral("Pietersen"))
        .artikelgroep(QStringLiteral("GROENTEN"), QStringLiteral("Groenten"))
        .artikel(10, QStringLiteral("Prei"), 2.50,
                 {{"ArtikelGroepKode", "GROENTEN"},
                  {"Korting", "J"},
                  {"AktieVan", QDate(2026, 3, 1)},
                  {"AktieTot", QDate(2026, 3, 10)},
                  {"AktiePrijs", 2.00}})
        .rij(QStringLiteral("debkrtar"),
             {{"DebiteurNummer", 1200}, {"ArtikelKode", 10}, {"Korting", 7.0}})
        .rij(QStringLiteral("debkrtag"),
             {{"DebiteurNummer", 1300}, {"ArtikelgroepKode", "groent"}, {"Korting", 4.0}})
        .rij(QStringLiteral("AanvBkn"), {{"Korting1", 1.5}});
    db().Execute(
        QStringLiteral("UPDATE AanvDebp SET HeeftKorting = 'J' WHERE DebiteurNummer = 1300"));

    const PrijsBronnen a = PrijsEnKorting::LeesBronnen(db(), 1200, 10, QDate(2026, 3, 9), 1);
    EXPECT_EQ(a.verkoopPrijs, Money::fromDouble(2.5));
    EXPECT_EQ(a.aktieVan, QDate(2026, 3, 1));
    EXPECT_EQ(a.aktiePrijs, Money::fromInt(2));
    ASSERT_TRUE(a.afspraak.has_value());
    // Had the blank price been read as 0, it would count as an agreed price of nothing.
    EXPECT_FALSE(a.afspraak->prijs.has_value());
    // 9 March is the last day of the promotion, so its price of 2,00 goes before the agreement.
    EXPECT_EQ(PrijsEnKorting::Bepaal(a).prijs, Money::fromInt(2));

    const PrijsBronnen b = PrijsEnKorting::LeesBronnen(db(), 1300, 10, QDate(2026, 4, 1), 1);
    EXPECT_FALSE(b.afspraak.has_value());
    EXPECT_EQ(b.groepKorting, 4.0);
    EXPECT_EQ(b.heeftKorting, QStringLiteral("J"));
    EXPECT_DOUBLE_EQ(b.korting1, 1.5);
    // On 1 April the promotion is over and debtor 1300 has no agreement, so the group discount of
    // 4 goes before the general 1,5.
    EXPECT_DOUBLE_EQ(PrijsEnKorting::Bepaal(b).korting, 4);
}
