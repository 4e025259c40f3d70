// A purchase period of 10,000 bookings of 5 lines (half the creditors with a counter account)
// processed end to end, against the same job as plain INSERT ... SELECT in one transaction:
// the lines, the own counter accounts and the journal account's collective row into gmmut
// (with each account's compression code), open items, creditor history, both history tables,
// and the journal's bookings, lines and period row deleted. After each iteration the counts
// and sums of those tables must be the ones the first iteration left. The limit of the ratio
// is in bench/grenzen.tsv.
#include "benchbedrijf.h"
#include "processing/verwinkvrk_regels.h"

#include <QApplication>

using namespace rix::processing;

namespace
{

constexpr int Boekingen = 10000;
// Also sets the amount of a booking: 5 lines of 100 make 500, so the debit lines and the credit
// side balance.
constexpr int RegelsPerBoeking = 5;

// The constructor makes what outlives a run: the journal, the accounts and the creditors.
// vulJournaal adds the period to process, leeg clears what a run reads away or writes, and
// uitkomst boils the end state down to strings that can be compared.
struct Env : BenchBedrijf {
    Env()
    {
        // GBRnummer 1600 is the account that gets the collective row; the plain SQL finds it
        // through this row by Kode, so the two must stay in step with the 10 used in vulJournaal.
        db.Execute("INSERT INTO dagbkn (Kode, Omschrijving, Afkorting, Dagboektype, GBRnummer) "
                   "VALUES (10, 'Inkoop', 'INK', 'Inkoop', '1600')");
        // 1600 is the journal's account, 1650 the creditors' counter account, and 4000 to 4004
        // take the lines. Each has compression code 4, so a mutation that misses its account's
        // code shows up in the sum that uitkomst takes.
        for (const char* rek : {"1600", "1650", "4000", "4001", "4002", "4003", "4004"})
            db.Execute("INSERT INTO Grtbkrk (RekeningNummer, Omschrijving, VerdichtingsKode) "
                       "VALUES (?, 'Rekening', 4)",
                       {QString::fromLatin1(rek)});
        // creditors 1..1000, the even ones with a counter account of their own
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < "
                   "1000) INSERT INTO Credprs (CrediteurNummer, Naam1, Tegenrekening) SELECT x, "
                   "'Crediteur ' || x, CASE WHEN x % 2 = 0 THEN '1650' END FROM c");
    }

    void vulJournaal()
    {
        db.Execute("INSERT INTO inkphfd (Dagboekkode, Boekjaar, Periode, Afgedrukt) VALUES (10, "
                   "2024, 3, 'J')");
        // Booking 1 gets creditor 2 and invoice 100001; booking 1000 wraps round to creditor 1.
        // Odd bookings thus fall on even creditors, which have a counter account: 5,000 bookings
        // go to 1650 and the other 5,000 into the collective row. The invoice number is unique per
        // booking, so no two bookings share an open item.
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO inkpboek (Dagboekkode, Boekjaar, Periode, Mutatienr, "
                   "Crediteurnummer, Faktuurnummer, Faktuurdatum, Omschrijving, BedragNL) SELECT "
                   "10, 2024, 3, x, (x % 1000) + 1, 100000 + x, '2024-03-05', 'Inkoop ' || x, "
                   "? FROM c",
                   {Boekingen, 100.0 * RegelsPerBoeking});
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO inkpbkrg (Dagboekkode, Boekjaar, Periode, Mutatienr, "
                   "Mutatievolgnr, RekeningNummer, Rekoms, Omschrijving, BedragNL, BTWKode) "
                   "SELECT 10, 2024, 3, x / ? + 1, x % ? + 1, '400' || (x % ?), 'Rekening', "
                   "'Regel', 100, 1 FROM c",
                   {Boekingen * RegelsPerBoeking - 1, RegelsPerBoeking, RegelsPerBoeking,
                    RegelsPerBoeking});
    }

    // Holds both the tables a run fills and the three journal tables it empties. A table that a
    // run starts to write must be added here, or its rows pile up over the iterations. The
    // accounts and creditors are left out because only the constructor makes them.
    void leeg()
    {
        for (const char* t : {"gmmut", "Credop", "CredHist", "HmHfVkIk", "HmRgVkIk", "inkphfd",
                              "inkpboek", "inkpbkrg"})
            db.Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }

