// Standard text lines: their maintenance window and the search the invoice entry opens.
#include "fixture.h"
#include "invoicing/ondtkst.h"
#include "invoicing/zkntkst.h"
#include "platform/db/table.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using rix::test::typ;
using rix::ui::Button;

// Drives the maintenance form and the search form through their widgets, the way a user would, and
// compares what the widgets show with what is stored in tekstrgl. Tests that need existing lines
// seed them before they build a window. The maintenance form comes from open(), and tekst() reads
// the stored text back for a code. Where a message is expected, a TestResponder is put in scope
// around the one action that raises it, so the answer has to be scripted before the click or key.
class TekstregelTest : public FactureringTest
{
protected:
    TOnderhoudTekstForm* open()
    {
        auto* f = new TOnderhoudTekstForm;
        f->show();
        // hasFocus() is true only for a widget in the active window, so without this the focus
        // checks in the tests below would fail.
        QApplication::setActiveWindow(f);
        return f;
    }
    QString tekst(const QString& kode)
    {
        // Reads the table by SQL and not through the form, so a test sees what was saved and not
        // what an edit still shows.
        return db()
            .SelectValue(
                QStringLiteral("SELECT Tekstregel FROM tekstrgl WHERE Kode = '%1'").arg(kode))
            .toString();
    }
    // The search's rows as "code text", in the grid's order.
    static QStringList rijen(TZoekenTekstRegelForm* z)
    {
        QStringList l;
        for (z->ZoekData->First(); !z->ZoekData->Eof(); z->ZoekData->Next())
            l << z->ZoekData->FieldByName("Kode")->AsString() + " " +
                     z->ZoekData->FieldByName("Tekstregel")->AsString();
        // The walk ends past the last row. Going back to the first gives the search a current line
        // again, which the Down and Enter steps of the next test count on.
        z->ZoekData->First();
        return l;
    }
};

TEST_F(TekstregelTest, TheSearchListsByTextAndNarrowsOnWhatIsTyped)
{
    // Text order differs from code order here: 2, 1, 3, 4 by text. A list sorted by code would
    // therefore fail the first case.
    seed->tekstregel("1", "Levering franco huis")
        .tekstregel("2", "Betaling binnen 30 dagen")
        .tekstregel("3", "Levertijd 2 weken")
        .tekstregel("4", "Zending's *afspraak");
    struct Geval {
        const char* getypt;
        QStringList verwacht;
    };
    // Prefix with case ignored; a quote and "*" are plain characters.
    const Geval gevallen[] = {
        {"",
         {"2 Betaling binnen 30 dagen", "1 Levering franco huis", "3 Levertijd 2 weken",
          "4 Zending's *afspraak"}},
        {"lever", {"1 Levering franco huis", "3 Levertijd 2 weken"}},
        {"LEVERI", {"1 Levering franco huis"}},
        {"zending'", {"4 Zending's *afspraak"}},
        {"Zending's *", {"4 Zending's *afspraak"}},
        {"'", {}},
        {"*", {}},
        {"Zending*", {}},
    };
    auto* z = new TZoekenTekstRegelForm;
    EXPECT_EQ(z->windowTitle(), QStringLiteral("Tekstregel zoeken"));
    EXPECT_EQ(z->TekstregelEdit->maxLength(), 30);
    z->show();
    for (const Geval& g : gevallen) {
        typ(z->TekstregelEdit, QString::fromUtf8(g.getypt));
        // Joining the rows checks their number and order in one comparison and prints both lists
        // readably on failure. No rows gives an empty string on both sides.
        EXPECT_EQ(rijen(z).join(" | ").toStdString(), g.verwacht.join(" | ").toStdString())
            << g.getypt;
    }
    // lower case stays as typed
    typ(z->TekstregelEdit, QStringLiteral("lever"));
    EXPECT_EQ(z->TekstregelEdit->text(), QStringLiteral("lever"));
    // Down in the edit moves the list; Enter hands back code and text.
    QTest::keyClick(z->TekstregelEdit, Qt::Key_Down);
    // For "lever" the list holds codes 1 and 3 with the first one current, so a single Down lands
    // on 3.
    QTest::keyClick(z->TekstregelEdit, Qt::Key_Return);
    EXPECT_TRUE(z->Geselecteerd);
    EXPECT_EQ(z->Kode, QStringLiteral("3"));
    EXPECT_EQ(z->Tekstregel, QStringLiteral("Levertijd 2 weken"));
    // The form is freed later by the event loop, once its own key handling is over.
    z->deleteLater();
}

TEST_F(TekstregelTest, TheSearchSaysSoWhenNothingIsSelected)
{
    seed->tekstregel("1", "Levering franco huis");
    auto* z = new TZoekenTekstRegelForm;
    z->show();
    // No text starts with "x", so the list is empty when the select button is clicked.
    typ(z->TekstregelEdit, QStringLiteral("x"));
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "Er is niks geselecteerd");
        z->SelecterenBitBtn->click();
    }
    EXPECT_FALSE(z->Geselecteerd);
    z->deleteLater();
}

