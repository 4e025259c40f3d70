// A small window over two tables, driven offscreen through its named components.
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/sys/money.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/form.h"
#include "support/testresponder.h"
#include "support/testsupport.h"

#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace rix::ui;
using namespace rix::db;

namespace
{

// The draw handler and the colour test share this constant, so the painted and the expected colour
// stay the same.
const QColor Teal(0, 128, 128);

// The form under test. It builds its tables, bindings and handlers in the constructor, and gives
// the controls object names so that a test can reach them by findChild or through the public
// members. Q_OBJECT in a .cpp file needs the include of test_demo.moc at the end.
class TDemoForm : public Form
{
    Q_OBJECT
public:
    TDemoForm(Database* db, QWidget* parent = nullptr) : Form(parent)
    {
        RelatiesTabel = new Table(db, "DemoRel", this);
        LandenTabel = new Table(db, "DemoLand", this);
        RegelsTabel = new Table(db, "DemoRegel", this);
        // The lines shown are those whose Kode equals that of the current relation: with the test
        // data, three for Kode 10 and none for Kode 20.
        RegelsTabel->SetMasterSource(RelatiesTabel);
        RegelsTabel->SetMasterFields("Kode");
        RelatiesDS = new DataSource(RelatiesTabel, this);
        RegelsDS = new DataSource(RegelsTabel, this);

        // Shared set-up for the four edits, all bound to the relation record. The object name must
        // match the string that a test passes to findChild.
        auto edit = [this](const char* name, const char* field) {
            auto* e = new DBEdit(this);
            e->setObjectName(name);
            e->setDataSource(RelatiesDS);
            e->setDataField(field);
            return e;
        };
        KodeDBEdit = edit("KodeDBEdit", "Kode");
        setKeyFilter(KodeDBEdit, KeyFilter::Digits);
        NaamDBEdit = edit("NaamDBEdit", "Naam");
        DatumDBEdit = edit("DatumDBEdit", "Datum");
        // Typing needs digits only, as the mask supplies the separators: 15032005 becomes
        // 15-03-2005.
        DatumDBEdit->setEditMask("!99/99/9999;1; ");
        BedragDBEdit = edit("BedragDBEdit", "Bedrag");
        setKeyFilter(BedragDBEdit, KeyFilter::Amount);
        // Actief is bound to a check box, a radio group and a combo box, so a change through one
        // of them has to show up in the others.
        ActiefDBCheckBox = new DBCheckBox(this);
        ActiefDBCheckBox->setObjectName("ActiefDBCheckBox");
        ActiefDBCheckBox->setDataSource(RelatiesDS);
        ActiefDBCheckBox->setDataField("Actief");
        LandDBLookupComboBox = new DBLookupComboBox(this);
        LandDBLookupComboBox->setObjectName("LandDBLookupComboBox");
        LandDBLookupComboBox->setDataSource(RelatiesDS);
        LandDBLookupComboBox->setDataField("LandKode");
        // The lookup stores a key and shows a description: LandKode is matched against Kode in the
        // list table and Omschrijving is displayed, so LandKode 1 reads "Nederland".
        LandDBLookupComboBox->setListSource(LandenTabel);
        LandDBLookupComboBox->setKeyField("Kode");
        LandDBLookupComboBox->setListField("Omschrijving");
        ActiefDBRadioGroup = new DBRadioGroup(this);
        ActiefDBRadioGroup->setObjectName("ActiefDBRadioGroup");
        // Captions and stored values pair up by position: button 0 stores "J" and button 1 stores
        // "N".
        ActiefDBRadioGroup->setItems({"Actief", "Niet actief"}, {"J", "N"});
        ActiefDBRadioGroup->setDataSource(RelatiesDS);
        ActiefDBRadioGroup->setDataField("Actief");
        ActiefDBComboBox = new DBComboBox(this);
        ActiefDBComboBox->setObjectName("ActiefDBComboBox");
        ActiefDBComboBox->addItems({"J", "N"});
        ActiefDBComboBox->setDataSource(RelatiesDS);
        ActiefDBComboBox->setDataField("Actief");
        NaamDBMemo = new DBMemo(this);
        NaamDBMemo->setObjectName("NaamDBMemo");
        NaamDBMemo->setDataSource(RelatiesDS);
        NaamDBMemo->setDataField("Naam");
        NaamDBText = new DBText(this);
        NaamDBText->setObjectName("NaamDBText");
        NaamDBText->setDataSource(RelatiesDS);
        NaamDBText->setDataField("Naam");
        DBNavigator1 = new DBNavigator(this);
        DBNavigator1->setObjectName("DBNavigator1");
        DBNavigator1->setDataSource(RelatiesDS);

        DBGrid1 = new DBGrid(this);
        DBGrid1->setObjectName("DBGrid1");
        DBGrid1->setDataSource(RegelsDS);
        Column regel{"Regel", "Nr", 40};
        regel.ReadOnly = true;
        Column rekening{"Rekeningnummer", "Rekeningnr"};
        rekening.EllipsisButton = true;
        Column debnr{"Debnr", "Debnr", 51};
        Column bedrag{"Bedrag", "Bedrag"};
        bedrag.Keys = KeyFilter::Amount;
        Column betaald{"Betaald", "Bet."};
        betaald.CheckBox = true;
        Column kode{"Kode", "Kode"};
        kode.Visible = false;
        // This order fixes the column numbers used by the handlers and the tests: 0 Regel, 1
        // Rekeningnummer, 2 Debnr, 3 Bedrag, 4 Betaald, 5 Kode. The hidden column still counts, so
        // moving or inserting a column means changing those numbers too.
        DBGrid1->setColumns({regel, rekening, debnr, bedrag, betaald, kode});
        DBGrid1->OnColEnter = [this] { DBGrid1ColEnter(); };
        // The column being left has to be recorded before the enter handler runs, because
        // DBGrid1ColEnter derives the direction of travel from it.
        DBGrid1->OnColExit = [this] { VorigeKolom = DBGrid1->SelectedIndex(); };
        // The key comes in by reference. Setting it to 0 marks F2 as used up, so that it does
        // nothing further after the button click.
        DBGrid1->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F2) {
                DBGrid1->EditButtonClick();
                key = 0;
            }
        };
        DBGrid1->OnEditButtonClick = [this] { ++zoekenGeklikt; };
        DBGrid1->OnDrawCell = [](const GridRow& row, int column, bool, CellColors& c) {
            // A debtor line has no ledger account.
            if (column == 1 && row.filled("Debnr") && !row.filled("Rekeningnummer"))
                c.background = Teal;
        };
        AnnulerenBitBtn = new QPushButton("&Annuleren", this);
        AnnulerenBitBtn->setObjectName("AnnulerenBitBtn");

