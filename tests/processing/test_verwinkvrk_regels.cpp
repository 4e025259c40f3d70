// Purchase and sales processing on seeded companies: what one journal period becomes.
#include "platform/db/backend.h"
#include "processing/verwbasis_regels.h"
#include "processing/verwerkbedrijf.h"
#include "processing/verwinkvrk_regels.h"

#include <QSqlQuery>

using namespace rix::processing;
using rix::test::VerwerkBedrijf;

namespace
{

// Runs seeded journal periods through the processing kernel without a form, and checks the ledger,
// the open items, the histories and what stays in the journal. A period is planned first, then the
// date is asked if a collective row needs one, and then it is written in a transaction; Ronde
// plays the user in between and records the questions. The InkoopVerkoop tests run once as
// purchase and once as sales, and end with a check that debits equal credits, so ledger rows
// seeded by hand must balance as well. The other tests address the numbering, the ledger writer,
// the shipment register and the list of periods.
const QDate Totaaldatum(2024, 3, 31);
// The processing moment, which history copies must carry as 2024-04-02 and 10:15:30. It differs
// from Totaaldatum, so a check can tell the processing stamp from the booking date.
const QDateTime Moment(QDate(2024, 4, 2), QTime(10, 15, 30));

// Runs periods through the kernel the way the form does, recording the questions.
struct Ronde {
    // Message texts in the order they were shown; an empty list means that no booking or period
    // was refused with a message.
    QStringList meldingen;
    // Gets an entry each time a date is asked, so a period whose plan is made again can appear
    // twice.
    QList<Journaalperiode> datumGevraagd;
    std::function<void()> bijDatum; // what happens while the date box is open
    // Builds the three callbacks through which the kernel reaches the user: show a message, ask
    // the date, and give the processing moment. The first two hold a pointer to this object, so
    // the Ronde must outlive the run that uses them.
    Vragen vragen()
    {
        return {[this](const Melding& m) { meldingen << m.tekst; },
                [this](const Journaalperiode& p, const Datumvraag&) {
                    // Recorded before the hook runs, so that a hook can tell from the size of the
                    // list whether this is the first asking or a later one.
                    datumGevraagd << p;
                    // Calling an empty std::function throws, so tests that set no hook must skip
                    // it.
                    if (bijDatum)
                        bijDatum();
                    return Totaaldatum;
                },
                [] { return Moment; }};
    }
};

} // namespace

// The test parameter is the side, true for purchase and false for sales. The small helpers below
// turn it into debit or credit, table names and column prefixes, so that one test body can serve
// both sides.
class InkoopVerkoop : public VerwerkBedrijf, public ::testing::WithParamInterface<bool>
{
protected:
    bool inkoop() const { return GetParam(); }
    // Side of the invoice lines in the ledger. A purchase debits its line accounts and a sale
    // credits them; the invoice total goes to the opposite side, tegenKant, which keeps each
    // invoice in balance.
    QString regelKant() const { return inkoop() ? "D" : "C"; }
    QString tegenKant() const { return inkoop() ? "C" : "D"; }
    QString openPost() const { return inkoop() ? "Credop" : "Debop"; }
    // Column prefix that belongs to the table of openPost(): op() + "Faktnr" reads CmFaktnr in
    // Credop and DmFaktnr in Debop.
    QString op() const { return inkoop() ? "Cm" : "Dm"; }
    QString hist() const { return inkoop() ? "CredHist" : "DebHist"; }
    // Column prefix that belongs to the table of hist(), Hc for CredHist and Hd for DebHist.
    // Mixing it with op() would name columns of the wrong table.
    QString h() const { return inkoop() ? "Hc" : "Hd"; }
    JournaalTabellen tabellen() const
    {
        return InkoopVerkoopVerwerking::tabellen(inkoop() ? InkoopVerkoopVerwerking::Inkoop
                                                          : InkoopVerkoopVerwerking::Verkoop);
    }

    void SetUp() override
    {
        VerwerkBedrijf::SetUp();
        // 1600 is the journal's own account. It receives the invoice totals of relations that have
        // no contra account, added up in one collective row.
        dagboek(10, inkoop() ? "Inkoop" : "Verkoop", "1600", inkoop() ? "INK" : "VRK");
        // The numbers after the account are its VerdichtingsKode, Kostenplaats and Kostendrager,
        // which must return in its ledger rows: 16, 1 and 2 for 1600. Account 4100 has the first
        // one only, so its Kostenplaats must come out as NULL.
        rekening("1600", 16, 1, 2);
        rekening("4000", 40, 7, 8);
        rekening("4100", 41);
        rekening("1650", 5, 3, 4);
    }

    // Processes one period with a new processing object, so nothing kept in that object can pass
    // to the next call. A failure leaves as a VerwerkFout, which tests that expect one must catch.
    void verwerk(Ronde& run, const QString& variant = {}, int per = 3)
    {
        InkoopVerkoopVerwerking v(
            db(), inkoop() ? InkoopVerkoopVerwerking::Inkoop : InkoopVerkoopVerwerking::Verkoop,
            variant);
        verwerkPeriode(db(), v, {10, 2024, per, inkoop() ? "Inkoop" : "Verkoop"}, run.vragen());
    }

    // invoice 100 = 60 + 40 on two accounts
    Boeking factuur(int mutatienr, int relatieNr, int faktnr, double a = 60, double b = 40)
    {
        Boeking bk;
        bk.mutatienr = mutatienr;
        bk.relatie = relatieNr;
        bk.faktuurnummer = faktnr;
        // The header total is taken from the lines, so the invoice balances whatever amounts are
        // passed: 10 and 5 give a header of 15.
        bk.bedragNL = a + b;
        boeking(inkoop(), bk);
        // This line has a quantity and a VAT code and the next one has neither, which lets a check
        // tell a carried value from a NULL.
        regel(inkoop(), bk, 1, "4000", a, 2.0, 1);
        regel(inkoop(), bk, 2, "4100", b);
        return bk;
    }

    // 100,00 on one line, 110,00 in currency `valuta` of relation 500
    void valutaFactuur(int mutatienr, int faktnr, int valuta, double koers, double per)
    {
        Boeking a;
        a.mutatienr = mutatienr;
        a.relatie = 500;
        a.faktuurnummer = faktnr;
        a.bedragNL = 100;
        a.bedragV = 110.0;
        a.valutaKode = valuta;
        // koers and per go in exactly as given, so a caller can also enter zero for both.
        a.koers = koers;
        a.per = per;
        boeking(inkoop(), a);
        regel(inkoop(), a, 1, "4000", 100);
    }

    // The balance must hold after refusals and rollbacks too, not just after a complete run. It is
    // checked before the base class tears down, while gmmut can still be read.
    void TearDown() override
    {
        EXPECT_EQ(saldoCenten(), 0) << "debits and credits of gmmut differ";
        VerwerkBedrijf::TearDown();
    }
};

