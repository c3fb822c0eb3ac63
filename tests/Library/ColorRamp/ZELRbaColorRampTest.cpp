// The colour ramp in both presentations: building, the user's drags (collisions, snapping,
// disabling and re-enabling), the colour editor, the setters that never notify, and bad
// input. Every user change is checked against the notifications the ramp dispatches.
#include "SliderTestSupport.h"

#include "ComputeRampColor.h"
#include "ZEL2DCustomRep.h"
#include "ZEL2DManipulator.h"
#include "ZEL2DQuadStripGP.h"
#include "ZELColorEditorPanel.h"
#include "ZELDlgCheckButton.h"
#include "ZELDlgLabel.h"
#include "ZELDlgSpinner.h"
#include "ZELRbaCheckButton.h"
#include "ZELRbaColorRamp.h"
#include "ZELRbaColorRampCursorRep.h"
#include "ZELRbaColorRampNotification.h"
#include "ZELRbaScalarSlider.h"
#include "ZELRbaSlider.h"
#include "ZELTraceTestSink.h"
#include "ZEL2DViewpoint.h"
#include "ZEL2DViewerAccessibleTestSupport.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <functional>
#include <limits>

namespace {

// Records "<event>:<index>" for every notification a ramp dispatches.
class RampEvents : public ZELEventSubscriber
{
public:
    void Listen(ZELRbaColorRamp* ramp)
    {
        AddCallback(ramp, ZELRbaColorRampNotification::ClassName(),
                    [this](ZELCallbackEvent, void*, ZELNotification* n, void*, ZELCallback) {
                        auto* r = static_cast<ZELRbaColorRampNotification*>(n);
                        entries.push_back(std::to_string(r->GetEventName()) + ":" + std::to_string(r->GetCursorIndex()));
                        if (onEvent)
                            onEvent();
                    });
    }
    std::string Joined() const
    {
        std::string s;
        for (const std::string& e : entries)
            s += (s.empty() ? "" : " ") + e;
        return s;
    }
    std::vector<std::string> entries;
    std::function<void()> onEvent;
};

constexpr int AllButtons[5][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
constexpr int Defaults[5][4] = {{2, 2, 2, 2}, {2, 2, 2, 2}, {2, 2, 2, 2}, {2, 2, 2, 2}, {2, 2, 2, 2}};

class ColorRampTest : public ControlTest
{
protected:
    ColorRampTest()
    {
        cursors[0] = {{1, 0, 0}, 0.0f};
        cursors[1] = {{0, 1, 0}, 0.3f};
        cursors[2] = {{0, 0, 1}, 0.6f};
        cursors[3] = {{1, 1, 1}, 1.0f};
        cursors[4] = {{0.5f, 0.5f, 0.5f}, -1.0f};
    }
    ~ColorRampTest() override { ZELDialog::FlushDelayedDestructions(); }

    ZELRbaColorRamp* Make(int mode, int n = 4, const int (*flags)[4] = Defaults)
    {
        auto* ramp = new ZELRbaColorRamp(root, "RampTexts", "Vein", flags, cursors, n, mode);
        events.Listen(ramp);
        return ramp;
    }
    static float Coef(ZELRbaColorRamp* ramp, int i)
    {
        float c = -99;
        ramp->GetCursorCoef(i, c);
        return c;
    }
    // A drag of cursor i by (dx, dy) model units, grabbed at its label, in `steps` moves.
    static void DragBy(ZELRbaColorRamp* ramp, int i, double dx, double dy, int steps = 4)
    {
        ZEL2DInputInjector mouse(ramp->GetViewer());
        const double x = i * 255.0, y = -120.0;
        mouse.Drag(x, y, x + dx, y + dy, steps);
    }
    // Moves cursor i so that its manipulator's origin lands at model x (y unchanged).
    static void DragTo(ZELRbaColorRamp* ramp, int i, double x)
    {
        DragBy(ramp, i, x - ramp->GetManipulator(i)->GetPosition().GetOrigin().x, 0.0);
    }
    static ZELMathPoint2D Origin(ZELRbaColorRamp* ramp, int i)
    {
        return ramp->GetManipulator(i)->GetPosition().GetOrigin();
    }

    ColorCursor cursors[5];
    RampEvents events;
};

} // namespace

TEST_F(ColorRampTest, RampModeBuildsCursorsManipulatorsAndTheRampSilently)
{
    ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::RampMode);
    ASSERT_NE(ramp->GetViewer(), nullptr);
    EXPECT_EQ(ramp->GetName(), "ZELRbaColorRamp");
    EXPECT_EQ(ramp->GetViewer()->GetName(), "2DViewer");
    EXPECT_EQ(ramp->GetButtonsFrame(), nullptr);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ZELRbaColorRampCursorRep* rep = ramp->GetCursorRep(i);
        ASSERT_NE(rep, nullptr);
        EXPECT_EQ(rep->GetCoef(), double(cursors[i].coef));
        EXPECT_EQ(ramp->GetManipulator(i)->GetName(), "manip" + std::to_string(i));
        EXPECT_DOUBLE_EQ(Origin(ramp, i).x, cursors[i].coef * 1023.0);
        EXPECT_DOUBLE_EQ(Origin(ramp, i).y, -3.25);
    }
    EXPECT_EQ(ramp->GetCursorRep(1)->GetLabel(), ZELUnicodeString("0.30"));
    EXPECT_EQ(ramp->GetCursorRep(0)->GetLabel(), ZELUnicodeString("0"));
    EXPECT_EQ(ramp->GetCursorRep(3)->GetLabel(), ZELUnicodeString("1"));
    EXPECT_EQ(ramp->GetCursorRep(4), nullptr);
    auto* strip = dynamic_cast<ZEL2DQuadStripGP*>(ramp->GetRampRep()->GetGP(0));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetVertexCount(), 2048);

    // The picture: the ramp function's colour under the middle of the ramp.
    const QImage image = ramp->GetViewer()->RenderToImage();
    ZEL2DInputInjector mouse(ramp->GetViewer());
    const ZELMathPoint2D p = mouse.ToDevice(450.0, 30.0);
    const Text3DRGB expected = ComputeRampColor(450.0f / 1023.0f, ramp->GetCursors());
    const QColor got = image.pixelColor(int(p.x), int(p.y));
    EXPECT_NEAR(got.redF(), expected.r, 0.02);
    EXPECT_NEAR(got.greenF(), expected.g, 0.02);
    EXPECT_NEAR(got.blueF(), expected.b, 0.02);
    EXPECT_EQ(events.Joined(), "");
    EXPECT_EQ(log.Joined(), "");
}

