// The simple article form: art alone; under variant code "1" known by KodeAlpha with the next
// free number taken on saving.
#include "fixture.h"
#include "invoicing/ondart.h"
#include "invoicing/zknart.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using rix::test::typ;
using rix::ui::Button;

// Drives the simple article form and its group search the way a user would, by typing, tabbing and
// clicking, and then checks the widgets and the stored art row. Expected messages are queued on a
// TestResponder before the input that raises them. The variant code is a global that the form
// works by, so a test sets it before opening the form and TearDown clears it again. Tests that
// begin a new article without saving it cancel before they close the form.
class EenvoudigArtikelTest : public FactureringTest
{
protected:
    void SetUp() override
    {
        FactureringTest::SetUp();
        seed->grootboek("8000", "Omzet hoog").artikelgroep("FRUIT", "Fruit");
    }
    void TearDown() override
    {
        // Without this a test that set "1" would leave later tests in the same process working
        // under that variant.
        VariantKode.clear();
        FactureringTest::TearDown();
    }
    TOnderhoudArtikelForm* open()
    {
        auto* f = new TOnderhoudArtikelForm;
        f->show();
        // Keyboard focus needs an active window; the tab test reads QApplication::focusWidget()
        // and the field checks depend on focus moving.
        QApplication::setActiveWindow(f);
        return f;
    }
    QString tekst(const QString& sql) { return db().SelectValue(sql).toString(); }
};

TEST_F(EenvoudigArtikelTest, UnderVariantOneANewArticleGetsTheNextNumber)
{
    VariantKode = QStringLiteral("1");
    // The highest number in use is 41, so the new article must be saved as 42.
    seed->rij("art", {{"Kode", 41}, {"KodeAlpha", "PEER"}, {"Omschrijving", "Peren"}});
    auto* f = open();
    f->InvoegenBitBtn->click();
    typ(f->ZoekEdit, QStringLiteral("appel123456"));
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("APPEL123")); // KodeAlpha holds 8
    // The search code is proposed from the shortened code, not from the eleven characters typed.
    EXPECT_EQ(f->ZoekkodeDBEdit->text(), QStringLiteral("APPEL123"));
    typ(f->OmschrijvingDBEdit, QStringLiteral("Appels"));
    typ(f->ArtikelgroepDBEdit, QStringLiteral("fruit"));
    EXPECT_EQ(f->ArtikelgroepLabel->text(), QStringLiteral("Fruit"));
    typ(f->BTWKodeDBEdit, QStringLiteral("l"));
    {
        rix::ui::TestResponder responder;
        // Account 9999 is not seeded. The answer is queued first because the message comes up
        // while the typing or the click is still being handled.
        responder.answer(Button::OK, "U moet bestaande grootboekrekening invoeren!");
        typ(f->GrootboekDBEdit, QStringLiteral("9999"));
        f->OpslaanBitBtn->click();
    }
    // Only the seeded pear is there: the refused save has written nothing.
    EXPECT_EQ(seed->aantal("art"), 1);
    typ(f->GrootboekDBEdit, QStringLiteral("8000"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
    EXPECT_EQ(tekst("SELECT Kode FROM art WHERE KodeAlpha = 'APPEL123'"), "42");
    // The class was typed as "l" and is stored as a capital.
    EXPECT_EQ(tekst("SELECT BTWKode FROM art WHERE Kode = 42"), "L");
    EXPECT_EQ(tekst("SELECT GBRKode FROM art WHERE Kode = 42"), "8000");

    // Found by KodeAlpha.
    typ(f->ZoekEdit, QStringLiteral("peer"));
    EXPECT_EQ(f->OmschrijvingDBEdit->text(), QStringLiteral("Peren"));
    f->close();
}

// Typing the fields in order with Tab between them fills each field: the "..." buttons are no
// Tab stop (F2 searches). Long descriptions beside the fields never squeeze an edit.
TEST_F(EenvoudigArtikelTest, TabGoesFromFieldToFieldAndEveryEditKeepsItsWidth)
{
    // These long names are the ones shown beside the fields once BOUW and 8100 have been typed;
    // short ones would put no pressure on the layout.
    seed->artikelgroep("BOUW", "Bouwmaterialen, gereedschap en ijzerwaren")
        .grootboek("8100", "Omzet bouwmaterialen hoog tarief");
    auto* f = open();
    // At its smallest size the form has no spare width to hide a squeezed edit.
    f->resize(f->minimumSizeHint());
    f->InvoegenBitBtn->click();
    typ(f->ZoekEdit, QStringLiteral("100"));
    f->OmschrijvingDBEdit->setFocus();
    // The empty text types nothing and only tabs past the field between the description and the
    // group.
    for (const char* tekst : {"Cement", "", "BOUW", "H", "8100"}) {
        // Keys go to whatever has the focus, not to a named field, so one extra Tab stop would
        // shift the later values into the wrong fields.
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(tekst));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(qobject_cast<QToolButton*>(QApplication::focusWidget()), nullptr) << tekst;
    }
    EXPECT_EQ(f->OmschrijvingDBEdit->text(), QStringLiteral("Cement"));
    EXPECT_EQ(f->ArtikelgroepDBEdit->text(), QStringLiteral("BOUW"));
    EXPECT_EQ(f->BTWKodeDBEdit->text(), QStringLiteral("H"));
    EXPECT_EQ(f->GrootboekDBEdit->text(), QStringLiteral("8100"));
    EXPECT_TRUE(f->ArtikelgroepLabel->text().startsWith(QStringLiteral("Bouwmaterialen, ")));
    // The labels have just received long texts; pending layout work must run before the widths are
    // measured.
    QApplication::processEvents();
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(f->OmschrijvingDBEdit),
          static_cast<QLineEdit*>(f->ArtikelgroepDBEdit), static_cast<QLineEdit*>(f->BTWKodeDBEdit),
          static_cast<QLineEdit*>(f->GrootboekDBEdit)})
        EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(QStringLiteral("Cement")) + 20)
            << e->objectName().toStdString();
    f->AnnulerenBitBtn->click();
    f->close();
}

