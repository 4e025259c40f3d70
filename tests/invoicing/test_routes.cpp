// Routes: the maintenance window and the search on the description.
#include "fixture.h"
#include "invoicing/ondrts.h"
#include "platform/db/table.h"
#include "platform/ui/dbcontrols.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using rix::test::typ;
using rix::ui::Button;

// Drives the route windows as a user does, with keys and clicks, and checks the outcome in the
// table rts as well as on screen. A TestResponder stands ready before an action that brings up a
// message, and lives only for the block around it. The maintenance window moves between Browse and
// New, and a refused save must leave it in New. The search window works on the table of the
// maintenance window, so a choice made there moves that table's current row.
class RouteTest : public FactureringTest
{
protected:
    TOnderhoudRoutesForm* open()
    {
        auto* f = new TOnderhoudRoutesForm;
        f->show();
        // Keyboard focus belongs to the active window, and the tests check hasFocus and send keys.
        QApplication::setActiveWindow(f);
        return f;
    }
    // Reads the stored row from the database, so text still being edited in the window does not
    // show up here.
    QString omschrijving(int kode)
    {
        return db()
            .SelectValue(QStringLiteral("SELECT Omschrijving FROM rts WHERE Kode = ?"), {kode})
            .toString();
    }
};

TEST_F(RouteTest, ARouteSavedTwiceIsRefusedTheSecondTime)
{
    // Only route 1 exists, which makes 7 a code that no route has.
    seed->route(1, "Noord");
    auto* f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Onderhoud van de Routes"));
    // letters cannot be typed in the code
    typ(f->ZoekEdit, QStringLiteral("7a"));
    // The "a" is dropped and the digit stays.
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("7"));

    // "&Wijzigen" with a code no route has starts that route.
    QTest::keyClick(f->ZoekEdit, Qt::Key_Return);
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("7"));
    EXPECT_TRUE(f->OmschrijvingDBEdit->hasFocus());
    typ(f->OmschrijvingDBEdit, QStringLiteral("Zuid"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
    EXPECT_EQ(omschrijving(7), QStringLiteral("Zuid"));

    // The same code again: the message, the row still in edit, the stored route unchanged.
    f->InvoegenBitBtn->click();
    typ(f->ZoekEdit, QStringLiteral("7"));
    typ(f->OmschrijvingDBEdit, QStringLiteral("Dubbel"));
    {
        // Has to exist before the click, as the message comes up while the click is being handled.
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "Een route met de opgegeven kode bestaat reeds");
        f->OpslaanBitBtn->click();
    }
    // The window stays in New, so the user can correct the code without typing the description
    // again.
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    EXPECT_EQ(omschrijving(7), QStringLiteral("Zuid"));
    // an empty code
    typ(f->ZoekEdit, QString());
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "U moet een kode invullen!");
        f->OpslaanBitBtn->click();
    }
    f->AnnulerenBitBtn->click();
    // Noord and the first Zuid; neither refused save added a row.
    EXPECT_EQ(seed->aantal("rts"), 2);

    // No integer: "&Wijzigen" does nothing.
    typ(f->ZoekEdit, QStringLiteral("."));
    f->WijzigenBitbtn->click();
    // Staying in Browse shows that no new route was started, as did happen with code 7.
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
    f->close();
}

TEST_F(RouteTest, DeletingAsksAndDebtorsKeepTheirRoute)
{
    seed->route(1, "Noord").route(2, "Zuid").debiteur(1200, "Jansen");
    db().Execute("UPDATE AanvDebp SET RouteKode = 2 WHERE DebiteurNummer = 1200");
    auto* f = open();
    typ(f->ZoekEdit, QStringLiteral("2"));
    // Up shows the next route, Down the previous one
    QTest::keyClick(f->ZoekEdit, Qt::Key_Down);
    // Moving away and back leaves route 2 as the current one, which is the one deleted below.
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("1"));
    QTest::keyClick(f->ZoekEdit, Qt::Key_Up);
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("2"));
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::Yes, "Wilt U deze Route verwijderen ?");
        f->VerwijderenBitBtn->click();
    }
    EXPECT_EQ(seed->aantal("rts"), 1);
    // The debtor still refers to code 2 after the route is gone: deleting a route does not touch
    // AanvDebp.
    EXPECT_EQ(
        db().SelectValue("SELECT RouteKode FROM AanvDebp WHERE DebiteurNummer = 1200").toInt(), 2);
    f->close();
}

TEST_F(RouteTest, TheSearchNarrowsOnTheBeginningOfTheDescription)
{
    // Mixed case and an apostrophe are there for the search. By description, without regard to
    // case, the order is 3, 1, 2, 5, 4.
    seed->route(1, "Noord")
        .route(2, "noordoost")
        .route(3, "Nobel")
        .route(4, "Zuid")
        .route(5, "O'Neill");
    auto* f = open();
    auto* z = new TZoekenRouteform(f->Tabel, f);
    z->show();
    auto kodes = [z] {
        QList<int> l;
        for (z->ZoekData->First(); !z->ZoekData->Eof(); z->ZoekData->Next())
            l << z->ZoekData->FieldByName("Kode")->AsInteger();
        // Walking the rows moves the cursor to the end, so it is put back on the first row for the
        // choice that follows.
        z->ZoekData->First();
        return l;
    };
    struct Geval {
        const char* getypt;
        QList<int> verwacht;
    };
    // Capitals match small letters, and an empty text shows all routes. The apostrophe and the
    // star are ordinary characters: "O'" finds O'Neill, while "N*" finds nothing because no
    // description begins with those two characters.
    const Geval gevallen[] = {
        {"NO", {3, 1, 2}}, {"noordo", {2}}, {"", {3, 1, 2, 5, 4}},
        {"'", {}},         {"O'", {5}},     {"N*", {}},
    };
    for (const Geval& g : gevallen) {
        rix::ui::TestResponder responder; // a refused filter would show a message
        typ(z->OmschrijvingEdit, QString::fromUtf8(g.getypt));
        EXPECT_EQ(kodes(), g.verwacht) << g.getypt;
    }
    // the choice moves the window's routes
    typ(z->OmschrijvingEdit, QStringLiteral("noordo"));
    QTest::keyClick(z->OmschrijvingEdit, Qt::Key_Return);
    // "noordo" leaves only route 2, and Return carries that choice over to the maintenance window.
    EXPECT_EQ(f->Tabel->FieldByName("Kode")->AsInteger(), 2);
    f->close();
}