    QStringList uitkomst()
    {
        // For this period gmmut should hold 50,000 lines, 5,000 counter entries and one collective
        // row, 55,001 in all, with debit and credit both at 5,000,000. There are seven accounts
        // and two dates, the invoice date and the asked date. COALESCE to -1 keeps a missing
        // compression code apart from 0, since SUM skips nulls. The last query adds up what is
        // left of the journal, which is 0 after a complete run.
        return tellingen(
            {QStringLiteral("SELECT COUNT(*), %1, %2, COUNT(DISTINCT Rekeningnummer), "
                            "SUM(Boekstuknr), SUM(COALESCE(VerdichtingsKode, -1)), "
                            "COUNT(DISTINCT Boekstukdatum) FROM gmmut")
                 .arg(centen("CASE WHEN Type = 'D' THEN BedragNL ELSE 0 END"),
                      centen("CASE WHEN Type = 'C' THEN BedragNL ELSE 0 END")),
             QStringLiteral("SELECT COUNT(*), %1, SUM(CmFaktnr), SUM(CmCrednr) FROM Credop")
                 .arg(centen("CmBedr")),
             QStringLiteral("SELECT COUNT(*), %1, SUM(HcFaktnr) FROM CredHist")
                 .arg(centen("HcBedr")),
             QStringLiteral("SELECT COUNT(*), %1 FROM HmHfVkIk").arg(centen("BedragNL")),
             QStringLiteral("SELECT COUNT(*), %1 FROM HmRgVkIk").arg(centen("BedragNL")),
             QStringLiteral("SELECT (SELECT COUNT(*) FROM inkphfd) + (SELECT COUNT(*) FROM "
                            "inkpboek) + (SELECT COUNT(*) FROM inkpbkrg) AS n")});
    }
};

// Declared ahead because env() hands it to the warm-up, while its body comes after the first
// benchmark.
void kaalInkoop(Env& e);

Env& env()
{
    static Env e;
    // The comma expression turns the call into an initialiser, so the warm-up runs once, on the
    // first call of env(), and after e has been built.
    static const bool warm = (opwarmen(e, kaalInkoop), true);
    (void)warm;
    return e;
}

void BM_VerwerkenInkoopboek(benchmark::State& state)
{
    // the scratch company is made (and warmed) before the timing starts: whichever side ran
    // first would otherwise pay for it
    Env& basis = env();
    for (auto _ : state) {
        Env& e = opnieuw(state, basis);
        InkoopVerkoopVerwerking v(e.db, InkoopVerkoopVerwerking::Inkoop, QString());
        // These answers stand in for the user and the clock: messages are dropped, the asked date
        // is 31 March 2024 and the time of processing 1 April 2024 at 09:00. The plain SQL has the
        // same values written out as text, so a change here must be made there too.
        Vragen vragen{[](const Melding&) {},
                      [](const Journaalperiode&, const Datumvraag&) { return QDate(2024, 3, 31); },
                      [] { return QDateTime(QDate(2024, 4, 1), QTime(9, 0)); }};
        verwerkPeriode(e.db, v, {10, 2024, 3, "Inkoop"}, vragen);
        // A run with a different end state ends the loop, so no further passes are timed on a
        // wrong result.
        if (!klopt(state, e))
            break;
    }
    // Read after the loop, so it shows the rows the last iteration left.
    state.counters["gmmut"] = basis.db.SelectValue("SELECT COUNT(*) AS n FROM gmmut").toInt();
}
BENCHMARK(BM_VerwerkenInkoopboek)->Unit(benchmark::kMillisecond)->Iterations(3);

