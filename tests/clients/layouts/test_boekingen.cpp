// The postings of the client invoices: Tarvelo and Calvora per debtor, Nobrand per order, each
// handed to the invoicing writer and read back from it before anything is stored.
#include "clients/layouts/afdfacwx_regels.h"
#include "clients/layouts/nobrandboeking.h"
#include "clients/layouts/onwfac2_regels.h"
#include "clients/layouts/onwfactnb.h"
#include "clients/layouts/onwfactv_regels.h"
#include "clients/layouts/wexholtklantrun.h"
#include "fixture.h"
#include "platform/sys/formats.h"

#include <functional>
#include <gtest/gtest.h>

using namespace rix::clients::layouts;
using rix::invoicing::DoorboekRijen;
using rix::invoicing::FactuurBoeking;
using rix::sys::Money;

namespace
{

// Lets the tests write an expected amount as a plain number and compare it as Money, not as a
// floating-point value.
Money geld(double d)
{
    return Money::fromDouble(d);
}

// Shared ground for the posting tests: it seeds debtors and articles, lets a test add orders and
// lines, and returns the calculated rows without storing them. Debtor 1200 has no control account
// of its own and falls back on the company's; debtor 1300 has 1310. Take care with the digits:
// 1300 is both a debtor number and the company's debtor account.
class BoekingTest : public KlantFactuurTest
{
protected:
    void SetUp() override
    {
        KlantFactuurTest::SetUp();
        seed->debiteur(1200, QStringLiteral("Jansen"), {{"BTW-plichtig", "J"}})
            .debiteur(1300, QStringLiteral("Pietersen"),
                      {{"BTW-plichtig", "J"}, {"Tegenrekening", "1310"}})
            .artikelgroep(QStringLiteral("FRUIT"), QStringLiteral("Fruit"))
            .artikel(10, QStringLiteral("Appels"), 5.00,
                     {{"OmzetRek", "8000"}, {"ArtikelGroepKode", "FRUIT"}, {"InkoopPrijs", 3.0}})
            .artikel(11, QStringLiteral("Kratten"), 1.00, {{"ArtikelGroepKode", "FRUIT"}});
    }
    // Adds an order header with default values. Fields in kop go in last and replace a default
    // with the same name, so a test can override the VAT rates or the status.
    void order(int nummer, int debnr, int status = 2, const rix::test::Velden& kop = {})
    {
        rix::test::Velden v{{"Status", status},
                            {"DebiteurNaam", QStringLiteral("Debiteur %1").arg(debnr)},
                            {"DebiteurPostKode", "3511AB"},
                            {"DebiteurPlaats", "Utrecht"},
                            {"BTWHoog", 21.0},
                            {"BTWLaag", 9.0}};
        for (auto it = kop.begin(); it != kop.end(); ++it)
            v.insert(it.key(), it.value());
        seed->order(nummer, debnr, v);
    }
    // Adds one line straight to factrgl, with the order and sequence number chosen by the caller.
    // As with the header, the fields in extra win over the defaults.
    void regel(int nummer, int volg, int artikel, double aantal, double prijs,
               const QString& btw = QStringLiteral("H"), const rix::test::Velden& extra = {})
    {
        rix::test::Velden v{{"Nummer", nummer}, {"VolgNummer", volg},   {"ArtikelNummer", artikel},
                            {"Aantal", aantal}, {"ValutaPrijs", prijs}, {"BTWKode", btw}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v.insert(it.key(), it.value());
        seed->rij(QStringLiteral("factrgl"), v);
    }
    // Date, period, year and journal, in that order. WexholtRun further down takes the same four
    // the other way round, so the values cannot be copied across.
    const FactuurBoeking boeking{vandaag, 6, 2026, 7};

    // Tarvelo: every invoice of the selection, numbered from 100, posted.
    DoorboekRijen collectief(QStringList& fouten, const KlantBedrijf& b = bedrijf())
    {
        DoorboekRijen rijen(CollectieveBoeking::instellingen());
        const QList<KlantOrder> o = orders();
        // An invoice refers to its orders by their place in the list, so Boek must get the same
        // list that Bereken was given. The 100 is the last number used; the first invoice becomes
        // 101.
        for (const CollectieveFactuur& f : CollectieveBoeking::Bereken(o, b, true, 100))
            CollectieveBoeking::Boek(f, o, b, boeking, rijen, fouten);
        return rijen;
    }
    // Looks for the first ledger row with this account and type, and returns null if there is
    // none. The pointer points into r, so r must stay alive while it is used. Where the missing
    // row is the point of a test, the callers compare with null.
    static const DoorboekRijen::GbrSom* gbr(const DoorboekRijen& r, const QString& rekening,
                                            const QString& type)
    {
        for (const auto& [k, v] : r.grootboekRijen())
            if (k.rekening == rekening && k.type == type)
                return &v;
        return nullptr;
    }
};

} // namespace

TEST_F(BoekingTest, TwoDebtorsShareRevenueAndVatRowsOneDebtorRowPerControlAccount)
{
    order(1, 1200);
    regel(1, 1, 10, 10, 5.00); // 50,00 high
    order(2, 1300);
    regel(2, 1, 10, 2, 5.00); // 10,00 high
    QStringList fouten;
    const DoorboekRijen r = collectief(fouten);
    EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
    ASSERT_EQ(r.debiteuren().size(), 2);
    EXPECT_EQ(r.debiteuren()[0].faktnr, 101);
    EXPECT_EQ(r.debiteuren()[1].faktnr, 102);
    // The debtor row stays without an account although the ledger below posts this invoice on
    // 1300: the fallback to the company's account is applied to the ledger row alone.
    EXPECT_EQ(r.debiteuren()[0].tegenRekening, QString()); // the debtor's own: none
    EXPECT_EQ(r.debiteuren()[1].tegenRekening, QStringLiteral("1310"));
    // The postcode is filled out to seven characters with a blank, so a comparison with "3511AB"
    // would fail.
    EXPECT_EQ(r.debiteuren()[0].postkode, QStringLiteral("3511AB "));
    // Revenue 8000, VAT 1600 and 1610, and the debtor accounts 1300 and 1310. The two invoices
    // share the first three.
    EXPECT_EQ(r.grootboekRijen().size(), 5u);
    EXPECT_EQ(gbr(r, "8000", "C")->bedrag, geld(60));
    EXPECT_EQ(gbr(r, "1600", "C")->bedrag, geld(12.60));
    ASSERT_NE(gbr(r, "1610", "C"), nullptr); // no low lines: the row still comes, at 0,00
    EXPECT_EQ(gbr(r, "1610", "C")->bedrag, geld(0));
    // 50,00 plus 10,50 VAT for the first debtor; the second owes 10,00 plus 2,10 on 1310. Together
    // that is 72,60, equal to revenue 60,00 plus VAT 12,60.
    EXPECT_EQ(gbr(r, "1300", "D")->bedrag, geld(60.50));
    EXPECT_EQ(gbr(r, "1310", "D")->bedrag, geld(12.10));
}

TEST_F(BoekingTest, ThreeOrdersOfOneDebtorAreOneInvoice)
{
    for (int n = 1; n <= 3; ++n) {
        // Different PakbonNummer values do not split the invoice; the orders still come together
        // under one debtor.
        order(n, 1200, 2, {{"PakbonNummer", 500 + n}});
        regel(n, 1, 10, 1, 5.00, QStringLiteral("L"));
    }
    const QList<KlantOrder> o = orders();
    const QList<CollectieveFactuur> f = CollectieveBoeking::Bereken(o, bedrijf(), true, 100);
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].nummer, 101);
    // These are positions in the list o, counted from 0, and not the order numbers 1 to 3.
    EXPECT_EQ(f[0].orders, (QList<int>{0, 1, 2}));
    EXPECT_EQ(f[0].basisLaag, geld(15));
    // 9% of the joint 15,00.
    EXPECT_EQ(f[0].btwLaag, geld(1.35));
    EXPECT_EQ(f[0].totaal, geld(16.35));
}

