// The bulk-goods supplier's article rules: the save checks in their order and the three rows
// stored together.
#include "clients/stock/ondartlu_regels.h"
#include "lurvanefixture.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"

#include <functional>
#include <gtest/gtest.h>

using rix::clients::stock::LurvaneArtikelInvoer;
using rix::clients::stock::LurvaneArtikelRegels;

namespace
{

class LurvaneArtikelen : public LurvaneTest
{
protected:
    void SetUp() override
    {
        LurvaneTest::SetUp();
        // The base SetUp may skip the test, and that does not stop this function; seeding must
        // then be left out.
        if (IsSkipped())
            return;
        // Account 8000 and group ZAND are the ones goed() refers to. Account 8001 is not added,
        // which the unknown-account case depends on.
        seed->grootboek(QStringLiteral("8000"), QStringLiteral("Omzet zand"))
            .artikelgroep(QStringLiteral("ZAND"), QStringLiteral("Zand"));
    }

    // A complete article that passes the save checks; each test changes a copy. The fields are
    // texts as typed on the form, with a decimal comma in prices and factor.
    static LurvaneArtikelInvoer goed()
    {
        LurvaneArtikelInvoer in;
        in.kode = "10";
        in.omschrijving = "Zilverzand";
        in.groep = "ZAND";
        in.zoekkode = "ZILVER";
        in.inkoopPrijs = "8,25";
        in.verkoopPrijs = "12,50";
        in.eenheid = "m3";
        in.omrekenFactor = "1,5";
        in.btwKode = "H";
        in.omzetRek = "8000";
        in.aktief = "J";
        return in;
    }
};

TEST_F(LurvaneArtikelen, SaveChecksStopAtTheFirstFailureInOrder)
{
    struct Geval {
        const char* naam;
        // Spoils one or two fields of a fresh copy of goed(), so the cases do not affect each
        // other.
        std::function<void(LurvaneArtikelInvoer&)> wijzig;
        const char* melding; // nullptr: saves
        const char* veld;
        // True just for the revenue account that is filled in but does not exist; for the fields
        // left empty it is false.
        bool fout;
    };
    // The first two cases leave two fields empty to fix the order: group comes before unit, and
    // unit before description. An empty factor is refused for m3 and ton but accepted for stuks,
    // and a code of spaces counts as empty.
    const Geval gevallen[] = {
        {"no group, no unit", [](auto& in) { in.groep.clear(), in.eenheid.clear(); },
         "U moet een artikelgroep opgeven!", "ArtikelGroepComboBox", false},
        {"no unit, no description", [](auto& in) { in.eenheid.clear(), in.omschrijving.clear(); },
         "U moet een eenheid opgeven!", "EenheidComboBox", false},
        {"no description", [](auto& in) { in.omschrijving.clear(); },
         "U moet een omschrijving opgeven!", "OmschrijvingEdit", false},
        {"m3 without factor", [](auto& in) { in.omrekenFactor.clear(); },
         "U moet een omrekenfactor opgeven!", "OmrekenFactorEdit", false},
        {"ton without factor", [](auto& in) { in.eenheid = "ton", in.omrekenFactor.clear(); },
         "U moet een omrekenfactor opgeven!", "OmrekenFactorEdit", false},
        {"stuks without factor", [](auto& in) { in.eenheid = "stuks", in.omrekenFactor.clear(); },
         nullptr, nullptr, false},
        {"no code", [](auto& in) { in.kode = "  "; }, "U moet een kode invullen!", "KodeEdit",
         false},
        {"unknown revenue account", [](auto& in) { in.omzetRek = "8001"; },
         "U moet een geldige omzetrekening opgeven", "OmzetRekEdit", true},
        {"everything filled", [](auto&) {}, nullptr, nullptr, false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        LurvaneArtikelInvoer in = goed();
        g.wijzig(in);
        const auto w = LurvaneArtikelRegels::Controleer(db(), in);
        if (!g.melding) {
            EXPECT_FALSE(w.has_value());
            continue;
        }
        // Stops the test here when no refusal came, because the lines below read from the
        // optional.
        ASSERT_TRUE(w.has_value());
        EXPECT_EQ(w->melding, QString::fromLatin1(g.melding));
        EXPECT_EQ(w->veld, QString::fromLatin1(g.veld));
        EXPECT_EQ(w->fout, g.fout);
    }
}

TEST_F(LurvaneArtikelen, SearchCodeFollowsTheDescription)
{
    // The proposed code is in capitals and leaves out "gewassen".
    EXPECT_EQ(LurvaneArtikelRegels::ZoekkodeBijOmschrijving("Zilverzand gewassen"), "ZILVERZAND");
    // The other rule gives a shorter code for the same word: its first four letters in capitals.
    EXPECT_EQ(LurvaneArtikelRegels::ZoekkodeBijLeeg("Zilverzand"), "ZILV");
}

TEST_F(LurvaneArtikelen, StoresThreeRowsTogetherAndRefusesATakenCode)
{
    // With std::nullopt as the last argument the article is stored as a new one; the second call
    // below uses it too and is refused because code 10 is taken.
    LurvaneArtikelRegels::Bewaar(db(), goed(), std::nullopt);
    const auto gelezen = LurvaneArtikelRegels::Lees(db(), 10);
    ASSERT_TRUE(gelezen.has_value());
    EXPECT_EQ(gelezen->eenheid, "m3");
    // Values come back formatted, not as typed: the factor "1,5" returns with three decimals, the
    // price with two.
    EXPECT_EQ(gelezen->omrekenFactor, "1,500");
    EXPECT_EQ(gelezen->verkoopPrijs, "12,50");
    EXPECT_EQ(gelezen->omzetRek, "8000");
    // The revenue account is also kept on the general article row, under GBRKode.
    EXPECT_EQ(db().SelectValue("SELECT GBRKode FROM art WHERE Kode = 10").toString(), "8000");

    // a second article under the same code: nothing of it is written
    LurvaneArtikelInvoer tweede = goed();
    // The description is stored in art and the unit in LurArt. Changing both lets the checks below
    // notice a write that got through in either table.
    tweede.omschrijving = "Grind";
    tweede.eenheid = "ton";
    EXPECT_THROW(LurvaneArtikelRegels::Bewaar(db(), tweede, std::nullopt),
                 rix::db::KeyViolationError);
    // The refused save must leave one row, still with m3 and the first description.
    EXPECT_EQ(db().SelectValue("SELECT COUNT(*) AS n FROM LurArt").toInt(), 1);
    EXPECT_EQ(db().SelectValue("SELECT Eenheid FROM LurArt WHERE Kode = 10").toString(), "m3");
    EXPECT_EQ(db().SelectValue("SELECT Omschrijving FROM art WHERE Kode = 10").toString(),
              "Zilverzand");

    // Deleting has to take the LurArt row along with the article, or the count below would stay at
    // 1.
    LurvaneArtikelRegels::Verwijder(db(), 10);
    EXPECT_FALSE(LurvaneArtikelRegels::Lees(db(), 10).has_value());
    EXPECT_EQ(db().SelectValue("SELECT COUNT(*) AS n FROM LurArt").toInt(), 0);
}

} // namespace
