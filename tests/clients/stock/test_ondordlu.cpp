// The bulk-goods supplier's order form driven through its components: an order typed and saved
// (rows checked), a text line and its undoing, a refused unit, and an order another workstation
// holds.
#include "clients/stock/ondordlu.h"
#include "data/hoofddm.h"
#include "data/tables.h"
#include "dialogs/zknalg.h"
#include "lurvanefixture.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/edits.h"
#include "platform/ui/orderregelvenster.h"
#include "support/testresponder.h"
#include "support/testsupport.h"
#include "support/typen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>

using rix::test::typ;
using rix::ui::Button;

namespace
{

// Drives the bulk-goods order form as a user would, cell by cell, and compares three places: what
// the screen shows, what the form's store holds and what is saved in fachfdLu and facrglLu. The
// fixture seeds one debtor and one article of 12.50 sold per m3, from which the totals follow.
// Several tests check which cell has the focus, so the form is opened as the active window. For
// the locked order a second process of this program holds the order, and marker files tell each
// side when to go on.
class OrderLurVenster : public LurvaneTest
{
protected:
    void SetUp() override
    {
        // Set only for the child process; a fixture test running there stops before it builds a
        // database or starts a child in turn.
        if (qEnvironmentVariableIsSet("RIX_LURORD_KIND"))
            GTEST_SKIP();
        LurvaneTest::SetUp();
        if (IsSkipped())
            return;
        seed->debiteur(1200, QStringLiteral("Jansen BV"), {{"Woonplaats", "Ede"}})
            .artikel(10, QStringLiteral("Zand"), 12.50, {{"BTWKode", "H"}})
            .rij(QStringLiteral("LurArt"),
                 {{"Kode", 10}, {"Eenheid", "m3"}, {"OmrekenFactor", 1.5}});
    }
    TOnderhoudOrdersFormLurvane* open()
    {
        auto* f = new TOnderhoudOrdersFormLurvane;
        f->show();
        // Qt reports a focus widget only within the active window, so the focus checks need this
        // on top of show().
        QApplication::setActiveWindow(f);
        return f;
    }
    static QLineEdit* cel(TOnderhoudOrdersFormLurvane* f, int rij, const char* veld)
    {
        return f->RegelVenster->Edit(rij, QString::fromLatin1(veld));
    }
    // Returns text, so a status is compared as "2" and not as a number.
    QString waarde(const char* sql)
    {
        return db().SelectValue(QString::fromLatin1(sql)).toString();
    }
};

TEST_F(OrderLurVenster, AnOrderTypedWithATextLineAndARefusedUnitIsSaved)
{
    // the company's rates are read when the form opens
    Hoofddatamodule->RixBedrijfDatabase->Execute(
        QStringLiteral("UPDATE bdrksn SET BTWHoog = 19, BTWLaag = 9 WHERE Nummer = 1"));
    auto* f = open();
    f->NieuwBitBtn->click();
    // The number is given out when the order is started, not when it is saved.
    EXPECT_EQ(f->NummerEdit->text(), QStringLiteral("1"));
    typ(f->DebiteurEdit, QStringLiteral("1200"));
    QTest::keyClick(f->DebiteurEdit, Qt::Key_Tab);
    ASSERT_TRUE(f->RegelVenster->isEnabled());

    typ(cel(f, 1, "Bondatum"), QStringLiteral("02/06/2026"));
    typ(cel(f, 1, "Bonnr"), QStringLiteral("5001"));
    typ(cel(f, 1, "ArtikelNummer"), QStringLiteral("10"));
    // The description comes from the article and the unit from its LurArt row, both before the
    // cell is left.
    EXPECT_EQ(cel(f, 1, "ArtikelOmschrijving")->text(), QStringLiteral("Zand"));
    EXPECT_EQ(cel(f, 1, "Eenheid")->text(), QStringLiteral("m3"));
    typ(cel(f, 1, "Aantal"), QStringLiteral("2"));
    // an article sold per m3 takes no line in kilo
    {
        // The refusal comes on leaving the cell. The focus then stays there, so the wrong unit has
        // to be replaced before going on.
        rix::ui::TestResponder r;
        r.answer(Button::OK, QStringLiteral("U heeft geen juiste eenheid voor dit artikel"));
        typ(cel(f, 1, "Eenheid"), QStringLiteral("kilo"));
        QTest::keyClick(cel(f, 1, "Eenheid"), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), cel(f, 1, "Eenheid"));
    }
    typ(cel(f, 1, "Eenheid"), QStringLiteral("ton"));
    QTest::keyClick(cel(f, 1, "Eenheid"), Qt::Key_Tab);
    // 2 x 12.50 = 25.00. The unit is now ton, yet the article's factor 1.5 does not change the
    // total.
    EXPECT_EQ(f->TotaalLabel->text(), QStringLiteral("25,00"));

