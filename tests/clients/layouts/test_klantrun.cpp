// The client run frame with the collective invoices (Calvora): select, number per debtor,
// print, ask, and apply counter, numbers, rows and the history move in one transaction or not
// at all; concepts and copies change nothing.
#include "clients/layouts/afdfac4.h"
#include "clients/layouts/collectieverun.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "fixture.h"
#include "invoicing/afdfact_regels.h"
#include "platform/db/backend.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"
#include "support/factuurrun.h"
#include "support/printcapture.h"
#include "support/testresponder.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <gtest/gtest.h>

using namespace rix::clients::layouts;
using rix::db::F;
using rix::ui::Button;
using rix::ui::TestResponder;

namespace
{

// The tests seed four orders for two debtors, start KlantRun directly or through the Calvora form,
// and then compare order status, invoice counter, posting rows and captured print jobs. A
// definitive run checks its settings and postings, prints, asks for confirmation and only then
// writes, so the responder must have its answers queued before the run starts. Refusals and
// failures are followed by a check that the database still has its seeded state. The last tests
// cover the reading beneath the run: orders with their lines, articles and debtors, and the row
// type that holds the fields.
const QString nietVerwerkt = QStringLiteral("De facturen zijn NIET verwerkt.");
// Name of the environment variable that carries the database path to a second process of this test
// program. Where it is not set, the test meant for that process skips itself.
const char* const TellerKind = "RIX_TELLER_KIND";

// Runs something while the run asks "Wilt u doorboeken?", then answers.
class TussendoorResponder : public TestResponder
{
public:
    // Runs once, at the first posting question; after that the responder behaves like its base
    // class.
    std::function<void()> tussendoor;
    Button message(const rix::ui::MessageRecord& m) override
    {
        if (tussendoor && m.text == QLatin1String("Wilt u doorboeken?")) {
            auto f = std::move(tussendoor);
            // A moved-from std::function may still hold something, so it is cleared explicitly,
            // and before the call, to keep a second question from running it again.
            tussendoor = nullptr;
            f();
        }
        return TestResponder::message(m);
    }
};

// Fixture with debtor 1200 owning orders 1, 2 and 4 and debtor 1300 owning order 3. With the
// counter at 100, a definitive run up to today makes invoice 101 from orders 1 and 2 and invoice
// 102 from order 3.
class KlantRunTest : public KlantFactuurTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, since the statements below need the database and the seeder.
        KlantFactuurTest::SetUp();
        VariantKode = QStringLiteral("2");
        // A global switch, so TearDown has to put it back or later tests would run with it on.
        CalvoraActief = true;
        // The rates and accounts that the postings need. The 21 percent goes into the expected
        // invoice total, and a later test empties BTWHoog to get a refusal.
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            QStringLiteral("UPDATE bdrksn SET BTWHoog = 21, BTWLaag = 9, GBNummerBTWHoog = 1600, "
                           "GBNummerBTWLaag = 1610, RekeningDebiteur = '1300', "
                           "FaktuurTekst1 = 'Levering volgens onze voorwaarden', "
                           "FaktuurTekst2 = 'Betaling binnen 30 dagen' WHERE Nummer = ?"),
            {BedrijfsNummer});
        seed->dagboek(7, QStringLiteral("Verkoopboek"), rix::test::DagboekSoort::Verkoop)
            .debiteur(1200, QStringLiteral("Jansen"), {{"BTW-plichtig", "J"}})
            .debiteur(1300, QStringLiteral("Pietersen"), {{"BTW-plichtig", "J"}})
            .artikelgroep(QStringLiteral("FRUIT"), QStringLiteral("Fruit"))
            .artikel(10, QStringLiteral("Appels"), 2.50,
                     {{"OmzetRek", "8000"}, {"ArtikelGroepKode", "FRUIT"}, {"InkoopPrijs", 1.0}});
        order(1, 1200, vandaag, 501);
        order(2, 1200, vandaag.addDays(-2), 502);
        order(3, 1300, vandaag, 503);
        order(4, 1200, vandaag.addDays(1), 504); // delivered after "Orders t/m"
        // Starting point for every number expected in these tests: the first invoice gets 101.
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 100"));
    }
    void TearDown() override
    {
        CalvoraActief = false;
        KlantFactuurTest::TearDown();
    }
    // Each order has one line of 4 x 2.50 = 10.00 at VAT code H, so amounts in the tests can be
    // counted as ten per order.
    void order(int nummer, int debnr, const QDate& aflever, int pakbon)
    {
        seed->order(nummer, debnr,
                    {{"Status", 2},
                     {"Afleverdatum", aflever},
                     {"PakbonNummer", pakbon},
                     {"DebiteurNaam", QStringLiteral("Debiteur %1").arg(debnr)}})
            .regel(10, 4, 2.50, {{"BTWKode", "H"}, {"ArtikelOmschrijving", "Appels"}});
    }
    // Parameters of a definitive run that takes orders delivered up to and including today, which
    // leaves out order 4.
    KlantRunParameters definitief()
    {
        auto p = rix::test::definitieveRun<KlantRunParameters>(vandaag);
        p.ordersTm = vandaag;
        return p;
    }
    // Runs KlantRun with both progress callbacks writing to voortgang and returns the invoice
    // numbers given out. The list is empty when nothing was made definitive, so tests use it as
    // the sign of a refused run.
    QList<qint64> run(const KlantRunParameters& p)
    {
        CollectieveRun v;
        v.opVoortgang = [this](double pct) { voortgang << historieVoortgangTekst(pct); };
        v.opKlaar = [this] { voortgang << historieKlaarTekst(); };
        return KlantRun(db(), p, v);
    }
    // Puts the orders of a table in one string as number:status:invoice number, sorted by number.
    // An order without an invoice number reads as 0, so an untouched order 1 gives "1:2:0".
    QString status(const char* tabel = "facthfd")
    {
        QStringList l;
        rix::db::Statement q(db(), QStringLiteral("SELECT Nummer, Status, FactuurNummer FROM %1 "
                                                  "ORDER BY Nummer")
                                       .arg(QString::fromLatin1(tabel)));
        for (q.exec(); q.next();)
            l << QStringLiteral("%1:%2:%3")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toInt())
                     .arg(q.value(2).toLongLong());
        return l.join(u' ');
    }
    qint64 teller() { return rix::invoicing::FaktuurTellers::Lees(db()).laatsteFactuurNummer; }
    // Adds up the rows of the posting, open item and history tables. Counts cannot be negative, so
    // a total of 0 proves that each of the six is empty.
    int rijen()
    {
        return seed->aantal("DoorbDeb") + seed->aantal("DoorbGbr") + seed->aantal("OSDEBAR") +
               seed->aantal("OSDEBAG") + seed->aantal("HFacthfd") + seed->aantal("HFactrgl");
    }
    // Checks that a run left nothing behind: the four orders open and without a number, no rows
    // written, and the counter at t. Pass another t only when something outside the run moved the
    // counter.
    void onaangeroerd(qint64 t = 100)
    {
        EXPECT_EQ(status(), QStringLiteral("1:2:0 2:2:0 3:2:0 4:2:0"));
        EXPECT_EQ(teller(), t);
        EXPECT_EQ(rijen(), 0);
    }
    QStringList voortgang;
    // Lives as long as the test, so jobs of earlier runs stay in the list; tests with several runs
    // compare with an earlier count.
    rix::test::PrintCapture prints;
};

} // namespace

