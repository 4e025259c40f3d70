// Memorial entry driven through its forms offscreen, dialogs answered by the responder.
#include "data/bow.h"
#include "entry/inbmem1.h"
#include "entry/inbmem1_regels.h"
#include "entry/inbmem2.h"
#include "entry/zknfakt.h"
#include "entry/zknfdeb.h"
#include "masterdata/masterdata.h"
#include "memfixture.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using rix::ui::Button;
namespace MemKolom = rix::entry::MemKolom;

namespace
{

// Starts each test with a fixed date and drives the forms through their own click handlers. The
// forms are reached through their global pointers, which is also how they are cleaned up.
class MemFormTest : public MemoriaalTest
{
protected:
    void SetUp() override
    {
        MemoriaalTest::SetUp();
        // With the date fixed in 2026 the selection proposes that year, and 2025 counts as another
        // year whenever the tests are run.
        klok = std::make_unique<rix::sys::FixedClock>(QDate(2026, 3, 10));
    }
    void TearDown() override
    {
        // The entry form goes before the selection form it was created on. A test that never
        // opened one of them deletes a null pointer, which does nothing.
        delete InboekenMemboek2Form;
        delete InboekenMemboek1Form;
        klok.reset();
        MemoriaalTest::TearDown();
    }

    // The selection made for journal 30, 2026, period 3 and the entry form on its batch.
    TInboekenMemboek2Form* open()
    {
        // This skips the selection's own button, with its checks and its modal call, so that the
        // test keeps control while the entry form is open.
        auto* keuze = rix::ui::createForm(InboekenMemboek1Form);
        keuze->DagboekkodeDBEdit->setText(QStringLiteral("30"));
        keuze->PeriodeEdit->setText(QStringLiteral("3"));
        // The row of the period must be there before the entry form is created, because the form
        // works on that batch.
        rix::entry::ZorgVoorBatch(*Hoofddatamodule->InbMemperdagboektabel, 30, 2026, 3);
        form = rix::ui::createForm(InboekenMemboek2Form, keuze);
        form->show();
        // Keyboard focus goes to the active window, and several tests send keys or look at the
        // focus.
        form->activateWindow();
        return form;
    }
    // The module's own line dataset, the same one the grid shows; a change made here is seen by
    // the form at once.
    rix::db::Table& regels() { return *Hoofddatamodule->InboekenMemRegeltabel; }
    // Stored booking 4: a line paying 100,00 of invoice 77 (pending) and its ledger line.
    void betalendeBoeking()
    {
        // Open item of 500 on invoice 77 of debtor 1200. The booking below pays 100 of it, so the
        // payment is in transit and the item itself still stands at 500.
        debop(1200, 77, 500);
        // Credit 100 on the debtor against debit 100 on account 4000 keeps the stored booking in
        // balance.
        b->memoriaal({30, 2026, 3}, 4)
            .debiteur(QDate(2026, 3, 2), 1200, 77, 0, 100, {{"CreditV", 100}})
            .onderwegDebiteur(1200, 77, 100, {{"DmValBedr", 100}})
            .grootboek(QDate(2026, 3, 2), "4000", 100, 0, {{"DebetV", 100}});
    }
    // Gives the field of the line the cursor is on, so the value read through it changes when the
    // dataset moves.
    rix::db::Field* v(const char* naam) { return regels().FieldByName(QLatin1String(naam)); }

    // A new line: account or relation, amounts, posted by the rules.
    void regel(const rix::test::Velden& velden)
    {
        // Writes straight into the dataset and so passes by the grid's column checks: no amount is
        // proposed and no warning is given on the way.
        regels().Append();
        for (auto it = velden.begin(); it != velden.end(); ++it)
            regels().FieldByName(it.key())->SetValue(it.value());
        regels().Post();
    }
    // Returns the first column of the result as a number; it serves for counts as well as for a
    // single stored value.
    int telling(const char* sql) { return db().SelectValue(QString::fromLatin1(sql)).toInt(); }

    std::unique_ptr<rix::sys::FixedClock> klok;
    // Null until open() has run. The form is deleted through its global pointer in TearDown, not
    // through this one.
    TInboekenMemboek2Form* form = nullptr;
};

} // namespace

