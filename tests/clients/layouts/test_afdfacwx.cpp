// Wexholt's run ("8"): numbering, sums and postings computed in memory, applied in one
// transaction or not at all.
#include "clients/layouts/afdfacwx_regels.h"
#include "clients/layouts/layouts.h"
#include "clients/layouts/onwfactnb.h"
#include "clients/layouts/onwfactv.h"
#include "invoicing/invoicing.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/statement.h"
#include "support/proefbedrijf.h"

#include <gtest/gtest.h>

using namespace rix::clients::layouts;
using rix::invoicing::FaktuurTellers;
using rix::sys::Money;

namespace
{

// A line of article 10 on revenue account 8000 with a purchase price of 6.00, which the margins
// below are reckoned from. The discount is a percentage: 10 takes a tenth off.
WexholtRegel regel(double aantal, double prijs, const QString& btwKode, double korting = 0)
{
    WexholtRegel r;
    r.artikelNummer = QStringLiteral("10");
    r.artKode = 10;
    r.artikelGroep = QStringLiteral("FRUIT");
    r.aantal = aantal;
    r.valutaPrijs = Money::fromDouble(prijs);
    r.kortingsPercentage = korting;
    r.btwKode = btwKode;
    r.omzetRek = QStringLiteral("8000");
    r.inkoopPrijs = Money::fromDouble(6.00);
    return r;
}

// Takes the lines by value and moves them in, so a caller can pass a list written on the spot. The
// rates are 21 and 9 percent in all these tests.
WexholtOrder order(qint64 nummer, int debnr, QList<WexholtRegel> regels)
{
    WexholtOrder o;
    o.nummer = nummer;
    o.debnr = debnr;
    o.naam = QStringLiteral("Debiteur %1").arg(debnr);
    o.btwHoog = 21;
    o.btwLaag = 9;
    o.regels = std::move(regels);
    return o;
}

// Filled by position: high VAT, low VAT, debtor, exchange difference. All four are texts, so two
// swapped accounts would still compile and show up as wrong postings.
WexholtBedrijf bedrijf()
{
    return {QStringLiteral("1600"), QStringLiteral("1610"), QStringLiteral("1300"),
            QStringLiteral("8900")};
}

// Filled by position as well. The year 2026 and period 6 come back in the key of the article rows,
// the date as the invoice date.
const WexholtRun run{7, 2026, 6, QDate(2026, 6, 15)};

// Amounts are compared as text with two decimals, which checks the rounding itself without a
// tolerance.
TEST(WexholtBedragen, LineAmountsToTheCent)
{
    struct Case {
        double aantal, prijs, korting;
        const char* bedrag;
    };
    // The first case is 3 x 10.00 = 30.00 less 10%. The value 0.125 is exact in binary, so it is a
    // true half cent and not one blurred by the conversion.
    const Case cases[] = {
        {3, 10.00, 10, "27,00"},  // the Part's example
        {1, 0.125, 0, "0,13"},    // half a cent away from zero
        {3, 0.3333, 0, "1,00"},   // four decimals first: 0.9999
        {-2, 1.005, 0, "-2,01"},  // a credit line
        {7, 1.99, 12.5, "12,19"}, // 13.93 x 0.875 = 12.18875
    };
    // The trace names the expected amount, so a failure tells which case it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bedrag);
        EXPECT_EQ(
            VerwerkFacturen::regelBedrag(regel(c.aantal, c.prijs, "H", c.korting)).toString(2),
            QString::fromLatin1(c.bedrag));
    }
}