TEST_F(KlantRunTest, YesNumbersPerDebtorAndMovesEverythingInOneGo)
{
    TestResponder responder;
    responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
    // One number per debtor, not per order: 101 for orders 1 and 2, 102 for order 3.
    EXPECT_EQ(run(definitief()), (QList<qint64>{101, 102}));
    // The invoiced orders have left the current table; order 4 stays as it was.
    EXPECT_EQ(status(), QStringLiteral("4:2:0"));
    EXPECT_EQ(status("HFacthfd"), QStringLiteral("1:3:101 2:3:101 3:3:102"));
    EXPECT_EQ(seed->aantal("HFactrgl"), 3);
    EXPECT_EQ(seed->aantal("factrgl"), 1);
    // Only the first ten characters are compared, which leaves the date without any time part.
    EXPECT_EQ(db().SelectValue(QStringLiteral("SELECT FactuurDatum FROM HFacthfd WHERE Nummer = 2"))
                  .toString()
                  .left(10),
              QStringLiteral("2026-06-15"));
    EXPECT_EQ(teller(), 102);
    // One row per invoice, so two rows for three orders.
    EXPECT_EQ(seed->aantal("DoorbDeb"), 2);
    // Three orders of 10.00 each, without VAT.
    EXPECT_EQ(*db().SelectMoney(QStringLiteral("SELECT Bedrag FROM DoorbGbr WHERE "
                                               "Rekeningnummer = '8000'")),
              rix::sys::Money::fromDouble(30));
    // No line uses the low rate, so its account ends at zero.
    EXPECT_EQ(*db().SelectMoney(QStringLiteral("SELECT Bedrag FROM DoorbGbr WHERE "
                                               "Rekeningnummer = '1610'")),
              rix::sys::Money());
    // One step per moved order, rounded to one decimal and shown with two: 1/3 gives 33,30 and 2/3
    // gives 66,70. The last text comes from the closing callback, not from a step.
    EXPECT_EQ(voortgang, (QStringList{"Bezig bijwerken historische bestanden: 33,30%",
                                      "Bezig bijwerken historische bestanden: 66,70%",
                                      "Bezig bijwerken historische bestanden: 100,00%",
                                      "Bezig bijwerken historische bestanden: 100%"}));
    ASSERT_EQ(prints.jobs().size(), 1);
    const auto& doc = prints.jobs()[0].document;
    // Both invoices go out in a single print job, one page each.
    ASSERT_EQ(doc.pages.size(), 2);
    EXPECT_EQ(teksten(doc.pages[0], "QRLabel33"), QStringList{"FAKTUUR"});
    EXPECT_EQ(teksten(doc.pages[0], "FactuurNummerQRDBText"), QStringList{": 101"});
    // The page of invoice 101 shows the delivery notes of both its orders.
    EXPECT_EQ(teksten(doc.pages[0], "PakbonNummerQRDBText"), (QStringList{"501", "502"}));
    EXPECT_EQ(teksten(doc.pages[1], "FactuurNummerQRDBText"), QStringList{": 102"});
    // Two orders of 10.00 plus 21 percent VAT: 20.00 + 4.20 = 24.20.
    EXPECT_EQ(teksten(doc.pages[0], "TotaalQRLabel"), QStringList{"24,20"});
}

