// Money arithmetic and formatting sit under every list and total; keep them cheap.
#include "platform/sys/formats.h"
#include "platform/sys/money.h"

#include <benchmark/benchmark.h>

using namespace rix::sys;

// Each pass raises the amount by one raw unit, so convertForeign gets a new input every time and
// its work cannot be lifted out of the loop.
static void BM_ConvertForeign(benchmark::State& state)
{
    Money amount = Money::fromCents(123456);
    for (auto _ : state) {
        benchmark::DoNotOptimize(convertForeign(amount, 1.95583, 1));
        amount += Money::fromRaw(1);
    }
}
BENCHMARK(BM_ConvertForeign);

static void BM_FormatFloatThousands(benchmark::State& state)
{
    double v = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatFloat(QStringLiteral("#,##0.00"), v));
        // Moves the value on, from 1234567.891 to 1234567.901, so the digits being formatted keep
        // changing.
        v += 0.01;
    }
}
BENCHMARK(BM_FormatFloatThousands);

static void BM_MoneyParse(benchmark::State& state)
{
    // Built once outside the loop, so only the parsing of the signed text is timed.
    const QString text = QStringLiteral("-12345,67");
    for (auto _ : state)
        benchmark::DoNotOptimize(Money::parse(text));
}
BENCHMARK(BM_MoneyParse);

BENCHMARK_MAIN();