// What one debtor's invoice books, case by case.
TEST_F(BoekingTest, CollectiveInvoiceCases)
{
    // One case: what goes in, then what must come out. The cases are filled in by position, so a
    // new field has to be added at the same place in each of them. omzetV and vreemd are in the
    // invoice currency, the other expected amounts are at home value.
    struct Geval {
        const char* naam;
        rix::test::Velden kop;  // further header fields
        rix::test::Velden deb;  // Debprs
        rix::test::Velden aanv; // AanvDebp
        double aantal, prijs, korting;
        const char* btw;
        double inkoop;
        double omzet, omzetV, margin, btwH, debiteur, excl, vreemd;
        const char* kodeInk;
    };
    // Worked out: 10 x 5,00 = 50,00 less 10 x 3,00 gives margin 20,00. At rate 2, 10,00 foreign
    // becomes 20,00 and the VAT of 2,10 becomes 4,20. 3 x 0,333 = 0,999 rounds to 1,00. 10,00 less
    // 10% is 9,00 plus 1,89 VAT. A discount of 100% leaves a total of 0,00, and KodeInk is then
    // "N" although the debtor has Incasso "J".
    const Geval gevallen[] = {
        {"margin is amount less the purchase price of the quantity",
         {},
         {},
         {},
         10,
         5.00,
         0,
         "H",
         3.00,
         50,
         50,
         20,
         10.50,
         60.50,
         50,
         60.50,
         "N"},
        {"home value at the buying rate",
         {{"ValutaKoopKoers", 2.0}, {"ValutaPer", 1.0}},
         {},
         {},
         10,
         1.00,
         0,
         "H",
         0,
         20,
         10,
         20,
         4.20,
         24.20,
         20,
         12.10,
         "N"},
        {"rate and per 0 read as 1",
         {{"ValutaKoopKoers", 0.0}, {"ValutaPer", 0.0}},
         {},
         {},
         3,
         0.333,
         0,
         "N",
         0,
         1.00,
         1.00,
         1.00,
         0,
         1.00,
         1.00,
         1.00,
         "N"},
        {"direct debit on a positive total",
         {},
         {},
         {{"Incasso", "J"}},
         1,
         10.00,
         10,
         "H",
         0,
         9,
         9,
         9,
         1.89,
         10.89,
         9,
         10.89,
         "J"},
        {"total zero: no direct debit",
         {},
         {},
         {{"Incasso", "J"}},
         1,
         10.00,
         100,
         "H",
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         "N"},
        {"not liable: no VAT, the test still at the rates",
         {},
         {{"BTW-plichtig", "N"}},
         {{"Incasso", "J"}},
         1,
         10.00,
         0,
         "H",
         0,
         10,
         10,
         10,
         0,
         10,
         10,
         10,
         "J"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The cases share one database, so the order of the previous case has to go before order 1
        // is added again.
        db().Execute(QStringLiteral("DELETE FROM facthfd"));
        db().Execute(QStringLiteral("DELETE FROM factrgl"));
        // Both debtor tables go back to their starting values before the case's own fields are
        // applied. The other way round, this reset would wipe out what the case sets.
        db().Execute(QStringLiteral("UPDATE AanvDebp SET Incasso = 'N', "
                                    "RekeningNummerIncasso = 'NL01BANK0123456'"));
        db().Execute(QStringLiteral("UPDATE Debprs SET %1 = 'J'")
                         .arg(rix::db::Database::quoteName(QStringLiteral("BTW-plichtig"))));
        db().Execute(QStringLiteral("UPDATE AanvArt SET InkoopPrijs = ? WHERE Kode = 10"),
                     {g.inkoop});
        // A column name cannot be bound as a parameter, so it goes into the text in quotes;
        // without them the hyphen in BTW-plichtig would be read as a minus.
        for (auto it = g.deb.begin(); it != g.deb.end(); ++it)
            db().Execute(QStringLiteral("UPDATE Debprs SET %1 = ? WHERE DebiteurNummer = 1200")
                             .arg(rix::db::Database::quoteName(it.key())),
                         {it.value()});
        aanvDebp(1200, g.aanv);
        order(1, 1200, 2, g.kop);
        regel(1, 1, 10, g.aantal, g.prijs, QString::fromLatin1(g.btw),
              {{"KortingsPercentage", g.korting}});
        QStringList fouten;
        const DoorboekRijen r = collectief(fouten);
        EXPECT_TRUE(fouten.isEmpty());
        EXPECT_EQ(gbr(r, "8000", "C")->bedrag, geld(g.omzet));
        EXPECT_EQ(gbr(r, "8000", "C")->bedragV, geld(g.omzetV));
        EXPECT_EQ(gbr(r, "1600", "C")->bedrag, geld(g.btwH));
        EXPECT_EQ(gbr(r, "1300", "D")->bedrag, geld(g.debiteur));
        ASSERT_EQ(r.debiteuren().size(), 1);
        const auto& d = r.debiteuren()[0];
        EXPECT_EQ(d.bedrExclBtw, geld(g.excl));
        EXPECT_EQ(d.bedrInclBtw, geld(g.debiteur));
        EXPECT_EQ(d.bedrVreemdeVal, geld(g.vreemd));
        EXPECT_EQ(d.kodeInk, QString::fromLatin1(g.kodeInk));
        // The bank account is passed on in the cases with KodeInk "N" as well, so a filled BankInk
        // does not mean that money will be collected.
        EXPECT_EQ(d.bankInk, QStringLiteral("NL01BANK0123456"));
        ASSERT_EQ(r.artikelRijen().size(), 1u);
        EXPECT_EQ(r.artikelRijen().begin()->second.marge, geld(g.margin));
        EXPECT_DOUBLE_EQ(r.artikelRijen().begin()->second.aantal, g.aantal); // exact
    }
}

TEST_F(BoekingTest, TextLinesAndOtherStatusesPostNothing)
{
    order(1, 1200, 2);
    regel(1, 1, 10, 1, 5.00);
    // A text line has no article, quantity, price or VAT code.
    regel(1, 2, 0, 0, 0, QString(), {{"IsTekst", "T"}, {"Tekst", "Bezorgd aan de achterdeur"}});
    QStringList fouten;
    const DoorboekRijen r = collectief(fouten);
    EXPECT_EQ(gbr(r, "8000", "C")->bedrag, geld(5));
    // The text line is worth 0,00, so the revenue of 5,00 would not betray it if it were posted.
    // The single article row does show that it was passed over.
    EXPECT_EQ(r.artikelRijen().size(), 1u);
}

TEST_F(BoekingTest, EmptyAccountsArePostingFailures)
{
    order(1, 1200);
    regel(1, 1, 11, 1, 1.00); // Kratten: no OmzetRek
    // Works on a copy of the company data, so accounts can be emptied without touching the
    // database. The low VAT account stays filled and brings no message.
    KlantBedrijf b = bedrijf();
    b.gbBtwHoog.clear();
    b.rekeningDebiteur.clear();
    QStringList fouten;
    collectief(fouten, b);
    // Three messages from one line: a missing account does not stop the checks that follow. They
    // come in the order revenue, VAT, debtor. Debtor 1200 has no account of its own, so emptying
    // the company's leaves it with none.
    EXPECT_EQ(
        fouten,
        (QStringList{"FOUT! OmzetRek : Artikel 11 heeft geen omzetrekening",
                     "FOUT! RekNrBTWHoog: U heeft geen grootboekrekening BTW Hoog ingevuld bij de "
                     "bedrijfsconstanten",
                     "FOUT! Tegenrekening: Debiteur 1200 heeft geen tegenrekening en bij de "
                     "bedrijfsconstanten is geen rekening debiteuren ingevuld"}));
}

// Nobrand: one invoice per order at home value with the selling rate.
class NobrandTest : public BoekingTest
{
protected:
    // Books the orders one by one into the same rows and then closes the run. The failures are
    // read after Slot, and the invoices are handed back as well if the caller asks for them.
    DoorboekRijen run(QStringList& fouten, const FactuurBoeking& b, const KlantBedrijf& bedr,
                      QList<NobrandFactuur>* facturen = nullptr)
    {
        DoorboekRijen rijen(NobrandBoeking::instellingen());
        NobrandBoeking nb(bedr, b, rijen);
        qint64 nummer = 100;
        for (const KlantOrder& o : orders()) {
            // The number goes up for an order that is not posted too, so the numbers follow the
            // selection and not the postings.
            NobrandFactuur f = nb.Boek(o, ++nummer, true);
            if (facturen)
                *facturen << f;
        }
        nb.Slot();
        nb.Slot(); // the difference is added once
        fouten = nb.fouten();
        return rijen;
    }
};

TEST_F(NobrandTest, HomeValueAtTheSellingRateAndForeignBeside)
{
    // This booking converts at ValutaVerkoopKoers, where CollectieveBoeking uses ValutaKoopKoers.
    // Per 1 at rate 2, each foreign amount doubles.
    order(1, 1200, 2, {{"ValutaVerkoopKoers", 2.0}, {"ValutaPer", 1.0}, {"ValutaKode", 3}});
    regel(1, 1, 10, 2.5, 4.00, QStringLiteral("H")); // 10,00 foreign; 2,10 VAT
    QStringList fouten;
    const DoorboekRijen r = run(fouten, boeking, bedrijf());
    EXPECT_TRUE(fouten.isEmpty());
    EXPECT_EQ(gbr(r, "8000", "C")->bedrag, geld(20));
    EXPECT_EQ(gbr(r, "8000", "C")->bedragV, geld(10));
    EXPECT_EQ(gbr(r, "1600", "C")->bedrag, geld(4.20));
    EXPECT_EQ(gbr(r, "1600", "C")->bedragV, geld(2.10)); // the VAT in the invoice currency
    // Here a VAT class without an amount gives no row, whereas CollectieveBoeking writes one at
    // 0,00.
    EXPECT_EQ(gbr(r, "1610", "C"), nullptr);             // no low VAT: no row
    EXPECT_EQ(gbr(r, "1300", "D")->bedrag, geld(24.20));
    EXPECT_EQ(gbr(r, "1300", "D")->bedragV, geld(12.10));
    EXPECT_EQ(gbr(r, "8900", "C"), nullptr); // no difference
    const auto& d = r.debiteuren().at(0);
    // The debtor row does carry the fallback account, unlike that of CollectieveBoeking, which
    // leaves it empty.
    EXPECT_EQ(d.tegenRekening, QStringLiteral("1300"));
    EXPECT_EQ(d.kodeInk, QStringLiteral("N"));
    EXPECT_EQ(d.bedrVreemdeVal, geld(12.10));
    EXPECT_EQ(r.artikelRijen().begin()->second.bedrag, geld(20));
    EXPECT_DOUBLE_EQ(r.artikelRijen().begin()->second.aantal, 2); // 2,5 to the even 2
    // 20,00 at home less 2,5 bought at 3,00
    EXPECT_EQ(r.artikelRijen().begin()->second.marge, geld(12.50));
}

TEST_F(NobrandTest, ExchangeDifferenceOfTheRunOnce)
{
    // 3 x 0,01 at rate 1,5: each line 0,02 at home, the debtor 0,05 in all.
    order(1, 1200, 2, {{"ValutaVerkoopKoers", 1.5}, {"ValutaPer", 1.0}});
    // 0,01 x 1,5 = 0,015 is rounded per line to 0,02, so three lines make 0,06. The debtor is
    // converted on the total: 0,03 x 1,5 = 0,045, rounded to 0,05.
    for (int v = 1; v <= 3; ++v)
        regel(1, v, 10, 1, 0.01, QStringLiteral("N"));
    // An order with status 1 is posted by this booking too, which doubles the difference.
    order(2, 1200, 1, {{"ValutaVerkoopKoers", 1.5}, {"ValutaPer", 1.0}});
    for (int v = 1; v <= 3; ++v)
        regel(2, v, 10, 1, 0.01, QStringLiteral("N"));
    QStringList fouten;
    const DoorboekRijen r = run(fouten, boeking, bedrijf());
    EXPECT_TRUE(fouten.isEmpty());
    EXPECT_EQ(gbr(r, "8000", "C")->bedrag, geld(0.12));
    EXPECT_EQ(gbr(r, "1300", "D")->bedrag, geld(0.10));
    ASSERT_NE(gbr(r, "8900", "C"), nullptr);
    // Debtors 0,10 less revenue 0,12 is -0,02 for the two orders together. The run helper calls
    // Slot twice, and a second addition would show up here.
    EXPECT_EQ(gbr(r, "8900", "C")->bedrag, geld(-0.02));
}

TEST_F(NobrandTest, FailuresInThePartsOrder)
{
    order(1, 1200, 2);
    regel(1, 1, 10, 1, 10.00, QStringLiteral("H"));
    regel(1, 2, 10, 1, 10.00, QStringLiteral("L"));
    // It still goes through Boek, but it adds no debtor row and no messages.
    order(2, 1300, 0); // status 0: printed, never posted
    regel(2, 1, 10, 1, 10.00);
    struct Geval {
        const char* naam;
        FactuurBoeking boeking;
        QString hoog, laag;
        QStringList fouten;
    };
    const QString hoog = QStringLiteral(
        "U heeft geen grootboekrekening BTW Hoog ingevuld bij de bedrijfsconstanten");
    const QString laag = QStringLiteral(
        "U heeft geen grootboekrekening BTW Laag ingevuld bij de bedrijfsconstanten");
    // The messages show the order of the checks. Each of the two lines reports on OmzetRek, then
    // come the VAT classes, then the debtor. An empty VAT account is named in place of the missing
    // period, and a missing date in place of a missing year, so one part gives one message at a
    // time.
    const Geval gevallen[] = {
        {"VAT high account empty", boeking, QString(), "1610", {"FOUT! RekNrBTWHoog: " + hoog}},
        {"both VAT accounts and the period",
         {vandaag, 0, 2026, 7},
         QString(),
         QString(),
         {"FOUT! OmzetRek : Geen periode vermeld", "FOUT! OmzetRek : Geen periode vermeld",
          "FOUT! RekNrBTWHoog: " + hoog, "FOUT! RekNrBTWLaag: " + laag,
          "FOUT! Tegenrekening: Geen periode vermeld"}},
        {"no date before the year",
         {QDate(), 6, 0, 7},
         "1600",
         "1610",
         {"FOUT! OmzetRek : Geen factuurdatum vermeld",
          "FOUT! OmzetRek : Geen factuurdatum vermeld",
          "FOUT! RekNrBTWHoog: Geen factuurdatum vermeld",
          "FOUT! RekNrBTWLaag: Geen factuurdatum vermeld",
          "FOUT! Tegenrekening: Geen factuurdatum vermeld"}},
        {"no year",
         {vandaag, 6, 0, 7},
         "1600",
         "1610",
         {"FOUT! OmzetRek : Geen jaar vermeld", "FOUT! OmzetRek : Geen jaar vermeld",
          "FOUT! RekNrBTWHoog: Geen jaar vermeld", "FOUT! RekNrBTWLaag: Geen jaar vermeld",
          "FOUT! Tegenrekening: Geen jaar vermeld"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        KlantBedrijf b = bedrijf();
        b.gbBtwHoog = g.hoog;
        b.gbBtwLaag = g.laag;
        QStringList fouten;
        const DoorboekRijen r = run(fouten, g.boeking, b);
        EXPECT_EQ(fouten, g.fouten);
        // The debtor row and the statistics are there whatever the ledger rows did.
        EXPECT_EQ(r.debiteuren().size(), 1);
        // Both lines of order 1 are article 10 and end up in one row.
        EXPECT_EQ(r.artikelRijen().size(), 1u);
    }
}

// Whatever the mark, a line that prints and is charged as an article line is booked as one, so
// the run has no difference to put on the exchange-difference account.
TEST_F(NobrandTest, EveryLineThatPrintsAsAnArticlePosts)
{
    struct Geval {
        const char* teken;
        bool artikel;
    };
    // "T" and "P" take a line out of the article lines, in capitals or not. An empty mark or
    // another character leaves it in.
    const Geval gevallen[] = {{"", true},   {"T", false}, {"t", false}, {"P", false},
                              {"p", false}, {"X", true},  {"*", true}};
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.teken);
        db().Execute(QStringLiteral("DELETE FROM factrgl"));
        db().Execute(QStringLiteral("DELETE FROM facthfd"));
        order(1, 1200);
        regel(1, 1, 10, 1, 10.00);
        regel(1, 2, 10, 1, 5.00, QStringLiteral("H"),
              {{"IsTekst", QString::fromLatin1(g.teken)}, {"Tekst", "Bezorgen"}});
        QStringList fouten;
        QList<NobrandFactuur> facturen;
        const DoorboekRijen r = run(fouten, boeking, bedrijf(), &facturen);
        EXPECT_TRUE(fouten.isEmpty());
        // The first line of 10,00 counts in each case; the marked line adds its 5,00 if it is an
        // article line.
        const Money goederen = geld(g.artikel ? 15 : 10);
        ASSERT_EQ(facturen.size(), 1);
        EXPECT_EQ(facturen[0].goederen, goederen);
        EXPECT_EQ(gbr(r, "8000", "C")->bedrag, goederen);
        EXPECT_EQ(gbr(r, "8900", "C"), nullptr);
        EXPECT_DOUBLE_EQ(r.artikelRijen().begin()->second.aantal, g.artikel ? 2 : 1);
        // The printed invoice counts the same lines.
        NobrandRegel gedrukt;
        // The line holds nothing but the mark, so the answer here depends on the mark alone.
        gedrukt.isTekst = QString::fromLatin1(g.teken);
        EXPECT_EQ(NobrandFactuurRegels::artikelregel(gedrukt), g.artikel);
    }
}

// Every client run that converts line by line balances at an odd rate (two lines of 10,05 at
// 1,5): the debtor side equals revenue, VAT and any exchange difference, and the debtor rows.
TEST_F(BoekingTest, EveryRunBalancesAtAnOddRate)
{
    // Both rates are set to 1,5 because the bookings do not read the same one: CollectieveBoeking
    // takes the buying rate, NobrandBoeking the selling rate.
    order(1, 1200, 2,
          {{"ValutaKode", 3},
           {"ValutaKoopKoers", 1.5},
           {"ValutaVerkoopKoers", 1.5},
           {"ValutaPer", 1.0}});
    // 10,05 x 1,5 = 15,075 becomes 15,08 per line, so 30,16 for two, while the total of 20,10
    // gives 30,15. This cent is what could upset the balance.
    regel(1, 1, 10, 1, 10.05);
    regel(1, 2, 10, 1, 10.05);
    const KlantBedrijf b = bedrijf();
    struct Geval {
        const char* naam;
        std::function<DoorboekRijen(QStringList&)> run;
    };
    const Geval gevallen[] = {
        {"Tarvelo and Calvora", [&](QStringList& fouten) { return collectief(fouten); }},
        {"Nobrand",
         [&](QStringList& fouten) {
             DoorboekRijen rijen(NobrandBoeking::instellingen());
             NobrandBoeking nb(b, boeking, rijen);
             nb.Boek(orders().at(0), 101, true);
             nb.Slot();
             fouten = nb.fouten();
             return rijen;
         }},
        {"Wexholt",
         [&](QStringList&) {
             // This calculation gets no list of failures, so the check on an empty list below says
             // nothing about it. The run values are journal, year, period and date.
             return VerwerkFacturen::Bereken({wexholtOrder(orders().at(0))}, wexholtBedrijf(b),
                                             WexholtRun{7, 2026, 6, vandaag}, 100)
                 .rijen;
         }},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        QStringList fouten;
        const DoorboekRijen r = g.run(fouten);
        EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'|').toStdString();
        Money debet, credit, debiteuren;
        // What is not "D" counts as credit, so a row with an unexpected type would also upset the
        // balance.
        auto tel = [&](const QString& type, Money bedrag) {
            (type == QLatin1String("D") ? debet : credit) += bedrag;
        };
        for (const auto& [k, v] : r.grootboekRijen())
            tel(k.type, v.bedrag);
        // Some rows are kept apart from the summed ones. Both sets have to be counted, otherwise a
        // run that uses this one would seem out of balance.
        for (const auto& p : r.grootboekApart())
            tel(p.type, p.bedrag);
        for (const auto& d : r.debiteuren())
            debiteuren += d.bedrInclBtw;
        EXPECT_EQ(debet, credit);
        EXPECT_EQ(debet, debiteuren);
        // A run without rows would pass the two comparisons above with 0,00 on both sides.
        EXPECT_FALSE(debet.isZero());
    }
}

