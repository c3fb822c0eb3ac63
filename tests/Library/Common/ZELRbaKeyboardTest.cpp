// The drawn controls answer keys as Qt's own controls do, through the viewer's one key
// path, and tell assistive technology what they are. Keys reach them from the injector
// and from Qt's real key events on the viewer's widget.
#include "ZEL2DInputInjector.h"
#include "ZEL2DViewer.h"
#include "ZEL2DViewerAccessibleTestSupport.h"
#include "ZELCommand.h"
#include "ZELDlgFrame.h"
#include "ZELNotification.h"
#include "ZELRbaCheckButton.h"
#include "ZELRbaPushButton.h"
#include "ZELRbaSlider.h"
#include "ZELRbaWheel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Key = ZEL2DKeyEvent::Key;

// Records the notifications that reach it, in order of arrival, so a test can check their sequence
// as well as their number. It hears the controls because the fixture makes it the father of the
// root frame.
class Log : public ZELCommand
{
public:
    Log() : ZELCommand("log")
    {
        // Neither a sender nor a notification is named, so this one callback hears the drags,
        // modifies and activations of different controls alike.
        AddAnalyseNotificationCB(nullptr, static_cast<ZELNotification*>(nullptr), [this](ZELCommand*, ZELNotification* n, void*) {
            // Recorded before the hook runs: a hook that deletes the sending control still leaves
            // its notification counted.
            got.push_back(n);
            if (onNotify)
                onNotify(n);
        });
    }
    // Entries are only counted or compared as pointers, never dereferenced, so they may stay here
    // after their control is deleted.
    std::vector<ZELNotification*> got;
    // Empty unless a test sets it. It runs inside the delivery, while the control that sent the
    // notification is still in the middle of its key or mouse handling.
    std::function<void(ZELNotification*)> onNotify;
};

// GoogleTest builds a fresh fixture for each test, so the log and the root frame start empty.
// Tests create controls under the root and delete one only where its destruction is the point.
class Keyboard : public ::testing::Test
{
protected:
    Keyboard() : root(std::make_unique<ZELDlgFrame>(nullptr, "root", 0))
    {
        // Set before any control exists, so that no control's notification can miss the log.
        root->SetFather(&log);
        root->SetVisibility(ZELDlgShow);
    }
    ~Keyboard() override
    {
        // Reset here rather than left to the member's own destructor, so that the flush below
        // comes after the whole tree has gone and while the log still lives.
        root.reset();
        ZELDialog::FlushDelayedDestructions();
    }
    // Shows the window and gives `viewer`'s widget the keyboard focus, as a click would.
    static QWidget* Focus(ZEL2DViewer* viewer)
    {
        QWidget* view = viewer->GetView();
        // A widget gets the keyboard focus only in a shown and active window, so the events are
        // processed before the focus is set.
        view->window()->show();
        view->window()->activateWindow();
        QApplication::processEvents();
        view->setFocus(Qt::MouseFocusReason);
        return view;
    }
    // The event is delivered synchronously: when this returns, the key has been handled and its
    // effect can be checked on the next line. Only a press is sent, no release.
    static void PressKey(QWidget* view, int qtKey)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
    }

    // Declared before the root frame, so it is built first and destroyed last; the frame holds a
    // pointer to it.
    Log log;
    std::unique_ptr<ZELDlgFrame> root;
};

// One key and the value the control must show after it, counted from the start value that the test
// sets before each stroke.
struct Stroke
{
    Key key;
    double expected;
};

} // namespace

