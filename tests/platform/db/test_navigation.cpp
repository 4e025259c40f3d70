/*
 * Drives table cursors over a small set of rows and checks where they land, in which order rows
 * come, and which row a key search, range, locate or look-up gives. The fixture adds five rows and
 * makes a closed table; tests that use it open it first. Orders are compared by reading one column
 * as a list of texts, positions by record number and key field. Some tests use a second table
 * object on the same database to look at an empty table, compound keys or two cursors side by
 * side.
 */
#include "dbfixture.h"
#include <functional>

namespace rix::db::test
{

// The five rows are chosen so that the orders differ: by number 10, 20, 30, 40, 50; by name
// without case Aalders, bakker, Jansen, jansen, Zwart; by falling amount 30, 40, 20, 50, 10.
// Expected record numbers in the tests follow from these, so a changed row shifts many of them.
class NavigationTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // inserted out of order; names in mixed case
        addRelation(30, "bakker", 50.0);
        addRelation(10, "Jansen", 10.0);
        addRelation(20, "Aalders", 30.0);
        addRelation(50, "jansen", 20.0);
        addRelation(40, "Zwart", 40.0);
        // Left closed, so a test can open it when it is ready; the rows are already there by then.
        t = std::make_unique<Table>(db.get(), "Debprs");
    }
    std::unique_ptr<Table> t;
};

TEST_F(NavigationTest, OrderFollowsTheActiveIndex)
{
    struct Case {
        const char* indexName;
        const char* indexFields;
        QStringList numbers;
    } cases[] = {
        {"", "", {"10", "20", "30", "40", "50"}},           // primary key
        {"NaamIndex", "", {"20", "30", "10", "50", "40"}},  // case-insensitive
        {"SaldoIndex", "", {"30", "40", "20", "50", "10"}}, // descending
        {"", "Naam", {"20", "30", "10", "50", "40"}},       // the index on Naam lends its case
        {"", "Naam;Debiteurnummer", {"20", "10", "40", "30", "50"}}, // no index: case-sensitive
        {"", "Saldo;Debiteurnummer", {"10", "50", "20", "40", "30"}},
    };
    t->Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.indexName) + c.indexFields);
        // An empty field list means the case goes by index name, and an empty name then stands for
        // the primary key. The table stays open, so each case also checks the switch from the
        // order of the case before.
        if (*c.indexFields)
            t->SetIndexFieldNames(c.indexFields);
        else
            t->SetIndexName(c.indexName);
        EXPECT_EQ(column(*t, "Debiteurnummer"), c.numbers);
    }
}

TEST_F(NavigationTest, CursorMovesAndReportsItsEnds)
{
    t->Open();
    EXPECT_TRUE(t->Bof());
    EXPECT_FALSE(t->Eof());
    EXPECT_EQ(t->RecNo(), 1);
    // Moving back from the first row is no error: the cursor stays at the beginning.
    t->Prior();
    EXPECT_TRUE(t->Bof());
    // MoveBy returns the rows really moved. From row 1 three steps reach row 4, number 40; of the
    // next five only one is possible, which leaves the cursor on row 5 with Eof set.
    EXPECT_EQ(t->MoveBy(3), 3);
    EXPECT_EQ(t->FieldByName("Debiteurnummer")->AsInteger(), 40);
    EXPECT_EQ(t->MoveBy(5), 1);
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(t->RecNo(), 5);
    // Taken on the last row, number 50, so that going back to it after First proves a real move.
    const Bookmark b = t->GetBookmark();
    t->First();
    EXPECT_EQ(t->MoveBy(-2), 0);
    t->Last();
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(t->RecordCount(), 5);
    t->First();
    t->GotoBookmark(b);
    EXPECT_EQ(t->FieldByName("Debiteurnummer")->AsInteger(), 50);
    t->SetRecNo(2);
    EXPECT_EQ(t->FieldByName("Debiteurnummer")->AsInteger(), 20);

    // With no rows both ends hold at once and the record number is 0, not 1; deleting has no row
    // to work on and throws.
    Table empty(db.get(), "Hfd");
    empty.Open();
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.RecNo(), 0);
    EXPECT_THROW(empty.Delete(), DatabaseError);
}

TEST_F(NavigationTest, RangesBoundTheLeadingIndexFields)
{
    t->Open();
    // Both bounds are included, and they apply to the active order, here the primary key.
    t->SetRange({20}, {40});
    EXPECT_EQ(column(*t, "Debiteurnummer"), (QStringList{"20", "30", "40"}));
    t->SetIndexName("NaamIndex");
    // The name index ignores case, so bounds that differ only in case enclose both Jansen and
    // jansen, in key order 10 and 50.
    t->SetRange({"JANSEN"}, {"jansen"});
    EXPECT_EQ(column(*t, "Debiteurnummer"), (QStringList{"10", "50"}));
    t->CancelRange();
    EXPECT_EQ(t->RecordCount(), 5);
}

