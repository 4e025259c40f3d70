// The article, group and price lists as page documents.
#include "fixture.h"
#include "invoicing/afdart_regels.h"
#include "invoicing/afdprl_regels.h"

#include <gtest/gtest.h>

using namespace rix::invoicing;

// Builds the article, group and price lists from a small seeded catalogue and checks the text that
// lands in the page documents. The fixture fills the database before a test, the tests turn typed
// bounds into a selection through two helpers, and teksten() gathers the texts printed under one
// element name in the finished document. The article and group tests share one kind of selection;
// the price list takes its own, with a group range, a brand range and the choice between sorting
// by group or by brand. Expected values follow from the seeded rows, so changing a seed changes
// the outcomes.
class LijstTest : public FactureringTest
{
protected:
    void SetUp() override
    {
        FactureringTest::SetUp();
        seed->grootboek("8000", "Omzet hoog")
            .artikelgroep("FRUIT", "Fruit")
            .artikelgroep("GROENTE", "Groente")
            .artikel(10, "Appels", 2.5,
                     {{"ArtikelGroepKode", "FRUIT"},
                      {"Fabrikant", "Elstar"},
                      {"BTWKode", "L"},
                      {"GBRKode", "8000"},
                      {"KodeAlpha", "APP"},
                      {"Zoekkode", "APPEL"}})
            .artikel(11, "Peren", 3, {{"ArtikelGroepKode", "FRUIT"}, {"Fabrikant", "zeeland"}})
            .artikel(
                12, "Prei", 1.25,
                {{"ArtikelGroepKode", "GROENTE"}, {"Fabrikant", "O'Brien"}, {"KodeAlpha", "PRE"}})
            .artikel(13, "Los", 0.5) // neither group nor brand
            .artikel(14, "Oud", 9, {{"Fabrikant", "Elstar"}, {"Aktief", "N"}});
    }
    // Variant "2" is the default, under which the article list reads the bounds as article
    // numbers.
    LijstSelectie lijst(const char* van, const char* tot, const char* variant = "2")
    {
        return {QString::fromLatin1(van), QString::fromLatin1(tot),
                QStringLiteral("Proefbedrijf BV"), QString::fromLatin1(variant)};
    }
    PrijslijstSelectie prijs(bool perGroep, const char* gv, const char* gt, const char* mv,
                             const char* mt)
    {
        PrijslijstSelectie s;
        s.perGroep = perGroep;
        s.groepVan = QString::fromUtf8(gv);
        s.groepTot = QString::fromUtf8(gt);
        s.merkVan = QString::fromUtf8(mv);
        s.merkTot = QString::fromUtf8(mt);
        s.bedrijfsNummer = 1;
        s.bedrijfsnaam = QStringLiteral("Proefbedrijf BV");
        // The date comes from the fixture and not from the clock, which lets PriceListLayout
        // expect a fixed 15-06-2026.
        s.datum = vandaag;
        return s;
    }
};

TEST_F(LijstTest, ArticleListSelectsOnTheCodeOfTheVariant)
{
    // An empty upper bound leaves the selection incomplete, even with the lower one filled in.
    EXPECT_FALSE(selectieVolledig(lijst("10", "")));
    const auto doc = artikelOverzicht(db(), lijst("10", "12"));
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(teksten(doc, "TitelLabel"), QStringList({"Overzicht artikelen"}));
    EXPECT_EQ(teksten(doc, "SelectieLabel"), QStringList({"SELECTIE  van  10  tot en met  12"}));
    // Both bounds are inclusive: 10 and 12 are in, 13 and 14 fall after the range.
    EXPECT_EQ(teksten(doc, "Kode"), QStringList({"10", "11", "12"}));
    EXPECT_EQ(teksten(doc, "Artikelgroep").first(), QStringLiteral("Fruit"));
    EXPECT_EQ(teksten(doc, "Grootboekrekening").first(), QStringLiteral("Omzet hoog"));
    EXPECT_EQ(teksten(doc, "PaginaData"), QStringList({"Pagina  1"}));

    // Under "1" the bounds and the code are KodeAlpha.
    const auto alpha = artikelOverzicht(db(), lijst("APP", "PRE", "1"));
    // Article 11 has no KodeAlpha in the seed, so it is missing here although it was in the
    // numeric range above.
    EXPECT_EQ(teksten(alpha, "Kode"), QStringList({"APP", "PRE"}));

    // Under "9" the invoicing VAT class and the selling price.
    const auto ormva = artikelOverzicht(db(), lijst("10", "10", "9"));
    EXPECT_EQ(teksten(ormva, "Kop5"), QStringList({"Verkoopprijs"}));
    EXPECT_EQ(teksten(ormva, "Verkoopprijs"), QStringList({"2,50"}));
    EXPECT_EQ(teksten(ormva, "BTWKode"), QStringList({"L"}));

    // Bounds that are no article numbers cannot set a range: every article.
    EXPECT_EQ(teksten(artikelOverzicht(db(), lijst("a", "b")), "Kode").size(), 5);
}

