// The representatives window driven through its edits, buttons and keys.
#include "dialogs/zknalg.h"
#include "fixture.h"
#include "masterdata/masterdata.h"
#include "masterdata/ondvert.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "support/bedrijf.h"
#include "support/testresponder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using rix::ui::Button;

namespace
{

// Each test starts with a company database holding two representatives, 3 De Vries and 12 Bakker,
// and a visible form opened on it. The tests send keys and clicks to the form's widgets, then
// compare the screen, the state of the table and the stored rows.
class VertegenwoordigerTest : public CompanyTest
{
protected:
    void SetUp() override
    {
        rix::masterdata::registerTables();
        CompanyTest::SetUp();
        // The builder takes db(), so it comes after the base SetUp, and the form is created once
        // both rows are in.
        b = std::make_unique<rix::test::Bedrijf>(db());
        b->vertegenwoordiger(3, "De Vries").vertegenwoordiger(12, "Bakker");
        f = new TOnderhoudvertegenwoordigerForm;
        f->show();
        // focusWidget() looks in the active window, and toets() sends its key there, so the form
        // has to be active before a test presses anything.
        QApplication::setActiveWindow(f);
    }
    void TearDown() override
    {
        // The form goes first and pending deletions are flushed while the company fixture is still
        // up.
        delete f;
        rix::ui::flushDeletes();
        CompanyTest::TearDown();
    }
    // Clears and fills the edit with key events, so it emits its user-edit signals, which
    // setText() would not do. Characters arrive one by one: "12" passes through "1" first.
    void typ(QLineEdit* edit, const QString& tekst)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, tekst);
    }
    // The key goes to the widget that has focus at that moment, so the focus must be in place
    // before the call.
    void toets(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    int aantal() { return db().SelectValue("SELECT COUNT(*) FROM Vertegnw").toInt(); }
    // Reads the stored row, so text typed in the form but not yet saved does not show up here.
    QString naam(int kode)
    {
        return db().SelectValue("SELECT Naam FROM Vertegnw WHERE Kode = ?", {kode}).toString();
    }

    TOnderhoudvertegenwoordigerForm* f = nullptr;
    std::unique_ptr<rix::test::Bedrijf> b;
};

} // namespace

TEST_F(VertegenwoordigerTest, ZoekveldZoektOpNummerEnLaatDeNaamLeegBijOnbekend)
{
    typ(f->ZoekEdit, "12");
    EXPECT_EQ(f->NaamDBEdit->text(), QStringLiteral("Bakker"));
    typ(f->ZoekEdit, "7");
    EXPECT_EQ(f->NaamDBEdit->text(), QString()); // only on screen
    // The letter is refused and the dot is kept.
    typ(f->ZoekEdit, "a.");
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("."));
    f->ZoekenBitBtn->setFocus(); // leaving shows the current number again
    // 12 was the last number found; neither 7 nor "." moved the current record.
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("12"));
    // Blanking the name for number 7 must not have written to record 12.
    EXPECT_EQ(naam(12), QStringLiteral("Bakker"));
    // browsing: only the search and browse buttons
    EXPECT_TRUE(f->WijzigenBitBtn->isEnabled());
    EXPECT_FALSE(f->OpslaanBitBtn->isEnabled());
    EXPECT_FALSE(f->GegevensPanel->isEnabled());
}

TEST_F(VertegenwoordigerTest, WijzigenVanOnbekendNummerVraagtEnVoegtToe)
{
    rix::ui::TestResponder responder;
    // Queued before Return is pressed, because the question comes up while that key is being
    // handled.
    responder.answer(Button::Yes, QStringLiteral("Opgegeven kode bestaat niet!"));
    typ(f->ZoekEdit, "7");
    toets(Qt::Key_Return);
    EXPECT_EQ(f->VertegenwoordigerTable->State(), rix::db::DataSetState::Insert);
    EXPECT_EQ(QApplication::focusWidget(), f->NaamDBEdit);
    EXPECT_TRUE(f->OpslaanBitBtn->isEnabled());
    EXPECT_FALSE(f->InvoegenBitBtn->isEnabled());
    QTest::keyClicks(f->NaamDBEdit, "Jansen");
    f->OpslaanBitBtn->click();
    // The number from the search field became the key of the new record without being typed again.
    EXPECT_EQ(naam(7), QStringLiteral("Jansen"));
    EXPECT_TRUE(responder.texts().at(0).contains("vertegenwoodiger toevoegen?"));

    // an existing number: its record in edit, Esc cancels without a question
    typ(f->ZoekEdit, "3");
    toets(Qt::Key_Return);
    EXPECT_EQ(f->VertegenwoordigerTable->State(), rix::db::DataSetState::Edit);
    // During an insert the code is typed in the search field, but an edit locks the panel, so the
    // number stays fixed.
    EXPECT_FALSE(f->Searchpanel->isEnabled());
    QTest::keyClicks(f->NaamDBEdit, "xx");
    toets(Qt::Key_Escape);
    EXPECT_EQ(f->VertegenwoordigerTable->State(), rix::db::DataSetState::Browse);
    EXPECT_EQ(naam(3), QStringLiteral("De Vries"));
}

