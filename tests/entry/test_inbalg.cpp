// Bank, cash and giro statement entry driven through its forms offscreen, dialogs answered
// by the responder.
#include "algfixture.h"
#include "entry/afbmfakt.h"
#include "entry/inbalg1.h"
#include "entry/inbalg2.h"
#include "entry/inbalg2_regels.h"
#include "entry/inbmem1_regels.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/ui/dbgrid.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using rix::ui::Button;
namespace AlgKolom = rix::entry::AlgKolom;

namespace
{

// Tests open the statement form with open(), fill the header and line tables through the helpers
// or by keys in the grid, queue the answers for the dialogs they expect, and then compare form
// totals with what the database holds. The forms are globals, so TearDown has to remove them
// between tests.
class AlgFormTest : public AfschriftTest
{
protected:
    // The base sets up the database and the builder b, so it runs first. The clock stands at 10
    // March 2026, which gives the selection its year 2026. The 1000,00 debited to ledger account
    // 1100 in December 2025 is the balance a first statement of journal 20 starts from.
    void SetUp() override
    {
        AfschriftTest::SetUp();
        klok = std::make_unique<rix::sys::FixedClock>(QDate(2026, 3, 10));
        b->mutatie("1100", QDate(2025, 12, 1), 1, {20, 2025, 12}, "D", 1000.00);
    }
    // The statement form goes before the selection form it was created on. A test that opened
    // neither deletes null pointers, which does nothing. The clock is dropped while the base
    // fixture is still up.
    void TearDown() override
    {
        delete InboekenAlgemeen2Form;
        delete InboekenAlgemeen1Form;
        klok.reset();
        AfschriftTest::TearDown();
    }

    // The selection made for a journal in 2026, period 3, and the statement form on it.
    TInboekenAlgemeen2Form* open(int dagboek = 20)
    {
        auto* keuze = rix::ui::createForm(InboekenAlgemeen1Form);
        kies(keuze, dagboek);
        keuze->PeriodeEdit->setText(QStringLiteral("3"));
        // The period row is made here directly, since the button that normally does so would open
        // the statement form modally and hold up the test. Shown with show(), the form returns at
        // once and can be driven step by step.
        rix::entry::ZorgVoorBatch(*Hoofddatamodule->InbAlgemeenperdagboektabel, dagboek, 2026, 3);
        form = rix::ui::createForm(InboekenAlgemeen2Form, keuze);
        form->show();
        // Focus and key handling need an active window, also offscreen.
        form->activateWindow();
        return form;
    }
    // The journal chosen in the drop-down, as the user picks it.
    static void kies(TInboekenAlgemeen1Form* keuze, int dagboek)
    {
        QComboBox* lijst = keuze->DagboekkodeDBLookupComboBox;
        const int rij = lijst->findData(dagboek);
        // findData gives -1 for a journal that is not offered. The assertion leaves only this
        // helper; the calling test runs on with a failure noted.
        ASSERT_GE(rij, 0);
        lijst->setCurrentIndex(rij);
        // Qt emits activated only when a user picks an item, not on setCurrentIndex, so the signal
        // is sent by hand to let the form react.
        emit lijst->activated(rij);
    }
    rix::db::Table& regels() { return *Hoofddatamodule->InboekenAlgemeenRegeltabel; }
    rix::db::Table& hoofd() { return *Hoofddatamodule->InboekenAlgemeenhoofdtabel; }
    // The field belongs to the row the line table stands on at that moment, so moving the cursor
    // changes what v() reads and writes.
    rix::db::Field* v(const char* naam) { return regels().FieldByName(QLatin1String(naam)); }
    // Plays the user entering the closing balance of the paper statement. Saving compares it with
    // the computed one, so a test that wants no question must give exactly the begin balance plus
    // receipts less payments.
    void zetEindsaldo(double bedrag)
    {
        hoofd().Edit();
        hoofd().FieldByName(QStringLiteral("EindSaldo"))->SetAsFloat(bedrag);
        hoofd().Post();
    }
    // Adds a finished line straight through the table. No grid column is entered or left, so the
    // proposals that depend on moving through the grid do not take part; tests of those append and
    // select columns themselves.
    void regel(const rix::test::Velden& velden)
    {
        regels().Append();
        for (auto it = velden.begin(); it != velden.end(); ++it)
            regels().FieldByName(it.key())->SetValue(it.value());
        regels().Post();
    }
    int telling(const QString& sql) { return db().SelectValue(sql).toInt(); }
    // Received, paid, their difference and the computed closing balance, in that order. With a
    // begin balance of 1000,00, receipts of 350,00 and payments of 75,50 this gives 350,00, 75,50,
    // 274,50 and 1274,50.
    QStringList totalen()
    {
        return {form->OntvangstAlignEdit->text().trimmed(),
                form->UitgaveAlignEdit->text().trimmed(), form->VerschilAlignEdit->text().trimmed(),
                form->EindsaldoLabel->text().trimmed()};
    }

    // Has to outlive the forms, which are deleted before it is reset in TearDown.
    std::unique_ptr<rix::sys::FixedClock> klok;
    // Null until open() has run. The form is deleted through its global, not through this pointer.
    TInboekenAlgemeen2Form* form = nullptr;
};

} // namespace

