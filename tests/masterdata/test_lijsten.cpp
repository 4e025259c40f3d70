// The master-data list prints: bounds, defaults, selection text and the documents.
#include "dialogs/afdruklijst_regels.h"
#include "fixture.h"
#include "masterdata/afdbtw.h"
#include "masterdata/afddcat.h"
#include "masterdata/afddgb.h"
#include "masterdata/afdgbr.h"
#include "masterdata/afdhfdvd.h"
#include "masterdata/afdkdr.h"
#include "masterdata/afdland.h"
#include "masterdata/afdverd.h"
#include "platform/report/render.h"
#include "support/printcapture.h"
#include "support/testresponder.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using rix::report::PageDocument;
using rix::ui::Button;

// Drives the list-print dialogs through their edits, radio buttons and print handler and checks
// the page documents that come out. The fixture replaces the static output function of
// TAfdrukkenLijstForm with a lambda that records the document, its screen flag and its title. That
// function is shared by the forms, so TearDown puts the saved one back before the company fixture
// goes. A test adds its rows first and then makes the form, because the from and to edits are
// already filled from the data when the constructor returns.
class LijstenTest : public CompanyTest
{
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        oud = TAfdrukkenLijstForm::Uitvoer();
        // The lambda holds this, so it may not stay installed after the fixture object is gone.
        TAfdrukkenLijstForm::Uitvoer() = [this](const PageDocument& d, bool scherm,
                                                const QString& t) {
            documenten.push_back(d);
            naarScherm << scherm;
            titels << t;
        };
    }
    void TearDown() override
    {
        TAfdrukkenLijstForm::Uitvoer() = oud;
        // Deletes still waiting are carried out while the company fixture stands, as the forms
        // work on its tables.
        rix::ui::flushDeletes();
        CompanyTest::TearDown();
    }
    // The texts of the detail lines of the first page, one string per line.
    static QStringList regels(const PageDocument& d, const QString& eersteKolom = "Kolom1")
    {
        QStringList l;
        for (const auto& item : d.pages.at(0).byElement(eersteKolom))
            l << item->text;
        return l;
    }

    TAfdrukkenLijstForm::UitvoerFunctie oud;
    // This list, the screen flags and the titles grow together: the same index in all three
    // belongs to one call of the output function.
    std::vector<PageDocument> documenten;
    QList<bool> naarScherm;
    QStringList titels;
};

TEST(LijstRegels, BoundsFollowTheKeyType)
{
    // This test runs without the company fixture, so it registers the tables itself; the type of a
    // bound depends on the key field.
    rix::data::registerTables();
    auto b = rix::dialogs::LijstBereikVan("verd", "Kode", "2", "10");
    ASSERT_TRUE(b);
    // An integer key turns the typed text into numbers. Compared as text, "10" would sort before
    // "2" and the range would be empty.
    EXPECT_EQ(b->Van, QVariant(2));
    EXPECT_EQ(b->Tot, QVariant(10));
    b = rix::dialogs::LijstBereikVan("Grtbkrk", "RekeningNummer", "2", "10");
    ASSERT_TRUE(b);
    // The account number is a text key, so the same input stays text here.
    EXPECT_EQ(b->Van, QVariant(QStringLiteral("2")));
    // For an integer key a bound that is not a whole number gives no range at all; "1.5" is not
    // cut down to 1.
    EXPECT_FALSE(rix::dialogs::LijstBereikVan("dagbkn", "Kode", "1a", "10"));
    EXPECT_FALSE(rix::dialogs::LijstBereikVan("dagbkn", "Kode", "1", "1.5"));
    EXPECT_EQ(rix::dialogs::LijstSelectieTekst("1", "99"),
              QStringLiteral("SELECTIE  van  1  tot en met  99"));
}

