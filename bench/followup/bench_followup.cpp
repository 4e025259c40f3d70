// The follow-up lists to their finished page documents, each beside the same job in plain SQL:
// the compressed historical overview of 100,000 history rows of 5,000 debtors (the rows of
// relations and invoices that do not add up to zero, with their relation) and the ageing of
// 20,000 open items of 5,000 debtors (the items with their relation and currency; its plain side
// also buckets, sums and lays out as many pages with as many texts, support/kaleouderdom.h).
// Each program's rows are checked against the rows and totals of its SQL. The full overview and
// the ageing from rows already in memory are kept beside them, to show what the reading costs.
#include "data/tables.h"
#include "followup/afdhistdeb_regels.h"
#include "followup/afdouddeb_regels.h"
#include "followup/followup.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "processing/processing.h"
#include "support/kaalsql.h"
#include "support/kaleouderdom.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace rix::followup;

namespace
{

constexpr int Debiteuren = 5000;
constexpr int Historie = 100000;
constexpr int Posten = 20000;
const QDate Vandaag(2026, 6, 15);

struct Env {
    QTemporaryDir dir;
    rix::db::Database db{QStringLiteral("RIX")};
    Env()
    {
        rix::data::registerTables();
        rix::processing::registerTables();
        rix::masterdata::registerTables();
        rix::followup::registerTables();
        db.SetPath(dir.path());
        db.Open();
        db.CreateCompanyTables();
        rix::db::Transaction t(db);
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO Debprs (DebiteurNummer, Naam1, Adres1, PostKode, Woonplaats, "
                   "Vertegenwoordigerkode) SELECT x, 'Debiteur ' || x, 'Straat ' || x, "
                   "CASE WHEN x % 7 = 0 THEN NULL ELSE '1234AB' END, 'Plaats', x % 10 FROM c",
                   {Debiteuren});
        // Ten invoices per debtor, each with one payment row; every other invoice settled.
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO DebHist (HdDebnr, HdFaktnr, HdVolgNr, HdFaktdat, HdOmschr, "
                   "HdBedr, HdValBedr) SELECT 1 + (x / 2) % ?, x / 2, x % 2, "
                   "printf('2025-%02d-15', (x / 2) % 12 + 1), 'Historie ' || x, "
                   "CASE WHEN x % 2 = 0 THEN 100.10 WHEN (x / 2) % 2 = 0 THEN -100.10 "
                   "ELSE -40.05 END, 0 FROM c",
                   {Historie - 1, Debiteuren});
        db.Execute("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                   "INSERT INTO Debop (DmDebnr, DmFaktnr, DmFaktdat, DmOmschr, DmBedr, DmBetBedr, "
                   "DmDatLBet, DmValBedr, DmValBetBedr) SELECT 1 + x % ?, x, "
                   "date('2026-06-15', '-' || (x % 150) || ' days'), 'Post ' || x, 100.10, "
                   "CASE WHEN x % 4 = 0 THEN 40.05 ELSE 0 END, '2026-06-01', 0, 0 FROM c",
                   {Posten - 1, Debiteuren});
        t.Commit();
    }
};

Env& env()
{
    static Env e;
    return e;
}

// The compressed overview's rows in plain SQL: the sums per relation and per invoice in exact
// units beside each row, the rows whose sums are not zero kept.
const QString HistorieGecomprimeerdSql = QStringLiteral(
    "SELECT h.HdDebnr, h.HdFaktnr, h.HdVolgNr, h.HdFaktdat, h.HdOmschr, h.HdBedr, p.Naam1, "
    "p.PostKode, p.Woonplaats FROM (SELECT d.*, SUM(CAST(ROUND(HdBedr * 10000) AS INTEGER)) OVER "
    "(PARTITION BY HdDebnr) AS rs, SUM(CAST(ROUND(HdBedr * 10000) AS INTEGER)) OVER (PARTITION "
    "BY HdDebnr, HdFaktnr) AS fs FROM DebHist d) h LEFT JOIN Debprs p ON p.DebiteurNummer = "
    "h.HdDebnr WHERE h.rs <> 0 AND h.fs <> 0 ORDER BY h.HdDebnr, h.HdFaktnr, h.HdVolgNr");
constexpr int HistorieBedragKolom = 5;

// Two sums of amounts alike to the cent.
bool gelijk(rix::sys::Money a, double b)
{
    return (a - rix::sys::Money::fromDouble(b)).rounded(2) == rix::sys::Money();
}

void historie(benchmark::State& state, bool gecomprimeerd)
{
    env();
    HistorieSelectie s;
    s.gecomprimeerd = gecomprimeerd;
    int paginas = 0;
    for (auto _ : state) {
        const auto doc = HistorieRapport(HistorieRijen(env().db, s), s,
                                         QStringLiteral("Bedrijf  1  Bench"), Vandaag);
        paginas = doc.pageCount();
    }
    state.counters["paginas"] = paginas;
    if (!gecomprimeerd)
        return;
    // the same rows as the SQL keeps: as many, with the same total
    const QList<HistorieRij> rijen = HistorieRijen(env().db, s);
    rix::sys::Money totaal;
    for (const HistorieRij& r : rijen)
        totaal += r.bedrag;
    const KaleRijen kaal =
        leesAlleRijen(env().db, HistorieGecomprimeerdSql, {}, HistorieBedragKolom);
    if (rijen.size() != kaal.rijen || !gelijk(totaal, kaal.som))
        state.SkipWithError("de regels zijn niet die van de SQL");
}

void BM_HistorieGecomprimeerd(benchmark::State& state)
{
    historie(state, true);
}
BENCHMARK(BM_HistorieGecomprimeerd)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HistorieVolledig(benchmark::State& state)
{
    historie(state, false);
}
BENCHMARK(BM_HistorieVolledig)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HistorieGecomprimeerdSql(benchmark::State& state)
{
    env();
    for (auto _ : state)
        benchmark::DoNotOptimize(leesAlles(env().db, HistorieGecomprimeerdSql));
}
BENCHMARK(BM_HistorieGecomprimeerdSql)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Ouderdom(benchmark::State& state)
{
    env();
    int paginas = 0;
    for (auto _ : state) {
        const auto doc =
            OuderdomsRapport(env().db, {}, QStringLiteral("Bedrijf  1  Bench"), Vandaag);
        paginas = doc.pageCount();
    }
    state.counters["paginas"] = paginas;
    // the rows the report lays out: one per item and per part payment, holding the open amount
    rix::sys::Money totaal;
    qsizetype posten = 0;
    for (const OuderdomRij& r : OuderdomsRijen(env().db, {}, Vandaag)) {
        totaal += r.bedrag;
        posten += r.volgnr == 0 ? 1 : 0;
    }
    const double open =
        env().db.SelectValue("SELECT SUM(DmBedr) - SUM(DmBetBedr) AS s FROM Debop").toDouble();
    if (posten != leesAlles(env().db, OuderdomSql) || !gelijk(totaal, open))
        state.SkipWithError("de regels zijn niet die van de posten");
    // the plain side's pages hold as many texts
    const auto doc = OuderdomsRapport(env().db, {}, QStringLiteral("Bedrijf  1  Bench"), Vandaag);
    const auto kaal =
        kaal::KaleOuderdom(QStringLiteral("Bedrijf  1  Bench"), Vandaag).maak(env().db);
    if (doc.pageCount() != kaal.pageCount() || kaal::tekstenIn(doc) != kaal::tekstenIn(kaal))
        state.SkipWithError("de kale afdruk is niet die van het programma");
}
BENCHMARK(BM_Ouderdom)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole job in plain code: the items in plain SQL, bucketed, summed and laid out on as
// many pages with as many texts.
void BM_OuderdomSql(benchmark::State& state)
{
    env();
    for (auto _ : state)
        benchmark::DoNotOptimize(kaal::KaleOuderdom(QStringLiteral("Bedrijf  1  Bench"), Vandaag)
                                     .maak(env().db)
                                     .pageCount());
}
BENCHMARK(BM_OuderdomSql)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same rows and bands, the rows already in memory.
void BM_OuderdomUitGeheugen(benchmark::State& state)
{
    env();
    const QList<OuderdomRij> rijen = OuderdomsRijen(env().db, {}, Vandaag);
    int paginas = 0;
    for (auto _ : state) {
        const auto doc = OuderdomsRapport(rijen, OuderdomSoort::Debiteuren,
                                          QStringLiteral("Bedrijf  1  Bench"), Vandaag);
        paginas = doc.pageCount();
    }
    state.counters["paginas"] = paginas;
}
BENCHMARK(BM_OuderdomUitGeheugen)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