TEST_F(TekstregelTest, ButtonsFollowTheStateAndTheTextFollowsTheCode)
{
    auto* f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Onderhoud standaard tekstregels"));
    EXPECT_EQ(f->InvoegenBitBtn->toolTip(), QStringLiteral("Nieuwe record toevoegen"));
    EXPECT_EQ(f->AnnulerenBitBtn->toolTip(), QStringLiteral("Bewerkingen op record annuleren"));
    // An empty table: no change, but a new line.
    EXPECT_FALSE(f->WijzigenBitbtn->isEnabled());
    EXPECT_TRUE(f->InvoegenBitBtn->isEnabled());
    EXPECT_TRUE(f->ZoekenBitBtn->isEnabled());
    EXPECT_FALSE(f->OpslaanBitBtn->isEnabled());
    EXPECT_FALSE(f->GegevensPanel->isEnabled());

    // "&Wijzigen" (Enter) on the empty table with code 12 and "&Ja" starts line 12.
    typ(f->ZoekEdit, QStringLiteral("12"));
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::Yes,
                         "Opgegeven kode bestaat niet!\r\rWilt u een nieuwe tekstregel toevoegen?");
        // The change button is disabled while the table is empty, so the Enter key is the way to
        // reach the question here.
        QTest::keyClick(f->ZoekEdit, Qt::Key_Return);
    }
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("12"));
    // The code was already given before the question, so only the text is left to enter.
    EXPECT_TRUE(f->TekstregelDBEdit->hasFocus());
    EXPECT_TRUE(f->OpslaanBitBtn->isEnabled());
    EXPECT_FALSE(f->InvoegenBitBtn->isEnabled());
    typ(f->TekstregelDBEdit, QStringLiteral("Levering franco huis"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
    EXPECT_EQ(tekst("12"), QStringLiteral("Levering franco huis"));
    EXPECT_TRUE(f->WijzigenBitbtn->isEnabled());

    // An unknown code shows no text; "&Nee" leaves things as they are.
    typ(f->ZoekEdit, QStringLiteral("5"));
    EXPECT_EQ(f->TekstregelDBEdit->text(), QString());
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::No, "Opgegeven kode bestaat niet!");
        f->WijzigenBitbtn->click();
    }
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
    typ(f->ZoekEdit, QStringLiteral("12"));
    EXPECT_EQ(f->TekstregelDBEdit->text(), QStringLiteral("Levering franco huis"));

    // An existing code goes into edit with the focus on the text.
    f->WijzigenBitbtn->click();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Change);
    EXPECT_TRUE(f->TekstregelDBEdit->hasFocus());
    typ(f->TekstregelDBEdit, QStringLiteral("Franco huis"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(tekst("12"), QStringLiteral("Franco huis"));
    f->close();
}

TEST_F(TekstregelTest, CodeZeroAndADuplicateCodeDropTheNewLine)
{
    seed->tekstregel("7", "Bestaand");
    auto* f = open();
    struct Geval {
        const char* kode;
        const char* melding;
    };
    const Geval gevallen[] = {
        {"0", "Kode \"0\" is niet toegestaan!"},
        {"7", "De ingevoerde kode komt al een keer voor!"},
    };
    // Both cases share one form. A refused save has to end in browse state, because the next round
    // starts by clicking the insert button again.
    for (const Geval& g : gevallen) {
        f->InvoegenBitBtn->click();
        typ(f->ZoekEdit, QString::fromUtf8(g.kode));
        typ(f->TekstregelDBEdit, QStringLiteral("Nieuw"));
        {
            rix::ui::TestResponder responder;
            responder.answer(Button::OK, QString::fromUtf8(g.melding));
            f->OpslaanBitBtn->click();
        }
        EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse) << g.kode;
        EXPECT_EQ(seed->aantal("tekstrgl"), 1) << g.kode;
    }
    // For the duplicate code the typed text was "Nieuw", so this shows that the existing line was
    // not overwritten.
    EXPECT_EQ(tekst("7"), QStringLiteral("Bestaand"));
    f->close();
}

TEST_F(TekstregelTest, TheTextWantsACodeFirstAndDeleteAsksNothing)
{
    seed->tekstregel("1", "Een").tekstregel("2", "Twee");
    auto* f = open();
    f->InvoegenBitBtn->click();
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "U moet eerst een kode invullen.");
        f->TekstregelDBEdit->setFocus();
        // Handles queued events while the responder is still in scope, so that a message following
        // from the focus change gets its answer.
        QApplication::processEvents();
    }
    EXPECT_TRUE(f->ZoekEdit->hasFocus());
    // Leaves the new line without saving, so that the delete below starts from browse state with
    // the two seeded lines.
    f->AnnulerenBitBtn->click();

    typ(f->ZoekEdit, QStringLiteral("2"));
    f->VerwijderenBitBtn->click(); // an unscripted question would fail the test
    EXPECT_EQ(seed->aantal("tekstrgl"), 1);
    EXPECT_EQ(tekst("1"), QStringLiteral("Een"));

    // "&Zoeken" puts the chosen line's code into the code field.
    {
        rix::ui::TestResponder responder;
        // Stands in for the user while the modal search is open. The select handler is called
        // directly and takes the current line, which can only be code 1 now that 2 is deleted.
        responder.onModal("ZoekenTekstRegelForm", [](QDialog* d) {
            static_cast<TZoekenTekstRegelForm*>(d)->SelecterenBitBtnClick();
            return QDialog::Accepted;
        });
        // Code 9 has no line, so the 1 found in the field afterwards must come from the search and
        // not from an earlier entry.
        typ(f->ZoekEdit, QStringLiteral("9"));
        f->ZoekenBitBtn->click();
    }
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(f->TekstregelDBEdit->text(), QStringLiteral("Een"));
    f->close();
}