// The empty prefix and the name function make the tests end in Inkoop or Verkoop instead of an
// index.
INSTANTIATE_TEST_SUITE_P(, InkoopVerkoop, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Inkoop" : "Verkoop"; });

// The plain case: an invoice of 100 becomes an open item, a history row and three ledger rows, and
// its journal rows move to the history tables. Relation 500 has no contra account, so the total
// goes to the journal's account and a date is asked once.
TEST_P(InkoopVerkoop, FactuurWordtOpenPostHistorieEnMutaties)
{
    periode(inkoop(), 10, 2024, 3);
    relatie(inkoop(), 500);
    factuur(1, 500, 7001);
    Ronde run;
    verwerk(run);

    EXPECT_TRUE(run.meldingen.isEmpty()) << run.meldingen.join("|").toStdString();
    ASSERT_EQ(run.datumGevraagd.size(), 1);
    EXPECT_EQ(run.datumGevraagd[0].periode, 3);

    // open item and relation history of 100,00
    EXPECT_EQ(tel(openPost(), op() + "Faktnr = 7001 AND " + op() + "Bedr = 100 AND " + op() +
                                  "Faktdat = '2024-03-05' AND " + op() + "BetBedr IS NULL"),
              1);
    // The first history row for a relation and invoice number gets VolgNr 0. The description
    // Inkoop is expected for both parameters, sales included.
    EXPECT_EQ(tel(hist(), h() + "Faktnr = 7001 AND " + h() + "Bedr = 100 AND " + h() +
                              "VolgNr = 0 AND " + h() + "Omschr = 'Inkoop'"),
              1);

    // the lines on their accounts, with the account's codes; BTWKode and Aantal of the line
    EXPECT_EQ(tel("gmmut",
                  "Rekeningnummer = '4000' AND BedragNL = 60 AND Type = ? AND "
                  "Boekstuknr = 7001 AND Boekstukdatum = '2024-03-05' AND Aantal = 2 AND "
                  "BTWKode = 1 AND VerdichtingsKode = 40 AND Kostenplaats = 7 AND "
                  "Kostendrager = 8 AND Boeksoort = ? AND Omschrijving = 'Regel 1'",
                  {regelKant(), inkoop() ? "INK" : "VRK"}),
              1);
    // The quantity, VAT code and Kostenplaats that were never entered must arrive as NULL and not
    // as 0.
    EXPECT_EQ(tel("gmmut",
                  "Rekeningnummer = '4100' AND BedragNL = 40 AND Type = ? AND "
                  "Aantal IS NULL AND BTWKode IS NULL AND Kostenplaats IS NULL",
                  {regelKant()}),
              1);
    // the collective mutation on the journal's account
    EXPECT_EQ(tel("gmmut",
                  "Rekeningnummer = '1600' AND BedragNL = 100 AND Type = ? AND "
                  "Boekstuknr = 0 AND Volgnr = 0 AND Boekstukdatum = '2024-03-31' AND "
                  "Aantal = 0 AND Omschrijving IS NULL AND BTWKode IS NULL AND "
                  "VerdichtingsKode = 16 AND Kostenplaats = 1 AND Kostendrager = 2",
                  {tegenKant()}),
              1);
    // Two line rows and one collective row; any further row would mean that something was posted
    // twice.
    EXPECT_EQ(tel("gmmut"), 3);

    // history copies with one stamp and status 20; the journal is empty
    const QString type = inkoop() ? "I" : "V";
    EXPECT_EQ(tel("HmHfVkIk",
                  "Type = ? AND Status = 20 AND Faktuurnummer = 7001 AND "
                  "DatumVerwerking = '2024-04-02' AND TijdVerwerking = '10:15:30' AND " +
                      QString(inkoop() ? "Crediteurnummer" : "Debiteurnummer") + " = 500",
                  {type}),
              1);
    EXPECT_EQ(tel("HmRgVkIk",
                  "Type = ? AND Status = 20 AND DatumVerwerking = '2024-04-02' AND "
                  "TijdVerwerking = '10:15:30'",
                  {type}),
              2);
    EXPECT_EQ(tel(tabellen().boeking), 0);
    EXPECT_EQ(tel(tabellen().regel), 0);
    // The period row goes as well because no booking of the period is left. A refused booking
    // would keep it.
    EXPECT_EQ(tel(tabellen().periode), 0);
}

// A relation with a contra account gets its own ledger row for each invoice, with the invoice's
// number and date. When all relations in the period have one, there is no collective row and so no
// date to ask.
TEST_P(InkoopVerkoop, EigenTegenrekeningKrijgtEigenMutatieZonderDatumvraag)
{
    periode(inkoop(), 10, 2024, 3);
    relatie(inkoop(), 500, "1650");
    // The blanks around the number have to be trimmed, since the ledger check below looks for a
    // bare 9999.
    relatie(inkoop(), 501, " 9999 "); // not in Grtbkrk: codes stay empty
    factuur(1, 500, 7001);
    factuur(2, 501, 7002, 10, 5);
    Ronde run;
    verwerk(run);

    EXPECT_TRUE(run.datumGevraagd.isEmpty());
    EXPECT_EQ(tel("gmmut",
                  "Rekeningnummer = '1650' AND BedragNL = 100 AND Type = ? AND "
                  "Boekstuknr = 7001 AND Boekstukdatum = '2024-03-05' AND Omschrijving = "
                  "'Inkoop' AND VerdichtingsKode = 5 AND Kostenplaats = 3 AND "
                  "Aantal IS NULL AND BTWKode IS NULL",
                  {tegenKant()}),
              1);
    // The invoice of 10 + 5 is posted as 15 even though the account is unknown; its codes stay
    // NULL and the booking is not refused.
    EXPECT_EQ(tel("gmmut", "Rekeningnummer = '9999' AND BedragNL = 15 AND VerdichtingsKode IS "
                           "NULL AND Kostenplaats IS NULL AND Kostendrager IS NULL"),
              1);
    EXPECT_EQ(tel("gmmut", "Rekeningnummer = '1600'"), 0);
}

// Both routes in one period. The 100 of relation 500 goes to 1650 with the invoice date, and the
// 30 + 20 of relation 501 to 1600 with the date from the box. The collective row must hold 50 and
// not 150.
TEST_P(InkoopVerkoop, MetEnZonderTegenrekening)
{
    periode(inkoop(), 10, 2024, 3);
    relatie(inkoop(), 500, "1650");
    relatie(inkoop(), 501);
    factuur(1, 500, 7001);
    factuur(2, 501, 7002, 30, 20);
    Ronde run;
    verwerk(run);

    EXPECT_EQ(run.datumGevraagd.size(), 1);
    EXPECT_EQ(tel("gmmut",
                  "Rekeningnummer = '1650' AND BedragNL = 100 AND Type = ? AND "
                  "Boekstukdatum = '2024-03-05'",
                  {tegenKant()}),
              1);
    EXPECT_EQ(tel("gmmut",
                  "Rekeningnummer = '1600' AND BedragNL = 50 AND Type = ? AND "
                  "Boekstukdatum = '2024-03-31'",
                  {tegenKant()}),
              1);
}

// One run takes every booking of the period, whatever it looks up meanwhile (on the server a
// look-up during the read once ended the run after the first booking).
TEST_P(InkoopVerkoop, VijfBoekingenInEenRonde)
{
    periode(inkoop(), 10, 2024, 3);
    relatie(inkoop(), 500, "1650");
    relatie(inkoop(), 501);
    // Odd numbers go to relation 500, which has a contra account, and even ones to relation 501,
    // which has none, so the two routes alternate within the run.
    for (int n = 1; n <= 5; ++n)
        factuur(n, n % 2 ? 500 : 501, 7000 + n);
    Ronde run;
    verwerk(run);
    EXPECT_EQ(tel(openPost()), 5);
    EXPECT_EQ(tel("HmHfVkIk"), 5);
    // Five invoices of two lines each give ten line copies.
    EXPECT_EQ(tel("HmRgVkIk"), 10);
    // Counts cannot be negative, so a sum of 0 proves that all three journal tables are empty.
    EXPECT_EQ(tel(tabellen().boeking) + tel(tabellen().regel) + tel(tabellen().periode), 0);
}

// A period far longer than the run holds at a time: every booking is posted once, a refusal in
// a later stretch finds the invoice number of an early one, and a history number taken already
// is found for a booking late in the period.
TEST_P(InkoopVerkoop, LangePeriodeElkeBoekingEenKeer)
{
    // Must stay at 2400 or more, because bookings 2200 and 2400 have a special part in the checks
    // below.
    constexpr int Boekingen = 2500;
    periode(inkoop(), 10, 2024, 3);
    relatie(inkoop(), 500, "1650");
    relatie(inkoop(), 501);
    const QString relatieVeld = inkoop() ? "Crediteurnummer" : "Debiteurnummer";
    {
        rix::db::Transaction t(db());
        // booking x: invoice 10000 + x of 10,00 + x cents on account 4000; booking 2200 has
        // the invoice number of booking 3
        db().Execute(QStringLiteral("INSERT INTO %1 (Dagboekkode, Boekjaar, Periode, Mutatienr, "
                                    "%2, Faktuurnummer, Faktuurdatum, Omschrijving, BedragNL) "
                                    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM "
                                    "c WHERE x < ?) SELECT 10, 2024, 3, x, 500 + x % 2, CASE WHEN "
                                    "x = 2200 THEN 10003 ELSE 10000 + x END, '2024-03-05', "
                                    "'Boeking', 10 + x / 100.0 FROM c")
                         .arg(tabellen().boeking, relatieVeld),
                     {Boekingen});
        // One line for each booking, with the same formula as its header, so every invoice
        // balances by itself. Booking 2400, for example, has 10 + 24 = 34,00 in both.
        db().Execute(QStringLiteral("INSERT INTO %1 (Dagboekkode, Boekjaar, Periode, Mutatienr, "
                                    "Mutatievolgnr, RekeningNummer, Omschrijving, BedragNL) WITH "
                                    "RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                    "WHERE x < ?) SELECT 10, 2024, 3, x, 1, '4000', 'Regel', 10 + "
                                    "x / 100.0 FROM c")
                         .arg(tabellen().regel),
                     {Boekingen});
        // the history of booking 2400's invoice has number 0 already
        db().Execute(QStringLiteral("INSERT INTO %1 (%2%3, %2Faktnr, %2VolgNr, %2Bedr) VALUES "
                                    "(500, 12400, 0, -5)")
                         .arg(hist(), h(), inkoop() ? "Crednr" : "Debnr"));
        // The seed has to be committed first, because the run handles the period in a transaction
        // of its own.
        t.Commit();
    }
    Ronde run;
    verwerk(run);

    // Booking 3 is taken first and keeps invoice number 10003, so booking 2200 is the one refused.
    // Finding the clash shows that numbers from early in the period are still known late in it.
    ASSERT_EQ(run.meldingen.size(), 1);
    EXPECT_TRUE(run.meldingen[0].endsWith("Mutatienr: 2200")) << run.meldingen[0].toStdString();
    EXPECT_EQ(tel(tabellen().boeking), 1);
    EXPECT_EQ(tel(tabellen().boeking, "Mutatienr = 2200"), 1);
    EXPECT_EQ(tel(tabellen().regel, "Mutatienr = 2200"), 1);
    EXPECT_EQ(tel(tabellen().regel), 1);
    // Of the 2500 bookings one was refused, so 2499 open items must exist. The two checks that
    // follow expect the same number of header and line copies.
    EXPECT_EQ(tel(openPost()), Boekingen - 1);
    EXPECT_EQ(tel("HmHfVkIk"), Boekingen - 1);
    EXPECT_EQ(tel("HmRgVkIk"), Boekingen - 1);
    // Of the 2499 history rows from the run, that of booking 2400 got number 1. The other 2498
    // plus the row seeded above make 2499 with number 0.
    EXPECT_EQ(tel(hist(), h() + "VolgNr = 0"), Boekingen - 1);
    EXPECT_EQ(
        tel(hist(), h() + "Faktnr = 12400 AND " + h() + "VolgNr = 1 AND " + h() + "Bedr = 34"), 1);
    // a line mutation per booking, a counter mutation per booking of relation 500 (even
    // Mutatienr), one collective mutation for those of relation 501
    EXPECT_EQ(tel("gmmut", "Rekeningnummer = '4000' AND Volgnr = 0"), Boekingen - 1);
    // There are 1250 bookings with an even Mutatienr, and the refused 2200 is one of them, which
    // leaves 1249.
    EXPECT_EQ(tel("gmmut", "Rekeningnummer = '1650'"), Boekingen / 2 - 1);
    ASSERT_EQ(tel("gmmut", "Rekeningnummer = '1600'"), 1);
    // Added up in whole cents to keep the expected total exact: booking x is worth 1000 + x cents,
    // so 1001 for the first and 3499 for booking 2499.
    qint64 centen = 0; // the bookings of relation 501 (odd Mutatienr), 2200 is even
    for (int x = 1; x <= Boekingen; x += 2)
        centen += 1000 + x;
    // The stored sum comes back as a double. Both sides are compared as Money, so a tiny binary
    // fraction cannot make the check fail.
    EXPECT_EQ(rix::sys::Money::fromDouble(
                  waarde("SELECT BedragNL FROM gmmut WHERE Rekeningnummer = '1600'").toDouble()),
              rix::sys::Money::fromCents(centen));
}

