// The order entry driven through its components: an order typed over two line windows and
// saved per delivery condition, and the line window's keys.
#include "clients/layouts/layouts.h"
#include "data/globals.h"
#include "dialogs/screenregistry.h"
#include "fixture.h"
#include "invoicing/faktuurtellers.h"
#include "invoicing/ondord2.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/ui/orderregelvenster.h"
#include "support/printcapture.h"
#include "support/testresponder.h"
#include "support/typen.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using rix::test::typ;
using rix::ui::Button;

namespace
{

// Works the order entry as a clerk does: the helpers open the form, type into it and send its
// keys, and the tests read back the widgets, the messages and the saved rows. The form takes its
// variant from process-wide globals, so a test runs between saving and restoring them. Debtor 1200
// and articles 10 and 13 are there for every test; a test that needs more seeds it before it opens
// the form.
class OrderVensterTest : public FactureringTest
{
protected:
    void SetUp() override
    {
        FactureringTest::SetUp();
        // A skip inside the base SetUp returns only from that function, so it has to be asked for
        // before the database is used.
        if (IsSkipped())
            return;
        // Both globals outlive the test, so their values are kept for TearDown before they are
        // overwritten.
        variant = VariantKode;
        variant259 = VariantKode259;
        VariantKode = QStringLiteral("2");
        VariantKode259 = true;
        seed->debiteur(1200, QStringLiteral("Jansen BV"), {{"Woonplaats", "Ede"}})
            .artikel(10, QStringLiteral("Kratje bier"), 12.50)
            .artikel(13, QStringLiteral("Chips"), 1.25);
        // With 'J' an order under variant "2" and condition 1 stays at Status 1 until the slip
        // question is answered; with 'N' or an empty value it would go to Status 2 without a
        // question. The statement has no WHERE, but a debtor seeded later is not touched by it.
        db().Execute(QStringLiteral("UPDATE AanvDebp SET Pakbon = 'J'"));
    }
    void TearDown() override
    {
        VariantKode = variant;
        VariantKode259 = variant259;
        FactureringTest::TearDown();
    }
    // The form deletes itself on close, so a test ends with close() and holds no owner for it. It
    // is made the active window because hasFocus() is true only inside the active window, and many
    // checks are about the focus.
    TOnderhoudOrdersForm2* open()
    {
        auto* f = new TOnderhoudOrdersForm2;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    QLineEdit* cel(TOnderhoudOrdersForm2* f, int rij, const char* veld)
    {
        return f->RegelVenster->Edit(rij, QString::fromLatin1(veld));
    }
    // Types an article and its quantity on a row and goes on with Enter, as a clerk does.
    void regel(TOnderhoudOrdersForm2* f, int rij, const QString& artikel, const QString& aantal)
    {
        typ(cel(f, rij, "ArtikelNummer"), artikel);
        QTest::keyClick(cel(f, rij, "ArtikelNummer"), Qt::Key_Return);
        // ASSERT returns from this helper only, so the calling test goes on after a failure here.
        // Without the focus in the quantity, the keys below would not follow the path a clerk
        // takes.
        ASSERT_TRUE(cel(f, rij, "Aantal")->hasFocus());
        typ(cel(f, rij, "Aantal"), aantal);
        QTest::keyClick(cel(f, rij, "Aantal"), Qt::Key_Return);
    }
    // Tab leaves the debtor field, and leaving it is what runs the debtor check and opens the
    // lines; a number that is only typed would not do.
    TOnderhoudOrdersForm2* nieuweOrder(const QString& debiteur = QStringLiteral("1200"))
    {
        auto* f = open();
        f->NieuwBitBtn->click();
        typ(f->DebiteurEdit, debiteur);
        QTest::keyClick(f->DebiteurEdit, Qt::Key_Tab);
        return f;
    }
    QString regels()
    {
        QStringList l;
        rix::db::Statement s(db(),
                             QStringLiteral("SELECT VolgNummer, ArtikelNummer, Aantal, ValutaPrijs "
                                            "FROM factrgl ORDER BY Nummer, VolgNummer"));
        for (s.exec(); s.next();)
            l << QStringLiteral("%1:%2x%3@%4")
                     .arg(s.value(0).toInt())
                     .arg(s.value(1).toInt())
                     .arg(s.value(2).toDouble())
                     .arg(s.value(3).toDouble());
        return l.join(u' ');
    }
    QString variant;
    bool variant259 = false;
};

} // namespace

TEST_F(OrderVensterTest, AnOrderTypedOverTwoWindowsIsSavedAndItsSlipPrinted)
{
    rix::test::PrintCapture prints;
    rix::ui::TestResponder responder;
    // The capture and the responder exist before the form, so that what it prints or asks is
    // collected from the start.
    auto* f = nieuweOrder();
    EXPECT_EQ(f->NummerEdit->text(), "1");
    ASSERT_TRUE(f->RegelVenster->isEnabled());
    EXPECT_TRUE(f->DebiteurPanel->isVisibleTo(f));

    // 4 x 1,25 gives the 5,00 of the total below. Enter in the quantity also moves on to the
    // article of the next row.
    regel(f, 1, QStringLiteral("13"), QStringLiteral("4"));
    EXPECT_TRUE(cel(f, 2, "ArtikelNummer")->hasFocus());
    EXPECT_EQ(cel(f, 1, "ArtikelOmschrijving")->text(), "Chips");
    EXPECT_EQ(cel(f, 1, "ValutaPrijs")->text(), "1,25");
    EXPECT_EQ(f->TotaalLabel->text(), "5,00");

    QTest::keyClick(cel(f, 2, "ArtikelNummer"), Qt::Key_PageDown);
    EXPECT_EQ(f->RegelVenster->BovensteRegel(), 13);
    EXPECT_TRUE(cel(f, 2, "ArtikelNummer")->hasFocus());
    regel(f, 1, QStringLiteral("10"), QStringLiteral("2"));
    EXPECT_EQ(f->RegelnummerLabel->text(), "14");

    // The question comes up inside click(), so its answer has to be ready before the button is
    // pressed.
    responder.answer(Button::Yes, QStringLiteral("Wilt u nu de pakbon afdrukken?"));
    f->OpslaanBitBtn->click();
    EXPECT_EQ(regels(), "1:13x4@1.25 2:10x2@12.5");
    ASSERT_EQ(prints.jobs().size(), 1);
    // Printing the slip is what takes the order to Status 2; the next test shows that it stays at
    // 1 when the question is answered with No.
    EXPECT_EQ(
        db().SelectValue(QStringLiteral("SELECT Status FROM facthfd WHERE Nummer = 1")).toInt(), 2);
    EXPECT_EQ(f->StatusLabel->text(), "Pakbon afgedrukt");
    EXPECT_FALSE(f->OpslaanBitBtn->isEnabled());
    f->close();
}

TEST_F(OrderVensterTest, TheSaveFollowsTheDeliveryConditionAndTheVariant)
{
    // One order per case. The button in antwoord goes to the first expected message, later ones
    // get OK; with an empty meldingen it is not used.
    struct Case {
        const char* naam;
        const char* variant;
        int conditie;
        int levering; // days from today
        Button antwoord;
        int status;
        QStringList meldingen;
    };
    // The first two cases reach the slip question and stay at Status 1: one by No, the other
    // because Yes finds a delivery date of tomorrow and prints nothing. Variant "8" and condition
    // 9 go to Status 2 without asking. None of the four prints a slip.
    const Case cases[] = {
        {"nee: geen pakbon", "2", 1, 0, Button::No, 1, {"Wilt u nu de pakbon afdrukken?"}},
        {"morgen: niets geselecteerd",
         "2",
         2,
         1,
         Button::Yes,
         1,
         {"Wilt u nu de pakbon afdrukken?",
          "Er is geen pakbon afgedrukt: de leverdatum van deze order is niet vandaag."}},
        {"variant 8", "8", 1, 0, Button::OK, 2, {}},
        {"geen pakbon", "3", 9, 0, Button::OK, 2, {}},
    };
    // Runs along with the order numbers: each pass makes one order and the earlier ones stay in
    // the table, so pass 3 reads order 3.
    int nummer = 0;
    for (const Case& c : cases) {
        // New for each case, so that jobs and messages of an earlier case do not count in this
        // one.
        rix::test::PrintCapture prints;
        rix::ui::TestResponder responder;
        // Set before the form opens, so that the whole order is entered under the variant of the
        // case. TearDown restores the value from before the test.
        VariantKode = QString::fromLatin1(c.variant);
        for (qsizetype i = 0; i < c.meldingen.size(); ++i)
            responder.answer(i == 0 ? c.antwoord : Button::OK, c.meldingen[i]);
        auto* f = nieuweOrder();
        ++nummer;
        f->AfleverconditiesComboBox->setFocus();
        // The condition code is the item's data, not its position, so the index has to be looked
        // up.
        f->AfleverconditiesComboBox->setCurrentIndex(
            f->AfleverconditiesComboBox->findData(c.conditie));
        // Qt sends activated() only for a choice by the user, not for setCurrentIndex(), so the
        // test sends it itself.
        emit f->AfleverconditiesComboBox->activated(f->AfleverconditiesComboBox->currentIndex());
        f->LeverdatumEdit->setFocus();
        f->LeverdatumEdit->setDate(vandaag.addDays(c.levering));
        regel(f, 1, QStringLiteral("10"), QStringLiteral("1"));
        f->OpslaanBitBtn->click();
        EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT Status FROM facthfd WHERE Nummer = ?"),
                                   {nummer})
                      .toInt(),
                  c.status)
            << c.naam;
        EXPECT_TRUE(prints.jobs().isEmpty()) << c.naam;
        // Compares the whole list, so a message too many fails as well as one that did not come,
        // or one out of order.
        EXPECT_EQ(responder.texts(), c.meldingen) << c.naam;
        f->close();
        // close() only schedules the delete. Carrying it out now keeps the form of this case from
        // living on beside the next one.
        rix::ui::flushDeletes();
    }
}