TEST_F(MemFormTest, SelectionRefusesAPeriodAfter12AndLeavesNoEmptyBatchRow)
{
    // The responder keeps the text of each message that appears, answered ones included. Comparing
    // texts() with an empty list therefore shows that an action ran silently.
    rix::ui::TestResponder r;
    auto* keuze = rix::ui::createForm(InboekenMemboek1Form);
    keuze->show();
    EXPECT_EQ(keuze->BoekjaarEdit->text(), QStringLiteral("2026"));
    keuze->DagboekkodeDBEdit->setText(QStringLiteral("30"));
    EXPECT_EQ(keuze->DagboekOmschrijvingDBEdit->text(), QStringLiteral("Memoriaal"));
    // A period after 12 is refused as the statement entry refuses it.
    rix::test::typ(keuze->PeriodeEdit, QStringLiteral("13"));
    // The answer is lined up before the key press, because the message box holds up the code that
    // opens it.
    r.answer(Button::OK, QStringLiteral("Periode moet liggen tussen 1 en 12!"));
    QTest::keyClick(keuze->PeriodeEdit, Qt::Key_Return);
    EXPECT_EQ(r.texts(), QStringList{"Periode moet liggen tussen 1 en 12!"});
    EXPECT_EQ(b->aantal(QStringLiteral("Memhfd")), 0);
    // The refusal leaves the focus on the period, so the user can correct it right away.
    EXPECT_TRUE(keuze->PeriodeEdit->hasFocus());

    // The year differs from the fixed 2026. That gives a message but does not stop the user: after
    // OK the entry form still opens, for 2025.
    keuze->BoekjaarEdit->setText(QStringLiteral("2025"));
    // The leading zero is kept in the choice itself, while the batch row and the entry form have
    // the period as the number 3.
    keuze->PeriodeEdit->setText(QStringLiteral("03"));
    r.answer(Button::OK, QStringLiteral("Ingevoerde boekjaar komt niet overeen met huidige jaar"));
    // Used twice: the row must exist while the entry form is open and be gone after it has closed.
    const char* periode3 = "SELECT COUNT(*) AS n FROM Memhfd WHERE Dagboekkode = 30 AND "
                           "Boekjaar = 2025 AND Periode = 3";
    // Runs while BoekenBitBtnClick is waiting for the entry form. What it returns is the result of
    // the dialog, after which the click goes on with its own closing work.
    r.onModal(QStringLiteral("InboekenMemboek2Form"), [&](QDialog* d) {
        auto* f = static_cast<TInboekenMemboek2Form*>(d);
        EXPECT_EQ(telling(periode3), 1); // the period row the bookings go into
        EXPECT_EQ(f->PeriodeEdit->text(), QStringLiteral("3"));
        EXPECT_EQ(f->BoekjaarEdit->text(), QStringLiteral("2025"));
        EXPECT_EQ(f->DebetAlignEdit->text().trimmed(), QStringLiteral("0,00"));
        // A booking that was begun and cancelled counts as no booking, so the period is still
        // empty when the form closes.
        f->NieuwBitBtnClick();
        f->AnnulerenBitBtnClick();
        f->AfsluitenBitBtnClick();
        return int(QDialog::Rejected);
    });
    keuze->BoekenBitBtnClick();
    EXPECT_FALSE(keuze->DagboekTabel->Active()); // the selection closed and let go of its tables
    // The selection form object outlives its closing here, so its chosen values can still be read.
    EXPECT_EQ(keuze->GekozenBoekjaar, 2025);
    EXPECT_EQ(keuze->GekozenPeriode, QStringLiteral("03"));
    // closed without a booking: no empty period row stays behind
    EXPECT_EQ(telling(periode3), 0);
    EXPECT_EQ(b->aantal(QStringLiteral("Memboek")), 0);
}

// A period that holds a booking keeps its row when the entry closes.
TEST_F(MemFormTest, APeriodWithABookingKeepsItsBatchRow)
{
    rix::ui::TestResponder r;
    // The booking is stored before the selection opens, so the entry form meets a period that is
    // already in use.
    betalendeBoeking();
    auto* keuze = rix::ui::createForm(InboekenMemboek1Form);
    keuze->DagboekkodeDBEdit->setText(QStringLiteral("30"));
    keuze->PeriodeEdit->setText(QStringLiteral("3"));
    // The form is closed without touching anything, so the row that stays is due to the stored
    // booking alone.
    r.onModal(QStringLiteral("InboekenMemboek2Form"), [](QDialog* d) {
        static_cast<TInboekenMemboek2Form*>(d)->AfsluitenBitBtnClick();
        return int(QDialog::Rejected);
    });
    keuze->BoekenBitBtnClick();
    EXPECT_EQ(telling("SELECT COUNT(*) AS n FROM Memhfd WHERE Dagboekkode = 30 AND Boekjaar = "
                      "2026 AND Periode = 3"),
              1);
    // The booking itself must survive the closing as well as its period row.
    EXPECT_EQ(b->aantal(QStringLiteral("Memboek")), 1);
}

TEST_F(MemFormTest, SelectionWithoutControlAccountsOpensNoEntry)
{
    rix::ui::TestResponder r;
    // One missing control account in the company constants is enough for a refusal; the rest of
    // the company record stays as it was.
    Hoofddatamodule->RixBedrijfDatabase->Execute(
        QStringLiteral("UPDATE bdrksn SET RekeningDebiteur = NULL WHERE Nummer = 1"));
    auto* keuze = rix::ui::createForm(InboekenMemboek1Form);
    keuze->DagboekkodeDBEdit->setText(QStringLiteral("30"));
    keuze->PeriodeEdit->setText(QStringLiteral("3"));
    r.answer(Button::OK, QStringLiteral("U moet eerst in de bedrijfskonstanten"));
    keuze->BoekenBitBtnClick();
    // The check comes before the period row is made, so a refusal has nothing to clean up.
    EXPECT_EQ(b->aantal(QStringLiteral("Memhfd")), 0);
}

