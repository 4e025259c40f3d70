// The maintenance-form pattern on a small code-table window, driven offscreen: states,
// keys, the cancel question, save, delete and closing.
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/maintenance.h"
#include "support/testresponder.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace rix::ui;
using namespace rix::db;

namespace
{

// A window for the three-row table ProefTaal with the usual parts: search edit, two data edits,
// six buttons and a navigator. The constructor only builds these and hands them to
// MaintenanceForm, which runs the states, keys and questions. What the form adds itself is the
// question before a delete and a log of its modes.
class TOnderhoudProefForm : public MaintenanceForm
{
    Q_OBJECT
public:
    TOnderhoudProefForm(Database* db, QWidget* parent = nullptr) : MaintenanceForm(parent)
    {
        // The table, like the data source, is a child of the form and goes with it. It is opened
        // here, so the database table must exist before the form is made.
        TalenTabel = new Table(db, "ProefTaal", this);
        TalenTabel->Open();
        TalenDS = new DataSource(TalenTabel, this);
        setMaintainedSource(TalenDS);
        ZoekEdit = new QLineEdit(this);
        ZoekEdit->setObjectName("ZoekEdit");
        auto edit = [this](const char* name, const char* field) {
            auto* e = new DBEdit(this);
            e->setObjectName(name);
            e->setDataSource(TalenDS);
            e->setDataField(field);
            return e;
        };
        KodeDBEdit = edit("KodeDBEdit", "Kode");
        OmschrijvingDBEdit = edit("OmschrijvingDBEdit", "Omschrijving");
        auto button = [this](const char* name, const char* text) {
            auto* b = new QPushButton(text, this);
            b->setObjectName(name);
            return b;
        };
        // Tells the base class which widget has which role. Each chained assignment also fills the
        // member the tests click on, so the two cannot differ.
        MaintenanceControls c;
        c.searchEdit = ZoekEdit;
        c.dataWidgets = {KodeDBEdit, OmschrijvingDBEdit};
        c.insert = InvoegenBitBtn = button("InvoegenBitBtn", "&Nieuw");
        c.change = WijzigenBitbtn = button("WijzigenBitbtn", "&Wijzigen");
        c.remove = VerwijderenBitBtn = button("VerwijderenBitBtn", "&Verwijderen");
        c.save = OpslaanBitBtn = button("OpslaanBitBtn", "&Opslaan");
        c.cancel = AnnulerenBitBtn = button("AnnulerenBitBtn", "&Annuleren");
        c.close = AfsluitenBitBtn = button("AfsluitenBitBtn", "&Afsluiten");
        c.navigator = DBNavigator1 = new DBNavigator(this);
        setControls(c);
    }
    // Logs each mode in order, including the Browse the form starts in, which is there before the
    // first click.
    void ModeChanged() override { modes << mode(); }
    // deleteRecord() asks this question and deletes on Yes only.
    void DeleteClick() override { deleteRecord("Wilt u deze taal verwijderen ?"); }

    Table* TalenTabel;
    DataSource* TalenDS;
    QLineEdit* ZoekEdit;
    DBEdit* KodeDBEdit;
    DBEdit* OmschrijvingDBEdit;
    QPushButton* InvoegenBitBtn;
    QPushButton* WijzigenBitbtn;
    QPushButton* VerwijderenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;
    DBNavigator* DBNavigator1;
    QList<EditMode> modes;
};

class MaintenancePattern : public ::testing::Test
{
protected:
    // The catalogue belongs to the process, not to the suite. The find() keeps a repeated run in
    // the same process from adding the table twice.
    static void SetUpTestSuite()
    {
        if (!Catalogue::find("ProefTaal"))
            Catalogue::add(TableDef{"ProefTaal",
                                    {textField("Kode", 2, true), textField("Omschrijving", 30)},
                                    {"Kode"},
                                    {}});
    }
    void SetUp() override
    {
        // The order counts: the path before Open(), and the table with its rows before the form,
        // whose constructor opens it.
        db.SetPath(folder.path());
        db.Open();
        db.SetRecordLocking(false);
        db.CreateTable("ProefTaal");
        // Three rows in key order. The tests build on this: the form starts on DU, one step down
        // is EN and the last is NL.
        db.Execute("INSERT INTO ProefTaal (Kode, Omschrijving) VALUES ('DU', 'Duits'), "
                   "('EN', 'Engels'), ('NL', 'Nederlands')");
        form = new TOnderhoudProefForm(&db);
        form->show();
        QApplication::setActiveWindow(form);
    }
    void TearDown() override
    {
        // The form goes first, because its table still works on this database.
        delete form;
        db.Close();
    }
    // Reads the record the form stands on, whereas rows() asks the database itself and so counts
    // what is really stored.
    QString kode() { return form->TalenTabel->FieldByName("Kode")->AsString(); }
    int rows() { return db.SelectValue("SELECT COUNT(*) FROM ProefTaal").toInt(); }
    // A key as the user presses it: to the focused control, through the window's preview.
    void press(int key)
    {
        // The form takes the key if no control has the focus.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : form, Qt::Key(key));
    }

