// The widget tree: ownership, the command path, lookups, flags and dimensions reaching
// the Qt view, and events delivered to handlers by name.
#include "WidgetsTestSupport.h"
#include "ZELDlgFrame.h"
#include "ZELVidCtlButton.h"
#include "ZELVidCtlDoubleSpinBox.h"
#include "ZELVidCtlSlider.h"
#include "ZELVidGPLabel.h"
#include "ZELVidLayGrid.h"
#include "ZELVidMethodHandler.h"
#include "ZELVidWidgetTestSupport.h"

#include <QGridLayout>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// The names of destroyed Probes in the order they went. The list is shared by all tests in the
// process, so a test that reads it clears it first.
std::vector<std::string>& Destroyed()
{
    static std::vector<std::string> names;
    return names;
}

// A plain widget that says when it goes.
class Probe : public ZELVidWidget
{
public:
    Probe(ZELCommand* parent, const ZELString& name) : ZELVidWidget(parent, name) {}
    int calls = 0;
    void OnEvent(ZELBaseUnknown*, ZELSYPEventArgs*) { ++calls; }
    // Fires any event name on demand, as a program change unless told otherwise, so the event
    // tests need no real control.
    void Fire(const char* event, ZELVidChangeOrigin origin = ZELVidChangeOrigin::Program) { FireEvent(event, origin); }

protected:
    // Protected, so a Probe goes through Release() or Destroy() and not through a plain delete.
    // The name is still readable here because the base class is destroyed after this body.
    ~Probe() override { Destroyed().push_back(GetName().str()); }
};

// A handler that says when it goes.
class CountingHandler : public ZELSYPEventHandler
{
public:
    explicit CountingHandler(bool* gone) : _gone(gone) {}
    void Invoke(ZELBaseUnknown*, ZELBaseUnknown*) override { ++calls; }
    int calls = 0;

protected:
    ~CountingHandler() override { *_gone = true; }

private:
    // Not owned. The destructor writes through it, so the flag must outlive the handler.
    bool* _gone;
};

ZELMathPoint2Df Size(float w, float h)
{
    return ZELMathPoint2Df(w, h);
}

TEST(VidWidgetTree, ChildrenBelongToTheTreeAndGoLastMadeFirst)
{
    Destroyed().clear();
    Panel panel;
    auto* root = new Probe(&panel, "root");
    auto* a = new Probe(root, "a");
    auto* b = new Probe(root, "b");
    auto* c = new Probe(b, "c");

    EXPECT_EQ(root->GetFather(), &panel);
    // The panel is the father on the command path, but it is not a widget, so there is no parent
    // widget.
    EXPECT_EQ(root->GetParentWidget(), nullptr);
    EXPECT_EQ(b->GetFather(), root);
    EXPECT_EQ(c->GetParentWidget(), b);
    EXPECT_EQ(root->GetChildren(), (std::vector<ZELVidWidget*>{a, b}));
    // The children's views live in the parent's.
    EXPECT_EQ(c->GetView()->parentWidget(), b->GetView());

    // Each destructor body speaks before the children go; b (made last) goes before a.
    root->Release();
    // "c" comes before "a" because b's whole subtree goes before the turn passes to a.
    EXPECT_EQ(Destroyed(), (std::vector<std::string>{"root", "b", "c", "a"}));
}

TEST(VidWidgetTree, FindsWidgetsByNameByPathAndByClass)
{
    auto* root = new ZELVidLayGrid(nullptr, "root");
    auto* row = new ZELVidLayGrid(root, "Row");
    // Two widgets share the name "Value", one below Row and one directly below the root, so each
    // kind of lookup has a different right answer.
    auto* slider = ZELVidCtlSlider::CreateSlider(row, "Value");
    auto* label = new ZELVidGPLabel(root, "Value");

    // Depth-first: the slider, made first and deeper, is found before the label.
    EXPECT_EQ(root->FindChild("Value"), slider);
    // The typed search passes over a matching name of the wrong class and goes on. A base class is
    // enough for a match, as the abstract slider shows, and no match at all gives null.
    EXPECT_EQ(root->FindChild<ZELVidGPLabel>("Value"), label);
    EXPECT_EQ(root->FindChild<ZELVidCtlAbstractSlider>("Value"), slider);
    EXPECT_EQ(root->FindChild<ZELVidCtlButton>("Value"), nullptr);
    EXPECT_EQ(root->FindChild("Nothing"), nullptr);

    EXPECT_EQ(root->FindByPath("Row/Value"), slider);
    // Empty parts from leading, doubled or trailing slashes are skipped, and a path with no parts
    // at all means the widget itself.
    EXPECT_EQ(root->FindByPath("/Row//Value/"), slider);
    EXPECT_EQ(root->FindByPath("Value"), label); // a path looks at children only
    EXPECT_EQ(root->FindByPath(""), root);
    EXPECT_EQ(root->FindByPath("Row/Missing"), nullptr);
    root->Release();
}

