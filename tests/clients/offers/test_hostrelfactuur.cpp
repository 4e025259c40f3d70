// The made-to-measure invoice run: selection, numbering from LaatsteFactNr, the postings in home
// amounts, the one transaction of "&Ja", "&Nee", a counter another workstation moved, concept
// and copies. The second workstation of the counter test is this program run again with
// RIX_HOSTREL_KIND set to the company folder.
#include "clients/offers/AfdFacHo_regels.h"
#include "clients/offers/onwfacHo.h"
#include "data/tables.h"
#include "fixture.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "support/printcapture.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

using namespace rix::clients::offers;
using rix::invoicing::FactuurRunModus;
using rix::ui::Button;

namespace
{

// The mere presence of this variable decides the role of the process: FactureertZijnOrders skips
// without it and TwoWorkstationsNeverGiveOneInvoiceNumberTwice skips with it, so the started copy
// cannot start a copy of its own.
const char* const KindVariabele = "RIX_HOSTREL_KIND";

// Reads a whole result as text, so that an expectation can be a plain table of strings. Dates
// become ISO text, other values are trimmed, and whatever parses as a number is written back in
// its shortest form: 400.00 reads "400". QString::number keeps six significant digits, enough for
// "1207.85"; a larger amount with cents would be rounded before it is compared.
QList<QStringList> rijen(rix::db::Database& db, const QString& sql)
{
    QList<QStringList> l;
    rix::db::Query q(&db, sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList r;
        for (int i = 0; i < q.FieldCount(); ++i) {
            const QVariant v = q.FieldAt(i)->Value();
            const QString t = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                             : v.toString().trimmed();
            // An empty text does not parse as a number, so an unset field stays "" and differs
            // from "0". A code made of digits is treated as a number too and would lose leading
            // zeros.
            bool getal = false;
            const double d = t.toDouble(&getal);
            r << (getal ? QString::number(d) : t);
        }
        l << r;
    }
    return l;
}

// The accounts the expected postings rest on: the debtor total goes to 1300, high-rate VAT to 1600
// and the credit restriction to 8400. Revenue is missing here because its account, 8000, comes
// from the article.
HostrelBedrijf bedrijf()
{
    HostrelBedrijf b;
    b.naam = QStringLiteral("Hostrel BV");
    b.gbBtwHoog = QStringLiteral("1600");
    b.gbBtwLaag = QStringLiteral("1610");
    b.rekeningDebiteur = QStringLiteral("1300");
    b.rekeningBetKort = QStringLiteral("8400");
    return b;
}

// Debtor 1200 is liable to VAT, and article 10 has both a revenue account and an article group.
// Both are needed to post a line: an article without them gives errors that cancel the run. The
// purchase price of 30.00 feeds the margins in the statistics.
void seedStam(rix::test::Bedrijf& b)
{
    b.debiteur(1200, QStringLiteral("Jansen BV"), {{"BTW-plichtig", "J"}})
        .artikelgroep(QStringLiteral("PLAAT"), QStringLiteral("Platen"))
        .hostrelArtikel(10, QStringLiteral("Plaat"), 50,
                        {{"ArtikelGroepKode", "PLAAT"},
                         {"OmzetRek", "8000"},
                         {"InkoopPrijs", 30.0},
                         {"BTWKode", "H"}});
}

// An order at Status 2 with one line of 4 pieces at 50,00 (200,00, high rate).
void seedOrder(rix::test::Bedrijf& b, int nummer, const rix::test::Velden& kop = {},
               const rix::test::Velden& regel = {})
{
    // The defaults go in first and the caller's fields after them, because insert replaces the
    // value of an existing key. {"Status", 1} from a caller therefore wins over the 2 here.
    rix::test::Velden k{{"Status", 2},
                        {"Afleverdatum", QDate(2026, 6, 10)},
                        {"DebiteurNaam", "Jansen BV"},
                        {"BTWHoog", 19.0},
                        {"BTWLaag", 6.0}};
    for (auto it = kop.begin(); it != kop.end(); ++it)
        k.insert(it.key(), it.value());
    // The same overlay for the line. A caller's field also wins over the 4 pieces handed to
    // regel() below: with {"Aantal", 2.5} the quantity posted is 2.5.
    rix::test::Velden r{
        {"PrijsEenheid", "Stuks"}, {"BTWKode", "H"}, {"ArtikelOmschrijving", "Plaat"}};
    for (auto it = regel.begin(); it != regel.end(); ++it)
        r.insert(it.key(), it.value());
    b.hostrelOrder(nummer, 1200, k).regel(10, 4, 50, r);
}

// A final run dated 20 June 2026, in period 6. Order number and "Orders t/m" stay open, so without
// further settings the run takes all the orders at Status 2. The second workstation uses the same
// parameters, and so differs from the first one in its orders alone.
HostrelFactuurParameters definitief()
{
    HostrelFactuurParameters p;
    p.modus = FactuurRunModus::Definitief;
    p.factuurDatum = QDate(2026, 6, 20);
    p.periode = 6;
    p.boekjaar = 2026;
    p.dagboek = 10;
    p.bedrijf = bedrijf();
    return p;
}

// Gives each test the master data, a counter at 200 and the parameters of a final run, so the
// first invoice number handed out is 201. Tests seed their own orders and change p before they
// plan or run.
class HostrelFacturen : public HostrelTest
{
protected:
    void SetUp() override
    {
        HostrelTest::SetUp();
        // A skip in the base class ends the base's SetUp and not this one, so without this return
        // the seeding below would go on for a test that is not going to run.
        if (IsSkipped())
            return;
        seedStam(*seed);
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 200"));
        p = definitief();
    }