        // The tables open last, when the bindings and handlers are in place, and the master opens
        // ahead of its detail. The tests expect the first record in the controls without any
        // further call.
        RelatiesTabel->Open();
        LandenTabel->Open();
        RegelsTabel->Open();
    }

    // On a debtor line the cursor skips the account column, in the direction it came from.
    void DBGrid1ColEnter()
    {
        // Only the account column is ever skipped. This also ends any re-entry caused by the move
        // below, since that move goes to column 2 or 0.
        if (DBGrid1->SelectedIndex() != 1)
            return;
        // A line without a debtor is a ledger line, where the account applies and the cursor may
        // stay.
        if (RegelsTabel->FieldByName("Debnr")->isEmpty())
            return;
        // Coming from column 0 the cursor goes on to 2, and coming from 2 it goes back to 0. A
        // previous column of 1 counts as moving forwards.
        DBGrid1->SetSelectedIndex(VorigeKolom <= 1 ? 2 : 0);
    }

    // Logs each key that the form is given, then swallows Return and Escape when they come from a
    // DBEdit. From other senders, such as the grid, these two pass through unchanged.
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers) override
    {
        // Logged before the key may be zeroed, so the list holds the real key code even for a
        // swallowed key.
        keys << key;
        if ((key == Qt::Key_Return || key == Qt::Key_Escape) && qobject_cast<DBEdit*>(sender))
            key = 0;
    }

    Table* RelatiesTabel;
    Table* LandenTabel;
    Table* RegelsTabel;
    DataSource* RelatiesDS;
    DataSource* RegelsDS;
    DBEdit* KodeDBEdit;
    DBEdit* NaamDBEdit;
    DBEdit* DatumDBEdit;
    DBEdit* BedragDBEdit;
    DBCheckBox* ActiefDBCheckBox;
    DBLookupComboBox* LandDBLookupComboBox;
    DBRadioGroup* ActiefDBRadioGroup;
    DBComboBox* ActiefDBComboBox;
    DBMemo* NaamDBMemo;
    DBText* NaamDBText;
    DBNavigator* DBNavigator1;
    DBGrid* DBGrid1;
    QPushButton* AnnulerenBitBtn;
    // Keys in order of arrival. Typed text is logged as well, so a test clears the list before it
    // checks particular keys.
    QList<int> keys;
    // Last column left, written by OnColExit and read by DBGrid1ColEnter. The initial 0 makes a
    // first entry into column 1 count as forwards.
    int VorigeKolom = 0;
    int zoekenGeklikt = 0;
};

