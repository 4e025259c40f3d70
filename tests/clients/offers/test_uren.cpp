// Hours per employee and the hours query driven through their windows.
#include "clients/offers/ondupwrk.h"
#include "clients/offers/ovruren.h"
#include "clients/offers/urendm.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"
#include "support/typen.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using rix::test::typ;
using rix::ui::Button;

// Gives the hours windows two employees with one row each on order 5: Piet (12) with 2.5 hours on
// 8 June and Anna (3) with 4 hours on 9 June. The counts and sums in the tests follow from these
// rows.
class UrenTest : public HostrelTest
{
protected:
    void SetUp() override
    {
        HostrelTest::SetUp();
        seed->rij("wrknemer", {{"Kode", 3}, {"Naam", "Anna"}})
            .rij("wrknemer", {{"Kode", 12}, {"Naam", "Piet"}})
            .rij("uursoort", {{"Kode", 1}, {"Omschrijving", "Zagen"}, {"Tarief", 40.0}})
            .hostrelOrder(5, 1200, {{"DebiteurNaam", "Jansen BV"}, {"BestemdVoor", "Keuken"}});
        // No Regel is given, so the engine numbers these rows itself; a test below counts on new
        // rows getting a number above 2.
        seed->rij("urenadm", {{"Nummer", 5},
                              {"UrenSoort", 1},
                              {"Mannummer", 12},
                              {"Datum", QDate(2026, 6, 8)},
                              {"Uren", 2.5}})
            .rij("urenadm", {{"Nummer", 5},
                             {"UrenSoort", 1},
                             {"Mannummer", 3},
                             {"Datum", QDate(2026, 6, 9)},
                             {"Uren", 4.0}});
        // The windows work on this global data module, so it has to exist before a test creates
        // one.
        UrenDataModule = new TUrenDataModule;
    }
    void TearDown() override
    {
        // Windows still waiting to be deleted go first, while the data module they use still
        // exists; the base fixture is taken down last.
        rix::ui::flushDeletes();
        delete UrenDataModule;
        UrenDataModule = nullptr;
        HostrelTest::TearDown();
    }
    // The windows and the tests share this one table, so a test sees and edits exactly the rows
    // the window shows.
    rix::db::Table* uren() { return UrenDataModule->TableUren; }
};

TEST_F(UrenTest, AnEmployeesNewRowsAreSavedTogetherWithTheLookedUpColumns)
{
    auto* f = new TOnderhoudUrenPerWerknemerForm;
    f->show();
    QApplication::setActiveWindow(f);
    typ(f->WerknemerEdit, QStringLiteral("12"));
    EXPECT_EQ(f->NaamLabel->text(), "Piet");
    ASSERT_EQ(uren()->RecordCount(), 1);
    // These columns are not in urenadm: they are looked up through the order number and the kind
    // of hours.
    EXPECT_EQ(uren()->FieldByName("OrderOmschrijving")->AsString(), "Jansen BV");
    EXPECT_EQ(uren()->FieldByName("OrderBestemdVoor")->AsString(), "Keuken");
    EXPECT_EQ(uren()->FieldByName("Uuromschrijving")->AsString(), "Zagen");
    EXPECT_EQ(uren()->FieldByName("UurTarief")->DisplayText(), "40,00");

    f->WijzigenBitbtn->click();
    ASSERT_TRUE(f->Bewerken());
    // The employee is fixed while editing, as the new rows take their Mannummer from it.
    EXPECT_FALSE(f->WerknemerEdit->isEnabled());
    uren()->Append();
    EXPECT_EQ(uren()->FieldByName("Mannummer")->AsInteger(), 12);
    EXPECT_EQ(uren()->FieldByName("Datum")->AsDate(), vandaag);
    uren()->FieldByName("Nummer")->SetAsInteger(5);
    uren()->FieldByName("UrenSoort")->SetAsInteger(1);
    uren()->FieldByName("Uren")->SetAsFloat(3);
    uren()->Post();
    // This second row is deliberately not posted; the save has to include the row still being
    // edited.
    uren()->Append();
    uren()->FieldByName("Nummer")->SetAsInteger(5);
    uren()->FieldByName("Uren")->SetAsFloat(1);
    EXPECT_EQ(seed->aantal("urenadm"), 2); // held in memory until saved

    f->OpslaanBitBtn->click();
    EXPECT_FALSE(f->Bewerken());
    EXPECT_EQ(seed->aantal("urenadm"), 4);
    // the engine numbered the new rows after the highest
    EXPECT_EQ(db().SelectValue("SELECT COUNT(*) AS n FROM urenadm WHERE Mannummer = 12 AND "
                               "Regel > 2")
                  .toInt(),
              2);
    // Piet's first row and the two new ones; Anna's row is in the table but not in this view.
    EXPECT_EQ(uren()->RecordCount(), 3);
    delete f;
}