TEST_F(VertegenwoordigerTest, GeweigerdOpslaanHoudtDeInvoer)
{
    const struct {
        const char* kode;
        const char* melding;
    } gevallen[] = {
        {"0", "Kode \"0\" is niet toegestaan!"},
        {"3", "Vertegenwoodigers kode komt al een keer voor!"},
    };
    for (const auto& g : gevallen) {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, QString::fromUtf8(g.melding));
        f->InvoegenBitBtn->click();
        typ(f->ZoekEdit, QString::fromUtf8(g.kode));
        // The code has to be filled in by now: entering the name with an empty code gives a
        // warning and sends the focus back.
        f->NaamDBEdit->setFocus();
        QTest::keyClicks(f->NaamDBEdit, "Nieuw");
        f->OpslaanBitBtn->click();
        EXPECT_EQ(f->VertegenwoordigerTable->State(), rix::db::DataSetState::Insert) << g.kode;
        EXPECT_EQ(f->NaamDBEdit->text(), QStringLiteral("Nieuw")) << g.kode;
        // Still the two rows from SetUp, so the refused record was not stored.
        EXPECT_EQ(aantal(), 2) << g.kode;
        // another number saves what was typed
        typ(f->ZoekEdit, QStringLiteral("4"));
        f->OpslaanBitBtn->click();
        EXPECT_EQ(naam(4), QStringLiteral("Nieuw")) << g.kode;
        // This bypasses the form's table, hence the Refresh after it. Left in place, row 4 would
        // make the count three in the second pass and code 4 a duplicate.
        db().Execute(QStringLiteral("DELETE FROM Vertegnw WHERE Kode = 4"));
        f->VertegenwoordigerTable->Refresh();
    }
    // The refused insert with code 3 did not overwrite the existing record.
    EXPECT_EQ(naam(3), QStringLiteral("De Vries"));
}

TEST_F(VertegenwoordigerTest, NaamZonderNummerWaarschuwt)
{
    rix::ui::TestResponder responder;
    responder.answer(Button::OK, QStringLiteral("U moet eerst een kode invullen."));
    toets(Qt::Key_Insert);
    f->NaamDBEdit->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), f->ZoekEdit);
}

TEST_F(VertegenwoordigerTest, VerwijderenBlijftAfVanEenGenoemdeVertegenwoordiger)
{
    // The debtor refers to representative 3, which blocks its deletion; nothing refers to 12.
    b->debiteur(1, "Klant", {{"Vertegenwoordigerkode", 3}});
    rix::ui::TestResponder responder;
    responder.answer(Button::OK, QStringLiteral("nog in gebruik"));
    typ(f->ZoekEdit, "3");
    f->VerwijderenBitBtn->click();
    EXPECT_EQ(aantal(), 2);
    responder.answer(Button::Yes, QStringLiteral("Weet U zeker dat u Bakker wilt verwijderen ?"));
    typ(f->ZoekEdit, "12");
    f->VerwijderenBitBtn->click();
    EXPECT_EQ(aantal(), 1);
}

TEST_F(VertegenwoordigerTest, ZoekenNeemtHetGekozenNummerOver)
{
    rix::ui::TestResponder responder;
    // The handler plays the user while the dialog is open. The button click sets the result that
    // it hands back.
    responder.onModal(QStringLiteral("FormZoekenAlg"), [](QDialog* d) {
        auto* z = static_cast<TFormZoekenAlg*>(d);
        EXPECT_EQ(z->windowTitle(), QStringLiteral("Zoeken vertegenwoordiger"));
        z->OpslaanBitBtn->click(); // the first row by name: Bakker
        return z->result();
    });
    toets(Qt::Key_F2);
    // Bakker sorts before De Vries although 12 is the higher number, so this also pins the order
    // by name.
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("12"));
    EXPECT_EQ(f->NaamDBEdit->text(), QStringLiteral("Bakker"));
}

TEST_F(VertegenwoordigerTest, TabGaatDoorDeVeldenNaarOpslaan)
{
    rix::ui::TestResponder responder;
    responder.answer(Button::Yes, QStringLiteral("Opgegeven kode bestaat niet!"));
    typ(f->ZoekEdit, "7");
    toets(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f->NaamDBEdit);
    // The limit of 40 ends the loop if Tab never reaches the save button. Until then the focus may
    // not leave the data panel.
    for (int i = 0; i < 40 && QApplication::focusWidget() != f->OpslaanBitBtn; ++i) {
        EXPECT_TRUE(f->GegevensPanel->isAncestorOf(QApplication::focusWidget()))
            << QApplication::focusWidget()->objectName().toStdString();
        toets(Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), f->OpslaanBitBtn);
    f->AnnulerenBitBtn->click();
    // The one text is the question whether to add 7; cancelling the insert asked nothing more.
    EXPECT_EQ(responder.texts().size(), 1);
}
