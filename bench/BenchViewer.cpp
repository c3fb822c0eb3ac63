// Cost of the 2D viewer in a graphic control's life: one drag step (the indicator's
// manipulate notification through the dispatcher, a bag-matrix change and Draw), and a
// full synchronous rendering of a slider-sized viewer (107 x 26, five representations),
// through RenderToImage (also at device pixel ratios 1, 1.5 and 2 into a kept image) and
// through the widget's own paint path.
//
// "allocs" counts the C++ heap allocations per iteration (operator new), so that a
// drag step that starts allocating shows at once.
#include "ZEL2DAnnotationTextGP.h"
#include "ZEL2DBagRep.h"
#include "ZEL2DCustomRep.h"
#include "ZEL2DImagePixelRep.h"
#include "ZEL2DIndicator.h"
#include "ZEL2DInputInjector.h"
#include "ZEL2DPolygonGP.h"
#include "ZEL2DRectangleGP.h"
#include "ZEL2DViewer.h"
#include "ZEL2DViewpoint.h"
#include "ZEL3x3Matrix.h"
#include "ZELDlgFrame.h"
#include "ZELPixelImage.h"

#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
} // namespace

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {
// A slider as the library builds it: a sunken frame, a gradient background image, a
// raised cursor of three polygons in a bag, a label and a veil in the overlay.
struct Slider
{
    static constexpr int W = 101, H = 20;

    Slider()
    {
        frame = new ZELDlgFrame(nullptr, "slider", 0xc0000);
        viewer = new ZEL2DViewer(frame, "sliderViewer", 0xc0000, W + 6, H + 6, 0);
        ZELColorMap* map = viewer->GetZELColormap();
        map->SetColor(0, 255, 255, 255);
        map->SetColor(1, 128, 128, 128);
        map->SetColor(2, 212, 208, 200);
        viewer->SetBackgroundColor(212 / 255.0f, 208 / 255.0f, 200 / 255.0f, 1);

        const float shadow[] = {2, 2, 1, 1, 1, H + 4, W + 4, H + 4, W + 3, H + 3, 2, H + 3};
        const float light[] = {3, 2, 2, 1, W + 4, 1, W + 4, H + 3, W + 3, H + 2, W + 3, 2};
        ZEL2DGP* bevel[] = {new ZEL2DPolygonGP(shadow, 6, 0), new ZEL2DPolygonGP(light, 6, 0)};
        const ZELGraphicAttributeSet bevelSets[] = {ZELGraphicAttributeSet(1, 1), ZELGraphicAttributeSet(0, 1)};
        frameRep = new ZEL2DCustomRep(bevel, bevelSets, 2);
        viewer->AddRep(frameRep);

        pixels = new unsigned char[W * H * 3];
        for (int i = 0; i < W * H * 3; ++i)
            pixels[i] = static_cast<unsigned char>((i / 3 % W) * 255 / W);
        auto* image = new ZELPixelImage(W, H, ZELPixelImageRGB, pixels, 0);
        background = new ZEL2DImagePixelRep(ZELMathPoint2Df(2, 2), image, 0, 0, 0, 0);
        image->Release();
        viewer->AddRep(background);

        cursor = new ZEL2DBagRep;
        const float body[] = {-3, 0, -3, H - 1, 3, H - 1, 3, 0};
        const float lit[] = {-2, 1, -3, 0, -3, H - 1, 3, H - 1, 2, H - 2, -2, H - 2};
        const float shaded[] = {-1, 1, -2, 0, 3, 0, 3, H - 2, 2, H - 3, 2, 1};
        cursor->AddChild(new ZEL2DCustomRep(new ZEL2DPolygonGP(body, 4, 1), ZELGraphicAttributeSet(2, 1)));
        cursor->AddChild(new ZEL2DCustomRep(new ZEL2DPolygonGP(lit, 6, 0), ZELGraphicAttributeSet(0, 1)));
        cursor->AddChild(new ZEL2DCustomRep(new ZEL2DPolygonGP(shaded, 6, 0), ZELGraphicAttributeSet(1, 1)));
        cursor->SetMatrix(ZEL3x3Matrix(ZELMathVector2Df(6, 3)));
        viewer->AddRep(cursor);

        label = new ZEL2DCustomRep(new ZEL2DAnnotationTextGP(ZELMathPoint2Df(50, 13), "0.50", 1, 11.0f, 0));
        viewer->AddRep(label);

        veil = new ZEL2DCustomRep(new ZEL2DRectangleGP(0, 0, W + 6, H + 6, 2),
                                  ZELGraphicAttributeSet(128, 128, 128, 128));
        viewer->GetOverlayViewpoint()->AddRep(veil);

        indicator = new ZEL2DIndicator(frame, "fgIndicator", viewer->GetMain2DViewpoint(), 1, 1);
        viewer->SetIndicator(indicator, 1);
        frame->AddAnalyseNotificationCB(indicator, ZELManipulator::GetZELManipulate(),
                                        [this](ZELCommand*, ZELNotification*, void*) { MoveCursor(); });
        int gw, gh;
        viewer->GetGraphicSize(gw, gh);
        viewer->ReframeOn(0, gw - 1, 0, gh - 1);
    }

    ~Slider()
    {
        indicator->SetFather(nullptr);
        indicator->Destroy();
        for (ZEL2DRep* r : {static_cast<ZEL2DRep*>(frameRep), static_cast<ZEL2DRep*>(background),
                            static_cast<ZEL2DRep*>(cursor), static_cast<ZEL2DRep*>(label),
                            static_cast<ZEL2DRep*>(veil)})
            r->Destroy();
        delete frame;
        delete[] pixels;
    }

    // What the slider does on each manipulate notification.
    void MoveCursor()
    {
        const float x = static_cast<float>(indicator->GetIndication().GetVector().x);
        cursor->SetMatrix(ZEL3x3Matrix(ZELMathVector2Df(x, 3)));
        viewer->Draw();
    }

    ZELDlgFrame* frame;
    ZEL2DViewer* viewer;
    ZEL2DIndicator* indicator;
    ZEL2DCustomRep* frameRep;
    ZEL2DImagePixelRep* background;
    ZEL2DBagRep* cursor;
    ZEL2DCustomRep* label;
    ZEL2DCustomRep* veil;
    unsigned char* pixels;
};

void DragStep(benchmark::State& state)
{
    Slider slider;
    ZEL2DInputInjector input(slider.viewer);
    input.Press(6, 10);
    int x = 6;
    const long before = g_allocations;
    for (auto _ : state) {
        x = x == 106 ? 6 : x + 1;
        input.Move(x, 10);
    }
    state.counters["allocs"] = benchmark::Counter(double(g_allocations - before) / double(state.iterations()));
    input.Release(x, 10);
}

void RenderToImage(benchmark::State& state)
{
    Slider slider;
    const long before = g_allocations;
    for (auto _ : state) {
        QImage image = slider.viewer->RenderToImage();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["allocs"] = benchmark::Counter(double(g_allocations - before) / double(state.iterations()));
}

// RenderToImage at ratio Arg / 10 into a kept image: a high-density screen's picture.
void RenderToImageAtRatio(benchmark::State& state)
{
    Slider slider;
    const double ratio = state.range(0) / 10.0;
    QImage image;
    const long before = g_allocations;
    for (auto _ : state) {
        slider.viewer->RenderToImage(image, ratio);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["allocs"] = benchmark::Counter(double(g_allocations - before) / double(state.iterations()));
}

// The widget's paint path into an image kept between drawings, as a repaint after a
// drag step costs.
void WidgetPaint(benchmark::State& state)
{
    Slider slider;
    QWidget* view = slider.viewer->GetView();
    QImage target(view->size(), QImage::Format_ARGB32_Premultiplied);
    const long before = g_allocations;
    for (auto _ : state) {
        view->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["allocs"] = benchmark::Counter(double(g_allocations - before) / double(state.iterations()));
}
} // namespace

BENCHMARK(DragStep);
BENCHMARK(RenderToImage);
BENCHMARK(RenderToImageAtRatio)->Arg(10)->Arg(15)->Arg(20);
BENCHMARK(WidgetPaint);