    // "T" in the receipt date of line 2: a text line under the article above; Delete undoes it
    typ(cel(f, 2, "Bondatum"), QStringLiteral("T"));
    EXPECT_EQ(f->Opslag().Regels().value(2).value("IsTekst").toString(), QStringLiteral("T"));
    // Turning the line into a text line moves the focus to its IsTekst cell, and that is where
    // Delete takes it back.
    EXPECT_EQ(QApplication::focusWidget(), cel(f, 2, "IsTekst"));
    QTest::keyClick(cel(f, 2, "IsTekst"), Qt::Key_Delete);
    EXPECT_TRUE(f->Opslag().Regels().value(2).value("IsTekst").toString().isEmpty());
    // the capital as a user types it, with Shift
    QTest::keyClick(cel(f, 2, "Bondatum"), Qt::Key_T, Qt::ShiftModifier);
    ASSERT_EQ(f->Opslag().Regels().value(2).value("IsTekst").toString(), QStringLiteral("T"));
    typ(cel(f, 2, "Tekst"), QStringLiteral("gestort op het werk"));

    f->OpslaanBitBtn->click();
    // A disabled save button shows that the form has left editing, so the save was accepted.
    EXPECT_FALSE(f->OpslaanBitBtn->isEnabled());
    EXPECT_EQ(f->StatusLabel->text(), QStringLiteral("Te factureren"));
    EXPECT_EQ(waarde("SELECT Status FROM fachfdLu WHERE Nummer = 1"), "2");
    // 25.00 plus 19% is 25.00 + 4.75 = 29.75, with the rate set before the form was opened.
    EXPECT_DOUBLE_EQ(db().SelectValue("SELECT DebetBedrag FROM fachfdLu").toDouble(), 29.75);
    EXPECT_EQ(waarde("SELECT Eenheid FROM facrglLu WHERE VolgNummer = 1"), "ton");
    EXPECT_EQ(waarde("SELECT Bonnr FROM facrglLu WHERE VolgNummer = 1"), "5001");
    EXPECT_EQ(db().SelectValue("SELECT Bondatum FROM facrglLu WHERE VolgNummer = 1").toDate(),
              QDate(2026, 6, 2));
    EXPECT_EQ(waarde("SELECT Tekst FROM facrglLu WHERE VolgNummer = 2"), "gestort op het werk");
    EXPECT_EQ(waarde("SELECT ArtikelNummer FROM facrglLu WHERE VolgNummer = 2"), "10");
    f->close();
}