TEST_F(MemFormTest, BalancedBookingIsSavedWithItsPaymentInTransit)
{
    rix::ui::TestResponder r;
    debop(1200, 77, 500);
    open()->NieuwBitBtnClick();
    EXPECT_TRUE(form->InvoegModus());
    // The journal has no booking yet, so the form proposes number 1.
    EXPECT_EQ(form->ZoekEdit->text(), QStringLiteral("1"));
    regels().Append();
    // Relation and invoice are put in directly; the check that looks up the open amount runs only
    // when the grid changes column.
    v("Debnr")->SetAsInteger(1200);
    v("Faktnr")->SetAsInteger(77);
    form->DrawDBGrid->SetSelectedIndex(MemKolom::Faktnr); // the column check proposes
    form->DrawDBGrid->SetSelectedIndex(MemKolom::CreditV);
    // The whole open amount is proposed, as nothing of the invoice is in transit. The field gives
    // its plain value "500", the total boxes below show it with two decimals.
    EXPECT_EQ(v("CreditV")->AsString(), QStringLiteral("500"));
    regels().Post();
    regel({{"Rekeningnummer", "4000"}, {"DebetV", 500}});
    // The total box pads to 12 characters: six blanks and "500,00".
    EXPECT_EQ(form->DebetAlignEdit->text(), QStringLiteral("      500,00"));
    EXPECT_EQ(form->CreditAlignEdit->text().trimmed(), QStringLiteral("500,00"));
    EXPECT_EQ(form->VerschilAlignEdit->text().trimmed(), QStringLiteral("0,00"));

    form->OpslaanBitBtnClick();
    EXPECT_EQ(r.texts(), QStringList());
    // After a save the form is back to browsing: Save is off and New is on again.
    EXPECT_FALSE(form->InvoegModus());
    EXPECT_FALSE(form->OpslaanBitBtn->isEnabled());
    EXPECT_TRUE(form->NieuwBitBtn->isEnabled());
    EXPECT_EQ(b->aantal(QStringLiteral("Memboek")), 1);
    EXPECT_EQ(b->aantal(QStringLiteral("Memrg")), 2);
    EXPECT_EQ(telling("SELECT COUNT(*) AS n FROM BowDeb WHERE DmDebnr = 1200 AND DmFaktnr = 77 "
                      "AND DmValBedr = 500 AND Afschriftnr = 1 AND Afschriftvolgnr = 1"),
              1);
    // The save also moves the journal's last number, from which the next proposal can follow.
    EXPECT_EQ(telling("SELECT Laatstevolgnr FROM dagbkn WHERE Kode = 30"), 1);
}

TEST_F(MemFormTest, ADifferenceOfOneCentIsRefusedAndNothingWritten)
{
    rix::ui::TestResponder r;
    open()->NieuwBitBtnClick();
    regel({{"Rekeningnummer", "4000"}, {"DebetV", 100}});
    regel({{"Rekeningnummer", "8000"}, {"CreditV", 99.99}});
    // 100 less 99,99 is 0,01. There is no tolerance: the smallest difference already blocks the
    // save.
    EXPECT_EQ(form->VerschilAlignEdit->text().trimmed(), QStringLiteral("0,01"));
    r.answer(Button::OK, QStringLiteral("Het verschil tussen debet en credit moet nul zijn!"));
    form->OpslaanBitBtnClick();
    // The booking stays open in insert mode, so the lines can be corrected and saved again.
    EXPECT_TRUE(form->InvoegModus());
    EXPECT_EQ(form->DrawDBGrid->SelectedIndex(), MemKolom::Datum);
    // Header, lines and both tables of payments in transit are looked at, because a refused save
    // may not leave any of them half written.
    for (const char* t : {"Memboek", "Memrg", "BowDeb", "BowCred"})
        EXPECT_EQ(b->aantal(QString::fromLatin1(t)), 0) << t;
}

TEST_F(MemFormTest, AScanPutsTheCursorOnTheOffendingLine)
{
    rix::ui::TestResponder r;
    open()->NieuwBitBtnClick();
    regel({{"Rekeningnummer", "4000"}, {"DebetV", 10}});
    regel({{"Rekeningnummer", "8000"}, {"CreditV", 20}});
    // This line has no debtor, creditor or account. Its debit of 10 does bring the booking into
    // balance (10 + 10 against 20), so the message can't be the one about the difference.
    regel({{"DebetV", 10}});
    r.answer(Button::OK, QStringLiteral("Vul alsnog op regel 3 een debiteurnummer of "
                                        "rekeningnummer of crediteurnummer in !! \rKan de "
                                        "gegevens niet opslaan!"));
    form->OpslaanBitBtnClick();
    // The cursor stands on the line named in the message, in the first column to fill in, and the
    // form is still in insert mode.
    EXPECT_EQ(regels().RecNo(), 3);
    EXPECT_EQ(form->DrawDBGrid->SelectedIndex(), MemKolom::Datum);
    EXPECT_TRUE(form->InvoegModus());
    EXPECT_EQ(b->aantal(QStringLiteral("Memrg")), 0);
}

TEST_F(MemFormTest, DeleteAsksAndTakesLinesAndPaymentsInTransit)
{
    rix::ui::TestResponder r;
    betalendeBoeking();
    open();
    // Opening a period that holds a booking shows that booking with its totals, instead of an
    // empty form.
    EXPECT_EQ(form->ZoekEdit->text(), QStringLiteral("4"));
    EXPECT_EQ(form->DebetAlignEdit->text().trimmed(), QStringLiteral("100,00"));
    // The question names the booking by its number. Answering No must leave it as it is.
    r.answer(Button::No, QStringLiteral("Weet U zeker dat u volgnr 4 wilt verwijderen ?"));
    form->VerwijderenBitBtnClick();
    EXPECT_EQ(b->aantal(QStringLiteral("Memboek")), 1);
    // Part of the message is enough to match an answer, so only the number is repeated here.
    r.answer(Button::Yes, QStringLiteral("volgnr 4"));
    form->VerwijderenBitBtnClick();
    // Header, lines and payment in transit go together; a payment left behind would keep lowering
    // the amount proposed for the invoice.
    for (const char* t : {"Memboek", "Memrg", "BowDeb"})
        EXPECT_EQ(b->aantal(QString::fromLatin1(t)), 0) << t;
    EXPECT_EQ(form->DebetAlignEdit->text().trimmed(), QStringLiteral("0,00"));
    // With the only booking gone there is nothing to delete, so a plain message comes instead of
    // the question.
    r.answer(Button::OK, QStringLiteral("Er zijn geen gegevens ingevoerd"));
    form->VerwijderenBitBtnClick();
}