TEST_F(OrderVensterTest, TheWindowsKeysTextLinesAndMoves)
{
    rix::ui::TestResponder responder;
    auto* f = nieuweOrder();
    // Down on the twelfth row moves the window one line
    cel(f, 12, "ArtikelNummer")->setFocus();
    QTest::keyClick(cel(f, 12, "ArtikelNummer"), Qt::Key_Down);
    EXPECT_EQ(f->RegelVenster->BovensteRegel(), 2);
    EXPECT_TRUE(cel(f, 12, "ArtikelNummer")->hasFocus());
    QTest::keyClick(cel(f, 12, "ArtikelNummer"), Qt::Key_PageUp);
    EXPECT_EQ(f->RegelVenster->BovensteRegel(), 1);
    f->RegelVenster->ZetBovensteRegel(240);
    f->Omlaag12Btn->click();
    EXPECT_EQ(f->RegelVenster->BovensteRegel(), 243);
    f->EersteRegelBtn->click();
    EXPECT_EQ(f->RegelVenster->BovensteRegel(), 1);

    // The "t" needs this article line above it; on the first line of an order it would be refused.
    regel(f, 1, QStringLiteral("13"), QStringLiteral("1"));
    // "t" below an article line: a text line, the kind letter shown
    typ(cel(f, 2, "ArtikelNummer"), QStringLiteral("t"));
    // The row changes editors: the article number makes way for the kind letter, which takes the
    // focus and shows the typed "t" as a capital.
    EXPECT_TRUE(cel(f, 2, "IsTekst")->isVisibleTo(f));
    EXPECT_FALSE(cel(f, 2, "ArtikelNummer")->isVisibleTo(f));
    EXPECT_EQ(cel(f, 2, "IsTekst")->text(), "T");
    EXPECT_TRUE(cel(f, 2, "IsTekst")->hasFocus());
    typ(cel(f, 2, "Tekst"), QStringLiteral("Graag achterom"));
    // Delete in the kind letter: an article line again
    cel(f, 2, "IsTekst")->setFocus();
    QTest::keyClick(cel(f, 2, "IsTekst"), Qt::Key_Delete);
    // The change of editors is undone, and the focus goes along to the article number so that
    // typing can go on there.
    EXPECT_TRUE(cel(f, 2, "ArtikelNummer")->isVisibleTo(f));
    EXPECT_TRUE(cel(f, 2, "ArtikelNummer")->hasFocus());

    // an unknown article keeps the focus
    responder.answer(Button::OK, QStringLiteral("niet bestaand artikel"));
    // Only articles 10 and 13 exist in this test, so leaving the field with 77 gives the message
    // and Tab does not get away.
    typ(cel(f, 3, "ArtikelNummer"), QStringLiteral("77"));
    QTest::keyClick(cel(f, 3, "ArtikelNummer"), Qt::Key_Tab);
    EXPECT_TRUE(cel(f, 3, "ArtikelNummer")->hasFocus());
    // Article 77 is still in row 3 when the order is cancelled. Messages from here on get OK and
    // are not part of what is tested.
    responder.answerAlways(Button::OK);
    f->AnnulerenBitBtn->click();
    // A new order that is cancelled leaves no header behind.
    EXPECT_EQ(seed->aantal("facthfd"), 0);
    f->close();
}