TEST_F(NavigationTest, RangeOnTwoFieldsIsAKeyRange)
{
    Table hfd(db.get(), "Hfd");
    hfd.Open();
    for (auto [kode, jaar, periode] : {std::tuple{"VK", 2023, 12},
                                       {"VK", 2024, 1},
                                       {"VK", 2024, 7},
                                       {"VK", 2025, 1},
                                       {"IK", 2024, 3}}) {
        hfd.Append();
        hfd.FieldByName("Dagboekkode")->SetAsString(kode);
        hfd.FieldByName("Boekjaar")->SetAsInteger(jaar);
        hfd.FieldByName("Periode")->SetAsInteger(periode);
        hfd.Post();
    }
    // The bounds are compared as whole keys, not field by field: 2023/12 and 2024/1 lie between
    // them, 2024/7 lies after. Testing the period on its own would ask for 12 up to 6 and find
    // nothing.
    hfd.SetRange({"VK", 2023, 12}, {"VK", 2024, 6});
    EXPECT_EQ(column(hfd, "Periode"), (QStringList{"12", "1"}));
    // Bounds may give just the leading fields; the four VK rows match whatever their year and
    // period, and the IK row falls outside.
    hfd.SetRange({"VK"}, {"VK"});
    EXPECT_EQ(hfd.RecordCount(), 4);
}

TEST_F(NavigationTest, FindKeyAndFindNearest)
{
    t->Open();
    EXPECT_TRUE(t->FindKey({30}));
    EXPECT_EQ(t->FieldByName("Naam")->AsString(), "bakker");
    EXPECT_FALSE(t->FindKey({35}));
    EXPECT_EQ(t->FieldByName("Debiteurnummer")->AsInteger(), 30); // stays
    // FindNearest goes to the first row at or after the key, so 35 gives 40. Past the last key, as
    // with 99, it settles on the last row.
    t->FindNearest({35});
    EXPECT_EQ(t->FieldByName("Debiteurnummer")->AsInteger(), 40);
    t->FindNearest({99});
    EXPECT_EQ(t->FieldByName("Debiteurnummer")->AsInteger(), 50);

    t->SetIndexName("NaamIndex");
    EXPECT_TRUE(t->FindKey({"BAKKER"}));
    EXPECT_EQ(t->FieldByName("Debiteurnummer")->AsInteger(), 30);
    // Without regard to case, both spellings of jansen sort before k, so the next name is Zwart.
    t->FindNearest({"k"});
    EXPECT_EQ(t->FieldByName("Naam")->AsString(), "Zwart");
}

TEST_F(NavigationTest, KeyedSearchKeepsPositionsWhole)
{
    Table h(db.get(), "Hfd");
    h.Open();
    db->StartTransaction();
    for (int p = 1; p <= 300; ++p) {
        h.Append();
        // Odd periods go under A and even ones under B, so key order is not the order of entry:
        // 150 A rows come first, then B with periods 2, 4, up to 300.
        h.FieldByName("Dagboekkode")->SetAsString(p % 2 ? "A" : "B");
        h.FieldByName("Boekjaar")->SetAsInteger(2024);
        h.FieldByName("Periode")->SetAsInteger(p);
        h.Post();
    }
    db->Commit();
    Table t2(db.get(), "Hfd");
    t2.Open();
    const Bookmark first = t2.GetBookmark();
    ASSERT_TRUE(t2.FindKey({"B", 2024, 200}));
    // The 150 A rows come before it, and period 200 is the 100th even one, so the row is number
    // 250.
    EXPECT_EQ(t2.RecNo(), 150 + 100);
    t2.Prior();
    EXPECT_EQ(t2.FieldByName("Periode")->AsInteger(), 198);
    // There is no odd period under B. The failed search leaves the cursor on 198, while
    // FindNearest below moves on to 202.
    EXPECT_FALSE(t2.FindKey({"B", 2024, 201}));
    EXPECT_EQ(t2.FieldByName("Periode")->AsInteger(), 198);
    t2.FindNearest({"B", 2024, 201});
    EXPECT_EQ(t2.FieldByName("Periode")->AsInteger(), 202);
    t2.FindNearest({"C"});
    EXPECT_EQ(t2.FieldByName("Periode")->AsInteger(), 300);
    t2.GotoBookmark(first);
    EXPECT_EQ(t2.RecNo(), 1);
    // A key of one field finds the first row with that prefix, number 151. The edit leaves the key
    // fields alone, so position and count must hold after Post.
    ASSERT_TRUE(t2.FindKey({"B"}));
    t2.Edit();
    t2.FieldByName("Omschrijving")->SetAsString("x");
    t2.Post();
    EXPECT_EQ(t2.RecNo(), 151);
    EXPECT_EQ(t2.RecordCount(), 300);
}

