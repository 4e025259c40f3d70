#pragma once
// Wall and processor time of the measured stretches of a benchmark that sets two jobs side by
// side in one run. On a loaded machine the wall time also holds the waits for a core; the
// processor time of this thread shows the work itself, so the ratios are taken from it.
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <ctime>

// This thread's processor time in ms.
inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Adds up the stretches between begin() and einde(), in ms.
struct Meting {
    double wand = 0;
    double cpu = 0;
    void begin()
    {
        klok_.start();
        cpu0_ = threadCpuMs();
    }
    void einde()
    {
        wand += double(klok_.nsecsElapsed()) / 1e6;
        cpu += threadCpuMs() - cpu0_;
    }

private:
    QElapsedTimer klok_;
    double cpu0_ = 0;
};

// The counters of a pair measured over the benchmark's rounds: per round the times of both
// sides, and their ratios (verhouding_cpu is the one the table judges).
inline void zetVerhoudingen(benchmark::State& state, const Meting& echt, const Meting& kaal)
{
    const double n = double(state.iterations());
    state.counters["echt_ms"] = echt.wand / n;
    state.counters["kaal_ms"] = kaal.wand / n;
    state.counters["echt_cpu_ms"] = echt.cpu / n;
    state.counters["kaal_cpu_ms"] = kaal.cpu / n;
    state.counters["verhouding"] = echt.wand / kaal.wand;
    state.counters["verhouding_cpu"] = echt.cpu / kaal.cpu;
}
