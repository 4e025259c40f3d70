// The order lists per debtor and per creditor.
#include "fixture.h"
#include "invoicing/afdbest_regels.h"

#include <gtest/gtest.h>

using rix::invoicing::BestellijstBereik;
using rix::invoicing::BestellijstSoort;

using Bestellijst = FactureringTest;

TEST_F(Bestellijst, DebtorsAssortmentPerNameWithinTheBounds)
{
    // Debtors 100 and 200 share a name but have different articles, and article 99 of debtor 300
    // does not exist.
    seed->debiteur(100, QStringLiteral("Jansen"))
        .debiteur(200, QStringLiteral("Jansen"))
        .debiteur(300, QStringLiteral("Visser"))
        .artikel(10, QStringLiteral("Bier"), 1)
        .artikel(11, QStringLiteral("Appels"), 1)
        .rij(QStringLiteral("assld"), {{"DebiteurNummer", 100}, {"ArtikelKode", 10}})
        .rij(QStringLiteral("assld"), {{"DebiteurNummer", 200}, {"ArtikelKode", 11}})
        .rij(QStringLiteral("assld"), {{"DebiteurNummer", 300}, {"ArtikelKode", 99}});
    auto doc = rix::invoicing::bestellijst(db(), BestellijstSoort::Debiteur, {});
    // two debtors of one name share a group; a gone article prints its number alone
    ASSERT_EQ(doc.pages.size(), 2u);
    // The codes come out as 11, 10 because the lines follow the descriptions, Appels before Bier.
    EXPECT_EQ(teksten(doc.pages[0], "ArtikelKode"), (QStringList{"11", "10"}));
    EXPECT_EQ(teksten(doc.pages[1], "ArtikelKode"), QStringList{"99"});
    EXPECT_TRUE(teksten(doc.pages[1], "Omschrijving").isEmpty());
    // Each name starts on a new page and the page number starts again at 1.
    EXPECT_EQ(teksten(doc, "Blad"), (QStringList{"Blad nummer 1", "Blad nummer 1"}));

    // 15-digit bounds stay whole numbers
    doc = rix::invoicing::bestellijst(db(), BestellijstSoort::Debiteur,
                                      BestellijstBereik{150, 999999999999999});
    // The lower bound 150 drops debtor 100 and with it article 10; debtors 200 and 300 remain,
    // with 11 and 99.
    EXPECT_EQ(teksten(doc, "ArtikelKode"), (QStringList{"11", "99"}));
}

TEST_F(Bestellijst, CreditorsArticlesAndTheRangeMessages)
{
    // Article 11 has no supplier and must not appear. Article 12 is seeded before 10, so the
    // expected order cannot come from the order of insertion.
    seed->crediteur(5, QStringLiteral("Brouwerij"))
        .artikel(12, QStringLiteral("Pils"), 1, {{"LeverancierNr", 5}})
        .artikel(10, QStringLiteral("Bok"), 1, {{"LeverancierNr", 5}})
        .artikel(11, QStringLiteral("Brood"), 1);
    const auto doc = rix::invoicing::bestellijst(db(), BestellijstSoort::Crediteur, {});
    EXPECT_EQ(teksten(doc, "ArtikelKode"), (QStringList{"10", "12"}));

    const BestellijstBereik fout{200, 100};
    // The range 200 to 100 is wrong in both calls; the last argument decides which bound the
    // message names, true for "vanaf" and false for "t/m".
    EXPECT_EQ(rix::invoicing::bestellijstBereikFout(BestellijstSoort::Debiteur, fout, true),
              "Het debiteurnummer \"vanaf\" mag niet groter zijn dan het debiteurnummer \"t/m\".");
    EXPECT_EQ(rix::invoicing::bestellijstBereikFout(BestellijstSoort::Crediteur, fout, false),
              "Het crediteurnummer \"t/m\" mag niet kleiner zijn dan het crediteurnummer "
              "\"vanaf\".");
    // With the upper bound unset there is nothing to compare, and the empty text means the range
    // is accepted.
    EXPECT_EQ(rix::invoicing::bestellijstBereikFout(BestellijstSoort::Debiteur, {200, {}}, true),
              "");
}
