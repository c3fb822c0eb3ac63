// The mouse: one dispatcher for Qt events and injected ones, the receivers it chooses,
// the notification sequences, sensitivity, and receivers that die during a gesture.
#include "Viewer2DTestSupport.h"

#include "ZEL2DBagRep.h"
#include "ZEL2DCustomRep.h"
#include "ZEL2DIndication.h"
#include "ZEL2DInputInjector.h"
#include "ZEL2DRectangleGP.h"
#include "ZEL2DViewpoint.h"
#include "ZELCallbackManager.h"
#include "ZELDlgFrame.h"
#include "ZELNavigation2DViewer.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace {
const std::string Begin = ZELManipulator::GetZELBeginManipulate();
const std::string Move = ZELManipulator::GetZELManipulate();
const std::string End = ZELManipulator::GetZELEndManipulate();
const std::string Edit = ZELManipulator::GetZELEdit();
const std::string Activate = ZELManipulator::GetZELActivate();
const std::string Cancel = ZELManipulator::GetZELCancelManipulate();

ZEL2DCustomRep* Square(float x0, float y0, float x1, float y1)
{
    return new ZEL2DCustomRep(new ZEL2DRectangleGP(x0, y0, x1, y1, 1), ZELGraphicAttributeSet(255, 0, 0, 255));
}

// A graphic control's skeleton: a frame holding a viewer and a foreground indicator whose
// father is a recording log.
struct Control
{
    explicit Control(int w = 107, int h = 26)
    {
        frame = new ZELDlgFrame(nullptr, "control", 0xc0000);
        frame->SetFather(&log);
        viewer = new ZEL2DViewer(frame, "sliderViewer", 0xc0000, w, h, 0);
        viewer->ReframeOn(0, w - 1, 0, h - 1);
        indicator = new ZEL2DIndicator(frame, "fgIndicator", viewer->GetMain2DViewpoint(), 1, 1);
        viewer->SetIndicator(indicator, 1);
    }
    ~Control()
    {
        if (indicator) {
            indicator->SetFather(nullptr);
            indicator->Destroy();
        }
        delete frame;
    }
    GestureLog log;
    ZELDlgFrame* frame;
    ZEL2DViewer* viewer;
    ZEL2DIndicator* indicator;
};
} // namespace

TEST(Mouse, IndicatorReportsBeginMovesAndEndWithModelPositions)
{
    Control c;
    ZEL2DInputInjector input(c.viewer);
    EXPECT_TRUE(input.Press(6, 10));
    input.Move(20, 10);
    input.Move(31, 4);
    input.Release(31, 4);
    ASSERT_EQ(c.log.Names(), (std::vector<std::string>{Begin, Move, Move, End}));
    const double xs[] = {6, 20, 31, 31};
    const double ys[] = {10, 10, 4, 4};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(c.log.entries[i].sender, c.indicator);
        EXPECT_DOUBLE_EQ(c.log.entries[i].x, xs[i]) << i;
        EXPECT_DOUBLE_EQ(c.log.entries[i].y, ys[i]) << i;
    }
    // A drag is no click.
    const std::vector<std::string> names = c.log.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), Activate), 0);
}

TEST(Mouse, ModelPositionsFollowTheViewpoint)
{
    Control c(21, 21);
    c.viewer->ReframeOn(0, 5, 0, 5); // four pixels per unit
    ZEL2DInputInjector input(c.viewer);
    input.PressPixel(10, 0); // top edge, middle column
    input.ReleasePixel(10, 0);
    ASSERT_EQ(c.log.entries.size(), 3u);
    EXPECT_DOUBLE_EQ(c.log.entries[0].x, 2.5);
    EXPECT_DOUBLE_EQ(c.log.entries[0].y, 5.0);
}

TEST(Mouse, ClicksAndDoubleClicks)
{
    struct Row
    {
        const char* name;
        void (*gesture)(ZEL2DInputInjector&);
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"click", [](ZEL2DInputInjector& in) { in.Click(10, 10); }, {Begin, End, Activate}},
        {"release within the click tolerance",
         [](ZEL2DInputInjector& in) {
             in.Press(10, 10);
             in.Move(11, 11);
             in.Release(11, 11);
         },
         {Begin, Move, End, Activate}},
        {"drag beyond it and back",
         [](ZEL2DInputInjector& in) {
             in.Press(10, 10);
             in.Move(20, 10);
             in.Move(10, 10);
             in.Release(10, 10);
         },
         {Begin, Move, Move, End}},
        {"double click", [](ZEL2DInputInjector& in) { in.DoubleClick(10, 10); }, {Begin, End, Activate, Edit}},
        {"moves and release after a double click send nothing",
         [](ZEL2DInputInjector& in) {
             in.Click(10, 10);
             in.DoubleClickPress(10, 10);
             in.Move(30, 10);
             in.Release(30, 10);
             in.Move(40, 10);
         },
         {Begin, End, Activate, Edit}},
        {"other buttons make no gesture",
         [](ZEL2DInputInjector& in) {
             in.Click(10, 10, ZEL2DMouseEvent::Button::Right);
             in.Click(10, 10, ZEL2DMouseEvent::Button::Middle);
         },
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Control c;
        ZEL2DInputInjector input(c.viewer);
        row.gesture(input);
        EXPECT_EQ(c.log.Names(), row.expected);
    }
}

