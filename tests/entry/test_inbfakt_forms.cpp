// Sales and purchase entry driven through its forms offscreen: the selection form, a booking
// typed, split and saved, a foreign currency, a refused save, Esc, browse keys, the booking
// search and deleting.
#include "data/boekingopslag.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "data/werkplek_fixture.h"
#include "entry/inbink1.h"
#include "entry/inbink2.h"
#include "entry/inbvrk1.h"
#include "entry/inbvrk2.h"
#include "entry/zkninbfakt.h"
#include "inbfakt_fixture.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"
#include "support/testresponder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <functional>

using rix::ui::Button;
using rix::ui::TestResponder;

namespace
{

// Fixture for the form tests, run once for sales and once for purchase. `kies` opens the selection
// form, `invoer` goes through it to the modal entry form and hands that form to a scenario, and
// `typ` and `toets` send input the way a user would, with the focus moved first. Tests can
// therefore be written once; where the two kinds differ they branch on `lid->verkoop` or pass both
// table names to `tabel`.
class FaktuurFormTest : public FaktuurTest
{
protected:
    // Forms waiting for deletion go first, while the data behind them still stands; the base class
    // is torn down last. The two defaults are globals that outlive a test: left filled, they would
    // make the period and year of the next test's selection form read-only.
    void TearDown() override
    {
        rix::ui::flushDeletes();
        StandaardPeriode.clear();
        StandaardBoekjaar.clear();
        FaktuurTest::TearDown();
    }

    // Shows the selection form without blocking, so a test can fill it in before it presses the
    // button. The cast on the sales branch gives both branches one common pointer type, which the
    // conditional expression needs.
    TInboekenFaktuur1Form* kies()
    {
        TInboekenFaktuur1Form* f =
            lid->verkoop
                ? static_cast<TInboekenFaktuur1Form*>(rix::ui::createForm(InboekenVerkoopboek1Form))
                : rix::ui::createForm(InboekenInkoopboek1Form);
        f->show();
        return f;
    }
    // The name under which the responder recognises the entry form when it opens modally. It must
    // match the kind under test, or the handler registered for it will not be the one that runs.
    QString invoerNaam() const
    {
        return lid->verkoop ? QStringLiteral("InboekenVerkoopboek2Form")
                            : QStringLiteral("InboekenInkoopboek2Form");
    }
    // Opens the entry form on batch (journal, 2024, 3) and runs the scenario on it.
    void invoer(TestResponder& responder, const std::function<void(TInboekenFaktuur2Form*)>& s)
    {
        // A closed form is only deleted later. The selection form of an earlier call has to be
        // gone before a new one is created, which the two null checks on the global pointers
        // confirm.
        rix::ui::flushDeletes();
        EXPECT_EQ(InboekenVerkoopboek1Form, nullptr);
        EXPECT_EQ(InboekenInkoopboek1Form, nullptr);
        TInboekenFaktuur1Form* k = kies();
        k->BoekjaarEdit->setText(QStringLiteral("2024"));
        k->PeriodeEdit->setText(QStringLiteral("3"));
        responder.onModal(invoerNaam(), [&](QDialog* d) {
            auto* f = static_cast<TInboekenFaktuur2Form*>(d);
            f->show();
            // Offscreen there is no window manager to activate the form, and Qt gives a widget the
            // focus only in the active window. Without this the focus changes that the scenarios
            // lean on would not happen.
            QApplication::setActiveWindow(f);
            s(f);
            // Closing is for browse mode only. A scenario that broke off halfway can leave the
            // form inserting or changing, and then the close button is not pressed.
            if (!f->InvoegModus && !f->WijzigModus)
                f->AfsluitenBitBtnClick();
            return int(QDialog::Accepted);
        });
        k->BoekenBitBtnClick();
    }
    // Moving the focus first matters as much as the keys: it makes the previous control handle its
    // leaving, so typing in the next field is what completes the one before. The old text is
    // selected so that it is replaced; typing 121 over a proposed 121 would otherwise give 121121.
    void typ(QWidget* w, const QString& tekst)
    {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        QTest::keyClicks(w, tekst);
    }
    int aantal(const QString& tabel) { return b->aantal(tabel); }
    // A key on a control that has the focus (the form previews the focused control's keys).
    void toets(QWidget* w, int key)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key(key));
    }

    // Today is 5 March 2024 in these tests. The proposed year 2024 and the proposed invoice date
    // 05-03-2024 follow from it.
    rix::sys::FixedClock klok{QDate(2024, 3, 5)};
};

using KeuzeTest = FaktuurFormTest;

