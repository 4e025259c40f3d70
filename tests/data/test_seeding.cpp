// The seeding helpers write what the module's tables read: master data, entered bookings
// with their lines and payments in transit.
#include "fixture.h"
#include "support/bedrijf.h"

using rix::test::Bedrijf;
using rix::test::DagboekSoort;

namespace
{

// Each test gets company 1, opened and selected in the module, and a builder `b` that writes rows
// straight into the module's own database. The tests seed through `b`, then open the module's
// tables or run SQL on the same database and compare what comes back. The order in SetUp matters:
// the company is added before it is selected, and `b` needs the open module's database.
class SeededCompanyTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        InstallationTest::SetUp();
        addCompany(1, QStringLiteral("Alfa BV"));
        openModule();
        Hoofddatamodule->SelecteerBedrijf(1, QStringLiteral("Alfa BV"));
        b = std::make_unique<Bedrijf>(*Hoofddatamodule->RixDatabase);
    }
    void TearDown() override
    {
        // Closing every module table here means a test can leave open whatever it opened.
        for (auto* t : Hoofddatamodule->Tabellen())
            t->Close();
        // Released by hand: as a member it would otherwise live until the fixture is destroyed,
        // after the base TearDown has run.
        b.reset();
        InstallationTest::TearDown();
    }
    // Reads from the row the table stands on, so callers position it first, usually with Locate.
    static QString text(rix::db::Table* t, const char* field)
    {
        return t->FieldByName(QString::fromUtf8(field))->AsString();
    }
    static double amount(rix::db::Table* t, const char* field)
    {
        return t->FieldByName(QString::fromUtf8(field))->AsFloat();
    }
    std::unique_ptr<Bedrijf> b;
    const QDate maart{2026, 3, 2};
};

} // namespace

TEST_F(SeededCompanyTest, MasterDataReadsBackThroughTheModule)
{
    // Debtor 45 is seeded before 3 on purpose of the check below: the highest number is then not
    // the last one written.
    b->dagboek(10, QStringLiteral("Verkoopboek"), DagboekSoort::Verkoop)
        .grootboek(QStringLiteral("8000"), QStringLiteral("Omzet hoog"))
        .balansrekening(QStringLiteral("1300"), QStringLiteral("Debiteuren"))
        .btwKode(2, QStringLiteral("Hoog"), 21, QStringLiteral("Exclusief"))
        .debiteur(45, QStringLiteral("Jansen BV"), {{"Woonplaats", "Zwolle"}})
        .debiteur(3, QStringLiteral("Pietersen"));

    THoofddatamodule* dm = Hoofddatamodule;
    dm->Dagboekentabel->Open();
    ASSERT_TRUE(dm->Dagboekentabel->Locate(QStringLiteral("Kode"), 10));
    EXPECT_EQ(text(dm->Dagboekentabel, "Dagboektype"), QStringLiteral("Verkoop"));
    dm->GrootboekrekeningTabel->Open();
    ASSERT_TRUE(dm->GrootboekrekeningTabel->Locate(QStringLiteral("RekeningNummer"),
                                                   QStringLiteral("1300")));
    EXPECT_EQ(text(dm->GrootboekrekeningTabel, "Balanswinstverlies"), QStringLiteral("Balans"));
    dm->BTWtabel->Open();
    ASSERT_TRUE(dm->BTWtabel->Locate(QStringLiteral("Kode"), 2));
    EXPECT_EQ(amount(dm->BTWtabel, "Percentage"), 21.0);

    // The next debtor follows the highest seeded number.
    dm->DebiteurenTabel->Open();
    ASSERT_TRUE(dm->DebiteurenTabel->Locate(QStringLiteral("DebiteurNummer"), 45));
    EXPECT_EQ(text(dm->DebiteurenTabel, "Woonplaats"), QStringLiteral("Zwolle"));
    // Insert already fills in the number: 45 + 1 = 46, where counting on from the last seeded
    // debtor would give 4.
    dm->DebiteurenTabel->Insert();
    EXPECT_EQ(dm->DebiteurenTabel->FieldByName(QStringLiteral("DebiteurNummer"))->AsInteger(), 46);
    dm->DebiteurenTabel->Cancel();

    // A misspelled column in the extra values raises an error instead of being dropped silently.
    EXPECT_THROW(b->debiteur(7, QStringLiteral("X"), {{"Bestaatniet", 1}}),
                 rix::db::FieldNotFoundError);
}

