// The made-to-measure order form driven through its components: an order typed with a deposit
// line and a text line and saved, a save that fails and keeps the edit, an order another
// workstation holds, the print choice, and the packing-slip batch form.
#include "clients/offers/afdkzho.h"
#include "clients/offers/afdpbhos.h"
#include "clients/offers/ondorhos.h"
#include "data/hoofddm.h"
#include "data/tables.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/ui/orderregelvenster.h"
#include "storing.h"
#include "support/printcapture.h"
#include "support/testresponder.h"
#include "support/testsupport.h"
#include "support/typen.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>

using rix::test::typ;
using rix::ui::Button;

namespace
{

// Works the order form through its widgets and checks fcthfdHo and fctrglHo afterwards. typOrder
// enters one standard order of three lines, which the saving tests share, and leaves it unsaved.
// Other tests go beyond the single form: printing a packing slip and then a batch of them, holding
// an order from a second process, and searching for a debtor. The last one follows the price
// through discount, agreement and promotion. Messages and dialogs are answered by a TestResponder,
// which has to be there before the click that opens them.
class OrderHosVenster : public HostrelTest
{
protected:
    void SetUp() override
    {
        HostrelTest::SetUp();
        // The totals below are worked out with 21 per cent; the deposit article has kode N and
        // stays outside the tax.
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            QStringLiteral("UPDATE bdrksn SET BTWHoog = 21, BTWLaag = 9 WHERE Nummer = 1"));
        // Article 10 names 90 as its ArtKodeEmballage, and that link makes the deposit line appear
        // by itself. Article 90 is marked as packaging and costs 7,50.
        seed->debiteur(1200, QStringLiteral("Jansen BV"),
                       {{"Woonplaats", "Ede"}, {"BTW-plichtig", "J"}})
            .hostrelArtikel(10, QStringLiteral("Glasplaat"), 50,
                            {{"BTWKode", "H"}, {"ArtKodeEmballage", "90"}})
            .hostrelArtikel(90, QStringLiteral("Statiegeld bok"), 7.5,
                            {{"BTWKode", "N"}, {"IsEmballage", "J"}});
    }
    TOnderhoudOrdersHos* open()
    {
        auto* f = new TOnderhoudOrdersHos;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    static QLineEdit* cel(TOnderhoudOrdersHos* f, int rij, const char* veld)
    {
        return f->RegelVenster->Edit(rij, QString::fromLatin1(veld));
    }
    QVariant waarde(const QString& sql) { return db().SelectValue(sql); }

    // Types an order: debtor 1200, two plates of 120 x 80 per m2, the deposit line that follows
    // by itself, and a text line.
    void typOrder(TOnderhoudOrdersHos* f)
    {
        f->NieuwBitBtn->click();
        typ(f->DebiteurEdit, QStringLiteral("1200"));
        // Tab leaves the debtor field, which loads the debtor and opens the panel with the lines.
        QTest::keyClick(f->DebiteurEdit, Qt::Key_Tab);
        // A failed assert ends only this helper, not the test that called it; that test goes on
        // with a half-typed order and reports further failures.
        ASSERT_TRUE(f->RegelsPanel->isEnabled());
        // the debtor's own address delivers, also in the field Tab went to
        EXPECT_EQ(f->VerzendNaamEdit->text(), QStringLiteral("Jansen BV"));
        typ(cel(f, 1, "ArtikelNummer"), QStringLiteral("10"));
        EXPECT_EQ(cel(f, 1, "ArtikelOmschrijving")->text(), QStringLiteral("Glasplaat"));
        typ(cel(f, 1, "Aantal"), QStringLiteral("2"));
        typ(cel(f, 1, "Lengte"), QStringLiteral("120"));
        typ(cel(f, 1, "Breedte"), QStringLiteral("80"));
        typ(cel(f, 1, "PrijsEenheid"), QStringLiteral("2"));
        EXPECT_EQ(cel(f, 1, "PrijsEenheid")->text(), QStringLiteral("m2"));
        QTest::keyClick(cel(f, 1, "PrijsEenheid"), Qt::Key_Return);
        // Enter in the unit goes to the next row's article number: the deposit comes along
        EXPECT_EQ(QApplication::focusWidget(), cel(f, 2, "ArtikelNummer"));
        EXPECT_EQ(cel(f, 2, "ArtikelNummer")->text(), QStringLiteral("90"));
        // The deposit takes over the quantity of the line it belongs to: two plates, two deposits.
        EXPECT_EQ(cel(f, 2, "Aantal")->text(), QStringLiteral("2"));
        // 2 x 1.20 x 0.80 = 1.92 m2, at 50 each 96,00.
        EXPECT_EQ(cel(f, 1, "RegelPrijs")->text(), QStringLiteral("96,00"));
        typ(cel(f, 3, "ArtikelNummer"), QStringLiteral("T"));
        EXPECT_EQ(QApplication::focusWidget(), cel(f, 3, "IsTekst"));
        typ(cel(f, 3, "Tekst"), QStringLiteral("Gehard glas"));
    }
};

} // namespace