// Follows the selection form from its defaults, through refused and accepted periods, to the batch
// row that opening the entry form makes, and ends with the keyboard.
TEST_P(KeuzeTest, StandaardwaardenPeriodesEnEenBatchrij)
{
    // The defaults are set before the form is created and show up in it as fixed values: the user
    // can read them but not change them.
    StandaardPeriode = QStringLiteral("3");
    StandaardBoekjaar = QStringLiteral("2004");
    TInboekenFaktuur1Form* k = kies();
    EXPECT_EQ(k->PeriodeEdit->text(), QStringLiteral("3"));
    EXPECT_TRUE(k->PeriodeEdit->isReadOnly());
    EXPECT_EQ(k->BoekjaarEdit->text(), QStringLiteral("2004"));
    EXPECT_TRUE(k->BoekjaarEdit->isReadOnly());
    // The list offers a single journal, and it is chosen without the user doing anything.
    EXPECT_EQ(k->DagboekkodeDBLookupComboBox->count(), 1);
    EXPECT_EQ(k->GekozenDagboekkode, dagboekkode);
    k->close();
    // The old form must really be gone before the defaults are cleared and a second form is made,
    // so that the second one starts from empty defaults.
    rix::ui::flushDeletes();
    StandaardPeriode.clear();
    StandaardBoekjaar.clear();

    TestResponder responder;
    k = kies();
    EXPECT_FALSE(k->PeriodeEdit->isReadOnly());
    EXPECT_EQ(k->BoekjaarEdit->text(), QStringLiteral("2024"));
    // Zero and a lone point are both refused with the same message. The form stays open after it,
    // so the next attempt uses the same form, and the answer is queued anew for each attempt.
    for (const char* p : {"0", "."}) {
        k->PeriodeEdit->setText(QLatin1String(p));
        responder.answer(Button::OK, QStringLiteral("U heeft een verkeerde waarde"));
        k->BoekenBitBtnClick();
    }
    // Period 13 is accepted, although a year has twelve months. The handler ends the entry form at
    // once, since only the batch row matters here.
    k->PeriodeEdit->setText(QStringLiteral("13"));
    responder.onModal(invoerNaam(), [](QDialog*) { return int(QDialog::Accepted); });
    k->BoekenBitBtnClick();
    rix::ui::flushDeletes();
    EXPECT_EQ(InboekenVerkoopboek1Form, nullptr);
    EXPECT_EQ(InboekenInkoopboek1Form, nullptr);
    const QString batch = tabel("vrkphfd", "inkphfd");
    EXPECT_EQ(aantal(batch), 1);
    // A new batch has no printed mark. Reading the value as text covers both a null and an empty
    // string.
    EXPECT_TRUE(
        db().SelectValue(QStringLiteral("SELECT Afgedrukt FROM %1 WHERE Periode = 13").arg(batch))
            .toString()
            .isEmpty());
    // Opening period 3 twice makes its batch once: with the row of period 13 that gives 2 rows,
    // where a row per opening would give 3.
    invoer(responder, [](TInboekenFaktuur2Form*) {});
    invoer(responder, [](TInboekenFaktuur2Form*) {});
    EXPECT_EQ(aantal(batch), 2);

    // Enter goes on from the journal and the year; Esc leaves nothing chosen
    k = kies();
    // The focus checks below need an active window, as in `invoer`; this form was only shown.
    QApplication::setActiveWindow(k);
    k->DagboekkodeDBLookupComboBox->setFocus();
    QTest::keyClick(k->DagboekkodeDBLookupComboBox, Qt::Key_Return);
    EXPECT_TRUE(k->BoekjaarEdit->hasFocus());
    QTest::keyClick(k->BoekjaarEdit, Qt::Key_Return);
    EXPECT_TRUE(k->PeriodeEdit->hasFocus());
    k->PeriodeEdit->setText(QStringLiteral("4"));
    // Esc drops the choice even though a period has just been filled in: the chosen values are
    // empty and zero, not journal, year and 4.
    QTest::keyClick(k->PeriodeEdit, Qt::Key_Escape);
    EXPECT_EQ(k->GekozenPeriode, QString());
    EXPECT_EQ(k->GekozenDagboekkode, 0);
    EXPECT_EQ(k->GekozenBoekjaar, 0);
}

// The year 2023 differs from the 2024 the form proposes. Purchase warns about it and goes on after
// OK; sales says nothing. Either way the batch is made, so the message is a warning and not a
// refusal.
TEST_P(KeuzeTest, InkoopWaarschuwtVoorEenAnderBoekjaar)
{
    TestResponder responder;
    TInboekenFaktuur1Form* k = kies();
    k->BoekjaarEdit->setText(QStringLiteral("2023"));
    k->PeriodeEdit->setText(QStringLiteral("3"));
    if (!lid->verkoop)
        responder.answer(Button::OK, QStringLiteral("Ingevoerde boekjaar komt niet overeen"));
    responder.onModal(invoerNaam(), [](QDialog*) { return int(QDialog::Accepted); });
    // Enter on the period, the last field, does the work of the booking button, so the entry form
    // has to be expected before this key.
    QTest::keyClick(k->PeriodeEdit, Qt::Key_Return);
    EXPECT_EQ(aantal(tabel("vrkphfd", "inkphfd")), 1);
}

