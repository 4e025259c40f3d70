#pragma once
// The program's clock. Everything that asks for today's date or the time of day asks here,
// so a test can fix the moment and a rule below the forms sees the same day as its test.
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <optional>

namespace rix::sys
{

class Clock
{
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static QTime time() { return now().time(); }

    // Fixes the clock at a moment (nullopt: the system clock again).
    static void fix(std::optional<QDateTime> moment);
};

// Fixes the clock for a scope (tests).
class FixedClock
{
public:
    explicit FixedClock(const QDateTime& moment) { Clock::fix(moment); }
    explicit FixedClock(const QDate& day) : FixedClock(QDateTime(day, QTime(12, 0))) {}
    ~FixedClock() { Clock::fix(std::nullopt); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

} // namespace rix::sys