// "&Nee", posting failures, a failure at the last history insert and a counter another
// workstation moved: nothing written, the counter as it was.
TEST_F(KlantRunTest, NoFailuresAndAMovedCounterWriteNothing)
{
    {
        TestResponder responder;
        responder.answer(Button::No, QStringLiteral("Wilt u doorboeken?"))
            .answer(Button::OK, nietVerwerkt);
        EXPECT_TRUE(run(definitief()).isEmpty());
    }
    onaangeroerd();
    {
        // Without a revenue account the line cannot be posted. The run must find this before it
        // prints, and reports the cause and the outcome in one message.
        db().Execute(QStringLiteral("UPDATE AanvArt SET OmzetRek = NULL"));
        TestResponder responder;
        responder.answer(Button::OK, QStringLiteral("FOUT! OmzetRek : Artikel 10 heeft geen "
                                                    "omzetrekening\r") +
                                         nietVerwerkt);
        const qsizetype eerder = prints.jobs().size();
        EXPECT_TRUE(run(definitief()).isEmpty());
        EXPECT_EQ(prints.jobs().size(), eerder); // refused before printing
        // Put back, or the cases below would stop at this refusal and never reach their own
        // failure.
        db().Execute(QStringLiteral("UPDATE AanvArt SET OmzetRek = '8000'"));
    }
    onaangeroerd();
    {
        // Order 3 is in the history already: the last move fails.
        seed->rij("HFacthfd", {{"Nummer", 3}, {"Status", 3}, {"FactuurNummer", 7}});
        TestResponder responder;
        // The answer is "Yes", so the writing has begun when order 3 collides with the seeded
        // history row. The check after this block proves that the moves of orders 1 and 2 and the
        // new counter were rolled back as well.
        responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"))
            .answer(Button::OK, QStringLiteral("Key violation"));
        EXPECT_TRUE(run(definitief()).isEmpty());
        EXPECT_EQ(responder.messages().last().text.endsWith(nietVerwerkt), true);
        // The seeded row would otherwise count in rijen() and spoil the checks that follow.
        db().Execute(QStringLiteral("DELETE FROM HFacthfd"));
    }
    onaangeroerd();
    {
        // Another workstation's run takes number 101 while this one asks.
        TussendoorResponder responder;
        // Starts this same test program as a second process on the same database, filtered to the
        // one test that raises the counter. The run has already chosen its numbers by then, so its
        // "Yes" comes too late. A failing ASSERT leaves only this lambda, after which the
        // responder still answers.
        responder.tussendoor = [&] {
            QProcess kind;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(TellerKind, db().Path());
            kind.setProcessEnvironment(env);
            kind.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=KlantRunTellerKind.*")});
            ASSERT_TRUE(kind.waitForStarted());
            ASSERT_TRUE(kind.waitForFinished(120000));
            const QByteArray uit = kind.readAllStandardOutput();
            ASSERT_EQ(kind.exitCode(), 0) << uit.toStdString();
            // The exit code is also 0 when the test was skipped or the filter matched nothing, so
            // the output must say that one test really passed.
            EXPECT_TRUE(uit.contains("[  PASSED  ] 1 test")) << uit.toStdString();
        };
        responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"))
            .answer(Button::OK, rix::invoicing::factuurnummersGebruiktTekst());
        EXPECT_TRUE(run(definitief()).isEmpty());
    }
    // The counter keeps the 101 of the other process: the refused run neither raises it nor sets
    // it back to 100.
    onaangeroerd(101);
}