// One booking from the first key to the stored rows. The amounts are 100 net plus 19 VAT, 119 in
// total; the lines become 19 for VAT and the net 100 split into 60 and 40.
TEST_P(FaktuurFormTest, BoekingTypenSplitsenEnOpslaan)
{
    TestResponder responder;
    invoer(responder, [&](TInboekenFaktuur2Form* f) {
        // In browse mode the fields are closed; Insert opens them and swaps which buttons can be
        // used.
        EXPECT_FALSE(f->DataPanel->isEnabled());
        toets(f->NieuwBitBtn, Qt::Key_Insert);
        ASSERT_TRUE(f->InvoegModus);
        EXPECT_TRUE(f->OpslaanBitBtn->isEnabled());
        EXPECT_FALSE(f->NieuwBitBtn->isEnabled());
        // Both numbers are proposals: the batch is still empty, so the booking number is 1, and
        // the invoice number is one above the journal's counter of 120.
        EXPECT_EQ(f->MutatienrDBEdit->text(), QStringLiteral("1"));
        EXPECT_EQ(f->FaktuurnummerDBEdit->text(), QStringLiteral("121"));
        EXPECT_EQ(f->FaktuurdatummaskEdit->text(), QStringLiteral("05-03-2024"));
        typ(f->RelatienummerDBEdit, QStringLiteral("1200"));
        // Typing the invoice number takes the focus off the relation number, and by then the
        // relation's name has been looked up. That is why the name is checked only after this
        // line.
        typ(f->FaktuurnummerDBEdit, QStringLiteral("121"));
        EXPECT_EQ(f->RelatienaamDBEdit->text(), QStringLiteral("Jansen BV"));
        // the name shows from its start, however long it is
        EXPECT_EQ(f->RelatienaamDBEdit->cursorPosition(), 0);
        // Only day and month are typed. The date is completed to 01-03-2024 once the field is
        // left, so the check comes after the amount has been typed.
        typ(f->FaktuurdatummaskEdit, QStringLiteral("0103"));
        typ(f->BedragDBEdit, QStringLiteral("100.00"));
        EXPECT_EQ(f->FaktuurdatummaskEdit->text(), QStringLiteral("01-03-2024"));
        // Code 2 gives 19 percent here: 100,00 net makes 19,00 VAT, shown while the focus is still
        // on the code.
        typ(f->BtwKodeEdit, QStringLiteral("2"));
        EXPECT_EQ(f->BTWBedragEdit->text(), QStringLiteral("19,00"));
        EXPECT_EQ(f->BTWOmsEdit->text(), QStringLiteral("Hoog"));
        f->BTWBedragEdit->setFocus();
        f->BetconkodeDBEdit->setFocus(); // leaving the VAT amount makes the VAT line
        EXPECT_EQ(f->FaktuurbedragEdit->text(), QStringLiteral("119,00"));
        // Leaving the VAT amount a second time must not add the VAT again; a second VAT line would
        // bring the total to 138,00.
        f->BTWBedragEdit->setFocus();
        f->BetconkodeDBEdit->setFocus(); // and only once
        EXPECT_EQ(f->FaktuurbedragEdit->text(), QStringLiteral("119,00"));
        f->DBGrid->setFocus(); // the default line, then a new line
        EXPECT_TRUE(f->StandaardRegelGemaakt);
        // The VAT line and the default line are counted. The new line that is open for input is
        // not, as it has not been posted yet.
        EXPECT_EQ(regels().RecordCount(), 2);
        EXPECT_EQ(regels().State(), rix::db::DataSetState::Insert);
        // Nothing is left to divide: 119 less 19 VAT less 100 on the default line.
        EXPECT_EQ(f->RestBedragEdit->text().trimmed(), QStringLiteral("0,00"));
        // split the default line: 60 on it, 40 on the new line
        regels().CheckBrowseMode();
        // The open new line has to be ended before the cursor can move. Record 2 is the default
        // line, because the VAT line was made before it.
        regels().SetRecNo(2);
        regels().Edit();
        r("BedragV").SetAsFloat(60);
        regels().Post();
        // 119 less 19 and less 60 leaves 40, recalculated when the line is posted.
        EXPECT_EQ(f->RestBedragEdit->text().trimmed(), QStringLiteral("40,00"));
        regels().Append();
        // The new line proposes the remainder of 40 by itself, so only an account number is still
        // needed.
        EXPECT_EQ(r("BedragV").AsCurrency(), geld("40"));
        r("RekeningNummer").SetAsString(lid->verkoop ? "4000" : "8000");
        regels().Post();
        EXPECT_EQ(f->TotaalregelsbedragEdit->text().trimmed(), QStringLiteral("119,00"));
        QTest::mouseClick(f->OpslaanBitBtn, Qt::LeftButton);
        EXPECT_FALSE(f->InvoegModus);
        // The VAT code belongs to entering a booking and disappears once the booking is saved.
        EXPECT_FALSE(f->BtwKodeEdit->isVisible());
    });
    // The whole booking went through without one message or question.
    EXPECT_EQ(responder.texts(), QStringList());
    EXPECT_EQ(aantal(tabel("vrkphfd", "inkphfd")), 1);
    EXPECT_EQ(aantal(tabel("vrkpboek", "inkpboek")), 1);
    // Three lines are stored: VAT 19, and the net amount as 60 and 40.
    EXPECT_EQ(aantal(tabel("vrkpbkrg", "inkpbkrg")), 3);
    EXPECT_EQ(db().SelectValue(
                      QStringLiteral("SELECT BedragV FROM %1").arg(tabel("vrkpboek", "inkpboek")))
                  .toDouble(),
              119.0);
    // No foreign currency is involved, so the lines in home currency also add up to the invoice
    // amount of 119.
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT SUM(BedragNL) AS s FROM %1")
                                   .arg(tabel("vrkpbkrg", "inkpbkrg")))
                  .toDouble(),
              119.0);
    // Saving moves the journal's counter from 120 to the number that was used.
    EXPECT_EQ(teller(dagboekkode, "LaatsteFaktuurnummer"), 121);
}

// A relation with its own currency brings in the exchange rate. The same booking is first refused
// at the save and later dropped with Esc, after which neither lines nor the counter may show a
// trace of it.
TEST_P(FaktuurFormTest, VreemdeValutaGeweigerdOpslaanEnEsc)
{
    // Currency code 1 stands at a rate of 1.95 in the test data, and 8000 is set as the relation's
    // counter account.
    b->rij(lid->relatieTabel, {{lid->relatieSleutel, 1400},
                               {"Naam1", "Dollar Inc"},
                               {"ValutaKode", 1},
                               {"Tegenrek2", "8000"}});
    TestResponder responder;
    invoer(responder, [&](TInboekenFaktuur2Form* f) {
        EXPECT_FALSE(f->KoersDBEdit->isVisible());
        f->NieuwBitBtnClick();
        // a refused save: the relation first, whatever else is missing
        h("Faktuurnummer").Clear();
        responder.answer(Button::OK, lid->geenRelatie);
        f->OpslaanBitBtnClick();
        EXPECT_TRUE(f->InvoegModus);
        // The busy flag must be down again after a refusal, just as after a save that works.
        EXPECT_FALSE(f->OpslaanBezig);

        typ(f->RelatienummerDBEdit, QStringLiteral("1400"));
        typ(f->FaktuurnummerDBEdit, QStringLiteral("9"));
        // The rate stays hidden until a relation with a foreign currency is chosen.
        EXPECT_TRUE(f->KoersDBEdit->isVisible());
        EXPECT_EQ(h("Valutakoers").AsFloat(), 1.95);
        typ(f->BedragDBEdit, QStringLiteral("100"));
        f->BetconkodeDBEdit->setFocus();
        // 100 at a rate of 1.95 is 195,00 in home currency, worked out once the amount has been
        // left.
        EXPECT_EQ(f->BedragHFLDBEdit->text(), QStringLiteral("195,00"));
        f->DBGrid->setFocus();
        // No VAT code was entered, so the default line is the only one counted; the new line
        // behind it is still open.
        EXPECT_EQ(regels().RecordCount(), 1);
        // The open new line is dropped first, so that going to the first record cannot store it.
        // The default line then proves to hold the converted amount, 195 and not 100.
        regels().Cancel();
        EXPECT_EQ(f->RestBedragEdit->text().trimmed(), QStringLiteral("0,00"));
        regels().First();
        EXPECT_EQ(r("BedragNL").AsCurrency(), geld("195"));

        // Esc asks, and "&Ja" drops the booking
        responder.answer(Button::Yes, QStringLiteral("Wilt u de door u gemaakte wijzigingen"));
        f->BedragDBEdit->setFocus();
        QTest::keyClick(f->BedragDBEdit, Qt::Key_Escape);
        EXPECT_FALSE(f->InvoegModus);
        EXPECT_EQ(f->FaktuurbedragEdit->text(), QStringLiteral("0,00"));
    });
    EXPECT_EQ(aantal(tabel("vrkpboek", "inkpboek")), 0);
    EXPECT_EQ(aantal(tabel("vrkpbkrg", "inkpbkrg")), 0);
    // A number that was proposed but not saved is not used up: the counter still stands at 120.
    EXPECT_EQ(teller(dagboekkode, "LaatsteFaktuurnummer"), 120);
}

