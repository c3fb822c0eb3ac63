// Creating N controls in one window, showing it and painting it once, against Qt's own
// widgets doing the same in a QGridLayout, in the same run: N scalar sliders against N
// QSlider + QDoubleSpinBox pairs, N thumb wheels (with their reset button) against N
// QDial + QPushButton pairs, and N slider-with-spinner rows against N rows of QLabel,
// QSlider, QDoubleSpinBox and QToolButton. The controls fill a grid of Columns columns, as
// a panel of many rows would. The counter "per_control" is the time per control; it
// stays flat from N = 10 to N = 10,000 when nothing done per control walks the others.
// The rows named close time the other half of the same round instead: deleting the shown
// window with everything in it, until its last posted event is handled; the frame rows
// time taking a frame of N controls out of a shown window that stays. The scrolled rows put
// the same controls in a panel of fixed size that scrolls them, as an editor shows a long
// list of parameters: the window, its backing store and what is painted stay the panel's
// size whatever N, so that what is left of the growth is the controls' own.
#include "ZELRbaScalarSlider.h"
#include "ZELRbaSliderWithSpinnerWidget.h"
#include "ZELRbaWheel.h"

#include "ZELCommand.h"
#include "ZELDlgDialog.h"
#include "ZELDlgFrame.h"
#include "ZELVidLayGrid.h"
#include "ZELVidLayGridConstraints.h"
#include "ZELNotification.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QDial>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int Columns = 10;
// A panel's small slider and wheel.
constexpr int TrackWidth = 60;
constexpr int TrackHeight = 14;
// Composites pass their style to their frame: a panel's row of them has neither border nor title.
constexpr ZELUInt64 Bare = ZELDlgFraNoFrame | ZELDlgFraNoTitle;
// The scrolled panel: the size of a window's side panel.
constexpr int PanelWidth = 640;
constexpr int PanelHeight = 480;

QScrollArea* NewScrolledPanel()
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->resize(PanelWidth, PanelHeight);
    return scroll;
}

// Until the window is painted: the window system's expose, the layout passes and the paint.
void PaintWindow()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// Which half of a round a row times.
enum class Timed { Creation, Teardown };

// Times the building and painting of a window, or its teardown, never both.
class Round
{
public:
    Round(benchmark::State& state, Timed timed) : _state(state), _timed(timed)
    {
        if (_timed == Timed::Teardown)
            _state.PauseTiming();
    }
    // The window is built and painted: the teardown starts.
    void Shown()
    {
        if (_timed == Timed::Teardown)
            _state.ResumeTiming();
        else
            _state.PauseTiming();
    }
    ~Round()
    {
        if (_timed == Timed::Creation)
            _state.ResumeTiming();
    }

private:
    benchmark::State& _state;
    Timed _timed;
};

// Out of line so that a profiler can collect the building of the window alone
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*BuildWindow*').
template <class Build>
[[gnu::noinline]] void BuildWindow(Build build)
{
    build();
    PaintWindow();
}

// Out of line so that a profiler can collect the teardown alone
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*CloseWindow*').
template <class Close>
[[gnu::noinline]] void CloseWindow(Close close)
{
    close();
    QApplication::processEvents();
}

void CountPerControl(benchmark::State& state)
{
    state.counters["per_control"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

ZELString Name(const char* base, int i)
{
    return ZELString(base + std::to_string(i));
}

template <class Make>
void RbaDialog(benchmark::State& state, Timed timed, Make make)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Round round(state, timed);
        ZELDlgDialog* dialog = nullptr;
        BuildWindow([&] {
            dialog = new ZELDlgDialog(nullptr, "panel", 0x1);
            for (int i = 0; i < n; ++i) {
                ZELDialog* control = make(dialog, i);
                control->SetGridConstraints(i / Columns, i % Columns, 1, 1, 0x1e);
            }
            dialog->SetVisibility(ZELDlgShow);
        });
        round.Shown();
        CloseWindow([dialog] { delete dialog; });
    }
    CountPerControl(state);
}