TEST(Mouse, NothingReachesTheIndicatorWhileTheViewerOrAParentIsDisabled)
{
    struct Row
    {
        const char* name;
        ZELDialog* (*target)(Control&);
        HRESULT (*off)(ZELDialog*);
        HRESULT (*on)(ZELDialog*);
    };
    auto viewer = [](Control& c) -> ZELDialog* { return c.viewer; };
    auto frame = [](Control& c) -> ZELDialog* { return c.frame; };
    auto disable = [](ZELDialog* d) { return d->SetSensitivity(ZELDlgDisable); };
    auto enable = [](ZELDialog* d) { return d->SetSensitivity(ZELDlgEnable); };
    auto hide = [](ZELDialog* d) { return d->SetVisibility(ZELDlgHide); };
    auto show = [](ZELDialog* d) { return d->SetVisibility(ZELDlgShow); };
    const Row rows[] = {
        {"viewer disabled", viewer, disable, enable},
        {"parent disabled", frame, disable, enable},
        {"parent hidden", frame, hide, show},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Control c;
        ZEL2DInputInjector input(c.viewer);
        row.off(row.target(c));
        EXPECT_FALSE(input.Press(10, 10));
        input.Move(20, 10);
        input.Release(20, 10);
        input.DoubleClick(20, 10);
        EXPECT_TRUE(c.log.entries.empty());
        // A disabled viewer still draws.
        const unsigned long draws = c.viewer->GetDrawCount();
        c.viewer->Draw();
        EXPECT_EQ(c.viewer->GetDrawCount(), draws + 1);
        EXPECT_FALSE(c.viewer->RenderToImage().isNull());

        row.on(row.target(c));
        input.Click(10, 10);
        EXPECT_EQ(c.log.Names(), (std::vector<std::string>{Begin, End, Activate}));
    }
}

