// Variant "2" invoices per debtor with the Calvora switch on or off: the Calvora run and the
// standard run (the form, the cash order) give the same invoices, transfer rows and history.
#include "clients/layouts/collectieverun.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "fixture.h"
#include "platform/db/statement.h"
#include "support/printcapture.h"
#include "support/testresponder.h"

#include <gtest/gtest.h>

using namespace rix::clients::layouts;
using rix::ui::Button;
using rix::ui::TestResponder;

namespace
{

// Chooses the way the invoices are made: through KlantRun, or through the standard FactuurRun.
enum class Run { Calvora, Standaard };

// Each test runs once per value of Run on the same seeded orders and with the same literal
// expectations, so a difference between the two runs fails one of them. Debtor 10 has its own
// control account and direct debit, debtor 20 neither.
class TweeRunsTest : public KlantFactuurTest, public ::testing::WithParamInterface<Run>
{
protected:
    void SetUp() override
    {
        KlantFactuurTest::SetUp();
        VariantKode = QStringLiteral("2");
        // A global switch, set to match the run under test; run() looks at the same parameter, so
        // switch and run cannot disagree.
        CalvoraActief = GetParam() == Run::Calvora;
        // The accounts return in the ledger rows: 1600 and 1610 for VAT, and 1300 for a debtor
        // without a Tegenrekening of its own.
        Hoofddatamodule->RixBedrijfDatabase->Execute(
            QStringLiteral("UPDATE bdrksn SET BTWHoog = 21, BTWLaag = 9, GBNummerBTWHoog = 1600, "
                           "GBNummerBTWLaag = 1610, RekeningDebiteur = '1300', "
                           "RekeningKoersVerschil = '8900' WHERE Nummer = ?"),
            {BedrijfsNummer});
        // Book 7 is the one both parameter sets post to. The purchase prices 6,00 and 9,00 are
        // needed for the margins in OSDEBAR.
        seed->dagboek(7, QStringLiteral("Verkoopboek"), rix::test::DagboekSoort::Verkoop)
            .debiteur(10, QStringLiteral("Jansen"),
                      {{"BTW-plichtig", "J"}, {"Tegenrekening", "1310"}})
            .debiteur(20, QStringLiteral("Pietersen"), {{"BTW-plichtig", "J"}})
            .artikelgroep(QStringLiteral("FRUIT"), QStringLiteral("Fruit"))
            .artikel(1, QStringLiteral("Appels"), 10.00,
                     {{"OmzetRek", "8000"}, {"ArtikelGroepKode", "FRUIT"}, {"InkoopPrijs", 6.0}})
            .artikel(2, QStringLiteral("Peren"), 15.60,
                     {{"OmzetRek", "8100"}, {"ArtikelGroepKode", "FRUIT"}, {"InkoopPrijs", 9.0}});
        aanvDebp(10, {{"Incasso", "J"}, {"RekeningNummerIncasso", "123456789"}});
        aanvDebp(20, {{"Incasso", "N"}});
        // Order 1 is 40,00 with 8,40 VAT, order 2 is 31,20 with 2,81 (from 2,808), order 3 is 5,00
        // with 1,05. Orders 1 and 2 share a debtor and so end up on one invoice.
        order(1, 10, 501).regel(1, 4, 10.00, {{"BTWKode", "H"}});
        order(2, 10, 502).regel(2, 2, 15.60, {{"BTWKode", "L"}});
        order(3, 20, 503).regel(1, 1, 5.00, {{"BTWKode", "H"}});
        // With the counter at 100 the first invoice number handed out is 101.
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 100"));
    }
    void TearDown() override
    {
        // The switch outlives the fixture, so it is put back for the tests that follow in the same
        // program.
        CalvoraActief = false;
        KlantFactuurTest::TearDown();
    }
    // An order with Status 2, which the run takes up. Each has its own packing note number, so the
    // printed copy can show which orders it contains.
    rix::test::Order order(int nummer, int debnr, int pakbon)
    {
        return seed->order(nummer, debnr,
                           {{"Status", 2},
                            {"Afleverdatum", vandaag},
                            {"PakbonNummer", pakbon},
                            {"DebiteurNaam", QStringLiteral("Debiteur %1").arg(debnr)}});
    }
    // The run as the menu item of the variant starts it.
    QList<qint64> run(bool kopie = false, qint64 nummer = 0)
    {
        // Both branches fill in the same values: an expectation can only be shared while mode,
        // copy, date, period, year and book stay equal here.
        if (GetParam() == Run::Calvora) {
            KlantRunParameters p;
            p.modus = FactuurRunModus::Definitief;
            p.kopie = kopie;
            p.kopieNummer = nummer;
            // One day before the delivery date of the orders, so the history shows whether the
            // run's date was stored or today's.
            p.factuurDatum = vandaag.addDays(-1);
            p.periode = 6;
            p.boekjaar = 2026;
            p.dagboek = 7;
            CollectieveRun v;
            return KlantRun(db(), p, v);
        }
        rix::invoicing::FactuurRunParameters p;
        p.modus = FactuurRunModus::Definitief;
        p.kopie = kopie;
        p.kopieNummer = nummer;
        p.factuurDatum = vandaag.addDays(-1);
        p.periode = 6;
        p.boekjaar = 2026;
        p.dagboek = 7;
        return rix::invoicing::FactuurRun(db(), p);
    }
    // The rows of a query, amounts to the cent and dates as ISO text.
    QString rijen(const QString& sql)
    {
        // Columns are joined by a space and rows by " | ". An empty column therefore leaves two
        // spaces in a row, or one at the end, as in "6,05  N " for debtor 20.
        QStringList l;
        rix::db::Statement q(db(), sql);
        for (q.exec(); q.next();) {
            QStringList w;
            for (int i = 0; i < q.columnCount(); ++i) {
                const QVariant v = q.value(i);
                // Amounts may come back as a double or as Money; both go through the same two
                // decimals, so the text does not depend on the column type.
                if (v.typeId() == QMetaType::Double || v.typeId() == qMetaTypeId<rix::sys::Money>())
                    w << q.money(i).toString(2);
                else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
                    w << v.toDate().toString(Qt::ISODate);
                else
                    w << v.toString().trimmed();
            }
            l << w.join(u' ');
        }
        return l.join(QStringLiteral(" | "));
    }
    const OpstartRegistraties opstart;
    rix::test::PrintCapture prints;
};

} // namespace