TEST_F(LijstenTest, DefaultsAreTheLowestAndHighestKeyOrTheEmptyTableValues)
{
    auto* leeg = new TAfdrukkenHoofdverdichtingenForm;
    EXPECT_EQ(leeg->VanEdit->text(), QStringLiteral("00000000"));
    EXPECT_EQ(leeg->TotEdit->text(), QStringLiteral("99999999"));
    auto* cat = new TAfdrukkenDebiteurCategorieForm;
    EXPECT_EQ(cat->VanEdit->text(), QStringLiteral("00"));
    EXPECT_EQ(cat->TotEdit->text(), QStringLiteral("99"));
    // The highest key is neither first nor last and has two digits: taking the insertion order
    // would give 7 and 3, and comparing as text would give 7 as the highest.
    for (int k : {7, 12, 3})
        rij("Kostdrgr", {{"Kode", k}, {"Omschrijving", QStringLiteral("Drager %1").arg(k)}});
    auto* kdr = new TAfdrukkenKostendragerForm;
    EXPECT_EQ(kdr->VanEdit->text(), QStringLiteral("3"));
    EXPECT_EQ(kdr->TotEdit->text(), QStringLiteral("12"));
    // The ledger list takes its span from the accounts that have mutations.
    db().Execute("CREATE TABLE IF NOT EXISTS gmmut (Rekeningnummer TEXT)");
    // The highest account stands in the middle, so 8000 has to come from comparing and not from
    // the last row.
    db().Execute("INSERT INTO gmmut (Rekeningnummer) VALUES ('1100'), ('8000'), ('4000')");
    auto* gbr = new TAfdrukkenGrootBoekRekeningForm;
    EXPECT_EQ(gbr->VanEdit->text(), QStringLiteral("1100"));
    EXPECT_EQ(gbr->TotEdit->text(), QStringLiteral("8000"));
    // The element type is spelled out because the four pointers are of different form classes.
    for (QWidget* w : std::initializer_list<QWidget*>{leeg, cat, kdr, gbr})
        w->close();
}

TEST_F(LijstenTest, ConsolidationsWithTheMainDescriptionInAnIntegerRange)
{
    rij("Hfdverd", {{"Hfdvdkode", 1}, {"HfdvdOmschr", "Activa"}});
    // Of 1, 5, 10 and 20 the range 2 to 10 keeps 5 and 10, which shows that the upper bound itself
    // is included. Just 5 refers to a main consolidation.
    for (int k : {1, 5, 10, 20})
        rij("verd", {{"Kode", k},
                     {"Omschrijving", QStringLiteral("Verdichting %1").arg(k)},
                     {"HoofdverdichtingKode", k == 5 ? QVariant(1) : QVariant()}});
    auto* f = new TAfdrukkenverdichtingenForm;
    f->VanEdit->setText("2");
    f->TotEdit->setText("10");
    f->AfdrukkenBitBtnClick();
    ASSERT_EQ(documenten.size(), 1u);
    const PageDocument& d = documenten[0];
    EXPECT_EQ(regels(d), (QStringList{"5", "10"}));
    EXPECT_EQ(regels(d, "Kolom4"), QStringList{"Activa"}); // 10 has none: nothing printed
    const auto& p = d.pages.at(0);
    EXPECT_TRUE(p.findText("Proefbedrijf BV"));
    EXPECT_TRUE(p.findText("Overzicht verdichtingen"));
    EXPECT_TRUE(p.findText("SELECTIE  van  2  tot en met  10"));
    EXPECT_TRUE(p.findText("HoofdverdichtingKode"));
    EXPECT_TRUE(p.findText("Pagina  1"));
    // No output choice was made in this test, so the screen is the default.
    EXPECT_TRUE(naarScherm[0]);
    // The data module's table is left as it was: closed, without range.
    EXPECT_FALSE(Hoofddatamodule->VerdichtingTabel->Active());
    EXPECT_FALSE(Hoofddatamodule->VerdichtingTabel->HasRange());
    f->close();
}