TEST_F(MemFormTest, CancelBringsBackADeletedPayingLineAndItsRow)
{
    rix::ui::TestResponder r;
    betalendeBoeking();
    open()->WijzigenBitBtnClick();
    EXPECT_TRUE(form->WijzigModus());
    regels().Cancel();
    regels().First();
    // The first line is the one that pays invoice 77; the ledger line stays.
    regels().Delete();
    EXPECT_EQ(regels().RecordCount(), 1);
    // The amount in transit drops as soon as the line is deleted, before the booking is saved.
    // Other lines can therefore use the freed amount straight away.
    EXPECT_EQ(Hoofddatamodule->BowDebiteurBedrag(77, 1200), rix::sys::Money());
    form->AnnulerenBitBtnClick();
    EXPECT_FALSE(form->WijzigModus());
    EXPECT_EQ(regels().RecordCount(), 2);
    // Cancelling has to restore the payment along with the line, otherwise the module would count
    // 100 too little in transit for this invoice.
    EXPECT_EQ(Hoofddatamodule->BowDebiteurBedrag(77, 1200), rix::sys::Money::fromInt(100));
    EXPECT_EQ(b->aantal(QStringLiteral("BowDeb")), 1);
    // The totals are worked out again from the restored lines.
    EXPECT_EQ(form->CreditAlignEdit->text().trimmed(), QStringLiteral("100,00"));
}

TEST_F(MemFormTest, F2OnTheInvoiceColumnTakesAnInvoiceLessWhatIsInTransit)
{
    rix::ui::TestResponder r;
    debop(1200, 77, 500);
    debop(1200, 78, 40);
    // Booking 9 already has 200 of invoice 77 in transit. A new line may therefore be proposed 500
    // - 200 = 300.
    b->memoriaal({30, 2026, 3}, 9)
        .debiteur(QDate(2026, 3, 2), 1200, 77, 0, 200, {{"CreditV", 200}})
        .onderwegDebiteur(1200, 77, 200, {{"DmValBedr", 200}});
    open()->NieuwBitBtnClick();
    // Number 10 keeps the new booking clear of the stored booking 9.
    form->ZoekEdit->setText(QStringLiteral("10"));
    regels().Append();
    v("Debnr")->SetAsInteger(1200);
    form->DrawDBGrid->setFocus();
    form->DrawDBGrid->SetSelectedIndex(MemKolom::Faktnr);
    // F2 acts on the selected column, so going on in another column would open the wrong search or
    // none.
    ASSERT_EQ(form->DrawDBGrid->SelectedIndex(), MemKolom::Faktnr);
    r.onModal(QStringLiteral("ZoekenFaktuurDebiteurenForm"), [](QDialog* d) {
        auto* z = static_cast<TZoekenFaktuurDebiteurenForm*>(d);
        // Both invoices of debtor 1200 are listed, the one that is partly in transit included.
        EXPECT_EQ(z->ZoekFakDebCredQuery->RecordCount(), 2);
        EXPECT_TRUE(z->ZoekFakDebCredQuery->Locate(QStringLiteral("Faktnr"), 77));
        z->SelecterenBitBtnClick();
        return int(QDialog::Accepted);
    });
    QTest::keyClick(form->DrawDBGrid, Qt::Key_F2);
    EXPECT_EQ(v("Faktnr")->AsInteger(), 77);
    // The debtor's payment lands in the credit column, with the 200 in transit already taken off.
    EXPECT_EQ(v("CreditV")->AsString(), QStringLiteral("300"));
    EXPECT_DOUBLE_EQ(v("Koers")->AsFloat(), 1.0);

    // 350 is within the open 500 (what is in transit not counted): silent; 550 warns
    form->DrawDBGrid->SetSelectedIndex(MemKolom::CreditV);
    v("CreditV")->SetAsFloat(350);
    // Leaving the amount column is what starts the check; setting the field alone does nothing.
    form->DrawDBGrid->SetSelectedIndex(MemKolom::Kostenplaats);
    EXPECT_EQ(r.texts(), QStringList());
    form->DrawDBGrid->SetSelectedIndex(MemKolom::CreditV);
    v("CreditV")->SetAsFloat(550);
    // 550 is more than the 500 open. The answer is given just before the move, because the move
    // brings up the message.
    r.answer(Button::OK, QStringLiteral("Het Debetbedrag is groter dan het openstaand bedrag!"));
    form->DrawDBGrid->SetSelectedIndex(MemKolom::Kostenplaats);
}

