// A server that goes away (stopped at once, as by a power cut) and comes back: the user is told
// in Dutch which server it was, the action that failed is not done, and the next action
// connects again. The test runs its own cluster, which it stops and starts; the run's shared
// server is used by other tests at the same moment.
#include "dbfixture.h"
#include "platform/db/backend.h"
#include "platform/db/statement.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace rix::db::test
{

namespace
{

class ServerGoneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!onTestServer() || !useTestEngine())
            GTEST_SKIP() << "alleen in de serverrun";
        cluster_ = QStringLiteral("/tmp/rixpg-gone-%1").arg(QCoreApplication::applicationPid());
        ASSERT_TRUE(run("start"));
        if (!QFileInfo::exists(cluster_ + "/.s.PGSQL.5432"))
            GTEST_SKIP() << "geen PostgreSQL-server om te stoppen";
        ServerSettings s;
        s.host = cluster_;
        s.prefix = QStringLiteral("rixgone");
        s.user = QStringLiteral("rix");
        Backend::useServer(s);
        registerTestTables();
        db = std::make_unique<Database>("RIX");
        db->SetPath(folder.path());
        db->Open();
        db->CreateCompanyTables();
    }
    void TearDown() override
    {
        db.reset();
        if (!cluster_.isEmpty())
            run("stop");
        useTestEngine(); // the run's own server again
    }
    bool run(const char* command)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("RIX_PG_SYNC", "on"); // a commit survives the stop, as on a real server
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QStringLiteral(RIX_PGCLUSTER), {command, cluster_});
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    }
    void store(int mutatienr)
    {
        db->Execute("INSERT INTO Boek (Dagboekkode, Boekjaar, Periode, Mutatienr) VALUES ('M', "
                    "2024, 1, ?)",
                    {mutatienr});
    }
    QStringList stored()
    {
        QStringList out;
        Statement s(*db, "SELECT Mutatienr FROM Boek ORDER BY Mutatienr");
        for (s.exec(); s.next();)
            out << s.value(0).toString();
        return out;
    }
    // The message the user sees: Dutch, naming the server, without the driver's own text.
    void expectTold(const std::function<void()>& action, const char* words)
    {
        try {
            action();
            ADD_FAILURE() << "no error while the server was away";
        } catch (const ServerConnectionLostError& e) {
            const QString text = e.message();
            EXPECT_TRUE(text.contains(words)) << text.toStdString();
            EXPECT_TRUE(text.contains(cluster_)) << text.toStdString();
            for (const char* english : {"closed", "connection", "terminat", "unexpected"})
                EXPECT_FALSE(text.contains(english, Qt::CaseInsensitive)) << text.toStdString();
        }
    }

    QString cluster_;
    rix::test::TempFolder folder;
    std::unique_ptr<Database> db;
};

} // namespace

TEST_F(ServerGoneTest, TheNextActionAfterTheServerCameBackConnectsAgain)
{
    store(1);
    Statement count(*db, "SELECT COUNT(*) AS n FROM Boek"); // prepared on the first connection
    Table boek(db.get(), "Boek");
    boek.Open();

    ASSERT_TRUE(run("halt"));
    expectTold([&] { store(2); }, "verbroken");
    expectTold([&] { db->SelectValue("SELECT COUNT(*) AS n FROM Boek"); }, "niet bereikbaar");
    ASSERT_TRUE(run("resume"));

    // the failed action was not done; a statement and a table made before go on
    EXPECT_EQ(stored(), QStringList({"1"}));
    ASSERT_TRUE(count.exec().next());
    EXPECT_EQ(count.value(0).toInt(), 1);
    boek.Append();
    boek.FieldByName("Dagboekkode")->SetAsString("M");
    boek.FieldByName("Boekjaar")->SetAsInteger(2024);
    boek.FieldByName("Periode")->SetAsInteger(1);
    boek.FieldByName("Mutatienr")->SetAsInteger(3);
    boek.Post();

    // a unit of work the server lost on its way is undone and not done again by itself
    {
        Transaction unit(*db);
        store(4);
        ASSERT_TRUE(run("halt"));
        ASSERT_TRUE(run("resume"));
        expectTold([&] { store(5); }, "verbroken");
        expectTold([&] { unit.Commit(); }, "verbroken");
    }
    EXPECT_FALSE(db->InTransaction());
    Transaction next(*db);
    store(6);
    next.Commit();
    EXPECT_EQ(stored(), QStringList({"1", "3", "6"}));
    boek.Refresh();
    EXPECT_EQ(boek.RecordCount(), 3);
}

