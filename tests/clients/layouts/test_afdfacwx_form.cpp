// The Wexholt run through its form on the client run frame: concept, "&Nee", "&Ja" and a copy;
// the orders stay in facthfd with the run's invoice date.
#include "clients/layouts/afdfacwx.h"
#include "clients/layouts/wexholtklantrun.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "fixture.h"
#include "platform/db/statement.h"
#include "support/printcapture.h"
#include "support/testresponder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace rix::clients::layouts;
using rix::ui::Button;
using rix::ui::TestResponder;

namespace
{

// The run's closing notice after a refusal. The tests script an OK for this exact text, so it must
// match the program's message to the letter.
const QString nietVerwerkt = QStringLiteral("De facturen zijn NIET verwerkt.");

// Runs something while the run asks "Wilt u doorboeken?", then answers.
class TussendoorResponder : public TestResponder
{
public:
    // Set by the test to change the database between the run's calculation and its writing. An
    // empty function makes this class behave like a plain TestResponder.
    std::function<void()> tussendoor;
    Button message(const rix::ui::MessageRecord& m) override
    {
        if (tussendoor && m.text == QLatin1String("Wilt u doorboeken?")) {
            // The function is moved out and the member cleared before the call, so it runs at the
            // first matching question and not again, even if it brings up a message itself.
            auto f = std::move(tussendoor);
            tussendoor = nullptr;
            f();
        }
        // The scripted answer is given after the function has done its work, so a "Yes" here
        // confirms figures that the database no longer matches.
        return TestResponder::message(m);
    }
};

// Sets up four orders with status 2 and lets the tests compare the database before and after a
// run. Orders 1 to 3 fall within a limit of 15 June and order 4 does not; with the counter at 500,
// a run over the first three gives 501, 502 and 503.
class WexholtRunTest : public KlantFactuurTest
{
protected:
    void SetUp() override
    {
        KlantFactuurTest::SetUp();
        VariantKode = QStringLiteral("8");
        // Fills the company's VAT and debtor accounts. The form test later counts the debit rows
        // on 1300, so that number has to stay the same in both places.
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            QStringLiteral("UPDATE bdrksn SET GBNummerBTWHoog = 1600, GBNummerBTWLaag = 1610, "
                           "RekeningDebiteur = '1300' WHERE Nummer = ?"),
            {BedrijfsNummer});
        // The sales price of 10,00 and purchase price of 6,00 are the base of the margins checked
        // in the last test; changing either one changes the totals there.
        seed->dagboek(7, QStringLiteral("Verkoopboek"), rix::test::DagboekSoort::Verkoop)
            .debiteur(1200, QStringLiteral("Jansen"))
            .artikelgroep(QStringLiteral("FRUIT"), QStringLiteral("Fruit"))
            .artikel(10, QStringLiteral("Appels"), 10.00,
                     {{"OmzetRek", "8000"}, {"ArtikelGroepKode", "FRUIT"}, {"InkoopPrijs", 6.0}});
        for (int n : {1, 2, 3})
            order(n, QDate(2026, 6, 10));
        order(4, QDate(2026, 6, 20)); // invoice date after "Orders t/m"
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 500"));
    }
    // Adds one order with a single line of 3 apples at 10,00 less 10%, which is 27,00 of revenue
    // and 27,00 - 18,00 = 9,00 of margin. The invoice date is the field that the callers vary.
    void order(int nummer, const QDate& datum)
    {
        seed->order(nummer, 1200,
                    {{"Status", 2},
                     {"FactuurDatum", datum},
                     {"Afleverdatum", QDate(2026, 6, 1)},
                     {"BTWHoog", 21.0},
                     {"BTWLaag", 9.0},
                     {"DebiteurNaam", QStringLiteral("Jansen")}})
            .regel(10, 3, 10.00,
                   {{"BTWKode", "H"},
                    {"KortingsPercentage", 10.0},
                    {"ArtikelOmschrijving", "Appels"}});
    }
    // Puts the orders into one string, as number:status:invoice number:day. "1:3:501:15" is order
    // 1 at status 3 with invoice 501 dated the 15th. An empty invoice number reads as 0, and month
    // and year are left out, so the string cannot show a change in those.
    QString status()
    {
        QStringList l;
        rix::db::Statement q(db(), QStringLiteral("SELECT Nummer, Status, FactuurNummer, "
                                                  "FactuurDatum FROM facthfd ORDER BY Nummer"));
        for (q.exec(); q.next();)
            l << QStringLiteral("%1:%2:%3:%4")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toInt())
                     .arg(q.value(2).toLongLong())
                     .arg(q.value(3).toDate().day());
        return l.join(u' ');
    }
    qint64 teller() { return rix::invoicing::FaktuurTellers::Lees(db()).laatsteFactuurNummer; }
    // Adds up the row counts of five tables. Counts cannot be negative, so a sum of 0 proves that
    // the five are empty; another sum does not tell which table has rows.
    int rijen()
    {
        return seed->aantal("DoorbDeb") + seed->aantal("DoorbGbr") + seed->aantal("OSDEBAR") +
               seed->aantal("OSDEBAG") + seed->aantal("HFacthfd");
    }
    // Compares orders, counter and posting tables with what SetUp left. It holds for a test that
    // has not changed the orders itself, so the test that alters order 2 spells out its own
    // values.
    void onaangeroerd()
    {
        EXPECT_EQ(status(), "1:2:0:10 2:2:0:10 3:2:0:10 4:2:0:20");
        EXPECT_EQ(teller(), 500);
        EXPECT_EQ(rijen(), 0);
    }
    // Lives as long as the test, so jobs from successive clicks pile up. Tests therefore count
    // from a known moment or look at the last job.
    rix::test::PrintCapture prints;
};

