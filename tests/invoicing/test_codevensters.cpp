// The code-keyed windows of invoicing driven through their components: article groups with
// their NZI code, NZI codes with their list, warehouse codes.
#include "fixture.h"
#include "invoicing/ondartg.h"
#include "invoicing/ondmagz.h"
#include "invoicing/ondnzi.h"
#include "invoicing/ondnzi_regels.h"
#include "platform/report/document.h"
#include "platform/ui/dbcontrols.h"
#include "support/printcapture.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using rix::test::typ;
using rix::ui::Button;

class CodeVensterTest : public FactureringTest
{
protected:
    // Activates the window as well as showing it, because the tests depend on keyboard focus
    // moving between the edits. The helper does not delete the form; each test closes what it
    // opened.
    template <class F> F* open()
    {
        auto* f = new F;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    // Reads the stored value by SQL, so the checks do not depend on what the form's own edits
    // still show.
    QString tekst(const QString& sql) { return db().SelectValue(sql).toString(); }
};

TEST_F(CodeVensterTest, AGroupAndItsNziCodeAreSavedTogether)
{
    // Set before the form opens, since the NZI edit is visible for this variant and hidden for the
    // ones tested further down.
    VariantKode = QStringLiteral("2");
    seed->artikelgroep("FRUIT", "Fruit", {{"NZIKode", "N1"}});
    auto* f = open<TOnderhoudArtikelgroepenForm>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Onderhoud artikelgroepen"));
    EXPECT_TRUE(f->NZIKodeEdit->isVisible());

    // A new code typed in the search edit and Enter starts a new record with that code.
    typ(f->ZoekEdit, QStringLiteral("groente"));
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("GROENTE"));
    QTest::keyClick(f->ZoekEdit, Qt::Key_Return);
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    typ(f->OmschrijvingDBEdit, QStringLiteral("Groente"));
    typ(f->NZIKodeEdit, QStringLiteral("n2"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
    // One save writes two tables: the description goes to artgpn and the NZI code, in capitals, to
    // AanvAgn under the group's code.
    EXPECT_EQ(tekst("SELECT Omschrijving FROM artgpn WHERE Kode = 'GROENTE'"), "Groente");
    EXPECT_EQ(tekst("SELECT NZIKode FROM AanvAgn WHERE ArtGrKode = 'GROENTE'"), "N2");

    // An existing code: only the message, the other group's NZI code untouched, the typed
    // values kept in the new state.
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "Een record met de door u opgegeven kode bestaat reeds.");
        f->InvoegenBitBtn->click();
        // No Enter this time: the code is typed while already in the new state, so the duplicate
        // is only reported when saving.
        typ(f->ZoekEdit, QStringLiteral("FRUIT"));
        typ(f->OmschrijvingDBEdit, QStringLiteral("Dubbel"));
        typ(f->NZIKodeEdit, QStringLiteral("XX"));
        f->OpslaanBitBtn->click();
    }
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    EXPECT_EQ(f->OmschrijvingDBEdit->text(), QStringLiteral("Dubbel"));
    EXPECT_EQ(f->NZIKodeEdit->text(), QStringLiteral("XX"));
    // The typed XX must not reach AanvAgn. If the NZI code were written before the duplicate was
    // noticed, it would replace the N1 of the existing group.
    EXPECT_EQ(tekst("SELECT NZIKode FROM AanvAgn WHERE ArtGrKode = 'FRUIT'"), "N1");
    EXPECT_EQ(tekst("SELECT Omschrijving FROM artgpn WHERE Kode = 'FRUIT'"), "Fruit");
    // Leaves the new state, so that the code typed next searches for a group instead of naming a
    // new one.
    f->AnnulerenBitBtn->click();

    // Deleting takes the group's NZI row along.
    {
        rix::ui::TestResponder responder;
        // The question shows the group's description, not its code GROENTE.
        responder.answer(Button::Yes, "Weet U zeker dat u Groente wilt verwijderen ?");
        typ(f->ZoekEdit, QStringLiteral("GROENTE"));
        f->VerwijderenBitBtn->click();
    }
    // Only FRUIT is left.
    EXPECT_EQ(seed->aantal("artgpn"), 1);
    EXPECT_EQ(tekst("SELECT COUNT(*) AS n FROM AanvAgn WHERE ArtGrKode = 'GROENTE'"), "0");
    f->close();
}

