// The invoicing article form driven through its components: the three rows saved as one, the
// revenue account check, a taken code, the supplier and the group's NZI code, and deleting.
#include "dialogs/zknalg_regels.h"
#include "fixture.h"
#include "invoicing/ondart2.h"
#include "invoicing/ondart2_regels.h"
#include "platform/db/query.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using rix::test::typ;
using rix::ui::Button;

namespace
{
// Enters, changes, deletes and looks up articles through the full article form and compares the
// screen with the rows in art, AanvArt and ArtEan. A save or a delete has to treat those rows as
// one article, so the refusal tests count rows as well as checking the message. The usual path is
// to open the form, type a code, fill fields by name or through the combo box helper, click, and
// read the result back with SQL. Message answers are queued before the action that needs them.
void kies(QComboBox* c, const QVariant& data)
{
    // The combo box gets the focus first, so that moving on to another field counts as leaving it;
    // the proposal of the NZI code depends on that.
    c->setFocus();
    // Choosing goes by the stored value and not by the text shown. For a value that is not in the
    // list findData gives -1, which clears the choice.
    c->setCurrentIndex(c->findData(data));
}
} // namespace

class ArtikelVensterTest : public FactureringTest
{
protected:
    void SetUp() override
    {
        FactureringTest::SetUp();
        // These are the rows the form looks things up in. The group FRUIT carries NZIKode N1, and
        // N1 also exists in Nzi, so the proposed code can be found in its combo box.
        seed->grootboek("8000", "Omzet hoog")
            .crediteur(300, "Kweker Jansen")
            .artikelgroep("FRUIT", "Fruit", {{"NZIKode", "N1"}})
            .rij("Nzi", {{"Kode", "N1"}, {"Omschrijving", "Fruit"}})
            .rij("magz", {{"Kode", 4}, {"Omschrijving", "Hal 4"}});
    }
    TOnderhoudArtikelenForm2* open()
    {
        auto* f = new TOnderhoudArtikelenForm2;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    QString tekst(const QString& sql) { return db().SelectValue(sql).toString(); }
};

TEST_F(ArtikelVensterTest, ANewArticleIsSavedWithItsRevenueAccountOnArt)
{
    auto* f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Onderhoud Artikelen"));
    // The Insert key begins a new article here; the taken-code test does the same with the button.
    QTest::keyClick(f->KodeEdit, Qt::Key_Insert);
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    typ(f->KodeEdit, QStringLiteral("10"));
    typ(f->Edit("Omschrijving"), QStringLiteral("Appels Elstar"));
    kies(f->ArtikelgroepComboBox, QStringLiteral("FRUIT"));
    f->Edit("Eenheid")->setFocus(); // leaving the group proposes its NZI code
    EXPECT_EQ(f->NZIKodeComboBox->currentData().toString(), QStringLiteral("N1"));
    typ(f->Edit("VerkoopPrijs"), QStringLiteral("2,49"));
    kies(f->Keuze("BTWKode"), QStringLiteral("L"));
    kies(f->Keuze("Aktief"), QStringLiteral("J"));
    // The value is passed as a number, just as the warehouse code was seeded.
    kies(f->MagazijnComboBox, 4);
    typ(f->Edit("Zoekkode"), QStringLiteral("APPELSELSTARLANG"));
    // The sixteen characters typed are cut to ten, giving APPELSELST, which is also what the row
    // must hold after saving.
    EXPECT_EQ(f->Edit("Zoekkode")->text().size(), 10);
    typ(f->Edit("EANProdKode"), QStringLiteral("8712345678906"));
    typ(f->LeverancierEdit, QStringLiteral("300"));
    EXPECT_EQ(f->LeverancierNaamLabel->text(), QStringLiteral("Kweker Jansen"));

    // No revenue account, or one the ledger lacks: refused, nothing written.
    for (const char* rek : {"", "9999"}) {
        // Each round has its own responder, so the answer for one refused account cannot serve the
        // next.
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "U moet een geldige omzetrekening opgeven");
        typ(f->Edit("OmzetRek"), QString::fromLatin1(rek));
        f->OpslaanBitBtn->click();
        // After a refusal the form stays in New with the other fields intact, which is why the
        // later save needs only a valid account.
        EXPECT_EQ(f->mode(), rix::ui::EditMode::New) << rek;
        EXPECT_EQ(seed->aantal("art"), 0) << rek;
    }
    typ(f->Edit("OmzetRek"), QStringLiteral("8000"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
    // The account is typed in OmzetRek but must also arrive in art, under the name GBRKode.
    EXPECT_EQ(tekst("SELECT GBRKode FROM art WHERE Kode = 10"), "8000");
    EXPECT_EQ(tekst("SELECT BTWKode FROM art WHERE Kode = 10"), "L");
    EXPECT_EQ(tekst("SELECT Zoekkode FROM art WHERE Kode = 10"), "APPELSELST");
    EXPECT_EQ(tekst("SELECT NZIKode FROM AanvArt WHERE Kode = 10"), "N1");
    EXPECT_EQ(tekst("SELECT MagazijnLocatie FROM AanvArt WHERE Kode = 10"), "4");
    // The name of the supplier is stored with the article, not just shown beside the number.
    EXPECT_EQ(tekst("SELECT LeverancierNaam FROM AanvArt WHERE Kode = 10"), "Kweker Jansen");
    // Typed with a decimal comma and compared as a number, so the formatting of the database text
    // plays no part.
    EXPECT_DOUBLE_EQ(
        db().SelectValue("SELECT VerkoopPrijs FROM AanvArt WHERE Kode = 10").toDouble(), 2.49);
    EXPECT_EQ(tekst("SELECT EANProdKode FROM ArtEan WHERE Kode = 10"), "8712345678906");
    f->close();
}

// A code already in art: only the message; no AanvArt or ArtEan row, the typed values kept.
TEST_F(ArtikelVensterTest, ATakenCodeWritesNothing)
{
    // Only art gets a row here. Any row counted later in AanvArt or ArtEan would therefore come
    // from the refused save.
    seed->rij("art", {{"Kode", 10}, {"Omschrijving", "Bestaand"}});
    auto* f = open();
    f->InvoegenBitBtn->click();
    typ(f->KodeEdit, QStringLiteral("10"));
    typ(f->Edit("Omschrijving"), QStringLiteral("Nieuw"));
    // With a valid account filled in, the taken code is what stops the save.
    typ(f->Edit("OmzetRek"), QStringLiteral("8000"));
    typ(f->Edit("EANProdKode"), QStringLiteral("123"));
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "Een record met de door u opgegeven kode bestaat reeds.");
        f->OpslaanBitBtn->click();
    }
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    EXPECT_EQ(f->Edit("Omschrijving")->text(), QStringLiteral("Nieuw"));
    EXPECT_EQ(seed->aantal("AanvArt"), 0);
    EXPECT_EQ(seed->aantal("ArtEan"), 0);
    EXPECT_EQ(tekst("SELECT Omschrijving FROM art WHERE Kode = 10"), "Bestaand");