template <class Make>
void QtGrid(benchmark::State& state, Timed timed, Make make)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Round round(state, timed);
        QWidget* window = nullptr;
        BuildWindow([&] {
            window = new QWidget;
            auto* grid = new QGridLayout(window);
            for (int i = 0; i < n; ++i)
                make(window, grid, i / Columns, i % Columns);
            window->show();
        });
        round.Shown();
        CloseWindow([window] { delete window; });
    }
    CountPerControl(state);
}

void RbaScalarSliders(benchmark::State& state, Timed timed)
{
    RbaDialog(state, timed, [](ZELDlgDialog* dialog, int i) {
        return new ZELRbaScalarSlider(dialog, Name("slider", i), TrackWidth, TrackHeight, Bare);
    });
}

// A QSlider and a QDoubleSpinBox side by side in one widget, linked by their signals.
void AddQtSliderSpinBoxPair(QWidget* window, QGridLayout* grid, int row, int column)
{
    auto* pair = new QWidget(window);
    auto* inner = new QGridLayout(pair);
    inner->setContentsMargins(0, 0, 0, 0);
    auto* slider = new QSlider(Qt::Horizontal, pair);
    slider->setFixedSize(TrackWidth + 6, TrackHeight + 6);
    slider->setRange(0, 100);
    auto* spin = new QDoubleSpinBox(pair);
    spin->setRange(0.0, 1.0);
    spin->setSingleStep(0.01);
    QObject::connect(slider, &QSlider::valueChanged, spin, [spin](int v) { spin->setValue(v / 100.0); });
    inner->addWidget(slider, 0, 0);
    inner->addWidget(spin, 0, 1);
    grid->addWidget(pair, row, column);
}

void QtSliderSpinBoxPairs(benchmark::State& state, Timed timed)
{
    QtGrid(state, timed, AddQtSliderSpinBoxPair);
}

// N scalar sliders in a frame of their own, scrolled in a panel of fixed size.
void RbaScalarSlidersScrolled(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    bool placed = true;
    for (auto _ : state) {
        Round round(state, Timed::Creation);
        QScrollArea* scroll = nullptr;
        ZELDlgFrame* panel = nullptr;
        BuildWindow([&] {
            scroll = NewScrolledPanel();
            panel = new ZELDlgFrame(nullptr, "panel", Bare);
            for (int i = 0; i < n; ++i) {
                auto* slider = new ZELRbaScalarSlider(panel, Name("slider", i), TrackWidth, TrackHeight, Bare);
                slider->SetGridConstraints(i / Columns, i % Columns, 1, 1, 0x1e);
            }
            scroll->setWidget(panel->GetView());
            scroll->show();
        });
        round.Shown();
        // A hundred rows of sliders are taller than the panel: it scrolls them.
        placed = n < 1000 || panel->GetView()->height() > scroll->viewport()->height();
        CloseWindow([&] {
            delete panel;
            delete scroll;
        });
        if (!placed)
            break;
    }
    if (!placed)
        state.SkipWithError("the sliders were not placed in the scrolled panel");
    CountPerControl(state);
}

// The same with N QSlider + QDoubleSpinBox pairs in a widget with a QGridLayout.
void QtSliderSpinBoxPairsScrolled(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    bool placed = true;
    for (auto _ : state) {
        Round round(state, Timed::Creation);
        QScrollArea* scroll = nullptr;
        BuildWindow([&] {
            scroll = NewScrolledPanel();
            auto* content = new QWidget;
            auto* grid = new QGridLayout(content);
            for (int i = 0; i < n; ++i)
                AddQtSliderSpinBoxPair(content, grid, i / Columns, i % Columns);
            scroll->setWidget(content);
            scroll->show();
        });
        round.Shown();
        placed = n < 1000 || scroll->widget()->height() > scroll->viewport()->height();
        CloseWindow([scroll] { delete scroll; });
        if (!placed)
            break;
    }
    if (!placed)
        state.SkipWithError("the pairs were not placed in the scrolled panel");
    CountPerControl(state);
}