TEST_F(Keyboard, SliderStepsPagesAndBoundsEachKeyOneDragAndOneModify)
{
    // Range 0 … 10, step 1, from 5; each key from a fresh 5.
    const Stroke strokes[] = {
        {Key::Right, 6}, {Key::Up, 6},        {Key::Left, 4}, {Key::Down, 4},
        {Key::PageUp, 10}, {Key::PageDown, 0}, {Key::Home, 0}, {Key::End, 10},
    };
    auto* slider = new ZELRbaSlider(root.get(), "slider", 107, 10, 0);
    slider->SetMinMaxStep(0.0, 10.0, 1.0);
    ZEL2DInputInjector in(slider->GetViewer());
    for (const Stroke& s : strokes) {
        SCOPED_TRACE(int(s.key));
        // Set before the log is cleared, so that only what the key itself sends is counted.
        slider->SetValue(5.0, 0);
        log.got.clear();
        EXPECT_TRUE(in.Key(s.key));
        // From 5 a page overshoots both bounds, so PageUp lands on 10 like End, and PageDown on 0
        // like Home. The wheel test measures the page itself.
        EXPECT_EQ(slider->GetValue(), s.expected);
        // An assertion that stops the test, because the two lines below index the log.
        ASSERT_EQ(log.got.size(), 2u);
        EXPECT_EQ(log.got[0], slider->GetSliderDragNotification());
        EXPECT_EQ(log.got[1], slider->GetSliderModifyNotification());
    }
    // At the bound a key changes nothing and reports nothing; a key it does not use is
    // left to others.
    log.got.clear();
    // Relies on End being the last stroke of the table: the value is already 10. The key still
    // counts as used, so it returns true although nothing moves.
    EXPECT_TRUE(in.Key(Key::End));
    EXPECT_TRUE(log.got.empty());
    EXPECT_FALSE(in.Key(Key::Space));
    // Disabled: no key reaches it.
    slider->SetSensitivity(ZELDlgDisable);
    EXPECT_FALSE(in.Key(Key::Home));
    EXPECT_EQ(slider->GetValue(), 10.0);
}

TEST_F(Keyboard, WheelStepsByItsStepAndResetsByDelete)
{
    auto* wheel = new ZELRbaWheel(root.get(), "wheel", 100, 16, 0);
    // A page is ten steps, 10 x 0.25 = 2.5, which stays inside the bound of 3, so the clamp cannot
    // hide a wrong page length.
    wheel->SetMinMaxStep(-3.0, 3.0, 0.25);
    // Different from zero and from both bounds, so a reset cannot be confused with Home, End or a
    // return to the start.
    wheel->SetResetValue(1.0);
    ZEL2DInputInjector in(wheel->GetViewer());
    const Stroke strokes[] = {{Key::Right, 0.25}, {Key::Down, -0.25}, {Key::PageUp, 2.5},
                              {Key::PageDown, -2.5}, {Key::Home, -3.0}, {Key::End, 3.0}};
    for (const Stroke& s : strokes) {
        SCOPED_TRACE(int(s.key));
        wheel->SetValue(0.0, 0);
        log.got.clear();
        EXPECT_TRUE(in.Key(s.key));
        EXPECT_DOUBLE_EQ(wheel->GetValue(), s.expected);
        ASSERT_EQ(log.got.size(), 2u);
        EXPECT_EQ(log.got[0], wheel->GetSliderDragNotification());
        EXPECT_EQ(log.got[1], wheel->GetSliderModifyNotification());
    }
    // Ten pages up stop at the bound.
    for (int i = 0; i < 10; ++i)
        in.Key(Key::PageUp);
    EXPECT_EQ(wheel->GetValue(), 3.0);
    // Delete does what the reset button does: the reset value, one modify.
    log.got.clear();
    EXPECT_TRUE(in.Key(Key::Delete));
    EXPECT_EQ(wheel->GetValue(), 1.0);
    // A reset sends no drag notification, unlike the stepping keys above.
    ASSERT_EQ(log.got.size(), 1u);
    EXPECT_EQ(log.got[0], wheel->GetSliderModifyNotification());

    // Without a reset the wheel has no use for Backspace, so the key is refused instead of
    // swallowed.
    auto* bare = new ZELRbaWheel(root.get(), "bare", 100, 16, ZELRbaWheelNoReset | ZELRbaWheelPositive);
    // A positive wheel scales by the exponential of its step, so a step of ln 2 makes each key
    // step a factor of 2.
    bare->SetMinMaxStep(0.0, 100.0, std::log(2.0));
    bare->SetValue(1.0, 0);
    ZEL2DInputInjector bareIn(bare->GetViewer());
    EXPECT_FALSE(bareIn.Key(Key::Backspace));
    // A positive wheel multiplies, as its auto-repeat does.
    EXPECT_TRUE(bareIn.Key(Key::Up));
    // One step up: 1 x 2 = 2. The tolerance allows for rounding in the logarithm and the
    // exponential.
    EXPECT_NEAR(bare->GetValue(), 2.0, 1e-12);
    EXPECT_TRUE(bareIn.Key(Key::PageDown));
    // A page is ten steps here too: 2 divided by 2 to the tenth, 2 / 1024, about 0.00195, still
    // above the lower bound of 0.
    EXPECT_NEAR(bare->GetValue(), 2.0 / 1024.0, 1e-12);
}

