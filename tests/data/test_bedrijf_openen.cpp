// Opening a company: unusable database files, a company in use, the order of bookings and
// lines, and the module's tables shared between windows.
#include "data/bedrijfsregister.h"
#include "data/gedeeldetabellen.h"
#include "fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using rix::data::CompanyRegister;
using rix::sys::Paths;

namespace
{

// Starts each test with companies 1 and 2 registered and the module open, but no company selected.
// Status bar texts are collected in status.
class CompanyOpenTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        InstallationTest::SetUp();
        addCompany(1, QStringLiteral("Alfa BV"));
        addCompany(2, QStringLiteral("Beta BV"));
        openModule();
        rix::data::setStatusBarHook([this](const QString& t) { status << t; });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to be gone before the object is destroyed.
        rix::data::setStatusBarHook({});
        InstallationTest::TearDown();
    }
    static QString databaseFile(int nummer)
    {
        return Paths::companyFolder(nummer) + QStringLiteral("/rix.sqlite");
    }
    QStringList status;
};

// Leaves a file that still begins like a real SQLite database but misses its second half. As more
// than 4096 bytes are required, over 2000 remain, well beyond the 100-byte header, which keeps
// this case apart from the empty file and the one with foreign content.
void cutShort(const QString& file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), 4096);
    f.resize(f.size() / 2);
}

} // namespace

TEST_F(CompanyOpenTest, UnusableFileSelectsNothingAndCreatesNothing)
{
    // A company was open: a failed choice of another leaves none, not the old one.
    const struct {
        // Each case gives a name for the trace, a way to spoil company 3's file, and words the
        // error message must contain.
        const char* name;
        std::function<void(const QString&)> spoil;
        const char* words;
    } cases[] = {
        {"missing", [](const QString& f) { QFile::remove(f); }, "ontbreekt"},
        {"empty", [](const QString& f) { QFile(f).resize(0); }, "geen bruikbare database"},
        {"cut short", cutShort, "geen bruikbare database"},
        {"not a database",
         [](const QString& f) {
             // Replaced by 8192 bytes of 'x': a believable size, but without the header SQLite
             // looks for.
             QFile::remove(f);
             QFile t(f);
             ASSERT_TRUE(t.open(QIODevice::WriteOnly));
             t.write(QByteArray(8192, 'x'));
         },
         "geen bruikbare database"},
        {"read-only", [](const QString& f) { QFile::setPermissions(f, QFileDevice::ReadOwner); },
         "alleen-lezen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Company 3 is made anew in every round and removed at the end, so no case inherits the
        // damage of the one before.
        addCompany(3, QStringLiteral("Gamma BV"));
        // Company 1 is selected first, so that the checks after the failure can show that it was
        // let go.
        Hoofddatamodule->SelecteerBedrijf(1, QStringLiteral("Alfa BV"));
        const QString file = databaseFile(3);
        c.spoil(file);
        // Cleared after the successful selection of company 1, so that only the messages of the
        // failing choice are compared.
        status.clear();
        try {
            Hoofddatamodule->SelecteerBedrijf(3, QStringLiteral("Gamma BV"));
            ADD_FAILURE() << "selected";
        } catch (const rix::db::DatabaseError& e) {
            // The message shows the path with the platform's own separators, so the expected path
            // is converted too.
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(file))) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.words))) << e.what();
        }
        // The number, the description, the module's own record and the connection must all agree
        // that nothing is selected.
        EXPECT_EQ(BedrijfsNummer, 0);
        EXPECT_TRUE(BedrijfsOmschrijving.isEmpty());
        EXPECT_EQ(Hoofddatamodule->GeopendBedrijf(), 0);
        EXPECT_FALSE(Hoofddatamodule->RixDatabase->Connected());
        EXPECT_EQ(status, QStringList{rix::data::GeenBedrijfGeselecteerd});
        // Opening must not quietly create the missing file, and in the other cases the damaged
        // file must stay where it is.
        EXPECT_EQ(QFileInfo::exists(file), std::string(c.name) != "missing");
        // A -wal file beside the database would show that SQLite had begun to work in it.
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));

        // The next choice works as before.
        Hoofddatamodule->SelecteerBedrijf(2, QStringLiteral("Beta BV"));
        EXPECT_EQ(BedrijfsNummer, 2);
        // Undoes the read-only case before the folder is removed. In the "missing" case there is
        // no file, and the call merely returns false.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Hoofddatamodule->SelecteerBedrijf(1, QStringLiteral("Alfa BV"));
        rix::data::CompanyFolders(Paths::dataFolder()).removeCompany(3);
        // Removing the folder leaves the register row, and the next round's addCompany(3) would
        // add a second one.
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            QStringLiteral("DELETE FROM bdrksn WHERE Nummer = 3"));
    }
}