TEST_F(ColorRampTest, FlagsFallBackToTheirDefaultsAndEverySlotReachesTheRampFunction)
{
    ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::ButtonMode, 3);
    const int expected[4] = {0, 1, 0, 0};
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(ramp->GetCursorFlag(0, ZELRbaColorRamp::Flag(f)), expected[f]);
    // Slots beyond N keep what the caller gave.
    EXPECT_EQ(ramp->GetCursors()[3].coef, 1.0f);
    EXPECT_EQ(ramp->GetCursors()[4].color.r, 0.5f);
    EXPECT_EQ(ramp->GetCursorColor(3).r, 0.0f); // outside 0 … N-1: black
}

TEST_F(ColorRampTest, DraggingAnInnerCursorMovesSnapsAndStopsBeforeItsNeighbour)
{
    ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::RampMode);
    DragTo(ramp, 1, 0.4 * 1023);
    EXPECT_FLOAT_EQ(Coef(ramp, 1), 0.4f);
    EXPECT_EQ(ramp->GetCursorRep(1)->GetLabel(), ZELUnicodeString("0.40"));
    EXPECT_EQ(events.Joined(), "1:1 1:1 1:1 1:1");
    EXPECT_DOUBLE_EQ(Origin(ramp, 1).x, double(float(0.4)) * 1023);

    // Onto cursor 2 (0.6) from the left: just before it.
    events.entries.clear();
    DragTo(ramp, 1, 0.6 * 1023);
    EXPECT_NEAR(Coef(ramp, 1), 0.6 - 0.000625, 1e-6);
    // The manipulator sits on the cursor as shown, so a small drag moves it from there.
    EXPECT_NEAR(Origin(ramp, 1).x, (0.6 - 0.000625) * 1023, 1e-3);
    DragBy(ramp, 1, -10.23, 0);
    EXPECT_NEAR(Coef(ramp, 1), 0.59 - 0.000625, 1e-5);

    // Onto cursor 1 from the right: just after it; past it, free again.
    DragTo(ramp, 2, Coef(ramp, 1) * 1023);
    EXPECT_NEAR(Coef(ramp, 2), Coef(ramp, 1) + 0.000625, 1e-6);
    DragTo(ramp, 2, 0.1 * 1023);
    EXPECT_FLOAT_EQ(Coef(ramp, 2), 0.1f);

    // Near the ends: exactly 0 (and its label "0"); near 1, the last cursor is there.
    DragTo(ramp, 2, 0.0003 * 1023);
    EXPECT_EQ(Coef(ramp, 2), 0.000625f); // snapped to 0, where cursor 0 sits: just after it
    DragTo(ramp, 1, 0.9997 * 1023);
    EXPECT_NEAR(Coef(ramp, 1), 1.0 - 0.000625, 1e-6);
    ramp->SetCursorCoef(3, 0.8f, 1);
    DragTo(ramp, 1, 0.9997 * 1023);
    EXPECT_EQ(Coef(ramp, 1), 1.0f);
    EXPECT_EQ(ramp->GetCursorRep(1)->GetLabel(), ZELUnicodeString("1"));
}