// An invoice number may be open once, whichever relation it belongs to. Booking 1 clashes with an
// open item that was there before the run and booking 3 with booking 2 of the same run, so booking
// 2 is the one that gets posted.
TEST_P(InkoopVerkoop, DubbelFaktuurnummerWordtGeweigerd)
{
    periode(inkoop(), 10, 2024, 3);
    relatie(inkoop(), 500);
    relatie(inkoop(), 501);
    relatie(inkoop(), 502);
    // already open for another relation
    db().Execute(QStringLiteral("INSERT INTO %1 (%2, %3Faktnr, %3Bedr) VALUES (999, 7000, 5)")
                     .arg(openPost(), op() + (inkoop() ? "Crednr" : "Debnr"), op()));
    factuur(1, 500, 7000);
    factuur(2, 501, 7001);
    factuur(3, 502, 7001); // same number earlier in this run
    Ronde run;
    verwerk(run);

    const QString kop = inkoop() ? "Faktuurnummer komt al een keer voor.\rKan deze record niet "
                                   "verwerken!\rU kunt het faktuurnummer wijzigen in het inboeken "
                                   "inkoopboek programma.\rDagboekkode: "
                                 : "Faktuurkode komt al een keer voor!\rKan deze record niet "
                                   "verwerken!\rU kunt het faktuurnummer wijzigen in het inboeken "
                                   "verkoopboek programma.\rDagboekkode: ";
    // Each refusal has its own message, in booking order, and closes with the keys that lead the
    // user to the booking.
    EXPECT_EQ(run.meldingen, (QStringList{kop + "10\rBoekjaar: 2024\rPeriode: 3\rMutatienr: 1",
                                          kop + "10\rBoekjaar: 2024\rPeriode: 3\rMutatienr: 3"}));
    // the refused bookings stay with their lines and the period row
    EXPECT_EQ(tel(tabellen().boeking, "Mutatienr IN (1, 3) AND Status IS NULL"), 2);
    // Two refused bookings with two lines each leave four lines behind.
    EXPECT_EQ(tel(tabellen().regel), 4);
    EXPECT_EQ(tel(tabellen().periode), 1);
    EXPECT_EQ(tel(openPost(), op() + "Faktnr = 7001"), 1);
    // The collective row holds the 100 of booking 2 alone; a refused booking must not be part of
    // the total.
    EXPECT_EQ(tel("gmmut", "Rekeningnummer = '1600' AND BedragNL = 100"), 1);
    // The period has to stay on offer, so that the refused bookings can be processed once their
    // invoice numbers have been changed.
    EXPECT_EQ(nogTeVerwerken(db(), tabellen()).size(), 1);
}

