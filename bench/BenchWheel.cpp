// One mouse move of a thumb wheel drag: ours through the viewer's mouse dispatcher (the
// angle update rebuilds the ridges and requests a repaint, the drag notification goes to
// the panel), alone and followed by a synchronous rendering of the wheel's viewer into a
// kept image; against a QDial of the same size receiving a mouse move with the button
// held, alone and followed by a synchronous paint into a kept image. The pointer goes back and forth between
// two points, so that every move changes the value.
#include "ZELRbaWheel.h"

#include "ZEL2DInputInjector.h"
#include "ZEL2DViewer.h"
#include "ZELDlgFrame.h"

#include <QApplication>
#include <QDial>
#include <QImage>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

namespace {

// The wheel area of a panel's wheel; its viewer is six pixels larger each way.
constexpr int Width = 100;
constexpr int Height = 20;
constexpr int ViewWidth = Width + 6;
constexpr int ViewHeight = Height + 6;

struct Listener : ZELCommand
{
    Listener() : ZELCommand("panel") {}
    long drags = 0;
    void OnDrag(ZELCommand*, ZELNotification*, void*) { ++drags; }
};

// A wheel held down in the middle of its area, in a frame whose father counts its reports.
struct WheelRig
{
    Listener panel;
    ZELDlgFrame* root = new ZELDlgFrame(nullptr, "root", 0);
    ZELRbaWheel* wheel = new ZELRbaWheel(root, "wheel", Width, Height, 0);
    ZEL2DInputInjector mouse{wheel->GetViewer()};
    double x = ViewWidth / 2.0;
    const double y = ViewHeight / 2.0;

    WheelRig()
    {
        root->SetFather(&panel);
        panel.AddAnalyseNotificationCB(wheel, wheel->GetSliderDragNotification(), &Listener::OnDrag, nullptr);
        mouse.Press(x, y);
    }
    ~WheelRig()
    {
        mouse.Release(x, y);
        delete root;
    }
    void Move()
    {
        x = x > ViewWidth / 2.0 ? ViewWidth / 2.0 - 7.0 : ViewWidth / 2.0 + 7.0;
        mouse.Move(x, y);
    }
};

void RbaWheelDragStep(benchmark::State& state)
{
    WheelRig rig;
    for (auto _ : state)
        rig.Move();
    if (rig.panel.drags != static_cast<long>(state.iterations()))
        state.SkipWithError("one drag notification per move expected");
}

void RbaWheelDragStepAndRender(benchmark::State& state)
{
    WheelRig rig;
    QImage image; // kept, as the peer's
    for (auto _ : state) {
        rig.Move();
        rig.wheel->GetViewer()->RenderToImage(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (rig.panel.drags != static_cast<long>(state.iterations()))
        state.SkipWithError("one drag notification per move expected");
}

// A dial held down by its handle, then moved between two points on either side of its
// centre, as the window system would deliver the events.
struct DialRig
{
    QDial dial;
    long changes = 0;
    QPointF at;

    DialRig()
    {
        dial.setFixedSize(ViewWidth, ViewHeight);
        dial.setRange(0, 1000);
        dial.setValue(500);
        dial.show();
        QApplication::processEvents();
        QObject::connect(&dial, &QDial::valueChanged, [this](int) { ++changes; });
        at = QPointF(ViewWidth / 2.0, 2.0);
        Send(QEvent::MouseButtonPress, Qt::LeftButton);
    }
    ~DialRig() { Send(QEvent::MouseButtonRelease, Qt::NoButton); }
    void Send(QEvent::Type type, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, dial.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&dial, &event);
    }
    void Move()
    {
        at.setX(at.x() > ViewWidth / 2.0 ? ViewWidth / 2.0 - 7.0 : ViewWidth / 2.0 + 7.0);
        Send(QEvent::MouseMove, Qt::LeftButton);
    }
};

void QDialDragStep(benchmark::State& state)
{
    DialRig rig;
    for (auto _ : state)
        rig.Move();
    if (rig.changes != static_cast<long>(state.iterations()))
        state.SkipWithError("one value change per move expected");
}

void QDialDragStepAndRepaint(benchmark::State& state)
{
    DialRig rig;
    QImage image(ViewWidth, ViewHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        rig.Move();
        rig.dial.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (rig.changes != static_cast<long>(state.iterations()))
        state.SkipWithError("one value change per move expected");
}

} // namespace

BENCHMARK(RbaWheelDragStep);
BENCHMARK(RbaWheelDragStepAndRender);
BENCHMARK(QDialDragStep);
BENCHMARK(QDialDragStepAndRepaint);
