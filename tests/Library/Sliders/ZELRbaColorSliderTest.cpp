// The colour slider: the lightness slider, spinner and colour button kept in step, the
// picture of the hue, the colour editor's round trip, and the notifications of each.
#include "SliderTestSupport.h"

#include "ZEL2DImagePixelRep.h"
#include "ZELColorManager.h"
#include "ZELDlgSpinner.h"
#include "ZELPixelImage.h"
#include "ZELRbaCheckButton.h"
#include "ZELRbaColorSlider.h"
#include "ZELRbaSlider.h"
#include "ZELTraceTestSink.h"
#include "ZELVisColorEditorPanel.h"

#include <QColorDialog>

#include <cmath>
#include <limits>

namespace {

class ColorSliderTest : public ControlTest
{
protected:
    ~ColorSliderTest() override { ZELDialog::FlushDelayedDestructions(); }

    ZELRbaColorSlider* Make(ZELUInt64 style = ZELRbaColorSliderSpinner, int width = 107)
    {
        auto* c = new ZELRbaColorSlider(root, "color", width, 12, style);
        log.Name(c->GetSliderDragNotification(), "drag");
        log.Name(c->GetSliderModifyNotification(), "modify");
        return c;
    }
    // The picture's pixel in column x, as (r, g, b).
    static QRgb RampPixel(ZELRbaColorSlider* c, int x)
    {
        auto* rep = dynamic_cast<ZEL2DImagePixelRep*>(c->GetSlider()->GetBackgroundRep());
        if (!rep)
            return 0;
        int r = 0, g = 0, b = 0, a = 0;
        rep->GetImage()->GetColorAtPixel(x, 0, &r, &g, &b, &a);
        return qRgb(r, g, b);
    }
    static QRgb ButtonColor(ZELRbaColorSlider* c)
    {
        float r, g, b;
        c->GetColorButton()->GetBackgroundColor(&r, &g, &b);
        return qRgb(std::lround(r * 255), std::lround(g * 255), std::lround(b * 255));
    }
    static void PressColorButton(ZELRbaColorSlider* c) { ZEL2DInputInjector(c->GetColorButton()->GetViewer()).Click(12, 12); }
    static void ExpectColor(ZELRbaColorSlider* c, float r, float g, float b)
    {
        float cr, cg, cb;
        c->GetCurrentColor(cr, cg, cb);
        EXPECT_NEAR(cr, r, 1e-5);
        EXPECT_NEAR(cg, g, 1e-5);
        EXPECT_NEAR(cb, b, 1e-5);
    }
    // The slider's pixel for a lightness.
    static double X(double l) { return 6 + l * 100; }
};

} // namespace

TEST_F(ColorSliderTest, NewControlShowsWhiteAndSaysNothing)
{
    ZELRbaColorSlider* c = Make();
    EXPECT_EQ(c->GetSlider()->GetName(), "colorSlider");
    EXPECT_EQ(c->GetSpinner()->GetName(), "colorSpinner");
    EXPECT_EQ(c->GetColorButton()->GetName(), "colorButton");
    EXPECT_EQ(c->GetColorButton()->GetLabel(), ZELUnicodeString("..."));
    EXPECT_EQ(c->GetSlider()->GetValue(), 1.0);
    EXPECT_EQ(c->GetSpinner()->GetValue(), 1.0);
    EXPECT_EQ(ButtonColor(c), qRgb(255, 255, 255));
    // A grey picture from black to almost white.
    EXPECT_EQ(RampPixel(c, 0), qRgb(0, 0, 0));
    EXPECT_EQ(RampPixel(c, 53), qRgb(126, 126, 126));
    EXPECT_EQ(RampPixel(c, 106), qRgb(253, 253, 253));
    EXPECT_EQ(c->GetRampBuildCount(), 1);
    // Slider, spinner, button on one row.
    ZELDlgCell a, b, d;
    ASSERT_TRUE(c->GetChildCell(c->GetSlider(), a));
    ASSERT_TRUE(c->GetChildCell(c->GetSpinner(), b));
    ASSERT_TRUE(c->GetChildCell(c->GetColorButton(), d));
    EXPECT_EQ(a.row, d.row);
    EXPECT_LT(a.column, b.column);
    EXPECT_LT(b.column, d.column);
    EXPECT_EQ(log.Joined(), "");

    ZELRbaColorSlider* plain = Make(0);
    EXPECT_EQ(plain->GetSpinner(), nullptr);
    EXPECT_EQ(plain->GetFormat(), nullptr);
    EXPECT_EQ(plain->SetFormat("%.3f"), E_FAIL);
    EXPECT_EQ(plain->GetVisibleTextWidth(), 0);
}