TEST_F(ColorRampTest, TheEndCursorsCannotBeDragged)
{
    ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::RampMode, 2);
    DragBy(ramp, 0, 300, 0);
    DragBy(ramp, 1, -300, -30);
    EXPECT_EQ(Coef(ramp, 0), 0.0f);
    EXPECT_EQ(Coef(ramp, 1), 0.3f);
    EXPECT_EQ(events.Joined(), "");
}

TEST_F(ColorRampTest, DraggingDownDisablesAndUpAgainReenables)
{
    ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::RampMode);
    DragBy(ramp, 2, 0, -12, 1);
    EXPECT_EQ(Coef(ramp, 2), -1.0f);
    EXPECT_EQ(ramp->GetCursorRep(2)->GetLabel(), ZELUnicodeString("Disable"));
    EXPECT_EQ(events.Joined(), "1:2");
    // The manipulator waits at the label column, where the arrow is drawn.
    EXPECT_DOUBLE_EQ(Origin(ramp, 2).x, 510.0);
    EXPECT_DOUBLE_EQ(Origin(ramp, 2).y, -14.25);
    // Less than 7 up keeps it disabled; 7 or more brings it back where the pointer is.
    DragBy(ramp, 2, 0, 6.5, 1);
    EXPECT_EQ(Coef(ramp, 2), -1.0f);
    DragBy(ramp, 2, 0.6 * 1023 - 510, 11, 1);
    EXPECT_NEAR(Coef(ramp, 2), 0.6, 1e-6);
    EXPECT_EQ(ramp->GetCursorRep(2)->GetLabel(), ZELUnicodeString("0.60"));
    // A disabled cursor never collides.
    EXPECT_EQ(ramp->IsInOtherPosition(1, -1.0), -1);
    EXPECT_EQ(ramp->IsInOtherPosition(1, 0.6 + 0.0006), 2);
    EXPECT_EQ(ramp->IsInOtherPosition(1, 0.6 + 0.000626), -1);

    events.entries.clear();
    ramp->SetDisableManipulator(1);
    EXPECT_EQ(Coef(ramp, 1), -1.0f);
    EXPECT_DOUBLE_EQ(Origin(ramp, 1).x, 255.0);
    EXPECT_EQ(events.Joined(), "");
}

TEST_F(ColorRampTest, ADroppedDragEndsWhereThePointerLastWas)
{
    ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::RampMode);
    ZEL2DInputInjector mouse(ramp->GetViewer());
    mouse.Press(255, -120);
    mouse.Move(255 + 0.1 * 1023, -120);
    ASSERT_NEAR(Coef(ramp, 1), 0.4, 1e-6);
    ASSERT_EQ(ramp->SetSensitivity(ZELDlgDisable), S_OK); // drops the gesture
    EXPECT_FALSE(ramp->GetViewer()->IsGestureInProgress());
    mouse.Move(255 + 0.2 * 1023, -120);
    mouse.Release(255 + 0.2 * 1023, -120);
    EXPECT_NEAR(Coef(ramp, 1), 0.4, 1e-6);
    EXPECT_NEAR(Origin(ramp, 1).x, 0.4 * 1023, 1e-3);
    EXPECT_EQ(events.Joined(), "1:1");

    // Enabled again, the next drag starts from the cursor as shown.
    ramp->SetSensitivity(ZELDlgEnable);
    DragBy(ramp, 1, 0.05 * 1023, 0);
    EXPECT_NEAR(Coef(ramp, 1), 0.45, 1e-5);
}

TEST_F(ColorRampTest, SettersNeverNotifyClampAndPlaceTheManipulator)
{
    ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::RampMode);
    ZELTraceTestSink sink;
    ramp->SetCursorCoef(1, 0.45f, 1);
    EXPECT_DOUBLE_EQ(Origin(ramp, 1).x, double(0.45f) * 1023);
    ramp->SetCursorCoef(1, 7.0f, 0);
    EXPECT_EQ(Coef(ramp, 1), 1.0f);
    EXPECT_TRUE(sink.Contains("clamped"));
    ramp->SetCursorCoef(1, std::numeric_limits<float>::quiet_NaN(), 0);
    EXPECT_EQ(Coef(ramp, 1), 1.0f);
    ramp->SetCursorCoef(9, 0.5f, 1);
    ramp->SetCursorCoef(-1, 0.5f, 1);
    ramp->SetCursorColor(2, {2.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}, 1);
    const Text3DRGB c = ramp->GetCursorColor(2);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.b, 0.0f);
    // A full component is drawn full, never wrapped to 0.
    EXPECT_EQ(ZELRbaColorRampCursorRep::ColorByte(1.5f), 255);
    EXPECT_EQ(ZELRbaColorRampCursorRep::ColorByte(-0.5f), 0);
    EXPECT_EQ(events.Joined(), "");
}