// Debtor 10 with two orders and debtor 20 with one, counter 100: invoice 101 holds orders 1
// and 2 (82,41), 102 order 3; the debtor rows carry the debtor's own control account (none for
// 20) and direct debit; the history has number, Status 3 and the run's invoice date.
TEST_P(TweeRunsTest, OneInvoicePerDebtorWithTheSameRowsAndHistory)
{
    {
        // The block ends this responder before the copy gets one of its own, whose message list
        // then covers the copy alone.
        TestResponder responder;
        responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
        EXPECT_EQ(run(), (QList<qint64>{101, 102}));
    }
    EXPECT_EQ(seed->aantal("facthfd"), 0);
    EXPECT_EQ(rijen(QStringLiteral("SELECT Nummer, Status, FactuurNummer, FactuurDatum FROM "
                                   "HFacthfd ORDER BY Nummer")),
              QStringLiteral("1 3 101 2026-06-14 | 2 3 101 2026-06-14 | 3 3 102 2026-06-14"));
    EXPECT_EQ(seed->aantal("HFactrgl"), 3);
    EXPECT_EQ(rix::invoicing::FaktuurTellers::Lees(db()).laatsteFactuurNummer, 102);
    // Invoice 101 is 40,00 + 31,20 = 71,20, plus 2,81 low and 8,40 high, together 82,41. Debtor 20
    // has no control account or bank number, so those two columns are empty.
    EXPECT_EQ(rijen(QStringLiteral("SELECT Faktnr, Debnr, BedrExclBtw, BtwL, BtwH, BedrInclBtw, "
                                   "BedrVreemdeVal, TegenRekening, KodeInk, BankInk FROM DoorbDeb "
                                   "ORDER BY Faktnr")),
              QStringLiteral("101 10 71,20 2,81 8,40 82,41 82,41 1310 J 123456789 | "
                             "102 20 5,00 0,00 1,05 6,05 6,05  N "));
    // One row per account over both invoices: 1600 is 8,40 + 1,05 and 8000 is 40,00 + 5,00. Debit,
    // 6,05 + 82,41, equals credit, 9,45 + 2,81 + 45,00 + 31,20: both 88,46.
    EXPECT_EQ(rijen(QStringLiteral("SELECT Rekeningnummer, Type, Bedrag, BedragV FROM DoorbGbr "
                                   "ORDER BY Rekeningnummer")),
              QStringLiteral("1300 D 6,05 6,05 | 1310 D 82,41 82,41 | 1600 C 9,45 9,45 | "
                             "1610 C 2,81 2,81 | 8000 C 45,00 45,00 | 8100 C 31,20 31,20"));
    // The margin is the amount less quantity times purchase price: 40,00 - 4 x 6,00 = 16,00 and
    // 31,20 - 2 x 9,00 = 13,20. Sold below cost it stays negative: 5,00 - 6,00 = -1,00.
    EXPECT_EQ(rijen(QStringLiteral("SELECT Debnr, ArtKode, Bedrag, Aantal, MargeBedrag FROM "
                                   "OSDEBAR ORDER BY Debnr, ArtKode")),
              QStringLiteral("10 1 40,00 4,00 16,00 | 10 2 31,20 2,00 13,20 | "
                             "20 1 5,00 1,00 -1,00"));
    // Both invoices are in one print job, so the texts below list them in order of invoice number.
    ASSERT_EQ(prints.jobs().size(), 1);
    const auto& doc = prints.jobs()[0].document;
    EXPECT_EQ(teksten(doc, "FactuurNummerQRDBText"), (QStringList{": 101", ": 102"}));
    EXPECT_EQ(teksten(doc, "TotaalQRLabel"), (QStringList{"82,41", "6,05"}));
    EXPECT_EQ(teksten(doc, "QRLabel33"), (QStringList{"FAKTUUR", "FAKTUUR"}));

    // A copy of 101 prints both orders from the history under that one number.
    {
        TestResponder responder;
        // A copy hands out no numbers and asks no question, hence the empty list and no messages.
        EXPECT_TRUE(run(true, 101).isEmpty());
        EXPECT_TRUE(responder.messages().isEmpty());
    }
    ASSERT_EQ(prints.jobs().size(), 2);
    const auto& kopie = prints.jobs()[1].document;
    EXPECT_EQ(teksten(kopie, "QRLabel33"), QStringList{"KOPIE FAKTUUR"});
    EXPECT_EQ(teksten(kopie, "PakbonNummerQRDBText"), (QStringList{"501", "502"}));
    EXPECT_EQ(teksten(kopie, "TotaalQRLabel"), QStringList{"82,41"});
}

