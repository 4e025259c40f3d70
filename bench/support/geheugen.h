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

// The most resident memory a job adds: its peak over what was resident when it began.
class GeheugenPiek
{
public:
    // Before the job: what earlier jobs freed goes back to the system first (or the job reuses
    // it unseen), then the peak is set back. False when the peak cannot be set back.
    bool begin()
    {
        malloc_trim(0);
        voor_ = statusKb("VmRSS");
        return voor_ >= 0 && piekTerug();
    }
    // After the job: its peak in MB.
    double mb() const { return double(statusKb("VmHWM") - voor_) / 1024.0; }

private:
    long voor_ = 0;
};