// A window of N scalar sliders closed by the user with its close button, its listener
// destroying it at once, inside the window's own close event.
void RbaScalarSlidersClosedByTheUser(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    ZELDlgDialog* dialog = nullptr;
    ZELCommand listener("listener");
    listener.AddAnalyseNotificationCB(nullptr, static_cast<ZELNotification*>(nullptr),
                                      [&dialog](ZELCommand*, ZELNotification*, void*) {
                                          delete dialog;
                                          dialog = nullptr;
                                      });
    for (auto _ : state) {
        state.PauseTiming();
        dialog = new ZELDlgDialog(nullptr, "panel", 0x1);
        dialog->SetFather(&listener);
        for (int i = 0; i < n; ++i) {
            auto* slider = new ZELRbaScalarSlider(dialog, Name("slider", i), TrackWidth, TrackHeight, Bare);
            slider->SetGridConstraints(i / Columns, i % Columns, 1, 1, 0x1e);
        }
        dialog->SetVisibility(ZELDlgShow);
        PaintWindow();
        QWidget* window = dialog->GetView();
        state.ResumeTiming();
        CloseWindow([window] {
            window->close();
            // The widgets the listener's deletion left to the event loop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        if (dialog) {
            state.SkipWithError("the close button did not reach the listener");
            delete dialog;
            break;
        }
    }
    CountPerControl(state);
}

// A frame of N scalar sliders taken out of a shown window that stays, as when a panel
// is rebuilt; only the frame's removal is timed.
void RbaFrameOfScalarSliders(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto* dialog = new ZELDlgDialog(nullptr, "panel", 0x1);
        auto* frame = new ZELDlgFrame(dialog, "sliders", Bare);
        frame->SetGridConstraints(0, 0, 1, 1, 0x1e);
        for (int i = 0; i < n; ++i) {
            auto* slider = new ZELRbaScalarSlider(frame, Name("slider", i), TrackWidth, TrackHeight, Bare);
            slider->SetGridConstraints(i / Columns, i % Columns, 1, 1, 0x1e);
        }
        dialog->SetVisibility(ZELDlgShow);
        PaintWindow();
        state.ResumeTiming();
        CloseWindow([frame] { delete frame; });
        state.PauseTiming();
        delete dialog;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    CountPerControl(state);
}

// The same with a widget of N QSlider + QDoubleSpinBox pairs.
void QtWidgetOfSliderSpinBoxPairs(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto* window = new QWidget;
        auto* outer = new QGridLayout(window);
        auto* panel = new QWidget(window);
        auto* grid = new QGridLayout(panel);
        outer->addWidget(panel, 0, 0);
        for (int i = 0; i < n; ++i)
            AddQtSliderSpinBoxPair(panel, grid, i / Columns, i % Columns);
        window->show();
        PaintWindow();
        state.ResumeTiming();
        CloseWindow([panel] { delete panel; });
        state.PauseTiming();
        delete window;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    CountPerControl(state);
}

void RbaWheels(benchmark::State& state, Timed timed)
{
    RbaDialog(state, timed, [](ZELDlgDialog* dialog, int i) {
        return new ZELRbaWheel(dialog, Name("wheel", i), TrackWidth, TrackHeight, 0);
    });
}

// A QDial and the push button that resets it.
void QtDialButtonPairs(benchmark::State& state, Timed timed)
{
    QtGrid(state, timed, [](QWidget* window, QGridLayout* grid, int row, int column) {
        auto* pair = new QWidget(window);
        auto* inner = new QGridLayout(pair);
        inner->setContentsMargins(0, 0, 0, 0);
        auto* dial = new QDial(pair);
        dial->setFixedSize(TrackWidth + 6, TrackHeight + 6);
        auto* reset = new QPushButton(QStringLiteral("Reset"), pair); // the wheel's label
        QObject::connect(reset, &QPushButton::clicked, dial, [dial] { dial->setValue(0); });
        inner->addWidget(dial, 0, 0);
        inner->addWidget(reset, 0, 1);
        grid->addWidget(pair, row, column);
    });
}

// The rows of a panel: label, slider, double editor and reset button.
void RbaSliderWithSpinnerRows(benchmark::State& state, Timed timed)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Round round(state, timed);
        auto* dialog = new ZELDlgDialog(nullptr, "panel", 0x1);
        auto* rows = new ZELVidLayGrid(dialog, "rows");
        for (int i = 0; i < n; ++i) {
            auto* row = new ZELRbaSliderWithSpinnerWidget(rows, Name("row", i), "Opacity", 1,
                                                          ZELRbaSliderWithSpinnerWidget::DoubleEditor);
            rows->SetConstraints(row, ZELVidLayGridConstraints(i % Columns, i / Columns, 1, 1, 1, 1, 0, 0));
        }
        dialog->SetVisibility(ZELDlgShow);
        PaintWindow();
        round.Shown();
        CloseWindow([rows, dialog] {
            rows->Release();
            delete dialog;
        });
    }
    CountPerControl(state);
}