    rix::test::TempFolder folder;
    Database db{"Proef"};
    TOnderhoudProefForm* form = nullptr;
    // New for each test. An answer still unasked when the responder is destroyed counts as a
    // failure, so a scripted question must really appear.
    TestResponder responder;
};

} // namespace

TEST_F(MaintenancePattern, EachStateEnablesItsControls)
{
    // One digit per control in the order listed, 1 for enabled. "101110011" in Browse means that
    // searching, new, change, delete, close and the navigator are on, and the description, save
    // and cancel are off.
    auto enabled = [this] {
        QString s;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 form->ZoekEdit, form->OmschrijvingDBEdit, form->InvoegenBitBtn,
                 form->WijzigenBitbtn, form->VerwijderenBitBtn, form->OpslaanBitBtn,
                 form->AnnulerenBitBtn, form->AfsluitenBitBtn, form->DBNavigator1})
            s += w->isEnabled() ? u'1' : u'0';
        return s.toStdString();
    };
    EXPECT_EQ(form->mode(), EditMode::Browse);
    EXPECT_EQ(enabled(), "101110011");
    form->InvoegenBitBtn->click();
    EXPECT_EQ(form->mode(), EditMode::New);
    // New and Change turn on the description, save and cancel. They differ in the first digit: the
    // search edit is on in New and off in Change.
    EXPECT_EQ(enabled(), "110001100");
    // The button cancels without a question. None is scripted here, and an unscripted message
    // would fail the test.
    form->AnnulerenBitBtn->click();
    form->WijzigenBitbtn->click();
    EXPECT_EQ(form->mode(), EditMode::Change);
    EXPECT_EQ(enabled(), "010001100"); // the key of a stored record stays
    form->AnnulerenBitBtn->click();
    EXPECT_EQ(enabled(), "101110011");
    EXPECT_EQ(form->modes, (QList<EditMode>{EditMode::Browse, EditMode::New, EditMode::Browse,
                                            EditMode::Change, EditMode::Browse}));
}

TEST_F(MaintenancePattern, KeysInBrowseAndTheCancelQuestionInAnEdit)
{
    form->ZoekEdit->setFocus();
    EXPECT_EQ(kode(), "DU");
    press(Qt::Key_Down);
    EXPECT_EQ(kode(), "EN");
    press(Qt::Key_Up);
    EXPECT_EQ(kode(), "DU");
    // With the arrows reversed Up moves forward through the table, from DU to EN.
    form->reverseArrows = true;
    press(Qt::Key_Up);
    EXPECT_EQ(kode(), "EN");
    form->reverseArrows = false;

    press(Qt::Key_Insert);
    ASSERT_EQ(form->mode(), EditMode::New);
    // The mode of the form and the state of the table go together: the key has already put the
    // table in insert, and the cancel has to bring both back.
    EXPECT_EQ(form->TalenTabel->State(), DataSetState::Insert);
    // Esc asks; "&Nee" keeps the new record, "&Ja" cancels it.
    responder.answer(Button::No, maintenance::CancelQuestion);
    press(Qt::Key_Escape);
    EXPECT_EQ(form->mode(), EditMode::New);
    responder.answer(Button::Yes, maintenance::CancelQuestion);
    press(Qt::Key_Escape);
    EXPECT_EQ(form->mode(), EditMode::Browse);
    EXPECT_EQ(form->TalenTabel->State(), DataSetState::Browse);
    // The cancel question is shown as a warning.
    EXPECT_EQ(responder.messages()[0].type, MsgType::Warning);

    // Return starts a change when pressed in Browse, here from the search edit.
    form->ZoekEdit->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(form->mode(), EditMode::Change);
    // Keys other than Esc belong to the controls while editing.
    press(Qt::Key_Insert);
    EXPECT_EQ(form->mode(), EditMode::Change);
    // With this switch Esc skips the question, so no answer is scripted.
    form->escCancelsAtOnce = true;
    press(Qt::Key_Escape);
    EXPECT_EQ(form->mode(), EditMode::Browse);
    // Neither the cancelled new record nor the cancelled change left a row behind.
    EXPECT_EQ(rows(), 3);
}