    // Queries the database on each call, so a value read before an apply can be compared with one
    // read after it.
    qint64 teller()
    {
        return db().SelectValue(QStringLiteral("SELECT LaatsteFactNr FROM LstNum")).toLongLong();
    }
    // Holds just for tests that leave the counter at 200 and seed orders without Status 3 or an
    // invoice number. Tests that bring such data themselves check the counter and the four posting
    // tables on their own.
    void nietsGeschreven()
    {
        EXPECT_EQ(teller(), 200);
        EXPECT_EQ(rijen(db(), "SELECT COUNT(*) AS n FROM fcthfdHo WHERE Status = 3 OR "
                              "FactuurNummer IS NOT NULL"),
                  (QList<QStringList>{{"0"}}));
        for (const char* tabel : {"DoorbDeb", "DoorbGbr", "OSDEBAR", "OSDEBAG"})
            EXPECT_EQ(seed->aantal(QString::fromLatin1(tabel)), 0) << tabel;
    }

    HostrelFactuurParameters p;
    // Takes the print jobs in place of a printer, and can be told to fail with a given result.
    rix::test::PrintCapture prints;
};

// Of the four orders, 50 and 51 qualify: 52 is delivered too late and 53 is still at Status 1. The
// numbers follow the order numbers, and the counter ends on the last one used, 202, not on the
// next free one.
TEST_F(HostrelFacturen, YesNumbersFromTheCounterAndDatesEveryOrderOnTheInvoiceDate)
{
    seedOrder(*seed, 50);
    seedOrder(*seed, 51);
    seedOrder(*seed, 52, {{"Afleverdatum", QDate(2026, 6, 30)}}); // after "Orders t/m"
    seedOrder(*seed, 53, {{"Status", 1}});
    p.ordersTm = QDate(2026, 6, 20);
    rix::ui::TestResponder responder;
    responder.answer(Button::Yes, QStringLiteral("Wilt u doorboeken?"));
    EXPECT_EQ(HostrelFactuurRun(db(), p), (QList<qint64>{201, 202}));
    EXPECT_EQ(teller(), 202);
    // Both invoices go out as one print job of two pages, one page each.
    ASSERT_EQ(prints.printed().size(), 1);
    EXPECT_EQ(prints.printed()[0].document.pages.size(), 2);
    EXPECT_EQ(rijen(db(), "SELECT Nummer, FactuurNummer, FactuurDatum, Status FROM fcthfdHo "
                          "ORDER BY Nummer"),
              (QList<QStringList>{{"50", "201", "2026-06-20", "3"},
                                  {"51", "202", "2026-06-20", "3"},
                                  {"52", "", "", "2"},
                                  {"53", "", "", "1"}}));
    // revenue on the run's invoice date, statistics in home amounts with the purchase price
    // taken once per line: 200,00 - 30,00 per order
    EXPECT_EQ(rijen(db(), "SELECT Rekeningnummer, Faktdatum, Type, Bedrag, BedragV FROM DoorbGbr "
                          "WHERE Rekeningnummer = '8000'"),
              (QList<QStringList>{{"8000", "2026-06-20", "C", "400", "400"}}));
    // Both orders add up in one row per debtor and article: 2 x 4 = 8 pieces for 400.00. The
    // margin takes the purchase price per piece: 400.00 - 8 x 30.00 = 160.00.
    EXPECT_EQ(rijen(db(), "SELECT Debnr, ArtKode, Bedrag, MargeBedrag, Aantal FROM OSDEBAR"),
              (QList<QStringList>{{"1200", "10", "400", "160", "8"}}));
    EXPECT_EQ(rijen(db(), "SELECT Debnr, ArtGprKode, Bedrag, Aantal FROM OSDEBAG"),
              (QList<QStringList>{{"1200", "PLAAT", "400", "8"}}));
}

// "Order Nummer" takes a whole number of an existing order; anything else is ignored.
TEST_F(HostrelFacturen, OrderNumberSelectsOnlyAWholeNumberOfAnExistingOrder)
{
    seedOrder(*seed, 50);
    seedOrder(*seed, 51);
    // An ignored text means the whole selection, not an empty one: "999" names no order, so 50 and
    // 51 both come back. Spaces around a number are allowed, a sign or trailing text is not.
    struct Geval {
        const char* tekst;
        QList<qint64> orders;
    } gevallen[] = {{"51", {51}},      {" 51 ", {51}},          {"", {50, 51}},   {"5x", {50, 51}},
                    {"999", {50, 51}}, {"51 or 1=1", {50, 51}}, {"-51", {50, 51}}};
    // Reading changes no order, so one seed serves all the cases.
    for (const Geval& g : gevallen) {
        p.orderNummer = QString::fromLatin1(g.tekst);
        QList<qint64> orders;
        for (const HostrelFactuur& f : leesHostrelFacturen(db(), p))
            orders << f.kop.geheel(QStringLiteral("Nummer"));
        EXPECT_EQ(orders, g.orders) << g.tekst;
    }
    // with a date: only when that order is delivered up to it
    p.orderNummer = QStringLiteral("51");
    // Order 51 is delivered on 10 June, after this date. The order number and the date must both
    // hold, and a valid number that fails on the date does not fall back to the whole selection.
    p.ordersTm = QDate(2026, 6, 1);
    EXPECT_TRUE(leesHostrelFacturen(db(), p).isEmpty());
}

// Each invoice gets its own debtor, across more debtors than one read takes; a debtor that does
// not exist reads as empty and charges no VAT.
TEST_F(HostrelFacturen, EveryInvoiceReadsItsOwnDebtor)
{
    // Odd numbers are liable to VAT and even ones are not, so neighbouring invoices expect
    // different outcomes and a debtor attached to the wrong invoice shows up.
    for (int i = 1; i <= 205; ++i) {
        const int debnr = 2000 + i;
        seed->debiteur(debnr, QStringLiteral("Debiteur %1").arg(debnr),
                       {{"BTW-plichtig", i % 2 ? "J" : "N"}});
        seed->hostrelOrder(i, debnr, {{"Status", 2}, {"BTWHoog", 19.0}})
            .regel(10, 1, 100, {{"PrijsEenheid", "Stuks"}, {"BTWKode", "H"}});
    }
    // Debtor 9999 is never seeded. The order carries a rate of 19 and a high-rate line all the
    // same, so the zero VAT expected below can come from the missing debtor alone.
    seed->hostrelOrder(206, 9999, {{"Status", 2}, {"BTWHoog", 19.0}})
        .regel(10, 1, 100, {{"PrijsEenheid", "Stuks"}, {"BTWKode", "H"}});
    const QList<HostrelFactuur> facturen = leesHostrelFacturen(db(), p);
    ASSERT_EQ(facturen.size(), 206);
    for (const HostrelFactuur& f : facturen) {
        const qint64 debnr = f.kop.geheel(QStringLiteral("DebiteurNummer"));
        if (debnr == 9999) {
            EXPECT_FALSE(f.debiteur.gevonden());
            EXPECT_EQ(f.totalen.btwHoog(), rix::sys::Money());
            continue;
        }
        // The parity used when seeding, worked back from the debtor number: 2001 is liable, 2002
        // is not.
        const bool plichtig = (debnr - 2000) % 2;
        EXPECT_EQ(f.debiteur.geheel(QStringLiteral("debiteurnummer")), debnr);
        EXPECT_EQ(f.btwPlichtig(), plichtig) << debnr;
        // One piece at 100.00 and 19 % gives 19.00.
        EXPECT_EQ(f.totalen.btwHoog(),
                  plichtig ? rix::sys::Money::fromDouble(19) : rix::sys::Money())
            << debnr;
    }
}

// The line overrides the helper's 4 pieces at 50.00: 2.5 x 40.00 = 100.00 in the invoice currency.
// Plan and apply are called directly here, without the print and the question that
// HostrelFactuurRun puts around them.
TEST_F(HostrelFacturen, ForeignCurrencyPostsHomeAmountsBesideTheInvoiceCurrency)
{
    // rate 2 per 1, one line of 100,00 and a fractional quantity
    seedOrder(*seed, 50, {{"ValutaKode", 3}, {"ValutaVerkoopKoers", 2.0}, {"ValutaPer", 1.0}},
              {{"Aantal", 2.5}, {"ValutaPrijs", 40.0}});
    const HostrelPlan plan = HostrelFactuurPlan(db(), p);
    ASSERT_TRUE(plan.fouten.isEmpty()) << plan.fouten.join(u'|').toStdString();
    pasHostrelPlanToe(db(), plan);
    // Bedrag holds the home amount, 100.00 x 2 / 1 = 200.00, and BedragV keeps the 100.00 of the
    // invoice. The statistics below have home amounts only.
    EXPECT_EQ(rijen(db(), "SELECT Rekeningnummer, Bedrag, BedragV, Valutakode, Valutakoers "
                          "FROM DoorbGbr WHERE Rekeningnummer = '8000'"),
              (QList<QStringList>{{"8000", "200", "100", "3", "2"}}));
    // 200,00 - 2,5 x 30,00; the quantity stays 2,5
    EXPECT_EQ(rijen(db(), "SELECT Bedrag, MargeBedrag, Aantal FROM OSDEBAR"),
              (QList<QStringList>{{"200", "125", "2.5"}}));
    EXPECT_EQ(rijen(db(), "SELECT Bedrag, Aantal FROM OSDEBAG"),
              (QList<QStringList>{{"200", "2.5"}}));
}

// Article 20 has neither a revenue account nor a group, so its one line gives two errors, shown
// together in a single message. Order 50 has nothing wrong with it but is held back as well: the
// run goes through as a whole or not at all.
TEST_F(HostrelFacturen, APostingThatCannotBeMadeCancelsTheRunBeforeItPrints)
{
    seed->hostrelArtikel(20, QStringLiteral("Zonder rekening"), 10);
    seedOrder(*seed, 50);
    seed->hostrelOrder(51, 1200, {{"Status", 2}, {"Afleverdatum", QDate(2026, 6, 10)}})
        .regel(20, 1, 10, {{"PrijsEenheid", "Stuks"}});
    rix::ui::TestResponder responder;
    // No answer to "Wilt u doorboeken?" is prepared, because the run has to stop before it prints
    // or asks anything.
    responder.answer(Button::OK, QStringLiteral("FOUT! OmzetRek : \rArtikel 20 heeft geen "
                                                "omzetrekening\rFOUT! OverzichtArGr: Artikel 20 "
                                                "heeft geen artikelgroep\rDe facturen zijn NIET "
                                                "verwerkt."));
    EXPECT_TRUE(HostrelFactuurRun(db(), p).isEmpty());
    EXPECT_TRUE(prints.jobs().isEmpty());
    nietsGeschreven();
}

// Three runs follow each other on the same two orders, which works only because each leaves them
// open for the next. Every run has its own block, so that the answers prepared for one responder
// end with it.
TEST_F(HostrelFacturen, NoConceptAndAFailedPrintLeaveEverythingAsItWas)
{
    seedOrder(*seed, 50);
    seedOrder(*seed, 51);
    {
        // With "&Nee" the run returns no numbers and reports that nothing was processed.
        rix::ui::TestResponder responder;
        responder.answer(Button::No, QStringLiteral("Wilt u doorboeken?"))
            .answer(Button::OK, QStringLiteral("De facturen zijn NIET verwerkt."));
        EXPECT_TRUE(HostrelFactuurRun(db(), p).isEmpty());
    }
    {
        // Without a printer the PDF file offered is cancelled: nothing printed, nothing stored.
        prints.failWith(rix::report::PrintResult::NoPrinter);
        rix::ui::TestResponder responder;
        responder.chooseFile(QString()).answer(Button::OK,
                                               QStringLiteral("De facturen zijn NIET verwerkt."));
        EXPECT_TRUE(HostrelFactuurRun(db(), p).isEmpty());
        // The single message is the closing one. The print comes before the question, so a print
        // that fails ends the run without asking whether to post.
        EXPECT_EQ(responder.messages().size(), 1);
    }
    // A concept goes to the preview dialog, closed at once here with result 0. No answer is
    // prepared, since a concept asks nothing and posts nothing.
    p.modus = FactuurRunModus::Concept;
    {
        rix::ui::TestResponder responder;
        responder.onModal(QStringLiteral("PreviewDialog"), [](QDialog*) { return 0; });
        EXPECT_TRUE(HostrelFactuurRun(db(), p).isEmpty());
    }
    // One check at the end covers all three runs, because a write by any of them would still be
    // there.
    nietsGeschreven();
}

// Each case changes the database between planning and applying, as another workstation could. The
// plan was made from what was read earlier, so applying has to notice the difference, throw with
// the text of that case and leave nothing behind.
TEST_F(HostrelFacturen, ApplyFailuresWriteNothing)
{
    struct Geval {
        const char* naam;
        std::function<void(rix::db::Database&)> tussendoor;
        QString melding;
    };
    const Geval gevallen[] = {
        {"counter moved",
         [](rix::db::Database& db) {
             // The plan holds 201 and 202, worked out from a counter of 200. With the counter at
             // 205 those numbers may already be in use.
             db.Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 205"));
         },
         QStringLiteral("De factuurnummers zijn intussen door een ander werkstation gebruikt. "
                        "De facturen zijn NIET verwerkt.")},
        {"order invoiced meanwhile",
         [](rix::db::Database& db) {
             // Order 51 is the second of the plan, so a refusal here must also leave order 50
             // without a number.
             db.Execute(QStringLiteral("UPDATE fcthfdHo SET Status = 3 WHERE Nummer = 51"));
         },
         rix::invoicing::OrderGewijzigd::Tekst(51)},
        {"line changed meanwhile",
         [](rix::db::Database& db) {
             // The order header stays untouched; only the quantity goes from 4 to 7. The lines
             // have to be compared as well, since the planned amounts rest on 4 pieces.
             db.Execute(QStringLiteral("UPDATE fctrglHo SET Aantal = 7 WHERE Nummer = 51"));
         },
         rix::invoicing::OrderGewijzigd::Tekst(51)},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Orders and counter go back to the start because a case changes them. The posting tables
        // are not cleared: no case may write to them, so a leftover row is itself a failure.
        db().Execute(QStringLiteral("DELETE FROM fcthfdHo"));
        db().Execute(QStringLiteral("DELETE FROM fctrglHo"));
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 200"));
        seedOrder(*seed, 50);
        seedOrder(*seed, 51);
        const HostrelPlan plan = HostrelFactuurPlan(db(), p);
        ASSERT_EQ(plan.facturen.size(), 2);
        g.tussendoor(db());
        // Read after the interference, since the first case moves the counter to 205 itself and
        // that value has to remain.
        const qint64 voor = teller();
        try {
            pasHostrelPlanToe(db(), plan);
            // Reached only when applying did not throw. Without this line a plan that went through
            // would miss the check of the message.
            ADD_FAILURE() << "applied";
        } catch (const rix::db::DatabaseError& e) {
            EXPECT_EQ(e.message(), g.melding);
        }
        EXPECT_EQ(teller(), voor);
        // Counts missing invoice numbers and not the status, because the second case sets Status 3
        // on order 51 itself.
        EXPECT_EQ(rijen(db(), "SELECT COUNT(*) AS n FROM fcthfdHo WHERE FactuurNummer IS NULL"),
                  (QList<QStringList>{{"2"}}));
        for (const char* tabel : {"DoorbDeb", "DoorbGbr", "OSDEBAR", "OSDEBAG"})
            EXPECT_EQ(seed->aantal(QString::fromLatin1(tabel)), 0) << tabel;
    }
}

// The parameters still say a final run, yet kopie takes precedence: no question, no new number, no
// postings. The result is empty because it lists newly given numbers, and the two copies show up
// as two prints.
TEST_F(HostrelFacturen, CopiesPrintTheStoredInvoiceAndWriteNothing)
{
    seedOrder(*seed, 50,
              {{"Status", 3}, {"FactuurNummer", 201}, {"FactuurDatum", QDate(2026, 6, 1)}});
    p.kopie = true;
    p.kopieNummer = 201;
    p.aantalKopien = 2;
    rix::ui::TestResponder responder; // no question
    EXPECT_TRUE(HostrelFactuurRun(db(), p).isEmpty());
    ASSERT_EQ(prints.printed().size(), 2);
    const rix::report::Page& pagina = prints.jobs()[0].document.pages[0];
    EXPECT_EQ(teksten(pagina, QStringLiteral("TitelLabel")), QStringList{"KOPIEFACTUUR"});
    EXPECT_EQ(teksten(pagina, QStringLiteral("FaktuurNrDBText")), QStringList{"201"});
    // The stored date of 1 June, not the 20 June of the run's parameters.
    EXPECT_EQ(teksten(pagina, QStringLiteral("FaktuurDatumDBText")), QStringList{"01-06-2026"});
    // The seeded order has Status 3 and a number of its own, so nietsGeschreven() does not fit and
    // the counter and posting tables are checked here.
    EXPECT_EQ(teller(), 200);
    for (const char* tabel : {"DoorbDeb", "DoorbGbr", "OSDEBAR", "OSDEBAG"})
        EXPECT_EQ(seed->aantal(QString::fromLatin1(tabel)), 0) << tabel;
}

// One order with a single line of one piece at prijs, and what page and postings must show for it.
// An empty list means that the label is not printed at all. Page amounts are in Dutch notation,
// such as "1.213,80", and table values as rijen() writes them, "1213.8".
struct TotaalGeval {
    const char* naam;
    int debnr;
    rix::test::Velden kop;
    double prijs;
    // footer: credit-restriction label, VAT shown, to pay
    QStringList kbLabel, btw, teBetalen;
    // DoorbDeb: BedrExclBtw, BtwL, BtwH, BedrInclBtw, BedrVreemdeVal, Omschrijving
    QStringList debiteur;
    // DoorbGbr: account, side, Bedrag, BedragV
    QList<QStringList> grootboek;
};

// The credit restriction is added to the goods amount and VAT is taken over the sum. For 2 % on
// 1000.00: 1000.00 + 20.00 = 1020.00, VAT 193.80, to pay 1213.80. The debit on 1300 equals the
// credits together: 193.80 + 1000.00 + 20.00.
TEST_F(HostrelFacturen, TotalsCreditRestrictionVatAndTheInvoicePostings)
{
    // Debtor number 1300 and ledger account 1300 share their digits and nothing else: the first
    // selects a customer not liable to VAT, the second takes the debtor total.
    seed->debiteur(1300, QStringLiteral("Vrijgesteld BV"), {{"BTW-plichtig", "N"}});
    // At 1.5 % the label shows a rounded 2 while the amounts use 1.5: 1015.00 and 192.85 VAT. For
    // 250.50 the VAT of 47.595 rounds up to 47.60. A VAT or credit restriction of zero gives no
    // ledger row. The description is BestemdVoor when filled in, otherwise "Fakturering".
    const TotaalGeval gevallen[] = {
        {"KB 2 at 19 %",
         1200,
         {{"KredietBeperking", 2.0}, {"BestemdVoor", "Keuken Pietersen"}},
         1000,
         {"Krediet beperking 2%"},
         {"B.T.W."},
         {"1.213,80"},
         {"1020", "0", "193.8", "1213.8", "1213.8", "Keuken Pietersen"},
         {{"1300", "D", "1213.8", "1213.8"},
          {"1600", "C", "193.8", "193.8"},
          {"8000", "C", "1000", "1000"},
          {"8400", "C", "20", "20"}}},
        {"KB 1,5 shows as 2%",
         1200,
         {{"KredietBeperking", 1.5}},
         1000,
         {"Krediet beperking 2%"},
         {"B.T.W."},
         {"1.207,85"},
         {"1015", "0", "192.85", "1207.85", "1207.85", "Fakturering"},
         {{"1300", "D", "1207.85", "1207.85"},
          {"1600", "C", "192.85", "192.85"},
          {"8000", "C", "1000", "1000"},
          {"8400", "C", "15", "15"}}},
        {"no credit restriction",
         1200,
         {{"KredietBeperking", 0.0}},
         250.50,
         {},
         {"B.T.W."},
         {"298,10"},
         {"250.5", "0", "47.6", "298.1", "298.1", "Fakturering"},
         {{"1300", "D", "298.1", "298.1"},
          {"1600", "C", "47.6", "47.6"},
          {"8000", "C", "250.5", "250.5"}}},
        {"reverse-charged",
         1200,
         {{"KredietBeperking", 2.0}, {"BTWVerlegd", true}, {"BTWHoog", 0.0}, {"BTWLaag", 0.0}},
         1000,
         {"Krediet beperking 2%"},
         {},
         {"1.020,00"},
         {"1020", "0", "0", "1020", "1020", "Fakturering"},
         {{"1300", "D", "1020", "1020"}, {"8000", "C", "1000", "1000"}, {"8400", "C", "20", "20"}}},
        {"debtor not liable",
         1300,
         {{"KredietBeperking", 0.0}},
         1000,
         {},
         {},
         {"1.000,00"},
         {"1000", "0", "0", "1000", "1000", "Fakturering"},
         {{"1300", "D", "1000", "1000"}, {"8000", "C", "1000", "1000"}}},
        {"rate 2 per 1",
         1300,
         {{"KredietBeperking", 0.0}, {"ValutaVerkoopKoers", 2.0}, {"ValutaPer", 1.0}},
         100,
         {},
         {},
         {"100,00"},
         {"200", "0", "0", "200", "100", "Fakturering"},
         {{"1300", "D", "200", "100"}, {"8000", "C", "200", "100"}}},
    };
    for (const TotaalGeval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The queries below read whole tables and order 50 is seeded again for each case, so rows
        // of the previous case have to go first.
        for (const char* tabel :
             {"fcthfdHo", "fctrglHo", "DoorbDeb", "DoorbGbr", "OSDEBAR", "OSDEBAG"})
            db().Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabel)));
        rix::test::Velden kop{{"Status", 2},
                              {"Afleverdatum", QDate(2026, 6, 10)},
                              {"BTWHoog", 19.0},
                              {"BTWLaag", 6.0}};
        for (auto it = g.kop.begin(); it != g.kop.end(); ++it)
            kop.insert(it.key(), it.value());
        seed->hostrelOrder(50, g.debnr, kop)
            .regel(10, 1, g.prijs, {{"PrijsEenheid", "Stuks"}, {"BTWKode", "H"}});
        const HostrelPlan plan = HostrelFactuurPlan(db(), p);
        ASSERT_TRUE(plan.fouten.isEmpty()) << plan.fouten.join(u'|').toStdString();
        // The page is drawn from the plan before anything is stored, the same order in which a run
        // prints first and posts afterwards.
        const rix::report::PageDocument doc = hostrelFactuurDocument(plan, {});
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(teksten(doc, QStringLiteral("KredietBeperkingLabel")), g.kbLabel);
        EXPECT_EQ(teksten(doc, QStringLiteral("BTWLabel")), g.btw);
        EXPECT_EQ(teksten(doc, QStringLiteral("TeBetalenDBText")), g.teBetalen);
        // The expectation comes from the plan and not from the table of cases, so this checks that
        // page and plan agree.
        EXPECT_EQ(teksten(doc, QStringLiteral("BTWVerlegdLabel")),
                  plan.facturen[0].btwVerlegd() ? QStringList{"BTW Verlegd"} : QStringList{});
        pasHostrelPlanToe(db(), plan);
        EXPECT_EQ(rijen(db(), "SELECT BedrExclBtw, BtwL, BtwH, BedrInclBtw, BedrVreemdeVal, "
                              "Omschrijving FROM DoorbDeb"),
                  QList<QStringList>{g.debiteur});
        // Sorting on the account gives the rows a fixed order, the one in which the cases list
        // them.
        EXPECT_EQ(rijen(db(), "SELECT Rekeningnummer, Type, Bedrag, BedragV FROM DoorbGbr "
                              "ORDER BY Rekeningnummer"),
                  g.grootboek);
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 200"));
    }
}