TEST_F(OrderHosVenster, AnOrderWithDepositAndTextLinesIsSaved)
{
    auto* f = open();
    // KB is 1 per cent of 111,00. The deposit carries no tax, so BTW is 21 per cent of 96,00 +
    // 1,11 = 97,11, which is 20,39. 111,00 + 1,11 + 20,39 gives 132,50.
    typOrder(f);
    // 96,00 + 15,00 deposit, KB 1,11 on the high base
    EXPECT_EQ(f->TotaalLabel->text(), QStringLiteral("111,00 (KB= 1,11; BTW= 20,39) => 132,50"));
    EXPECT_EQ(f->StatusLabel->text(), QStringLiteral("Invoer"));
    f->OpslaanBitBtn->click();
    EXPECT_FALSE(f->OpslaanBitBtn->isEnabled());
    EXPECT_EQ(f->StatusLabel->text(), QStringLiteral("Ingevoerd"));
    EXPECT_EQ(waarde("SELECT Status FROM fcthfdHo WHERE Nummer = 1").toInt(), 1);
    // The rate is stored in the order's own header, so a later change of the company's rates does
    // not alter this row.
    EXPECT_DOUBLE_EQ(waarde("SELECT BTWHoog FROM fcthfdHo WHERE Nummer = 1").toDouble(), 21);
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM fctrglHo WHERE Nummer = 1").toInt(), 3);
    EXPECT_EQ(waarde("SELECT PrijsEenheid FROM fctrglHo WHERE VolgNummer = 1").toString(),
              QStringLiteral("m2"));
    // The deposit line has to be recognisable as packaging in the stored order, not just in the
    // article table.
    EXPECT_EQ(waarde("SELECT IsEmballage FROM fctrglHo WHERE VolgNummer = 2").toString(),
              QStringLiteral("J"));
    EXPECT_EQ(waarde("SELECT Tekst FROM fctrglHo WHERE VolgNummer = 3").toString(),
              QStringLiteral("Gehard glas"));

    // "BTW Verlegd" in a change: rates 0 at once and in the stored order
    f->WijzigenBitBtn->click();
    f->BTWVerlegdCheckBox->click();
    // Without tax only 111,00 and 1,11 are left, together 112,11, and the BTW part disappears from
    // the label altogether.
    EXPECT_EQ(f->TotaalLabel->text(), QStringLiteral("111,00 (KB= 1,11) => 112,11"));
    f->OpslaanBitBtn->click();
    EXPECT_DOUBLE_EQ(waarde("SELECT BTWHoog FROM fcthfdHo WHERE Nummer = 1").toDouble(), 0);
    f->close();
}