TEST_F(CompanyOpenTest, MissingRegisterFileIsNamedAndNotCreated)
{
    // Everything is closed before the file is removed, so OpenDatabases has to look for it again
    // and cannot go on with an open connection.
    Hoofddatamodule->SluitAlles();
    const QString file = Paths::dataFolder() + QStringLiteral("/rix.sqlite");
    ASSERT_TRUE(QFile::remove(file));
    try {
        Hoofddatamodule->OpenDatabases(dir.file(QStringLiteral("priv")), Paths::dataFolder());
        ADD_FAILURE() << "opened";
    } catch (const rix::db::DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Het databasebestand %1 ontbreekt.")
                                   .arg(QDir::toNativeSeparators(file)));
    }
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(CompanyOpenTest, OtherFileNamesAndFilesThatMustExist)
{
    // The till product keeps its own file beside ours.
    const QString folder = dir.file(QStringLiteral("vek"));
    QDir().mkpath(folder);
    {
        // The block ends this connection before the same folder is used through a second one.
        rix::db::Database vek;
        vek.SetPath(folder);
        vek.SetFileName(QStringLiteral("vek.sqlite"));
        vek.Open();
        vek.Execute(QStringLiteral("CREATE TABLE WiBon (Bonnr INTEGER)"));
        EXPECT_EQ(QFileInfo(vek.FilePath()).fileName(), QStringLiteral("vek.sqlite"));
    }
    // With a file name set, the default rix.sqlite must not appear next to it.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/rix.sqlite")));

    rix::db::Database bestaand;
    bestaand.SetPath(folder);
    // Above, Open created vek.sqlite by itself; with this setting a file that is absent must give
    // an error and still be absent afterwards.
    bestaand.SetMustExist(true);
    EXPECT_THROW(bestaand.Open(), rix::db::DatabaseFileError) << "rix.sqlite is not there";
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/rix.sqlite")));
    // The same object is used again: a failed Open must not prevent a later one with a file that
    // exists. Finding WiBon proves it is the file written above.
    bestaand.SetFileName(QStringLiteral("vek.sqlite"));
    ASSERT_NO_THROW(bestaand.Open());
    EXPECT_TRUE(bestaand.TableExists(QStringLiteral("WiBon")));
}