TEST_F(Keyboard, SpaceAndEnterClickButtons)
{
    auto* push = new ZELRbaPushButton(root.get(), "push", 24, 24, 0);
    auto* check = new ZELRbaCheckButton(root.get(), "check", 24, 24, 0);
    ZEL2DInputInjector pushIn(push->GetViewer()), checkIn(check->GetViewer());
    for (Key k : {Key::Space, Key::Enter}) {
        log.got.clear();
        EXPECT_TRUE(pushIn.Key(k));
        // A key is a whole click: exactly one activation, with no second report.
        ASSERT_EQ(log.got.size(), 1u);
        EXPECT_EQ(log.got[0], push->GetPushBActivateNotification());
    }
    EXPECT_TRUE(checkIn.Key(Key::Space));
    // The two keys act on the same button in turn, so Space puts it down and Enter brings it up
    // again.
    EXPECT_EQ(check->GetState(), ZELRbaButtonDown);
    EXPECT_TRUE(checkIn.Key(Key::Enter));
    EXPECT_EQ(check->GetState(), ZELRbaButtonUp);
    EXPECT_FALSE(checkIn.Key(Key::Right));
}

TEST_F(Keyboard, AListenerMayDestroyTheControlFromAKeyPress)
{
    auto* slider = new ZELRbaSlider(root.get(), "slider", 107, 10, 0);
    auto* push = new ZELRbaPushButton(root.get(), "push", 24, 24, 0);
    ZEL2DInputInjector sliderIn(slider->GetViewer()), pushIn(push->GetViewer());
    // Both pointers are fetched while the controls exist; asking a control for its notification
    // after the hook has deleted it would read freed memory.
    const ZELNotification* drag = slider->GetSliderDragNotification();
    const ZELNotification* activate = push->GetPushBActivateNotification();
    log.onNotify = [&](ZELNotification* n) {
        if (n == drag)
            delete slider;
        else if (n == activate)
            delete push;
    };
    // The key must report that it was used even though the slider and its viewer were destroyed
    // while it was being handled.
    EXPECT_TRUE(sliderIn.Key(Key::Right));
    EXPECT_TRUE(pushIn.Key(Key::Space));
    // One drag and one activation. The slider dies in its drag notification, so the modify that
    // normally follows is not sent.
    EXPECT_EQ(log.got.size(), 2u);
}

