// The maintenance windows driven through their components and handlers.
#include "fixture.h"
#include "masterdata/ondbtw.h"
#include "masterdata/ondccat.h"
#include "masterdata/onddcat.h"
#include "masterdata/onddgb.h"
#include "masterdata/ondgbr.h"
#include "masterdata/ondgbr_regels.h"
#include "masterdata/ondhfdvd.h"
#include "masterdata/ondkdr.h"
#include "masterdata/ondkpl.h"
#include "masterdata/ondland.h"
#include "masterdata/ondtaal.h"
#include "masterdata/ondtit.h"
#include "masterdata/ondval.h"
#include "masterdata/ondval_regels.h"
#include "masterdata/ondverd.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "support/testresponder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using rix::masterdata::JaNeeGeldig;
using rix::masterdata::JaNeeTekst;
using rix::masterdata::SubtotaalBlokkeert;
using rix::masterdata::ValutaDatumBijVerlaten;
using rix::masterdata::ZoekKodeUitOmschrijving;

using rix::ui::Button;

namespace
{
// Types into an edit as the user would (replacing its text).
void tik(QComboBox* box, const QString& tekst);
// Sends real key presses instead of calling setText, so whatever reacts to typing runs as it does
// for a user. An empty text just clears the edit, because the Backspace on the selection has
// already done the work.
void tik(QLineEdit* edit, const QString& tekst)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, tekst);
}
void tik(QComboBox* box, const QString& tekst)
{
    // Key events for a combo box count as typing only when its window is active and it has the
    // focus. It must be an editable box, since otherwise lineEdit() is null.
    QApplication::setActiveWindow(box->window());
    box->setFocus();
    tik(box->lineEdit(), tekst);
}
} // namespace

// Fixture for windows driven as the program does it: created with new, shown, and ended by closing
// them. Checks read the database beside the window, so they see what was stored and not what is
// still being edited.
class OnderhoudTest : public CompanyTest
{
protected:
    void TearDown() override
    {
        // A closed window is not deleted at once but waits for this call. Doing it before the base
        // tear-down lets the windows go while the company data is still there.
        rix::ui::flushDeletes();
        CompanyTest::TearDown();
    }
    // The caller gets a bare pointer and never deletes it; closing the window does that in time.
    // The pointer remains usable after close() until flushDeletes() runs.
    template <class F> F* open()
    {
        auto* f = new F;
        f->show();
        return f;
    }
    // Looks the value up through a table of its own, so an unsaved change in the window does not
    // show in the answer.
    QVariant waarde(const QString& tabel, const QString& sleutel, const QVariant& kode,
                    const QString& veld)
    {
        rix::db::Table t(&db(), tabel);
        t.Open();
        return t.Lookup(sleutel, kode, veld);
    }
    int aantal(const QString& tabel)
    {
        // The table name is pasted into the statement as it stands, so it must be a plain name
        // from the test itself.
        return db().SelectValue("SELECT COUNT(*) AS n FROM " + tabel).toInt();
    }
};

// Searching moves the cursor and does nothing else. The key shown in the search edit is brought in
// line with the record only when the edit is left.
TEST_F(OnderhoudTest, SearchEditLocatesWholeCodesAndMirrorsTheKey)
{
    rij("Kostplts", {{"Kode", 1}, {"Omschrijving", "Een"}});
    rij("Kostplts", {{"Kode", 10}, {"Omschrijving", "Tien"}});
    auto* f = open<TOnderhoudKostenplaatsenForm>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Onderhoud kostenplaatsen"));
    // With codes 1 and 10 present, "1" must find 1, and "10" must find 10 rather than stay on the
    // first record that begins alike.
    f->ZoekEdit->setText("1");
    EXPECT_EQ(f->OmschrijvingDBEdit->text(), QStringLiteral("Een"));
    f->ZoekEdit->setText("10");
    EXPECT_EQ(f->OmschrijvingDBEdit->text(), QStringLiteral("Tien"));
    // No record has code 107, so the cursor stays on 10. Leaving the edit then replaces the typed
    // text by the key of that record.
    f->ZoekEdit->setText("107");
    EXPECT_EQ(f->OmschrijvingDBEdit->text(), QStringLiteral("Tien"));
    f->ZoekEditExit();
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("10"));
    // Not a whole number: the handler reports it, nothing changes.
    {
        // The responder answers message boxes while it exists; the inner block limits it to this
        // one step.
        rix::ui::TestResponder r;
        r.answerAlways(Button::OK);
        f->ZoekEdit->setText("1.5");
        EXPECT_EQ(r.messages().size(), 1);
    }
    // Nothing typed in the search edit may start an edit by itself.
    EXPECT_FALSE(f->NieuwModus || f->WijzigModus);
    f->close();
}