TEST_F(CompanyOpenTest, CompanyInUseIsNotDeleted)
{
    // The module's own register table. It is opened again after each selection, because the checks
    // and the deletion work through it.
    auto* reg = Hoofddatamodule->BedrijfsKonstantenTabel;
    reg->Open();
    CompanyRegister bedrijven(*reg, Paths::dataFolder());

    // This program has company 1 open.
    Hoofddatamodule->SelecteerBedrijf(1, QStringLiteral("Alfa BV"));
    reg->Open();
    EXPECT_TRUE(bedrijven.InUse(1));
    // A refused deletion must leave both halves of the company: its database file and its register
    // row.
    EXPECT_EQ(bedrijven.DeleteCompany(1), CompanyRegister::DeleteOutcome::InUse);
    EXPECT_TRUE(QFileInfo(databaseFile(1)).isFile());
    EXPECT_TRUE(reg->Locate(QStringLiteral("Nummer"), 1));
    // Choosing another company lets go of it.
    Hoofddatamodule->SelecteerBedrijf(2, QStringLiteral("Beta BV"));
    reg->Open();
    EXPECT_FALSE(bedrijven.InUse(1));
    EXPECT_TRUE(bedrijven.InUse(2));

    // Another program has company 1 open, until it ends (here: is killed).
    const QByteArray lockFile =
        QFile::encodeName(rix::data::FileCompanyUse(Paths::dataFolder()).lockFile(1));
    // The child reports through this pipe once it has tried the lock. Without that wait the parent
    // might ask InUse before the lock is there.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // The child opens the lock file itself after the fork. An flock belongs to the open file
        // description, so this one is separate from anything the parent holds and ends with the
        // child.
        const int fd = ::open(lockFile.constData(), O_RDWR | O_CREAT, 0644);
        const char ok = (fd >= 0 && ::flock(fd, LOCK_SH) == 0) ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        // The child must never return from here, or it would carry on with the test run as a
        // second copy. It sleeps until the parent kills it.
        for (;;)
            ::pause();
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    EXPECT_TRUE(bedrijven.InUse(1));
    EXPECT_EQ(bedrijven.DeleteCompany(1), CompanyRegister::DeleteOutcome::InUse);
    EXPECT_TRUE(QFileInfo(databaseFile(1)).isFile());
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The kernel drops the lock when the process ends, even by SIGKILL, and waitpid has made sure
    // that it has ended. No stale lock may keep the company from being deleted.
    EXPECT_EQ(bedrijven.DeleteCompany(1), CompanyRegister::DeleteOutcome::Deleted);
    EXPECT_FALSE(QFileInfo::exists(Paths::companyFolder(1)));
    EXPECT_FALSE(reg->Locate(QStringLiteral("Nummer"), 1));
}

TEST_F(CompanyOpenTest, CompanyBeingDeletedIsNotOpened)
{
    // The claim is held for as long as this object exists. Meanwhile selecting the company must
    // fail and leave nothing open.
    auto claim = rix::data::FileCompanyUse(Paths::dataFolder()).claimForDeletion(1);
    ASSERT_TRUE(claim);
    EXPECT_THROW(Hoofddatamodule->SelecteerBedrijf(1, QStringLiteral("Alfa BV")),
                 rix::db::DatabaseError);
    EXPECT_EQ(BedrijfsNummer, 0);
    EXPECT_FALSE(Hoofddatamodule->RixDatabase->Connected());
    // Giving up the claim without deleting makes the company available again.
    claim.reset();
    EXPECT_NO_THROW(Hoofddatamodule->SelecteerBedrijf(1, QStringLiteral("Alfa BV")));
}