// Through Qt's own event path the widget whose event is being handled must outlive the
// handler: the control goes at once, its widget is hidden and goes with the event loop.
TEST_F(Keyboard, AListenerMayDestroyTheControlFromQtsOwnKeyAndMouseEvents)
{
    auto* slider = new ZELRbaSlider(root.get(), "slider", 107, 10, 0);
    auto* push = new ZELRbaPushButton(root.get(), "push", 24, 24, 0);
    const ZELNotification* drag = slider->GetSliderDragNotification();
    const ZELNotification* activate = push->GetPushBActivateNotification();
    log.onNotify = [&](ZELNotification* n) {
        if (n == drag) {
            delete slider;
            // Captured by reference, so the null tells the test body that the hook has run.
            slider = nullptr;
        } else if (n == activate) {
            delete push;
            push = nullptr;
        }
    };
    // A QPointer turns null by itself when its widget is destroyed, which makes the moment of
    // deletion visible to the checks below.
    const QPointer<QWidget> sliderView = Focus(slider->GetViewer());
    PressKey(sliderView, Qt::Key_Right);
    EXPECT_EQ(slider, nullptr);
    ASSERT_FALSE(sliderView.isNull()) << "deleted inside its own key event";
    EXPECT_TRUE(sliderView->isHidden());

    // Taken before the click, because the push button can no longer be asked for its viewer
    // afterwards.
    const QPointer<QWidget> pushView = push->GetViewer()->GetView();
    const QPointF at(12, 12);
    QMouseEvent press(QEvent::MouseButtonPress, at, pushView->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(pushView, &press);
    // Qt's button state is the one after the event, so the release carries the left button as its
    // cause but no button as held. The activation, and with it the deletion, comes here and not at
    // the press.
    QMouseEvent release(QEvent::MouseButtonRelease, at, pushView->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(pushView, &release);
    EXPECT_EQ(push, nullptr);
    ASSERT_FALSE(pushView.isNull()) << "deleted inside its own mouse event";

    // The event loop's next pass deletes both widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The widgets were only scheduled for deletion, so they go when the deferred deletes are
    // delivered, outside their own event handlers.
    EXPECT_TRUE(sliderView.isNull());
    EXPECT_TRUE(pushView.isNull());
    EXPECT_EQ(log.got.size(), 2u);
}

TEST_F(Keyboard, QtKeysTabAndTheMouseWheelReachTheFocusedControl)
{
    auto* slider = new ZELRbaSlider(root.get(), "slider", 107, 10, 0);
    slider->SetMinMaxStep(0.0, 10.0, 1.0);
    auto* wheel = new ZELRbaWheel(root.get(), "wheel", 100, 16, 0);
    QWidget* view = Focus(slider->GetViewer());
    ASSERT_TRUE(view->hasFocus());
    // StrongFocus accepts the focus from Tab and from a click but not from the mouse wheel, so
    // scrolling over a control does not select it.
    EXPECT_EQ(view->focusPolicy(), Qt::StrongFocus);

    PressKey(view, Qt::Key_End);
    EXPECT_EQ(slider->GetValue(), 10.0);
    PressKey(view, Qt::Key_PageDown);
    // From 10 a page of ten steps of 1 covers the whole range and lands on 0.
    EXPECT_EQ(slider->GetValue(), 0.0);

    // Two notches away from the user: two steps up (the wheel does not zoom here).
    const QPointF at(20, 5);
    // Qt counts 120 units of angle to a notch, so 240 is two notches, and the slider goes from 0
    // to 2.
    QWheelEvent notches(at, view->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &notches);
    EXPECT_EQ(slider->GetValue(), 2.0);

    // Tab moves the focus on to the wheel, which answers the keys in turn.
    PressKey(view, Qt::Key_Tab);
    EXPECT_FALSE(view->hasFocus());
    // The wheel was created right after the slider, so it is next in the tab order.
    EXPECT_TRUE(wheel->GetViewer()->HasKeyboardFocus());
    PressKey(wheel->GetViewer()->GetView(), Qt::Key_Right);
    EXPECT_DOUBLE_EQ(wheel->GetValue(), 1.0);
    EXPECT_EQ(slider->GetValue(), 2.0);

    // Not focused: the wheel turns nothing.
    ZEL2DInputInjector in(slider->GetViewer());
    // The injector speaks to the slider's viewer directly, whoever has the focus, so ignoring the
    // turn is the control's side's own decision.
    in.Wheel(20, 5, 1.0);
    EXPECT_EQ(slider->GetValue(), 2.0);
}

TEST_F(Keyboard, TheFocusRingIsOnScreenOnlyAndOffTheControlsPicture)
{
    auto* push = new ZELRbaPushButton(root.get(), "push", 24, 24, 0);
    const QImage before = push->GetViewer()->RenderToImage();
    QWidget* view = Focus(push->GetViewer());
    ASSERT_TRUE(view->hasFocus());
    // The focus must not leak into the rendered picture: it is the same with and without it.
    EXPECT_EQ(push->GetViewer()->RenderToImage(), before);
    // On screen the ring is drawn over the picture.
    const QImage shown = view->grab().toImage().convertToFormat(before.format());
    EXPECT_NE(shown, before);
    view->clearFocus();
    // With the focus gone the screen matches the render exactly, so the ring was the only
    // difference.
    EXPECT_EQ(view->grab().toImage().convertToFormat(before.format()), before);
}

TEST_F(Keyboard, AssistiveTechnologySeesRoleNameValueAndState)
{
    // Static, so the observer can reach it without a capture. It therefore outlives the test and
    // is cleared at the start for a repeated run.
    static std::vector<QAccessible::Event> events;
    events.clear();
    ZEL2DObserveAnnouncements([](const QAccessibleEvent& e) { events.push_back(e.type()); });

    auto* group = new ZELDlgFrame(root.get(), "group", 0);
    // The slider has no label of its own, so the title of the group around it becomes its
    // accessible name.
    group->SetTitle("Opacity");
    auto* slider = new ZELRbaSlider(group, "slider", 107, 10, 0);
    slider->SetMinMaxStep(0.0, 10.0, 0.5);
    slider->SetValue(2.0, 0);
    auto* wheel = new ZELRbaWheel(root.get(), "angle", 100, 16, 0);
    auto* push = new ZELRbaPushButton(root.get(), "push", 24, 24, 0);
    push->SetLabel("Apply");
    auto* check = new ZELRbaCheckButton(root.get(), "check", 24, 24, 0);
    check->SetLabel("Lock");

    // Qt keeps and owns the interface it returns, so the test must not delete it. It stays usable
    // as long as the widget lives.
    QAccessibleInterface* s = QAccessible::queryAccessibleInterface(slider->GetViewer()->GetView());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->role(), QAccessible::Slider);
    EXPECT_EQ(s->text(QAccessible::Name), "Opacity");
    EXPECT_EQ(s->text(QAccessible::Value), "2");
    ASSERT_NE(s->valueInterface(), nullptr);
    EXPECT_EQ(s->valueInterface()->minimumValue().toDouble(), 0.0);
    EXPECT_EQ(s->valueInterface()->maximumValue().toDouble(), 10.0);
    EXPECT_EQ(s->valueInterface()->minimumStepSize().toDouble(), 0.5);
    EXPECT_TRUE(s->state().focusable);

    QAccessibleInterface* w = QAccessible::queryAccessibleInterface(wheel->GetViewer()->GetView());
    EXPECT_EQ(w->role(), QAccessible::Dial);
    EXPECT_NE(w->text(QAccessible::Name), "angle") << "never the object name";
    QAccessibleInterface* p = QAccessible::queryAccessibleInterface(push->GetViewer()->GetView());
    EXPECT_EQ(p->role(), QAccessible::Button);
    EXPECT_EQ(p->text(QAccessible::Name), "Apply");
    EXPECT_EQ(p->valueInterface(), nullptr);
    QAccessibleInterface* c = QAccessible::queryAccessibleInterface(check->GetViewer()->GetView());
    EXPECT_EQ(c->role(), QAccessible::CheckBox);
    EXPECT_TRUE(c->state().checkable);
    EXPECT_FALSE(c->state().checked);

    // Changes are announced and read back.
    ZEL2DInputInjector(slider->GetViewer()).Key(Key::Right);
    // One step of 0.5 from 2.0, read through the interface obtained earlier: it reports the live
    // value, not a copy.
    EXPECT_EQ(s->valueInterface()->currentValue().toDouble(), 2.5);
    EXPECT_NE(std::find(events.begin(), events.end(), QAccessible::ValueChanged), events.end());
    ZEL2DInputInjector(check->GetViewer()).Key(Key::Space);
    EXPECT_TRUE(c->state().checked);
    EXPECT_NE(std::find(events.begin(), events.end(), QAccessible::StateChanged), events.end());
    check->SetSensitivity(ZELDlgDisable);
    EXPECT_TRUE(c->state().disabled);
    Focus(push->GetViewer());
    EXPECT_TRUE(p->state().focused);

    // The interface outlives no control: Qt drops it with the widget.
    const QAccessible::Id id = QAccessible::uniqueId(s);
    delete slider;
    ZELDialog::FlushDelayedDestructions();
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);

    // Removes the observer, so that later tests do not add to this list.
    ZEL2DObserveAnnouncements(nullptr);
}