// With neither a journal account nor a contra account there is nowhere to post the invoice total,
// so the booking of relation 500 is refused. Relation 501 has account 1650 and goes through in the
// same run.
TEST_P(InkoopVerkoop, GeenRekeningVanDagboekNochTegenrekening)
{
    // An account number made of blanks must count as empty, not as an account.
    db().Execute("UPDATE dagbkn SET GBRnummer = '   '");
    periode(inkoop(), 10, 2024, 3);
    relatie(inkoop(), 500);
    relatie(inkoop(), 501, "1650");
    factuur(1, 500, 7001);
    factuur(2, 501, 7002);
    Ronde run;
    verwerk(run);

    EXPECT_EQ(run.meldingen,
              QStringList{QString(inkoop() ? "Rekeningnummer van het dagboek is leeg!\rEr bestaat "
                                             "ook geen tegenrekening voor crediteurnummer: "
                                           : "Rekeningnummer van het dagboek is leeg!\rEr bestaat "
                                             "ook geen tegenrekening voor debiteurnr: ") +
                          "500 !\rMinimaal één van de bovenstaande rekeningnummers moet worden "
                          "opgeven om te kunnen verwerken! "});
    EXPECT_EQ(tel(tabellen().boeking), 1);
    EXPECT_EQ(tel(openPost()), 1);
    // The booking that remains is posted on 1650, so there is no collective row and no date to
    // ask.
    EXPECT_TRUE(run.datumGevraagd.isEmpty());
}

// Volgnr tells ledger rows apart that share an account, document date and document number. Three
// lines of invoice 7001 fall on 4000 with one date, so they need three free numbers under one key.
TEST_P(InkoopVerkoop, VolgnummersPerSleutel)
{
    periode(inkoop(), 10, 2024, 3);
    relatie(inkoop(), 500);
    Boeking bk;
    bk.relatie = 500;
    bk.faktuurnummer = 7001;
    bk.bedragNL = 100;
    boeking(inkoop(), bk);
    regel(inkoop(), bk, 1, "4000", 60);
    regel(inkoop(), bk, 2, "4000", 30);
    regel(inkoop(), bk, 3, "4000", 10);
    // the key is taken already with Volgnr 0 and 2 (a balanced pair)
    for (int volgnr : {0, 2})
        db().Execute("INSERT INTO gmmut (Rekeningnummer, Boekstukdatum, Boekstuknr, Volgnr, "
                     "BedragNL, Type) VALUES ('4000', '2024-03-05', 7001, ?, 1, ?)",
                     {volgnr, volgnr == 0 ? "D" : "C"});
    Ronde run;
    verwerk(run);

    QSqlQuery q(db().connection());
    // The seeded pair has amount 1 and is left out. Sorting by falling amount gives the order of
    // the lines again: 60, 30, 10.
    q.exec("SELECT Volgnr FROM gmmut WHERE Rekeningnummer = '4000' AND BedragNL <> 1 ORDER BY "
           "BedragNL DESC");
    QList<int> volgnrs;
    while (q.next())
        volgnrs << q.value(0).toInt();
    // After 0 the first line takes 1. Number 2 is in use, so the second line goes on to 3 and the
    // third gets 4.
    EXPECT_EQ(volgnrs, (QList<int>{1, 3, 4}));
    EXPECT_EQ(tel(hist(), h() + "VolgNr = 0"), 1);
}

