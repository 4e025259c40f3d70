// The company dialog and the register maintenance form, driven through their components.
#include "app/ondbedr.h"
#include "app/selbedr.h"
#include "data/bedrijfsregister.h"
#include "data/fixture.h"
#include "platform/db/backend.h"
#include "support/testresponder.h"
#include <QToolButton>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

using rix::sys::Paths;
using rix::ui::Button;
using namespace rix::data::bedrijfsteksten;

namespace
{

// Drives the company dialog and the register maintenance form through their widgets, against a
// register that holds companies 1 and 5. A test creates a form, queues the expected answers in a
// TestResponder, sets texts and clicks buttons, then checks the widgets, the rows of bdrksn and
// the folders on disk. The tests share the global Hoofddatamodule and BedrijfsNummer, and the
// forms they create with a bare new are deleted in TearDown through the global form pointers. An
// answer must be queued before the click that raises its message, because the message is dealt
// with inside that click.
class CompanyFormsTest : public InstallationTest
{
protected:
    // Puts both companies in place before the module opens. The counts of 2 in the tests below
    // rest on these two rows, so a third company here would break them.
    void SetUp() override
    {
        InstallationTest::SetUp();
        addCompany(1, QStringLiteral("Alfa BV"), QStringLiteral("Utrecht"));
        addCompany(5, QStringLiteral("Beta BV"), QStringLiteral("Zwolle"));
        openModule();
    }
    void TearDown() override
    {
        // A test may have made one form or both; deleting a null pointer does nothing. The forms
        // go before the installation under them is taken down, and pending deletions are flushed
        // while it still stands.
        delete SelectBedrijfForm;
        delete OnderhoudBedrijfskonstantenForm;
        rix::ui::flushDeletes();
        InstallationTest::TearDown();
    }
    // Reads the register with its own query instead of through the form's table, so an edit that
    // is still pending in the form does not count.
    int registerCount()
    {
        return Hoofddatamodule->RixBedrijfDatabase
            ->SelectValue(QStringLiteral("SELECT COUNT(*) FROM bdrksn"))
            .toInt();
    }
    // Asks for exactly one row: a number registered twice gives 2 and so false. A false result
    // therefore does not by itself prove the number absent, which is why several tests check
    // registerCount as well.
    bool registerHas(int nummer)
    {
        return Hoofddatamodule->RixBedrijfDatabase
                   ->SelectValue(QStringLiteral("SELECT COUNT(*) FROM bdrksn WHERE Nummer = ?"),
                                 {nummer})
                   .toInt() == 1;
    }
    // setText replaces the whole text at once and emits textChanged but not textEdited. That is
    // enough for the number field of the dialog; data-aware controls go through typeIn.
    static void type(QLineEdit* e, const QString& text) { e->setText(text); }
    // Types into a data-aware control as the user does (its text then goes into the field).
    static void typeIn(QWidget* control, const QString& text)
    {
        // On the page that holds it, in the active window.
        for (QWidget* w = control; w && w->parentWidget(); w = w->parentWidget())
            if (auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget()))
                pages->setCurrentWidget(w);
        // A widget gets the keyboard focus only when it is visible and its window is active. The
        // loop above therefore brings forward each stacked page that holds the control, including
        // the pages of a tab widget, which keeps them in a stacked widget of its own.
        QApplication::setActiveWindow(control->window());
        control->setFocus();
        // With the old text selected, the first key typed replaces it; otherwise the new text
        // would be added to the old. A combo box has its text in its line edit, so the selection
        // is made there.
        if (auto* line = qobject_cast<QLineEdit*>(control))
            line->selectAll();
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->lineEdit()->selectAll();
        // keyClicks with an empty text sends no key at all and would leave the old content. Delete
        // removes the selection instead, which is how SaveRefusals empties the name.
        if (text.isEmpty())
            QTest::keyClick(control, Qt::Key_Delete);
        else
            QTest::keyClicks(control, text);
    }
};

} // namespace

