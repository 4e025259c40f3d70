// The debtor and creditor windows driven through their components: the insert action as
// entry uses it, the save refusals through the window, the field rules wired to leaving a
// field, the invoicing group of the wholesale variants and the delete refusal.
#include "masterdata/ondcred.h"
#include "masterdata/onddeb.h"
#include "platform/ui/dbcontrols.h"
#include "relatiefixture.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <optional>
#include <tuple>

using namespace rix::masterdata;
using rix::test::typ;
using rix::ui::Button;
using rix::ui::MsgType;

// Works the debtor and creditor windows as a user does, by typing, moving the focus, pressing keys
// and calling button handlers, and then reads the company database to see what was stored. A test
// opens a window through the open template, mostly with a new relation started, and sets the
// answers in a TestResponder before the step that brings up a message. The globals VariantNummer
// and VariantKode steer the windows and are set before one is opened; other globals hand back the
// number taken. The derived fixture further down adds a small chart of accounts.
class RelatieVensterTest : public RelatieTest
{
protected:
    void TearDown() override
    {
        // Closed windows waiting for deletion go first, while the database of the base fixture is
        // still there.
        rix::ui::flushDeletes();
        RelatieTest::TearDown();
    }
    // The insert handler runs before the window is shown, so the window appears in New mode with a
    // number proposed. Activating it lets the focus checks and the rules on leaving a field work.
    // The test closes the window and does not delete it.
    template <class F> F* open(bool invoegen = false)
    {
        auto* f = new F;
        if (invoegen)
            f->InvoegenBitBtnClick();
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    // Leaves the field with the focus for the number edit, as a click elsewhere would.
    static void verlaat(TOnderhoudRelatieForm* f, QWidget* veld)
    {
        // The field gets the focus first, otherwise moving to the number edit would not count as
        // leaving it. The number edit has to be enabled, since Qt gives a disabled widget no
        // focus. Processing the events lets a posted focus change happen before the checks.
        veld->setFocus();
        f->ZoekEdit->setFocus();
        QCoreApplication::processEvents();
    }
    QString tekst(const QString& sql) { return db().SelectValue(sql).toString(); }
};

TEST_F(RelatieVensterTest, InvoegactieZoalsDeInvoerHemGebruikt)
{
    // With 12 as the highest number the window has to propose 13.
    debiteur(12, QStringLiteral("Twaalf"));
    {
        // Save 57, then change and save 12: entry takes 12.
        auto* f = open<TOnderhoudDebiteurenForm>(true);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Onderhoud debiteuren"));
        EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
        EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("13")); // highest plus one
        EXPECT_FALSE(f->AfsluitenBitBtn->isEnabled());
        // The first search key is the first six characters of the name in capitals, the space
        // included: "Naam Bedrijf" gives "NAAM B". The second comes from the town, which also gets
        // its own capital.
        typ(f->Veld("Naam1"), QStringLiteral("Naam Bedrijf"));
        typ(f->Veld("Woonplaats"), QStringLiteral("ede"));
        EXPECT_EQ(f->Veld("Zoekveld1")->text(), QStringLiteral("NAAM B"));
        EXPECT_EQ(f->Veld("Zoekveld2")->text(), QStringLiteral("EDE"));
        EXPECT_EQ(f->Veld("Woonplaats")->text(), QStringLiteral("Ede"));
        // The proposed 13 is overwritten, and 57 is the number that counts at the save.
        f->ZoekEdit->setText(QStringLiteral("57"));
        f->OpslaanBitBtnClick();
        EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
        // Nothing was entered for this field; a new debtor gets "J" by default.
        EXPECT_EQ(tekst("SELECT Aanmanen FROM Debprs WHERE DebiteurNummer = 57"), "J");
        EXPECT_EQ(NieuwDebiteurnummer, QStringLiteral("57"));

        f->ZoekEdit->setText(QStringLiteral("12"));
        QTest::keyClick(f->ZoekEdit, Qt::Key_Return); // Enter starts "&Wijzigen"
        ASSERT_EQ(f->mode(), rix::ui::EditMode::Change);
        // While a relation is being changed the search panel is locked, so the number can't move
        // to another record halfway.
        EXPECT_FALSE(f->SearchPanel->isEnabled());
        typ(f->Veld("Naam1"), QStringLiteral("Twaalf bis"));
        EXPECT_TRUE(f->Veld("Zoekveld1")->text().isEmpty()); // only a new relation derives it
        f->OpslaanBitBtnClick();
        f->AfsluitenBitBtn->click();
        // Closing keeps the number valid, and the last relation saved wins: 12 instead of the
        // earlier 57.
        EXPECT_TRUE(NieuwDebiteurnummerGeldig);
        EXPECT_EQ(NieuwDebiteurnummer, QStringLiteral("12"));
        EXPECT_EQ(tekst("SELECT Naam1 FROM Debprs WHERE DebiteurNummer = 12"), "Twaalf bis");
    }
    {
        // Cancel: nothing is taken.
        auto* f = open<TOnderhoudDebiteurenForm>(true);
        // The flag is true before the cancel, so the false after closing is the work of this
        // window.
        EXPECT_TRUE(NieuwDebiteurnummerGeldig);
        EXPECT_TRUE(f->ZoekEdit->hasFocus()); // the number edit when the window shows
        f->Veld("Naam1")->setFocus();
        QTest::keyClick(f->Veld("Naam1"), Qt::Key_Escape); // "&Annuleren" is the Esc button
        EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
        f->close();
        EXPECT_FALSE(NieuwDebiteurnummerGeldig);
    }
    // These are 12 and 57; the cancelled entry left no row.
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Debprs"), 2);
}