TEST_F(OrderHosVenster, AFailedSaveShowsItsMessageAndKeepsTheEdit)
{
    auto* f = open();
    typOrder(f);
    {
        // The fault strikes only at the third line, when the header and two lines may already have
        // been written. It ends with this block, so the second save further down meets no
        // obstacle.
        Storing storing(db(), QStringLiteral("fctrglHo"), QStringLiteral("NEW.VolgNummer = 3"));
        rix::ui::TestResponder r;
        r.answer(Button::OK, QStringLiteral("storing"));
        f->OpslaanBitBtn->click();
    }
    EXPECT_TRUE(f->OpslaanBitBtn->isEnabled());
    // Neither the header nor the first two lines may be left behind by the failed save.
    EXPECT_EQ(seed->aantal(QStringLiteral("fcthfdHo")), 0);
    EXPECT_EQ(seed->aantal(QStringLiteral("fctrglHo")), 0);
    EXPECT_EQ(cel(f, 3, "Tekst")->text(), QStringLiteral("Gehard glas"));
    // Nothing is typed again: the three lines must come from what the form kept.
    f->OpslaanBitBtn->click();
    EXPECT_EQ(seed->aantal(QStringLiteral("fctrglHo")), 3);
    f->close();
}

TEST_F(OrderHosVenster, PrintChoiceAndSlipBatch)
{
    // Both orders are due today, so the batch form can find them by date later on. Order 7 is
    // printed singly and 8 is left for the batch.
    seed->hostrelOrder(7, 1200, {{"Status", 1}, {"Afleverdatum", vandaag}}).regel(10, 1, 50);
    seed->hostrelOrder(8, 1200, {{"Status", 1}, {"Afleverdatum", vandaag}}).regel(10, 1, 50);
    rix::test::PrintCapture prints;
    auto* f = open();
    // The form opens on the last order, 8; one step back gives 7.
    f->VorigeOrderBtn->click();
    ASSERT_EQ(f->NummerEdit->text(), QStringLiteral("7"));
    {
        rix::ui::TestResponder r;
        // Runs in place of the user while the dialog is open. The dialog is picked by its object
        // name, which is what makes the static_cast below correct; the returned value is the
        // result of the dialog.
        r.onModal(QStringLiteral("AfdrukKeuzeFormHostrel"), [](QDialog* d) {
            auto* k = static_cast<TAfdrukKeuzeFormHostrel*>(d);
            // OK stays off until there is something to print; ticking the packing slip turns it
            // on.
            EXPECT_FALSE(k->OKBitBtn->isEnabled());
            k->PakbonCheckBox->click();
            EXPECT_TRUE(k->OKBitBtn->isEnabled());
            return int(QDialog::Accepted);
        });
        f->AfdrukkenBitBtn->click();
    }
    EXPECT_TRUE(f->AfdrukkenBitBtn->isEnabled());
    EXPECT_EQ(f->StatusLabel->text(), QStringLiteral("Pakbon afgedrukt"));
    // The first slip of the administration, so number 1; the batch below must go on with 2.
    EXPECT_EQ(waarde("SELECT PakbonNummer FROM fcthfdHo WHERE Nummer = 7").toInt(), 1);
    f->close();

    auto* b = new TFormPakbonHostrel;
    b->show();
    QApplication::setActiveWindow(b);
    EXPECT_EQ(b->TotEdit->text(), QStringLiteral("99999"));
    // The form starts on selection by date, so the number bounds are closed. No date is typed: the
    // batch runs on the date the form opens with.
    EXPECT_FALSE(b->VanEdit->isEnabled());
    b->PrintRadioButton->click();
    b->AfdrukBitBtn->click();
    // Order 8 gets the next slip number. Printing the slip also moves the order from status 1 to
    // 2.
    EXPECT_EQ(waarde("SELECT PakbonNummer FROM fcthfdHo WHERE Nummer = 8").toInt(), 2);
    EXPECT_EQ(waarde("SELECT Status FROM fcthfdHo WHERE Nummer = 8").toInt(), 2);
    // The other way of selecting: the number bounds open and the date closes, so just one of the
    // two can be filled in.
    b->RadioButton2->click();
    EXPECT_TRUE(b->VanEdit->isEnabled());
    EXPECT_FALSE(b->DatumMaskEdit->isEnabled());
    b->close();
    delete b;
}

