#include "dbfixture.h"
#include "platform/db/backend.h"

#include <QSet>
#include <functional>

namespace rix::db::test
{

// Reading on demand: what a grid sees of a table it has not read whole.
class RowsReadTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (int n = 1; n <= 10; ++n)
            addRelation(n, QStringLiteral("Relatie %1").arg(n), n);
        t = std::make_unique<Table>(db.get(), "Debprs");
    }
    std::unique_ptr<Table> t;
};

TEST_F(RowsReadTest, RowsAreCountedAsTheyAreRead)
{
    struct Case {
        const char* name;
        std::function<void(Table&)> prepare; // leaves the table open
        int atStart;                         // rows read once prepared
        int total;                           // RecordCount
    } cases[] = {
        {"plain", [](Table& t) { t.Open(); }, 1, 10},
        {"filter",
         [](Table& t) {
             t.SetFilter(F("Saldo") >= 5.0);
             t.SetFiltered(true);
             t.Open();
         },
         1, 6},
        {"after a key: the rows before it count",
         [](Table& t) {
             t.Open();
             ASSERT_TRUE(t.FindKey({7}));
         },
         7, 10},
        {"located on the key: the rows before it count",
         [](Table& t) {
             t.Open();
             ASSERT_TRUE(t.Locate("Debiteurnummer", 7));
         },
         7, 10},
        {"change set with a pending insert and delete: read at once",
         [](Table& t) {
             t.SetCachedUpdates(true);
             t.Open();
             t.Append();
             t.FieldByName("Debiteurnummer")->SetAsInteger(11);
             t.Post();
             t.SetRecNo(3);
             t.Delete();
             t.Refresh();
         },
         10, 10},
        {"change set under a filter",
         [](Table& t) {
             t.SetCachedUpdates(true);
             t.Open();
             t.Append();
             t.FieldByName("Debiteurnummer")->SetAsInteger(11);
             t.FieldByName("Saldo")->SetAsFloat(11);
             t.Post();
             t.SetFilter(F("Saldo") >= 5.0);
             t.SetFiltered(true);
         },
         7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table(db.get(), "Debprs");
        c.prepare(table);
        EXPECT_EQ(table.RowsRead(), c.atStart);
        if (c.atStart < c.total) {
            EXPECT_FALSE(table.AllRowsRead());
        }
        // a block of three, then exactly what is left, then past the end
        EXPECT_EQ(table.ReadMoreRows(3), c.atStart < c.total);
        const int afterBlock = std::min(c.atStart + 3, c.total);
        EXPECT_EQ(table.RowsRead(), afterBlock);
        if (afterBlock < c.total) {
            EXPECT_FALSE(table.AllRowsRead());
            EXPECT_TRUE(table.ReadMoreRows(c.total - afterBlock));
            EXPECT_EQ(table.RowsRead(), c.total);
        }
        EXPECT_FALSE(table.ReadMoreRows(1));
        EXPECT_TRUE(table.AllRowsRead());
        EXPECT_EQ(table.RowsRead(), c.total);
        EXPECT_EQ(table.RecordCount(), c.total);
    }
}

TEST_F(RowsReadTest, CountingLeavesTheCursorAndReadingOnKeepsItsRecord)
{
    t->Open();
    ASSERT_TRUE(t->FindKey({7}));
    t->ReadMoreRows(2);
    EXPECT_EQ(t->RecNo(), 7);
    EXPECT_EQ(t->FieldByName("Debiteurnummer")->AsInteger(), 7);
    EXPECT_EQ(t->RowsRead(), 9);
    t->Close();
    EXPECT_EQ(t->RowsRead(), 0);
    EXPECT_TRUE(t->AllRowsRead());
    EXPECT_FALSE(t->ReadMoreRows(5));
}

// The cursor reads on after the last row it read as that row was read: a cached edit that
// gives it a new key before the cursor stops (a write elsewhere) or reads its next chunk (a
// server) neither reads rows twice nor skips any.
TEST_F(RowsReadTest, ReadingOnAfterTheLastRowReadTookANewKey)
{
    for (int n = 11; n <= 100; ++n)
        addRelation(n, QStringLiteral("Relatie %1").arg(n), n);
    t->SetCachedUpdates(true);
    t->Open();
    t->MoveBy(63);
    ASSERT_EQ(t->FieldByName("Debiteurnummer")->AsInteger(), 64);
    ASSERT_FALSE(t->AllRowsRead());
    t->Edit();
    t->FieldByName("Debiteurnummer")->SetAsInteger(0);
    t->Post();
    // a write elsewhere stops the cursor
    EXPECT_EQ(db->Execute("UPDATE Debprs SET Naam = 'Honderd' WHERE Debiteurnummer = 100"), 1);
    QList<int> seen, expected{0};
    for (int n = 1; n <= 100; ++n)
        if (n != 64)
            expected << n;
    for (t->First(); !t->Eof(); t->Next())
        seen << t->FieldByName("Debiteurnummer")->AsInteger();
    EXPECT_EQ(seen, expected);
    t->ApplyUpdates();
    t->Refresh();
    seen.clear();
    for (t->First(); !t->Eof(); t->Next())
        seen << t->FieldByName("Debiteurnummer")->AsInteger();
    EXPECT_EQ(seen, expected);
}

TEST_F(RowsReadTest, NewRecordAfterAKeyKeepsItsPlaceWhenTheRowsBeforeAreRead)
{
    t->Open();
    ASSERT_TRUE(t->FindKey({7}));
    t->Insert();
    EXPECT_EQ(t->RowsRead(), 7); // reads the rows before the key
    EXPECT_EQ(t->InsertRecNo(), 7);
    t->Cancel();
    EXPECT_EQ(t->FieldByName("Debiteurnummer")->AsInteger(), 7);
}

// Append reads no rows for the new record: it shows after the rows read, however many are
// read meanwhile, and the post puts it in its place reading only up to there.
TEST_F(RowsReadTest, AppendReadsNoRowsAndTheNewRecordStaysLast)
{
    struct Case {
        const char* name;
        int key;
        int recNo;    // where it stands once posted
        int rowsRead; // the rows read then
    } cases[] = {{"sorts first", 0, 1, 4}, {"sorts last", 11, 11, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table(db.get(), "Debprs");
        table.Open();
        table.Append();
        EXPECT_EQ(table.RowsRead(), 1);
        EXPECT_EQ(table.InsertRecNo(), 2);
        table.ReadMoreRows(2);
        EXPECT_EQ(table.InsertRecNo(), 4);
        table.FieldByName("Debiteurnummer")->SetAsInteger(c.key);
        table.Post();
        EXPECT_EQ(table.FieldByName("Debiteurnummer")->AsInteger(), c.key);
        EXPECT_EQ(table.RecNo(), c.recNo);
        EXPECT_EQ(table.RowsRead(), c.rowsRead);
        table.Delete();
    }
}

// A keyed jump, then another dataset deletes the row the window starts at.
TEST_F(RowsReadTest, RowsBeforeAWindowWhoseFirstRowIsGoneAreReadOnce)
{
    t->Open();
    ASSERT_TRUE(t->FindKey({5}));
    Table other(db.get(), "Debprs");
    other.Open();
    ASSERT_TRUE(other.FindKey({5}));
    other.Delete();
    t->Prior(); // needs the rows before the window
    EXPECT_EQ(t->FieldByName("Debiteurnummer")->AsInteger(), 4);
    QList<int> seen;
    for (t->First(); !t->Eof(); t->Next())
        seen << t->FieldByName("Debiteurnummer")->AsInteger();
    // once each; row 5 was read before the delete and shows until a refresh
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(t->RecordCount(), 10);
}

// A keyed jump, then another dataset changes rows before, at and after the window's start;
// the rows before the window are read afterwards, each row once.
TEST_F(RowsReadTest, WindowAfterAKeyedJumpAndAWriteElsewhere)
{
    const auto renumber = [](int from, int to) {
        return [from, to](Table& other) {
            ASSERT_TRUE(other.FindKey({from}));
            other.Edit();
            other.FieldByName("Debiteurnummer")->SetAsInteger(to);
            other.Post();
        };
    };
    const auto remove = [](int n) {
        return [n](Table& other) {
            ASSERT_TRUE(other.FindKey({n}));
            other.Delete();
        };
    };
    struct Case {
        const char* name;
        std::function<void(Table&)> write;
        int recNoAfterPrior; // of row 4, reached from row 5
        QList<int> seen;
    } cases[] = {
        {"a row before the window deleted", remove(3), 3, {1, 2, 4, 5, 6, 7, 8, 9, 10}},
        {"a row after the window deleted", remove(8), 4, {1, 2, 3, 4, 5, 6, 7, 9, 10}},
        {"a row before the window moved behind it",
         renumber(2, 12),
         3,
         {1, 3, 4, 5, 6, 7, 8, 9, 10, 12}},
        {"a row after the window moved before it",
         renumber(9, 0),
         5,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}},
        // the row keeps its identity with its new key: the window shows it where it was read
        {"the window's first row moved before it",
         renumber(5, 0),
         4,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table reader(db.get(), "Debprs");
        reader.Open();
        ASSERT_TRUE(reader.FindKey({5}));
        {
            Table other(db.get(), "Debprs");
            other.Open();
            c.write(other);
        }
        reader.Prior();
        EXPECT_EQ(reader.FieldByName("Debiteurnummer")->AsInteger(), 4);
        EXPECT_EQ(reader.RecNo(), c.recNoAfterPrior);
        QList<int> seen;
        for (reader.First(); !reader.Eof(); reader.Next())
            seen << reader.FieldByName("Debiteurnummer")->AsInteger();
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(reader.RecordCount(), c.seen.size());
        reader.Close();
        // back to the ten rows of the fixture
        db->Execute("DELETE FROM Debprs");
        for (int n = 1; n <= 10; ++n)
            addRelation(n, QStringLiteral("Relatie %1").arg(n), n);
    }
}

// A row keeps its identity when its key changes, also on a one-column integer key: a later
// change of that row through the same dataset finds it, and no other row that took its old key.
// A key changed, another program takes the old key, the dataset adds a row under a key it
// renames: later writes reach the right rows, each row shows once. In a file made before keys
// had a column type of their own the key is SQLite's row id, so the row's id changes with it.
TEST_F(RowsReadTest, RowsAreWrittenRightAfterTheirKeyChanged)
{
    const auto makeOldFile = [&] {
        const QString created = db->SelectValue("SELECT sql FROM sqlite_master WHERE type = "
                                                "'table' AND name = 'Debprs'")
                                    .toString();
        ASSERT_TRUE(created.contains("\"Debiteurnummer\" INT ")) << created.toStdString();
        db->Execute("ALTER TABLE Debprs RENAME TO DebprsNu");
        db->Execute(
            QString(created).replace("\"Debiteurnummer\" INT ", "\"Debiteurnummer\" INTEGER "));
        db->Execute("INSERT INTO Debprs SELECT * FROM DebprsNu");
        db->Execute("DROP TABLE DebprsNu");
        db->CreateMissingTables();
        ASSERT_EQ(db->RowIdKeyColumn("Debprs"), "Debiteurnummer");
    };
    struct Case {
        const char* name;
        bool oldFile;
        bool cached;
    } cases[] = {
        {"posted at once", false, false},
        {"change set", false, true},
        {"old file, posted at once", true, false},
        {"old file, change set", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.oldFile && onTestServer())
            continue; // the server keeps a row id column of its own
        if (c.oldFile && db->RowIdKeyColumn("Debprs").isEmpty())
            makeOldFile();
        db->Execute("DELETE FROM Debprs");
        for (int n = 1; n <= 10; ++n)
            addRelation(n, QStringLiteral("Relatie %1").arg(n), n);

        Table t(db.get(), "Debprs");
        t.SetCachedUpdates(c.cached);
        t.Open();
        const auto write = [&] {
            if (c.cached)
                t.ApplyUpdates();
        };
        ASSERT_TRUE(t.FindKey({3}));
        t.Edit();
        t.FieldByName("Debiteurnummer")->SetAsInteger(30);
        t.Post();
        write();
        const Bookmark renamed = t.GetBookmark();
        {
            Table other(db.get(), "Debprs");
            other.Open();
            ASSERT_TRUE(other.FindKey({4}));
            other.Edit();
            other.FieldByName("Debiteurnummer")->SetAsInteger(3);
            other.Post();
        }
        ASSERT_TRUE(t.FindKey({5}));
        t.Edit();
        t.FieldByName("Debiteurnummer")->SetAsInteger(50);
        t.Post();
        t.Append();
        t.FieldByName("Debiteurnummer")->SetAsInteger(5);
        t.FieldByName("Naam")->SetAsString("Nieuw");
        t.Post();
        write();

        t.GotoBookmark(renamed);
        EXPECT_EQ(t.FieldByName("Debiteurnummer")->AsInteger(), 30);
        t.Edit();
        t.FieldByName("Naam")->SetAsString("Dertig");
        t.Post();
        write();
        ASSERT_TRUE(t.Locate("Debiteurnummer", 50));
        t.Delete();
        write();

        QStringList rows;
        for (t.First(); !t.Eof(); t.Next())
            rows << t.FieldByName("Debiteurnummer")->AsString();
        EXPECT_EQ(rows.join(' '), "1 2 4 5 6 7 8 9 10 30") << "the other's change not read yet";
        t.Refresh();
        rows.clear();
        for (t.First(); !t.Eof(); t.Next())
            rows << t.FieldByName("Debiteurnummer")->AsString();
        EXPECT_EQ(rows.join(' '), "1 2 3 5 6 7 8 9 10 30");
        Query q(db.get(), "SELECT Debiteurnummer, Naam FROM Debprs ORDER BY Debiteurnummer");
        q.Open();
        rows.clear();
        for (; !q.Eof(); q.Next())
            rows << q.FieldByName("Debiteurnummer")->AsString() + ' ' +
                        q.FieldByName("Naam")->AsString();
        EXPECT_EQ(rows, (QStringList{"1 Relatie 1", "2 Relatie 2", "3 Relatie 4", "5 Nieuw",
                                     "6 Relatie 6", "7 Relatie 7", "8 Relatie 8", "9 Relatie 9",
                                     "10 Relatie 10", "30 Dertig"}));
    }
}

// Inside a transaction a write of the same connection does not stop a cursor: on SQLite the run
// reads on and meets the row it moved ahead again. That row shows under its id; the copy shown
// before keeps showing until a re-read, without one, so a write through it finds no row.
TEST_F(RowsReadTest, ARowMovedAheadInATransactionShowsOnceUnderItsId)
{
    Transaction tr(*db);
    t->Open();
    t->Next();
    db->Execute("UPDATE Debprs SET Debiteurnummer = 20 WHERE Debiteurnummer = 2");
    QList<int> seen;
    QSet<Bookmark> bookmarks;
    for (t->First(); !t->Eof(); t->Next()) {
        seen << t->FieldByName("Debiteurnummer")->AsInteger();
        bookmarks << t->GetBookmark();
    }
    QList<int> expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    if (!Backend::onServer())
        expected << 20; // the server's rows were fetched before the write
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(bookmarks.size(), seen.size());
    ASSERT_TRUE(t->Locate("Debiteurnummer", 2));
    t->Edit();
    t->FieldByName("Naam")->SetAsString("Oud");
    EXPECT_THROW(t->Post(), DatabaseError);
    t->Cancel();
    EXPECT_EQ(db->SelectValue("SELECT Naam FROM Debprs WHERE Debiteurnummer = 20").toString(),
              "Relatie 2");
}

TEST_F(RowsReadTest, AWriteReadsNoOtherDatasetsRows)
{
    struct Case {
        const char* name;
        std::function<void(Table&)> prepare;
        QList<int> expected; // the rows the reader goes on to show
    } cases[] = {
        {"by key", [](Table& r) { r.Open(); }, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"case-insensitive index",
         [](Table& r) {
             r.SetIndexName("NaamIndex");
             r.Open();
         },
         {1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"descending index",
         [](Table& r) {
             r.SetIndexName("SaldoIndex");
             r.Open();
         },
         {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}}, // 11 comes before the row it stopped at
        {"after a keyed jump",
         [](Table& r) {
             r.Open();
             ASSERT_TRUE(r.FindKey({3}));
         },
         {3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table reader(db.get(), "Debprs");
        c.prepare(reader);
        const int before = reader.RowsRead();
        // a write elsewhere: a new row behind the reader, an edit of a row ahead of it
        addRelation(11, "Relatie 11", 11);
        Table writer(db.get(), "Debprs");
        writer.Open();
        ASSERT_TRUE(writer.FindKey({11}));
        writer.Edit();
        writer.FieldByName("Memo")->SetAsString("gezien");
        writer.Post();
        EXPECT_EQ(reader.RowsRead(), before);
        QList<int> seen;
        for (; !reader.Eof(); reader.Next())
            seen << reader.FieldByName("Debiteurnummer")->AsInteger();
        EXPECT_EQ(seen, c.expected);
        writer.Delete();
    }
}

} // namespace rix::db::test

namespace rix::db::test
{

// Rows the program deleted in the file with a statement of its own leave the held rows; the
// rows not read yet come from the file; a change set in the way is refused.
TEST_F(RowsReadTest, RowsDeletedInTheFileLeaveTheHeldRows)
{
    const auto id = [this](int nummer) {
        return db
            ->SelectValue(QStringLiteral("SELECT %1 AS r FROM Debprs WHERE "
                                         "Debiteurnummer = ?")
                              .arg(Database::rowIdColumn()),
                          {nummer})
            .toLongLong();
    };
    for (const bool keyed : {false, true}) {
        SCOPED_TRACE(keyed ? "after a keyed jump" : "from the start");
        Table reader(db.get(), "Debprs");
        reader.Open();
        ASSERT_TRUE(keyed ? reader.FindKey({6}) : reader.Locate("Debiteurnummer", 6));
        const QSet<qint64> weg{id(2), id(3), id(9)};
        db->Execute(QStringLiteral("DELETE FROM Debprs WHERE Debiteurnummer IN (2, 3, 9)"));
        reader.ForgetRows(weg); // rows not read yet (9; the head after a jump) come from the file
        EXPECT_EQ(reader.RecNo(), 1);
        QList<int> gezien;
        for (reader.First(); !reader.Eof(); reader.Next())
            gezien << reader.FieldByName("Debiteurnummer")->AsInteger();
        EXPECT_EQ(gezien, (QList<int>{1, 4, 5, 6, 7, 8, 10}));
        for (int n : {2, 3, 9})
            addRelation(n, QStringLiteral("Relatie %1").arg(n), n);
    }
    t->SetCachedUpdates(true);
    t->Open();
    t->Edit();
    t->FieldByName("Naam")->SetAsString("Anders");
    t->Post();
    EXPECT_THROW(t->ForgetRows({}), DatabaseError);
    EXPECT_EQ(t->FieldByName("Naam")->AsString(), "Anders");
}

// Posting into an ordered table of 1,000 rows read on demand: the row takes its place reading
// only as far as that place, and a walk afterwards shows every row once and in order, also
// when a write elsewhere stopped the cursor meanwhile.
class OrderedPostTest : public DbTest
{
protected:
    struct Rij {
        int nr;
        QString naam;
        int klasse;
    };
    void seed()
    {
        db->Execute("DELETE FROM Debprs");
        db->Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < "
                    "1000) INSERT INTO Debprs (Debiteurnummer, Naam, Klasse) SELECT 2 * x, 'N' "
                    "|| (10000 + 2 * x), x % 10 FROM c");
        model.clear();
        for (int x = 1; x <= 1000; ++x)
            model.push_back({2 * x, QStringLiteral("N%1").arg(10000 + 2 * x), x % 10});
    }
    // The model in the order: ties keep the order rows were stored in (new rows last).
    QList<int> expected(const QString& order) const
    {
        std::vector<Rij> rows = model;
        std::stable_sort(rows.begin(), rows.end(), [&order](const Rij& a, const Rij& b) {
            if (order == "Naam")
                return a.naam < b.naam;
            if (order == "Klasse")
                return a.klasse < b.klasse;
            return a.nr < b.nr;
        });
        QList<int> out;
        for (const Rij& r : rows)
            out << r.nr;
        return out;
    }
    std::vector<Rij> model;
};

TEST_F(OrderedPostTest, ARowPostedIntoAnOrderTakesItsPlaceAndShowsOnce)
{
    using Change = std::function<void(Table&, std::vector<Rij>&)>;
    const auto insert = [](int nr, int klasse) -> Change {
        return [nr, klasse](Table& t, std::vector<Rij>& model) {
            const QString naam = QStringLiteral("N%1").arg(10000 + nr);
            t.Insert();
            t.FieldByName("Debiteurnummer")->SetAsInteger(nr);
            t.FieldByName("Naam")->SetAsString(naam);
            t.FieldByName("Klasse")->SetAsInteger(klasse);
            t.Post();
            model.push_back({nr, naam, klasse});
        };
    };
    const auto rename = [](int nr, int nieuw) -> Change {
        return [nr, nieuw](Table& t, std::vector<Rij>& model) {
            ASSERT_TRUE(t.Locate("Debiteurnummer", nr));
            const QString naam = QStringLiteral("N%1").arg(10000 + nieuw);
            t.Edit();
            t.FieldByName("Naam")->SetAsString(naam);
            t.Post();
            for (Rij& r : model)
                if (r.nr == nr)
                    r.naam = naam;
        };
    };
    const auto both = [](Change a, Change b) -> Change {
        return [a, b](Table& t, std::vector<Rij>& model) {
            a(t, model);
            b(t, model);
        };
    };
    const auto open = [](Table& t) { t.Open(); };
    const auto jump = [](int nr) {
        return [nr](Table& t) {
            t.Open();
            ASSERT_TRUE(t.FindKey({nr}));
        };
    };
    struct Case {
        const char* name;
        const char* order;
        std::function<void(Table&)> prepare; // opens the table
        Change change;
        int posted;       // the row current after the change
        int mostRowsRead; // right after it
    } cases[] = {
        {"at the start", "Debiteurnummer", open, insert(1, 0), 1, 2},
        {"in the middle", "Debiteurnummer", open, insert(1001, 0), 1001, 502},
        {"at the end", "Debiteurnummer", open, insert(2001, 0), 2001, 1001},
        {"after equal keys", "Klasse", open, insert(2003, 3), 2003, 402},
        {"before the window of a keyed jump", "Debiteurnummer", jump(1000), insert(1, 0), 1, 502},
        {"behind the window of a keyed jump", "Debiteurnummer", jump(1000), insert(1501, 0), 1501,
         752},
        {"an edit moving the first row forward", "Naam", open, rename(2, 1001), 2, 502},
        {"in a transaction (the cursor reads on)", "Debiteurnummer",
         [this](Table& t) {
             t.Open();
             db->StartTransaction();
         },
         insert(1001, 0), 1001, 502},
        {"cached: two rows, the second among the rows read", "Debiteurnummer",
         [](Table& t) {
             t.SetCachedUpdates(true);
             t.Open();
         },
         both(insert(1001, 0), insert(3, 0)), 3, 503},
    };
    for (const bool writeElsewhere : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (writeElsewhere ? ", then a write elsewhere" : ""));
            seed();
            {
                Table t(db.get(), "Debprs");
                t.SetIndexFieldNames(c.order);
                c.prepare(t);
                c.change(t, model);
                EXPECT_EQ(t.FieldByName("Debiteurnummer")->AsInteger(), c.posted);
                EXPECT_LE(t.RowsRead(), c.mostRowsRead);
                const QList<int> want = expected(c.order);
                EXPECT_EQ(t.RecNo(), want.indexOf(c.posted) + 1);
                if (writeElsewhere) // stops the cursor outside a transaction
                    db->Execute("UPDATE Debprs SET Memo = 'x' WHERE Debiteurnummer = 1998");
                QList<int> seen;
                for (t.First(); !t.Eof(); t.Next())
                    seen << t.FieldByName("Debiteurnummer")->AsInteger();
                EXPECT_EQ(seen, want);
                EXPECT_EQ(t.RecordCount(), want.size());
                if (t.UpdatesPending())
                    t.CancelUpdates();
            }
            if (db->InTransaction())
                db->Commit();
        }
    }
}

// A number the database gives on the write: the place is known only afterwards, and the cursor
// reading on to it meets the written row, which shows once.
TEST_F(OrderedPostTest, ARowNumberedOnTheWriteShowsOnce)
{
    TableDef def{"Teller", {autoIncField("Nr"), textField("Tekst", 5)}, {"Nr"}, {}};
    db->CreateTable(def);
    Catalogue::add(def);
    db->Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 200) "
                "INSERT INTO Teller (Tekst) SELECT 'r' FROM c");
    {
        Table t(db.get(), "Teller");
        t.Open();
        t.Insert();
        t.FieldByName("Tekst")->SetAsString("nieuw");
        t.Post();
        EXPECT_EQ(t.FieldByName("Nr")->AsInteger(), 201);
        EXPECT_EQ(t.RecNo(), 201);
        QList<int> seen;
        for (t.First(); !t.Eof(); t.Next())
            seen << t.FieldByName("Nr")->AsInteger();
        QList<int> want;
        for (int n = 1; n <= 201; ++n)
            want << n;
        EXPECT_EQ(seen, want);
    }
    Catalogue::remove("Teller");
}