TEST_F(RelatieVensterTest, WeigeringenTonenPaginaEnVeld)
{
    auto* f = open<TOnderhoudDebiteurenForm>(true);
    rix::ui::TestResponder r;
    // Set straight in the data field, so the rule on leaving the edit doesn't fire and the wrong
    // number waits for the save. With weights 9 down to 1, 123456788 adds up to 164, which is no
    // multiple of 11; 123456789 gives 165, which is 15 times 11.
    f->Veld("Banknummer")->field()->SetAsString(QStringLiteral("123456788"));
    // The name and the bank account are both wrong at this point; the name is checked first, so
    // just its message comes.
    r.answer(Button::OK, QStringLiteral("U moet naam1 invullen!"));
    f->OpslaanBitBtnClick();
    EXPECT_EQ(r.messages().back().type, MsgType::Warning);
    EXPECT_EQ(f->HuidigePagina(), Pagina::Algemeen);
    EXPECT_TRUE(f->Veld("Naam1")->hasFocus());

    typ(f->Veld("Naam1"), QStringLiteral("Jansen"));
    r.answer(Button::OK, QStringLiteral("Bankrekening bestaat niet!!"));
    f->OpslaanBitBtnClick();
    EXPECT_EQ(r.messages().back().type, MsgType::Plain);
    // The refusal brings up the page that holds the faulty field, which is another one than for
    // the name, and leaves the entry in New mode for correction.
    EXPECT_EQ(f->HuidigePagina(), Pagina::Financieel);
    EXPECT_TRUE(f->Veld("Banknummer")->hasFocus());
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);

    // Field mode: not digits takes the focus back, a failing 11-test lets it go on.
    r.answer(Button::OK, QStringLiteral("Rekeningnummer bestaat niet!!!"));
    // The space makes this fail as not being digits, before the 11-test matters.
    typ(f->Veld("Banknummer"), QStringLiteral("1234 5678"));
    verlaat(f, f->Veld("Banknummer"));
    EXPECT_TRUE(f->Veld("Banknummer")->hasFocus());
    r.answer(Button::OK, QStringLiteral("Rekeningnummer bestaat niet!!!"));
    typ(f->Veld("Banknummer"), QStringLiteral("123456788"));
    verlaat(f, f->Veld("Banknummer"));
    EXPECT_FALSE(f->Veld("Banknummer")->hasFocus());
    // the window's own limit of 10 stands over the field's size after every load
    typ(f->Veld("Banknummer"), QStringLiteral("123456789012345"));
    // Of the fifteen digits typed the first ten remain.
    EXPECT_EQ(f->Veld("Banknummer")->text(), QStringLiteral("1234567890"));
    typ(f->Veld("Banknummer"), QStringLiteral("123456789"));
    // The number now passes the 11-test, so no answer is set for this step.
    verlaat(f, f->Veld("Banknummer"));

    // Payment method: INCASSO in capitals, a wrong choice stays in capitals with the message.
    f->BetaalwijzeComboBox->setFocus();
    typ(f->BetaalwijzeComboBox->lineEdit(), QStringLiteral("incasso"));
    verlaat(f, f->BetaalwijzeComboBox);
    EXPECT_EQ(f->BetaalwijzeComboBox->currentText(), QStringLiteral("INCASSO"));
    // A part of the message is enough for the responder to match on.
    r.answer(Button::OK, QStringLiteral("Ongeldige keuze, probeer opnieuw (\"KAS\""));
    f->BetaalwijzeComboBox->setFocus();
    typ(f->BetaalwijzeComboBox->lineEdit(), QStringLiteral("giro"));
    verlaat(f, f->BetaalwijzeComboBox);
    EXPECT_EQ(f->BetaalwijzeComboBox->currentText(), QStringLiteral("GIRO"));
    f->BetaalwijzeComboBox->setFocus();
    // This choice is accepted without a message and keeps its spelling; the stored value below is
    // "Kas" and not "KAS".
    typ(f->BetaalwijzeComboBox->lineEdit(), QStringLiteral("Kas"));
    verlaat(f, f->BetaalwijzeComboBox);

    f->OpslaanBitBtnClick();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
    // The query needs no condition, because this test stores a single debtor.
    EXPECT_EQ(tekst("SELECT Betaalwijze FROM Debprs"), QStringLiteral("Kas"));
    EXPECT_EQ(tekst("SELECT Banknummer FROM Debprs"), QStringLiteral("123456789"));
    f->close();
}

