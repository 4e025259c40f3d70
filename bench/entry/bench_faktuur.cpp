// Sales entry against the plain data layer on the same rows in the same run. Ratios to meet:
// saving a new booking of 1,000 lines (checks and store) within 2x of one SELECT on the
// account per line plus the unit of work applying the same cached lines and booking; the
// duplicate-invoice check against 100,000 open items and 10,000 entered bookings within 2x of
// the same two bare indexed SELECTs, on the open items and on the entered bookings.
#include "entry/entry.h"
#include "entry/inbfakt2_regels.h"
#include "platform/db/table.h"
#include "support/benchmodule.h"

using namespace rix::entry;

namespace
{

constexpr int Regels = 1000;

struct Omgeving : BenchModule {
    Omgeving()
        : BenchModule([] {
              rix::data::registerTables();
              rix::entry::registerTables();
          })
    {
        rix::db::Database& db = *dm->RixDatabase;
        db.Execute(QStringLiteral("INSERT INTO dagbkn (Kode, Omschrijving, Dagboektype) VALUES "
                                  "(10, 'Verkopen', 'verkoop')"));
        db.Execute(QStringLiteral(
            "INSERT INTO Grtbkrk (RekeningNummer, Omschrijving) VALUES ('8000', 'Omzet')"));
        db.Execute(QStringLiteral("INSERT INTO Debprs (DebiteurNummer, Naam1) VALUES (1200, 'J')"));
        db.Execute(QStringLiteral(
            "INSERT INTO vrkphfd (Dagboekkode, Boekjaar, Periode) VALUES (10, 2024, 3)"));
        // 100,000 open items and 10,000 entered bookings, none with invoice 7
        db.Execute(
            QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x "
                           "< ?) INSERT INTO Debop (DmDebnr, DmFaktnr, DmBedr) SELECT x % 1000, "
                           "1000 + x, 10 FROM c"),
            {100000});
        db.Execute(
            QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE "
                           "x < ?) INSERT INTO vrkpboek (Dagboekkode, Boekjaar, Periode, "
                           "Mutatienr, Debiteurnummer, Faktuurnummer) SELECT 11, 2023, 1, x, "
                           "1200, 500000 + x FROM c"),
            {10000});
        dm->Inbverkperdagboektabel->Open();
        dm->Inboekenverkoophoofdtabel->Open();
        dm->InboekenverkoopRegeltabel->Open();
    }
};

Omgeving& omgeving()
{
    static Omgeving o;
    return o;
}

// A new booking of 1,000 lines of 1,00 on account 8000, cached.
void boeking()
{
    auto* dm = omgeving().dm;
    dm->RixDatabase->Execute(QStringLiteral("DELETE FROM vrkpbkrg"));
    dm->RixDatabase->Execute(QStringLiteral("DELETE FROM vrkpboek WHERE Dagboekkode = 10"));
    dm->Inboekenverkoophoofdtabel->Refresh();
    auto& h = *dm->Inboekenverkoophoofdtabel;
    h.Append();
    h.FieldByName(QStringLiteral("Debiteurnummer"))->SetAsInteger(1200);
    h.FieldByName(QStringLiteral("Faktuurnummer"))->SetAsInteger(7);
    h.FieldByName(QStringLiteral("BedragV"))->SetAsFloat(Regels);
    auto& r = *dm->InboekenverkoopRegeltabel;
    r.DisableControls();
    for (int i = 1; i <= Regels; ++i) {
        r.Append();
        r.FieldByName(QStringLiteral("RekeningNummer"))->SetAsString(QStringLiteral("8000"));
        r.FieldByName(QStringLiteral("BedragV"))->SetAsFloat(1);
        r.Post();
    }
    r.EnableControls();
}

void BM_OpslaanKaal(benchmark::State& state)
{
    auto* dm = omgeving().dm;
    for (auto _ : state) {
        state.PauseTiming();
        boeking();
        state.ResumeTiming();
        auto& r = *dm->InboekenverkoopRegeltabel;
        for (r.First(); !r.Eof(); r.Next())
            benchmark::DoNotOptimize(dm->RixDatabase->SelectValue(
                QStringLiteral("SELECT 1 FROM Grtbkrk WHERE RekeningNummer = ?"),
                {r.FieldByName(QStringLiteral("RekeningNummer"))->AsString()}));
        dm->Inboekenverkoophoofdtabel->Post();
        rix::db::UnitOfWork(*dm->RixDatabase).Add(r).Add(*dm->Inboekenverkoophoofdtabel).Apply();
    }
}

void BM_Opslaan(benchmark::State& state)
{
    auto* dm = omgeving().dm;
    FaktuurOpslag opslag(*dm, VerkoopLid());
    const FaktuurKop kop{QStringLiteral("1200"), QStringLiteral("7"), QStringLiteral("01-03-2024"),
                         QString(), QStringLiteral("1000,00")};
    for (auto _ : state) {
        state.PauseTiming();
        boeking();
        state.ResumeTiming();
        if (opslag.Controleer(kop))
            state.SkipWithError("refused");
        opslag.RondAf();
        if (!opslag.Opslaan().opgeslagen)
            state.SkipWithError("not stored");
    }
}

// The program's check looks the number up among the open items and among the entered
// bookings: the plain side does both.
void BM_DubbelKaal(benchmark::State& state)
{
    auto& db = *omgeving().dm->RixDatabase;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            db.SelectValue(QStringLiteral("SELECT 1 FROM Debop WHERE DmFaktnr = ? LIMIT 1"), {7}));
        benchmark::DoNotOptimize(db.SelectValue(
            QStringLiteral("SELECT 1 FROM vrkpboek WHERE Faktuurnummer = ? LIMIT 1"), {7}));
    }
}

void BM_FaktuurnummerControle(benchmark::State& state)
{
    FaktuurnummerControle c(*omgeving().dm->RixDatabase, VerkoopLid());
    for (auto _ : state)
        benchmark::DoNotOptimize(c.Waarschuwingen(QStringLiteral("7")));
}

} // namespace

BENCHMARK(BM_OpslaanKaal)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Opslaan)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DubbelKaal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FaktuurnummerControle)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, rix::data::freeHoofddatamodule);
}