// One action serves two purposes: for a code that exists it changes the record, for one that does
// not it starts a new record with that code.
TEST_F(OnderhoudTest, EnterChangesAKnownCodeAndStartsANewOneForAnUnknownCode)
{
    rij("Kostplts", {{"Kode", 4}, {"Omschrijving", "Vier"}});
    auto* f = open<TOnderhoudKostenplaatsenForm>();
    f->ZoekEdit->setText("4");
    // While a known record is being changed its code is locked, so the change cannot end up under
    // another key. Closing is barred until the user saves or cancels.
    QTest::keyClick(f->ZoekEdit, Qt::Key_Return);
    EXPECT_TRUE(f->WijzigModus);
    EXPECT_FALSE(f->ZoekEdit->isEnabled());
    EXPECT_FALSE(f->AfsluitenBitBtn->isEnabled());
    tik(f->OmschrijvingDBEdit, "Vier nieuw");
    f->OpslaanBitBtnClick();
    EXPECT_FALSE(f->WijzigModus);
    EXPECT_EQ(waarde("Kostplts", "Kode", 4, "Omschrijving"), QVariant("Vier nieuw"));

    f->ZoekEdit->setText("7");
    // No record has code 7, so the same button that changes a record now starts one. The typed
    // code is carried over and need not be entered again.
    f->WijzigenBitbtnClick();
    EXPECT_TRUE(f->NieuwModus);
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("7"));
    tik(f->OmschrijvingDBEdit, "Zeven");
    f->OpslaanBitBtnClick();
    EXPECT_EQ(waarde("Kostplts", "Kode", 7, "Omschrijving"), QVariant("Zeven"));
    f->close();
}

// Walks one new record through its refusals: no code, then a code that is taken. Each must leave
// the window in NieuwModus with the typed text in place, so that the user can go on.
TEST_F(OnderhoudTest, SaveRefusalsKeepTheStateAndDeletingEmptiesTheTable)
{
    rij("Kostplts", {{"Kode", 4}, {"Omschrijving", "Vier"}});
    auto* f = open<TOnderhoudKostenplaatsenForm>();
    EXPECT_TRUE(f->hasCloseBox());
    EXPECT_FALSE(f->OpslaanBitBtn->isEnabled());
    // Answers are lined up before the action that brings up the message, each with the text it is
    // meant for.
    rix::ui::TestResponder r;
    f->InvoegenBitBtnClick();
    // editing: only save and cancel, the data panel and the search edit for the new code
    EXPECT_TRUE(f->OpslaanBitBtn->isEnabled());
    EXPECT_TRUE(f->GegevensPanel->isEnabled());
    EXPECT_TRUE(f->ZoekEdit->isEnabled());
    EXPECT_FALSE(f->AfsluitenBitBtn->isEnabled());
    EXPECT_FALSE(f->DBNavigator1->isEnabled());
    r.answer(Button::OK, "U moet een kode invullen!");
    f->OpslaanBitBtnClick();
    EXPECT_TRUE(f->NieuwModus);
    // Code 4 is taken, so the save is refused at the duplicate and not at the missing code.
    f->ZoekEdit->setText("4");
    tik(f->OmschrijvingDBEdit, "Dubbel");
    r.answer(Button::OK, "Een record met de door u opgegeven kode bestaat reeds.");
    f->OpslaanBitBtnClick();
    EXPECT_TRUE(f->NieuwModus);
    EXPECT_EQ(f->OmschrijvingDBEdit->text(), QStringLiteral("Dubbel"));
    // Escape in a data field leads to the same cancel, but first asks for confirmation because
    // something was typed.
    r.answer(Button::Yes, "Wilt u de door u gemaakte wijzigingen annuleren ?");
    QTest::keyClick(f->OmschrijvingDBEdit, Qt::Key_Escape);
    EXPECT_FALSE(f->NieuwModus);

    // The question names the record by its description, not its code. Cancelling the new record
    // has brought the cursor back to "Vier".
    r.answer(Button::Yes, "Weet U zeker dat u Vier wilt verwijderen ?");
    f->VerwijderenBitBtnClick();
    EXPECT_EQ(aantal("Kostplts"), 0);
    // With the table empty there is nothing to ask about, so the same button now gives only a
    // notice.
    r.answer(Button::OK, "Er zijn geen gegevens ingevoerd");
    f->VerwijderenBitBtnClick();
    f->close();
}