// Processing makes the invoice number the open item's key: a booking whose number was wiped
// is refused at the save, in Dutch, with the focus back on the number and nothing stored.
TEST_P(FaktuurFormTest, ZonderFaktuurnummerWordtNietsOpgeslagen)
{
    TestResponder responder;
    invoer(responder, [&](TInboekenFaktuur2Form* f) {
        toets(f->NieuwBitBtn, Qt::Key_Insert);
        ASSERT_TRUE(f->InvoegModus);
        typ(f->RelatienummerDBEdit, QStringLiteral("1200"));
        typ(f->BedragDBEdit, QStringLiteral("100"));
        f->BetconkodeDBEdit->setFocus();
        f->DBGrid->setFocus(); // the default line
        f->FaktuurnummerDBEdit->setFocus();
        f->FaktuurnummerDBEdit->selectAll();
        QTest::keyClick(f->FaktuurnummerDBEdit, Qt::Key_Backspace);
        // Tab can leave the emptied field: the number is not demanded on leaving, only at the
        // save.
        QTest::keyClick(f->FaktuurnummerDBEdit, Qt::Key_Tab);
        EXPECT_FALSE(f->FaktuurnummerDBEdit->hasFocus());

        responder.answer(Button::OK, QStringLiteral("U moet een faktuurnummer invullen !"));
        QTest::mouseClick(f->OpslaanBitBtn, Qt::LeftButton);
        EXPECT_EQ(responder.texts(),
                  QStringList{QStringLiteral("U moet een faktuurnummer invullen !")});
        EXPECT_TRUE(f->InvoegModus);
        EXPECT_FALSE(f->OpslaanBezig);
        // The focus had moved on with Tab, so it is the refused save that brings it back to the
        // number.
        EXPECT_TRUE(f->FaktuurnummerDBEdit->hasFocus());
        EXPECT_EQ(aantal(tabel("vrkpboek", "inkpboek")), 0);
        EXPECT_EQ(aantal(tabel("vrkpbkrg", "inkpbkrg")), 0);

        // 122 is not the proposed 121, so the stored value below shows that the typed number is
        // the one that counts.
        typ(f->FaktuurnummerDBEdit, QStringLiteral("122"));
        QTest::keyClick(f->FaktuurnummerDBEdit, Qt::Key_Tab);
        QTest::mouseClick(f->OpslaanBitBtn, Qt::LeftButton);
        EXPECT_FALSE(f->InvoegModus);
    });
    // Still one message: the second save raised none.
    EXPECT_EQ(responder.texts(),
              QStringList{QStringLiteral("U moet een faktuurnummer invullen !")});
    EXPECT_EQ(
        db().SelectValue(
                QStringLiteral("SELECT Faktuurnummer FROM %1").arg(tabel("vrkpboek", "inkpboek")))
            .toInt(),
        122);
    // Without a VAT code the default line is the only line.
    EXPECT_EQ(aantal(tabel("vrkpbkrg", "inkpbkrg")), 1);
}

