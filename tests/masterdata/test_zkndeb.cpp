// The debtor, creditor and invoice-debtor searches: narrowing on the two search keys, what
// they hand back, and the invoice-debtor field of the debtor window that uses the chooser.
#include "masterdata/onddeb.h"
#include "masterdata/zkncred.h"
#include "masterdata/zkndeb.h"
#include "platform/ui/dbcontrols.h"
#include "relatiefixture.h"
#include "support/testresponder.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using rix::ui::Button;

// Drives the debtor, creditor and invoice-debtor choosers over a few fixed relations whose search
// keys mix upper case, lower case and an accent. The tests type in the search edits, read the
// remaining rows in order through nummers, then select or cancel and look at the flag and number
// handed back. Debtors are matched without regard to case and creditors with it, so the same kind
// of row is found in one and missed in the other. The last test starts from the debtor window,
// where the choice arrives through GekozenFactuurdebiteur and is then saved.
class RelatieZoekenTest : public RelatieTest
{
protected:
    void SetUp() override
    {
        RelatieTest::SetUp();
        debiteur(1, "Jansen", {{"Zoekveld1", "JANSEN"}, {"Zoekveld2", "ARNHEM"}});
        debiteur(2, "jansen", {{"Zoekveld1", "jansen"}, {"Zoekveld2", "ede"}});
        debiteur(3, "Jané", {{"Zoekveld1", QString::fromUtf8("JANÉ")}, {"Zoekveld2", "AMSTER"}});
        debiteur(4, "Piet", {{"Zoekveld1", "PIET"}, {"Zoekveld2", "assen"}});
        crediteur(7, "Groot", {{"Zoekveld1", "GROOT"}, {"Zoekveld2", "ede"}});
        crediteur(8, "Grof", {{"Zoekveld1", "GROF"}, {"Zoekveld2", "EDE"}});
    }
    void TearDown() override
    {
        // Closed windows are deleted later, not at once; their deletion is run here before the
        // base class takes down what it set up.
        rix::ui::flushDeletes();
        RelatieTest::TearDown();
    }
    // Walks the list as the window has it filtered and sorted, and reads the number from the first
    // field. It moves the cursor: the list ends on its first row, whatever row was current before.
    static QList<int> nummers(TZoekenStamForm* f)
    {
        QList<int> l;
        auto* ds = f->ZoekData;
        for (ds->First(); !ds->Eof(); ds->Next())
            l << ds->FieldAt(0)->AsInteger();
        ds->First();
        return l;
    }
};

TEST_F(RelatieZoekenTest, DebiteurenOpZoekveldenZonderHoofdlettergevoel)
{
    auto* f = new TZoekenDebiteurenForm;
    f->show();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Een debiteur zoeken"));
    EXPECT_EQ(f->ZoekData->FieldAt(0)->FieldName(), QStringLiteral("DebiteurNummer"));
    // The order does count case, though the narrowing does not: JANSEN, JANÉ, PIET, and the
    // lower-case "jansen" of debtor 2 last.
    EXPECT_EQ(nummers(f), (QList<int>{1, 3, 4, 2})); // in search-key order
    f->Zoekveld1Edit->setText("jan");
    EXPECT_EQ(f->Zoekveld1Edit->text(), QStringLiteral("JAN"));
    EXPECT_EQ(nummers(f), (QList<int>{1, 3, 2})); // É goes on past "Z": still a prefix
    f->Zoekveld2Edit->setText("A");
    // Both keys must match: ARNHEM and AMSTER start with A, while "ede" drops debtor 2.
    EXPECT_EQ(nummers(f), (QList<int>{1, 3}));
    f->Zoekveld1Edit->clear();
    // With the first key empty only the second one narrows, and debtor 4 comes back because
    // "assen" matches A without regard to case.
    EXPECT_EQ(nummers(f), (QList<int>{1, 3, 4}));
    f->Zoekveld2Edit->setText("AM");
    QTest::keyClick(f->Zoekveld2Edit, Qt::Key_Return);
    EXPECT_TRUE(f->Geselecteerd);
    EXPECT_EQ(f->Debiteurnummer, 3);

    auto* g = new TZoekenDebiteurenForm;
    g->show();
    // No first key starts with X, so there is no current row to select and the window must say so.
    g->Zoekveld1Edit->setText("X");
    rix::ui::TestResponder r;
    r.answer(Button::OK, QStringLiteral("Er is geen debiteur geselecteerd"));
    g->SelecterenBitBtnClick();
    EXPECT_FALSE(g->Geselecteerd);

    auto* h = new TZoekenDebiteurenForm;
    h->show();
    // A number set beforehand shows that Escape really resets it to 0, rather than leaving the
    // initial value.
    h->Debiteurnummer = 9;
    QTest::keyClick(h->Zoekveld1Edit, Qt::Key_Escape);
    EXPECT_FALSE(h->Geselecteerd);
    EXPECT_EQ(h->Debiteurnummer, 0);
}