TEST_F(UrenTest, AFailedSaveShowsWhyAndKeepsTheRows)
{
    auto* f = new TOnderhoudUrenPerWerknemerForm;
    typ(f->WerknemerEdit, QStringLiteral("3"));
    f->WijzigenBitbtn->click();
    uren()->Append();
    uren()->FieldByName("Nummer")->SetAsInteger(5);
    uren()->FieldByName("Uren")->SetAsFloat(6);
    uren()->Post();

    // With the table renamed the save cannot succeed, while the rows entered stay in memory.
    db().Execute("ALTER TABLE urenadm RENAME TO urenweg");
    {
        rix::ui::TestResponder responder;
        // The failed save shows a message box that has to be answered. The second save below
        // happens outside this block, as it should show none.
        responder.answer(Button::OK);
        f->OpslaanBitBtn->click();
    }
    db().Execute("ALTER TABLE urenweg RENAME TO urenadm");
    // After the failure the window is still in edit mode with its changes pending, so the user can
    // simply save again.
    EXPECT_TRUE(f->Bewerken());
    EXPECT_EQ(seed->aantal("urenadm"), 2);
    EXPECT_TRUE(uren()->UpdatesPending());

    f->OpslaanBitBtn->click();
    EXPECT_FALSE(f->Bewerken());
    // Anna's 4 hours from the seed plus the 6 entered here: the second save wrote the kept row
    // once.
    EXPECT_EQ(db().SelectValue("SELECT SUM(Uren) AS s FROM urenadm WHERE Mannummer = 3").toDouble(),
              10.0);
    delete f;
}

TEST_F(UrenTest, AnUnknownEmployeeShowsNoRowsAndCancelWritesNothing)
{
    auto* f = new TOnderhoudUrenPerWerknemerForm;
    // No employee has this number, so the name stays empty and there is nothing to edit.
    typ(f->WerknemerEdit, QStringLiteral("99"));
    EXPECT_TRUE(f->NaamLabel->text().isEmpty());
    EXPECT_EQ(uren()->RecordCount(), 0);
    EXPECT_FALSE(f->UrenDBGrid->isEnabled());
    EXPECT_FALSE(f->WijzigenBitbtn->isEnabled());
    EXPECT_TRUE(f->InvoegenBitBtn->isHidden());
    EXPECT_TRUE(f->VerwijderenBitBtn->isHidden());

    typ(f->WerknemerEdit, QStringLiteral("12"));
    EXPECT_TRUE(f->UrenDBGrid->isEnabled());
    f->WijzigenBitbtn->click();
    uren()->Append();
    uren()->FieldByName("Uren")->SetAsFloat(9);
    uren()->Post();
    // The new row was posted, but only to memory. Cancelling drops it, so the database keeps its 2
    // rows and the view shows Piet's one again.
    f->AnnulerenBitBtn->click();
    EXPECT_EQ(seed->aantal("urenadm"), 2);
    EXPECT_EQ(uren()->RecordCount(), 1);
    delete f;
}

TEST_F(UrenTest, TheQueryProposesLastWeekAndFiltersByKind)
{
    // Set before the window is made, because that is when it proposes the period. From Wednesday
    // 17 June the previous full week is Monday 8 to Sunday 14 June, which holds both seeded rows.
    rix::sys::FixedClock woensdag(QDate(2026, 6, 17));
    auto* f = new TUrenRaadplegenForm;
    EXPECT_EQ(f->VanDatePicker->date(), QDate(2026, 6, 8));
    EXPECT_EQ(f->TotDatePicker->date(), QDate(2026, 6, 14));
    EXPECT_TRUE(f->OrdernummerRadioButton->isChecked());
    EXPECT_EQ(f->WerknemerComboBox->count(), 2);
    EXPECT_EQ(uren()->RecordCount(), 2);
    EXPECT_FALSE(f->WerknemerComboBox->isEnabled());

    f->WerknemerRadioButton->setChecked(true);
    EXPECT_TRUE(f->WerknemerComboBox->isEnabled());
    EXPECT_FALSE(f->OrderEdit->isEnabled());
    // Typed in lower case: the name is matched without regard to case.
    f->WerknemerComboBox->setEditText(QStringLiteral("piet"));
    ASSERT_EQ(uren()->RecordCount(), 1);
    EXPECT_EQ(uren()->FieldByName("ManNaam")->AsString(), "Piet");

    f->DatumRadioButton->setChecked(true);
    f->AflopendRadioButton->setChecked(true);
    // Both rows are back although "piet" is still in the box: a filter that does not belong to the
    // chosen kind is ignored.
    ASSERT_EQ(uren()->RecordCount(), 2);
    EXPECT_EQ(uren()->FieldByName("Mannummer")->AsInteger(), 3); // 9 June first
    // The start date itself is included: Anna's row of 9 June stays and Piet's of 8 June drops
    // out.
    f->VanDatePicker->setDate(QDate(2026, 6, 9));
    EXPECT_EQ(uren()->RecordCount(), 1);

    // In this kind the filters work together: order 5, the name still in the box and the period.
    // Clearing the name leaves order 5 from 9 June, which is Anna's row.
    f->VrijRadioButton->setChecked(true);
    EXPECT_FALSE(f->SorteerGroupBox->isEnabled());
    f->OrderEdit->setText(QStringLiteral("5"));
    EXPECT_EQ(uren()->RecordCount(), 0); // Piet, from 9 June: none
    f->WerknemerComboBox->setEditText(QString());
    EXPECT_EQ(uren()->RecordCount(), 1);
    delete f;
}
