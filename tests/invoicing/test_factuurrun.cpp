// The invoice run as a service: select, number, print, ask, and apply all in one transaction
// or nothing; concepts and copies change nothing.
#include "data/globals.h"
#include "data/hoofddm.h"
#include "fixture.h"
#include "invoicing/afdfact.h"
#include "invoicing/afdfact_regels.h"
#include "invoicing/faktuurtellers.h"
#include "invoicing/orderstanden.h"
#include "invoicing/prtfact.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/statement.h"
#include "platform/sys/formats.h"
#include "platform/sys/paths.h"
#include "support/factuurrun.h"
#include "support/printcapture.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <cmath>
#include <gtest/gtest.h>

using namespace rix::invoicing;
using rix::db::F;
using rix::ui::Button;
using rix::ui::TestResponder;

namespace
{

// Runs something while the run asks "Wilt u doorboeken?" (another workstation at work), then
// answers the question.
class TussendoorResponder : public TestResponder
{
public:
    // Work to do once, just before the question is answered. Left empty, the class behaves as a
    // plain TestResponder.
    std::function<void()> tussendoor;
    Button message(const rix::ui::MessageRecord& m) override
    {
        if (tussendoor && m.text == QLatin1String("Wilt u doorboeken?")) {
            // The callback is moved out and cleared before it is called, because it may itself
            // start a run that asks the same question through this responder. If it were still
            // set, that inner question would call it again.
            auto f = std::move(tussendoor);
            tussendoor = nullptr;
            f();
        }
        // The answer is looked up after the callback has finished, so questions asked inside it
        // use up the queued answers first.
        return TestResponder::message(m);
    }
};

// Runs invoices against a small stored company and compares the state before and after. SetUp
// stores two debtors, one article and four orders, with the invoice counter at 1000; definitief()
// supplies valid parameters that a test then bends. The outcome is read through status() for the
// orders, teller() for the counter, rijen() for the posted rows and `prints` for the paper. Orders
// 1, 2 and 3 are due; order 4 is there to be left out.
class FactuurRunTest : public FactureringTest
{
protected:
    // The base SetUp has to come first: the seed and the database used below belong to that
    // fixture.
    void SetUp() override
    {
        FactureringTest::SetUp();
        // The form takes its variant from this global, so it is set before a test constructs one.
        VariantKode = QStringLiteral("1");
        seed->debiteur(1200, QStringLiteral("Jansen"), {{"BTW-plichtig", "J"}})
            .debiteur(1300, QStringLiteral("Pietersen"), {{"BTW-plichtig", "J"}})
            .artikelgroep(QStringLiteral("FRUIT"), QStringLiteral("Fruit"))
            .artikel(10, QStringLiteral("Appels"), 2.50,
                     {{"GBRKode", "8000"}, {"ArtikelGroepKode", "FRUIT"}, {"InkoopPrijs", 1.0}});
        // Indexed by debtor and order: 2 (1200), 3 (1200), 1 (1300).
        order(1, 1300, vandaag);
        // Delivery dates do not decide the numbering: order 3 is three days older than order 2,
        // yet is numbered after it.
        order(2, 1200, vandaag);
        order(3, 1200, vandaag.addDays(-3));
        order(4, 1200, vandaag.addDays(1)); // delivered after "Orders t/m"
        // The next invoice is therefore 1001. This changes an existing counter row; it does not
        // make one.
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 1000"));
    }
    // Stores an order ready for invoicing (status 2, which a run turns into 3) with one line: 4 x
    // 2,50 = 10,00, plus 21 % = 2,10, so 12,10 in all.
    void order(int nummer, int debnr, const QDate& aflever)
    {
        seed->order(nummer, debnr,
                    {{"Status", 2},
                     {"Afleverdatum", aflever},
                     {"TaalKode", "Ned"},
                     {"BTWHoog", 21.0},
                     {"BTWLaag", 9.0},
                     {"DebiteurNaam", QStringLiteral("Debiteur %1").arg(debnr)},
                     {"ValutaAfkorting", "EUR"}})
            .regel(10, 4, 2.50, {{"BTWKode", "H"}, {"ArtikelOmschrijving", "Appels"}});
    }
    // Parameters for a definitive run that succeeds as they stand. Tests copy them and change a
    // field or two, such as `extra` to narrow the selection to certain orders.
    FactuurRunParameters definitief()
    {
        auto p = rix::test::definitieveRun(vandaag);
        // Today as the last delivery date keeps order 4, due tomorrow, out of the run.
        p.ordersTm = vandaag;
        // With the accounts passed along, the run does not depend on the company register; a test
        // that wants the register's settings resets `bedrijf`.
        FactuurBedrijf b;
        b.woonplaats = QStringLiteral("Utrecht");
        b.rekeningDebiteur = QStringLiteral("1300");
        b.rekeningKoersVerschil = QStringLiteral("8900");
        b.gbBtwHoog = QStringLiteral("1600");
        b.gbBtwLaag = QStringLiteral("1610");
        p.bedrijf = b;
        return p;
    }
    // One text for all orders still in facthfd, each as order:status:invoice number. An order
    // without an invoice number reads as 0, and an order that was moved or deleted is simply
    // absent.
    QString status()
    {
        QStringList l;
        rix::db::Statement q(db(), QStringLiteral("SELECT Nummer, Status, FactuurNummer FROM "
                                                  "facthfd ORDER BY Nummer"));
        for (q.exec(); q.next();)
            l << QStringLiteral("%1:%2:%3")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toInt())
                     .arg(q.value(2).toLongLong());
        return l.join(u' ');
    }
    // Reads the stored counter on every call, so it shows what was committed and not what a run
    // had in mind.
    qint64 teller() { return FaktuurTellers::Lees(db()).laatsteFactuurNummer; }
    // Adds up the rows of the five tables that a run posts to. Zero proves that nothing was
    // posted; any other value does not tell where.
    int rijen()
    {
        return seed->aantal("DoorbDeb") + seed->aantal("DoorbGbr") + seed->aantal("OSDEBAR") +
               seed->aantal("OSDEBAG") + seed->aantal("zending");
    }
    // What status() gives right after SetUp. It holds just for tests that add no orders of their
    // own.
    const QString onaangeroerd = QStringLiteral("1:2:0 2:2:0 3:2:0 4:2:0");
    // Collects the print jobs of the whole test. They pile up, so a test that prints twice notes
    // the count in between.
    rix::test::PrintCapture prints;
};

} // namespace