// The window is as wide as its columns: the last ones ("Woonplaats", the search keys) are
// read whole, not cut at its edge.
TEST_F(RelatieZoekenTest, ElkeKolomIsHeelTeZien)
{
    auto* f = new TZoekenDebiteurenForm;
    f->show();
    // Lets the pending layout and resize events run first, so that the widths measured below are
    // the final ones.
    QApplication::processEvents();
    auto* grid = f->DBGrid1;
    const QStringList koppen{"Nummer", "Naam", "Adres", "Woonplaats", "Zoekveld1", "Zoekveld2"};
    for (int i = 0; i < koppen.size(); ++i) {
        SCOPED_TRACE(koppen[i].toStdString());
        EXPECT_EQ(grid->model()->headerData(i, Qt::Horizontal).toString(), koppen[i]);
        // The right edge of a column is its position plus its width: one at 500 that is 80 wide
        // needs a viewport of at least 580.
        EXPECT_LE(grid->columnViewportPosition(i) + grid->columnWidth(i),
                  grid->viewport()->width());
    }
    f->close();
}

TEST_F(RelatieZoekenTest, CrediteurenMetHoofdlettergevoel)
{
    auto* f = new TZoekencrediteurenform;
    f->show();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Een crediteur zoeken"));
    f->Zoekveld1Edit->setText("GRO");
    // GROF sorts before GROOT, so creditor 8 precedes 7.
    EXPECT_EQ(nummers(f), (QList<int>{8, 7}));
    f->Zoekveld2Edit->setText("ede"); // the edit makes it EDE: the stored "ede" is not found
    EXPECT_EQ(nummers(f), QList<int>{8});
    f->SelecterenBitBtnClick();
    EXPECT_TRUE(f->Geselecteerd);
    EXPECT_EQ(f->Crediteurnummer, 8);
}

TEST_F(RelatieZoekenTest, FactuurdebiteurAlleenNaEenKeuze)
{
    // Starting from invoice debtor 4 makes a cancelled choice visible: the field must still hold 4
    // afterwards.
    debiteur(5, "Klant", {{"Factuurdebiteur", 4}});
    auto* f = new TOnderhoudDebiteurenForm;
    f->show();
    QApplication::setActiveWindow(f);
    f->ZoekEdit->setText("5");
    f->WijzigenBitBtnClick();
    auto* knop = f->findChild<QToolButton*>("FactuurdebiteurZoekButton");
    ASSERT_TRUE(knop);
    rix::ui::TestResponder r;
    // The handler is set before the click, because the dialog is modal and the click does not
    // return until it has been answered.
    r.onModal("ZoekenFactuurDebiteurenForm", [](QDialog* d) {
        auto* z = static_cast<TZoekenFactuurDebiteurenForm*>(d);
        EXPECT_EQ(z->DBGrid1->model()->columnCount(), 4); // number, name and the two keys
        QTest::keyClick(z->Zoekveld1Edit, Qt::Key_Escape);
        return int(QDialog::Rejected);
    });
    knop->click();
    // 0 stands for no choice, and it must not be copied into the field: number 4 and its name
    // stay.
    EXPECT_EQ(GekozenFactuurdebiteur, 0);
    EXPECT_EQ(f->Veld("Factuurdebiteur")->text(), QStringLiteral("4"));
    EXPECT_EQ(f->Omschrijving("Factuurdebiteur")->text(), QStringLiteral("Piet"));
    rix::ui::flushDeletes(); // as the event loop does between two clicks

    r.onModal("ZoekenFactuurDebiteurenForm", [](QDialog* d) {
        auto* z = static_cast<TZoekenFactuurDebiteurenForm*>(d);
        z->Zoekveld1Edit->setText("jan"); // upper case, and the chooser counts case
        // JAN leaves debtors 1 and 3; "jansen" of debtor 2 falls out on case. The first row left
        // is the one selected.
        EXPECT_EQ(z->ZoekData->FieldByName("DebiteurNummer")->AsInteger(), 1);
        z->SelecterenBitBtnClick();
        return int(QDialog::Accepted);
    });
    knop->click();
    EXPECT_EQ(GekozenFactuurdebiteur, 1);
    EXPECT_EQ(f->Veld("Factuurdebiteur")->text(), QStringLiteral("1"));
    f->OpslaanBitBtnClick();
    EXPECT_EQ(aantal("SELECT Factuurdebiteur FROM Debprs WHERE DebiteurNummer = 5"), 1);
    f->close();
}