TEST_F(ColorRampTest, EditorAppliesColoursAndAnUnchangedColourStaysExact)
{
    cursors[1].color = {0.3f, 0.6f, 0.9f};
    ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::RampMode);
    ZEL2DInputInjector mouse(ramp->GetViewer());
    mouse.DoubleClick(255, -120);
    ZELColorEditorPanel* editor = ramp->GetColorEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(ramp->GetColorEditorCursor(), 1);
    int r, g, b, h, s, l;
    editor->GetSelectedColor(r, g, b, h, s, l);
    EXPECT_EQ(r, 77); // rounded, not truncated (76.5)
    EXPECT_EQ(g, 153);
    EXPECT_EQ(b, 230);

    ASSERT_TRUE(editor->SimulateUserPressApply());
    EXPECT_EQ(ramp->GetCursorColor(1).r, 0.3f);
    EXPECT_EQ(ramp->GetCursorColor(1).b, 0.9f);
    EXPECT_EQ(events.Joined(), "0:1");

    // Another cursor's edit while it is open brings the same editor forward.
    mouse.DoubleClick(510, -120);
    EXPECT_EQ(ramp->GetColorEditor(), editor);
    EXPECT_EQ(ramp->GetColorEditorCursor(), 1);

    editor->SimulateUserChooseColor(1, 0, 0);
    ASSERT_TRUE(editor->SimulateUserPressApply());
    EXPECT_EQ(ramp->GetCursorColor(1).r, 1.0f);
    EXPECT_EQ(ramp->GetCursorColor(1).g, 0.0f);
    EXPECT_EQ(ramp->GetCursorRep(1)->GetColor().r, 1.0f);
    // Cancel keeps what was applied and closes.
    editor->SimulateUserChooseColor(0, 1, 0);
    ASSERT_TRUE(editor->SimulateUserPressCancel());
    EXPECT_EQ(ramp->GetCursorColor(1).r, 1.0f);
    EXPECT_EQ(ramp->GetColorEditor(), nullptr);
    EXPECT_EQ(events.Joined(), "0:1 0:1");
    EXPECT_EQ(ZELDialog::FlushDelayedDestructions(), 1);

    // OK applies, then closes.
    mouse.DoubleClick(0, -120);
    ramp->GetColorEditor()->SimulateUserChooseColor(0, 0, 1);
    ASSERT_TRUE(ramp->GetColorEditor()->SimulateUserPressOK());
    EXPECT_EQ(ramp->GetCursorColor(0).b, 1.0f);
    EXPECT_EQ(ramp->GetColorEditor(), nullptr);
    EXPECT_EQ(events.Joined(), "0:1 0:1 0:0");
}

