// The made-to-measure article screen: three rows edited together and stored or deleted as one
// unit of work, its defaults and checks.
#include "clients/offers/ondartho.h"
#include "clients/offers/ondartho_regels.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "support/typen.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using rix::test::typ;
using rix::ui::Button;

// Drives the made-to-measure article form through its own widgets and then reads the database
// directly, so both the screen and the stored rows are checked. Each test opens the form on the
// seeded article 10. Three of them go through nieuw, which fills in a new article but leaves it
// unsaved, so that the test itself decides between saving and cancelling. One article is a row in
// each of art, AanvArt and HosArt, and rijen adds the three counts to show whether a save or
// delete was whole. A TestResponder must exist before the click that brings up a message.
class ArtikelHosTest : public HostrelTest
{
protected:
    void SetUp() override
    {
        HostrelTest::SetUp();
        // The new articles lean on these records: 8000 is the account that passes the check, PLAAT
        // hands its N7 to the article, and 400 has a name to look up. Article 10 has its own row
        // in HosArt with "geschaafd", a value no test types, so an overwritten row can be told
        // from an untouched one.
        seed->grootboek("8000", "Omzet")
            .artikelgroep("PLAAT", "Platen", {{"NZIKode", "N7"}})
            .crediteur(400, "Houthandel De Boom")
            .hostrelArtikel(10, "Eiken plaat", 25,
                            {{"OmschrExtra", "geschaafd"},
                             {"ArtikelGroepKode", "PLAAT"},
                             {"OmzetRek", "8000"}});
    }
    TOnderhoudArtikelHosForm* open()
    {
        // The caller owns the form and deletes it at the end of the test. It is made the active
        // window because Qt gives keyboard focus only to widgets in the active window.
        auto* f = new TOnderhoudArtikelHosForm;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    // One sum over three tables: a complete save raises it by 3, and a save that stopped half way
    // would raise it by 1 or 2.
    int rijen() { return seed->aantal("art") + seed->aantal("AanvArt") + seed->aantal("HosArt"); }
    // Chooses by the item's data and not by its visible text. If the data is not in the list,
    // findData gives -1 and the box ends up with nothing selected.
    void kies(QComboBox* c, const QString& data) { c->setCurrentIndex(c->findData(data)); }
    void nieuw(TOnderhoudArtikelHosForm* f, const QString& kode, const QString& omzet)
    {
        f->InvoegenBitBtn->click();
        typ(f->KodeEdit, kode);
        typ(f->Edit("Omschrijving"), QStringLiteral("Grenen balk"));
        typ(f->Edit("OmschrExtra"), QStringLiteral("ruw"));
        kies(f->ArtikelgroepComboBox, QStringLiteral("PLAAT"));
        // Choosing an item from code does not move the focus, so the handler for leaving the box
        // is called by hand. The group's values, such as N7, reach the article through it.
        f->ArtikelgroepExit();
        typ(f->Edit("OmzetRek"), omzet);
    }
};

TEST_F(ArtikelHosTest, ANewArticleGetsItsDefaultsAndItsThreeRows)
{
    auto* f = open();
    EXPECT_EQ(f->windowTitle(), "Onderhoud Artikelen");
    EXPECT_EQ(f->Edit("OmschrExtra")->text(), "geschaafd");
    nieuw(f, "11", "8000");
    // nieuw touches none of these five boxes, so what they show are the defaults of a new article.
    EXPECT_EQ(f->Keuze("Aktief")->currentText(), "J");
    EXPECT_EQ(f->Keuze("BTWKode")->currentText(), "H");
    EXPECT_EQ(f->Keuze("BonusDragend")->currentText(), "N");
    EXPECT_EQ(f->Keuze("Korting")->currentText(), "J");
    EXPECT_EQ(f->Keuze("IsEmballage")->currentText(), "N");
    EXPECT_EQ(f->NZIKodeComboBox->currentData().toString(), "N7"); // the group's
    typ(f->LeverancierEdit, QStringLiteral("400"));
    EXPECT_EQ(f->LeverancierNaamLabel->text(), "Houthandel De Boom");
    f->OpslaanBitBtn->click();
    // An assert, because the queries below make sense only once the save has gone through and the
    // form has left New.
    ASSERT_EQ(f->mode(), rix::ui::EditMode::Browse);

    // No search key was typed: GREN is the first four letters of "Grenen balk" in capitals.
    EXPECT_EQ(db().SelectValue("SELECT Zoekkode FROM art WHERE Kode = 11").toString(), "GREN");
    EXPECT_EQ(db().SelectValue("SELECT GBRKode FROM art WHERE Kode = 11").toString(), "8000");
    EXPECT_EQ(db().SelectValue("SELECT OmschrExtra FROM HosArt WHERE Kode = 11").toString(), "ruw");
    EXPECT_EQ(db().SelectValue("SELECT NZIKode FROM AanvArt WHERE Kode = 11").toString(), "N7");
    // The supplier's name is stored in the article's row beside the number, so it has to be filled
    // in by the lookup before saving.
    EXPECT_EQ(db().SelectValue("SELECT LeverancierNaam FROM AanvArt WHERE Kode = 11").toString(),
              "Houthandel De Boom");
    delete f;
}

TEST_F(ArtikelHosTest, TheSaveChecksComeInOrderBeforeAnythingIsWritten)
{
    auto* f = open();
    const int voor = rijen();
    struct Geval {
        QString kode, omzet, groep, melding;
    };
    // Each case spoils one field and keeps the other two good, so the message tells which check
    // refused. The account has two cases, an unknown number and an empty one, with the same
    // message.
    const Geval gevallen[] = {
        {"", "8000", "PLAAT", "U moet een kode invullen!"},
        {"12", "9999", "PLAAT", "U moet een geldige omzetrekening opgeven"},
        {"12", "", "PLAAT", "U moet een geldige omzetrekening opgeven"},
        {"12", "8000", "", "U moet een geldige artikelgroep opgeven"},
    };
    for (const Geval& g : gevallen) {
        nieuw(f, g.kode, g.omzet);
        // nieuw always picks PLAAT, so the group of the case is set afterwards; only the last case
        // really changes it.
        kies(f->ArtikelgroepComboBox, g.groep);
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, g.melding);
        f->OpslaanBitBtn->click();
        EXPECT_EQ(f->mode(), rix::ui::EditMode::New) << g.melding.toStdString();
        // Cancelling leaves the refused entry, so the next case starts again from the insert
        // button with fresh fields.
        f->AnnulerenBitBtn->click();
    }
    // A code in use: nothing added to any table, the edit kept.
    nieuw(f, "10", "8000");
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "Een record met de door u opgegeven kode bestaat reeds.");
        f->OpslaanBitBtn->click();
    }
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    EXPECT_EQ(f->Edit("Omschrijving")->text(), "Grenen balk");
    EXPECT_EQ(rijen(), voor);
    // The row count alone would miss an overwrite: nieuw typed "ruw", and that would stand here if
    // the save had updated article 10.
    EXPECT_EQ(db().SelectValue("SELECT OmschrExtra FROM HosArt WHERE Kode = 10").toString(),
              "geschaafd");
    delete f;
}

