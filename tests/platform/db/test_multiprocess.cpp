// Several workstations on one company: counters, record locks, work tables and writes of a
// screen that shows rows another workstation replaced. The second workstation is this test
// program run again with a filter and RIX_DB_CHILD set, or a second connection.
#include "dbfixture.h"
#include "platform/db/statement.h"
#include "support/tweedewerkplek.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <cstdlib>
#include <sqlite3.h>
#include <thread>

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
    EXPECT_TRUE(p->waitForFinished(rix::test::HangMs))
        << "hung: the other workstation did not end within " << rix::test::HangMs / 1000 << " s";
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

// What the other workstation does to relation n while the first shows it (n % 10), and what
// the first then writes: an update, or a delete.
enum class Beurt {
    Niets,            // nothing: the first posts, then posts the same row once more
    NaamLeeg,         // a name emptied
    NaamGevuld,       // an empty name filled
    SaldoCent,        // the balance a cent up, through a table (with its record lock)
    ZelfdeWaarden,    // an update that writes the values the row holds
    SaldoNul,         // an empty balance set to 0
    Verwijderd,       // the row deleted
    FactorVerschoven, // the floating amount a little changed; the first deletes
    NietsVerwijder,   // nothing; the first deletes
    MemoAnders,       // the memo changed; the first deletes
};
Beurt beurt(int n)
{
    return Beurt(n % 10);
}
bool eersteVerwijdert(Beurt b)
{
    return b == Beurt::FactorVerschoven || b == Beurt::NietsVerwijder || b == Beurt::MemoAnders;
}
bool eersteGeweigerd(Beurt b)
{
    return b != Beurt::Niets && b != Beurt::ZelfdeWaarden && b != Beurt::NietsVerwijder;
}

// Waits for the first workstation to have read relation n, changes it (see Beurt) and says so.
TEST(MultiProcessChild, ChangeRowsInTurn)
{
    if (!isChild())
        GTEST_SKIP();
    auto db = childDatabase();
    const QString folder = qEnvironmentVariable("RIX_DB_CHILD");
    const int rounds = qEnvironmentVariableIntValue("RIX_DB_EXTRA");
    for (int n = 1; n <= rounds; ++n) {
        ASSERT_TRUE(rix::test::wachtTot(
            [&] { return QFile::exists(folder + QStringLiteral("/gelezen.%1").arg(n)); },
            "the first workstation to read its row"));
        switch (beurt(n)) {
        case Beurt::NaamLeeg:
            db->Execute("UPDATE Debprs SET Naam = NULL WHERE Debiteurnummer = ?", {n});
            break;
        case Beurt::NaamGevuld:
            db->Execute("UPDATE Debprs SET Naam = 'Ander' WHERE Debiteurnummer = ?", {n});
            break;
        case Beurt::SaldoCent: {
            Table t(db.get(), "Debprs");
            t.Open();
            EXPECT_TRUE(t.FindKey({n}));
            t.Edit();
            t.FieldByName("Saldo")->SetAsCurrency(t.FieldByName("Saldo")->AsCurrency() +
                                                  rix::sys::Money::fromCents(1));
            t.Post();
            break;
        }
        case Beurt::ZelfdeWaarden:
            db->Execute("UPDATE Debprs SET Naam = Naam, Saldo = Saldo, Memo = Memo WHERE "
                        "Debiteurnummer = ?",
                        {n});
            break;
        case Beurt::SaldoNul:
            db->Execute("UPDATE Debprs SET Saldo = 0 WHERE Debiteurnummer = ?", {n});
            break;
        case Beurt::Verwijderd:
            db->Execute("DELETE FROM Debprs WHERE Debiteurnummer = ?", {n});
            break;
        case Beurt::FactorVerschoven:
            db->Execute("UPDATE Debprs SET \"Bedrag betaling\" = ? WHERE Debiteurnummer = ?",
                        {n / 3.0 + 1e-9, n});
            break;
        case Beurt::MemoAnders:
            db->Execute("UPDATE Debprs SET Memo = 'Anders' WHERE Debiteurnummer = ?", {n});
            break;
        case Beurt::Niets:
        case Beurt::NietsVerwijder:
            break;
        }
        QFile(folder + QStringLiteral("/gewijzigd.%1").arg(n)).open(QIODevice::WriteOnly);
    }
}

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

