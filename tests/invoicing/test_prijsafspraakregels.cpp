// The rules behind the price agreements and group discounts: number texts, the calculation
// panel, the save checks in their order, and what is stored.
#include "fixture.h"
#include "invoicing/ondkrtag_regels.h"
#include "invoicing/ondkrtar_regels.h"
#include "platform/db/table.h"

#include <optional>

using rix::invoicing::GroepskortingRegels;
using rix::invoicing::PrijsafspraakRegels;
using rix::invoicing::PrijsPaneel;

// Checks the rules for price agreements and group discounts without opening a window. The first
// two tests need no database: they turn typed text into numbers and back, and work out the figures
// of the price panel. The others use seeded rows, where Controleer judges an input and returns a
// message with the field to focus, and Opslaan writes the input through an open table. Opslaan is
// called here without Controleer before it, so the tests also show what the table's own key
// refuses. Stored values are read back with SQL rather than from the table object.
TEST(Getalteksten, TypedAndLeftTexts)
{
    struct Geval {
        const char* getypt;
        const char* blijft;   // after typing
        const char* verlaten; // leaving the price
        const char* korting;  // the group discount shown from the value
    };
    // A point is taken as a decimal comma, and text that is not a number is dropped whole: "1a"
    // becomes empty, not 1. The unfinished "12," has to stay, or nobody could type on to the
    // decimals.
    const Geval gevallen[] = {
        {"12.5", "12,5", "12,50", "12,50"},
        {"7.5", "7,5", "7,50", "7,50"},
        {"12,", "12,", "12,00", "12,00"},
        {",5", ",5", "0,50", "0,50"},
        {"12345.675", "12345,675", "12345,68", "12345,68"},
        {"-", "", "", ""},
        {"1a", "", "", ""},
        {"abc", "", "", ""},
        {"1.2.3", "", "", ""},
        {"", "", "", ""},
    };
    for (const Geval& g : gevallen) {
        // The text left after typing is the input for both later steps. For example ",5" stays as
        // it is while typing and becomes "0,50" on leaving the field.
        const QString blijft = rix::invoicing::GetalTekst(QString::fromUtf8(g.getypt));
        EXPECT_EQ(blijft, QString::fromUtf8(g.blijft)) << g.getypt;
        EXPECT_EQ(rix::invoicing::MetTweeDecimalen(blijft), QString::fromUtf8(g.verlaten))
            << g.getypt;
        // GetalWaarde gives an optional, and the empty one that comes from an empty text must show
        // as an empty text, not as "0,00".
        EXPECT_EQ(rix::invoicing::KortingTekst(rix::invoicing::GetalWaarde(blijft)),
                  QString::fromUtf8(g.korting))
            << g.getypt;
    }
    EXPECT_DOUBLE_EQ(*rix::invoicing::GetalWaarde("7,5"), 7.5);
}

TEST(Prijspaneel, FiguresToTheCent)
{
    struct Geval {
        // Empty stands for an article that was not found, which differs from a price of 0.
        std::optional<double> standaard;
        // Decides which of the two texts counts; the other one is ignored even when it is filled.
        bool prijsOptie;
        const char* prijs;
        const char* korting;
        PrijsPaneel verwacht;
    };
    // With a price, 10,00 less 8,00 leaves a difference of 2,00. With a discount, 15 percent of
    // 10,00 is 1,50 and the new price 8,50. For 12345,67 and 10 percent the exact figures
    // 11111,103 and 1234,567 round to 11111,10 and 1234,57, which still add up to the standard
    // price.
    const Geval gevallen[] = {
        {10.0, true, "8,00", "", {"10,00", "8,00", "2,00"}},
        {10.0, false, "", "15", {"10,00", "8,50", "1,50"}},
        // six significant digits no more: the cents stay
        {12345.67, true, "12000", "", {"12345,67", "12000,00", "345,67"}},
        {12345.67, false, "", "10", {"12345,67", "11111,10", "1234,57"}},
        {9.99, false, "", "33,333", {"9,99", "6,66", "3,33"}},
        // an empty value: only the standard price
        {10.0, true, "", "15", {"10,00", "", ""}},
        {10.0, false, "8", "", {"10,00", "", ""}},
        // an unknown article: nothing
        {std::nullopt, true, "8", "", {"", "", ""}},
    };
    for (const Geval& g : gevallen) {
        const auto p = PrijsafspraakRegels::Paneel(g.standaard, g.prijsOptie, g.prijs, g.korting);
        // Even an unknown article must give a panel, one with three empty texts. The assert also
        // guards the dereferences below.
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->Standaard, g.verwacht.Standaard) << g.prijs << g.korting;
        EXPECT_EQ(p->Nieuw, g.verwacht.Nieuw) << g.prijs << g.korting;
        EXPECT_EQ(p->Verschil, g.verwacht.Verschil) << g.prijs << g.korting;
    }
}

