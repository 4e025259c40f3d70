/*
 * Seeds history rows of debtors and creditors, reads them back through HistorieRijen under a
 * selection, and passes the resulting rows to HistorieRapport for the printed overview. The main
 * subject is the compressed mode, which drops an invoice whose selected rows add up to zero and
 * also a relation whose rows do so as a whole. The selection object is changed step by step within
 * a test, so a later check still carries the limits set before it.
 */
#include "fixture.h"
#include "followup/afdhistdeb_regels.h"

using namespace rix::followup;
using rix::sys::Money;

class HistorieTest : public OpvolgingTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, as the rows below are added through its seed.
        OpvolgingTest::SetUp();
        seed->debiteur(1200, QStringLiteral("Jansen BV"))
            .debiteur(1300, QStringLiteral("Pietersen"));
        // 1200: invoice 1 settled in two payments (the float sum is not exactly 0), invoice 2
        // open with a payment after the to-date of the test below.
        seed->debiteurHistorie(1200, 1, 0, QDate(2026, 3, 1), 0.30)
            .debiteurHistorie(1200, 1, 1, QDate(2026, 3, 5), -0.10)
            .debiteurHistorie(1200, 1, 2, QDate(2026, 3, 6), -0.20)
            .debiteurHistorie(1200, 2, 0, QDate(2026, 3, 10), 50.0)
            .debiteurHistorie(1200, 2, 1, QDate(2026, 5, 1), -50.0);
        // 1300: two open invoices that add up to zero for the relation.
        seed->debiteurHistorie(1300, 3, 0, QDate(2026, 3, 1), 25.0)
            .debiteurHistorie(1300, 4, 0, QDate(2026, 3, 2), -25.0);
    }

    // Writes each row as relation/invoice/sequence number, in the order HistorieRijen returns
    // them, so one list comparison checks both the choice of rows and their order. Sequence number
    // 0 is the invoice itself and the higher ones are its payments.
    QStringList sleutels(const HistorieSelectie& s)
    {
        QStringList l;
        for (const auto& r : HistorieRijen(db(), s))
            l << QStringLiteral("%1/%2/%3").arg(r.relatie).arg(r.faktnr).arg(r.volgnr);
        return l;
    }
};

TEST_F(HistorieTest, CompressedLeavesOutWhatTheSelectedRowsSettle)
{
    HistorieSelectie s;
    // An empty selection sets no limits: five rows of 1200 and two of 1300.
    EXPECT_EQ(sleutels(s).size(), 7);
    s.gecomprimeerd = true;
    // Invoice 1 and 2 are settled; relation 1300 adds up to zero as a whole.
    EXPECT_TRUE(sleutels(s).isEmpty());
    // The payment of invoice 2 falls after the to-date: only selected rows count.
    s.totenmetDatum = QDate(2026, 4, 30);
    // With the payment of 1 May out of range, invoice 2 counts as 50.00 open and comes back.
    // Relation 1300 stays away, because 25.00 - 25.00 is still zero within the range.
    EXPECT_EQ(sleutels(s), QStringList{QStringLiteral("1200/2/0")});
    s.gecomprimeerd = false;
    s.vanafNummer = 1300;
    // The to-date of 30 April still applies here; both rows of 1300 are from March and fall within
    // it.
    EXPECT_EQ(sleutels(s), (QStringList{QStringLiteral("1300/3/0"), QStringLiteral("1300/4/0")}));
    // A from-number above the to-number gives an empty list, not an error.
    s.vanafNummer = 1400;
    s.totenmetNummer = 1000;
    EXPECT_TRUE(sleutels(s).isEmpty());
}

TEST_F(HistorieTest, EachRelationSettlesItsOwnInvoicesAndKeepsItsOwnName)
{
    // 1400's invoice 4 follows 1300's invoice 4 straight after it: the two never settle
    // each other.
    seed->debiteur(1400, QStringLiteral("Klaassen"))
        .debiteurHistorie(1400, 4, 0, QDate(2026, 3, 3), 25.0)
        .debiteurHistorie(1400, 6, 0, QDate(2026, 3, 4), 5.0)
        .debiteurHistorie(1400, 6, 1, QDate(2026, 3, 9), -5.0);
    HistorieSelectie s;
    s.gecomprimeerd = true;
    const QList<HistorieRij> r = HistorieRijen(db(), s);
    // Of ten seeded rows one is left. Invoice 6 settles itself with 5.00 - 5.00, so relation 1400
    // keeps 25.00 open. Grouping on the invoice number alone would cancel that against the -25.00
    // of 1300/4 and leave nothing.
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].relatie, 1400);
    EXPECT_EQ(r[0].faktnr, 4);
    EXPECT_EQ(r[0].naam, QStringLiteral("Klaassen"));
    EXPECT_EQ(r[0].bedrag, Money::fromInt(25));
    s.gecomprimeerd = false;
    // Uncompressed, the rows of three relations follow each other, so a name carried over from the
    // previous relation would show up here.
    for (const HistorieRij& rij : HistorieRijen(db(), s))
        EXPECT_EQ(rij.naam, rij.relatie == 1200   ? QStringLiteral("Jansen BV")
                            : rij.relatie == 1300 ? QStringLiteral("Pietersen")
                                                  : QStringLiteral("Klaassen"))
            << rij.relatie << "/" << rij.faktnr;
}

