// The wholesaler's stock ledger at scale: corrections booked one by one, each in its own
// transaction, against the bare SQL of the same rows. The counter "verhouding" is the ratio of
// the two in one run.
#include "clients/stock/ondvoko_regels.h"
#include "clients/stock/stock.h"
#include "data/tables.h"
#include "invoicing/invoicing.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "support/benchmodule.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>

using namespace rix::db;

namespace
{

constexpr int Artikelen = 100;
constexpr int Correcties = 10000;

std::unique_ptr<BenchModule> module;

Database& database()
{
    if (module)
        return *module->dm->RixDatabase;
    module = std::make_unique<BenchModule>([] {
        rix::data::registerTables();
        rix::masterdata::registerTables();
        rix::invoicing::registerTables();
        rix::clients::stock::registerTables();
    });
    Database* db = module->dm->RixDatabase;
    Transaction t(*db);
    for (int i = 1; i <= Artikelen; ++i)
        db->Execute(QStringLiteral("INSERT INTO art (Kode, Omschrijving) VALUES (?, ?)"),
                    {i, QStringLiteral("Artikel %1").arg(i)});
    t.Commit();
    return *db;
}

void leeg(Database& d)
{
    Transaction t(d);
    d.Execute(QStringLiteral("DELETE FROM VoOrm"));
    d.Execute(QStringLiteral("DELETE FROM VoTot"));
    t.Commit();
}

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_Voorraadcorrecties(benchmark::State& state)
{
    auto& d = database();
    const QDate dag(2026, 6, 15);
    double echt = 0, kaal = 0;
    for (auto _ : state) {
        leeg(d);
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < Correcties; ++i)
            rix::clients::stock::VoorraadBoeking::Boek(d, 1 + i % Artikelen, dag, 1 + i % 7,
                                                       QStringLiteral("Inkoop"));
        echt += ms(t);

        // The same rows written knowing the numbers and balances beforehand.
        leeg(d);
        std::vector<int> volgNr(Artikelen + 1, 0), saldo(Artikelen + 1, 0);
        t.restart();
        for (int i = 0; i < Correcties; ++i) {
            const int kode = 1 + i % Artikelen;
            const int correctie = 1 + i % 7;
            saldo[kode] += correctie;
            Transaction tr(d);
            d.Execute(QStringLiteral("INSERT INTO VoOrm (VokoDat, Kode, VolgNr, Correct, Aantal, "
                                     "CorrectOms) VALUES (?, ?, ?, ?, ?, 'Inkoop')"),
                      {dag, kode, ++volgNr[kode], correctie, saldo[kode]});
            if (volgNr[kode] == 1)
                d.Execute(QStringLiteral("INSERT INTO VoTot (Kode, Aantal) VALUES (?, ?)"),
                          {kode, saldo[kode]});
            else
                d.Execute(QStringLiteral("UPDATE VoTot SET Aantal = ? WHERE Kode = ?"),
                          {saldo[kode], kode});
            tr.Commit();
        }
        kaal += ms(t);
    }
    state.counters["echt_ms"] = echt / double(state.iterations());
    state.counters["kaal_ms"] = kaal / double(state.iterations());
    state.counters["verhouding"] = echt / kaal;
}
BENCHMARK(BM_Voorraadcorrecties)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, [] {
        rix::data::freeHoofddatamodule();
        module.reset();
    });
}