TEST_F(ColorRampTest, ButtonModeRowsNamesAndTheirCoefficients)
{
    const int flags[5][4] = {{0, 1, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}};
    cursors[0].coef = 0.0f;
    ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::ButtonMode, 4, flags);
    ASSERT_NE(ramp->GetButtonsFrame(), nullptr);
    EXPECT_EQ(ramp->GetButtonsFrame()->GetName(), "buttonsText3DFrame");
    EXPECT_EQ(ramp->GetColorButton(0)->GetName(), "colorButon0");
    EXPECT_EQ(ramp->GetColorButton(1)->GetName(), "colorButon01");
    EXPECT_EQ(ramp->GetColorButton(2)->GetName(), "colorButon012");
    EXPECT_EQ(ramp->GetWidthSlider(0)->GetName(), "widthSlider0");
    EXPECT_EQ(ramp->GetWidthSlider(2)->GetName(), "widthSlider02");
    EXPECT_EQ(ramp->GetEnableCheck(1)->GetName(), "enableColorButon01");
    // Row 0 has no label: its colour button is in column 0.
    EXPECT_EQ(ramp->GetColorButton(0)->GetGridConstraints().column, 0);
    EXPECT_EQ(ramp->GetColorButton(1)->GetGridConstraints().column, 1);
    // A cursor at exactly 0 shows 0 and comes out enabled with its check checked;
    // building dispatched nothing.
    EXPECT_EQ(ramp->GetWidthSlider(0)->GetCurrentValue(), 0.0f);
    EXPECT_EQ(ramp->GetEnableCheck(0)->GetState(), ZELDlgChkChecked);
    EXPECT_EQ(Coef(ramp, 0), 0.0f);
    EXPECT_FLOAT_EQ(ramp->GetWidthSlider(2)->GetCurrentValue(), 0.6f);
    EXPECT_EQ(events.Joined(), "");
    EXPECT_EQ(log.Joined(), "");

    // A check without slider: unchecking disables, checking gives i x 0.25.
    ASSERT_TRUE(ramp->GetEnableCheck(1)->SimulateUserPress());
    EXPECT_EQ(Coef(ramp, 1), -1.0f);
    ASSERT_TRUE(ramp->GetEnableCheck(1)->SimulateUserPress());
    EXPECT_EQ(Coef(ramp, 1), 0.25f);
    // A slider without check reports and changes nothing.
    ramp->GetWidthSlider(2)->GetSpinner()->SimulateUserType("0.75");
    EXPECT_FLOAT_EQ(Coef(ramp, 2), 0.6f);
    // A slider with a check: the typed value, clamped to 0 … 1 and shown so.
    ramp->GetWidthSlider(0)->GetSpinner()->SimulateUserType("3");
    EXPECT_EQ(Coef(ramp, 0), 1.0f);
    EXPECT_EQ(ramp->GetWidthSlider(0)->GetCurrentValue(), 1.0f);
    EXPECT_EQ(events.Joined(), "1:1 1:1 1:2 1:0");

    // SetCursorCoef shows the value silently.
    events.entries.clear();
    ramp->SetCursorCoef(0, -1.0f, 0);
    EXPECT_EQ(ramp->GetEnableCheck(0)->GetState(), ZELDlgChkUnchecked);
    ramp->SetCursorCoef(0, 0.0f, 0);
    EXPECT_EQ(ramp->GetWidthSlider(0)->GetCurrentValue(), 0.0f);
    EXPECT_EQ(ramp->GetEnableCheck(0)->GetState(), ZELDlgChkChecked);
    EXPECT_EQ(events.Joined(), "");
    // Collisions are told from the stored coefficients.
    EXPECT_EQ(ramp->IsInOtherPosition(1, 0.6), 2);
}

TEST_F(ColorRampTest, ButtonModeSpinnersShowTheirWidestValueWhole)
{
    // In the application's font and in a monospaced one, where the point is as wide as
    // a digit: every value of 0 … 1 fits the text field whole.
    const QFont font = QApplication::font();
    for (const char* family : {"", "DejaVu Sans Mono"}) {
        SCOPED_TRACE(family);
        if (*family)
            QApplication::setFont(QFont(family, 14));
        ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::ButtonMode, 4, AllButtons);
        ZELDlgSpinner* spinner = ramp->GetWidthSlider(1)->GetSpinner();
        EXPECT_GE(spinner->GetVisibleTextWidth(), 3);
        auto* edit = spinner->GetView()->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        frame.rect = QRect(0, 0, edit->minimumWidth(), edit->sizeHint().height());
        frame.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
        // QLineEdit keeps two pixels clear on each side of its text.
        const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit).width() - 4;
        for (const char* text : {"0.00", "0.60", "1.00"})
            EXPECT_LE(edit->fontMetrics().horizontalAdvance(text), room) << text;
        EXPECT_EQ(spinner->GetCurrentText().ConvertToUtf8(), "0.30");
        delete ramp;
    }
    QApplication::setFont(font);
}

TEST_F(ColorRampTest, ButtonModeSlidersAreReadUnderTheirRowsName)
{
    auto* ramp = new ZELRbaColorRamp(root, "ZELRmaRenderingProceduralMaterialFrame", "Vein", AllButtons, cursors, 4,
                                     ZELRbaColorRamp::ButtonMode);
    auto name = [](ZELRbaScalarSlider* s) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(s->GetSlider()->GetViewer()->GetView());
        return a ? a->text(QAccessible::Name).toStdString() : std::string();
    };
    EXPECT_EQ(name(ramp->GetWidthSlider(1)), "Colour 2");
    EXPECT_EQ(name(ramp->GetWidthSlider(3)), "Colour 4");
    delete ramp;
}

