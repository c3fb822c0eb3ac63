// One press-and-release cycle of a 24 x 24 check button: ours through the viewer's mouse
// dispatcher (toggle at the press, bevel rebuilt, modify notification at the release),
// alone and followed by a synchronous rendering of the viewer; against a checkable
// QPushButton of the same size receiving the same two mouse events, alone and followed
// by a synchronous paint into an image.
#include "ZELRbaCheckButton.h"

#include "ZEL2DInputInjector.h"
#include "ZEL2DViewer.h"
#include "ZELDlgFrame.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

struct Listener : ZELCommand
{
    Listener() : ZELCommand("panel") {}
    long reports = 0;
    void OnModify(ZELCommand*, ZELNotification*, void*) { ++reports; }
};

// A check button in a frame whose father counts its reports.
struct CheckButtonRig
{
    Listener panel;
    ZELDlgFrame* root = new ZELDlgFrame(nullptr, "root", 0);
    ZELRbaCheckButton* button = new ZELRbaCheckButton(root, "check", 24, 24, 0);
    ZEL2DInputInjector mouse{button->GetViewer()};

    CheckButtonRig()
    {
        root->SetFather(&panel);
        button->SetLabel("...");
        panel.AddAnalyseNotificationCB(button, button->GetChkBModifyNotification(), &Listener::OnModify, nullptr);
    }
    ~CheckButtonRig() { delete root; }
};

void RbaCheckButtonClick(benchmark::State& state)
{
    CheckButtonRig rig;
    for (auto _ : state)
        rig.mouse.Click(12, 12);
    if (rig.panel.reports != static_cast<long>(state.iterations()))
        state.SkipWithError("one report per click expected");
}

void RbaCheckButtonClickAndRender(benchmark::State& state)
{
    CheckButtonRig rig;
    for (auto _ : state) {
        rig.mouse.Click(12, 12);
        QImage image = rig.button->GetViewer()->RenderToImage();
        benchmark::DoNotOptimize(image.constBits());
    }
    if (rig.panel.reports != static_cast<long>(state.iterations()))
        state.SkipWithError("one report per click expected");
}

// The same press and release, delivered to a Qt widget as the window system would.
void SendClick(QWidget* widget)
{
    const QPointF at(12, 12);
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

struct QtButtonRig
{
    QPushButton button{"..."};
    long toggles = 0;

    QtButtonRig()
    {
        button.setCheckable(true);
        button.setFixedSize(24, 24);
        QObject::connect(&button, &QPushButton::toggled, [this](bool) { ++toggles; });
        button.show();
        QApplication::processEvents();
    }
};

void QPushButtonClick(benchmark::State& state)
{
    QtButtonRig rig;
    for (auto _ : state)
        SendClick(&rig.button);
    if (rig.toggles != static_cast<long>(state.iterations()))
        state.SkipWithError("one toggle per click expected");
}

void QPushButtonClickAndRepaint(benchmark::State& state)
{
    QtButtonRig rig;
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        SendClick(&rig.button);
        rig.button.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (rig.toggles != static_cast<long>(state.iterations()))
        state.SkipWithError("one toggle per click expected");
}

} // namespace

BENCHMARK(RbaCheckButtonClick);
BENCHMARK(RbaCheckButtonClickAndRender);
BENCHMARK(QPushButtonClick);
BENCHMARK(QPushButtonClickAndRepaint);