TEST_F(OnderhoudTest, AWindowWithoutCloseBoxClosesOnlyThroughItsButtons)
{
    auto* f = open<TOnderhoudTalenForm>();
    EXPECT_FALSE(f->hasCloseBox());
    // Without a close box the button is the way out. The window may still be asked whether it is
    // visible, because closing hides it at once and deletes it later.
    f->AfsluitenBitBtn->click();
    EXPECT_FALSE(f->isVisible());
}

TEST_F(OnderhoudTest, MainConsolidationParticulars)
{
    rij("Hfdverd", {{"Hfdvdkode", 1}, {"HfdvdOmschr", "Activa"}});
    rij("Hfdverd", {{"Hfdvdkode", 2}, {"HfdvdOmschr", "Passiva"}});
    auto* f = open<TOnderhoudHoofdverdichtingenForm>();
    // A QPointer turns null when its object is deleted, which makes it possible to tell a refused
    // close from a real one.
    QPointer<TOnderhoudHoofdverdichtingenForm> venster(f);
    EXPECT_EQ(f->OmschrijvingEdit->text(), QStringLiteral("Activa"));
    QTest::keyClick(f->ZoekEdit, Qt::Key_Up); // Up moves to the next record here
    EXPECT_EQ(f->OmschrijvingEdit->text(), QStringLiteral("Passiva"));
    rix::ui::TestResponder r;
    f->InvoegenBitBtnClick();
    // A new record starts with an empty description instead of that of the record shown before.
    EXPECT_TRUE(f->OmschrijvingEdit->text().isEmpty());
    f->ZoekEdit->setText("1");
    f->OmschrijvingEdit->setText("Nogmaals");
    r.answer(Button::OK, "De hoofdverdichting 1 bestaat reeds.\r\rU moet een nieuwe, niet "
                         "bestaande, hoofdverdichting invoeren.");
    f->OpslaanBitBtnClick();
    EXPECT_TRUE(f->NieuwModus);
    r.answer(Button::OK, "U heeft het Record niet opgeslagen");
    // Closing in the middle of a new record is refused with a message. Flushing the pending
    // deletes afterwards proves that the window was not marked for deletion.
    f->close();
    rix::ui::flushDeletes();
    ASSERT_FALSE(venster.isNull());
    // The description "Nogmaals" is still there from the refused save, so a free code is all that
    // is missing.
    f->ZoekEdit->setText("3");
    f->OpslaanBitBtnClick();
    EXPECT_EQ(waarde("Hfdverd", "Hfdvdkode", 3, "HfdvdOmschr"), QVariant("Nogmaals"));
    f->close();
}