TEST_F(WexholtRunTest, FormConceptNoYesAndCopy)
{
    auto* form = new TFormAfdrukkenFactuurWexholt;
    auto* afdruk = form->findChild<QPushButton*>(QStringLiteral("AfdrukBitBtn"));
    ASSERT_NE(afdruk, nullptr);
    form->findChild<QLineEdit*>(QStringLiteral("MaskEdit1"))->setText(QStringLiteral("15-06-2026"));
    {
        TestResponder responder;
        // The preview closes at once with result 0. No message answers are scripted, because a
        // concept is expected to ask nothing.
        responder.onModal(QStringLiteral("PreviewDialog"), [](QDialog*) { return 0; });
        // No radio button has been touched yet, so this click runs the form in the state in which
        // it opens.
        afdruk->click(); // concept
        EXPECT_TRUE(responder.messages().isEmpty());
    }
    onaangeroerd();
    form->findChild<QRadioButton*>(QStringLiteral("PrinterRadioButton"))->setChecked(true);
    {
        TestResponder responder;
        responder.answer(Button::No, QStringLiteral("Wilt u doorboeken?"))
            .answer(Button::OK, nietVerwerkt);
        afdruk->click();
    }
    onaangeroerd();
    // One job in total: the concept was previewed without reaching the printer, and the definitive
    // run printed although the answer was "No". Printing comes before the question.
    ASSERT_EQ(prints.jobs().size(), 1);
    // The paper already carries 501 to 503 while the counter still stands at 500. The numbers are
    // worked out for the print and become final at "Yes".
    EXPECT_EQ(teksten(prints.jobs()[0].document, "FactuurNummer"),
              (QStringList{"501", "502", "503"}));
    // The definitive print shows the invoice date the run stores.
    EXPECT_EQ(teksten(prints.jobs()[0].document, "FactuurDatum").value(0), "15-06-2026");
    {
        TestResponder responder;
        // The same selection runs again. Since the refused run left the counter alone, it gets the
        // same numbers 501 to 503.
        responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
        afdruk->click();
    }
    // Orders 1 to 3 move to status 3 and take the run's date, the 15th, in place of the 10th.
    // Order 4, dated 20 June, is past the limit and keeps its values.
    EXPECT_EQ(status(), "1:3:501:15 2:3:502:15 3:3:503:15 4:2:0:20");
    EXPECT_EQ(teller(), 503);
    EXPECT_EQ(seed->aantal("HFacthfd"), 0);
    EXPECT_EQ(seed->aantal("DoorbDeb"), 3);
    // Three invoices of one debtor give three debit rows on 1300, so the debtor side is stored per
    // invoice and not added up into one row.
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT COUNT(*) FROM DoorbGbr WHERE "
                                              "Rekeningnummer = '1300' AND Type = 'D'"))
                  .toInt(),
              3);

    // click() emits Qt's clicked signal as well as changing the state; setChecked() would not emit
    // it.
    form->findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->click();
    form->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("502"));
    form->findChild<QLineEdit*>(QStringLiteral("Edit5"))->setText(QStringLiteral("2"));
    const qsizetype eerder = prints.jobs().size();
    {
        TestResponder responder;
        afdruk->click();
        EXPECT_TRUE(responder.messages().isEmpty());
    }
    // Invoice 502 in 2 copies adds two jobs, and no question is asked because a copy posts
    // nothing.
    ASSERT_EQ(prints.jobs().size(), eerder + 2);
    EXPECT_EQ(teksten(prints.jobs().last().document, "GiroFaktuur"), QStringList{"502"});
    form->close();
}

