// The master-data searches: narrowing kinds A and B, return kinds L and V, keys.
#include "dialogs/zkngbr2.h"
#include "fixture.h"
#include "masterdata/zknbtw.h"
#include "masterdata/zknverd.h"
#include "support/testresponder.h"

#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using rix::ui::Button;

// Opens search windows on a company seeded with a few rows, types in their edits and compares the
// rows that remain, read as text through kolom. A selection is handed back in one of two ways: by
// moving the shared table VerdichtingTabel to the chosen row, or in a member of the window such as
// Rekeningnummer or Btwkode. The windows are deleted some time after closing, so the tests run
// flushDeletes themselves and must read a window's members before that call.
class ZoekenTest : public CompanyTest
{
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The descriptions are chosen for their edge cases: "kantoor" for case in sorting and
        // matching, "O'Brien*" for a quote and an asterisk in the text, and "AB" as a row that
        // "A*" would find if it were a pattern.
        for (const auto& [kode, oms] : std::initializer_list<std::pair<int, const char*>>{
                 {1, "Omzet"}, {2, "Kosten"}, {3, "kantoor"}, {4, "O'Brien*"}, {5, "AB"}})
            rij(QStringLiteral("verd"), {{"Kode", kode}, {"Omschrijving", oms}});
        // Sorting by number, by description or by search key gives a different order each time, so
        // the expected lists show which one is in force.
        for (const auto& [nr, oms, zk] :
             std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"8000", "Omzet hoog", "OMZET"},
                 {"80", "Aaa", "ZZ"},
                 {"800", "Bank", "BANK"},
                 {"81", "Kas", "KAS"}})
            rij(QStringLiteral("Grtbkrk"),
                {{"RekeningNummer", nr}, {"Omschrijving", oms}, {"ZoekKode", zk}});
    }

    // Reads one column from the first row to the last in the current filter and order, then puts
    // the cursor back on the first row. Key presses and selections after it start from there.
    static QStringList kolom(rix::db::DataSet* ds, const QString& veld)
    {
        QStringList l;
        for (ds->First(); !ds->Eof(); ds->Next())
            l << ds->FieldByName(veld)->AsString();
        ds->First();
        return l;
    }
};

TEST_F(ZoekenTest, KindANarrowsOnDescriptionPrefixIgnoringCaseWithLiteralText)
{
    auto* f = new TZoekenVerdichtingForm;
    QPointer<TZoekenVerdichtingForm> vorm(f);
    f->show();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Verdichting zoeken"));
    // Sorted without regard to case: "kantoor" stands before "Kosten", where a plain byte order
    // would put it last.
    EXPECT_EQ(kolom(f->ZoekData, "Omschrijving"),
              (QStringList{"AB", "kantoor", "Kosten", "O'Brien*", "Omzet"}));
    f->ZoekEdit->setText(QStringLiteral("k"));
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("K"));
    EXPECT_EQ(kolom(f->ZoekData, "Omschrijving"), (QStringList{"kantoor", "Kosten"}));
    f->ZoekEdit->setText(QStringLiteral("O'B"));
    EXPECT_EQ(kolom(f->ZoekData, "Kode"), QStringList{"4"});
    f->ZoekEdit->setText(QStringLiteral("A*"));
    // The asterisk counts as an ordinary character, so "AB" is not found.
    EXPECT_TRUE(kolom(f->ZoekData, "Kode").isEmpty());
    f->close();
    rix::ui::flushDeletes();
}

TEST_F(ZoekenTest, KindLLocatesTheModuleTableAndAMissIsNoSelection)
{
    // The selection is handed back by locating the row in this table, so it is opened before any
    // window is.
    rix::db::Table* verd = Hoofddatamodule->VerdichtingTabel;
    verd->Open();
    {
        auto* f = new TZoekenVerdichtingForm;
        f->show();
        f->ZoekEdit->setText(QStringLiteral("OMZ"));
        QTest::keyClick(f->ZoekEdit, Qt::Key_Return);
        EXPECT_TRUE(f->Geselecteerd);
        EXPECT_EQ(verd->FieldByName("Kode")->AsInteger(), 1);
        rix::ui::flushDeletes();
    }
    {
        // Another workstation deleted the row meanwhile: nothing is selected.
        auto* f = new TZoekenVerdichtingForm;
        f->show();
        f->ZoekEdit->setText(QStringLiteral("KOS"));
        // The row goes after the list was narrowed to it, so the selection has to fail on locating
        // code 2, not on an empty list.
        db().Execute(QStringLiteral("DELETE FROM verd WHERE Kode = 2"));
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, QStringLiteral("Er is geen Verdichting geslecteerd"));
        f->SelecterenBitBtnClick();
        EXPECT_FALSE(f->Geselecteerd);
        // A miss leaves the module table where the first selection put it, on code 1.
        EXPECT_EQ(verd->FieldByName("Kode")->AsInteger(), 1);
        rix::ui::flushDeletes();
    }
    verd->Close();
}