TEST_F(SeededCompanyTest, EnteredSalesBookingFollowsTheModuleLinks)
{
    // The braces hold journal, financial year and period; then come booking number, debtor,
    // invoice number, date and total. The lines add up to that total: 60.00 + 12.60 + 40.00 + 8.40
    // = 121.00.
    b->verkoopfactuur({10, 2026, 3}, 1, 45, 2026001, maart, 121.00)
        .regel(QStringLiteral("8000"), 60.00, 2, 12.60)
        .regel(QStringLiteral("8010"), 40.00, 2, 8.40);
    b->verkoopfactuur({10, 2026, 3}, 2, 46, 2026002, maart, 50.00)
        .regel(QStringLiteral("8000"), 50.00);
    // Booking number 1 again, which is allowed because the period differs.
    b->verkoopfactuur({10, 2026, 4}, 1, 45, 2026003, maart, 10.00);

    THoofddatamodule* dm = Hoofddatamodule;
    dm->Inbverkperdagboektabel->Open();
    dm->Inboekenverkoophoofdtabel->Open();
    dm->InboekenverkoopRegeltabel->Open();
    EXPECT_EQ(dm->Inbverkperdagboektabel->RecordCount(), 2) << "one batch row per period";
    ASSERT_TRUE(dm->Inbverkperdagboektabel->Locate(QStringLiteral("Periode"), 3));
    // Three bookings are stored, but the header table follows the batch row located above and
    // shows only the two of period 3.
    EXPECT_EQ(dm->Inboekenverkoophoofdtabel->RecordCount(), 2);
    ASSERT_TRUE(dm->Inboekenverkoophoofdtabel->Locate(QStringLiteral("Mutatienr"), 1));
    EXPECT_EQ(amount(dm->Inboekenverkoophoofdtabel, "BedragNL"), 121.00);
    QStringList rekeningen;
    double btw = 0;
    // The loop has no First(): it relies on the link placing the line table on booking 1's first
    // line.
    for (auto* t = dm->InboekenverkoopRegeltabel; !t->Eof(); t->Next()) {
        rekeningen << text(t, "RekeningNummer");
        btw += amount(t, "BTWBedrag");
    }
    EXPECT_EQ(rekeningen, (QStringList{QStringLiteral("8000"), QStringLiteral("8010")}));
    EXPECT_DOUBLE_EQ(btw, 21.00);
}

TEST_F(SeededCompanyTest, StatementLinesCarryTheirPaymentsInTransit)
{
    b->openPostDebiteur(45, 2026001, maart, 121.00)
        .openPostCrediteur(300, 77, maart, 80.00, {{"CmBetBedr", 30.00}});
    // The balances fit the lines: 1000 + 121 - 50 - 30 = 1041. Amounts are given as debit, then
    // credit. Each payment in transit belongs to the statement line added just before it.
    b->afschrift(DagboekSoort::Bank, {20, 2026, 3}, 1, QStringLiteral("1100"), 1000, 1041)
        .debiteur(maart, 45, 2026001, 0, 121.00)
        .onderwegDebiteur(45, 2026001, 121.00)
        .crediteur(maart, 300, 77, 50.00, 0)
        .onderwegCrediteur(300, 77, 50.00)
        .grootboek(maart, QStringLiteral("4000"), 30.00, 0);
    b->memoriaal({90, 2026, 3}, 1)
        .grootboek(maart, QStringLiteral("4000"), 10.00, 0)
        .grootboek(maart, QStringLiteral("1600"), 0, 10.00);

    rix::db::Database* db = Hoofddatamodule->RixDatabase;
    // Five calls, three rows: the payments in transit go to BowDeb and BowCred instead.
    EXPECT_EQ(b->aantal(QStringLiteral("bnkbkrg")), 3);
    EXPECT_EQ(b->aantal(QStringLiteral("Memrg")), 2);
    EXPECT_DOUBLE_EQ(
        db->SelectValue(QStringLiteral("SELECT Ontvangst FROM bnkbkrg WHERE Afschriftvolgnr = 1"))
            .toDouble(),
        121.00)
        << "a receipt is the credit of a statement line";
    EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT Afschriftvolgnr FROM BowDeb WHERE DmDebnr = "
                                             "45 AND DmFaktnr = 2026001"))
                  .toInt(),
              1);
    // The creditor payment hangs on the second statement line, so payments in transit do not use
    // up line numbers.
    EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT Afschriftvolgnr FROM BowCred WHERE CmCrednr "
                                             "= 300 AND CmFaktnr = 77"))
                  .toInt(),
              2);
    // 80.00 less the 30.00 seeded as paid; the 50.00 in transit leaves the open item untouched.
    EXPECT_DOUBLE_EQ(
        db->SelectValue(QStringLiteral("SELECT CmBedr - CmBetBedr FROM Credop WHERE CmFaktnr = 77"))
            .toDouble(),
        50.00);
}