// The job in plain SQL, in one transaction.
void kaalInkoop(Env& e)
{
    // Every insert below reads the journal tables, so the deletes have to stay at the end. The
    // inserts into gmmut also depend on their order: each looks up the highest Volgnr in use and
    // so counts on from the rows written before it.
    rix::db::Transaction t(e.db);
    // Starts with a space because it is glued straight after WHERE or AND. It names the alias b,
    // so each query that ends with it must call a table with these three columns b.
    const QString periode =
        QStringLiteral(" b.Dagboekkode = 10 AND b.Boekjaar = 2024 AND b.Periode = 3");
    // The three SELECTs below are matched to these twenty columns by position, not by name. A
    // column added here needs a value at the same place in all three.
    const QString gmmut = QStringLiteral(
        "INSERT INTO gmmut (Rekeningnummer, Boekstukdatum, Boekstuknr, Volgnr, Dagboekkode, "
        "Boekjaar, Periode, BedragNL, BedragV, Omschrijving, Aantal, BTWKode, "
        "VerdichtingsKode, Kostenplaats, Kostendrager, Boeksoort, Valutakode, Valutakoers, "
        "ValutaPer, Type) ");
    // each mutation the first free number of its key, as the program gives it: the highest
    // in use plus one, then on in the order written
    const QString volgnr = QStringLiteral(
        "COALESCE((SELECT MAX(m.Volgnr) + 1 FROM gmmut m WHERE m.Rekeningnummer = %1 AND "
        "m.Boekstukdatum = b.Faktuurdatum AND m.Boekstuknr = b.Faktuurnummer), 0) + "
        "ROW_NUMBER() OVER (PARTITION BY %1, b.Faktuurdatum, b.Faktuurnummer ORDER BY %2) - 1");
    // the lines, debit, with their account's codes (0 for an account that is not there)
    e.db.Execute(gmmut + "SELECT r.RekeningNummer, b.Faktuurdatum, b.Faktuurnummer, " +
                 volgnr.arg(QStringLiteral("r.RekeningNummer"),
                            QStringLiteral("b.Mutatienr, r.Mutatievolgnr")) +
                 ", r.Dagboekkode, "
                 "r.Boekjaar, r.Periode, r.BedragNL, r.BedragV, r.Omschrijving, r.Aantal, "
                 "r.BTWKode, COALESCE(g.VerdichtingsKode, 0), COALESCE(g.Kostenplaats, 0), "
                 "COALESCE(g.Kostendrager, 0), 'INK', b.ValutaKode, b.Valutakoers, "
                 "b.ValutaPer, 'D' FROM inkpbkrg r JOIN inkpboek b ON b.Dagboekkode = "
                 "r.Dagboekkode AND b.Boekjaar = r.Boekjaar AND b.Periode = r.Periode AND "
                 "b.Mutatienr = r.Mutatienr LEFT JOIN Grtbkrk g ON g.RekeningNummer = "
                 "r.RekeningNummer WHERE" +
                 periode);
    // the creditor's own counter account, credit, per booking
    e.db.Execute(gmmut + "SELECT c.Tegenrekening, b.Faktuurdatum, b.Faktuurnummer, " +
                 volgnr.arg(QStringLiteral("c.Tegenrekening"), QStringLiteral("b.Mutatienr")) +
                 ", b.Dagboekkode, "
                 "b.Boekjaar, b.Periode, b.BedragNL, b.BedragV, b.Omschrijving, NULL, NULL, "
                 "g.VerdichtingsKode, g.Kostenplaats, g.Kostendrager, 'INK', b.ValutaKode, "
                 "b.Valutakoers, b.ValutaPer, 'C' FROM inkpboek b JOIN Credprs c ON "
                 "c.CrediteurNummer = b.Crediteurnummer LEFT JOIN Grtbkrk g ON "
                 "g.RekeningNummer = c.Tegenrekening WHERE TRIM(COALESCE(c.Tegenrekening, "
                 "'')) <> '' AND" +
                 periode);
    // the journal's account, credit, for the bookings without one: one collective row
    e.db.Execute(gmmut +
                 "SELECT j.GBRnummer, '2024-03-31', 0, COALESCE((SELECT MAX(m.Volgnr) + 1 FROM "
                 "gmmut m WHERE m.Rekeningnummer = j.GBRnummer AND m.Boekstukdatum = "
                 "'2024-03-31' AND m.Boekstuknr = 0), 0), 10, 2024, 3, SUM(b.BedragNL), "
                 "SUM(b.BedragV), NULL, 0, NULL, MAX(g.VerdichtingsKode), MAX(g.Kostenplaats), "
                 "MAX(g.Kostendrager), 'INK', MAX(b.ValutaKode), MAX(b.Valutakoers), "
                 "MAX(b.ValutaPer), 'C' FROM inkpboek b JOIN dagbkn j ON j.Kode = "
                 "b.Dagboekkode LEFT JOIN Credprs c ON c.CrediteurNummer = b.Crediteurnummer "
                 "LEFT JOIN Grtbkrk g ON g.RekeningNummer = j.GBRnummer WHERE "
                 "TRIM(COALESCE(c.Tegenrekening, '')) = '' AND" +
                 periode + " GROUP BY j.GBRnummer HAVING SUM(b.BedragNL) <> 0");
    // One open item for each booking, 10,000 in all, whether its creditor has a counter account or
    // not; only the gmmut rows depend on that.
    e.db.Execute("INSERT INTO Credop (CmCrednr, CmFaktnr, CmFaktdat, CmOmschr, CmBedr, "
                 "CmValKode, CmValBedr, CmValKoers, CmValPer) SELECT Crediteurnummer, "
                 "Faktuurnummer, Faktuurdatum, Omschrijving, BedragNL, ValutaKode, BedragV, "
                 "Valutakoers, ValutaPer FROM inkpboek b WHERE" +
                 periode);
    // The lookup does not see the rows this same statement is adding, so ROW_NUMBER spreads them.
    // With 3 as the highest number in use, two bookings of one invoice get 4 and 5; with no
    // history they get 0 and 1. In this period each invoice occurs once and gets 0.
    e.db.Execute("INSERT INTO CredHist (HcCrednr, HcFaktnr, HcVolgNr, HcFaktdat, HcOmschr, "
                 "HcBedr, HcValKode, HcValBedr, HcValKoers, HcValPer) SELECT "
                 "Crediteurnummer, Faktuurnummer, COALESCE((SELECT MAX(h.HcVolgNr) + 1 FROM "
                 "CredHist h WHERE h.HcCrednr = b.Crediteurnummer AND h.HcFaktnr = "
                 "b.Faktuurnummer), 0) + ROW_NUMBER() OVER (PARTITION BY b.Crediteurnummer, "
                 "b.Faktuurnummer ORDER BY b.Mutatienr) - 1, Faktuurdatum, Omschrijving, BedragNL, "
                 "ValutaKode, BedragV, Valutakoers, ValutaPer FROM inkpboek b WHERE" +
                 periode);
    // The date and time are the ones the clock answer gives the program's run. Unlike gmmut, this
    // table gets the bookings one by one, with their Mutatienr, before they are deleted.
    e.db.Execute("INSERT INTO HmHfVkIk (DatumVerwerking, TijdVerwerking, Boekjaar, Periode, "
                 "DagBoekkode, Crediteurnummer, Faktuurnummer, Faktuurdatum, BedragV, "
                 "Mutatienr, Type, Omschrijving, BedragNL, ValutaKode, BetConKode, "
                 "Valutakoers, ValutaPer, Status) SELECT '2024-04-01', '09:00:00', Boekjaar, "
                 "Periode, Dagboekkode, Crediteurnummer, Faktuurnummer, Faktuurdatum, "
                 "BedragV, Mutatienr, 'I', Omschrijving, BedragNL, ValutaKode, BetConKode, "
                 "Valutakoers, ValutaPer, 20 FROM inkpboek b WHERE" +
                 periode);
    // Here b stands for the lines instead of the bookings, so that the shared period condition
    // still fits; the lines carry the same three key columns.
    e.db.Execute("INSERT INTO HmRgVkIk (DatumVerwerking, TijdVerwerking, Type, Dagboekkode, "
                 "Boekjaar, Periode, Mutatienr, Mutatievolgnr, RekeningNummer, Rekoms, "
                 "Omschrijving, BTWKode, BTWBedrag, BedragNL, BedragV, Aantal, Status, "
                 "KostenPlaats, KostenPlaatsOms) SELECT '2024-04-01', '09:00:00', 'I', "
                 "Dagboekkode, Boekjaar, Periode, Mutatienr, Mutatievolgnr, RekeningNummer, "
                 "Rekoms, Omschrijving, BTWKode, BTWBedrag, BedragNL, BedragV, Aantal, 20, "
                 "KostenPlaats, KostenPlaatsOms FROM inkpbkrg b WHERE" +
                 periode);
    // The condition is written out because the shared one uses the alias b, which a plain DELETE
    // does not have.
    e.db.Execute("DELETE FROM inkpbkrg WHERE Dagboekkode = 10 AND Boekjaar = 2024 AND "
                 "Periode = 3");
    e.db.Execute("DELETE FROM inkpboek WHERE Dagboekkode = 10 AND Boekjaar = 2024 AND "
                 "Periode = 3");
    e.db.Execute("DELETE FROM inkphfd WHERE Dagboekkode = 10 AND Boekjaar = 2024 AND "
                 "Periode = 3");
    // Copies and deletes are committed together, so the period is never gone from the journal
    // without its mutations and history being there.
    t.Commit();
}

// Uses the same company and the same check as the program's run, so both are timed on an equal
// period and held to the same counts and sums.
void BM_InsertSelect(benchmark::State& state)
{
    Env& basis = env();
    for (auto _ : state) {
        Env& e = opnieuw(state, basis);
        kaalInkoop(e);
        if (!klopt(state, e))
            break;
    }
}
BENCHMARK(BM_InsertSelect)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Made before the benchmarks run and kept until main returns, so Qt has its application object
    // for the whole run.
    QApplication app(argc, argv);
    // Takes the benchmark library's own options out of argv. The rows need no list here: each
    // BENCHMARK line has registered itself before main starts.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
