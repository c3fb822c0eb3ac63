// A gesture that the viewer drops ends cleanly in every drawn control: whatever takes the
// mouse away (the control or a parent disabled or hidden, a modal window, the mouse lost),
// the control ends the press at once, as its own rules for a release say or by undoing
// it, and nothing more happens afterwards: no auto-repeat, no late notification.
#include "ZEL2DInputInjector.h"
#include "ZEL2DViewer.h"
#include "ZELApplication.h"
#include "ZELCommand.h"
#include "ZELDlgFrame.h"
#include "ZELInteractiveApplication.h"
#include "ZELNotification.h"
#include "ZELRbaCheckButton.h"
#include "ZELRbaPushButton.h"
#include "ZELRbaScalarSlider.h"
#include "ZELRbaScalarWheel.h"
#include "ZELRbaSlider.h"
#include "ZELRbaWheel.h"

#include <QApplication>
#include <QDialog>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class Log : public ZELCommand
{
public:
    Log() : ZELCommand("log")
    {
        AddAnalyseNotificationCB(nullptr, static_cast<ZELNotification*>(nullptr),
                                 [this](ZELCommand*, ZELNotification* n, void*) { got.push_back(n); });
    }
    int Count(const ZELNotification* n) const
    {
        int count = 0;
        for (const ZELNotification* g : got)
            count += g == n;
        return count;
    }
    std::vector<ZELNotification*> got;
};

int IdlePasses(int passes)
{
    int called = 0;
    for (int i = 0; i < passes; ++i)
        called += ZELApplication::MainApplication()->RunIdlePass();
    return called;
}

// True when a button's bevel is lit at the top-left corner and shaded at the bottom-right
// one, as a raised button is (also under the grey veil of a disabled one).
bool LooksRaised(ZEL2DViewer* viewer)
{
    const QImage image = viewer->RenderToImage();
    return qGray(image.pixel(0, 0)) > qGray(image.pixel(image.width() - 1, image.height() - 1));
}

// One drawn control, a gesture held on it, and what must hold once that gesture is dropped.
struct Kind
{
    const char* name;
    std::function<ZELDlgFrame*(ZELDialog* parent)> make;
    std::function<ZEL2DViewer*(ZELDlgFrame*)> viewer;
    // Presses (and drags) without releasing.
    std::function<void(ZEL2DInputInjector&)> hold;
    // The control's own way to be disabled.
    std::function<void(ZELDlgFrame*)> disable;
    // Checked right after the drop, with the notifications sent since the press began.
    std::function<void(ZELDlgFrame*, const Log&)> ended;
};

struct Way
{
    const char* name;
    std::function<void(ZELDlgFrame* control, ZELDlgFrame* panel, ZEL2DViewer* viewer)> drop;
};

class DroppedGesture : public ::testing::Test
{
protected:
    DroppedGesture() : root(std::make_unique<ZELDlgFrame>(nullptr, "root", 0))
    {
        root->SetFather(&log);
        root->SetVisibility(ZELDlgShow);
    }
    ~DroppedGesture() override
    {
        delete modal;
        root.reset();
        ZELDialog::FlushDelayedDestructions();
    }

    Log log;
    std::unique_ptr<ZELDlgFrame> root;
    QDialog* modal = nullptr;
};

} // namespace