// Each test gets its own fixture object, and with it a fresh folder, database and form. Only the
// catalogue entries are shared between tests.
class DemoWindow : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The catalogue outlives the suite, so a repeated run in the same process would otherwise
        // add the same tables twice.
        if (Catalogue::find("DemoRel"))
            return;
        // The size of 10 for Naam is what the typing test runs into, and the edit takes it over as
        // its maxLength.
        Catalogue::add(
            TableDef{"DemoRel",
                     {intField("Kode", true), textField("Naam", 10), dateField("Datum"),
                      moneyField("Bedrag"), textField("Actief", 1), intField("LandKode")},
                     {"Kode"},
                     {}});
        Catalogue::add(TableDef{
            "DemoLand", {intField("Kode", true), textField("Omschrijving", 30)}, {"Kode"}, {}});
        // The key is Kode plus Regel: line numbers need to be unique only within one relation, and
        // Kode is the link to the master.
        Catalogue::add(TableDef{"DemoRegel",
                                {intField("Kode", true), intField("Regel", true),
                                 textField("Rekeningnummer", 8), textField("Debnr", 6),
                                 moneyField("Bedrag"), textField("Betaald", 1)},
                                {"Kode", "Regel"},
                                {}});
    }

    void SetUp() override
    {
        db.SetPath(folder.path());
        db.Open();
        db.SetRecordLocking(false);
        // The tables are created and filled before the form exists, because its constructor opens
        // them at once.
        for (const char* t : {"DemoRel", "DemoLand", "DemoRegel"})
            db.CreateTable(t);
        db.Execute("INSERT INTO DemoLand (Kode, Omschrijving) VALUES (1, 'Nederland'), "
                   "(2, 'Belgie')");
        // The two records differ in every field, so a step from one to the other has to change
        // each bound control. The NULL date covers the empty mask.
        db.Execute(
            "INSERT INTO DemoRel (Kode, Naam, Datum, Bedrag, Actief, LandKode) VALUES "
            "(10, 'Jansen', '2004-02-01', 12.5, 'J', 1), (20, 'Pietersen', NULL, 0, 'N', 2)");
        // All lines belong to relation 10. The debtor line sits between two ledger lines, which
        // lets the tests compare the two kinds by moving one row.
        db.Execute("INSERT INTO DemoRegel (Kode, Regel, Rekeningnummer, Debnr, Bedrag, Betaald) "
                   "VALUES (10, 1, '8000', NULL, 10, 'N'), (10, 2, NULL, '1200', 20, 'J'), "
                   "(10, 3, '4000', NULL, 30, 'N')");
        // Errors are collected here for the tests to check. Both lists grow together, so errors[i]
        // belongs to errorSenders[i].
        setExceptionHandler([this](QObject* sender, std::exception_ptr e) {
            errors << exceptionText(e);
            errorSenders << sender;
        });
        form = new TDemoForm(&db);
        // The focus tests need a visible, active window: without one, setFocus would not give the
        // control the keyboard focus or the focus events that follow.
        form->show();
        QApplication::setActiveWindow(form);
    }

    void TearDown() override
    {
        // The handler captures this fixture, so it has to go before the fixture does. Removing it
        // first also keeps the deletion of the form from adding to the lists.
        setExceptionHandler({});
        // The form's tables work on db, so the form is deleted before the database closes.
        delete form;
        db.Close();
    }

    // Types into a control that has the focus, then leaves it for the cancel button.
    void typeInto(QWidget* w, const QString& text, bool clear = true)
    {
        w->setFocus();
        // Selecting everything makes the typed text replace the old. The clear flag matters only
        // for line edits; other widgets receive the keys wherever their cursor is.
        if (auto* line = qobject_cast<QLineEdit*>(w); line && clear) {
            line->selectAll();
            // In a masked edit, typing overwrites from the cursor on, and moving the cursor drops
            // the selection. Typing 3102 at position 0 over 01-02-2004 therefore gives 31-02-2004,
            // with the year kept.
            if (!line->inputMask().isEmpty())
                line->setCursorPosition(0);
        }
        // Real key events go through the key filters, the mask and the length limit, as a user's
        // typing does.
        QTest::keyClicks(w, text);
    }
    // Taking the focus away is what makes a control write its text to the field. The button has no
    // handler, so nothing else happens.
    void leave() { form->AnnulerenBitBtn->setFocus(); }

    rix::test::TempFolder folder;
    Database db{"Demo"};
    TDemoForm* form = nullptr;
    QStringList errors;
    QList<QObject*> errorSenders;
};

} // namespace

