// Companies on a database server (the suite's server run, RIX_DB_SERVER): the server reached
// from Rix.ini, a company made from the template by the server, two programs working in it
// at once, and deletion only while nobody has it open. The second program is this test
// program run again with RIX_SERVER_CHILD set.
#include "data/bedrijfsregister.h"
#include "data/opstart.h"
#include "data/tables.h"
#include "fixture.h"
#include "platform/db/backend.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "support/schemacheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>

using rix::data::CompanyRegister;
using rix::sys::Paths;

namespace
{

// Empty when the variable is not set, which serverAvailable takes as no server.
QString socketFolder()
{
    return qEnvironmentVariable("RIX_DB_SERVER");
}

// Looks for the socket file PostgreSQL makes for port 5432. No connection is tried, so a server
// that refuses logins still counts as available.
bool serverAvailable()
{
    return !socketFolder().isEmpty() &&
           QFileInfo::exists(socketFolder() + QStringLiteral("/.s.PGSQL.5432"));
}

// The child's way to the server, without Rix.ini. Its values must stay the same as those in
// writeIni, or the two programs would not meet in the same databases.
rix::data::DatabaseSettings settings(const QString& prefix)
{
    return {socketFolder(), 5432, prefix, QStringLiteral("rix")};
}

QString writeIni(const rix::test::TempFolder& dir, const QString& prefix)
{
    return dir.write(QStringLiteral("Rix.ini"),
                     QStringLiteral("[Database]\nServer=%1\nPoort=5432\nVoorvoegsel=%2\n"
                                    "Gebruiker=rix\n")
                         .arg(socketFolder(), prefix)
                         .toUtf8());
}

// Every test connects to the server first and only then builds its installation, so the databases
// are made there under a random prefix.
class ServerCompanyTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        if (!serverAvailable())
            GTEST_SKIP() << "Alleen in de serverrun met een PostgreSQL-server (RIX_DB_SERVER)";
        // every test an installation of its own on the server; a capital in the prefix, as
        // users type it, names the same databases on create and connect
        prefix = QStringLiteral("Rixt%1").arg(QRandomGenerator::global()->generate() & 0xffffff);
        // Goes through a written Rix.ini, so reading the settings is tested too. Any message
        // during connecting is a failure.
        ASSERT_TRUE(rix::data::ConnectDatabaseServer(
            rix::data::readDatabaseSettings(writeIni(dir, prefix)),
            [](rix::data::MessageKind, const QString& m) { ADD_FAILURE() << m.toStdString(); }));
        InstallationTest::SetUp();
    }
    void TearDown() override
    {
        // The module goes first, because PostgreSQL does not drop a database that still has
        // connections.
        InstallationTest::TearDown();
        // After a skip or a failed connection there is nothing to drop.
        if (!rix::db::Backend::onServer())
            return;
        // These are the databases the tests here make. A test that adds a company with another
        // number has to add that number to this list, or its database stays behind.
        for (const char* folder : {"Data", "Default", "3", "4"}) {
            try { // the fixture's own register connection may still be open: the cluster goes
                rix::db::dropServerDatabase(rix::db::serverDatabaseName(QString::fromUtf8(folder)));
            } catch (const rix::db::DatabaseError&) {
            }
        }
        // The backend is shared by the whole process, so the tests that follow must find it
        // without a server again.
        rix::db::Backend::useServer({});
    }
    // Runs one ServerCompanyOther test in a new process. It gets the same base folder and prefix,
    // so it works in this test's installation. The caller owns the process until resultOf deletes
    // it.
    QProcess* startOther(const QString& test)
    {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("RIX_SERVER_CHILD"), base);
        env.insert(QStringLiteral("RIX_SERVER_PREFIX"), prefix);
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ServerCompanyOther.") + test});
        return p;
    }
    static QString resultOf(QProcess* p)
    {
        EXPECT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        QString result;
        // GoogleTest writes its own lines to the same output, so only those starting with "RESULT
        // " count. The first 7 characters are dropped: "RESULT 1 Kas EDIT" becomes "1 Kas EDIT".
        for (const QString& line : QString::fromUtf8(p->readAllStandardOutput()).split(u'\n'))
            if (line.startsWith(QStringLiteral("RESULT ")))
                result += line.mid(7);
        delete p;
        return result;
    }
    QString prefix;
};

