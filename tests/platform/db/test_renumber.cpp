// Entry screens keep booking lines numbered 1..n in a change set and renumber them; every
// end state they reach must be written in one go.
#include "dbfixture.h"

#include <functional>

namespace rix::db::test
{

// Changes line numbers and amounts in a cached table and compares the stored lines before and
// after ApplyUpdates. reset() stores three lines and opens the cached view; change() and remove()
// find a line by its amount, because its number may change during a case, so amounts must stay
// unique within one. stored() reads through a query of its own and therefore shows what was
// written, not what is pending. The last two cases cover a refused change set and the undoing of
// single records.
class RenumberTest : public DbTest
{
public: // the cases below drive the fixture
    void SetUp() override
    {
        DbTest::SetUp();
        reset();
    }
    // Stored lines 1, 2, 3 (amounts 10, 20, 30) and a cached view of them.
    void reset()
    {
        // The old view goes first, with any changes still pending in it, before the rows under it
        // are deleted.
        regels.reset();
        db->Execute("DELETE FROM Regel");
        Table seed(db.get(), "Regel");
        seed.Open();
        for (int nr = 1; nr <= 3; ++nr) {
            seed.Append();
            setLine(seed, nr, nr * 10);
            seed.Post();
        }
        regels = std::make_unique<Table>(db.get(), "Regel");
        regels->SetCachedUpdates(true);
        regels->Open();
    }
    static void setLine(Table& t, int nr, int bedrag)
    {
        // The first entry fixes the type of the list and the others convert to it, so its value
        // has to be a QVariant for the integers to fit. These four fields are equal on every line;
        // Regelnr alone tells the lines apart.
        for (auto [f, v] : {std::pair{"Dagboekkode", QVariant("VK")},
                            {"Boekjaar", 2024},
                            {"Periode", 1},
                            {"Mutatienr", 1}})
            t.FieldByName(f)->SetValue(v);
        t.FieldByName("Regelnr")->SetAsInteger(nr);
        t.FieldByName("Bedrag")->SetAsFloat(bedrag);
    }
    // The line that holds this amount gets another number (and amount).
    void change(int bedrag, int nr, int nieuwBedrag = 0)
    {
        ASSERT_TRUE(regels->Locate("Bedrag", double(bedrag)));
        regels->Edit();
        regels->FieldByName("Regelnr")->SetAsInteger(nr);
        // Zero means "keep the amount", so this helper cannot set an amount to 0. After a new
        // amount, later calls must look for that one.
        if (nieuwBedrag)
            regels->FieldByName("Bedrag")->SetAsFloat(nieuwBedrag);
        regels->Post();
    }
    void remove(int bedrag)
    {
        ASSERT_TRUE(regels->Locate("Bedrag", double(bedrag)));
        regels->Delete();
    }
    // "nr:bedrag" of the stored lines in key order.
    QStringList stored()
    {
        Query q(db.get(), "SELECT Regelnr, Bedrag FROM Regel ORDER BY Regelnr");
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next())
            out << QStringLiteral("%1:%2")
                       .arg(q.FieldByName("Regelnr")->AsInteger())
                       .arg(q.FieldByName("Bedrag")->AsInteger());
        return out;
    }
    std::unique_ptr<Table> regels;
};