TEST_F(FactuurRunTest, YesNumbersInIndexOrderAndAppliesEverything)
{
    TestResponder responder;
    responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
    const QList<qint64> nummers = FactuurRun(db(), definitief());
    EXPECT_EQ(nummers, (QList<qint64>{1001, 1002, 1003}));
    // Debtor 1200 comes first with orders 2 and 3, then debtor 1300 with order 1; order 4 stays as
    // it was.
    EXPECT_EQ(status(), QStringLiteral("1:3:1003 2:3:1001 3:3:1002 4:2:0"));
    EXPECT_EQ(teller(), 1003);
    // Debtor rows stay separate per invoice, unlike the ledger rows below, which are added
    // together.
    EXPECT_EQ(seed->aantal("DoorbDeb"), 3);
    // Three invoices of 10,00 + 2,10 VAT on one date: one row per account and side.
    EXPECT_EQ(*db().SelectMoney(QStringLiteral("SELECT Bedrag FROM DoorbGbr WHERE "
                                               "Rekeningnummer = '8000'")),
              rix::sys::Money::fromDouble(30));
    // Three times 12,10.
    EXPECT_EQ(*db().SelectMoney(QStringLiteral("SELECT Bedrag FROM DoorbGbr WHERE "
                                               "Rekeningnummer = '1300' AND Type = 'D'")),
              rix::sys::Money::fromDouble(36.30));
    EXPECT_EQ(*db().SelectMoney(QStringLiteral("SELECT SUM(MargeBedrag) AS m FROM OSDEBAR")),
              rix::sys::Money::fromDouble(18)); // 30 less 12 at 1,00
    // The whole run is one print job with a page per invoice, not a job for each invoice.
    ASSERT_EQ(prints.jobs().size(), 1);
    const auto& doc = prints.jobs()[0].document;
    ASSERT_EQ(doc.pages.size(), 3);
    EXPECT_EQ(teksten(doc, "FactuurNummerDBText"), (QStringList{"1001", "1002", "1003"}));
    EXPECT_EQ(teksten(doc, "TotaalBedrag"), (QStringList{"12,10", "12,10", "12,10"}));
    EXPECT_EQ(prints.jobs()[0].document.pages[0].byElement("ConceptLabel").size(), 0u);
}

// "&Nee", a failure at the last row and a definitive print that did not go out: nothing.
TEST_F(FactuurRunTest, NoAFailureOrAFailedPrintLeaveEverythingAsItWas)
{
    {
        // Each case has a responder in a block of its own, so an answer left over from one case
        // cannot serve the next.
        TestResponder responder;
        responder.answer(Button::No, QStringLiteral("Wilt u doorboeken?"))
            .answer(Button::OK, QStringLiteral("De facturen zijn NIET verwerkt."));
        EXPECT_TRUE(FactuurRun(db(), definitief()).isEmpty());
    }
    // The numbers 1001 to 1003 were already on the printed invoices, but the counter must still
    // say 1000.
    EXPECT_EQ(status(), onaangeroerd);
    EXPECT_EQ(teller(), 1000);
    EXPECT_EQ(rijen(), 0);
    {
        // The third invoice's debtor row exists already: the last row written fails.
        seed->rij("DoorbDeb", {{"Faktnr", 1003}, {"Debnr", 1300}});
        // Key violation: the run's third number, 1003, goes to debtor 1300, the very pair just
        // stored. The run must then undo the rows it wrote before that one.
        TestResponder responder;
        responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"))
            .answer(Button::OK, QStringLiteral("Key violation.\rDe facturen zijn NIET verwerkt."));
        EXPECT_TRUE(FactuurRun(db(), definitief()).isEmpty());
        // Removes the test's own row, so that rijen() can be compared with 0.
        db().Execute(QStringLiteral("DELETE FROM DoorbDeb"));
    }
    EXPECT_EQ(status(), onaangeroerd);
    EXPECT_EQ(teller(), 1000);
    EXPECT_EQ(rijen(), 0);
    {
        // A failed print is reported before the booking question, so no answer to that question is
        // queued.
        prints.failWith(rix::report::PrintResult::Failed);
        TestResponder responder;
        responder.answer(Button::OK, QStringLiteral("Afdrukken is mislukt."))
            .answer(Button::OK, QStringLiteral("De facturen zijn NIET verwerkt."));
        EXPECT_TRUE(FactuurRun(db(), definitief()).isEmpty());
    }
    EXPECT_EQ(status(), onaangeroerd);
    EXPECT_EQ(teller(), 1000);
}

// Another workstation invoices between this run's print and its "&Ja": its numbers stand, this
// run writes nothing and says so.
TEST_F(FactuurRunTest, ACounterMovedMeanwhileRefusesTheRun)
{
    rix::db::Database tweede;
    tweede.SetPath(db().Path());
    tweede.Open();
    TussendoorResponder responder;
    QList<qint64> vanDeAnder;
    // The other run is nested inside this run's question. Both started from counter 1000, so both
    // hold 1001 as their first number, and the inner one stores it first.
    responder.tussendoor = [&] {
        FactuurRunParameters p = definitief();
        // Limits the other run to order 3, so orders 1 and 2 show whether this run wrote anything.
        p.extra = F("Nummer") == 3;
        vanDeAnder = FactuurRun(tweede, p);
    };
    // The first Yes is used by the nested run and the second by the outer run, which then finds
    // the counter moved and reports it.
    responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"))
        .answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"))
        .answer(Button::OK, factuurnummersGebruiktTekst());
    EXPECT_TRUE(FactuurRun(db(), definitief()).isEmpty());
    EXPECT_EQ(vanDeAnder, QList<qint64>{1001});
    // Order 3 keeps the number given by the other run; no order carries a number of the refused
    // run.
    EXPECT_EQ(status(), QStringLiteral("1:2:0 2:2:0 3:3:1001 4:2:0"));
    EXPECT_EQ(teller(), 1001);
    // The single debtor row is the one of the nested run.
    EXPECT_EQ(seed->aantal("DoorbDeb"), 1);
}

