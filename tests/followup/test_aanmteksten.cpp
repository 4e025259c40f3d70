// The reminder texts, languages and options windows, driven offscreen.
#include "fixture.h"
#include "followup/aanmtaal.h"
#include "followup/aanmtaal_regels.h"
#include "followup/ondaanms.h"
#include "followup/ondaanmt.h"
#include "followup/optaanm.h"
#include "followup/optaanm_regels.h"
#include "followup/zknaanmt.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/sys/ini.h"
#include "platform/ui/dbcontrols.h"
#include "support/testresponder.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace rix::followup;
using rix::ui::Button;

namespace
{
// Types into an edit as the user would, replacing its text.
void typ(QWidget* edit, const QString& tekst)
{
    edit->setFocus();
    // Ctrl+A followed by Backspace clears the field first, so a second call replaces the earlier
    // text instead of adding to it. Real key events go through the widget's own key handling,
    // which setText would bypass.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, tekst);
}
} // namespace

// Adds nothing to OpvolgingTest, which supplies seed and db(); the name of its own groups these
// tests in one suite.
class AanmTekstenTest : public OpvolgingTest
{
};

// Walks one form through its modes in a single run, so each step depends on the rows and the mode
// the previous one left. An answer is queued before the click that raises its message, because the
// message is shown while the click is still being handled.
TEST_F(AanmTekstenTest, OpeningTextsNewSaveDuplicateAndDelete)
{
    rix::ui::TestResponder responder;
    auto* f = new TOnderhoudAanmaningTekstenForm;
    f->show();
    EXPECT_FALSE(f->hasCloseBox());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Onderhoud van de aanmaning teksten"));

    // With no rows there is nothing to change: the click gives a message and the form stays in
    // Browse.
    responder.answer(Button::OK, "Er zijn geen gegevens ingevoerd");
    f->WijzigenBitBtn->click();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);

    f->NieuwBitBtn->click();
    EXPECT_TRUE(f->TekstKodeDBEdit->isEnabled());
    EXPECT_FALSE(f->NieuwBitBtn->isEnabled());
    typ(f->TekstKodeDBEdit, QStringLiteral("1"));
    typ(f->TekstDBMemo, QStringLiteral("Regel een"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
    EXPECT_FALSE(f->TekstKodeDBEdit->isEnabled());

    // A code that exists: the engine's text, and the typed text stays for correction.
    f->NieuwBitBtn->click();
    // Code 1 was saved above, so this insert fails on the key. The form must stay in New,
    // otherwise the typed text would be lost.
    typ(f->TekstKodeDBEdit, QStringLiteral("1"));
    typ(f->TekstDBMemo, QStringLiteral("Andere tekst"));
    responder.answer(Button::OK, "Key violation.");
    f->OpslaanBitBtn->click();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    EXPECT_EQ(f->TekstDBMemo->toPlainText(), QStringLiteral("Andere tekst"));
    // Closing during an unsaved entry is refused with a message, and the form stays visible.
    responder.answer(Button::OK, "U heeft het Record niet opgeslagen");
    f->AfsluitenBitBtn->click();
    EXPECT_TRUE(f->isVisible());
    // Only the code is corrected. The text typed before the failed save is still there and goes in
    // as the second row.
    typ(f->TekstKodeDBEdit, QStringLiteral("2"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(seed->aantal(QStringLiteral("AanMText")), 2);

    // Changing keeps the code.
    f->WijzigenBitBtn->click();
    EXPECT_FALSE(f->TekstKodeDBEdit->isEnabled());
    f->AnnulerenBitBtn->click();

    // Answering No must leave both rows, while Yes removes one: 2 stays 2, then becomes 1.
    responder.answer(Button::No, "Wilt U deze Aanheftekst verwijderen ?");
    f->VerwijderenBitBtn->click();
    EXPECT_EQ(seed->aantal(QStringLiteral("AanMText")), 2);
    responder.answer(Button::Yes, "Wilt U deze Aanheftekst verwijderen ?");
    f->VerwijderenBitBtn->click();
    EXPECT_EQ(seed->aantal(QStringLiteral("AanMText")), 1);
    // Index 4 is the second delete question, after the empty-table message, the key violation, the
    // refused close and the first delete question. A new message earlier in this test shifts the
    // index.
    EXPECT_EQ(responder.messages()[4].type, rix::ui::MsgType::Information);
    f->AfsluitenBitBtn->click();
    // The test never deletes the form itself, so the deferred deletes are run here, after it has
    // been closed.
    rix::ui::flushDeletes();
}

TEST_F(AanmTekstenTest, TextSearchHandsTheCurrentRowHoweverItCloses)
{
    // Two rows are needed so that Last() lands on a different text from the one the dialog starts
    // on.
    seed->rij(QStringLiteral("AanMSTxt"), {{"TekstKode", 4}, {"Tekst", "Vier"}});
    seed->rij(QStringLiteral("AanMSTxt"), {{"TekstKode", 7}, {"Tekst", "Zeven"}});
    rix::ui::TestResponder responder;
    // The handler has to be registered before KiesAanmTekst is called, since that call does not
    // return until the dialog has closed. The handler's return value becomes the dialog's result.
    responder.onModal("ZoekenAanmaningSluittekstenForm", [](QDialog* d) {
        auto* z = static_cast<TZoekenAanmTekstBasis*>(d);
        EXPECT_EQ(z->windowTitle(), QStringLiteral("Zoeken aanmanings sluitteksten"));
        z->Tabel->Last();
        EXPECT_EQ(z->TekstDBMemo->toPlainText(), QStringLiteral("Zeven"));
        return int(QDialog::Rejected); // closed without choosing
    });
    // Even a Rejected dialog yields the field of the row the cursor was on, so a caller can't tell
    // from this value whether the user really chose.
    EXPECT_EQ(KiesAanmTekst(nullptr, true, QStringLiteral("Tekst")).toString(),
              QStringLiteral("Zeven"));
}

TEST_F(AanmTekstenTest, LanguagePanelAndSaveRules)
{
    seed->rij(QStringLiteral("Talen"), {{"Kode", "1"}, {"Omschrijving", "Nederlands"}});
    // Spaces count as no code, a code missing from Talen gets a different text, and an empty
    // string as the result means the panel may be entered.
    EXPECT_EQ(TaalPanelMelding(db(), QStringLiteral("  ")),
              QStringLiteral("U moet eerst een taalkode invullen."));
    EXPECT_EQ(TaalPanelMelding(db(), QStringLiteral("2")),
              QStringLiteral("U moet eerst bestaande taalkode invullen."));
    EXPECT_EQ(TaalPanelMelding(db(), QStringLiteral("1")), QString());
    // A key violation gets its own wording, whereas a plain runtime_error is shown with its what()
    // text after a carriage return.
    EXPECT_EQ(TaalOpslagMelding(rix::db::KeyViolationError()),
              QStringLiteral("Taalkode komt al een keer voor!"));
    EXPECT_EQ(TaalOpslagMelding(std::runtime_error("schijf vol")),
              QStringLiteral("Kan de gegevens niet opslaan!\rschijf vol"));
    // With both flags false, New is available but Change and Save are not; with both true the
    // picture flips, and Save and Cancel are the buttons left on.
    const TaalKnoppen leeg = TaalKnopStanden(false, false);
    EXPECT_TRUE(leeg.nieuw);
    EXPECT_FALSE(leeg.wijzigen);
    EXPECT_FALSE(leeg.opslaan);
    const TaalKnoppen bewerken = TaalKnopStanden(true, true);
    EXPECT_FALSE(bewerken.zoeken || bewerken.afsluiten || bewerken.nieuw || bewerken.wijzigen);
    EXPECT_TRUE(bewerken.opslaan && bewerken.annuleren);
}

TEST_F(AanmTekstenTest, LanguageFormOffersToAddAnUnknownCodeAndRefusesADuplicate)
{
    // Both languages exist in Talen while AanmTL starts empty. That gap is what makes a code known
    // as a language but unknown to the reminders.
    seed->rij(QStringLiteral("Talen"), {{"Kode", "1"}, {"Omschrijving", "Nederlands"}});
    seed->rij(QStringLiteral("Talen"), {{"Kode", "2"}, {"Omschrijving", "Engels"}});
    seed->rij(QStringLiteral("AanMText"), {{"TekstKode", 3}, {"Tekst", "Openingstekst"}});
    rix::ui::TestResponder responder;
    auto* f = new TAanmaningTalenForm;
    EXPECT_FALSE(f->hasCloseBox());
    EXPECT_FALSE(f->WijzigenBitBtn->isEnabled()); // no rows yet

    // Setting the text is enough to look up the description in Talen; no button or focus change is
    // needed.
    f->ZoekEdit->setText(QStringLiteral("1"));
    EXPECT_EQ(f->TaalEdit->text(), QStringLiteral("Nederlands"));
    responder.answer(Button::Yes, "Onbekende taalkode voor de aanmaningen !");
    f->ChangeClick();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    EXPECT_TRUE(f->TaalPanel->isEnabled());
    typ(f->RekeningoverzichtTextDBEdit, QStringLiteral("REKENINGOVERZICHT"));
    typ(f->AanmaningsDefaultkodeDBEdit, QStringLiteral("3"));
    // Typing code 3 shows the matching AanMText row in the memo at once, before anything is saved.
    EXPECT_EQ(f->AanmTekstMemo->toPlainText(), QStringLiteral("Openingstekst"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
    // The description was never typed in: it comes from the Talen lookup and is stored along with
    // the row.
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT TaalOmschrijving FROM AanmTL WHERE "
                                              "TaalKode = '1'"))
                  .toString(),
              QStringLiteral("Nederlands"));
    EXPECT_TRUE(f->WijzigenBitBtn->isEnabled());

    // Panel entered without a known code.
    f->NieuwBitBtn->click();
    f->ZoekEdit->setText(QStringLiteral("5"));
    responder.answer(Button::OK, "U moet eerst bestaande taalkode invullen.");
    EXPECT_FALSE(f->TaalPanelEnter());

    // The same code again: refused, and the typed row is gone.
    f->ZoekEdit->setText(QStringLiteral("1"));
    typ(f->RekeningoverzichtTextDBEdit, QStringLiteral("DUBBEL"));
    responder.answer(Button::OK, "Taalkode komt al een keer voor!");
    f->OpslaanBitBtn->click();
    // Unlike the opening texts form, which stays in New after a key violation, this one drops the
    // entry and returns to Browse.
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
    EXPECT_EQ(seed->aantal(QStringLiteral("AanmTL")), 1);

    // "&Wijzigen" on a known code edits it; No on an unknown one acts as "&Annuleren".
    f->ZoekEdit->setText(QStringLiteral("1"));
    f->ChangeClick();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Change);
    // The code is locked while a row is being changed, so the edit can't drift to another
    // language.
    EXPECT_FALSE(f->ZoekEdit->isEnabled());
    f->CancelClick();
    f->ZoekEdit->setText(QStringLiteral("2"));
    responder.answer(Button::No, "Wilt u deze nu toevoegen?");
    f->ChangeClick();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
    f->AfsluitenBitBtn->click();
    rix::ui::flushDeletes();
}

TEST_F(AanmTekstenTest, OptionsChecksAllFourAndSavesOnlyWhenTheyPass)
{
    const QString ini = TOptiesAanmaningenForm::IniPad();
    rix::ui::TestResponder responder;
    auto* f = new TOptiesAanmaningenForm;
    EXPECT_EQ(f->AdresgegevensBovenEdit->text(), QStringLiteral("0"));
    f->AdresgegevensBovenEdit->setText(QStringLiteral("10,5"));
    f->BedrijfsGegevensBovenEdit->setText(QStringLiteral("-1"));
    f->AdresgegevensLinksEdit->setText(QStringLiteral("20"));
    f->BedrijfsGegevensLinksEdit->setText(QString());
    // Three messages for four fields: 10,5 and -1 fall outside 0..10, the empty left offset fails
    // 0..20, and 20 passes because the upper bound is included. Checking goes on after the first
    // failure.
    responder.answer(Button::OK, "Waarde moet in [0..10] zitten!");
    responder.answer(Button::OK, "Waarde moet in [0..10] zitten!");
    responder.answer(Button::OK, "Waarde moet in [0..20] zitten!");
    f->OKBitBtn->click();
    // The valid 20 is not written either, since saving is all or nothing.
    EXPECT_FALSE(rix::sys::IniFile(ini).valueExists(QStringLiteral("Aanmaning"),
                                                    QStringLiteral("AdresgegevensLinks")));

    // The bounds themselves, 10 and 0, are accepted. The left address offset is not set again and
    // still holds 20 from the refused attempt.
    f->AdresgegevensBovenEdit->setText(QStringLiteral("10"));
    f->BedrijfsGegevensBovenEdit->setText(QStringLiteral("2,5"));
    f->BedrijfsGegevensLinksEdit->setText(QStringLiteral("0"));
    f->OKBitBtn->click();
    const AanmaningOpties o = LeesAanmaningOpties(ini);
    EXPECT_EQ(o.adresBoven, QStringLiteral("10"));
    EXPECT_EQ(o.adresLinks, QStringLiteral("20"));
    // Values are kept as text, so the decimal comma survives the trip through the ini file.
    EXPECT_EQ(o.bedrijfBoven, QStringLiteral("2,5"));
    rix::ui::flushDeletes();
}

TEST_F(AanmTekstenTest, TypedPointInAnOffsetBecomesAComma)
{
    auto* f = new TOptiesAanmaningenForm;
    QChar c = u'.';
    // The key is passed by reference: a point is rewritten to a comma, and a letter becomes a null
    // character, so that it is not entered.
    f->FormKeyPress(f->AdresgegevensBovenEdit, c);
    EXPECT_EQ(c, QChar(u','));
    c = u'a';
    f->FormKeyPress(f->AdresgegevensBovenEdit, c);
    EXPECT_TRUE(c.isNull());
    // This form is never shown or closed, so the test deletes it directly.
    delete f;
}
