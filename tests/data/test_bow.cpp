// Payments in transit: rows kept with the lines in the change sets, sums across bookings.
#include "data/bow.h"
#include "invoer_fixture.h"

#include <gtest/gtest.h>

using rix::data::Bow;
using rix::data::InvoerLid;
using rix::data::Zijde;
using rix::sys::Money;

namespace
{

// Tests the sums of payments in transit, for which a memorial line has a row in BowDeb or BowCred.
// The line's row is written through Bow before the line itself is posted, and both remain cached
// until opslaan applies the three tables together. The sums must count stored and cached rows
// without counting one twice, so they are compared before and after saving. Further tests delete,
// cancel and renumber lines together with their rows, and check the open amount proposed for a
// line.
class BowTest : public InvoerTest
{
protected:
    void SetUp() override
    {
        InvoerTest::SetUp();
        regels = std::make_unique<rix::db::Table>(&db(), QStringLiteral("Memrg"));
        // Lines must stay in the change set until opslaan, just like their rows; otherwise the two
        // could not be saved or cancelled together.
        regels->SetCachedUpdates(true);
        regels->Open();
        Hoofddatamodule->BowDebTable->Open();
        Hoofddatamodule->BowCredTable->Open();
        bow = std::make_unique<Bow>(*Hoofddatamodule->BowDebTable, *Hoofddatamodule->BowCredTable);
    }

    // A memorial line of booking 1 in journal 20, 2024/3; posted with its row.
    void regel(int volgnr, QVariant debnr, QVariant crednr, QVariant faktnr, double bedrag)
    {
        regels->Append();
        // The amount goes into debit and credit, in foreign and home currency alike, so the sums
        // do not depend on which side is read. An empty QVariant leaves that party or invoice
        // blank.
        const QVariantMap v{{"Dagboekkode", 20}, {"Boekjaar", 2024},          {"Periode", 3},
                            {"Afschriftnr", 1},  {"Afschriftvolgnr", volgnr}, {"Debnr", debnr},
                            {"Crednr", crednr},  {"Faktnr", faktnr},          {"CreditV", bedrag},
                            {"Credit", bedrag},  {"DebetV", bedrag},          {"Debet", bedrag}};
        for (auto it = v.cbegin(); it != v.cend(); ++it)
            regels->FieldByName(it.key())->SetValue(it.value());
        // Comes after all fields are filled, because the row is made from the values of the line
        // being edited, and before Post closes that edit.
        bow->SchrijfRij(*regels, InvoerLid::Memoriaal);
        regels->Post();
    }

    void gaNaar(int volgnr)
    {
        // Bow works from the record the table stands on, so a test has to make the right line
        // current first.
        ASSERT_TRUE(regels->Locate(QStringLiteral("Afschriftvolgnr"), volgnr));
    }

    void opslaan()
    {
        rix::db::UnitOfWork(db())
            .Add(*Hoofddatamodule->BowCredTable)
            .Add(*Hoofddatamodule->BowDebTable)
            .Add(*regels)
            .Apply();
    }

    int opgeslagen(const char* tabel)
    {
        // Counts with SQL in the database itself, so rows that are only cached do not show up
        // here.
        return db()
            .SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(tabel)))
            .toInt();
    }

    std::unique_ptr<rix::db::Table> regels;
    std::unique_ptr<Bow> bow;
};

} // namespace