TEST_F(CodeVensterTest, AGroupAnArticleStillNamesIsDeletedAndTheArticleKeepsTheCode)
{
    VariantKode = QStringLiteral("2");
    seed->artikelgroep("FRUIT", "Fruit", {{"NZIKode", "N1"}})
        .artikel(10, "Appels", 2.50, {{"ArtikelGroepKode", "FRUIT"}});
    auto* f = open<TOnderhoudArtikelgroepenForm>();
    {
        // only the question: no in-use warning stops the delete
        rix::ui::TestResponder responder;
        responder.answer(Button::Yes, "Weet U zeker dat u Fruit wilt verwijderen ?");
        typ(f->ZoekEdit, QStringLiteral("FRUIT"));
        f->VerwijderenBitBtn->click();
    }
    EXPECT_EQ(seed->aantal("artgpn"), 0);
    EXPECT_EQ(tekst("SELECT COUNT(*) AS n FROM AanvAgn WHERE ArtGrKode = 'FRUIT'"), "0");
    // The delete does not reach into the articles: article 10 keeps a group code that no longer
    // has a record.
    EXPECT_EQ(tekst("SELECT ArtikelGroepKode FROM art WHERE Kode = 10"), "FRUIT");
    f->close();
}

TEST_F(CodeVensterTest, VariantsWithoutNziCodesDoNotSeeTheField)
{
    for (const char* kode : {"1", "9", "7", "6"}) {
        // The variant is shared state read by the form, so it has to change before each new form
        // is made.
        VariantKode = QString::fromLatin1(kode);
        auto* f = open<TOnderhoudArtikelgroepenForm>();
        EXPECT_FALSE(f->NZIKodeEdit->isVisible()) << kode;
        f->close();
        // Closing only schedules the deletion; this removes the form before the next variant opens
        // its own.
        rix::ui::flushDeletes();
    }
}

TEST_F(CodeVensterTest, NziCodesTakeFifteenCharactersAndTheListIsPreviewed)
{
    seed->rij("Nzi", {{"Kode", "B"}, {"Omschrijving", "Bloemen"}})
        .rij("Nzi", {{"Kode", "A"}, {"Omschrijving", "Appels"}});
    auto* f = open<TOnderhoudNZiForm>();
    f->InvoegenBitBtn->click();
    // Seventeen letters, a to q; the edit keeps the first fifteen, up to o, and turns them into
    // capitals.
    typ(f->ZoekEdit, QStringLiteral("abcdefghijklmnopq"));
    typ(f->OmschrijvingDBEdit, QStringLiteral("Lang"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(tekst("SELECT Omschrijving FROM Nzi WHERE Kode = 'ABCDEFGHIJKLMNO'"), "Lang");

    const rix::report::PageDocument doc = rix::invoicing::nziOverzicht(db());
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(teksten(doc, "TitelLabel"), QStringList({"NZI overzicht"}));
    EXPECT_EQ(teksten(doc, "BladnrData"), QStringList({"Bladnr. 1"}));
    // Sorted by code although B was seeded before A; the long code falls between them because it
    // starts with A.
    EXPECT_EQ(teksten(doc, "Kode"), QStringList({"A", "ABCDEFGHIJKLMNO", "B"}));
    EXPECT_EQ(teksten(doc, "Omschrijving").first(), QStringLiteral("Appels"));

    // Never straight to the printer: the preview shows, and nothing prints unless asked there.
    rix::test::PrintCapture prints;
    QStringList getoond;
    rix::ui::TestResponder responder;
    // The handler notes that the preview appeared and rejects it at once; the dialog is modal, so
    // the click below would otherwise wait for a user.
    responder.onModal("PreviewDialog", [&](QDialog* d) {
        getoond << d->windowTitle();
        return int(QDialog::Rejected);
    });
    f->AfdrukkenBitBtn->click();
    // Exactly one preview and no print job: the button does not print as a side effect.
    EXPECT_EQ(getoond.size(), 1);
    EXPECT_TRUE(prints.jobs().empty());
    f->close();
}

TEST_F(CodeVensterTest, TheWarehouseSearchEditTakesNoLetters)
{
    auto* f = open<TOnderhoudMagazijnForm>();
    f->InvoegenBitBtn->click();
    // The letter is dropped while typing and the digits around it are kept, so 1a2 becomes 12.
    typ(f->ZoekEdit, QStringLiteral("1a2"));
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("12"));
    typ(f->OmschrijvingDBEdit, QStringLiteral("Hal 12"));
    f->OpslaanBitBtn->click();
    // The query compares the code as a number, without quotes, unlike the text codes of groups and
    // NZI.
    EXPECT_EQ(tekst("SELECT Omschrijving FROM magz WHERE Kode = 12"), "Hal 12");
    f->close();
}