// Starts from two stored bookings, 121 for relation 1200 and 50 for relation 1300, and walks
// through browsing, searching, changing and deleting until the batch is empty. The order matters,
// as each step goes on from the booking on which the previous one left the form.
TEST_P(FaktuurFormTest, BladerenZoekenEnVerwijderen)
{
    const rix::test::Batch batch{dagboekkode, 2024, 3};
    (lid->verkoop ? b->verkoopfactuur(batch, 1, 1200, 501, QDate(2024, 3, 1), 121)
                  : b->inkoopfactuur(batch, 1, 1200, 501, QDate(2024, 3, 1), 121))
        .regel("8000", 100)
        .regel("1600", 21);
    (lid->verkoop ? b->verkoopfactuur(batch, 2, 1300, 502, QDate(2024, 3, 2), 50)
                  : b->inkoopfactuur(batch, 2, 1300, 502, QDate(2024, 3, 2), 50))
        .regel("8000", 50);
    TestResponder responder;
    invoer(responder, [&](TInboekenFaktuur2Form* f) {
        // The form opens on the last booking of the batch, not on the first.
        EXPECT_EQ(f->MutatienrDBEdit->text(), QStringLiteral("2"));
        EXPECT_EQ(f->FaktuurbedragEdit->text(), QStringLiteral("50,00"));
        toets(f->ZoekenBitBtn, Qt::Key_Up);
        EXPECT_EQ(f->MutatienrDBEdit->text(), QStringLiteral("1"));
        // The line total follows the booking shown: 100 plus 21 is 121,00.
        EXPECT_EQ(f->TotaalregelsbedragEdit->text().trimmed(), QStringLiteral("121,00"));
        toets(f->ZoekenBitBtn, Qt::Key_Down);
        EXPECT_EQ(f->MutatienrDBEdit->text(), QStringLiteral("2"));

        // the search lists the batch narrowed on the search key
        responder.onModal(lid->verkoop ? "Zoekeninboekenverkoopform" : "Zoekeninboekeninkoopform",
                          [&](QDialog* d) {
                              auto* z = static_cast<TZoekeninboekenFaktuurForm*>(d);
                              z->FormShow();
                              // every column shows beside the others
                              int kolommen = 0;
                              for (int i = 0; i < z->DBGrid1->model()->columnCount(); ++i)
                                  kolommen += z->DBGrid1->columnWidth(i);
                              // The column widths are added up and 40 pixels are kept over for
                              // what surrounds the columns.
                              EXPECT_GE(z->width(), kolommen + 40);
                              EXPECT_EQ(z->ZoekmutatieQuery->RecordCount(), 2);
                              // The key is turned into capitals while it is typed and narrows the
                              // list at once: JAN leaves only the booking of Jansen BV.
                              QTest::keyClicks(z->OmschrijvingEdit, "jan");
                              EXPECT_EQ(z->OmschrijvingEdit->text(), QStringLiteral("JAN"));
                              EXPECT_EQ(z->ZoekmutatieQuery->RecordCount(), 1);
                              // The key is now JANX, which finds nothing. Selecting from an empty
                              // list gives a message and leaves the search open, so the user can
                              // correct the key.
                              QTest::keyClicks(z->OmschrijvingEdit, "X");
                              EXPECT_EQ(z->ZoekmutatieQuery->RecordCount(), 0);
                              responder.answer(Button::OK,
                                               QStringLiteral("Er is geen mutatienummer"));
                              z->SelecterenBitBtnClick();
                              z->OmschrijvingEdit->setText(QStringLiteral("JAN"));
                              z->SelecterenBitBtnClick();
                              EXPECT_TRUE(z->Geselecteerd);
                              return int(QDialog::Accepted);
                          });
        // The search handler runs inside this key press. The form stood on booking 2, so showing 1
        // afterwards proves that the selection was taken over.
        toets(f->ZoekenBitBtn, Qt::Key_F2);
        EXPECT_EQ(f->MutatienrDBEdit->text(), QStringLiteral("1"));
        EXPECT_EQ(f->FaktuurbedragEdit->text(), QStringLiteral("121,00"));

        // changing adds no default or VAT line; Enter in browse changes
        toets(f->ZoekenBitBtn, Qt::Key_Return);
        EXPECT_TRUE(f->WijzigModus);
        // Entering the grid is what makes the default line in a new booking. Here the count has to
        // stay at the 2 stored lines.
        f->DBGrid->setFocus();
        EXPECT_EQ(regels().RecordCount(), 2);
        f->AnnulerenBitBtnClick();
        EXPECT_EQ(f->MutatienrDBEdit->text(), QStringLiteral("1"));
        // Cancelling returns to the booking that was being changed; the control and the table
        // behind it are both checked, since they could differ.
        EXPECT_EQ(h("Mutatienr").AsInteger(), 1);
        EXPECT_EQ(regels().RecordCount(), 2);

        // "&Nee" deletes nothing and shows the last booking
        responder.answer(Button::No, QStringLiteral("Weet U zeker dat u wilt verwijderen ?"));
        f->VerwijderenBitBtnClick();
        EXPECT_EQ(aantal(tabel("vrkpboek", "inkpboek")), 2);
        // Before the question the form stood on booking 1, so answering no does move it, to the
        // last booking. The next delete therefore takes booking 2.
        EXPECT_EQ(f->MutatienrDBEdit->text(), QStringLiteral("2"));
        responder.answer(Button::Yes, QStringLiteral("Weet U zeker dat u wilt verwijderen ?"));
        f->VerwijderenBitBtnClick();
        EXPECT_EQ(aantal(tabel("vrkpboek", "inkpboek")), 1);
        // Of the three lines, the one of booking 2 is gone and the two of booking 1 remain.
        EXPECT_EQ(aantal(tabel("vrkpbkrg", "inkpbkrg")), 2);
        EXPECT_EQ(f->MutatienrDBEdit->text(), QStringLiteral("1"));
        EXPECT_EQ(f->FaktuurbedragEdit->text(), QStringLiteral("121,00"));
        responder.answer(Button::Yes, QStringLiteral("Weet U zeker dat u wilt verwijderen ?"));
        f->VerwijderenBitBtnClick();
        // With the last booking gone the amounts fall back to zero instead of keeping the 121,00
        // of the deleted one.
        EXPECT_EQ(f->FaktuurbedragEdit->text(), QStringLiteral("0,00"));
        EXPECT_EQ(f->RestBedragEdit->text(), QStringLiteral("0,00"));
        // On an empty batch both deleting and changing stop with their own message, and no
        // confirmation is asked.
        responder.answer(Button::OK, QStringLiteral("Er zijn geen gegevens ingevoerd"));
        f->VerwijderenBitBtnClick();
        responder.answer(Button::OK, QStringLiteral("Er valt niks te wijzigen!"));
        f->WijzigenBitBtnClick();
    });
    EXPECT_EQ(aantal(tabel("vrkpboek", "inkpboek")), 0);
    EXPECT_EQ(aantal(tabel("vrkpbkrg", "inkpbkrg")), 0);
}

