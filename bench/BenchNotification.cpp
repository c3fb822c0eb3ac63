// Cost of delivering one notification along the command tree, to one and to ten
// callbacks registered on the receiver.
#include "ZELCommand.h"
#include "ZELNotification.h"

#include <benchmark/benchmark.h>

namespace {
ZEL_DECLARE_NOTIFICATION(BenchNotification, ZELNotification);

struct Receiver : ZELCommand
{
    using ZELCommand::ZELCommand;
    long calls = 0;
    void OnNotification(ZELCommand*, ZELNotification*, void*) { ++calls; }
};

void SendToCallbacks(benchmark::State& state)
{
    Receiver receiver("receiver");
    ZELCommand sender("sender", &receiver);
    auto* n = new BenchNotification;
    for (int i = 0; i < state.range(0); ++i)
        receiver.AddAnalyseNotificationCB(&sender, n, &Receiver::OnNotification, nullptr);
    for (auto _ : state)
        sender.SendNotification(sender.GetFather(), n);
    benchmark::DoNotOptimize(receiver.calls);
    state.counters["ns_per_callback"] = benchmark::Counter(
        static_cast<double>(state.iterations() * state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    n->Release();
}

// A notification that climbs three fathers before a registration by class name takes it.
void SendUpTheTreeByClassName(benchmark::State& state)
{
    Receiver root("root");
    ZELCommand panel("panel", &root), frame("frame", &panel), control("control", &frame);
    auto* n = new BenchNotification;
    root.AddAnalyseNotificationCB(nullptr, "BenchNotification", &Receiver::OnNotification, nullptr);
    for (auto _ : state)
        control.SendNotification(control.GetFather(), n);
    benchmark::DoNotOptimize(root.calls);
    n->Release();
}
} // namespace

BENCHMARK(SendToCallbacks)->Arg(1)->Arg(10);
BENCHMARK(SendUpTheTreeByClassName);
