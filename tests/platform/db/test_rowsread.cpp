#include "dbfixture.h"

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

} // namespace rix::db::test