// The variant-7 invoice books by Nobrand's rules with its own differences: the same orders
// through both.
class Variant7BoekingTest : public BoekingTest
{
protected:
    // Runs the same orders through either booking class; each must offer a constructor with
    // company, posting values and rows, and Boek, Slot and fouten. The shipments are the one
    // result that has to be read from the database.
    template <class Boeking> DoorboekRijen run(QStringList& fouten, int& zendingen)
    {
        DoorboekRijen rijen(NobrandBoeking::instellingen());
        Boeking b(bedrijf(), boeking, rijen);
        qint64 nummer = 100;
        for (const KlantOrder& o : orders())
            b.Boek(o, ++nummer, true);
        b.Slot();
        fouten = b.fouten();
        // The copy is written to the database, so the caller gets the rows just as the booking
        // left them.
        DoorboekRijen kopie = rijen;
        // Nothing is committed here, and the count must be taken while the transaction is open.
        // The second run finds 0 shipments although the first wrote one, so the rows of the first
        // are gone by then.
        rix::db::Transaction t(db());
        kopie.pasToe(db());
        zendingen = seed->aantal("zending");
        return rijen;
    }
};

TEST_F(Variant7BoekingTest, DifferencesFromNobrand)
{
    // Article 12 has both account fields and article 13 has no GBRKode. That shows which field
    // each booking reads and where it goes without one: 89999 for variant 7.
    seed->artikel(12, QStringLiteral("Peren"), 10.00, {{"OmzetRek", "8000"}, {"GBRKode", "8100"}})
        .artikel(13, QStringLiteral("Pruimen"), 5.00, {{"OmzetRek", "8010"}});
    aanvDebp(1200, {{"Incasso", "J"}, {"RekeningNummerIncasso", "NL01BANK"}});
    order(1, 1200, 2);
    regel(1, 1, 12, 1, 10.00, QStringLiteral("H"), {{"ZendingNummer", 77}});
    regel(1, 2, 13, 1, 5.00, QStringLiteral("L"));
    regel(1, 3, 12, 1, 4.00, QStringLiteral("h")); // a class only in capitals
    // The mark "P" keeps this line out of the one booking, while variant 7 counts it: 10,00 + 4,00
    // + 2,00 = 16,00 on 8100.
    regel(1, 4, 12, 1, 2.00, QStringLiteral("H"), {{"IsTekst", "P"}});
    order(2, 1200, 1); // Status 1: Nobrand posts it, variant 7 does not
    regel(2, 1, 12, 1, 1.00, QStringLiteral("H"));

    QStringList nbFouten, tvFouten;
    int nbZending = 0, tvZending = 0;
    const DoorboekRijen nb = run<NobrandBoeking>(nbFouten, nbZending);
    const DoorboekRijen tv = run<TarvBoeking>(tvFouten, tvZending);
    EXPECT_TRUE(nbFouten.isEmpty()) << nbFouten.join(u'\n').toStdString();
    EXPECT_TRUE(tvFouten.isEmpty()) << tvFouten.join(u'\n').toStdString();

    // A missing row gives "-" and not "0,00", so a row without an amount can be told apart from no
    // row.
    auto bedrag = [](const DoorboekRijen& r, const char* rekening, const char* type) {
        const DoorboekRijen::GbrSom* s =
            gbr(r, QString::fromLatin1(rekening), QString::fromLatin1(type));
        return s ? rix::sys::formatMoney(QStringLiteral("0.00"), s->bedrag) : QStringLiteral("-");
    };
    struct Verschil {
        const char* wat;
        QString nobrand, tarv;
    };
    const Verschil verschillen[] = {
        {"revenue on OmzetRek", bedrag(nb, "8000", "C"), bedrag(tv, "8000", "C")},
        {"revenue on GBRKode", bedrag(nb, "8100", "C"), bedrag(tv, "8100", "C")},
        {"article without GBRKode", bedrag(nb, "89999", "C"), bedrag(tv, "89999", "C")},
        {"VAT high: \"h\" counts in Nobrand only", bedrag(nb, "1600", "C"),
         bedrag(tv, "1600", "C")},
        {"VAT low", bedrag(nb, "1610", "C"), bedrag(tv, "1610", "C")},
        {"debtor rows", QString::number(nb.debiteuren().size()),
         QString::number(tv.debiteuren().size())},
        {"KodeInk", nb.debiteuren().value(0).kodeInk, tv.debiteuren().value(0).kodeInk},
        {"BankInk", nb.debiteuren().value(0).bankInk, tv.debiteuren().value(0).bankInk},
        {"shipments", QString::number(nbZending), QString::number(tvZending)},
        {"exchange difference", bedrag(nb, "8900", "C"), bedrag(tv, "8900", "C")},
    };
    // Expected values, first NobrandBoeking and then TarvBoeking, in the same order as the list
    // above; a new difference has to be added at the same place in both. High VAT: 21% of 15,00 =
    // 3,15 against 21% of 12,00 = 2,52, since variant 7 leaves out "h" but counts the "P" line.
    const QStringList verwacht[] = {
        {"15,00", "-"}, {"-", "16,00"}, {"-", "5,00"},    {"3,15", "2,52"}, {"0,45", "0,45"},
        {"2", "1"},     {"J", ""},      {"NL01BANK", ""}, {"1", "0"},       {"-", "-"},
    };
    for (size_t i = 0; i < std::size(verschillen); ++i) {
        SCOPED_TRACE(verschillen[i].wat);
        EXPECT_EQ(verschillen[i].nobrand, verwacht[i][0]);
        EXPECT_EQ(verschillen[i].tarv, verwacht[i][1]);
    }
    // The printed total is the booked one: goods plus the VAT rounded per class.
    EXPECT_EQ(tv.debiteuren().value(0).bedrVreemdeVal, geld(21.00 + 2.52 + 0.45));
}