TEST(Mouse, AGestureTheViewerCannotFinishEndsWithACancelAtTheLastPosition)
{
    // Each way the viewer loses a gesture: the receiver hears one cancel where the pointer
    // last was, at once; the release that may follow sends nothing; a new gesture works
    // once the viewer takes input again.
    struct Row
    {
        const char* name;
        std::function<void(Control&)> drop;
        std::function<void(Control&)> restore;
    };
    QDialog* modal = nullptr;
    const Row rows[] = {
        {"viewer disabled", [](Control& c) { c.viewer->SetSensitivity(ZELDlgDisable); },
         [](Control& c) { c.viewer->SetSensitivity(ZELDlgEnable); }},
        {"parent disabled", [](Control& c) { c.frame->SetSensitivity(ZELDlgDisable); },
         [](Control& c) { c.frame->SetSensitivity(ZELDlgEnable); }},
        {"viewer hidden", [](Control& c) { c.viewer->SetVisibility(ZELDlgHide); },
         [](Control& c) { c.viewer->SetVisibility(ZELDlgShow); }},
        {"parent hidden", [](Control& c) { c.frame->SetVisibility(ZELDlgHide); },
         [](Control& c) { c.frame->SetVisibility(ZELDlgShow); }},
        {"mouse lost", [](Control& c) { c.viewer->CancelGesture(); }, [](Control&) {}},
        {"widget disabled by Qt",
         [](Control& c) {
             c.viewer->GetView()->setEnabled(false);
             QApplication::processEvents();
         },
         [](Control& c) { c.viewer->GetView()->setEnabled(true); }},
        {"modal window opens",
         [&modal](Control& c) {
             modal = new QDialog(c.frame->GetView());
             modal->setWindowModality(Qt::ApplicationModal);
             modal->show();
             QApplication::processEvents();
         },
         [&modal](Control&) {
             delete modal;
             modal = nullptr;
             QApplication::processEvents();
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Control c;
        c.frame->SetVisibility(ZELDlgShow);
        QApplication::processEvents();
        ZEL2DInputInjector input(c.viewer);
        input.Press(10, 10);
        input.Move(20, 12);
        r.drop(c);
        EXPECT_EQ(c.log.Names(), (std::vector<std::string>{Begin, Move, Cancel}));
        ASSERT_EQ(c.log.entries.size(), 3u);
        EXPECT_DOUBLE_EQ(c.log.entries[2].x, 20);
        EXPECT_DOUBLE_EQ(c.log.entries[2].y, 12);
        EXPECT_FALSE(c.indicator->IsManipulating());
        EXPECT_FALSE(c.viewer->IsGestureInProgress());
        EXPECT_DOUBLE_EQ(c.indicator->GetIndication().GetVector().x, 20);

        r.restore(c);
        input.Release(30, 10);
        EXPECT_EQ(c.log.entries.size(), 3u);
        c.log.entries.clear();
        input.Click(30, 10);
        EXPECT_EQ(c.log.Names(), (std::vector<std::string>{Begin, End, Activate}));
    }
}

TEST(Mouse, ViewerDestroyedDuringAGestureCancelsIt)
{
    Control c;
    ZEL2DInputInjector input(c.viewer);
    input.Press(10, 10);
    delete c.viewer;
    c.viewer = nullptr;
    EXPECT_EQ(c.log.Names(), (std::vector<std::string>{Begin, Cancel}));
    EXPECT_FALSE(c.indicator->IsManipulating());
}

TEST(Mouse, QtEventsGoThroughTheSameDispatcher)
{
    Control c;
    QWidget* view = c.viewer->GetView();
    const QPointF at(6, 15); // model (6, 10) in a 26-pixel-high viewer
    QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &release);
    ASSERT_EQ(c.log.Names(), (std::vector<std::string>{Begin, End, Activate}));
    EXPECT_DOUBLE_EQ(c.log.entries[0].x, 6);
    EXPECT_DOUBLE_EQ(c.log.entries[0].y, 10);

    // Qt does not deliver mouse events to a disabled widget, and neither does the dispatcher.
    c.log.entries.clear();
    c.viewer->SetSensitivity(ZELDlgDisable);
    QApplication::sendEvent(view, &press);
    QApplication::sendEvent(view, &release);
    EXPECT_TRUE(c.log.entries.empty());
}

TEST(Mouse, IndicationOnRequest)
{
    Control c;
    ZEL2DInputInjector input(c.viewer);
    ZELMathPoint2D seen;
    int answers = 0;
    c.frame->AddAnalyseNotificationCB(c.indicator, ZELManipulator::GetZELBeginManipulate(),
                                      [&](ZELCommand* sender, ZELNotification* n, void*) {
                                          auto* indicator = static_cast<ZELIndicator*>(sender);
                                          ZELBaseUnknown* object =
                                              indicator->SendCommandSpecificObject(ZEL2DIndication::ClassName(), n);
                                          if (auto* indication = static_cast<ZEL2DIndication*>(object)) {
                                              seen = indication->GetPoint();
                                              ++answers;
                                              indication->Release();
                                          }
                                          EXPECT_EQ(indicator->SendCommandSpecificObject("ZELOther", n), nullptr);
                                      });
    input.Press(12.5, 7.25);
    input.Release(12.5, 7.25);
    EXPECT_EQ(answers, 1);
    EXPECT_DOUBLE_EQ(seen.x, 12.5);
    EXPECT_DOUBLE_EQ(seen.y, 7.25);
}

TEST(Mouse, ReceiversMayDestroyThemselvesOrTheViewerDuringAGesture)
{
    {
        Control c;
        c.frame->AddAnalyseNotificationCB(c.indicator, ZELManipulator::GetZELBeginManipulate(),
                                          [&](ZELCommand*, ZELNotification*, void*) {
                                              c.indicator->Destroy();
                                              c.indicator = nullptr;
                                          });
        ZEL2DInputInjector input(c.viewer);
        input.Press(10, 10);
        EXPECT_FALSE(input.Move(20, 10));
        EXPECT_FALSE(input.Release(20, 10));
        EXPECT_EQ(c.viewer->GetIndicator(1), nullptr);
        EXPECT_EQ(c.log.Names(), (std::vector<std::string>{}));
    }
    {
        Control c;
        c.frame->AddAnalyseNotificationCB(c.indicator, ZELManipulator::GetZELEndManipulate(),
                                          [&](ZELCommand*, ZELNotification*, void*) {
                                              delete c.viewer; // the viewer's owner ends it on release
                                              c.viewer = nullptr;
                                          });
        ZEL2DInputInjector input(c.viewer);
        input.Click(10, 10); // the activate that follows needs no viewer
        EXPECT_EQ(c.indicator->GetInstalledViewer(), nullptr);
        EXPECT_EQ(c.log.Names(), (std::vector<std::string>{Begin, Activate})) << "the frame took the end";
    }
}

// Found by rba-monkey (seed 1): a listener of the press rebuilt the panel, and the
// injector's click went on to release in the viewer that had gone with it.
TEST(Mouse, InjectedGesturesStopAtAViewerThatAPressDestroyed)
{
    using Gesture = std::function<bool(ZEL2DInputInjector&)>;
    const std::vector<std::pair<const char*, Gesture>> gestures = {
        {"click", [](ZEL2DInputInjector& in) { return in.Click(10, 10); }},
        {"drag", [](ZEL2DInputInjector& in) { return in.Drag(10, 10, 30, 10, 3); }},
        {"double click", [](ZEL2DInputInjector& in) { return in.DoubleClick(10, 10); }},
    };
    for (const auto& [name, gesture] : gestures) {
        Control c;
        c.frame->AddAnalyseNotificationCB(c.indicator, ZELManipulator::GetZELBeginManipulate(),
                                          [&](ZELCommand*, ZELNotification*, void*) {
                                              delete c.viewer;
                                              c.viewer = nullptr;
                                          });
        ZEL2DInputInjector input(c.viewer);
        EXPECT_FALSE(gesture(input)) << name;
        EXPECT_FALSE(input.Move(12, 10)) << name;
        EXPECT_EQ(c.viewer, nullptr) << name;
    }
}

TEST(Mouse, ManipulatorsTakeGesturesOnTheirRepresentationsWithThePickPath)
{
    auto* viewer = new ZEL2DViewer(nullptr, "2DViewer", 0xc0000, 40, 20, 0);
    viewer->ReframeOn(0, 39, 0, 19);
    GestureLog log;
    auto* left = new ZEL2DBagRep;
    left->AddChild(Square(0, 0, 4, 4));
    auto* right = Square(20, 5, 24, 9);
    viewer->AddRep(left);
    viewer->AddRep(right);
    auto* dragLeft = new ZEL2DManipulator(&log, "manip0", left, 2, 1);
    auto* dragRight = new ZEL2DManipulator(&log, "manip1", nullptr, 2, 0);
    dragRight->AddRepToManipulate(right);
    dragRight->SetPosition(ZELMathAxis2D(ZELMathPoint2D(22, 7)));

    ZEL2DInputInjector input(viewer);
    input.Drag(22, 7, 30, 3, 2);
    ASSERT_EQ(log.Names(), (std::vector<std::string>{Begin, Move, Move, End}));
    EXPECT_EQ(log.entries[0].sender, dragRight);
    EXPECT_EQ(log.entries[0].pathSize, 1);
    EXPECT_EQ(dragRight->GetPosition().GetOrigin(), ZELMathPoint2D(30, 3)) << "origin moved by the travel";

    // Move style 1: the bag follows the manipulator's origin.
    log.entries.clear();
    input.Drag(2, 2, 12, 7, 1);
    EXPECT_EQ(log.entries.front().sender, dragLeft);
    EXPECT_EQ(log.entries.front().pathSize, 2) << "the bag and its square";
    EXPECT_EQ(left->GetMatrix(), ZEL3x3Matrix(ZELMathVector2Df(10, 5)));

    // Nothing under the pointer and no indicator: no receiver.
    log.entries.clear();
    EXPECT_FALSE(input.Click(35, 18));
    EXPECT_TRUE(log.entries.empty());

    // A destroyed representation leaves its manipulator.
    right->Destroy();
    EXPECT_EQ(dragRight->GetRepToManipulateCount(), 0);
    dragLeft->Destroy();
    dragRight->Destroy();
    delete viewer;
    left->Destroy();
}

TEST(Mouse, AFixedManipulatorHearsClicksBetweenItsCells)
{
    auto* viewer = new ZEL2DViewer(nullptr, "viewer", 0xC0000, 100, 50, 0xA0);
    viewer->ReframeOn(0, 99, -49, 0);
    GestureLog log;
    auto* root = new ZEL2DBagRep;
    auto* cell = new ZEL2DBagRep;
    cell->AddChild(Square(0, -20, 19, -1));
    cell->SetMatrix(ZEL3x3Matrix(ZELMathVector2Df(5, -5)));
    root->AddChild(cell);
    viewer->AddRep(root);
    auto* manipulator = new ZEL2DManipulator(&log, "manipulator", root, 0, 0);
    ZELRep* second = nullptr;
    log.AddAnalyseNotificationCB(manipulator, ZELManipulator::GetZELActivate(),
                                 [&](ZELCommand*, ZELNotification* n, void*) {
                                     ZELRepPath* path = static_cast<ZELManipulatorNotification*>(n)->GetPickPath();
                                     second = path && path->GetSize() > 2 ? (*path)[1] : nullptr;
                                 });
    ZEL2DInputInjector input(viewer);
    input.Click(10, -10); // on the cell
    EXPECT_EQ(second, cell);
    input.Click(60, -40); // beside it
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{Begin, End, Activate, Begin, End, Activate}));
    manipulator->Destroy();
    root->Destroy();
    delete viewer;
}