// Title codes are texts of at most four characters, and capitals matter: "DHR" and "Dhr" are two
// different records.
TEST_F(OnderhoudTest, TitleParticulars)
{
    rij("titaan", {{"Kode", "Dhr"}, {"TitulatuurTekst", "De heer"}});
    auto* f = open<TOnderhoudTitulatuurEnAanhefForm>();
    EXPECT_TRUE(f->ZoekenBitBtn->isHidden());
    EXPECT_EQ(f->ZoekEdit->maxLength(), 4);
    rix::ui::TestResponder r;
    f->ZoekEdit->setText("DHR");
    // This window asks before it starts a record for an unknown code. Yes leads to the new record,
    // with the code as typed.
    r.answer(Button::Yes, "Deze titulattuurkode komt nog niet voor");
    f->WijzigenBitbtnClick();
    EXPECT_TRUE(f->NieuwModus);
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("DHR"));
    tik(f->TitulatuurTekstDBEdit, "DE HEER");
    f->OpslaanBitBtnClick();
    EXPECT_EQ(waarde("titaan", "Kode", "DHR", "TitulatuurTekst"), QVariant("DE HEER"));
    // The older record must keep its own text; a search that ignored case would have changed it
    // instead.
    EXPECT_EQ(waarde("titaan", "Kode", "Dhr", "TitulatuurTekst"), QVariant("De heer"));
    // A refused save says why.
    f->ZoekEdit->setText("Dhr");
    f->InvoegenBitBtnClick();
    f->ZoekEdit->setText("Dhr");
    r.answer(Button::OK, "Een record met de door u opgegeven kode bestaat reeds.");
    f->OpslaanBitBtnClick();
    EXPECT_TRUE(f->NieuwModus);
    f->AnnulerenBitBtnClick();
    f->close();
}

// The current year is handed in, so the outcome does not depend on the clock of the machine.
TEST(ValutaRegels, DateWithoutYearTakesTheCurrentYear)
{
    // A mask in which only the separators are left counts as empty, which is something else than a
    // wrong date. A missing year is filled in, a typed one is kept, and 31 February gives no date.
    EXPECT_TRUE(ValutaDatumBijVerlaten("  -  -    ", 2026).Leeg);
    EXPECT_EQ(ValutaDatumBijVerlaten("05-03-    ", 2026).Datum, QDate(2026, 3, 5));
    EXPECT_EQ(ValutaDatumBijVerlaten("05-03-2024", 2026).Datum, QDate(2024, 3, 5));
    EXPECT_FALSE(ValutaDatumBijVerlaten("31-02-2024", 2026).Datum);
}

// The date edit is not tied to the record while typing; its value is taken over when the edit is
// left. The save afterwards stores what that step produced.
TEST_F(OnderhoudTest, CurrencyDateIsStoredOnLeavingTheEdit)
{
    auto* f = open<TOnderhoudValutaForm>();
    f->ZoekEdit->setText("3");
    f->WijzigenBitbtnClick();
    EXPECT_TRUE(f->NieuwModus);
    // A new currency starts with today's date, so the later check on 5 March shows that the typed
    // value replaced it.
    EXPECT_EQ(f->DatumMaskEdit->date(), QDate::currentDate());
    f->DatumMaskEdit->setText("05-03-    ");
    // setText does not move the focus, so the handler for leaving the edit is called by hand.
    f->DatumMaskEditExit();
    tik(f->OmschrijvingDBEdit, "Dollar");
    f->OpslaanBitBtnClick();
    EXPECT_EQ(waarde("valuta", "Kode", 3, "Datum").toDate(),
              QDate(QDate::currentDate().year(), 3, 5));
    f->close();
}

TEST(GrootboekRegels, SearchCodeAndJaNee)
{
    // The search code is the description in capitals cut to eight characters, with the blank
    // counted: "HUUR" plus a blank plus "KAN".
    EXPECT_EQ(ZoekKodeUitOmschrijving("Huur kantoor"), QStringLiteral("HUUR KAN"));
    // Only the first letter counts and it becomes a capital, so "ja" turns into "J". Validity is
    // judged without regard to case.
    EXPECT_EQ(JaNeeTekst("ja"), QStringLiteral("J"));
    EXPECT_TRUE(JaNeeGeldig("n"));
    EXPECT_FALSE(JaNeeGeldig("X"));
    // "J" makes the account a subtotal account, and that is what blocks the other fields in the
    // window test further down.
    EXPECT_TRUE(SubtotaalBlokkeert("J"));
    EXPECT_FALSE(SubtotaalBlokkeert("N"));
}

