// The push and check buttons driven by the mouse through the viewer's dispatcher: the
// look at each step, the notifications sent and when; the check button's state by program.
#include "ButtonTestSupport.h"

#include "ZELRbaCheckButton.h"
#include "ZELRbaPushButton.h"

#include "ZEL2DInputInjector.h"
#include "ZEL2DViewer.h"
#include "ZELDlgChkBModifyNotification.h"
#include "ZELDlgPushBActivateNotification.h"
#include "ZELDlgPushBRepetitiveNotification.h"

#include <string>

namespace {

// The look read from the pixels: the left band lit means raised.
bool LooksRaised(ZELRbaButton* b)
{
    return ModelPixel(b->GetViewer()->RenderToImage(), 0, 12) == Highlight();
}

// A mouse script on a 24 x 24 button, step by step, in model units.
enum class Act { Press, Move, Release, DoubleClick };
struct Step
{
    Act act;
    double x, y;
};

void Play(ZELRbaButton* b, const std::vector<Step>& steps)
{
    ZEL2DInputInjector mouse(b->GetViewer());
    for (const Step& s : steps) {
        switch (s.act) {
        case Act::Press: mouse.Press(s.x, s.y); break;
        case Act::Move: mouse.Move(s.x, s.y); break;
        case Act::Release: mouse.Release(s.x, s.y); break;
        case Act::DoubleClick: mouse.DoubleClick(s.x, s.y); break;
        }
    }
}

const std::vector<Step> Click = {{Act::Press, 12, 12}, {Act::Release, 12, 12}};
// Pressed on the button, dragged far off it and released there.
const std::vector<Step> DragOff = {{Act::Press, 12, 12}, {Act::Move, 60, -40}, {Act::Release, 120, -80}};
// A click and the double click that replaces the second press, then its release.
const std::vector<Step> DoubleClick = {{Act::DoubleClick, 12, 12}};
const std::vector<Step> TwoClicks = {{Act::Press, 12, 12}, {Act::Release, 12, 12}, {Act::Move, 18, 18},
                                     {Act::Press, 18, 18}, {Act::Release, 18, 18}};

} // namespace

using PushButton = ButtonTest;
using CheckButton = ButtonTest;

TEST_F(PushButton, SunkenWhileHeldActivatedAtRelease)
{
    auto* b = new ZELRbaPushButton(_root, "push", 24, 24, 0);
    ZEL2DInputInjector mouse(b->GetViewer());
    ASSERT_TRUE(LooksRaised(b));

    mouse.Press(12, 12);
    EXPECT_FALSE(LooksRaised(b)) << "sunken while held";
    mouse.Move(13, 12);
    mouse.Move(14, 11);
    EXPECT_FALSE(LooksRaised(b));
    EXPECT_EQ(_log.CountFrom(b), 0) << "nothing before the release";

    mouse.Release(14, 11);
    EXPECT_TRUE(LooksRaised(b));
    EXPECT_EQ(_log.Count(b, b->GetPushBActivateNotification()), 1);
    EXPECT_EQ(_log.CountFrom(b), 1);
}

// How many activations each gesture gives; the repetitive notification never comes.
TEST_F(PushButton, ActivationsPerGesture)
{
    const struct
    {
        const char* name;
        const std::vector<Step>& steps;
        int activations;
    } rows[] = {
        {"click", Click, 1},
        {"released off the button", DragOff, 1},
        {"double click", DoubleClick, 2},
        {"two clicks", TwoClicks, 2},
    };
    for (const auto& row : rows) {
        _log.entries.clear();
        auto* b = new ZELRbaPushButton(_root, row.name, 24, 24, 0);
        Play(b, row.steps);
        EXPECT_EQ(_log.Count(b, b->GetPushBActivateNotification()), row.activations) << row.name;
        EXPECT_EQ(_log.Count(b, b->GetPushBRepetitiveNotification()), 0) << row.name;
        EXPECT_EQ(_log.CountFrom(b), row.activations) << row.name;
        EXPECT_TRUE(LooksRaised(b)) << row.name;
        delete b;
    }
}