// Another workstation changes, invoices or deletes an order between this run's print and its
// "&Ja": the run names the order, says nothing was processed and writes nothing.
TEST_F(FactuurRunTest, AnOrderChangedMeanwhileRefusesTheRun)
{
    struct Geval {
        const char* naam;
        const char* sql;
        qint64 order; // the first of the run's orders (2, 3, 1) not stored as read
    };
    // The cases touch a line, a header, the invoicing state and the existence of an order, so a
    // check that looks at just one table or only at the status would miss some of them.
    const Geval gevallen[] = {
        {"line changed", "UPDATE factrgl SET Aantal = 32 WHERE Nummer = 2", 2},
        {"header changed", "UPDATE facthfd SET DebiteurNaam = 'Anders' WHERE Nummer = 1", 1},
        {"invoiced", "UPDATE facthfd SET Status = 3, FactuurNummer = 999 WHERE Nummer = 3", 3},
        {"deleted", "DELETE FROM facthfd WHERE Nummer = 1", 1},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The other connection's change stays in the database, refused run or not, so the orders
        // are stored afresh for each case.
        db().Execute(QStringLiteral("DELETE FROM factrgl"));
        db().Execute(QStringLiteral("DELETE FROM facthfd"));
        order(1, 1300, vandaag);
        order(2, 1200, vandaag);
        order(3, 1200, vandaag.addDays(-3));
        order(4, 1200, vandaag.addDays(1));
        rix::db::Database tweede;
        tweede.SetPath(db().Path());
        tweede.Open();
        TussendoorResponder responder;
        // Runs while FactuurRun waits for its answer, after it has read and printed the orders.
        // Its change is stored before this run starts to write.
        responder.tussendoor = [&] { tweede.Execute(QString::fromLatin1(g.sql)); };
        responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"))
            .answer(Button::OK, OrderGewijzigd::Tekst(g.order));
        // The question is still answered with Yes: the refusal must come from comparing the
        // orders, not from the answer.
        EXPECT_TRUE(FactuurRun(db(), definitief()).isEmpty());
        EXPECT_EQ(responder.lastText(),
                  QStringLiteral("Order %1 is intussen op een ander werkstation gewijzigd of "
                                 "gefactureerd. De facturen zijn NIET verwerkt.")
                      .arg(g.order));
        EXPECT_EQ(teller(), 1000);
        EXPECT_EQ(rijen(), 0);
        // No order may carry a number of this run; 999 is the one that the "invoiced" case stores
        // itself. The orders left differ per case, so one fixed status() text would not do here.
        EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM facthfd WHERE "
                                                  "FactuurNummer IS NOT NULL AND "
                                                  "FactuurNummer <> 999"))
                      .toInt(),
                  0);
    }
}

// A concept previews without numbers; nothing is written and nothing asked.
TEST_F(FactuurRunTest, AConceptPreviewsAndChangesNothing)
{
    TestResponder responder;
    rix::report::PageDocument getoond;
    // Ends the modal preview at once, so the run can return.
    responder.onModal(QStringLiteral("PreviewDialog"), [](QDialog*) { return 0; });
    FactuurRunParameters p = definitief();
    p.modus = FactuurRunModus::Concept;
    QList<FactuurLayoutInvoer> gezien;
    // A layout under a code of its own records what the run hands over and then draws the standard
    // invoice. That lets the test look at the computed invoices as well as at the pages made from
    // them.
    RegistreerFactuurLayout(QStringLiteral("T1"), [&](const FactuurLayoutInvoer& in) {
        gezien << in;
        getoond = TQuickReportFactuur(in);
        return getoond;
    });
    p.variantKode = QStringLiteral("T1");
    // The result lists the numbers given out, and a concept gives out none.
    EXPECT_TRUE(FactuurRun(db(), p).isEmpty());
    EXPECT_TRUE(responder.messages().isEmpty());
    // The layout is called once with all three invoices, not once per invoice.
    ASSERT_EQ(gezien.size(), 1);
    ASSERT_EQ(gezien[0].facturen.size(), 3);
    // Number 0 stands for no number; the page then has no number text at all, rather than a
    // printed 0.
    EXPECT_EQ(gezien[0].facturen[0].kop.factuurNummer, 0);
    ASSERT_EQ(getoond.pages.size(), 3);
    EXPECT_EQ(teksten(getoond.pages[0], "ConceptLabel"), QStringList{"Concept"});
    EXPECT_EQ(teksten(getoond.pages[0], "FactuurNummerDBText"), QStringList{});
    EXPECT_EQ(status(), onaangeroerd);
    EXPECT_EQ(teller(), 1000);
    EXPECT_EQ(rijen(), 0);
    // A preview is not a print job.
    EXPECT_TRUE(prints.jobs().isEmpty());
}

// The cash order invoices its own order; its copies print the same invoice, asking nothing.
TEST_F(FactuurRunTest, CashOrderAndItsCopies)
{
    {
        TestResponder responder;
        responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
        FactuurRunParameters p = definitief();
        p.extra = F("Nummer") == 4;
        // Order 4 is due tomorrow, so the date limit must be lifted or the run would select
        // nothing.
        p.ordersTm.reset();
        p.rapportGroep = QStringLiteral("Faktuurcontant");
        EXPECT_EQ(FactuurRun(db(), p), QList<qint64>{1001});
    }
    EXPECT_EQ(status(), QStringLiteral("1:2:0 2:2:0 3:2:0 4:3:1001"));
    // The definitive invoice was captured too, so the copies are counted from here.
    const qsizetype eerder = prints.jobs().size();
    FactuurRunParameters k = definitief();
    // A copy is looked up by its invoice number; the dates and booking fields that definitief()
    // filled make no difference to the outcome.
    k.kopie = true;
    k.kopieNummer = 1001;
    k.aantalKopien = 2;
    {
        TestResponder responder;
        // Empty because copies give out no new numbers, not because nothing was printed.
        EXPECT_TRUE(FactuurRun(db(), k).isEmpty());
        EXPECT_TRUE(responder.messages().isEmpty());
    }
    ASSERT_EQ(prints.jobs().size(), eerder + 2);
    for (const auto& job : prints.jobs().mid(eerder))
        EXPECT_EQ(teksten(job.document, "FactuurNummerDBText"), QStringList{"1001"});
    // Still the counter and the single debtor row of the first run: the copies booked nothing.
    EXPECT_EQ(teller(), 1001);
    EXPECT_EQ(seed->aantal("DoorbDeb"), 1);
}

// The statistics margin takes the purchase price of every unit sold, not once per line.
TEST_F(FactuurRunTest, TheMarginTakesThePurchasePriceOfTheQuantity)
{
    // A price other than the sales price of article 10 and a quantity of 7 make the two readings
    // differ: 86,45 - 56,00 = 30,45, against 78,45 if the purchase price counted once per line.
    seed->artikel(20, QStringLiteral("Peren"), 12.35,
                  {{"GBRKode", "8000"}, {"ArtikelGroepKode", "FRUIT"}, {"InkoopPrijs", 8.0}});
    seed->order(5, 1300,
                {{"Status", 2},
                 {"Afleverdatum", vandaag},
                 {"TaalKode", "Ned"},
                 {"BTWHoog", 21.0},
                 {"BTWLaag", 9.0},
                 {"ValutaAfkorting", "EUR"}})
        .regel(20, 7, 12.35, {{"BTWKode", "H"}});
    TestResponder responder;
    responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
    FactuurRunParameters p = definitief();
    // Leaves out the orders of SetUp, so this invoice gets 1001 and the statistics hold article 20
    // alone.
    p.extra = F("Nummer") == 5;
    ASSERT_EQ(FactuurRun(db(), p), QList<qint64>{1001});
    // 86,45 less 7 x 8,00
    EXPECT_EQ(
        *db().SelectMoney(QStringLiteral("SELECT MargeBedrag FROM OSDEBAR WHERE ArtKode = 20")),
        rix::sys::Money::fromDouble(30.45));
}