// Holds the record lock of relation 1 until the file RIX_DB_EXTRA + ".los" appears; writes
// RIX_DB_EXTRA once it holds it.
TEST(MultiProcessChild, HoldRow)
{
    if (!isChild())
        GTEST_SKIP();
    Session::SetUserName("Pietersen");
    auto db = childDatabase();
    Table t(db.get(), "Debprs");
    t.Open();
    ASSERT_TRUE(t.FindKey({1}));
    t.Edit();
    const QString signal = qEnvironmentVariable("RIX_DB_EXTRA");
    QFile(signal).open(QIODevice::WriteOnly);
    EXPECT_TRUE(rix::test::wachtTot([&] { return QFile::exists(signal + ".los"); },
                                    "the first workstation to let go", 10));
    t.Cancel();
}

// Replaces the last booking again and again until told to stop: deletes it and stores the
// next number, which on SQLite takes the deleted row's id. Writes what it did to the log.
TEST(MultiProcessChild, ReplaceLastBooking)
{
    if (!isChild())
        GTEST_SKIP();
    auto db = childDatabase();
    const QString logName = qEnvironmentVariable("RIX_DB_EXTRA");
    QFile log(logName);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    int top = db->SelectValue("SELECT MAX(Mutatienr) AS n FROM Boek").toInt();
    QElapsedTimer running;
    running.start();
    while (!QFile::exists(logName + ".stop")) {
        if (running.elapsed() > rix::test::HangMs) {
            ADD_FAILURE() << "hung: the first workstation did not end its rounds in "
                          << rix::test::HangMs / 1000 << " s";
            break;
        }
        const int deleted = db->Execute("DELETE FROM Boek WHERE Mutatienr = ?", {top});
        log.write(QStringLiteral("D %1 %2\n").arg(top).arg(deleted).toUtf8());
        ++top;
        db->Execute("INSERT INTO Boek (Dagboekkode, Boekjaar, Periode, Mutatienr, Omschrijving) "
                    "VALUES ('M', 2024, 1, ?, ?)",
                    {top, QStringLiteral("K%1").arg(top)});
        log.write(QStringLiteral("I %1\n").arg(top).toUtf8());
        log.flush();
    }
}

// A company that is itself a static, opened when it is made, as a benchmark keeps one: it
// closes at exit after the statics the layer made once it read rows.
TEST(MultiProcessChild, StaticDatabaseAtExit)
{
    if (!isChild())
        GTEST_SKIP();
    useTestEngine();
    registerTestTables();
    struct Bedrijf {
        Database db;
        Bedrijf()
        {
            db.SetPath(qEnvironmentVariable("RIX_DB_CHILD"));
            db.Open();
        }
    };
    static Bedrijf bedrijf;
    Statement tel(bedrijf.db, "SELECT COUNT(*) AS n FROM Tellers", "Tellers");
    tel.exec();
    ASSERT_TRUE(tel.next());
    printf("RESULT %lld\n", tel.value(0).toLongLong());
    fflush(stdout);
}

// ---- the first workstation

using MultiProcessTest = DbTest;

// A booking of journal M, 2024, period 1, through the given connection.
void storeBooking(Database& on, int mutatienr, const QString& omschrijving)
{
    on.Execute("INSERT INTO Boek (Dagboekkode, Boekjaar, Periode, Mutatienr, Omschrijving) "
               "VALUES ('M', 2024, 1, ?, ?)",
               {mutatienr, omschrijving});
}

QString omschrijving(Database& on, int mutatienr)
{
    return on.SelectValue("SELECT Omschrijving FROM Boek WHERE Mutatienr = ?", {mutatienr})
        .toString();
}