// Another workstation takes a number of a key this run read already: the ledger rows written
// together are each written once, the refused one on the next free number, those before and
// after it as they came (a block on SQLite stops at the refused row and keeps those before).
TEST_F(VerwerkBedrijf, GrootboekblokMetGenomenVolgnummer)
{
    // These rows all have the same document date, so the account and the document number alone
    // decide which key a row falls under.
    const auto mutatie = [](const QString& rekening, int boekstuknr, int bedrag) {
        Grootboekmutatie m;
        m.rekeningnummer = rekening;
        m.boekstukdatum = QDate(2024, 3, 5);
        m.boekstuknr = boekstuknr;
        m.dagboekkode = 10;
        m.boekjaar = 2024;
        m.periode = 3;
        m.bedragNL = rix::sys::Money::fromInt(bedrag);
        m.type = QStringLiteral("D");
        return m;
    };
    const auto rijen = [this] {
        QSqlQuery q(db().connection());
        q.exec("SELECT Rekeningnummer, Boekstuknr, Volgnr, BedragNL FROM gmmut ORDER BY "
               "Rekeningnummer, Boekstuknr, Volgnr");
        QStringList r;
        while (q.next())
            r << QStringLiteral("%1/%2/%3/%4")
                     .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString())
                     .arg(q.value(3).toDouble());
        return r;
    };
    rix::db::Transaction t(db());
    // The same writer object is used for both writes below. What it learned about a key in the
    // first write is therefore out of date by the second, which is the situation under test.
    GrootboekSchrijver schrijver(db());
    // Takes number 0 for account 4000 and document 1, which makes 1 the next number the writer
    // would give out.
    schrijver.schrijf(QList<Grootboekmutatie>{mutatie("4000", 1, 10)});
    // meanwhile the other workstation writes number 1 of that key
    db().Execute("INSERT INTO gmmut (Rekeningnummer, Boekstukdatum, Boekstuknr, Volgnr, "
                 "BedragNL, Type) VALUES ('4000', '2024-03-05', 1, 1, 99, 'C')");
    // The refused row stands in the middle, with fifty rows before it and fifty after it. Rows
    // lost or written twice on either side of it would show.
    QList<Grootboekmutatie> blok;
    for (int i = 0; i < 50; ++i)
        blok << mutatie("4100", 100 + i, i);
    blok << mutatie("4000", 1, 20); // the refused row: number 1 is taken now
    for (int i = 0; i < 50; ++i)
        blok << mutatie("4200", 200 + i, i);
    schrijver.schrijf(blok);
    t.Commit();

    // Read as account/document/number/amount: 0 comes from the first write, 1 from the row
    // inserted in between, and 2 is where the refused row of 20 ends up.
    QStringList verwacht{"4000/1/0/10", "4000/1/1/99", "4000/1/2/20"};
    for (int i = 0; i < 50; ++i)
        verwacht << QStringLiteral("4100/%1/0/%2").arg(100 + i).arg(i);
    for (int i = 0; i < 50; ++i)
        verwacht << QStringLiteral("4200/%1/0/%2").arg(200 + i).arg(i);
    // The whole table is compared, so missing, doubled and renumbered rows all make this fail.
    EXPECT_EQ(rijen(), verwacht);
}

// A key field's value is one key in every form it comes in (a number, its text, a whole
// number read back as a real), and only then: the second key takes the number after the first
// one's, or its own first number when it is another key.
TEST_F(VerwerkBedrijf, VolgnummerSleutelInElkeVorm)
{
    struct Geval {
        const char* naam;
        QVariantList eerste, tweede;
        int nummer; // of the second key
    };
    // Wraps the value as text, so that the same key can be offered once as a number and once as a
    // string.
    const auto t = [](const char* tekst) { return QVariant(QString::fromLatin1(tekst)); };
    // An expected 1 means that both forms are one key, so the second follows the 0 held by the
    // first; an expected 0 means a key of its own. The text 500 matches the number 500, but 0500
    // does not, because that is not how the number is written. An empty value differs from both 0
    // and empty text.
    const Geval gevallen[] = {
        {"getal en tekst", {500, 7}, {t("500"), qint64(7)}, 1},
        {"int en long long", {500, 7}, {qint64(500), 7}, 1},
        {"heel kommagetal", {500, 7.0}, {500, 7}, 1},
        {"kommagetal", {500, 7.5}, {500, 7}, 0},
        {"negatief", {-3, 7}, {t("-3"), 7}, 1},
        {"voorloopnul", {500, 7}, {t("0500"), 7}, 0},
        {"min nul", {0, 7}, {t("-0"), 7}, 0},
        {"leeg en nul", {QVariant(), 7}, {0, 7}, 0},
        {"leeg en lege tekst", {QVariant(), 7}, {t(""), 7}, 0},
        {"tekst", {t("8000"), t("2024-03-05")}, {8000, t("2024-03-05")}, 1},
        {"andere datum", {t("8000"), t("2024-03-05")}, {t("8000"), t("2024-03-06")}, 0},
        {"datum en tekst", {t("8000"), QDate(2024, 3, 5)}, {t("8000"), t("2024-03-05")}, 1},
        {"datum in andere vorm", {t("8000"), t("2024-03-05")}, {t("8000"), t("2024-3-05")}, 0},
        {"groot getal", {Q_INT64_C(1234567890123456789), 7}, {t("1234567890123456789"), 7}, 1},
    };
    for (const Geval& g : gevallen) {
        // A new object for each case, so that no key of an earlier case is remembered.
        Volgnummers v(db(), QStringLiteral("DebHist"),
                      {QStringLiteral("HdDebnr"), QStringLiteral("HdFaktnr")},
                      QStringLiteral("HdVolgNr"));
        // both keys read as if from the table: the first holds number 0, the second none
        v.laad(g.eerste, 0);
        // When both forms are one key, this empty result must not wipe out the 0 loaded just
        // before. Otherwise the matching cases would get 0 instead of 1.
        v.laad(g.tweede, QVariant());
        EXPECT_EQ(v.volgende(g.tweede), g.nummer) << g.naam;
    }
}

// History numbers continue after rows that are already in the table, so the new row gets 1. The
// invoice is not refused, because its number occurs in the history and not among the open items.
TEST_P(InkoopVerkoop, HistorieVolgnummerNaBestaandeRij)
{
    periode(inkoop(), 10, 2024, 3);
    relatie(inkoop(), 500);
    db().Execute(QStringLiteral("INSERT INTO %1 (%2%3, %2Faktnr, %2VolgNr, %2Bedr) VALUES (500, "
                                "7001, 0, -5)")
                     .arg(hist(), h(), inkoop() ? "Crednr" : "Debnr"));
    factuur(1, 500, 7001);
    Ronde run;
    verwerk(run);
    EXPECT_EQ(tel(hist(), h() + "VolgNr = 1 AND " + h() + "Bedr = 100"), 1);
}

// A rate that was entered as 0 is treated differently on the two sides, and the value chosen must
// be the same in the open item, the history and the ledger.
TEST_P(InkoopVerkoop, KoersNulEnValuta)
{
    periode(inkoop(), 10, 2024, 3);
    relatie(inkoop(), 500);
    valutaFactuur(1, 7001, 2, 0, 0);
    Ronde run;
    verwerk(run);

    // Purchase posts the zeros as entered, while sales posts 1 for both the rate and the unit.
    const QString rate = inkoop() ? "0" : "1";
    EXPECT_EQ(tel(openPost(),
                  op() + "ValKoers = ? AND " + op() + "ValPer = ? AND " + op() +
                      "ValKode = 2 AND " + op() + "ValBedr = 110",
                  {rate, rate}),
              1);
    EXPECT_EQ(tel(hist(), h() + "ValKoers = ? AND " + h() + "ValPer = ?", {rate, rate}), 1);
    // Both ledger rows, the line and the collective one, carry the currency and the rate.
    EXPECT_EQ(tel("gmmut", "Valutakoers = ? AND ValutaPer = ? AND Valutakode = 2", {rate, rate}),
              2);
    // With a single currency in the period, the collective row can keep the foreign total of 110.
    EXPECT_EQ(tel("gmmut", "Rekeningnummer = '1600' AND BedragV = 110"), 1);
    // the copy keeps what was entered
    EXPECT_EQ(tel("HmHfVkIk", "Valutakoers = 0 AND ValutaPer = 0"), 1);
}