TEST(VidWidgetTree, AChildHeldElsewhereOutlivesItsParentAndKeepsWorking)
{
    Destroyed().clear();
    auto* root = new Probe(nullptr, "root");
    auto* slider = ZELVidCtlSlider::CreateSlider(root, "slider");
    // This second reference is what keeps the slider alive once the root lets go of its own. It is
    // paired with the Release() at the end.
    slider->AddRef();
    EventLog log(slider, ZELVidCtlAbstractSlider::ValueChanged());

    root->Release();
    // Only Probes are listed, so the slider would not appear here in either case; the checks below
    // show that it lives on.
    ASSERT_EQ(Destroyed(), (std::vector<std::string>{"root"}));
    EXPECT_EQ(slider->GetParentWidget(), nullptr);
    EXPECT_EQ(slider->GetFather(), nullptr);
    EXPECT_EQ(slider->GetView(), nullptr); // it went with the parent's view

    // There is no view any more, so the value and the event have to come from the widget itself.
    // The handler connected before the parent went still hears it.
    slider->SetValue(7);
    EXPECT_EQ(slider->GetValue(), 7);
    EXPECT_EQ(log.program, 1);
    slider->Release();
}

TEST(VidWidgetTree, DestroyTakesAChildOutOfItsParent)
{
    Destroyed().clear();
    auto* root = new ZELVidLayGrid(nullptr, "root");
    auto* a = new Probe(root, "a");
    auto* b = new Probe(root, "b");
    // Only a is given a cell, so the layout holds one item although the grid has two children.
    ASSERT_EQ(root->SetConstraints(a, ZELVidLayGridConstraints(0, 0)), S_OK);
    QGridLayout* grid = root->GetGridLayout();
    ASSERT_EQ(grid->count(), 1);

    a->Destroy();
    EXPECT_EQ(Destroyed(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(root->GetChildren(), (std::vector<ZELVidWidget*>{b}));
    // The layout item has to go along with the child, or the grid would keep a place for a widget
    // that is gone.
    EXPECT_EQ(grid->count(), 0);
    root->Release();
}

TEST(VidWidgetTree, ClassNamesAndTheResourceChain)
{
    // With no parent, the test holds the only reference and has to release it.
    auto* slider = ZELVidCtlSlider::CreateSlider(nullptr, "s");
    EXPECT_STREQ(slider->IsA(), "ZELVidCtlSlider");
    EXPECT_TRUE(slider->IsAKindOf("ZELVidCtlAbstractSlider"));
    EXPECT_TRUE(slider->IsAKindOf("ZELVidWidget"));
    EXPECT_FALSE(slider->IsAKindOf("ZELVidLayGrid"));
    EXPECT_FALSE(slider->IsAKindOf(nullptr));

    // The chain runs from the class itself to the base, and the level after the last gives null.
    // EXPECT_STREQ takes two null pointers as equal, so the loop can cover that level too.
    const char* expected[] = {"ZELVidCtlSlider", "ZELVidCtlAbstractSlider", "ZELVidCtl", "ZELVidWidget", nullptr};
    for (int level = 0; level < 5; ++level)
        EXPECT_STREQ(slider->GetResourceFilename(level), expected[level]) << "level " << level;
    slider->Release();
}

TEST(VidWidgetTree, ACreationMarkedToFailGivesNullOnce)
{
    // The mark goes by name and is used up by the first creation, so a second slider of the same
    // name is made as usual.
    ZELVidWidgetTestSupport::FailNextCreation("SliderWidget");
    EXPECT_EQ(ZELVidCtlSlider::CreateSlider(nullptr, "SliderWidget"), nullptr);
    ZELVidCtlSlider* second = ZELVidCtlSlider::CreateSlider(nullptr, "SliderWidget");
    ASSERT_NE(second, nullptr);
    second->Release();
}

TEST(VidWidgetTree, ARootMadeForADialogSitsInTheDialogsContainer)
{
    ZELDlgFrame frame(nullptr, "frame");
    auto* grid = new ZELVidLayGrid(&frame, "grid");
    EXPECT_EQ(grid->GetFather(), &frame);
    EXPECT_EQ(grid->GetView()->parentWidget(), frame.GetChildContainer());
    // Released before the scope ends, while the frame on the stack that is its father still
    // exists.
    grid->Release();
}

TEST(VidWidgetTree, AViewDestroyedWithItsDialogLeavesTheWidgetWorking)
{
    auto* frame = new ZELDlgFrame(nullptr, "frame");
    auto* slider = ZELVidCtlSlider::CreateSlider(frame, "slider");
    delete frame; // Qt takes the view with the frame's
    EXPECT_EQ(slider->GetView(), nullptr);
    // Each of these setters has to work without a view: the widget keeps the state, and 4 lies
    // within the new range of 0 to 10.
    slider->SetRange(0, 10);
    slider->SetValue(4);
    slider->SetVisibleFlag(0);
    EXPECT_EQ(slider->GetValue(), 4);

    // A child made later under the viewless widget gets no view either, rather than a
    // stray window of its own.
    auto* frame2 = new ZELDlgFrame(nullptr, "frame2");
    auto* inner = new ZELVidLayGrid(frame2, "inner");
    delete frame2;
    auto* late = ZELVidCtlSlider::CreateSlider(inner, "late");
    EXPECT_EQ(late->GetView(), nullptr);
    EXPECT_EQ(late->GetParentWidget(), inner);
    late->SetVisibleFlag(1);
    // Takes late with it. The parent link holds although neither widget has a view.
    inner->Release();
    slider->Release();
}

// Found by rba-monkey (seeds 1 and 7): a panel that rebuilds itself when a widget of it
// changes deletes the dialog that holds the widget, and Qt takes the widget's view with
// the dialog's while the user's drag, typing or steps are still being delivered to it.
TEST(VidWidgetTree, ADialogDeletedByAListenerEndsTheUsersInputOnItsWidget)
{
    using Act = std::function<void(ZELVidWidget*)>;
    // The casts are unchecked, so each action relies on the loop below making the matching widget:
    // a slider for "drag", a double spin box for the others. A new entry must keep to that.
    const std::vector<std::pair<const char*, Act>> acts = {
        {"drag", [](ZELVidWidget* w) { static_cast<ZELVidCtlSlider*>(w)->SimulateUserDrag(60); }},
        {"typing", [](ZELVidWidget* w) { static_cast<ZELVidCtlDoubleSpinBox*>(w)->SimulateUserTyping("42"); }},
        {"steps", [](ZELVidWidget* w) { static_cast<ZELVidCtlDoubleSpinBox*>(w)->SimulateUserStep(3); }},
    };
    for (const auto& [what, act] : acts) {
        auto* frame = new ZELDlgFrame(nullptr, "frame");
        // The cast gives both branches a common type; the two control pointers do not convert to
        // each other.
        ZELVidWidget* widget = std::string(what) == "drag"
                                   ? static_cast<ZELVidWidget*>(ZELVidCtlSlider::CreateSlider(frame, "slider"))
                                   : ZELVidCtlDoubleSpinBox::CreateSpinBox(frame, "box");
        LayOut(frame->GetView(), QSize(320, 40));
        // The frame is captured by reference, so the null is visible to the check after the
        // action. A second event would then delete a null pointer, which does nothing.
        widget->Connect("ValueChanged", [&frame](ZELVidWidget*, ZELVidEventArgs*) {
            delete frame;
            frame = nullptr;
        });
        act(widget);
        EXPECT_EQ(frame, nullptr) << what;
        // The views went to the event loop, which deletes them once the action is over.
        FlushDeferredDeletes();
        EXPECT_EQ(widget->GetView(), nullptr) << what;
        // The test holds its own reference, so the widget outlives both the dialog and its view.
        widget->Release();
        // Already null when the listener ran. This frees the frame only if the event never came.
        delete frame;
    }
}

// ---- Flags and dimensions ----

TEST(VidWidgetFlags, VisibleAndEnableFlagsReachTheView)
{
    auto* root = new ZELVidWidget(nullptr, "root");
    auto* child = new ZELVidWidget(root, "child");
    auto* grandChild = ZELVidCtlSlider::CreateSlider(child, "slider");
    QWidget* view = grandChild->GetView();

    child->SetEnableFlag(0);
    // Disabling the parent leaves the child's own flag at 1. The effective state needs the flags
    // of the widget and its ancestors to be on, and that is what the view shows.
    EXPECT_EQ(grandChild->GetEnableFlag(), 1); // its own flag
    EXPECT_FALSE(grandChild->IsEffectivelyEnabled());
    EXPECT_FALSE(view->isEnabled());
    child->SetEnableFlag(1);
    EXPECT_TRUE(view->isEnabled());

    grandChild->SetEnableFlag(0);
    EXPECT_FALSE(view->isEnabled());
    EXPECT_FALSE(grandChild->IsEffectivelyEnabled());
    grandChild->SetEnableFlag(7); // any non-zero flag enables
    // A non-zero flag is stored as 1, so 7 does not come back as 7.
    EXPECT_EQ(grandChild->GetEnableFlag(), 1);
    EXPECT_TRUE(view->isEnabled());

    grandChild->SetVisibleFlag(0);
    EXPECT_TRUE(view->isHidden());
    EXPECT_FALSE(grandChild->IsShown());
    grandChild->SetVisibleFlag(1);
    EXPECT_FALSE(view->isHidden());
    child->SetVisibleFlag(0);
    EXPECT_FALSE(grandChild->IsShown());
    // The root is never shown in this test, so isVisible() would be false whatever the flags say.
    // Asking relative to the root's view tests the flags alone.
    EXPECT_FALSE(view->isVisibleTo(root->GetView()));
    root->Release();
}

TEST(VidWidgetFlags, ConstructionNeverShowsAWindow)
{
    auto* root = new ZELVidWidget(nullptr, "root");
    EXPECT_FALSE(root->GetView()->isVisible());
    // A root made without a parent is a window of its own, so only this explicit call may bring it
    // onto the screen.
    root->SetVisibleFlag(1);
    EXPECT_TRUE(root->GetView()->isVisible());
    root->SetVisibleFlag(0);
    EXPECT_FALSE(root->GetView()->isVisible());
    root->Release();
}

// Three 40 x 20 cells in a row; the middle one hidden with and without its room.
int ThirdCellXWithMiddleHidden(unsigned char keepRoom, bool hide)
{
    auto* grid = new ZELVidLayGrid(nullptr, "grid");
    // Without spacing the cells start at 0, 40 and 80, which gives the caller a number to check.
    grid->SetCellSpacing(0);
    ZELVidWidget* cells[3];
    for (int i = 0; i < 3; ++i) {
        cells[i] = new ZELVidWidget(grid, ZELString(std::string("cell") + char('0' + i)));
        cells[i]->SetRequestedDimension(Size(40, 20));
        // The minimum equals the requested size, so the layout cannot squeeze a cell to make
        // things fit.
        cells[i]->SetMinimumDimension(Size(40, 20));
        grid->SetConstraints(cells[i], ZELVidLayGridConstraints(i, 0));
    }
    cells[1]->SetLayoutWhenUnvisibleFlag(keepRoom);
    if (hide)
        cells[1]->SetVisibleFlag(0);
    // 120 pixels are exactly three cells of 40, so there is no spare width while all three take
    // part. The position may be read only after this layout pass.
    LayOut(grid->GetView(), QSize(120, 20));
    const int x = cells[2]->GetView()->geometry().x();
    grid->Release();
    return x;
}

TEST(VidWidgetFlags, AHiddenWidgetKeepsItsRoomOnlyWhenAsked)
{
    const int shown = ThirdCellXWithMiddleHidden(1, false);
    EXPECT_EQ(shown, 80);
    EXPECT_EQ(ThirdCellXWithMiddleHidden(1, true), shown);
    // How the freed 40 pixels are shared is up to the layout, so the check asks only that the
    // third cell moved left.
    EXPECT_LT(ThirdCellXWithMiddleHidden(0, true), shown);
}

TEST(VidWidgetFlags, DimensionsBecomeTheViewsHintsAndMinimum)
{
    auto* w = new ZELVidWidget(nullptr, "w");
    QWidget* view = w->GetView();
    // Kept from before any dimension is set, to prove later that an unset size gives this hint
    // back.
    const QSize ownHint = view->sizeHint();

    w->SetRequestedDimension(Size(80, 5));
    EXPECT_EQ(view->sizeHint(), QSize(80, 5));
    w->SetRequestedMinimumDimension(Size(60.2f, 5));
    EXPECT_EQ(view->minimumSizeHint(), QSize(61, 5)); // a part of a pixel is a pixel
    // This one becomes the view's hard minimum, whereas the requested minimum above only changed
    // the hint.
    w->SetMinimumDimension(Size(10, 20));
    EXPECT_EQ(view->minimumSize(), QSize(10, 20));

    // Nonsense reads as "not set".
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN and a negative number both turn into 0, and 0 means that the view's own hint counts
    // again.
    w->SetRequestedDimension(Size(nan, -3));
    EXPECT_EQ(w->GetRequestedDimension(), Size(0, 0));
    EXPECT_EQ(view->sizeHint(), ownHint);
    // Infinity has no int value, so it must be brought within Qt's largest widget size before it
    // reaches the view; -1 becomes 0.
    w->SetMinimumDimension(Size(std::numeric_limits<float>::infinity(), -1));
    EXPECT_LE(view->minimumSize().width(), QWIDGETSIZE_MAX);
    EXPECT_EQ(view->minimumSize().height(), 0);
    w->Release();
}

// ---- Events ----

TEST(VidWidgetEvents, HandlersRunInOrderWithTheSenderAndTheOrigin)
{
    auto* w = new Probe(nullptr, "w");
    std::vector<std::string> seen;
    w->Connect("Changed", [&](ZELVidWidget* sender, ZELVidEventArgs* args) {
        EXPECT_EQ(sender, w);
        seen.push_back(std::string("first ") + args->GetEventName() + (args->IsUserChange() ? " user" : " program"));
    });
    w->Connect("Changed", [&](ZELVidWidget*, ZELVidEventArgs*) { seen.push_back("second"); });
    w->Connect("Other", [&](ZELVidWidget*, ZELVidEventArgs*) { seen.push_back("other"); });
    // The flag filters by origin: this handler sits out the program change, so the first firing
    // adds two entries and the second adds three.
    w->Connect("Changed", [&](ZELVidWidget*, ZELVidEventArgs*) { seen.push_back("user only"); },
               ZELVidHandlerUserChangesOnly);

    w->Fire("Changed");
    w->Fire("Changed", ZELVidChangeOrigin::User);
    EXPECT_EQ(seen, (std::vector<std::string>{"first Changed program", "second", "first Changed user", "second",
                                              "user only"}));
    // The filtered handler counts as well; the one for "Other" does not.
    EXPECT_EQ(w->GetHandlerCount("Changed"), 3);
    w->Release();
}

TEST(VidWidgetEvents, BadSubscriptionsAreRefused)
{
    auto* w = new Probe(nullptr, "w");
    bool gone = false;
    auto* h = new CountingHandler(&gone);
    EXPECT_EQ(w->AddHandler(nullptr, h, 0), E_INVALIDARG);
    EXPECT_EQ(w->AddHandler("", h, 0), E_INVALIDARG);
    EXPECT_EQ(w->AddHandler("E", nullptr, 0), E_INVALIDARG);
    EXPECT_EQ(w->Connect("E", nullptr), nullptr);
    EXPECT_EQ(w->GetHandlerCount("E"), 0);
    // If a refused AddHandler had kept a reference, this release would not be the last one and the
    // flag would stay false.
    h->Release();
    EXPECT_TRUE(gone);
    w->Release();
}

TEST(VidWidgetEvents, ThePublisherKeepsItsHandlersUntilRemovedOrGone)
{
    auto* w = new Probe(nullptr, "w");
    bool gone = false;
    auto* h = new CountingHandler(&gone);
    ASSERT_EQ(w->AddHandler("E", h, 0), S_OK);
    ASSERT_EQ(w->AddHandler("F", h, 0), S_OK);
    // From here on, the two subscriptions alone keep the handler alive, so h may be used only as
    // long as one of them stands.
    h->Release(); // the subscriber drops its own reference, as usual
    w->Fire("E");
    EXPECT_EQ(h->calls, 1);

    // Returns how many subscriptions were removed. Only the one for E goes, so the count of calls
    // can still be read below.
    EXPECT_EQ(w->RemoveHandler("E", h), 1);
    EXPECT_FALSE(gone); // still subscribed to F
    w->Fire("E");
    EXPECT_EQ(h->calls, 1);
    // Drops the remaining subscription to F, and with it the last reference to the handler.
    w->Release();
    EXPECT_TRUE(gone);
}

TEST(VidWidgetEvents, AHandlerWhoseWidgetWasDestroyedCallsNothing)
{
    auto* slider = ZELVidCtlSlider::CreateSlider(nullptr, "slider");
    auto* target = new Probe(nullptr, "target");
    // The handler does not keep its target alive. The test holds on to its own reference so that
    // it can ask about the target after the release below.
    auto* handler = ZELVidMethodHandler<Probe>::Create(target, &Probe::OnEvent);
    ASSERT_EQ(slider->AddHandler(ZELVidCtlAbstractSlider::ValueChanged(), handler, 0), S_OK);

    slider->SetValue(1);
    EXPECT_EQ(target->calls, 1);
    EXPECT_TRUE(handler->IsTargetAlive());

    target->Release();
    EXPECT_FALSE(handler->IsTargetAlive());
    // The handler is still subscribed and is invoked, but has to notice that its target has gone.
    slider->SetValue(2); // must not reach the dead target (ASan would tell)
    handler->Release();
    slider->Release();

    EXPECT_EQ(ZELVidMethodHandler<Probe>::Create(nullptr, &Probe::OnEvent), nullptr);
}

TEST(VidWidgetEvents, AHandlerMayReleaseTheLastReferenceToTheSender)
{
    auto* w = new Probe(nullptr, "w");
    int after = 0;
    // Gives up the only reference in the middle of the firing. The firing has to hold the sender
    // itself until the second handler has run, and so the test does not release w at its end.
    w->Connect("E", [&](ZELVidWidget* sender, ZELVidEventArgs*) { sender->Release(); });
    w->Connect("E", [&](ZELVidWidget*, ZELVidEventArgs*) { ++after; });
    // Cleared before the firing, because the widget goes during that call.
    Destroyed().clear();
    w->Fire("E");
    // The firing finished (both handlers ran) before the widget went.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(Destroyed(), (std::vector<std::string>{"w"}));
}

TEST(VidWidgetEvents, NestedFiringsGetArgumentsOfTheirOwn)
{
    auto* w = new Probe(nullptr, "w");
    std::vector<std::string> names;
    w->Connect("Outer", [&](ZELVidWidget*, ZELVidEventArgs* args) {
        // Holds the arguments across a nested firing with another name and origin. They must not
        // be reused for the inner event, or the two checks after it would see "Inner" and a user
        // change.
        args->AddRef();
        w->Fire("Inner", ZELVidChangeOrigin::User);
        names.push_back(args->GetEventName()); // still the outer event's
        EXPECT_FALSE(args->IsUserChange());
        args->Release();
    });
    w->Connect("Inner", [&](ZELVidWidget*, ZELVidEventArgs* args) { names.push_back(args->GetEventName()); });
    w->Fire("Outer");
    // "Inner" comes first because the outer handler records its name only after the nested firing
    // has returned.
    EXPECT_EQ(names, (std::vector<std::string>{"Inner", "Outer"}));
    w->Release();
}

TEST(VidWidgetEvents, CoreSubscribersByEventNameHearTheSameEvents)
{
    auto* slider = ZELVidCtlSlider::CreateSlider(nullptr, "slider");
    ZELEventSubscriber listener;
    int heard = 0;
    // A second way to listen, beside Connect() and AddHandler(): the core callback gets the event
    // arguments as its notification, which the class check confirms.
    listener.AddCallback(slider, ZELVidCtlAbstractSlider::ValueChanged(),
                         [&](ZELCallbackEvent, void*, ZELNotification* n, void*, ZELCallback) {
                             EXPECT_TRUE(n->IsAKindOf("ZELSYPEventArgs"));
                             ++heard;
                         });
    slider->SetValue(3);
    EXPECT_EQ(heard, 1);
    // The listener is still subscribed when the slider goes; it is destroyed only at the end of
    // the scope.
    slider->Release();
}

} // namespace