TEST_F(RelatieVensterTest, GroothandelsgroepBijVariantNegen)
{
    // Set before the window is made, since the invoicing group exists depending on the variant.
    VariantNummer = 9;
    auto* f = open<TOnderhoudDebiteurenForm>(true);
    ASSERT_TRUE(f->GroothandelGroupBox);
    f->GegevensPageControl->setCurrentIndex(int(Pagina::Facturering));
    f->Veld("Aktief")->setFocus(); // entering the group appends the row
    // The direct-debit account can't be filled in until direct debit is switched on.
    EXPECT_FALSE(f->Veld("RekeningNummerIncasso")->isEnabled());
    f->AnnulerenBitBtnClick();
    // Cancelling also has to drop the row that entering the group appended.
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM AanvDebp"), 0);

    f->InvoegenBitBtnClick();
    typ(f->Veld("Naam1"), QStringLiteral("Groothandel"));
    f->GegevensPageControl->setCurrentIndex(int(Pagina::Facturering));
    // Typing the small "j" is enough: the account edit opens at once, and the stored value is the
    // capital "J".
    typ(f->Veld("Incasso"), QStringLiteral("j"));
    EXPECT_TRUE(f->Veld("RekeningNummerIncasso")->isEnabled());
    typ(f->Veld("SoortFactuur"), QStringLiteral("2"));
    // The label puts the typed invoice kind 2 into words.
    EXPECT_EQ(f->SoortFactuurLabel->text(), QStringLiteral("verzamelen"));
    // An invalid direct-debit account is refused at the save.
    typ(f->Veld("RekeningNummerIncasso"), QStringLiteral("123456788"));
    {
        // Two messages follow one another: the field rule when the focus moves to another edit,
        // then the check of the save. The second answer is set after the first has been used. The
        // field rule lets the focus go, so the save has to check the number again.
        rix::ui::TestResponder r;
        r.answer(Button::OK, QStringLiteral("Rekeningnummer bestaat niet!!!"));
        f->Veld("Aktief")->setFocus();
        QCoreApplication::processEvents();
        r.answer(Button::OK, QStringLiteral("Bankrekening bestaat niet!!"));
        f->OpslaanBitBtnClick();
        EXPECT_EQ(f->HuidigePagina(), Pagina::Facturering);
    }
    typ(f->Veld("RekeningNummerIncasso"), QStringLiteral("123456789"));
    // The number changes after the group has its row, so that row must follow to 40 instead of
    // staying with the proposed number.
    f->ZoekEdit->setText(QStringLiteral("40")); // the proposed number overwritten
    f->OpslaanBitBtnClick();
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
    EXPECT_EQ(tekst("SELECT RekeningNummerIncasso FROM AanvDebp WHERE DebiteurNummer = 40"),
              QStringLiteral("123456789"));
    EXPECT_EQ(tekst("SELECT Incasso FROM AanvDebp WHERE DebiteurNummer = 40"), QStringLiteral("J"));
    // One row in total: neither the cancelled entry nor the refused save left another behind.
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM AanvDebp"), 1);
    f->close();
}

