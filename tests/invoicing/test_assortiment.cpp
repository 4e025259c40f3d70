// A debtor's assortment: the clean-up, pending changes saved as one unit of work or brought
// back, the list.
#include "fixture.h"
#include "invoicing/ondassld.h"
#include "invoicing/ondassld_regels.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"
#include "support/testresponder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using rix::invoicing::AssortimentOpschonen;

// Debtor 1200 gets four rows around the cut-off of 31 December 2004: one dated the day before, one
// on the day, one the day after and one without a date. Debtor 1300 has a single older row that
// shows whether a clean-up stays with its own debtor. Debtor 1100 starts without an assortment, so
// tests can add rows there.
class AssortimentTest : public FactureringTest
{
protected:
    void SetUp() override
    {
        FactureringTest::SetUp();
        seed->debiteur(1100, "Aalders").debiteur(1200, "Jansen BV").debiteur(1300, "Pietersen");
        seed->artikel(10, "Appels", 1)
            .artikel(11, "Peren", 1)
            .artikel(12, "Pruimen", 1)
            .artikel(13, "Kersen", 1);
        zaai();
    }
    // Kept apart from SetUp because the clean-up test empties assld after each case and fills it
    // again; debtors and articles stay in place meanwhile.
    void zaai()
    {
        seed->assortiment(1200, 10, QDate(2004, 12, 30))
            .assortiment(1200, 11, QDate(2004, 12, 31))
            .assortiment(1200, 12, QDate(2005, 1, 1))
            .assortiment(1200, 13, QDate())
            .assortiment(1300, 10, QDate(2004, 1, 1));
    }
    // "debtor/article" of the stored rows, in key order.
    std::string opgeslagen()
    {
        // A table object of its own reads what the database holds, so changes still pending in a
        // form or in another table object do not show up here.
        rix::db::Table t(&db(), "assld");
        t.Open();
        QStringList l;
        for (t.First(); !t.Eof(); t.Next())
            l << t.FieldByName("DebiteurNummer")->AsString() + "/" +
                     t.FieldByName("ArtikelKode")->AsString();
        return l.join(" ").toStdString();
    }
    // The counterpart of opgeslagen: reads through the given dataset, so pending deletions and
    // additions count as already made. It moves the dataset's current record and leaves it on the
    // first row, so a caller has to locate its row again afterwards.
    static std::string getoond(rix::db::DataSet& ds)
    {
        QStringList l;
        for (ds.First(); !ds.Eof(); ds.Next())
            l << ds.FieldByName("ArtikelKode")->AsString();
        ds.First();
        return l.join(" ").toStdString();
    }
};

TEST_F(AssortimentTest, TheCleanUpTakesTheDebtorsRowsUpToTheDate)
{
    struct Geval {
        QDate tm;
        int weg;
        const char* blijft;
    };
    // The date itself is included: up to 31 December 2004 articles 10 and 11 go, two rows. One day
    // before the oldest row nothing goes. Even with 2030 the undated article 13 stays, so three
    // rows go. The row 1300/10 is older than two of these dates but belongs to another debtor.
    const Geval gevallen[] = {
        {QDate(2004, 12, 31), 2, "1200/12 1200/13 1300/10"},
        {QDate(2004, 12, 29), 0, "1200/10 1200/11 1200/12 1200/13 1300/10"},
        {QDate(2030, 1, 1), 3, "1200/13 1300/10"},
    };
    for (const Geval& g : gevallen) {
        rix::db::Table t(&db(), "assld");
        // With cached updates the deletions stay in this table object until ApplyUpdates, which
        // lets the test compare the stored rows before and after.
        t.SetCachedUpdates(true);
        t.Open();
        EXPECT_EQ(AssortimentOpschonen::Opschonen(t, 1200, g.tm), g.weg)
            << g.tm.toString().toStdString();
        // pending only
        EXPECT_EQ(opgeslagen(), "1200/10 1200/11 1200/12 1200/13 1300/10");
        t.ApplyUpdates();
        EXPECT_EQ(opgeslagen(), g.blijft) << g.tm.toString().toStdString();
        // The next case needs the full set again, since this one has really deleted rows.
        db().Execute("DELETE FROM assld");
        zaai();
    }
}