TEST_F(ColorRampTest, ButtonModeColourButtonsShareOneEditor)
{
    ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::ButtonMode, 3, AllButtons);
    auto press = [&](int i) { ZEL2DInputInjector(ramp->GetColorButton(i)->GetViewer()).Click(10, 10); };
    press(0);
    ASSERT_NE(ramp->GetColorEditor(), nullptr);
    EXPECT_EQ(ramp->GetColorButton(0)->GetState(), ZELRbaButtonDown);
    // Refused while the editor is open: unchecked again; the edited one stays checked.
    press(1);
    EXPECT_EQ(ramp->GetColorButton(1)->GetState(), ZELRbaButtonUp);
    press(0);
    EXPECT_EQ(ramp->GetColorButton(0)->GetState(), ZELRbaButtonDown);
    EXPECT_EQ(ramp->GetColorEditorCursor(), 0);

    ramp->GetColorEditor()->SimulateUserChooseColor(0, 1, 0);
    ASSERT_TRUE(ramp->GetColorEditor()->SimulateUserPressOK());
    EXPECT_EQ(ramp->GetColorButton(0)->GetState(), ZELRbaButtonUp);
    float r, g, b;
    ramp->GetColorButton(0)->GetBackgroundColor(&r, &g, &b);
    EXPECT_EQ(g, 1.0f);
    EXPECT_EQ(r, 0.0f);
    EXPECT_EQ(events.Joined(), "0:0");
}

TEST_F(ColorRampTest, BadCountsAndTablesBuildNothing)
{
    ZELTraceTestSink sink;
    for (int n : {0, 6, -3}) {
        SCOPED_TRACE(n);
        ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::RampMode, n);
        EXPECT_EQ(ramp->GetCursorCount(), 0);
        EXPECT_EQ(ramp->GetViewer(), nullptr);
        ramp->SetCursorCoef(0, 0.5f, 1);
        ramp->Build();
        EXPECT_EQ(ramp->GetViewer(), nullptr);
    }
    EXPECT_TRUE(sink.Contains("cursors refused"));
    auto* noFlags = new ZELRbaColorRamp(root, "RampTexts", "Vein", nullptr, cursors, 3, 0);
    auto* noCursors = new ZELRbaColorRamp(root, "RampTexts", "Vein", Defaults, nullptr, 3, 1);
    EXPECT_EQ(noFlags->GetCursorCount(), 0);
    EXPECT_EQ(noCursors->GetButtonsFrame(), nullptr);
    EXPECT_TRUE(sink.Contains("null flag table"));
    // Another mode shows nothing and still stores.
    ZELRbaColorRamp* none = Make(7);
    EXPECT_EQ(none->GetViewer(), nullptr);
    EXPECT_EQ(none->GetButtonsFrame(), nullptr);
    none->SetCursorCoef(1, 0.5f, 1);
    EXPECT_EQ(Coef(none, 1), 0.5f);
    // Building again adds nothing.
    ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::RampMode);
    const int children = int(ramp->GetChildren().size());
    ramp->Build();
    EXPECT_EQ(int(ramp->GetChildren().size()), children);
}

TEST_F(ColorRampTest, AReceiverMayDestroyTheRampDuringADrag)
{
    ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::RampMode);
    events.onEvent = [&] {
        delete ramp;
        ramp = nullptr;
        events.onEvent = nullptr;
    };
    ZEL2DInputInjector mouse(ramp->GetViewer());
    mouse.Press(255, -120);
    mouse.Move(300, -120);
    EXPECT_EQ(ramp, nullptr);
    EXPECT_EQ(events.Joined(), "1:1");
}

TEST_F(ColorRampTest, TheRampMayDieWithItsEditorOpenOrFromItsOwnApply)
{
    ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::RampMode);
    ZEL2DInputInjector(ramp->GetViewer()).DoubleClick(255, -120);
    ASSERT_NE(ramp->GetColorEditor(), nullptr);
    delete ramp; // the editor goes with it
    EXPECT_EQ(ZELDialog::FlushDelayedDestructions(), 0);

    ramp = Make(ZELRbaColorRamp::ButtonMode, 3, AllButtons);
    ZEL2DInputInjector(ramp->GetColorButton(1)->GetViewer()).Click(10, 10);
    ZELColorEditorPanel* editor = ramp->GetColorEditor();
    ASSERT_NE(editor, nullptr);
    editor->SimulateUserChooseColor(0, 0, 1);
    events.onEvent = [&] {
        delete ramp;
        ramp = nullptr;
    };
    editor->SimulateUserPressOK(); // Apply dispatches, the receiver deletes, OK stops there
    EXPECT_EQ(ramp, nullptr);
    EXPECT_EQ(events.Joined(), "0:1");
}