TEST_F(ColorSliderTest, SetCurrentColorRebuildsThePictureAndNotifiesOnce)
{
    ZELRbaColorSlider* c = Make();
    c->SetCurrentColor(1, 0, 0, 1);
    EXPECT_EQ(log.Joined(), "color:modify");
    EXPECT_EQ(c->GetSlider()->GetValue(), 0.5);
    EXPECT_EQ(c->GetSpinner()->GetValue(), 0.5);
    EXPECT_EQ(ButtonColor(c), qRgb(255, 0, 0));
    EXPECT_EQ(RampPixel(c, 0), qRgb(0, 0, 0));
    EXPECT_EQ(qRed(RampPixel(c, 53)), 253);
    EXPECT_EQ(RampPixel(c, 53) & 0xffff, 0u);
    EXPECT_EQ(c->GetRampBuildCount(), 2);
    ExpectColor(c, 1, 0, 0);

    log.Clear();
    c->SetCurrentColor(1, 0, 0, 1);
    EXPECT_EQ(log.Joined(), "");
    EXPECT_EQ(c->GetRampBuildCount(), 2);
}

TEST_F(ColorSliderTest, BadColoursAreRefusedOrClampedWithATraceLine)
{
    ZELRbaColorSlider* c = Make();
    c->SetCurrentColor(0, 0, 1, 0);
    ZELTraceTestSink sink;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    c->SetCurrentColor(nan, 0, 0, 1);
    EXPECT_TRUE(sink.Contains("not a number"));
    ExpectColor(c, 0, 0, 1);
    EXPECT_EQ(log.Joined(), "");

    c->SetCurrentColor(2.0f, -1.0f, 0.0f, 1);
    EXPECT_TRUE(sink.Contains("outside 0 … 1"));
    ExpectColor(c, 1, 0, 0);
    EXPECT_EQ(log.Joined(), "color:modify");
}

TEST_F(ColorSliderTest, DraggingTheLightnessRecoloursTheButtonButNotThePicture)
{
    ZELRbaColorSlider* c = Make();
    c->SetCurrentColor(0, 1, 0, 0);
    ZEL2DInputInjector mouse(c->GetSlider()->GetViewer());
    mouse.Press(X(0.5), 6);
    mouse.Move(X(0.25), 6);
    EXPECT_EQ(log.Joined(), "color:drag");
    EXPECT_EQ(c->GetSpinner()->GetValue(), static_cast<double>(static_cast<float>(0.25)));
    EXPECT_EQ(ButtonColor(c), qRgb(0, 128, 0));
    mouse.Release(X(0.3), 6);
    EXPECT_EQ(log.Joined(), "color:drag color:drag color:modify");
    EXPECT_EQ(c->GetRampBuildCount(), 2);
    ExpectColor(c, 0, 0.6f, 0);
}

TEST_F(ColorSliderTest, TypedLightnessMovesTheSliderAndIsClamped)
{
    ZELRbaColorSlider* c = Make();
    c->SetCurrentColor(0, 0, 1, 0);
    ASSERT_TRUE(c->GetSpinner()->SimulateUserType("0.25"));
    EXPECT_EQ(c->GetSlider()->GetValue(), 0.25);
    EXPECT_EQ(ButtonColor(c), qRgb(0, 0, 128));
    EXPECT_EQ(log.Joined(), "color:modify");
    // An unchanged commit still reports.
    c->GetSpinner()->SimulateUserType("0.25");
    EXPECT_EQ(log.Joined(), "color:modify color:modify");

    log.Clear();
    c->GetSpinner()->SimulateUserType("7");
    EXPECT_EQ(c->GetSpinner()->GetValue(), 1.0);
    EXPECT_EQ(c->GetSlider()->GetValue(), 1.0);
    ExpectColor(c, 1, 1, 1);
    c->GetSpinner()->SimulateUserType("-2");
    EXPECT_EQ(c->GetSpinner()->GetValue(), 0.0);
    ExpectColor(c, 0, 0, 0);
    EXPECT_EQ(log.Joined(), "color:modify color:modify");
}