// The other workstation: holds order 7 for a change until told to stop.
TEST(OrderHosVensterKind, HoudtOrderVast)
{
    // Runs for real only in the child process started by the lock test, which passes the database
    // path in this variable. In an ordinary run of the tests it is skipped.
    if (!qEnvironmentVariableIsSet("RIX_HOSORD_KIND"))
        GTEST_SKIP();
    // There is no fixture in this process to prepare anything, so the tables are registered here
    // before the database is opened.
    rix::data::registerTables();
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    rix::clients::offers::registerTables();
    rix::db::Database db;
    db.SetPath(qEnvironmentVariable("RIX_HOSORD_KIND"));
    db.Open();
    rix::clients::offers::HostrelOrderOpslag opslag(db);
    ASSERT_TRUE(opslag.Lees(7));
    // Beginning the change is what takes hold of the order; reading it alone would not keep others
    // out.
    opslag.BeginWijzigen();
    const QString klaar = qEnvironmentVariable("RIX_HOSORD_KLAAR");
    // Creates the empty file that tells the parent the order is held. It must come after
    // BeginWijzigen, or the parent could try its change too early.
    QFile(klaar).open(QIODevice::WriteOnly);
    // At most 600 x 100 ms, one minute, so the child ends by itself if the parent fails before it
    // can write the stop file.
    for (int i = 0; i < 600 && !QFile::exists(klaar + QStringLiteral(".stop")); ++i)
        QThread::msleep(100);
}