void QtSliderRows(benchmark::State& state, Timed timed)
{
    QtGrid(state, timed, [](QWidget* window, QGridLayout* grid, int row, int column) {
        auto* cell = new QWidget(window);
        auto* inner = new QGridLayout(cell);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(1);
        auto* label = new QLabel(QStringLiteral("Opacity"), cell);
        auto* slider = new QSlider(Qt::Horizontal, cell);
        slider->setMinimumSize(80, 5);
        auto* spin = new QDoubleSpinBox(cell);
        spin->setMinimumSize(60, 5);
        auto* reset = new QToolButton(cell);
        reset->setIconSize(QSize(10, 10));
        QObject::connect(slider, &QSlider::valueChanged, spin, [spin](int v) { spin->setValue(v / 100.0); });
        QObject::connect(spin, &QDoubleSpinBox::valueChanged, slider,
                         [slider](double v) { slider->setValue(static_cast<int>(v * 100.0 + 0.5)); });
        inner->addWidget(label, 0, 0);
        inner->addWidget(slider, 0, 1);
        inner->addWidget(spin, 0, 2);
        inner->addWidget(reset, 0, 3);
        inner->setColumnStretch(1, 100);
        grid->addWidget(cell, row, column);
    });
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int n : {10, 100, 1000, 10000})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
    b->MeasureProcessCPUTime();
    b->UseRealTime();
}

} // namespace

BENCHMARK_CAPTURE(RbaScalarSliders, create, Timed::Creation)->Apply(Sizes);
BENCHMARK_CAPTURE(QtSliderSpinBoxPairs, create, Timed::Creation)->Apply(Sizes);
BENCHMARK_CAPTURE(RbaWheels, create, Timed::Creation)->Apply(Sizes);
BENCHMARK_CAPTURE(QtDialButtonPairs, create, Timed::Creation)->Apply(Sizes);
BENCHMARK_CAPTURE(RbaSliderWithSpinnerRows, create, Timed::Creation)->Apply(Sizes);
BENCHMARK_CAPTURE(QtSliderRows, create, Timed::Creation)->Apply(Sizes);
BENCHMARK_CAPTURE(RbaScalarSliders, close, Timed::Teardown)->Apply(Sizes);
BENCHMARK_CAPTURE(QtSliderSpinBoxPairs, close, Timed::Teardown)->Apply(Sizes);
BENCHMARK_CAPTURE(RbaWheels, close, Timed::Teardown)->Apply(Sizes);
BENCHMARK_CAPTURE(QtDialButtonPairs, close, Timed::Teardown)->Apply(Sizes);
BENCHMARK_CAPTURE(RbaSliderWithSpinnerRows, close, Timed::Teardown)->Apply(Sizes);
BENCHMARK_CAPTURE(QtSliderRows, close, Timed::Teardown)->Apply(Sizes);
BENCHMARK(RbaScalarSlidersScrolled)->Apply(Sizes);
BENCHMARK(QtSliderSpinBoxPairsScrolled)->Apply(Sizes);
BENCHMARK(RbaScalarSlidersClosedByTheUser)->Apply(Sizes);
BENCHMARK(RbaFrameOfScalarSliders)->Apply(Sizes);
BENCHMARK(QtWidgetOfSliderSpinBoxPairs)->Apply(Sizes);