// A posting that cannot be made stops the run before it prints or asks; a missing VAT account
// is named as the company window labels it.
TEST_F(FactuurRunTest, AFailingPostingCancelsTheRunBeforeTheQuestion)
{
    // The orders' lines are all at the high rate, so this one missing account is enough to stop
    // the run.
    FactuurRunParameters p = definitief();
    p.bedrijf->gbBtwHoog.clear();
    TestResponder responder;
    // Only a part of the message is given here; the next check looks at how the same message ends.
    responder.answer(Button::OK, QStringLiteral("Grootboeknummer BTW hoog"));
    EXPECT_TRUE(FactuurRun(db(), p).isEmpty());
    EXPECT_TRUE(responder.lastText().endsWith(QStringLiteral("De facturen zijn NIET verwerkt.")));
    EXPECT_TRUE(prints.jobs().isEmpty());
    EXPECT_EQ(status(), onaangeroerd);
}

// Variant "2" moves every invoiced order into the history in the same transaction.
TEST_F(FactuurRunTest, VariantTwoMovesInvoicedOrdersToTheHistory)
{
    // Code "2" gets the standard layout here, so the test is about the history and not about that
    // variant's own invoice.
    RegistreerFactuurLayout(QStringLiteral("2"), TQuickReportFactuur);
    // An order invoiced earlier, not part of this run. It moves as well: three new ones and this
    // one make the 4 headers and 4 lines in the history.
    seed->order(9, 1200, {{"Status", 3}, {"FactuurNummer", 900}}).regel(10, 1, 1);
    TestResponder responder;
    responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
    FactuurRunParameters p = definitief();
    p.variantKode = QStringLiteral("2");
    EXPECT_EQ(FactuurRun(db(), p).size(), 3);
    // Only order 4, which was not invoiced, stays in the working table.
    EXPECT_EQ(status(), QStringLiteral("4:2:0"));
    EXPECT_EQ(seed->aantal("HFacthfd"), 4);
    EXPECT_EQ(seed->aantal("HFactrgl"), 4);
    EXPECT_EQ(teller(), 1003);
}

// The form checks its fields, then fills the parameters and runs; the accounts come from the
// company register (the VAT accounts are integers there).
TEST_F(FactuurRunTest, TheFormChecksItsFieldsAndRuns)
{
    // The accounts live in the company register, a different database from db().
    Hoofddatamodule->RixBedrijfDatabase->Execute(
        QStringLiteral("UPDATE bdrksn SET RekeningDebiteur = '1300', GBNummerBTWHoog = 1600, "
                       "GBNummerBTWLaag = 1610 WHERE Nummer = 1"));
    TFormAfdrukkenFactuur f;
    TestResponder responder;
    // The starting state: concept is chosen, and the invoice number is closed because only copies
    // need it.
    EXPECT_TRUE(f.ConceptRadioButton->isChecked());
    EXPECT_EQ(f.PeriodeEdit->text(), QStringLiteral("1"));
    EXPECT_FALSE(f.FactuurnummerEdit->isEnabled());
    f.DefinitiefRadioButton->setChecked(true);
    f.DagboekcodeEdit->setText(QStringLiteral("7"));
    // Zero is a readable number with a message of its own, while "x" cannot be read at all. Both
    // stop before the booking question, since no answer to it is queued.
    for (const char* periode : {"0", "x"}) {
        f.PeriodeEdit->setText(QString::fromLatin1(periode));
        responder.answer(Button::OK, periode[0] == '0'
                                         ? QStringLiteral("Periode moet ongelijk zijn aan de "
                                                          "waarde \"0\"!")
                                         : QStringLiteral("Geef een geldige periode op!"));
        f.AfdrukBitBtn->click();
    }
    f.PeriodeEdit->setText(QStringLiteral("6"));
    responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
    f.AfdrukBitBtn->click();
    // After the run the form holds the last number given out.
    EXPECT_EQ(f.LaatsteFactuurNummer, 1003);
    EXPECT_EQ(status(), QStringLiteral("1:3:1003 2:3:1001 3:3:1002 4:2:0"));
    // Three times 2,10 of VAT, on the account that the register holds as the integer 1600.
    EXPECT_EQ(*db().SelectMoney(QStringLiteral("SELECT Bedrag FROM DoorbGbr WHERE "
                                               "Rekeningnummer = '1600'")),
              rix::sys::Money::fromDouble(6.30));
    EXPECT_TRUE(f.AfdrukBitBtn->isEnabled());

    // Copies book nothing, so the period is closed. The form asks for the invoice number first and
    // for the number of copies only once that is filled.
    f.KopieFacturenRadioButton->setChecked(true);
    EXPECT_FALSE(f.PeriodeEdit->isEnabled());
    responder.answer(Button::OK, QStringLiteral("U moet een factuurnummer aangeven"));
    f.AfdrukBitBtn->click();
    f.FactuurnummerEdit->setText(QStringLiteral("1002"));
    f.AantalKopienEdit->clear();
    responder.answer(Button::OK, QStringLiteral("U moet het aantal kopieen aangeven"));
    f.AfdrukBitBtn->click();
    f.AantalKopienEdit->setText(QStringLiteral("2"));
    // The definitive run above left a job as well, so only the jobs after this point are the
    // copies.
    const qsizetype eerder = prints.jobs().size();
    f.AfdrukBitBtn->click();
    ASSERT_EQ(prints.jobs().size(), eerder + 2);
    EXPECT_EQ(teksten(prints.jobs().last().document, "FactuurNummerDBText"), QStringList{"1002"});
}

