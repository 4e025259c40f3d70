// The debtor and creditor lists on their documents: the three modes, the category range, the
// selection text, and the table left in number order afterwards.
#include "masterdata/afdcred.h"
#include "masterdata/afddeb.h"
#include "relatiefixture.h"
#include "support/testresponder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using rix::report::PageDocument;
using rix::ui::Button;

// Catches the lists as documents instead of printing them. The debtors stand as 3, 5, 8 by number
// and as 5, 3, 8 by either search key, the creditors as 2, 9 and 9, 2, so the order of the rows
// shows which sorting was used.
class RelatieLijstTest : public RelatieTest
{
protected:
    void SetUp() override
    {
        RelatieTest::SetUp();
        // Uitvoer returns a reference to a shared function, so the old one is kept here and put
        // back in TearDown. The replacement points to this fixture and must not outlive it.
        oud = TAfdrukkenLijstForm::Uitvoer();
        TAfdrukkenLijstForm::Uitvoer() = [this](const PageDocument& d, bool, const QString&) {
            documenten.push_back(d);
        };
        rij("Landen", {{"Kode", 31}, {"Omschrijving", "Nederland"}});
        debiteur(3, "Bakker",
                 {{"Zoekveld1", "BAKKER"},
                  {"Zoekveld2", "EDE"},
                  {"CategorieKode", "01"},
                  {"LandKodeA", 31},
                  {"DebiteurFaxnummer", "0318-1"}});
        debiteur(5, "Aap",
                 {{"Zoekveld1", "AAP"}, {"Zoekveld2", "ARNHEM"}, {"CategorieKode", "07"}});
        debiteur(8, "Zwart",
                 {{"Zoekveld1", "ZWART"}, {"Zoekveld2", "ZEIST"}, {"CategorieKode", "03"}});
        crediteur(2, "Lev", {{"Zoekveld1", "LEV"}, {"Zoekveld2", "EDE"}});
        crediteur(9, "Aanvoer", {{"Zoekveld1", "AANVOE"}, {"Zoekveld2", "BREDA"}});
    }
    void TearDown() override
    {
        TAfdrukkenLijstForm::Uitvoer() = oud;
        // Forms waiting for deletion go first, while the installation they work on still exists.
        rix::ui::flushDeletes();
        RelatieTest::TearDown();
    }
    // Reads the first page of the latest document. back() needs at least one document, so the
    // tests assert the count before they call this.
    QStringList kolom(const QString& element) const
    {
        QStringList l;
        for (const auto& item : documenten.back().pages.at(0).byElement(element))
            l << item->text;
        return l;
    }
    QString selectie() const
    {
        return documenten.back().pages.at(0).byElement("Selectie").at(0)->text;
    }

    TAfdrukkenLijstForm::UitvoerFunctie oud;
    std::vector<PageDocument> documenten;
};