// NieuwRekeningnummer and NieuwRekeningnummerGeldig outlive the window. An entry form that opened
// it reads them after the close to learn which account to take, and so the last save or cancel
// decides.
TEST_F(OnderhoudTest, LedgerInsertProtocolAsTheEntryFormsUseIt)
{
    rij("Grtbkrk", {{"RekeningNummer", "8100"}, {"Omschrijving", "Omzet"}});
    {
        // Save 8000, then change and save 8100: 8100 is taken.
        auto* f = new TOnderhoudGrootboekrekeningForm;
        // The insert is started before the window is shown, which is why open() is not used here.
        f->InvoegenBitBtnClick();
        f->show();
        f->ZoekEdit->setText("8000");
        tik(f->OmschrijvingDBEdit, "Huur kantoor");
        // The search code follows the description while it is being typed, before anything is
        // saved.
        EXPECT_EQ(f->ZoekKodeDBEdit->text(), QStringLiteral("HUUR KAN"));
        f->OpslaanBitBtnClick();
        f->ZoekEdit->setText("8100");
        f->WijzigenBitbtnClick();
        f->OpslaanBitBtnClick();
        f->close();
        EXPECT_TRUE(NieuwRekeningnummerGeldig);
        // Both saves count, and the later one replaces the earlier: first 8000, then 8100. Saving
        // a change to an existing account counts as much as saving a new one.
        EXPECT_EQ(NieuwRekeningnummer, QStringLiteral("8100"));
        EXPECT_EQ(waarde("Grtbkrk", "RekeningNummer", "8000", "ZoekKode"), QVariant("HUUR KAN"));
    }
    {
        // Save 8000 again elsewhere, then cancel a change: nothing is taken.
        auto* f = new TOnderhoudGrootboekrekeningForm;
        f->InvoegenBitBtnClick();
        f->show();
        f->ZoekEdit->setText("8200");
        f->OpslaanBitBtnClick();
        f->ZoekEdit->setText("8100");
        f->WijzigenBitbtnClick();
        EXPECT_TRUE(NieuwRekeningnummerGeldig); // "&Wijzigen" leaves it alone
        // Cancelling withdraws the result, even though the change before it had left the flag
        // standing.
        f->AnnulerenBitBtnClick();
        f->close();
        EXPECT_FALSE(NieuwRekeningnummerGeldig);
    }
}

TEST_F(OnderhoudTest, LedgerJaNeeBoxesAndTheDeleteRefusal)
{
    rij("Grtbkrk", {{"RekeningNummer", "1100"}, {"Omschrijving", "Kas"}});
    // The journal refers to account 1100, which is the use that must hold back the delete at the
    // end.
    rij("dagbkn", {{"Kode", 1}, {"GBRnummer", "1100"}});
    auto* f = open<TOnderhoudGrootboekrekeningForm>();
    f->ZoekEdit->setText("1100");
    f->WijzigenBitbtnClick();
    // A lower-case "j" is turned into a capital as soon as it is typed, and the fields a subtotal
    // account cannot have are locked at the same moment. "N" opens them again.
    tik(f->SubtotaalrekeningDBComboBox, "j");
    EXPECT_EQ(f->SubtotaalrekeningDBComboBox->currentText(), QStringLiteral("J"));
    EXPECT_FALSE(f->BTWkodeDBEdit->isEnabled());
    EXPECT_FALSE(f->VerdichtenDBComboBox->isEnabled());
    tik(f->SubtotaalrekeningDBComboBox, "N");
    EXPECT_TRUE(f->BTWkodeDBEdit->isEnabled());
    rix::ui::TestResponder r;
    tik(f->AantallenDBComboBox, "x");
    r.answer(Button::OK, "Ongeldige keuze, probeer opnieuw (\"J\" of \"N\" s.v.p.)!");
    // The check shows the message and returns false. The box is emptied afterwards, since the
    // wrong letter would otherwise still be there at the save.
    EXPECT_FALSE(f->CheckJANeecombobox(f->AantallenDBComboBox));
    tik(f->AantallenDBComboBox, "");
    f->OpslaanBitBtnClick();
    EXPECT_EQ(waarde("Grtbkrk", "RekeningNummer", "1100", "SubTotaalrekening"), QVariant("N"));

    // Two boxes follow one click: first the confirmation, then the refusal because the account is
    // in use. The confirmed delete therefore still leaves the row in place.
    r.answer(Button::Yes, "Weet U zeker dat u Kas wilt verwijderen ?");
    r.answer(Button::OK, "Kode 1100 is nog in gebruik en kan niet worden verwijderd.");
    f->VerwijderenBitBtnClick();
    EXPECT_EQ(aantal("Grtbkrk"), 1);
    f->close();
}