TEST_F(NavigationTest, LocateOptions)
{
    struct Case {
        QString value;
        LocateOptions options;
        int found; // 0: not found
    } cases[] = {
        {"Jansen", 0, 10},       {"jansen", 0, 50},
        {"JANSEN", 0, 0},        {"JANSEN", loCaseInsensitive, 10},
        {"Jan", 0, 0},           {"Jan", loPartialKey, 10},
        {"ZW", loPartialKey, 0}, {"ZW", loPartialKey | loCaseInsensitive, 40},
    };
    t->Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString() + " " + std::to_string(c.options));
        // Starting from the first row makes a failed Locate visible: the cursor must still be on
        // number 10. With case ignored, JANSEN matches both 10 and 50, and the first in key order
        // wins.
        t->First();
        const bool found = t->Locate("Naam", c.value, c.options);
        EXPECT_EQ(found, c.found != 0);
        EXPECT_EQ(t->FieldByName("Debiteurnummer")->AsInteger(), found ? c.found : 10);
    }
    // Several fields are named with semicolons and take a list of values in the same order; all
    // must match the same row.
    EXPECT_TRUE(t->Locate("Naam;Saldo", {"jansen", 20.0}));
    EXPECT_EQ(t->RecNo(), 5);
}

// Locate on the key past the rows read goes there through the order; the rows before it are
// there as a scan would have left them.
TEST_F(NavigationTest, LocateOnTheKeyKeepsPositionsWhole)
{
    t->Open();
    ASSERT_TRUE(t->Locate("Debiteurnummer", 40));
    EXPECT_EQ(t->FieldByName("Naam")->AsString(), "Zwart");
    EXPECT_EQ(t->RecNo(), 4);
    t->Prior();
    EXPECT_EQ(t->FieldByName("Debiteurnummer")->AsInteger(), 30);
    EXPECT_FALSE(t->Locate("Debiteurnummer", 45));
    EXPECT_EQ(t->FieldByName("Debiteurnummer")->AsInteger(), 30); // stays
    t->First();
    // The key is given as text, yet must match the integer field.
    EXPECT_TRUE(t->Locate("Debiteurnummer", QStringLiteral("50")));
    EXPECT_EQ(t->RecNo(), 5);
    EXPECT_EQ(t->RecordCount(), 5);

    Table named(db.get(), "Debprs");
    named.SetIndexName("NaamIndex");
    named.Open();
    ASSERT_TRUE(named.Locate("Debiteurnummer", 50)); // not the order's key: a scan
    EXPECT_EQ(named.RecNo(), 4);
}

TEST_F(NavigationTest, LookupLeavesTheCursor)
{
    t->Open();
    t->Last();
    EXPECT_EQ(t->Lookup("Debiteurnummer", 30, "Naam").toString(), "bakker");
    EXPECT_TRUE(t->Lookup("Debiteurnummer", 31, "Naam").isNull());
    // Several result fields come back as a list, in the order they were named.
    const QVariantList both = t->Lookup("Debiteurnummer", 20, "Naam;Saldo").toList();
    EXPECT_EQ(both.value(0).toString(), "Aalders");
    EXPECT_DOUBLE_EQ(both.value(1).toDouble(), 30.0);
    EXPECT_EQ(t->RecNo(), 5);
}