// Only a variant with an invoice of its own invoices from the form: without a code, or with a
// code that has neither a run nor a layout, "A&fdrukken" asks nothing, shows and prints nothing,
// and numbers and moves no order.
TEST_F(FactuurRunTest, WithoutAVariantOfItsOwnTheFormDoesNothing)
{
    // The accounts are filled in, so a run that does nothing cannot be explained by missing
    // settings.
    Hoofddatamodule->RixBedrijfDatabase->Execute(
        QStringLiteral("UPDATE bdrksn SET RekeningDebiteur = '1300', GBNummerBTWHoog = 1600, "
                       "GBNummerBTWLaag = 1610 WHERE Nummer = 1"));
    const QString eerder = VariantKode;
    // VariantKode is global: the guard puts it back however the test ends, so later tests do not
    // inherit "Z".
    const auto terug = qScopeGuard([&] { VariantKode = eerder; });
    // No code, a blank one and an unknown one must all behave the same.
    for (const char* kode : {"", " ", "Z"}) {
        SCOPED_TRACE(kode);
        VariantKode = QString::fromLatin1(kode);
        TFormAfdrukkenFactuur f;
        TestResponder responder; // any question, message or preview fails the test
        // Every field is valid, and the same form is tried as definitive and then as concept, so
        // only the variant can hold it back.
        f.DefinitiefRadioButton->setChecked(true);
        f.PeriodeEdit->setText(QStringLiteral("6"));
        f.DagboekcodeEdit->setText(QStringLiteral("7"));
        f.AfdrukBitBtn->click();
        f.ConceptRadioButton->setChecked(true);
        f.AfdrukBitBtn->click();
        EXPECT_TRUE(responder.messages().isEmpty());
        EXPECT_TRUE(responder.windowsShown().isEmpty());
        EXPECT_TRUE(prints.jobs().isEmpty());
        // Still the counter's stored value, as no number was given out.
        EXPECT_EQ(f.LaatsteFactuurNummer, 1000);
        EXPECT_EQ(status(), onaangeroerd);
        EXPECT_EQ(teller(), 1000);
        EXPECT_EQ(rijen(), 0);
        EXPECT_TRUE(f.AfdrukBitBtn->isEnabled());
    }
}

// On a machine without a printer the definitive run offers its invoices as a PDF file: written,
// the run goes on and posts; cancelled, nothing is printed or stored.
TEST_F(FactuurRunTest, WithoutAPrinterTheInvoicesGoToAPdfFile)
{
    Hoofddatamodule->RixBedrijfDatabase->Execute(
        QStringLiteral("UPDATE bdrksn SET RekeningDebiteur = '1300', GBNummerBTWHoog = 1600, "
                       "GBNummerBTWLaag = 1610 WHERE Nummer = 1"));
    TFormAfdrukkenFactuur f;
    f.show();
    f.DefinitiefRadioButton->setChecked(true);
    f.PeriodeEdit->setText(QStringLiteral("6"));
    f.DagboekcodeEdit->setText(QStringLiteral("7"));
    {
        // A missing printer is a different result from a failed print: it leads to the question
        // for a file name instead of an error.
        prints.failWith(rix::report::PrintResult::NoPrinter);
        TestResponder responder;
        // An empty file name stands for a cancelled file dialog. The run then ends with the one
        // message and never reaches the booking question.
        responder.chooseFile(QString()).answer(Button::OK,
                                               QStringLiteral("De facturen zijn NIET verwerkt."));
        f.AfdrukBitBtn->click();
        EXPECT_EQ(responder.messages().size(), 1);
    }
    EXPECT_EQ(status(), onaangeroerd);
    EXPECT_EQ(teller(), 1000);
    EXPECT_EQ(rijen(), 0);

    const QString pdf = dir.file(QStringLiteral("facturen juni.pdf"));
    // Set again for the second attempt, which runs on the same form with its fields still filled.
    prints.failWith(rix::report::PrintResult::NoPrinter);
    TestResponder responder;
    // The order matters: the file is written and reported first, and only then does the run ask
    // whether to post.
    responder.chooseFile(pdf)
        .answer(Button::OK,
                "Het document is opgeslagen als PDF-bestand:\r" + QDir::toNativeSeparators(pdf))
        .answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
    f.AfdrukBitBtn->click();
    // The saved-file message and the question; the request for a file name is counted apart, in
    // fileRequests().
    EXPECT_EQ(responder.messages().size(), 2);
    ASSERT_EQ(responder.fileRequests().size(), 1);
    // The dialog opens in the export folder, although the test picks a file elsewhere.
    EXPECT_TRUE(responder.fileRequests()[0].folder.startsWith(rix::sys::Paths::exportFolder()));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these five characters, so this tells a real document from an empty
    // file.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_EQ(status(), QStringLiteral("1:3:1003 2:3:1001 3:3:1002 4:2:0"));
    EXPECT_EQ(teller(), 1003);
    EXPECT_EQ(seed->aantal("DoorbDeb"), 3);
    // With the invoices in the file, nothing counts as printed on paper.
    EXPECT_TRUE(prints.printed().isEmpty());
}

// A company whose counter has no row numbers from 1 and its confirmed run makes the row, with
// everything else in the same transaction.
TEST_F(FactuurRunTest, ARunMakesAMissingCounterRow)
{
    // SetUp only changed the counter of an existing row; now there is no row at all, and the last
    // number counts as 0.
    db().Execute(QStringLiteral("DELETE FROM LstNum"));
    TestResponder responder;
    responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
    EXPECT_EQ(FactuurRun(db(), definitief()), (QList<qint64>{1, 2, 3}));
    // The booking question is the only text shown: the missing row is not reported.
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Wilt u doorboeken?")});
    EXPECT_EQ(status(), QStringLiteral("1:3:3 2:3:1 3:3:2 4:2:0"));
    // One row for the whole run of three invoices, holding the last number, 3.
    EXPECT_EQ(seed->aantal("LstNum"), 1);
    EXPECT_EQ(teller(), 3);
    EXPECT_EQ(seed->aantal("DoorbDeb"), 3);
}

// At an odd rate (two lines of 10,05 at 1,5) the debtor side of the invoice equals revenue,
// VAT and the exchange difference.
TEST_F(FactuurRunTest, AnInvoiceAtAnOddRateBalances)
{
    // Order 5 must be the only invoice, because the sums below run over the whole ledger.
    db().Execute(QStringLiteral("DELETE FROM factrgl"));
    db().Execute(QStringLiteral("DELETE FROM facthfd"));
    // In foreign money: 20,10 + 4,22 VAT (4,221 rounded) = 24,32, and x 1,5 = 36,48. The revenue
    // is 15,075 per line, 30,15 together, and the VAT 6,33, which adds up to the same. Rounding
    // each line to 15,08 would give 30,16 and leave a cent over.
    seed->order(5, 1200,
                {{"Status", 2},
                 {"Afleverdatum", vandaag},
                 {"TaalKode", "Ned"},
                 {"BTWHoog", 21.0},
                 {"BTWLaag", 9.0},
                 {"ValutaKode", 3},
                 {"ValutaVerkoopKoers", 1.5},
                 {"ValutaPer", 1.0}})
        .regel(10, 1, 10.05, {{"BTWKode", "H"}})
        .regel(10, 1, 10.05, {{"BTWKode", "H"}});
    TestResponder responder;
    responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
    EXPECT_EQ(FactuurRun(db(), definitief()), QList<qint64>{1001});
    // SUM gives NULL when no row matches; that counts as zero here, so a missing side fails the
    // comparison instead of dereferencing nothing.
    auto som = [&](const char* type) {
        return db()
            .SelectMoney(QStringLiteral("SELECT SUM(Bedrag) AS s FROM DoorbGbr WHERE Type = ?"),
                         {QString::fromLatin1(type)})
            .value_or(rix::sys::Money());
    };
    EXPECT_EQ(som("D"), rix::sys::Money::fromDouble(36.48));
    EXPECT_EQ(som("C"), som("D"));
    EXPECT_EQ(*db().SelectMoney(QStringLiteral("SELECT BedrInclBtw FROM DoorbDeb")),
              rix::sys::Money::fromDouble(36.48));
    EXPECT_EQ(*db().SelectMoney(QStringLiteral("SELECT BedrExclBtw FROM DoorbDeb")),
              rix::sys::Money::fromDouble(30.15));
}