// An invoiced order an earlier run left in facthfd goes into the history with this run's.
TEST_P(TweeRunsTest, AnInvoicedOrderLeftBehindMovesToTheHistory)
{
    // Belongs to debtor 20, who also has an open order in this run, so a mix-up of the two would
    // put order 9 on invoice 102.
    order(9, 20, 509).regel(1, 1, 1.00, {{"BTWKode", "H"}});
    // Set directly in the table to imitate the state after an earlier run: invoiced under 90, a
    // number below the counter, but still among the current orders.
    db().Execute(QStringLiteral("UPDATE facthfd SET Status = 3, FactuurNummer = 90 WHERE "
                                "Nummer = 9"));
    TestResponder responder;
    responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
    // Number 90 is not in the result: the run reports only the invoices it made itself.
    EXPECT_EQ(run(), (QList<qint64>{101, 102}));
    EXPECT_EQ(seed->aantal("facthfd"), 0);
    EXPECT_EQ(seed->aantal("factrgl"), 0);
    // Order 9 keeps its old number when it moves.
    EXPECT_EQ(rijen(QStringLiteral("SELECT Nummer, FactuurNummer FROM HFacthfd ORDER BY Nummer")),
              QStringLiteral("1 101 | 2 101 | 3 102 | 9 90"));
    // Rows for 101 and 102 only; moving order 9 must not post its amount again.
    EXPECT_EQ(seed->aantal("DoorbDeb"), 2);
}

// Runs every TEST_P above for both values; the function gives each one a readable name instead of
// an index.
INSTANTIATE_TEST_SUITE_P(Variant2, TweeRunsTest, ::testing::Values(Run::Calvora, Run::Standaard),
                         [](const ::testing::TestParamInfo<Run>& i) {
                             return i.param == Run::Calvora ? "Calvora" : "Standaard";
                         });