// ---- the other workstation of the test above (skipped in a normal run)
TEST(KlantRunTellerKind, NeemtFactuurnummer101)
{
    if (!qEnvironmentVariableIsSet(TellerKind))
        GTEST_SKIP();
    // The second process runs without the fixture, so it has to register the tables itself before
    // it opens the database.
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    rix::clients::layouts::registerTables();
    rix::db::Database db(QStringLiteral("RIX"));
    db.SetPath(qEnvironmentVariable(TellerKind));
    db.Open();
    rix::db::Transaction t(db);
    // Passes the old number 100 along with the new 101. If this fails, the test ends before the
    // commit and the exit code tells the waiting process.
    ASSERT_TRUE(rix::invoicing::FaktuurTellers::ZetLaatsteFactuurNummer(db, 100, 101));
    t.Commit();
}

TEST_F(KlantRunTest, ConceptPreviewsWithoutNumbersAndEmptyRunSaysSo)
{
    {
        TestResponder responder;
        rix::report::PageDocument getoond;
        // Closes the preview at once; a concept is shown on screen and would otherwise wait for a
        // user.
        responder.onModal(QStringLiteral("PreviewDialog"), [](QDialog*) { return 0; });
        KlantRunParameters p = definitief();
        p.modus = FactuurRunModus::Concept;
        p.ordersTm.reset(); // all four, whatever their delivery date
        // Passed directly instead of through run(), because the invoices collected in it are
        // inspected after the run.
        CollectieveRun v;
        EXPECT_TRUE(KlantRun(db(), p, v).isEmpty());
        EXPECT_TRUE(responder.messages().isEmpty());
        ASSERT_EQ(v.facturen().size(), 2);
        // With no date limit order 4 joins orders 1 and 2 on the invoice of debtor 1200.
        EXPECT_EQ(v.facturen()[0].orders.size(), 3);
        // A concept keeps number 0, so the counter is not touched.
        EXPECT_EQ(v.facturen()[0].nummer, 0);
    }
    onaangeroerd();
    {
        KlantRunParameters p = definitief();
        // Thirty days back lies before the delivery date of each seeded order, so the selection is
        // empty.
        p.ordersTm = vandaag.addDays(-30);
        TestResponder responder;
        // nothing to invoice and nothing left behind to move: no question
        responder.answer(Button::OK, rix::invoicing::geenOrdersTekst());
        EXPECT_TRUE(run(p).isEmpty());
        // Exactly one message: neither the posting question nor the text about unprocessed
        // invoices follows.
        EXPECT_EQ(responder.texts(), QStringList{rix::invoicing::geenOrdersTekst()});
        EXPECT_TRUE(prints.jobs().isEmpty());
    }
    onaangeroerd();
}

TEST_F(KlantRunTest, CopiesPrintTheStoredInvoiceAndAskNothing)
{
    {
        TestResponder responder;
        responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
        KlantRunParameters p = definitief();
        // A date other than that of the copy run below, so that the copy shows whether it prints
        // the stored date or the one in its parameters.
        p.factuurDatum = QDate(2026, 6, 1);
        run(p);
    }
    KlantRunParameters k = definitief();
    k.kopie = true;
    k.kopieNummer = 101;
    k.aantalKopien = 2;
    {
        TestResponder responder;
        // A copy gives out no numbers, so the list stays empty although two copies are printed.
        EXPECT_TRUE(run(k).isEmpty());
        EXPECT_TRUE(responder.messages().isEmpty());
    }
    // One job from the definitive run and one for each copy. Job 0 is the original, which is why
    // the loop starts at 1.
    ASSERT_EQ(prints.jobs().size(), 3);
    for (int i = 1; i <= 2; ++i) {
        const auto& page = prints.jobs()[i].document.pages.at(0);
        EXPECT_EQ(teksten(page, "QRLabel33"), QStringList{"KOPIE FAKTUUR"});
        EXPECT_EQ(teksten(page, "FactuurNummerQRDBText"), QStringList{": 101"});
        EXPECT_EQ(teksten(page, "FactuurDatumQRDBText"), QStringList{": 01-06-2026"});
    }
    // Zero copies is accepted and prints nothing; the count stays at 3.
    k.aantalKopien = 0;
    run(k);
    EXPECT_EQ(prints.jobs().size(), 3);
    EXPECT_EQ(teller(), 102);
}

