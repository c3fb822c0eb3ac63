// The framework slider's SetValue with its ValueChanged event delivered to one handler,
// side by side with a QSlider's setValue delivering valueChanged to one connected slot.
// Each iteration changes the value (alternating between two values), so every call
// fires. Ours updates its own QSlider view too; the "model only" run shows what the
// framework itself costs, on a slider whose view is gone.
#include "ZELVidCtlSlider.h"
#include "ZELVidMethodHandler.h"

#include <QSlider>

#include <benchmark/benchmark.h>

namespace {

struct Target : ZELVidWidget
{
    Target() : ZELVidWidget(nullptr, "target") {}
    long calls = 0;
    void OnValueChanged(ZELBaseUnknown*, ZELSYPEventArgs*) { ++calls; }
};

void VidSliderSetValueToOneCallable(benchmark::State& state)
{
    ZELVidCtlSlider* slider = ZELVidCtlSlider::CreateSlider(nullptr, "slider");
    long calls = 0;
    slider->Connect(ZELVidCtlAbstractSlider::ValueChanged(), [&](ZELVidWidget*, ZELVidEventArgs*) { ++calls; });
    int i = 0;
    for (auto _ : state)
        slider->SetValue((++i & 1) ? 10 : 20);
    benchmark::DoNotOptimize(calls);
    slider->Release();
}

void VidSliderSetValueToOneMethodHandler(benchmark::State& state)
{
    ZELVidCtlSlider* slider = ZELVidCtlSlider::CreateSlider(nullptr, "slider");
    auto* target = new Target;
    auto* handler = ZELVidMethodHandler<Target>::Create(target, &Target::OnValueChanged);
    slider->AddHandler(ZELVidCtlAbstractSlider::ValueChanged(), handler, 0);
    handler->Release();
    int i = 0;
    for (auto _ : state)
        slider->SetValue((++i & 1) ? 10 : 20);
    benchmark::DoNotOptimize(target->calls);
    slider->Release();
    target->Release();
}

void VidSliderModelOnlySetValueToOneCallable(benchmark::State& state)
{
    auto* root = new ZELVidWidget(nullptr, "root");
    ZELVidCtlSlider* slider = ZELVidCtlSlider::CreateSlider(root, "slider");
    slider->AddRef();
    root->Release(); // the slider lives on, without a view
    long calls = 0;
    slider->Connect(ZELVidCtlAbstractSlider::ValueChanged(), [&](ZELVidWidget*, ZELVidEventArgs*) { ++calls; });
    int i = 0;
    for (auto _ : state)
        slider->SetValue((++i & 1) ? 10 : 20);
    benchmark::DoNotOptimize(calls);
    slider->Release();
}

void QSliderSetValueToOneSlot(benchmark::State& state)
{
    QSlider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    long calls = 0;
    QObject::connect(&slider, &QSlider::valueChanged, &slider, [&](int) { ++calls; });
    int i = 0;
    for (auto _ : state)
        slider.setValue((++i & 1) ? 10 : 20);
    benchmark::DoNotOptimize(calls);
}

} // namespace

BENCHMARK(VidSliderSetValueToOneCallable);
BENCHMARK(VidSliderSetValueToOneMethodHandler);
BENCHMARK(VidSliderModelOnlySetValueToOneCallable);
BENCHMARK(QSliderSetValueToOneSlot);
