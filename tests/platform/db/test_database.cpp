// The database itself: opening, counters, and transactions that outlive a dataset.
#include "dbfixture.h"
#include <QFile>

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
    db->Execute("INSERT INTO LstNum (Id, LaatsteFactNr) VALUES (1, 10)");
    EXPECT_EQ(db->IncrementCounter("LstNum", "LaatsteFactNr"), 11); // the only row
    db->Execute("INSERT INTO LstNum (Id, LaatsteFactNr) VALUES (2, 20)");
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
            EXPECT_THROW(db->IncrementCounter("LstNum", "LaatsteFactNr", c.where), DatabaseError);
        else
            EXPECT_EQ(db->IncrementCounter("LstNum", "LaatsteFactNr", c.where), 21);
    }
    EXPECT_EQ(db->SelectValue("SELECT LaatsteFactNr FROM LstNum WHERE Id = 1").toInt(), 11);
    EXPECT_EQ(db->SelectValue("SELECT LaatsteFactNr FROM LstNum WHERE Id = 2").toInt(), 21);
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
    db->Execute("INSERT INTO LstNum (Id, LaatsteFactNr) VALUES (1, 0)");
    try {
        db->Execute("INSERT INTO LstNum (Id, LaatsteFactNr) VALUES (1, 0)");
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
    db->Execute("INSERT INTO LstNum (Id, LaatsteFactNr) VALUES (1, 0)");
    run.Commit();
    EXPECT_EQ(db->SelectValue("SELECT COUNT(*) AS n FROM Debprs").toInt(), 2);
    EXPECT_EQ(db->SelectValue("SELECT COUNT(*) AS n FROM LstNum").toInt(), 1);
}

} // namespace rix::db::test
