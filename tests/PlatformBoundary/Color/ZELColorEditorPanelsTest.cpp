// The colour manager and the two colour editor panels: what a user's pick publishes, what
// the buttons send, and the colours read back.
#include "DialogTestSupport.h"

#include "ZELColorEditorNotification.h"
#include "ZELColorEditorPanel.h"
#include "ZELColorManager.h"
#include "ZELDialog.h"
#include "ZELTraceTestSink.h"
#include "ZELVisColorEditorPanel.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QPointer>

#include <limits>

namespace {

// Counts the events of one name that a publisher raises.
class EventCounter : public ZELEventSubscriber
{
public:
    // The callback captures this and raises count before it runs onEvent, so an event still counts
    // when the handler ends the subscription or destroys the publisher.
    void Listen(ZELEventSubscriber* publisher, const char* event)
    {
        AddCallback(publisher, event, [this](ZELCallbackEvent, void* p, ZELNotification* n, void*, ZELCallback) {
            ++count;
            lastPublisher = p;
            lastNotification = n;
            if (onEvent)
                onEvent();
        });
    }
    int count = 0;
    void* lastPublisher = nullptr;
    ZELNotification* lastNotification = nullptr;
    // Runs last in the callback; left empty, the counter only counts.
    std::function<void()> onEvent;
};

class ColorPanelTest : public DialogTest
{
protected:
    // The manager is shared between tests, so each starts from white; otherwise a colour left by
    // an earlier test could turn a pick into no change. The member initialiser below has already
    // run when this body does.
    ColorPanelTest() { manager->SetCurrentColor(1, 1, 1); }
    ZELColorManager* manager = ZELColorManager::GetColorManager();
};

} // namespace

TEST_F(ColorPanelTest, ManagerSettersAreSilentAndChooseColorPublishesChanges)
{
    EventCounter events;
    events.Listen(manager, ZELColorManager::NEW_COLOR_CHANGED());
    EXPECT_EQ(manager->SetInitialColor(0.2f, 0.3f, 0.4f), S_OK);
    EXPECT_EQ(manager->SetCurrentColor(0.2f, 0.3f, 0.4f), S_OK);
    EXPECT_EQ(events.count, 0);

    EXPECT_EQ(manager->ChooseColor(0.2f, 0.3f, 0.4f), S_FALSE); // the same colour: no event
    // 1.5 becomes 1 and -1 becomes 0, which the read-back below confirms.
    EXPECT_EQ(manager->ChooseColor(1.5f, 0.5f, -1.0f), S_OK);   // clamped
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(events.lastPublisher, manager);
    EXPECT_TRUE(events.lastNotification->IsAKindOf(ZELColorEditorNotification::ClassName()));
    float r, g, b;
    manager->GetCurrentColor(&r, &g, &b);
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(g, 0.5f);
    EXPECT_EQ(b, 0.0f);
    manager->GetInitialColor(&r, &g, &b);
    // Choosing a colour moves only the current one; the initial colour keeps what SetInitialColor
    // gave it.
    EXPECT_EQ(r, 0.2f);

    ZELTraceTestSink sink;
    // Out-of-range numbers are clamped, but a NaN is refused with an error, a trace line and no
    // event.
    EXPECT_EQ(manager->ChooseColor(std::numeric_limits<float>::quiet_NaN(), 0, 0), E_INVALIDARG);
    EXPECT_TRUE(sink.Contains("not a number"));
    EXPECT_EQ(events.count, 1);

    // A subscriber that ends its subscription from its own callback hears no more.
    events.onEvent = [&] { events.RemoveCallbacksOn(manager, ZELColorManager::NEW_COLOR_CHANGED()); };
    // Black is heard and raises the count to 2, and its callback ends the subscription. Blue is a
    // change as well, but no longer reaches the counter.
    manager->ChooseColor(0, 0, 0);
    manager->ChooseColor(0, 0, 1);
    EXPECT_EQ(events.count, 2);
}