// The other workstation holds booking 1 until the first tells it to let go.
TEST_F(WerkplekAnderTest, HoudtBoekingEenVast)
{
    dm->Inboekenverkoophoofdtabel->Locate(QStringLiteral("Mutatienr"), 1);
    // The change starts before `bezet` is made. The other way round, the first workstation could
    // try the booking before it is locked.
    dm->Opslag().BeginWijzigen(rix::data::InvoerLid::Verkoop);
    const QString map = extra();
    // Only the existence of the file counts, so opening it for writing is enough and nothing is
    // put in it.
    QFile(map + QStringLiteral("/bezet")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(
        rix::test::wachtTot([&] { return QFileInfo::exists(map + QStringLiteral("/klaar")); },
                            "the first workstation to let go", 20));
    dm->Opslag().Annuleren(rix::data::InvoerLid::Verkoop);
}

// Two real processes compete for one booking: the other holds it, this one is refused and is told
// by whom, and it succeeds once the other has ended.
TEST_P(FaktuurFormTest, WijzigenVanEenBoekingDieEenAnderWijzigt)
{
    if (!lid->verkoop)
        GTEST_SKIP() << "one member is enough: the lock is the unit of work's";
    b->verkoopfactuur({dagboekkode, 2024, 3}, 1, 1200, 501, QDate(2024, 3, 1), 100)
        .regel("8000", 100);
    // The second workstation is this same test program, limited by the filter to one test. The
    // environment tells it which data to use, which folder to signal in and which period to open.
    auto* ander = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("RIX_WERKPLEK_BASIS"), base);
    env.insert(QStringLiteral("RIX_WERKPLEK_EXTRA"), dir.path());
    env.insert(QStringLiteral("RIX_WERKPLEK_PERIODE"), QStringLiteral("3"));
    ander->setProcessEnvironment(env);
    ander->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=WerkplekAnderTest.HoudtBoekingEenVast")});
    if (!rix::test::wachtTot([&] { return QFileInfo::exists(dir.file(QStringLiteral("bezet"))); },
                             "the other workstation to hold booking 1", 20)) {
        // If the signal does not come, the process is stopped and waited for before its object is
        // deleted, since a QProcess should not be destroyed while its program still runs.
        ander->kill();
        ander->waitForFinished();
        delete ander;
        return;
    }

    // what reaches the program's exception handler, which names the holder and cancels
    QString houder;
    // Throwing the exception again is the way to find out its type. A locked record gives up the
    // name of its holder; anything else counts as a failure, so an unrelated error cannot pass for
    // the expected refusal.
    rix::ui::setExceptionHandler([&](QObject*, std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const rix::db::RecordLockedError& fout) {
            houder = fout.user();
        } catch (...) {
            ADD_FAILURE() << rix::ui::exceptionText(e).toStdString();
        }
    });
    TestResponder responder;
    invoer(responder, [&](TInboekenFaktuur2Form* f) {
        // A real click, so that the exception raised in the button's handler takes the route
        // through the program's exception handler.
        QTest::mouseClick(f->WijzigenBitBtn, Qt::LeftButton);
        EXPECT_EQ(houder, QStringLiteral("Pietersen"));
        // The refused change leaves the form in browse mode with the button still usable, which
        // the second attempt needs.
        EXPECT_FALSE(f->WijzigModus);
        EXPECT_TRUE(f->WijzigenBitBtn->isEnabled());

        // once the other lets go, "&Wijzigen" takes it
        QFile(dir.file(QStringLiteral("klaar"))).open(QIODevice::WriteOnly);
        // Waiting for the process to end, and not just for a moment, makes sure that the lock is
        // released before the second click.
        EXPECT_TRUE(ander->waitForFinished(rix::test::HangMs))
            << "hung: the other workstation did not end";
        QTest::mouseClick(f->WijzigenBitBtn, Qt::LeftButton);
        EXPECT_TRUE(f->WijzigModus);
        EXPECT_TRUE(Hoofddatamodule->Opslag().InBewerking(rix::data::InvoerLid::Verkoop));
        f->AnnulerenBitBtnClick();
        // Cancelling has to end the change in the storage as well as in the form; otherwise this
        // workstation would go on holding the booking.
        EXPECT_FALSE(Hoofddatamodule->Opslag().InBewerking(rix::data::InvoerLid::Verkoop));
    });
    // The handler refers to `houder`, a local of this test, so it has to be removed before the
    // test returns.
    rix::ui::setExceptionHandler({});
    // The second process ran a test of its own. Exit code 0 means that its checks passed too; if
    // not, its error output is shown.
    EXPECT_EQ(ander->exitCode(), 0) << ander->readAllStandardError().toStdString();
    delete ander;
}

// First the popup menu, whose items depend on the control and the column it opens on; then a save
// that finds its booking number taken, after which the same booking is saved under another number.
TEST_P(FaktuurFormTest, BezetMutatienrEnHetPopupmenu)
{
    TestResponder responder;
    invoer(responder, [&](TInboekenFaktuur2Form* f) {
        // browse: nothing to add or clear
        f->PopupMenu1Popup(f->DBGrid);
        EXPECT_FALSE(f->Nieuwegrootboekrekening1->isEnabled());
        EXPECT_FALSE(f->Verwijderen1->isEnabled());

        f->NieuwBitBtnClick();
        typ(f->RelatienummerDBEdit, QStringLiteral("1300"));
        typ(f->FaktuurnummerDBEdit, QStringLiteral("9"));
        typ(f->BedragDBEdit, QStringLiteral("121"));
        f->DBGrid->setFocus();
        // Entering the grid has opened a line for input, so the first account and amount can be
        // set without an `Append`. The second line is added for what is left of the 121.
        r("RekeningNummer").SetAsString("8000");
        r("BedragV").SetAsFloat(100);
        regels().Post();
        regels().Append();
        r("RekeningNummer").SetAsString("1600");
        regels().Post();

        // the popup on the grid, per column; on the relation number its own item
        struct Geval {
            int kolom;
            bool rekening;
            bool wissen;
        };
        // Column 1 is the account and allows both items, column 4 is the amount and can only be
        // cleared, and columns 0 and 2 allow neither. The column number is printed with a failing
        // check.
        for (const Geval g : {Geval{0, false, false}, Geval{1, true, true}, Geval{2, false, false},
                              Geval{4, false, true}}) {
            f->DBGrid->SetSelectedIndex(g.kolom);
            f->PopupMenu1Popup(f->DBGrid);
            EXPECT_EQ(f->Nieuwegrootboekrekening1->isEnabled(), g.rekening) << g.kolom;
            EXPECT_EQ(f->Verwijderen1->isEnabled(), g.wissen) << g.kolom;
            EXPECT_FALSE(f->NieuweRelatie1->isVisible());
        }
        // The loop ended on column 4, and the clear item works on the selected column of the
        // current line.
        f->Verwijderen1Click(); // column 4: the amount to 0
        EXPECT_EQ(r("BedragV").AsCurrency(), geld("0"));
        // The amount is put back to 21, so that 100 and 21 again cover the invoice amount of 121
        // before the save.
        r("BedragV").SetAsFloat(21);
        regels().Post();
        f->PopupMenu1Popup(f->RelatienummerDBEdit);
        EXPECT_TRUE(f->NieuweRelatie1->isVisible());
        EXPECT_FALSE(f->Nieuwegrootboekrekening1->isVisible());

        // another workstation stores our booking number first: nothing of ours is stored
        rij(tabel("vrkpboek", "inkpboek"), {{"Dagboekkode", dagboekkode},
                                            {"Boekjaar", 2024},
                                            {"Periode", 3},
                                            {"Mutatienr", 1},
                                            {relatieVeld(), 1200}});
        responder.answer(Button::OK, QStringLiteral("Mutatienr komt al een keer voor!"));
        f->OpslaanBitBtnClick();
        EXPECT_TRUE(f->InvoegModus);
        // After the clash the booking number opens for typing, so the user can choose a free one
        // without entering the booking again.
        EXPECT_FALSE(f->MutatienrDBEdit->isReadOnly());
        EXPECT_EQ(aantal(tabel("vrkpbkrg", "inkpbkrg")), 0);
        typ(f->MutatienrDBEdit, QStringLiteral("2"));
        f->RelatienummerDBEdit->setFocus();
        // Once a free number has been entered and left, the field closes again.
        EXPECT_FALSE(f->MutatienrDBEdit->isEnabled());
        // The refused save and the new number have not cost the booking its lines.
        EXPECT_EQ(regels().RecordCount(), 2);
        f->OpslaanBitBtnClick();
        EXPECT_FALSE(f->InvoegModus);
    });
    // Both lines are stored under number 2, so they followed the change of number and did not stay
    // at 1.
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Mutatienr = 2")
                                   .arg(tabel("vrkpbkrg", "inkpbkrg")))
                  .toInt(),
              2);
    // The other workstation's booking 1 and ours under 2.
    EXPECT_EQ(aantal(tabel("vrkpboek", "inkpboek")), 2);
}