TEST(Mouse, ForegroundIndicatorFirstBackgroundIndicatorLast)
{
    auto* viewer = new ZELNavigation2DViewer(nullptr, "vwrImage", 0x40000, 40, 20, 8);
    viewer->ReframeOn(0, 39, 0, 19);
    GestureLog log;
    viewer->SetFather(&log);
    auto* rep = Square(0, 0, 9, 9);
    viewer->AddRep(rep);
    auto* manipulator = new ZEL2DManipulator(&log, "manip", rep, 2, 0);
    ZELIndicator* background = viewer->GetDefaultBackgroundIndicator();
    ASSERT_NE(background, nullptr);
    ZEL2DInputInjector input(viewer);

    input.Click(5, 5);
    input.Click(30, 15);
    ASSERT_EQ(log.entries.size(), 6u);
    EXPECT_EQ(log.entries[0].sender, manipulator);
    EXPECT_EQ(log.entries[3].sender, background) << "its notifications climb from the viewer";

    auto* foreground = new ZEL2DIndicator(&log, "fgIndicator", viewer->GetMain2DViewpoint(), 1, 1);
    viewer->SetIndicator(foreground, 1);
    log.entries.clear();
    input.Click(5, 5);
    EXPECT_EQ(log.entries.front().sender, foreground);
    EXPECT_EQ(viewer->SetIndicator(foreground, 3), E_INVALIDARG);
    foreground->Destroy();
    EXPECT_EQ(viewer->GetIndicator(1), nullptr);
    manipulator->Destroy();
    delete viewer;
    rep->Destroy();
}

