// Company folders: creation from the template and removal.
#include "data/bedrijfsmappen.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

using rix::data::CompanyFolders;

namespace
{

// Exercises the creation of a company folder from the Default template, its removal, and the
// database backup, all on real SQLite files in a temporary folder. The fixture fills Data/Default
// with a text file and a database whose three rows are still in the write-ahead log, and holds
// that connection open during the tests. The tests call CompanyFolders or the backup function and
// then look at the disk. countRows opens a copied database over a connection of its own, so the
// rows it finds have really reached the copy.
int countRows(const QString& file, const QString& table)
{
    // -1 marks a failed open or query, so that it differs from 0, an empty table.
    int n = -1;
    {
        // The inner block ends the life of the query and the handle before removeDatabase; Qt
        // warns about a connection that is still in use.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return n;
}

class CompanyFoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SQLite creates a missing database file but not its directory, so the folder has to be
        // there before the open below.
        QDir().mkpath(data() + QStringLiteral("/Default"));
        base.write(QStringLiteral("Data/Default/notities.txt"), "template");
        // The template database stays open in WAL mode with its rows still in the log, as a
        // live database would be.
        live = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("live"));
        live.setDatabaseName(data() + QStringLiteral("/Default/rix.sqlite"));
        ASSERT_TRUE(live.open());
        QSqlQuery q(live);
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        // 0 turns automatic checkpoints off, so the inserted rows are not moved into rix.sqlite
        // while the connection is open. A copy of the main file alone would miss them.
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE debprs (nr INTEGER)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO debprs VALUES (1), (2), (3)")));
        // Checks the starting point of the copy tests: without a log file they would pass without
        // showing that logged rows are copied.
        ASSERT_TRUE(QFile::exists(data() + QStringLiteral("/Default/rix.sqlite-wal")));
    }
    void TearDown() override
    {
        live.close();
        // The member is itself a handle on the connection, so it is replaced by an empty one
        // before the connection is removed.
        live = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("live"));
    }
    QString data() const { return base.file(QStringLiteral("Data")); }

    rix::test::TempFolder base;
    QSqlDatabase live;
};

// The same call with the same target succeeds after the rollback, so the open transaction is what
// causes the refusal. A refused backup gives an error text and leaves no target file.
TEST_F(CompanyFoldersTest, BackupInsideATransactionIsRefused)
{
    const QString copy = base.file(QStringLiteral("kopie.db"));
    ASSERT_TRUE(live.transaction());
    QString error;
    EXPECT_FALSE(rix::data::backupOpenDatabase(live, copy, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(copy));
    live.rollback();
    EXPECT_TRUE(rix::data::backupOpenDatabase(live, copy, &error)) << error.toStdString();
}

} // namespace