// The line amount of Tarvelo, Nobrand and Wexholt is rounded to the cent once: a product first
// rounded to four decimals can land on a half cent and then round up.
TEST(WexholtBedragen, ClientLineAmountsAreRoundedOnce)
{
    struct Case {
        double aantal, prijs, korting;
        const char* bedrag;
    };
    // The first case, 0.00495, would become 0.0050 at four decimals and then 0,01; rounded once it
    // is 0,00. The second would end as 5,01 in the same way. The credit line must come out as 0,00
    // without a minus sign.
    const Case cases[] = {
        {0.5, 0.0099, 0, "0,00"},  // 0.00495
        {1, 10.0099, 50, "5,00"},  // 5.00495
        {-0.5, 0.0099, 0, "0,00"}, // a credit line: -0.00495
        {0.5, 0.0101, 0, "0,01"},  // 0.00505
        {7, 1.99, 12.5, "12,19"},  // 12.18875
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bedrag);
        // One price goes to all three calculations, so a difference between them can only come
        // from how they multiply and round.
        const Money prijs = Money::fromDouble(c.prijs);
        const QString verwacht = QString::fromLatin1(c.bedrag);
        EXPECT_EQ(
            VerwerkFacturen::regelBedrag(regel(c.aantal, c.prijs, "H", c.korting)).toString(2),
            verwacht);
        // The other two clients have line types of their own; they get the same quantity, price
        // and discount and must give the same text.
        TarvRegel t;
        t.aantal = c.aantal;
        t.valutaPrijs = prijs;
        t.kortingsPercentage = c.korting;
        EXPECT_EQ(TarvFactuurRegels::totPrijs(t).toString(2), verwacht);
        NobrandRegel n;
        n.aantal = c.aantal;
        n.valutaPrijs = prijs;
        n.kortingsPercentage = c.korting;
        EXPECT_EQ(NobrandFactuurRegels::totPrijs(n).toString(2), verwacht);
    }
}

// The lower-case "h" must count as the high rate. VAT is taken on the total per class, and the
// line without a code goes into the third base, which carries no VAT.
TEST(WexholtBedragen, VatPerClassAndALineWithoutCodeCountsAtRateNul)
{
    // 10.01 high: VAT 2.1021 -> 2.10; 10.05 low: 0.9045 -> 0.90; 5.00 without a code.
    const WexholtFactuur f = VerwerkFacturen::bedragen(
        order(1, 1200, {regel(1, 10.01, "h"), regel(1, 10.05, "L"), regel(1, 5.00, "")}));
    EXPECT_EQ(f.basisH.toString(2), "10,01");
    EXPECT_EQ(f.basisL.toString(2), "10,05");
    EXPECT_EQ(f.basisN.toString(2), "5,00");
    // 10.01 + 10.05 + 5.00; the line without a code belongs to the total as well.
    EXPECT_EQ(f.totaal.toString(2), "25,06");
    EXPECT_EQ(f.basisH + f.basisL + f.basisN, f.totaal); // printed = posted
    EXPECT_EQ(f.btwHoog.toString(2), "2,10");
    EXPECT_EQ(f.btwLaag.toString(2), "0,90");
    // 25.06 + 2.10 + 0.90, the sum of amounts already rounded to the cent.
    EXPECT_EQ(f.inclBtw.toString(2), "28,06");
}