// Goes through the rules of one new VAT code: two accounts that exclude each other, a fixed list
// for the kind, and a percentage that must be filled in.
TEST_F(OnderhoudTest, VatCodeRules)
{
    auto* f = open<TOnderhoudBtwCodeForm>();
    rix::ui::TestResponder r;
    f->ZoekEdit->setText("2");
    f->WijzigenBitbtnClick();
    tik(f->OmschrijvingDBEdit, "Hoog");
    // Filling the sales account locks the purchase account, and emptying it gives the other back.
    // Both changes happen during typing, without a save.
    tik(f->RekverkoopDBEdit, "1500");
    EXPECT_FALSE(f->RekinkoopDBEdit->isEnabled());
    tik(f->RekverkoopDBEdit, "");
    EXPECT_TRUE(f->RekinkoopDBEdit->isEnabled());
    // "Exclusive" differs from the allowed word only at its end, so the whole word is compared.
    // The percentage is missing too at this point, but the kind is reported first.
    tik(f->SoortDBComboBox, "Exclusive");
    r.answer(Button::OK,
             "Ongeldige keuze, probeer opnieuw (\"Exclusief\" of \"Inclusief\" s.v.p.)!");
    f->OpslaanBitBtnClick();
    EXPECT_TRUE(f->NieuwModus);
    tik(f->SoortDBComboBox, "Exclusief");
    r.answer(Button::OK, "Percentage");
    f->OpslaanBitBtnClick(); // no percentage: the required-field message
    EXPECT_TRUE(f->NieuwModus);
    tik(f->PercentageDBEdit, "21");
    f->OpslaanBitBtnClick();
    EXPECT_FALSE(f->NieuwModus);
    EXPECT_EQ(waarde("Btwcd", "Kode", 2, "Soort"), QVariant("Exclusief"));
    f->close();
}