// Finds or creates a relation and a ledger account without leaving the booking. What is created in
// those windows is stored on its own, so it remains when the booking itself is cancelled at the
// end.
TEST_P(FaktuurFormTest, RelatieZoekenEnNieuweRelatieOfRekening)
{
    const QString zoeken = lid->verkoop ? QStringLiteral("ZoekenDebiteurenForm")
                                        : QStringLiteral("Zoekencrediteurenform");
    const QString onderhoud = lid->verkoop ? QStringLiteral("TOnderhoudDebiteurenForm")
                                           : QStringLiteral("TOnderhoudCrediteurenForm");
    TestResponder responder;
    invoer(responder, [&](TInboekenFaktuur2Form* f) {
        f->NieuwBitBtnClick();
        // F2 on the relation number: the relation search, the chosen row taken over
        responder.onModal(zoeken, [](QDialog* d) {
            auto* z = static_cast<TZoekenRelatieBasis*>(d);
            z->Zoekveld1Edit->setText(QStringLiteral("PIET"));
            z->SelecterenBitBtnClick();
            return int(QDialog::Accepted);
        });
        toets(f->RelatienummerDBEdit, Qt::Key_F2);
        EXPECT_EQ(h(lid->relatieVeld).AsInteger(), 1300);
        EXPECT_EQ(f->RelatienaamDBEdit->text(), QStringLiteral("Pieters"));
        // The closed search form is deleted before the same search is opened again.
        rix::ui::flushDeletes();
        // cancelled: nothing changes
        responder.onModal(zoeken, [](QDialog* d) {
            QTest::keyClick(static_cast<TZoekenRelatieBasis*>(d)->Zoekveld1Edit, Qt::Key_Escape);
            return int(QDialog::Rejected);
        });
        // Cancelling the search keeps 1300, the relation that the first search took over.
        toets(f->RelatienummerDBEdit, Qt::Key_F2);
        EXPECT_EQ(h(lid->relatieVeld).AsInteger(), 1300);
        rix::ui::flushDeletes();

        // the speed button: the relation window opens on a new relation; its number is taken
        responder.onModal(onderhoud, [&](QDialog* d) {
            auto* o = static_cast<TOnderhoudRelatieForm*>(d);
            EXPECT_EQ(o->mode(), rix::ui::EditMode::New);
            o->ZoekEdit->setText(QStringLiteral("1400"));
            typ(o->Veld("Naam1"), QStringLiteral("Nieuw BV"));
            typ(o->Veld("Woonplaats"), QStringLiteral("ede"));
            o->OpslaanBitBtnClick();
            o->AfsluitenBitBtn->click();
            return int(QDialog::Accepted);
        });
        f->NieuweRelatieSpeedButton->click();
        EXPECT_EQ(h(lid->relatieVeld).AsInteger(), 1400);
        EXPECT_EQ(f->RelatienaamDBEdit->text(), QStringLiteral("Nieuw BV"));
        rix::ui::flushDeletes();
        // the popup item, cancelled in the window: the relation stays
        responder.onModal(onderhoud, [](QDialog* d) {
            auto* o = static_cast<TOnderhoudRelatieForm*>(d);
            o->AnnulerenBitBtnClick();
            o->close();
            return int(QDialog::Rejected);
        });
        // The popup handler runs first because it decides which items can be used on this control;
        // triggering the item alone would skip that step.
        f->PopupMenu1Popup(f->RelatienummerDBEdit);
        f->NieuweRelatie1->trigger();
        EXPECT_EQ(h(lid->relatieVeld).AsInteger(), 1400);
        rix::ui::flushDeletes();

        // "Nieuwe grootboekrekening" on column 1 of a line
        typ(f->FaktuurnummerDBEdit, QStringLiteral("9"));
        typ(f->BedragDBEdit, QStringLiteral("100"));
        f->DBGrid->setFocus();
        f->DBGrid->SetSelectedIndex(1);
        responder.onModal(QStringLiteral("TOnderhoudGrootboekrekeningForm"), [&](QDialog* d) {
            auto* o = static_cast<TOnderhoudGrootboekrekeningForm*>(d);
            o->ZoekEdit->setText(QStringLiteral("8100"));
            typ(o->OmschrijvingDBEdit, QStringLiteral("Omzet laag"));
            o->OpslaanBitBtnClick();
            o->close();
            return int(QDialog::Accepted);
        });
        f->PopupMenu1Popup(f->DBGrid);
        // A disabled action does nothing when triggered, and the handler registered above would
        // then be left waiting.
        ASSERT_TRUE(f->Nieuwegrootboekrekening1->isEnabled());
        f->Nieuwegrootboekrekening1->trigger();
        EXPECT_EQ(r("RekeningNummer").AsString(), QStringLiteral("8100"));
        // The line takes over the description along with the number, so the user sees the new
        // account's name at once.
        EXPECT_EQ(r("Rekoms").AsString(), QStringLiteral("Omzet laag"));
        rix::ui::flushDeletes();
        // Part of the message is enough to match the answer; the full text is checked below.
        responder.answer(Button::Yes, QStringLiteral("annuleren"));
        toets(f->BedragDBEdit, Qt::Key_Escape);
    });
    EXPECT_EQ(responder.texts(),
              QStringList{QStringLiteral("Wilt u de door u gemaakte wijzigingen annuleren ?")});
    // The third relation is the 1400 made above. It is still there, and so is ledger account 8100,
    // although the booking was cancelled.
    EXPECT_EQ(aantal(tabel("Debprs", "Credprs")), 3);
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT Omschrijving FROM Grtbkrk WHERE "
                                              "RekeningNummer = '8100'"))
                  .toString(),
              QStringLiteral("Omzet laag"));
}