TEST_F(DroppedGesture, EveryControlEndsThePressAtOnceAndNothingFollows)
{
    constexpr double Y = 8.0;
    const Kind kinds[] = {
        {"wheel turned",
         [](ZELDialog* p) { return new ZELRbaWheel(p, "wheel", 100, 16, ZELRbaWheelAutoRepeat); },
         [](ZELDlgFrame* c) { return static_cast<ZELRbaWheel*>(c)->GetViewer(); },
         [](ZEL2DInputInjector& in) {
             in.Press(50, Y);
             in.Move(70, Y);
         },
         [](ZELDlgFrame* c) { static_cast<ZELRbaWheel*>(c)->SetSensitivity(ZELDlgDisable); },
         [](ZELDlgFrame* c, const Log& log) {
             auto* w = static_cast<ZELRbaWheel*>(c);
             EXPECT_NEAR(w->GetValue(), 20.0 / w->GetRadius(), 1e-6);
             EXPECT_EQ(log.Count(w->GetSliderDragNotification()), 1);
             // Ended as at a release: one modify notification.
             EXPECT_EQ(log.Count(w->GetSliderModifyNotification()), 1);
             EXPECT_EQ(w->GetAutoRepeat(), 0);
         }},
        {"wheel repeating",
         [](ZELDialog* p) { return new ZELRbaWheel(p, "wheel", 100, 16, ZELRbaWheelAutoRepeat); },
         [](ZELDlgFrame* c) { return static_cast<ZELRbaWheel*>(c)->GetViewer(); },
         [](ZEL2DInputInjector& in) {
             in.Press(50, Y);
             in.Move(250, Y);
             IdlePasses(2);
         },
         [](ZELDlgFrame* c) { static_cast<ZELRbaWheel*>(c)->SetSensitivity(ZELDlgDisable); },
         [](ZELDlgFrame* c, const Log& log) {
             auto* w = static_cast<ZELRbaWheel*>(c);
             EXPECT_EQ(w->GetAutoRepeat(), 0);
             EXPECT_EQ(w->GetValue(), 2.0);
             EXPECT_EQ(log.Count(w->GetSliderDragNotification()), 2);
             EXPECT_EQ(log.Count(w->GetSliderModifyNotification()), 1);
         }},
        {"push button",
         [](ZELDialog* p) { return new ZELRbaPushButton(p, "push", 24, 24, 0); },
         [](ZELDlgFrame* c) { return static_cast<ZELRbaButton*>(c)->GetViewer(); },
         [](ZEL2DInputInjector& in) { in.Press(12, 12); },
         [](ZELDlgFrame* c) { static_cast<ZELRbaButton*>(c)->SetSensitivity(ZELDlgDisable); },
         [](ZELDlgFrame* c, const Log& log) {
             auto* b = static_cast<ZELRbaPushButton*>(c);
             EXPECT_TRUE(LooksRaised(b->GetViewer()));
             EXPECT_EQ(log.Count(b->GetPushBActivateNotification()), 0);
         }},
        {"check button",
         [](ZELDialog* p) { return new ZELRbaCheckButton(p, "check", 24, 24, 0); },
         [](ZELDlgFrame* c) { return static_cast<ZELRbaButton*>(c)->GetViewer(); },
         [](ZEL2DInputInjector& in) { in.Press(12, 12); },
         [](ZELDlgFrame* c) { static_cast<ZELRbaButton*>(c)->SetSensitivity(ZELDlgDisable); },
         [](ZELDlgFrame* c, const Log& log) {
             auto* b = static_cast<ZELRbaCheckButton*>(c);
             // Back to the state before the press, and nothing reported.
             EXPECT_EQ(b->GetState(), ZELRbaButtonUp);
             EXPECT_TRUE(LooksRaised(b->GetViewer()));
             EXPECT_EQ(log.Count(b->GetChkBModifyNotification()), 0);
         }},
        {"slider dragged",
         [](ZELDialog* p) {
             auto* s = new ZELRbaSlider(p, "slider", 107, 10, 0);
             s->SetMinMaxStep(0.0, 10.0, 1.0);
             return s;
         },
         [](ZELDlgFrame* c) { return static_cast<ZELRbaSlider*>(c)->GetViewer(); },
         [](ZEL2DInputInjector& in) {
             in.Press(30, 5);
             in.Move(47, 5);
         },
         [](ZELDlgFrame* c) { static_cast<ZELRbaSlider*>(c)->SetSensitivity(ZELDlgDisable); },
         [](ZELDlgFrame* c, const Log& log) {
             auto* s = static_cast<ZELRbaSlider*>(c);
             // 47 px is 4.1 on a 0 .. 10 track of 100 px from x = 6: the cursor sits on
             // 4, off the pointer, so the end sends the modify notification, as a
             // release there would.
             EXPECT_EQ(s->GetValue(), 4.0);
             EXPECT_EQ(log.Count(s->GetSliderDragNotification()), 2);
             EXPECT_EQ(log.Count(s->GetSliderModifyNotification()), 1);
         }},
    };
    const Way ways[] = {
        {"control disabled", nullptr},
        {"control disabled by the toolkit",
         [](ZELDlgFrame* c, ZELDlgFrame*, ZEL2DViewer*) { c->ZELDialog::SetSensitivity(ZELDlgDisable); }},
        {"parent disabled", [](ZELDlgFrame*, ZELDlgFrame* p, ZEL2DViewer*) { p->SetSensitivity(ZELDlgDisable); }},
        {"control hidden", [](ZELDlgFrame* c, ZELDlgFrame*, ZEL2DViewer*) { c->SetVisibility(ZELDlgHide); }},
        {"parent hidden", [](ZELDlgFrame*, ZELDlgFrame* p, ZEL2DViewer*) { p->SetVisibility(ZELDlgHide); }},
        {"mouse lost", [](ZELDlgFrame*, ZELDlgFrame*, ZEL2DViewer* v) { v->CancelGesture(); }},
        {"modal window", nullptr},
    };
    for (const Kind& kind : kinds) {
        for (const Way& way : ways) {
            SCOPED_TRACE(testing::Message() << kind.name << ", " << way.name);
            auto* panel = new ZELDlgFrame(root.get(), "panel", 0);
            ZELDlgFrame* control = kind.make(panel);
            ZEL2DViewer* viewer = kind.viewer(control);
            ZEL2DInputInjector input(viewer);
            log.got.clear();
            kind.hold(input);
            ASSERT_TRUE(viewer->IsGestureInProgress());

            if (way.drop) {
                way.drop(control, panel, viewer);
            } else if (std::string(way.name) == "control disabled") {
                kind.disable(control);
            } else {
                modal = new QDialog(root->GetView());
                modal->setWindowModality(Qt::ApplicationModal);
                modal->show();
                QApplication::processEvents();
            }
            EXPECT_FALSE(viewer->IsGestureInProgress());
            kind.ended(control, log);

            // Nothing follows: no idle task, no late notification, not even from the
            // release of the mouse button.
            const std::size_t sent = log.got.size();
            EXPECT_EQ(IdlePasses(5), 0);
            input.Release(60, 5);
            EXPECT_EQ(log.got.size(), sent);
            delete modal;
            modal = nullptr;
            delete panel;
        }
    }
}