TEST_F(DemoWindow, ControlsShowTheCurrentRecordAndFollowTheNavigator)
{
    auto* naam = form->findChild<DBEdit*>("NaamDBEdit");
    auto* datum = form->findChild<DBEdit*>("DatumDBEdit");
    auto* bedrag = form->findChild<DBEdit*>("BedragDBEdit");
    auto* nav = form->findChild<DBNavigator*>("DBNavigator1");
    // The qualified call reads the text as the line edit holds it, past any text() of DBEdit
    // itself.
    EXPECT_EQ(naam->QLineEdit::text(), "Jansen");
    EXPECT_EQ(naam->maxLength(), 10);
    EXPECT_EQ(datum->text(), "01-02-2004");
    EXPECT_EQ(bedrag->QLineEdit::text(), "12,5");
    EXPECT_TRUE(form->ActiefDBCheckBox->isChecked());
    EXPECT_EQ(form->LandDBLookupComboBox->currentText(), "Nederland");
    EXPECT_FALSE(nav->button(DBNavigator::nbPrior)->isEnabled());

    int clicks = 0;
    // The comparison adds 1 for nbNext and 0 for any other button. The counter is captured by
    // reference, so the handler is valid only while this test body runs.
    nav->OnClick = [&](DBNavigator::NavigateBtn b) { clicks += b == DBNavigator::nbNext; };
    nav->button(DBNavigator::nbNext)->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form->RelatiesTabel->FieldByName("Kode")->AsInteger(), 20);
    EXPECT_EQ(naam->QLineEdit::text(), "Pietersen");
    EXPECT_EQ(form->findChild<DBText*>("NaamDBText")->text(), "Pietersen");
    EXPECT_TRUE(datum->isEmptyMask());
    EXPECT_FALSE(form->ActiefDBCheckBox->isChecked());
    EXPECT_EQ(form->LandDBLookupComboBox->currentText(), "Belgie");
    // The cursor already stands on the second of two records, so this checks that Next is disabled
    // at the end.
    nav->button(DBNavigator::nbLast)->click();
    EXPECT_FALSE(nav->button(DBNavigator::nbNext)->isEnabled());
    EXPECT_EQ(form->RegelsTabel->RecordCount(), 0); // the grid follows its master
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
    nav->button(DBNavigator::nbFirst)->click();
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 3);
}