// Each save stops at the first thing that is wrong, so the messages come one at a time and in a
// fixed order. The test repairs one point after each message and saves again.
TEST_F(OnderhoudTest, JournalSaveChecksInOrder)
{
    auto* f = open<TOnderhoudDagboekenForm>();
    rix::ui::TestResponder r;
    f->ZoekEdit->setText("5");
    f->WijzigenBitbtnClick();
    EXPECT_FALSE(f->AutoFaknrCheckBox->isChecked());
    tik(f->OmschrijvingDBEdit, "Betalingen");
    // The abbreviation is filled from the description: its first four letters in capitals.
    EXPECT_EQ(f->AfkortingDBEdit->text(), QStringLiteral("BETA"));
    // This type brings the further requirements: an account for payments under way, a kind and a
    // bank account.
    f->TypeDBComboBox->setCurrentText("Telebankieren");
    for (const char* m :
         {"U moet \"rekeningnummer onderweg\" nog invullen!",
          "U moet de het veld \"soort\" nog invullen!", "U moet de bankrekening nog invullen!"}) {
        r.answer(Button::OK, m);
        f->OpslaanBitBtnClick();
        // Repairs the field the message was about. After the third message nothing is filled in,
        // because the bank account gets its own tries below.
        if (QString(m).contains("onderweg"))
            tik(f->GbrVooronderwegDBEdit, "1950");
        else if (QString(m).contains("soort"))
            f->sOORTDBComboBox->setCurrentText("BGC");
    }
    EXPECT_EQ(r.messages()[0].type, rix::ui::MsgType::Warning);
    // Ten characters of which one is a blank: refused on its form, before the 11-test comes into
    // it.
    tik(f->TelRekDBEdit, "1234 56789");
    r.answer(Button::OK, "Banknummer moet alleen uit cijfers bestaan");
    f->OpslaanBitBtnClick();
    // The 9 at the end has become 0, so the weighted sum drops from 165 to 156, which is 14 times
    // 11 plus 2.
    tik(f->TelRekDBEdit, "123456780");
    r.answer(Button::OK, "Bankrekening bestaat niet!!");
    f->OpslaanBitBtnClick();
    EXPECT_TRUE(f->NieuwModus);
    // the bank account refusals are plain messages, not information boxes
    ASSERT_GE(r.messages().size(), 5);
    // Looks at the last two messages only: the three before them are of another nature, and the
    // first of those was checked as a Warning.
    for (qsizetype i = r.messages().size() - 2; i < r.messages().size(); ++i)
        EXPECT_EQ(r.messages()[i].type, rix::ui::MsgType::Plain)
            << r.messages()[i].text.toStdString();
    tik(f->TelRekDBEdit, "123456789");
    // The box is clicked rather than set, and its state must reach the record with the save.
    f->AutoVolgnrCheckBox->click();
    f->OpslaanBitBtnClick();
    EXPECT_FALSE(f->NieuwModus);
    EXPECT_EQ(waarde("dagbkn", "Kode", 5, "TelRek"), QVariant("123456789"));
    EXPECT_EQ(waarde("dagbkn", "Kode", 5, "Autovolgnr"), QVariant(true));
    // "&Nieuw" starts with both boxes clear.
    f->InvoegenBitBtnClick();
    EXPECT_FALSE(f->AutoVolgnrCheckBox->isChecked());
    f->AnnulerenBitBtnClick();
    f->close();
}