TEST_F(DroppedGesture, DoubleClickOnACheckButtonIsTwoClicks)
{
    // State and reports always agree: two toggles and two reports, so a double click
    // leaves the button as it was, having said so twice; a push button activates twice.
    auto* check = new ZELRbaCheckButton(root.get(), "check", 24, 24, 0);
    auto* push = new ZELRbaPushButton(root.get(), "push", 24, 24, 0);
    struct Row
    {
        int clicks; // 1: a click; 2: a double click
        unsigned long state;
        int reports;
        int activations;
    };
    const Row rows[] = {{1, ZELRbaButtonDown, 1, 1}, {2, ZELRbaButtonUp, 2, 2}, {2, ZELRbaButtonUp, 2, 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.clicks);
        check->SetState(ZELRbaButtonUp, 0);
        log.got.clear();
        ZEL2DInputInjector onCheck(check->GetViewer()), onPush(push->GetViewer());
        if (r.clicks == 2) {
            onCheck.DoubleClick(12, 12);
            onPush.DoubleClick(12, 12);
        } else {
            onCheck.Click(12, 12);
            onPush.Click(12, 12);
        }
        EXPECT_EQ(check->GetState(), r.state);
        EXPECT_EQ(LooksRaised(check->GetViewer()), r.state == ZELRbaButtonUp);
        EXPECT_EQ(log.Count(check->GetChkBModifyNotification()), r.reports);
        EXPECT_EQ(log.Count(push->GetPushBActivateNotification()), r.activations);
        EXPECT_TRUE(LooksRaised(push->GetViewer()));
    }
}

TEST_F(DroppedGesture, AListenerMayDestroyTheControlWhenTheDroppedGestureEnds)
{
    // A panel that rebuilds itself on every modify notification destroys the control
    // from inside the call that disabled it.
    struct Row
    {
        const char* name;
        std::function<ZELDlgFrame*(ZELDialog*)> make;
        std::function<ZEL2DViewer*(ZELDlgFrame*)> viewer;
        std::function<void(ZELDlgFrame*)> disable;
    };
    const Row rows[] = {
        {"scalar wheel", [](ZELDialog* p) { return new ZELRbaScalarWheel(p, "w", 100, 16, 0); },
         [](ZELDlgFrame* c) { return static_cast<ZELRbaScalarWheel*>(c)->GetWheel()->GetViewer(); },
         [](ZELDlgFrame* c) { static_cast<ZELRbaScalarWheel*>(c)->SetSensitivity(ZELDlgDisable); }},
        {"scalar slider",
         [](ZELDialog* p) {
             auto* s = new ZELRbaScalarSlider(p, "s", 107, 10, 0);
             // Coarse steps, so that the cursor stands off the pointer and the end reports.
             s->SetMinMaxStep(0.0, 10.0, 1.0);
             return s;
         },
         [](ZELDlgFrame* c) { return static_cast<ZELRbaScalarSlider*>(c)->GetSlider()->GetViewer(); },
         [](ZELDlgFrame* c) { static_cast<ZELRbaScalarSlider*>(c)->SetSensitivity(ZELDlgDisable); }},
        {"wheel hidden", [](ZELDialog* p) { return new ZELRbaWheel(p, "w", 100, 16, 0); },
         [](ZELDlgFrame* c) { return static_cast<ZELRbaWheel*>(c)->GetViewer(); },
         [](ZELDlgFrame* c) { c->SetVisibility(ZELDlgHide); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ZELDlgFrame* control = r.make(root.get());
        bool destroyed = false;
        ZELCommand panel("panel");
        panel.AddAnalyseNotificationCB(nullptr, static_cast<ZELNotification*>(nullptr),
                                       [&](ZELCommand*, ZELNotification*, void*) {
                                           if (!destroyed) {
                                               destroyed = true;
                                               delete control;
                                           }
                                       });
        ZEL2DInputInjector input(r.viewer(control));
        input.Press(30, 5);
        input.Move(47, 5);
        control->SetFather(&panel);
        r.disable(control);
        EXPECT_TRUE(destroyed);
        if (!destroyed)
            delete control;
    }
}