TEST_F(MemFormTest, F2OnTheRelationColumnsAndANewLedgerAccount)
{
    rix::ui::TestResponder r;
    open()->NieuwBitBtnClick();
    form->ZoekEdit->setText(QStringLiteral("10"));
    regels().Append();
    form->DrawDBGrid->setFocus();
    // The column, the search form it opens, the key and number to look up there, and the line
    // field that must receive the number.
    struct Geval {
        int kolom;
        const char* zoeken;
        const char* sleutel;
        int nummer;
        const char* veld;
    };
    // Both search forms have the same base, so one loop can drive the debtor and the creditor
    // column.
    for (const Geval g :
         {Geval{MemKolom::Debnr, "ZoekenDebiteurenForm", "DebiteurNummer", 1300, "Debnr"},
          Geval{MemKolom::Crednr, "Zoekencrediteurenform", "CrediteurNummer", 500, "Crednr"}}) {
        form->DrawDBGrid->SetSelectedIndex(g.kolom);
        ASSERT_EQ(form->DrawDBGrid->SelectedIndex(), g.kolom);
        // The callback refers to the loop's own case. That works because the key press below runs
        // it before the iteration ends.
        r.onModal(QLatin1String(g.zoeken), [&](QDialog* d) {
            auto* z = static_cast<TZoekenRelatieBasis*>(d);
            EXPECT_TRUE(z->ZoekData->Locate(QLatin1String(g.sleutel), g.nummer));
            z->SelecterenBitBtnClick();
            return int(QDialog::Accepted);
        });
        QTest::keyClick(form->DrawDBGrid, Qt::Key_F2);
        EXPECT_EQ(v(g.veld)->AsInteger(), g.nummer) << g.veld;
        // A closed form is deleted later, not at once. Flushing makes sure the next F2 gets a
        // fresh form instead of the one just closed.
        rix::ui::flushDeletes();
        // cancelled: the number stays
        r.onModal(QLatin1String(g.zoeken), [](QDialog* d) {
            // Escape from the search field must close the form without a choice.
            QTest::keyClick(static_cast<TZoekenRelatieBasis*>(d)->Zoekveld1Edit, Qt::Key_Escape);
            return int(QDialog::Rejected);
        });
        form->DrawDBGrid->SetSelectedIndex(g.kolom);
        QTest::keyClick(form->DrawDBGrid, Qt::Key_F2);
        EXPECT_EQ(v(g.veld)->AsInteger(), g.nummer) << g.veld;
        rix::ui::flushDeletes();
        // Empties the number again, so the next case starts on a line without a relation.
        v(g.veld)->Clear();
    }

    // "Nieuwe grootboekrekening" on the account column: the stored account is taken over
    form->DrawDBGrid->SetSelectedIndex(MemKolom::Rekeningnummer);
    // The popup handler decides by the selected column whether the menu item is enabled, so it has
    // to run before the item is looked at or triggered.
    form->PopupMenuGridPopup();
    ASSERT_TRUE(form->Nieuwegrootboekrekening1->isEnabled());
    r.onModal(QStringLiteral("TOnderhoudGrootboekrekeningForm"), [](QDialog* d) {
        auto* o = static_cast<TOnderhoudGrootboekrekeningForm*>(d);
        o->ZoekEdit->setText(QStringLiteral("8100"));
        o->OmschrijvingDBEdit->setFocus();
        // The description is typed through the control, as a user would do it, and not set in the
        // dataset.
        QTest::keyClicks(o->OmschrijvingDBEdit, QStringLiteral("Omzet laag"));
        o->OpslaanBitBtnClick();
        o->close();
        return int(QDialog::Accepted);
    });
    form->Nieuwegrootboekrekening1->trigger();
    EXPECT_EQ(v("Rekeningnummer")->AsString(), QStringLiteral("8100"));
    // The wait cursor must be gone after the form has closed; one left over would stay for the
    // whole application.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(telling("SELECT COUNT(*) AS n FROM Grtbkrk WHERE RekeningNummer = '8100'"), 1);

    // off the account column there is no new account
    form->DrawDBGrid->SetSelectedIndex(MemKolom::Omschrijving);
    form->PopupMenuGridPopup();
    // The same item goes off again as soon as the popup opens on another column.
    EXPECT_FALSE(form->Nieuwegrootboekrekening1->isEnabled());
    EXPECT_EQ(r.texts(), QStringList());
}

TEST_F(MemFormTest, ASecondNewLedgerAccountInOneBookingCanBeCancelled)
{
    rix::ui::TestResponder r;
    open()->NieuwBitBtnClick();
    form->ZoekEdit->setText(QStringLiteral("10"));
    regels().Append();
    form->DrawDBGrid->setFocus();
    form->DrawDBGrid->SetSelectedIndex(MemKolom::Rekeningnummer);
    // Opens the account form once from the menu and ends it in one of three ways: saved, cancelled
    // through its button, or just closed. annuleerKnop has a meaning only when opslaan is false.
    auto nieuw = [&](const QString& rekening, bool opslaan, bool annuleerKnop) {
        r.onModal(QStringLiteral("TOnderhoudGrootboekrekeningForm"), [=](QDialog* d) {
            auto* o = static_cast<TOnderhoudGrootboekrekeningForm*>(d);
            o->ZoekEdit->setText(rekening);
            o->OmschrijvingDBEdit->setFocus();
            QTest::keyClicks(o->OmschrijvingDBEdit, QStringLiteral("Rekening ") + rekening);
            if (opslaan)
                o->OpslaanBitBtnClick();
            else if (annuleerKnop)
                o->AnnulerenBitBtn->click();
            o->close();
            return int(opslaan ? QDialog::Accepted : QDialog::Rejected);
        });
        form->PopupMenuGridPopup();
        // ASSERT leaves this lambda only, not the test, so the calls after it would still run.
        ASSERT_TRUE(form->Nieuwegrootboekrekening1->isEnabled());
        form->Nieuwegrootboekrekening1->trigger();
        // Clears away the closed account form before the next call opens one again.
        rix::ui::flushDeletes();
    };
    // stored, then cancelled through its button, then closed while new: the first stays
    nieuw(QStringLiteral("8100"), true, false);
    // The same menu item is used a second and a third time within one booking, each time on a line
    // that already has account 8100.
    nieuw(QStringLiteral("8200"), false, true);
    nieuw(QStringLiteral("8300"), false, false);
    // A cancelled or closed form must not replace or empty the account that was taken over before.
    EXPECT_EQ(v("Rekeningnummer")->AsString(), QStringLiteral("8100"));
    EXPECT_EQ(r.texts(), QStringList());
    // All three numbers are counted together, so the 1 means that 8200 and 8300 left no row.
    EXPECT_EQ(telling("SELECT COUNT(*) AS n FROM Grtbkrk WHERE RekeningNummer IN ('8100', "
                      "'8200', '8300')"),
              1);
}