TEST_F(AssortimentTest, CleanedCancelledAndSaved)
{
    auto* f = new TOnderhoudAssortimentPerDebiteurForm;
    f->show();
    EXPECT_EQ(f->TmDatumPicker->date(), vandaag.addDays(-100));
    EXPECT_FALSE(f->OpslaanBitBtn->isEnabled());
    EXPECT_TRUE(f->AfsluitenBitBtn->isEnabled());
    // The form shows the assortment of the current record in the shared debtor table, so moving
    // that table is how a test picks the debtor.
    ASSERT_TRUE(Hoofddatamodule->DebiteurenTabel->Locate("DebiteurNummer", 1200));
    EXPECT_EQ(getoond(*f->AssortimentTabel), "10 11 12 13");
    // the description comes from the article
    f->AssortimentTabel->Locate("ArtikelKode", 12);
    EXPECT_EQ(f->AssortimentTabel->FieldByName("Omschrijving")->AsString(), "Pruimen");

    f->TmDatumPicker->setDate(QDate(2004, 12, 31));
    f->OpschonenBitBtn->click();
    EXPECT_EQ(getoond(*f->AssortimentTabel), "12 13");
    // Pending changes turn the buttons around: save and cancel become available and closing is
    // blocked until one of them is used.
    EXPECT_TRUE(f->OpslaanBitBtn->isEnabled());
    EXPECT_TRUE(f->AnnulerenBitBtn->isEnabled());
    EXPECT_FALSE(f->AfsluitenBitBtn->isEnabled());
    EXPECT_EQ(opgeslagen(), "1200/10 1200/11 1200/12 1200/13 1300/10");

    // Cancelling restores the rows from the cache alone; the database was not changed in between.
    f->AnnulerenBitBtn->click();
    EXPECT_EQ(getoond(*f->AssortimentTabel), "10 11 12 13");
    EXPECT_FALSE(f->OpslaanBitBtn->isEnabled());
    EXPECT_TRUE(f->AfsluitenBitBtn->isEnabled());

    // A new row takes the shown debtor; a second debtor's change is pending beside it.
    f->OpschonenBitBtn->click();
    // Moving to another debtor keeps the pending deletions for 1200, so the one save below has to
    // write changes of two debtors.
    ASSERT_TRUE(Hoofddatamodule->DebiteurenTabel->Locate("DebiteurNummer", 1100));
    f->AssortimentTabel->Append();
    f->AssortimentTabel->FieldByName("ArtikelKode")->SetAsInteger(11);
    f->AssortimentTabel->Post();
    f->OpslaanBitBtn->click();
    // 1200/10 and 1200/11 are gone and 1100/11 is new, all from the same click.
    EXPECT_EQ(opgeslagen(), "1100/11 1200/12 1200/13 1300/10");
    EXPECT_FALSE(f->OpslaanBitBtn->isEnabled());
    EXPECT_TRUE(f->AfsluitenBitBtn->isEnabled());
    f->AfsluitenBitBtn->click();
}

// A debtor with more rows than the form reads at first: the clean-up leaves the rows not read
// to its condition; cancelled they show again, saved only the debtor's old rows go.
TEST_F(AssortimentTest, TheCleanUpOfALongAssortment)
{
    QStringList alle, nieuw;
    // Articles 100 to 399 make 300 rows: the 150 even ones are dated before the cut-off, the 150
    // odd ones after it.
    for (int a = 100; a < 400; ++a) {
        const bool oud = a % 2 == 0;
        seed->assortiment(1100, a, oud ? QDate(2004, 6, 1) : QDate(2026, 1, 1));
        alle << QString::number(a);
        if (!oud)
            nieuw << QString::number(a);
    }
    seed->assortiment(1300, 400, QDate(2004, 6, 1)); // another debtor's row stays
    auto* f = new TOnderhoudAssortimentPerDebiteurForm;
    f->show();
    f->TmDatumPicker->setDate(QDate(2004, 12, 31));
    // Cancelling comes first because it leaves the database as it was; the saving pass then starts
    // from the same 300 rows.
    for (const bool opslaan : {false, true}) {
        SCOPED_TRACE(opslaan);
        // the debtor's rows read anew: the clean-up starts with rows not read yet
        ASSERT_TRUE(Hoofddatamodule->DebiteurenTabel->Locate("DebiteurNummer", 1300));
        ASSERT_TRUE(Hoofddatamodule->DebiteurenTabel->Locate("DebiteurNummer", 1100));
        // Guards the premise of the test: if the form had read everything already, the clean-up of
        // unread rows would not be exercised.
        EXPECT_FALSE(f->AssortimentTabel->AllRowsRead());
        f->OpschonenBitBtn->click();
        EXPECT_TRUE(f->OpslaanBitBtn->isEnabled());
        EXPECT_FALSE(f->AfsluitenBitBtn->isEnabled());
        // Reading to the end fetches the remaining rows too, and the old ones among them must stay
        // hidden although the clean-up ran before they were read.
        EXPECT_EQ(getoond(*f->AssortimentTabel), nieuw.join(" ").toStdString());
        (opslaan ? f->OpslaanBitBtn : f->AnnulerenBitBtn)->click();
        EXPECT_FALSE(f->OpslaanBitBtn->isEnabled());
        EXPECT_TRUE(f->AfsluitenBitBtn->isEnabled());
        EXPECT_EQ(getoond(*f->AssortimentTabel), (opslaan ? nieuw : alle).join(" ").toStdString());
    }
    EXPECT_EQ(
        db().SelectValue("SELECT COUNT(*) AS n FROM assld WHERE DebiteurNummer = 1100").toInt(),
        150);
    // The seeded 1300/10 and the added 1300/400 both predate the cut-off and survive, so the
    // condition for unread rows is limited to the debtor as well.
    EXPECT_EQ(
        db().SelectValue("SELECT COUNT(*) AS n FROM assld WHERE DebiteurNummer = 1300").toInt(), 2);
    f->AfsluitenBitBtn->click();
}

