// The trial balance and the short cost-centre report over 200,000 mutations on 500 accounts
// (two years of twelve periods, 20 cost centres), each to its finished page document, against
// plain SQL doing the same job: the trial balance's debit and credit per account with the
// account's row, the cost-centre report's grouped rows in cost-centre and account order with
// the descriptions it reads, and the balance sheet's (accounts on 60 consolidation codes)
// counts and balances per code of the mutations joined to their accounts. Each report may
// take at most 2x its plain SQL.
#include "data/tables.h"
#include "dialogs/selectieframe_regels.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "processing/processing.h"
#include "reports/afdactpas_regels.h"
#include "reports/afdkplrek_regels.h"
#include "reports/afdsaldi_regels.h"
#include "support/kaalbalans.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace rix::reports;
using namespace rix::dialogs;
using rix::db::CompareOp;

namespace
{

constexpr int Mutaties = 200000;

// One company serves all six benchmarks, which only read from it. The folder comes before the
// database, so it is removed after the database object is gone.
struct Env {
    QTemporaryDir dir;
    rix::db::Database db{QStringLiteral("RIX")};
    Env()
    {
        rix::data::registerTables();
        rix::processing::registerTables();
        db.SetPath(dir.path());
        db.Open();
        db.CreateCompanyTables();
        // Accounts run from 1000 to 9483 in steps of 17, all four digits, so text order equals
        // numeric order. The 60 codes run from 10000 to 69000. As 60 is even, x and x % 60 are odd
        // or even together, so a code holds either balance accounts or profit-and-loss accounts
        // and never both.
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < 499) "
                   "INSERT INTO Grtbkrk (RekeningNummer, Omschrijving, Balanswinstverlies, "
                   "VerdichtingsKode) SELECT CAST(1000 + x * 17 AS TEXT), 'Rekening ' || x, "
                   "CASE WHEN x % 2 = 0 THEN 'Balans' ELSE 'Winst & Verlies' END, "
                   "10000 + (x % 60) * 1000 FROM c");
        // The same formula as the accounts' codes above: change both together, or accounts will
        // point to codes without a description.
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < 59) "
                   "INSERT INTO verd (Kode, Omschrijving) SELECT 10000 + x * 1000, "
                   "'Verdichting ' || x FROM c");
        // Codes 1 to 20. The mutations also use 0, for which there is deliberately no row here to
        // match.
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 20) "
                   "INSERT INTO Kostplts (Kode, Omschrijving) SELECT x, 'Kostenplaats ' || x "
                   "FROM c");
        // The 200,000 mutations go in as one transaction and count only from the Commit.
        rix::db::Transaction t(db);
        // Row x = 1234 becomes account 4978, dated 2025-11-15, journal 11, period 11, 720.46 debit
        // on cost centre 16. The year changes after every 12 rows, and the date, Boekjaar and
        // Periode use the same expressions, so they agree in each row. One row in three is a
        // credit.
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO gmmut (Rekeningnummer, Boekstukdatum, Boekstuknr, Volgnr, "
                   "Dagboekkode, Boekjaar, Periode, BedragNL, Omschrijving, Kostenplaats, "
                   "Boeksoort, Type) SELECT CAST(1000 + (x % 500) * 17 AS TEXT), "
                   "printf('%04d-%02d-15', 2025 + (x / 12) % 2, x % 12 + 1), x, 0, 10 + x % 3, "
                   "2025 + (x / 12) % 2, x % 12 + 1, ((x * 7919) % 100000) / 100.0, "
                   "'Mutatie ' || x, x % 21, 'MEM', CASE WHEN x % 3 = 0 THEN 'C' ELSE 'D' END "
                   "FROM c",
                   {Mutaties - 1});
        t.Commit();
    }
};

// The first call builds the company. Each benchmark therefore calls this once before its loop, or
// the filling would land in the first measured iteration.
Env& env()
{
    static Env e;
    return e;
}

// Year and period are separate conditions, so this selects periods 1 to 6 of both years, about
// half of the mutations, and not an unbroken stretch from early 2025 to mid 2026.
BereikFilter jaarEnPeriode()
{
    BereikFilter f;
    f.voegToe("Boekjaar", CompareOp::Ge, VeldSoort::Geheel, "2025");
    f.voegToe("Boekjaar", CompareOp::Le, VeldSoort::Geheel, "2026");
    f.voegToe("Periode", CompareOp::Ge, VeldSoort::Geheel, "1");
    f.voegToe("Periode", CompareOp::Le, VeldSoort::Geheel, "6");
    return f;
}

// The balance sheet's selection: dates, years and periods.
BereikFilter balansSelectie()
{
    // Wide enough for every mutation: the dates lie between 2025-01-15 and 2026-12-15 and the
    // periods between 1 and 12. The three conditions cost work without leaving out a row. The
    // dates are given day first, while the rows hold them year first.
    BereikFilter f;
    f.voegToe("Boekstukdatum", CompareOp::Ge, VeldSoort::Datum, "01-01-2025");
    f.voegToe("Boekstukdatum", CompareOp::Le, VeldSoort::Datum, "31-12-2026");
    f.voegToe("Boekjaar", CompareOp::Ge, VeldSoort::Geheel, "2025");
    f.voegToe("Boekjaar", CompareOp::Le, VeldSoort::Geheel, "2026");
    f.voegToe("Periode", CompareOp::Ge, VeldSoort::Geheel, "0");
    f.voegToe("Periode", CompareOp::Le, VeldSoort::Geheel, "9999");
    return f;
}