// The run returns the numbers it applied, as every run does; "&Nee" none.
TEST_F(WexholtRunTest, TheRunReturnsTheNumbersItApplied)
{
    // Calls KlantRun without the form, so the values that a user would fill in are set here. The
    // same parameters serve both runs below.
    KlantRunParameters p;
    p.modus = FactuurRunModus::Definitief;
    p.factuurDatum = QDate(2026, 6, 15);
    p.ordersTm = QDate(2026, 6, 15);
    p.periode = 6;
    p.boekjaar = 2026;
    p.dagboek = 7;
    {
        TestResponder responder;
        responder.answer(Button::No, QStringLiteral("Wilt u doorboeken?"))
            .answer(Button::OK, nietVerwerkt);
        WexholtKlantRun run;
        EXPECT_TRUE(KlantRun(db(), wexholtParameters(p), run).isEmpty());
    }
    onaangeroerd();
    TestResponder responder;
    responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
    // A new run object for the second pass, so nothing calculated in the refused run can carry
    // over. The counter is still 500, hence the same three numbers.
    WexholtKlantRun run;
    EXPECT_EQ(KlantRun(db(), wexholtParameters(p), run), (QList<qint64>{501, 502, 503}));
    EXPECT_EQ(status(), "1:3:501:15 2:3:502:15 3:3:503:15 4:2:0:20");
    EXPECT_EQ(teller(), 503);
}

// An order another workstation invoiced meanwhile: the run says so and writes nothing; the
// counter stays as it was.
TEST_F(WexholtRunTest, AFailureWhileApplyingEndsTheProcedure)
{
    auto* form = new TFormAfdrukkenFactuurWexholt;
    form->findChild<QLineEdit*>(QStringLiteral("MaskEdit1"))->setText(QStringLiteral("15-06-2026"));
    form->findChild<QRadioButton*>(QStringLiteral("PrinterRadioButton"))->setChecked(true);
    {
        TussendoorResponder responder;
        // Plays the other workstation: order 2 goes to status 3 after the run has read it at
        // status 2 and before the answer comes.
        responder.tussendoor = [this] {
            db().Execute(QStringLiteral("UPDATE facthfd SET Status = 3 WHERE Nummer = 2"));
        };
        responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"))
            .answer(Button::OK, rix::invoicing::OrderGewijzigd::Tekst(2));
        form->findChild<QPushButton*>(QStringLiteral("AfdrukBitBtn"))->click();
        // The scripted answer takes its text from the same function as the program, so the wording
        // is also checked here against a literal.
        EXPECT_EQ(responder.lastText(),
                  QStringLiteral("Order 2 is intussen op een ander werkstation gewijzigd of "
                                 "gefactureerd. De facturen zijn NIET verwerkt."));
    }
    // Order 2 has status 3 from the test's own UPDATE, without a number and with its old date.
    // Order 1 comes before it and is unchanged too: one changed order holds back the whole run.
    EXPECT_EQ(status(), "1:2:0:10 2:3:0:10 3:2:0:10 4:2:0:20");
    EXPECT_EQ(teller(), 500);
    EXPECT_EQ(rijen(), 0);
    form->close();
}