TEST_F(ArtikelHosTest, AFailurePartWayWritesNothingAndDeleteTakesAllThree)
{
    auto* f = open();
    const int voor = rijen();
    nieuw(f, "12", "8000");
    // With HosArt out of the way the save cannot write its third row. The name must be put back
    // before rijen is called, since that counts HosArt too.
    db().Execute("ALTER TABLE HosArt RENAME TO hosweg");
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK);
        f->OpslaanBitBtn->click();
    }
    db().Execute("ALTER TABLE hosweg RENAME TO HosArt");
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    EXPECT_EQ(rijen(), voor);
    // The same entry is saved again without retyping, which shows that the failed save lost
    // nothing on the form.
    f->OpslaanBitBtn->click();
    EXPECT_EQ(rijen(), voor + 3);

    {
        rix::ui::TestResponder responder;
        responder.answer(Button::Yes, "Weet u zeker dat u dit artikel wilt verwijderen?");
        // The code goes into the field first, so that the delete is about article 12 and not the
        // one the form opened on.
        typ(f->KodeEdit, QStringLiteral("12"));
        f->VerwijderenBitBtn->click();
    }
    EXPECT_EQ(rijen(), voor);
    delete f;
}

TEST_F(ArtikelHosTest, AnUnknownSupplierIsRefusedAndTheSearchKeyRefills)
{
    auto* f = open();
    f->WijzigenBitbtn->click();
    ASSERT_EQ(f->mode(), rix::ui::EditMode::Change);
    typ(f->LeverancierEdit, QStringLiteral("401"));
    // The name follows the typing: 401 is not a seeded supplier, so the label is already blank
    // before the field is left. The message comes only on leaving.
    EXPECT_TRUE(f->LeverancierNaamLabel->text().isEmpty());
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "U heeft een ongeldige leverancier ingevuld!");
        f->LeverancierEditExit();
    }
    // The refused number is cleared first, so that it cannot bring up its message again while the
    // search key is being tested.
    typ(f->LeverancierEdit, QString());
    typ(f->Edit("Zoekkode"), QString());
    // Leaving the search key empty fills it from the description, here "Eiken plaat" to EIKE.
    f->ZoekkodeExit();
    EXPECT_EQ(f->Edit("Zoekkode")->text(), "EIKE");
    // A key of only a blank counts as empty, and a description shorter than four letters is used
    // whole. The next line shows that a key already filled in is kept, whatever the description
    // says.
    EXPECT_EQ(rix::clients::offers::zoekkodeVoor(" ", "ab"), "AB");
    EXPECT_EQ(rix::clients::offers::zoekkodeVoor("X", "abcdef"), "X");
    delete f;
}