// Amounts in different currencies cannot be added up. The collective row therefore keeps the total
// of 100 + 100 = 200 and leaves its four currency fields empty.
TEST_P(InkoopVerkoop, VerzamelmutatieVanVerschillendeValutaZonderVreemdBedrag)
{
    periode(inkoop(), 10, 2024, 3);
    relatie(inkoop(), 500);
    valutaFactuur(1, 7001, 2, 0.9, 1);
    // The rate and the unit equal those of the first invoice, so the currency code alone, 3
    // against 2, makes the collective row drop its foreign amount.
    valutaFactuur(2, 7002, 3, 0.9, 1);
    Ronde run;
    verwerk(run);

    EXPECT_EQ(tel("gmmut", "Rekeningnummer = '1600' AND BedragNL = 200 AND BedragV IS NULL AND "
                           "Valutakode IS NULL AND Valutakoers IS NULL AND ValutaPer IS NULL"),
              1);
}

// A collective total belongs to one period. Period 3 asks for a date and posts 100 on 1600; period
// 4 adds up to 0 and must neither ask for a date nor post such a row.
TEST_P(InkoopVerkoop, TweePeriodenTweeVerzamelmutaties)
{
    periode(inkoop(), 10, 2024, 3);
    periode(inkoop(), 10, 2024, 4);
    relatie(inkoop(), 500);
    factuur(1, 500, 7001);
    Boeking b;
    b.periode = 4;
    b.relatie = 500;
    b.faktuurnummer = 7002;
    b.bedragNL = 0; // a zero-total period: no date, nothing carried into the next
    boeking(inkoop(), b);
    // The lines of 5 and -5 cancel out, so the ledger stays in balance without a collective row.
    regel(inkoop(), b, 1, "4000", 5);
    regel(inkoop(), b, 2, "4100", -5);
    Ronde run;
    verwerk(run, {}, 3);
    verwerk(run, {}, 4);
    EXPECT_EQ(run.datumGevraagd.size(), 1);
    EXPECT_EQ(tel("gmmut", "Rekeningnummer = '1600'"), 1);
    // Both period rows are gone, so the period with a zero total was fully processed as well.
    EXPECT_EQ(tel(tabellen().periode), 0);
}

// A period is written completely or not at all. When the collective row of period 4 fails, its
// open item, history, copies and line rows must vanish with it, while period 3 stays posted.
TEST_P(InkoopVerkoop, FoutBijLaatsteMutatieRoltDePeriodeTerug)
{
    periode(inkoop(), 10, 2024, 3);
    periode(inkoop(), 10, 2024, 4);
    relatie(inkoop(), 500);
    factuur(1, 500, 7001);
    Boeking b;
    b.periode = 4;
    b.relatie = 500;
    b.faktuurnummer = 7002;
    b.bedragNL = 50;
    boeking(inkoop(), b);
    regel(inkoop(), b, 1, "4000", 50);
    weigerInvoer("gmmut", "Schijf vol", "NEW.Rekeningnummer = '1600' AND NEW.Periode = 4");
    Ronde run;
    // Runs outside the try block, so an unexpected error in period 3 fails the test instead of
    // passing for the expected one.
    verwerk(run, {}, 3);
    try {
        verwerk(run, {}, 4);
        // Reached only when no exception came; FAIL also ends the test, so the checks below do not
        // run on a wrong outcome.
        FAIL() << "no error";
    } catch (const VerwerkFout& e) {
        EXPECT_TRUE(e.melding().endsWith("\rVerwerken procedure wordt afgebroken!!"));
        EXPECT_TRUE(e.melding().contains("Schijf vol"));
    }
    // The date for period 4 was asked before its writing failed, so both periods have been asked.
    EXPECT_EQ(run.datumGevraagd.size(), 2);
    // period 3 stays committed, period 4 as before
    EXPECT_EQ(tel("gmmut"), 3);
    EXPECT_EQ(tel(openPost()), 1);
    EXPECT_EQ(tel(hist()), 1);
    EXPECT_EQ(tel("HmHfVkIk"), 1);
    EXPECT_EQ(tel("HmRgVkIk"), 2);
    EXPECT_EQ(tel(tabellen().boeking, "Periode = 4 AND Status IS NULL"), 1);
    EXPECT_EQ(tel(tabellen().regel, "Periode = 4"), 1);
    EXPECT_EQ(tel(tabellen().periode), 1);
}

// A history copy that cannot be written closes the message with a sentence of its own and takes
// back the rest of the period, the ledger rows and the open item included.
TEST_P(InkoopVerkoop, HistoriekopieDieNietLuktRoltTerug)
{
    periode(inkoop(), 10, 2024, 3);
    relatie(inkoop(), 500);
    factuur(1, 500, 7001);
    weigerInvoer("HmHfVkIk", "Geen ruimte");
    Ronde run;
    try {
        verwerk(run);
        FAIL() << "no error";
    } catch (const VerwerkFout& e) {
        EXPECT_TRUE(e.melding().endsWith(
            "\rKan huidige record niet wegschrijven naar het historische mutatiebestand!"));
    }
    EXPECT_EQ(tel("gmmut"), 0);
    EXPECT_EQ(tel(openPost()), 0);
    EXPECT_EQ(tel(tabellen().boeking), 1);
}

// Here the message keeps the database text but lacks the sentence about the aborted procedure that
// a failing ledger row adds. The booking stays in the journal.
TEST_P(InkoopVerkoop, OpenPostDieNietLuktToontAlleenDeDatabasemelding)
{
    periode(inkoop(), 10, 2024, 3);
    relatie(inkoop(), 500);
    factuur(1, 500, 7001);
    weigerInvoer(openPost(), "Geen ruimte");
    Ronde run;
    try {
        verwerk(run);
        FAIL() << "no error";
    } catch (const VerwerkFout& e) {
        EXPECT_FALSE(e.melding().contains("afgebroken"));
        EXPECT_TRUE(e.melding().contains("Geen ruimte"));
    }
    EXPECT_EQ(tel(tabellen().boeking), 1);
}

// The plan is made before the date is asked, and other users can go on working while the box is
// open. If the data has changed by then, the plan is made again and the date is asked again: the
// total drops from 200 to 100 because invoice 7002 is now refused.
TEST_P(InkoopVerkoop, PlanDatVerandertTerwijlDeDatumWordtGevraagdBegintOpnieuw)
{
    periode(inkoop(), 10, 2024, 3);
    relatie(inkoop(), 500);
    relatie(inkoop(), 501);
    factuur(1, 500, 7001);
    factuur(2, 501, 7002);
    Ronde run;
    // another workstation books invoice 7002 while the box is open
    run.bijDatum = [&] {
        // Acts on the first asking alone; otherwise the second asking would insert the same open
        // item again.
        if (run.datumGevraagd.size() == 1)
            db().Execute(QStringLiteral("INSERT INTO %1 (%2, %3Faktnr, %3Bedr) VALUES (9, 7002, 1)")
                             .arg(openPost(), op() + (inkoop() ? "Crednr" : "Debnr"), op()));
    };
    verwerk(run);
    EXPECT_EQ(run.datumGevraagd.size(), 2);
    EXPECT_EQ(run.meldingen.size(), 1);
    // The collective row must hold the 100 of the new plan, not the 200 of the plan that went
    // stale.
    EXPECT_EQ(tel("gmmut", "Rekeningnummer = '1600' AND BedragNL = 100"), 1);
    EXPECT_EQ(tel(tabellen().boeking), 1);
}

