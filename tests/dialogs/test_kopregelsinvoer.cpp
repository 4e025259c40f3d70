// The header-and-lines entry frame driven offscreen through a small form over one table whose
// edits wait in a change set, as the entry forms' bookings do.
#include "dialogs/kopregelsinvoer.h"

#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "support/testresponder.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace rix::db;
using rix::ui::Button;

namespace
{

// The smallest form that can stand on the frame. The frame's buttons and keys end up in the Click
// overrides below, which switch the mode and move the table along with it; the public counters
// record the calls that leave no trace in the table.
class TProefInvoerForm : public TKopRegelsInvoerForm
{
public:
    explicit TProefInvoerForm(Table& boekingen)
        : TKopRegelsInvoerForm(instelling(), nullptr), boekingen_(boekingen)
    {
        ds_ = new rix::ui::DataSource(&boekingen_, this);
        auto* layout = new QVBoxLayout(this);
        NummerEdit = new QLineEdit(this);
        NummerEdit->setObjectName(QStringLiteral("NummerEdit"));
        layout->addWidget(NummerEdit);
        layout->addWidget(maakNavigator(ds_));
        DataPanel = new QWidget(this);
        auto* data = new QVBoxLayout(DataPanel);
        OmschrijvingDBEdit = new rix::ui::DBEdit(DataPanel);
        OmschrijvingDBEdit->setObjectName(QStringLiteral("OmschrijvingDBEdit"));
        OmschrijvingDBEdit->setDataSource(ds_);
        OmschrijvingDBEdit->setDataField(QStringLiteral("Omschrijving"));
        data->addWidget(OmschrijvingDBEdit);
        Grid = new rix::ui::DBGrid(DataPanel);
        Grid->setDataSource(ds_);
        Grid->setColumns({{QStringLiteral("Nummer"), QStringLiteral("Nr"), 40},
                          {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"), 200}});
        data->addWidget(Grid);
        layout->addWidget(DataPanel);
        layout->addLayout(maakKnoppen());
        // Hands the frame the grid and the panel that must follow the mode: both are editable only
        // during new or change.
        zetBewerkDelen(Grid, {DataPanel});
        // Each hook only counts, so a test can tell one exit or entry from two, or from none.
        bijVerlaten(NummerEdit, [this] { ++NummerVerlaten; });
        bijBinnenkomen(OmschrijvingDBEdit, [this] { ++OmschrijvingBinnen; });
        bijBinnenkomen(Grid, [this] { ++GridBinnen; });
        bijVerlaten(Grid, [this] { ++GridVerlaten; });
        // The first argument is insert mode, the second change mode; both false is browse, the
        // state in which every test receives the form.
        zetModus(false, false);
    }

    // Static because the constructor calls it for the base class argument, before this object's
    // own members exist.
    static rix::dialogs::KopRegelsInstelling instelling()
    {
        rix::dialogs::KopRegelsInstelling i;
        i.caption = QStringLiteral("Proef");
        i.zoekenNaam = "ZoekenBitBtn";
        return i;
    }

    QLineEdit* NummerEdit;
    QWidget* DataPanel;
    rix::ui::DBEdit* OmschrijvingDBEdit;
    rix::ui::DBGrid* Grid;
    int NummerVerlaten = 0;
    int OmschrijvingBinnen = 0;
    int GridBinnen = 0;
    int GridVerlaten = 0;
    int Gezocht = 0;
    using TKopRegelsInvoerForm::bewerken;
    using TKopRegelsInvoerForm::invoegModus;
    using TKopRegelsInvoerForm::wijzigModus;

    void VerwijderenBitBtnClick() override
    {
        // With cached updates on, Delete reaches only the change set; ApplyUpdates carries it to
        // the database.
        boekingen_.Delete();
        boekingen_.ApplyUpdates();
    }
    void OpslaanBitBtnClick() override
    {
        // The order matters: text still in the data controls goes to the record first, then the
        // open record is settled into the change set, and only then is the set applied. Applied
        // earlier, the set would lack the record still being edited.
        ds_->UpdateRecord();
        boekingen_.CheckBrowseMode();
        boekingen_.ApplyUpdates();
        zetModus(false, false);
    }
    void AnnulerenBitBtnClick() override
    {
        // Two levels are undone: Cancel drops the record still open, CancelUpdates drops what was
        // already posted into the change set. With Cancel alone, a posted edit would survive.
        boekingen_.Cancel();
        boekingen_.CancelUpdates();
        zetModus(false, false);
    }
    void AfsluitenBitBtnClick() override { close(); }

protected:
    void NieuwClick() override
    {
        zetModus(true, false);
        boekingen_.Append();
        // 99 lies outside the seeded numbers 1 to 3, so it breaks no key and a test can look for
        // exactly this record.
        boekingen_.FieldByName(QStringLiteral("Nummer"))->SetAsInteger(99);
    }
    void WijzigenClick() override
    {
        zetModus(false, true);
        boekingen_.Edit();
    }
    void ZoekenClick() override { ++Gezocht; }

private:
    // Not owned: the fixture's table must outlive the form.
    Table& boekingen_;
    rix::ui::DataSource* ds_;
};

class KopRegelsInvoerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The definition must be in the catalogue before CreateTable, which is given only the
        // name.
        Catalogue::add(TableDef{"Kopregtest",
                                {intField("Nummer", true), textField("Omschrijving", 30)},
                                {"Nummer"},
                                {}});
        db_ = std::make_unique<Database>(QStringLiteral("Rix"));
        db_->SetPath(folder_.path());
        db_->Open();
        db_->CreateTable(QStringLiteral("Kopregtest"));
        for (int n : {1, 2, 3})
            db_->Execute(
                QStringLiteral("INSERT INTO Kopregtest (Nummer, Omschrijving) VALUES (?, ?)"),
                {n, QStringLiteral("Boeking %1").arg(n)});
        tabel_ = std::make_unique<Table>(db_.get(), QStringLiteral("Kopregtest"));
        // From here on, edits through this table wait in the change set, while the seeded rows
        // above went straight into the database.
        tabel_->SetCachedUpdates(true);
        tabel_->Open();
        form_ = std::make_unique<TProefInvoerForm>(*tabel_);
    }
    void TearDown() override
    {
        // Taken down against the direction of use: the form refers to the table and the table to
        // the database, so neither may go before its user.
        form_.reset();
        tabel_.reset();
        db_->Close();
        Catalogue::remove(QStringLiteral("Kopregtest"));
    }

    // Sends only the press, straight to the widget and handled before the call returns, so its
    // effect can be checked on the next line.
    void toets(QWidget* w, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    // Qt gives the keyboard focus only inside the active window, hence the show, the activation
    // and the event rounds. A failed ASSERT leaves this helper only; the calling test runs on.
    void focus(QWidget* w)
    {
        if (!form_->isVisible())
            form_->show();
        form_->activateWindow();
        QApplication::processEvents();
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
    }
    // Asks the database by SQL instead of the table, so edits waiting in the change set stay out
    // of sight. An unknown number gives an empty string.
    QString opgeslagen(int nummer)
    {
        return db_
            ->SelectValue(QStringLiteral("SELECT Omschrijving FROM Kopregtest "
                                         "WHERE Nummer = ?"),
                          {nummer})
            .toString();
    }
    // The name must match the button's object name exactly: findChild gives null otherwise, and
    // the tests use the result unchecked.
    QPushButton* knop(const char* naam)
    {
        return form_->findChild<QPushButton*>(QLatin1String(naam));
    }

    rix::test::TempFolder folder_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<Table> tabel_;
    std::unique_ptr<TProefInvoerForm> form_;
};

TEST_F(KopRegelsInvoerTest, EachModeEnablesItsButtonsAndTheEditingParts)
{
    struct Geval {
        const char* naam;
        const char* knop; // clicked from browse; null: browse itself
        bool invoeg, wijzig;
    } gevallen[] = {
        {"browse", nullptr, false, false},
        {"new", "NieuwBitBtn", true, false},
        {"change", "WijzigenBitBtn", false, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        if (g.knop)
            knop(g.knop)->click();
        // New and change enable the same controls; only the two mode flags tell them apart.
        const bool bezig = g.invoeg || g.wijzig;
        EXPECT_EQ(form_->invoegModus(), g.invoeg);
        EXPECT_EQ(form_->wijzigModus(), g.wijzig);
        for (const char* n : {"ZoekenBitBtn", "NieuwBitBtn", "WijzigenBitBtn", "VerwijderenBitBtn",
                              "AfsluitenBitBtn"})
            EXPECT_EQ(knop(n)->isEnabled(), !bezig) << n;
        for (const char* n : {"OpslaanBitBtn", "AnnulerenBitBtn"})
            EXPECT_EQ(knop(n)->isEnabled(), bezig) << n;
        EXPECT_EQ(form_->DBNavigator1->isEnabled(), !bezig);
        EXPECT_EQ(form_->DataPanel->isEnabled(), bezig);
        EXPECT_EQ(form_->Grid->editing(), bezig);
        EXPECT_EQ(form_->FormCloseQuery(), !bezig) << "closing only in browse";
        // Back to browse, because the next case clicks a button that is enabled only there.
        if (bezig)
            knop("AnnulerenBitBtn")->click();
    }
    EXPECT_FALSE(form_->bewerken());
}

TEST_F(KopRegelsInvoerTest, CancelRestoresTheChangeSetAndSaveAppliesIt)
{
    tabel_->First();
    knop("WijzigenBitBtn")->click();
    tabel_->FieldByName(QStringLiteral("Omschrijving"))->SetAsString(QStringLiteral("Gewijzigd"));
    tabel_->Post(); // into the change set: read back, not stored
    EXPECT_EQ(tabel_->FieldByName(QStringLiteral("Omschrijving"))->AsString(),
              QStringLiteral("Gewijzigd"));
    EXPECT_EQ(opgeslagen(1), QStringLiteral("Boeking 1"));
    knop("AnnulerenBitBtn")->click();
    EXPECT_FALSE(form_->bewerken());
    EXPECT_EQ(tabel_->FieldByName(QStringLiteral("Omschrijving"))->AsString(),
              QStringLiteral("Boeking 1"));
    EXPECT_EQ(opgeslagen(1), QStringLiteral("Boeking 1"));

    // This time the new record is never posted, so cancelling has to drop an open insert: the
    // count stays 3 and number 99 is not stored.
    knop("NieuwBitBtn")->click();
    tabel_->FieldByName(QStringLiteral("Omschrijving"))->SetAsString(QStringLiteral("Nieuw"));
    knop("AnnulerenBitBtn")->click();
    EXPECT_EQ(tabel_->RecordCount(), 3);
    EXPECT_TRUE(opgeslagen(99).isEmpty());

    knop("NieuwBitBtn")->click();
    tabel_->FieldByName(QStringLiteral("Omschrijving"))->SetAsString(QStringLiteral("Nieuw"));
    // The record is still open here too; saving must post it as well as apply it.
    knop("OpslaanBitBtn")->click();
    EXPECT_FALSE(form_->bewerken());
    EXPECT_EQ(opgeslagen(99), QStringLiteral("Nieuw"));
}

TEST_F(KopRegelsInvoerTest, KeysFollowTheMode)
{
    rix::ui::TestResponder responder;
    focus(form_->NummerEdit);
    tabel_->First();
    toets(form_->NummerEdit, Qt::Key_Down);
    EXPECT_EQ(tabel_->FieldByName(QStringLiteral("Nummer"))->AsInteger(), 2);
    toets(form_->NummerEdit, Qt::Key_Up);
    EXPECT_EQ(tabel_->FieldByName(QStringLiteral("Nummer"))->AsInteger(), 1);
    toets(form_->NummerEdit, Qt::Key_F2);
    EXPECT_EQ(form_->Gezocht, 1);

    toets(form_->NummerEdit, Qt::Key_Insert);
    EXPECT_TRUE(form_->invoegModus());
    // editing: no search, no browsing, and Esc asks first
    toets(form_->NummerEdit, Qt::Key_F2);
    EXPECT_EQ(form_->Gezocht, 1);
    // The answer is set before the key, because the question is put and answered while the key is
    // being handled.
    responder.answer(Button::No, "annuleren");
    toets(form_->NummerEdit, Qt::Key_Escape);
    EXPECT_TRUE(form_->invoegModus());
    responder.answer(Button::Yes, "annuleren");
    toets(form_->NummerEdit, Qt::Key_Escape);
    EXPECT_FALSE(form_->bewerken());
    EXPECT_EQ(tabel_->RecordCount(), 3);

    // Enter in browse starts a change, without a question.
    toets(form_->NummerEdit, Qt::Key_Return);
    EXPECT_TRUE(form_->wijzigModus());
    // Two texts for the two Esc presses: the first was answered No and left insert mode standing,
    // the second Yes. No other key asked anything.
    EXPECT_EQ(responder.texts(),
              QStringList(2, QStringLiteral("Wilt u de door u gemaakte wijzigingen annuleren ?")));
}

TEST_F(KopRegelsInvoerTest, FocusStepsRunOnARealFocusChangeOnly)
{
    // In browse the data panel is disabled, and a disabled edit cannot take the focus.
    knop("WijzigenBitBtn")->click();
    focus(form_->NummerEdit);
    EXPECT_EQ(form_->NummerVerlaten, 0);
    focus(form_->OmschrijvingDBEdit);
    EXPECT_EQ(form_->NummerVerlaten, 1);
    EXPECT_EQ(form_->OmschrijvingBinnen, 1);

    // a message or the calendar taking the focus for a while is no exit
    focus(form_->NummerEdit);
    EXPECT_EQ(form_->NummerVerlaten, 1);
    // The events are sent by hand and the real focus stays put, so the reason is the only
    // difference: losing the active window leaves the count at 1, Tab brings it to 2.
    QFocusEvent weg(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(form_->NummerEdit, &weg);
    EXPECT_EQ(form_->NummerVerlaten, 1);
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(form_->NummerEdit, &tab);
    EXPECT_EQ(form_->NummerVerlaten, 2);
}

TEST_F(KopRegelsInvoerTest, TheGridAndItsCellEditorAreOneControl)
{
    knop("WijzigenBitBtn")->click();
    focus(form_->Grid);
    EXPECT_EQ(form_->GridBinnen, 1);
    // Column 1 is Omschrijving, counted from 0.
    form_->Grid->SetSelectedIndex(1);
    toets(form_->Grid, Qt::Key_Return); // opens the cell
    ASSERT_TRUE(form_->Grid->InplaceEditor());
    // Gives focus changes still waiting in the event queue their turn before the counters are
    // read.
    QApplication::processEvents();
    EXPECT_EQ(form_->GridVerlaten, 0) << "into its own cell editor is no exit";
    toets(form_->Grid->InplaceEditor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(form_->Grid->InplaceEditor());
    EXPECT_EQ(form_->GridBinnen, 1) << "back from its cell editor is no entry";
    // The first real departure: one exit in all, although the focus went into the cell editor and
    // back in between.
    focus(form_->NummerEdit);
    EXPECT_EQ(form_->GridVerlaten, 1);
}

} // namespace