TEST_F(LijstTest, GroupListFromBoundToBound)
{
    // The upper bound is compared as text: FRUIT sorts before FZ and stays, GROENTE sorts after it
    // and drops out.
    const auto doc = artikelgroepOverzicht(db(), lijst("A", "FZ"));
    EXPECT_EQ(teksten(doc, "TitelLabel"), QStringList({"Overzicht artikelgroepen"}));
    EXPECT_EQ(teksten(doc, "Kode"), QStringList({"FRUIT"}));
}

// Typed bounds are bound values: a quote is a plain character; blank brands compare as empty
// text and lower-case brands reach "ZZZZZZZZZZZZZZ".
TEST_F(LijstTest, PriceListBoundsKeepBlankAndLowerCaseBrands)
{
    struct Case {
        const char* naam;
        bool perGroep;
        const char *gv, *gt, *mv, *mt;
        QStringList kodes;
    };
    // Per brand the order is blank (13), Elstar (10), O'Brien (12), zeeland (11). Per group the
    // articles without a group come first (13, 14), then FRUIT (10, 11) and GROENTE (12). Article
    // 14, seeded with Aktief "N", is expected in the group order only. An empty upper bound sets
    // no limit, and the "fruit" to "FRUIT" case shows that group bounds ignore case.
    const QList<Case> cases = {
        {"alles per merk", false, "", "", "", "", {"13", "10", "12", "11"}},
        {"alles per groep", true, "", "", "", "", {"13", "14", "10", "11", "12"}},
        {"standaardgrens per merk", false, "", "", "", "ZZZZZZZZZZZZZZ", {"13", "10", "12", "11"}},
        {"standaardgrens per groep",
         true,
         "",
         "zzzzzzzzzz",
         "",
         "zzzzzzzzzzzzzz",
         {"13", "14", "10", "11", "12"}},
        {"een aanhalingsteken", false, "", "", "O'Brien", "O'Brien", {"12"}},
        {"groepen", true, "fruit", "FRUIT", "", "", {"10", "11"}},
    };
    for (const Case& c : cases) {
        const auto doc = prijslijst(db(), prijs(c.perGroep, c.gv, c.gt, c.mv, c.mt));
        // The case name goes into the failure text, because the loop carries on after a mismatch.
        EXPECT_EQ(teksten(doc, "Kode"), c.kodes) << c.naam;
    }
}

TEST_F(LijstTest, PriceListLayout)
{
    // Articles 13 and 14 have no group and so lie below the lower bound FRUIT; three articles
    // under two group headings remain.
    const auto doc = prijslijst(db(), prijs(true, "FRUIT", "GROENTE", "", ""));
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(teksten(doc, "TitelLabel"), QStringList({"Prijslijst"}));
    EXPECT_EQ(teksten(doc, "BedrijfLabel"), QStringList({"Bedrijf  1  Proefbedrijf BV"}));
    EXPECT_EQ(teksten(doc, "DatumLabel"), QStringList({"Datum :15-06-2026"}));
    EXPECT_EQ(teksten(doc, "BladData"), QStringList({"Blad: 1"}));
    EXPECT_EQ(teksten(doc, "GroepKode"), QStringList({"FRUIT", "GROENTE"}));
    EXPECT_EQ(teksten(doc, "GroepOmschrijving"), QStringList({"Fruit", "Groente"}));
    // Prices follow the article order within the groups: 10 and 11 under FRUIT, then 12 under
    // GROENTE.
    EXPECT_EQ(teksten(doc, "VerkoopPrijs"), QStringList({"2,50", "3,00", "1,25"}));
    EXPECT_EQ(teksten(doc, "BTWKode").first(), QStringLiteral("L"));
}
