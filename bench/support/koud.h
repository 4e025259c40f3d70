#pragma once
// A job timed as a user meets it: the first job of a fresh process of the same benchmark
// program, started with --koud=<job> and the arguments given. The child times that one job and
// writes its processor and wall time in ms on standard output.
#include "meting.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <optional>

// In the child: times the job and writes the two times for koudProces.
inline int schrijfKoudeMeting(const std::function<void()>& taak)
{
    Meting m;
    m.begin();
    taak();
    m.einde();
    std::printf("%.3f %.3f\n", m.cpu, m.wand);
    return 0;
}

// Runs one job in a fresh process of this program; nullopt when it failed.
inline std::optional<Meting> koudProces(const char* taak, const QStringList& argumenten = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            QStringList{QStringLiteral("--koud=") + QLatin1String(taak)} + argumenten);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> delen = p.readAllStandardOutput().trimmed().split(' ');
    if (delen.size() != 2)
        return std::nullopt;
    Meting m;
    m.cpu = delen[0].toDouble();
    m.wand = delen[1].toDouble();
    return m;
}

// What a cold pair needs around its two processes: `voor` makes the data each side starts
// from, `uitkomst` reads the end state each side left (both may be empty: nothing to seed or
// compare).
struct KoudePaar {
    std::function<void()> voor;
    std::function<QString()> uitkomst;
    QStringList argumenten;
};

// The program's job and its SQL, each the first job of a fresh process; the end states must
// match. The counters are their ratio.
inline void koudePaar(benchmark::State& state, const char* echtTaak, const char* kaalTaak,
                      const KoudePaar& paar = {})
{
    Meting echt, kaal;
    for (auto _ : state) {
        if (paar.voor)
            paar.voor();
        const auto p = koudProces(echtTaak, paar.argumenten);
        const QString naRun = paar.uitkomst ? paar.uitkomst() : QString();
        if (paar.voor)
            paar.voor();
        const auto s = koudProces(kaalTaak, paar.argumenten);
        const QString naKaal = paar.uitkomst ? paar.uitkomst() : QString();
        if (!p || !s) {
            state.SkipWithError("een koud proces faalde");
            return;
        }
        if (naRun != naKaal) {
            state.SkipWithError(qPrintable(
                QStringLiteral("rijen verschillen: run [%1] kaal [%2]").arg(naRun, naKaal)));
            return;
        }
        echt.cpu += p->cpu;
        echt.wand += p->wand;
        kaal.cpu += s->cpu;
        kaal.wand += s->wand;
    }
    const double n = double(state.iterations());
    state.counters["echt_cpu_ms"] = echt.cpu / n;
    state.counters["kaal_cpu_ms"] = kaal.cpu / n;
    state.counters["verhouding"] = echt.wand / kaal.wand;
    state.counters["verhouding_cpu"] = echt.cpu / kaal.cpu;
}