void addAccount(rix::db::Database* db, const QString& nummer, const QString& naam)
{
    rix::db::Table t(db, QStringLiteral("Grtbkrk"));
    t.Open();
    t.Append();
    t.FieldByName(QStringLiteral("RekeningNummer"))->SetAsString(nummer);
    t.FieldByName(QStringLiteral("Omschrijving"))->SetAsString(naam);
    t.Post();
}

} // namespace

// ---- the second program (skipped in a normal run)

TEST(ServerCompanyOther, SelectsCompanyThreeAndEditsTheAccount)
{
    if (!qEnvironmentVariableIsSet("RIX_SERVER_CHILD"))
        GTEST_SKIP();
    // The server is chosen before any table or module is opened, as in the first program.
    ASSERT_TRUE(rix::data::ConnectDatabaseServer(
        settings(qEnvironmentVariable("RIX_SERVER_PREFIX")),
        [](rix::data::MessageKind, const QString& m) { ADD_FAILURE() << m.toStdString(); }));
    rix::sys::Paths::setBaseOverride(qEnvironmentVariable("RIX_SERVER_CHILD"));
    rix::data::registerTables();
    rix::db::Session::SetUserName(QStringLiteral("Pietersen"));
    rix::data::createHoofddatamodule();
    Hoofddatamodule->OpenDatabases(QString(), Paths::dataFolder());
    Hoofddatamodule->SelecteerBedrijf(3, QStringLiteral("Gamma BV"));
    rix::db::Table t(Hoofddatamodule->RixDatabase, QStringLiteral("Grtbkrk"));
    t.Open();
    // The number of accounts and the description of the first, for example "1 Kas".
    QString result = QString::number(t.RecordCount()) + u' ' +
                     t.FieldByName(QStringLiteral("Omschrijving"))->AsString();
    try {
        // Succeeds only when nobody else is editing the record. It is cancelled at once, so that
        // the lock does not outlast this check; otherwise the result names the holder.
        t.Edit();
        result += QStringLiteral(" EDIT");
        t.Cancel();
    } catch (const rix::db::RecordLockedError& e) {
        result += QStringLiteral(" LOCKED ") + e.user();
    }
    printf("RESULT %s\n", qPrintable(result));
    // The parent reads this through a pipe, where output is buffered, so it is pushed out at once.
    fflush(stdout);
    Hoofddatamodule->SluitAlles();
    rix::data::freeHoofddatamodule();
    rix::db::Backend::useServer({});
}

// ---- the first program

TEST_F(ServerCompanyTest, TwoProgramsWorkInOneCompanyOnTheServer)
{
    // The module is opened before the company is added, so addCompany uses the module's register
    // connection and needs none of its own.
    auto* reg = [this] {
        openModule();
        return Hoofddatamodule->BedrijfsKonstantenTabel;
    }();
    addCompany(3, QStringLiteral("Gamma BV"));
    // The capital in the prefix is lowered in the database name: Rixt123 would give rixt123_3.
    EXPECT_EQ(rix::db::serverDatabaseName(QStringLiteral("3")),
              prefix.toLower() + QStringLiteral("_3"));
    EXPECT_TRUE(rix::db::serverDatabaseExists(rix::db::serverDatabaseName(QStringLiteral("3"))));
    // The company lives on the server, so its folder must not hold an SQLite file as well.
    EXPECT_FALSE(QFileInfo::exists(Paths::companyFolder(3) + QStringLiteral("/rix.sqlite")));

    Hoofddatamodule->SelecteerBedrijf(3, QStringLiteral("Gamma BV"));
    addAccount(Hoofddatamodule->RixDatabase, QStringLiteral("1000"), QStringLiteral("Kas"));
    // Nobody is editing yet, so the other program sees the new account and gets its lock.
    EXPECT_EQ(resultOf(startOther(QStringLiteral("SelectsCompanyThreeAndEditsTheAccount"))),
              QStringLiteral("1 Kas EDIT"));

    // this program edits the account: the other one is refused, naming the holder
    rix::db::Session::SetUserName(QStringLiteral("Jansen"));
    rix::db::Table t(Hoofddatamodule->RixDatabase, QStringLiteral("Grtbkrk"));
    t.Open();
    // The edit stays open while the other program runs, and the name set just before is the one it
    // must report.
    t.Edit();
    EXPECT_EQ(resultOf(startOther(QStringLiteral("SelectsCompanyThreeAndEditsTheAccount"))),
              QStringLiteral("1 Kas LOCKED Jansen"));
    t.Cancel();
    t.Close();
    rix::db::Session::SetUserName(QString());

    // a company in use is not deleted; once this program lets go it is, tables and all
    reg->Open();
    CompanyRegister bedrijven(*reg, Paths::dataFolder());
    // This program still has company 3 selected, which is enough to refuse the deletion.
    EXPECT_EQ(bedrijven.DeleteCompany(3), CompanyRegister::DeleteOutcome::InUse);
    Hoofddatamodule->SluitAlles();
    // SluitAlles closed the register connection too, and the deletion needs the register.
    Hoofddatamodule->RixBedrijfDatabase->Open();
    reg->Open();
    EXPECT_EQ(bedrijven.DeleteCompany(3), CompanyRegister::DeleteOutcome::Deleted);
    EXPECT_FALSE(rix::db::serverDatabaseExists(rix::db::serverDatabaseName(QStringLiteral("3"))));
}