TEST_F(OrderHosVenster, AnOrderAnotherWorkstationChangesIsLocked)
{
    seed->hostrelOrder(7, 1200, {{"Status", 1}}).regel(10, 2, 50);
    rix::test::TempFolder tijdelijk;
    const QString klaar = tijdelijk.file(QStringLiteral("klaar"));
    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child opens the same database file, so the lock is met between two real processes and
    // not within one connection.
    env.insert("RIX_HOSORD_KIND", db().Path());
    env.insert("RIX_HOSORD_KLAAR", klaar);
    kind.setProcessEnvironment(env);
    // Starts this same test program again, with a filter that leaves only the holding test to run.
    kind.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=OrderHosVensterKind.*"});
    for (int i = 0; i < 600 && !QFile::exists(klaar); ++i)
        QThread::msleep(100);
    // Without the ready file the order may not be held and the rest would prove nothing. The
    // child's error output says why it did not get there.
    ASSERT_TRUE(QFile::exists(klaar)) << kind.readAllStandardError().toStdString();

    auto* f = open();
    // The order can still be looked at while another holds it; only changing and deleting are
    // refused.
    EXPECT_EQ(f->NummerEdit->text(), QStringLiteral("7"));
    {
        rix::ui::TestResponder r;
        // Used in turn: the change is refused at once, whereas the delete first asks for
        // confirmation and meets the lock after the Yes.
        r.answer(Button::OK, QStringLiteral("Scherm is in gebruik door: "))
            .answer(Button::Yes, QStringLiteral("Weet u zeker dat u deze order wilt verwijderen?"))
            .answer(Button::OK, QStringLiteral("Scherm is in gebruik door: "));
        f->WijzigenBitBtn->click();
        EXPECT_FALSE(f->OpslaanBitBtn->isEnabled());
        f->VerwijderenBitBtn->click();
    }
    EXPECT_EQ(seed->aantal(QStringLiteral("fcthfdHo")), 1);
    EXPECT_EQ(seed->aantal(QStringLiteral("fctrglHo")), 1);

    // Lets the child leave its loop. Without this file the wait below would last until the child's
    // own minute has run out.
    QFile(klaar + QStringLiteral(".stop")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(kind.waitForFinished(60000));
    // The child's exit code is 0 only if its own checks passed too, such as having been able to
    // read order 7.
    EXPECT_EQ(kind.exitCode(), 0) << kind.readAllStandardError().toStdString();
    f->close();
}

// "..." and F2 on an empty debtor number open the debtor search and nothing more.
TEST_F(OrderHosVenster, TheDebtorSearchOnAnEmptyNumberOnlySearches)
{
    auto* f = open();
    f->NieuwBitBtn->click();
    // First with F2, then with the button, since both ways must behave alike.
    for (const bool knop : {false, true}) {
        rix::ui::TestResponder responder;
        responder.onModal(QStringLiteral("FormZoekenAlg"), [](QDialog* d) {
            // the search takes the focus, as on a screen
            d->show();
            // Activating the dialog takes the focus away from the debtor field, as happens on a
            // real screen. That sets off the check on leaving the field with an empty number, and
            // precisely that check must stay silent here.
            QApplication::setActiveWindow(d);
            return int(QDialog::Rejected);
        });
        f->DebiteurEdit->setFocus();
        if (knop)
            f->DebiteurZoekenBtn->click();
        else
            QTest::keyClick(f->DebiteurEdit, Qt::Key_F2);
        EXPECT_TRUE(responder.texts().isEmpty()) << (knop ? "..." : "F2");
        // The dialog had the activation, so the form has to get it back before the next round can
        // put the focus in the field.
        QApplication::setActiveWindow(f);
    }
    f->close();
    // Forms and dialogs may still be waiting for a deferred delete; it is carried out here, within
    // the test.
    rix::ui::flushDeletes();
}

// The price rule through the window: nothing but the article's price for a debtor without
// discount, and for one with discount the agreement before a running promotion.
TEST_F(OrderHosVenster, TheAgreementGoesBeforeARunningPromotionForADebtorWithDiscount)
{
    rix::ui::TestResponder responder;
    // Its own price is 50, the agreement says 40 and the promotion 30. As all three differ, the
    // price in the cell tells which rule was applied.
    seed->hostrelArtikel(11, QStringLiteral("Spiegel"), 50, {{"BTWKode", "H"}});
    // From yesterday to tomorrow, so the promotion is running today and would count if nothing
    // went before it.
    db().Execute(QStringLiteral("UPDATE AanvArt SET AktieVan = ?, AktieTot = ?, AktiePrijs = 30, "
                                "Korting = 'J' WHERE Kode = 11"),
                 {vandaag.addDays(-1), vandaag.addDays(1)});
    db().Execute(
        QStringLiteral("UPDATE AanvDebp SET HeeftKorting = 'N' WHERE DebiteurNummer = 1200"));
    seed->prijsafspraak(1200, 11, {{"Prijs", 40.0}});
    auto* f = open();
    f->NieuwBitBtn->click();
    typ(f->DebiteurEdit, QStringLiteral("1200"));
    QTest::keyClick(f->DebiteurEdit, Qt::Key_Tab);
    typ(cel(f, 1, "ArtikelNummer"), QStringLiteral("11"));
    QTest::keyClick(cel(f, 1, "ArtikelNummer"), Qt::Key_Tab);
    // The debtor has no discount, so both the agreement and the promotion are passed over.
    EXPECT_EQ(cel(f, 1, "ValutaPrijs")->text(), QStringLiteral("50,00"));
    // Changed while the order is open and the debtor already chosen: the second row can show
    // another price only if the discount is read afresh for that row.
    db().Execute(
        QStringLiteral("UPDATE AanvDebp SET HeeftKorting = 'J' WHERE DebiteurNummer = 1200"));
    typ(cel(f, 2, "ArtikelNummer"), QStringLiteral("11"));
    QTest::keyClick(cel(f, 2, "ArtikelNummer"), Qt::Key_Tab);
    // The agreement wins although the promotion of 30 would be cheaper: the order of the rules
    // decides, not the lowest price.
    EXPECT_EQ(cel(f, 2, "ValutaPrijs")->text(), QStringLiteral("40,00"));
    // Set just before the cancel, so that any message it may bring up is answered and does not
    // hold up the test.
    responder.answerAlways(Button::OK);
    f->AnnulerenBitBtn->click();
    f->close();
}