// The Calvora form: its checks, a concept, "&Ja", "&Nee" and a copy through its button.
TEST_F(KlantRunTest, CalvoraFormRunsThroughItsButton)
{
    auto* form = new TFormAfdrukkenFactuurCalvora;
    auto* afdruk = form->findChild<QPushButton*>(QStringLiteral("AfdrukBitBtn"));
    auto* periode = form->findChild<QLineEdit*>(QStringLiteral("PeriodeEdit"));
    ASSERT_NE(afdruk, nullptr);
    // The form fills in the sales journal by itself: 7 is the one seeded in SetUp.
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("Edit4"))->text(), QStringLiteral("7"));
    EXPECT_EQ(periode->text(), QStringLiteral("6"));
    EXPECT_EQ(form->findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->text(),
              QStringLiteral("Lopende facturen"));
    EXPECT_FALSE(form->findChild<QWidget*>(QStringLiteral("Panel2"))->isEnabled());
    {
        TestResponder responder;
        responder.onModal(QStringLiteral("PreviewDialog"), [](QDialog*) { return 0; });
        // The printer has not been chosen yet, so this click gives a preview and leaves the
        // database alone.
        afdruk->click(); // concept
        EXPECT_TRUE(responder.messages().isEmpty());
    }
    onaangeroerd();
    form->findChild<QRadioButton*>(QStringLiteral("PrinterRadioButton"))->setChecked(true);
    struct Geval {
        const char* periode;
        const char* melding;
    };
    // Text that is not a number and a zero each have their own message. Both are refused by the
    // form, so the orders are still open for the runs below.
    for (const Geval& g : {Geval{"x", "Geef een geldige periode op!"},
                           Geval{"0", "Periode moet ongelijk zijn aan de waarde \"0\"!"}}) {
        periode->setText(QString::fromLatin1(g.periode));
        TestResponder responder;
        responder.answer(Button::OK, QString::fromUtf8(g.melding));
        afdruk->click();
    }
    // Back to a valid period, since the same form is used for the rest of the test.
    periode->setText(QStringLiteral("6"));
    {
        TestResponder responder;
        responder.answer(Button::No, QStringLiteral("Wilt u doorboeken?"))
            .answer(Button::OK, nietVerwerkt);
        afdruk->click();
    }
    // The declined run gave back its numbers, so the next run starts at 101 again and ends at 102.
    onaangeroerd();
    {
        TestResponder responder;
        responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
        afdruk->click();
    }
    EXPECT_EQ(form->LaatsteFactuurNummer, 102);
    EXPECT_EQ(form->findChild<QStatusBar*>(QStringLiteral("StatusBar"))->currentMessage(),
              QStringLiteral("Bezig bijwerken historische bestanden: 100%"));
    // The button must be usable again after a run, as the copy below goes through it.
    EXPECT_TRUE(afdruk->isEnabled());

    // Uses click() because setChecked() does not send the clicked signal, on which a form may rely
    // to switch to copies.
    form->findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->click();
    auto* nummer = form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    // An empty field and a number with a fraction are both refused: an invoice number has to be
    // whole.
    for (const char* fout : {"", "10.1"}) {
        nummer->setText(QString::fromLatin1(fout));
        TestResponder responder;
        responder.answer(Button::OK, QStringLiteral("U moet een factuurnummer aangeven"));
        afdruk->click();
    }
    // A valid number now, so that the check on the number of copies is the one that answers.
    nummer->setText(QStringLiteral("102"));
    form->findChild<QLineEdit*>(QStringLiteral("Edit5"))->setText(QString());
    {
        TestResponder responder;
        responder.answer(Button::OK, QStringLiteral("U moet het aantal kopieen aangeven"));
        afdruk->click();
    }
    form->findChild<QLineEdit*>(QStringLiteral("Edit5"))->setText(QStringLiteral("1"));
    const qsizetype eerder = prints.jobs().size();
    {
        TestResponder responder;
        afdruk->click();
        EXPECT_TRUE(responder.messages().isEmpty());
    }
    // Compared with the count just before, because the earlier runs of this test left jobs in the
    // same list.
    ASSERT_EQ(prints.jobs().size(), eerder + 1);
    EXPECT_EQ(teksten(prints.jobs().last().document.pages.at(0), "QRLabel33"),
              QStringList{"KOPIE FAKTUUR"});
    form->close();
}

namespace
{

// The row as a table gives it: every field's value and type must be what the run reads.
void zoalsDeTabel(rix::db::Database& db, const KlantRij& rij, const QString& tabel,
                  const rix::db::Filter& sleutel, const QString& waar)
{
    // Reads the row a second time through the table class and takes the first record, so the
    // filter must point at a single row.
    rix::db::Table t(&db, tabel);
    t.SetFilter(sleutel);
    t.SetFiltered(true);
    t.Open();
    ASSERT_FALSE(t.Eof()) << waar.toStdString();
    ASSERT_TRUE(rij.gevonden()) << waar.toStdString();
    // Goes through the fields of the table, not those of the row, so a column that the run forgot
    // to read shows up as a difference.
    for (int i = 0; i < t.FieldCount(); ++i) {
        const rix::db::Field* f = t.FieldAt(i);
        const QVariant gelezen = rij.waarde(f->FieldName());
        // The type is compared separately because QVariant treats numbers of different types as
        // equal: a whole 7 equals a floating 7.0.
        EXPECT_EQ(gelezen.typeId(), f->Value().typeId())
            << waar.toStdString() << " " << f->FieldName().toStdString();
        EXPECT_EQ(gelezen, f->Value()) << waar.toStdString() << " " << f->FieldName().toStdString();
    }
}

} // namespace