// Debtor 1200 starts with a price agreement and a group discount and debtor 1300 with neither, so
// the checks for an existing pair can be tried both ways. Debtor 999, article 11 and group VIS are
// not seeded and serve as unknown codes.
class PrijsafspraakRegelTest : public FactureringTest
{
protected:
    void SetUp() override
    {
        FactureringTest::SetUp();
        seed->debiteur(1200, "Jansen BV").debiteur(1300, "Pietersen");
        seed->artikelgroep("FRUIT", "Fruit").artikel(10, "Appels", 10.00);
        seed->prijsafspraak(1200, 10, {{"Prijs", 8.0}});
        seed->groepskorting(1200, "FRUIT", 5);
    }
};

TEST_F(PrijsafspraakRegelTest, SaveChecksInTheirOrder)
{
    using V = PrijsafspraakRegels::Veld;
    struct Geval {
        PrijsafspraakRegels::Invoer invoer;
        const char* melding;
        V focus;
    };
    // The checks run from debtor to article, then the value of the chosen kind, then the existing
    // pair. A value in the other field does not help: with the discount chosen, a price of "8"
    // still counts as not filled in. The last flag marks a new entry, and without it the pair 1200
    // and 10 may exist, since that is the row being changed. Blanks before the debtor number are
    // accepted.
    const Geval gevallen[] = {
        {{"", "10", true, "8", "", true},
         "Er is geen geldig Debiteurnummer ingevoerd!",
         V::Debiteur},
        {{"999", "10", true, "8", "", true},
         "Er is geen geldig Debiteurnummer ingevoerd!",
         V::Debiteur},
        {{"1300", "", true, "8", "", true},
         "Er is geen geldig Artikelnummer ingevoerd!",
         V::Artikel},
        {{"1300", "11", true, "8", "", true},
         "Er is geen geldig Artikelnummer ingevoerd!",
         V::Artikel},
        {{"1300", "10", true, "", "15", true}, "U moet alle velden invullen.", V::Prijs},
        {{"1300", "10", false, "8", "", true}, "U moet alle velden invullen.", V::Korting},
        {{"1200", "10", true, "7", "", true},
         "Voor deze Debiteur en dit Artikel geldt reeds een korting!",
         V::Debiteur},
        {{"1200", "10", true, "7", "", false}, "", V::Geen},
        {{"  1300", "10", false, "", "15", true}, "", V::Geen},
    };
    for (const Geval& g : gevallen) {
        const auto u = PrijsafspraakRegels::Controleer(db(), g.invoer);
        EXPECT_EQ(u.Melding, QString::fromUtf8(g.melding)) << g.invoer.Debiteur.toStdString();
        EXPECT_EQ(u.Focus, g.focus) << g.invoer.Debiteur.toStdString();
    }
}