TEST_F(ColorPanelTest, VisPanelStartsFromTheManagerAndHandsItTheUsersPicks)
{
    // Red differs from the fixture's white, so the dialog's start colour must come from the
    // manager.
    manager->SetCurrentColor(1, 0, 0);
    auto* panel = new ZELVisColorEditorPanel(root.get(), "colorEditor", 0x200);
    ASSERT_NE(panel->GetOKButton(), nullptr);
    ASSERT_NE(panel->GetCancelButton(), nullptr);
    // This panel has no Apply button, while ZELColorEditorPanel has one with the same style value.
    EXPECT_EQ(panel->GetApplyButton(), nullptr);
    EXPECT_EQ(panel->GetColorDialog()->currentColor(), QColor(255, 0, 0));
    // Qt's own buttons are switched off, which leaves OK and Cancel to the panel.
    EXPECT_TRUE(panel->GetColorDialog()->testOption(QColorDialog::NoButtons));
    panel->SetVisibility(ZELDlgShowRaised);

    EventCounter events;
    events.Listen(manager, ZELColorManager::NEW_COLOR_CHANGED());
    ASSERT_TRUE(panel->SimulateUserChooseColor(0, 0, 1));
    EXPECT_EQ(events.count, 1);
    float r, g, b;
    manager->GetCurrentColor(&r, &g, &b);
    EXPECT_EQ(r, 0.0f);
    EXPECT_EQ(b, 1.0f);
    // The same pick again changes nothing.
    panel->SimulateUserChooseColor(0, 0, 1);
    EXPECT_EQ(events.count, 1);

    // The buttons only report; the listener may destroy the panel at once.
    panel->AddAnalyseNotificationCB(panel, panel->GetDiaOKNotification(),
                                    [](ZELCommand* c, ZELNotification*, void*) { delete c; });
    // The listener deletes the panel during this call, so the pointer must not be used afterwards.
    EXPECT_TRUE(panel->SimulateUserPressOK());
    // The panel's own listener took the OK, so nothing went on to the recorder. In the next test
    // no such listener exists, and Cancel and close arrive there.
    EXPECT_EQ(recorder.names, Names{});
}

TEST_F(ColorPanelTest, VisPanelCancelAndCloseReachTheFather)
{
    auto* panel = new ZELVisColorEditorPanel(root.get(), "colorEditor", 0x200);
    panel->SetVisibility(ZELDlgShowRaised);
    EXPECT_TRUE(panel->SimulateUserPressCancel());
    EXPECT_TRUE(panel->SimulateUserClose());
    EXPECT_EQ(recorder.names, (Names{"ZELDlgDiaCANCELNotification", "ZELDlgWindCloseNotification"}));
    // Closing leaves the panel hidden but alive, so the test can go on using it.
    EXPECT_FALSE(panel->IsShown());
    // A hidden panel takes no picks.
    EventCounter events;
    events.Listen(manager, ZELColorManager::NEW_COLOR_CHANGED());
    panel->SimulateUserChooseColor(0, 1, 0);
    EXPECT_EQ(events.count, 0);
}