TEST(Mouse, NavigationPansZoomsAndReframes)
{
    auto* viewer = new ZELNavigation2DViewer(nullptr, "vwrImage", 0x40000, 101, 51, 8);
    auto* rep = Square(0, 0, 200, 100);
    viewer->AddRep(rep);
    ZELEventSubscriber listener;
    int modified = 0;
    listener.AddCallback(viewer->GetMain2DViewpoint(), ZELViewpoint::VIEWPOINT_MODIFIED(),
                         [&](ZELCallbackEvent, void*, ZELNotification*, void*, ZELCallback) { ++modified; });
    EXPECT_EQ(viewer->Reframe(), S_OK);
    ZEL2DViewpoint* vp = viewer->GetMain2DViewpoint();
    EXPECT_DOUBLE_EQ(vp->GetScale(), 0.5);
    EXPECT_EQ(modified, 1);

    ZEL2DInputInjector input(viewer);
    const ZELMathPoint2D before = vp->DeviceToModel(ZELMathPoint2D(30, 20));
    EXPECT_TRUE(input.Wheel(before.x, before.y, 1));
    EXPECT_DOUBLE_EQ(vp->GetScale(), 0.625);
    const ZELMathPoint2D after = vp->DeviceToModel(ZELMathPoint2D(30, 20));
    EXPECT_NEAR(after.x, before.x, 1e-9) << "the point under the pointer stays";
    EXPECT_NEAR(after.y, before.y, 1e-9);

    const ZELMathPoint2D d0 = vp->ModelToDevice(ZELMathPoint2D(10, 10));
    input.PressPixel(50, 25, ZEL2DMouseEvent::Button::Middle);
    input.MovePixel(60, 20);
    input.ReleasePixel(60, 20, ZEL2DMouseEvent::Button::Middle);
    const ZELMathPoint2D d1 = vp->ModelToDevice(ZELMathPoint2D(10, 10));
    EXPECT_DOUBLE_EQ(d1.x - d0.x, 10);
    EXPECT_DOUBLE_EQ(d1.y - d0.y, -5);
    EXPECT_EQ(modified, 3);

    viewer->Reframe();
    EXPECT_DOUBLE_EQ(vp->GetScale(), 0.5);
    delete viewer;
    rep->Destroy();
}
