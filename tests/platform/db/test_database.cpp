// The database itself: opening, counters, and transactions that outlive a dataset.
#include "dbfixture.h"
#include "platform/db/backend.h"
#include <QDate>
#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <functional>
#include <optional>

namespace rix::db::test
{

using DatabaseTest = DbTest;

TEST_F(DatabaseTest, OpenStaysClosedWhenTheFileIsNoDatabase)
{
    if (onTestServer())
        GTEST_SKIP() << "a file of its own only on SQLite";
    rix::test::TempFolder other;
    QFile f(other.file(Database::FileName));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    Database broken;
    broken.SetPath(other.path());
    EXPECT_THROW(broken.Open(), DatabaseError);
    EXPECT_FALSE(broken.Connected());
    EXPECT_THROW(broken.Execute("SELECT 1"), DatabaseError);

    // the same database opens once the file is mended
    QFile::remove(other.file(Database::FileName));
    broken.Open();
    EXPECT_TRUE(broken.Connected());
}

TEST_F(DatabaseTest, CounterRaisesExactlyOneRow)
{
    db->Execute("INSERT INTO Tellers (Id, LaatsteFactNr) VALUES (1, 10)");
    EXPECT_EQ(db->IncrementCounter("Tellers", "LaatsteFactNr"), 11); // the only row
    db->Execute("INSERT INTO Tellers (Id, LaatsteFactNr) VALUES (2, 20)");
    struct Case {
        const char* name;
        Filter where;
        bool refused;
    } cases[] = {
        {"no filter over two rows", Filter(), true},
        {"a filter matching both", F("Id") >= 1, true},
        {"a filter matching none", F("Id") == 3, true},
        {"one row", F("Id") == 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refused)
            EXPECT_THROW(db->IncrementCounter("Tellers", "LaatsteFactNr", c.where), DatabaseError);
        else
            EXPECT_EQ(db->IncrementCounter("Tellers", "LaatsteFactNr", c.where), 21);
    }
    EXPECT_EQ(db->SelectValue("SELECT LaatsteFactNr FROM Tellers WHERE Id = 1").toInt(), 11);
    EXPECT_EQ(db->SelectValue("SELECT LaatsteFactNr FROM Tellers WHERE Id = 2").toInt(), 21);
}

TEST_F(DatabaseTest, ChangeSetOfADatasetGoneBeforeTheCommitIsWritten)
{
    // a helper with its own cached table inside a processing run
    Transaction run(*db);
    {
        Table helper(db.get(), "Debprs");
        helper.SetCachedUpdates(true);
        helper.Open();
        helper.Append();
        helper.FieldByName("Debiteurnummer")->SetAsInteger(5);
        helper.Post();
        helper.ApplyUpdates();
    }
    run.Commit();
    EXPECT_EQ(db->SelectValue("SELECT COUNT(*) AS n FROM Debprs").toInt(), 1);
}

} // namespace rix::db::test