// The variant decides the last grid column: for sales a quantity with two decimals, for purchase a
// whole number under another title.
TEST_P(FaktuurFormTest, ZendingnummerOnderVariant1)
{
    // The variant is a global, so the old value is kept and put back at the end. It is set before
    // `invoer`, because the form has to be created under it.
    const QString oud = VariantKode;
    VariantKode = QStringLiteral("1");
    TestResponder responder;
    invoer(responder, [&](TInboekenFaktuur2Form* f) {
        EXPECT_EQ(f->DBGrid->columns().last().Title,
                  lid->verkoop ? QStringLiteral("Aantal") : QStringLiteral("Zend. Nr."));
        EXPECT_EQ(r("Aantal").DisplayFormat, lid->verkoop ? "#0.00" : "#0");
    });
    VariantKode = oud;
}

// Run by hand under a screen: xvfb-run test_entry --gtest_also_run_disabled_tests
// --gtest_filter=*Schermafdruk* writes the entry form to /tmp/inbvrk2.png.
TEST_P(FaktuurFormTest, DISABLED_Schermafdruk)
{
    const rix::test::Batch batch{dagboekkode, 2024, 3};
    (lid->verkoop ? b->verkoopfactuur(batch, 1, 1200, 501, QDate(2024, 3, 1), 121)
                  : b->inkoopfactuur(batch, 1, 1200, 501, QDate(2024, 3, 1), 121))
        .regel("8000", 100, 0, 0, {{"Omschrijving", "Levering"}})
        .regel("1600", 21, 2, 21, {{"Omschrijving", "Btw"}});
    TestResponder responder;
    invoer(responder, [&](TInboekenFaktuur2Form* f) {
        f->resize(900, 600);
        f->WijzigenBitBtnClick();
        // Gives the event loop time to lay out and paint the form before it is captured.
        QTest::qWait(200);
        f->grab().save(lid->verkoop ? "/tmp/inbvrk2.png" : "/tmp/inbink2.png");
        f->AnnulerenBitBtnClick();
    });
}

// Ends the test names with the kind, for example
// `FaktuurFormTest.BoekingTypenSplitsenEnOpslaan/Verkoop`, so a filter can pick one kind. True is
// sales.
const auto soortNaam = [](const auto& info) {
    return std::string(info.param ? "Verkoop" : "Inkoop");
};
// The layout details a user notices while typing: where Tab stops, the total that follows the
// amount, right-aligned totals and an amount column that is wide enough.
TEST_P(FaktuurFormTest, TabStopsTheInvoiceTotalAndTheAmountColumn)
{
    TestResponder responder;
    invoer(responder, [&](TInboekenFaktuur2Form* f) {
        toets(f->NieuwBitBtn, Qt::Key_Insert);
        ASSERT_TRUE(f->InvoegModus);
        // Sends Tab to whatever has the focus and returns the control that has it afterwards, so
        // the calls below can be chained along the form.
        auto tab = [] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            return QApplication::focusWidget();
        };
        typ(f->RelatienummerDBEdit, QStringLiteral("1200"));
        EXPECT_EQ(tab(), f->FaktuurnummerDBEdit); // not the "+" beside the name
        f->FaktuurdatummaskEdit->setFocus();
        EXPECT_EQ(tab(), f->DateTimePicker1);
        EXPECT_EQ(tab(), f->OmschrijvingDBEdit); // the picker is one stop, not day-month-year
        typ(f->BedragDBEdit, QStringLiteral("100"));
        // The amount still has the focus: the total is already up to date while typing, not only
        // after the field is left.
        EXPECT_EQ(f->FaktuurbedragEdit->text(), QStringLiteral("100,00"));
        for (QLineEdit* e : {f->FaktuurbedragEdit, f->TotaalregelsbedragEdit, f->RestBedragEdit})
            EXPECT_TRUE(e->alignment() & Qt::AlignRight) << e->objectName().toStdString();
        const int bedrag = 4; // "Bedrag"
        EXPECT_EQ(f->DBGrid->model()->headerData(bedrag, Qt::Horizontal).toString(),
                  QStringLiteral("Bedrag"));
        // The column must fit 999.999,99 in the grid's own font plus 8 pixels, so the test does
        // not depend on which font is installed.
        EXPECT_GE(f->DBGrid->columnWidth(bedrag),
                  f->DBGrid->fontMetrics().horizontalAdvance(QStringLiteral("999.999,99")) + 8);
        // The cancel button drops the new booking with no question, unlike Esc, so no answer is
        // queued.
        f->AnnulerenBitBtnClick();
    });
}

// `KeuzeTest` is only another name for the same fixture, but googletest groups tests by the name
// given in `TEST_P`. It is therefore a suite of its own and needs its own instantiation to run.
INSTANTIATE_TEST_SUITE_P(VerkoopEnInkoop, KeuzeTest, ::testing::Bool(), soortNaam);
INSTANTIATE_TEST_SUITE_P(VerkoopEnInkoop, FaktuurFormTest, ::testing::Bool(), soortNaam);

} // namespace