// Where the invoices are booked and a VAT rate the company lacks are refused before anything is
// printed: by the frame for every client run, each refusal in Dutch and all at once; the
// selection form checks what was typed.
TEST_F(KlantRunTest, AnImpossibleBookingOrAMissingSettingStopsTheRunBeforePrinting)
{
    // One refusal: zet spoils the run parameters, bedrijf is a piece of SQL that empties a company
    // field or null when nothing changes there, and melding is the expected text without its
    // closing line.
    struct Case {
        const char* naam;
        std::function<void(KlantRunParameters&)> zet;
        const char* bedrijf; // register fields emptied
        const char* melding;
    };
    const Case cases[] = {
        {"periode 13", [](KlantRunParameters& p) { p.periode = 13; }, nullptr,
         "Periode moet liggen tussen 1 en 12!"},
        {"geen boekjaar en dagboek",
         [](KlantRunParameters& p) {
             // Two faults in one run, to show that both are named in a single message, separated
             // by a carriage return.
             p.boekjaar = 0;
             p.dagboek = 0;
         },
         nullptr, "Geef een geldig boekjaar op!\rGeef een geldige dagboekcode op!"},
        {"geen datum", [](KlantRunParameters& p) { p.factuurDatum = QDate(); }, nullptr,
         "Geef een geldige factuurdatum op!"},
        {"tarief", [](KlantRunParameters&) {}, "BTWHoog = NULL",
         "Vul eerst in bij de bedrijfskonstanten, tabblad \"Financieel\":\rBTW hoog"},
    };
    for (const Case& c : cases) {
        // The emptied rate is not restored between cases, so the case that uses it has to stay the
        // last one in the list.
        if (c.bedrijf)
            Hoofddatamodule->RixBedrijfDatabase->Execute(
                QStringLiteral("UPDATE bdrksn SET %1 WHERE Nummer = 1")
                    .arg(QString::fromLatin1(c.bedrijf)));
        KlantRunParameters p = definitief();
        c.zet(p);
        TestResponder responder;
        responder.answer(Button::OK, QString::fromUtf8(c.melding) + u'\r' + nietVerwerkt);
        EXPECT_TRUE(run(p).isEmpty()) << c.naam;
        // A single message per refusal: the run does not go on to ask whether to post.
        EXPECT_EQ(responder.texts().size(), 1) << c.naam;
    }
    EXPECT_TRUE(prints.jobs().isEmpty());
    onaangeroerd();

    auto* form = new TFormAfdrukkenFactuurCalvora;
    form->findChild<QRadioButton*>(QStringLiteral("PrinterRadioButton"))->setChecked(true);
    form->findChild<QLineEdit*>(QStringLiteral("Edit3"))->setText(QStringLiteral("zes"));
    form->findChild<QLineEdit*>(QStringLiteral("Edit4"))->clear();
    {
        TestResponder responder;
        // The form refuses by itself, so its message has both faults but not the line about
        // unprocessed invoices that the run adds.
        responder.answer(Button::OK, QStringLiteral("Geef een geldig boekjaar op!\rGeef een "
                                                    "geldige dagboekcode op!"));
        form->findChild<QPushButton*>(QStringLiteral("AfdrukBitBtn"))->click();
    }
    EXPECT_TRUE(prints.jobs().isEmpty());
    form->close();
    rix::ui::flushDeletes();
}