TEST_F(RelatieLijstTest, DebiteurenPerModusMetCategorie)
{
    auto* f = new TAfDrukkenDebiteurenForm;
    f->show();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Afdrukken Debiteuren"));
    EXPECT_EQ(f->VanLabel->text(), QStringLiteral("Vanaf debnr"));
    EXPECT_EQ(f->VanEdit->text(), QStringLiteral("3")); // first and last debtor
    EXPECT_EQ(f->TotEdit->text(), QStringLiteral("8"));
    f->AfdrukkenBitBtn->click();
    ASSERT_EQ(documenten.size(), 1u);
    EXPECT_EQ(kolom("Kolom1"), (QStringList{"3", "5", "8"}));
    EXPECT_EQ(kolom("Kolom10Titel"), QStringList{"Land"});
    EXPECT_EQ(kolom("Kolom10"), QStringList{"Nederland"}); // only debtor 3 has a country
    EXPECT_EQ(kolom("Kolom9").at(0), QStringLiteral("0318-1"));
    // The text repeats the bounds from the two edit fields, here the first and last debtor number.
    EXPECT_EQ(selectie(), QStringLiteral("SELECTIE  van  3  tot en met  8."));
    EXPECT_GT(documenten.back().pages.at(0).size.width(),
              documenten.back().pages.at(0).size.height()); // landscape

    // A change of mode replaces the labels and the bounds.
    f->Zoekveld1RadioButton->click();
    EXPECT_EQ(f->VanLabel->text(), QStringLiteral("Vanaf zoekveld1"));
    EXPECT_EQ(f->TotEdit->text(), QStringLiteral("ZZZZZZZ"));
    {
        // The bounds as the change of mode left them are refused, with a message and without a new
        // document. The block ends this responder before the next print, which should ask nothing.
        rix::ui::TestResponder r;
        r.answer(Button::OK, QStringLiteral("Onjuiste selectie!"));
        f->AfdrukkenBitBtn->click();
    }
    EXPECT_EQ(documenten.size(), 1u);
    f->VanEdit->setText("A");
    f->AfdrukkenBitBtn->click();
    // AAP, BAKKER, ZWART: the order of the first search key.
    EXPECT_EQ(kolom("Kolom1"), (QStringList{"5", "3", "8"}));

    f->Zoekveld2RadioButton->click();
    f->VanEdit->setText("A");
    // The range includes its ends: debtor 3 with 01 and debtor 8 with 03 stay, debtor 5 with 07
    // drops out. The selection text below does not mention the category.
    f->CategorieVanEdit->setText("01");
    f->CategorieTotEdit->setText("05");
    f->AfdrukkenBitBtn->click();
    EXPECT_EQ(kolom("Kolom1"), (QStringList{"3", "8"}));
    EXPECT_EQ(selectie(), QStringLiteral("SELECTIE  van  A  tot en met  ZZZZZZZ."));

    f->OpNummerRadioButton->click();
    // Going back to numbers gives the widest range, not the 3 and 8 with which the form opened.
    EXPECT_EQ(f->VanEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(f->TotEdit->text(), QStringLiteral("99999999"));
    f->close();
    // Closing the form also closes the table that it read from.
    EXPECT_FALSE(Hoofddatamodule->DebiteurenTabel->Active());
}

TEST_F(RelatieLijstTest, CrediteurenLatenDeNummervolgordeAchter)
{
    auto* f = new TAfDrukkenCrediteurForm;
    f->show();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Afdrukken crediteuren."));
    // Unlike the debtor form, this one opens with the full range and not with the first and last
    // number.
    EXPECT_EQ(f->VanEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(f->TotEdit->text(), QStringLiteral("99999999"));
    EXPECT_EQ(f->TotLabel->text(), QStringLiteral("Tot en met crednr"));
    // The creditor form has no category range and leaves this pointer null, so code that handles
    // both forms has to test it before use.
    EXPECT_FALSE(f->CategorieVanEdit);
    f->Zoekveld1RadioButton->click();
    f->VanEdit->setText("A");
    f->AfdrukkenBitBtn->click();
    ASSERT_EQ(documenten.size(), 1u);
    // AANVOE comes before LEV, so 9 stands before 2.
    EXPECT_EQ(kolom("Kolom1"), (QStringList{"9", "2"}));
    // For debtors column 9 holds the fax number and the country is in column 10; here the country
    // moves up one.
    EXPECT_EQ(kolom("Kolom9Titel"), QStringList{"Land"}); // no fax column
    f->close();

    // The next creditor is the highest plus one, whatever order the list used.
    auto* t = Hoofddatamodule->CrediteurenTabel;
    t->Open();
    EXPECT_EQ(t->IndexFieldNames(), QStringLiteral("CrediteurNummer"));
    t->Append();
    // The highest number is 9, so 10 is due. In search key order the last row is creditor 2, and a
    // number derived from that row would be 3.
    EXPECT_EQ(t->FieldByName("CrediteurNummer")->AsInteger(), 10);
    // Drops the appended row, so nothing is stored.
    t->Cancel();
    t->Close();
}