TEST_F(PushButton, NotificationsAreItsOwnAndTheSameEachTime)
{
    auto* b = new ZELRbaPushButton(_root, "push", 24, 24, ZELRbaPushButtonRepeatStyle | ZELRbaButtonFlatStyle);
    ZELNotification* activate = b->GetPushBActivateNotification();
    ASSERT_NE(activate, nullptr);
    EXPECT_TRUE(activate->IsAKindOf(ZELDlgPushBActivateNotification::ClassName()));
    EXPECT_TRUE(b->GetPushBRepetitiveNotification()->IsAKindOf(ZELDlgPushBRepetitiveNotification::ClassName()));
    Play(b, TwoClicks);
    std::vector<ZELNotification*> sent;
    for (const NotificationLog::Entry& e : _log.entries)
        if (e.sender == b)
            sent.push_back(e.notification);
    EXPECT_EQ(sent, (std::vector<ZELNotification*>{activate, activate}));

    // A listener registered on the object, as an editor panel does.
    int calls = 0;
    ZELCommand panel("panel");
    panel.AddAnalyseNotificationCB(b, activate, [&](ZELCommand* sender, ZELNotification*, void*) {
        EXPECT_EQ(sender, b);
        ++calls;
    });
    Play(b, Click);
    EXPECT_EQ(calls, 0) << "the panel is not the button's father";
    _root->SetFather(&panel);
    Play(b, Click);
    EXPECT_EQ(calls, 1);
    _root->SetFather(&_log);
}

// A disabled button ignores the mouse: no look change, nothing sent.
TEST_F(PushButton, DisabledIgnoresTheMouse)
{
    auto* push = new ZELRbaPushButton(_root, "push", 24, 24, 0);
    auto* check = new ZELRbaCheckButton(_root, "check", 24, 24, 0);
    for (ZELRbaButton* b : {static_cast<ZELRbaButton*>(push), static_cast<ZELRbaButton*>(check)}) {
        b->SetSensitivity(ZELDlgDisable);
        Play(b, Click);
        Play(b, DoubleClick);
        EXPECT_EQ(_log.CountFrom(b), 0) << b->GetName().str();
        b->SetSensitivity(ZELDlgEnable);
        EXPECT_TRUE(LooksRaised(b)) << b->GetName().str();
    }
    EXPECT_EQ(check->GetState(), ZELRbaButtonUp);
}

// A listener may have the button destroyed on its activation (the toolkit's delayed
// destruction): nothing of the button is touched after it is gone.
TEST_F(PushButton, DestroyedByItsListener)
{
    auto* b = new ZELRbaPushButton(_root, "push", 24, 24, 0);
    ZELCommand panel("panel");
    panel.AddAnalyseNotificationCB(b, b->GetPushBActivateNotification(),
                                   [&](ZELCommand*, ZELNotification*, void*) { b->RequestDelayedDestruction(); });
    _root->SetFather(&panel);
    Play(b, Click);
    EXPECT_EQ(ZELDialog::FlushDelayedDestructions(), 1);
    EXPECT_TRUE(_root->GetChildren().empty());
    _root->SetFather(&_log);
}

TEST_F(CheckButton, TogglesAtPressReportsAtRelease)
{
    auto* b = new ZELRbaCheckButton(_root, "check", 24, 24, 0);
    ZEL2DInputInjector mouse(b->GetViewer());
    EXPECT_EQ(b->GetState(), ZELRbaButtonUp);

    mouse.Press(12, 12);
    EXPECT_EQ(b->GetState(), ZELRbaButtonDown) << "checked at once";
    EXPECT_FALSE(LooksRaised(b));
    EXPECT_EQ(_log.CountFrom(b), 0) << "reported only at the release";
    mouse.Release(12, 12);
    EXPECT_EQ(b->GetState(), ZELRbaButtonDown);
    EXPECT_FALSE(LooksRaised(b)) << "stays sunken";
    EXPECT_EQ(_log.Count(b, b->GetChkBModifyNotification()), 1);

    mouse.Press(12, 12);
    EXPECT_EQ(b->GetState(), ZELRbaButtonUp);
    EXPECT_TRUE(LooksRaised(b));
    EXPECT_EQ(_log.Count(b, b->GetChkBModifyNotification()), 1);
    mouse.Release(12, 12);
    EXPECT_EQ(_log.Count(b, b->GetChkBModifyNotification()), 2);
    EXPECT_EQ(_log.CountFrom(b), 2);
    EXPECT_TRUE(b->GetChkBModifyNotification()->IsAKindOf(ZELDlgChkBModifyNotification::ClassName()));
}

// State and reports after each gesture from unchecked. The second press of a double click
// reports again without toggling; a release off the button still counts.
TEST_F(CheckButton, StatePerGesture)
{
    const struct
    {
        const char* name;
        const std::vector<Step>& steps;
        unsigned long state;
        int reports;
    } rows[] = {
        {"click", Click, ZELRbaButtonDown, 1},
        {"released off the button", DragOff, ZELRbaButtonDown, 1},
        {"two clicks", TwoClicks, ZELRbaButtonUp, 2},
        // Two clicks: two toggles and two reports, so the state is what the reports said.
        {"double click", DoubleClick, ZELRbaButtonUp, 2},
    };
    for (const auto& row : rows) {
        _log.entries.clear();
        auto* b = new ZELRbaCheckButton(_root, row.name, 24, 24, 0);
        Play(b, row.steps);
        EXPECT_EQ(b->GetState(), row.state) << row.name;
        EXPECT_EQ(LooksRaised(b), row.state == ZELRbaButtonUp) << row.name;
        EXPECT_EQ(_log.Count(b, b->GetChkBModifyNotification()), row.reports) << row.name;
        EXPECT_EQ(_log.CountFrom(b), row.reports) << row.name;
        delete b;
    }
}