// A closed window's rows are read into again by the next read: each row shows its own values,
// a null where it has none, whatever the row read into before held.
TEST_F(RowsReadTest, ARereadShowsEachRowsOwnValues)
{
    for (int n = 11; n <= 14; ++n)
        addRelation(n, QStringLiteral("R%1").arg(n), n, n % 2 ? QStringLiteral("H") : QString());
    const auto rows = [](Table& table) {
        QStringList out;
        for (table.First(); !table.Eof(); table.Next()) {
            QString r;
            for (const char* f : {"Debiteurnummer", "Naam", "BTW-kode", "Saldo", "Datum"}) {
                Field* v = table.FieldByName(f);
                r += (v->IsNull() ? QStringLiteral("-") : v->AsString()) + QLatin1Char('|');
            }
            out << r;
        }
        return out;
    };
    struct Step {
        const char* name;
        std::function<void(Table&)> set; // on a closed table
    } steps[] = {
        {"the same rows", [](Table&) {}},
        {"another order", [](Table& table) { table.SetIndexName("SaldoIndex"); }},
        {"fewer rows",
         [](Table& table) {
             table.SetFilter(F("Saldo") >= 11.0);
             table.SetFiltered(true);
         }},
        {"all rows again", [](Table& table) { table.SetFiltered(false); }},
    };
    t->Open();
    rows(*t);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        t->Close();
        step.set(*t);
        t->Open();
        Table fresh(db.get(), "Debprs");
        step.set(fresh);
        fresh.SetIndexName(t->IndexName());
        fresh.Open();
        EXPECT_EQ(rows(*t), rows(fresh));
    }
}

} // namespace rix::db::test
