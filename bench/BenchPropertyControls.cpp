// SetValue of the property-bound controls with its announcements delivered to the widgets
// of the style "Default" (each bound widget reads its property again through the table
// and updates its Qt view), side by side with the same controls without a style (the
// announcements reach no one) and with a hand-written Qt baseline that updates the same
// two views directly. Each iteration changes the value (alternating between two), so
// every call announces. Trace channels are off, as in a session that does not ask.
#include "ZELICkeMagnitude.h"
#include "ZELRbaSliderWithSpinnerWidget.h"
#include "ZELRbaUIScalarRatio.h"
#include "ZELRbaUIScalarSoftHardRange.h"
#include "ZELVidCtl.h"
#include "ZELVidStyleBuilder.h"

#include <QLabel>
#include <QSlider>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

ZELRbaUIScalarSoftHardRange* MakeRange(bool styled, ZELICkeMagnitude* magnitude)
{
    unsetenv("ZELTrace");
    ZELVidCtl::StyleBuilder saved;
    if (!styled)
        saved = ZELVidCtl::SetStyleBuilder({});
    auto* r = new ZELRbaUIScalarSoftHardRange;
    if (!styled)
        ZELVidCtl::SetStyleBuilder(saved);
    r->SetSoftMinimum(0);
    r->SetSoftMaximum(10);
    r->SetMagnitude(magnitude);
    ZELVidStyleBuilder::Refresh(r);
    return r;
}

void RangeSetValue(benchmark::State& state, bool styled, bool withUnit)
{
    ZELICkeMagnitude* length = withUnit ? ZELCkeCreateMagnitude("Length") : nullptr;
    if (length)
        length->SetCurrentUnit("mm");
    ZELRbaUIScalarSoftHardRange* r = MakeRange(styled, length);
    int i = 0;
    for (auto _ : state)
        r->SetValue((++i & 1) ? 2.5 : 7.5);
    state.counters["bindings"] = static_cast<double>(ZELVidStyleBuilder::GetBindings(r).size());
    r->Release();
    if (length)
        length->Release();
}

void RangeSetValueToDefaultStyle(benchmark::State& state) { RangeSetValue(state, true, false); }
void RangeSetValueToDefaultStyleInMillimetres(benchmark::State& state) { RangeSetValue(state, true, true); }
void RangeSetValueWithoutStyle(benchmark::State& state) { RangeSetValue(state, false, false); }

// What the two bound views cost when a program updates them itself: the slider's
// position and the value's text.
void QtSliderAndLabelUpdatedDirectly(benchmark::State& state)
{
    QSlider slider(Qt::Horizontal);
    slider.setRange(0, 10000);
    QLabel label;
    int i = 0;
    for (auto _ : state) {
        const double v = (++i & 1) ? 2.5 : 7.5;
        slider.setValue(static_cast<int>(v * 10000 / 10));
        label.setText(QString::number(v, 'g', 6));
    }
}

void RatioSetPrimaryToDefaultStyle(benchmark::State& state)
{
    unsetenv("ZELTrace");
    auto* r = new ZELRbaUIScalarRatio;
    ZELVidStyleBuilder::Refresh(r);
    int i = 0;
    for (auto _ : state)
        r->SetPrimaryValue((++i & 1) ? 2.0 : 3.0);
    state.counters["bindings"] = static_cast<double>(ZELVidStyleBuilder::GetBindings(r).size());
    r->Release();
}

void SliderWithSpinnerSetValue(benchmark::State& state)
{
    auto* w = new ZELRbaSliderWithSpinnerWidget(nullptr, "row", "Opacity", 1, ZELRbaSliderWithSpinnerWidget::DoubleEditor);
    w->SetBoundaries(0, 1);
    int i = 0;
    for (auto _ : state)
        w->SetValue((++i & 1) ? 0.25 : 0.75);
    w->Release();
}

} // namespace

BENCHMARK(RangeSetValueToDefaultStyle);
BENCHMARK(RangeSetValueToDefaultStyleInMillimetres);
BENCHMARK(RangeSetValueWithoutStyle);
BENCHMARK(QtSliderAndLabelUpdatedDirectly);
BENCHMARK(RatioSetPrimaryToDefaultStyle);
BENCHMARK(SliderWithSpinnerSetValue);