TEST_F(EenvoudigArtikelTest, TheVatClassTakesNLOrH)
{
    auto* f = open();
    f->InvoegenBitBtn->click();
    typ(f->ZoekEdit, QStringLiteral("7"));
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK,
                         "Ongeldige keuze, probeer opnieuw (\"N\" of \"L\" of \"H\" s.v.p.)!");
        typ(f->BTWKodeDBEdit, QStringLiteral("x"));
        // Moving the focus away makes the form judge the "x". Events are processed inside the
        // block so that a message raised late still finds the responder alive.
        f->OmschrijvingDBEdit->setFocus();
        QCoreApplication::processEvents();
    }
    f->AnnulerenBitBtn->click();
    f->close();
}

// The group search narrows on the typed start of the description, taken literally.
TEST_F(EenvoudigArtikelTest, TheGroupSearchTakesTypedTextLiterally)
{
    // As a pattern "g%" would match both descriptions; taken literally it matches only "G%roente".
    seed->artikelgroep("GR%", "G%roente").artikelgroep("GRO", "Groente");
    TZoekenArtikelGroepForm z;
    z.show();
    typ(z.ZoekEdit, QStringLiteral("g%"));
    ASSERT_EQ(z.Tabel->RecordCount(), 1);
    z.SelecterenBitBtn->click();
    EXPECT_TRUE(z.Geselecteerd);
    EXPECT_EQ(z.Kode, QStringLiteral("GR%"));

    TZoekenArtikelGroepForm leeg;
    leeg.show();
    // No description starts with "x'", so there is nothing to select; the quote must also not
    // upset the query.
    typ(leeg.ZoekEdit, QStringLiteral("x'"));
    rix::ui::TestResponder responder;
    responder.answer(Button::OK, "Er is geen Artikelgroep geselecteerd");
    leeg.SelecterenBitBtn->click();
    EXPECT_FALSE(leeg.Geselecteerd);
}