// A cash order is invoiced by the standard run at once (under variant "2" the collective run,
// as start-up registers it), with the debtor's copies of that invoice: each copy says "KOPIE
// FAKTUUR" with the run's number, and the order is in the history. "&Nee" to the posting or a
// delivery after today leave it at Status 2 without copies.
TEST_F(OrderVensterTest, ACashOrderIsInvoicedAtOnceWithCopiesOfItsOwnInvoice)
{
    rix::dialogs::ScreenRegistry schermen;
    rix::clients::layouts::registerScreens(schermen);
    // The registration belongs to the process, not to this test. The guard puts an empty run back
    // under "2" however the test ends, also when an ASSERT returns early, so that a later test
    // does not start invoicing on a cash order.
    const auto weg =
        qScopeGuard([] { rix::invoicing::RegistreerFactuurRun(QStringLiteral("2"), {}); });
    seed->artikel(20, QStringLiteral("Appels"), 2.50,
                  {{"GBRKode", "8000"}, {"OmzetRek", "8000"}, {"BTWKode", "H"}});
    db().Execute(QStringLiteral("UPDATE Debprs SET \"BTW-plichtig\" = 'J'"));
    // Two copies beside the invoice itself make the three print jobs of the case "ja".
    db().Execute(QStringLiteral("UPDATE AanvDebp SET AantalKopieFacturen = 2"));
    // The next invoice posted gets 1001, and a counter still at 1000 shows that nothing was
    // posted.
    db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 1000"));
    // Another debtor's invoice under the counter's old number: a copy must never show it.
    seed->debiteur(1300, QStringLiteral("Pietersen BV"));
    // Order number 90 stays clear of the orders 1 to 3 made below, so the history check by order
    // number cannot meet this row.
    seed->rij(QStringLiteral("HFacthfd"), {{"Nummer", 90},
                                           {"DebiteurNummer", 1300},
                                           {"DebiteurNaam", "Pietersen BV"},
                                           {"Status", 3},
                                           {"FactuurNummer", 1000}});
    seed->dagboek(7, QStringLiteral("Verkoopboek"), rix::test::DagboekSoort::Verkoop);
    // The ledger settings are written through the database object of the data module, not through
    // db().
    Hoofddatamodule->RixBedrijfDatabase->Execute(
        QStringLiteral("UPDATE bdrksn SET BTWHoog = 21, BTWLaag = 9, RekeningDebiteur = '1300', "
                       "RekeningKoersVerschil = '8900', GBNummerBTWHoog = 1600, GBNummerBTWLaag = "
                       "1610 WHERE Nummer = 1"));
    // The answers are given in the order in which the messages come. laatsteFactuur is the counter
    // expected afterwards, and also decides below whether the order is looked up among the open
    // orders or in the history.
    struct Case {
        const char* naam;
        int levering;
        QList<std::pair<Button, QString>> antwoorden;
        int afdrukken;
        qint64 laatsteFactuur;
    };
    // The cases share one database, so "ja" has to be last: it raises the counter to 1001, and the
    // others expect 1000. "nee" still prints one invoice, because the posting is asked about after
    // the printing. Its order stays behind at Status 2, yet "ja" gives only three jobs: the run
    // takes the new order alone.
    const Case cases[] = {
        {"nee",
         0,
         {{Button::No, "Wilt u doorboeken?"}, {Button::OK, "De facturen zijn NIET verwerkt."}},
         1,
         1000},
        // delivered after today: the run says why it invoices nothing, and asks nothing
        {"morgen geleverd",
         1,
         {{Button::OK, "De order is niet gefactureerd: de leverdatum ligt na vandaag."}},
         0,
         1000},
        {"ja", 0, {{Button::Yes, "Wilt u doorboeken?"}}, 3, 1001},
    };
    int nummer = 0;
    for (const Case& c : cases) {
        rix::test::PrintCapture prints;
        rix::ui::TestResponder responder;
        for (const auto& [knop, tekst] : c.antwoorden)
            responder.answer(knop, tekst);
        auto* f = nieuweOrder();
        ++nummer;
        // Condition 8 makes it a cash order, the one condition whose save goes on to an invoice at
        // once.
        f->AfleverconditiesComboBox->setCurrentIndex(f->AfleverconditiesComboBox->findData(8));
        emit f->AfleverconditiesComboBox->activated(f->AfleverconditiesComboBox->currentIndex());
        f->LeverdatumEdit->setFocus();
        f->LeverdatumEdit->setDate(vandaag.addDays(c.levering));
        regel(f, 1, QStringLiteral("20"), QStringLiteral("4"));
        f->OpslaanBitBtn->click();
        EXPECT_EQ(responder.texts().size(), c.antwoorden.size()) << c.naam;
        EXPECT_EQ(prints.jobs().size(), c.afdrukken) << c.naam;
        EXPECT_EQ(rix::invoicing::FaktuurTellers::Lees(db()).laatsteFactuurNummer, c.laatsteFactuur)
            << c.naam;
        // Not posted: the order is still among the open orders. This branch closes the form
        // itself, because continue passes over the close at the end of the loop.
        if (c.laatsteFactuur == 1000) {
            EXPECT_EQ(
                db().SelectValue(QStringLiteral("SELECT Status FROM facthfd WHERE Nummer = ?"),
                                 {nummer})
                    .toInt(),
                2)
                << c.naam;
            f->close();
            rix::ui::flushDeletes();
            continue;
        }
        // Invoiced, then moved into the history with its number.
        EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT COUNT(*) FROM facthfd WHERE Nummer = ?"),
                                   {nummer})
                      .toInt(),
                  0);
        EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT FactuurNummer FROM HFacthfd WHERE "
                                                  "Nummer = ? AND Status = 3"),
                                   {nummer})
                      .toLongLong(),
                  1001);
        // The jobs are indexed below, so a wrong number of them has to end the test here.
        ASSERT_EQ(prints.jobs().size(), 3);
        EXPECT_EQ(teksten(prints.jobs()[0].document, "QRLabel33"), QStringList{"FAKTUUR"});
        // Job 0 is the invoice, jobs 1 and 2 are the copies. Both must show 1001 and debtor 1200;
        // a copy looked up under the old counter would show 1000 and the other debtor.
        for (int i = 1; i <= 2; ++i) {
            const rix::report::PageDocument& kopie = prints.jobs()[i].document;
            EXPECT_EQ(teksten(kopie, "QRLabel33"), QStringList{"KOPIE FAKTUUR"}) << i;
            EXPECT_EQ(teksten(kopie, "FactuurNummerQRDBText"), QStringList{": 1001"}) << i;
            // value(0) gives an empty string for an empty list, so a page without the name fails
            // the check instead of reading outside the list.
            EXPECT_EQ(teksten(kopie, "DebiteurNaamQRDBText").value(0), QStringLiteral("Jansen BV"))
                << i;
        }
        f->close();
        rix::ui::flushDeletes();
    }
}