// The dialog opens on company 1 and then looks up the register at each change of the number,
// without a button being pressed.
TEST_F(CompanyFormsTest, SelectionDialogFollowsTheNumber)
{
    auto* f = new TSelectBedrijfForm;
    EXPECT_EQ(BedrijfsNummer, 0);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Selecteer bedrijf"));
    EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(f->BedrijfsnummerEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(f->BedrijfsnaamEdit->text(), QStringLiteral("Alfa BV"));
    EXPECT_TRUE(f->SelecterenBitBtn->isEnabled());

    // The order of the cases matters: 7 follows 5, so a name or place left over from Beta BV would
    // show. Text that is no number behaves as an unknown company, while "00001" is read as 1 and
    // finds Alfa BV.
    struct Case {
        const char* typed;
        const char* naam;
        const char* plaats;
        bool enabled;
    } cases[] = {
        {"5", "Beta BV", "Zwolle", true},
        {"7", "", "", false},
        {"x1", "", "", false},
        {"", "", "", false},
        {"00001", "Alfa BV", "Utrecht", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        type(f->BedrijfsnummerEdit, QString::fromUtf8(c.typed));
        EXPECT_EQ(f->BedrijfsnaamEdit->text(), QString::fromUtf8(c.naam));
        EXPECT_EQ(f->PlaatsEdit->text(), QString::fromUtf8(c.plaats));
        EXPECT_EQ(f->SelecterenBitBtn->isEnabled(), c.enabled);
    }
}

// The spin halves and the arrow keys must give the same results: a step from the text as a number,
// kept within 0 and 32767. Text that is no number counts as 0, so "abc" with a step up gives 1,
// and an empty field with a step down stays at 0.
TEST_F(CompanyFormsTest, SpinAndArrowsStayWithinLimits)
{
    auto* f = new TSelectBedrijfForm;
    struct Case {
        const char* start;
        int key; // Qt::Key_Up / Key_Down, or 1 / -1 for the spin halves
        const char* result;
    } cases[] = {
        {"0", -1, "0"},         {"0", Qt::Key_Down, "0"},
        {"32767", 1, "32767"},  {"32767", Qt::Key_Up, "32767"},
        {"4", Qt::Key_Up, "5"}, {"6", -1, "5"},
        {"abc", 1, "1"},        {"", Qt::Key_Down, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + std::to_string(c.key));
        type(f->BedrijfsnummerEdit, QString::fromUtf8(c.start));
        if (c.key == 1)
            f->SpinButtonUp->click();
        else if (c.key == -1)
            f->SpinButtonDown->click();
        else {
            int key = c.key;
            // The key is passed by reference and comes back as 0 when the form has handled it,
            // also at a limit where the number does not change. It needs a variable of its own
            // because the handler writes to it.
            f->FormKeyDown(f->BedrijfsnummerEdit, key, Qt::NoModifier);
            EXPECT_EQ(key, 0);
        }
        EXPECT_EQ(f->BedrijfsnummerEdit->text(), QString::fromUtf8(c.result));
    }
    // After all the stepping, a typed number must still be looked up as before.
    type(f->BedrijfsnummerEdit, QStringLiteral("5"));
    EXPECT_EQ(f->BedrijfsnaamEdit->text(), QStringLiteral("Beta BV"));
}

TEST_F(CompanyFormsTest, EmptyRegisterOffersNothingToSelect)
{
    // The register is emptied before the dialog is created, because the dialog fills its number
    // field while it is being built. With no company to offer, the field stays empty instead of
    // showing 1.
    Hoofddatamodule->RixBedrijfDatabase->Execute(QStringLiteral("DELETE FROM bdrksn"));
    auto* f = new TSelectBedrijfForm;
    EXPECT_EQ(f->BedrijfsnummerEdit->text(), QString());
    EXPECT_FALSE(f->SelecterenBitBtn->isEnabled());
}

TEST_F(CompanyFormsTest, SelectingPointsTheModuleAtTheCompany)
{
    QStringList status;
    // The hook holds a reference to the local list, so it must be replaced at the end of the test;
    // a later status text would otherwise be written to a list that no longer exists.
    rix::data::setStatusBarHook([&](const QString& t) { status << t; });
    auto* f = new TSelectBedrijfForm;
    type(f->BedrijfsnummerEdit, QStringLiteral("5"));
    f->SelecterenBitBtn->click();
    EXPECT_EQ(BedrijfsNummer, 5);
    EXPECT_EQ(BedrijfsOmschrijving, QStringLiteral("5 - Beta BV"));
    // Compares the whole list, so a second status text for the same selection fails too.
    EXPECT_EQ(status, QStringList{QStringLiteral("5 - Beta BV")});
    EXPECT_EQ(QDir::cleanPath(Hoofddatamodule->RixDatabase->Path()), Paths::companyFolder(5));
    EXPECT_TRUE(Hoofddatamodule->RixDatabase->Connected());
    // Selecting closes the register table again, whereas it is active while the dialog is in use,
    // as the next test checks. Opening the debtors' table then shows that the module can read from
    // the company's database.
    EXPECT_FALSE(Hoofddatamodule->BedrijfsKonstantenTabel->Active());
    EXPECT_NO_THROW(Hoofddatamodule->DebiteurenTabel->Open());
    Hoofddatamodule->DebiteurenTabel->Close();
    rix::data::setStatusBarHook({});
}

TEST_F(CompanyFormsTest, CompanyDataButtonOpensMaintenanceAndRereadsTheRegister)
{
    rix::ui::TestResponder responder;
    auto* f = new TSelectBedrijfForm;
    type(f->BedrijfsnummerEdit, QStringLiteral("3"));
    EXPECT_FALSE(f->SelecterenBitBtn->isEnabled());
    // The handler stands in for the user while the modal form is open, so it must be registered
    // before the button is clicked. It can call typeIn without capturing anything because typeIn
    // is static.
    responder.onModal(QStringLiteral("OnderhoudBedrijfskonstantenForm"), [](QDialog* d) {
        auto* o = static_cast<TOnderhoudBedrijfskonstantenForm*>(d);
        o->NieuwBitBtn->click();
        o->NummerEdit->setText(QStringLiteral("3"));
        typeIn(o->NaamDBEdit, QStringLiteral("Gamma BV"));
        o->OpslaanBitBtn->click();
        o->AfsluitenBitBtn->click();
        return int(QDialog::Accepted);
    });
    f->BedrijfsgegevensBitBtn->click();
    // The number field still holds 3 from before the maintenance form opened. The name can only
    // appear, and the select button become enabled, if the dialog reads the register again on
    // return.
    EXPECT_TRUE(Hoofddatamodule->BedrijfsKonstantenTabel->Active());
    EXPECT_EQ(f->BedrijfsnaamEdit->text(), QStringLiteral("Gamma BV"));
    EXPECT_TRUE(f->SelecterenBitBtn->isEnabled());
}

// Follows a new company from browsing through Nieuw and back, then checks the result outside the
// form: the stored values in the register and the tables in the company's own folder.
TEST_F(CompanyFormsTest, NewCompanyGetsAFolderWithEveryTable)
{
    rix::ui::TestResponder responder;
    auto* o = new TOnderhoudBedrijfskonstantenForm;
    o->show();
    EXPECT_EQ(o->modus(), TOnderhoudBedrijfskonstantenForm::Modus::Bladeren);
    EXPECT_FALSE(o->OpslaanBitBtn->isEnabled());
    EXPECT_FALSE(o->FinancieelTabSheet->isEnabled());
    o->NieuwBitBtn->click();
    EXPECT_EQ(o->modus(), TOnderhoudBedrijfskonstantenForm::Modus::Nieuw);
    EXPECT_TRUE(o->OpslaanBitBtn->isEnabled());
    EXPECT_FALSE(o->NieuwBitBtn->isEnabled());
    EXPECT_EQ(o->NummerEdit->text(), QString());
    EXPECT_EQ(o->DatabaseAliasDBEdit->text(), QStringLiteral("RixDatabase"));
    EXPECT_EQ(o->VEKDirectoryDBEdit->text(), base);
    o->NummerEdit->setText(QStringLiteral("12"));
    typeIn(o->NaamDBEdit, QStringLiteral("Delta BV"));
    // the postcode as a debtor's: typed without blank and in lower case
    typeIn(o->PostcodeDBEdit, QStringLiteral("3891ab"));
    typeIn(o->BTWHoogDBEdit, QStringLiteral("21,00"));
    typeIn(o->PrijsExclusiefBTWKeuzeDBComboBox, QStringLiteral("J"));
    o->OpslaanBitBtn->click();
    EXPECT_EQ(o->modus(), TOnderhoudBedrijfskonstantenForm::Modus::Bladeren);
    // A message shown while saving would be listed here, so an empty list means that the save went
    // through without one.
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join(u'|').toStdString();
    // an amount stands right-aligned with its two decimals; text stays on the left
    EXPECT_EQ(o->BTWHoogDBEdit->text(), QStringLiteral("21,00"));
    EXPECT_TRUE(o->BTWHoogDBEdit->alignment() & Qt::AlignRight);
    EXPECT_FALSE(o->NaamDBEdit->alignment() & Qt::AlignRight);

    ASSERT_TRUE(registerHas(12));
    auto* db = Hoofddatamodule->RixBedrijfDatabase;
    EXPECT_EQ(
        db->SelectValue(QStringLiteral("SELECT DatabaseDirectory FROM bdrksn WHERE Nummer = 12"))
            .toString(),
        Paths::companyFolder(12));
    // The field shows "21,00" with a decimal comma, while the register must hold the number 21.0.
    // The postcode is changed on its way in as well: "3891ab" is stored as "3891 AB".
    EXPECT_DOUBLE_EQ(
        db->SelectValue(QStringLiteral("SELECT BTWHoog FROM bdrksn WHERE Nummer = 12")).toDouble(),
        21.0);
    EXPECT_EQ(
        db->SelectValue(QStringLiteral("SELECT Postcode FROM bdrksn WHERE Nummer = 12")).toString(),
        QStringLiteral("3891 AB"));
    // Opens the folder with a separate Database, so the check does not depend on what the module
    // has open. The loop uses EXPECT, so one run names each missing table instead of stopping at
    // the first.
    rix::db::Database company;
    company.SetPath(Paths::companyFolder(12));
    company.Open();
    for (const rix::db::TableDef* def : rix::db::Catalogue::perCompanyTables())
        EXPECT_TRUE(company.TableExists(def->name)) << def->name.toStdString();
}

// The steps share one form and build on each other: each refusal must leave the form in the mode
// and with the input that the next step starts from.
TEST_F(CompanyFormsTest, SaveRefusals)
{
    rix::ui::TestResponder responder;
    auto* o = new TOnderhoudBedrijfskonstantenForm;
    o->show();

    // No number.
    o->NieuwBitBtn->click();
    typeIn(o->NaamDBEdit, QStringLiteral("Zonder nummer"));
    responder.answer(Button::OK, NummerInvullen);
    o->OpslaanBitBtn->click();
    EXPECT_EQ(o->modus(), TOnderhoudBedrijfskonstantenForm::Modus::Nieuw);
    EXPECT_EQ(o->PageControl->currentWidget(), o->AlgemeenTabSheet);

    // No name: the table refuses, no folder is made.
    o->NummerEdit->setText(QStringLiteral("8"));
    typeIn(o->NaamDBEdit, QString());
    responder.answer(Button::OK, KanNietOpslaan);
    o->OpslaanBitBtn->click();
    EXPECT_EQ(o->modus(), TOnderhoudBedrijfskonstantenForm::Modus::Nieuw);
    EXPECT_FALSE(QFileInfo::exists(Paths::companyFolder(8)));

    // Leaving unsaved is refused (the close box: "&Afsluiten" is disabled); Esc asks first.
    EXPECT_FALSE(o->AfsluitenBitBtn->isEnabled());
    // Close is refused with a message and the form stays visible. Escape takes another path: it
    // asks, and on Yes drops the input and returns to browsing, with the register still at its two
    // rows.
    responder.answer(Button::OK, NietOpgeslagen);
    o->close();
    EXPECT_TRUE(o->isVisible());
    responder.answer(Button::Yes, AnnulerenVraag);
    int key = Qt::Key_Escape;
    o->FormKeyDown(o, key, Qt::NoModifier);
    EXPECT_EQ(o->modus(), TOnderhoudBedrijfskonstantenForm::Modus::Bladeren);
    EXPECT_EQ(registerCount(), 2);
    EXPECT_FALSE(registerHas(8));

    // A changed number of an existing company would orphan its folder.
    o->NummerEdit->setText(QStringLiteral("5"));
    o->WijzigenBitBtn->click();
    EXPECT_EQ(o->modus(), TOnderhoudBedrijfskonstantenForm::Modus::Wijzigen);
    o->NummerEdit->setText(QStringLiteral("6"));
    responder.answer(Button::OK, NummerNietWijzigen);
    o->OpslaanBitBtn->click();
    EXPECT_EQ(o->modus(), TOnderhoudBedrijfskonstantenForm::Modus::Wijzigen);
    // With the original number back, the same edit can be saved. The refusal therefore blocks only
    // the changed number and does not end the editing.
    o->NummerEdit->setText(QStringLiteral("5"));
    typeIn(o->NaamDBEdit, QStringLiteral("Beta Holding BV"));
    o->OpslaanBitBtn->click();
    EXPECT_EQ(o->modus(), TOnderhoudBedrijfskonstantenForm::Modus::Bladeren);
    EXPECT_EQ(Hoofddatamodule->RixBedrijfDatabase
                  ->SelectValue(QStringLiteral("SELECT Naam FROM bdrksn WHERE Nummer = 5"))
                  .toString(),
              QStringLiteral("Beta Holding BV"));
    EXPECT_FALSE(registerHas(6));
}

// Changing a number that is not in the register offers to add it. Yes goes to Nieuw and keeps the
// 9 that was typed; No stays in browsing. Neither answer writes a row by itself, so the count
// stays 2.
TEST_F(CompanyFormsTest, ChangeOfAnUnknownNumberAsksToAdd)
{
    rix::ui::TestResponder responder;
    auto* o = new TOnderhoudBedrijfskonstantenForm;
    o->show();
    o->NummerEdit->setText(QStringLiteral("9"));
    responder.answer(Button::Yes, ToevoegenVraag);
    o->WijzigenBitBtn->click();
    EXPECT_EQ(o->modus(), TOnderhoudBedrijfskonstantenForm::Modus::Nieuw);
    EXPECT_EQ(o->NummerEdit->text(), QStringLiteral("9"));
    o->AnnulerenBitBtn->click();

    o->NummerEdit->setText(QStringLiteral("9"));
    responder.answer(Button::No, ToevoegenVraag);
    o->WijzigenBitBtn->click();
    EXPECT_EQ(o->modus(), TOnderhoudBedrijfskonstantenForm::Modus::Bladeren);
    EXPECT_EQ(registerCount(), 2);
}

TEST_F(CompanyFormsTest, FailedCreationLeavesNeitherRowNorFolder)
{
    // Each case stages one cause of failure in prepare and gives the message it must lead to. The
    // first needs only a folder for number 20: the number counts as in use although the register
    // has no such row.
    struct Case {
        const char* name;
        std::function<void(const QString& base)> prepare;
        QString message;
    } cases[] = {
        {"folder left over", [](const QString&) { QDir().mkpath(Paths::companyFolder(20)); },
         NummerInGebruik},
        {"template file that cannot be copied",
         [](const QString&) {
             // The file carries the 16-byte signature of an SQLite database followed by 600 bytes
             // that are no database content. The length is given explicitly because the signature
             // ends in a zero byte, at which a plain C string would stop.
             QFile f(Paths::templateFolder() + QStringLiteral("/kapot.sqlite"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray("SQLite format 3\0", 16) + QByteArray(600, 'x'));
         },
         AanmakenMislukt},
        // the message names the file, and nothing is registered
        {"template without its database",
         [](const QString&) {
             // Moves the template database aside under another name instead of deleting it, so
             // that the end of the loop can put it back for what follows.
             ASSERT_TRUE(QFile::rename(Paths::templateFolder() + QStringLiteral("/rix.sqlite"),
                                       Paths::templateFolder() + QStringLiteral("/rix.weg")));
         },
         AanmakenMislukt + QStringLiteral("\rHet sjabloonbestand ") + Paths::templateFolder() +
             QStringLiteral("/rix.sqlite ontbreekt of is geen database")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (rix::db::Backend::onServer() && QString(c.name).startsWith(u"template without"))
            continue; // on a server the template's tables are its database there
        c.prepare(base);
        rix::ui::TestResponder responder;
        auto* o = new TOnderhoudBedrijfskonstantenForm;
        o->show();
        o->NieuwBitBtn->click();
        o->NummerEdit->setText(QStringLiteral("20"));
        typeIn(o->NaamDBEdit, QStringLiteral("Mislukt BV"));
        responder.answer(Button::OK, c.message);
        o->OpslaanBitBtn->click();
        // A creation that fails ends the entry and returns the form to browsing, unlike the
        // refusals in SaveRefusals, which keep it in Nieuw so that the input can be corrected.
        EXPECT_EQ(o->modus(), TOnderhoudBedrijfskonstantenForm::Modus::Bladeren);
        EXPECT_FALSE(registerHas(20));
        EXPECT_EQ(registerCount(), 2);
        // The cases share one installation, so each puts back whatever any of them may have
        // changed. Where there is nothing to remove or rename, these calls only return false. The
        // form is then closed and flushed, so the next case starts with a new one.
        QDir(Paths::companyFolder(20)).removeRecursively();
        QFile::remove(Paths::templateFolder() + QStringLiteral("/kapot.sqlite"));
        QFile::rename(Paths::templateFolder() + QStringLiteral("/rix.weg"),
                      Paths::templateFolder() + QStringLiteral("/rix.sqlite"));
        o->AfsluitenBitBtn->click();
        rix::ui::flushDeletes();
    }
    // Hidden folders are listed too, so a work folder left behind under a dotted name would also
    // show up. Only the two companies and the template folder may remain.
    EXPECT_EQ(QDir(Paths::dataFolder()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("Default")}));
}

// The selected company is refused with a message and no question. For another one the question
// decides: No keeps the row, Yes removes both row and folder, after which the form shows the
// remaining company 1.
TEST_F(CompanyFormsTest, DeleteRefusesTheSelectedCompany)
{
    Hoofddatamodule->SelecteerBedrijf(1, QStringLiteral("Alfa BV"));
    rix::ui::TestResponder responder;
    auto* o = new TOnderhoudBedrijfskonstantenForm;
    o->show();
    EXPECT_EQ(o->NummerEdit->text(), QStringLiteral("1"));
    responder.answer(Button::OK, HuidigBedrijf);
    o->VerwijderenBitBtn->click();
    EXPECT_TRUE(registerHas(1));

    o->NummerEdit->setText(QStringLiteral("5"));
    responder.answer(Button::No, VerwijderenVraag);
    o->VerwijderenBitBtn->click();
    EXPECT_TRUE(registerHas(5));
    responder.answer(Button::Yes, VerwijderenVraag);
    o->VerwijderenBitBtn->click();
    EXPECT_FALSE(registerHas(5));
    EXPECT_FALSE(QFileInfo::exists(Paths::companyFolder(5)));
    EXPECT_EQ(o->NummerEdit->text(), QStringLiteral("1"));
}

TEST_F(CompanyFormsTest, FailedSelectionKeepsTheDialogOpenWithNothingSelected)
{
    const QString file = Paths::companyFolder(5) + QStringLiteral("/rix.sqlite");
    // Only the file goes; the register row stays, so the dialog still offers company 5 and the
    // failure comes when its database is opened.
    ASSERT_TRUE(QFile::remove(file));
    rix::ui::TestResponder responder;
    auto* f = new TSelectBedrijfForm;
    f->show();
    type(f->BedrijfsnummerEdit, QStringLiteral("5"));
    responder.answer(Button::OK, QDir::toNativeSeparators(file));
    f->SelecterenBitBtn->click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(BedrijfsNummer, 0);
    EXPECT_FALSE(Hoofddatamodule->RixDatabase->Connected());
    // SQLite by default creates a database file that is missing when it is opened. A selection
    // that did so would show an empty company instead of the error.
    EXPECT_FALSE(QFileInfo::exists(file)) << "the missing database was made anew";
    EXPECT_TRUE(f->SelecterenBitBtn->isEnabled()) << "the register is read again";

    // The same dialog must still work after the failure: choosing company 1 closes it as accepted.
    type(f->BedrijfsnummerEdit, QStringLiteral("1"));
    f->SelecterenBitBtn->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(BedrijfsNummer, 1);
}

TEST_F(CompanyFormsTest, DeleteRefusesACompanyInUse)
{
    // The company dialog opened again (F3) sets BedrijfsNummer to 0; company 1 stays open.
    Hoofddatamodule->SelecteerBedrijf(1, QStringLiteral("Alfa BV"));
    // Created only for its effect on BedrijfsNummer; TearDown deletes it through the global
    // pointer.
    new TSelectBedrijfForm;
    ASSERT_EQ(BedrijfsNummer, 0);
    // Another program has company 5 open.
    auto elders = rix::data::FileCompanyUse(Paths::dataFolder()).markOpen(5);
    ASSERT_TRUE(elders);

    rix::ui::TestResponder responder;
    auto* o = new TOnderhoudBedrijfskonstantenForm;
    o->show();
    o->NummerEdit->setText(QStringLiteral("1"));
    // BedrijfsNummer is 0 at this point, so a check on that number alone would let company 1 be
    // deleted while its database is still open.
    responder.answer(Button::OK, HuidigBedrijf);
    o->VerwijderenBitBtn->click();
    EXPECT_TRUE(registerHas(1));
    EXPECT_TRUE(QFileInfo::exists(Paths::companyFolder(1)));

    o->NummerEdit->setText(QStringLiteral("5"));
    responder.answer(Button::OK, InGebruik); // refused before the question
    o->VerwijderenBitBtn->click();
    EXPECT_TRUE(registerHas(5));
    EXPECT_TRUE(QFileInfo::exists(Paths::companyFolder(5)));

    // Gives up the mark, after which the same click reaches the question and the deletion goes
    // through.
    elders.reset();
    responder.answer(Button::Yes, VerwijderenVraag);
    o->VerwijderenBitBtn->click();
    EXPECT_FALSE(registerHas(5));
    EXPECT_FALSE(QFileInfo::exists(Paths::companyFolder(5)));
}

TEST_F(CompanyFormsTest, DeleteOnAnEmptyRegister)
{
    Hoofddatamodule->RixBedrijfDatabase->Execute(QStringLiteral("DELETE FROM bdrksn"));
    rix::ui::TestResponder responder;
    auto* o = new TOnderhoudBedrijfskonstantenForm;
    o->show();
    // With no row to delete, the button gives this message and does not ask for confirmation.
    responder.answer(Button::OK, GeenGegevens);
    o->VerwijderenBitBtn->click();
}

TEST_F(CompanyFormsTest, FieldInputRules)
{
    rix::ui::TestResponder responder;
    auto* o = new TOnderhoudBedrijfskonstantenForm;
    o->show();
    o->NieuwBitBtn->click();

    // A full stop in the number field empties it; only digits, "." and backspace pass.
    o->NummerEdit->setText(QStringLiteral("1."));
    EXPECT_EQ(o->NummerEdit->text(), QString());
    // A result of QChar() means that the key is swallowed. The rules differ by field: a full stop
    // passes in the creditor account and in the name, but becomes a comma in a VAT percentage. The
    // tab passes in the number field although it is no digit.
    struct Key {
        QObject* sender;
        QChar typed;
        QChar result;
    } keys[] = {
        {o->NummerEdit, u'a', QChar()},
        {o->NummerEdit, u'7', u'7'},
        {o->NummerEdit, u'\t', u'\t'},
        {o->RekeningDebiteurDBEdit, u'x', QChar()},
        {o->RekeningCrediteurDBEdit, u'.', u'.'},
        {o->BTWHoogDBEdit, u'.', u','},
        {o->BTWLaagDBEdit, u'5', u'5'},
        {o->NaamDBEdit, u'.', u'.'},
    };
    for (const Key& k : keys) {
        QChar ch = k.typed;
        // The handler gets the character by reference and changes it in place, so each case works
        // on its own copy.
        o->FormKeyPress(k.sender, ch);
        EXPECT_EQ(ch, k.result) << k.sender->objectName().toStdString() << " "
                                << QString(k.typed).toStdString();
    }

    // The J/N choice.
    QComboBox* keuze = o->PrijsExclusiefBTWKeuzeDBComboBox;
    // Leaving the field turns "ja" into "J". A double click then switches J to N, and an empty
    // field also becomes N. Any other letter is met with a message on leaving.
    keuze->setEditText(QStringLiteral("ja"));
    o->PrijsExclusiefBTWKeuzeExit();
    EXPECT_EQ(keuze->currentText(), QStringLiteral("J"));
    o->PrijsExclusiefBTWKeuzeDblClick();
    EXPECT_EQ(keuze->currentText(), QStringLiteral("N"));
    keuze->setEditText(QString());
    o->PrijsExclusiefBTWKeuzeDblClick();
    EXPECT_EQ(keuze->currentText(), QStringLiteral("N"));
    keuze->setEditText(QStringLiteral("x"));
    responder.answer(Button::OK, OngeldigeKeuze);
    o->PrijsExclusiefBTWKeuzeExit();
    o->AnnulerenBitBtn->click();
}

// The J/N choice refuses another letter when it is left by the keyboard, not only when its
// check is called.
TEST_F(CompanyFormsTest, JNChoiceRefusesAnotherLetterOnTab)
{
    rix::ui::TestResponder responder;
    auto* o = new TOnderhoudBedrijfskonstantenForm;
    o->show();
    QApplication::setActiveWindow(o);
    o->NummerEdit->setText(QStringLiteral("5"));
    o->PageControl->setCurrentWidget(o->FinancieelTabSheet);
    o->WijzigenBitBtn->click();
    QComboBox* keuze = o->PrijsExclusiefBTWKeuzeDBComboBox;
    // The keys below go to whichever widget has the focus, so the test stops here if starting the
    // change did not put it in the choice box.
    ASSERT_TRUE(keuze->hasFocus());
    keuze->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    responder.answer(Button::OK, OngeldigeKeuze);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Exactly one message: the check must not run a second time while the focus moves away and is
    // brought back.
    EXPECT_EQ(responder.texts(), QStringList{OngeldigeKeuze});
    EXPECT_TRUE(keuze->hasFocus());
    // A valid letter passes, upper-cased.
    keuze->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("j"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Still the one message from before, so the valid letter raised none and the focus could move
    // on.
    EXPECT_EQ(responder.texts().size(), 1);
    EXPECT_EQ(keuze->currentText(), QStringLiteral("J"));
    EXPECT_FALSE(keuze->hasFocus());
    o->AnnulerenBitBtn->click();
}
