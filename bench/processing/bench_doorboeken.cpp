// The posting from invoicing as a user meets it, against the same job in plain SQL:
//   - cold: the posting of 20,000 invoices and 20,000 ledger rows in a fresh process of this
//     program (--koud=<job> <company folder>), its first run: the rows the registers print
//     read, then posted. Beside it, in a fresh process of its own, the same rows read by one
//     SELECT each and posted by INSERT ... SELECT and the deletes; the end states are compared;
//   - memory: the most resident memory the posting adds at 2,000, 20,000 and 60,000 invoices
//     (counter geheugen_mb), read and written a block at a time.
// The warm posting is in bench_factuurrun (BM_Doorboeken).
#include "data/tables.h"
#include "invoicing/invoicing.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/sys/paths.h"
#include "processing/processing.h"
#include "processing/verwfakt_regels.h"
#include "support/geheugen.h"
#include "support/kaaldoorboeken.h"
#include "support/koud.h"
#include "support/meting.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <optional>

using namespace rix::db;

namespace
{

constexpr int Debiteuren = 300;
constexpr int KoudFacturen = 20000;

void registreer()
{
    rix::data::registerTables();
    rix::masterdata::registerTables();
    rix::invoicing::registerTables();
    rix::processing::registerTables();
}

// A company in `map` with every catalogue table; made when `maak`.
void open(Database& db, const QString& map, bool maak)
{
    db.SetPath(map);
    db.SetMustExist(!maak);
    db.Open();
    if (maak)
        db.CreateCompanyTables();
}

void programma(Database& db)
{
    rix::processing::doorboeken(db, rix::processing::leesDoorboekbestanden(db));
}

// The company the cold processes open, seeded by the parent before each of them.
struct Koud {
    QTemporaryDir dir;
    Database db{QStringLiteral("RIX")};
    Koud()
    {
        rix::sys::Paths::setBaseOverride(dir.filePath(QStringLiteral("rix")));
        registreer();
        QDir().mkpath(dir.filePath(QStringLiteral("1")));
        open(db, dir.filePath(QStringLiteral("1")), true);
    }
};

Koud& koudBedrijf()
{
    static Koud k;
    return k;
}

// In the fresh process: opens the company and times the one job.
int koudeTaak(const QByteArray& taak, const QString& map)
{
    registreer();
    Database db{QStringLiteral("RIX")};
    open(db, map, false);
    if (taak == "doorboeken")
        return schrijfKoudeMeting([&] { programma(db); });
    if (taak == "doorboeken-sql")
        return schrijfKoudeMeting([&] { kaalDoorboeken(db); });
    std::fprintf(stderr, "bench_doorboeken: onbekende taak %s\n", taak.constData());
    return 2;
}

// The posting and its SQL, each the first job of a fresh process; the end states must match.
void BM_DoorboekenKoud(benchmark::State& state)
{
    Database& db = koudBedrijf().db;
    koudePaar(state, "doorboeken", "doorboeken-sql",
              {[&] {
                   vulDoorboek(db, KoudFacturen, Debiteuren);
                   db.Close();
               },
               [&] {
                   db.Open();
                   return doorboekUitkomst(db);
               },
               {koudBedrijf().dir.filePath(QStringLiteral("1"))}});
}
BENCHMARK(BM_DoorboekenKoud)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The most resident memory the posting of n invoices adds (its peak over what was resident
// before it), against the plain SQL's end state.
void doorboekGeheugen(benchmark::State& state, int n)
{
    Database& db = koudBedrijf().db;
    double piek = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vulDoorboek(db, n, Debiteuren);
        GeheugenPiek geheugen;
        if (!geheugen.begin()) {
            state.SkipWithError("de piek van het geheugen kan niet worden teruggezet");
            break;
        }
        state.ResumeTiming();
        programma(db);
        state.PauseTiming();
        piek = std::max(piek, geheugen.mb());
        const QString naRun = doorboekUitkomst(db);
        vulDoorboek(db, n, Debiteuren);
        kaalDoorboeken(db);
        const QString naKaal = doorboekUitkomst(db);
        state.ResumeTiming();
        if (naRun != naKaal) {
            state.SkipWithError(qPrintable(
                QStringLiteral("rijen verschillen: run [%1] kaal [%2]").arg(naRun, naKaal)));
            return;
        }
    }
    state.counters["geheugen_mb"] = piek;
}
void BM_DoorboekenGeheugen2000(benchmark::State& state)
{
    doorboekGeheugen(state, 2000);
}
void BM_DoorboekenGeheugen20000(benchmark::State& state)
{
    doorboekGeheugen(state, 20000);
}
void BM_DoorboekenGeheugen60000(benchmark::State& state)
{
    doorboekGeheugen(state, 60000);
}
BENCHMARK(BM_DoorboekenGeheugen2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DoorboekenGeheugen20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DoorboekenGeheugen60000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]).startsWith("--koud="))
        return koudeTaak(QByteArray(argv[1]).mid(int(std::strlen("--koud="))),
                         QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
