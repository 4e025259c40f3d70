#pragma once
// The resident memory of this process, for the benchmarks that hold a job to a peak.
#include <QByteArray>
#include <QFile>
#include <malloc.h>

// A field of /proc/self/status in kB (VmRSS, VmHWM); -1 when it cannot be read.
inline long statusKb(const char* veld)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray kop = QByteArray(veld) + ':';
    for (const QByteArray& regel : f.readAll().split('\n'))
        if (regel.startsWith(kop))
            return regel.mid(kop.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Sets the high-water mark of the resident memory back to what is resident now, so VmHWM after
// a job is that job's peak, whatever the seeding before it took.
inline bool piekTerug()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// Starts measuring a job's peak: what earlier jobs freed goes back to the system (or the job
// reuses it unseen) and the high-water mark is set back. The resident memory before the job,
// in kB, or -1 when the mark cannot be set back.
inline long piekBegin()
{
    malloc_trim(0);
    const long voor = statusKb("VmRSS");
    return piekTerug() ? voor : -1;
}

// The most resident memory added since piekBegin returned voor, in MB.
inline double piekMb(long voor)
{
    return double(statusKb("VmHWM") - voor) / 1024.0;
}