// Uses neither fixture nor database: weigering decides from the run parameters alone, so it can be
// asked before anything is read or numbered.
TEST(Variant7Weigering, AYearAndAnInvoiceDateBeforeTheRun)
{
    // An empty tekst means that the run may go on.
    struct Geval {
        const char* naam;
        FactuurRunModus modus;
        bool kopie;
        int jaar;
        QDate datum;
        const char* tekst;
    };
    const QDate d(2026, 6, 15);
    // If both are missing the year is named, the reverse of the order in NobrandBoeking, where the
    // date comes first. A copy is let through even with the mode set to definitive, so kopie
    // outweighs modus.
    const Geval gevallen[] = {
        {"definitive", FactuurRunModus::Definitief, false, 2026, d, ""},
        {"no year", FactuurRunModus::Definitief, false, 0, d, "Geen jaar vermeld"},
        {"no date", FactuurRunModus::Definitief, false, 2026, QDate(), "Geen factuurdatum vermeld"},
        {"neither: the year first", FactuurRunModus::Definitief, false, 0, QDate(),
         "Geen jaar vermeld"},
        {"a concept books nothing", FactuurRunModus::Concept, false, 0, QDate(), ""},
        {"a copy books nothing", FactuurRunModus::Definitief, true, 0, QDate(), ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        KlantRunParameters p;
        p.modus = g.modus;
        p.kopie = g.kopie;
        p.boekjaar = g.jaar;
        p.factuurDatum = g.datum;
        EXPECT_EQ(TarvBoeking::weigering(p), QString::fromLatin1(g.tekst));
    }
}