TEST_F(ColorSliderTest, EditorPicksAreLiveAndCancelRestoresTheOpeningColour)
{
    ZELRbaColorSlider* c = Make();
    c->SetCurrentColor(1, 0, 0, 0);
    PressColorButton(c);
    ZELVisColorEditorPanel* editor = c->GetColorEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsShown());
    EXPECT_EQ(editor->GetName(), "colorEditor");
    EXPECT_EQ(editor->GetColorDialog()->currentColor(), QColor(255, 0, 0));
    EXPECT_EQ(c->GetColorButton()->GetState(), ZELRbaButtonDown);
    EXPECT_EQ(log.Joined(), "");

    editor->SimulateUserChooseColor(0, 0, 1);
    ExpectColor(c, 0, 0, 1);
    EXPECT_EQ(qBlue(RampPixel(c, 53)), 253);
    editor->SimulateUserChooseColor(0, 1, 0);
    EXPECT_EQ(log.Joined(), "color:drag color:drag");

    // A second press raises the open editor and keeps the opening colour.
    PressColorButton(c);
    EXPECT_EQ(c->GetColorEditor(), editor);
    EXPECT_EQ(c->GetColorButton()->GetState(), ZELRbaButtonDown);

    log.Clear();
    ASSERT_TRUE(editor->SimulateUserPressCancel());
    ExpectColor(c, 1, 0, 0);
    EXPECT_EQ(log.Joined(), "color:modify");
    EXPECT_EQ(c->GetColorButton()->GetState(), ZELRbaButtonUp);
    EXPECT_EQ(c->GetColorEditor(), nullptr);
    EXPECT_EQ(ZELDialog::FlushDelayedDestructions(), 1);
    // The subscription ended with the editor.
    ZELColorManager::GetColorManager()->ChooseColor(0.3f, 0.3f, 0.3f);
    ExpectColor(c, 1, 0, 0);
}

TEST_F(ColorSliderTest, OkKeepsThePickAndClosingTheWindowActsAsCancel)
{
    ZELRbaColorSlider* c = Make();
    c->SetCurrentColor(1, 0, 0, 0);
    PressColorButton(c);
    c->GetColorEditor()->SimulateUserChooseColor(0, 0, 1);
    log.Clear();
    ASSERT_TRUE(c->GetColorEditor()->SimulateUserPressOK());
    ExpectColor(c, 0, 0, 1);
    EXPECT_EQ(log.Joined(), "");
    EXPECT_EQ(c->GetColorButton()->GetState(), ZELRbaButtonUp);
    ZELDialog::FlushDelayedDestructions();

    PressColorButton(c);
    c->GetColorEditor()->SimulateUserChooseColor(0, 1, 0);
    log.Clear();
    ASSERT_TRUE(c->GetColorEditor()->SimulateUserClose());
    ExpectColor(c, 0, 0, 1);
    EXPECT_EQ(log.Joined(), "color:modify");
    // Cancel with the colour unchanged sends nothing.
    ZELDialog::FlushDelayedDestructions();
    PressColorButton(c);
    log.Clear();
    c->GetColorEditor()->SimulateUserPressCancel();
    EXPECT_EQ(log.Joined(), "");
}

TEST_F(ColorSliderTest, TwoOpenEditorsEachColourTheirOwnControl)
{
    ZELRbaColorSlider* a = Make();
    ZELRbaColorSlider* b = Make(0);
    a->SetCurrentColor(1, 0, 0, 0);
    b->SetCurrentColor(0, 0, 1, 0);
    PressColorButton(a);
    PressColorButton(b);
    ASSERT_NE(a->GetColorEditor(), nullptr);
    ASSERT_NE(b->GetColorEditor(), nullptr);
    a->GetColorEditor()->SimulateUserChooseColor(0, 1, 0);
    ExpectColor(a, 0, 1, 0);
    ExpectColor(b, 0, 0, 1);
    b->GetColorEditor()->SimulateUserChooseColor(1, 1, 0);
    ExpectColor(a, 0, 1, 0);
    ExpectColor(b, 1, 1, 0);
}

