#include "dbfixture.h"
#include "platform/db/changeset.h"

#include <functional>

namespace rix::db::test
{

class ChangeSetTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addRelation(1, "Een", 10.0);
        addRelation(2, "Twee", 20.0);
        addRelation(3, "Drie", 30.0);
    }
    int count(const QString& table)
    {
        return db->SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table)).toInt();
    }
    QString stored(int nummer)
    {
        return db->SelectValue("SELECT Naam FROM Debprs WHERE Debiteurnummer = ?", {nummer})
            .toString();
    }
    // A booking header, a line and a relation change, each in its own cached table.
    void fillThree(Table& boek, Table& regel, Table& deb, int relatie)
    {
        for (Table* t : {&boek, &regel, &deb}) {
            t->SetCachedUpdates(true);
            t->Open();
        }
        boek.Append();
        for (auto [f, v] : {std::pair{"Dagboekkode", QVariant("VK")},
                            {"Boekjaar", 2024},
                            {"Periode", 1},
                            {"Mutatienr", 1}})
            boek.FieldByName(f)->SetValue(v);
        boek.Post();
        regel.Append();
        for (auto [f, v] : {std::pair{"Dagboekkode", QVariant("VK")},
                            {"Boekjaar", 2024},
                            {"Periode", 1},
                            {"Mutatienr", 1},
                            {"Regelnr", 1}})
            regel.FieldByName(f)->SetValue(v);
        regel.Post();
        deb.Append();
        deb.FieldByName("Debiteurnummer")->SetAsInteger(relatie);
        deb.Post();
    }
};

TEST_F(ChangeSetTest, EditsStayInMemoryAndTheDatasetSeesThem)
{
    Table t(db.get(), "Debprs");
    t.SetCachedUpdates(true);
    t.Open();
    t.FindKey({2});
    t.Edit();
    t.FieldByName("Naam")->SetAsString("Twee!");
    t.Post();
    t.FindKey({3});
    t.Delete();
    t.Append();
    t.FieldByName("Debiteurnummer")->SetAsInteger(0);
    t.FieldByName("Naam")->SetAsString("Nul");
    t.Post();
    EXPECT_TRUE(t.UpdatesPending());
    EXPECT_EQ(t.GetUpdateStatus(), UpdateStatus::Inserted);

    EXPECT_EQ(stored(2), "Twee");
    EXPECT_EQ(count("Debprs"), 3);
    EXPECT_EQ(column(t, "Naam"), (QStringList{"Nul", "Een", "Twee!"}));
    EXPECT_EQ(t.Lookup("Debiteurnummer", 0, "Naam").toString(), "Nul");
    EXPECT_TRUE(t.Lookup("Debiteurnummer", 3, "Naam").isNull());
    t.SetRange({1}, {2});
    EXPECT_EQ(column(t, "Naam"), (QStringList{"Een", "Twee!"}));
    t.CancelRange();

    t.ApplyUpdates();
    EXPECT_FALSE(t.UpdatesPending());
    EXPECT_EQ(stored(2), "Twee!");
    EXPECT_EQ(stored(0), "Nul");
    EXPECT_EQ(count("Debprs"), 3);
    // applied rows can be edited again
    t.FindKey({0});
    t.Edit();
    t.FieldByName("Naam")->SetAsString("Nul!");
    t.Post();
    t.ApplyUpdates();
    EXPECT_EQ(stored(0), "Nul!");
}

TEST_F(ChangeSetTest, CancelUpdatesDropsThem)
{
    Table t(db.get(), "Debprs");
    t.SetCachedUpdates(true);
    t.Open();
    t.Edit();
    t.FieldByName("Naam")->SetAsString("Weg");
    t.Post();
    t.Append();
    t.FieldByName("Debiteurnummer")->SetAsInteger(9);
    t.Post();
    t.CancelUpdates();
    EXPECT_FALSE(t.UpdatesPending());
    EXPECT_EQ(column(t, "Naam"), (QStringList{"Een", "Twee", "Drie"}));
    EXPECT_EQ(count("Debprs"), 3);
}