TEST_F(MemFormTest, AKeyCollisionKeepsEverythingAndANewNumberSaves)
{
    rix::ui::TestResponder r;
    debop(1200, 77, 500);
    open()->NieuwBitBtnClick();
    regels().Append();
    v("Debnr")->SetAsInteger(1200);
    v("Faktnr")->SetAsInteger(77);
    // A part payment of 120 on the invoice of 500, balanced by the ledger line, so only the number
    // can stand in the way of the save.
    v("CreditV")->SetAsFloat(120);
    regels().Post();
    regel({{"Rekeningnummer", "4000"}, {"DebetV", 120}});
    // Number 1 is also the number the form has proposed for the new booking.
    b->memoriaal({30, 2026, 3}, 1); // saved meanwhile at another workstation

    r.answer(Button::OK, QStringLiteral("Volgnr bestaat al!!! Probeer een andere volgnr."));
    form->OpslaanBitBtnClick();
    EXPECT_TRUE(form->InvoegModus());
    // The number can be changed and has the focus, since it is the one thing the user has to
    // alter.
    EXPECT_FALSE(form->ZoekEdit->isReadOnly());
    EXPECT_EQ(form->focusWidget(), form->ZoekEdit);
    // The one header is that of the other workstation. Lines and payment of this booking have not
    // been written.
    EXPECT_EQ(b->aantal(QStringLiteral("Memboek")), 1);
    for (const char* t : {"Memrg", "BowDeb", "BowCred"})
        EXPECT_EQ(b->aantal(QString::fromLatin1(t)), 0) << t;

    form->ZoekEdit->setText(QStringLiteral("2"));
    // The exit handler is called directly, as setText alone does not take the new number over into
    // the booking. The lines must still be there afterwards.
    form->ZoekEditExit();
    EXPECT_EQ(regels().RecordCount(), 2);
    form->OpslaanBitBtnClick();
    EXPECT_FALSE(form->InvoegModus());
    EXPECT_EQ(telling("SELECT COUNT(*) AS n FROM Memrg WHERE Afschriftnr = 2"), 2);
    // The payment in transit has to follow to number 2, with the line number it had.
    EXPECT_EQ(telling("SELECT COUNT(*) AS n FROM BowDeb WHERE Afschriftnr = 2 AND "
                      "Afschriftvolgnr = 1 AND DmValBedr = 120"),
              1);
    // One row in all: nothing was left under the old number.
    EXPECT_EQ(b->aantal(QStringLiteral("BowDeb")), 1);
}

TEST_F(MemFormTest, TwoPageSearchTakesACreditorInvoiceWithItsCurrency)
{
    rix::ui::TestResponder r;
    // The debtor has an invoice with the same number 1500, so taking the wrong page would give
    // another relation and amount.
    debop(1200, 1500, 10);
    // 200 with 50 paid leaves 150 open. The invoice's own rate of 0.7 differs from the currency's
    // rate, so that it shows which of the two is used.
    credop(500, 1500, 200, 50, {{"CmValKode", 2}, {"CmValKoers", 0.7}});
    open()->NieuwBitBtnClick();
    regels().Append();
    form->DrawDBGrid->setFocus();
    form->DrawDBGrid->SetSelectedIndex(MemKolom::Faktnr);
    r.onModal(QStringLiteral("ZoekenFaktuurForm"), [](QDialog* d) {
        auto* z = static_cast<TZoekenFaktuurForm*>(d);
        z->PageControl1->setCurrentIndex(1);
        // The number is typed on the creditor page and must filter that page alone.
        z->Paginas[1].faktuurnummer->setText(QStringLiteral("1500"));
        EXPECT_FALSE(z->ZoekFakDebopQuery->Filtered()); // the other page shows everything
        EXPECT_EQ(z->ZoekFakCredopQuery->RecordCount(), 1);
        // The argument is the page whose selected invoice is taken, here the creditors.
        z->SelecterenClick(1);
        return int(QDialog::Accepted);
    });
    form->DrawDBGridEditButtonClick();
    EXPECT_EQ(v("Crednr")->AsInteger(), 500);
    EXPECT_EQ(v("Faktnr")->AsInteger(), 1500);
    // A creditor's payment goes into the debit column, where a debtor's goes into credit.
    EXPECT_EQ(v("DebetV")->AsString(), QStringLiteral("150"));
    EXPECT_DOUBLE_EQ(v("Koers")->AsFloat(), 0.8); // the currency's buying rate
    EXPECT_DOUBLE_EQ(v("Per")->AsFloat(), 1.0);
}

TEST_F(MemFormTest, TwoPageSearchShownListsTheCreditorPageWhenItIsChosen)
{
    rix::ui::TestResponder r;
    debop(1200, 1400, 10);
    credop(500, 1500, 200, 50);
    credop(500, 1600, 30, 0);
    // A form on the stack, outside the global pointer, so it disappears at the end of the test
    // without a flush.
    TZoekenFaktuurForm zoek;
    zoek.show();
    // Changing the page must fill the creditor list without any search text.
    zoek.PageControl1->setCurrentIndex(1);
    auto* grid = zoek.findChild<rix::ui::DBGrid*>(QStringLiteral("CredDBGrid"));
    ASSERT_NE(grid, nullptr);
    // Only the two creditor invoices; the debtor's 1400 belongs on the other page.
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("1500"));
    // The amount column shows what is still open: 200 - 50 = 150,00.
    EXPECT_EQ(grid->model()->index(0, 7).data().toString(), QStringLiteral("150,00"));
    auto* nummer = zoek.findChild<QLineEdit*>(QStringLiteral("CredFaktuurnummerEdit"));
    nummer->setText(QStringLiteral("1600"));
    // The list narrows while the number is being entered, without a separate search button.
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("1600"));
    // Return in the number field chooses the invoice that is left, so the mouse is not needed.
    QTest::keyClick(nummer, Qt::Key_Return);
    EXPECT_TRUE(zoek.CrediteurGeselecteerd);
    EXPECT_EQ(zoek.GekozenFaktuurnummer, 1600);
}