TEST_F(ColorRampTest, TabChoosesAnInnerCursorAndArrowsMoveItAsAOneUnitDrag)
{
    // Cursors 0, 0.3, 0.6, 1: the inner ones are 1 and 2.
    ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::RampMode);
    ZEL2DInputInjector keys(ramp->GetViewer());
    using Key = ZEL2DKeyEvent::Key;
    // Before any Tab the arrows move the first inner cursor.
    EXPECT_TRUE(keys.Key(Key::Right));
    EXPECT_NEAR(Coef(ramp, 1), (0.3 * 1023.0 + 1.0) / 1023.0, 1e-6);
    EXPECT_EQ(events.Joined(), "1:1");
    EXPECT_TRUE(keys.Key(Key::Tab));
    EXPECT_TRUE(keys.Key(Key::Left));
    EXPECT_NEAR(Coef(ramp, 2), (0.6 * 1023.0 - 1.0) / 1023.0, 1e-6);
    EXPECT_EQ(events.Joined(), "1:1 1:2");
    // Past the last inner cursor Tab lets the focus move on; Backtab comes back.
    EXPECT_FALSE(keys.Key(Key::Tab));
    EXPECT_TRUE(keys.Key(Key::BackTab));
    EXPECT_TRUE(keys.Key(Key::Left));
    EXPECT_EQ(events.Joined(), "1:1 1:2 1:2");

    // A cursor pushed against its neighbour stops short of it, as a drag does.
    const float next = static_cast<float>(0.5 + 1.2 / 1023.0);
    ramp->SetCursorCoef(1, 0.5f, 1);
    ramp->SetCursorCoef(2, next, 1);
    EXPECT_TRUE(keys.Key(Key::BackTab)); // on cursor 1
    EXPECT_TRUE(keys.Key(Key::Right));
    EXPECT_NEAR(Coef(ramp, 1), next - 0.000625, 1e-6);
    // Disabled cursors are skipped, and the end ones never take the keys.
    ramp->SetCursorCoef(1, -1.0f, 1);
    EXPECT_FALSE(keys.Key(Key::BackTab));
    EXPECT_TRUE(keys.Key(Key::Tab));
    EXPECT_TRUE(keys.Key(Key::Right));
    EXPECT_EQ(Coef(ramp, 1), -1.0f);
    EXPECT_GT(Coef(ramp, 2), next);
}

// While the ramp has the focus, a dotted ring on screen marks the cursor that the arrow
// keys move (the first inner one before any Tab); Tab takes it to the next. The ramp's
// pictures never show it, and it goes with the focus.
TEST_F(ColorRampTest, AssistiveTechnologyReadsTheKeysCursorFromTheStartAndHearsEveryChange)
{
    static std::vector<double> announced;
    announced.clear();
    ZEL2DObserveAnnouncements([](const QAccessibleEvent& e) {
        if (e.type() == QAccessible::ValueChanged)
            announced.push_back(static_cast<const QAccessibleValueChangeEvent&>(e).value().toDouble());
    });
    ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::RampMode);
    ramp->SetTitle("Vein colours");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(ramp->GetViewer()->GetView());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->valueInterface(), nullptr);
    auto value = [&] { return a->valueInterface()->currentValue().toDouble(); };
    // Before any key: the cursor that the arrows would move, the first inner one.
    EXPECT_EQ(a->text(QAccessible::Name), "Vein colours 2");
    EXPECT_FLOAT_EQ(value(), 0.3f);
    EXPECT_EQ(a->text(QAccessible::Value), "0.30");
    EXPECT_EQ(a->valueInterface()->maximumValue().toDouble(), 1.0);

    // A drag, a program's coefficient and a disabled cursor are each heard and read back.
    DragTo(ramp, 1, 0.4 * 1023.0);
    ASSERT_FALSE(announced.empty());
    EXPECT_NEAR(announced.back(), 0.4, 1e-3);
    EXPECT_NEAR(value(), 0.4, 1e-3);
    announced.clear();
    ramp->SetCursorCoef(1, 0.45f, 1);
    EXPECT_EQ(announced, std::vector<double>{0.45f});
    announced.clear();
    DragBy(ramp, 1, 0.0, -12.0); // disabled: the arrows now move cursor 2
    ASSERT_FALSE(announced.empty());
    EXPECT_FLOAT_EQ(announced.back(), 0.6f);
    EXPECT_EQ(a->text(QAccessible::Name), "Vein colours 3");
    delete ramp;

    // With no cursor to move, the first one is read; disabled, as its label says.
    ramp = Make(ZELRbaColorRamp::RampMode, 2);
    a = QAccessible::queryAccessibleInterface(ramp->GetViewer()->GetView());
    EXPECT_EQ(a->valueInterface()->currentValue().toDouble(), 0.0);
    ramp->SetCursorCoef(0, -1.0f, 1);
    EXPECT_EQ(a->text(QAccessible::Value), "Disable");
    ZEL2DObserveAnnouncements(nullptr);
}