// The period is planned once when nothing is written between its plan and its transaction,
// and again when anything is: by another workstation (a second connection) or by this one.
TEST_P(InkoopVerkoop, PlanOpnieuwAlleenNaEenWijziging)
{
    // Hands both calls on to the real processing and counts the plans on the way. It keeps a
    // reference, so the processing object it wraps must outlive it.
    struct Teller : PeriodeVerwerking {
        PeriodeVerwerking& echt;
        int plannen = 0;
        explicit Teller(PeriodeVerwerking& v) : echt(v) {}
        std::unique_ptr<PeriodePlan> plan(const Journaalperiode& p) override
        {
            ++plannen;
            return echt.plan(p);
        }
        void schrijf(const Journaalperiode& p, PeriodePlan& plan, const Antwoorden& a) override
        {
            echt.schrijf(p, plan, a);
        }
    };
    const QString relatieVeld = inkoop() ? "Crediteurnummer" : "Debiteurnummer";
    // booking 2 (invoice 7002 of relation 501, 50,00 on 4000) written through `db`
    const auto boekTweede = [&](rix::db::Database& via) {
        via.Execute(QStringLiteral("INSERT INTO %1 (Dagboekkode, Boekjaar, Periode, Mutatienr, "
                                   "%2, Faktuurnummer, Faktuurdatum, BedragNL) VALUES (10, 2024, "
                                   "3, 2, 501, 7002, '2024-03-06', 50)")
                        .arg(tabellen().boeking, relatieVeld));
        // The line has the same 50 as the header, so the second invoice also keeps the ledger in
        // balance.
        via.Execute(QStringLiteral("INSERT INTO %1 (Dagboekkode, Boekjaar, Periode, Mutatienr, "
                                   "Mutatievolgnr, RekeningNummer, BedragNL) VALUES (10, 2024, 3, "
                                   "2, 1, '4000', 50)")
                        .arg(tabellen().regel));
    };
    struct Geval {
        const char* naam;
        int werkplek; // who books the second invoice while the date box is open: 0 nobody
        int plannen;
    } gevallen[] = {{"nothing written", 0, 1},
                    {"another workstation books", 2, 2},
                    {"this workstation books", 1, 2}};
    relatie(inkoop(), 500);
    relatie(inkoop(), 501);
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The server's stamp also moves with commits to the other databases of its cluster
        // (the other tests of the run): a quiet moment is waited for, a few tries at most.
        int plannen = 0;
        // Just the case in which nobody writes is tried up to ten times, until the count is right.
        // The other two run once, because a real change must lead to a second plan at the first
        // try.
        for (int poging = 0; poging < (g.werkplek == 0 ? 10 : 1) && plannen != g.plannen;
             ++poging) {
            // Every try has to start from the same state. An open item for 7001 left by the try
            // before would make the invoice a duplicate, and it would be refused.
            for (const QString& t : {QStringLiteral("gmmut"), openPost(), hist(),
                                     tabellen().boeking, tabellen().regel, tabellen().periode})
                db().Execute("DELETE FROM " + t);
            periode(inkoop(), 10, 2024, 3);
            factuur(1, 500, 7001);
            // A second connection on the same path plays the other workstation, so its writes
            // reach the run from outside.
            rix::db::Database ander(QStringLiteral("ANDER"));
            ander.SetPath(db().Path());
            ander.Open();
            Ronde run;
            run.bijDatum = [&] {
                if (g.werkplek != 0)
                    boekTweede(g.werkplek == 2 ? ander : db());
            };
            InkoopVerkoopVerwerking v(
                db(), inkoop() ? InkoopVerkoopVerwerking::Inkoop : InkoopVerkoopVerwerking::Verkoop,
                {});
            Teller teller(v);
            // The counter goes in where the processing itself would, so every plan the kernel asks
            // for passes through it.
            verwerkPeriode(db(), teller, {10, 2024, 3, inkoop() ? "Inkoop" : "Verkoop"},
                           run.vragen());
            plannen = teller.plannen;
        }
        // On the server a run of the whole suite keeps the cluster busy: an unneeded second plan
        // may still be every try's lot there, and costs only time. Never a third.
        if (g.werkplek == 0 && rix::db::Backend::onServer())
            EXPECT_LE(plannen, 2);
        else
            EXPECT_EQ(plannen, g.plannen);
        // a booking made meanwhile is processed with the rest, never left behind
        EXPECT_EQ(tel(tabellen().boeking), 0);
        EXPECT_EQ(tel(tabellen().regel), 0);
        // One line row for each booking, so two when the second invoice came in during the date
        // question. Both relations lack a contra account and share the single collective row
        // checked next.
        EXPECT_EQ(tel("gmmut", "Rekeningnummer = '4000'"), g.werkplek != 0 ? 2 : 1);
        EXPECT_EQ(tel("gmmut", "Rekeningnummer = '1600'"), 1);
    }
}

// Under variant 4 the rows that link a line to a receipt go together with that line. Only links of
// the processed period may go, so each link table also gets a row for period 5.
TEST_P(InkoopVerkoop, KassabonKoppelingenVerdwijnenMetDeRegelOnderVariant4)
{
    periode(inkoop(), 10, 2024, 3);
    relatie(inkoop(), 500);
    const Boeking bk = factuur(1, 500, 7001);
    Boeking ander = bk;
    ander.periode = 5;
    // Purchase lines can be linked from two tables, sales lines from one.
    const QStringList koppel =
        inkoop() ? QStringList{"InvBnGr", "InvBnInk"} : QStringList{"InvBnVrk"};
    for (const QString& t : koppel)
        for (int per : {3, 5})
            db().Execute(QStringLiteral("INSERT INTO %1 (Dagboekkode, Boekjaar, Periode, "
                                        "Mutatienr, Mutatievolgnr, VolgnrBon) VALUES (10, 2024, ?, "
                                        "1, 1, 1)")
                             .arg(t),
                         {per});
    Ronde run;
    verwerk(run, "4");
    for (const QString& t : koppel)
        EXPECT_EQ(tel(t), 1) << t.toStdString(); // the other period's link stays
}