BereikFilter kostenplaatsen()
{
    // Adds to the year and period range. The lower bound of 1 drops the mutations on cost centre
    // 0, one in every 21.
    BereikFilter f = jaarEnPeriode();
    f.voegToe("Kostenplaats", CompareOp::Ge, VeldSoort::Geheel, "1");
    f.voegToe("Kostenplaats", CompareOp::Le, VeldSoort::Geheel, "99999999");
    return f;
}

// Reads every row of a query as a report would.
int lees(const QString& sql, const BereikFilter& f)
{
    // The SQL must carry the conditions of the same filter that is bound here, since the text and
    // the values are supplied separately. A filter without conditions goes with SQL without a
    // WHERE.
    rix::db::Query q(&env().db, sql);
    f.bind(q);
    q.Open();
    int n = 0;
    // Walks to the end so that each row is really fetched. The comparison adds 1 per row, so the
    // result is the row count; handing it to the caller gives the loop a visible result.
    for (q.First(); !q.Eof(); q.Next())
        n += q.FieldCount() > 0;
    return n;
}

void BM_Saldibalans(benchmark::State& state)
{
    env();
    int paginas = 0;
    for (auto _ : state) {
        // Both halves are timed: reading the balances per account and laying them out. The filter
        // is also built anew in each iteration.
        const auto doc = SaldibalansRapport(SaldiPerRekening(env().db, jaarEnPeriode()),
                                            {"Bedrijf 1 Bench", "1-6", QDate(2026, 6, 30)});
        paginas = doc.pageCount();
    }
    state.counters["paginas"] = paginas;
}
// The report and its bare query have the same fixed number of iterations, so both averages rest on
// five runs.
BENCHMARK(BM_Saldibalans)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaldibalansKaleQuery(benchmark::State& state)
{
    env();
    // Made from the same function as the report's selection, so both sides read the same
    // mutations. The condition uses the alias g, the name the mutations must have in the bare SQL.
    const BereikFilter f = jaarEnPeriode();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            lees(kaleSaldiSql(f.sqlVoorwaarde(QStringLiteral("gmmut"), QStringLiteral("g"))), f));
}
BENCHMARK(BM_SaldibalansKaleQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_KostenplaatsVerkort(benchmark::State& state)
{
    env();
    int paginas = 0;
    for (auto _ : state) {
        // The report gets the database itself, so all of its reading falls within the measured
        // time.
        const auto doc = KostenplaatsRapport(env().db, kostenplaatsen(),
                                             {"Bedrijf 1 Bench", "1-6", QDate(2026, 6, 30)}, false);
        paginas = doc.pageCount();
    }
    state.counters["paginas"] = paginas;
}
BENCHMARK(BM_KostenplaatsVerkort)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_KostenplaatsKaleQuery(benchmark::State& state)
{
    env();
    const BereikFilter f = kostenplaatsen();
    // Without conditions, for the two description queries that read their whole table.
    const BereikFilter geen;
    for (auto _ : state) {
        // the descriptions of the cost centres and accounts, as the report reads them
        benchmark::DoNotOptimize(
            lees(QStringLiteral("SELECT Kode, Omschrijving FROM Kostplts"), geen));
        benchmark::DoNotOptimize(
            lees(QStringLiteral("SELECT RekeningNummer, Omschrijving FROM Grtbkrk"), geen));
        // Debits count as plus and credits as minus: 100 debit and 30 credit in one group give 70.
        // This query reads a single table, so the condition is made without an alias.
        benchmark::DoNotOptimize(
            lees(QStringLiteral("SELECT \"Kostenplaats\", \"Rekeningnummer\", SUM(CASE WHEN "
                                "\"Type\" = 'D' THEN \"BedragNL\" ELSE -\"BedragNL\" END) AS "
                                "DC FROM \"gmmut\" WHERE %1 GROUP BY \"Kostenplaats\", "
                                "\"Rekeningnummer\" ORDER BY \"Kostenplaats\", "
                                "\"Rekeningnummer\"")
                     .arg(f.sqlVoorwaarde(QStringLiteral("gmmut"))),
                 f));
    }
}
BENCHMARK(BM_KostenplaatsKaleQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Balans(benchmark::State& state)
{
    env();
    int paginas = 0;
    for (auto _ : state) {
        // Three steps fall within the time: the totals per code, the descriptions of the codes,
        // and the layout from both.
        const auto uit =
            VerdichtingTotalen(env().db, balansSelectie(), Jaaroverzicht::AktivaPassiva);
        const auto doc = JaaroverzichtRapport(uit.totalen, VerdichtingNamen(env().db),
                                              Jaaroverzicht::AktivaPassiva, "Bedrijf 1 Bench",
                                              QDate(2026, 6, 30));
        paginas = doc.pageCount();
    }
    state.counters["paginas"] = paginas;
}
BENCHMARK(BM_Balans)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BalansKaleQuery(benchmark::State& state)
{
    env();
    // The filter is made once, while the SQL text is composed in each iteration and is a small
    // part of the measured time.
    const BereikFilter f = balansSelectie();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            lees(kaleBalansSql(f.sqlVoorwaarde(QStringLiteral("gmmut"), QStringLiteral("g"))), f));
}
BENCHMARK(BM_BalansKaleQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Created before the benchmarks run, so it already exists when env() first builds the company
    // and the reports are laid out.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