TEST_F(LijstenTest, JournalsWithAccountDescriptionsAndAnEmptySaldoColumnAsPdf)
{
    // The journal row holds just the two account numbers; the descriptions "Kas" and "Onderweg"
    // are looked up in these ledger rows.
    rij("Grtbkrk", {{"RekeningNummer", "1100"}, {"Omschrijving", "Kas"}});
    rij("Grtbkrk", {{"RekeningNummer", "1950"}, {"Omschrijving", "Onderweg"}});
    rij("dagbkn", {{"Kode", 1},
                   {"Omschrijving", "Kasboek"},
                   {"Afkorting", "KAS"},
                   {"Dagboektype", "Kas"},
                   {"GBRnummer", "1100"},
                   {"GBRvooronderweg", "1950"}});
    // The window of the journals may have the table open: the print leaves it open.
    Hoofddatamodule->Dagboekentabel->Open();
    auto* f = new TAfDrukkenDagBoekForm;
    f->PrinterRadioButton->setChecked(true);
    f->AfdrukkenBitBtnClick();
    ASSERT_EQ(documenten.size(), 1u);
    EXPECT_FALSE(naarScherm[0]);
    EXPECT_TRUE(Hoofddatamodule->Dagboekentabel->Active());
    const QStringList teksten = documenten[0].pages.at(0).texts();
    for (const char* t : {"Kasboek", "KAS", "1100", "Kas", "1950", "Onderweg", "Saldo",
                          "Reknr. betalingen onderweg", "(Omschrijving)"})
        EXPECT_TRUE(teksten.contains(QString::fromUtf8(t))) << t;

    const QString pdf = dir.file("dagboeken.pdf");
    // The recorded document is written to a real PDF and read back as text, which also covers the
    // step from page items to file.
    ASSERT_TRUE(rix::report::writePdf(documenten[0], pdf, titels[0]));
    QProcess p;
    // Needs pdftotext on the search path; the "-" sends the text to standard output. When the
    // program can't be started, the wait below returns false and the test stops there.
    p.start("pdftotext", {"-raw", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString tekst = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(tekst.contains("Overzicht dagboeken"));
    EXPECT_TRUE(tekst.contains("Kasboek"));
    EXPECT_TRUE(tekst.contains("Onderweg"));
    Hoofddatamodule->Dagboekentabel->Close();
    f->close();
}

TEST_F(LijstenTest, CountriesWithTheCurrencyAbbreviation)
{
    // The country refers to currency 1, and the third column has to show that currency's
    // abbreviation instead of the code.
    rij("valuta", {{"Kode", 1}, {"Omschrijving", "Euro"}, {"Afkorting", "EUR"}});
    rij("Landen", {{"Kode", 31},
                   {"Omschrijving", "Nederland"},
                   {"ValutaKode", 1},
                   {"ISOLandKode", "NL"},
                   {"BTWKode", "NL"}});
    auto* f = new TAfdrukkenLandenForm;
    f->AfdrukkenBitBtnClick();
    ASSERT_EQ(documenten.size(), 1u);
    EXPECT_EQ(regels(documenten[0], "Kolom3"), QStringList{"EUR"});
    EXPECT_EQ(regels(documenten[0], "Kolom2"), QStringList{"Nederland"});
    f->close();
}

TEST_F(LijstenTest, FromAboveToPrintsAnEmptyReportWithHeader)
{
    rij("Btwcd",
        {{"Kode", 2}, {"Omschrijving", "Hoog"}, {"Percentage", 21.0}, {"Soort", "Exclusief"}});
    auto* f = new TAfDrukkenBTWCodes;
    // From 9 to 1 is not refused as a wrong selection. Code 2 lies between the two numbers, so it
    // would be printed if the bounds were swapped silently.
    f->VanEdit->setText("9");
    f->TotEdit->setText("1");
    f->AfdrukkenBitBtnClick();
    ASSERT_EQ(documenten.size(), 1u);
    EXPECT_TRUE(regels(documenten[0]).isEmpty());
    EXPECT_TRUE(documenten[0].pages.at(0).findText("Overzicht BTW-codes"));
    f->close();
}

TEST_F(LijstenTest, WrongSelectionsAndUitgebreidPrintNothing)
{
    rix::ui::TestResponder responder;
    auto* f = new TAfDrukkenDagBoekForm;
    for (const auto& [van, tot] : std::initializer_list<std::pair<const char*, const char*>>{
             {"", "10"}, {"1", ""}, {"x", "10"}, {"1", "2.5"}}) {
        // The answer is set before the click, since the message comes up while the handler is
        // still running.
        responder.answer(Button::OK, "Onjuiste selectie!");
        f->VanEdit->setText(van);
        f->TotEdit->setText(tot);
        f->AfdrukkenBitBtnClick();
        // After a refusal the button must work again, so that the user can correct the bounds and
        // retry.
        EXPECT_TRUE(f->AfdrukkenBitBtn->isEnabled());
    }
    auto* g = new TAfdrukkenGrootBoekRekeningForm;
    g->UitgebreidRadioButton->setChecked(true);
    responder.answer(Button::OK, "Deze optie is nog niet beschikbaar !!");
    g->AfdrukkenBitBtnClick();
    EXPECT_TRUE(documenten.empty());
    // The extended option is turned down with the ledger table left closed.
    EXPECT_FALSE(Hoofddatamodule->GrootboekrekeningTabel->Active());
    f->close();
    g->close();
}

// A job that fails is reported instead of ending in silence; without a printer the list is
// offered as a PDF file.
TEST_F(LijstenTest, APrintThatDoesNotGoOutIsReported)
{
    // The real output function is needed here, because the recording lambda would accept the
    // document without attempting a print job.
    TAfdrukkenLijstForm::Uitvoer() = oud;
    rij("Landen", {{"Kode", 31}, {"Omschrijving", "Nederland"}});
    auto* f = new TAfdrukkenLandenForm;
    f->PrinterRadioButton->setChecked(true);
    {
        rix::test::PrintCapture prints;
        prints.failWith(rix::report::PrintResult::Failed);
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, "Afdrukken is mislukt.");
        f->AfdrukkenBitBtnClick();
        // The job was offered to the printer once: a failure leads to a message, not to a second
        // attempt.
        EXPECT_EQ(prints.jobs().size(), 1);
    }
    {
        rix::test::PrintCapture prints;
        prints.failWith(rix::report::PrintResult::NoPrinter);
        rix::ui::TestResponder responder;
        // No file is chosen in the dialog that takes the printer's place. That ends the print
        // without a message, unlike the failed job above.
        responder.chooseFile(QString());
        f->AfdrukkenBitBtnClick();
        EXPECT_EQ(responder.fileRequests().size(), 1);
        EXPECT_TRUE(responder.messages().isEmpty());
    }
    f->close();
}

namespace
{
// A member whose clean-up after the list meets a database error (a dropped connection).
class VerbrokenLandenForm : public TAfdrukkenLandenForm
{
protected:
    // Takes the place of the step that undoes the selection and throws for whichever table it
    // gets, so the clean-up breaks off at this point.
    void SelectieOpheffen(rix::db::Table&) override
    {
        throw std::runtime_error("Verbinding met de server verbroken");
    }
};
} // namespace

// The clean-up after a list never ends the program: the error is reported and the table the
// list opened is closed again.
TEST_F(LijstenTest, AnErrorWhileCleaningUpIsReportedAndTheTableStillCloses)
{
    rij("Landen", {{"Kode", 31}, {"Omschrijving", "Nederland"}});
    // The table has to be closed beforehand: a list leaves a table open that was open already, and
    // the last check would then prove nothing.
    ASSERT_FALSE(Hoofddatamodule->LandenTabel->Active());
    rix::ui::TestResponder responder;
    responder.answer(Button::OK, "Verbinding met de server verbroken");
    auto* f = new VerbrokenLandenForm;
    // The exception may not leave this handler; its text is what the queued message expects.
    f->AfdrukkenBitBtnClick();
    // The document had already gone out when the clean-up failed, so the error does not cost the
    // user the list.
    EXPECT_EQ(documenten.size(), 1u);
    EXPECT_FALSE(Hoofddatamodule->LandenTabel->Active());
    f->close();
}
