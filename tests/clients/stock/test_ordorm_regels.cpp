// The line rules of the wholesaler's order entry: price and discount, the header's discount,
// the deposit line, text lines and the stock warning.
#include "clients/stock/ondorOrm_regels.h"
#include "fixture.h"

using rix::clients::stock::OrmvalePrijsBronnen;
using rix::clients::stock::OrmvalePrijsRegel;
using rix::sys::Money;

namespace
{
// Checks the static rules of OrmvalePrijsRegel, first on values set by hand and then on a seeded
// database. The tables of cases call Bepaal, MetKortingFactuur and TekstSoort without a database.
// The last test follows the whole path: LeesBronnen collects the sources for a debtor and an
// article, and Bepaal chooses price and discount from them.
Money m(double v)
{
    return Money::fromDouble(v);
}
} // namespace

TEST(OrmvalePrijs, TheFirstSourceThatAppliesDecides)
{
    const QDate dag(2026, 6, 15);
    // With these values the promotion decides and gives 8. The other sources are filled too, so a
    // case has to change just what should win or drop out.
    OrmvalePrijsBronnen basis;
    basis.verkoopPrijs = m(10);
    basis.artikelKorting = "J";
    basis.heeftKorting = "J";
    basis.orderDatum = dag;
    basis.aflevercondities = 9;
    basis.korting1 = 1;
    basis.korting2 = 2;
    basis.korting3 = 3;
    basis.aktieVan = dag.addDays(-5);
    basis.aktieTot = dag.addDays(5);
    basis.aktiePrijs = m(8);
    // An agreement holds a price or a discount: the first has price 7 and no discount, the second
    // no price and 12.5 %.
    const OrmvalePrijsBronnen::Afspraak prijsAfspraak{m(7), 0};
    const OrmvalePrijsBronnen::Afspraak kortingAfspraak{std::nullopt, 12.5};

    // The order is agreement, group discount, promotion, delivery condition. A debtor or article
    // without discount passes over them all and pays the sale price of 10, even with an agreement.
    // The promotion runs from AktieVan up to but not including AktieTot. Conditions 1 and 2 take
    // korting1 and korting2, 3 gives nothing and 9 takes korting3.
    const struct {
        const char* geval;
        std::function<void(OrmvalePrijsBronnen&)> zet;
        double prijs, korting;
    } gevallen[] = {
        {"agreement price before promotion", [&](auto& b) { b.afspraak = prijsAfspraak; }, 7, 0},
        {"agreement discount", [&](auto& b) { b.afspraak = kortingAfspraak; }, 10, 12.5},
        {"group before promotion", [](auto& b) { b.groepKorting = 4; }, 10, 4},
        {"promotion", [](auto&) {}, 8, 0},
        {"AktieTot is no promotion day, condition 9", [&](auto& b) { b.orderDatum = *b.aktieTot; },
         10, 3},
        {"AktieVan is one", [&](auto& b) { b.orderDatum = *b.aktieVan; }, 8, 0},
        {"no promotion price", [](auto& b) { b.aktiePrijs.reset(); }, 10, 3},
        {"condition 1", [](auto& b) { b.aktiePrijs.reset(), b.aflevercondities = 1; }, 10, 1},
        {"condition 2", [](auto& b) { b.aktiePrijs.reset(), b.aflevercondities = 2; }, 10, 2},
        {"condition 3", [](auto& b) { b.aktiePrijs.reset(), b.aflevercondities = 3; }, 10, 0},
        {"debtor without discount",
         [&](auto& b) { b.heeftKorting = "N", b.afspraak = prijsAfspraak; }, 10, 0},
        {"debtor empty", [](auto& b) { b.heeftKorting.clear(); }, 10, 0},
        {"article without discount", [&](auto& b) { b.artikelKorting = "N", b.groepKorting = 4; },
         10, 0},
        {"lower case j", [](auto& b) { b.heeftKorting = "j", b.artikelKorting = "j"; }, 8, 0},
        {"no own price keeps the starting price",
         [](auto& b) { b.verkoopPrijs = Money(), b.heeftKorting = "N"; }, 5.5, 0},
    };
    for (const auto& g : gevallen) {
        // A new copy for each case keeps one change from reaching the next.
        OrmvalePrijsBronnen b = basis;
        g.zet(b);
        // The starting price of 5.5 shows up only where the article's own price is zero.
        const auto u = OrmvalePrijsRegel::Bepaal(b, m(5.5));
        EXPECT_EQ(u.prijs, m(g.prijs)) << g.geval;
        EXPECT_EQ(u.korting, g.korting) << g.geval;
    }
}