TEST_F(CompanyOpenTest, BookingsAndLinesFollowTheirFullKey)
{
    Hoofddatamodule->SelecteerBedrijf(1, QStringLiteral("Alfa BV"));
    rix::db::Database* db = Hoofddatamodule->RixDatabase;
    // Stored out of order, as renumbering and later insertions leave them.
    db->Execute(
        QStringLiteral("INSERT INTO vrkphfd (Dagboekkode, Boekjaar, Periode) VALUES (1, 2026, 3)"));
    // Stored as 7, 2, 5: by order of insertion Last() would land on 5, by key it lands on 7.
    for (int mutatienr : {7, 2, 5})
        db->Execute(QStringLiteral("INSERT INTO vrkpboek (Dagboekkode, Boekjaar, Periode, "
                                   "Mutatienr) VALUES (1, 2026, 3, ?)"),
                    {mutatienr});
    for (int volgnr : {3, 1, 2})
        db->Execute(QStringLiteral("INSERT INTO vrkpbkrg (Dagboekkode, Boekjaar, Periode, "
                                   "Mutatienr, Mutatievolgnr) VALUES (1, 2026, 3, 5, ?)"),
                    {volgnr});
    db->Execute(
        QStringLiteral("INSERT INTO Memhfd (Dagboekkode, Boekjaar, Periode) VALUES (9, 2026, 3)"));
    // Here 11 must come last. Insertion order would end with 6, and so would sorting as text,
    // where "11" comes before "4".
    for (int afschriftnr : {4, 11, 6})
        db->Execute(QStringLiteral("INSERT INTO Memboek (Dagboekkode, Boekjaar, Periode, "
                                   "Afschriftnr) VALUES (9, 2026, 3, ?)"),
                    {afschriftnr});

    THoofddatamodule* dm = Hoofddatamodule;
    // Opened from the outside in: the period, then its bookings, then the lines of a booking.
    dm->Inbverkperdagboektabel->Open();
    dm->Inboekenverkoophoofdtabel->Open();
    dm->InboekenverkoopRegeltabel->Open();
    dm->Inboekenverkoophoofdtabel->Last();
    EXPECT_EQ(dm->Inboekenverkoophoofdtabel->FieldByName(QStringLiteral("Mutatienr"))->AsInteger(),
              7);
    // Booking 5 is the only one with lines, so the lines table is read after moving to it. They
    // were stored as 3, 1, 2.
    ASSERT_TRUE(dm->Inboekenverkoophoofdtabel->Locate(QStringLiteral("Mutatienr"), 5));
    QList<int> lines;
    for (auto* t = dm->InboekenverkoopRegeltabel; !t->Eof(); t->Next())
        lines << t->FieldByName(QStringLiteral("Mutatievolgnr"))->AsInteger();
    EXPECT_EQ(lines, (QList<int>{1, 2, 3}));

    dm->InbMemperdagboektabel->Open();
    dm->InboekenMemhoofdtabel->Open();
    dm->InboekenMemhoofdtabel->Last();
    EXPECT_EQ(dm->InboekenMemhoofdtabel->FieldByName(QStringLiteral("Afschriftnr"))->AsInteger(),
              11);
    for (auto* t : dm->Tabellen())
        t->Close();
}

TEST_F(CompanyOpenTest, WindowsCloseOnlyTheTablesTheyOpened)
{
    using rix::data::SharedTables;
    Hoofddatamodule->SelecteerBedrijf(1, QStringLiteral("Alfa BV"));
    rix::db::Table* debiteuren = Hoofddatamodule->DebiteurenTabel;

    // An entry screen opens the debtors; a maintenance window opened from it uses them too.
    {
        SharedTables invoer;
        invoer.Open(debiteuren);
        {
            SharedTables onderhoud;
            onderhoud.Open(debiteuren);
            // Both windows count as users of the one table; when the inner block ends, one remains
            // and the table stays open.
            EXPECT_EQ(SharedTables::Users(debiteuren), 2);
        }
        EXPECT_TRUE(debiteuren->Active()) << "the maintenance window closed the entry's table";
    }
    EXPECT_FALSE(debiteuren->Active());

    // Windows that close in another order than they opened.
    auto eerste = std::make_unique<SharedTables>();
    auto tweede = std::make_unique<SharedTables>();
    eerste->Open(debiteuren);
    tweede->Open(debiteuren);
    // The window that opened the table goes first. It is the last user to leave that closes it,
    // not the first one that came.
    eerste.reset();
    EXPECT_TRUE(debiteuren->Active());
    tweede.reset();
    EXPECT_FALSE(debiteuren->Active());

    // A table that was open before any window came stays open.
    debiteuren->Open();
    {
        // The table was already active when its first user came, so the end of the last user must
        // not close it.
        SharedTables venster;
        venster.Open(debiteuren);
    }
    EXPECT_TRUE(debiteuren->Active());
    debiteuren->Close();
}
