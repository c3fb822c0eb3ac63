// Placing N labels in one grid of the widget framework (a cell each, ten columns), side
// by side with N QLabels added to a QGridLayout: the cost per child must not grow with
// the number of children already there (N = 10 ... 10000). Destroying the grid with its
// children is measured on its own, beside a QWidget deleted with its QLabels. Last, a style file with N labels in one grid read and
// built on a control (N = 25000 is cut at the limit of widgets a style makes).
#include "ZELVidCtl.h"
#include "ZELVidGPLabel.h"
#include "ZELVidLayGrid.h"
#include "ZELVidStyleFile.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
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

// The Qt peer of VidGridDestroyLabels: N QLabels in a QGridLayout, deleted with their
// widget.
void QGridLayoutDestroyLabels(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<ZELString> names = Names(n);
    for (auto _ : state) {
        state.PauseTiming();
        auto* view = new QWidget;
        auto* layout = new QGridLayout(view);
        int i = 0;
        for (const ZELString& name : names) {
            auto* label = new QLabel(view);
            label->setObjectName(QString::fromUtf8(name.c_str()));
            layout->addWidget(label, i / Columns, i % Columns);
            ++i;
        }
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
        delete view;
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// A folder on the resource path with a style file of n labels in one grid.
const QTemporaryDir& StyleFolder(int n)
{
    static QTemporaryDir dir;
    const std::string name = dir.path().toStdString() + "/Grid" + std::to_string(n) + ".sypstyle";
    std::ofstream file(name, std::ios::trunc);
    file << "<styles><style name=\"Default\"><grid name=\"G\">";
    for (int i = 0; i < n; ++i)
        file << "<label name=\"L" << i << "\" row=\"" << i % 1000 << "\"/>"; // short: 25000 fit in a file
    file << "</grid></style></styles>\n";
    setenv("ZELResourcePath", dir.path().toLocal8Bit().constData(), 1);
    setenv("ZELTrace", "-ZELHost", 1); // the line about the cut, once per build
    return dir;
}

void StyleBuildLabelsInOneGrid(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    StyleFolder(n);
    const ZELUnicodeString file(("Grid" + std::to_string(n) + ".sypstyle").c_str());
    for (auto _ : state) {
        state.PauseTiming();
        ZELVidStyleFile::ClearCache(); // read as at a program's first control
        auto* control = new ZELVidCtl();
        state.ResumeTiming();
        control->SetCustomStyle(file, "Default", "");
        state.PauseTiming();
        control->Release();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(StyleBuildLabelsInOneGrid)->Arg(10)->Arg(100)->Arg(1000)->Arg(25000)->Unit(benchmark::kMicrosecond);
BENCHMARK(VidGridPlaceLabels)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(QGridLayoutAddLabels)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(VidGridDestroyLabels)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(QGridLayoutDestroyLabels)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
