// A user's drag on a scalar slider in a shown window: one mouse move, as the window
// system delivers it to the slider's widget, then one turn of the event loop in which the
// slider and the spinner showing the new value are painted. Against a QSlider and a
// QDoubleSpinBox linked by valueChanged, in the same run. Both go back and forth between
// two points, so that every move changes the value and the text.
#include "ZELRbaScalarSlider.h"

#include "ZEL2DViewer.h"
#include "ZELDlgDialog.h"
#include "ZELDlgFrame.h"
#include "ZELDlgSpinner.h"
#include "ZELRbaSlider.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int TrackWidth = 107; // 100 values, one per pixel
constexpr int TrackHeight = 20;
constexpr double LeftX = 30.0;
constexpr double RightX = 70.0;

void Send(QWidget* widget, QEvent::Type type, double x, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF at(x, widget->height() / 2.0);
    QMouseEvent e(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
}

void Settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

void RbaScalarSliderDragRepainted(benchmark::State& state)
{
    auto* dialog = new ZELDlgDialog(nullptr, "panel", 0x1);
    auto* scalar = new ZELRbaScalarSlider(dialog, "opacity", TrackWidth, TrackHeight,
                                          ZELDlgFraNoFrame | ZELDlgFraNoTitle);
    scalar->SetGridConstraints(0, 0, 1, 1, 0x1e);
    scalar->SetFormat("%.2f");
    dialog->SetVisibility(ZELDlgShow);
    Settle();
    QWidget* view = scalar->GetSlider()->GetViewer()->GetView();
    Send(view, QEvent::MouseButtonPress, LeftX, Qt::LeftButton, Qt::LeftButton);
    Settle();
    bool right = false;
    for (auto _ : state) {
        right = !right;
        Send(view, QEvent::MouseMove, right ? RightX : LeftX, Qt::NoButton, Qt::LeftButton);
        QApplication::processEvents();
    }
    Send(view, QEvent::MouseButtonRelease, right ? RightX : LeftX, Qt::LeftButton, Qt::NoButton);
    if (scalar->GetSpinner()->GetLineEdit()->text().isEmpty())
        state.SkipWithError("the spinner shows nothing");
    delete dialog;
}

void QtSliderSpinBoxDragRepainted(benchmark::State& state)
{
    QWidget window;
    auto* grid = new QGridLayout(&window);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setFixedSize(TrackWidth + 6, TrackHeight + 6);
    slider->setRange(0, 100);
    auto* spin = new QDoubleSpinBox;
    spin->setRange(0.0, 1.0);
    spin->setDecimals(2);
    QObject::connect(slider, &QSlider::valueChanged, spin, [spin](int v) { spin->setValue(v / 100.0); });
    grid->addWidget(slider, 0, 0);
    grid->addWidget(spin, 0, 1);
    window.show();
    Settle();
    Send(slider, QEvent::MouseButtonPress, 4, Qt::LeftButton, Qt::LeftButton);
    Settle();
    bool right = false;
    for (auto _ : state) {
        right = !right;
        Send(slider, QEvent::MouseMove, right ? RightX : LeftX, Qt::NoButton, Qt::LeftButton);
        QApplication::processEvents();
    }
    Send(slider, QEvent::MouseButtonRelease, right ? RightX : LeftX, Qt::LeftButton, Qt::NoButton);
}

} // namespace

BENCHMARK(RbaScalarSliderDragRepainted);
BENCHMARK(QtSliderSpinBoxDragRepainted);