// A screen shows bookings 1-3; another workstation deletes 3 and stores 4, which on SQLite
// takes 3's row id. Whatever the screen still writes for 3 is refused and 4 stays as stored;
// a clean-up of 2 and 3 writes nothing, also when it was made before and the screen read its
// rows again since (the rows it holds were read before that).
TEST_F(MultiProcessTest, AStaleRowNeverReachesTheRowThatTookItsId)
{
    if (isChild())
        GTEST_SKIP();
    enum class Write { Delete, Edit, CachedDelete, CachedEdit, CleanUp, CleanUpRefreshed };
    for (const Write write : {Write::Delete, Write::Edit, Write::CachedDelete, Write::CachedEdit,
                              Write::CleanUp, Write::CleanUpRefreshed}) {
        SCOPED_TRACE(int(write));
        db->Execute("DELETE FROM Boek");
        for (int i = 1; i <= 3; ++i)
            storeBooking(*db, i, QStringLiteral("B%1").arg(i));
        const bool cached = write != Write::Delete && write != Write::Edit;
        Table screen(db.get(), "Boek");
        screen.SetCachedUpdates(cached);
        screen.Open();
        screen.Last();
        ASSERT_EQ(screen.FieldByName("Mutatienr")->AsInteger(), 3);
        if (write == Write::CleanUpRefreshed) {
            EXPECT_EQ(screen.DeleteWhere(F("Mutatienr") >= 2), 2);
        }

        Database other;
        other.SetPath(folder.path());
        other.Open();
        other.Execute("DELETE FROM Boek WHERE Mutatienr = 3");
        storeBooking(other, 4, "Vier");

        try {
            if (write == Write::CleanUpRefreshed) {
                screen.Refresh();
            } else if (write == Write::CleanUp) {
                EXPECT_EQ(screen.DeleteWhere(F("Mutatienr") >= 2), 2);
            } else if (write == Write::Delete || write == Write::CachedDelete) {
                screen.Delete();
            } else {
                screen.Edit();
                screen.FieldByName("Omschrijving")->SetAsString("Gewijzigd");
                screen.Post();
            }
            if (cached)
                screen.ApplyUpdates();
            ADD_FAILURE() << "a write of a deleted row passed";
        } catch (const DatabaseError& e) {
            // a record's own write compares every value it read; a change set its key
            EXPECT_EQ(e.message(),
                      cached ? QStringLiteral("Record/Key deleted.") : RijGewijzigdTekst);
        }
        EXPECT_EQ(omschrijving(*db, 4), "Vier");
        EXPECT_EQ(omschrijving(*db, 2), "B2");
        EXPECT_EQ(db->SelectValue("SELECT COUNT(*) AS n FROM Boek").toInt(), 3);
        screen.CancelUpdates();
    }
}

// A table without a key: the row a screen read is matched on every stored value (an empty one
// too), so a row that took its id is left alone and the row itself is still written.
TEST_F(MultiProcessTest, ARowWithoutAKeyIsMatchedOnAllItsValues)
{
    if (isChild())
        GTEST_SKIP();
    db->Execute("INSERT INTO Notitie (Tekst, Bedrag) VALUES ('Een', 0.1)");
    db->Execute("INSERT INTO Notitie (Tekst, Bedrag) VALUES (NULL, 0.3)");
    Table screen(db.get(), "Notitie");
    screen.Open();
    screen.Last();
    ASSERT_TRUE(screen.FieldByName("Tekst")->IsNull());
    // an amount stored with the noise of a sum is still the amount the screen read
    db->Execute("UPDATE Notitie SET Bedrag = 0.1 + 0.2 WHERE Tekst IS NULL");
    screen.Edit();
    screen.FieldByName("Tekst")->SetAsString("Twee");
    screen.Post();
    EXPECT_EQ(db->SelectValue("SELECT Tekst FROM Notitie WHERE Bedrag > 0.2").toString(), "Twee");

    Database other;
    other.SetPath(folder.path());
    other.Open();
    other.Execute("DELETE FROM Notitie WHERE Tekst = 'Twee'");
    other.Execute("INSERT INTO Notitie (Tekst, Bedrag) VALUES ('Twee', 5)");
    EXPECT_THROW(screen.Delete(), DatabaseError);
    EXPECT_EQ(db->SelectValue("SELECT COUNT(*) AS n FROM Notitie").toInt(), 2);
}