    {
        rix::ui::TestResponder responder;
        responder.answer(Button::Yes, "Wilt u de door u gemaakte wijzigingen annuleren ?");
        // The form is made active and a field gets the focus again after the message, so that Esc
        // arrives while the user is still in an edit.
        QApplication::setActiveWindow(f);
        f->Edit("Omschrijving")->setFocus();
        QTest::keyClick(f->Edit("Omschrijving"), Qt::Key_Escape);
    }
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
    // Dropping the new article brings up the stored article with code 10, not an empty form.
    EXPECT_EQ(f->Edit("Omschrijving")->text(), QStringLiteral("Bestaand"));
    f->close();
}

TEST_F(ArtikelVensterTest, ChangingAndDeletingKeepTheRowsTogether)
{
    // Article 10 is there to show that deleting 11 leaves its neighbour alone.
    seed->artikel(10, "Appels", 2.0, {{"OmzetRek", "8000"}}).artikel(11, "Peren", 3.0);
    auto* f = open();
    // Typing an existing code while browsing shows that article; Return then opens it for
    // changing.
    typ(f->KodeEdit, QStringLiteral("11"));
    EXPECT_EQ(f->Edit("Omschrijving")->text(), QStringLiteral("Peren"));
    QTest::keyClick(f->KodeEdit, Qt::Key_Return);
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Change);
    typ(f->Edit("Omschrijving"), QStringLiteral("Peren Conference"));
    // Article 11 was seeded without a revenue account, and a save without a valid one is refused.
    typ(f->Edit("OmzetRek"), QStringLiteral("8000"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(tekst("SELECT Omschrijving FROM art WHERE Kode = 11"), "Peren Conference");
    EXPECT_EQ(seed->aantal("ArtEan"), 1); // the change made the missing EAN row

    {
        rix::ui::TestResponder responder;
        responder.answer(Button::Yes, "Weet u zeker dat u dit artikel wilt verwijderen?");
        f->VerwijderenBitBtn->click();
    }
    // The three tables are counted for code 11 separately, since a row left behind in one would be
    // an orphan that the other counts do not show.
    EXPECT_EQ(tekst("SELECT COUNT(*) AS n FROM art WHERE Kode = 11"), "0");
    EXPECT_EQ(tekst("SELECT COUNT(*) AS n FROM AanvArt WHERE Kode = 11"), "0");
    EXPECT_EQ(tekst("SELECT COUNT(*) AS n FROM ArtEan WHERE Kode = 11"), "0");
    EXPECT_EQ(seed->aantal("art"), 1);
    f->close();
}

// An article an order line names stays: the delete says it is in use and removes nothing.
TEST_F(ArtikelVensterTest, AnArticleAnOrderNamesIsNotDeleted)
{
    seed->artikel(10, "Appels", 2.0, {{"OmzetRek", "8000"}}).debiteur(1200, "Jansen");
    // The order line for article 10 is what makes the delete fail.
    seed->order(1, 1200, {{"Status", 2}}).regel(10, 1, 2.0);
    auto* f = open();
    typ(f->KodeEdit, QStringLiteral("10"));
    EXPECT_EQ(f->Edit("Omschrijving")->text(), QStringLiteral("Appels"));
    {
        rix::ui::TestResponder responder;
        // Two messages follow from one click, first the question and then the refusal, so the
        // answers are queued in that order.
        responder.answer(Button::Yes, "Weet u zeker dat u dit artikel wilt verwijderen?")
            .answer(Button::OK, "Kode 10 is nog in gebruik en kan niet worden verwijderd.");
        f->VerwijderenBitBtn->click();
    }
    EXPECT_EQ(tekst("SELECT COUNT(*) AS n FROM art WHERE Kode = 10"), "1");
    // The refused delete must not have removed the AanvArt row before it ran into the order line.
    EXPECT_EQ(tekst("SELECT COUNT(*) AS n FROM AanvArt WHERE Kode = 10"), "1");
    f->close();
}

// Every article search offers active articles only, "J" in either case.
TEST_F(ArtikelVensterTest, TheArticleSearchOffersActiveArticlesOnly)
{
    seed->artikel(10, "Appels", 2.0)
        .artikel(11, "Peren", 3.0, {{"Aktief", "j"}})
        .artikel(12, "Oud", 3.0, {{"Aktief", "N"}});
    // Code 13 has a row in art but none in AanvArt, and such an article is not offered either.
    seed->rij("art", {{"Kode", 13}, {"Omschrijving", "Zonder facturering"}});
    // As the generic search runs it: the old table names mapped to the catalogue's.
    rix::db::Query q(&db(), rix::dialogs::sqlMetTabelnamen(rix::invoicing::artikelZoekSql()));
    q.Open();
    QStringList kodes;
    for (q.First(); !q.Eof(); q.Next())
        kodes << q.FieldByName(QStringLiteral("Kode"))->AsString();
    // Article 11 stays in with its small "j", 12 is left out for its "N" and 13 for its missing
    // invoicing row.
    EXPECT_EQ(kodes, QStringList({"10", "11"}));
}
