// Company creation and deletion keep the register and the folders in step.
#include "data/bedrijfsregister.h"
#include "fixture.h"

#include <QDir>
#include <QFileInfo>

using rix::data::CompanyRegister;
using rix::sys::Paths;

namespace
{

// Checks that a company's row in the register and its folder on disk appear and disappear
// together. The fixture sets up company 1 and opens the module's company table; post adds a row,
// as has to be done before CreateCompany, and has looks a row up by number. Each test goes through
// CompanyRegister and then checks the table, the disk or both.
class CompanyRegisterTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        InstallationTest::SetUp();
        addCompany(1, QStringLiteral("Alfa BV"));
        openModule();
        table = Hoofddatamodule->BedrijfsKonstantenTabel;
        table->Open();
    }
    void post(int nummer)
    {
        table->Append();
        table->FieldByName(QStringLiteral("Nummer"))->SetAsInteger(nummer);
        table->FieldByName(QStringLiteral("Naam"))->SetAsString(QStringLiteral("Nieuw BV"));
        table->FieldByName(QStringLiteral("VEKDirectory"))->SetAsString(base);
        table->Post();
    }
    bool has(int nummer) { return table->Locate(QStringLiteral("Nummer"), nummer); }
    rix::db::Table* table = nullptr;
};

} // namespace

TEST_F(CompanyRegisterTest, CreationCountsTheTemplateFiles)
{
    // The copied database serves as a second template file, so that a total of 2 differs from a
    // count of databases alone.
    QFile::copy(Paths::templateFolder() + QStringLiteral("/rix.sqlite"),
                Paths::templateFolder() + QStringLiteral("/leesmij.txt"));
    CompanyRegister reg(*table, Paths::dataFolder());
    post(2);
    int max = -1, steps = 0;
    EXPECT_EQ(reg.CreateCompany(
                  2, [&](int m) { max = m; }, [&] { ++steps; }),
              CompanyRegister::CreateOutcome::Created);
    // The first callback receives the total and the second runs once per file, so a progress
    // display ends exactly at its maximum.
    EXPECT_EQ(max, 2);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(has(2));
    EXPECT_TRUE(QFileInfo(Paths::companyFolder(2) + QStringLiteral("/leesmij.txt")).isFile());
}

TEST_F(CompanyRegisterTest, FailedCreationRemovesTheRow)
{
    // A folder already on disk makes the creation fail; only the row posted for company 3 may go
    // then.
    QDir().mkpath(Paths::companyFolder(3));
    CompanyRegister reg(*table, Paths::dataFolder());
    post(3);
    EXPECT_EQ(reg.CreateCompany(3), CompanyRegister::CreateOutcome::FolderInUse);
    EXPECT_FALSE(has(3));
    EXPECT_TRUE(has(1));
}

TEST_F(CompanyRegisterTest, DeletionKeepsTheRowWhileDataRemains)
{
    CompanyRegister reg(*table, Paths::dataFolder());
    // Replaces the folder removal with one that fails. The row must stay, otherwise the remaining
    // data would no longer have a company in the register.
    reg.RemoveFolder = [](int) { return false; };
    EXPECT_EQ(reg.DeleteCompany(1), CompanyRegister::DeleteOutcome::DataNotRemoved);
    EXPECT_TRUE(has(1));
    EXPECT_TRUE(rix::data::bedrijfsteksten::VerwijderenMislukt(1).contains(
        QStringLiteral("nummer 1 niet geaccepteerd")));

    // Null brings back the built-in removal. The second attempt succeeds, so the failed one left
    // the company in a state that can be deleted again.
    reg.RemoveFolder = nullptr;
    EXPECT_EQ(reg.DeleteCompany(1), CompanyRegister::DeleteOutcome::Deleted);
    EXPECT_FALSE(has(1));
    EXPECT_FALSE(QFileInfo::exists(Paths::companyFolder(1)));
}