// A screen reader acts on a drawn control through its actions, which are its keys: the
// same notifications as the key, and no action while the control takes no input. A label
// that says nothing ("...") gives way to the control's tip.
TEST_F(Keyboard, AssistiveTechnologyActsThroughTheControlsKeys)
{
    auto* slider = new ZELRbaSlider(root.get(), "slider", 107, 10, 0);
    slider->SetMinMaxStep(0.0, 10.0, 0.5);
    slider->SetValue(2.0, 0);
    auto* wheel = new ZELRbaWheel(root.get(), "angle", 100, 16, 0);
    auto* push = new ZELRbaPushButton(root.get(), "push", 24, 24, 0);
    push->SetLabel("...");
    push->SetShortHelp("Choose a picture");
    auto* check = new ZELRbaCheckButton(root.get(), "check", 24, 24, 0);
    check->SetLabel("Lock");

    auto actions = [](ZEL2DViewer* viewer) {
        return QAccessible::queryAccessibleInterface(viewer->GetView())->actionInterface();
    };
    const QString increase = QAccessibleActionInterface::increaseAction();
    const QString decrease = QAccessibleActionInterface::decreaseAction();
    const QString press = QAccessibleActionInterface::pressAction();
    const QString toggle = QAccessibleActionInterface::toggleAction();

    EXPECT_EQ(QAccessible::queryAccessibleInterface(push->GetViewer()->GetView())->text(QAccessible::Name),
              "Choose a picture");
    // The rows run in order and build on each other: the slider goes from 2.0 to 2.5 and back, the
    // wheel leaves 0 and returns to it. Each check captures by reference and reads the control
    // after the action.
    struct Row
    {
        ZEL2DViewer* viewer;
        QString action;
        std::function<bool()> acted;
    } rows[] = {
        {slider->GetViewer(), increase, [&] { return slider->GetValue() == 2.5; }},
        {slider->GetViewer(), decrease, [&] { return slider->GetValue() == 2.0; }},
        {wheel->GetViewer(), increase, [&] { return wheel->GetValue() > 0.0; }},
        {wheel->GetViewer(), decrease, [&] { return wheel->GetValue() == 0.0; }},
        {push->GetViewer(), press, [&] { return !log.got.empty(); }},
        {check->GetViewer(), toggle, [&] { return check->GetState() == ZELRbaButtonDown; }},
    };
    for (const Row& row : rows) {
        log.got.clear();
        QAccessibleActionInterface* a = actions(row.viewer);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->actionNames().contains(row.action)) << row.action.toStdString();
        a->doAction(row.action);
        EXPECT_TRUE(row.acted()) << row.action.toStdString();
        EXPECT_FALSE(log.got.empty()) << row.action.toStdString() << " sent nothing";
    }
    EXPECT_FALSE(actions(push->GetViewer())->actionNames().contains(toggle)) << "a push button toggles nothing";

    // Disabled: no action offered, none taken.
    root->SetSensitivity(ZELDlgDisable);
    log.got.clear();
    for (const Row& row : rows) {
        EXPECT_FALSE(actions(row.viewer)->actionNames().contains(row.action)) << row.action.toStdString();
        // Called although the action is not offered, because assistive technology may hold an
        // outdated list; the log must stay empty all the same.
        actions(row.viewer)->doAction(row.action);
    }
    EXPECT_TRUE(log.got.empty());
}