TEST_F(OrderLurVenster, TheDebtorIsSearchedTheReceiptDateMaskedAndTheUnitChosenFromAList)
{
    seed->debiteur(1300, QStringLiteral("Oud BV"));
    // Makes 1300 inactive and 1200 active, so the search has exactly one debtor to offer.
    db().Execute("UPDATE AanvDebp SET Aktief = CASE WHEN DebiteurNummer = 1200 THEN 'J' ELSE 'N' "
                 "END");
    auto* f = open();
    f->NieuwBitBtn->click();
    {
        // only active debtors are offered
        rix::ui::TestResponder r;
        // Stands in for the user inside the modal search and has to be set before F2, since the
        // key press returns only after the dialog has ended. The click takes the offered debtor,
        // and its result is handed back to the form.
        r.onModal("FormZoekenAlg", [](QDialog* d) {
            auto* z = static_cast<TFormZoekenAlg*>(d);
            EXPECT_EQ(z->windowTitle(), "Zoeken debiteur");
            EXPECT_EQ(z->QueryZoek->RecordCount(), 1);
            z->OpslaanBitBtn->click();
            return z->result();
        });
        QTest::keyClick(f->DebiteurEdit, Qt::Key_F2);
    }
    EXPECT_EQ(f->DebiteurEdit->text(), QStringLiteral("1200"));
    EXPECT_TRUE(f->DebiteurLabel->text().startsWith(QStringLiteral("Jansen BV")));
    ASSERT_TRUE(f->RegelVenster->isEnabled());

    // the receipt date takes digits into its mask; Ctrl+; puts today there
    auto* datum = qobject_cast<rix::ui::MaskEdit*>(cel(f, 1, "Bondatum"));
    ASSERT_TRUE(datum);
    EXPECT_EQ(datum->editMask(), QStringLiteral("!99/99/9999;1; "));
    // Eight digits without separators are enough and the day comes first: 02062026 is 2 June 2026.
    typ(datum, QStringLiteral("02062026"));
    EXPECT_EQ(f->Opslag().Regels().value(1).value("Bondatum").toDate(), QDate(2026, 6, 2));
    typ(cel(f, 1, "ArtikelNummer"), QStringLiteral("10"));
    typ(cel(f, 2, "Bondatum"), QString());
    QTest::keyClick(cel(f, 2, "Bondatum"), Qt::Key_Semicolon, Qt::ControlModifier);
    EXPECT_EQ(f->Opslag().Regels().value(2).value("Bondatum").toDate(), vandaag);
    // The fixture's today is 15 June 2026; the cell shows it with dashes although the mask is
    // written with slashes.
    EXPECT_EQ(qobject_cast<rix::ui::MaskEdit*>(cel(f, 2, "Bondatum"))->text(),
              QStringLiteral("15-06-2026"));

    // the unit: a letter picks the item, F4 opens the list, nothing else is typed
    QLineEdit* eenheid = cel(f, 1, "Eenheid");
    EXPECT_EQ(eenheid->text(), QStringLiteral("m3"));
    // One letter selects the whole item "stuks"; the cell holds a choice from the list, not free
    // text.
    typ(eenheid, QStringLiteral("s"));
    EXPECT_EQ(eenheid->text(), QStringLiteral("stuks"));
    // These letters start no unit and Backspace erases nothing, so the store keeps "stuks".
    QTest::keyClicks(eenheid, QStringLiteral("xyz"));
    QTest::keyClick(eenheid, Qt::Key_Backspace);
    EXPECT_EQ(f->Opslag().Regels().value(1).value("Eenheid").toString(), QStringLiteral("stuks"));
    QTest::keyClick(eenheid, Qt::Key_F4);
    // The list belongs to the cell's completer, which is found as a child object of the editor.
    auto* lijst = eenheid->findChild<QCompleter*>();
    ASSERT_TRUE(lijst && lijst->popup()->isVisible());
    EXPECT_EQ(lijst->completionCount(), 5);
    QAbstractItemView* popup = lijst->popup();
    const QModelIndex ton = popup->model()->index(0, 0);
    EXPECT_EQ(ton.data().toString(), QStringLiteral("ton"));
    popup->setCurrentIndex(ton);
    // The key goes to the popup, which has the keyboard while it is open. The choice must then
    // reach both the cell and the store.
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(eenheid->text(), QStringLiteral("ton"));
    EXPECT_EQ(f->Opslag().Regels().value(1).value("Eenheid").toString(), QStringLiteral("ton"));
    f->AnnulerenBitBtn->click();
    f->close();
}