// The header navigation goes through the orders still to invoice: an invoiced order (Status 3
// and up) is passed over, and "|<", "<", ">", ">|" stop at the ends.
TEST_F(OrderVensterTest, TheNavigationPassesOverInvoicedOrders)
{
    // Only orders 1 and 3 are open. Order 2 lies between them and order 4 after them, so both
    // passing over and stopping before the end are tested.
    seed->order(1, 1200, {{"Status", 1}});
    seed->order(2, 1200, {{"Status", 3}});
    seed->order(3, 1200, {{"Status", 2}});
    seed->order(4, 1200, {{"Status", 4}});
    rix::ui::TestResponder responder;
    auto* f = open();
    EXPECT_EQ(f->NummerEdit->text(), QStringLiteral("3")) << "opens on the last open order";
    // Each step starts where the one before it ended: from 3 back over 2 to 1, again and still 1,
    // forward to 3, again and still 3 because 4 is invoiced, then to the first and the last. The
    // array holds the form's own buttons, so it can only be filled once the form is open.
    const struct {
        QPushButton* knop;
        const char* nummer;
    } stappen[] = {{f->VorigeOrderBtn, "1"},   {f->VorigeOrderBtn, "1"}, {f->VolgendeOrderBtn, "3"},
                   {f->VolgendeOrderBtn, "3"}, {f->EersteOrderBtn, "1"}, {f->LaatsteOrderBtn, "3"}};
    int stap = 0;
    for (const auto& s : stappen) {
        s.knop->click();
        EXPECT_EQ(f->NummerEdit->text(), QLatin1String(s.nummer))
            << "step " << ++stap << ": " << s.knop->objectName().toStdString();
    }
    f->close();
}

