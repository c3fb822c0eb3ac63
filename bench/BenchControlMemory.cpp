// Memory per control once its window is shown and painted: N scalar sliders in a dialog
// against N QSlider + QDoubleSpinBox pairs, and N thumb wheels against N QDial +
// QPushButton pairs, in the same run. "heap" is the growth of the bytes in use in the C
// heap (malloc's own count, mapped blocks included), "resident" the growth of the
// process's resident pages; both divided by N, in KiB. Both include the window's share of
// the backing store, which grows with the controls' area. The window is built and torn
// down once before measuring, so that one-time costs (fonts, style caches, the first
// catalogs) are counted for neither side, and the heap is trimmed after every teardown,
// so that the next run's pages count as new. Pages that the toolkit keeps from an earlier,
// larger row are not counted again: compare the resident figures of rows run alone
// (--benchmark_filter='^RbaWheelMemory/1000/').
#include "ZELRbaScalarSlider.h"
#include "ZELRbaWheel.h"

#include "ZELDlgDialog.h"
#include "ZELDlgFrame.h"

#include <QApplication>
#include <QDial>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr int Columns = 10;
constexpr int TrackWidth = 60;
constexpr int TrackHeight = 14;
// Composites pass their style to their frame: a panel's row of them has neither border nor title.
constexpr ZELUInt64 Bare = ZELDlgFraNoFrame | ZELDlgFraNoTitle;

struct Usage
{
    double heap = 0.0;     // bytes
    double resident = 0.0; // bytes
};

Usage Now()
{
    Usage u;
    const struct mallinfo2 info = mallinfo2();
    u.heap = static_cast<double>(info.uordblks + info.hblkhd);
    long pages = 0, residentPages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &residentPages) != 2)
            residentPages = 0;
        std::fclose(f);
    }
    u.resident = static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE));
    return u;
}

void Settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// The window last shown, for its area per control.
QWidget*& Shown()
{
    static QWidget* window = nullptr;
    return window;
}

// `build` makes N controls in a window, shows and paints it, and returns a function that
// tears it down.
void Measure(benchmark::State& state, const std::function<std::function<void()>(int)>& build)
{
    const int n = static_cast<int>(state.range(0));
    build(n)();
    Settle();
    malloc_trim(0);
    for (auto _ : state) {
        const Usage before = Now();
        std::function<void()> teardown = build(n);
        const Usage after = Now();
        state.counters["heap_KiB"] = (after.heap - before.heap) / n / 1024.0;
        state.counters["resident_KiB"] = (after.resident - before.resident) / n / 1024.0;
        // The backing store holds four bytes per pixel of the window.
        state.counters["area_px"] = double(Shown()->width()) * Shown()->height() / n;
        teardown();
        Settle();
        malloc_trim(0);
    }
}

ZELString Name(const char* base, int i)
{
    return ZELString(base + std::to_string(i));
}

template <class Make>
std::function<void()> RbaDialog(int n, Make make)
{
    auto* dialog = new ZELDlgDialog(nullptr, "panel", 0x1);
    for (int i = 0; i < n; ++i)
        make(dialog, i)->SetGridConstraints(i / Columns, i % Columns, 1, 1, 0x1e);
    dialog->SetVisibility(ZELDlgShow);
    Settle();
    Shown() = dialog->GetView();
    return [dialog] { delete dialog; };
}

template <class Make>
std::function<void()> QtGrid(int n, Make make)
{
    auto* window = new QWidget;
    auto* grid = new QGridLayout(window);
    for (int i = 0; i < n; ++i) {
        auto* pair = new QWidget(window);
        auto* inner = new QGridLayout(pair);
        inner->setContentsMargins(0, 0, 0, 0);
        make(pair, inner);
        grid->addWidget(pair, i / Columns, i % Columns);
    }
    window->show();
    Settle();
    Shown() = window;
    return [window] { delete window; };
}

void RbaScalarSliderMemory(benchmark::State& state)
{
    Measure(state, [](int n) {
        return RbaDialog(n, [](ZELDlgDialog* d, int i) {
            return new ZELRbaScalarSlider(d, Name("slider", i), TrackWidth, TrackHeight, Bare);
        });
    });
}

void QtSliderSpinBoxMemory(benchmark::State& state)
{
    Measure(state, [](int n) {
        return QtGrid(n, [](QWidget* pair, QGridLayout* inner) {
            auto* slider = new QSlider(Qt::Horizontal, pair);
            slider->setFixedSize(TrackWidth + 6, TrackHeight + 6);
            auto* spin = new QDoubleSpinBox(pair);
            QObject::connect(slider, &QSlider::valueChanged, spin, [spin](int v) { spin->setValue(v / 100.0); });
            inner->addWidget(slider, 0, 0);
            inner->addWidget(spin, 0, 1);
        });
    });
}

void RbaWheelMemory(benchmark::State& state)
{
    Measure(state, [](int n) {
        return RbaDialog(n, [](ZELDlgDialog* d, int i) {
            return new ZELRbaWheel(d, Name("wheel", i), TrackWidth, TrackHeight, 0);
        });
    });
}

void QtDialButtonMemory(benchmark::State& state)
{
    Measure(state, [](int n) {
        return QtGrid(n, [](QWidget* pair, QGridLayout* inner) {
            auto* dial = new QDial(pair);
            dial->setFixedSize(TrackWidth + 6, TrackHeight + 6);
            auto* reset = new QPushButton(QStringLiteral("Reset"), pair); // the wheel's label
            QObject::connect(reset, &QPushButton::clicked, dial, [dial] { dial->setValue(0); });
            inner->addWidget(dial, 0, 0);
            inner->addWidget(reset, 0, 1);
        });
    });
}

void Sizes(benchmark::internal::Benchmark* b)
{
    // Per control the figures must not grow with N; what controls share is paid once.
    b->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(RbaScalarSliderMemory)->Apply(Sizes);
BENCHMARK(QtSliderSpinBoxMemory)->Apply(Sizes);
BENCHMARK(RbaWheelMemory)->Apply(Sizes);
BENCHMARK(QtDialButtonMemory)->Apply(Sizes);