// SetState from a given state: the resulting state and how many reports, for each request.
TEST_F(CheckButton, SetState)
{
    const struct
    {
        const char* name;
        unsigned long from;
        unsigned long state;
        int notify;
        unsigned long expected;
        int reports;
    } rows[] = {
        {"check, notify", ZELRbaButtonUp, ZELRbaButtonDown, 1, ZELRbaButtonDown, 1},
        {"check, silent", ZELRbaButtonUp, ZELRbaButtonDown, 0, ZELRbaButtonDown, 0},
        {"uncheck, notify", ZELRbaButtonDown, ZELRbaButtonUp, 1, ZELRbaButtonUp, 1},
        {"uncheck, silent", ZELRbaButtonDown, ZELRbaButtonUp, 0, ZELRbaButtonUp, 0},
        {"already checked", ZELRbaButtonDown, ZELRbaButtonDown, 1, ZELRbaButtonDown, 0},
        {"already unchecked", ZELRbaButtonUp, ZELRbaButtonUp, 1, ZELRbaButtonUp, 0},
        {"not a state", ZELRbaButtonUp, 5, 1, ZELRbaButtonUp, 0},
        {"not a state, from checked", ZELRbaButtonDown, 0, 1, ZELRbaButtonDown, 0},
        {"both bits", ZELRbaButtonUp, ZELRbaButtonUp | ZELRbaButtonDown, 1, ZELRbaButtonUp, 0},
    };
    for (const auto& row : rows) {
        _log.entries.clear();
        auto* b = new ZELRbaCheckButton(_root, row.name, 24, 24, 0);
        b->SetState(row.from, 0);
        const unsigned long draws = b->GetViewer()->GetDrawCount();
        b->SetState(row.state, row.notify);
        EXPECT_EQ(b->GetState(), row.expected) << row.name;
        EXPECT_EQ(LooksRaised(b), row.expected == ZELRbaButtonUp) << row.name;
        EXPECT_EQ(_log.Count(b, b->GetChkBModifyNotification()), row.reports) << row.name;
        if (row.expected == row.from) {
            EXPECT_EQ(b->GetViewer()->GetDrawCount(), draws) << row.name << ": nothing redrawn";
        }
        delete b;
    }
}

// Flat check buttons (colour swatches) still toggle and report; only the bevel is missing.
TEST_F(CheckButton, FlatStillTogglesAndReports)
{
    auto* b = new ZELRbaCheckButton(_root, "swatch", 20, 20, ZELRbaButtonFlatStyle);
    b->SetBackgroundColor(1.0f, 0.0f, 0.0f);
    Play(b, Click);
    EXPECT_EQ(b->GetState(), ZELRbaButtonDown);
    EXPECT_EQ(_log.Count(b, b->GetChkBModifyNotification()), 1);
    const QImage img = b->GetViewer()->RenderToImage();
    EXPECT_EQ(FindInk(img, [](QRgb p) { return p == qRgb(255, 0, 0); }).count, 20 * 20);
    b->SetState(ZELRbaButtonUp, 1);
    EXPECT_EQ(_log.Count(b, b->GetChkBModifyNotification()), 2);
}

// Destroying buttons in every state, with the mouse held down on them, releases all they
// hold (the sanitizers check it).
TEST_F(CheckButton, DestroyedInAnyState)
{
    for (int held : {0, 1}) {
        auto* check = new ZELRbaCheckButton(_root, "check", 24, 24, 0);
        auto* push = new ZELRbaPushButton(_root, "push", 24, 24, 0);
        check->SetLabel("...");
        push->SetLabel("...");
        check->SetState(ZELRbaButtonDown, 1);
        push->SetSensitivity(ZELDlgDisable);
        push->SetSensitivity(ZELDlgEnable);
        if (held) {
            ZEL2DInputInjector(check->GetViewer()).Press(12, 12);
            ZEL2DInputInjector(push->GetViewer()).Press(12, 12);
        }
        delete check;
        delete push;
    }
    EXPECT_TRUE(_root->GetChildren().empty());
}