TEST_F(BowTest, SomTeltOpgeslagenEnGecachteRijenOverBoekingenHeen)
{
    // a line of another journal's statement, already stored
    rij(QStringLiteral("BowDeb"), {{"Dagboekkode", 30},
                                   {"Boekjaar", 2024},
                                   {"Periode", 2},
                                   {"Afschriftnr", 4},
                                   {"Afschriftvolgnr", 1},
                                   {"DmDebnr", 1200},
                                   {"DmFaktnr", 77},
                                   {"DmBedr", 25.0},
                                   {"DmValBedr", 25.0}});
    EXPECT_EQ(bow->DebiteurBedrag(77, 1200), Money::fromInt(25));
    // The creditor sum keeps to its own table: the same invoice and party number there gives zero.
    EXPECT_EQ(bow->CrediteurBedrag(77, 1200), Money());

    regel(1, 1200, QVariant(), 77, 40);
    regel(2, 1200, QVariant(), 77, 60);
    regel(3, 1300, QVariant(), 77, 5); // another debtor, same invoice number
    EXPECT_EQ(bow->DebiteurBedrag(77, 1200), Money::fromInt(125));
    EXPECT_EQ(bow->DebiteurBedragen(1200).value(77), Money::fromInt(125));

    // the invoice of line 2 changes: its row moves with it
    gaNaar(2);
    regels->Edit();
    regels->FieldByName(QStringLiteral("Faktnr"))->SetAsInteger(78);
    bow->SchrijfRij(*regels, InvoerLid::Memoriaal);
    regels->Post();
    EXPECT_EQ(bow->DebiteurBedrag(77, 1200), Money::fromInt(65));
    EXPECT_EQ(bow->DebiteurBedrag(78, 1200), Money::fromInt(60));

    opslaan();
    // One row was stored at the start and three come from the lines, so changing the invoice moved
    // a row and did not add one.
    EXPECT_EQ(opgeslagen("BowDeb"), 4);
    EXPECT_EQ(bow->DebiteurBedrag(77, 1200), Money::fromInt(65));
    const auto perFaktuur = bow->DebiteurBedragen(1200);
    EXPECT_EQ(perFaktuur.value(77), Money::fromInt(65));
    EXPECT_EQ(perFaktuur.value(78), Money::fromInt(60));

    // a stored row edited and cached: the sums follow the cache, not the file
    gaNaar(1);
    regels->Edit();
    regels->FieldByName(QStringLiteral("CreditV"))->SetAsFloat(10);
    bow->SchrijfRij(*regels, InvoerLid::Memoriaal);
    regels->Post();
    EXPECT_EQ(bow->DebiteurBedrag(77, 1200), Money::fromInt(35));
    EXPECT_EQ(bow->DebiteurBedragen(1200).value(77), Money::fromInt(35));
}

TEST_F(BowTest, RegelMetCrediteurEnDebiteurSchrijftAlleenDeCrediteurRij)
{
    // With both parties on the line the creditor takes precedence, and the amount is not counted a
    // second time for the debtor.
    regel(1, 1200, 500, 77, 40);
    EXPECT_EQ(bow->CrediteurBedrag(77, 500), Money::fromInt(40));
    EXPECT_EQ(bow->DebiteurBedrag(77, 1200), Money());

    // no invoice: the row goes at the next post
    regels->Edit();
    regels->FieldByName(QStringLiteral("Faktnr"))->Clear();
    bow->SchrijfRij(*regels, InvoerLid::Memoriaal);
    regels->Post();
    EXPECT_EQ(bow->CrediteurBedrag(77, 500), Money());
    opslaan();
    // The row was made and dropped again before the first save, so nothing of it may reach the
    // database.
    EXPECT_EQ(opgeslagen("BowCred"), 0);
}

TEST_F(BowTest, VerwijderenEnAnnulerenZetRegelEnRijTerug)
{
    regel(1, 1200, QVariant(), 77, 40);
    regel(2, 1200, QVariant(), 77, 60);
    opslaan();

    gaNaar(1);
    // Has to come before Delete: afterwards the table no longer stands on this line, and its row
    // could not be found from it.
    bow->VerwijderRijen(*regels);
    regels->Delete();
    EXPECT_EQ(bow->DebiteurBedrag(77, 1200), Money::fromInt(60));
    EXPECT_EQ(opgeslagen("BowDeb"), 2); // kept cached until the booking is saved

    // Both change sets are cancelled. Cancelling only one would bring back a line without its row
    // or a row without its line. The sum returns to 40 + 60 = 100.
    Hoofddatamodule->BowDebTable->CancelUpdates();
    regels->CancelUpdates();
    EXPECT_EQ(bow->DebiteurBedrag(77, 1200), Money::fromInt(100));
    EXPECT_EQ(regels->RecordCount(), 2);
}

