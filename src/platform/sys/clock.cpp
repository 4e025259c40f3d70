/*
 * Returns the system time unless a moment shared by the whole process is fixed.
 */
#include "platform/sys/clock.h"

namespace rix::sys
{

namespace
{
std::optional<QDateTime> g_fixed;
} // namespace

QDateTime Clock::now()
{
    return g_fixed ? *g_fixed : QDateTime::currentDateTime();
}

void Clock::fix(std::optional<QDateTime> moment)
{
    g_fixed = std::move(moment);
}

} // namespace rix::sys