// Runs the same walk through thirteen windows: start a new record, type a code, press Tab until
// the save button has the focus, then cancel. It guards the tab order and the silence of a cancel
// after only a code.
TEST_F(OnderhoudTest, TabGoesFromTheCodeThroughEveryFieldToTheButtonsAndCancelIsSilent)
{
    // code, description, the other fields, then the buttons; a new code cancelled says nothing
    struct Venster {
        const char* naam;
        // Each entry builds its own window type but hands it back as a MaintenanceForm, so the
        // loop needs nothing beyond what the windows share.
        std::function<rix::ui::MaintenanceForm*()> maak;
        const char* omschrijving; // the field Tab reaches first
    };
    const Venster vensters[] = {
        {"Hoofdverdichtingen", [] { return new TOnderhoudHoofdverdichtingenForm; },
         "OmschrijvingEdit"},
        {"Verdichtingen", [] { return new TOnderhoudVerdichtingenForm; }, "OmschrijvingDBEdit"},
        {"Btw-codes", [] { return new TOnderhoudBtwCodeForm; }, "OmschrijvingDBEdit"},
        {"Crediteurcategorie", [] { return new TOnderhoudCrediteurCategorieForm; },
         "OmschrijvingDBEdit"},
        {"Debiteurcategorie", [] { return new TOnderhoudDebiteurcategorieForm; },
         "OmschrijvingDBEdit"},
        {"Dagboeken", [] { return new TOnderhoudDagboekenForm; }, "OmschrijvingDBEdit"},
        {"Grootboek", [] { return new TOnderhoudGrootboekrekeningForm; }, "OmschrijvingDBEdit"},
        {"Kostendragers", [] { return new TOnderhoudKostendragerForm; }, "OmschrijvingDBEdit"},
        {"Kostenplaatsen", [] { return new TOnderhoudKostenplaatsenForm; }, "OmschrijvingDBEdit"},
        {"Landen", [] { return new TOnderhoudLandenForm; }, "OmschrijvingDBEdit"},
        {"Talen", [] { return new TOnderhoudTalenForm; }, "OmschrijvingDBEdit"},
        {"Titulatuur", [] { return new TOnderhoudTitulatuurEnAanhefForm; },
         "TitulatuurTekstDBEdit"},
        {"Valuta", [] { return new TOnderhoudValutaForm; }, "OmschrijvingDBEdit"},
    };
    for (const Venster& v : vensters) {
        SCOPED_TRACE(v.naam);
        // A responder per window, so a message can be traced to the window that gave it.
        rix::ui::TestResponder r;
        rix::ui::MaintenanceForm* f = v.maak();
        f->show();
        // Without an active window focusWidget() would not follow the Tab key.
        QApplication::setActiveWindow(f);
        // The parts are found by their object names, because the base type gives no access to the
        // members of the separate windows.
        auto* zoek = f->findChild<QLineEdit*>(QStringLiteral("ZoekEdit"));
        auto* gegevens = f->findChild<QWidget*>(QStringLiteral("GegevensPanel"));
        auto* opslaan = f->findChild<QPushButton*>(QStringLiteral("OpslaanBitBtn"));
        ASSERT_TRUE(zoek && gegevens && opslaan);
        f->findChild<QPushButton*>(QStringLiteral("InvoegenBitBtn"))->click();
        ASSERT_EQ(f->mode(), rix::ui::EditMode::New);
        zoek->setFocus();
        QTest::keyClicks(zoek, QStringLiteral("7"));
        QStringList stops;
        // The limit of 80 ends the walk if the focus goes round without ever reaching the save
        // button.
        for (int i = 0; i < 80 && QApplication::focusWidget() != opslaan; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* w = QApplication::focusWidget();
            ASSERT_TRUE(w);
            // The save button itself is not a stop, so the list holds data fields only and the
            // check on the panel does not apply to it.
            if (w == opslaan)
                break;
            stops << w->objectName();
            EXPECT_TRUE(gegevens->isAncestorOf(w))
                << "before the fields: " << w->objectName().toStdString();
        }
        // Tells a walk that arrived from one that ran out of its 80 steps.
        ASSERT_EQ(QApplication::focusWidget(), opslaan);
        ASSERT_FALSE(stops.isEmpty());
        EXPECT_EQ(stops.first(), QString::fromLatin1(v.omschrijving));
        f->findChild<QPushButton*>(QStringLiteral("AnnulerenBitBtn"))->click();
        EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
        EXPECT_EQ(r.texts(), QStringList());
        f->close();
        // Deletes the closed window before the next one opens, so only one is alive at a time.
        rix::ui::flushDeletes();
    }
}

TEST_F(OnderhoudTest, EigenVermogenTypedAfterTabIsTheDescription)
{
    rix::ui::TestResponder r;
    auto* f = open<TOnderhoudHoofdverdichtingenForm>();
    QApplication::setActiveWindow(f);
    f->InvoegenBitBtnClick();
    QTest::keyClicks(f->ZoekEdit, QStringLiteral("2"));
    QTest::keyClick(f->ZoekEdit, Qt::Key_Tab);
    // The keys go to whatever has the focus after Tab, not to a named edit. If that were a button,
    // the space between the two words would press it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Eigen vermogen"));
    EXPECT_TRUE(f->NieuwModus); // the space pressed no button
    f->OpslaanBitBtnClick();
    EXPECT_EQ(waarde("Hfdverd", "Hfdvdkode", 2, "HfdvdOmschr"), QVariant("Eigen vermogen"));
    EXPECT_EQ(r.texts(), QStringList());
    f->close();
}
