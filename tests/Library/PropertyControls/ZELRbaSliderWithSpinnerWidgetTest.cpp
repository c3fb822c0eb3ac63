// The slider with spinner widget: its row of parts, the slider's scale, the chains of
// events between slider and editor, and the notifications its command receives.
#include "PropertyControlsTestSupport.h"
#include "WidgetsTestSupport.h"

#include "ZELCheck.h"
#include "ZELRbaSliderWithSpinnerWidget.h"
#include "ZELRbaWidgetNotification.h"
#include "ZELVidCtlButton.h"
#include "ZELVidCtlDoubleSpinBox.h"
#include "ZELVidCtlSlider.h"
#include "ZELVidCtlSpinBox.h"
#include "ZELVidGPLabel.h"
#include "ZELVidWidgetTestSupport.h"

#include <climits>
#include <functional>
#include <memory>

namespace {

using Widget = ZELRbaSliderWithSpinnerWidget;

// Holds the row under test and the panel that is its command. The row is released and the deferred
// deletes are run in the destructor body, while the panel member still exists, so a widget being
// torn down still finds its command.
class SliderWithSpinnerTest : public ::testing::Test
{
protected:
    ~SliderWithSpinnerTest() override
    {
        // A test that releases or destroys the row itself must set widget to null, or build
        // another row in its place; otherwise the row would be released a second time here.
        if (widget)
            widget->Release();
        FlushDeferredDeletes();
    }

    Widget* Build(const char* label, unsigned char withReset, int kind)
    {
        // The pointer is overwritten without releasing the row it held, so a test that builds
        // several rows has to release each one before the next call.
        widget = new Widget(&panel, "row", label, withReset, kind);
        return widget;
    }
    // Shown, so that a drag has a groove of the length a person would see.
    void Show() { LayOut(widget->GetView(), QSize(400, 30)); }
    // Notifications that reached the panel since the last call.
    int Notified()
    {
        // The panel's list only grows, so the count is the difference from the last call. Tests
        // call this once after setting up and drop the result, which keeps the notifications of
        // the set-up out of the first check.
        const int n = static_cast<int>(panel.received.size()) - _seen;
        _seen = static_cast<int>(panel.received.size());
        return n;
    }

    Panel panel;
    Widget* widget = nullptr;

private:
    int _seen = 0;
};

int ColumnOf(const Widget* w, const ZELVidWidget* part)
{
    const auto* c = dynamic_cast<const ZELVidLayGridConstraints*>(w->GetConstraints(part));
    // Gives -1 for a part with no constraints in this grid and for constraints of another class,
    // since the cast yields null for both. The tables use the same -1 for an absent part.
    return c ? c->column : -1;
}

} // namespace