TEST_F(MemFormTest, AnInvoiceFullyInTransitIsRefusedAndLosesItsNumber)
{
    rix::ui::TestResponder r;
    debop(1200, 77, 500);
    // Another booking already pays the whole 500, which leaves nothing to propose.
    b->memoriaal({30, 2026, 3}, 9)
        .debiteur(QDate(2026, 3, 2), 1200, 77, 0, 500, {{"CreditV", 500}})
        .onderwegDebiteur(1200, 77, 500, {{"DmValBedr", 500}});
    open()->NieuwBitBtnClick();
    form->ZoekEdit->setText(QStringLiteral("10"));
    regels().Append();
    v("Debnr")->SetAsInteger(1200);
    v("Faktnr")->SetAsInteger(77);
    r.answer(Button::OK); // the module's refusal "D"
    form->DrawDBGrid->SetSelectedIndex(MemKolom::Faktnr);
    // The number is emptied and the cursor stays on the column, so another invoice can be entered
    // at once.
    EXPECT_TRUE(v("Faktnr")->isEmpty());
    EXPECT_EQ(form->DrawDBGrid->SelectedIndex(), MemKolom::Faktnr);
}

TEST_F(MemFormTest, ACreditNoteWarnsWhenLessThanItsOpenAmountIsPaid)
{
    rix::ui::TestResponder r;
    debop(1200, 80, -50);
    open()->NieuwBitBtnClick();
    regels().Append();
    v("Debnr")->SetAsInteger(1200);
    v("Faktnr")->SetAsInteger(80);
    form->DrawDBGrid->SetSelectedIndex(MemKolom::Faktnr);
    // A credit note is proposed with its sign, so the credit column gets -50.
    EXPECT_EQ(v("CreditV")->AsString(), QStringLiteral("-50"));
    form->DrawDBGrid->SetSelectedIndex(MemKolom::CreditV);
    // Below zero the comparison turns round: -60 lies under the open -50 and gives the warning,
    // where an ordinary invoice warns above its open amount.
    v("CreditV")->SetAsFloat(-60);
    r.answer(Button::OK,
             QStringLiteral("Het Debetbedrag is kleiner dan het openstaand creditbedrag!"));
    form->DrawDBGrid->SetSelectedIndex(MemKolom::Kostenplaats);
}

TEST_F(MemFormTest, ChoosingWithoutAnInvoiceChoosesNothing)
{
    rix::ui::TestResponder r;
    auto* zoek = rix::ui::createForm(ZoekenFaktuurDebiteurenForm);
    // The relation is set before the form is shown. No invoice was made for creditor 500, so the
    // list has nothing to choose.
    zoek->ZetRelatie(rix::data::Zijde::Crediteur, 500);
    zoek->show();
    r.answer(Button::OK, QStringLiteral("Er is geen faktuur geselecteerd"));
    zoek->SelecterenBitBtnClick();
    // Read before the flush, since the form no longer exists after it.
    EXPECT_FALSE(zoek->Geselecteerd);
    rix::ui::flushDeletes();
    // The global pointer is cleared when the form is deleted, so later code can't reach a form
    // that is gone.
    EXPECT_EQ(ZoekenFaktuurDebiteurenForm, nullptr);
}

TEST_F(MemFormTest, AJournalCodeOnlyMovesTheJournalList)
{
    rix::ui::TestResponder r;
    b->dagboek(32, QStringLiteral("Correcties"), rix::test::DagboekSoort::Memoriaal);
    // Reads the journals through a query of its own, so neither the form's table nor its cursor is
    // involved. Sorting by code makes two readings comparable.
    auto dagboeken = [this] {
        QStringList rijen;
        rix::db::Query q(
            &db(),
            QStringLiteral("SELECT Kode, Omschrijving, Dagboektype FROM dagbkn ORDER BY Kode"));
        for (q.Open(); !q.Eof(); q.Next())
            rijen << q.FieldByName(QStringLiteral("Kode"))->AsString() + u' ' +
                         q.FieldByName(QStringLiteral("Omschrijving"))->AsString() + u' ' +
                         q.FieldByName(QStringLiteral("Dagboektype"))->AsString();
        return rijen;
    };
    // Taken before any code is typed and compared at the end: typing in the code box must choose a
    // journal and not change the code of the current one.
    const QStringList voor = dagboeken();
    auto* keuze = rix::ui::createForm(InboekenMemboek1Form);
    keuze->show();
    QLineEdit* kode = keuze->DagboekkodeDBEdit;
    // The choice shows in four places: code, description, number and list. They are compared
    // together because they must move as one.
    auto gekozen = [keuze] {
        return QStringList{keuze->DagboekkodeDBEdit->text(),
                           keuze->DagboekOmschrijvingDBEdit->text(),
                           QString::number(keuze->GekozenDagboekkode),
                           keuze->DagboekDBLookupComboBox->currentData().toString()};
    };
    // the list's first journal shows
    EXPECT_EQ(gekozen(), QStringList({"30", "Memoriaal", "30", "30"}));

    // Selecting everything makes the typed code replace the old one instead of being added to it.
    kode->selectAll();
    QTest::keyClicks(kode, QStringLiteral("32"));
    EXPECT_EQ(gekozen(), QStringList({"32", "Correcties", "32", "32"}));
    EXPECT_EQ(keuze->DagboekTabel->FieldByName(QStringLiteral("Kode"))->AsInteger(), 32);

    // Qt sends activated only for a choice by the user, so the test sends the signal itself to
    // stand for picking the first item.
    emit keuze->DagboekDBLookupComboBox->activated(0);
    EXPECT_EQ(gekozen(), QStringList({"30", "Memoriaal", "30", "30"}));
    // The Down key in the code box goes to the next journal in the list.
    QTest::keyClick(kode, Qt::Key_Down);
    EXPECT_EQ(gekozen(), QStringList({"32", "Correcties", "32", "32"}));

    // an unknown code chooses no journal: "&Boeken" asks for every field
    kode->selectAll();
    QTest::keyClicks(kode, QStringLiteral("99"));
    // The typed 99 stays visible, but description and list are empty and the chosen number is 0,
    // so the previous journal can't be used by mistake.
    EXPECT_EQ(gekozen(), QStringList({"99", "", "0", ""}));
    keuze->PeriodeEdit->setText(QStringLiteral("3"));
    r.answer(Button::Yes, QStringLiteral("Voordat u kunt gaan boeken, moet u eerst alle gegevens"));
    keuze->BoekenBitBtnClick();
    EXPECT_EQ(b->aantal(QStringLiteral("Memhfd")), 0);
    // The journal table must not be left in edit after all this typing, or a later post would
    // write to it.
    EXPECT_EQ(keuze->DagboekTabel->State(), rix::db::DataSetState::Browse);

    keuze->AnnulerenBitBtnClick();
    EXPECT_EQ(dagboeken(), voor);
}

