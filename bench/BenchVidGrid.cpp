// Placing N labels in one grid of the widget framework (a cell each, ten columns), side
// by side with N QLabels added to a QGridLayout: the cost per child must not grow with
// the number of children already there (N = 10 ... 10000). Destroying the grid with its
// children is measured on its own.
#include "ZELVidGPLabel.h"
#include "ZELVidLayGrid.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int Columns = 10;

std::vector<ZELString> Names(int n)
{
    std::vector<ZELString> names;
    names.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        names.emplace_back("L" + std::to_string(i));
    return names;
}

void Fill(ZELVidLayGrid* grid, const std::vector<ZELString>& names)
{
    int i = 0;
    for (const ZELString& name : names) {
        auto* label = new ZELVidGPLabel(grid, name);
        grid->SetConstraints(label, ZELVidLayGridConstraints(i % Columns, i / Columns, 1, 1, 1, 1, 0, 0));
        ++i;
    }
}

void VidGridPlaceLabels(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<ZELString> names = Names(n);
    for (auto _ : state) {
        state.PauseTiming();
        auto* grid = new ZELVidLayGrid(nullptr, "grid");
        state.ResumeTiming();
        Fill(grid, names);
        state.PauseTiming();
        grid->Release();
        // What an event loop would have done meanwhile (the views' posted events).
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void VidGridDestroyLabels(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<ZELString> names = Names(n);
    for (auto _ : state) {
        state.PauseTiming();
        auto* grid = new ZELVidLayGrid(nullptr, "grid");
        Fill(grid, names);
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
        grid->Release();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void QGridLayoutAddLabels(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<ZELString> names = Names(n);
    for (auto _ : state) {
        state.PauseTiming();
        auto* view = new QWidget;
        auto* layout = new QGridLayout(view);
        state.ResumeTiming();
        int i = 0;
        for (const ZELString& name : names) {
            auto* label = new QLabel(view);
            label->setObjectName(QString::fromUtf8(name.c_str()));
            layout->addWidget(label, i / Columns, i % Columns);
            ++i;
        }
        state.PauseTiming();
        delete view;
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(VidGridPlaceLabels)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(QGridLayoutAddLabels)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(VidGridDestroyLabels)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