// A typed invoice has no delivery date: the run selects it with "Orders t/m" given, in concept
// and definitive alike; a run that selects nothing says so instead of ending without a word.
TEST_F(FactuurRunTest, ATypedInvoiceIsSelectedAndAnEmptyRunSaysSo)
{
    // No delivery date is stored, so a plain comparison with "Orders t/m" in SQL would not select
    // this order.
    seed->order(5, 1200, {{"Status", 2}, {"TaalKode", "Ned"}, {"BTWHoog", 21.0}})
        .regel(10, 2, 2.50, {{"BTWKode", "H"}});
    QStringList gezien;
    // Records which orders reach the layout, then draws them as usual. An empty selection must
    // leave the list empty.
    RegistreerFactuurLayout(QStringLiteral("T5"), [&](const FactuurLayoutInvoer& in) {
        for (const BerekendeFactuur& f : in.facturen)
            gezien << QString::number(f.kop.nummer);
        return TQuickReportFactuur(in);
    });
    struct Case {
        const char* naam;
        FactuurRunModus modus;
        int order;
        QStringList verwacht;
        // Null when the run is expected to find its order and go on to the preview or the
        // question.
        const char* melding;
    };
    // Order 99 does not exist, so a run limited to it selects nothing.
    const Case cases[] = {
        {"concept, getypt", FactuurRunModus::Concept, 5, {"5"}, nullptr},
        {"definitief, getypt", FactuurRunModus::Definitief, 5, {"5"}, nullptr},
        {"concept, niets",
         FactuurRunModus::Concept,
         99,
         {},
         "Er zijn geen orders om te factureren."},
        {"definitief, niets",
         FactuurRunModus::Definitief,
         99,
         {},
         "Er zijn geen orders om te factureren."},
    };
    for (const Case& c : cases) {
        gezien.clear();
        TestResponder responder;
        // Queues the one course of events that the case allows: the message for an empty run, a
        // preview for a concept, or the question for a definitive run. That question gets No, so
        // order 5 is not used up and the counter stays at 1000.
        if (c.melding)
            responder.answer(Button::OK, QString::fromUtf8(c.melding));
        else if (c.modus == FactuurRunModus::Concept)
            responder.onModal(QStringLiteral("PreviewDialog"), [](QDialog*) { return 0; });
        else
            responder.answer(Button::No, QStringLiteral("Wilt u doorboeken?"))
                .answer(Button::OK, QStringLiteral("De facturen zijn NIET verwerkt."));
        FactuurRunParameters p = definitief();
        p.modus = c.modus;
        p.variantKode = QStringLiteral("T5");
        p.extra = F("Nummer") == c.order;
        FactuurRun(db(), p);
        EXPECT_EQ(gezien, c.verwacht) << c.naam;
    }
    EXPECT_EQ(teller(), 1000);
}

// A debtor who pays by direct debit (its invoicing data's Incasso "J") gets its invoice marked
// for collection with its account, as the client layouts mark it; any other debtor's row stays
// unmarked.
TEST_F(FactuurRunTest, ADebtorWhoPaysByDirectDebitIsMarkedForCollection)
{
    seed->debiteur(1400, QStringLiteral("Klaassen"), {{"BTW-plichtig", "J"}})
        .debiteur(1500, QStringLiteral("De Vries"), {{"BTW-plichtig", "J"}});
    // The three debtors differ on purpose: 1300 has "J"; 1400 has "N" but does have an account,
    // which must not reach the row; 1500 has a small "j", which must count as "J".
    db().Execute(QStringLiteral("UPDATE AanvDebp SET Incasso = 'J', RekeningNummerIncasso = "
                                "'123456789' WHERE DebiteurNummer = 1300"));
    db().Execute(QStringLiteral("UPDATE AanvDebp SET Incasso = 'N', RekeningNummerIncasso = "
                                "'987654321' WHERE DebiteurNummer = 1400"));
    db().Execute(QStringLiteral("UPDATE AanvDebp SET Incasso = 'j', RekeningNummerIncasso = "
                                "'555666777' WHERE DebiteurNummer = 1500"));
    order(6, 1400, vandaag);
    order(7, 1500, vandaag);
    TestResponder responder;
    responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
    FactuurRunParameters p = definitief();
    // All orders but 4, which the date leaves out as well: 1, 2, 3, 6 and 7 make the five
    // invoices.
    p.extra = F("Nummer") != 4;
    ASSERT_EQ(FactuurRun(db(), p).size(), 5);
    QStringList rijen;
    // Invoice numbers follow the debtors, so the rows come as 1200 twice, 1300, 1400 and 1500. An
    // unmarked row reads as empty text in both columns.
    rix::db::Statement q(db(), QStringLiteral("SELECT Debnr, KodeInk, BankInk FROM DoorbDeb "
                                              "ORDER BY Faktnr"));
    for (q.exec(); q.next();)
        rijen << QStringLiteral("%1:%2:%3")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toString().trimmed(), q.value(2).toString().trimmed());
    EXPECT_EQ(rijen,
              (QStringList{"1200::", "1200::", "1300:J:123456789", "1400::", "1500:J:555666777"}));
}