TEST_F(ColorSliderTest, ListenersMayDestroyTheControlAndTheControlMayDieWithItsEditorOpen)
{
    ZELRbaColorSlider* c = Make();
    PressColorButton(c);
    ZELVisColorEditorPanel* editor = c->GetColorEditor();
    editor->SimulateUserChooseColor(0, 1, 0);
    log.onNotification = [&](ZELCommand*, ZELNotification* n) {
        if (c && n == c->GetSliderModifyNotification()) {
            delete c;
            c = nullptr;
        }
    };
    editor->SimulateUserPressCancel(); // restores white, notifies, and the listener deletes
    EXPECT_EQ(c, nullptr);
    ZELDialog::FlushDelayedDestructions();
    log.onNotification = nullptr;

    ZELRbaColorSlider* d = Make();
    PressColorButton(d);
    delete d; // its editor goes with it, and so does its subscription
    ZELColorManager::GetColorManager()->ChooseColor(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(ZELDialog::FlushDelayedDestructions(), 0);
}

TEST_F(ColorSliderTest, TrackSizesWithoutAPictureBuildNone)
{
    for (int width : {0, -5}) {
        SCOPED_TRACE(width);
        ZELRbaColorSlider* c = Make(0, width);
        EXPECT_EQ(c->GetRampBuildCount(), 0);
        EXPECT_EQ(c->GetSlider()->GetBackgroundRep(), nullptr);
        c->SetCurrentColor(1, 0, 0, 0);
        ExpectColor(c, 1, 0, 0);
    }
}

TEST_F(ColorSliderTest, SensitivityReachesEveryPart)
{
    ZELRbaColorSlider* c = Make();
    ASSERT_EQ(c->SetSensitivity(ZELDlgDisable), S_OK);
    EXPECT_TRUE(c->GetSlider()->IsVeilShown());
    EXPECT_EQ(c->IsSetSensitivity(), 0);
    EXPECT_EQ(c->GetSpinner()->IsSetSensitivity(), 0);
    PressColorButton(c);
    EXPECT_EQ(c->GetColorEditor(), nullptr);
    c->SetSensitivity(ZELDlgEnable);
    EXPECT_EQ(c->IsSetSensitivity(), 1);
    EXPECT_FALSE(c->GetSlider()->IsVeilShown());
}

TEST_F(ColorSliderTest, WhateverIsTypedTheLightnessStaysAFiniteValueOfTheTrack)
{
    ZELRbaColorSlider* c = Make();
    c->SetCurrentColor(0, 0, 1, 0);
    const std::string longNumber(300, '9'), fraction = "0." + longNumber;
    const char* texts[] = {"nan", "NaN", "-nan", "inf", "-inf", "1e400", "-1e400", "", "   ", " 0.5 ", "abc",
                           "0,5", "#ff0000", "0x10", "1e-400", longNumber.c_str(), fraction.c_str()};
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("typed \"") + text + "\"");
        c->GetSpinner()->SimulateUserType(text);
        const double spinner = c->GetSpinner()->GetValue(), slider = c->GetSlider()->GetValue();
        EXPECT_TRUE(spinner >= 0.0 && spinner <= 1.0) << spinner;
        EXPECT_TRUE(slider >= 0.0 && slider <= 1.0) << slider;
        EXPECT_EQ(spinner, slider);
        float r = -1, g = -1, b = -1;
        c->GetCurrentColor(r, g, b);
        for (float v : {r, g, b})
            EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << v;
    }
}

TEST_F(ColorSliderTest, DragsOffTheEndsStopAtThemAndAListenerMayDestroyTheControlMidDrag)
{
    ZELRbaColorSlider* c = Make();
    c->SetCurrentColor(1, 0, 0, 0);
    {
        ZEL2DInputInjector mouse(c->GetSlider()->GetViewer());
        mouse.Press(X(0.5), 6);
        mouse.Move(X(0.5) + 5000, 6);
        EXPECT_EQ(c->GetSlider()->GetValue(), 1.0);
        mouse.Move(X(0.5) - 5000, 6);
        EXPECT_EQ(c->GetSlider()->GetValue(), 0.0);
        mouse.Move(X(0.25), 6);
        mouse.Release(X(0.25), 6);
    }
    EXPECT_NEAR(c->GetSlider()->GetValue(), 0.25, 0.011);
    for (const char* when : {"drag", "modify"}) {
        SCOPED_TRACE(when);
        ZELRbaColorSlider* d = Make();
        log.onNotification = [&](ZELCommand*, ZELNotification* n) {
            if (d && n == (std::string(when) == "drag" ? d->GetSliderDragNotification()
                                                       : d->GetSliderModifyNotification())) {
                delete d;
                d = nullptr;
            }
        };
        ZEL2DInputInjector mouse(d->GetSlider()->GetViewer());
        mouse.Press(X(0.5), 6);
        if (d)
            mouse.Move(X(0.7), 6);
        if (d)
            mouse.Release(X(0.7), 6);
        EXPECT_EQ(d, nullptr);
        log.onNotification = nullptr;
        ZELDialog::FlushDelayedDestructions();
    }
}