TEST_F(ZoekenTest, EmptyListSelectsNothingAndEscCloses)
{
    auto* f = new TZoekenVerdichtingForm;
    QPointer<TZoekenVerdichtingForm> vorm(f);
    f->show();
    f->ZoekEdit->setText(QStringLiteral("XYZ"));
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, QStringLiteral("Er is geen Verdichting geslecteerd"));
        f->SelecterenBitBtnClick();
        // Read before flushDeletes, which destroys the window and leaves f dangling.
        EXPECT_FALSE(f->Geselecteerd);
    }
    rix::ui::flushDeletes();
    // Selecting from an empty list also closes the window, after its message.
    EXPECT_TRUE(vorm.isNull());

    auto* g = new TZoekenVerdichtingForm;
    QPointer<TZoekenVerdichtingForm> tweede(g);
    g->show();
    // Set to true beforehand, so that the check below proves Escape clears it.
    g->Geselecteerd = true;
    QTest::keyClick(g->ZoekEdit, Qt::Key_Escape);
    EXPECT_FALSE(g->Geselecteerd);
    rix::ui::flushDeletes();
    EXPECT_TRUE(tweede.isNull());
}

TEST_F(ZoekenTest, KindBSwitchesEditAndOrderAndMatchesNumbersAsText)
{
    auto* f = new TZoekenGrootboekrekeningForm2;
    f->show();
    EXPECT_TRUE(f->ZoekKodeEdit->isEnabled());
    EXPECT_FALSE(f->NummerEdit->isEnabled());
    // This is the order of the descriptions (Aaa, Bank, Kas, Omzet hoog), although the search key
    // edit is the enabled one; by search key it would be 800, 81, 8000, 80.
    EXPECT_EQ(kolom(f->ZoekData, "RekeningNummer"), (QStringList{"80", "800", "81", "8000"}));

    f->SetZoekenOp(rix::dialogs::GrootboekZoekenOp::Nummer);
    EXPECT_FALSE(f->ZoekKodeEdit->isEnabled());
    f->NummerEdit->setText(QStringLiteral("80"));
    // The number is matched as a text prefix: 80, 800 and 8000 start with "80", 81 does not.
    EXPECT_EQ(kolom(f->ZoekData, "RekeningNummer"), (QStringList{"80", "800", "8000"}));
    // Up and Down in the search edit move the list.
    QTest::keyClick(f->NummerEdit, Qt::Key_Down);
    // kolom left the cursor on 80, so one step down is 800.
    EXPECT_EQ(f->ZoekData->FieldByName("RekeningNummer")->AsString(), QStringLiteral("800"));

    f->OmschrijvingRadioButton->setChecked(true);
    // Switching empties the edit left behind; otherwise "80" would go on narrowing and 81 would be
    // missing from the list below.
    EXPECT_TRUE(f->NummerEdit->text().isEmpty());
    EXPECT_FALSE(f->NummerEdit->isEnabled());
    EXPECT_EQ(kolom(f->ZoekData, "Omschrijving"),
              (QStringList{"Aaa", "Bank", "Kas", "Omzet hoog"}));
    f->OmschrijvingEdit->setText(QStringLiteral("ka"));
    f->SelecterenBitBtnClick();
    EXPECT_TRUE(f->Geselecteerd);
    // "ka" matches only "Kas", whose account number is handed back as text.
    EXPECT_EQ(f->Rekeningnummer, QStringLiteral("81"));
    rix::ui::flushDeletes();
}

TEST_F(ZoekenTest, VatCodeSearchReturnsTheCodeAsText)
{
    rij(QStringLiteral("Btwcd"),
        {{"Kode", 2}, {"Omschrijving", "Hoog"}, {"Percentage", 21.0}, {"Soort", "Exclusief"}});
    auto* f = new TZoekenBTWcodeForm;
    f->show();
    f->ZoekEdit->setText(QStringLiteral("h"));
    // Return in the grid selects the current row, just as it does in a search edit.
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_TRUE(f->Geselecteerd);
    EXPECT_EQ(f->Btwkode, QStringLiteral("2"));
    rix::ui::flushDeletes();
}