TEST_F(AssortimentTest, SavingIsAllOrNothing)
{
    auto* f = new TOnderhoudAssortimentPerDebiteurForm;
    f->show();
    ASSERT_TRUE(Hoofddatamodule->DebiteurenTabel->Locate("DebiteurNummer", 1200));
    f->TmDatumPicker->setDate(QDate(2004, 12, 31));
    f->OpschonenBitBtn->click();
    // The pending set now combines deletions for 1200 with an insert for 1300, of which only the
    // insert will fail.
    ASSERT_TRUE(Hoofddatamodule->DebiteurenTabel->Locate("DebiteurNummer", 1300));
    f->AssortimentTabel->Append();
    f->AssortimentTabel->FieldByName("ArtikelKode")->SetAsInteger(12);
    f->AssortimentTabel->Post();
    // another workstation stores the same article for 1300 meanwhile
    seed->assortiment(1300, 12, QDate(2026, 1, 1));
    {
        // The responder lives only for the save, where the duplicate key raises its message.
        rix::ui::TestResponder responder;
        responder.answer(rix::ui::Button::OK, "Key violation.");
        f->OpslaanBitBtn->click();
    }
    // The two deletions were valid but are undone with the failed insert. The 1300/12 in this list
    // is the other workstation's row.
    EXPECT_EQ(opgeslagen(), "1200/10 1200/11 1200/12 1200/13 1300/10 1300/12");
    // After the failure the changes are still pending, so the user can correct them and save again
    // or cancel.
    EXPECT_TRUE(f->AssortimentTabel->UpdatesPending());
    EXPECT_TRUE(f->OpslaanBitBtn->isEnabled());
    f->AnnulerenBitBtn->click();
    f->close();
}

// The article cell offers every article code; a chosen one is the new row's article.
TEST_F(AssortimentTest, TheArticleCellPicksFromTheArticles)
{
    auto* f = new TOnderhoudAssortimentPerDebiteurForm;
    f->show();
    ASSERT_TRUE(Hoofddatamodule->DebiteurenTabel->Locate("DebiteurNummer", 1100));
    f->DBGrid1->setFocus();
    f->AssortimentTabel->Append();
    // Column 0 holds the article code; Enter then opens its editor, which carries the completer
    // with the choices.
    f->DBGrid1->SetSelectedIndex(0);
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    QLineEdit* cel = f->DBGrid1->InplaceEditor();
    ASSERT_TRUE(cel);
    auto* keuze = cel->findChild<QCompleter*>();
    ASSERT_TRUE(keuze);
    // Alt+Down opens the whole list without typing, so no typed text narrows the choices.
    QTest::keyClick(cel, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* lijst = keuze->popup();
    ASSERT_TRUE(lijst->isVisible());
    QStringList kodes;
    for (int i = 0; i < lijst->model()->rowCount(); ++i)
        kodes << lijst->model()->index(i, 0).data().toString();
    EXPECT_EQ(kodes, (QStringList{"10", "11", "12", "13"}));
    // The first Down lands on 10 and the second on 11.
    QTest::keyClick(lijst, Qt::Key_Down);
    QTest::keyClick(lijst, Qt::Key_Down);
    // Two Enters are needed: this one takes the choice from the popup into the cell, the next one
    // hands the cell's text to the record.
    QTest::keyClick(lijst, Qt::Key_Return);
    QTest::keyClick(cel, Qt::Key_Return);
    f->AssortimentTabel->Post();
    EXPECT_EQ(f->AssortimentTabel->FieldByName("Omschrijving")->AsString(), "Peren");
    f->OpslaanBitBtn->click();
    EXPECT_EQ(opgeslagen(), "1100/11 1200/10 1200/11 1200/12 1200/13 1300/10");
    f->close();
}

TEST_F(AssortimentTest, TheListPerDebtor)
{
    const rix::report::PageDocument doc = rix::invoicing::assortimentLijst(db());
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& p = doc.pages[0];
    EXPECT_EQ(teksten(p, "TitelLabel"), QStringList{"Assortiment per debiteur"});
    // Debtor 1100 has no assortment and gets no heading.
    EXPECT_EQ(teksten(p, "DebiteurNummer"), (QStringList{"1200", "1300"}));
    EXPECT_EQ(teksten(p, "Naam1"), (QStringList{"Jansen BV", "Pietersen"}));
    // Within a debtor the articles follow their codes 10 to 13, not the alphabet: Kersen comes
    // last. The fifth line is article 10 again, for debtor 1300.
    EXPECT_EQ(teksten(p, "Omschrijving"),
              (QStringList{"Appels", "Peren", "Pruimen", "Kersen", "Appels"}));
    db().Execute("DELETE FROM assld");
    EXPECT_TRUE(rix::invoicing::assortimentLijst(db()).pages.empty());
}