TEST_F(RelatieVensterTest, CrediteurEscVraagtVerplichtVeldEnVerwijderweigering)
{
    crediteur(3, QStringLiteral("Leverancier"));
    // This open item refers to creditor 3 and is what makes the delete at the end of the test
    // fail.
    rij(QStringLiteral("Credop"), {{"CmCrednr", 3}, {"CmFaktnr", 9}});
    debiteur(5, QStringLiteral("Eerste"));
    debiteur(8, QStringLiteral("Tweede"));
    auto* f = open<TOnderhoudCrediteurenForm>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Onderhoud crediteuren"));
    EXPECT_EQ(f->GegevensPageControl->count(), 4);
    rix::ui::TestResponder r;

    f->InvoegenBitBtnClick();
    // Creditor 3 is the highest, so 4 is proposed; the debtor numbers 5 and 8 play no part.
    EXPECT_EQ(f->ZoekEdit->text(), QStringLiteral("4"));
    // Up and Down step a debtor cursor of the window's own.
    auto* debnr = f->Veld("DebnummerbijCred");
    debnr->setFocus();
    // One Down gives 8, so the cursor stood on debtor 5 before the first key. The first Up goes
    // back to 5, and the second meets the start of the table and stays there.
    QTest::keyClick(debnr, Qt::Key_Down);
    EXPECT_EQ(debnr->text(), QStringLiteral("8"));
    QTest::keyClick(debnr, Qt::Key_Up);
    QTest::keyClick(debnr, Qt::Key_Up);
    EXPECT_EQ(debnr->text(), QStringLiteral("5"));

    // Here the required field itself raises the error, so the message has type Error and the focus
    // goes to the number edit. The debtor window gives a warning of its own and goes to the name.
    r.answer(Button::OK, QStringLiteral("Field 'Naam1' must have a value"));
    f->OpslaanBitBtnClick();
    EXPECT_EQ(r.messages().back().type, MsgType::Error);
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    EXPECT_TRUE(f->ZoekEdit->hasFocus());

    f->Veld("Naam1")->setFocus();
    // Escape asks before it throws away an entry. "No" must leave the window in New mode with the
    // entry intact, so that the second Escape asks the same question again.
    r.answer(Button::No, QStringLiteral("Wilt u de door u gemaakte wijzigingen annuleren ?"));
    QTest::keyClick(f->Veld("Naam1"), Qt::Key_Escape);
    EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
    r.answer(Button::Yes, QStringLiteral("Wilt u de door u gemaakte wijzigingen annuleren ?"));
    QTest::keyClick(f->Veld("Naam1"), Qt::Key_Escape);
    EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
    EXPECT_FALSE(NieuwCrediteurnummerGeldig);

    f->ZoekEdit->setText(QStringLiteral("3"));
    // Both answers are set beforehand, because the question and the refusal come within one call
    // of the delete handler.
    r.answer(Button::Yes, QStringLiteral("Wilt U 3. Leverancier verwijderen ?"));
    r.answer(Button::OK,
             QStringLiteral("Nummer 3 is nog in gebruik en kan niet worden verwijderd."));
    f->VerwijderenBitBtnClick();
    // The creditor is still there although the question was answered with "Yes".
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Credprs"), 1);
    f->close();
}

TEST_F(RelatieVensterTest, PostcodeGetyptNaTabWordtOpgeslagen)
{
    // Tab into a masked postcode starts typing at its first open position, not behind the mask
    rix::ui::TestResponder r;
    auto* f = open<TOnderhoudDebiteurenForm>(true);
    f->ZoekEdit->setText(QStringLiteral("40"));
    typ(f->Veld("Naam1"), QStringLiteral("Postcode BV"));
    // Reaches the field with a real Tab key from the one before it, because calling setFocus on
    // the target would skip the entry by keyboard that is tested here. A failed ASSERT in the
    // lambda leaves the lambda and not the test.
    auto tabNaar = [&](const char* van, const char* naar) {
        f->Veld(QString::fromLatin1(van))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), f->Veld(QString::fromLatin1(naar)));
    };
    tabNaar("Adres3", "PostKode");
    // Six characters are typed without the space; the stored "2011 BC" has the space and the
    // capitals. Starting behind the mask would lose characters.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2011bc"));
    tabNaar("Postbus", "PostkodePostbus");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1000aa"));
    // Leaves the second postcode by keyboard too, before the save.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    f->OpslaanBitBtnClick();
    // No answers were set, and an empty list shows that neither the fields nor the save brought up
    // a message.
    EXPECT_EQ(r.texts(), QStringList());
    EXPECT_EQ(tekst("SELECT PostKode FROM Debprs WHERE DebiteurNummer = 40"), "2011 BC");
    EXPECT_EQ(tekst("SELECT PostkodePostbus FROM Debprs WHERE DebiteurNummer = 40"), "1000 AA");
    f->close();
}

