/*
 * Checks the balance list of debtors and creditors against a seeded database: first the rows
 * SaldiLijst selects for a SaldiSelectie, then the document SaldiLijstRapport builds from such
 * rows. Before each test the fixture seeds three debtors: one with two open items, one with none
 * and one whose country code has no record. The expected values below follow from that set, so a
 * change to the seed shifts several tests at once.
 */
#include "fixture.h"
#include "followup/afdsaldideb_regels.h"

using namespace rix::followup;
using rix::sys::Money;

class SaldilijstTest : public OpvolgingTest
{
protected:
    void SetUp() override
    {
        OpvolgingTest::SetUp();
        seed->rij(QStringLiteral("Landen"), {{"Kode", 1}, {"Omschrijving", "Nederland"}})
            .debiteur(1200, QStringLiteral("Jansen BV"), {{"LandKodeA", 1}})
            .debiteur(1300, QStringLiteral("Zonder posten"))
            .debiteur(1400, QStringLiteral("Onbekend land"), {{"LandKodeA", 9}})
            .openPostDebiteur(1200, 1, QDate(2026, 5, 1), 100.0, {{"DmBetBedr", 40.0}})
            .openPostDebiteur(1200, 2, QDate(2026, 5, 2), 20.10)
            .openPostDebiteur(1400, 3, QDate(2026, 5, 3), 5.0);
    }

    // Keeps the order in which SaldiLijst returns its rows, so one comparison checks both the
    // selection and the sorting.
    QList<qint64> nummers(const SaldiSelectie& s)
    {
        QList<qint64> l;
        for (const auto& r : SaldiLijst(db(), s))
            l << r.nummer;
        return l;
    }
};

TEST_F(SaldilijstTest, ChoiceAndRangeOnTheRelationsNumber)
{
    // An unset bound leaves its side open. From 1250 to 1350 only debtor 1300 qualifies, which has
    // no items, so alleenMetPosten alone decides between one row and none. The reversed range 1500
    // to 1000 gives an empty list rather than an error.
    const struct {
        bool alleenMetPosten;
        std::optional<qint64> vanaf, tot;
        QList<qint64> verwacht;
    } gevallen[] = {
        {true, {}, {}, {1200, 1400}},
        {false, {}, {}, {1200, 1300, 1400}},
        // "N" with a range still shows the relation without open items within it.
        {false, 1250, 1350, {1300}},
        {true, 1250, 1350, {}},
        {false, 1500, 1000, {}},
    };
    for (const auto& g : gevallen) {
        SaldiSelectie s;
        s.alleenMetPosten = g.alleenMetPosten;
        s.vanafNummer = g.vanaf;
        s.totenmetNummer = g.tot;
        EXPECT_EQ(nummers(s), g.verwacht) << g.alleenMetPosten << g.vanaf.value_or(-1);
    }
}

TEST_F(SaldilijstTest, OneLinePerRelationWithItsBalanceAndCountry)
{
    SaldiSelectie s;
    s.alleenMetPosten = false;
    const QList<SaldiRelatie> r = SaldiLijst(db(), s);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].naam, QStringLiteral("Jansen BV"));
    EXPECT_EQ(r[0].land, QStringLiteral("Nederland"));
    // Item 1 counts for 100.00 less the 40.00 in DmBetBedr, item 2 for 20.10: 60.00 + 20.10 =
    // 80.10.
    EXPECT_EQ(r[0].totaal, *Money::parse(u"80,10"));
    EXPECT_EQ(r[1].totaal, Money());
    // Country 9 is not in Landen; the relation stays in the list with an empty country name.
    EXPECT_TRUE(r[2].land.isEmpty());
}

TEST_F(SaldilijstTest, CreditorsReadTheirOwnTables)
{
    seed->crediteur(500, QStringLiteral("Leverancier"))
        .crediteur(600, QStringLiteral("Stil"))
        .openPostCrediteur(500, 9, QDate(2026, 1, 1), 7.5);
    SaldiSelectie s;
    s.crediteuren = true;
    const QList<SaldiRelatie> r = SaldiLijst(db(), s);
    // Creditor 600 has no items and is left out although alleenMetPosten was not set here: listing
    // only relations with items is the default.
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].nummer, 500);
    EXPECT_EQ(r[0].totaal, *Money::parse(u"7,5"));
}

TEST_F(SaldilijstTest, PrintedListWithZeroBalancesAndTheTotal)
{
    SaldiSelectie s;
    s.alleenMetPosten = false;
    const auto doc = SaldiLijstRapport(SaldiLijst(db(), s), false,
                                       QStringLiteral("Bedrijf  1  Proefbedrijf BV"), vandaag);
    ASSERT_EQ(doc.pages.size(), 1);
    auto teksten = [&doc](const char* element) { return ::teksten(doc.pages[0], element); };
    EXPECT_EQ(teksten("Titel"), QStringList{QStringLiteral("**  Debiteuren saldilijst  **")});
    EXPECT_EQ(teksten("Datum"), QStringList{QStringLiteral("Datum : 15-06-2026")});
    EXPECT_EQ(teksten("Nummer"), (QStringList{"1200", "1300", "1400"}));
    EXPECT_EQ(teksten("Saldo"), (QStringList{"80,10", "0,00", "5,00"}));
    // An unknown country prints nothing.
    EXPECT_EQ(teksten("Land"), QStringList{QStringLiteral("Nederland")});
    // 80.10 + 0.00 + 5.00; the zero balance is printed as a line but adds nothing.
    EXPECT_EQ(teksten("Totaal"), QStringList{QStringLiteral("85,10")});

    // Without rows there is no page at all, not a page with only a title.
    EXPECT_TRUE(SaldiLijstRapport({}, true, {}, vandaag).pages.empty());
}
