// The books as tables: each defined as the runs rely on, and added to a company made before.
#include "data/bedrijfsmappen.h"
#include "data/fixture.h"
#include "data/tables.h"
#include "platform/db/errors.h"
#include "processing/processing.h"
#include "support/schemacheck.h"

using rix::db::Database;

namespace
{

// Each fixture calls this from its SetUp, so both registrations run again for every test in one
// process and must bear being repeated.
void registerAll()
{
    rix::data::registerTables();
    rix::processing::registerTables();
}

class VerwerkingTabellen : public ::testing::Test
{
protected:
    // Registration comes first: the tests expect the company, once made, to hold the registered
    // tables already.
    void SetUp() override
    {
        registerAll();
        company = std::make_unique<rix::test::ScratchCompany>();
    }
    Database& db() { return *company->db; }
    std::unique_ptr<rix::test::ScratchCompany> company;
};

TEST_F(VerwerkingTabellen, ANewCompanyHoldsEveryTableAsDefined)
{
    for (const char* tabel : {"gmmut", "DebHist", "CredHist", "HmHFbkmg", "HmRGbkmg", "HmHfVkIk",
                              "HmRgVkIk", "Debop", "Credop", "Grtbkrk", "vrkpboek", "inkpboek"})
        EXPECT_EQ(rix::test::schemaVerschillen(db(), tabel), QStringList()) << tabel;
}

// The retry of the processing runs counts on the key refusing a second row with Volgnr 0.
TEST_F(VerwerkingTabellen, MutationKeyRefusesASecondRowUntilVolgnrDiffers)
{
    // Volgnr is the only value left open, so the rest of the key stays equal: 0 is taken, a second
    // 0 is refused and 1 is taken again.
    const QString insert = QStringLiteral(
        "INSERT INTO gmmut (Rekeningnummer, Boekstukdatum, Boekstuknr, Volgnr, BedragNL, Type) "
        "VALUES ('8000', '2026-03-01', 1001, ?, 10.0, 'C')");
    db().Execute(insert, {0});
    EXPECT_THROW(db().Execute(insert, {0}), rix::db::KeyViolationError);
    EXPECT_NO_THROW(db().Execute(insert, {1}));

    const QString hist = QStringLiteral(
        "INSERT INTO DebHist (HdDebnr, HdFaktnr, HdVolgNr, HdBedr) VALUES (7, 1001, ?, -5.0)");
    db().Execute(hist, {0});
    EXPECT_THROW(db().Execute(hist, {0}), rix::db::KeyViolationError);
}

// Running one insert twice must give two rows: unlike the ledger, this table does not refuse a
// repeated write.
TEST_F(VerwerkingTabellen, JournalHistoryTakesTwoEqualRows)
{
    const QString insert = QStringLiteral(
        "INSERT INTO HmHfVkIk (DatumVerwerking, TijdVerwerking, Type, DagBoekkode, Boekjaar, "
        "Periode, Mutatienr) VALUES ('2026-03-01', '10:00:00', 'V', 2, 2026, 3, 1)");
    db().Execute(insert);
    EXPECT_NO_THROW(db().Execute(insert));
}

TEST_F(VerwerkingTabellen, YearEndWorkTableBelongsToTheConnection)
{
    EXPECT_FALSE(db().TableExists(QStringLiteral("TempGbr")));
    // The name is given with its .db ending and found afterwards without it.
    db().CreateTable(QStringLiteral("TempGbr.db"));
    EXPECT_TRUE(db().WorkTableExists(QStringLiteral("TempGbr")));
    EXPECT_EQ(db().TableStructure(QStringLiteral("TempGbr")).primaryKey,
              QStringList({"Rekeningnummer", "Boekstukdatum", "Boekstuknr", "Volgnr"}));
}

class OuderBedrijf : public InstallationTest
{
protected:
    // The tables are registered before the base SetUp, so they are known by the time it prepares
    // the installation.
    void SetUp() override
    {
        registerAll();
        InstallationTest::SetUp();
    }
};

// A company file from an earlier build lacks tables and indexes defined since; opening the
// company adds them and leaves the rows that are there.
TEST_F(OuderBedrijf, OpeningACompanyAddsMissingTablesAndIndexes)
{
    addCompany(4, QStringLiteral("Oud BV"));
    {
        // The inner block destroys this connection before the module opens the same company
        // folder.
        Database oud;
        oud.SetPath(rix::sys::Paths::companyFolder(4));
        oud.Open();
        oud.DropTable(QStringLiteral("gmmut"));
        // In SQL the index carries its table's name in front; the structure lists it as
        // FaktnrIndex.
        oud.Execute(QStringLiteral("DROP INDEX Debop_FaktnrIndex"));
        oud.Execute(QStringLiteral("INSERT INTO Debop (DmDebnr, DmFaktnr) VALUES (1, 55)"));
        // Proves that the index is really gone; without this the later comparison could pass on a
        // company that never lacked it.
        ASSERT_EQ(oud.TableStructure(QStringLiteral("Debop")).index(QStringLiteral("FaktnrIndex")),
                  nullptr);
    }
    openModule()->SelecteerBedrijf(4, QStringLiteral("Oud BV"));
    Database& db = *Hoofddatamodule->RixDatabase;
    EXPECT_EQ(rix::test::schemaVerschillen(db, QStringLiteral("gmmut")), QStringList());
    EXPECT_EQ(rix::test::schemaVerschillen(db, QStringLiteral("Debop")), QStringList());
    // The one row seeded above is still there, so Debop got its index back without losing its
    // contents.
    EXPECT_EQ(db.SelectValue(QStringLiteral("SELECT COUNT(*) FROM Debop")).toInt(), 1);
}

} // namespace