// Rows a screen reads or stores under an id its window holds already: the older copy is
// stale and refuses writes; the screen neither stops nor shows one row for another.
TEST_F(MultiProcessTest, AWindowThatMeetsAnIdAgainKeepsEachRowOnce)
{
    if (isChild())
        GTEST_SKIP();
    for (int i = 1; i <= 3; ++i)
        storeBooking(*db, i, QStringLiteral("B%1").arg(i));
    Database other;
    other.SetPath(folder.path());
    other.Open();

    // the screen stores booking 4 after another workstation deleted 3: on SQLite 4 takes 3's id
    for (const bool cached : {false, true}) {
        SCOPED_TRACE(cached);
        Table screen(db.get(), "Boek");
        screen.SetCachedUpdates(cached);
        screen.Open();
        screen.Last();
        other.Execute("DELETE FROM Boek WHERE Mutatienr = 3");
        screen.Append();
        screen.FieldByName("Dagboekkode")->SetAsString("M");
        screen.FieldByName("Boekjaar")->SetAsInteger(2024);
        screen.FieldByName("Periode")->SetAsInteger(1);
        screen.FieldByName("Mutatienr")->SetAsInteger(4);
        screen.FieldByName("Omschrijving")->SetAsString("Vier");
        screen.Post();
        screen.ApplyUpdates();
        EXPECT_EQ(screen.RecordCount(), 4); // 3 shows until the screen reads again
        ASSERT_TRUE(screen.Locate("Mutatienr", 3));
        EXPECT_THROW(
            {
                screen.Delete();
                screen.ApplyUpdates();
            },
            DatabaseError);
        screen.CancelUpdates();
        ASSERT_TRUE(screen.Locate("Mutatienr", 4));
        EXPECT_EQ(screen.FieldByName("Omschrijving")->AsString(), "Vier");
        screen.Edit();
        screen.FieldByName("Omschrijving")->SetAsString("Vier!");
        screen.Post();
        screen.ApplyUpdates();
        EXPECT_EQ(omschrijving(*db, 4), "Vier!");
        screen.Refresh();
        EXPECT_EQ(column(screen, "Mutatienr"), QStringList({"1", "2", "4"}));
        // the next round starts from 1-3 again
        db->Execute("DELETE FROM Boek WHERE Mutatienr = 4");
        storeBooking(*db, 3, "B3");
    }

    // a cached change of a booking another workstation replaced meanwhile: the new booking,
    // read on under its id, is changed on its own and the stale change is refused
    {
        db->Execute("DELETE FROM Boek");
        for (int i = 2; i < 200; ++i)
            storeBooking(*db, i, QStringLiteral("B%1").arg(i));
        storeBooking(*db, 1, "B1"); // the highest id, shown first
        Table screen(db.get(), "Boek");
        screen.SetCachedUpdates(true);
        screen.Open();
        screen.Edit();
        screen.FieldByName("Omschrijving")->SetAsString("Oud");
        screen.Post();
        other.Execute("DELETE FROM Boek WHERE Mutatienr = 1");
        storeBooking(other, 500, "B500");
        db->Execute("UPDATE Boek SET Omschrijving = 'x' WHERE Mutatienr = 2"); // stops the cursor
        screen.Last();
        ASSERT_EQ(screen.FieldByName("Mutatienr")->AsInteger(), 500);
        screen.Edit();
        screen.FieldByName("Omschrijving")->SetAsString("Nieuw");
        screen.Post();
        EXPECT_THROW(screen.ApplyUpdates(), DatabaseError);
        EXPECT_EQ(omschrijving(*db, 500), "B500");
        screen.First();
        screen.RevertRecord();
        screen.ApplyUpdates();
        EXPECT_EQ(omschrijving(*db, 500), "Nieuw");
        db->Execute("DELETE FROM Boek WHERE Mutatienr >= 200");
        storeBooking(*db, 1, "B1");
    }

    // reading on meets a row the window holds already: another workstation moved it
    Table list(db.get(), "Boek");
    list.Open(); // the first rows only
    ASSERT_EQ(list.FieldByName("Mutatienr")->AsInteger(), 1);
    other.Execute("UPDATE Boek SET Mutatienr = 500 WHERE Mutatienr = 1");
    db->Execute("UPDATE Boek SET Omschrijving = 'x' WHERE Mutatienr = 2"); // stops the cursor
    list.Last();
    EXPECT_EQ(list.FieldByName("Mutatienr")->AsInteger(), 500);
    list.First();
    ASSERT_EQ(list.FieldByName("Mutatienr")->AsInteger(), 1);
    list.Edit();
    list.FieldByName("Omschrijving")->SetAsString("Oud");
    EXPECT_THROW(list.Post(), DatabaseError);
    list.Cancel();
    EXPECT_EQ(omschrijving(*db, 500), "B1");
}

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

