// Entry rules against the plain data layer on the same rows in the same run. Ratios to meet:
// BowDebiteurBedrag on 100,000 rows with 20 cached changes within 3x of the bare indexed
// SELECT SUM; Verwijderen of a 1,000-line memorial booking whose lines all pay invoices
// within 2x of a plain loop deleting each line's row and the line, then the header (both
// keep the other held rows).
#include "data/boekingopslag.h"
#include "data/bow.h"
#include "platform/db/table.h"
#include "support/benchmodule.h"

using rix::data::InvoerLid;

namespace
{

constexpr int BowRijen = 100000;
constexpr int Regels = 1000;

struct Omgeving : BenchModule {
    Omgeving() : BenchModule(rix::data::registerTables)
    {
        // 1,000 debtors with 100 pending invoice payments each
        dm->RixDatabase->Execute(
            QStringLiteral(
                "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x "
                "< ?) INSERT INTO BowDeb (Dagboekkode, Boekjaar, Periode, Afschriftnr, "
                "Afschriftvolgnr, DmDebnr, DmFaktnr, DmBedr, DmValBedr) SELECT 30, 2023, "
                "1, x / 1000, x % 1000, x % 1000, x / 10, 1.5, 1.5 FROM c"),
            {BowRijen});
        dm->RixDatabase->Execute(QStringLiteral(
            "INSERT INTO Memhfd (Dagboekkode, Boekjaar, Periode) VALUES (20, 2024, 3)"));
        // the debtor the booking's lines name: saving holds it
        dm->RixDatabase->Execute(
            QStringLiteral("INSERT INTO Debprs (DebiteurNummer, Naam1) VALUES (1200, 'Jansen')"));
        dm->BowDebTable->Open();
        dm->BowCredTable->Open();
        // 20 cached changes, four on the invoice that is summed
        for (int i = 0; i < 20; ++i) {
            dm->BowDebTable->Append();
            for (auto [n, w] : {std::pair{"Dagboekkode", 40},
                                {"Boekjaar", 2024},
                                {"Periode", 1},
                                {"Afschriftnr", 1},
                                {"Afschriftvolgnr", i + 1},
                                {"DmDebnr", i % 5 == 0 ? 7 : 8},
                                {"DmFaktnr", 7}})
                dm->BowDebTable->FieldByName(QLatin1String(n))->SetAsInteger(w);
            dm->BowDebTable->FieldByName(QStringLiteral("DmValBedr"))->SetAsFloat(2);
            dm->BowDebTable->Post();
        }
    }
};

Omgeving& omgeving()
{
    static Omgeving o;
    return o;
}

void BM_BowSomKaal(benchmark::State& state)
{
    auto& db = *omgeving().dm->RixDatabase;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.SelectValue(
            QStringLiteral(
                "SELECT SUM(DmValBedr) AS s FROM BowDeb WHERE DmDebnr = ? AND DmFaktnr = ?"),
            {7, 7}));
}

void BM_BowDebiteurBedrag(benchmark::State& state)
{
    auto* dm = omgeving().dm;
    for (auto _ : state)
        benchmark::DoNotOptimize(dm->BowDebiteurBedrag(7, 7));
}

// A memorial booking of 1,000 lines, each paying an invoice of debtor 1200, stored.
void boeking()
{
    auto* dm = omgeving().dm;
    dm->BowDebTable->CancelUpdates();
    dm->InbMemperdagboektabel->Open();
    dm->InboekenMemhoofdtabel->Open();
    dm->InboekenMemRegeltabel->Open();
    dm->InboekenMemhoofdtabel->Append();
    dm->InboekenMemhoofdtabel->Post();
    auto& r = *dm->InboekenMemRegeltabel;
    r.DisableControls();
    for (int i = 1; i <= Regels; ++i) {
        r.Append();
        r.FieldByName(QStringLiteral("Rekeningnummer"))->SetAsString(QStringLiteral("1300"));
        r.FieldByName(QStringLiteral("Debnr"))->SetAsInteger(1200);
        r.FieldByName(QStringLiteral("Faktnr"))->SetAsInteger(100000 + i);
        r.FieldByName(QStringLiteral("CreditV"))->SetAsFloat(10);
        r.Post();
    }
    r.EnableControls();
    dm->Opslag().Opslaan(InvoerLid::Memoriaal);
}

void BM_VerwijderenKaal(benchmark::State& state)
{
    auto* dm = omgeving().dm;
    for (auto _ : state) {
        state.PauseTiming();
        boeking();
        auto& r = *dm->InboekenMemRegeltabel;
        auto& bow = *dm->BowDebTable;
        const auto voor = r.BeforeDelete;
        const auto na = r.AfterDelete;
        r.BeforeDelete = nullptr;
        r.AfterDelete = nullptr;
        state.ResumeTiming();
        r.DisableControls();
        while (!r.IsEmpty()) {
            r.First();
            if (bow.FindKey({r.FieldByName(QStringLiteral("Faktnr"))->Value(),
                             r.FieldByName(QStringLiteral("Debnr"))->Value()}))
                bow.Delete();
            r.Delete();
        }
        r.EnableControls();
        dm->InboekenMemhoofdtabel->Delete();
        rix::db::UnitOfWork(*dm->RixDatabase)
            .Add(*dm->BowCredTable)
            .Add(bow)
            .Add(r)
            .Add(*dm->InboekenMemhoofdtabel)
            .Apply();
        state.PauseTiming();
        r.BeforeDelete = voor;
        r.AfterDelete = na;
        state.ResumeTiming();
    }
}

void BM_Verwijderen(benchmark::State& state)
{
    auto* dm = omgeving().dm;
    for (auto _ : state) {
        state.PauseTiming();
        boeking();
        state.ResumeTiming();
        dm->Opslag().Verwijderen(InvoerLid::Memoriaal);
    }
}

} // namespace

BENCHMARK(BM_BowSomKaal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BowDebiteurBedrag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VerwijderenKaal)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Verwijderen)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, rix::data::freeHoofddatamodule);
}