namespace rix::db::test
{

// The engine's own refusals arrive as the layer's typed errors, on every engine.
TEST_F(DatabaseTest, EngineErrorsAreTyped)
{
    db->Execute("INSERT INTO Tellers (Id, LaatsteFactNr) VALUES (1, 0)");
    try {
        db->Execute("INSERT INTO Tellers (Id, LaatsteFactNr) VALUES (1, 0)");
        ADD_FAILURE() << "no key violation";
    } catch (const KeyViolationError& e) {
        EXPECT_EQ(e.message(), "Key violation.");
    }
    EXPECT_THROW(db->SelectValue("SELECT COUNT(*) AS n FROM Bestaatniet"), TableMissingError);
    try {
        Table hfd(db.get(), "Hfd");
        hfd.Open();
        db->Execute("INSERT INTO Hfd (Boekjaar, Periode) VALUES (2024, 1)");
        ADD_FAILURE() << "no required field error";
    } catch (const RequiredFieldError& e) {
        EXPECT_EQ(e.field(), "Dagboekkode");
    }
}

// A write with values reaches the engine in the forms the driver always gave it, refusals
// keep their types, and the statements kept for the next write never hold the file open.
TEST_F(DatabaseTest, BoundWritesStoreWhatTheDriverStoredAndLetTheFileGo)
{
    if (onTestServer())
        GTEST_SKIP() << "the file's own storage classes";
    db->Execute("CREATE TABLE Waarden (Nr INTEGER PRIMARY KEY, Weg INTEGER, V, "
                "W TEXT NOT NULL DEFAULT '')");
    const QVariant values[] = {
        QVariant(),
        QVariant(QString()),
        QString(""),
        QStringLiteral("Caf\u00e9 \"'"),
        QDate(2026, 12, 15),
        QDate(),
        QDateTime(QDate(2026, 12, 15), QTime(9, 30, 5, 250)),
        QTime(9, 30),
        true,
        qint64(9007199254740993),
        12.5,
        QVariant::fromValue(rix::sys::Money::fromCents(123456)),
        QByteArray("ab\0c", 4),
        QVariant::fromValue(quint64(7)),
    };
    int nr = 0;
    for (const QVariant& v : values) {
        SCOPED_TRACE(v.typeName() ? v.typeName() : "invalid");
        db->Execute("INSERT INTO Waarden (Nr, Weg, V) VALUES (?, 1, ?)", {++nr, v});
        // the same value through the driver itself
        QSqlQuery q(db->connection());
        ASSERT_TRUE(q.prepare("INSERT INTO Waarden (Nr, Weg, V) VALUES (?, 2, ?)"));
        q.addBindValue(++nr);
        q.addBindValue(Backend::toDriver(v));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        EXPECT_EQ(db->SelectValue("SELECT typeof(V) || ':' || quote(V) AS v FROM Waarden "
                                  "WHERE Nr = ?",
                                  {nr - 1}),
                  db->SelectValue("SELECT typeof(V) || ':' || quote(V) AS v FROM Waarden "
                                  "WHERE Nr = ?",
                                  {nr}));
    }
    EXPECT_EQ(db->Execute("UPDATE Waarden SET Weg = 3 WHERE Weg = ?", {1}), nr / 2);
    EXPECT_THROW(db->Execute("INSERT INTO Waarden (Nr) VALUES (?)", {1}), KeyViolationError);
    try {
        db->Execute("INSERT INTO Waarden (Nr, W) VALUES (?, ?)", {100, QVariant()});
        ADD_FAILURE() << "no required field error";
    } catch (const RequiredFieldError& e) {
        EXPECT_EQ(e.field(), "W");
    }
    EXPECT_THROW(db->Execute("INSERT INTO Ontbreekt (Nr) VALUES (?)", {1}), TableMissingError);

    // the last connection to let the file go folds its log back in and removes it
    const QString log = db->FilePath() + QStringLiteral("-wal");
    ASSERT_TRUE(QFile::exists(log));
    db->Close();
    EXPECT_FALSE(QFile::exists(log));
    db->Open();
    EXPECT_EQ(db->Execute("DELETE FROM Waarden WHERE Nr = ?", {1}), 1);
}

// A full disk is said in Dutch, on opening and on saving, and is no damaged database.
TEST_F(DatabaseTest, AFullDiskIsSaidAsSuch)
{
    rix::test::TempFolder ruim;
    const struct {
        const char* text;
        const char* code;
        DatabaseFileError::Kind kind;
    } cases[] = {
        {"database or disk is full", "13", DatabaseFileError::Kind::DiskFull},
        {"file is not a database", "26", DatabaseFileError::Kind::NotADatabase},
        {"database disk image is malformed", "11", DatabaseFileError::Kind::NotADatabase},
        {"disk I/O error", "3338", DatabaseFileError::Kind::NotADatabase}, // room left
    };
    for (const auto& c : cases)
        EXPECT_EQ(openFailureKind(QSqlError(QString(), c.text, QSqlError::StatementError, c.code),
                                  ruim.path()),
                  c.kind)
            << c.text;

    if (onTestServer())
        return; // the server's disk cannot be filled from here
    // a file that may not grow is a full disk to the engine
    QSqlQuery q(db->connection());
    ASSERT_TRUE(q.exec("PRAGMA page_count") && q.next());
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(q.value(0).toInt())));
    try {
        for (int i = 0; i < 2000; ++i)
            db->Execute("INSERT INTO Tellers (Id, LaatsteFactNr) VALUES (?, 0)", {i});
        ADD_FAILURE() << "the file grew";
    } catch (const DiskFullError& e) {
        EXPECT_EQ(e.message(), SchijfVolTekst);
    }
}