TEST_F(DemoWindow, TypingEditsTheRecordAndLeavingWritesTheField)
{
    // The first key puts the table in Edit state, but the field keeps its old value until the
    // focus leaves. The 17 characters are cut to 10.
    typeInto(form->NaamDBEdit, "de Vries en zonen");
    EXPECT_EQ(form->RelatiesTabel->State(), DataSetState::Edit);
    EXPECT_EQ(form->NaamDBEdit->QLineEdit::text(), "de Vries e"); // the field's size
    EXPECT_EQ(form->RelatiesTabel->FieldByName("Naam")->AsString(), "Jansen");
    leave();
    EXPECT_EQ(form->RelatiesTabel->FieldByName("Naam")->AsString(), "de Vries e");

    struct Case {
        DBEdit* edit;
        QString typed;
        QString field;
        QString stored;
    } cases[] = {
        {form->KodeDBEdit, "3x4", "Kode", "34"},              // digits only
        {form->BedragDBEdit, "1234.56", "Bedrag", "1234,56"}, // "." becomes ","
        {form->DatumDBEdit, "15032005", "Datum", "15-03-2005"},
    };
    // The first case changes the key itself from 10 to 34, which is why the queries after Post
    // look for Kode 34.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        typeInto(c.edit, c.typed);
        leave();
        EXPECT_EQ(form->RelatiesTabel->FieldByName(c.field)->AsString(), c.stored);
    }
    EXPECT_TRUE(errors.isEmpty());
    // Until here the changes live only in the record buffer. Post writes the name, key, amount and
    // date together.
    form->RelatiesTabel->Post();
    EXPECT_EQ(db.SelectValue("SELECT Naam FROM DemoRel WHERE Kode = 34").toString(), "de Vries e");
    // Comparing as Money avoids an exact comparison of floating-point values: 1234,56 is 123456
    // cents.
    EXPECT_EQ(rix::sys::Money::fromDouble(
                  db.SelectValue("SELECT Bedrag FROM DemoRel WHERE Kode = 34").toDouble()),
              rix::sys::Money::fromCents(123456));
}

TEST_F(DemoWindow, TextSetByTheProgramReachesTheFieldWhileEditing)
{
    Table& t = *form->RelatiesTabel;
    // Text set by the program reaches the field only while the table is being edited or inserted
    // into. No focus change is needed then, unlike with typing.
    t.Edit();
    form->NaamDBEdit->setText("Smit");
    form->BedragDBEdit->setText("7,25");
    t.Post();
    EXPECT_EQ(db.SelectValue("SELECT Naam FROM DemoRel WHERE Kode = 10").toString(), "Smit");
    EXPECT_EQ(rix::sys::Money::fromDouble(
                  db.SelectValue("SELECT Bedrag FROM DemoRel WHERE Kode = 10").toDouble()),
              rix::sys::Money::fromCents(725));

    t.Insert();
    form->KodeDBEdit->setText("30");
    form->NaamDBEdit->setText("Bakker");
    form->DatumDBEdit->setText("15-03-2005");
    t.Post();
    EXPECT_EQ(db.SelectValue("SELECT Naam FROM DemoRel WHERE Kode = 30").toString(), "Bakker");
    // The edit takes the date as day-month-year, while the database holds it as year-month-day.
    EXPECT_EQ(db.SelectValue("SELECT Datum FROM DemoRel WHERE Kode = 30").toString(), "2005-03-15");

    // in browse the text is only shown: the record and the file keep the stored name
    ASSERT_TRUE(t.Locate("Kode", 20));
    form->NaamDBEdit->setText("");
    EXPECT_EQ(t.State(), DataSetState::Browse);
    // These two calls would bring out a change that had slipped into the record in spite of the
    // Browse state.
    t.CheckBrowseMode();
    t.Refresh();
    EXPECT_EQ(t.FieldByName("Naam")->AsString(), "Pietersen");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DemoWindow, MemoWritesItsTextWhenLeft)
{
    EXPECT_EQ(form->NaamDBMemo->toPlainText(), "Jansen");
    form->NaamDBMemo->setFocus();
    form->NaamDBMemo->selectAll();
    QTest::keyClicks(form->NaamDBMemo, "Smit");
    EXPECT_EQ(form->RelatiesTabel->State(), DataSetState::Edit);
    leave();
    EXPECT_EQ(form->RelatiesTabel->FieldByName("Naam")->AsString(), "Smit");
    // The edit is bound to the same field, so it shows the memo's text as soon as that is written.
    EXPECT_EQ(form->NaamDBEdit->QLineEdit::text(), "Smit");
    form->RelatiesTabel->Cancel();
    EXPECT_EQ(form->NaamDBMemo->toPlainText(), "Jansen");
}

// Adds nothing but a meta-object of its own. This lets its class name differ from QLineEdit's,
// although it still casts to QLineEdit.
class DerivedEdit : public QLineEdit
{
    Q_OBJECT
};