// Where the invoices are booked is checked before anything is printed: by the service, for every
// caller (a cash order too), and by the form on what was typed; each refusal in Dutch, all at
// once.
TEST_F(FactuurRunTest, AnImpossibleBookYearJournalPeriodOrDateIsRefusedBeforePrinting)
{
    struct Case {
        const char* naam;
        int periode, boekjaar, dagboek;
        QDate datum;
        const char* melding;
    };
    const QDate datum = vandaag;
    // Period 0 has a text of its own, apart from 13 and -1. The last case shows the order in which
    // refusals are joined: period, book year, journal, date, with '\r' between them.
    const Case cases[] = {
        {"periode 13", 13, 2026, 7, datum, "Periode moet liggen tussen 1 en 12!"},
        {"periode -1", -1, 2026, 7, datum, "Periode moet liggen tussen 1 en 12!"},
        {"geen boekjaar", 6, 0, 7, datum, "Geef een geldig boekjaar op!"},
        {"geen dagboek", 6, 2026, 0, datum, "Geef een geldige dagboekcode op!"},
        {"geen datum", 6, 2026, 7, QDate(), "Geef een geldige factuurdatum op!"},
        {"alles", 0, 0, 0, QDate(),
         "Periode moet ongelijk zijn aan de waarde \"0\"!\rGeef een geldig boekjaar op!\rGeef "
         "een geldige dagboekcode op!\rGeef een geldige factuurdatum op!"},
    };
    for (const Case& c : cases) {
        TestResponder responder;
        // The service closes its refusal with the line that nothing was processed; the form's own
        // check further down shows the refusal alone.
        responder.answer(Button::OK, QString::fromUtf8(c.melding) +
                                         QStringLiteral("\rDe facturen zijn NIET verwerkt."));
        FactuurRunParameters p = definitief();
        p.periode = c.periode;
        p.boekjaar = c.boekjaar;
        p.dagboek = c.dagboek;
        p.factuurDatum = c.datum;
        EXPECT_TRUE(FactuurRun(db(), p).isEmpty()) << c.naam;
    }
    EXPECT_TRUE(prints.jobs().isEmpty());
    EXPECT_EQ(status(), onaangeroerd);
    EXPECT_EQ(rijen(), 0);

    struct Getypt {
        const char* periode;
        const char* boekjaar;
        const char* dagboek;
        const char* datum;
        const char* melding;
    };
    // Each row has one bad field. Text that is no number and an empty field get the same message.
    const Getypt getypt[] = {
        {"6", "twee", "7", "15-06-2026", "Geef een geldig boekjaar op!"},
        {"6", "", "7", "15-06-2026", "Geef een geldig boekjaar op!"},
        {"6", "2026", "VK", "15-06-2026", "Geef een geldige dagboekcode op!"},
        {"6", "2026", "", "15-06-2026", "Geef een geldige dagboekcode op!"},
        {"13", "2026", "7", "15-06-2026", "Periode moet liggen tussen 1 en 12!"},
        {"6", "2026", "7", "", "Geef een geldige factuurdatum op!"},
    };
    // One form serves all rows, which works because every row sets all four fields again and
    // leaves nothing of the previous one.
    TFormAfdrukkenFactuur f;
    f.DefinitiefRadioButton->setChecked(true);
    for (const Getypt& g : getypt) {
        TestResponder responder;
        responder.answer(Button::OK, QString::fromUtf8(g.melding));
        f.PeriodeEdit->setText(QString::fromUtf8(g.periode));
        f.BoekjaarEdit->setText(QString::fromUtf8(g.boekjaar));
        f.DagboekcodeEdit->setText(QString::fromUtf8(g.dagboek));
        // Only whether the date is empty counts; the text itself is not typed in, as any filled
        // date stands for today.
        if (*g.datum)
            f.FactuurdatumEdit->setDate(vandaag);
        else
            f.FactuurdatumEdit->clearDate();
        f.AfdrukBitBtn->click();
        // Exactly one message with exactly this text: the form refuses by itself, without passing
        // the input on to the service.
        EXPECT_EQ(responder.texts(), QStringList{QString::fromUtf8(g.melding)}) << g.melding;
    }
    EXPECT_TRUE(prints.jobs().isEmpty());
    EXPECT_EQ(status(), onaangeroerd);
}

// The company's settings an invoice needs are named at once, before anything is printed; a
// concept needs only the rates. An order typed while "BTW laag" was empty takes the company's
// rate once it is filled, and keeps it.
TEST_F(FactuurRunTest, MissingCompanySettingsAreNamedAtOnceBeforePrinting)
{
    // The line at the low rate is what makes the low rate and its ledger account necessary.
    seed->artikel(11, QStringLiteral("Peren"), 149.50, {{"GBRKode", "8100"}, {"BTWKode", "L"}});
    // The order stores no low rate of its own, as when the company had none at the time of typing.
    seed->order(8, 1200, {{"Status", 2}, {"TaalKode", "Ned"}, {"BTWHoog", 21.0}})
        .regel(11, 1, 149.50, {{"BTWKode", "L"}});
    rix::db::Database& register_ = *Hoofddatamodule->RixBedrijfDatabase;
    // Three settings are missing: the low rate, its ledger account and the debtors' account. The
    // high rate and its account are filled and must not be named.
    register_.Execute(QStringLiteral("UPDATE bdrksn SET BTWHoog = 21, BTWLaag = NULL, "
                                     "GBNummerBTWHoog = 1600, GBNummerBTWLaag = NULL, "
                                     "RekeningDebiteur = NULL WHERE Nummer = 1"));
    FactuurRunParameters p = definitief();
    p.bedrijf.reset(); // the company's own settings
    p.extra = F("Nummer") == 8;
    // Shared by the rate message and both account messages; the leading space joins it to the
    // words before it.
    const QString tabblad = QStringLiteral(" bij de bedrijfskonstanten, tabblad \"Financieel\"");
    const QString tarief = QStringLiteral("Vul eerst in") + tabblad + QStringLiteral(":\rBTW laag");
    {
        TestResponder responder;
        // All three gaps come in one message, the rate first and then the accounts, closed by the
        // line that nothing was processed.
        responder.answer(Button::OK,
                         tarief +
                             QStringLiteral("\rFOUT! RekNrBTWLaag: Vul \"Grootboeknummer BTW "
                                            "laag\" in") +
                             tabblad +
                             QStringLiteral(".\rFOUT! Tegenrekening: Vul \"Rekening Debiteuren\" "
                                            "in") +
                             tabblad + QStringLiteral(".\rDe facturen zijn NIET verwerkt."));
        EXPECT_TRUE(FactuurRun(db(), p).isEmpty());
        EXPECT_EQ(responder.texts().size(), 1);
    }
    {
        TestResponder responder;
        // A concept posts nothing, so the accounts are not asked for, and the closing line is left
        // out too.
        responder.answer(Button::OK, tarief);
        FactuurRunParameters c = p;
        c.modus = FactuurRunModus::Concept;
        EXPECT_TRUE(FactuurRun(db(), c).isEmpty());
        EXPECT_EQ(responder.texts(), QStringList{tarief});
    }
    EXPECT_TRUE(prints.jobs().isEmpty());
    EXPECT_EQ(rijen(), 0);

    // The same parameters are used again below: with `bedrijf` empty, the run must pick up these
    // new settings by itself.
    register_.Execute(QStringLiteral("UPDATE bdrksn SET BTWLaag = 9, GBNummerBTWLaag = 1610, "
                                     "RekeningDebiteur = '1300' WHERE Nummer = 1"));
    TestResponder responder;
    responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
    // 9 % of 149,50 is 13,455, rounded to 13,46, so the debtor owes 162,96.
    EXPECT_EQ(FactuurRun(db(), p), QList<qint64>{1001});
    EXPECT_EQ(*db().SelectMoney(QStringLiteral("SELECT BedrInclBtw FROM DoorbDeb")),
              rix::sys::Money::fromDouble(162.96));
    EXPECT_EQ(*db().SelectMoney(QStringLiteral("SELECT Bedrag FROM DoorbGbr WHERE "
                                               "Rekeningnummer = '1610'")),
              rix::sys::Money::fromDouble(13.46));
    // The rate that was used is now stored in the order itself, where there was none before.
    EXPECT_EQ(
        db().SelectValue(QStringLiteral("SELECT BTWLaag FROM facthfd WHERE Nummer = 8")).toDouble(),
        9.0);
    ASSERT_EQ(prints.jobs().size(), 1);
    EXPECT_EQ(teksten(prints.jobs()[0].document, "TotaalBedrag"), QStringList{"162,96"});
}

