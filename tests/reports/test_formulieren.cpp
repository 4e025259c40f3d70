// The trial balance selection and the ledger consultation driven offscreen: defaults, range
// messages and their focus, a run as preview and as print, account stepping and totals.
#include "fixture.h"
#include "masterdata/masterdata.h"
#include "platform/report/preview.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"
#include "reports/afdgbk.h"
#include "reports/afdkplrek.h"
#include "reports/afdsaldi.h"
#include "reports/rplggbm.h"
#include "support/printcapture.h"
#include "support/testresponder.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace rix::reports;
using namespace rix::dialogs;
using rix::ui::Button;

// Seeds three accounts and four mutations, from which the tests below derive their defaults and
// totals. The braces after each amount hold journal, financial year and period. Taken together,
// 1100 stands at 10,00 debit less 4,00 credit, so 6,00 debit, 1200 at 20,50 debit and 8000 at
// 30,50 credit. A changed row shifts expectations in more than one test.
class FormulierTest : public RapportTest
{
protected:
    void SetUp() override
    {
        RapportTest::SetUp();
        seed->grootboek("1100", "Kas").grootboek("1200", "Bank").grootboek("8000", "Omzet");
        mut("1100", QDate(2025, 12, 30), "D", 10, {10, 2025, 12});
        mut("1200", QDate(2026, 1, 4), "D", 20.5, {11, 2026, 1});
        mut("8000", QDate(2026, 2, 3), "C", 30.5, {10, 2026, 2});
        mut("1100", QDate(2026, 2, 5), "C", 4, {10, 2026, 2});
    }
};