// The order window's own steps on this window: "&Wijzigen" starts at the first line's receipt
// date and a changed quantity is saved; an order invoiced meanwhile is refused with its text for
// a change and for a delete, and stays.
TEST_F(OrderLurVenster, ChangeAndDeleteOfAnOrderInvoicedMeanwhileAreRefused)
{
    auto* f = open();
    f->NieuwBitBtn->click();
    typ(f->DebiteurEdit, QStringLiteral("1200"));
    QTest::keyClick(f->DebiteurEdit, Qt::Key_Tab);
    typ(cel(f, 1, "Bondatum"), QStringLiteral("02/06/2026"));
    typ(cel(f, 1, "ArtikelNummer"), QStringLiteral("10"));
    typ(cel(f, 1, "Aantal"), QStringLiteral("2"));
    QTest::keyClick(cel(f, 1, "Aantal"), Qt::Key_Tab);
    f->OpslaanBitBtn->click();
    // The change below needs a saved order that is not yet invoiced, so the test ends here if the
    // status is not 2.
    ASSERT_EQ(waarde("SELECT Status FROM fachfdLu WHERE Nummer = 1"), "2");

    f->WijzigenBitBtn->click();
    EXPECT_EQ(QApplication::focusWidget(), cel(f, 1, "Bondatum"));
    typ(cel(f, 1, "Aantal"), QStringLiteral("3"));
    QTest::keyClick(cel(f, 1, "Aantal"), Qt::Key_Tab);
    // 3 x 12.50 = 37.50, worked out again when the quantity cell is left.
    EXPECT_EQ(f->TotaalLabel->text(), QStringLiteral("37,50"));
    f->OpslaanBitBtn->click();
    EXPECT_FALSE(f->OpslaanBitBtn->isEnabled());
    EXPECT_DOUBLE_EQ(
        db().SelectValue("SELECT Aantal FROM facrglLu WHERE VolgNummer = 1").toDouble(), 3);

    // Written straight to the table, behind the back of the open form. What the form shows is now
    // out of date, so both refusals depend on reading the order again.
    db().Execute(QStringLiteral("UPDATE fachfdLu SET Status = 3 WHERE Nummer = 1"));
    const QString gefactureerd = QStringLiteral("Order 1 is intussen gefactureerd.");
    {
        rix::ui::TestResponder r;
        r.answer(Button::OK, gefactureerd);
        f->WijzigenBitBtn->click();
        EXPECT_FALSE(f->OpslaanBitBtn->isEnabled());
        // Added after the first click: the delete asks for confirmation first and gives the
        // refusal only after the Yes.
        r.answer(Button::Yes, QStringLiteral("wilt verwijderen")).answer(Button::OK, gefactureerd);
        f->VerwijderenBitBtn->click();
    }
    // The confirmed delete removed neither the line nor the header.
    EXPECT_EQ(waarde("SELECT COUNT(*) AS n FROM facrglLu WHERE Nummer = 1"), "1");
    EXPECT_EQ(waarde("SELECT Status FROM fachfdLu WHERE Nummer = 1"), "3");
    f->close();
}