TEST(CapitalizeFirstChar, OnlyOneCharacterInAPlainEdit)
{
    QLineEdit edit;
    edit.setText("a");
    rix::ui::CapitalizeFirstChar(&edit);
    EXPECT_EQ(edit.text(), "A");
    // The cursor has to end up behind the letter, or the next typed character would land in front
    // of it.
    EXPECT_EQ(edit.cursorPosition(), 1);

    // Texts that are not exactly one character long stay as they are. "é1" is two characters,
    // though three bytes in UTF-8.
    for (const char* t : {"ab", "", "é1"}) {
        edit.setText(QString::fromUtf8(t));
        rix::ui::CapitalizeFirstChar(&edit);
        EXPECT_EQ(edit.text(), QString::fromUtf8(t));
    }
    // Derived classes and other controls are left alone.
    DerivedEdit derived;
    derived.setText("a");
    rix::ui::CapitalizeFirstChar(&derived);
    EXPECT_EQ(derived.text(), "a");
    QTextEdit memo;
    memo.setPlainText("a");
    rix::ui::CapitalizeFirstChar(&memo);
    EXPECT_EQ(memo.toPlainText(), "a");
    // A null pointer is accepted and ignored; the test passes if the call returns.
    rix::ui::CapitalizeFirstChar(nullptr);
}

TEST_F(DemoWindow, CapitalizeFirstCharKnowsTheDataAwareEdit)
{
    // The base class call puts the text in place without going through DBEdit's own setText.
    // DBEdit is itself a derived line edit, yet unlike DerivedEdit it does get the capital.
    form->NaamDBEdit->QLineEdit::setText("j");
    rix::ui::CapitalizeFirstChar(form->NaamDBEdit);
    EXPECT_EQ(form->NaamDBEdit->QLineEdit::text(), "J");
}

TEST_F(DemoWindow, WrongValuesGoToTheExceptionHandlerAndKeepTheField)
{
    typeInto(form->DatumDBEdit, "3102");
    leave();
    // A fatal check, because the lines below index the first element of both lists.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errorSenders[0], form->DatumDBEdit);
    EXPECT_EQ(form->RelatiesTabel->FieldByName("Datum")->AsString(), "01-02-2004");
    EXPECT_EQ(errors[0], "'31-02-2004' is geen geldige datum");
    EXPECT_EQ(form->DatumDBEdit->text(), "31-02-2004"); // the text stays for correction

    // Esc in the edit restores the field's value.
    form->DatumDBEdit->setFocus();
    // The digits typed earlier were logged too, so they are cleared to leave only the Escape.
    form->keys.clear();
    QTest::keyClick(form->DatumDBEdit, Qt::Key_Escape);
    EXPECT_EQ(form->keys, QList<int>{Qt::Key_Escape}); // the window saw it first and kept it
}

TEST_F(DemoWindow, WindowSeesKeysBeforeTheFocusedControl)
{
    form->KodeDBEdit->setFocus();
    QTest::keyClick(form->KodeDBEdit, Qt::Key_F3);
    QTest::keyClick(form->KodeDBEdit, Qt::Key_Insert);
    QTest::keyClick(form->KodeDBEdit, Qt::Key_Return);
    // The extra parentheses stop the macro from splitting the braced list at its commas.
    EXPECT_EQ(form->keys, (QList<int>{Qt::Key_F3, Qt::Key_Insert, Qt::Key_Return}));
    // Each key once, though an ignored key travels on to the parents.
    form->keys.clear();
    QTest::keyClick(form->KodeDBEdit, Qt::Key_F5);
    EXPECT_EQ(form->keys, QList<int>{Qt::Key_F5});
}

TEST_F(DemoWindow, WindowWithoutAFocusedControlSeesEveryKey)
{
    // Successive key events may share an address; each is still a key of its own.
    if (QWidget* f = QApplication::focusWidget())
        f->clearFocus();
    form->keys.clear();
    // F3 comes twice in a row to show that a real repeat is kept and not taken for a second
    // delivery of the same event.
    for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F3, Qt::Key_Insert})
        QTest::keyClick(form, Qt::Key(key));
    EXPECT_EQ(form->keys, (QList<int>{Qt::Key_F2, Qt::Key_F3, Qt::Key_F3, Qt::Key_Insert}));
}

