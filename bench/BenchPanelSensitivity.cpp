// Disabling and enabling a panel of N thumb wheels: the panel's widgets are disabled by
// Qt, and every dialog object below the panel hears that it no longer takes input (a
// viewer then cancels a gesture held on it). Against QWidget::setEnabled on a panel of
// N QDial + QPushButton pairs, in the same run. The counter "per_control" is the time
// per control of one disable and one enable; it stays flat from N = 10 to N = 1000
// when the walk over the panel is linear.
#include "ZELRbaWheel.h"

#include "ZELDlgFrame.h"

#include <QApplication>
#include <QDial>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <string>

namespace {

void CountPerControl(benchmark::State& state)
{
    state.counters["per_control"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RbaPanelSensitivity(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    ZELDlgFrame panel(nullptr, "panel", 0);
    for (int i = 0; i < n; ++i)
        new ZELRbaWheel(&panel, ZELString("wheel" + std::to_string(i)), 60, 14, 0);
    for (auto _ : state) {
        panel.SetSensitivity(ZELDlgDisable);
        panel.SetSensitivity(ZELDlgEnable);
    }
    CountPerControl(state);
}

void QtPanelSetEnabled(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    QWidget panel;
    auto* column = new QVBoxLayout(&panel);
    for (int i = 0; i < n; ++i) {
        column->addWidget(new QDial(&panel));
        column->addWidget(new QPushButton(QStringLiteral("Reset"), &panel));
    }
    for (auto _ : state) {
        panel.setEnabled(false);
        panel.setEnabled(true);
    }
    CountPerControl(state);
}

} // namespace

BENCHMARK(RbaPanelSensitivity)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(QtPanelSetEnabled)->Arg(10)->Arg(100)->Arg(1000);