TEST_F(RenumberTest, EveryEndStateIsWritten)
{
    struct Case {
        const char* name;
        std::function<void(RenumberTest&)> edit;
        QStringList expected;
    } cases[] = {
        {"renumber after an edit",
         [](RenumberTest& t) {
             t.change(30, 3, 33); // edit line 3
             t.remove(20);        // delete line 2
             t.change(33, 2);     // line 3 becomes 2
         },
         {"1:10", "2:33"}},
        {"delete the first line",
         [](RenumberTest& t) {
             t.remove(10);
             t.change(20, 1);
             t.change(30, 2);
         },
         {"1:20", "2:30"}},
        {"swap two keys",
         [](RenumberTest& t) {
             // No order of single updates works here, since each line's new number is still held
             // by the other. Between the two calls the view itself holds number 2 twice, which the
             // cached post has to accept.
             t.change(10, 2);
             t.change(20, 1);
         },
         {"1:20", "2:10", "3:30"}},
        {"rotate three",
         [](RenumberTest& t) {
             t.change(10, 2);
             t.change(20, 3);
             t.change(30, 1);
         },
         {"1:30", "2:10", "3:20"}},
        {"insert in the middle",
         [](RenumberTest& t) {
             // Written in the order of these edits, 20 would take number 3 while 30 still holds
             // it; 30 has to leave first, then 20, and only then is 2 free for the new line.
             t.change(20, 3);
             t.change(30, 4);
             t.regels->Append();
             setLine(*t.regels, 2, 15);
             t.regels->Post();
         },
         {"1:10", "2:15", "3:20", "4:30"}},
        {"a line moved onto a deleted one's number, then back",
         [](RenumberTest& t) {
             t.remove(10);
             t.change(20, 1);
             // The line ends on its stored number, so the delete is the one change left to see.
             t.change(20, 2);
         },
         {"2:20", "3:30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        c.edit(*this);
        EXPECT_EQ(stored(), (QStringList{"1:10", "2:20", "3:30"})) << "nothing before the apply";
        ASSERT_NO_THROW(regels->ApplyUpdates());
        EXPECT_FALSE(regels->UpdatesPending());
        EXPECT_EQ(stored(), c.expected);
        // Counts the lines in the view itself, which must match the file without a deleted or
        // doubled line.
        EXPECT_EQ(column(*regels, "Regelnr").size(), c.expected.size());
    }
}

TEST_F(RenumberTest, ACollisionWithAStoredLineWritesNothing)
{
    change(30, 1); // line 1 stays where it is
    // Valid by itself, but it belongs to the same set as the collision, so it must not be written
    // either: the stored line stays "2:20".
    change(20, 4);
    EXPECT_THROW(regels->ApplyUpdates(), KeyViolationError);
    EXPECT_EQ(stored(), (QStringList{"1:10", "2:20", "3:30"}));
    EXPECT_TRUE(regels->UpdatesPending());
    regels->CancelUpdates();
    EXPECT_FALSE(regels->UpdatesPending());
    EXPECT_EQ(column(*regels, "Regelnr"), (QStringList{"1", "2", "3"}));
}

TEST_F(RenumberTest, RevertRecordRestoresOneLine)
{
    change(20, 5, 22);
    change(30, 2);
    regels->Append();
    setLine(*regels, 9, 90);
    regels->Post();

    regels->RevertRecord(); // the new line disappears
    EXPECT_EQ(column(*regels, "Regelnr"), (QStringList{"1", "2", "5"}));
    ASSERT_TRUE(regels->Locate("Bedrag", 22.0));
    // The line of 30 still holds number 2 in the change set, so two lines share it until that one
    // is reverted too; looking them up by amount keeps them apart.
    regels->RevertRecord(); // back to number 2, amount 20
    EXPECT_EQ(regels->FieldByName("Regelnr")->AsInteger(), 2);
    EXPECT_EQ(regels->FieldByName("Bedrag")->AsInteger(), 20);
    EXPECT_EQ(regels->GetUpdateStatus(), UpdateStatus::Unmodified);

    // edits in progress go first; a row without changes stays as it is
    regels->Edit();
    regels->FieldByName("Bedrag")->SetAsFloat(1);
    regels->RevertRecord();
    EXPECT_EQ(regels->State(), DataSetState::Browse);

    ASSERT_TRUE(regels->Locate("Bedrag", 30.0));
    regels->RevertRecord();
    // Each change has been reverted by now, so applying must leave the stored lines as reset()
    // wrote them.
    regels->ApplyUpdates();
    EXPECT_EQ(stored(), (QStringList{"1:10", "2:20", "3:30"}));
}

} // namespace rix::db::test