// A key the user must change fails one post, not the unit of work around it.
TEST_F(DatabaseTest, AKeyViolationInsideAUnitOfWorkLeavesItUsable)
{
    addRelation(1, "Een");
    Transaction run(*db);
    Table t(db.get(), "Debprs");
    t.Open();
    t.Append();
    t.FieldByName("Debiteurnummer")->SetAsInteger(1);
    t.FieldByName("Naam")->SetAsString("Dubbel");
    EXPECT_THROW(t.Post(), KeyViolationError);
    t.FieldByName("Debiteurnummer")->SetAsInteger(2);
    t.Post();
    db->Execute("INSERT INTO Tellers (Id, LaatsteFactNr) VALUES (1, 0)");
    run.Commit();
    EXPECT_EQ(db->SelectValue("SELECT COUNT(*) AS n FROM Debprs").toInt(), 2);
    EXPECT_EQ(db->SelectValue("SELECT COUNT(*) AS n FROM Tellers").toInt(), 1);
}

} // namespace rix::db::test

namespace rix::db::test
{

// Rows without a value in the order's field come first on every engine, and a cursor that
// reads on after writes (and, on a server, chunk after chunk) meets every row once, in order.
TEST_F(DatabaseTest, EmptyKeysComeFirstAndReadingOnMissesNone)
{
    Transaction fill(*db);
    for (int i = 1; i <= 300; ++i)
        db->Execute(
            "INSERT INTO Debprs (Debiteurnummer, Naam) VALUES (?, ?)",
            {i, i % 3 == 0 ? QVariant() : QVariant(QString("N%1").arg(i % 50, 2, 10, QChar('0')))});
    fill.Commit();
    Table t(db.get(), "Debprs");
    t.SetIndexName("NaamIndex");
    t.Open();
    QSet<int> seen;
    QStringList names;
    int n = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        if (++n == 50 || n == 150)
            db->Execute("UPDATE Tellers SET LaatsteFactNr = 1"); // stops the cursor
        seen.insert(t.FieldByName("Debiteurnummer")->AsInteger());
        names << t.FieldByName("Naam")->AsString();
    }
    EXPECT_EQ(seen.size(), 300);
    EXPECT_EQ(names.size(), 300);
    EXPECT_EQ(names.first(), QString());
    EXPECT_EQ(names[99], QString());
    EXPECT_EQ(names[100], "N00");
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
}

} // namespace rix::db::test

