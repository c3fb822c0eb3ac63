// Cost of the lookups that controls make at every call: a catalog text with two
// parameters (the range tooltip), a configuration value (the ratio bounds are read again
// at each get), and a trace line through the checked formatter against a bare snprintf.
#include "QRNSysTrace.h"
#include "ZELMsgCatalog.h"
#include "ZELRbaConfiguration.h"
#include "ZELTraceFormat.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void CatalogText(benchmark::State& state)
{
    const ZELUnicodeString params[2] = {"0.5", "2"};
    ZELMsgCatalog::BuildMessage("ZELRbaWheel", "resetBtn.Title"); // loads the catalog once
    for (auto _ : state) {
        ZELUnicodeString text = ZELMsgCatalog::BuildMessage("ZELRbaWheel", "resetBtn.LongHelp", params, 2, "", nullptr);
        benchmark::DoNotOptimize(text);
    }
}

void CatalogMissingKey(benchmark::State& state)
{
    for (auto _ : state) {
        ZELUnicodeString text = ZELMsgCatalog::BuildMessage("ZELRbaWheel", "noSuchKey", nullptr, 0, "default", nullptr);
        benchmark::DoNotOptimize(text);
    }
}

void ConfigurationValue(benchmark::State& state)
{
    ZELString value;
    for (auto _ : state) {
        const int status = ZELRbaConfiguration::GetHierarchicalValue("ZELRbaUIScalarRatio", "RatioSoftMinimum", value);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(value);
    }
}

void TraceFormatLine(benchmark::State& state)
{
    for (auto _ : state) {
        std::string line = ZELTraceFormat::Format("Integral value converted to scalar %d -> %.3f { in = ( %d, %d ), out = ( %.3f, %.3f ) }",
                                                  5000, 0.5, 0, 10000, 0.0, 1.0);
        benchmark::DoNotOptimize(line);
    }
}

void BareSnprintfLine(benchmark::State& state)
{
    char buffer[160];
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "Integral value converted to scalar %d -> %.3f { in = ( %d, %d ), out = ( %.3f, %.3f ) }",
                      5000, 0.5, 0, 10000, 0.0, 1.0);
        benchmark::DoNotOptimize(buffer);
    }
}

} // namespace

BENCHMARK(CatalogText);
BENCHMARK(CatalogMissingKey);
BENCHMARK(ConfigurationValue);
BENCHMARK(TraceFormatLine);
BENCHMARK(BareSnprintfLine);
