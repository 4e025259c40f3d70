// Several workstations on one company: counters, record locks and work tables. The second
// workstation is this test program run again with a filter and RIX_DB_CHILD set.
#include "dbfixture.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <cstdlib>

namespace rix::db::test
{

namespace
{

bool isChild()
{
    return qEnvironmentVariableIsSet("RIX_DB_CHILD");
}

QProcess* startChild(const QString& test, const QString& folder, const QString& extra = {})
{
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("RIX_DB_CHILD", folder);
    env.insert("RIX_DB_EXTRA", extra);
    p->setProcessEnvironment(env);
    p->start(QCoreApplication::applicationFilePath(),
             {"--gtest_filter=MultiProcessChild." + test, "--gtest_also_run_disabled_tests"});
    return p;
}

// Child's exit code 0 and its standard output.
QString finish(QProcess* p)
{
    EXPECT_TRUE(p->waitForFinished(60000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    QString result;
    for (const QString& line : QString::fromUtf8(p->readAllStandardOutput()).split(u'\n'))
        if (line.startsWith("RESULT "))
            result += line.mid(7) + u'\n'; // gtest writes its own lines too
    delete p;
    return result;
}

std::unique_ptr<Database> childDatabase()
{
    useTestEngine();
    registerTestTables();
    auto db = std::make_unique<Database>();
    db->SetPath(qEnvironmentVariable("RIX_DB_CHILD"));
    db->Open();
    return db;
}

} // namespace

// ---- the second workstation's parts (skipped in a normal run)

TEST(MultiProcessChild, TakeCounters)
{
    if (!isChild())
        GTEST_SKIP();
    auto db = childDatabase();
    QFile out(qEnvironmentVariable("RIX_DB_EXTRA"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    for (int i = 0; i < 1000; ++i)
        out.write(
            QByteArray::number(db->IncrementCounter("Tellers.db", "LaatsteFactNr", F("Id") == 1)) +
            '\n');
}

TEST(MultiProcessChild, EditRow)
{
    if (!isChild())
        GTEST_SKIP();
    Session::SetUserName("Pietersen");
    auto db = childDatabase();
    Table t(db.get(), "Debprs");
    t.Open();
    ASSERT_TRUE(t.FindKey({1}));
    try {
        t.Edit();
        printf("RESULT EDIT\n");
        fflush(stdout);
        if (qEnvironmentVariable("RIX_DB_EXTRA") == "exit")
            std::_Exit(0); // ends without releasing
        t.FieldByName("Naam")->SetAsString("Kind");
        t.Post();
    } catch (const RecordLockedError& e) {
        printf("RESULT LOCKED %s|%s\n", qPrintable(e.user()),
               qPrintable(e.message().replace(u'\n', u' ')));
    }
    fflush(stdout);
}

// ---- the first workstation

using MultiProcessTest = DbTest;

TEST_F(MultiProcessTest, TwoProcessesNeverTakeTheSameNumber)
{
    if (isChild())
        GTEST_SKIP();
    db->Execute("INSERT INTO Tellers (Id, LaatsteFactNr) VALUES (1, 0)");
    const QString a = folder.file("a.txt"), b = folder.file("b.txt");
    QProcess* pa = startChild("TakeCounters", folder.path(), a);
    QProcess* pb = startChild("TakeCounters", folder.path(), b);
    finish(pa);
    finish(pb);
    QSet<int> seen;
    for (const QString& file : {a, b}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const auto lines = f.readAll().split('\n');
        for (const QByteArray& l : lines)
            if (!l.isEmpty())
                seen.insert(l.toInt());
    }
    EXPECT_EQ(seen.size(), 2000);
    EXPECT_EQ(db->SelectValue("SELECT LaatsteFactNr FROM Tellers").toInt(), 2000);
}

TEST_F(MultiProcessTest, RecordLockNamesTheHolder)
{
    if (isChild())
        GTEST_SKIP();
    addRelation(1, "Een");
    Session::SetUserName("Jansen");
    Table t(db.get(), "Debprs");
    t.Open();
    t.Edit();
    const QString locked = finish(startChild("EditRow", folder.path())).trimmed();
    EXPECT_TRUE(locked.startsWith("LOCKED Jansen|")) << locked.toStdString();
    EXPECT_TRUE(locked.contains("User: Jansen"));

    t.Cancel(); // releases
    EXPECT_EQ(finish(startChild("EditRow", folder.path())).trimmed(), "EDIT");
    t.Refresh();
    EXPECT_EQ(t.FieldByName("Naam")->AsString(), "Kind");

    // a holder that ended without releasing does not block; the server ends its session a
    // moment after the program is gone
    EXPECT_EQ(finish(startChild("EditRow", folder.path(), "exit")).trimmed(), "EDIT");
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            t.Edit();
            break;
        } catch (const RecordLockedError&) {
            ASSERT_LT(waited.elapsed(), 20000) << "the lock of a program that ended stays";
            QThread::msleep(50);
        }
    }
    t.FieldByName("Naam")->SetAsString("Weer");
    t.Post();
    Session::SetUserName(QString());
}

TEST_F(MultiProcessTest, WorkTablesBelongToOneConnection)
{
    if (isChild())
        GTEST_SKIP();
    Table work(db.get(), "Temptab.db");
    work.Open(); // created on first use
    work.Append();
    work.FieldByName("Kode")->SetAsString("A");
    work.Post();
    EXPECT_TRUE(db->WorkTableExists("TEMPTAB"));

    Database other;
    other.SetPath(folder.path());
    other.Open();
    EXPECT_FALSE(other.TableExists("Temptab"));
    Table theirs(&other, "Temptab");
    theirs.Open();
    EXPECT_EQ(theirs.RecordCount(), 0);
    EXPECT_EQ(work.RecordCount(), 1);

    // a report with its own layout of the same work table
    db->CreateWorkTable(TableDef{"Temptab", {intField("Nummer"), textField("Tekst", 40)}, {}, {}});
    EXPECT_EQ(db->TableStructure("Temptab").fields.size(), 2);
    EXPECT_EQ(db->SelectValue("SELECT COUNT(*) AS n FROM Temptab").toInt(), 0);
}

TEST_F(MultiProcessTest, LockInsideAUnitOfWorkIsSeenAtOnce)
{
    if (isChild())
        GTEST_SKIP();
    addRelation(1, "Een");
    Session::SetUserName("Jansen");
    Table t(db.get(), "Debprs");
    t.Open();
    Transaction run(*db);
    t.Edit();
    const QString locked = finish(startChild("EditRow", folder.path())).trimmed();
    EXPECT_TRUE(locked.startsWith("LOCKED Jansen|")) << locked.toStdString();
    t.Cancel();
    Session::SetUserName(QString());
}

} // namespace rix::db::test