TEST_F(PrijsafspraakRegelTest, TheKindNotChosenIsStoredEmpty)
{
    rix::db::Table t(&db(), "debkrtar");
    t.Open();
    // a discount for a new pair, then the existing price agreement turned into a discount
    PrijsafspraakRegels::Opslaan(t, {"1300", "10", false, "8", "15", true});
    // The test does not move the table between the saves, so Opslaan itself has to find the row of
    // the pair it changes.
    PrijsafspraakRegels::Opslaan(t, {"1200", "10", false, "8", "12,5", false});
    PrijsafspraakRegels::Opslaan(t, {"1300", "10", true, "9,25", "15", false});
    // The input still held the price "8", yet the column must be null. A stored 0 would count as
    // an agreed price when an order line is filled.
    EXPECT_TRUE(
        db().SelectValue("SELECT Prijs FROM debkrtar WHERE DebiteurNummer = 1200").isNull());
    EXPECT_DOUBLE_EQ(
        db().SelectValue("SELECT Korting FROM debkrtar WHERE DebiteurNummer = 1200").toDouble(),
        12.5);
    EXPECT_DOUBLE_EQ(
        db().SelectValue("SELECT Prijs FROM debkrtar WHERE DebiteurNummer = 1300").toDouble(),
        9.25);
    EXPECT_TRUE(
        db().SelectValue("SELECT Korting FROM debkrtar WHERE DebiteurNummer = 1300").isNull());
    // A second row for a pair fails at the key and leaves the table as it was.
    EXPECT_THROW(PrijsafspraakRegels::Opslaan(t, {"1300", "10", true, "1", "", true}),
                 std::exception);
    // The seeded row and the one added for 1300; the two changes and the refused insert added
    // nothing.
    EXPECT_EQ(seed->aantal("debkrtar"), 2);
    // After the failed post the insert has to be cancelled, or the table would be left with an
    // unsaved new row.
    EXPECT_EQ(t.State(), rix::db::DataSetState::Browse);
}

TEST_F(PrijsafspraakRegelTest, GroupDiscountChecksAndCase)
{
    using V = GroepskortingRegels::Veld;
    struct Geval {
        GroepskortingRegels::Invoer invoer;
        const char* melding;
        V focus;
    };
    // Here empty fields are refused before the debtor is looked up, in contrast to the price
    // agreements, where an empty debtor gets the message about an invalid number. A group code
    // matches without regard to case, and for an existing pair the focus goes to the group, not
    // the debtor.
    const Geval gevallen[] = {
        {{"", "FRUIT", "5", true}, "U moet alle velden invullen.", V::Debiteur},
        {{"1300", "", "5", true}, "U moet alle velden invullen.", V::Groep},
        {{"1300", "fruit", "", true}, "U moet alle velden invullen.", V::Korting},
        {{"999", "fruit", "5", true}, "Er is geen geldig Debiteurnummer ingevoerd!", V::Debiteur},
        {{"1300", "VIS", "5", true}, "Er is geen geldige kode ingevoerd!", V::Groep},
        {{"1200", "fruit", "5", true},
         "Voor deze Debiteur en deze Artikelgroep geldt reeds een korting!",
         V::Groep},
        {{"1200", "fruit", "5", false}, "", V::Geen},
        {{"1300", "fruit", "7,5", true}, "", V::Geen},
    };
    for (const Geval& g : gevallen) {
        const auto u = GroepskortingRegels::Controleer(db(), g.invoer);
        EXPECT_EQ(u.Melding, QString::fromUtf8(g.melding)) << g.invoer.Groep.toStdString();
        EXPECT_EQ(u.Focus, g.focus) << g.invoer.Groep.toStdString();
    }
    EXPECT_EQ(GroepskortingRegels::GroepOmschrijving(db(), "fruit"), QStringLiteral("Fruit"));

    rix::db::Table t(&db(), "debkrtag");
    t.Open();
    GroepskortingRegels::Opslaan(t, {"1300", "fruit", "7,5", true});
    // The lower case code must lead to the existing FRUIT row of debtor 1200.
    GroepskortingRegels::Opslaan(t, {"1200", "fruit", "6", false});
    EXPECT_DOUBLE_EQ(db().SelectValue("SELECT Korting FROM debkrtag WHERE DebiteurNummer = 1300 "
                                      "AND ArtikelgroepKode = 'FRUIT'")
                         .toDouble(),
                     7.5);
    EXPECT_DOUBLE_EQ(
        db().SelectValue("SELECT Korting FROM debkrtag WHERE DebiteurNummer = 1200").toDouble(),
        6.0);
    // Still one row for each debtor, so the change did not add a second row under "fruit".
    EXPECT_EQ(seed->aantal("debkrtag"), 2);
}
