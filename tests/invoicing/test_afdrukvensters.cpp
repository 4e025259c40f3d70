// The slip selection, the order lists' range check and the orders-to-invoices grid, each once
// through their components.
#include "fixture.h"
#include "invoicing/afdbest.h"
#include "invoicing/afdpakb.h"
#include "invoicing/ordfakt.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"
#include "support/printcapture.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using rix::test::typ;
using rix::ui::Button;

using AfdrukVensters = FactureringTest;

// Printing has a lasting effect besides the paper: the orders whose slips were printed move from
// status 1 to status 2, which is what the queries at the end look for.
TEST_F(AfdrukVensters, TheSlipFormPrintsTheNewSlipsOfItsDate)
{
    seed->debiteur(1200, QStringLiteral("Jansen BV"))
        .artikel(10, QStringLiteral("Kratje bier"), 12.50)
        .order(1, 1200, {{"Afleverdatum", vandaag}, {"Status", 1}})
        .regel(10, 2, 12.50);
    // Same status as order 1 but dated tomorrow, so the date alone keeps it out of the print.
    seed->order(2, 1200, {{"Afleverdatum", vandaag.addDays(1)}, {"Status", 1}}).regel(10, 1, 12.50);
    rix::test::PrintCapture prints;
    auto* f = new TFormPakbon;
    f->show();
    QApplication::setActiveWindow(f);
    // The form opens on the date choice with today filled in; the two radio buttons enable either
    // the date or the number range, not both.
    EXPECT_EQ(f->DatumMaskEdit->date(), vandaag);
    EXPECT_FALSE(f->VanEdit->isEnabled());
    f->RadioButton2->setChecked(true);
    EXPECT_FALSE(f->DatumMaskEdit->isEnabled());
    EXPECT_TRUE(f->VanEdit->isEnabled());
    // Back to the date choice, since the print below must select by date.
    f->RadioButton1->setChecked(true);
    f->PrintRadioButton->setChecked(true);
    f->AfdrukBitBtn->click();
    ASSERT_EQ(prints.jobs().size(), 1);
    EXPECT_EQ(
        db().SelectValue(QStringLiteral("SELECT Status FROM facthfd WHERE Nummer = 1")).toInt(), 2);
    EXPECT_EQ(
        db().SelectValue(QStringLiteral("SELECT Status FROM facthfd WHERE Nummer = 2")).toInt(), 1);
    f->close();
}

// Lower bound 200 and upper bound 100: the message on leaving either field, the focus stays.
TEST_F(AfdrukVensters, TheOrderListRefusesABoundBelowTheOther)
{
    rix::ui::TestResponder responder;
    auto* f = new TFormBestellijstDebiteur;
    f->show();
    QApplication::setActiveWindow(f);
    typ(f->VanafEdit, QStringLiteral("200"));
    typ(f->TotEdit, QStringLiteral("100"));
    // The answer has to be ready before the focus moves, because leaving TotEdit is what triggers
    // the check and its message.
    responder.answer(Button::OK, QStringLiteral("\"t/m\" mag niet kleiner zijn"));
    f->VanafEdit->setFocus();
    EXPECT_TRUE(f->TotEdit->hasFocus());
    // An empty upper bound cannot conflict with 200, so the range is valid again before the form
    // closes.
    f->TotEdit->clear();
    f->close();
}

// A status set from 2 to 3 is saved on closing, also when its row was not left.
TEST_F(AfdrukVensters, TheOrdersToInvoicesGridSavesAPendingStatusOnClosing)
{
    seed->debiteur(1200, QStringLiteral("Jansen BV"));
    seed->order(1, 1200, {{"Status", 1}});
    seed->order(2, 1200, {{"Status", 2}, {"PakbonNummer", 2}});
    seed->order(3, 1200, {{"Status", 2}, {"PakbonNummer", 3}});
    auto* f = new TOrdersFacturenForm;
    f->show();
    QApplication::setActiveWindow(f);
    // Order 1 still has status 1 and is not offered; orders 2 and 3 are.
    EXPECT_EQ(f->OrdersTabel->RecordCount(), 2);
    f->OrdersTabel->First();
    f->OrdersTabel->Edit();
    // There is deliberately no Post after this: the row is still in edit state when the close
    // button is clicked.
    f->OrdersTabel->FieldByName(QStringLiteral("Status"))->SetAsInteger(3);
    f->AfsluitenBitBtn->click();
    // Completes the deferred deletion of the closed form before the stored statuses are read.
    rix::ui::flushDeletes();
    EXPECT_EQ(
        db().SelectValue(QStringLiteral("SELECT Status FROM facthfd WHERE Nummer = 2")).toInt(), 3);
    // Order 3 was in the same grid but not edited, so it keeps its status.
    EXPECT_EQ(
        db().SelectValue(QStringLiteral("SELECT Status FROM facthfd WHERE Nummer = 3")).toInt(), 2);
}