TEST_F(AlgFormTest, SelectionOffersItsJournalsAndCreatesThePeriodRow)
{
    // Answers are queued before the action that raises the dialog, because the dialog is answered
    // while that action is still running. The texts pile up over the whole test, so later checks
    // count the earlier messages too.
    rix::ui::TestResponder r;
    auto* keuze = rix::ui::createForm(InboekenAlgemeen1Form);
    keuze->show();
    EXPECT_EQ(keuze->windowTitle(), QStringLiteral("Inboeken bankboek"));
    EXPECT_EQ(keuze->BoekjaarEdit->text(), QStringLiteral("2026"));
    EXPECT_EQ(keuze->DagboekkodeDBLookupComboBox->count(), 2); // 20 and 22, not the telebanking one
    EXPECT_EQ(keuze->DagboekomschrijvingDBEdit->text(), QStringLiteral("ABN bank"));
    keuze->PeriodeEdit->setText(QStringLiteral("0"));
    r.answer(Button::OK, QStringLiteral("U heeft een verkeerde waarde ingevuld in dit veld !"));
    keuze->BoekenBitBtnClick();
    EXPECT_EQ(b->aantal(QStringLiteral("bnkhfd")), 0);
    // A period after 12 is refused as the invoice run refuses it (Enter in the period goes on).
    rix::test::typ(keuze->PeriodeEdit, QStringLiteral("13"));
    r.answer(Button::OK, QStringLiteral("Periode moet liggen tussen 1 en 12!"));
    QTest::keyClick(keuze->PeriodeEdit, Qt::Key_Return);
    EXPECT_EQ(r.texts().size(), 2);
    EXPECT_EQ(b->aantal(QStringLiteral("bnkhfd")), 0);
    // The refusal keeps the user in the field, ready to correct the period.
    EXPECT_TRUE(keuze->PeriodeEdit->hasFocus());

    keuze->PeriodeEdit->setText(QStringLiteral("4"));
    keuze->BoekjaarEdit->setText(QStringLiteral("x"));
    // The period is now valid, so both messages come from the year: first that it differs from the
    // current one, then that the value is wrong.
    r.answer(Button::OK, QStringLiteral("Ingevoerde boekjaar komt niet overeen met huidige jaar"))
        .answer(Button::OK, QStringLiteral("U heeft een verkeerde waarde ingevuld in dit veld !"));
    keuze->BoekenBitBtnClick();
    EXPECT_EQ(r.texts(), QStringList({"U heeft een verkeerde waarde ingevuld in dit veld !",
                                      "Periode moet liggen tussen 1 en 12!",
                                      "Ingevoerde boekjaar komt niet overeen met huidige jaar",
                                      "U heeft een verkeerde waarde ingevuld in dit veld !"}));
    keuze->BoekjaarEdit->setText(QStringLiteral("2026"));
    const QString periode4 = QStringLiteral("SELECT COUNT(*) AS n FROM bnkhfd WHERE Dagboekkode "
                                            "= 20 AND Boekjaar = 2026 AND Periode = 4 AND "
                                            "Afgedrukt IS NULL");
    // The handler runs while the button click below is still waiting for the modal form. That is
    // the only moment at which the period row can be seen, since closing the form without a
    // statement removes it again.
    r.onModal(QStringLiteral("InboekenAlgemeen2Form"), [&](QDialog* d) {
        auto* f = static_cast<TInboekenAlgemeen2Form*>(d);
        EXPECT_EQ(telling(periode4), 1); // the period row the statements go into
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Inboeken bankboek"));
        EXPECT_EQ(f->PeriodeEdit->text(), QStringLiteral("4"));
        EXPECT_EQ(f->ReknrEdit->text(), QStringLiteral("1100"));
        EXPECT_EQ(f->RekOmschrijvingEdit->text(), QStringLiteral("Bank"));
        EXPECT_FALSE(f->hasCloseBox());
        f->AfsluitenBitBtnClick();
        return int(QDialog::Rejected);
    });
    keuze->BoekenBitBtnClick();
    // closed without a statement: no empty period row stays behind
    EXPECT_EQ(telling(periode4), 0);
    // Only the table names are emptied; the name of the book stays filled after closing, as the
    // next check shows.
    EXPECT_TRUE(AlgemeenHoofdTabel.isEmpty()); // closing empties the table names
    EXPECT_EQ(AlgemeenBoekNaam, QStringLiteral("bankboek"));
}

// A period that holds a statement when the window closes keeps its row.
TEST_F(AlgFormTest, APeriodWithAStatementKeepsItsRow)
{
    rix::ui::TestResponder r;
    auto* keuze = rix::ui::createForm(InboekenAlgemeen1Form);
    keuze->show();
    kies(keuze, 20);
    keuze->PeriodeEdit->setText(QStringLiteral("5"));
    r.onModal(QStringLiteral("InboekenAlgemeen2Form"), [&](QDialog* d) {
        // Stored behind the form's back while it is open. A header without lines and with zero
        // balances is enough to make the period count as used.
        db().Execute(QStringLiteral("INSERT INTO bnkboek (Dagboekkode, Boekjaar, Periode, "
                                    "Afschriftnr, BeginSaldo, EindSaldo) VALUES "
                                    "(20, 2026, 5, 1, 0, 0)"));
        static_cast<TInboekenAlgemeen2Form*>(d)->AfsluitenBitBtnClick();
        return int(QDialog::Rejected);
    });
    keuze->BoekenBitBtnClick();
    EXPECT_EQ(telling(QStringLiteral("SELECT COUNT(*) AS n FROM bnkhfd WHERE Dagboekkode = 20 AND "
                                     "Boekjaar = 2026 AND Periode = 5")),
              1);
}