TEST_F(HistorieTest, CreditorInvoiceRowsOnlyStillSettleByAllTheirRows)
{
    seed->crediteur(500, QStringLiteral("Leverancier"))
        .crediteurHistorie(500, 8, 0, QDate(2026, 2, 1), 80.0)
        .crediteurHistorie(500, 8, 1, QDate(2026, 2, 9), -30.0)
        .crediteurHistorie(500, 9, 0, QDate(2026, 2, 2), 10.0)
        .crediteurHistorie(500, 9, 1, QDate(2026, 2, 9), -10.0);
    HistorieSelectie s;
    s.crediteuren = true;
    s.alleenFakturen = true;
    const QList<HistorieRij> r = HistorieRijen(db(), s);
    // Only the rows with sequence number 0 are listed, with the full invoice amount: 80.00 and not
    // the 50.00 still open.
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].bedrag, Money::fromInt(80));
    EXPECT_EQ(r[0].naam, QStringLiteral("Leverancier"));
    s.gecomprimeerd = true;
    // Payments still count towards settling although they are not listed. Invoice 9 comes to 10.00
    // - 10.00 = 0 and disappears; invoice 8 has 50.00 left and stays.
    EXPECT_EQ(sleutels(s), QStringList{QStringLiteral("500/8/0")});
}

TEST_F(HistorieTest, PrintedOverviewWithRelationTotalsAndTheCityInThePostcodesPlace)
{
    seed->debiteur(1400, QStringLiteral("Klaassen"),
                   {{"PostKode", "1234AB"}, {"Woonplaats", "Ede"}})
        .debiteurHistorie(1400, 5, 0, QDate(2026, 3, 1), 12.0);
    HistorieSelectie s;
    s.vanafNummer = 1200;
    const auto bedrijf = QStringLiteral("Bedrijf  1  Proefbedrijf BV");
    auto doc = HistorieRapport(HistorieRijen(db(), s), s, bedrijf, vandaag);
    ASSERT_EQ(doc.pages.size(), 1);
    auto teksten = [&doc](const char* element) { return ::teksten(doc.pages[0], element); };
    EXPECT_EQ(teksten("Titel"), QStringList{"**  Historisch Overzicht Debiteuren  **"});
    EXPECT_EQ(teksten("Kop0"), QStringList{"Deb."});
    EXPECT_EQ(teksten("Relatie"), (QStringList{"1200", "1300", "1400"}));
    // Relations that add up to zero are printed too as long as the list is not compressed: 1200
    // has 0.30 - 0.10 - 0.20 + 50.00 - 50.00 = 0.00.
    EXPECT_EQ(teksten("RelatieSaldo"), (QStringList{"0,00", "0,00", "12,00"}));
    EXPECT_EQ(teksten("TotaalSaldo"), QStringList{"12,00"});

    s.gecomprimeerd = true;
    doc = HistorieRapport(HistorieRijen(db(), s), s, bedrijf, vandaag);
    ASSERT_EQ(doc.pages.size(), 1);
    EXPECT_EQ(::teksten(doc.pages[0], "Relatie"), QStringList{"1400"});
    const auto plaats = doc.pages[0].byElement("Woonplaats");
    ASSERT_EQ(plaats.size(), 1u);
    // The city is measured from the relation number, so moving the whole line does not break the
    // check. Behind a postcode it stands 23.5 to the right; without one it moves up to 11.4.
    EXPECT_NEAR(plaats[0]->rect.left() - doc.pages[0].byElement("Relatie")[0]->rect.left(), 23.5,
                0.01);
    // Without postcode the city takes the postcode's place.
    seed->rij("Debprs", {{"DebiteurNummer", 1500}, {"Naam1", "Zonder"}, {"Woonplaats", "Ede"}})
        .debiteurHistorie(1500, 6, 0, QDate(2026, 3, 1), 1.0);
    // The selection is still compressed, but the 1.00 of relation 1500 is open, so its line is
    // printed.
    s.vanafNummer = 1500;
    doc = HistorieRapport(HistorieRijen(db(), s), s, bedrijf, vandaag);
    EXPECT_NEAR(doc.pages[0].byElement("Woonplaats")[0]->rect.left() -
                    doc.pages[0].byElement("Relatie")[0]->rect.left(),
                11.4, 0.01);
    // Without rows there is no page at all, not even one with headings.
    EXPECT_TRUE(HistorieRapport({}, s, bedrijf, vandaag).pages.empty());
}