TEST_F(DemoWindow, CheckBoxAndLookupStoreTheirValues)
{
    // A click stores its value at once; unlike typed text, it does not wait for the focus to
    // leave.
    form->ActiefDBCheckBox->click();
    EXPECT_EQ(form->RelatiesTabel->State(), DataSetState::Edit);
    EXPECT_EQ(form->RelatiesTabel->FieldByName("Actief")->AsString(), "N");
    form->ActiefDBCheckBox->click();
    EXPECT_EQ(form->RelatiesTabel->FieldByName("Actief")->AsString(), "J");
    // The radio group shows the same field and stores its value.
    EXPECT_EQ(form->ActiefDBRadioGroup->itemIndex(), 0);
    form->ActiefDBRadioGroup->button(1)->click();
    EXPECT_EQ(form->RelatiesTabel->FieldByName("Actief")->AsString(), "N");
    EXPECT_FALSE(form->ActiefDBCheckBox->isChecked());
    form->ActiefDBCheckBox->click();
    EXPECT_EQ(form->ActiefDBRadioGroup->itemIndex(), 0);
    EXPECT_EQ(form->ActiefDBComboBox->currentText(), "J");
    form->ActiefDBComboBox->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, so after setCurrentIndex the test has
    // to emit it itself.
    emit form->ActiefDBComboBox->activated(1);
    EXPECT_EQ(form->RelatiesTabel->FieldByName("Actief")->AsString(), "N");
    EXPECT_EQ(form->ActiefDBRadioGroup->itemIndex(), 1);

    auto* lookup = form->LandDBLookupComboBox;
    ASSERT_EQ(lookup->count(), 2);
    lookup->setCurrentIndex(1);
    emit lookup->activated(1);
    EXPECT_EQ(form->RelatiesTabel->FieldByName("LandKode")->AsInteger(), 2);
    // Cancel drops the changes to both fields: Actief returns to "J" and LandKode to 1.
    form->RelatiesTabel->Cancel();
    EXPECT_EQ(lookup->currentText(), "Nederland");
    EXPECT_TRUE(form->ActiefDBCheckBox->isChecked());
}

TEST_F(DemoWindow, LookupWhoseListFailedToLoadStillTakesAChoice)
{
    auto* lookup = form->LandDBLookupComboBox;
    Table kapot(&db, "DemoLand");
    kapot.Open();
    // Reading the list's further rows fails.
    kapot.OnCalcFields = [](DataSet&) { throw std::runtime_error("kapot"); };
    EXPECT_THROW(lookup->setListSource(&kapot), std::runtime_error);
    // Replaces the failing table before it goes out of scope at the end of the test. The count of
    // 2 below shows that no rows of the failed attempt stay behind.
    lookup->setListSource(form->LandenTabel);
    ASSERT_EQ(lookup->count(), 2);
    lookup->setCurrentIndex(1);
    emit lookup->activated(1);
    // This would fail if the interrupted load had left the control ignoring choices.
    EXPECT_EQ(form->RelatiesTabel->State(), DataSetState::Edit);
    EXPECT_EQ(form->RelatiesTabel->FieldByName("LandKode")->AsInteger(), 2);
}

