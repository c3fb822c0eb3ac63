// Cost of the scalar wheel's value text: a metric unit and feet with inches and 1/64,
// against a bare snprintf of the same number and symbol. The checked format costs one
// scan of a short text on top of the formatting itself.
#include "ZELRbaScalarWheel.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Values a wheel shows while it is turned: spread over a few magnitudes, so that no
// branch of the feet-and-inches rule is always taken.
const double Values[] = {0.0125, 0.33, 1.0, 0.0254, 2.75, 0.000127, 12.5, 0.3048};
constexpr int ValueCount = sizeof Values / sizeof Values[0];

void BareSnprintf(benchmark::State& state)
{
    char buffer[64];
    int i = 0;
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%.5g %s", Values[i] * 1000.0, "mm");
        benchmark::DoNotOptimize(buffer);
        i = (i + 1) % ValueCount;
    }
}

void WriteStringValue(benchmark::State& state)
{
    char format[] = "%.5g %s";
    const auto unit = static_cast<ZELDlgControl::ZELDlgUnit>(state.range(0));
    int i = 0;
    for (auto _ : state) {
        char* text = ZELRbaScalarWheel::WriteStringValue(Values[i], unit, format);
        benchmark::DoNotOptimize(text);
        i = (i + 1) % ValueCount;
    }
}

} // namespace

BENCHMARK(BareSnprintf);
BENCHMARK(WriteStringValue)
    ->Arg(ZELDlgControl::LengthMm)
    ->Arg(ZELDlgControl::LengthFeetInch64)
    ->ArgName("unit");