// Saves one giro statement with a debtor, a creditor and a ledger line, and checks that each lands
// in the giro tables and the invoices in their in-transit tables, while the bank tables stay
// untouched.
TEST_F(AlgFormTest, GiroStatementWithLedgerDebtorAndCreditorLinesIsSaved)
{
    rix::ui::TestResponder r;
    // Must come before open(), which makes the period row and shows the form on the tables chosen
    // here. With the bank set still chosen, the statement would not end up in Giroboek and Girorg.
    rix::data::kiesAlgemeenTabelSet(rix::data::AlgemeenBoek::Giro, false);
    debop(1200, 77, 500);
    credop(500, 60, 80);
    // 100,00 of invoice 77 is in transit on an earlier statement
    b->afschrift(rix::test::DagboekSoort::Postbank, {40, 2026, 2}, 1, "1200", 0, 100)
        .debiteur(QDate(2026, 2, 2), 1200, 77, 0, 100, {{"OntvangstV", 100}})
        .onderwegDebiteur(1200, 77, 100, {{"DmValBedr", 100}});
    open(40)->InvoegenBitBtnClick();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Inboeken giroboek"));
    // February also has a statement 1: numbering starts again in each period, while the begin
    // balance does carry over from the earlier period.
    EXPECT_EQ(form->ZoekEdit->text(), QStringLiteral("1"));
    // the statement just before it: February's, closing at 100,00
    EXPECT_EQ(hoofd().FieldByName(QStringLiteral("BeginSaldo"))->AsFloat(), 100.0);
    EXPECT_EQ(totalen(), QStringList({"0,00", "0,00", "0,00", "0,00"}));

    regels().Append();
    v("Debnr")->SetAsInteger(1200);
    v("Faktnr")->SetAsInteger(77);
    form->DrawDBGrid->SetSelectedIndex(AlgKolom::Faktnr); // open less in transit is proposed
    // Leaving the invoice column for the amount makes the proposal: 500,00 open less 100,00 in
    // transit is 400,00. An invoice without a currency gets rate 1.
    form->DrawDBGrid->SetSelectedIndex(AlgKolom::OntvangstV);
    EXPECT_EQ(v("OntvangstV")->AsFloat(), 400.0);
    EXPECT_EQ(v("Koers")->AsString(), QStringLiteral("1"));
    regels().Post();
    regel({{"Crednr", 500}, {"Faktnr", 60}, {"UitGaveV", 80}});
    regel({{"Rekeningnummer", "4000"}, {"UitGaveV", 20}});
    // Paid is 80,00 for the creditor plus 20,00 on the ledger account. The begin balance of 100,00
    // plus the difference of 300,00 makes 400,00, so the closing balance entered next agrees and
    // saving asks nothing.
    EXPECT_EQ(totalen(), QStringList({"400,00", "100,00", "300,00", "400,00"}));
    zetEindsaldo(400);
    form->OpslaanBitBtnClick();
    EXPECT_EQ(r.texts(), QStringList());
    EXPECT_FALSE(form->InvoegModus());
    // February's statement and the new one.
    EXPECT_EQ(b->aantal(QStringLiteral("Giroboek")), 2);
    EXPECT_EQ(telling(QStringLiteral("SELECT COUNT(*) AS n FROM Girorg WHERE Afschriftnr = 1 "
                                     "AND Periode = 3")),
              3);
    // The period in the condition leaves out February's 100,00 in transit on the same invoice, so
    // only the row this save wrote is counted.
    EXPECT_EQ(telling(QStringLiteral("SELECT COUNT(*) AS n FROM BowDeb WHERE DmFaktnr = 77 AND "
                                     "Periode = 3 AND DmValBedr = 400")),
              1);
    EXPECT_EQ(telling(QStringLiteral("SELECT COUNT(*) AS n FROM BowCred WHERE CmFaktnr = 60 AND "
                                     "CmValBedr = 80")),
              1);
    EXPECT_EQ(b->aantal(QStringLiteral("bnkboek")), 0);
}

TEST_F(AlgFormTest, ClosingBalanceQuestionCancelKeepsAllAndOkStoresTheComputedOne)
{
    rix::ui::TestResponder r;
    open()->InvoegenBitBtnClick();
    // Journal 20 has no earlier statement to carry on from, so the balance of its ledger account
    // 1100 is taken.
    EXPECT_EQ(hoofd().FieldByName(QStringLiteral("BeginSaldo"))->AsFloat(), 1000.0); // ledger
    regel({{"Rekeningnummer", "8000"}, {"OntvangstV", 250}});
    regel({{"Rekeningnummer", "8000"}, {"OntvangstV", 100}});
    regel({{"Rekeningnummer", "4000"}, {"UitGaveV", 75.50}});
    EXPECT_EQ(totalen(), QStringList({"350,00", "75,50", "274,50", "1274,50"}));
    zetEindsaldo(1200);
    // The entered 1200,00 differs from the computed 1274,50. Cancel must leave the form in insert
    // mode with nothing written, and puts the user back in the date column of the lines.
    r.answer(Button::Cancel,
             QStringLiteral("Eindsaldo komt niet overeen met ingave !\rAanpassen?"));
    form->OpslaanBitBtnClick();
    EXPECT_TRUE(form->InvoegModus());
    EXPECT_EQ(form->DrawDBGrid->SelectedIndex(), AlgKolom::Datum);
    EXPECT_EQ(b->aantal(QStringLiteral("bnkboek")), 0);
    // The same question again, matched here on its opening words. OK replaces the entered 1200,00
    // with 1274,50 and goes on to save.
    r.answer(Button::OK, QStringLiteral("Eindsaldo komt niet overeen"));
    form->OpslaanBitBtnClick();
    EXPECT_FALSE(form->InvoegModus());
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT EindSaldo FROM bnkboek")).toDouble(),
              1274.50);

    // the next statement starts where this one ended; none stored: nothing asked
    form->InvoegenBitBtnClick();
    EXPECT_EQ(form->ZoekEdit->text(), QStringLiteral("2"));
    EXPECT_EQ(hoofd().FieldByName(QStringLiteral("BeginSaldo"))->AsFloat(), 1274.50);
    // Dropping a new statement without lines needs no confirmation, and the number 2 it showed
    // leaves nothing in the database.
    form->AnnulerenBitBtnClick();
    EXPECT_EQ(b->aantal(QStringLiteral("bnkboek")), 1);
}

// An amount above what is open only warns and lets the check go on to the next line; an invoice
// that does not exist stops the save.
TEST_F(AlgFormTest, SaveRefusesEveryUnknownInvoiceAfterAWarning)
{
    rix::ui::TestResponder r;
    debop(1200, 77, 50);
    open()->InvoegenBitBtnClick();
    regel({{"Debnr", 1200}, {"Faktnr", 77}, {"OntvangstV", 60}});
    regel({{"Debnr", 1200}, {"Faktnr", 999}, {"OntvangstV", 10}});
    // 1000,00 plus 60,00 and 10,00, so the closing balance question cannot come between the two
    // expected messages.
    zetEindsaldo(1070);
    r.answer(Button::OK, QStringLiteral("Het ontvangstbedrag is groter dan het openstaand "
                                        "bedrag!\rzie regel 1"));
    r.answer(Button::OK, QStringLiteral("U heeft een niet bestaand faktuurnummer ingevoerd op "
                                        "regel 2"));
    form->OpslaanBitBtnClick();
    // The cursor is left on the line and column at fault, so the user can correct it at once.
    EXPECT_EQ(regels().RecNo(), 2);
    EXPECT_EQ(form->DrawDBGrid->SelectedIndex(), AlgKolom::Faktnr);
    EXPECT_EQ(b->aantal(QStringLiteral("bnkbkrg")), 0);
}