// Found by rba-monkey (seed 16): a row rebuilt from the pick's listener took the editor with
// it while the colour dialog was still inside its own signal.
TEST_F(ColorPanelTest, APicksListenerMayDestroyTheEditor)
{
    auto* panel = new ZELColorEditorPanel(root.get(), "colorEditor", 0x200);
    panel->SetVisibility(ZELDlgShowRaised);
    // QPointer turns null when the dialog is deleted, which lets the test tell a dialog still
    // waiting for deletion from one already gone.
    const QPointer<QColorDialog> picker = panel->GetColorDialog();
    EventCounter events;
    events.Listen(panel, ZELColorEditorPanel::COLOR_CHANGED());
    events.onEvent = [&] { delete panel; };
    // False reports that the panel did not survive the pick; with a surviving panel the call
    // returns true.
    EXPECT_FALSE(panel->SimulateUserChooseColor(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(events.count, 1);
    ASSERT_FALSE(picker.isNull()) << "deleted inside its own signal";
    // The dialog outlives its panel for a while, but must no longer be visible to the user.
    EXPECT_TRUE(picker->isHidden() || !picker->window()->isVisible());
    // No event loop runs here, so the pending deferred deletions are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(picker.isNull());
}

TEST_F(ColorPanelTest, EditorPanelReadsBackBytesAndHslOnItsScale)
{
    auto* panel = new ZELColorEditorPanel(root.get(), "colorEditor", 0x200);
    ASSERT_NE(panel->GetApplyButton(), nullptr);
    panel->SetVisibility(ZELDlgShowRaised);
    // HSL is read on a scale of 240 and rounded. For (37, 201, 90) the lightness is 238 / 510 *
    // 240 = 112, the saturation 164 / 238 * 240 = 165.4, read as 165, and the hue (2 + 53 / 164) /
    // 6 * 240 = 92.9, read as 93. For (255, 0, 1) the hue is 239.8, which rounds to 240 and wraps
    // to 0.
    struct Case
    {
        int r, g, b;
        int h, s, l;
    } cases[] = {
        {255, 0, 0, 0, 240, 120},   {0, 255, 0, 80, 240, 120},  {0, 0, 255, 160, 240, 120},
        {128, 128, 128, 0, 0, 120}, {255, 255, 255, 0, 0, 240}, {0, 0, 0, 0, 0, 0},
        {255, 0, 1, 0, 240, 120}, // hue just under 240 reads 0, as red
        {37, 201, 90, 93, 165, 112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        panel->SetSelectedColor(c.r, c.g, c.b);
        int r, g, b, h, s, l;
        panel->GetSelectedColor(r, g, b, h, s, l);
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(g, c.g);
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(s, c.s);
        EXPECT_EQ(l, c.l);
    }

    ZELTraceTestSink sink;
    // Bytes out of range are clamped one by one and traced; the valid 12 stays as it is.
    panel->SetSelectedColor(300, -4, 12);
    int r, g, b, h, s, l;
    panel->GetSelectedColor(r, g, b, h, s, l);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 12);
    EXPECT_TRUE(sink.Contains("outside 0 … 255"));
}

TEST_F(ColorPanelTest, EditorPanelPublishesPicksAndReportsItsButtons)
{
    auto* panel = new ZELColorEditorPanel(root.get(), "colorEditor", 0x200);
    panel->SetVisibility(ZELDlgShowRaised);
    // Set before the counter listens and different from the pick below, so the one event counted
    // is the pick's.
    panel->SetSelectedColor(10, 20, 30);
    EventCounter events;
    events.Listen(panel, ZELColorEditorPanel::COLOR_CHANGED());
    panel->SimulateUserChooseColor(0, 1, 0);
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(events.lastPublisher, panel);
    int r, g, b, h, s, l;
    panel->GetSelectedColor(r, g, b, h, s, l);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 255);
    // Pure green has hue 1/3, which is 80 on the scale of 240.
    EXPECT_EQ(h, 80);

    EXPECT_TRUE(panel->SimulateUserPressApply());
    EXPECT_TRUE(panel->SimulateUserPressOK());
    EXPECT_TRUE(panel->SimulateUserPressCancel());
    // The reports arrive in the order of the presses, and the panel outlives all three, since the
    // buttons do not destroy it themselves.
    EXPECT_EQ(recorder.names,
              (Names{"ZELDlgDiaAPPLYNotification", "ZELDlgDiaOKNotification", "ZELDlgDiaCANCELNotification"}));
    // Delayed destruction from a button's listener, as the controls do.
    panel->RequestDelayedDestruction();
    // The request only marks the panel; the flush destroys it and returns 1 for it.
    EXPECT_EQ(ZELDialog::FlushDelayedDestructions(), 1);
}
