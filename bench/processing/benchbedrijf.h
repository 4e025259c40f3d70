#pragma once
// The processing benchmarks' scratch company: a database with every table of the catalogue,
// a fresh journal period for each iteration, outside the measured time, and the check that
// each iteration, of the program or of its bare SQL, leaves the same rows and sums.
#include "data/tables.h"
#include "entry/entry.h"
#include "invoicing/invoicing.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "processing/processing.h"

#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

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

    // The end state the first iteration of either side left.
    std::optional<QStringList> verwacht;

    // One text per query: the columns of its one row (counts and sums).
    QStringList tellingen(const QStringList& queries)
    {
        QStringList uit;
        for (const QString& sql : queries) {
            rix::db::Statement q(db, sql);
            QStringList w;
            if (q.exec().next())
                for (int i = 0; i < q.columnCount(); ++i)
                    w << q.value(i).toString();
            uit << w.join(u' ');
        }
        return uit;
    }
};

// A sum of amounts in whole cents, the same text on every run.
inline QString centen(const char* veld)
{
    return QStringLiteral("COALESCE(SUM(CAST(ROUND(%1 * 100) AS INTEGER)), 0)")
        .arg(QLatin1String(veld));
}

// After an iteration, outside the measured time: the rows and sums E::uitkomst() counts must be
// the ones the first iteration of either side left, or the ratio compares two different jobs.
// False when they differ; the benchmark then stops with the difference as its error.
template <class E> bool klopt(benchmark::State& state, E& e)
{
    state.PauseTiming();
    const QStringList nu = e.uitkomst();
    if (!e.verwacht)
        e.verwacht = nu;
    if (*e.verwacht != nu) {
        QStringList verschil;
        for (qsizetype i = 0; i < nu.size(); ++i)
            if (nu[i] != e.verwacht->value(i))
                verschil
                    << QStringLiteral("[%1] in plaats van [%2]").arg(nu[i], e.verwacht->value(i));
        state.SkipWithError(qPrintable(QStringLiteral("rijen verschillen: ") +
                                       verschil.join(QStringLiteral("; "))));
        return false;
    }
    state.ResumeTiming();
    return true;
}

// E has leeg() (empties what a run wrote and read) and vulJournaal().
template <class E> E& opnieuw(benchmark::State& state, E& e)
{
    state.PauseTiming();
    e.leeg();
    e.vulJournaal();
    state.ResumeTiming();
    return e;
}

// The bare job run once on a fresh scratch company, outside the measured time, before either
// side is timed: the first job to write a fresh database grows its files (the write-ahead
// log), and the side that happened to run first would pay for it.
template <class E, class F> void opwarmen(E& e, F kaal)
{
    e.leeg();
    e.vulJournaal();
    kaal(e);
    e.leeg();
}