TEST_F(ColorRampTest, TheCursorOfTheArrowKeysIsRingedOnScreenOnly)
{
    ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::RampMode);
    ZEL2DViewer* viewer = ramp->GetViewer();
    QWidget* view = viewer->GetView();
    root->GetView()->show();
    view->activateWindow();
    view->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(view->hasFocus());
    const QImage picture = viewer->RenderToImage();
    // The box of what the screen shows beyond the picture, inside the outer focus ring.
    const auto mark = [&] {
        const QImage shown = view->grab().toImage().convertToFormat(picture.format());
        QRect box;
        for (int y = 1; y < shown.height() - 1; ++y)
            for (int x = 1; x < shown.width() - 1; ++x)
                if (shown.pixel(x, y) != picture.pixel(x, y))
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    const auto tip = [&](int i) {
        const ZELMathPoint2Df t = ramp->GetCursorRep(i)->GetArrowTip();
        const ZELMathPoint2D d = viewer->GetMain2DViewpoint()->ModelToDevice(ZELMathPoint2D(t.x, t.y));
        return QPoint(int(std::lround(d.x)), int(std::lround(d.y)));
    };
    QRect ring = mark();
    EXPECT_TRUE(ring.contains(tip(1))) << "around cursor 1 before any Tab";
    EXPECT_FALSE(ring.contains(tip(2)));
    EXPECT_LE(ring.width(), 12);

    ZEL2DInputInjector keys(viewer);
    EXPECT_TRUE(keys.Key(ZEL2DKeyEvent::Key::Tab)); // cursor 1
    EXPECT_TRUE(keys.Key(ZEL2DKeyEvent::Key::Tab)); // cursor 2
    ring = mark();
    EXPECT_TRUE(ring.contains(tip(2)));
    EXPECT_FALSE(ring.contains(tip(1)));
    EXPECT_EQ(viewer->RenderToImage(), picture) << "the pictures leave it out";

    view->clearFocus();
    QApplication::processEvents();
    EXPECT_TRUE(mark().isEmpty());
}

TEST_F(ColorRampTest, AReceiverMayMoveDisableOrRecolourTheDraggedCursorMidDrag)
{
    struct Case
    {
        const char* name;
        std::function<void(ZELRbaColorRamp*)> react;
    } cases[] = {
        {"coef", [](ZELRbaColorRamp* r) { r->SetCursorCoef(1, 0.1f, 1); }},
        {"onto a neighbour", [](ZELRbaColorRamp* r) { r->SetCursorCoef(1, 0.6f, 1); }},
        {"disable", [](ZELRbaColorRamp* r) { r->SetDisableManipulator(1); }},
        {"colour", [](ZELRbaColorRamp* r) { r->SetCursorColor(1, {0.2f, 0.3f, 0.4f}, 1); }},
        {"arrow key", [](ZELRbaColorRamp* r) { ZEL2DInputInjector(r->GetViewer()).Key(ZEL2DKeyEvent::Key::Right); }},
        {"disable the ramp", [](ZELRbaColorRamp* r) { r->SetSensitivity(ZELDlgDisable); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.entries.clear();
        ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::RampMode);
        int calls = 0;
        events.onEvent = [&] {
            if (calls++ == 0)
                c.react(ramp);
        };
        ZEL2DInputInjector mouse(ramp->GetViewer());
        mouse.Press(255, -120);
        for (int k = 1; k <= 5; ++k)
            mouse.Move(255 + k * 30, -120 - (k == 5 ? 40 : 0));
        mouse.Release(255 + 150, -120);
        events.onEvent = nullptr;
        EXPECT_GE(calls, 1);
        // Whatever happened, the cursors are in order or disabled, and the picture draws.
        float last = -1.0f;
        for (int i = 0; i < ramp->GetCursorCount(); ++i) {
            const float coef = Coef(ramp, i);
            EXPECT_TRUE(coef == -1.0f || (coef >= 0.0f && coef <= 1.0f)) << i << ": " << coef;
            if (coef >= 0.0f) {
                EXPECT_GE(coef, last) << i;
                last = coef;
            }
        }
        EXPECT_FALSE(ramp->GetViewer()->RenderToImage().isNull());
        delete ramp;
        ZELDialog::FlushDelayedDestructions();
    }
}

TEST_F(ColorRampTest, AReceiverMayDestroyTheRampWhenADragDisablesOrReenablesACursor)
{
    for (double dy : {-30.0, 30.0}) {
        SCOPED_TRACE(dy);
        ZELRbaColorRamp* ramp = Make(ZELRbaColorRamp::RampMode);
        if (dy > 0)
            ramp->SetDisableManipulator(1);
        events.onEvent = [&] {
            delete ramp;
            ramp = nullptr;
            events.onEvent = nullptr;
        };
        ZEL2DInputInjector mouse(ramp->GetViewer());
        const ZELMathPoint2D at = Origin(ramp, 1);
        mouse.Press(dy > 0 ? 255 : at.x, -120);
        mouse.Move(dy > 0 ? 400 : at.x, -120 + dy);
        mouse.Move(500, -120 + dy);
        mouse.Release(500, -120 + dy);
        EXPECT_EQ(ramp, nullptr);
    }
}
