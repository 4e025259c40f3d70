#pragma once
// The processing benchmarks' scratch company: a database with every table of the catalogue,
// and a fresh journal period for each iteration, outside the measured time.
#include "data/tables.h"
#include "entry/entry.h"
#include "invoicing/invoicing.h"
#include "platform/db/database.h"
#include "processing/processing.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

struct BenchBedrijf {
    QTemporaryDir dir;
    rix::db::Database db{QStringLiteral("RIX")};
    BenchBedrijf()
    {
        rix::data::registerTables();
        rix::entry::registerTables();
        rix::invoicing::registerTables();
        rix::processing::registerTables();
        db.SetPath(dir.path());
        db.Open();
        db.CreateCompanyTables();
    }
};

// E has leeg() (empties what a run wrote and read) and vulJournaal().
template <class E> E& opnieuw(benchmark::State& state, E& e)
{
    state.PauseTiming();
    e.leeg();
    e.vulJournaal();
    state.ResumeTiming();
    return e;
}
