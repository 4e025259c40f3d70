// The invoicing constants form: the company's register row and its one AanvBkn row edited
// together, and the "Faktuur papier blanco ?" field.
#include "fixture.h"
#include "invoicing/ondvkkn.h"
#include "invoicing/ondvkkn_regels.h"
#include "platform/db/errors.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using rix::test::typ;
using rix::ui::Button;

// Edits the invoicing constants through the form and then reads both databases directly to see
// where each value landed. bkn() looks in the company's AanvBkn and register_() in row 1 of
// bdrksn, which is reached through Hoofddatamodule. The form opens read-only; the change button
// unlocks its fields, and saving or cancelling has to come before closing. The last test leaves
// the form out and calls the storage routine itself, to check what happens when the second
// database refuses.
class VerkoopkonstantenTest : public FactureringTest
{
protected:
    TOnderhoudVerkoopkonstantenForm* open()
    {
        auto* f = new TOnderhoudVerkoopkonstantenForm;
        // The form deletes itself once a close is accepted, so a test must not touch the pointer
        // after that. A refused close leaves it alive.
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    QString bkn(const char* veld)
    {
        // There is no WHERE because AanvBkn holds one row at most. The column name goes into the
        // statement as text, so pass fixed names only.
        return db()
            .SelectValue(QStringLiteral("SELECT %1 FROM AanvBkn").arg(QLatin1String(veld)))
            .toString();
    }
    QString register_(const char* veld)
    {
        return Hoofddatamodule->RixBedrijfDatabase
            ->SelectValue(
                QStringLiteral("SELECT %1 FROM bdrksn WHERE Nummer = 1").arg(QLatin1String(veld)))
            .toString();
    }
};

// An empty AanvBkn gets its one row on the first save, and keeps one on the next.
TEST_F(VerkoopkonstantenTest, ChangeAndSaveMakeOneRowAndKeepOne)
{
    auto* f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Onderhoud van de bedrijfskonstanten"));
    EXPECT_EQ(f->Edit("Naam")->text(), QStringLiteral("Proefbedrijf BV"));
    EXPECT_TRUE(f->Edit("ReklameTekst1")->isReadOnly());
    EXPECT_FALSE(f->OpslaanBitBtn->isEnabled());

    f->WijzigenBitBtn->click();
    EXPECT_FALSE(f->Edit("ReklameTekst1")->isReadOnly());
    // The name stays locked even in change state: this form shows it but does not edit it.
    EXPECT_TRUE(f->Edit("Naam")->isReadOnly());
    EXPECT_FALSE(f->AfsluitenBitBtn->isEnabled());
    typ(f->Edit("ReklameTekst1"), QStringLiteral("Verse waar"));
    // Typed with a decimal comma and read back below as the number 21.5.
    typ(f->Edit("BTWHoog"), QStringLiteral("21,5"));
    typ(f->Edit("Korting1"), QStringLiteral("2,5"));
    typ(f->Edit("BTWNummerEigen"), QStringLiteral("NL001234567B01"));
    f->OpslaanBitBtn->click();
    EXPECT_FALSE(f->WijzigModus);
    EXPECT_EQ(seed->aantal("AanvBkn"), 1);
    EXPECT_EQ(bkn("Korting1").toDouble(), 2.5);
    EXPECT_EQ(bkn("BTWNummerEigen"), "NL001234567B01");
    EXPECT_EQ(register_("ReklameTekst1"), "Verse waar");
    EXPECT_EQ(register_("BTWHoog").toDouble(), 21.5);

    f->WijzigenBitBtn->click();
    typ(f->Edit("Korting2"), QStringLiteral("3"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(seed->aantal("AanvBkn"), 1);
    // Korting1 was not typed in this round, so 2.5 shows that the second save updates the existing
    // row and leaves other columns alone.
    EXPECT_EQ(bkn("Korting1").toDouble(), 2.5);
    EXPECT_EQ(bkn("Korting2").toDouble(), 3.0);

    // Closing in edit state is refused and keeps the edits.
    f->WijzigenBitBtn->click();
    typ(f->Edit("FaktuurKvK"), QStringLiteral("KvK 123"));
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "U heeft het Record niet opgeslagen");
        f->close();
    }
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Edit("FaktuurKvK")->text(), QStringLiteral("KvK 123"));
    // Cancelling drops the typed "KvK 123" and ends the edit state, without which the close button
    // below could not close the form.
    f->AnnulerenBitBtn->click();
    EXPECT_TRUE(f->Edit("FaktuurKvK")->text().isEmpty());
    f->AfsluitenBitBtn->click();
}

TEST_F(VerkoopkonstantenTest, BlankPaperTakesJOrN)
{
    auto* f = open();
    f->WijzigenBitBtn->click();
    QLineEdit* blanco = f->FaktuurBlancoComboBox->lineEdit();
    typ(blanco, QStringLiteral("j"));
    EXPECT_EQ(blanco->text(), QStringLiteral("J"));
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "Ongeldige keuze, probeer opnieuw (\"J\" of \"N\" s.v.p.)!");
        typ(blanco, QStringLiteral("x"));
        f->Edit("FaktuurKvK")->setFocus();
        QCoreApplication::processEvents();
        // Typing "x" is accepted at first; the check comes when the focus leaves. Exactly one text
        // means that sending the focus back does not raise the message a second time.
        EXPECT_EQ(responder.texts().size(), 1);
    }
    // The refusal keeps the focus in the field.
    EXPECT_TRUE(blanco->hasFocus());
    EXPECT_FALSE(f->Edit("FaktuurKvK")->hasFocus());
    EXPECT_EQ(blanco->text(), QStringLiteral("X"));
    // A valid choice is needed before the save, since the field still holds the refused "X".
    typ(blanco, QStringLiteral("j"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(register_("FaktuurBlanco"), "J");

    struct Case {
        const char* van;
        const char* naar;
    };
    // The switch ignores case on the way in and answers in capitals: "j" gives "N" and "n" gives
    // "J". An empty value becomes "N", and anything else, such as "X", comes back unchanged.
    for (const Case& c : {Case{"J", "N"}, Case{"j", "N"}, Case{"N", "J"}, Case{"n", "J"},
                          Case{"", "N"}, Case{"X", "X"}})
        EXPECT_EQ(rix::invoicing::blancoOmdraaien(QString::fromLatin1(c.van)),
                  QString::fromLatin1(c.naar))
            << c.van;
    f->AfsluitenBitBtn->click();
}

// Two databases: when the register refuses, AanvBkn is put back and nothing is half saved.
TEST_F(VerkoopkonstantenTest, ARefusedRegisterRowPutsAanvBknBack)
{
    seed->rij("AanvBkn", {{"Korting1", 1.0}});
    rix::invoicing::VerkoopkonstantenRijen r;
    // Differs from the stored 1.0, so a value left behind by a half save would show up as 9.0.
    r.aanvBkn = {{"Korting1", 9.0}};
    r.bedrijf = {{"ReklameTekst1", "Nieuw"}};
    // Register number 77 is refused, which must reach the caller as an exception and not just as
    // an unchanged row.
    EXPECT_THROW(rix::invoicing::VerkoopkonstantenOpslag::Bewaar(
                     db(), *Hoofddatamodule->RixBedrijfDatabase, 77, r),
                 rix::db::DatabaseError);
    EXPECT_EQ(bkn("Korting1").toDouble(), 1.0);
    EXPECT_EQ(seed->aantal("AanvBkn"), 1);
}