TEST_F(CompanyFoldersTest, NewCompanyIsACompleteCopyOfTheTemplate)
{
    CompanyFolders folders(data());
    // The -wal file lies in the same folder but is not listed: it is part of the database and not
    // a template file to be copied.
    EXPECT_EQ(folders.templateFiles(),
              (QStringList{QStringLiteral("notities.txt"), QStringLiteral("rix.sqlite")}));
    int steps = 0;
    // The callback runs once per template file, so the two files listed above give two steps.
    EXPECT_EQ(folders.createCompany(7, [&] { ++steps; }), CompanyFolders::CreateResult::Created);
    EXPECT_EQ(steps, 2);
    const QString folder = data() + QStringLiteral("/7");
    EXPECT_EQ(folders.companyFolder(7), folder);
    EXPECT_EQ(countRows(folder + QStringLiteral("/rix.sqlite"), QStringLiteral("debprs")), 3)
        << "rows still in the live database's log are copied";
    // The copied database stands on its own, with no log beside it.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/rix.sqlite-wal")));
    QFile txt(folder + QStringLiteral("/notities.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    EXPECT_EQ(txt.readAll(), QByteArray("template"));
    // Hidden folders are listed too, so a work folder with a hidden name would also show up here.
    EXPECT_EQ(QDir(data()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("7"), QStringLiteral("Default")}))
        << "no work folder is left behind";
}

// Any folder with the company's number counts as in use, even one without a database; its single
// file must survive the refusal.
TEST_F(CompanyFoldersTest, ExistingFolderIsRefusedAndLeftAlone)
{
    base.write(QStringLiteral("Data/3/oud.txt"), "rest");
    CompanyFolders folders(data());
    EXPECT_EQ(folders.createCompany(3), CompanyFolders::CreateResult::FolderInUse);
    EXPECT_EQ(QDir(data() + QStringLiteral("/3")).entryList(QDir::Files),
              QStringList{QStringLiteral("oud.txt")});
}

TEST_F(CompanyFoldersTest, FailedCopyLeavesNothingBehind)
{
    // A file that claims to be a database but is not one cannot be copied.
    base.write(QStringLiteral("Data/Default/zz.db"),
               QByteArray("SQLite format 3\0", 16) + QByteArray(600, 'x'));
    // The other template files are sound, so the failure may come after some copying; neither
    // folder 4 nor a half-filled folder may remain.
    CompanyFolders folders(data());
    QString error;
    EXPECT_EQ(folders.createCompany(4, {}, &error), CompanyFolders::CreateResult::CopyFailed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(data()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Default")});
}

TEST_F(CompanyFoldersTest, MissingTemplateIsACopyFailure)
{
    // This data folder exists but has no Default folder in it, and the failure must come without a
    // folder for company 1 being made.
    CompanyFolders folders(base.file(QStringLiteral("Elders")));
    QDir().mkpath(base.file(QStringLiteral("Elders")));
    EXPECT_EQ(folders.createCompany(1), CompanyFolders::CreateResult::CopyFailed);
    EXPECT_FALSE(QFile::exists(base.file(QStringLiteral("Elders/1"))));
}

// A company made without the template's database would open without tables.
TEST_F(CompanyFoldersTest, TemplateWithoutItsDatabaseIsRefused)
{
    // Closing the last connection makes SQLite write the log back and delete it, so no old log
    // lies beside the file that the loop replaces.
    live.close();
    const QString sjabloon = data() + QStringLiteral("/Default/rix.sqlite");
    const struct {
        const char* geval;
        QByteArray inhoud; // empty: no file
    } gevallen[] = {{"missing", {}}, {"not a database", QByteArray("geen database")}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.geval);
        QFile::remove(sjabloon);
        // In the first case the file stays away after the remove; in the second a text file takes
        // its place.
        if (!g.inhoud.isEmpty())
            base.write(QStringLiteral("Data/Default/rix.sqlite"), g.inhoud);
        CompanyFolders folders(data());
        QString error;
        EXPECT_EQ(folders.createCompany(8, {}, &error), CompanyFolders::CreateResult::CopyFailed);
        // Both cases give the same message, which names the full path of the template database.
        EXPECT_EQ(
            error,
            QStringLiteral("Het sjabloonbestand %1 ontbreekt of is geen database").arg(sjabloon));
        EXPECT_EQ(QDir(data()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("Default")});
    }
}

TEST_F(CompanyFoldersTest, RemoveCompany)
{
    CompanyFolders folders(data());
    ASSERT_EQ(folders.createCompany(5), CompanyFolders::CreateResult::Created);
    EXPECT_TRUE(folders.removeCompany(5));
    EXPECT_FALSE(QFile::exists(data() + QStringLiteral("/5")));
    EXPECT_TRUE(folders.removeCompany(6))
        << "a company without a folder has nothing left to remove";
}

TEST_F(CompanyFoldersTest, BackupOfAnOpenConnection)
{
    const QString copy = base.file(QStringLiteral("kopie.db"));
    QString error;
    ASSERT_TRUE(rix::data::backupOpenDatabase(live, copy, &error)) << error.toStdString();
    // The source is still open with its rows in the log, so 3 shows that the backup takes in more
    // than the main file.
    EXPECT_EQ(countRows(copy, QStringLiteral("debprs")), 3);
    EXPECT_TRUE(rix::data::isDatabaseFile(copy));
}