// The form's sales journal is the first one whose type reads "Verkoop" in any letter case.
TEST_F(FactuurRunTest, TheFormsJournalIsFoundWhateverTheCaseOfItsType)
{
    // The cash journal comes first and has the lower number, so simply taking the first journal
    // would give 9.
    seed->dagboek(9, QStringLiteral("Kas"), rix::test::DagboekSoort::Kas)
        .dagboek(12, QStringLiteral("Verkoopboek"), rix::test::DagboekSoort::Verkoop);
    // Stored in capitals before the form is constructed, because the form fills in its journal at
    // that moment.
    db().Execute(QStringLiteral("UPDATE dagbkn SET Dagboektype = 'VERKOOP' WHERE Kode = 12"));
    TFormAfdrukkenFactuur f;
    EXPECT_EQ(f.DagboekcodeEdit->text(), QStringLiteral("12"));
}

// A run of many invoices lets go of each invoice's lines once its pages are laid out: every
// page still shows its own invoice's lines and totals, a long invoice over several pages and
// an order without lines among them.
TEST_F(FactuurRunTest, EveryInvoiceOfALongRunPrintsItsOwnLines)
{
    // The position gives the order number: order 11 has 3 lines, order 13 has 45 and needs several
    // pages, and order 15 has none.
    const QList<int> regelsPerOrder{3, 1, 45, 2, 0, 4, 1, 2};
    QHash<int, QStringList> omschrijvingen; // per order
    for (qsizetype i = 0; i < regelsPerOrder.size(); ++i) {
        const int nummer = 11 + int(i);
        // The builder is kept, so the loop below can add lines to this same order.
        auto o = seed->order(nummer, 1300,
                             {{"Status", 2},
                              {"Afleverdatum", vandaag},
                              {"TaalKode", "Ned"},
                              {"BTWHoog", 21.0},
                              {"BTWLaag", 9.0},
                              {"ValutaAfkorting", "EUR"}});
        // Line j has quantity j, so the invoice total depends on every one of its lines being
        // there.
        for (int j = 1; j <= regelsPerOrder[i]; ++j) {
            // The text names its order and its line, so a line printed on the wrong invoice, twice
            // or out of order shows up.
            const QString omschrijving = QStringLiteral("Order %1 regel %2").arg(nummer).arg(j);
            o.regel(10, j, 2.50, {{"BTWKode", "H"}, {"ArtikelOmschrijving", omschrijving}});
            omschrijvingen[nummer] << omschrijving;
        }
    }
    TestResponder responder;
    responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
    // The three due orders of SetUp are in the run as well.
    EXPECT_EQ(FactuurRun(db(), definitief()).size(), 3 + regelsPerOrder.size());

    // What each invoice shows, gathered over its pages.
    QHash<QString, QStringList> getoond, totaal;
    ASSERT_EQ(prints.jobs().size(), 1);
    for (const rix::report::Page& p : prints.jobs()[0].document.pages) {
        // Continuation pages carry the invoice number too, which is how the pages of one invoice
        // are put together. A page without a number would end up under an empty key instead of
        // stopping the test.
        const QString factuur = teksten(p, QStringLiteral("FactuurNummerDBText")).value(0);
        for (const QString& t : teksten(p, QStringLiteral("ArtikelOmschrijvingDBText")))
            if (!t.isEmpty())
                getoond[factuur] << t;
        // Appended, not replaced, so a total printed on more than one page of an invoice would be
        // noticed.
        totaal[factuur] << teksten(p, QStringLiteral("TotaalBedrag"));
    }
    // Numbers above 10 are the orders made here; the four of SetUp stay out.
    rix::db::Statement q(db(), QStringLiteral("SELECT Nummer, FactuurNummer FROM facthfd WHERE "
                                              "Nummer > 10 ORDER BY Nummer"));
    int gezien = 0;
    for (q.exec(); q.next(); ++gezien) {
        const int order = q.value(0).toInt();
        const QString factuur = q.value(1).toString();
        SCOPED_TRACE(order);
        // For the order without lines both lookups give an empty list, so nothing may be printed
        // there either.
        EXPECT_EQ(getoond.value(factuur), omschrijvingen.value(order));
        // 2,50 per piece, 1 + 2 + ... + n pieces, and 21 % VAT
        const int n = regelsPerOrder[order - 11];
        // For the 45 lines of order 13: 45 x 46 / 2 = 1035 pieces at 2,50 make 2587,50. The VAT of
        // 543,375 becomes 543,38, so the total is 3130,88.
        const rix::sys::Money netto = rix::sys::Money::fromDouble(2.5 * n * (n + 1) / 2);
        // Multiplying by 21 gives the VAT in cents, so rounding to a whole number there rounds to
        // the cent, halves away from zero.
        const rix::sys::Money btw =
            rix::sys::Money::fromDouble(std::round(2.5 * n * (n + 1) / 2 * 21) / 100);
        EXPECT_EQ(totaal.value(factuur), QStringList{rix::sys::formatMoney(
                                             QStringLiteral("#,###,###,##0.00"), netto + btw)});
    }
    // Without this count the loop could pass by finding no orders at all.
    EXPECT_EQ(gezien, regelsPerOrder.size());
}