// Orders without an invoice date are not "up to" any date: with "Orders t/m" filled nothing is
// selected, and then nothing is previewed, printed or asked; left blank, they are invoiced.
TEST_F(WexholtRunTest, UndatedOrdersOnlyWithoutADateLimit)
{
    db().Execute(QStringLiteral("UPDATE facthfd SET FactuurDatum = NULL"));
    auto* form = new TFormAfdrukkenFactuurWexholt;
    auto* afdruk = form->findChild<QPushButton*>(QStringLiteral("AfdrukBitBtn"));
    auto* tm = form->findChild<QLineEdit*>(QStringLiteral("MaskEdit1"));
    tm->setText(QStringLiteral("15-06-2026"));
    auto* definitief = form->findChild<QRadioButton*>(QStringLiteral("PrinterRadioButton"));
    // Concept has to come first. Qt does not let the checked button of an exclusive group be
    // unchecked with setChecked(false), so after the definitive pass there would be no way back
    // this way.
    for (bool d : {false, true}) {
        SCOPED_TRACE(d ? "definitive" : "concept");
        definitief->setChecked(d);
        TestResponder responder;
        afdruk->click();
        EXPECT_TRUE(responder.messages().isEmpty());
        EXPECT_TRUE(responder.windowsShown().isEmpty());
    }
    EXPECT_TRUE(prints.jobs().isEmpty());
    EXPECT_EQ(teller(), 500);

    // The loop ended with the definitive choice checked, so this run is definitive, now without a
    // date limit.
    tm->clear();
    {
        TestResponder responder;
        responder.answer(Button::No, QStringLiteral("Wilt u doorboeken?"))
            .answer(Button::OK, nietVerwerkt);
        afdruk->click();
    }
    // Order 4 is undated as well since the UPDATE above, so four invoices are printed, 501 to 504.
    // The answer "No" leaves the counter at 500.
    ASSERT_EQ(prints.jobs().size(), 1);
    EXPECT_EQ(teksten(prints.jobs()[0].document, "FactuurNummer"),
              (QStringList{"501", "502", "503", "504"}));
    EXPECT_EQ(teller(), 500);
    form->close();
}

// Lines of several articles in one run each post on their own article's revenue account, group
// and margin, however often an article comes back and in whatever order.
TEST_F(WexholtRunTest, EachLinePostsOnItsOwnArticle)
{
    // Article 20 comes back after article 10, so values held over from the previous line would
    // show up in the wrong account, group or margin.
    seed->artikelgroep(QStringLiteral("GROENTE"), QStringLiteral("Groente"))
        .artikel(20, QStringLiteral("Peren"), 5.00,
                 {{"OmzetRek", "8100"}, {"ArtikelGroepKode", "GROENTE"}, {"InkoopPrijs", 2.0}})
        .order(5, 1200, {{"Status", 2}, {"BTWHoog", 21.0}, {"BTWLaag", 9.0}})
        .regel(20, 2, 5.00, {{"BTWKode", "H"}})
        .regel(10, 1, 10.00, {{"BTWKode", "H"}})
        .regel(20, 1, 5.00, {{"BTWKode", "H"}});
    KlantPlan plan;
    plan.p.modus = FactuurRunModus::Definitief;
    plan.p.factuurDatum = QDate(2026, 6, 15);
    plan.p.periode = 6;
    plan.p.boekjaar = 2026;
    plan.p.dagboek = 7;
    WexholtKlantRun run;
    // Orders are read by status alone, without a date limit, so order 4 counts here: four orders
    // of 3 apples plus the one in order 5.
    plan.orders = leesKlantOrders(db(), run.statusSelectie());
    plan.teller = 500;
    // Calculates without asking, printing or storing; the rows are read back from the run's own
    // plan.
    run.bereken(plan);

    QStringList omzet, groepen, artikelen;
    // The expected list has just the two revenue accounts, so the summed ledger rows hold no VAT
    // or debtor row for this run.
    for (const auto& [k, v] : run.plan().rijen.grootboekRijen())
        omzet << k.rekening + u' ' + v.bedrag.toString(2);
    for (const auto& [k, v] : run.plan().rijen.groepRijen())
        groepen << std::get<1>(k) + u' ' + v.bedrag.toString(2) + u' ' + QString::number(v.aantal);
    for (const auto& [k, v] : run.plan().rijen.artikelRijen())
        artikelen << QString::number(std::get<1>(k)) + u' ' + v.bedrag.toString(2) + u' ' +
                         v.marge.toString(2);
    // Orders 1-4: 3 x 10,00 less 10% each; order 5: 2 + 1 pears at 5,00 and one apple.
    EXPECT_EQ(omzet, (QStringList{"8000 118,00", "8100 15,00"}));
    // Apples: 4 x 3 + 1 = 13 pieces for 4 x 27,00 + 10,00 = 118,00. Pears: 2 + 1 = 3 pieces for
    // 15,00.
    EXPECT_EQ(groepen, (QStringList{"FRUIT 118,00 13", "GROENTE 15,00 3"}));
    // Margins: apples 4 x 9,00 + 4,00 = 40,00; pears 15,00 less 3 x 2,00 = 9,00.
    EXPECT_EQ(artikelen, (QStringList{"10 118,00 40,00", "20 15,00 9,00"}));
}

} // namespace