// The run reads the selected orders with their own lines only, each value as the tables give
// it (amounts, dates, texts, empty fields), each line with its article and NZI code and each
// order with its debtor; the history alike.
TEST_F(KlantFactuurTest, OrdersAreReadWithTheirLinesArticlesAndDebtorsAsStored)
{
    seed->debiteur(1200, QStringLiteral("Jansen"), {{"BTW-plichtig", "J"}})
        .debiteur(1300, QStringLiteral("Pietersen"), {{"Postbus", "12"}})
        .artikel(10, QStringLiteral("Appels"), 2.50,
                 {{"OmzetRek", "8000"}, {"InkoopPrijs", 1.1234}, {"AktieVan", QDate(2026, 6, 1)}})
        .artikel(11, QStringLiteral("Peren"), 3.75, {{"OmzetRek", "8010"}})
        .rij(QStringLiteral("Nzi"), {{"Kode", "NZ1"}, {"Omschrijving", "Fruit vers"}});
    // Order 1 goes to the higher debtor number, so sorting by debtor puts it after order 2. Its
    // lines hold values that are easily damaged in reading: four decimals, a negative quantity, a
    // text with a line break and a text line without an article.
    seed->order(1, 1300,
                {{"Status", 2},
                 {"Afleverdatum", QDate(2026, 6, 14)},
                 {"ValutaKoopKoers", 1.25},
                 {"KopTekst", "Kop\r\ntwee regels"}})
        .regel(11, 2.5, 3.7512,
               {{"BTWKode", "H"}, {"NZIKode", "NZ1"}, {"KortingsPercentage", 12.5}})
        .regel(10, -1, 0.01, {{"BTWKode", "L"}})
        .regel(0, 0, 0,
               {{"ArtikelNummer", QVariant()}, {"IsTekst", "T"}, {"Tekst", "Alleen tekst"}});
    // Article 99 does not exist, so this line must come back without article data and still be
    // kept.
    seed->order(2, 1200, {{"Status", 1}}).regel(10, 4, 2.50).regel(99, 1, 1);
    // Has status 3 and must be left out, both here and after the move to the history.
    seed->order(3, 1200, {{"Status", 3}}).regel(11, 7, 1);

    // Runs the same checks on the current tables and on the history, so both ways of reading are
    // held to the same result.
    const auto controleer = [&](bool historie) {
        const QString kop = historie ? QStringLiteral("HFacthfd") : QStringLiteral("facthfd");
        const QString regels = historie ? QStringLiteral("HFactrgl") : QStringLiteral("factrgl");
        const QList<KlantOrder> o = orders(historie);
        ASSERT_EQ(o.size(), 2);
        // FactuurIndex: debtor, then number
        EXPECT_EQ(o[0].kop.geheel(QStringLiteral("Nummer")), 2);
        EXPECT_EQ(o[1].kop.geheel(QStringLiteral("Nummer")), 1);
        ASSERT_EQ(o[0].regels.size(), 2);
        ASSERT_EQ(o[1].regels.size(), 3);
        for (const KlantOrder& order : o) {
            const qint64 n = order.kop.geheel(QStringLiteral("Nummer"));
            zoalsDeTabel(db(), order.kop, kop, F("Nummer") == n, kop);
            zoalsDeTabel(db(), order.debiteur, QStringLiteral("Debprs"),
                         F("DebiteurNummer") == order.kop.waarde(QStringLiteral("DebiteurNummer")),
                         QStringLiteral("Debprs"));
            zoalsDeTabel(db(), order.aanvDebp, QStringLiteral("AanvDebp"),
                         F("DebiteurNummer") == order.kop.waarde(QStringLiteral("DebiteurNummer")),
                         QStringLiteral("AanvDebp"));
            for (qsizetype i = 0; i < order.regels.size(); ++i) {
                const KlantRegel& r = order.regels[i];
                const QString waar = QStringLiteral("%1 %2.%3").arg(regels).arg(n).arg(i + 1);
                // Lines are numbered from 1 and must come back in that order, so the place in the
                // list gives the VolgNummer.
                zoalsDeTabel(db(), r.rij, regels, F("Nummer") == n && F("VolgNummer") == i + 1,
                             waar);
                const QVariant artikel = r.rij.waarde(QStringLiteral("ArtikelNummer"));
                // A line without an article and one with an unknown article have nothing to
                // compare with; both article rows must then report that they were not found.
                if (artikel.isNull() || artikel.toInt() == 99) {
                    EXPECT_FALSE(r.art.gevonden()) << waar.toStdString();
                    EXPECT_FALSE(r.aanvArt.gevonden()) << waar.toStdString();
                    continue;
                }
                zoalsDeTabel(db(), r.art, QStringLiteral("art"), F("Kode") == artikel, waar);
                zoalsDeTabel(db(), r.aanvArt, QStringLiteral("AanvArt"), F("Kode") == artikel,
                             waar);
            }
        }
        EXPECT_EQ(o[1].regels[0].nziOmschrijving, QStringLiteral("Fruit vers"));
        EXPECT_EQ(o[1].regels[1].nziOmschrijving, QString());
        // The purchase price keeps all four decimals instead of being rounded to cents.
        EXPECT_EQ(o[1].regels[1].aanvArt.bedrag(QStringLiteral("InkoopPrijs")),
                  rix::sys::Money::fromDouble(1.1234));
    };
    controleer(false);

    rix::db::Transaction t(db());
    // Moves all three orders, which takes them out of the current tables, so the check on those
    // has to come first.
    rix::invoicing::FactuurHistorie::Verplaats(db(), {1, 2, 3});
    t.Commit();
    controleer(true);
}