// A table read halfway when the server went away reads on after the reconnect from its last
// row: every row once, in order, across the chunks the server gives them in.
TEST_F(ServerGoneTest, ATableReadHalfwayReadsOnAfterTheReconnect)
{
    {
        Transaction unit(*db);
        for (int nr = 1; nr <= 300; ++nr)
            store(nr);
        unit.Commit();
    }
    Table boek(db.get(), "Boek");
    boek.SetIndexFieldNames("Mutatienr");
    boek.Open();
    QList<int> read;
    for (; read.size() < 50; boek.Next())
        read << boek.FieldByName("Mutatienr")->AsInteger();

    ASSERT_TRUE(run("halt"));
    expectTold([&] { store(999); }, "verbroken");
    ASSERT_TRUE(run("resume"));
    for (; !boek.Eof(); boek.Next())
        read << boek.FieldByName("Mutatienr")->AsInteger();
    ASSERT_EQ(read.size(), 300);
    for (int i = 0; i < read.size(); ++i)
        ASSERT_EQ(read[i], i + 1);
}

// An edit's record lock ends with the session the server lost. The post after the server came
// back takes it again (refused while another workstation holds it now) and writes only to the
// row as the edit read it: a change another workstation made meanwhile is never overwritten.
TEST_F(ServerGoneTest, AnEditWhoseLockWentWithTheServerTakesItAgainOrRefuses)
{
    struct Case {
        const char* name;
        bool changedMeanwhile; // another workstation changed the row while nobody held it
        bool heldElsewhere;    // and holds its lock at the post
        const char* stored;
    } cases[] = {{"nobody touched it", false, false, "Eigen"},
                 {"changed meanwhile", true, false, "Ander"},
                 {"held elsewhere now", false, true, "Oud"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db->Execute("DELETE FROM Boek");
        db->Execute("INSERT INTO Boek (Dagboekkode, Boekjaar, Periode, Mutatienr, Omschrijving) "
                    "VALUES ('M', 2024, 1, 1, 'Oud')");
        Table boek(db.get(), "Boek");
        boek.Open();
        boek.Edit();
        boek.FieldByName("Omschrijving")->SetAsString("Eigen");

        ASSERT_TRUE(run("halt"));
        expectTold([&] { store(9); }, "verbroken");
        ASSERT_TRUE(run("resume"));
        Database other("ANDER");
        other.SetPath(folder.path());
        other.Open();
        Table andere(&other, "Boek");
        andere.Open();
        if (c.changedMeanwhile || c.heldElsewhere)
            andere.Edit();
        if (c.changedMeanwhile) {
            andere.FieldByName("Omschrijving")->SetAsString("Ander");
            andere.Post();
        }

        try {
            boek.Post();
            EXPECT_FALSE(c.changedMeanwhile || c.heldElsewhere) << "written without the lock";
        } catch (const RecordLockedError&) {
            EXPECT_TRUE(c.heldElsewhere);
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(c.changedMeanwhile) << e.message().toStdString();
            EXPECT_EQ(e.message(), RijGewijzigdTekst);
        }
        EXPECT_EQ(other.SelectValue("SELECT Omschrijving FROM Boek").toString(), c.stored);
        if (boek.State() != DataSetState::Browse)
            boek.Cancel();
        if (andere.State() != DataSetState::Browse)
            andere.Cancel();
    }
}

} // namespace rix::db::test