// A look-up finds its row through an index of the rows read, by key (a look-up field asks once
// per row); every change of the rows it looks in empties it, so it never gives a row as it was
// and always the first match in the active order.
TEST_F(NavigationTest, LookupFollowsEveryChangeOfTheRowsItLooksIn)
{
    t->Open();
    const auto naam = [&](const QVariant& nummer) {
        return t->Lookup("Debiteurnummer", nummer, "Naam").toString();
    };
    const auto zet = [&](int nummer, const char* veld, const QVariant& waarde) {
        // The search needs the primary key order. A failed ASSERT leaves just this lambda, so the
        // test itself would go on.
        ASSERT_TRUE(t->FindKey({nummer}));
        t->Edit();
        t->FieldByName(veld)->SetValue(waarde);
        t->Post();
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        QVariant nummer;
        const char* naam;
    } cases[] = {
        {"nothing changed", [] {}, 40, "Zwart"},
        {"a name edited", [&] { zet(20, "Naam", "Bos"); }, 20, "Bos"},
        {"a key edited", [&] { zet(30, "Debiteurnummer", 35); }, 35, "bakker"},
        {"the old key", [] {}, 30, ""},
        {"a row added",
         [&] {
             t->Append();
             t->FieldByName("Debiteurnummer")->SetAsInteger(31);
             t->FieldByName("Naam")->SetAsString("Nieuw");
             t->Post();
         },
         31, "Nieuw"},
        {"a row deleted",
         [&] {
             ASSERT_TRUE(t->FindKey({40}));
             t->Delete();
         },
         40, ""},
        {"another workstation, then a refresh",
         [&] {
             db->Execute("UPDATE Debprs SET Naam = 'Ander' WHERE Debiteurnummer = 10");
             t->Refresh();
         },
         10, "Ander"},
        {"filtered out",
         [&] {
             t->SetFilter(F("Debiteurnummer") != 50);
             t->SetFiltered(true);
         },
         50, ""},
        {"the filter off", [&] { t->SetFiltered(false); }, 50, "jansen"},
        {"a key as text", [] {}, "50", "jansen"},
        {"a key as a real", [] {}, 50.0, "jansen"},
    };
    // The cases build on each other: "the old key" looks for 30 after the case before it made that
    // 35. At the end rows 10, 20, 31, 35 and 50 remain.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        naam(c.nummer); // the index holds the rows as they were
        c.change();
        EXPECT_EQ(naam(c.nummer), c.naam);
    }

    // several rows with one key: the first in the active order, also one posted before it
    zet(50, "BTW-kode", "H");
    zet(35, "BTW-kode", "H");
    EXPECT_EQ(t->Lookup("BTW-kode", "H", "Debiteurnummer").toInt(), 35);
    t->Append();
    t->FieldByName("Debiteurnummer")->SetAsInteger(5);
    t->FieldByName("BTW-kode")->SetAsString("H");
    t->Post();
    EXPECT_EQ(t->Lookup("BTW-kode", "H", "Debiteurnummer").toInt(), 5);

    // a change set: its rows are seen, and gone again when it is dropped
    t->SetCachedUpdates(true);
    EXPECT_EQ(naam(60), "");
    t->Append();
    t->FieldByName("Debiteurnummer")->SetAsInteger(60);
    t->FieldByName("Naam")->SetAsString("Gecached");
    t->Post();
    EXPECT_EQ(naam(60), "Gecached");
    zet(10, "Naam", "Anders");
    EXPECT_EQ(naam(10), "Anders");
    // Undoes the change of the current row, 10, where zet left the cursor; the added row 60 stays
    // in the change set.
    t->RevertRecord();
    EXPECT_EQ(naam(10), "Ander");
    // a clean-up takes rows out before the ones the index holds
    EXPECT_EQ(naam(60), "Gecached");
    // Four rows fall below 35: 5, 10, 20 and 31.
    EXPECT_EQ(t->DeleteWhere(F("Debiteurnummer") < 35), 4);
    EXPECT_EQ(naam(60), "Gecached");
    EXPECT_EQ(naam(10), "");
    t->CancelUpdates();
    EXPECT_EQ(naam(60), "");
}

TEST_F(NavigationTest, SeveralCursorsOnOneTable)
{
    // The name differs in case and has an extension, but it means the same table: the edit made
    // through t is seen here after Refresh.
    Table second(db.get(), "debprs.db");
    t->Open();
    second.Open();
    second.Last();
    t->Edit();
    t->FieldByName("Naam")->SetAsString("Eerste");
    t->Post();
    EXPECT_EQ(second.RecNo(), 5);
    second.Refresh();
    EXPECT_EQ(second.RecNo(), 5);
    EXPECT_EQ(second.Lookup("Debiteurnummer", 10, "Naam").toString(), "Eerste");
}

TEST_F(NavigationTest, EditAndDeleteKeepTheOrder)
{
    t->Open();
    t->FindKey({10});
    t->Edit();
    t->FieldByName("Debiteurnummer")->SetAsInteger(45);
    t->Post();
    // The new key 45 moves the row from first place to between 40 and 50, and the cursor goes
    // along with it.
    EXPECT_EQ(t->RecNo(), 4);
    EXPECT_EQ(column(*t, "Debiteurnummer"), (QStringList{"20", "30", "40", "45", "50"}));
    t->FindKey({30});
    t->Delete();
    // After a delete the cursor is on the following row; when the last row goes, as below, it
    // falls back to the new last one.
    EXPECT_EQ(t->FieldByName("Debiteurnummer")->AsInteger(), 40);
    t->Last();
    t->Delete();
    EXPECT_EQ(t->FieldByName("Debiteurnummer")->AsInteger(), 45);
    // Reopening reads the rows again, so the order is checked against what was stored and not just
    // against what the cursor held.
    t->Close();
    t->Open();
    EXPECT_EQ(column(*t, "Debiteurnummer"), (QStringList{"20", "40", "45"}));
}

} // namespace rix::db::test