TEST_F(AlgFormTest, DeletingTheOnlyStatementShowsZeroTotals)
{
    rix::ui::TestResponder r;
    debop(1200, 77, 500);
    b->afschrift(rix::test::DagboekSoort::Bank, {20, 2026, 3}, 5, "1100", 1000, 1100)
        .debiteur(QDate(2026, 3, 2), 1200, 77, 0, 100, {{"OntvangstV", 100}})
        .onderwegDebiteur(1200, 77, 100, {{"DmValBedr", 100}});
    open();
    // Without asking for a statement, the form opens on the one that the period holds.
    EXPECT_EQ(form->ZoekEdit->text(), QStringLiteral("5"));
    EXPECT_EQ(totalen(), QStringList({"100,00", "0,00", "100,00", "1100,00"}));
    r.answer(Button::Yes, QStringLiteral("Weet U zeker dat u volgnr 5 wilt verwijderen ?"));
    form->VerwijderenBitBtnClick();
    // Deleting the header must take its lines and the amounts in transit along. A row left in
    // BowDeb would keep lowering what is proposed for invoice 77.
    for (const char* t : {"bnkboek", "bnkbkrg", "BowDeb"})
        EXPECT_EQ(b->aantal(QString::fromLatin1(t)), 0) << t;
    // The closing balance falls to 0,00 too, not back to the 1000,00 the deleted statement began
    // with.
    EXPECT_EQ(totalen(), QStringList({"0,00", "0,00", "0,00", "0,00"}));
}

TEST_F(AlgFormTest, TheInformationPanelShowsTheKnownRelationOfTheCurrentLine)
{
    rix::ui::TestResponder r;
    const QDate d(2026, 3, 2);
    debop(1200, 77, 500, 0, {{"DmValKode", 2}, {"DmValKoers", 0.9}, {"DmValPer", 1}});
    credop(500, 60, 80);
    // The lines cancel out, 100 received against 80, 10 and 10 paid, so the statement closes at
    // the 1000 it began with.
    b->afschrift(rix::test::DagboekSoort::Bank, {20, 2026, 3}, 5, "1100", 1000, 1000)
        .debiteur(d, 1200, 77, 0, 100, {{"OntvangstV", 100}})
        .crediteur(d, 500, 60, 80, 0, {{"UitGaveV", 80}})
        .crediteur(d, 999, 61, 10, 0, {{"UitGaveV", 10}}) // a creditor that does not exist
        .grootboek(d, "4000", 10, 0, {{"UitGaveV", 10}});
    open();
    // isVisibleTo asks whether the panel would show if the form did, so the answer does not depend
    // on the state of the window itself.
    auto paneel = [this] {
        const bool deb = form->DebiteurPanel->isVisibleTo(form);
        return QStringList{deb ? QStringLiteral("deb") : QStringLiteral("cred"),
                           (deb ? form->DebiteurInfoLabel : form->CrediteurInfoLabel)->text(),
                           form->ValutaInfoLabel->text()};
    };
    struct Geval {
        int regel;
        // The currency text holds code, name, rate and unit. The creditor's invoice has no
        // currency and leaves it empty. An unknown creditor and a ledger line both fall back to
        // the debtor panel with empty texts, so nothing of the previous line stays on view.
        QStringList verwacht;
    } gevallen[] = {
        {1, {"deb", "1200 Jansen BV", "2 Dollar 0,90000 1"}},
        {2, {"cred", "500 Smit", ""}},
        {3, {"deb", "", ""}},
        {4, {"deb", "", ""}},
    };
    for (const Geval& g : gevallen) {
        regels().SetRecNo(g.regel);
        EXPECT_EQ(paneel(), g.verwacht) << g.regel;
    }
}

TEST_F(AlgFormTest, ChangingAStatementWithoutLinesStartsItsFirstLine)
{
    rix::ui::TestResponder r;
    b->afschrift(rix::test::DagboekSoort::Bank, {20, 2026, 3}, 5, "1100", 1000, 1000);
    open()->WijzigenBitbtnClick();
    EXPECT_EQ(regels().State(), rix::db::DataSetState::Insert);
    EXPECT_EQ(v("Afschriftvolgnr")->AsInteger(), 1);
    EXPECT_EQ(form->Bedragen().LaatsteRegel, 1);
    form->AnnulerenBitBtnClick();
    EXPECT_TRUE(regels().IsEmpty());
    EXPECT_EQ(b->aantal(QStringLiteral("bnkbkrg")), 0);
}

TEST_F(AlgFormTest, FormKeysStartChangingFromTheGridAndCancelOnlyAfterYes)
{
    rix::ui::TestResponder r;
    b->afschrift(rix::test::DagboekSoort::Bank, {20, 2026, 3}, 5, "1100", 1000, 1100)
        .grootboek(QDate(2026, 3, 2), "4000", 0, 100, {{"OntvangstV", 100}});
    open();
    // Keys go to the widget that has the focus within the form, as real ones would, which may be
    // an editor inside the grid. When the focus is elsewhere the grid itself gets them.
    auto toets = [this](int key) {
        QWidget* w = QApplication::focusWidget();
        QTest::keyClick(w && w->window() == form ? w : form->DrawDBGrid, Qt::Key(key));
    };
    form->DrawDBGrid->setFocus();
    toets(Qt::Key_Return); // browsing the lines: Enter changes the statement
    EXPECT_TRUE(form->WijzigModus());
    // The number of a stored statement is fixed while it is changed; only a new statement lets the
    // user edit it.
    EXPECT_TRUE(form->ZoekEdit->isReadOnly());
    // Escape asks before it throws changes away, and No keeps the form in change mode. The cancel
    // button used at the end of this test does not ask.
    r.answer(Button::No, QStringLiteral("Wilt u de door u gemaakte wijzigingen annuleren ?"));
    toets(Qt::Key_Escape);
    EXPECT_TRUE(form->WijzigModus());
    r.answer(Button::Yes, QStringLiteral("Wilt u de door u gemaakte wijzigingen annuleren ?"));
    toets(Qt::Key_Escape);
    EXPECT_FALSE(form->WijzigModus());
    // Insert is tested from the grid, so the focus is put back there after the cancel.
    form->DrawDBGrid->setFocus();
    toets(Qt::Key_Insert);
    EXPECT_TRUE(form->InvoegModus());
    form->AnnulerenBitBtnClick();
}