// Lines converted to the cent one by one at an odd rate: the rounding rest goes with the last
// line's revenue, so the debtor row equals revenue, credit restriction and VAT together.
TEST_F(HostrelFacturen, ForeignLinesBalanceWithTheRestOnTheLastLine)
{
    struct Geval {
        const char* naam;
        // A home amount is the currency amount x koers / per: 1 per 3 turns 0.21 into 0.07.
        double koers, per, kredietBeperking;
        QList<double> prijzen;
        QStringList debiteur;         // BedrExclBtw, BtwH, BedrInclBtw
        QList<QStringList> grootboek; // Rekeningnummer, Type, Bedrag, BedragV
    };
    // First case: 10.05 x 1.5 = 15.075, or 15.08 per line and 30.16 for two, while the total 20.10
    // x 1.5 is 30.15; the last line therefore gets 15.07. Second: 0.07 / 3 rounds to 0.02, three
    // times makes 0.06, and the last line gets 0.03 to reach 0.07. Third: the restriction of 0.40
    // becomes 0.60, so 30.15 + 0.60 + 5.85 = 36.60.
    const Geval gevallen[] = {
        {"1,5: two lines of 10,05",
         1.5,
         1,
         0,
         {10.05, 10.05},
         {"30.15", "5.73", "35.88"},
         {{"1300", "D", "35.88", "23.92"},
          {"1600", "C", "5.73", "3.82"},
          {"8000", "C", "30.15", "20.1"}}},
        {"1 per 3: three lines of 0,07",
         1,
         3,
         0,
         {0.07, 0.07, 0.07},
         {"0.07", "0.01", "0.08"},
         {{"1300", "D", "0.08", "0.25"},
          {"1600", "C", "0.01", "0.04"},
          {"8000", "C", "0.07", "0.21"}}},
        {"1,5 with a credit restriction of 2",
         1.5,
         1,
         2,
         {10.05, 10.05},
         {"30.75", "5.85", "36.6"},
         {{"1300", "D", "36.6", "24.4"},
          {"1600", "C", "5.85", "3.9"},
          {"8000", "C", "30.15", "20.1"},
          {"8400", "C", "0.6", "0.4"}}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        for (const char* tabel : {"fcthfdHo", "fctrglHo", "DoorbDeb", "DoorbGbr"})
            db().Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabel)));
        auto order = seed->hostrelOrder(50, 1200,
                                        {{"Status", 2},
                                         {"BTWHoog", 19.0},
                                         {"BTWLaag", 6.0},
                                         {"ValutaKode", 3},
                                         {"ValutaVerkoopKoers", g.koers},
                                         {"ValutaPer", g.per},
                                         {"KredietBeperking", g.kredietBeperking}});
        // All lines use article 10 and so share account 8000; the rest shows in the sum of that
        // one row.
        for (double prijs : g.prijzen)
            order.regel(10, 1, prijs, {{"PrijsEenheid", "Stuks"}, {"BTWKode", "H"}});
        const HostrelPlan plan = HostrelFactuurPlan(db(), p);
        ASSERT_TRUE(plan.fouten.isEmpty()) << plan.fouten.join(u'|').toStdString();
        pasHostrelPlanToe(db(), plan);
        EXPECT_EQ(rijen(db(), "SELECT BedrExclBtw, BtwH, BedrInclBtw FROM DoorbDeb"),
                  QList<QStringList>{g.debiteur});
        EXPECT_EQ(rijen(db(), "SELECT Rekeningnummer, Type, Bedrag, BedragV FROM DoorbGbr "
                              "ORDER BY Rekeningnummer"),
                  g.grootboek);
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 200"));
    }
}

