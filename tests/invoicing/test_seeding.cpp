// The invoicing builders of the test seeding: each field goes to the table that has it.
#include "fixture.h"
#include "platform/db/errors.h"

#include <gtest/gtest.h>

using Seeding = FactureringTest;

// Seeds groups, articles and an order in one chain and then looks up in which tables the values
// ended. Extra fields are given by name only, so the builders have to find the table that holds
// each of them.
TEST_F(Seeding, ArticlesGroupsAndOrdersLandInTheirTables)
{
    seed->artikelgroep("FRUIT", "Fruit", {{"NZIKode", "N1"}})
        .artikelgroep("GROENTE", "Groente")
        .artikel(10, "Appels", 2.50, {{"ArtikelGroepKode", "FRUIT"}, {"BTWKode", "L"}})
        .artikel(11, "Peren", 3.00, {{"EANProdKode", "8712345678906"}, {"Fabrikant", "Conference"}})
        .order(1, 1200, {{"Status", 2}})
        .regel(10, 4, 2.50)
        .regel(11, 1, 3.00, {{"KortingsPercentage", 10.0}});

    EXPECT_EQ(seed->aantal("artgpn"), 2);
    // Only FRUIT was given a field of the extension table; GROENTE gets no row there.
    EXPECT_EQ(seed->aantal("AanvAgn"), 1);
    EXPECT_EQ(db().SelectValue("SELECT NZIKode FROM AanvAgn WHERE ArtGrKode = 'FRUIT'").toString(),
              "N1");
    EXPECT_EQ(seed->aantal("art"), 2);
    EXPECT_EQ(seed->aantal("AanvArt"), 2);
    // An EAN row appears only for the article that was given a code.
    EXPECT_EQ(seed->aantal("ArtEan"), 1);
    // The VAT class goes to both article tables, as the article form keeps them.
    EXPECT_EQ(db().SelectValue("SELECT BTWKode FROM art WHERE Kode = 10").toString(), "L");
    EXPECT_EQ(db().SelectValue("SELECT BTWKode FROM AanvArt WHERE Kode = 10").toString(), "L");
    // Not given above, so "J" is the builder's own default, like delivery condition 1 below.
    EXPECT_EQ(db().SelectValue("SELECT Aktief FROM AanvArt WHERE Kode = 11").toString(), "J");
    EXPECT_EQ(db().SelectValue("SELECT VerkoopPrijs FROM AanvArt WHERE Kode = 11").toDouble(), 3.0);

    EXPECT_EQ(db().SelectValue("SELECT Status FROM facthfd WHERE Nummer = 1").toInt(), 2);
    EXPECT_EQ(db().SelectValue("SELECT Aflevercondities FROM facthfd WHERE Nummer = 1").toInt(), 1);
    // Lines are numbered from 1 in the order of the regel calls.
    EXPECT_EQ(db().SelectValue("SELECT MAX(VolgNummer) AS m FROM factrgl WHERE Nummer = 1").toInt(),
              2);

    // A misspelt field name fails at once instead of being dropped.
    EXPECT_THROW(seed->artikel(12, "Kiwi", 1, {{"Bestaatniet", 1}}), rix::db::DatabaseError);
}