TEST_F(AlgFormTest, CtrlDeleteRemovesALineAfterTheQuestionOnlyWhileChanging)
{
    rix::ui::TestResponder r;
    const QDate d(2026, 3, 2);
    b->afschrift(rix::test::DagboekSoort::Bank, {20, 2026, 3}, 5, "1100", 1000, 1175)
        .grootboek(d, "4000", 0, 100, {{"OntvangstV", 100}, {"Omschrijving", "een"}})
        .grootboek(d, "4000", 0, 50, {{"OntvangstV", 50}, {"Omschrijving", "twee"}})
        .grootboek(d, "4000", 0, 25, {{"OntvangstV", 25}, {"Omschrijving", "drie"}});
    open();
    auto regelsNu = [this] {
        QStringList l;
        for (regels().First(); !regels().Eof(); regels().Next())
            l << v("Afschriftvolgnr")->AsString() + u' ' + v("Omschrijving")->AsString();
        return l;
    };
    form->DrawDBGrid->setFocus();
    regels().SetRecNo(2);
    QTest::keyClick(form->DrawDBGrid, Qt::Key_Delete, Qt::ControlModifier); // browsing: nothing
    EXPECT_EQ(regelsNu(), QStringList({"1 een", "2 twee", "3 drie"}));

    form->WijzigenBitbtnClick();
    regels().SetRecNo(2);
    // The first try is refused and must leave the line alone. Only the second removes it, so
    // exactly one line is gone afterwards.
    r.answer(Button::Cancel, QStringLiteral("Record verwijderen?"));
    QTest::keyClick(form->DrawDBGrid, Qt::Key_Delete, Qt::ControlModifier);
    r.answer(Button::OK, QStringLiteral("Record verwijderen?"));
    regels().SetRecNo(2);
    QTest::keyClick(form->DrawDBGrid, Qt::Key_Delete, Qt::ControlModifier);
    // The lines behind the deleted one move up, so "drie" goes from 3 to 2 and the numbers stay
    // without gaps. The totals follow at once: 100,00 and 25,00 are left, and 1000,00 plus 125,00
    // is 1125,00.
    EXPECT_EQ(regelsNu(), QStringList({"1 een", "2 drie"}));
    EXPECT_EQ(totalen(), QStringList({"125,00", "0,00", "125,00", "1125,00"}));
    form->AnnulerenBitBtnClick();
    // Cancelling restores the old numbers as well as the deleted line.
    EXPECT_EQ(regelsNu(), QStringList({"1 een", "2 twee", "3 drie"}));
}

