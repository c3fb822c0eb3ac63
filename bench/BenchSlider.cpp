// One mouse move of a slider drag: ours through the viewer's mouse dispatcher (pointer to
// value, snap, cursor matrix, repaint request, drag notification), alone and followed by a
// synchronous rendering of the slider's viewer into a kept image; against a QSlider of the same size
// receiving the same move during a press, alone and followed by a synchronous paint into
// an image; both again at device pixel ratios 1.5 and 2. Both also sweeping across the
// track a pixel per move, each move a position not seen before, as a user drags. And the cost of building a stepped gradient background on a 200 x 20 slider.
#include "ZELRbaSlider.h"

#include "ZEL2DInputInjector.h"
#include "ZEL2DViewer.h"
#include "ZELDlgFrame.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSlider>

#include <benchmark/benchmark.h>

namespace {

constexpr int TrackWidth = 107; // 100 values, one per pixel
constexpr int TrackHeight = 20;
// Two pointer positions far enough apart that every move changes the value.
constexpr double LeftX = 30.0;
constexpr double RightX = 70.0;
constexpr double MidY = 13.0;
// A sweep goes a pixel per move between these ends, and back.
constexpr int SweepFrom = 10;
constexpr int SweepTo = 95;

// The pointer positions of a sweep, one per move.
struct Sweep
{
    int x = SweepFrom;
    int step = 1;
    double Next()
    {
        if (x + step < SweepFrom || x + step > SweepTo)
            step = -step;
        x += step;
        return x;
    }
};

struct Listener : ZELCommand
{
    Listener() : ZELCommand("panel") {}
    long drags = 0;
    void OnDrag(ZELCommand*, ZELNotification*, void*) { ++drags; }
};

// A slider in a frame whose father counts its drag reports, with the mouse held down.
struct SliderRig
{
    Listener panel;
    ZELDlgFrame* root = new ZELDlgFrame(nullptr, "root", 0);
    ZELRbaSlider* slider = new ZELRbaSlider(root, "slider", TrackWidth, TrackHeight, 0);
    ZEL2DInputInjector mouse{slider->GetViewer()};
    bool right = false;