TEST_F(FormulierTest, TrialBalanceDefaultsChecksAndRunsAsPreviewAndPrint)
{
    auto* f = new TAfdrukkenSaldibalansForm;
    f->show();
    QApplication::setActiveWindow(f);
    EXPECT_EQ(f->windowTitle(), "Afdrukken saldibalans");
    // The year, account and date defaults equal the lowest and highest values in the seed, so a
    // mutation or account outside these bounds changes them.
    EXPECT_EQ(f->JaarEdit->text(), "2025");
    EXPECT_EQ(f->EditTotJaar->text(), "2026");
    EXPECT_EQ(f->PeriodeEdit->text(), "1");
    EXPECT_EQ(f->TotPeriodeEdit->text(), "12");
    EXPECT_EQ(f->VanafRekEdit->text(), "1100");
    EXPECT_EQ(f->TotenMetRekEdit->text(), "8000");
    EXPECT_EQ(f->VanafDatumEdit->text(), "30-12-2025");
    EXPECT_EQ(f->TotenmetDatum->text(), "05-02-2026");
    EXPECT_TRUE(f->SchermRadioButton->isChecked());

    // An account field empties itself as soon as its text is no whole number.
    QTest::keyClicks(f->VanafRekEdit, "x");
    // The field held "1100" before the key, so the whole text goes and not just the "x". The next
    // line puts the account back for the runs further down.
    EXPECT_TRUE(f->VanafRekEdit->text().isEmpty());
    f->VanafRekEdit->setText("1100");
    // Year and period fields take digits and the full stop only.
    f->JaarEdit->clear();
    // The "a" is dropped while typing, but "20.2" gets through although it is no year. Only the
    // check at the start of a run refuses it, which one of the cases below covers.
    QTest::keyClicks(f->JaarEdit, "2a0.2");
    EXPECT_EQ(f->JaarEdit->text(), "20.2");

    // One refused run: zet spoils a single field, melding is the message expected for it and focus
    // the field that must have the focus afterwards.
    struct Geval {
        std::function<void()> zet;
        QString melding;
        QWidget* focus;
    };
    rix::test::PrintCapture prints;
    rix::ui::TestResponder responder;
    // The search buttons write the chosen account, and nothing when none was chosen.
    responder.onModal("ZoekenGrootboekrekeningForm2", [](QDialog* d) {
        // The handler plays the user: it fills in the dialog's result fields itself and returns
        // Accepted, so no row has to be picked in the search.
        auto* z = static_cast<TZoekenGrootboekrekeningForm2*>(d);
        z->Geselecteerd = true;
        z->Rekeningnummer = "1200";
        return int(QDialog::Accepted);
    });
    f->VanafSpeedButton->click();
    EXPECT_EQ(f->VanafRekEdit->text(), "1200");
    responder.onModal("ZoekenGrootboekrekeningForm2",
                      [](QDialog*) { return int(QDialog::Rejected); });
    f->TotEnMetSpeedButton->click();
    // The cancelled search leaves the default last account in place.
    EXPECT_EQ(f->TotenMetRekEdit->text(), "8000");
    f->VanafRekEdit->setText("1100");

    // Each value fails against the defaults still in the other fields: 06-02-2026 is a day past
    // the to-date 05-02-2026, 2027 is past the to-year 2026 and 13 is past period 12. "20.2" and
    // "." consist of permitted characters but are no whole numbers.
    const QList<Geval> gevallen = {
        {[&] { f->VanafDatumEdit->setText("06-02-2026"); }, DatumBereikTekst, f->VanafDatumEdit},
        {[&] { f->JaarEdit->setText("2027"); }, JaarBereikTekst, f->JaarEdit},
        {[&] { f->PeriodeEdit->setText("13"); }, PeriodeBereikTekst, f->PeriodeEdit},
        {[&] { f->JaarEdit->setText("20.2"); }, OngeldigeWaardeTekst, f->JaarEdit},
        {[&] { f->VanafdagboekkodeEdit->setText("."); }, OngeldigeWaardeTekst,
         f->VanafdagboekkodeEdit},
    };
    for (const Geval& g : gevallen) {
        // All fields that a case can spoil are made valid again first, so that the message can
        // only come from the one field set by zet.
        f->VanafDatumEdit->setText("30-12-2025");
        f->JaarEdit->setText("2025");
        f->PeriodeEdit->setText("1");
        f->VanafdagboekkodeEdit->clear();
        g.zet();
        // The focus starts on a button outside the checked fields, so finding it on the expected
        // field proves that the refusal moved it there.
        f->AfsluitenBitBtn->setFocus();
        // The answer has to be ready before the click, because the message box opens and waits
        // inside it.
        responder.answer(Button::OK, g.melding);
        QTest::mouseClick(f->AfdrukBitBtn, Qt::LeftButton);
        EXPECT_EQ(responder.lastText(), g.melding);
        EXPECT_EQ(f->focusWidget(), g.focus) << g.melding.toStdString();
        EXPECT_TRUE(f->AfdrukBitBtn->isEnabled());
    }
    EXPECT_TRUE(prints.jobs().isEmpty());

    // Empty year fields select every year: only the filled fields narrow.
    f->VanafdagboekkodeEdit->clear();
    f->JaarEdit->clear();
    f->EditTotJaar->clear();
    // Period 2 to 12 drops the only mutation of 1200, which is in period 1, so that account is
    // missing from the list. For 1100 both rows stay, period 12 of 2025 and period 2 of 2026:
    // 10,00 less 4,00 gives 6,00 debit.
    f->PeriodeEdit->setText("2");
    f->TotPeriodeEdit->setText("12");
    f->PeriodeTekstEdit->setText("feb");
    rix::report::PageDocument getoond;
    responder.onModal("PreviewDialog", [&](QDialog* d) {
        // The document is copied while the dialog is open, so the checks after the run do not
        // depend on the dialog still existing.
        getoond = *static_cast<rix::report::PreviewDialog*>(d)->preview()->document();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(f->AfdrukBitBtn, Qt::LeftButton);
    ASSERT_EQ(getoond.pageCount(), 1);
    EXPECT_EQ(teksten(getoond, "Rekeningnummer"), (QStringList{"1100", "8000"}));
    EXPECT_EQ(teksten(getoond, "Debet1"), (QStringList{"6,00"}));
    EXPECT_EQ(teksten(getoond, "Credit1"), (QStringList{"30,50"}));
    EXPECT_TRUE(getoond.pages[0].findText("Periode : feb"));
    EXPECT_TRUE(getoond.pages[0].findText("Bedrijf 1 Proefbedrijf BV"));
    EXPECT_TRUE(prints.jobs().isEmpty());

    f->PrintRadioButton->setChecked(true);
    QTest::mouseClick(f->AfdrukBitBtn, Qt::LeftButton);
    // An ASSERT, because the next line reads the first job and must not run on an empty list.
    ASSERT_EQ(prints.jobs().size(), 1);
    EXPECT_EQ(teksten(prints.jobs()[0].document, "GeneraalCredit1"), QStringList{"30,50T"});
    EXPECT_TRUE(f->AfdrukBitBtn->isEnabled());
    f->close();
}

TEST_F(FormulierTest, DateFieldCompletesTheYearOrRefusesAndTheResetVariantEmptiesIt)
{
    auto* saldi = new TAfdrukkenSaldibalansForm;
    auto* kpl = new TAfdrukkenkostenplaatsrekeningForm;
    rix::ui::TestResponder responder;
    // Both forms go through the same steps. The tuple holds the form, its date field, a second
    // field that takes the focus away, and whether the form empties a refused date (true) or
    // leaves the text standing (false).
    for (auto [form, veld, ander, wordtLeeg] :
         {std::tuple<QWidget*, rix::ui::DateEdit*, QWidget*, bool>{saldi, saldi->VanafDatumEdit,
                                                                   saldi->PeriodeTekstEdit, false},
          {kpl, kpl->VanafDatumEdit, kpl->PeriodeTekstEdit, true}}) {
        form->show();
        QApplication::setActiveWindow(form);
        veld->setFocus();
        veld->setText("12-03-");
        EXPECT_EQ(veld->calendar()->selectedDate(), QDate(2026, 6, 15)); // not a date yet
        ander->setFocus();                                               // leaving the field
        EXPECT_EQ(veld->text(), "12-03-2026");
        EXPECT_EQ(veld->calendar()->selectedDate(), QDate(2026, 3, 12));
        veld->setFocus();
        veld->setText("31-02-2026");
        // a whole date that is no date is named, as the entry grids do
        responder.answer(Button::OK, "'31-02-2026' is geen geldige datum");
        ander->setFocus();
        EXPECT_EQ(responder.lastText(), "'31-02-2026' is geen geldige datum");
        // The emptied field is not an empty string: the dashes of its date mask remain between the
        // spaces.
        EXPECT_EQ(veld->text(), wordtLeeg ? "  -  -    " : "31-02-2026");
        // The focus was moved to the other field, but the refusal brings it back.
        EXPECT_EQ(form->focusWidget(), veld);
        form->close();
    }
}

TEST_F(FormulierTest, ConsultationChoosesStepsAndTotalsAccounts)
{
    auto* f = new TRgmbForm;
    f->show();
    QApplication::setActiveWindow(f);
    EXPECT_EQ(f->DateEdit->text(), "30-12-2025");
    EXPECT_EQ(f->TMDateEdit->text(), "15-06-2026");
    rix::ui::TestResponder responder;

    // Typing an account searches as soon as it exists.
    QTest::keyClicks(f->RekeningEdit, "11");
    EXPECT_TRUE(f->OmschrijvingEdit->text().isEmpty());
    QTest::keyClicks(f->RekeningEdit, "00");
    EXPECT_EQ(f->OmschrijvingEdit->text(), "Kas");
    // Both mutations of 1100 lie between the two dates: 10,00 debit less 4,00 credit. The amount
    // is shown without a sign, and the side stands in its own label.
    EXPECT_EQ(f->TotaalEdit->text(), "6,00");
    EXPECT_EQ(f->ZijdeLabel->text(), "D");
    EXPECT_EQ(f->MutatieTabel->RecordCount(), 2);
    EXPECT_EQ(f->DBGrid1->model()->rowCount(), 2);

    // Stepping: Previous on the first account stays, Down goes to the next.
    f->VorigeBitBtnClick();
    EXPECT_EQ(f->RekeningEdit->text(), "1100");
    QTest::keyClick(f->RekeningEdit, Qt::Key_Down);
    EXPECT_EQ(f->RekeningEdit->text(), "1200");
    EXPECT_EQ(f->TotaalEdit->text(), "20,50");
    f->LastBitBtnClick();
    EXPECT_EQ(f->RekeningEdit->text(), "8000");
    EXPECT_EQ(f->TotaalEdit->text(), "30,50");
    EXPECT_EQ(f->ZijdeLabel->text(), "C");
    f->VolgendeBitBtnClick();
    EXPECT_EQ(f->RekeningEdit->text(), "8000");
    // From 8000 the Left key lands on 1100 and not on 1200, so it goes to the first account rather
    // than one step back.
    QTest::keyClick(f->RekeningEdit, Qt::Key_Left);
    EXPECT_EQ(f->RekeningEdit->text(), "1100");

    // "T" anywhere shows the total alone; a to-date that is no date refuses the search.
    QTest::keyClick(f->RekeningEdit, Qt::Key_T);
    EXPECT_TRUE(f->RadioButton2->isChecked());
    EXPECT_FALSE(f->DBGrid1->isVisible());
    f->TMDateEdit->clearDate();
    responder.answer(Button::OK, OngeldigeWaardeTekst);
    f->zoekBitBtnClick();
    EXPECT_EQ(f->focusWidget(), f->TMDateEdit);
    // This to-date is one day before the credit of 4,00, which leaves 10,00 for 1100. The key A in
    // the date field brings the list back and also renews the total, without a separate search.
    f->TMDateEdit->setText("04-02-2026");
    QTest::keyClick(f->TMDateEdit, Qt::Key_A);
    EXPECT_TRUE(f->RadioButton1->isChecked());
    EXPECT_EQ(f->TotaalEdit->text(), "10,00");

    // A zero total shows "D" and "0,00".
    f->DateEdit->setText("01-01-2026");
    f->zoekBitBtnClick();
    EXPECT_EQ(f->TotaalEdit->text(), "0,00");
    EXPECT_EQ(f->ZijdeLabel->text(), "D");

    // The printed list goes straight to the printer, the total under its side.
    f->LastBitBtnClick();
    rix::test::PrintCapture prints;
    f->PrintBitBtnClick();
    ASSERT_EQ(prints.jobs().size(), 1);
    const auto& doc = prints.jobs()[0].document;
    EXPECT_TRUE(doc.pages[0].findText("Rekeningnummer 8000  Omzet"));
    EXPECT_EQ(teksten(doc, "Credit"), QStringList{"30,50"});
    const auto* totaal = doc.pages[0].byElement("Totaal").at(0);
    const auto* creditKop = doc.pages[0].byElement("CreditKop").at(0);
    EXPECT_EQ(totaal->text, "30,50");
    // The total is compared by its right edge with the heading of the credit column, because 8000
    // has a credit balance.
    EXPECT_NEAR(totaal->rect.right(), creditKop->rect.right(), 0.5);

    // No account: the message, and no search.
    f->RekeningEdit->clear();
    // Both account fields are emptied, so that neither can supply a number to the search.
    f->RekeningnummerDBEdit->clear();
    responder.answer(Button::OK, "U moet een rekeningnummer invoeren!");
    f->zoekBitBtnClick();
    f->close();
}