// Purchase under variant "1": the quantity of a line is its shipment number.
TEST_F(VerwerkBedrijf, ZendingregisterOnderVariant1)
{
    dagboek(10, "Inkoop", "1600");
    relatie(true, 500);
    periode(true, 10, 2024, 3);
    Boeking bk;
    bk.relatie = 500;
    bk.faktuurnummer = 7001;
    // Equals the three lines together, 60 + 40 + 21, which the balance check at the end relies on.
    bk.bedragNL = 121;
    boeking(true, bk);
    regel(true, bk, 1, "4000", 60, 12.0);
    regel(true, bk, 2, "4000", 40, 12.5);  // a half to the even number: 12
    regel(true, bk, 3, "1500", 21, {}, 2); // VAT without quantity: shipment 0
    db().Execute("INSERT INTO zending (Jaartal, ZendingNr, InkoopVerkoop, Faktuurnr, DebnrCrednr, "
                 "Bedrag) VALUES (2024, 12, 'I', 7001, 500, 5)");
    InkoopVerkoopVerwerking v(db(), InkoopVerkoopVerwerking::Inkoop, "1");
    Ronde run;
    verwerkPeriode(db(), v, {10, 2024, 3, "Inkoop"}, run.vragen());

    // The register held 5 for shipment 12, and the first two lines both count towards it: 5 + 60 +
    // 40 = 105.
    EXPECT_EQ(waarde("SELECT Bedrag FROM zending WHERE ZendingNr = 12").toDouble(), 105.0);
    // There was no row for shipment 0, so one is added with the 21 of the VAT line, under the same
    // relation and invoice.
    EXPECT_EQ(waarde("SELECT Bedrag FROM zending WHERE ZendingNr = 0 AND InkoopVerkoop = 'I' AND "
                     "DebnrCrednr = 500 AND Faktuurnr = 7001")
                  .toDouble(),
              21.0);
    EXPECT_EQ(tel("zending"), 2);
    // Checked here explicitly, because the balance check in the InkoopVerkoop tear-down does not
    // run for this fixture.
    EXPECT_EQ(saldoCenten(), 0);
}

// Sales under variant 1, with a quantity of 12 that a purchase would take for a shipment number.
// The register must stay empty while the invoice is still posted as an open item.
TEST_F(VerwerkBedrijf, GeenZendingregisterBuitenVariant1OfBijVerkoop)
{
    dagboek(10, "Verkoop", "1600");
    relatie(false, 500);
    periode(false, 10, 2024, 3);
    Boeking bk;
    bk.relatie = 500;
    bk.faktuurnummer = 7001;
    bk.bedragNL = 60;
    boeking(false, bk);
    regel(false, bk, 1, "4000", 60, 12.0);
    InkoopVerkoopVerwerking v(db(), InkoopVerkoopVerwerking::Verkoop, "1");
    Ronde run;
    verwerkPeriode(db(), v, {10, 2024, 3, "Verkoop"}, run.vragen());
    EXPECT_EQ(tel("zending"), 0);
    EXPECT_EQ(tel("Debop"), 1);
}

// The list shows periods that have bookings, one entry for each, ordered by journal, then year,
// then period.
TEST_F(VerwerkBedrijf, LijstVanTeVerwerkenPerioden)
{
    dagboek(10, "Inkoop", "1600");
    dagboek(2, "Verkoop", "1300");
    relatie(true, 500);
    // Seeded before period 3 and expected after it. Periods have to sort as numbers, since as text
    // 11 would come before 3.
    periode(true, 10, 2024, 11);
    periode(true, 10, 2024, 3);
    periode(true, 2, 2025, 1, "N");
    periode(true, 10, 2024, 4); // without bookings: not listed
    for (auto [dagboek, jaar, per] : {std::tuple{10, 2024, 11}, {10, 2024, 3}, {2, 2025, 1}}) {
        Boeking bk;
        bk.dagboek = dagboek;
        bk.jaar = jaar;
        bk.periode = per;
        boeking(true, bk);
        // A second booking in the same period must not add a second entry: six bookings give a
        // list of three.
        bk.mutatienr = 2;
        boeking(true, bk);
    }
    const auto lijst =
        nogTeVerwerken(db(), InkoopVerkoopVerwerking::tabellen(InkoopVerkoopVerwerking::Inkoop));
    ASSERT_EQ(lijst.size(), 3);
    // Journal 2 comes first although its year is later. The kind shown is that of the journal, so
    // it reads Verkoop even though the period sits in the purchase tables.
    EXPECT_EQ(lijst[0].regeltekst(), "       2          2025           1          Verkoop");
    EXPECT_EQ(lijst[1].regeltekst(), "      10          2024           3          Inkoop");
    EXPECT_EQ(lijst[2].periode, 11);
    // Period 1 of 2025 was seeded with N, the others without a mark of their own, and those count
    // as printed.
    EXPECT_FALSE(isAfgedrukt(db(), "inkphfd", lijst[0]));
    EXPECT_TRUE(isAfgedrukt(db(), "inkphfd", lijst[1]));
    EXPECT_EQ(nietAfgedruktMelding(lijst[0]),
              "Dagboek 2 met als boekjaar 2025 en periode 1 moet nog worden afgedrukt.");
}

// The run over the checked lines: another journal kind silently, an unprinted period with
// its message, the rest processed.
TEST_F(VerwerkBedrijf, SoortEnAfdrukControleVanDeRun)
{
    dagboek(10, "Inkoop", "1600");
    dagboek(20, "Verkoop", "1300");
    relatie(true, 500);
    for (auto [dagboek, per, afgedrukt] :
         {std::tuple{10, 3, "J"}, std::tuple{10, 4, "N"}, std::tuple{20, 3, "J"}}) {
        periode(true, dagboek, 2024, per, afgedrukt);
        Boeking bk;
        bk.dagboek = dagboek;
        bk.periode = per;
        bk.relatie = 500;
        // Gives 1003, 1004 and 2003. The numbers must differ, or a booking could be refused as a
        // duplicate instead of for the reason under test.
        bk.faktuurnummer = dagboek * 100 + per;
        bk.bedragNL = 10;
        boeking(true, bk);
        regel(true, bk, 1, "4000", 10);
    }
    const auto tabellen = InkoopVerkoopVerwerking::tabellen(InkoopVerkoopVerwerking::Inkoop);
    InkoopVerkoopVerwerking v(db(), InkoopVerkoopVerwerking::Inkoop, {});
    Ronde ronde;
    // The kind is passed as INKOOP while the journal is seeded as Inkoop, so the comparison has to
    // ignore case.
    verwerkPerioden(db(), v, tabellen, "INKOOP", nogTeVerwerken(db(), tabellen), ronde.vragen());

    // A single message: the period of the sales journal is passed over without one, so a user gets
    // no explanation for it here.
    EXPECT_EQ(
        ronde.meldingen,
        QStringList{"Dagboek 10 met als boekjaar 2024 en periode 4 moet nog worden afgedrukt."});
    EXPECT_EQ(tel("inkpboek", "Dagboekkode = 10 AND Periode = 3"), 0);
    EXPECT_EQ(tel("inkpboek"), 2); // the unprinted period and the other kind stay
    // Both periods that were left alone must still be offered by the list.
    EXPECT_EQ(nogTeVerwerken(db(), tabellen).size(), 2);
    EXPECT_EQ(saldoCenten(), 0);
}