// Under "1" a new relation gets a ledger account of its own; it takes the consolidation code,
// "Verdichten" and the kind of the company's collective account, so the balance sheet can
// place it. Without a collective account (or one without a code) it stays a bare "Balans"
// account.
TEST_F(RelatieVensterTest, EigenRekeningKrijgtDeKodesVanDeVerzamelrekening)
{
    VariantKode = QStringLiteral("1");
    VariantNummer = 1;
    rij(QStringLiteral("Grtbkrk"), {{"RekeningNummer", "1300"},
                                    {"Omschrijving", "Debiteuren"},
                                    {"Balanswinstverlies", "Balans"},
                                    {"VerdichtingsKode", 12010},
                                    {"Verdichten", "J"}});
    // Unlike 1300 this account has no "Verdichten" value, so the creditor's new account has to
    // stay without one too.
    rij(QStringLiteral("Grtbkrk"), {{"RekeningNummer", "1600"},
                                    {"Omschrijving", "Crediteuren"},
                                    {"Balanswinstverlies", "Balans"},
                                    {"VerdichtingsKode", 22010}});
    // An account without a consolidation code; a new relation that finds it as its collective
    // account has nothing to copy.
    rij(QStringLiteral("Grtbkrk"), {{"RekeningNummer", "1700"}, {"Omschrijving", "Zonder"}});
    // Changes the collective accounts in the company's settings row. It runs before the window of
    // the case is opened, so that the window works with the new values.
    const auto verzamel = [](const char* deb, const char* cred) {
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            "UPDATE bdrksn SET RekeningDebiteur = ?, RekeningCrediteur = ? WHERE Nummer = 1",
            {QString::fromLatin1(deb), QString::fromLatin1(cred)});
    };
    // The number serves as relation number and as the number of the account expected for it. The
    // last two values are what that account must have taken over; an empty variant means that the
    // field stays without a value.
    const struct {
        bool debiteur;
        const char *deb, *cred, *nummer;
        QVariant kode, verdichten;
    } gevallen[] = {
        {true, "1300", "1600", "57", 12010, "J"},
        {false, "1300", "1600", "58", 22010, {}},
        {true, "1700", "1700", "59", {}, {}},
        {true, "", "", "60", {}, {}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.nummer);
        verzamel(g.deb, g.cred);
        // The cast gives both branches of the choice the common base type, so the same steps serve
        // the two windows.
        TOnderhoudRelatieForm* f =
            g.debiteur ? static_cast<TOnderhoudRelatieForm*>(open<TOnderhoudDebiteurenForm>(true))
                       : open<TOnderhoudCrediteurenForm>(true);
        typ(f->Veld("Naam1"), QStringLiteral("Relatie %1").arg(g.nummer));
        f->ZoekEdit->setText(QString::fromLatin1(g.nummer));
        f->OpslaanBitBtnClick();
        EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
        f->close();
        // A table object of the test's own reads the account, apart from the cursors of the window
        // and the data module.
        rix::db::Table rek(&db(), QStringLiteral("Grtbkrk"));
        rek.Open();
        ASSERT_TRUE(rek.FindKey({QString::fromLatin1(g.nummer)}));
        EXPECT_EQ(rek.FieldByName("VerdichtingsKode")->Value().toInt(), g.kode.toInt());
        // An empty variant becomes 0 in the comparison above, so a missing code is told apart from
        // a stored 0 here.
        EXPECT_EQ(rek.FieldByName("VerdichtingsKode")->IsNull(), g.kode.isNull());
        EXPECT_EQ(rek.FieldByName("Verdichten")->AsString(), g.verdichten.toString());
        // Holds in all four cases, also for 1700, which has no such value itself: it is not copied
        // from the collective account.
        EXPECT_EQ(rek.FieldByName("Balanswinstverlies")->AsString(), "Balans");
    }
}

