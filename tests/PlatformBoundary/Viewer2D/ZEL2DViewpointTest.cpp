// The mapping of a viewpoint: reframing, viewport, resizing, and the events they announce.
#include "Viewer2DTestSupport.h"

#include "ZEL2DBoundingBox.h"
#include "ZEL2DViewpoint.h"
#include "ZELCallbackManager.h"
#include "ZELGraphicWindow.h"

#include <QApplication>
#include <QResizeEvent>
#include <QWidget>

#include <array>
#include <cmath>

using Viewpoint = ViewerTest;

// A graphic size of n pixels spans n - 1 intervals, so the scale is the smaller of (w - 1) / box
// width and (h - 1) / box height. The direction with room to spare then shows more of the model,
// evenly on both sides of the box's centre.
TEST_F(Viewpoint, ReframeOnFitsTheBoxCentredAtOneScale)
{
    struct Row
    {
        const char* name;
        int w, h;
        double x0, x1, y0, y1;
        double scale;
        double vx0, vx1, vy0, vy1; // the viewport afterwards
    };
    // Wide box: min(10 / 10, 20 / 2) gives scale 1, so 20 units of height centred on y = 1 run
    // from -9 to 11. Flat box: a zero height puts no limit on the scale, so 10 / 20 = 0.5 and 4 /
    // 0.5 = 8 units centred on y = 3 run from -1 to 7.
    const Row rows[] = {
        {"one pixel per unit", 107, 26, 0, 106, 0, 25, 1.0, 0, 106, 0, 25},
        {"reversed bounds", 107, 26, 106, 0, 25, 0, 1.0, 0, 106, 0, 25},
        {"twice the size", 11, 11, 0, 5, 0, 5, 2.0, 0, 5, 0, 5},
        {"wide box shows more height", 11, 21, 0, 10, 0, 2, 1.0, 0, 10, -9, 11},
        {"flat box fitted on its width", 11, 5, 0, 20, 3, 3, 0.5, 0, 20, -1, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZEL2DViewer* v = MakeViewer(row.w, row.h);
        // SUCCEEDED rather than S_OK, because a box that matches the mapping a new viewer already
        // has returns S_FALSE.
        EXPECT_TRUE(SUCCEEDED(v->ReframeOn(row.x0, row.x1, row.y0, row.y1)));
        EXPECT_DOUBLE_EQ(v->GetMain2DViewpoint()->GetScale(), row.scale);
        double x0, x1, y0, y1;
        v->GetViewport(x0, x1, y0, y1);
        EXPECT_NEAR(x0, row.vx0, 1e-9);
        EXPECT_NEAR(x1, row.vx1, 1e-9);
        EXPECT_NEAR(y0, row.vy0, 1e-9);
        EXPECT_NEAR(y1, row.vy1, 1e-9);
    }
}

TEST_F(Viewpoint, AWideSceneInASmallViewerShowsEverythingBelowAndAbove)
{
    // A ramp-like reframe: the box is much wider than the area's proportions.
    ZEL2DViewer* v = MakeViewer(280, 115);
    v->ReframeOn(-15, 1039, -5, 9);
    EXPECT_NEAR(v->GetMain2DViewpoint()->GetScale(), 279.0 / 1054.0, 1e-12);
    float x0, x1, y0, y1;
    v->GetViewport(x0, x1, y0, y1);
    EXPECT_NEAR(x0, -15, 1e-3);
    EXPECT_NEAR(x1, 1039, 1e-3);
    // The width decides the scale, so 114 pixel intervals show about 431 units centred on y = 2,
    // roughly -213 to 217. These limits are deliberately loose.
    EXPECT_LT(y0, -120);
    EXPECT_GT(y1, 60);
}

TEST_F(Viewpoint, BadBoxesAreRefused)
{
    ZEL2DViewer* v = MakeViewer(10, 10);
    v->ReframeOn(0, 4, 0, 4);
    // The first box is a single point, with no extent in either direction to derive a scale from;
    // a box flat in one direction only is accepted.
    for (auto box : {std::array<double, 4>{0, 0, 1, 1}, {NAN, 1, 0, 1}, {0, INFINITY, 0, 1}})
        EXPECT_EQ(v->ReframeOn(box[0], box[1], box[2], box[3]), E_INVALIDARG);
    // A refused box leaves the previous mapping in place: 9 intervals over 4 units.
    EXPECT_DOUBLE_EQ(v->GetMain2DViewpoint()->GetScale(), 9.0 / 4.0);
}

TEST_F(Viewpoint, ModelAndDevicePointsMapBothWays)
{
    ZEL2DViewer* v = MakeViewer(50, 30);
    v->ReframeOn(-3, 7, 2, 8);
    ZEL2DViewpoint* vp = v->GetMain2DViewpoint();
    // The point (0, 0) lies below the framed box, so the mapping must not clamp to the viewport.
    for (ZELMathPoint2D p : {ZELMathPoint2D(0, 0), ZELMathPoint2D(-3, 8), ZELMathPoint2D(1.25, 4.5)}) {
        const ZELMathPoint2D back = vp->DeviceToModel(vp->ModelToDevice(p));
        EXPECT_NEAR(back.x, p.x, 1e-12);
        EXPECT_NEAR(back.y, p.y, 1e-12);
    }
    const ZELMathPoint2D d = v->GetMain2DViewpoint()->ModelToDevice(ZELMathPoint2D(2, 5));
    // Pixel centres run from 0 to 49 and 0 to 29, hence the halves.
    EXPECT_NEAR(d.x, 24.5, 1e-9) << "the box's centre is the area's centre";
    EXPECT_NEAR(d.y, 14.5, 1e-9);
}

// An event is sent only when the mapping really changes, and a listener may reframe again while it
// is being notified.
TEST_F(Viewpoint, AnnouncesChangesOnlyAndAllowsReframingFromTheCallback)
{
    ZEL2DViewer* v = MakeViewer(20, 20);
    ZELEventSubscriber listener;
    int calls = 0;
    listener.AddCallback(v->GetMain2DViewpoint(), ZELViewpoint::VIEWPOINT_MODIFIED(),
                         [&](ZELCallbackEvent, void* publisher, ZELNotification*, void*, ZELCallback) {
                             EXPECT_EQ(publisher, static_cast<void*>(v->GetMain2DViewpoint()));
                             // A listener that clamps the view reframes from inside the event.
                             if (++calls == 1)
                                 v->ReframeOn(0, 19, 0, 19);
                         });
    // A new 20 x 20 viewer already maps one unit per pixel from the origin, so nothing changes and
    // nothing is sent.
    EXPECT_EQ(v->ReframeOn(0, 19, 0, 19), S_FALSE) << "already that mapping";
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(v->ReframeOn(0, 9, 0, 9), S_OK);
    EXPECT_EQ(calls, 2);
    // The callback's reframe wins over the outer one, whose own scale would have been 19 / 9.
    EXPECT_DOUBLE_EQ(v->GetMain2DViewpoint()->GetScale(), 1.0);
}

TEST_F(Viewpoint, ResizingKeepsScaleAndTopLeftAndAnnouncesOnTheSupport)
{
    auto* v = new ZEL2DViewer(nullptr, "list", 0xc0000, 40, 30, 0xA0);
    _viewers.push_back(v);
    // Scale 1 with the top left corner at model (0, 0), the point that the resize must hold still.
    v->ReframeOn(0, 39, -29, 0);
    ZELEventSubscriber listener;
    std::vector<std::pair<int, int>> sizes;
    listener.AddCallback(v->GetSupport(), ZELGraphicWindow::GRAPHICWINDOW_RESIZE(),
                         [&](ZELCallbackEvent, void* publisher, ZELNotification*, void*, ZELCallback) {
                             EXPECT_EQ(publisher, static_cast<void*>(v->GetSupport()));
                             int w, h;
                             // Reading the size inside the callback checks that it is already
                             // updated when the event goes out.
                             v->GetGraphicSize(w, h);
                             sizes.emplace_back(w, h);
                         });
    EXPECT_EQ(v->SetGraphicSize(60, 50), S_OK);
    EXPECT_EQ(v->SetGraphicSize(60, 50), S_FALSE);
    EXPECT_EQ(v->SetGraphicSize(0, 50), E_INVALIDARG);
    // The repeated size and the refused one announce nothing.
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{60, 50}}));
    double x0, x1, y0, y1;
    v->GetViewport(x0, x1, y0, y1);
    EXPECT_DOUBLE_EQ(x0, 0);
    EXPECT_DOUBLE_EQ(y1, 0);
    // With scale and top left kept, the new pixels extend the view right to 59 and down to -49.
    EXPECT_DOUBLE_EQ(x1, 59);
    EXPECT_DOUBLE_EQ(y0, -49);
    EXPECT_EQ(v->RenderToImage().size(), QSize(60, 50));

    // The overlay keeps one pixel per unit from the lower-left corner.
    float ox0, ox1, oy0, oy1;
    v->GetOverlayViewpoint()->GetViewport(ox0, ox1, oy0, oy1);
    EXPECT_EQ(ox0, 0.0f);
    EXPECT_EQ(oy0, 0.0f);
    EXPECT_EQ(oy1, 49.0f);

    // A size given by the layout to the widget arrives the same way.
    v->GetView()->resize(70, 50);
    // Qt postpones the resize event of a widget that is not shown, so it is sent by hand. Only the
    // last recorded size is compared, so an extra notification does no harm.
    QResizeEvent resize(QSize(70, 50), QSize(60, 50));
    QApplication::sendEvent(v->GetView(), &resize);
    EXPECT_EQ(sizes.back(), std::make_pair(70, 50));
}

TEST_F(Viewpoint, FixedViewerKeepsItsWidgetAtTheGraphicSize)
{
    ZEL2DViewer* v = MakeViewer(107, 26);
    EXPECT_EQ(v->GetView()->size(), QSize(107, 26));
    // Equal minimum and maximum sizes stop a layout from stretching the widget. Since Qt also
    // clamps resizes to these limits, SetGraphicSize has to move them for the new size to take
    // effect.
    EXPECT_EQ(v->GetView()->minimumSize(), v->GetView()->maximumSize());
    v->SetGraphicSize(30, 20);
    EXPECT_EQ(v->GetView()->size(), QSize(30, 20));
}