TEST_F(ChangeSetTest, UnitOfWorkAppliesAllThree)
{
    Table boek(db.get(), "Boek"), regel(db.get(), "Regel"), deb(db.get(), "Debprs");
    fillThree(boek, regel, deb, 4);
    UnitOfWork(*db).Add(boek).Add(regel).Add(deb).Apply();
    EXPECT_EQ(count("Boek"), 1);
    EXPECT_EQ(count("Regel"), 1);
    EXPECT_EQ(count("Debprs"), 4);
    for (Table* t : {&boek, &regel, &deb})
        EXPECT_FALSE(t->UpdatesPending());
}

TEST_F(ChangeSetTest, FailureInTheThirdTableLeavesAllThreeUnchanged)
{
    Table boek(db.get(), "Boek"), regel(db.get(), "Regel"), deb(db.get(), "Debprs");
    fillThree(boek, regel, deb, 2); // relation 2 exists: the third table fails on its key
    EXPECT_THROW(UnitOfWork(*db).Add(boek).Add(regel).Add(deb).Apply(), KeyViolationError);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(count("Boek"), 0);
    EXPECT_EQ(count("Regel"), 0);
    EXPECT_EQ(count("Debprs"), 3);
    // the change sets are kept, so the user can mend and save again
    for (Table* t : {&boek, &regel, &deb})
        EXPECT_TRUE(t->UpdatesPending());
    deb.Edit();
    deb.FieldByName("Debiteurnummer")->SetAsInteger(5);
    deb.Post();
    UnitOfWork(*db).Add(boek).Add(regel).Add(deb).Apply();
    EXPECT_EQ(count("Boek"), 1);
    EXPECT_EQ(count("Regel"), 1);
    EXPECT_EQ(count("Debprs"), 4);
}

TEST_F(ChangeSetTest, ApplyInsideTheCallersTransaction)
{
    Table t(db.get(), "Debprs");
    t.SetCachedUpdates(true);
    t.Open();
    t.Append();
    t.FieldByName("Debiteurnummer")->SetAsInteger(8);
    t.Post();
    db->StartTransaction();
    t.ApplyUpdates();
    db->Rollback();
    EXPECT_EQ(count("Debprs"), 3);
    EXPECT_TRUE(t.UpdatesPending()); // a rolled-back apply keeps the change set
    db->StartTransaction();
    t.ApplyUpdates();
    db->Commit();
    EXPECT_EQ(count("Debprs"), 4);
    EXPECT_FALSE(t.UpdatesPending());
}

TEST_F(ChangeSetTest, TransactionsNestAsSavepoints)
{
    {
        Transaction outer(*db);
        db->Execute("UPDATE Debprs SET Naam = ? WHERE Debiteurnummer = ?", {"Buiten", 1});
        {
            Transaction inner(*db);
            db->Execute("UPDATE Debprs SET Naam = ? WHERE Debiteurnummer = ?", {"Binnen", 2});
        } // not committed: only the inner part goes
        outer.Commit();
    }
    EXPECT_EQ(stored(1), "Buiten");
    EXPECT_EQ(stored(2), "Twee");
}

// A clean-up deletes thousands of rows at once: they go in a few statements, each row by its
// id and stored key, and one row gone meanwhile refuses the whole set.
TEST_F(ChangeSetTest, ManyDeletesGoTogetherAndAllOrNothing)
{
    {
        Transaction t(*db);
        for (int n = 4; n <= 1000; ++n)
            db->Execute("INSERT INTO Debprs (Debiteurnummer, Naam) VALUES (?, ?)",
                        {n, QStringLiteral("R%1").arg(n)});
        t.Commit();
    }
    for (const bool goneMeanwhile : {true, false}) {
        SCOPED_TRACE(goneMeanwhile);
        Table t(db.get(), "Debprs");
        t.SetCachedUpdates(true);
        t.Open();
        t.First();
        while (!t.Eof()) {
            const int n = t.FieldByName("Debiteurnummer")->AsInteger();
            if (n % 2 == 0 && n != 2)
                t.Delete();
            else
                t.Next();
        }
        t.Locate("Debiteurnummer", 2);
        t.Edit();
        t.FieldByName("Naam")->SetAsString("Blijft");
        t.Post();
        if (goneMeanwhile) {
            db->Execute("DELETE FROM Debprs WHERE Debiteurnummer = ?", {998});
            try {
                t.ApplyUpdates();
                ADD_FAILURE() << "a set with a row gone was written";
            } catch (const DatabaseError& e) {
                EXPECT_EQ(e.message(), "Record/Key deleted.");
            }
            EXPECT_EQ(count("Debprs"), 999);
            EXPECT_EQ(stored(2), "Twee");
            EXPECT_TRUE(t.UpdatesPending());
            t.CancelUpdates();
            db->Execute("INSERT INTO Debprs (Debiteurnummer, Naam) VALUES (?, ?)",
                        {998, QStringLiteral("R998")});
            continue;
        }
        t.ApplyUpdates();
        EXPECT_EQ(count("Debprs"), 501);
        EXPECT_EQ(db->SelectValue("SELECT COUNT(*) AS n FROM Debprs WHERE Debiteurnummer > 2 "
                                  "AND Debiteurnummer % 2 = 0")
                      .toInt(),
                  0);
        EXPECT_EQ(stored(2), "Blijft");
        EXPECT_EQ(stored(999), "R999");
    }
}