TEST_F(SliderWithSpinnerTest, ThePartsSitInOneRowWithOnlyTheSliderStretching)
{
    struct Row
    {
        const char* name;
        const char* label;
        unsigned char withReset;
        int kind;
        int label_, slider, editor, reset; // columns; -1 absent
    };
    const Row rows[] = {
        {"everything, double", "Roughness", 1, Widget::DoubleEditor, 0, 1, 2, 3},
        {"no label", "", 1, Widget::DoubleEditor, -1, 0, 1, 2},
        {"int editor, no reset", "Samples", 0, Widget::IntEditor, 0, 1, 2, -1},
        // The editor's column is kept empty, so the reset button follows it.
        {"no editor", "", 1, Widget::NoEditor, -1, 0, -1, 2},
        {"unknown kind counts as none", "Gain", 0, 7, 0, 1, -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Widget* w = Build(row.label, row.withReset, row.kind);
        // At most one kind of editor is expected, so the double one is tried first and the int one
        // taken otherwise. With neither, editor ends up null and its column counts as -1. The
        // casts give both branches one type.
        ZELVidWidget* editor = w->GetDoubleEditor() ? static_cast<ZELVidWidget*>(w->GetDoubleEditor())
                                                    : static_cast<ZELVidWidget*>(w->GetIntEditor());
        EXPECT_EQ(w->GetLabel() ? ColumnOf(w, w->GetLabel()) : -1, row.label_);
        EXPECT_EQ(ColumnOf(w, w->GetSlider()), row.slider);
        EXPECT_EQ(editor ? ColumnOf(w, editor) : -1, row.editor);
        EXPECT_EQ(w->GetResetButton() ? ColumnOf(w, w->GetResetButton()) : -1, row.reset);
        // Four columns are checked even when fewer are in use, so a weight left on an empty
        // column, such as the one kept for a missing editor, is found as well.
        for (unsigned int c = 0; c < 4; ++c)
            EXPECT_EQ(w->GetColumnWeight(c), static_cast<int>(c) == row.slider ? 1.0f : 0.0f) << "column " << c;
        EXPECT_EQ(w->GetCellSpacing(), 1);
        w->Release();
        widget = nullptr;
    }

    // This last row is left to the fixture's destructor, so there is no release at the end.
    Widget* w = Build("Roughness", 1, Widget::DoubleEditor);
    EXPECT_EQ(w->GetLabel()->GetText(), "Roughness");
    EXPECT_EQ(w->GetLabel()->GetName(), "LabelWidget");
    EXPECT_EQ(w->GetDoubleEditor()->GetName(), "EditorWidget");
    EXPECT_EQ(w->GetResetButton()->GetTooltip(), "Reset to 0");
    EXPECT_TRUE(w->GetResetButton()->HasIconPicture()) << "I_RmaReset.png is shipped";
    EXPECT_EQ(w->GetDoubleEditor()->GetBackgroundColor().GetAlpha(), 150);
    EXPECT_EQ(w->GetSlider()->GetBackgroundColor(), ZELVidColor(255, 255, 255, 100));
}

TEST_F(SliderWithSpinnerTest, BoundariesSetTheSlidersScaleInHundredthsOrUnits)
{
    struct Row
    {
        const char* name;
        int kind;
        double minimum, maximum;
        int sliderMin, sliderMax;
        // The steps are a hundredth and a tenth of the range in slider units, cut to whole
        // numbers. For 0.005..2.5 the range is 249.5 units: 2.495 gives 2 and 24.95 gives 24.
        // Taken from the truncated ends 0 and 250, the page step would have been 25.
        unsigned int single, page;
    };
    const Row rows[] = {
        {"double 0..1", Widget::DoubleEditor, 0, 1, 0, 100, 1, 10},
        {"double truncates", Widget::DoubleEditor, 0.005, 2.5, 0, 250, 2, 24},
        {"int 0..255", Widget::IntEditor, 0, 255, 0, 255, 2, 25},
        {"int 0..50 has no single step", Widget::IntEditor, 0, 50, 0, 50, 0, 5},
        // Decided here: an inverted range gives no step rather than a wrapped unsigned one,
        // and values beyond the int range saturate.
        {"double inverted", Widget::DoubleEditor, 2, 1, 200, 100, 0, 0},
        {"double beyond int", Widget::DoubleEditor, -1e300, 1e300, INT_MIN, INT_MAX, static_cast<unsigned int>(INT_MAX),
         static_cast<unsigned int>(INT_MAX)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Widget* w = Build("", 0, row.kind);
        // On a double row one slider unit is a hundredth, so both ends are multiplied by 100; an
        // int row passes them on as they are.
        w->SetBoundaries(row.minimum, row.maximum);
        ZELVidCtlSlider* s = w->GetSlider();
        EXPECT_EQ(s->GetMinimumValue(), row.sliderMin);
        EXPECT_EQ(s->GetMaximumValue(), row.sliderMax);
        EXPECT_EQ(s->GetSingleStep(), row.single);
        EXPECT_EQ(s->GetPageStep(), row.page);
        w->Release();
        widget = nullptr;
    }

    Widget* w = Build("", 0, Widget::DoubleEditor);
    w->SetBoundaries(0.25, 4);
    // The editor keeps the bounds in full while the slider has them in hundredths. Precision,
    // single step and suffix concern the editor and are read back from it.
    EXPECT_EQ(w->GetDoubleEditor()->GetMinimumValue(), 0.25);
    EXPECT_EQ(w->GetDoubleEditor()->GetMaximumValue(), 4.0);
    w->SetPrecision(3);
    w->SetSingleStepValue(0.05);
    w->SetSuffix(" mm");
    EXPECT_EQ(w->GetDoubleEditor()->GetDecimalPlaces(), 3);
    EXPECT_EQ(w->GetDoubleEditor()->GetSingleStepValue(), 0.05);
    EXPECT_EQ(w->GetDoubleEditor()->GetSuffix(), " mm");
}

// GIVEN a double row on 0..1, WHEN the user acts, THEN the value, the slider and the count
// of notifications are as a person expects.
TEST_F(SliderWithSpinnerTest, DoubleRowChainsOfEventsNotifyOncePerUserAction)
{
    Widget* w = Build("Roughness", 1, Widget::DoubleEditor);
    w->SetBoundaries(0, 1);
    w->SetPrecision(3);
    Show();
    ZELVidCtlDoubleSpinBox* editor = w->GetDoubleEditor();
    ZELVidCtlSlider* slider = w->GetSlider();
    Notified();

    // Typing: the slider follows, rounded half up, and the typed value is kept.
    editor->SimulateUserTyping("0.125");
    EXPECT_EQ(editor->GetValue(), 0.125);
    // 0.125 * 100 + 0.5 = 13.0, so the slider goes to 13. That is 0.13 in the editor's terms, and
    // the slider's own change must not be written back, or the typed 0.125 would be lost.
    EXPECT_EQ(slider->GetValue(), 13);
    EXPECT_EQ(w->GetDoubleValue(), 0.125);
    EXPECT_EQ(Notified(), 1);

    // Dragging: the editor takes the hundredth; its change sends the one notification.
    ASSERT_TRUE(slider->SimulateUserDrag(37));
    EXPECT_EQ(slider->GetValue(), 37);
    EXPECT_DOUBLE_EQ(editor->GetValue(), 0.37);
    EXPECT_EQ(Notified(), 1);

    // The arrows of the editor.
    editor->SimulateUserStep(1);
    EXPECT_EQ(Notified(), 1);
    // The expected position is worked out from the editor's new value with the same rounding, so
    // the check does not depend on how large one step of the editor is.
    EXPECT_EQ(slider->GetValue(), static_cast<int>(std::floor(editor->GetValue() * 100 + 0.5)));

    // Reset: the editor's change notifies, then the reset itself once more.
    w->GetResetButton()->SimulateUserClick();
    EXPECT_EQ(editor->GetValue(), 0.0);
    EXPECT_EQ(slider->GetValue(), 0);
    EXPECT_EQ(Notified(), 2);

    // By program: through the editor's change, then once more.
    w->SetValue(1.0);
    // The editor goes from 0 to 1 and notifies through its change, then SetValue notifies itself.
    EXPECT_EQ(Notified(), 2);
    // The range has to grow first, since 2.5 lies outside 0..1. The count of 2 below also covers
    // this call, which shows that new bounds that keep the current value notify nobody.
    w->SetBoundaries(0, 3);
    w->SetValue(2.5);
    EXPECT_EQ(slider->GetValue(), 250);
    EXPECT_EQ(Notified(), 2);
    // The same value again: no change of the editor, the notification alone.
    w->SetValue(2.5);
    EXPECT_EQ(Notified(), 1);
    // The other kind of value changes nothing but still notifies.
    w->SetValue(1);
    // The literal 1 picks the int overload, which finds no int editor on this row. For the same
    // reason GetIntValue answers 0 instead of converting the 2.5.
    EXPECT_EQ(w->GetDoubleValue(), 2.5);
    EXPECT_EQ(w->GetIntValue(), 0);
    EXPECT_EQ(Notified(), 1);
}

TEST_F(SliderWithSpinnerTest, IntRowChainsOfEventsNotifyOncePerUserAction)
{
    Widget* w = Build("Samples", 1, Widget::IntEditor);
    w->SetBoundaries(0, 100);
    Show();
    ZELVidCtlSpinBox* editor = w->GetIntEditor();
    ZELVidCtlSlider* slider = w->GetSlider();
    Notified();

    ASSERT_TRUE(slider->SimulateUserDrag(42));
    // On an int row slider and editor use the same units, so the position is taken over without
    // scaling or rounding.
    EXPECT_EQ(editor->GetValue(), 42);
    EXPECT_EQ(w->GetIntValue(), 42);
    EXPECT_EQ(Notified(), 1);

    editor->SimulateUserTyping("7");
    EXPECT_EQ(slider->GetValue(), 7);
    EXPECT_EQ(Notified(), 1);

    slider->SimulateUserKey(Qt::Key_PageUp); // page step 10
    // The page step is a tenth of the range 0..100, so the slider goes from 7 to 17 and the editor
    // follows. A key on the slider runs through the same chain as a drag.
    EXPECT_EQ(editor->GetValue(), 17);
    EXPECT_EQ(Notified(), 1);

    w->GetResetButton()->SimulateUserClick();
    EXPECT_EQ(editor->GetValue(), 0);
    EXPECT_EQ(slider->GetValue(), 0);
    EXPECT_EQ(Notified(), 2);

    w->SetValue(2.5); // a double on an int row: nothing but the notification
    EXPECT_EQ(editor->GetValue(), 0);
    EXPECT_EQ(Notified(), 1);
}

TEST_F(SliderWithSpinnerTest, WithoutEditorTheSliderMovesAloneAndOnlyResetNotifies)
{
    Widget* w = Build("", 1, Widget::NoEditor);
    Show();
    Notified();
    w->SetBoundaries(0, 1);
    w->SetPrecision(2);
    w->SetSuffix("x");
    w->SetSingleStepValue(5);
    EXPECT_EQ(w->GetSlider()->GetMaximumValue(), 100) << "no editor, no boundaries";
    ASSERT_TRUE(w->GetSlider()->SimulateUserDrag(60));
    // Notifications for a moved slider are sent by the editor's change. With no editor there is
    // nothing to change, so the drag moves the slider and ends there, and both value getters
    // answer 0.
    EXPECT_EQ(Notified(), 0);
    EXPECT_EQ(w->GetDoubleValue(), 0.0);
    EXPECT_EQ(w->GetIntValue(), 0);
    w->GetResetButton()->SimulateUserClick();
    // The reset button sends its own notification without needing an editor, so one arrives here
    // instead of the two of a row that has one.
    EXPECT_EQ(Notified(), 1);
    EXPECT_EQ(w->GetSlider()->GetValue(), 60) << "nothing to reset";
}

TEST_F(SliderWithSpinnerTest, TheNotificationIsTheWidgetsOwnSentByItToItsCommand)
{
    Widget* w = Build("", 0, Widget::DoubleEditor);
    ZELNotification* n = w->GetEditModifyNotification();
    ASSERT_NE(n, nullptr);
    EXPECT_STREQ(n->GetNotificationClassName(), "ZELRbaWidgetNotification");
    EXPECT_TRUE(n->IsAKindOf("ZELRbaWidgetNotification"));
    EXPECT_TRUE(n->IsAKindOf("ZELNotification"));
    w->SetValue(0.5);
    w->SetValue(0.75);
    // Two calls, each changing the editor, give two notifications apiece: one from the editor's
    // change and one from SetValue.
    ASSERT_EQ(panel.received.size(), 4u);
    for (const Panel::Received& r : panel.received) {
        EXPECT_EQ(r.sender, static_cast<ZELCommand*>(w));
        EXPECT_EQ(r.className, "ZELRbaWidgetNotification");
    }
    // Registrations by class name find it too.
    int byName = 0;
    panel.AddAnalyseNotificationCB(w, "ZELRbaWidgetNotification",
                                   [&](ZELCommand*, ZELNotification* got, void*) { byName += got == n ? 1 : 0; });
    // Repeating the value leaves the editor unchanged, so a single notification goes out. The
    // callback counts it only if it is the very object the getter returned, not just one of the
    // same class.
    w->SetValue(0.75);
    EXPECT_EQ(byName, 1);
}

TEST_F(SliderWithSpinnerTest, SensitivityAndVisibilityGoToEveryPartButNotTheRow)
{
    Widget* w = Build("Gain", 1, Widget::DoubleEditor);
    EXPECT_EQ(w->IsSetSensitivity(), 1);
    w->SetSensitivity(0);
    for (ZELVidWidget* part : {static_cast<ZELVidWidget*>(w->GetLabel()), static_cast<ZELVidWidget*>(w->GetSlider()),
                               static_cast<ZELVidWidget*>(w->GetDoubleEditor()),
                               static_cast<ZELVidWidget*>(w->GetResetButton())})
        EXPECT_EQ(part->GetEnableFlag(), 0) << part->GetName().str();
    EXPECT_EQ(w->IsSetSensitivity(), 0);
    // The row's own flags stay set although its parts are disabled and later hidden.
    // IsSetSensitivity reports what was last asked for, so it and the row's enable flag may
    // differ.
    EXPECT_EQ(w->GetEnableFlag(), 1);
    w->SetVisibleFlag(0);
    EXPECT_EQ(w->GetSlider()->GetVisibleFlag(), 0);
    EXPECT_EQ(w->GetResetButton()->GetVisibleFlag(), 0);
    EXPECT_EQ(w->GetVisibleFlag(), 1);
}

TEST_F(SliderWithSpinnerTest, APartTheFrameworkCannotMakeIsSkippedEverywhere)
{
    // The failure is armed by the part's name and has to be set before the constructor runs,
    // because that is where the parts are made.
    ZELVidWidgetTestSupport::FailNextCreation("SliderWidget");
    Widget* w = Build("", 1, Widget::DoubleEditor);
    EXPECT_EQ(w->GetSlider(), nullptr);
    EXPECT_EQ(w->IsSetSensitivity(), 1);
    // These calls reach for the slider as well as the other parts and have to pass over the null
    // one.
    w->SetBoundaries(0, 1);
    w->SetSensitivity(0);
    Notified();
    // The editor's change has no slider to move: the chain stops there, unreported.
    w->GetDoubleEditor()->SetValue(0.5);
    EXPECT_EQ(Notified(), 0);
    w->SetValue(0.25);
    // The editor does change from 0.5 to 0.25, but without a slider that change is not passed on.
    // What arrives is the notification SetValue sends itself, so one and not two.
    EXPECT_EQ(Notified(), 1);
    w->Release();

    ZELVidWidgetTestSupport::FailNextCreation("EditorWidget");
    // Build replaces the pointer to the row just released, so the fixture's destructor sees the
    // new one only.
    w = Build("", 1, Widget::DoubleEditor);
    EXPECT_EQ(w->GetDoubleEditor(), nullptr);
    EXPECT_EQ(w->GetDoubleValue(), 0.0);
    ASSERT_NE(w->GetResetButton(), nullptr);
    // There is no label, so the slider has column 0 and the reset button column 2. An editor that
    // could not be made leaves its column empty, just like a row built without one.
    EXPECT_EQ(ColumnOf(w, w->GetResetButton()), 2);
}

TEST_F(SliderWithSpinnerTest, DestroyingTheRowFromItsOwnNotificationIsSafe)
{
    Widget* w = Build("", 1, Widget::DoubleEditor);
    w->SetBoundaries(0, 1);
    Show();
    // The callback runs in the middle of the drag, with the slider and editor still on the call
    // stack. Clearing widget guards against a second Destroy from a later notification and against
    // the fixture's release.
    panel.AddAnalyseNotificationCB(w, w->GetEditModifyNotification(), [&](ZELCommand*, ZELNotification*, void*) {
        if (widget) {
            widget->Destroy();
            widget = nullptr;
        }
    });
    ASSERT_TRUE(w->GetSlider()->SimulateUserDrag(50));
    EXPECT_EQ(widget, nullptr);
    FlushDeferredDeletes();
}

// A receiver that destroys the row on its first notification, from each call that
// notifies through the editor and then once more: the call finishes on a whole row and
// sends nothing after it was destroyed. And a row whose command is gone notifies nobody.
TEST_F(SliderWithSpinnerTest, ReceiversMayDestroyTheRowOrGoFirst)
{
    // Release gives up the reference and Destroy tears the row down by command; both happen inside
    // the callback. CommandGone turns it round: the command goes first and the row has to cope
    // alone.
    enum class Ending { Release, Destroy, CommandGone };
    struct Row
    {
        const char* name;
        int kind;
        Ending ending;
        std::function<void(Widget*)> act;
    };
    const Row rows[] = {
        {"reset, released", Widget::DoubleEditor, Ending::Release, [](Widget* w) { w->GetResetButton()->SimulateUserClick(); }},
        {"reset, destroyed", Widget::IntEditor, Ending::Destroy, [](Widget* w) { w->GetResetButton()->SimulateUserClick(); }},
        {"SetValue(double), released", Widget::DoubleEditor, Ending::Release, [](Widget* w) { w->SetValue(0.75); }},
        {"SetValue(double), destroyed", Widget::DoubleEditor, Ending::Destroy, [](Widget* w) { w->SetValue(0.75); }},
        {"SetValue(int), released", Widget::IntEditor, Ending::Release, [](Widget* w) { w->SetValue(7); }},
        {"SetValue(int), destroyed", Widget::IntEditor, Ending::Destroy, [](Widget* w) { w->SetValue(7); }},
        {"drag, destroyed", Widget::DoubleEditor, Ending::Destroy,
         [](Widget* w) { ASSERT_TRUE(w->GetSlider()->SimulateUserDrag(50)); }},
        {"SetValue(double) after the command", Widget::DoubleEditor, Ending::CommandGone, [](Widget* w) { w->SetValue(0.75); }},
        {"reset after the command", Widget::IntEditor, Ending::CommandGone,
         [](Widget* w) { w->GetResetButton()->SimulateUserClick(); }},
        {"drag after the command", Widget::DoubleEditor, Ending::CommandGone,
         [](Widget* w) { ASSERT_TRUE(w->GetSlider()->SimulateUserDrag(50)); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The command is made per row of the table and held by pointer, so that it can be ended
        // before the widget. The widget is a local and not the fixture's member, which leaves its
        // end entirely to this loop.
        auto command = std::make_unique<Panel>();
        Widget* w = new Widget(command.get(), "row", "", 1, r.kind);
        w->SetBoundaries(0, 10);
        // The start value must differ from what the act will set: 0.25 against 0, 0.75 and the 0.5
        // of a drag to 50, and 3 against 0 and 7. An equal value would not change the editor, and
        // the first of the two notifications would be missing.
        r.kind == Widget::DoubleEditor ? w->SetValue(0.25) : w->SetValue(3);
        LayOut(w->GetView(), QSize(400, 30));
        bool alive = true;
        int heard = 0;
        // Registered after the start value was set, so that the set-up is not counted. Every
        // notification is counted before alive is looked at: one sent after the row's end would
        // raise heard to 2 but could not end the row twice.
        command->AddAnalyseNotificationCB(w, w->GetEditModifyNotification(), [&](ZELCommand*, ZELNotification*, void*) {
            ++heard;
            if (!alive || r.ending == Ending::CommandGone)
                return;
            alive = false;
            r.ending == Ending::Release ? (void)w->Release() : w->Destroy();
        });
        if (r.ending == Ending::CommandGone)
            command.reset();
        r.act(w);
        if (r.ending == Ending::CommandGone) {
            EXPECT_EQ(heard, 0);
            // No callback ended this row, so the reference from new is still to be given back. In
            // the other endings the callback has done that, and w must not be touched any more.
            w->Release();
        } else {
            EXPECT_FALSE(alive);
            EXPECT_EQ(heard, 1); // nothing after the row was destroyed
        }
        // Deferred deletes run before the round ends, while the command of the other two endings
        // still exists, and a failure in them is traced to the right row of the table.
        FlushDeferredDeletes();
    }
}
