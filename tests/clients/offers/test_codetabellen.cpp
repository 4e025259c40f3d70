// Hour types, employees and delivery terms driven through their windows, each with its data
// module made and freed around it as the menu does.
#include "clients/offers/levvwdm.h"
#include "clients/offers/ondlevw.h"
#include "clients/offers/onduurs.h"
#include "clients/offers/ondwrkn.h"
#include "clients/offers/urendm.h"
#include "dialogs/screenregistry.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/ui/dbcontrols.h"
#include "support/typen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using rix::test::typ;
using rix::ui::Button;

// Drives three code-table windows through their edits and buttons and checks the outcome with SQL
// on the tables behind them. For hour types and delivery terms the test makes the global data
// module first, then opens the window with open(), and at the end clears up in the reverse order.
// The employees window is started through the screen registry instead, whose action looks after
// the data module itself. The steps within a test build on each other's rows and on the mode the
// window was left in.
class CodeTabelTest : public HostrelTest
{
protected:
    // Shows the window without a modal loop, so the test keeps control and can click on. The
    // caller closes it, and the data module it works on must exist beforehand.
    template <class F> F* open()
    {
        auto* f = new F;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    QString tekst(const QString& sql) { return db().SelectValue(sql).toString(); }
};

TEST_F(CodeTabelTest, HourTypesFollowTheCodeTableMachine)
{
    seed->rij("uursoort", {{"Kode", 1}, {"Omschrijving", "Zagen"}, {"Tarief", 45.0}});
    UrenDataModule = new TUrenDataModule;
    auto* f = open<TOnderhoudUrenSoortenForm>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Onderhoud urensoorten"));
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "Er is geen Kode ingevoerd");
        f->ZoekEdit->clear();
        f->WijzigenBitbtn->click();
    }
    // Only digits go into the code; an unknown code on "&Wijzigen" starts a new hour type.
    typ(f->ZoekEdit, QStringLiteral("3x"));
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("3"));
    f->WijzigenBitbtn->click();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("3"));
    typ(f->OmschrijvingDBEdit, QStringLiteral("Schaven"));
    // Typed with a decimal comma; the query below must read it back as the number 52.5.
    typ(f->TariefDBEdit, QStringLiteral("52,5"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
    EXPECT_EQ(db().SelectValue("SELECT Tarief FROM uursoort WHERE Kode = 3").toDouble(), 52.5);

    // A code in use: the message, the edit kept, nothing written.
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "Een record met de door u opgegeven kode bestaat reeds.");
        f->InvoegenBitBtn->click();
        typ(f->ZoekEdit, QStringLiteral("1"));
        typ(f->OmschrijvingDBEdit, QStringLiteral("Dubbel"));
        f->OpslaanBitBtn->click();
    }
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    EXPECT_EQ(tekst("SELECT Omschrijving FROM uursoort WHERE Kode = 1"), "Zagen");
    // The refused save left the window in New mode with the duplicate still typed in, so that edit
    // is dropped before the delete step.
    f->AnnulerenBitBtn->click();

    {
        rix::ui::TestResponder responder;
        // The question names the description, not the code: typing 3 must first have found the
        // record saved above.
        responder.answer(Button::Yes, "Weet U zeker dat u Schaven wilt verwijderen ?");
        typ(f->ZoekEdit, QStringLiteral("3"));
        f->VerwijderenBitBtn->click();
    }
    EXPECT_EQ(seed->aantal("uursoort"), 1);
    f->close();
    // The window has to be gone before the data module it uses, so pending deletes are carried out
    // first. The global is then cleared so that it doesn't point at a freed module.
    rix::ui::flushDeletes();
    delete UrenDataModule;
    UrenDataModule = nullptr;
}

TEST_F(CodeTabelTest, EmployeesOpenFromBothMenuItemsWithTheirDataModule)
{
    seed->rij("wrknemer", {{"Kode", 12}, {"Naam", "Piet"}});
    rix::dialogs::ScreenRegistry registry;
    rix::clients::offers::registerScreens(registry);
    // With "1" the registry knows Medewerkers1 but not Werknemers1; with "5", used in the loop,
    // both must be found.
    ASSERT_NE(registry.find("Medewerkers1", "1"), nullptr);
    EXPECT_EQ(registry.find("Werknemers1", "1"), nullptr);

    for (const char* item : {"Medewerkers1", "Werknemers1"}) {
        rix::ui::TestResponder responder;
        // The action doesn't return until the modal window closes, so all the editing has to
        // happen inside this handler.
        responder.onModal("TOnderhoudWerknemersForm", [](QDialog* d) {
            auto* f = static_cast<TOnderhoudWerknemersForm*>(d);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Onderhoud medewerkers"));
            // A prefix, because the second pass already finds "Piet de Vries", saved by the first.
            EXPECT_TRUE(f->NaamDBEdit->text().startsWith(QStringLiteral("Piet")));
            f->WijzigenBitbtn->click();
            typ(f->NaamDBEdit, QStringLiteral("Piet de Vries"));
            f->OpslaanBitBtn->click();
            return 0;
        });
        (*registry.find(item, "5"))();
        // The action must free the module and clear the global on its own, so the second menu item
        // starts from null again.
        EXPECT_EQ(UrenDataModule, nullptr);
    }
    EXPECT_EQ(tekst("SELECT Naam FROM wrknemer WHERE Kode = 12"), "Piet de Vries");
}

// The proposal is the highest code plus one, not the first gap: an empty table gives 1, and codes
// 1, 2 and 7 give 8.
TEST_F(CodeTabelTest, DeliveryTermsProposeTheHighestCodePlusOne)
{
    LeveringVWDM = new TLeveringVWDM;
    auto* f = open<TOnderhoudLeveringsvoorwaardenForm>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Onderhoud leveringsvoorwaarden"));
    // Read-only while browsing, from the start.
    EXPECT_FALSE(f->OmschrijvingDBEdit->isEnabled() && !f->OmschrijvingDBEdit->isReadOnly());

    f->InvoegenBitBtn->click();
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("1"));
    typ(f->OmschrijvingDBEdit, QStringLiteral("Levering franco huis"));
    f->OpslaanBitBtn->click();
    ASSERT_EQ(f->mode(), rix::ui::EditMode::Browse);

    // These rows go in behind the open window's back, so the next proposal is right only if the
    // highest code is looked up at the click.
    seed->rij("levervwd", {{"Code", 2}, {"Omschrijving", "Twee"}})
        .rij("levervwd", {{"Code", 7}, {"Omschrijving", "Zeven"}});
    f->InvoegenBitBtn->click();
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("8"));
    {
        // The proposal taken meanwhile (or changed to a code in use) is refused, nothing lost.
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "Een record met de door u opgegeven kode bestaat reeds.");
        typ(f->ZoekEdit, QStringLiteral("7"));
        typ(f->OmschrijvingDBEdit, QStringLiteral("Afhalen"));
        f->OpslaanBitBtn->click();
    }
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    // The refused save kept "Afhalen", so only the code is typed again.
    typ(f->ZoekEdit, QStringLiteral("8"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(tekst("SELECT Omschrijving FROM levervwd WHERE Code = 8"), "Afhalen");
    EXPECT_EQ(tekst("SELECT Omschrijving FROM levervwd WHERE Code = 7"), "Zeven");
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "Er is geen Code ingevoerd");
        f->ZoekEdit->clear();
        f->WijzigenBitbtn->click();
    }
    f->close();
    rix::ui::flushDeletes();
    delete LeveringVWDM;
    LeveringVWDM = nullptr;
}