TEST_F(DemoWindow, GridFollowsTheLinesAndColoursCells)
{
    DBGrid* grid = form->DBGrid1;
    QAbstractItemModel* m = grid->model();
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Rekeningnr");
    EXPECT_TRUE(grid->isColumnHidden(5));
    EXPECT_EQ(m->index(1, 3).data().toString(), "20");
    EXPECT_EQ(m->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), Teal);
    EXPECT_FALSE(m->index(0, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(m->index(1, 4).data(Qt::CheckStateRole).toInt(), Qt::Checked);

    grid->setFocus();
    // The grid has no separate position: moving its cursor row moves the table, and the check
    // after Last shows the reverse.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(form->RegelsTabel->FieldByName("Regel")->AsInteger(), 2);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(form->RegelsTabel->FieldByName("Regel")->AsInteger(), 1);
    // The cursor row follows a move of the dataset made elsewhere.
    form->RegelsTabel->Last();
    EXPECT_EQ(grid->currentIndex().row(), 2);
}

TEST_F(DemoWindow, ColumnEnterSkipsColumnsThatDoNotApply)
{
    DBGrid* grid = form->DBGrid1;
    grid->setFocus();
    grid->SetSelectedIndex(0);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->SelectedIndex(), 1); // ledger line: the account applies
    QTest::keyClick(grid, Qt::Key_Down);
    // Puts the start back at column 0 on the debtor line, so that the next Right enters column 1
    // from the left.
    grid->SetSelectedIndex(0);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->SelectedIndex(), 2); // debtor line: skipped forwards
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(grid->SelectedIndex(), 0); // and backwards
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(grid->SelectedIndex(), 2);
    // The view's own current cell has to agree with SelectedIndex after the redirected move.
    EXPECT_EQ(grid->currentIndex().column(), 2);
}

TEST_F(DemoWindow, GridEditingKeysAndCheckBoxColumn)
{
    DBGrid* grid = form->DBGrid1;
    grid->setFocus();
    grid->SetSelectedIndex(3);
    // Editing off: typing changes nothing.
    QTest::keyClicks(grid, "5");
    EXPECT_EQ(form->RegelsTabel->State(), DataSetState::Browse);

    grid->setEditing(true);
    // The first key opens the in-place editor. The "." stays in its text and is read as a decimal
    // point on Return, which gives 725 cents.
    QTest::keyClicks(grid, "7.25"); // a "." that cannot separate thousands: the decimal point
    ASSERT_TRUE(grid->EditorMode());
    EXPECT_EQ(grid->InplaceEditor()->text(), "7.25");
    EXPECT_EQ(form->RegelsTabel->State(), DataSetState::Edit);
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return);
    EXPECT_FALSE(grid->EditorMode());
    // Return stores the amount in the field only; the line itself is posted later, by the Down
    // key.
    EXPECT_EQ(form->RegelsTabel->FieldByName("Bedrag")->AsCurrency(),
              rix::sys::Money::fromCents(725));

    // The check-box column toggles its J/N value.
    EXPECT_TRUE(
        grid->model()->setData(grid->model()->index(0, 4), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(form->RegelsTabel->FieldByName("Betaald")->AsString(), "J");
    // Read-only column: no editor.
    grid->SetSelectedIndex(0);
    QTest::keyClicks(grid, "9");
    EXPECT_FALSE(grid->EditorMode());

    // F2 reaches the screen first, which opens its search.
    QTest::keyClick(grid, Qt::Key_F2);
    // The path runs from OnKeyDown through EditButtonClick to OnEditButtonClick, even though the
    // selected column 0 has no ellipsis button.
    EXPECT_EQ(form->zoekenGeklikt, 1);

    // Down posts the line; Ctrl+Del asks, then deletes.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(db.SelectValue("SELECT Betaald FROM DemoRegel WHERE Regel = 1").toString(), "J");
    TestResponder responder;
    // The answers are used in order: Cancel for the first Ctrl+Del, which leaves three lines, and
    // OK for the second, which leaves two.
    responder.answer(Button::Cancel, "verwijderen").answer(Button::OK, "verwijderen");
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(form->RegelsTabel->RecordCount(), 3);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(form->RegelsTabel->RecordCount(), 2);
    EXPECT_EQ(grid->model()->rowCount(), 2);
}

TEST_F(DemoWindow, DownOnTheLastLineAppendsOneNewLine)
{
    DBGrid* grid = form->DBGrid1;
    grid->setEditing(true);
    grid->setFocus();
    form->RegelsTabel->Last();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(form->RegelsTabel->State(), DataSetState::Insert);
    // The new line is shown as a fourth row, index 3, before anything is posted.
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    QTest::keyClick(grid, Qt::Key_Down); // an untouched new line stays the only new one
    EXPECT_EQ(grid->model()->rowCount(), 4);
    // FormKeyDown swallows Escape only for a DBEdit, so here it reaches the grid, which drops the
    // new line.
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(form->RegelsTabel->State(), DataSetState::Browse);
    EXPECT_EQ(grid->model()->rowCount(), 3);
}

#include "test_demo.moc"