    SliderRig()
    {
        root->SetFather(&panel);
        slider->SetMinMaxStep(0.0, 1.0, 0.01);
        slider->SetValue(0.0, 0);
        panel.AddAnalyseNotificationCB(slider, slider->GetSliderDragNotification(), &Listener::OnDrag, nullptr);
        mouse.Press(LeftX, MidY);
        panel.drags = 0;
    }
    ~SliderRig()
    {
        mouse.Release(right ? RightX : LeftX, MidY);
        delete root;
    }
    void Move()
    {
        right = !right;
        mouse.Move(right ? RightX : LeftX, MidY);
    }
    void MoveTo(double x)
    {
        right = x > (LeftX + RightX) / 2; // the end the release goes to
        mouse.Move(x, MidY);
    }
};

void RbaSliderDragMove(benchmark::State& state)
{
    SliderRig rig;
    for (auto _ : state)
        rig.Move();
    if (rig.panel.drags != static_cast<long>(state.iterations()))
        state.SkipWithError("one drag report per move expected");
}

void RbaSliderDragMoveAndRender(benchmark::State& state)
{
    SliderRig rig;
    QImage image; // kept, as the peer's
    for (auto _ : state) {
        rig.Move();
        rig.slider->GetViewer()->RenderToImage(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (rig.panel.drags != static_cast<long>(state.iterations()))
        state.SkipWithError("one drag report per move expected");
}

void RbaSliderDragSweepAndRender(benchmark::State& state)
{
    SliderRig rig;
    Sweep sweep;
    QImage image;
    for (auto _ : state) {
        rig.MoveTo(sweep.Next());
        rig.slider->GetViewer()->RenderToImage(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (rig.panel.drags != static_cast<long>(state.iterations()))
        state.SkipWithError("one drag report per move expected");
}

// The same on a high-density screen: the viewer drawn at ratio Arg / 10 into a kept image.
void RbaSliderDragMoveAndRenderAtRatio(benchmark::State& state)
{
    SliderRig rig;
    const double ratio = state.range(0) / 10.0;
    QImage image;
    for (auto _ : state) {
        rig.Move();
        rig.slider->GetViewer()->RenderToImage(image, ratio);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (rig.panel.drags != static_cast<long>(state.iterations()))
        state.SkipWithError("one drag report per move expected");
}

// A QSlider the size of our slider's viewer, its handle pressed.
struct QtSliderRig
{
    QSlider slider{Qt::Horizontal};
    long changes = 0;
    bool right = false;

    QtSliderRig()
    {
        slider.setRange(0, 100);
        slider.setFixedSize(TrackWidth + 6, TrackHeight + 6);
        slider.setValue(0);
        QObject::connect(&slider, &QSlider::valueChanged, [this](int) { ++changes; });
        slider.show();
        QApplication::processEvents();
        // The handle of value 0 sits at the left end.
        Send(QEvent::MouseButtonPress, QPointF(4, slider.height() / 2.0), Qt::LeftButton, Qt::LeftButton);
        changes = 0;
    }
    ~QtSliderRig() { Send(QEvent::MouseButtonRelease, QPointF(4, slider.height() / 2.0), Qt::LeftButton, Qt::NoButton); }
    void Send(QEvent::Type type, const QPointF& at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, at, slider.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&slider, &e);
    }
    void Move()
    {
        right = !right;
        Send(QEvent::MouseMove, QPointF(right ? RightX : LeftX, slider.height() / 2.0), Qt::NoButton,
             Qt::LeftButton);
    }
    void MoveTo(double x)
    {
        Send(QEvent::MouseMove, QPointF(x, slider.height() / 2.0), Qt::NoButton, Qt::LeftButton);
    }
};

void QSliderDragMove(benchmark::State& state)
{
    QtSliderRig rig;
    for (auto _ : state)
        rig.Move();
    if (rig.changes != static_cast<long>(state.iterations()))
        state.SkipWithError("one value change per move expected");
}

void QSliderDragMoveAndRepaint(benchmark::State& state)
{
    QtSliderRig rig;
    QImage image(rig.slider.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        rig.Move();
        rig.slider.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (rig.changes != static_cast<long>(state.iterations()))
        state.SkipWithError("one value change per move expected");
}

void QSliderDragSweepAndRepaint(benchmark::State& state)
{
    QtSliderRig rig;
    Sweep sweep;
    QImage image(rig.slider.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        rig.MoveTo(sweep.Next());
        rig.slider.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (rig.changes * 10 < static_cast<long>(state.iterations()) * 9)
        state.SkipWithError("a value change on nine moves in ten expected");
}

// The peer painting at ratio Arg / 10 into a kept image of that ratio.
void QSliderDragMoveAndRepaintAtRatio(benchmark::State& state)
{
    QtSliderRig rig;
    const double ratio = state.range(0) / 10.0;
    QImage image(rig.slider.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        rig.Move();
        rig.slider.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (rig.changes != static_cast<long>(state.iterations()))
        state.SkipWithError("one value change per move expected");
}

void RbaSliderBackgroundGradient(benchmark::State& state)
{
    ZELDlgFrame root(nullptr, "root", 0);
    auto* slider = new ZELRbaSlider(&root, "slider", 200, 20, 0);
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
        slider->SetBackgroundGradient(1.0f, 0.5f, 0.25f, 0.0f, 0.0f, 0.1f, 0.2f, 0.0f, count);
    benchmark::DoNotOptimize(slider->GetBackgroundRep());
}

} // namespace

BENCHMARK(RbaSliderDragMove);
BENCHMARK(RbaSliderDragMoveAndRender);
BENCHMARK(RbaSliderDragSweepAndRender);
BENCHMARK(RbaSliderDragMoveAndRenderAtRatio)->Arg(15)->Arg(20);
BENCHMARK(QSliderDragMove);
BENCHMARK(QSliderDragMoveAndRepaint);
BENCHMARK(QSliderDragSweepAndRepaint);
BENCHMARK(QSliderDragMoveAndRepaintAtRatio)->Arg(15)->Arg(20);
// 4 bands, and count 0: one band per step of the default range (193).
BENCHMARK(RbaSliderBackgroundGradient)->Arg(4)->Arg(0);
