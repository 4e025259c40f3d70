// The shipping codes window driven through its components.
#include "clients/stock/ondVerZp.h"
#include "fixture.h"
#include "platform/ui/dbcontrols.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using rix::test::typ;
using rix::ui::Button;

// Drives the shipping codes window through one session on a single table, typing into its fields
// and clicking its buttons, then checks the edit mode, the fields and the stored rows. The steps
// build on each other: code 1 is seeded, code 2 is added through the window, saving a second code
// 1 is refused, and both are deleted at the end. Message boxes are answered by a responder that is
// given the expected texts beforehand.
TEST_F(OrmvaleTest, ShippingCodesAreKeptByCode)
{
    seed->rij(QStringLiteral("OrmVerZC"), {{"Kode", 1}, {"Omschrijving", "Bezorgen"}});
    auto* f = open<TOnderhoudVerzendwijzeForm>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Onderhoud verzendcodes"));

    // "&Wijzigen" on a code that does not exist starts a new one under it.
    typ(f->ZoekEdit, QStringLiteral("2"));
    f->WijzigenBitbtn->click();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("2"));
    typ(f->OmschrijvingDBEdit, QStringLiteral("Afhalen"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
    EXPECT_EQ(waarde(QStringLiteral("SELECT Omschrijving FROM OrmVerZC WHERE Kode = 2")),
              QStringLiteral("Afhalen"));

    // An existing code: the message, the typed description kept, nothing stored.
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "Een record met de door u opgegeven kode bestaat reeds.");
        f->InvoegenBitBtn->click();
        // The window is in New mode here, so this 1 becomes the code of the new record and
        // collides with the seeded row on saving.
        typ(f->ZoekEdit, QStringLiteral("1"));
        typ(f->OmschrijvingDBEdit, QStringLiteral("Dubbel"));
        f->OpslaanBitBtn->click();
    }
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    EXPECT_EQ(f->OmschrijvingDBEdit->text(), QStringLiteral("Dubbel"));
    EXPECT_EQ(waarde(QStringLiteral("SELECT Omschrijving FROM OrmVerZC WHERE Kode = 1")),
              QStringLiteral("Bezorgen"));
    // The refused save left the window in New mode; cancelling ends that, so the codes typed below
    // pick existing records to delete.
    f->AnnulerenBitBtn->click();

    // Deleting a code an order uses leaves the order's row.
    seed->rij(QStringLiteral("AanVerzP"), {{"Nummer", 7}, {"Verzendkode", 2}});
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::Yes, "Weet U zeker dat u Afhalen wilt verwijderen ?");
        responder.answer(Button::Yes, "Weet U zeker dat u Bezorgen wilt verwijderen ?");
        responder.answer(Button::OK, "Er zijn geen gegevens ingevoerd");
        typ(f->ZoekEdit, QStringLiteral("2"));
        f->VerwijderenBitBtn->click();
        typ(f->ZoekEdit, QStringLiteral("1"));
        f->VerwijderenBitBtn->click();
        // Both codes are gone by now, so this third click gets the message that there is no data
        // instead of a question.
        f->VerwijderenBitBtn->click();
    }
    EXPECT_EQ(seed->aantal("OrmVerZC"), 0);
    EXPECT_EQ(seed->aantal("AanVerzP"), 1);
    f->close();
}