TEST_F(MultiProcessTest, AStaticDatabaseClosesAtExitWithoutACrash)
{
    if (isChild())
        GTEST_SKIP();
    db->Execute("INSERT INTO Tellers (Id, LaatsteFactNr) VALUES (1, 0)");
    EXPECT_EQ(finish(startChild("StaticDatabaseAtExit", folder.path())), "1\n");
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

// The locks a run must respect: another workstation's, with its user, not this program's own,
// and no more once released or once its holder ended.
TEST_F(MultiProcessTest, LocksHeldByOthersNameTheirUser)
{
    if (isChild())
        GTEST_SKIP();
    addRelation(1, "Een");
    addRelation(2, "Twee");
    const qint64 een = db->SelectValue("SELECT " + Database::rowIdColumn() +
                                       " AS r FROM Debprs WHERE Debiteurnummer = 1")
                           .toLongLong();
    Table t(db.get(), "Debprs");
    t.Open();
    ASSERT_TRUE(t.FindKey({2}));
    t.Edit(); // ours

    const QString signal = folder.file("houdt");
    QProcess* child = startChild("HoldRow", folder.path(), signal);
    ASSERT_TRUE(rix::test::wachtTot([&] { return QFile::exists(signal); },
                                    "the other workstation to hold the row", 10));
    const QList<RowLock> held = db->LocksHeldByOthers("Debprs.db");
    ASSERT_EQ(held.size(), 1);
    EXPECT_EQ(held[0].rowId, een);
    EXPECT_EQ(held[0].user, "Pietersen");
    EXPECT_TRUE(db->LocksHeldByOthers("Boek").isEmpty());
    QFile(signal + ".los").open(QIODevice::WriteOnly);
    finish(child);
    EXPECT_TRUE(db->LocksHeldByOthers("Debprs").isEmpty());

    // a holder that ended without releasing holds nothing (on a server a moment later)
    EXPECT_EQ(finish(startChild("EditRow", folder.path(), "exit")).trimmed(), "EDIT");
    QElapsedTimer waited;
    waited.start();
    while (!db->LocksHeldByOthers("Debprs").isEmpty())
        ASSERT_LT(waited.elapsed(), 20000) << "the lock of a program that ended stays";
    t.Cancel();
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

// The first record lock makes the locks' file and turns it to its journal mode, which takes the
// file to itself for a moment; another workstation doing the same meanwhile waits for it and is
// not told the file is locked.
TEST_F(MultiProcessTest, TheFirstLocksOfTwoWorkstationsAtOnceWaitForEachOther)
{
    if (isChild() || Backend::onServer())
        GTEST_SKIP(); // the server keeps its locks in its own sessions
    addRelation(1, "Een");
    sqlite3* ander = nullptr;
    const QByteArray pad =
        QDir(folder.path()).filePath(QLatin1String(Database::LockFileName)).toUtf8();
    ASSERT_EQ(sqlite3_open(pad.constData(), &ander), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(ander, "BEGIN IMMEDIATE; CREATE TABLE wacht (x INT)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    std::thread loslaten([ander] {
        QThread::msleep(300);
        sqlite3_exec(ander, "COMMIT", nullptr, nullptr, nullptr);
    });
    Table t(db.get(), "Debprs");
    t.Open();
    EXPECT_NO_THROW(t.Edit());
    loslaten.join();
    sqlite3_close(ander);
    t.Cancel();
}

// One workstation keeps replacing the last booking (each new one takes the deleted one's row id
// on SQLite) while this one deletes or changes the last booking it shows, from a view that is
// usually stale by then. Every write that passes reached the booking it read; none is lost.
TEST_F(MultiProcessTest, AStaleScreenBesideAReplacingWorkstationLosesNothing)
{
    if (isChild())
        GTEST_SKIP();
    for (int i = 1; i <= 5; ++i)
        storeBooking(*db, i, QStringLiteral("K%1").arg(i));
    const QString logName = folder.file("replace.log");
    QProcess* child = startChild("ReplaceLastBooking", folder.path(), logName);
    ASSERT_TRUE(child->waitForStarted());
    ASSERT_TRUE(
        rix::test::wachtTot([&] { return QFile::exists(logName) && QFileInfo(logName).size() > 0; },
                            "the other workstation to store its first booking"));
    QSet<int> deletedHere, changedHere;
    int refused = 0, rounds = 0;
    const int allRounds = rix::test::werkplekRondes(300);
    for (; rounds < allRounds; ++rounds) {
        Table screen(db.get(), "Boek");
        screen.Open();
        screen.Last();
        const int read = screen.FieldByName("Mutatienr")->AsInteger();
        if (read <= 5)
            continue; // the other has not stored the next one yet
        QThread::usleep(200 + (rounds % 7) * 300);
        try {
            if (rounds % 2 == 0) {
                screen.Delete();
                deletedHere.insert(read);
            } else {
                screen.Edit();
                screen.FieldByName("Omschrijving")->SetAsString(QStringLiteral("P%1").arg(read));
                screen.Post();
                changedHere.insert(read);
            }
        } catch (const RowChangedError&) {
            ++refused;
        }
    }
    QFile stop(logName + ".stop");
    ASSERT_TRUE(stop.open(QIODevice::WriteOnly));
    stop.close();
    finish(child);

    // what should be stored: 1-5 and every booking the other stored, less what either deleted
    QSet<int> expected{1, 2, 3, 4, 5};
    int deletedTwice = 0;
    QFile log(logName);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    for (const QByteArray& line : log.readAll().split('\n')) {
        const QList<QByteArray> part = line.split(' ');
        if (part.value(0) == "I")
            expected.insert(part.value(1).toInt());
        else if (part.value(0) == "D" && part.value(2) == "1") {
            expected.remove(part.value(1).toInt());
            deletedTwice += deletedHere.contains(part.value(1).toInt());
        }
    }
    for (const int n : deletedHere)
        expected.remove(n);
    QSet<int> stored;
    int changedWrongly = 0;
    Statement rows(*db, "SELECT Mutatienr, Omschrijving FROM Boek");
    for (rows.exec(); rows.next();) {
        const int n = rows.value(0).toInt();
        stored.insert(n);
        const QString text = rows.value(1).toString();
        if (text != QStringLiteral("K%1").arg(n) && text != QStringLiteral("P%1").arg(n))
            ++changedWrongly;
    }
    const int lost = int((expected - stored).size());
    const int extra = int((stored - expected).size());
    RecordProperty("rounds", rounds);
    RecordProperty("refused", refused);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(extra, 0);
    EXPECT_EQ(changedWrongly, 0);
    EXPECT_EQ(deletedTwice, 0);
    if (rounds >= 50) {
        EXPECT_GT(refused, 0) << "no round met a replaced booking in " << rounds << " rounds";
    }
}

// A screen's post or delete of a relation reaches the row only while it holds every value the
// screen read: the other workstation changes each row in turn (a name emptied or filled, an
// amount a cent up or an empty one set to 0, a floating amount, the memo, the row deleted, or
// nothing, or the values it holds written again) after the screen read it and before it
// writes. Every change refuses the write in Dutch and leaves the other's values; a row nobody
// changed is written, twice when the screen posts it twice.
TEST_F(MultiProcessTest, ARecordIsWrittenOnlyOverTheValuesItRead)
{
    if (isChild())
        GTEST_SKIP();
    const int rounds = rix::test::werkplekRondes(30);
    const QString memo = QStringLiteral("Regel een\nRegel twee ").repeated(40);
    {
        Table t(db.get(), "Debprs");
        t.Open();
        for (int n = 1; n <= rounds; ++n) {
            t.Append();
            t.FieldByName("Debiteurnummer")->SetAsInteger(n);
            if (beurt(n) != Beurt::NaamGevuld)
                t.FieldByName("Naam")->SetAsString(QStringLiteral("N%1").arg(n));
            if (beurt(n) != Beurt::SaldoNul)
                t.FieldByName("Saldo")->SetAsCurrency(rix::sys::Money::fromCents(123456789 + n));
            t.FieldByName("Bedrag betaling")->SetAsFloat(n / 3.0);
            t.FieldByName("Datum")->SetAsDate(QDate(2024, 2, 29));
            t.FieldByName("Gewijzigd")->SetAsDateTime(QDateTime(QDate(2024, 3, 1), QTime(8, 5, 9)));
            t.FieldByName("Betalen")->SetAsBoolean(n % 2 == 0);
            t.FieldByName("Memo")->SetAsString(memo);
            t.Post();
        }
    }
    QProcess* child = startChild("ChangeRowsInTurn", folder.path(), QString::number(rounds));
    ASSERT_TRUE(child->waitForStarted());
    int geschreven = 0, geweigerd = 0, verkeerd = 0;
    for (int n = 1; n <= rounds; ++n) {
        SCOPED_TRACE(n);
        const Beurt b = beurt(n);
        Table screen(db.get(), "Debprs");
        screen.Open();
        ASSERT_TRUE(screen.FindKey({n}));
        QFile(folder.file(QStringLiteral("gelezen.%1").arg(n))).open(QIODevice::WriteOnly);
        ASSERT_TRUE(rix::test::wachtTot(
            [&] { return QFile::exists(folder.file(QStringLiteral("gewijzigd.%1").arg(n))); },
            "the other workstation to change its row"));
        try {
            if (eersteVerwijdert(b)) {
                screen.Delete();
            } else {
                screen.Edit();
                screen.FieldByName("Memo")->SetAsString(QStringLiteral("Eigen %1").arg(n));
                screen.Post();
                if (b == Beurt::Niets) {
                    // its own post renews what it read: a second post of the row passes
                    screen.Edit();
                    screen.FieldByName("Saldo")->SetAsCurrency(rix::sys::Money::fromCents(n));
                    screen.Post();
                }
            }
            ++geschreven;
            verkeerd += eersteGeweigerd(b);
        } catch (const RowChangedError& e) {
            ++geweigerd;
            verkeerd += !eersteGeweigerd(b);
            EXPECT_EQ(e.message(), QStringLiteral("Dit record is intussen op een ander werkstation "
                                                  "gewijzigd.\rEr is niets opgeslagen."));
            screen.Cancel();
        }
    }
    finish(child);
    int verwacht = 0;
    for (int n = 1; n <= rounds; ++n)
        verwacht += eersteGeweigerd(beurt(n));
    EXPECT_EQ(verkeerd, 0);
    EXPECT_EQ(geweigerd, verwacht);
    EXPECT_EQ(geschreven, rounds - verwacht);

    // what is stored: the other's change where it made one, the screen's write elsewhere
    for (int n = 1; n <= rounds; ++n) {
        SCOPED_TRACE(n);
        const Beurt b = beurt(n);
        const int rows =
            db->SelectValue("SELECT COUNT(*) AS n FROM Debprs WHERE Debiteurnummer = ?", {n})
                .toInt();
        EXPECT_EQ(rows, b == Beurt::Verwijderd || b == Beurt::NietsVerwijder ? 0 : 1);
        if (rows == 0)
            continue;
        const QString stored =
            db->SelectValue("SELECT Memo FROM Debprs WHERE Debiteurnummer = ?", {n}).toString();
        const bool eigen = b == Beurt::Niets || b == Beurt::ZelfdeWaarden;
        EXPECT_EQ(stored, eigen ? QStringLiteral("Eigen %1").arg(n)
                                : (b == Beurt::MemoAnders ? QStringLiteral("Anders") : memo));
        const std::optional<rix::sys::Money> saldo =
            db->SelectMoney("SELECT Saldo FROM Debprs WHERE Debiteurnummer = ?", {n});
        if (b == Beurt::Niets) {
            EXPECT_EQ(saldo, rix::sys::Money::fromCents(n));
        } else if (b == Beurt::SaldoCent) {
            EXPECT_EQ(saldo, rix::sys::Money::fromCents(123456789 + n + 1));
        } else if (b == Beurt::SaldoNul) {
            EXPECT_EQ(saldo, rix::sys::Money::fromCents(0));
        }
    }
}

} // namespace rix::db::test
