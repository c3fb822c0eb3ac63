// The cost of setting a spinner's value while its view is shown: our spinner (the exact
// double kept, the text written with its checked format, the Qt field updated with its
// signals blocked) next to Qt's own QDoubleSpinBox::setValue, in the same run. Both
// alternate between two values so that every call really changes the value and the text.
#include "ZELDlgFrame.h"
#include "ZELDlgSpinner.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

void ZelSpinnerSetValue(benchmark::State& state)
{
    ZELDlgFrame root(nullptr, "root", 0xc0000);
    ZELDlgSpinner spinner(&root, "spinner", 0x40000);
    spinner.SetMinMaxStep(0.0, 1.0, 0.01);
    spinner.SetFormat("%.2f");
    root.GetView()->show();
    QApplication::processEvents();
    double values[2] = {0.375, 0.625};
    int i = 0;
    for (auto _ : state) {
        spinner.SetValue(values[i], 0);
        i ^= 1;
    }
    benchmark::DoNotOptimize(spinner.GetValue());
    if (spinner.GetLineEdit()->text().isEmpty())
        state.SkipWithError("the spinner shows no text");
}

void QtDoubleSpinBoxSetValue(benchmark::State& state)
{
    QDoubleSpinBox box;
    box.setRange(0.0, 1.0);
    box.setSingleStep(0.01);
    box.setDecimals(2);
    box.show();
    QApplication::processEvents();
    double values[2] = {0.375, 0.625};
    int i = 0;
    for (auto _ : state) {
        box.setValue(values[i]);
        i ^= 1;
    }
    benchmark::DoNotOptimize(box.value());
}

} // namespace

BENCHMARK(ZelSpinnerSetValue);
BENCHMARK(QtDoubleSpinBoxSetValue);