// Each row of a many-row delete is found by its id and stored key (a table without a key:
// every stored value), slice after slice: a row whose key or value another workstation
// changed, or that it deleted, refuses the whole set and nothing is written.
TEST_F(ChangeSetTest, ManyDeletesFindEachRowByIdAndStoredKey)
{
    struct Geval {
        const char* table;
        const char* insert; // one row from ?
        const char* changedMeanwhile;
    };
    const Geval gevallen[] = {
        {"Hfd", "INSERT INTO Hfd (Dagboekkode, Boekjaar, Periode) VALUES ('VK', 2024, ?)", nullptr},
        {"Hfd", "INSERT INTO Hfd (Dagboekkode, Boekjaar, Periode) VALUES ('VK', 2024, ?)",
         "UPDATE Hfd SET Dagboekkode = 'IK' WHERE Periode = 300"},
        {"Hfd", "INSERT INTO Hfd (Dagboekkode, Boekjaar, Periode) VALUES ('VK', 2024, ?)",
         "DELETE FROM Hfd WHERE Periode = 450"},
        // the last slice, short of rows
        {"Hfd", "INSERT INTO Hfd (Dagboekkode, Boekjaar, Periode) VALUES ('VK', 2024, ?)",
         "DELETE FROM Hfd WHERE Periode = 500"},
        // two rows of one slice swap their keys: each id is there, each key too, not together
        {"Hfd", "INSERT INTO Hfd (Dagboekkode, Boekjaar, Periode) VALUES ('VK', 2024, ?)",
         "UPDATE Hfd SET Periode = 9999 WHERE Periode = 100;"
         "UPDATE Hfd SET Periode = 100 WHERE Periode = 101;"
         "UPDATE Hfd SET Periode = 101 WHERE Periode = 9999"},
        {"Notitie", "INSERT INTO Notitie (Tekst, Bedrag) VALUES ('N', ?)", nullptr},
        {"Notitie", "INSERT INTO Notitie (Tekst, Bedrag) VALUES ('N', ?)",
         "UPDATE Notitie SET Bedrag = 1000 WHERE Bedrag = 300"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.table) + " " + (g.changedMeanwhile ? g.changedMeanwhile : ""));
        const QString table = QString::fromLatin1(g.table);
        {
            Transaction t(*db);
            db->Execute(QStringLiteral("DELETE FROM %1").arg(table));
            for (int n = 1; n <= 500; ++n)
                db->Execute(QString::fromLatin1(g.insert), {n});
            t.Commit();
        }
        const QString column =
            table == "Hfd" ? QStringLiteral("Periode") : QStringLiteral("Bedrag");
        Table t(db.get(), table);
        t.SetCachedUpdates(true);
        t.Open();
        EXPECT_EQ(t.DeleteWhere(F(column) > 50), 450);
        if (g.changedMeanwhile)
            for (const QString& sql : QString::fromLatin1(g.changedMeanwhile).split(u';'))
                db->Execute(sql);
        const int before = count(table);
        if (!g.changedMeanwhile) {
            t.ApplyUpdates();
            EXPECT_EQ(count(table), 50);
            continue;
        }
        try {
            t.ApplyUpdates();
            ADD_FAILURE() << "a set with a row changed meanwhile was written";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message(), "Record/Key deleted.");
        }
        EXPECT_EQ(count(table), before);
        EXPECT_TRUE(t.UpdatesPending());
    }
}

