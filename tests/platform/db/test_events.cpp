/*
 * Checks what a dataset tells its surroundings while records are opened, scrolled, edited, posted
 * and deleted. The fixture's table has logging handlers that append their names to one shared
 * list, and tests compare that list or put their own handler in place of a logging one. Further
 * tests let handlers stop an operation, refuse a value or repair a failed post, and cover
 * calculated and lookup fields, the Qt signals and the position reported for a new record. The
 * steps of the order test build on each other and must run in sequence.
 */
#include "dbfixture.h"
#include "platform/sys/money.h"

namespace rix::db::test
{

class EventTest : public DbTest
{
protected:
    // The two rows are stored before the table is opened, and opening is left to each test, so
    // that the open events can be logged as well.
    void SetUp() override
    {
        DbTest::SetUp();
        addRelation(1, "Een", 10.0);
        addRelation(2, "Twee", 20.0);
        t = std::make_unique<Table>(db.get(), "Debprs");
        // The handlers write to the member list through this, so what they log adds up over a
        // whole test until events is cleared.
        auto log = [this](const char* name) { return [this, name](DataSet&) { events << name; }; };
        t->BeforeOpen = log("BeforeOpen");
        t->AfterOpen = log("AfterOpen");
        t->BeforeInsert = log("BeforeInsert");
        t->AfterInsert = log("AfterInsert");
        t->OnNewRecord = log("OnNewRecord");
        t->BeforeEdit = log("BeforeEdit");
        t->AfterEdit = log("AfterEdit");
        t->BeforePost = log("BeforePost");
        t->AfterPost = log("AfterPost");
        t->BeforeCancel = log("BeforeCancel");
        t->AfterCancel = log("AfterCancel");
        t->BeforeDelete = log("BeforeDelete");
        t->AfterDelete = log("AfterDelete");
        t->BeforeScroll = log("BeforeScroll");
        t->AfterScroll = log("AfterScroll");
    }
    std::unique_ptr<Table> t;
    QStringList events;
};

TEST_F(EventTest, RecordEventsComeInOrder)
{
    // Each step starts where the one before left the table: open stands on record 1, next goes to
    // record 2, and edit and post work on that one.
    struct Step {
        const char* name;
        std::function<void(Table&)> action;
        QStringList expected;
    } steps[] = {
        {"open", [](Table& t) { t.Open(); }, {"BeforeOpen", "AfterOpen", "AfterScroll"}},
        {"next", [](Table& t) { t.Next(); }, {"BeforeScroll", "AfterScroll"}},
        {"edit", [](Table& t) { t.Edit(); }, {"BeforeEdit", "AfterEdit"}},
        {"post",
         [](Table& t) {
             // The edit step left the record in edit, so the field can be written here without a
             // new Edit.
             t.FieldByName("Naam")->SetAsString("x");
             t.Post();
         },
         {"BeforePost", "AfterPost"}},
        {"insert",
         [](Table& t) { t.Insert(); },
         {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}},
        {"cancel", [](Table& t) { t.Cancel(); }, {"BeforeCancel", "AfterCancel"}},
        {"scroll posts first",
         [](Table& t) {
             // First has to leave a changed record, so the post events come between the edit
             // events and the scroll events.
             t.Edit();
             t.FieldByName("Naam")->SetAsString("y");
             t.First();
         },
         {"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"}},
        {"delete",
         [](Table& t) { t.Delete(); },
         {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Cleared before each action, so that expected lists the events of this step alone.
        events.clear();
        s.action(*t);
        EXPECT_EQ(events, s.expected);
    }
}

TEST_F(EventTest, BeforeEventsStopTheOperationSilently)
{
    t->Open();
    // Takes the place of the logging handler. Abort throws AbortError before the insert begins, so
    // the table stays in Browse.
    t->BeforeInsert = [](DataSet&) { Abort(); };
    EXPECT_THROW(t->Insert(), AbortError);
    EXPECT_EQ(t->State(), DataSetState::Browse);
    // The veto depends on the value, so a post with another name would pass.
    t->BeforePost = [](DataSet& ds) {
        if (ds.FieldByName("Naam")->AsString() == "fout")
            Abort();
    };
    t->Edit();
    t->FieldByName("Naam")->SetAsString("fout");
    EXPECT_THROW(t->Post(), AbortError);
    // The stopped post leaves the edit open; the cancel after it brings back "Een" from before the
    // edit.
    EXPECT_EQ(t->State(), DataSetState::Edit);
    t->Cancel();
    EXPECT_EQ(t->FieldByName("Naam")->AsString(), "Een");
}

TEST_F(EventTest, ValidateRefusesAndChangeNests)
{
    t->Open();
    Field* saldo = t->FieldByName("Saldo");
    Field* naam = t->FieldByName("Naam");
    Field* klasse = t->FieldByName("Klasse");
    // Runs before the new value is kept. With -1.0 it throws, and the field still reads the 10.0
    // of the first row.
    saldo->OnValidate = [](Field& f) {
        if (f.AsFloat() < 0)
            throw DatabaseError("Saldo mag niet negatief zijn");
    };
    QStringList changes;
    naam->OnChange = [&](Field& f) {
        changes << "Naam";
        // 99.0 has to pass Saldo's own OnValidate, which it does because it is not negative.
        f.Owner().FieldByName("Saldo")->SetAsFloat(99.0); // nests into Saldo's change
        changes << "Naam klaar";
    };
    saldo->OnChange = [&](Field&) { changes << "Saldo"; };
    // Klasse is not written, so its absence from the list shows that a change event reaches the
    // written fields and no others.
    klasse->OnChange = [&](Field&) { changes << "Klasse"; };
    t->Edit();
    EXPECT_THROW(saldo->SetAsFloat(-1.0), DatabaseError);
    EXPECT_DOUBLE_EQ(saldo->AsFloat(), 10.0); // refused value is not kept
    naam->SetAsString("Nieuw");
    // The list starts with "Naam", so the refused write of -1.0 fired no OnChange. "Saldo" stands
    // between the two entries of Naam because the inner write finishes before the outer handler
    // goes on.
    EXPECT_EQ(changes, (QStringList{"Naam", "Saldo", "Naam klaar"}));
    EXPECT_DOUBLE_EQ(saldo->AsFloat(), 99.0);
    t->Post();
}

TEST_F(EventTest, PostErrorRetriesWithTheNextNumber)
{
    t->Open();
    int attempts = 0;
    // The answer goes back through action. The key has to change before Retry, or the same
    // violation would come again. Numbers 1 and 2 are taken: the post with 1 fails, the handler
    // makes it 2, that fails as well, and the post with 3 succeeds.
    t->OnPostError = [&](DataSet& ds, const DatabaseError& e, DataAction& action) {
        ++attempts;
        if (dynamic_cast<const KeyViolationError*>(&e)) {
            Field* nr = ds.FieldByName("Debiteurnummer");
            nr->SetAsInteger(nr->AsInteger() + 1);
            action = DataAction::Retry;
        }
    };
    t->Append();
    t->FieldByName("Debiteurnummer")->SetAsInteger(1);
    t->Post();
    // Counts the failures, not the posts: three tries, of which two failed.
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(t->FieldByName("Debiteurnummer")->AsInteger(), 3);
    EXPECT_EQ(t->RecordCount(), 3);
}

TEST_F(EventTest, CalculatedAndLookupFields)
{
    // The lookup field gets the address of this table. Declared before hfd, it is destroyed after
    // it and stays valid as long as hfd can use it.
    Table names(db.get(), "Debprs");
    names.Open();
    Table hfd(db.get(), "Hfd");
    hfd.Open();
    for (int p = 1; p <= 3; ++p) {
        hfd.Append();
        hfd.FieldByName("Dagboekkode")->SetAsString("VK");
        hfd.FieldByName("Boekjaar")->SetAsInteger(2024);
        hfd.FieldByName("Periode")->SetAsInteger(p);
        hfd.Post();
    }
    // The rows are stored with the plain fields first; the extra fields are added while the table
    // is closed and take part from the next Open.
    hfd.Close();
    // Periode is looked up in Debiteurnummer of names and gives Naam. Period 1 finds "Een", period
    // 2 finds "Twee", and period 3 has no relation and gives an empty text.
    hfd.AddLookupField(textField("RelatieNaam", 10), "Periode", &names, "Debiteurnummer", "Naam");
    hfd.AddCalculatedField(moneyField("Dubbel"));
    // Dubbel may be written in this handler while the table browses; the same write from outside
    // is refused at the end of the test.
    hfd.OnCalcFields = [](DataSet& ds) {
        ds.FieldByName("Dubbel")->SetAsCurrency(
            rix::sys::Money::fromInt(ds.FieldByName("Periode")->AsInteger() * 2));
    };
    hfd.Open();
    QStringList got;
    for (hfd.First(); !hfd.Eof(); hfd.Next())
        got << hfd.FieldByName("RelatieNaam")->AsString() + "/" +
                   hfd.FieldByName("Dubbel")->AsString();
    EXPECT_EQ(got, (QStringList{"Een/2", "Twee/4", "/6"}));
    hfd.Edit();
    // Both extra fields hang on Periode, so setting it to 1 must give 2 and "Een" at once, without
    // a post.
    hfd.FieldByName("Periode")->SetAsInteger(1);
    EXPECT_EQ(hfd.FieldByName("Dubbel")->AsInteger(), 2); // recalculated while editing
    EXPECT_EQ(hfd.FieldByName("RelatieNaam")->AsString(), "Een");
    hfd.Cancel();
    EXPECT_THROW(hfd.FieldByName("Dubbel")->SetAsInteger(5), DatabaseError); // browsing
}

TEST_F(EventTest, ObserversHearStateScrollAndFieldChanges)
{
    t->Open();
    int state = 0, scrolled = 0, changed = 0;
    QList<Field*> record;
    // Declared after the counters and the list, so it is destroyed before them. The table outlives
    // the test body, and without this its signals could still reach lambdas whose captured locals
    // are gone.
    QObject listener; // disconnects when the test ends
    QObject::connect(t.get(), &DataSet::stateChanged, &listener, [&] { ++state; });
    QObject::connect(t.get(), &DataSet::scrolled, &listener, [&] { ++scrolled; });
    QObject::connect(t.get(), &DataSet::dataSetChanged, &listener, [&] { ++changed; });
    QObject::connect(t.get(), &DataSet::recordChanged, &listener, [&](Field* f) { record << f; });
    t->Next();
    EXPECT_EQ(scrolled, 1);
    t->Edit();
    t->FieldByName("Naam")->SetAsString("z");
    EXPECT_EQ(record, QList<Field*>{t->FieldByName("Naam")});
    t->Post();
    // The open came before the connections and is not counted.
    EXPECT_EQ(state, 2); // edit, browse

    state = scrolled = changed = 0;
    // The walk over the rows sends no scrolled signal while controls are disabled; enabling them
    // makes up for it with a single dataSetChanged.
    t->DisableControls();
    for (t->First(); !t->Eof(); t->Next()) {
    }
    EXPECT_EQ(scrolled, 0);
    t->EnableControls();
    EXPECT_EQ(changed, 1);
}

// A control may hold the only change when the record is checked: it is asked first, so the
// change is posted instead of cancelled.
TEST_F(EventTest, PendingControlEditsArePostedByCheckBrowseMode)
{
    t->Open();
    t->Edit();
    // Stands in for a control that hands over its text when asked. Until then the record is in
    // edit but unchanged, and would be cancelled.
    QObject::connect(t.get(), &DataSet::updateRecord,
                     [this] { t->FieldByName("Naam")->SetAsString("Control"); });
    t->CheckBrowseMode();
    EXPECT_EQ(t->State(), DataSetState::Browse);
    EXPECT_TRUE(events.contains("AfterPost"));
    // Rereads the rows, so the names compared come from the file.
    t->Refresh();
    EXPECT_EQ(column(*t, "Naam"), QStringList({"Control", "Twee"}));
}

TEST_F(EventTest, InsertRecNoTellsWhereTheNewRecordShows)
{
    t->Open();
    EXPECT_EQ(t->InsertRecNo(), 0);
    t->Last();
    t->Insert();
    EXPECT_EQ(t->InsertRecNo(), 2); // before the current (second) record
    t->Cancel();
    // Neither 0 nor 3, so a handler that did not run would show.
    int seenInEvent = -1;
    t->AfterInsert = [&](DataSet& d) { seenInEvent = d.InsertRecNo(); };
    t->Append();
    // Two rows are stored, so an appended record shows as the third.
    EXPECT_EQ(t->InsertRecNo(), 3);
    EXPECT_EQ(seenInEvent, 3); // already at the end while the insert events run
    t->Cancel();
    EXPECT_EQ(t->InsertRecNo(), 0);
}

} // namespace rix::db::test