// More orders than one statement binds: every order still gets exactly its own lines.
TEST_F(KlantFactuurTest, ManyOrdersEachGetTheirOwnLines)
{
    {
        rix::db::Transaction t(db());
        seed->debiteur(1200, QStringLiteral("Jansen"));
        // The quantities identify the order: order 7 gets 7 and 7.5. A line that ends up with
        // another order, or in the wrong place, shows up at once.
        for (int n = 1; n <= 850; ++n)
            seed->order(n, 1200, {{"Status", 2}}).regel(10, n, 1).regel(10, n + 0.5, 1);
        // Status 3, so it must not be counted in the 850 orders below.
        seed->order(900, 1200, {{"Status", 3}}).regel(10, 1, 1);
        t.Commit();
    }
    const QList<KlantOrder> o = orders();
    ASSERT_EQ(o.size(), 850);
    for (qsizetype i = 0; i < o.size(); ++i) {
        // All orders belong to one debtor, so they come sorted by number and place 0 holds order
        // 1.
        const qint64 n = i + 1;
        ASSERT_EQ(o[i].kop.geheel(QStringLiteral("Nummer")), n);
        ASSERT_EQ(o[i].regels.size(), 2) << n;
        EXPECT_EQ(o[i].regels[0].rij.geheel(QStringLiteral("Nummer")), n);
        EXPECT_DOUBLE_EQ(o[i].regels[0].rij.getal(QStringLiteral("Aantal")), double(n));
        EXPECT_DOUBLE_EQ(o[i].regels[1].rij.getal(QStringLiteral("Aantal")), n + 0.5);
    }
}

// A field read through its KlantVeld, as the runs read line after line, answers as the same
// field read by name: empty, codes without regard to case, amounts (read as money or as a
// number, large or small), set one by one or missing.
TEST(KlantRijTest, AFieldReadByItsPlaceAnswersAsByName)
{
    using rix::sys::Money;
    // Registers the conversions for Money inside a QVariant, which the list below needs when an
    // amount is read as a number or as text.
    rix::db::registerMoneyConversions();
    // Covers the kinds of emptiness (no value, a null string, only spaces), codes in different
    // case and with spaces around them, and amounts from just below zero to sixteen digits, near
    // the limit of what a double can hold.
    const QList<QVariant> waarden{
        QVariant(),
        QString(),
        QStringLiteral("   "),
        QStringLiteral(" h "),
        QStringLiteral("L"),
        QStringLiteral("Hoog"),
        qint64(0),
        qint64(7),
        2.35,
        QVariant::fromValue(Money::fromDouble(2.35)),
        QVariant::fromValue(Money::fromDouble(-0.0001)),
        QVariant::fromValue(Money::fromDouble(123456789012.3456)),
    };
    // Maps field names to places in the row. Both spellings lead to place 0, so there is one value
    // behind them.
    auto namen = QSharedPointer<KlantRij::Namen>::create();
    namen->insert(QStringLiteral("Veld"), 0);
    namen->insert(QStringLiteral("veld"), 0);
    for (qsizetype i = 0; i < waarden.size(); ++i) {
        const QVariant& w = waarden[i];
        KlantRij gelezen(namen, {w});
        // The second way to make a row: no shared names, the field is added by zet. Each value
        // goes through both ways.
        KlantRij gezet;
        gezet.zet(QStringLiteral("Veld"), w);
        for (const KlantRij* rij : {&gelezen, &gezet}) {
            // Spelled in capitals, unlike any name in the rows, so the field is found only if the
            // search ignores case.
            const KlantVeld veld(QStringLiteral("VELD"));
            const QString naam = QStringLiteral("veld");
            const std::string waar = std::to_string(i) + (rij == &gezet ? " gezet" : " gelezen");
            EXPECT_EQ(rij->waarde(veld), rij->waarde(naam)) << waar;
            EXPECT_EQ(rij->leeg(veld), rij->leeg(naam)) << waar;
            EXPECT_EQ(rij->tekst(veld), rij->tekst(naam)) << waar;
            EXPECT_EQ(rij->geheel(veld), rij->geheel(naam)) << waar;
            EXPECT_EQ(rij->getal(veld), rij->getal(naam)) << waar;
            EXPECT_EQ(rij->bedrag(veld), rij->bedrag(naam)) << waar;
            // The by-name answer is built here from the text in capitals, so a lower-case code
            // must count as the same code.
            for (const char* kode : {"H", "L"})
                EXPECT_EQ(rij->is(veld, QLatin1StringView(kode)),
                          rij->tekst(naam).toUpper() == QLatin1String(kode))
                    << waar << kode;
        }
    }
    // a field the row does not have reads as empty
    const KlantRij rij(namen, {QStringLiteral("x")});
    // The same KlantVeld is used on a row that lacks the field and on a row with no fields at all.
    // Both must read as empty: an invalid value, a zero amount and no match with a code.
    const KlantVeld ander(QStringLiteral("Ander"));
    EXPECT_TRUE(rij.leeg(ander));
    EXPECT_FALSE(rij.waarde(ander).isValid());
    EXPECT_EQ(rij.bedrag(ander), Money());
    EXPECT_FALSE(rij.is(ander, QLatin1StringView("H")));
    EXPECT_TRUE(KlantRij().leeg(ander));
}
