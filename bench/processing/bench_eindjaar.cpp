// The year-end "Balansrekeningen formeren" over 300,000 mutations on 300 accounts, against a
// bare INSERT ... SELECT ... GROUP BY of the same opening rows plus the DELETE of the
// selection in one transaction. The run may take at most 2x.
#include "benchbedrijf.h"
#include "processing/eindjaar_regels.h"

using namespace rix::processing;

namespace
{

// Divided over 300 accounts this is 1,000 mutations each, and at most 200 opening rows remain for
// the balance accounts.
constexpr int Mutaties = 300000;
constexpr int Rekeningen = 300; // the first 200 balance accounts, the rest profit and loss

// The accounts are made once in the constructor and stay. vulJournaal and leeg touch gmmut alone,
// so a refill gives both sides the same year again.
struct JaarEnv : BenchBedrijf {
    JaarEnv()
    {
        // The recursion starts at 0 and stops at the bound value, hence the minus one: 299 gives
        // 300 accounts, 0000 to 0299.
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO Grtbkrk (RekeningNummer, Omschrijving, Balanswinstverlies) "
                   "SELECT printf('%04d', x), 'Rekening', CASE WHEN x < 200 THEN 'Balans' ELSE "
                   "'Winst & Verlies' END FROM c",
                   {Rekeningen - 1});
    }
    void vulJournaal()
    {
        // Row 301 goes to account 0001, 301 days after 1 January (2025-10-29), period 2, amount
        // 301.25, type D. Boekstuknr is x itself, so no two rows share a key and Volgnr can stay
        // 0. As 300 is a multiple of 3, an account's rows all have one type, so no balance ends at
        // zero.
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO gmmut (Rekeningnummer, Boekstukdatum, Boekstuknr, Volgnr, "
                   "Dagboekkode, Boekjaar, Periode, BedragNL, Omschrijving, Kostenplaats, Type) "
                   "SELECT printf('%04d', x % ?), date('2025-01-01', '+' || (x % 365) || ' "
                   "days'), x, 0, 40, 2025, x % 12 + 1, (x % 977) + 0.25, 'Mutatie', x % 7, "
                   "CASE WHEN x % 3 = 0 THEN 'C' ELSE 'D' END FROM c",
                   {Mutaties - 1, Rekeningen});
    }
    void leeg() { db.Execute("DELETE FROM gmmut"); }
};

JaarEnv& jaarEnv()
{
    static JaarEnv e;
    return e;
}

void BM_EindejaarBalansFormeren(benchmark::State& state)
{
    EindeJaarOpdracht o;
    o.jaar = 2025;
    // The seeded periods run from 1 to 12, so this bound takes in the whole year, like the Periode
    // <= 9999 of the SQL side.
    o.periode = 9999;
    o.balansFormeren = true;
    o.resultaatrekening = QStringLiteral("0000");
    o.balansjaar = 2026;
    o.balansperiode = 1;
    o.datum = QDate(2026, 1, 1);
    o.dagboekkode = 90;
    o.boeksoort = QStringLiteral("BAL");
    // the year is made before the timing starts: whichever side ran first would pay for it
    JaarEnv& basis = jaarEnv();
    for (auto _ : state) {
        JaarEnv& e = opnieuw(state, basis);
        eindejaarsRun(e.db, o);
    }
    state.counters["gmmut"] = basis.db.SelectValue("SELECT COUNT(*) AS n FROM gmmut").toInt();
}
BENCHMARK(BM_EindejaarBalansFormeren)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EindejaarInsertSelect(benchmark::State& state)
{
    JaarEnv& basis = jaarEnv();
    for (auto _ : state) {
        JaarEnv& e = opnieuw(state, basis);
        rix::db::Transaction t(e.db);
        // This must come before the DELETE, which removes the rows it sums. The opening rows are
        // dated 2026, outside the seeded dates, so Volgnr 0 is free for each account.
        e.db.Execute("INSERT INTO gmmut (Rekeningnummer, Boekstukdatum, Boekstuknr, Volgnr, "
                     "Dagboekkode, Boekjaar, Periode, BedragNL, Omschrijving, Aantal, "
                     "Kostenplaats, Boeksoort, Type) SELECT g.Rekeningnummer, '2026-01-01', 0, "
                     "0, 90, 2026, 1, ABS(SUM(CASE WHEN g.Type = 'D' THEN g.BedragNL ELSE "
                     "-g.BedragNL END)) AS b, 'Balans', 0, MAX(g.Kostenplaats) AS k, 'BAL', 'D' "
                     "FROM gmmut g JOIN Grtbkrk r ON r.RekeningNummer = g.Rekeningnummer WHERE "
                     "g.Boekjaar <= 2025 AND g.Periode <= 9999 AND r.Balanswinstverlies = "
                     "'Balans' GROUP BY g.Rekeningnummer");
        // The rows just written have Boekjaar 2026 and so fall outside this selection; only the
        // old year goes.
        e.db.Execute("DELETE FROM gmmut WHERE Boekjaar <= 2025 AND Periode <= 9999");
        t.Commit();
    }
}
BENCHMARK(BM_EindejaarInsertSelect)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