TEST(WexholtBereken, NumbersFromTheCounterAndCollectsTheRows)
{
    // The orders are deliberately not in order of number: numbering follows the list. Debtor 1200
    // comes twice, so its article row has to gather two invoices.
    const QList<WexholtOrder> orders{
        order(7, 1200, {regel(3, 10.00, "H", 10)}),
        order(5, 1300, {regel(2, 5.00, "L"), regel(1, 1.00, "H")}),
        order(9, 1200, {regel(1, 4.00, "L")}),
    };
    // 500 is the last number given out, so the first invoice is 501 and laatste() gives 503.
    const WexholtPlan plan = VerwerkFacturen::Bereken(orders, bedrijf(), run, 500);
    ASSERT_EQ(plan.facturen.size(), 3);
    EXPECT_EQ(plan.laatste(), 503);
    // Order number and invoice number alternate in one list, so a single comparison checks the
    // pairs and their sequence.
    QList<qint64> nummers;
    for (const WexholtFactuur& f : plan.facturen)
        nummers << f.orderNummer << f.factuurNummer;
    EXPECT_EQ(nummers, (QList<qint64>{7, 501, 5, 502, 9, 503}));

    ASSERT_EQ(plan.rijen.debiteuren().size(), 3);
    const auto& deb = plan.rijen.debiteuren()[0];
    EXPECT_EQ(deb.faktnr, 501);
    // 3 x 10.00 less 10% is 27.00; 21% of that is 5.67, together 32.67.
    EXPECT_EQ(deb.bedrExclBtw.toString(2), "27,00");
    EXPECT_EQ(deb.btwH.toString(2), "5,67");
    EXPECT_EQ(deb.bedrInclBtw.toString(2), "32,67");
    // At rate 1 the amount in foreign currency equals the amount including VAT.
    EXPECT_EQ(deb.bedrVreemdeVal, deb.bedrInclBtw);
    EXPECT_EQ(deb.valutaKode, 1);
    EXPECT_EQ(deb.koers, 1.0);
    EXPECT_EQ(deb.faktDatum, run.factuurDatum);

    // Per invoice: VAT rows only when not zero, then the debtor row, all rows of their own.
    QStringList apart;
    // Invoice 502 has 10.00 low and 1.00 high: 0.90 + 0.21 VAT makes 12.11. Invoices 501 and 503
    // each use one rate and therefore have one VAT row.
    for (const auto& p : plan.rijen.grootboekApart())
        apart << QStringLiteral("%1 %2 %3 %4")
                     .arg(p.rekening, p.type, p.bedrag.toString(2), p.omschrijving);
    EXPECT_EQ(apart, (QStringList{"1600 C 5,67 Faktuurnummer 501", "1300 D 32,67 Faktnr. 501",
                                  "1600 C 0,21 Faktuurnummer 502", "1610 C 0,90 Faktuurnummer 502",
                                  "1300 D 12,11 Faktnr. 502", "1610 C 0,36 Faktuurnummer 503",
                                  "1300 D 4,36 Faktnr. 503"}));

    // Revenue adds up on one row per account, with the quantities.
    ASSERT_EQ(plan.rijen.grootboekRijen().size(), 1u);
    const auto& [sleutel, omzet] = *plan.rijen.grootboekRijen().begin();
    EXPECT_EQ(sleutel.rekening, "8000");
    EXPECT_EQ(sleutel.type, "C");
    // 27.00 + 10.00 + 1.00 + 4.00 over the three invoices.
    EXPECT_EQ(omzet.bedrag.toString(2), "42,00");
    EXPECT_EQ(omzet.omschrijving, "Fakturering");
    // 3 + 2 + 1 + 1 pieces. A row without a quantity would read as -1 and fail here instead of
    // throwing.
    EXPECT_EQ(omzet.aantal.value_or(-1), 7.0);
    // 27.00 - 6.00 x 3 = 9.00 for debtor 1200 on this line.
    const auto art = plan.rijen.artikelRijen().at({1200, 10, 2026, 6});
    // 27.00 from invoice 501 and 4.00 from 503. Article 10 sold to debtor 1300 is not in it, as
    // the debtor is part of the key.
    EXPECT_EQ(art.bedrag.toString(2), "31,00");
    EXPECT_EQ(art.marge.toString(2), "7,00"); // 9.00 + (4.00 - 6.00)
}