TEST_F(AlgFormTest, F4SpreadsAPaymentOverTwoInvoicesIntoTwoLines)
{
    rix::ui::TestResponder r;
    // The invoice dates fix the order of payment: 11 is older than 12 and is settled first.
    debop(1200, 11, 100, 0, {{"DmFaktdat", QDate(2026, 1, 3)}});
    debop(1200, 12, 80, 0, {{"DmFaktdat", QDate(2026, 1, 9)}});
    // a USD invoice: 200 USD open at the currency's rate 0,9 per 1
    debop(1300, 13, 180, 0,
          {{"DmValKode", 2}, {"DmValBedr", 200.0}, {"DmValKoers", 0.9}, {"DmValPer", 1}});
    open()->InvoegenBitBtnClick();
    regels().Append();
    v("Debnr")->SetAsInteger(1200);
    form->DrawDBGrid->setFocus();
    form->DrawDBGrid->SetSelectedIndex(AlgKolom::Faktnr);
    // The grid can send a selection on to another column, so the test makes sure it stands on the
    // invoice before pressing F4.
    ASSERT_EQ(form->DrawDBGrid->SelectedIndex(), AlgKolom::Faktnr);
    r.onModal(QStringLiteral("AfboekenmeerderefakturenForm"), [](QDialog* d) {
        auto* f = static_cast<TAfboekenmeerderefakturenForm*>(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Afboeken fakturen debiteuren"));
        EXPECT_EQ(f->StatusRelatie->text(), QStringLiteral("1200  Jansen BV"));
        // Only the two invoices of debtor 1200 are offered; invoice 13 belongs to debtor 1300.
        EXPECT_EQ(f->TmpAfbOpTabel->RecordCount(), 2);
        f->TotaalBedragEdit->setText(QStringLiteral("150,00"));
        // The 150,00 fills invoice 11 with 100,00 and leaves 50,00 for invoice 12, of which 30,00
        // stays open.
        f->BerekenenBtn->click();
        EXPECT_EQ(f->TotBetalingEdit->text(), QStringLiteral("150,00"));
        EXPECT_EQ(f->TotTeBetalenEdit->text(), QStringLiteral("30,00"));
        // unticking a row pays nothing on it; spreading again starts afresh
        rix::db::Table& t = *f->TmpAfbOpTabel;
        // The last row is invoice 12. Without its 50,00 the payment total falls to 100,00, and a
        // new calculation selects it again and returns to 150,00.
        t.Last();
        t.Edit();
        t.FieldByName(QStringLiteral("Selecteren"))->SetAsBoolean(false);
        t.Post();
        EXPECT_EQ(f->TotBetalingEdit->text(), QStringLiteral("100,00"));
        f->BerekenenBtn->click();
        EXPECT_EQ(f->TotBetalingEdit->text(), QStringLiteral("150,00"));
        f->OKBtn->click();
        return int(QDialog::Accepted);
    });
    QTest::keyClick(form->DrawDBGrid, Qt::Key_F4);
    // The line on which F4 was pressed takes the first invoice and a second line is added for the
    // other, with the same debtor filled in.
    ASSERT_EQ(regels().RecordCount(), 2);
    regels().First();
    EXPECT_EQ(v("Faktnr")->AsInteger(), 11);
    EXPECT_EQ(v("OntvangstV")->AsFloat(), 100.0);
    regels().Next();
    EXPECT_EQ(v("Faktnr")->AsInteger(), 12);
    EXPECT_EQ(v("OntvangstV")->AsFloat(), 50.0);
    EXPECT_EQ(v("Debnr")->AsInteger(), 1200);
    EXPECT_EQ(totalen().value(0), QStringLiteral("150,00"));

    // the foreign invoice comes in its own currency with its rate and unit
    regels().Append();
    v("Debnr")->SetAsInteger(1300);
    form->DrawDBGrid->SetSelectedIndex(AlgKolom::Faktnr);
    r.onModal(QStringLiteral("AfboekenmeerderefakturenForm"), [](QDialog* d) {
        auto* f = static_cast<TAfboekenmeerderefakturenForm*>(d);
        // The open amount is the 200,00 in dollars, not the 180,00 it is worth in the home
        // currency.
        EXPECT_EQ(f->TotOpenstaandEdit->text(), QStringLiteral("200,00"));
        f->AllesSelecterenBtn->click();
        f->OKBtn->click();
        return int(QDialog::Accepted);
    });
    QTest::keyClick(form->DrawDBGrid, Qt::Key_F4);
    regels().Last();
    EXPECT_EQ(v("Faktnr")->AsInteger(), 13);
    EXPECT_EQ(v("OntvangstV")->AsFloat(), 200.0);
    EXPECT_DOUBLE_EQ(v("Koers")->AsFloat(), 0.9);
    // OntvangstV holds the dollars and Ontvangst the home currency: 200,00 at 0,9 per 1 is 180,00.
    EXPECT_EQ(v("Ontvangst")->AsFloat(), 180.0);
}

// Escape works in two steps, first on the row and then on the form, so a slip while ticking does
// not close the window. Closing this way confirms nothing and leaves no chosen invoices behind for
// the caller.
TEST_F(AlgFormTest, EscClosesTheWriteOffFormOnceNoRowIsBeingEdited)
{
    rix::ui::TestResponder r;
    debop(1200, 11, 100);
    auto* f = rix::ui::createForm(AfboekenmeerderefakturenForm);
    f->VulOpenstaandePosten(0, 1200);
    f->show();
    f->activateWindow();
    f->AfbDBGrid->setFocus();
    rix::db::Table& t = *f->TmpAfbOpTabel;
    t.Edit();
    t.FieldByName(QStringLiteral("Selecteren"))->SetAsBoolean(true);
    QTest::keyClick(f->AfbDBGrid, Qt::Key_Escape); // the row's edit is cancelled first
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(t.FieldByName(QStringLiteral("Selecteren"))->AsBoolean());
    QTest::keyClick(f->AfbDBGrid, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->Bevestigd);
    EXPECT_EQ(GekozenFakturen.size(), 0);
    // TearDown only knows the selection and the statement form, so this one is deleted here.
    delete f;
}

TEST_F(AlgFormTest, ANumberStoredMeanwhileIsRefusedThenANewNumberSaves)
{
    rix::ui::TestResponder r;
    open()->InvoegenBitBtnClick();
    regel({{"Rekeningnummer", "8000"}, {"OntvangstV", 10}});
    zetEindsaldo(1010);
    // another workstation stores statement 1 meanwhile
    b->afschrift(rix::test::DagboekSoort::Bank, {20, 2026, 3}, 1, "1100", 0, 0);
    r.answer(Button::OK, QStringLiteral("Volgnr bestaat al!!! Probeer een andere volgnr."));
    form->OpslaanBitBtnClick();
    EXPECT_TRUE(form->InvoegModus());
    EXPECT_EQ(b->aantal(QStringLiteral("bnkbkrg")), 0);
    EXPECT_FALSE(form->ZoekEdit->isReadOnly());
    form->ZoekEdit->setText(QStringLiteral("2"));
    // The lines are not entered again: they are stored under the new number. The begin balance
    // stays the 1000,00 taken earlier, so the 1010,00 still agrees and no question comes.
    form->OpslaanBitBtnClick();
    EXPECT_FALSE(form->InvoegModus());
    EXPECT_EQ(telling(QStringLiteral("SELECT COUNT(*) AS n FROM bnkbkrg WHERE Afschriftnr = 2")),
              1);
    EXPECT_EQ(b->aantal(QStringLiteral("bnkboek")), 2);
}

TEST_F(AlgFormTest, LeavingANewStatementsNumberRefusesAnEmptyOrAUsedOne)
{
    rix::ui::TestResponder r;
    open()->InvoegenBitBtnClick();
    // another workstation stores statement 5 meanwhile
    b->afschrift(rix::test::DagboekSoort::Bank, {20, 2026, 3}, 5, "1100", 0, 0);
    // Sends the focus event itself, so the leave check runs directly and the field can be left
    // several times without moving the real focus.
    auto verlaat = [this] {
        QFocusEvent uit(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(form->ZoekEdit, &uit);
    };
    form->ZoekEdit->clear();
    r.answer(Button::OK, QStringLiteral("Vul eerst een volgnr in!"));
    verlaat();
    form->ZoekEdit->setText(QStringLiteral("5"));
    r.answer(Button::OK, QStringLiteral("Volgnr bestaat al!!! Probeer een andere volgnr."));
    verlaat();
    form->ZoekEdit->setText(QStringLiteral("7"));
    verlaat();
    QList<rix::ui::MsgType> soorten;
    for (const rix::ui::MessageRecord& m : r.messages())
        soorten << m.type;
    // An empty number gives a plain message and a used one a warning. Two entries for three
    // departures also prove that the free number 7 raised nothing, and it has reached the header.
    EXPECT_EQ(soorten,
              QList<rix::ui::MsgType>({rix::ui::MsgType::Plain, rix::ui::MsgType::Warning}));
    EXPECT_EQ(hoofd().FieldByName(QStringLiteral("Afschriftnr"))->AsInteger(), 7);
    form->AnnulerenBitBtnClick();
}

// A line on a ledger account needs no debtor or creditor, so those columns are passed over in both
// directions: forwards to the invoice, backwards to the account.
TEST_F(AlgFormTest, TabFromTheAccountOfALedgerLineJumpsToTheInvoiceColumn)
{
    rix::ui::TestResponder r;
    open()->InvoegenBitBtnClick();
    regels().Append();
    v("Rekeningnummer")->SetAsString(QStringLiteral("4000"));
    form->DrawDBGrid->setFocus();
    form->DrawDBGrid->SetSelectedIndex(AlgKolom::Rekeningnummer);
    form->DrawDBGrid->SetSelectedIndex(AlgKolom::Debnr);
    EXPECT_EQ(form->DrawDBGrid->SelectedIndex(), AlgKolom::Faktnr);
    form->DrawDBGrid->SetSelectedIndex(AlgKolom::Koers);
    form->DrawDBGrid->SetSelectedIndex(AlgKolom::Crednr);
    EXPECT_EQ(form->DrawDBGrid->SelectedIndex(), AlgKolom::Rekeningnummer);
    form->AnnulerenBitBtnClick();
}

TEST_F(AlgFormTest, CancelBringsBackADeletedPayingLineAndItsRowInTransit)
{
    rix::ui::TestResponder r;
    debop(1200, 77, 500);
    b->afschrift(rix::test::DagboekSoort::Bank, {20, 2026, 3}, 5, "1100", 1000, 1100)
        .debiteur(QDate(2026, 3, 2), 1200, 77, 0, 100, {{"OntvangstV", 100}})
        .onderwegDebiteur(1200, 77, 100, {{"DmValBedr", 100}});
    open()->WijzigenBitbtnClick();
    EXPECT_TRUE(form->WijzigModus());
    // Ends the line edit that changing may have started, so that First and Delete work on the
    // stored line.
    regels().Cancel();
    regels().First();
    regels().Delete();
    // The amount in transit goes together with the line, before anything is saved. Cancel
    // therefore has to bring back two things, the line and its 100,00, or the invoice would seem
    // more open than it is.
    EXPECT_EQ(Hoofddatamodule->BowDebiteurBedrag(77, 1200), rix::sys::Money());
    form->AnnulerenBitBtnClick();
    EXPECT_FALSE(form->WijzigModus());
    EXPECT_EQ(regels().RecordCount(), 1);
    EXPECT_EQ(Hoofddatamodule->BowDebiteurBedrag(77, 1200), rix::sys::Money::fromInt(100));
    EXPECT_EQ(totalen(), QStringList({"100,00", "0,00", "100,00", "1100,00"}));
}

TEST_F(AlgFormTest, TheJournalCodeOnlyShowsTheListsJournal)
{
    rix::ui::TestResponder r;
    auto* keuze = rix::ui::createForm(InboekenAlgemeen1Form);
    keuze->show();
    keuze->activateWindow();
    QLineEdit* kode = keuze->DagboekkodeDBEdit;
    QComboBox* lijst = keuze->DagboekkodeDBLookupComboBox;
    // Five places that must name the same journal: the code, its description, the code kept by the
    // form, the list and the row of the journal table. Comparing them together shows at once when
    // one lags behind.
    auto gekozen = [keuze, kode, lijst] {
        return QStringList{kode->text(), keuze->DagboekomschrijvingDBEdit->text(),
                           QString::number(keuze->GekozenDagboekkode),
                           lijst->currentData().toString(),
                           keuze->DagboekTabel->FieldByName(QStringLiteral("Kode"))->AsString()};
    };
    const QStringList abn{"20", "ABN bank", "20", "20", "20"};
    const QStringList zonder{"22", "Bank zonder rekening", "22", "22", "22"};
    EXPECT_EQ(gekozen(), abn);

    kode->setFocus();
    kode->selectAll();
    // The code field looks like an edit but only shows the choice. Up, Down, F2 and the list are
    // the ways to change it.
    QTest::keyClicks(kode, QStringLiteral("22"));
    QTest::keyClick(kode, Qt::Key_Backspace);
    EXPECT_EQ(gekozen(), abn); // typing changes nothing

    QTest::keyClick(kode, Qt::Key_Down);
    EXPECT_EQ(gekozen(), zonder);
    QTest::keyClick(kode, Qt::Key_Down); // the last journal stays
    EXPECT_EQ(gekozen(), zonder);
    QTest::keyClick(kode, Qt::Key_Up);
    EXPECT_EQ(gekozen(), abn);

    kies(keuze, 22);
    EXPECT_EQ(gekozen(), zonder);
    QTest::keyClick(kode, Qt::Key_F2);
    EXPECT_TRUE(lijst->view()->isVisible());
    lijst->hidePopup();
    // Moving between journals must not write the shown values into the journal table, so the
    // description of 20 is still its own.
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT Omschrijving FROM dagbkn WHERE Kode = 20"))
                  .toString(),
              QStringLiteral("ABN bank"));
    delete keuze;
}

TEST_F(AlgFormTest, BalancesShowAsMoney)
{
    rix::ui::TestResponder r;
    open()->InvoegenBitBtnClick();
    EXPECT_EQ(form->BeginsaldoDBEdit->text(), QStringLiteral("1000,00")); // the ledger balance
    zetEindsaldo(1274.5);
    EXPECT_EQ(form->EindsaldoDBEdit->text(), QStringLiteral("1274,50"));
    // A zero balance is shown as an amount and does not leave the field blank.
    zetEindsaldo(0);
    EXPECT_EQ(form->EindsaldoDBEdit->text(), QStringLiteral("0,00"));
    form->AnnulerenBitBtnClick();
}

TEST_F(AlgFormTest, ALineSettlingAnInvoiceTakesNoVatCodeOfItsDebtor)
{
    // the debtor's default VAT code would add 21 % to the 1.210,00 it pays
    rix::ui::TestResponder r;
    db().Execute(QStringLiteral("UPDATE Debprs SET \"BTW-kode\" = 1 WHERE DebiteurNummer = 1200"));
    debop(1200, 26001, 1210);
    open()->InvoegenBitBtnClick();
    rix::ui::DBGrid* grid = form->DrawDBGrid;
    QApplication::setActiveWindow(form);
    // Looked up again for every key, since the focus can move from the grid to a cell editor while
    // typing.
    auto ziel = [&]() -> QWidget* {
        QWidget* w = QApplication::focusWidget();
        return w && w->window() == form ? w : grid;
    };
    grid->setFocus();
    // Types as a user does, so that leaving the column with Tab runs the form's handling of the
    // value. The assertion ends only the lambda.
    auto typ = [&](int kolom, const QString& tekst) {
        grid->SetSelectedIndex(kolom);
        ASSERT_EQ(grid->SelectedIndex(), kolom);
        for (QChar c : tekst)
            QTest::keyClick(ziel(), c.toLatin1());
        QTest::keyClick(ziel(), Qt::Key_Tab);
    };
    typ(AlgKolom::Debnr, QStringLiteral("1200"));
    EXPECT_EQ(v("BtwKode")->AsInteger(), 1); // a line without invoice keeps the default
    // Naming the invoice clears the default code and proposes the full open amount. Had the code
    // stayed, 21 % on top would have made the 1210,00 into 1464,10.
    typ(AlgKolom::Faktnr, QStringLiteral("26001"));
    EXPECT_TRUE(v("BtwKode")->isEmpty());
    EXPECT_TRUE(v("BtwBedrag")->isEmpty());
    EXPECT_EQ(v("OntvangstV")->AsFloat(), 1210.0);
    EXPECT_EQ(form->OntvangstAlignEdit->text().trimmed(), QStringLiteral("1210,00"));

    // a code the user types stays; Delete on the cell clears it again
    typ(AlgKolom::BtwKode, QStringLiteral("1"));
    EXPECT_EQ(v("BtwKode")->AsInteger(), 1);
    grid->SetSelectedIndex(AlgKolom::BtwKode);
    // Sent to the grid itself, because Delete is meant here for the cell and not for text in an
    // editor.
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_TRUE(v("BtwKode")->isEmpty());
    EXPECT_EQ(form->OntvangstAlignEdit->text().trimmed(), QStringLiteral("1210,00"));
    regels().Post();

    // The ledger balance of 1000,00 plus the 1210,00 received, so saving has nothing to ask.
    zetEindsaldo(2210); // as the bank's statement says
    form->OpslaanBitBtnClick();
    EXPECT_EQ(r.texts(), QStringList());
    EXPECT_FALSE(form->InvoegModus());
    EXPECT_EQ(telling(QStringLiteral("SELECT COUNT(*) AS n FROM bnkbkrg WHERE Faktnr = 26001 AND "
                                     "OntvangstV = 1210 AND BtwKode IS NULL")),
              1);
}

TEST_F(AlgFormTest, AmountsTypedWithTheThousandsPointAreReadAndAmbiguousOnesRefusedWithAReason)
{
    rix::ui::TestResponder r;
    open()->InvoegenBitBtnClick();
    rix::ui::DBGrid* grid = form->DrawDBGrid;
    QApplication::setActiveWindow(form);
    auto ziel = [&]() -> QWidget* {
        QWidget* w = QApplication::focusWidget();
        return w && w->window() == form ? w : grid;
    };
    grid->setFocus();
    // The modifier is given to the point only, which lets a case tell the point of the numeric
    // keypad from the one on the main keyboard.
    auto typ = [&](int kolom, const QString& tekst, Qt::KeyboardModifiers toets = {}) {
        grid->SetSelectedIndex(kolom);
        ASSERT_EQ(grid->SelectedIndex(), kolom);
        for (QChar c : tekst)
            QTest::keyClick(ziel(), c.toLatin1(), c == u'.' ? toets : Qt::KeyboardModifiers());
        QTest::keyClick(ziel(), Qt::Key_Tab);
    };
    typ(AlgKolom::Rekeningnummer, QStringLiteral("4000"));
    struct Geval {
        QString getypt;
        Qt::KeyboardModifiers toets;
        double bedrag;
    };
    // Each case overwrites the amount of the one before on the same line. A point before three
    // digits groups thousands, so 1.000 is a thousand, while the point of the keypad stands for
    // the decimal comma and makes 12.5 twelve and a half.
    for (const Geval& g :
         {Geval{"1.000,00", {}, 1000}, Geval{"1000,00", {}, 1000}, Geval{"1000", {}, 1000},
          Geval{"1.000", {}, 1000}, Geval{"12.5", Qt::KeypadModifier, 12.5}}) {
        typ(AlgKolom::OntvangstV, g.getypt, g.toets);
        EXPECT_EQ(v("OntvangstV")->AsFloat(), g.bedrag) << g.getypt.toStdString();
    }
    EXPECT_EQ(r.texts(), QStringList());
    r.answer(Button::OK, QStringLiteral("'1,000.00' is geen geldig bedrag: "));
    typ(AlgKolom::OntvangstV, QStringLiteral("1,000.00"));
    // The refused text leaves the field at 12,50, the value of the last accepted case, and gives
    // one message, not a second one when the cell is left.
    EXPECT_EQ(v("OntvangstV")->AsFloat(), 12.5);
    EXPECT_EQ(r.messages().size(), 1);
    form->AnnulerenBitBtnClick();
}

// Enter goes on from the journal and the year of the selection, and from the number of a new
// statement, as Tab does; the number's leave check runs on the way.
TEST_F(AlgFormTest, EnterGoesOnFromTheJournalAndTheNumber)
{
    rix::ui::TestResponder r;
    // Creates both forms but shows only the statement form, so the selection form is shown and
    // made active before its fields can take the focus.
    open();
    auto* keuze = InboekenAlgemeen1Form;
    keuze->show();
    QApplication::setActiveWindow(keuze);
    keuze->DagboekkodeDBEdit->setFocus();
    QTest::keyClick(keuze->DagboekkodeDBEdit, Qt::Key_Return);
    EXPECT_TRUE(keuze->BoekjaarEdit->hasFocus());
    QTest::keyClick(keuze->BoekjaarEdit, Qt::Key_Return);
    EXPECT_TRUE(keuze->PeriodeEdit->hasFocus());

    QApplication::setActiveWindow(form);
    form->InvoegenBitBtnClick();
    ASSERT_TRUE(form->ZoekEdit->hasFocus());
    // Stored after the new statement was given its number, so 5 is taken by the time it is typed.
    b->afschrift(rix::test::DagboekSoort::Bank, {20, 2026, 3}, 5, "1100", 0, 0);
    rix::test::typ(form->ZoekEdit, QStringLiteral("5"));
    r.answer(Button::OK, QStringLiteral("Volgnr bestaat al!!! Probeer een andere volgnr."));
    QTest::keyClick(form->ZoekEdit, Qt::Key_Return);
    // Enter both moves the focus and sets off the leave check, yet the user must see the refusal
    // once and stay in the field.
    EXPECT_EQ(r.texts().size(), 1);
    EXPECT_TRUE(form->ZoekEdit->hasFocus());
    rix::test::typ(form->ZoekEdit, QStringLiteral("7"));
    QTest::keyClick(form->ZoekEdit, Qt::Key_Return);
    EXPECT_FALSE(form->ZoekEdit->hasFocus());
    EXPECT_EQ(hoofd().FieldByName(QStringLiteral("Afschriftnr"))->AsInteger(), 7);
    // Enter on the number only goes on to the next field; the statement is still new and not
    // saved.
    EXPECT_TRUE(form->InvoegModus());
    form->AnnulerenBitBtnClick();
}