// Under "1" with a small chart: the collective accounts the company names, a bank account and
// debtor 1 made through the window, which gave it account 1.
class EigenRekeningVensterTest : public RelatieVensterTest
{
protected:
    // The order matters: the variant, the accounts and the company's collective accounts must be
    // in place before debtor 1 is saved, since that save makes account 1 from them. Tests built on
    // this fixture count on account 1 and its debtor being there.
    void SetUp() override
    {
        RelatieVensterTest::SetUp();
        VariantKode = QStringLiteral("1");
        VariantNummer = 1;
        // The two collective accounts have different codes, so the code of a new account tells
        // which one it was taken from: 13000 for a debtor, 22000 for a creditor.
        for (const auto& [nummer, naam, kode] : {std::tuple{"1100", "Bank", 11000},
                                                 {"1300", "Debiteuren", 13000},
                                                 {"1600", "Crediteuren", 22000}})
            rij(QStringLiteral("Grtbkrk"), {{"RekeningNummer", nummer},
                                            {"Omschrijving", naam},
                                            {"ZoekKode", QString::fromLatin1(naam).toUpper()},
                                            {"Balanswinstverlies", "Balans"},
                                            {"VerdichtingsKode", kode}});
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            "UPDATE bdrksn SET RekeningDebiteur = '1300', RekeningCrediteur = '1600' "
            "WHERE Nummer = 1");
        auto* f = nieuw(true, QStringLiteral("Jansen Bouw"), QStringLiteral("1"));
        f->OpslaanBitBtnClick();
        EXPECT_EQ(f->mode(), rix::ui::EditMode::Browse);
        f->close();
    }
    // The window of either kind with a new relation: the name and the number typed.
    TOnderhoudRelatieForm* nieuw(bool debiteur, const QString& naam, const QString& nummer)
    {
        // The window comes back unsaved and in New mode; the caller saves or cancels and closes
        // it. The number is typed last and replaces the one proposed.
        TOnderhoudRelatieForm* f =
            debiteur ? static_cast<TOnderhoudRelatieForm*>(open<TOnderhoudDebiteurenForm>(true))
                     : open<TOnderhoudCrediteurenForm>(true);
        typ(f->Veld("Naam1"), naam);
        f->ZoekEdit->setText(nummer);
        return f;
    }
    // Every ledger account with what the own-account step writes.
    QStringList rekeningen()
    {
        // One string for an account, its fields joined by a bar, so that a list taken before and
        // one taken after a step can be compared whole. A field without a value leaves its part
        // empty: an account without a VAT code ends in a bar, as in
        // "2|Bouwmarkt|BOUWMA|Balans|22000|".
        QStringList r;
        rix::db::Table t(&db(), QStringLiteral("Grtbkrk"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            r << QStringList{t.FieldByName("RekeningNummer")->AsString(),
                             t.FieldByName("Omschrijving")->AsString(),
                             t.FieldByName("ZoekKode")->AsString(),
                             t.FieldByName("Balanswinstverlies")->AsString(),
                             t.FieldByName("VerdichtingsKode")->AsString(),
                             t.FieldByName("BTWKode")->AsString()}
                     .join(QLatin1Char('|'));
        return r;
    }
    // Gives 0 when the save was refused. Debtors and creditors are counted apart, because both
    // kinds may use the same number.
    int relaties(bool debiteur, const QString& nummer)
    {
        return aantal(debiteur ? "SELECT COUNT(*) FROM Debprs WHERE DebiteurNummer = ?"
                               : "SELECT COUNT(*) FROM Credprs WHERE CrediteurNummer = ?",
                      {nummer.toInt()});
    }
    // The ledger account the relation books on; for an account of its own this equals the relation
    // number.
    QString tegenrekening(bool debiteur, const QString& nummer)
    {
        return db()
            .SelectValue(debiteur ? "SELECT Tegenrekening FROM Debprs WHERE DebiteurNummer = ?"
                                  : "SELECT Tegenrekening FROM Credprs WHERE CrediteurNummer = ?",
                         {nummer.toInt()})
            .toString();
    }
};

// A new relation whose number is already another's account, a chart account or an account in
// use is refused: the message names the account and the ways out, the number gets the focus
// and nothing is stored. Each way out then saves: another number gets its own account, a
// typed "Afwijkende grootboekrekening" is kept.
TEST_F(EigenRekeningVensterTest, BezetteRekeningWeigertHetOpslaan)
{
    const QString uitCred = QStringLiteral(
        "Kies een ander crediteurnummer, of vul bij \"Afwijkende grootboekrekening\" de rekening "
        "in waarop deze crediteur moet boeken.");
    // The debtor text follows from the creditor text; the replacement also reaches the word inside
    // "crediteurnummer".
    const QString uitDeb =
        QString(uitCred).replace(QStringLiteral("crediteur"), QStringLiteral("debiteur"));
    // A case fills in one of the two ways out and leaves the other null, and the loop picks its
    // branch by that. Between them the cases cover an account of another relation, a plain chart
    // account and a collective account.
    const struct {
        bool debiteur;
        const char* nummer;
        QString melding;
        const char* anderNummer; // the way out: another number ...
        const char* afwijkend;   // ... or an account of its own choice
    } gevallen[] = {
        {false, "1",
         "Grootboekrekening 1 \"Jansen Bouw\" bestaat al en is de rekening van debiteur 1.\r" +
             uitCred,
         "2", nullptr},
        {true, "1100",
         "Grootboekrekening 1100 \"Bank\" bestaat al en is geen rekening van deze debiteur.\r" +
             uitDeb,
         nullptr, "1300"},
        {false, "1600",
         "Grootboekrekening 1600 \"Crediteuren\" bestaat al en is geen rekening van deze "
         "crediteur.\r" +
             uitCred,
         nullptr, "1600"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.nummer);
        // Taken before the window opens, so that a change made by opening, saving or refusing
        // would show.
        const QStringList voor = rekeningen();
        auto* f = nieuw(g.debiteur, QStringLiteral("Bouwmarkt"), QString::fromLatin1(g.nummer));
        {
            rix::ui::TestResponder r;
            // The responder matches on the first word; the full text is compared afterwards. It
            // lives in this block alone, as the second save should bring up no message.
            r.answer(Button::OK, QStringLiteral("Grootboekrekening"));
            f->OpslaanBitBtnClick();
            ASSERT_EQ(r.messages().size(), 1);
            EXPECT_EQ(r.messages().back().text, g.melding);
            EXPECT_EQ(r.messages().back().type, MsgType::Warning);
        }
        // The refused window stays open with the entry in it, which is what lets the same window
        // save below.
        EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
        EXPECT_TRUE(f->ZoekEdit->hasFocus());
        EXPECT_EQ(relaties(g.debiteur, QString::fromLatin1(g.nummer)), 0);
        EXPECT_EQ(rekeningen(), voor);

        if (g.anderNummer) {
            f->ZoekEdit->setText(QString::fromLatin1(g.anderNummer));
            f->OpslaanBitBtnClick();
            ASSERT_EQ(f->mode(), rix::ui::EditMode::Browse);
            // The relation books on the account with its own number, made by this save: one
            // account more than before, with the search key cut to six capitals and the code of
            // its kind.
            EXPECT_EQ(tegenrekening(g.debiteur, g.anderNummer), g.anderNummer);
            EXPECT_EQ(rekeningen().size(), voor.size() + 1);
            EXPECT_TRUE(rekeningen().contains(QStringLiteral("%1|Bouwmarkt|BOUWMA|Balans|%2|")
                                                  .arg(QString::fromLatin1(g.anderNummer))
                                                  .arg(g.debiteur ? 13000 : 22000)));
        } else {
            // The account is filled in while the number stays the same. In the last case 1600 is
            // both the refused number and the typed account: named explicitly, it is accepted.
            f->Veld("Tegenrekening")->field()->SetAsString(QString::fromLatin1(g.afwijkend));
            f->OpslaanBitBtnClick();
            ASSERT_EQ(f->mode(), rix::ui::EditMode::Browse);
            EXPECT_EQ(tegenrekening(g.debiteur, g.nummer), g.afwijkend);
            // With an account given, the save makes none and leaves the existing ones untouched.
            EXPECT_EQ(rekeningen(), voor);
        }
        f->close();
    }
    // Debtor 1 still books on its own account, alone.
    EXPECT_EQ(tegenrekening(true, "1"), "1");
    // The refused creditor 1 must not have ended up on the account of debtor 1.
    EXPECT_EQ(aantal("SELECT COUNT(*) FROM Credprs WHERE Tegenrekening = '1'"), 0);
}

// An account a deleted relation of that number left behind may be taken over after a question:
// "Nee" stores nothing, "Ja" makes it the new relation's account (its name, its kind's codes).
// One with an entered line, or one that names more than a relation's account, is not offered.
TEST_F(EigenRekeningVensterTest, AchtergelatenRekeningOvernemenNaVraag)
{
    // Debtors 7, 8 and 9 made their accounts and were deleted again.
    for (const char* nummer : {"7", "8", "9"}) {
        auto* f = nieuw(true, QStringLiteral("Oud %1").arg(QLatin1String(nummer)),
                        QString::fromLatin1(nummer));
        f->OpslaanBitBtnClick();
        f->close();
        // Deleted by a direct statement, which removes the relation and leaves its ledger account
        // behind. That is the state the question is about.
        db().Execute("DELETE FROM Debprs WHERE DebiteurNummer = ?",
                     {QString::fromLatin1(nummer).toInt()});
    }
    // Puts an entered line on account 8, so it no longer counts as unused.
    rij(QStringLiteral("Memrg"), {{"Dagboekkode", 90},
                                  {"Boekjaar", 2026},
                                  {"Periode", 1},
                                  {"Afschriftnr", 1},
                                  {"Afschriftvolgnr", 1},
                                  {"Rekeningnummer", "8"}});
    // Marks account 9 as a cost centre account, which makes it more than the account of a
    // relation.
    db().Execute("UPDATE Grtbkrk SET Kostenplaatsrekening = 'J' WHERE RekeningNummer = '9'");
    // The kind of relation occurs three times in the text; a single arg call fills in all places
    // with the same number.
    const QString vraag7 =
        "Grootboekrekening 7 \"Oud 7\" bestaat al, zonder mutaties en zonder debiteur of "
        "crediteur.\rWilt u deze rekening voor deze %1 overnemen?\r(Nee: kies een ander "
        "%1nummer, of vul bij \"Afwijkende grootboekrekening\" de rekening in waarop deze %1 "
        "moet boeken.)";
    // The order of the first two cases matters: "No" for debtor 7 must leave the account free, so
    // that creditor 7 can still take it over. It also shows that an account made for a debtor may
    // pass to a creditor.
    const struct {
        bool debiteur;
        const char* nummer;
        std::optional<Button> antwoord; // the question's; none: refused at once
    } gevallen[] = {
        {true, "7", Button::No},
        {false, "7", Button::Yes},
        {true, "8", std::nullopt},
        {false, "9", std::nullopt},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.nummer);
        const QStringList voor = rekeningen();
        auto* f = nieuw(g.debiteur, QStringLiteral("Nieuwe Handel"), QString::fromLatin1(g.nummer));
        // A VAT code differing from what the old account has, so that a takeover shows in the last
        // part of its line.
        f->Veld("BTW-kode")->field()->SetAsInteger(2);
        rix::ui::TestResponder r;
        if (g.antwoord)
            r.answer(*g.antwoord, QStringLiteral("overnemen?"));
        else
            r.answer(Button::OK, QStringLiteral("bestaat al en is geen rekening van deze"));
        f->OpslaanBitBtnClick();
        // One message in all cases: the question or the refusal, not one after the other.
        ASSERT_EQ(r.messages().size(), 1);
        if (g.antwoord) {
            EXPECT_EQ(
                r.messages().back().text,
                vraag7.arg(g.debiteur ? QStringLiteral("debiteur") : QStringLiteral("crediteur")));
            EXPECT_EQ(r.messages().back().type, MsgType::Confirmation);
        }
        if (g.antwoord == Button::Yes) {
            ASSERT_EQ(f->mode(), rix::ui::EditMode::Browse);
            EXPECT_EQ(tegenrekening(g.debiteur, g.nummer), g.nummer);
            // Builds the expected list from the old one by changing a single line, so the
            // comparison also proves that no account was added and the others stayed as they were.
            QStringList na = voor;
            // The search in a string list wants the pattern to match an entire entry, hence the
            // tail after the bar. Account 7 goes from "Oud 7" with code 13000 to the new name, the
            // creditor code 22000 and VAT code 2.
            na.replace(na.indexOf(QRegularExpression(QStringLiteral("^7\\|.*"))),
                       QStringLiteral("7|Nieuwe Handel|NIEUWE|Balans|22000|2"));
            EXPECT_EQ(rekeningen(), na);
        } else {
            EXPECT_EQ(f->mode(), rix::ui::EditMode::New);
            EXPECT_TRUE(f->ZoekEdit->hasFocus());
            // After "No" and after a refusal neither the relation nor a change to the accounts may
            // have been stored.
            EXPECT_EQ(relaties(g.debiteur, QString::fromLatin1(g.nummer)), 0);
            EXPECT_EQ(rekeningen(), voor);
            // The entry is still open in these cases, so it is cancelled before the window closes.
            f->AnnulerenBitBtnClick();
        }
        f->close();
    }
}