namespace rix::db::test
{

// Cursors with the same statement text (two tables in one order, a keyed jump) each read
// their own rows: a statement prepared once is lent to one cursor at a time.
TEST_F(DatabaseTest, CursorsOfOneStatementReadTheirOwnRows)
{
    Transaction fill(*db);
    for (int i = 1; i <= 300; ++i)
        db->Execute("INSERT INTO Debprs (Debiteurnummer, Naam) VALUES (?, ?)",
                    {i, QString("N%1").arg(i % 7)});
    fill.Commit();
    Table a(db.get(), "Debprs"), b(db.get(), "Debprs");
    a.Open();
    b.Open();
    QList<int> readA, readB;
    for (a.First(), b.First(); !a.Eof() || !b.Eof(); a.Next(), b.Next()) {
        if (!a.Eof())
            readA << a.FieldByName("Debiteurnummer")->AsInteger();
        if (!b.Eof())
            readB << b.FieldByName("Debiteurnummer")->AsInteger();
        if (readB.size() == 100) {
            Table c(db.get(), "Debprs"); // the same text again while a and b read on
            c.Open();
            ASSERT_TRUE(c.FindKey({250}));
            EXPECT_EQ(c.FieldByName("Naam")->AsString(), "N5");
        }
    }
    QList<int> all;
    for (int i = 1; i <= 300; ++i)
        all << i;
    EXPECT_EQ(readA, all);
    EXPECT_EQ(readB, all);
    // keyed jumps one after another, each on the statement the one before gave back
    for (int key : {17, 290, 3, 150}) {
        ASSERT_TRUE(a.FindKey({key}));
        EXPECT_EQ(a.FieldByName("Naam")->AsString(), QString("N%1").arg(key % 7));
    }
}

// A table made again with another type in a column reads through the same query text: a
// statement prepared over the old table is not used again.
TEST_F(DatabaseTest, ATableMadeAgainIsReadAsItIsNow)
{
    struct Case {
        const char* name;
        std::function<void(Database&, bool second)> make;
    } cases[] = {
        {"work table",
         [](Database& d, bool second) {
             TableDef def{"Temptab",
                          {second ? intField("Kode") : textField("Kode", 10), moneyField("Bedrag")},
                          {},
                          {}};
             def.workTable = true;
             d.CreateWorkTable(def);
         }},
        {"statements",
         [](Database& d, bool second) {
             if (second)
                 d.Execute("DROP TABLE Proef");
             d.Execute(second ? "CREATE TABLE Proef (Kode INTEGER)"
                              : "CREATE TABLE Proef (Kode TEXT)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString table = QString(c.name) == "work table" ? "Temptab" : "Proef";
        for (bool second : {false, true}) {
            c.make(*db, second);
            db->Execute("INSERT INTO " + table + " (Kode) VALUES (?)",
                        {second ? QVariant(7) : QVariant("zeven")});
            Query q(db.get(), "SELECT Kode FROM " + table);
            q.Open();
            ASSERT_FALSE(q.Eof());
            EXPECT_EQ(q.FieldByName("Kode")->AsString(), second ? "7" : "zeven");
            q.Close();
        }
    }
}

} // namespace rix::db::test

namespace rix::db::test
{

// A statement that failed inside a transaction and was caught: on SQLite the transaction goes
// on and its rows are written; a server ends it with a rollback, and then the commit must say
// so instead of passing for written.
TEST_F(DatabaseTest, ACommitIsNeverReportedForRowsThatAreNotWritten)
{
    addRelation(1, "Een");
    bool committed = true;
    {
        Transaction run(*db); // rolled back here when its commit fails
        db->Execute("INSERT INTO Tellers (Id, LaatsteFactNr) VALUES (1, 0)");
        EXPECT_THROW(db->Execute("INSERT INTO Debprs (Debiteurnummer) VALUES (1)"),
                     KeyViolationError);
        try {
            run.Commit();
        } catch (const DatabaseError&) {
            committed = false;
        }
    }
    EXPECT_EQ(committed, !onTestServer());
    EXPECT_EQ(db->SelectValue("SELECT COUNT(*) AS n FROM Tellers").toInt(), committed ? 1 : 0);
    // and the database takes the next transaction
    Transaction next(*db);
    db->Execute("INSERT INTO Tellers (Id, LaatsteFactNr) VALUES (2, 0)");
    next.Commit();
    EXPECT_EQ(db->SelectValue("SELECT COUNT(*) AS n FROM Tellers WHERE Id = 2").toInt(), 1);
}

// An insert that meets a key in use inside a transaction is refused and the transaction goes
// on, also when the dataset's key is drawn by the table (an autoincrement key).
TEST_F(DatabaseTest, AnInsertMeetingAKeyInUseLeavesTheTransactionGoing)
{
    addRelation(1, "Een");
    Transaction run(*db);
    Table t(db.get(), "Debprs");
    t.Open();
    for (int attempt : {1, 1, 2}) {
        t.Append();
        t.FieldByName("Debiteurnummer")->SetAsInteger(attempt);
        t.FieldByName("Naam")->SetAsString(QString("Poging %1").arg(attempt));
        if (attempt == 1) {
            EXPECT_THROW(t.Post(), KeyViolationError);
            t.Cancel();
        } else {
            t.Post();
        }
    }
    run.Commit();
    EXPECT_EQ(db->SelectValue("SELECT COUNT(*) AS n FROM Debprs").toInt(), 2);
    EXPECT_EQ(db->SelectValue("SELECT Naam FROM Debprs WHERE Debiteurnummer = 1").toString(),
              "Een");
}

// The change stamp a processing run takes before its plan and again inside its transaction:
// the same when nothing was written in between, on either engine, and another after any write
// (another workstation's commit, this one's own write, also inside a transaction).
TEST_F(DatabaseTest, TheChangeStampMovesWithEveryWrite)
{
    addRelation(1, "Een");
    Database other("ANDER");
    other.SetPath(folder.path());
    other.Open();
    const auto schrijf = [](Database& via) {
        via.Execute("UPDATE Debprs SET Klasse = COALESCE(Klasse, 0) + 1 WHERE Debiteurnummer = 1");
    };
    struct Case {
        const char* what;
        std::function<void()> between;
        bool outer; // both stamps inside the caller's transaction
        bool moves;
    } cases[] = {
        {"nothing written", [] {}, false, false},
        {"another workstation", [&] { schrijf(other); }, false, true},
        {"this workstation", [&] { schrijf(*db); }, false, true},
        {"this one, inside the caller's transaction", [&] { schrijf(*db); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // On a server, commits to the other databases of its cluster (the run's other tests)
        // move it too: a quiet moment is waited for, a few tries at most.
        bool moved = true;
        for (int poging = 0; poging < (c.moves ? 1 : 20) && moved != c.moves; ++poging) {
            std::optional<Transaction> outer;
            if (c.outer)
                outer.emplace(*db);
            const std::optional<QString> voor = db->ChangeStamp();
            c.between();
            Transaction t(*db);
            const std::optional<QString> na = db->ChangeStamp();
            ASSERT_TRUE(voor && na);
            moved = *voor != *na;
            t.Commit();
            if (outer)
                outer->Commit();
        }
        // A busy cluster may move it on every try: that costs a second read, never a lost one.
        if (!c.moves && Backend::onServer())
            continue;
        EXPECT_EQ(moved, c.moves);
    }
}

// A run that moves what it read reads one state throughout: another workstation's commit does
// not show inside it, and a write to a row that workstation changed meanwhile is refused
// instead of landing on the newer row; the transaction says so whatever became of the error.
TEST_F(DatabaseTest, ASnapshotTransactionReadsOneStateAndRefusesAChangedRow)
{
    if (!Backend::onServer())
        GTEST_SKIP() << "SQLite: the transaction holds the file, nobody writes meanwhile";
    for (int i = 1; i <= 2; ++i)
        db->Execute("INSERT INTO Boek (Dagboekkode, Boekjaar, Periode, Mutatienr) VALUES ('M', "
                    "2024, 1, ?)",
                    {i});
    Database other("ANDER");
    other.SetPath(folder.path());
    other.Open();
    const auto count = [&] { return db->SelectValue("SELECT COUNT(*) AS n FROM Boek").toInt(); };
    struct Case {
        const char* name;
        Isolation isolation;
        int seen;
        bool refused;
    } cases[] = {{"snapshot", Isolation::Snapshot, 2, true},
                 {"default: what was committed a moment before", Isolation::Default, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Transaction t(*db, c.isolation); // rolled back
            EXPECT_EQ(count(), 2);
            other.Execute("INSERT INTO Boek (Dagboekkode, Boekjaar, Periode, Mutatienr) VALUES "
                          "('M', 2024, 1, 3)");
            other.Execute("UPDATE Boek SET Omschrijving = 'Ander' WHERE Mutatienr = 1");
            EXPECT_EQ(count(), c.seen);
            bool refused = false;
            try {
                db->Execute("DELETE FROM Boek WHERE Mutatienr = 1");
            } catch (const TransactionConflictError&) {
                refused = true;
            }
            EXPECT_EQ(refused, c.refused);
        }
        EXPECT_EQ(db->TransactionConflicted(), c.refused);
        other.Execute("DELETE FROM Boek WHERE Mutatienr >= 3");
        other.Execute("UPDATE Boek SET Omschrijving = NULL");
    }
    // a new transaction starts without it
    Transaction t(*db, Isolation::Snapshot);
    EXPECT_FALSE(db->TransactionConflicted());
    t.Commit();
}

} // namespace rix::db::test