// F2 and "..." on an empty debtor number open the debtor search and nothing more; a search left
// without a choice asks nothing either. A number typed wrong is still refused on leaving.
TEST_F(OrderVensterTest, TheDebtorSearchOnAnEmptyNumberOnlySearches)
{
    auto* f = open();
    f->NieuwBitBtn->click();
    ASSERT_TRUE(f->DebiteurEdit->hasFocus());
    // First F2, then the button, both on the same new order with its debtor number still empty.
    for (const bool knop : {false, true}) {
        rix::ui::TestResponder responder;
        // Stands in for the search dialog. Making it the active window takes the focus from the
        // debtor field, the moment at which a check on leaving could speak up, and Rejected is a
        // search without a choice.
        responder.onModal(QStringLiteral("FormZoekenAlg"), [](QDialog* d) {
            // the search takes the focus, as on a screen
            d->show();
            QApplication::setActiveWindow(d);
            return int(QDialog::Rejected);
        });
        if (knop)
            f->DebiteurZoekBitBtn->click();
        else
            QTest::keyClick(f->DebiteurEdit, Qt::Key_F2);
        EXPECT_TRUE(responder.texts().isEmpty()) << (knop ? "..." : "F2");
        // The form has to be active again before the next pass, or its debtor field would not have
        // the focus.
        QApplication::setActiveWindow(f);
    }
    {
        rix::ui::TestResponder responder;
        responder.answer(Button::OK, QStringLiteral("U heeft een niet bestaande debiteur"));
        // Debtor 99 does not exist, so leaving the field by Tab does give the refusal that the
        // searches above must not give.
        typ(f->DebiteurEdit, QStringLiteral("99"));
        QTest::keyClick(f->DebiteurEdit, Qt::Key_Tab);
    }
    f->close();
}