// The other workstation: holds order 7 for a change until told to stop.
TEST(OrderLurVensterKind, HoudtOrderVast)
{
    // Skips in a normal run; only the process started by the lock test has this variable.
    if (!qEnvironmentVariableIsSet("RIX_LURORD_KIND"))
        GTEST_SKIP();
    rix::data::registerTables();
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    rix::clients::stock::registerTables();
    rix::db::Database db;
    db.SetPath(qEnvironmentVariable("RIX_LURORD_KIND"));
    db.Open();
    // The rates 21 and 9 have no effect on the test, because this process holds the order and
    // never saves it.
    rix::clients::stock::LurvaneOrderOpslag opslag(db, 21, 9);
    ASSERT_TRUE(opslag.Lees(7));
    opslag.BeginWijzigen();
    const QString klaar = qEnvironmentVariable("RIX_LURORD_KLAAR");
    // The file is created only after BeginWijzigen, so its existence tells the other process that
    // the order is held.
    QFile(klaar).open(QIODevice::WriteOnly);
    // Looks for the stop file every 100 ms for at most a minute, so the process cannot stay behind
    // for good.
    for (int i = 0; i < 600 && !QFile::exists(klaar + QStringLiteral(".stop")); ++i)
        QThread::msleep(100);
}

TEST_F(OrderLurVenster, AnOrderAnotherWorkstationChangesIsLocked)
{
    seed->lurvaneOrder(7, 1200, {{"Status", 2}}).regel(10, 2, 12.50);
    rix::test::TempFolder tijdelijk;
    const QString klaar = tijdelijk.file(QStringLiteral("klaar"));
    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both processes work on the same database file, which is what makes the lock visible to the
    // form here.
    env.insert("RIX_LURORD_KIND", db().Path());
    env.insert("RIX_LURORD_KLAAR", klaar);
    kind.setProcessEnvironment(env);
    kind.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=OrderLurVensterKind.*"});
    for (int i = 0; i < 600 && !QFile::exists(klaar); ++i)
        QThread::msleep(100);
    // Without the marker the order may not be held and the checks below would mean nothing; the
    // child's error output tells why.
    ASSERT_TRUE(QFile::exists(klaar)) << kind.readAllStandardError().toStdString();

    auto* f = open();
    EXPECT_EQ(f->NummerEdit->text(), QStringLiteral("7"));
    {
        rix::ui::TestResponder r;
        // The change gives one message, the delete two: its question and then the refusal.
        r.answer(Button::OK, QStringLiteral("Scherm is in gebruik door: "))
            .answer(Button::Yes, QStringLiteral("Weet u zeker dat u deze order wilt verwijderen?"))
            .answer(Button::OK, QStringLiteral("Scherm is in gebruik door: "));
        f->WijzigenBitBtn->click();
        EXPECT_FALSE(f->OpslaanBitBtn->isEnabled());
        f->VerwijderenBitBtn->click();
    }
    // Header and line are both still there after the confirmed delete.
    EXPECT_EQ(seed->aantal("fachfdLu"), 1);
    EXPECT_EQ(seed->aantal("facrglLu"), 1);

    // Releases the child before waiting for it; its exit code then includes its own checks.
    QFile(klaar + QStringLiteral(".stop")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(kind.waitForFinished(60000));
    EXPECT_EQ(kind.exitCode(), 0) << kind.readAllStandardError().toStdString();
    f->close();
}

} // namespace

// F2 on an empty debtor number opens the debtor search and nothing more, also when the search
// is left without a choice.
TEST_F(OrderLurVenster, TheDebtorSearchOnAnEmptyNumberOnlySearches)
{
    auto* f = open();
    f->NieuwBitBtn->click();
    rix::ui::TestResponder responder;
    responder.onModal(QStringLiteral("FormZoekenAlg"), [](QDialog* d) {
        // the search takes the focus, as on a screen
        d->show();
        // Making the dialog active takes the focus from the empty debtor field. Leaving that field
        // must not raise a message about the number.
        QApplication::setActiveWindow(d);
        return int(QDialog::Rejected);
    });
    QTest::keyClick(f->DebiteurEdit, Qt::Key_F2);
    // No message at all may have appeared, although the search ended without a choice.
    EXPECT_TRUE(responder.texts().isEmpty());
    // The dialog was made active by hand, so the form is made active again before it is closed.
    QApplication::setActiveWindow(f);
    f->close();
    rix::ui::flushDeletes();
}