// A clean-up of a table not read through: on SQLite the rows not read stay unread and the save
// deletes them by the condition. Either way only the rows the set showed as matching go,
// never one another workstation wrote meanwhile; a write meanwhile refuses the set only when
// it took a row the set deletes or changed its key; a failed save changes nothing.
TEST_F(ChangeSetTest, ACleanUpOfRowsNotReadYet)
{
    const auto periode = [](Table& t, int n) {
        ASSERT_TRUE(t.Locate("Periode", n));
        t.Edit();
    };
    // another workstation's connection (this one's open read may still see the file as it
    // was)
    const auto anderen = [this](const QString& sql) {
        Database other;
        other.SetPath(folder.path());
        other.Open();
        return sql.isEmpty() ? other.SelectValue("SELECT COUNT(*) AS n FROM Hfd").toInt()
                             : other.Execute(sql);
    };
    struct Geval {
        const char* name;
        std::function<void(Table&)> before; // held rows edited before the clean-up
        int deleted;                        // what DeleteWhere counts
        std::function<void(Table&)> meanwhile;
        bool refused;    // the save fails, the file stays as it was
        QList<int> kept; // the periods left after the save
    };
    QList<int> tot50;
    for (int n = 1; n <= 50; ++n)
        tot50 << n;
    const bool server = onTestServer();
    const Geval gevallen[] = {
        {"saved", nullptr, 450, nullptr, false, tot50},
        {"cancelled", nullptr, 450, [](Table& t) { t.CancelUpdates(); }, false, {}},
        {"refreshed", nullptr, 450, [](Table& t) { t.Refresh(); }, false, tot50},
        {"edited before",
         [&](Table& t) {
             periode(t, 60); // its stored row matches, the edited one not: it stays
             t.FieldByName("Periode")->SetAsInteger(0);
             t.Post();
             periode(t, 10); // now it matches: deleted by its stored key
             t.FieldByName("Periode")->SetAsInteger(95);
             t.Post();
         },
         450, nullptr, false, QList<int>{0} + tot50.mid(0, 9) + tot50.mid(10)},
        {"refused other change",
         nullptr,
         450,
         [&](Table& t) {
             periode(t, 1);
             t.FieldByName("Periode")->SetAsInteger(2); // Key violation.
             t.Post();
         },
         true,
         {}},
        // written meanwhile, here or by another workstation: only a row it covers that
        // went or changed its key refuses the set, as with a delete by id
        {"another table written meanwhile", nullptr, 450,
         [&](Table&) { db->Execute("UPDATE Debprs SET Naam = 'Een!' WHERE Debiteurnummer = 1"); },
         false, tot50},
        {"rows not covered written meanwhile", nullptr, 450,
         [&](Table&) {
             anderen("UPDATE Hfd SET Omschrijving = 'Anders' WHERE Periode = 10");
             anderen("DELETE FROM Hfd WHERE Periode = 20");
         },
         false, tot50.mid(0, 19) + tot50.mid(20)},
        {"inserted meanwhile", nullptr, 450,
         [&](Table&) {
             anderen("INSERT INTO Hfd (Dagboekkode, Boekjaar, Periode) VALUES ('VK', 2024, 900)");
         },
         false, tot50 + QList<int>{900}},
        {"changed meanwhile, not in its key", nullptr, 450,
         [&](Table&) { anderen("UPDATE Hfd SET Omschrijving = 'Anders' WHERE Periode = 300"); },
         false, tot50},
        {"changed meanwhile",
         nullptr,
         450,
         [&](Table&) { anderen("UPDATE Hfd SET Dagboekkode = 'IK' WHERE Periode = 300"); },
         true,
         {}},
        // each id is there, each key too, not together
        {"keys swapped meanwhile",
         nullptr,
         450,
         [&](Table&) {
             anderen("UPDATE Hfd SET Periode = 9999 WHERE Periode = 100");
             anderen("UPDATE Hfd SET Periode = 100 WHERE Periode = 101");
             anderen("UPDATE Hfd SET Periode = 101 WHERE Periode = 9999");
         },
         true,
         {}},
        {"deleted meanwhile",
         nullptr,
         450,
         [&](Table&) { anderen("DELETE FROM Hfd WHERE Periode = 450"); },
         true,
         {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.name);
        {
            Transaction tr(*db);
            db->Execute("DELETE FROM Hfd");
            for (int n = 1; n <= 500; ++n)
                db->Execute(
                    "INSERT INTO Hfd (Dagboekkode, Boekjaar, Periode) VALUES ('VK', 2024, ?)", {n});
            tr.Commit();
        }
        Table t(db.get(), "Hfd");
        t.SetIndexFieldNames("Periode");
        t.SetCachedUpdates(true);
        t.Open();
        if (g.before)
            g.before(t);
        EXPECT_EQ(t.DeleteWhere(F("Periode") > 50), g.deleted);
        EXPECT_TRUE(t.UpdatesPending());
        EXPECT_EQ(t.AllRowsRead(), server); // SQLite leaves them to the condition
        if (g.meanwhile)
            g.meanwhile(t);
        const int stored = anderen({});
        const bool pending = t.UpdatesPending();
        const QStringList shown = column(t, "Periode");
        try {
            t.ApplyUpdates();
            EXPECT_FALSE(g.refused);
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(g.refused) << e.message().toStdString();
        }
        if (g.refused) {
            EXPECT_EQ(count("Hfd"), stored);
            EXPECT_TRUE(t.UpdatesPending());
            EXPECT_EQ(column(t, "Periode"), shown);
            t.CancelUpdates();
            EXPECT_EQ(column(t, "Periode").size(), stored);
            continue;
        }
        if (!pending) { // cancelled: every row shows again
            EXPECT_EQ(column(t, "Periode").size(), 500);
            EXPECT_EQ(count("Hfd"), 500);
            continue;
        }
        QStringList kept;
        for (const int n : g.kept)
            kept << QString::number(n);
        Table naLezen(db.get(), "Hfd");
        naLezen.SetIndexFieldNames("Periode");
        naLezen.Open();
        EXPECT_EQ(column(naLezen, "Periode"), kept);
        EXPECT_FALSE(t.UpdatesPending());
    }
}

// A clean-up marks the shown rows that match in one pass: pending until applied, every row
// back on cancel; a cached insert that matches is gone, an edited one is deleted by its stored
// key; rows outside the range or without a value stay.
// Written inserts take their row ids by bookmark, a few hundred in one write: afterwards each
// bookmark still reaches its own row, also once rows before it went or came, and a change
// through it reaches the stored row.
TEST_F(ChangeSetTest, ManyWrittenInsertsKeepTheirBookmarks)
{
    Table t(db.get(), "Debprs");
    t.SetCachedUpdates(true);
    t.Open();
    QList<std::pair<Bookmark, int>> nieuw;
    for (int n = 10; n < 400; n += 2) { // between and after the stored 1, 2 and 3
        t.Append();
        t.FieldByName("Debiteurnummer")->SetAsInteger(n);
        t.FieldByName("Naam")->SetAsString(QStringLiteral("R%1").arg(n));
        t.Post();
        nieuw.append({t.GetBookmark(), n});
    }
    t.ApplyUpdates();
    EXPECT_EQ(count("Debprs"), 3 + int(nieuw.size()));
    auto allemaal = [&](const char* wanneer) {
        SCOPED_TRACE(wanneer);
        for (const auto& [b, n] : nieuw) {
            t.GotoBookmark(b);
            ASSERT_EQ(t.FieldByName("Debiteurnummer")->AsInteger(), n);
        }
    };
    allemaal("after the write");
    t.FindKey({100});
    t.Delete();
    nieuw.removeIf([](const auto& p) { return p.second == 100; });
    t.Append();
    t.FieldByName("Debiteurnummer")->SetAsInteger(5);
    t.Post();
    t.ApplyUpdates();
    allemaal("after a delete and an insert before them");
    t.GotoBookmark(nieuw.at(60).first);
    t.Edit();
    t.FieldByName("Naam")->SetAsString(QStringLiteral("Gewijzigd"));
    t.Post();
    t.ApplyUpdates();
    EXPECT_EQ(stored(nieuw.at(60).second), "Gewijzigd");
    EXPECT_EQ(count("Debprs"), 3 + int(nieuw.size()) + 1);
}

TEST_F(ChangeSetTest, DeleteWhereMarksTheShownRowsThatMatch)
{
    db->Execute("INSERT INTO Debprs (Debiteurnummer, Naam) VALUES (5, 'Vijf')");
    addRelation(6, "Zes", 5.0);
    for (const bool apply : {false, true}) {
        SCOPED_TRACE(apply);
        Table t(db.get(), "Debprs");
        t.SetCachedUpdates(true);
        t.SetRange({0}, {5});
        t.Open();
        t.FindKey({3});
        t.Edit();
        t.FieldByName("Saldo")->SetAsFloat(15.0);
        t.Post();
        t.Append();
        t.FieldByName("Debiteurnummer")->SetAsInteger(0);
        t.FieldByName("Naam")->SetAsString("Nul");
        t.FieldByName("Saldo")->SetAsFloat(1.0);
        t.Post();
        t.Last();
        int deletes = 0, changes = 0, scrolls = 0;
        t.AfterDelete = [&](DataSet&) { ++deletes; };
        t.AfterScroll = [&](DataSet&) { ++scrolls; };
        QObject::connect(&t, &DataSet::dataSetChanged, [&] { ++changes; });

        EXPECT_EQ(t.DeleteWhere(F("Saldo") <= 20.0), 4);
        EXPECT_EQ(t.FieldByName("Naam")->AsString(), "Vijf");
        EXPECT_EQ(deletes, 0);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(scrolls, 1);
        EXPECT_EQ(column(t, "Naam"), QStringList{"Vijf"});
        EXPECT_EQ(count("Debprs"), 5);
        EXPECT_EQ(stored(3), "Drie");
        if (!apply) {
            t.CancelUpdates();
            EXPECT_EQ(column(t, "Naam"), (QStringList{"Een", "Twee", "Drie", "Vijf"}));
            EXPECT_FALSE(t.UpdatesPending());
            continue;
        }
        t.ApplyUpdates();
        EXPECT_FALSE(t.UpdatesPending());
        EXPECT_EQ(count("Debprs"), 2);
        EXPECT_EQ(stored(5), "Vijf");
        EXPECT_EQ(stored(6), "Zes");
        // what the save leaves on screen is what a fresh read gives
        Table fresh(db.get(), "Debprs");
        fresh.SetRange({0}, {5});
        fresh.Open();
        EXPECT_EQ(column(t, "Naam"), column(fresh, "Naam"));
    }
}

TEST_F(ChangeSetTest, DeleteWhereRefusesAndLeavesEverything)
{
    Table direct(db.get(), "Debprs");
    direct.Open();
    EXPECT_THROW(direct.DeleteWhere(F("Saldo") <= 20.0), DatabaseError);
    EXPECT_EQ(count("Debprs"), 3);

    Table t(db.get(), "Debprs");
    t.SetCachedUpdates(true);
    t.Open();
    EXPECT_THROW(t.DeleteWhere(F("Saldo") <= 20.0 && F("Onbekend") == 1), FieldNotFoundError);
    EXPECT_FALSE(t.UpdatesPending());
    EXPECT_EQ(column(t, "Naam"), (QStringList{"Een", "Twee", "Drie"}));
    EXPECT_EQ(t.DeleteWhere(F("Saldo") > 100.0), 0);
    EXPECT_FALSE(t.UpdatesPending());
}

// The change set on its own: rows are "line:amount", keyed by their line; the target writes
// nothing but records what it is asked to write.
class ChangeSetRows : public ::testing::Test, public ChangeTarget
{
public: // the cases below drive the fixture
    using RowPtr = ChangeSet::RowPtr;
    static QString text(const std::vector<QVariant>& v)
    {
        return v.empty() ? QStringLiteral("-")
                         : QStringLiteral("%1:%2").arg(v[0].toInt()).arg(v[1].toInt());
    }
    // A stored row (row id = its line) or a new one (no row id).
    RowPtr row(int line, int amount, bool stored = true)
    {
        auto r = std::make_shared<RowBuffer::Row>();
        r->rowId = stored ? line : 0;
        r->uid = stored ? line : -(++newRows);
        r->values = {line, amount};
        return r;
    }
    // What the dataset does on a post: record the edit, then the row takes its new values.
    void edit(const RowPtr& r, int line, int amount)
    {
        set.cache(r, UpdateStatus::Modified);
        r->values = {line, amount};
    }
    QStringList held() const
    {
        static const char* names[] = {"unmodified", "modified", "inserted", "deleted"};
        QStringList out;
        set.forEach([&](UpdateStatus s, const std::vector<QVariant>& stored,
                        const std::vector<QVariant>& now) {
            out << QStringLiteral("%1 %2 > %3")
                       .arg(QLatin1String(names[int(s)]), text(stored),
                            s == UpdateStatus::Deleted ? QStringLiteral("-") : text(now));
        });
        return out;
    }

    void insertRow(std::vector<QVariant>& values, qint64& rowId) override
    {
        fail("insert");
        rowId = ++lastRowId;
        writes << QStringLiteral("insert %1").arg(text(values));
    }
    void updateRow(qint64& rowId, const std::vector<QVariant>& values,
                   const std::vector<QVariant>& original) override
    {
        fail("update");
        writes << QStringLiteral("update %1 %2 > %3").arg(rowId).arg(text(original), text(values));
    }
    void deleteRow(qint64 rowId, const std::vector<QVariant>& original) override
    {
        fail("delete");
        writes << QStringLiteral("delete %1 %2").arg(rowId).arg(text(original));
    }
    bool sameKey(const std::vector<QVariant>& a, const std::vector<QVariant>& b) const override
    {
        return a[0] == b[0];
    }
    void fail(const char* what)
    {
        if (failOn == QLatin1String(what))
            throw KeyViolationError();
    }

    ChangeSet set;
    QStringList writes;
    QString failOn;
    qint64 lastRowId = 100;
    int newRows = 0;
};

TEST_F(ChangeSetRows, LaterChangesKeepTheStoredValues)
{
    struct Case {
        const char* name;
        std::function<void(ChangeSetRows&)> changes;
        QStringList held;
        QStringList writes;
    } cases[] = {
        {"edited twice: the update starts from the stored row, so the first edit is written too",
         [](ChangeSetRows& t) {
             const RowPtr r = t.row(1, 10);
             t.edit(r, 1, 11);
             t.edit(r, 2, 11);
         },
         {"modified 1:10 > 2:11"},
         {"update 1 1:10 > 2:11"}},
        {"edited, then deleted: the stored amount goes, not the edited one",
         [](ChangeSetRows& t) {
             const RowPtr r = t.row(1, 10);
             t.edit(r, 1, 99);
             t.set.cache(r, UpdateStatus::Deleted);
         },
         {"deleted 1:10 > -"},
         {"delete 1 1:10"}},
        {"inserted, then edited: one insert of the last values",
         [](ChangeSetRows& t) {
             const RowPtr r = t.row(4, 40, false);
             t.set.cache(r, UpdateStatus::Inserted);
             t.edit(r, 4, 44);
         },
         {"inserted - > 4:44"},
         {"insert 4:44"}},
        {"inserted, then deleted: nothing is left to write",
         [](ChangeSetRows& t) {
             const RowPtr r = t.row(4, 40, false);
             t.set.cache(r, UpdateStatus::Inserted);
             t.set.cache(r, UpdateStatus::Deleted);
         },
         {},
         {}},
        {"an edit reverted: the row has its stored values again and nothing is written",
         [](ChangeSetRows& t) {
             const RowPtr r = t.row(1, 10);
             t.edit(r, 3, 30);
             EXPECT_EQ(t.set.revert(r), UpdateStatus::Modified);
             EXPECT_EQ(text(r->values), "1:10");
         },
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set.clear();
        writes.clear();
        c.changes(*this);
        EXPECT_EQ(held(), c.held);
        set.write(*this);
        EXPECT_EQ(writes, c.writes);
    }
}

TEST_F(ChangeSetRows, AFailedWriteKeepsTheSetAsItWas)
{
    const RowPtr stored = row(1, 10), added = row(2, 20, false);
    edit(stored, 1, 11);
    set.cache(added, UpdateStatus::Inserted);
    const QStringList before = held();

    failOn = QStringLiteral("insert"); // after the update was written
    EXPECT_THROW(set.write(*this), KeyViolationError);
    EXPECT_EQ(held(), before);
    EXPECT_EQ(set.status(added->uid), UpdateStatus::Inserted);
    EXPECT_EQ(added->rowId, 0);

    failOn.clear();
    writes.clear();
    set.write(*this);
    EXPECT_EQ(held(), before) << "held until the transaction commits";
    set.settle(2, [](RowBuffer::Row& row, qint64 rowId) { row.rowId = rowId; });
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(added->rowId, lastRowId) << "the row id of the write that was committed";
    EXPECT_EQ(writes, (QStringList{"update 1 1:10 > 1:11", "insert 2:20"}));
}

} // namespace rix::db::test