TEST_F(BowTest, HernummerenNaVerwijderenSlaatAllesOpOnderDeNieuweNummers)
{
    regel(1, 1200, QVariant(), 71, 10);
    regel(2, 1200, QVariant(), 72, 20);
    regel(3, QVariant(), 500, 73, 30);
    opslaan();

    gaNaar(2);
    bow->VerwijderRijen(*regels);
    regels->Delete();
    gaNaar(3);
    bow->Hernummer(*regels, 3, 2);
    regels->Edit();
    regels->FieldByName(QStringLiteral("Afschriftvolgnr"))->SetAsInteger(2);
    regels->Post();
    opslaan();

    EXPECT_EQ(opgeslagen("BowDeb"), 1);
    EXPECT_EQ(
        db().SelectValue(QStringLiteral("SELECT Afschriftvolgnr FROM BowCred WHERE CmFaktnr = 73"))
            .toInt(),
        2);
    EXPECT_EQ(bow->DebiteurBedrag(72, 1200), Money());
    EXPECT_EQ(bow->CrediteurBedrag(73, 500), Money::fromInt(30));
}

TEST_F(BowTest, VoorstelIsOpenPostPlusEigenRijMinAlleRijen)
{
    // The item is 500 with 100 paid, so 400 is open before payments in transit are counted.
    b->openPostDebiteur(1200, 77, QDate(2024, 2, 1), 500,
                        {{"DmValBedr", 500.0}, {"DmValBetBedr", 100.0}});
    regel(1, 1200, QVariant(), 77, 150);
    regel(2, 1200, QVariant(), 77, 50);
    // line 2 is offered the open 400 less the other line's 150
    EXPECT_EQ(bow->VoorstelOpenBedrag(*regels, InvoerLid::Memoriaal), Money::fromInt(250));

    // a new line of the same invoice has no row of its own yet
    regels->Append();
    for (auto [n, w] : {std::pair{"Dagboekkode", 20},
                        {"Boekjaar", 2024},
                        {"Periode", 3},
                        {"Afschriftnr", 1},
                        {"Afschriftvolgnr", 3},
                        {"Debnr", 1200},
                        {"Faktnr", 77}})
        regels->FieldByName(QLatin1String(n))->SetAsInteger(w);
    // Without a row of its own nothing is added back: 400 - 150 - 50 = 200.
    EXPECT_EQ(bow->VoorstelOpenBedrag(*regels, InvoerLid::Memoriaal), Money::fromInt(200));
    regels->Cancel();
}

TEST_F(BowTest, VoorstelPerKantBijEenRegelMetDebiteurEnCrediteur)
{
    b->openPostDebiteur(1200, 77, QDate(2024, 2, 1), 500, {{"DmValBedr", 500.0}})
        .openPostCrediteur(500, 77, QDate(2024, 2, 1), 300, {{"CmValBedr", 300.0}});
    regel(1, 1200, 500, 77, 40); // only the creditor row is written
    // The debtor side has no row for this line, so its full 500 stays open. On the creditor side
    // the line's own 40 is not held against it, so 300 is offered. Without a side the creditor
    // comes first, as it does when the row is written.
    EXPECT_EQ(bow->VoorstelOpenBedrag(*regels, InvoerLid::Memoriaal, Zijde::Debiteur),
              Money::fromInt(500));
    EXPECT_EQ(bow->VoorstelOpenBedrag(*regels, InvoerLid::Memoriaal, Zijde::Crediteur),
              Money::fromInt(300));
    EXPECT_EQ(bow->VoorstelOpenBedrag(*regels, InvoerLid::Memoriaal), Money::fromInt(300));
}