// The addressee as on the offer: debtor 60000 takes the delivery address, a PO box wins over
// the street address.
TEST_F(HostrelFacturen, TheInvoiceIsAddressedAsTheOffer)
{
    // Debtor 1400 has a PO box with its own postcode and town, while the seeded debtor 1200 has
    // none and serves as the ordinary case.
    seed->debiteur(60000, QStringLiteral("Kontant"))
        .debiteur(1400, QStringLiteral("Postbus BV"),
                  {{"Postbus", 123}, {"PostkodePostbus", "6710 BA"}, {"PlaatsPostbus", "Ede"}});
    // The three orders share one header, so any difference between the addresses comes from the
    // debtor.
    const rix::test::Velden kop{{"Status", 2},
                                {"DebiteurNaam", "Klant"},
                                {"DebiteurAdres", "Dorpsstraat 1"},
                                {"DebiteurPostKode", "6711 AA"},
                                {"DebiteurPlaats", "Ede"},
                                {"VerzendNaam", "Bouwplaats Noord"},
                                {"VerzendAdres", "Havenweg 4"},
                                {"VerzendPostKode", "6712 CC"},
                                {"VerzendPlaats", "Bennekom"}};
    seed->hostrelOrder(50, 60000, kop).regel(10, 1, 10, {{"PrijsEenheid", "Stuks"}});
    seed->hostrelOrder(51, 1400, kop).regel(10, 1, 10, {{"PrijsEenheid", "Stuks"}});
    seed->hostrelOrder(52, 1200, kop).regel(10, 1, 10, {{"PrijsEenheid", "Stuks"}});
    const rix::report::PageDocument doc = hostrelFactuurDocument(HostrelFactuurPlan(db(), p), {});
    ASSERT_EQ(doc.pageCount(), 3);
    // With a PO box the name still comes from the order, "Klant" and not "Postbus BV"; only the
    // address and the postcode with town come from the debtor.
    const QStringList verwacht[] = {{"Bouwplaats Noord", "Havenweg 4", "6712 CC  Bennekom"},
                                    {"Klant", "Postbus 123", "6710 BA  Ede"},
                                    {"Klant", "Dorpsstraat 1", "6711 AA  Ede"}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(teksten(doc.pages[i], QStringLiteral("NaamDBText")) +
                      teksten(doc.pages[i], QStringLiteral("AdresDBText")) +
                      teksten(doc.pages[i], QStringLiteral("PcPlaatsDBText")),
                  verwacht[i])
            << i;
}

// An account the company constants lack cancels the run with its "FOUT! ..." text.
TEST_F(HostrelFacturen, MissingAccountsOfTheConstantsCancelTheRun)
{
    // The restriction of 1 % gives an amount for the account rekeningBetKort, and the high-rate
    // line one for gbBtwHoog. Both amounts are needed to call for the accounts cleared below.
    seedOrder(*seed, 50, {{"KredietBeperking", 1.0}});
    p.bedrijf->gbBtwHoog.clear();
    p.bedrijf->rekeningBetKort.clear();
    const HostrelPlan plan = HostrelFactuurPlan(db(), p);
    // Planning gathers the errors and does not stop at the first, so the user sees both missing
    // accounts at once.
    EXPECT_EQ(plan.fouten,
              (QStringList{"FOUT! RekNrBTWHoog: \rU heeft geen grootboekrekening BTW Hoog "
                           "ingevuld bij de bedrijfsconstanten",
                           "FOUT! kredietbeperking: \rBij de bedrijfsconstanten is geen rekening "
                           "betalingskorting ingevuld"}));
}

TEST_F(HostrelFacturen, TheClosingLineStandsFromThePapersEdgeOnTheTotalsPage)
{
    seedOrder(*seed, 50);
    // order 51 runs over two pages: 40 lines
    auto order = seed->hostrelOrder(51, 1200, {{"Status", 2}, {"BTWHoog", 19.0}});
    for (int i = 0; i < 40; ++i)
        order.regel(10, 1, 10, {{"PrijsEenheid", "Stuks"}, {"BTWKode", "H"}});
    const HostrelPlan plan = HostrelFactuurPlan(db(), p);
    // The left edge is given in centimetres and the page measures in millimetres: 4.5 becomes the
    // 45.0 checked below.
    const rix::report::PageDocument doc =
        hostrelFactuurDocument(plan, {QStringLiteral("Betaling binnen 30 dagen"), 4.5});
    // One page for order 50 and two for order 51, so index 1 is a page without totals, and the
    // closing line must be absent there along with the amount to pay.
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(teksten(doc.pages[1], QStringLiteral("SlotregelLabel")), QStringList{});
    EXPECT_EQ(teksten(doc.pages[1], QStringLiteral("TeBetalenDBText")), QStringList{});
    for (int pagina : {0, 2}) {
        const auto items = doc.pages[pagina].byElement(QStringLiteral("SlotregelLabel"));
        ASSERT_EQ(items.size(), 1u) << pagina;
        EXPECT_NEAR(items[0]->rect.left(), 45.0, 0.01);
    }
    EXPECT_EQ(teksten(doc.pages[2], QStringLiteral("TeBetalenDBText")),
              QStringList{"476,00"}); // 400,00 + 19 %
    // the setting: "3,60" when missing, 3.6 when no number
    rix::sys::IniFile ini(rix::sys::Paths::iniFile(QStringLiteral("Rix5.ini")));
    // Must come before the writes below, as it checks the value used when the setting is absent.
    // Each later call reads the file again and so sees the write just before it.
    EXPECT_DOUBLE_EQ(LeesHostrelSlotregel().linkerkantCm, 3.6);
    ini.writeString(QStringLiteral("Bedr1"), QStringLiteral("Slotregel_Linkerkant"),
                    QStringLiteral("x"));
    // A left edge that is no number falls back to 3.6 without affecting the text, which is still
    // read.
    ini.writeString(QStringLiteral("Bedr1"), QStringLiteral("Slotregel"), QStringLiteral("Dank u"));
    EXPECT_DOUBLE_EQ(LeesHostrelSlotregel().linkerkantCm, 3.6);
    EXPECT_EQ(LeesHostrelSlotregel().tekst, "Dank u");
    // The setting is written with a decimal comma: "2,25" reads as 2.25.
    ini.writeString(QStringLiteral("Bedr1"), QStringLiteral("Slotregel_Linkerkant"),
                    QStringLiteral("2,25"));
    EXPECT_DOUBLE_EQ(LeesHostrelSlotregel().linkerkantCm, 2.25);
}

// ---- two workstations invoicing at once

// The second workstation: invoices orders 101 to 120 one by one, planning again whenever the
// first one took the counter meanwhile.
TEST(HostrelFactuurKind, FactureertZijnOrders)
{
    // In an ordinary run of the program this test has nothing to do; it works only in the process
    // the test below starts.
    if (!qEnvironmentVariableIsSet(KindVariabele))
        GTEST_SKIP();
    // There is no fixture here, so the process registers the tables and opens the database itself,
    // on the folder handed over by the first workstation.
    rix::data::registerTables();
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    rix::clients::offers::registerTables();
    rix::db::Database db(QStringLiteral("RIX"));
    db.SetPath(qEnvironmentVariable(KindVariabele));
    db.Open();
    HostrelFactuurParameters p = definitief();
    // The first workstation has orders 1 to 20. With no order in common the two compete for the
    // counter and the posting tables, and so a taken number is the one refusal accepted below.
    for (int order = 101; order <= 120; ++order) {
        p.orderNummer = QString::number(order);
        // The plan is made anew on each attempt, because its number was fixed by the counter at
        // planning; applying the same plan again would be refused again. The limit of 200 turns an
        // endless contest into a failure.
        for (int poging = 0;; ++poging) {
            ASSERT_LT(poging, 200);
            const HostrelPlan plan = HostrelFactuurPlan(db, p);
            // An order number that is not found would be ignored and select all open orders, so
            // the size is checked before anything is applied.
            ASSERT_EQ(plan.facturen.size(), 1);
            try {
                pasHostrelPlanToe(db, plan);
                break;
            } catch (const rix::db::DatabaseError& e) {
                ASSERT_EQ(e.message(), rix::invoicing::factuurnummersGebruiktTekst());
            }
        }
    }
}

using HostrelFactuurWerkplekken = HostrelFacturen;

// Both processes invoice 20 orders each in the same company folder at the same time. Each number
// may be given once, and each posting must survive the writes of the other side.
TEST_F(HostrelFactuurWerkplekken, TwoWorkstationsNeverGiveOneInvoiceNumberTwice)
{
    // Keeps a process that plays the second workstation from starting yet another one.
    if (qEnvironmentVariableIsSet(KindVariabele))
        GTEST_SKIP();
    // All 40 orders are stored before the second process starts, since it looks for its own right
    // away.
    for (int order = 1; order <= 20; ++order)
        seedOrder(*seed, order);
    for (int order = 101; order <= 120; ++order)
        seedOrder(*seed, order);

    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(KindVariabele, rix::sys::Paths::companyFolder(1));
    kind.setProcessEnvironment(env);
    // Starts this same executable, with the filter limiting it to the one test that plays the
    // second workstation.
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=HostrelFactuurKind.*")});
    ASSERT_TRUE(kind.waitForStarted());
    // Runs while the other process is at work, with the same plan, apply and plan again as over
    // there.
    for (int order = 1; order <= 20; ++order) {
        p.orderNummer = QString::number(order);
        for (int poging = 0;; ++poging) {
            ASSERT_LT(poging, 200);
            const HostrelPlan plan = HostrelFactuurPlan(db(), p);
            ASSERT_EQ(plan.facturen.size(), 1);
            try {
                pasHostrelPlanToe(db(), plan);
                break;
            } catch (const rix::db::DatabaseError& e) {
                ASSERT_EQ(e.message(), rix::invoicing::factuurnummersGebruiktTekst());
            }
        }
    }
    // The counts below hold only once the other process is done with its 20 orders. It gets two
    // minutes for that.
    ASSERT_TRUE(kind.waitForFinished(120000));
    const QByteArray uit = kind.readAllStandardOutput();
    ASSERT_EQ(kind.exitCode(), 0) << uit.toStdString();
    // An exit code of 0 is not enough: a skipped test, or a filter that matches nothing, ends with
    // 0 as well. This line proves that the test ran and passed.
    EXPECT_TRUE(uit.contains("[  PASSED  ] 1 test")) << uit.toStdString();

    // 200 + 20 + 20 = 240: a refused attempt does not use up a number.
    EXPECT_EQ(teller(), 240);
    // 40 different numbers from 201 to 240 leave room for neither a duplicate nor a gap.
    EXPECT_EQ(rijen(db(), "SELECT COUNT(DISTINCT FactuurNummer) AS n, MIN(FactuurNummer) AS "
                          "laag, MAX(FactuurNummer) AS hoog FROM fcthfdHo WHERE Status = 3"),
              (QList<QStringList>{{"40", "201", "240"}}));
    EXPECT_EQ(seed->aantal(QStringLiteral("DoorbDeb")), 40);
    // every order's revenue once: 40 x 200,00
    EXPECT_EQ(rijen(db(), "SELECT Bedrag FROM DoorbGbr WHERE Rekeningnummer = '8000'"),
              (QList<QStringList>{{"8000"}}));
}

} // namespace