// The debtor account comes from the order, then the company's debtor account, then the exchange
// difference account, then 9999. VAT and revenue fall back from their own account to the exchange
// difference account and then to 9999.
TEST(WexholtBereken, MissingAccountsFallBack)
{
    struct Case {
        QString tegenrekening, rekeningDebiteur, koersverschil, btwHoog, omzetRek;
        QString debiteur, btw, omzet;
    };
    // The first five texts are the input, the last three the accounts expected. The single space
    // in the last case must count as no account at all.
    const Case cases[] = {
        {"1400", "1300", "8900", "1600", "8000", "1400", "1600", "8000"},
        {"", "1300", "8900", "1600", "8000", "1300", "1600", "8000"},
        {"", "", "8900", "", "", "8900", "8900", "8900"},
        {" ", "", "", "", "", "9999", "9999", "9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.debiteur.toStdString());
        // The amount of 100.00 at the high rate makes sure that there is a VAT row whose account
        // can be checked.
        WexholtOrder o = order(1, 1200, {regel(1, 100.00, "H")});
        o.tegenrekening = c.tegenrekening;
        o.regels[0].omzetRek = c.omzetRek;
        const WexholtBedrijf b{c.btwHoog, QStringLiteral("1610"), c.rekeningDebiteur,
                               c.koersverschil};
        const WexholtPlan plan = VerwerkFacturen::Bereken({o}, b, run, 0);
        EXPECT_EQ(plan.rijen.debiteuren()[0].tegenRekening, c.debiteur);
        // Stops the test before the two indexes below are used: the VAT row comes first, the
        // debtor row second.
        ASSERT_EQ(plan.rijen.grootboekApart().size(), 2);
        EXPECT_EQ(plan.rijen.grootboekApart()[0].rekening, c.btw);
        EXPECT_EQ(plan.rijen.grootboekApart()[1].rekening, c.debiteur);
        EXPECT_EQ(plan.rijen.grootboekRijen().begin()->first.rekening, c.omzet);
    }
}

// An invoice with nothing but text still takes a number, so its debtor row has to exist even at
// zero. The VAT and revenue rows are left out.
TEST(WexholtBereken, TextLinesPostNothingAndAZeroInvoiceStillHasItsDebtorRow)
{
    WexholtRegel tekst = regel(0, 0, "");
    tekst.isTekst = QStringLiteral("T");
    const WexholtPlan plan =
        VerwerkFacturen::Bereken({order(1, 1200, {tekst})}, bedrijf(), run, 10);
    EXPECT_TRUE(plan.rijen.grootboekRijen().empty());
    EXPECT_TRUE(plan.rijen.artikelRijen().empty());
    ASSERT_EQ(plan.rijen.grootboekApart().size(), 1);
    EXPECT_EQ(plan.rijen.grootboekApart()[0].type, "D");
    EXPECT_TRUE(plan.rijen.grootboekApart()[0].bedrag.isZero());
}

// Applies a plan to a real test database. The seeded orders and the ones the plan is computed from
// must agree in number, debtor and lines, as the plan itself is made without reading the tables.
class WexholtPasToe : public ProefbedrijfTest
{
protected:
    void registreerTabellen() override
    {
        rix::masterdata::registerTables();
        rix::invoicing::registerTables();
        rix::clients::layouts::registerTables();
    }
    void SetUp() override
    {
        ProefbedrijfTest::SetUp();
        for (int n : {1, 2, 3})
            seed->order(n, 1200, {{"Status", 2}, {"FactuurDatum", QDate(2026, 6, 1)}})
                .regel(10, 3, 10.00, {{"BTWKode", "H"}, {"KortingsPercentage", 10.0}});
        // The same 500 that Bereken() gets below; PasToe() refuses a plan when the counter has
        // moved since.
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 500"));
        QList<WexholtOrder> orders;
        for (int n : {1, 2, 3})
            orders << order(n, 1200, {regel(3, 10.00, "H", 10)});
        plan = VerwerkFacturen::Bereken(orders, bedrijf(), run, 500);
    }
    // Shows the full date, unlike a bare day, because this run replaces the orders' 1 June with
    // its own date.
    QString orders()
    {
        QStringList l;
        rix::db::Statement q(db(), QStringLiteral("SELECT Nummer, Status, FactuurNummer, "
                                                  "FactuurDatum FROM facthfd ORDER BY Nummer"));
        for (q.exec(); q.next();)
            l << QStringLiteral("%1:%2:%3:%4")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toInt())
                     .arg(q.value(2).toLongLong())
                     .arg(q.value(3).toDate().toString(Qt::ISODate));
        return l.join(u' ');
    }
    // A sum of 0 proves that all four posting tables are empty, since counts cannot be negative.
    int rijen()
    {
        return seed->aantal("DoorbDeb") + seed->aantal("DoorbGbr") + seed->aantal("OSDEBAR") +
               seed->aantal("OSDEBAG");
    }
    qint64 teller() { return FaktuurTellers::Lees(db()).laatsteFactuurNummer; }
    // The orders as SetUp() seeds them: Status 2, no number, their own date.
    const QString voor = QStringLiteral("1:2:0:2026-06-01 2:2:0:2026-06-01 3:2:0:2026-06-01");
    WexholtPlan plan;
};

