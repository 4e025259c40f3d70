// The follow-up lists to their finished page documents. Ratios to meet: the compressed
// historical overview of 100,000 history rows of 5,000 debtors within 2x of the same overview
// uncompressed; the ageing of 20,000 open items of 5,000 debtors within 3x of the same
// document made from rows already in memory.
#include "data/tables.h"
#include "followup/afdhistdeb_regels.h"
#include "followup/afdouddeb_regels.h"
#include "followup/followup.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "processing/processing.h"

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
}
BENCHMARK(BM_Ouderdom)->Unit(benchmark::kMillisecond)->Iterations(3);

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