TEST_F(MemFormTest, OnlyAMoveInsideTheFormRunsTheNumberAndGridChecks)
{
    rix::ui::TestResponder r;
    open()->NieuwBitBtnClick();
    // An empty number is what the check refuses, so a message appears as soon as the check runs.
    form->ZoekEdit->clear();
    // a message box or another window takes the focus and gives it back: nothing is checked
    QFocusEvent weg(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // The events are sent by hand because the reason for the focus change is what matters: with
    // ActiveWindowFocusReason the user has not moved within the form.
    QCoreApplication::sendEvent(form->ZoekEdit, &weg);
    QFocusEvent terug(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(form->DrawDBGrid, &terug);
    EXPECT_EQ(r.texts(), QStringList());

    r.answer(Button::OK, QStringLiteral("Vul eerst een volgnr in!"));
    // The same event with the reason of the Tab key is a real move to the grid, and now the number
    // is checked, once.
    QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(form->DrawDBGrid, &tab);
    EXPECT_EQ(r.texts(), QStringList({"Vul eerst een volgnr in!"}));
}

TEST_F(MemFormTest, AnInvoiceTakenByF2DropsTheDebtorsDefaultVatButKeepsATypedCode)
{
    rix::ui::TestResponder r;
    // The field name has a hyphen, so SQL needs the quotes around it.
    db().Execute(QStringLiteral("UPDATE Debprs SET \"BTW-kode\" = 1 WHERE DebiteurNummer = 1200"));
    debop(1200, 77, 500);
    open()->NieuwBitBtnClick();
    form->ZoekEdit->setText(QStringLiteral("10"));
    rix::ui::DBGrid* grid = form->DrawDBGrid;
    // Without an active window Qt reports no focus widget, and the keys below would not find the
    // cell's editor.
    QApplication::setActiveWindow(form);
    // Finds the widget that should receive the next key: the one with the focus if it is in this
    // form, otherwise the grid. It is asked again for each key, as the first key can open an
    // editor in the cell that takes the following ones.
    auto ziel = [&]() -> QWidget* {
        QWidget* w = QApplication::focusWidget();
        return w && w->window() == form ? w : grid;
    };
    grid->setFocus();
    grid->SetSelectedIndex(MemKolom::Debnr);
    for (char c : {'1', '2', '0', '0'})
        QTest::keyClick(ziel(), c);
    QTest::keyClick(ziel(), Qt::Key_Tab);
    // Leaving the debtor column brings in the VAT code of the debtor as a default.
    EXPECT_EQ(v("BtwKode")->AsInteger(), 1);
    grid->SetSelectedIndex(MemKolom::Faktnr);
    r.onModal(QStringLiteral("ZoekenFaktuurDebiteurenForm"), [](QDialog* d) {
        auto* z = static_cast<TZoekenFaktuurDebiteurenForm*>(d);
        EXPECT_TRUE(z->ZoekFakDebCredQuery->Locate(QStringLiteral("Faktnr"), 77));
        z->SelecterenBitBtnClick();
        return int(QDialog::Accepted);
    });
    QTest::keyClick(grid, Qt::Key_F2);
    // The line now pays an invoice, so the default code goes, and the VAT amount with it.
    EXPECT_TRUE(v("BtwKode")->isEmpty());
    EXPECT_TRUE(v("BtwBedrag")->isEmpty());
    EXPECT_EQ(v("CreditV")->AsString(), QStringLiteral("500"));

    grid->SetSelectedIndex(MemKolom::BtwKode);
    // The same code 1, this time typed after the invoice was taken. It must survive leaving the
    // column and posting the line, which shows that only the default is dropped.
    QTest::keyClick(ziel(), '1');
    QTest::keyClick(ziel(), Qt::Key_Tab);
    regels().Post();
    EXPECT_EQ(v("BtwKode")->AsInteger(), 1);
    EXPECT_EQ(r.texts(), QStringList());
    // Ends the open booking, so no pending lines are left when the forms are deleted.
    form->AnnulerenBitBtnClick();
}
