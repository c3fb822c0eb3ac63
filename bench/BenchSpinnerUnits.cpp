// The cost of units in the spinner: setting the value of a spinner that shows it in mm
// (converted, written with its format and its symbol) next to Qt's QDoubleSpinBox with a
// " mm" suffix, and reading typed text in a unit (a symbol of another unit, feet and
// inches) next to Qt's own reading of a plain number, in the same run.
#include "ZELDlgFrame.h"
#include "ZELDlgSpinner.h"
#include "ZELDlgUnitText.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <string>

namespace {

void ZelSpinnerSetValueInMm(benchmark::State& state)
{
    ZELDlgFrame root(nullptr, "root", 0xc0000);
    ZELDlgSpinner spinner(&root, "spinner", 0x40000);
    spinner.SetMinMaxStep(0.0, 1.0, 0.001);
    spinner.SetUnit(ZELDlgControl::LengthMm);
    spinner.SetFormat("%.2f");
    root.GetView()->show();
    QApplication::processEvents();
    double values[2] = {0.0125, 0.0375};
    int i = 0;
    for (auto _ : state) {
        spinner.SetValue(values[i], 0);
        i ^= 1;
    }
    benchmark::DoNotOptimize(spinner.GetValue());
    if (!spinner.GetLineEdit()->text().endsWith(" mm"))
        state.SkipWithError("the spinner shows no unit");
}

void QtDoubleSpinBoxSetValueWithSuffix(benchmark::State& state)
{
    QDoubleSpinBox box;
    box.setRange(0.0, 1000.0);
    box.setDecimals(2);
    box.setSuffix(" mm");
    box.show();
    QApplication::processEvents();
    double values[2] = {12.5, 37.5};
    int i = 0;
    for (auto _ : state) {
        box.setValue(values[i]);
        i ^= 1;
    }
    benchmark::DoNotOptimize(box.value());
}

void ZelReadOtherUnit(benchmark::State& state)
{
    const std::string text = "2.54 cm";
    double v = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ZELDlgUnitText::Read(text, ZELDlgControl::LengthMm, v));
        benchmark::DoNotOptimize(v);
    }
}

void ZelReadFeetAndInches(benchmark::State& state)
{
    const std::string text = "3' 4 1/2\"";
    double v = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ZELDlgUnitText::Read(text, ZELDlgControl::LengthFeetInch64, v));
        benchmark::DoNotOptimize(v);
    }
}

void QtLocaleReadNumber(benchmark::State& state)
{
    const QLocale c = QLocale::c();
    const QString text = QStringLiteral("2.54");
    for (auto _ : state) {
        bool ok = false;
        benchmark::DoNotOptimize(c.toDouble(text, &ok));
        benchmark::DoNotOptimize(ok);
    }
}

} // namespace

BENCHMARK(ZelSpinnerSetValueInMm);
BENCHMARK(QtDoubleSpinBoxSetValueWithSuffix);
BENCHMARK(ZelReadOtherUnit);
BENCHMARK(ZelReadFeetAndInches);
BENCHMARK(QtLocaleReadNumber);