// Every table the shared module defines is created on the server as the catalogue says,
// reads back the same, and opens; every work table too.
TEST_F(ServerCompanyTest, EveryTableOfTheTemplateOpensOnTheServer)
{
    rix::db::Database sjabloon;
    sjabloon.SetPath(rix::data::CompanyFolders(Paths::dataFolder()).templateFolder());
    sjabloon.Open();
    // Company tables are compared with the catalogue and opened, work tables are only opened, and
    // tables that belong to the register are passed over because the template does not hold them.
    for (const rix::db::TableDef* def : rix::db::Catalogue::all()) {
        SCOPED_TRACE(def->name.toStdString());
        if (!def->workTable && def->perCompany) {
            EXPECT_EQ(rix::test::schemaVerschillen(sjabloon, def->name), QStringList());
        }
        if (!def->workTable && !def->perCompany)
            continue; // the register's own
        rix::db::Table t(&sjabloon, def->name);
        t.Open();
        // A company made from the template starts without rows, so every table in it must be
        // empty.
        EXPECT_EQ(t.RecordCount(), 0);
    }
}

TEST_F(ServerCompanyTest, TemplateInUseRefusesANewCompany)
{
    rix::data::CompanyFolders folders(Paths::dataFolder());
    rix::db::Database sjabloon;
    sjabloon.SetPath(folders.templateFolder());
    // PostgreSQL cannot copy a database while others are connected to it, so this open connection
    // is what makes createCompany fail.
    sjabloon.Open();
    QString error;
    EXPECT_EQ(folders.createCompany(4, {}, &error),
              rix::data::CompanyFolders::CreateResult::CopyFailed);
    EXPECT_EQ(error, rix::data::SjabloonInGebruik);
    // A refused creation must not leave a folder behind, or number 4 would look taken.
    EXPECT_FALSE(QFileInfo::exists(folders.companyFolder(4)));
    sjabloon.Close();
    // Once the connection is closed the same number works, so the refusal left nothing in the way.
    EXPECT_EQ(folders.createCompany(4), rix::data::CompanyFolders::CreateResult::Created);
}

// Needs no server, so it runs in a normal run as well: the socket folder it names does not exist.
TEST(ServerStart, AServerThatCannotBeReachedEndsTheStart)
{
    rix::test::TempFolder dir;
    QStringList messages;
    rix::data::DatabaseSettings s{dir.file(QStringLiteral("geen-server")), 5432,
                                  QStringLiteral("rix"), QStringLiteral("rix")};
    EXPECT_FALSE(rix::data::ConnectDatabaseServer(
        s, [&](rix::data::MessageKind, const QString& m) { messages << m; }));
    // The user gets one message, not a series, and it begins with the fixed text for an
    // unreachable server.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(rix::data::opstart::ServerNietBereikbaar));
    // The failed attempt must leave the backend unset and must not create the folder it was given.
    EXPECT_FALSE(rix::db::Backend::onServer());
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("geen-server"))));
}