TEST_F(MaintenancePattern, SaveWritesTheTypedFieldsOrStaysOnAFailure)
{
    form->InvoegenBitBtn->click();
    form->KodeDBEdit->setFocus();
    // EN is already in the table, so the save runs into the key.
    QTest::keyClicks(form->KodeDBEdit, "EN");
    form->OmschrijvingDBEdit->setFocus();
    QTest::keyClicks(form->OmschrijvingDBEdit, "Engels bis");
    // The typed text is still in the control when the button is clicked from code.
    responder.answer(Button::OK, maintenance::DuplicateKey);
    form->OpslaanBitBtn->click();
    // A failed save leaves the form in New with the record still open, so the user can correct the
    // key and save again, as happens next.
    EXPECT_EQ(form->mode(), EditMode::New);
    EXPECT_EQ(responder.messages().last().type, MsgType::Error);

    form->KodeDBEdit->setFocus();
    // Selecting first makes the typing replace the refused text; otherwise it would be added to
    // what is there.
    form->KodeDBEdit->selectAll();
    QTest::keyClicks(form->KodeDBEdit, "FR");
    form->OmschrijvingDBEdit->setFocus();
    form->OmschrijvingDBEdit->selectAll();
    QTest::keyClicks(form->OmschrijvingDBEdit, "Frans");
    form->OpslaanBitBtn->click();
    EXPECT_EQ(form->mode(), EditMode::Browse);
    // Read from the database and not from the control, to show that the text typed last was
    // written too, though the click from code did not move the focus.
    EXPECT_EQ(db.SelectValue("SELECT Omschrijving FROM ProefTaal WHERE Kode = 'FR'").toString(),
              "Frans");

    // Another failure shows its own message.
    form->WijzigenBitbtn->click();
    form->OmschrijvingDBEdit->setFocus();
    QTest::keyClicks(form->OmschrijvingDBEdit, "x");
    // Makes the save fail with an error other than a duplicate key. The form must show the text of
    // that error and stay in Change.
    form->TalenTabel->BeforePost = [](DataSet&) { throw DatabaseError("Schijf vol."); };
    responder.answer(Button::OK, "Schijf vol.");
    form->OpslaanBitBtn->click();
    EXPECT_EQ(form->mode(), EditMode::Change);
    // The hook is removed first, then the pending change is thrown away, so TearDown finds a table
    // at rest.
    form->TalenTabel->BeforePost = {};
    form->AnnulerenBitBtn->click();
}

TEST_F(MaintenancePattern, DeleteAsksAndGoesToTheFirstRecord)
{
    // Starts on NL, the last record, so that ending on DU shows a real move to the first one.
    form->TalenTabel->Last();
    responder.answer(Button::No, "Wilt u deze taal verwijderen ?");
    form->VerwijderenBitBtn->click();
    EXPECT_EQ(rows(), 3);
    responder.answer(Button::Yes, "Wilt u deze taal verwijderen ?");
    form->VerwijderenBitBtn->click();
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(kode(), "DU");
    // This empties the table behind the form's back. Without the Refresh() the form would still
    // stand on a record and ask its question; now it reports that there are no records.
    db.Execute("DELETE FROM ProefTaal");
    form->TalenTabel->Refresh();
    responder.answer(Button::OK, maintenance::NoRecords);
    form->VerwijderenBitBtn->click();
}

TEST_F(MaintenancePattern, ClosingWhileEditingIsRefusedOrDiscards)
{
    form->InvoegenBitBtn->click();
    // One answer for the first close(). The second one, with refuseCloseWhileEditing off, asks
    // nothing and drops the new record: the table is back in Browse and still has three rows.
    responder.answer(Button::OK, maintenance::NotSaved);
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->mode(), EditMode::New);
    form->refuseCloseWhileEditing = false;
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->TalenTabel->State(), DataSetState::Browse);
    EXPECT_EQ(rows(), 3);
}

#include "test_maintenance.moc"