// The price rule through the window: a running promotion decides before the debtor's agreement,
// for a debtor without discount too; once it ended the agreement's price.
TEST_F(OrderVensterTest, ARunningPromotionGoesBeforeTheDebtorsAgreement)
{
    rix::ui::TestResponder responder;
    // Runs from yesterday to tomorrow at 9,95. With 11,00 from the agreement and 12,50 from the
    // article itself, the price on the line tells which rule decided.
    db().Execute(QStringLiteral("UPDATE AanvArt SET AktieVan = ?, AktieTot = ?, AktiePrijs = 9.95, "
                                "Korting = 'J' WHERE Kode = 10"),
                 {vandaag.addDays(-1), vandaag.addDays(1)});
    seed->prijsafspraak(1200, 10, {{"Prijs", 11.0}});
    auto* f = nieuweOrder();
    regel(f, 1, QStringLiteral("10"), QStringLiteral("2"));
    EXPECT_EQ(cel(f, 1, "ValutaPrijs")->text(), "9,95");
    // The end date itself no longer counts: a promotion with AktieTot today has ended today. The
    // new price is read from a second line, which is priced afresh.
    db().Execute(QStringLiteral("UPDATE AanvArt SET AktieTot = ? WHERE Kode = 10"), {vandaag});
    regel(f, 2, QStringLiteral("10"), QStringLiteral("1"));
    EXPECT_EQ(cel(f, 2, "ValutaPrijs")->text(), "11,00");
    responder.answerAlways(Button::OK);
    f->AnnulerenBitBtn->click();
    f->close();
}
