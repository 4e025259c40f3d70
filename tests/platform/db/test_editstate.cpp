/*
 * Moves a table on Debprs from a number of edit states and checks whether the move is refused,
 * which state follows, which record events fire and what the file holds afterwards. One test runs
 * a list of cases, each pairing a preparation with a single move; the other follows a record whose
 * post fails and is then posted under another key. Handlers are attached after the preparation, so
 * the log shows the move alone. The file is read last, through a fresh table, once the tested one
 * has closed or posted.
 */
#include "dbfixture.h"

#include <functional>

namespace rix::db::test
{

// What a move does from each state of the current record: refused, nothing, or first a post
// or cancel of the record being edited.
class EditStateTest : public DbTest
{
protected:
    // The names in the file, in key order.
    QStringList stored()
    {
        // A table of its own reads what was really posted; the table under test could still show
        // its edit buffer.
        Table t(db.get(), "Debprs");
        t.Open();
        return column(t, "Naam");
    }
};

TEST_F(EditStateTest, MovesFromEachState)
{
    using Prepare = std::function<void(Table&)>;
    const Prepare closed = [](Table&) {};
    const Prepare browse = [](Table& t) { t.Open(); };
    const Prepare readOnly = [](Table& t) {
        t.Open();
        t.SetReadOnly(true);
    };
    // The rows are numbered 1 and 2, so a filter on numbers above 100 leaves the table open
    // without a current record.
    const Prepare empty = [](Table& t) {
        t.SetFilter(F("Debiteurnummer") > 100);
        t.SetFiltered(true);
        t.Open();
    };
    // Open puts the cursor on number 1, so it is "Een" that becomes "Gewijzigd" when a later move
    // posts.
    const Prepare changed = [](Table& t) {
        t.Open();
        t.Edit();
        t.FieldByName("Naam")->SetAsString("Gewijzigd");
    };
    // Edit without a write. Beside changed it shows what decides the next step: an insert posts a
    // changed record but cancels this one.
    const Prepare unchanged = [](Table& t) {
        t.Open();
        t.Edit();
    };
    // Number 3 is free, so posting this record succeeds and adds "Drie" as a third row.
    const Prepare inserting = [](Table& t) {
        t.Open();
        t.Insert();
        t.FieldByName("Debiteurnummer")->SetAsInteger(3);
        t.FieldByName("Naam")->SetAsString("Drie");
    };
    using Move = std::function<void(Table&)>;
    const Move insert = [](Table& t) { t.Insert(); };
    const Move edit = [](Table& t) { t.Edit(); };
    const Move post = [](Table& t) { t.Post(); };
    const Move cancel = [](Table& t) { t.Cancel(); };
    const Move remove = [](Table& t) { t.Delete(); };
    const QStringList both{"Een", "Twee"};

    struct Case {
        const char* name;
        Prepare prepare;
        Move move;
        // True when the move must throw a DatabaseError; state, events and file are checked in
        // that case too.
        bool refused;
        DataSetState after;
        QStringList events; // record events of the move
        QStringList file;   // names stored afterwards
    } cases[] = {
        {"insert on a closed table", closed, insert, true, DataSetState::Inactive, {}, both},
        {"post on a closed table", closed, post, true, DataSetState::Inactive, {}, both},
        {"delete on a closed table", closed, remove, true, DataSetState::Inactive, {}, both},
        {"edit when read-only", readOnly, edit, true, DataSetState::Browse, {}, both},
        {"insert when read-only", readOnly, insert, true, DataSetState::Browse, {}, both},
        {"delete when read-only", readOnly, remove, true, DataSetState::Browse, {}, both},
        {"delete without a record", empty, remove, true, DataSetState::Browse, {}, both},
        {"edit without a record inserts",
         empty,
         edit,
         false,
         DataSetState::Insert,
         {"BeforeInsert", "AfterInsert"},
         both},
        {"post in browse", browse, post, false, DataSetState::Browse, {}, both},
        {"cancel in browse", browse, cancel, false, DataSetState::Browse, {}, both},
        {"edit while editing", changed, edit, false, DataSetState::Edit, {}, both},
        {"edit while inserting", inserting, edit, false, DataSetState::Insert, {}, both},
        {"insert posts a changed record first",
         changed,
         insert,
         false,
         DataSetState::Insert,
         {"BeforePost", "AfterPost", "BeforeInsert", "AfterInsert"},
         {"Gewijzigd", "Twee"}},
        {"insert cancels an unchanged record first",
         unchanged,
         insert,
         false,
         DataSetState::Insert,
         {"BeforeCancel", "AfterCancel", "BeforeInsert", "AfterInsert"},
         both},
        {"delete cancels the edit, then deletes",
         changed,
         remove,
         false,
         DataSetState::Browse,
         {"BeforeCancel", "AfterCancel", "BeforeDelete", "AfterDelete"},
         {"Twee"}},
        {"delete of a new record cancels it",
         inserting,
         remove,
         false,
         DataSetState::Browse,
         {"BeforeCancel", "AfterCancel"},
         both},
        {"post of a new record",
         inserting,
         post,
         false,
         DataSetState::Browse,
         {"BeforePost", "AfterPost"},
         {"Een", "Twee", "Drie"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database. Without this a row renamed or deleted by one case would
        // reach the next, and adding number 1 again would clash.
        db->Execute("DELETE FROM Debprs");
        addRelation(1, "Een");
        addRelation(2, "Twee");
        Table t(db.get(), "Debprs");
        c.prepare(t);
        QStringList events;
        // The outer lambda binds the name by value and events by reference, so the handlers may
        // run as long as events lives.
        const auto log = [&events](const char* name) {
            return [&events, name](DataSet&) { events << name; };
        };
        t.BeforeInsert = log("BeforeInsert");
        t.AfterInsert = log("AfterInsert");
        // No case expects an edit event. That way "edit while editing" and "edit while inserting"
        // also prove that a second Edit does not start the edit anew.
        t.BeforeEdit = log("BeforeEdit");
        t.AfterEdit = log("AfterEdit");
        t.BeforePost = log("BeforePost");
        t.AfterPost = log("AfterPost");
        t.BeforeCancel = log("BeforeCancel");
        t.AfterCancel = log("AfterCancel");
        t.BeforeDelete = log("BeforeDelete");
        t.AfterDelete = log("AfterDelete");
        bool refused = false;
        // A move that goes through leaves refused false, so a case expecting refusal fails when
        // nothing is thrown.
        try {
            c.move(t);
        } catch (const DatabaseError&) {
            refused = true;
        }
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(t.State(), c.after);
        EXPECT_EQ(events, c.events);
        // In "edit while editing" the typed "Gewijzigd" is lost here, which is why that case still
        // expects "Een" and "Twee" in the file.
        t.Close(); // drops what is still being edited
        EXPECT_EQ(stored(), c.file);
    }
}

// A record whose post fails stays in edit with what was typed, and holds its place.
TEST_F(EditStateTest, FailedPostKeepsTheRecordBeingEdited)
{
    addRelation(1, "Een");
    addRelation(2, "Twee");
    Table t(db.get(), "Debprs");
    t.Open();
    t.Insert();
    t.FieldByName("Debiteurnummer")->SetAsInteger(2); // taken
    t.FieldByName("Naam")->SetAsString("Dubbel");
    EXPECT_THROW(t.Post(), KeyViolationError);
    EXPECT_EQ(t.State(), DataSetState::Insert);
    // The failed post must not clear the modified mark: a record seen as unchanged would be
    // cancelled by the next move instead of posted.
    EXPECT_TRUE(t.Modified());
    EXPECT_EQ(t.FieldByName("Naam")->AsString(), "Dubbel");
    // A free key is all the record needs. The same insert is posted again, with "Dubbel" still in
    // Naam.
    t.FieldByName("Debiteurnummer")->SetAsInteger(3);
    t.Post();
    // The rows lie in key order, so number 3 comes after 1 and 2 although the insert began at the
    // first record.
    EXPECT_EQ(t.RecNo(), 3);
    EXPECT_EQ(stored(), (QStringList{"Een", "Twee", "Dubbel"}));
}

} // namespace rix::db::test