// Checks all that one PasToe() writes: orders, counter, debtor rows, ledger rows and article
// margin.
TEST_F(WexholtPasToe, NumbersStatusRunDateAndRowsInOneGo)
{
    VerwerkFacturen::PasToe(db(), plan, run);
    EXPECT_EQ(orders(), "1:3:501:2026-06-15 2:3:502:2026-06-15 3:3:503:2026-06-15");
    EXPECT_EQ(teller(), 503);
    EXPECT_EQ(seed->aantal("DoorbDeb"), 3);
    // Three debtor rows on one account and date: Volgnr 0, 1 and 2; revenue on Volgnr 0.
    QStringList gbr;
    // Sorted by account and Volgnr, so that the list below has a fixed sequence.
    rix::db::Statement q(db(), QStringLiteral("SELECT Rekeningnummer, Volgnr, Type, Bedrag, "
                                              "Aantal FROM DoorbGbr ORDER BY Rekeningnummer, "
                                              "Volgnr"));
    for (q.exec(); q.next();)
        gbr << QStringLiteral("%1/%2 %3 %4 %5")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        Money::fromDouble(q.value(3).toDouble()).toString(2),
                        q.value(4).isNull() ? QStringLiteral("-") : q.value(4).toString());
    // Revenue is one row of 3 x 27.00 = 81.00 with 9 pieces. Debtor and VAT rows stay separate per
    // invoice and carry no quantity, shown as "-".
    EXPECT_EQ(gbr, (QStringList{"1300/0 D 32,67 -", "1300/1 D 32,67 -", "1300/2 D 32,67 -",
                                "1600/0 C 5,67 -", "1600/1 C 5,67 -", "1600/2 C 5,67 -",
                                "8000/0 C 81,00 9"}));
    // Three times 27.00 - 3 x 6.00 = 9.00, added up on the row of debtor and article.
    EXPECT_DOUBLE_EQ(db().SelectValue(QStringLiteral("SELECT MargeBedrag FROM OSDEBAR")).toDouble(),
                     27.00);
}

// Something changes between computing the plan and applying it. PasToe() must then throw and leave
// orders, counter and posting tables as it found them.
TEST_F(WexholtPasToe, AMovedCounterOrATakenOrderWritesNothing)
{
    // The function plays the other user who comes in between; teller is the counter expected
    // afterwards.
    struct Case {
        const char* naam;
        std::function<void(rix::db::Database&)> tussendoor;
        qint64 teller;
    };
    // In the second case it is the last order that is taken, so orders 1 and 2, which are still
    // free, must not keep a number either.
    const Case cases[] = {
        {"counter moved",
         [](rix::db::Database& d) {
             d.Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 501"));
         },
         501},
        {"order invoiced meanwhile",
         [](rix::db::Database& d) {
             d.Execute(QStringLiteral("UPDATE facthfd SET Status = 3 WHERE Nummer = 3"));
         },
         500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.naam);
        c.tussendoor(db());
        // Read after the change from outside, since that change itself has to survive the refused
        // run.
        const QString stand = orders();
        try {
            VerwerkFacturen::PasToe(db(), plan, run);
            // Reached when PasToe() did not throw, which is a failure in both cases.
            ADD_FAILURE() << "applied";
        } catch (const rix::db::DatabaseError& e) {
            // The value 501 marks the case of the moved counter, the one whose message text is
            // checked.
            if (c.teller == 501) {
                EXPECT_EQ(QString::fromUtf8(e.what()),
                          rix::invoicing::factuurnummersGebruiktTekst());
            }
        }
        EXPECT_EQ(orders(), stand);
        EXPECT_EQ(teller(), c.teller);
        EXPECT_EQ(rijen(), 0);
        // Back to the counter and status of SetUp(), so that the next case starts with a plan that
        // would fit again.
        db().Execute(QStringLiteral("UPDATE LstNum SET LaatsteFactNr = 500"));
        db().Execute(QStringLiteral("UPDATE facthfd SET Status = 2"));
    }
    // The reset touched just the status, so this also proves that numbers and dates were never
    // written.
    EXPECT_EQ(orders(), voor);
}

// The database's own message comes first, then a bare carriage return and the fixed sentence.
TEST(WexholtTekst, AFailedApplyStopsTheRun)
{
    EXPECT_EQ(VerwerkFacturen::afgebrokenTekst(QStringLiteral("Key violation.")),
              "Key violation.\rVerwerken procedure wordt afgebroken!!");
}

} // namespace