TEST(OrmvalePrijs, TheHeadersDiscountFillsOnlyAnEmptiedDiscount)
{
    // An emptied discount is nullopt; a typed 0 is a choice and stays 0. A header discount of 0,
    // or an article without discount, leaves the field empty.
    const struct {
        std::optional<double> regel;
        double factuur;
        const char* artikel;
        std::optional<double> uit;
    } gevallen[] = {
        {std::nullopt, 5, "J", 5},  {0.0, 5, "J", 0.0},         {3.0, 5, "J", 3.0},
        {std::nullopt, 5, "N", {}}, {std::nullopt, 0, "J", {}},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(OrmvalePrijsRegel::MetKortingFactuur(g.regel, g.factuur,
                                                       QString::fromLatin1(g.artikel)),
                  g.uit);
}

TEST(OrmvalePrijs, TextLines)
{
    const struct {
        char toets;
        int volgNummer;
        std::optional<int> boven;
        std::optional<QChar> soort;
    } gevallen[] = {
        {'T', 1, {}, {}},         {'t', 2, 10, QChar('T')}, {'T', 3, 0, {}},
        {'p', 1, {}, QChar('P')}, {'P', 5, 0, QChar('P')},  {'X', 2, 10, {}},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(OrmvalePrijsRegel::TekstSoort(QChar(g.toets), g.volgNummer, g.boven), g.soort)
            << g.toets << g.volgNummer;
}

TEST_F(OrmvaleTest, TheSourcesOfAPriceAndTheDepositLine)
{
    seed->debiteur(1200, QStringLiteral("Jansen BV"));
    db().Execute(QStringLiteral("UPDATE AanvDebp SET HeeftKorting = 'J' WHERE DebiteurNummer = "
                                "1200"));
    seed->artikelgroep(QStringLiteral("DRANKEN"), QStringLiteral("Dranken"));
    // Article 10 points to deposit article 90, which exists; 11 points to 91, which is not seeded.
    seed->artikel(10, QStringLiteral("Krat bier"), 12.0,
                  {{"ArtikelGroepKode", "DRANKEN"}, {"ArtKodeEmballage", "90"}, {"Korting", "J"}})
        .artikel(11, QStringLiteral("Fles wijn"), 6.0, {{"ArtKodeEmballage", "91"}})
        .artikel(90, QStringLiteral("Statiegeld krat"), 3.9);
    // The discount is stored under DRANKE while the article's group is DRANKEN; reading the
    // sources has to find it all the same.
    seed->groepskorting(1200, QStringLiteral("DRANKE"), 7.5);
    seed->rij(QStringLiteral("OrmArt"), {{"Kode", 11}, {"VrRdWelNiet", "n"}});

    const auto b = OrmvalePrijsRegel::LeesBronnen(db(), 1200, 10, vandaag, 1);
    EXPECT_EQ(b.heeftKorting, QStringLiteral("J"));
    EXPECT_EQ(b.groepKorting, 7.5);
    EXPECT_FALSE(b.afspraak);
    EXPECT_EQ(OrmvalePrijsRegel::Bepaal(b, Money()).korting, 7.5);
    // The agreement is added after the first reading, so the sources are read again. Its price of
    // 11 now goes before the group discount.
    seed->prijsafspraak(1200, 10, {{"Prijs", 11.0}});
    EXPECT_EQ(OrmvalePrijsRegel::Bepaal(OrmvalePrijsRegel::LeesBronnen(db(), 1200, 10, vandaag, 1),
                                        Money())
                  .prijs,
              m(11));

    EXPECT_EQ(OrmvalePrijsRegel::Emballage(db(), 10), 90);
    EXPECT_EQ(OrmvalePrijsRegel::Emballage(db(), 11), std::nullopt); // 91 does not exist
    // The deposit article has no deposit of its own, and without an article number there is
    // nothing to look up.
    EXPECT_EQ(OrmvalePrijsRegel::Emballage(db(), 90), std::nullopt);
    EXPECT_EQ(OrmvalePrijsRegel::Emballage(db(), std::nullopt), std::nullopt);

    EXPECT_EQ(OrmvalePrijsRegel::VoorraadWaarschuwing(db(), 11),
              QStringLiteral("Let op voor dit artikel wordt de voorraad niet bijgehouden."));
    // Article 10 has no row in OrmArt at all, and that gives no warning.
    EXPECT_TRUE(OrmvalePrijsRegel::VoorraadWaarschuwing(db(), 10).isEmpty());
}
