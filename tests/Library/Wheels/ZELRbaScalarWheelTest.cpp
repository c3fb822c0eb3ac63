// The scalar wheel: a wheel and a spinner kept in step, the value pulled back into the
// wheel's bounds, the arrows stepped by the composite, the unit text, and one
// notification of the composite for each thing the user does.
#include "WheelTestSupport.h"

#include "ZEL2DInputInjector.h"
#include "ZELDlgPushButton.h"
#include "ZELDlgSpinner.h"
#include "ZELRbaScalarWheel.h"
#include "ZELRbaWheel.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double E = std::numbers::e;
using Unit = ZELDlgControl::ZELDlgUnit;

class ScalarWheel : public WheelTest
{
protected:
    ZELRbaScalarWheel* Make(ZELUInt64 style, int width = 100, int height = 16)
    {
        composite = new ZELRbaScalarWheel(root.get(), "gloss", width, height, style);
        wheel = composite->GetWheel();
        spinner = composite->GetSpinner();
        input = std::make_unique<ZEL2DInputInjector>(wheel->GetViewer());
        log.Clear();
        return composite;
    }
    int Drags() const { return log.Count(composite->GetSliderDragNotification()); }
    int Modifies() const { return log.Count(composite->GetSliderModifyNotification()); }
    // Everything that reached the listener came from the composite itself.
    bool OnlyFromTheComposite() const
    {
        for (ZELCommand* sender : log.senders)
            if (sender != composite)
                return false;
        return true;
    }
    std::string Shown() const { return spinner->GetLineEdit()->text().toStdString(); }
    void Type(const char* text) { ASSERT_TRUE(spinner->SimulateUserType(text)) << text; }
    void WheelBounds(double& low, double& high, double& step) const { wheel->GetMinMaxStep(low, high, step); }

    ZELRbaScalarWheel* composite = nullptr;
    ZELRbaWheel* wheel = nullptr;
    ZELDlgSpinner* spinner = nullptr;
    std::unique_ptr<ZEL2DInputInjector> input;
};

} // namespace

// ---------------------------------------------------------------------------------------
// construction

TEST_F(ScalarWheel, StyleChoosesTheSpinnerItsRangeAndItsFirstText)
{
    struct Row
    {
        const char* name;
        ZELUInt64 style;
        ZELUInt64 kept;         // the composite's style
        ZELUInt64 spinnerStyle;
        double low, high, wheelLow;
        const char* text;
    };
    const Row rows[] = {
        {"float", 0, 0, 0x40000, -100000, 100000, -100000, "0"},
        {"double", 0x20000, 0x20000, 0x60000, -1e10, 1e10, -1e10, "0"},
        {"arrows stepped by the composite", 0x80000, 0x80000, 0xc0000, -100000, 100000, -100000, "1"},
        {"unit text", 0xa0000, 0xa0000, 0xe0000, -1e10, 1e10, -1e10, "1"},
        {"positive brings its own steps", 0x1020000, 0x10a0000, 0xe0000, -1e10, 1e10, 1e-11, "1"},
        {"wheel bits kept, others dropped", 0x2c00001 | 0x40000, 0x2c00000, 0x40000, -100000, 100000, -100000,
         "0"},
    };
    for (const Row& r : rows) {
        Make(r.style);
        EXPECT_EQ(composite->GetScalarWheelStyle(), r.kept) << r.name;
        EXPECT_EQ(composite->GetStyle(), r.style) << r.name; // the frame keeps the caller's word
        EXPECT_EQ(spinner->GetStyle(), r.spinnerStyle) << r.name;
        EXPECT_EQ(spinner->GetName(), "glossSpinner");
        EXPECT_EQ(wheel->GetName(), "glossSlider");
        double low, high, step;
        composite->GetMinMaxStep(low, high, step);
        EXPECT_EQ(low, r.low) << r.name;
        EXPECT_EQ(high, r.high) << r.name;
        EXPECT_EQ(step, 1.0) << r.name;
        WheelBounds(low, high, step);
        EXPECT_EQ(low, r.wheelLow) << r.name;
        EXPECT_EQ(high, r.high) << r.name;
        EXPECT_EQ(step, 1.0) << r.name;
        EXPECT_EQ(Shown(), r.text) << r.name;
        EXPECT_STREQ(composite->GetTextFormat(), "%.5g %s") << r.name;
        delete composite;
    }
}

TEST_F(ScalarWheel, BuildingItSendsNothingToThePanel)
{
    for (ZELUInt64 style : {ZELUInt64(0), ZELUInt64(0x20000), ZELUInt64(0xa0000), ZELUInt64(0x1000000)}) {
        log.Clear();
        auto* built = new ZELRbaScalarWheel(root.get(), "built", 60, 12, style);
        EXPECT_EQ(log.Total(), 0) << std::hex << style;
        delete built;
    }
}

TEST_F(ScalarWheel, WheelAndSpinnerSitSideBySide)
{
    Make(0);
    ZELDlgCell wheelCell, spinnerCell;
    ASSERT_TRUE(composite->GetChildCell(wheel, wheelCell));
    ASSERT_TRUE(composite->GetChildCell(spinner, spinnerCell));
    EXPECT_EQ(wheelCell.row, spinnerCell.row);
    EXPECT_LT(wheelCell.column, spinnerCell.column);
    // The wheel is given the style bits that are its own, and a reset button by default.
    EXPECT_NE(wheel->GetResetButton(), nullptr);
    Make(ZELRbaWheelNoReset);
    EXPECT_EQ(wheel->GetResetButton(), nullptr);
}

// ---------------------------------------------------------------------------------------
// the wheel drives the spinner

TEST_F(ScalarWheel, TurningTheWheelUpdatesTheSpinnerAndReportsOnce)
{
    struct Row
    {
        const char* name;
        ZELUInt64 style;
    };
    const Row rows[] = {{"double", 0x20000}, {"float", 0}};
    for (const Row& r : rows) {
        Make(r.style);
        composite->SetMinMaxStep(-10.0, 10.0, 0.1);
        log.Clear();
        input->Press(50, 8);
        input->Move(60, 8);
        input->Move(75, 8);
        input->Move(75, 9); // no turn, no report
        const double turned = wheel->GetValue();
        EXPECT_NEAR(turned, 0.1 * 25.0 / 49.0, 1e-7) << r.name;
        // Through the float interface the spinner holds the value in single precision.
        const double expected = r.style ? turned : static_cast<double>(static_cast<float>(turned));
        EXPECT_EQ(spinner->GetValue(), expected) << r.name;
        EXPECT_EQ(composite->GetValue(), expected) << r.name;
        EXPECT_EQ(Drags(), 2) << r.name;
        EXPECT_EQ(Modifies(), 0) << r.name;
        input->Release(75, 9);
        EXPECT_EQ(Drags(), 2) << r.name;
        EXPECT_EQ(Modifies(), 1) << r.name;
        EXPECT_EQ(log.Total(), 3) << r.name;
        EXPECT_TRUE(OnlyFromTheComposite()) << r.name;
        delete composite;
    }
}

TEST_F(ScalarWheel, ResetAndAutoRepeatArriveLikeATurn)
{
    Make(0x20000 | ZELRbaWheelAutoRepeat);
    composite->SetMinMaxStep(0.0, 10.0, 0.5);
    composite->SetResetValue(4.0);
    composite->SetValue(1.0, 0);
    log.Clear();

    input->Press(50, 8);
    input->Move(250, 8); // beyond twice the width
    Idle(3);
    EXPECT_EQ(spinner->GetValue(), 2.5);
    EXPECT_EQ(Drags(), 3);
    input->Release(250, 8);
    EXPECT_EQ(Modifies(), 1);

    log.Clear();
    ASSERT_TRUE(wheel->GetResetButton()->SimulateUserPress());
    EXPECT_EQ(spinner->GetValue(), 4.0);
    EXPECT_EQ(wheel->GetValue(), 4.0);
    EXPECT_EQ(Modifies(), 1);
    EXPECT_EQ(log.Total(), 1);
    EXPECT_TRUE(OnlyFromTheComposite());
}

TEST_F(ScalarWheel, FieldShowsAndReadsTheValueInItsUnitWhateverChangedIt)
{
    // GIVEN a unit-text wheel in mm, 0 .. 1 m, 1 mm per radian; each step acts on the
    // state the previous one left. The value is always in metres, the field always in mm.
    struct Step
    {
        const char* name;
        std::function<void()> act;
        double value;
        const char* shown;
        int drags, modifies;
    };
    Make(ZELRbaScalarWheelUnitText | ZELRbaWheelAutoRepeat);
    composite->SetUnit(ZELDlgControl::LengthMm);
    composite->SetMinMaxStep(0.0, 1.0, 0.001);
    const Step steps[] = {
        {"set by program", [&] { composite->SetValue(0.0125, 0); }, 0.0125, "12.5 mm", 0, 0},
        {"typed bare: millimetres", [&] { Type("13"); }, 0.013, "13 mm", 0, 1},
        {"typed in another unit", [&] { Type("2 cm"); }, 0.02, "20 mm", 0, 1},
        {"typed in inches", [&] { Type("1 in"); }, 0.0254, "25.4 mm", 0, 1},
        {"typed in another quantity: refused",
         [&] { EXPECT_FALSE(spinner->SimulateUserType("3 kg")); }, 0.0254, "25.4 mm", 0, 0},
        {"the up arrow", [&] { ASSERT_TRUE(spinner->SimulateUserPressUp()); }, 0.0264, "26.4 mm", 0, 1},
        {"a turn of 45 pixels (one radian)",
         [&] {
             input->Press(50, 8);
             input->Move(50 + wheel->GetRadius(), 8);
             input->Release(50 + wheel->GetRadius(), 8);
         },
         0.0274, "27.4 mm", 1, 1},
        {"three auto-repeat steps",
         [&] {
             input->Press(50, 8);
             input->Move(250, 8);
             Idle(3);
             input->Release(250, 8);
         },
         0.0304, "30.4 mm", 3, 1},
        {"a value the field rounds", [&] { composite->SetValue(0.012345678, 0); }, 0.012345678, "12.346 mm", 0, 0},
        // What the user sees, typed again, changes nothing: not 12.346 mm.
        {"the shown text typed again", [&] { Type("12.346 mm"); }, 0.012345678, "12.346 mm", 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        log.Clear();
        step.act();
        EXPECT_NEAR(composite->GetValue(), step.value, 1e-12);
        EXPECT_NEAR(wheel->GetValue(), step.value, 1e-12);
        EXPECT_EQ(Shown(), step.shown);
        EXPECT_EQ(Drags(), step.drags);
        EXPECT_EQ(Modifies(), step.modifies);
    }

    // Other units read what they show, the same way.
    struct Row
    {
        Unit unit;
        double before;
        const char* shown;
        const char* typed;
        double value;
        const char* after;
    };
    const Row rows[] = {
        {ZELDlgControl::TemperatureCdeg, 300.0, "26.85 Cdeg", "30", 303.15, "30 Cdeg"},
        {ZELDlgControl::LengthFeetInch64, 1.0, "3' 3\" 3/8", "3' 4\"", 40 * 0.0254, "3' 4\""},
        {ZELDlgControl::LengthFeetInch16, 1.0, "3' 3\" 3/8", "4 1/2\"", 4.5 * 0.0254, "4\" 1/2"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        delete composite;
        Make(ZELRbaScalarWheelUnitText);
        composite->SetMinMaxStep(0.0, 1000.0, 1.0);
        composite->SetUnit(r.unit);
        composite->SetValue(r.before, 0);
        EXPECT_EQ(Shown(), r.shown);
        Type(r.typed);
        EXPECT_NEAR(composite->GetValue(), r.value, 1e-12);
        EXPECT_EQ(Shown(), r.after);
        EXPECT_EQ(Modifies(), 1);
    }
}

// ---------------------------------------------------------------------------------------
// the spinner drives the wheel

TEST_F(ScalarWheel, TypedValuesArePulledIntoTheBoundsWithTheOutwardArrowDisabled)
{
    struct Step
    {
        const char* typed;
        double value;         // the spinner's and the wheel's
        unsigned long up, down;
        int modifies;
    };
    // GIVEN a range of 0 .. 10, each step from the state of the previous one.
    const Step steps[] = {
        {"5", 5.0, ZELDlgEnable, ZELDlgEnable, 1},
        {"5", 5.0, ZELDlgEnable, ZELDlgEnable, 0},   // the value the wheel holds: nothing sent
        {"12", 10.0, ZELDlgDisable, ZELDlgEnable, 1},
        {"12", 10.0, ZELDlgDisable, ZELDlgEnable, 0}, // pulled back to the value already held
        {"3", 3.0, ZELDlgEnable, ZELDlgEnable, 1},
        {"-4", 0.0, ZELDlgEnable, ZELDlgDisable, 1},
        {"10", 10.0, ZELDlgEnable, ZELDlgEnable, 1},  // the bound itself is in range
    };
    for (ZELUInt64 style : {ZELUInt64(0x20000), ZELUInt64(0)}) {
        Make(style);
        composite->SetMinMaxStep(0.0, 10.0, 1.0);
        log.Clear();
        for (const Step& s : steps) {
            log.Clear();
            Type(s.typed);
            EXPECT_EQ(spinner->GetValue(), s.value) << s.typed;
            EXPECT_EQ(wheel->GetValue(), s.value) << s.typed;
            EXPECT_EQ(spinner->GetButtonUpSensitivity(), s.up) << s.typed;
            EXPECT_EQ(spinner->GetButtonDownSensitivity(), s.down) << s.typed;
            EXPECT_EQ(Modifies(), s.modifies) << s.typed;
            EXPECT_EQ(log.Total(), s.modifies) << s.typed;
            EXPECT_TRUE(OnlyFromTheComposite());
        }
        EXPECT_EQ(Shown(), "10");
        delete composite;
    }
}

TEST_F(ScalarWheel, WheelRangeAndArrowsStayTrueToTheValue)
{
    // Typing the value the wheel holds sends nothing, for any decimal value: the wheel
    // keeps what it was given.
    Make(0x20000);
    composite->SetMinMaxStep(-1000.0, 1000.0, 0.1);
    for (const char* typed : {"0.11", "0.3", "1.7", "2.675", "123.456", "-0.07"}) {
        SCOPED_TRACE(typed);
        Type(typed);
        EXPECT_EQ(wheel->GetValue(), spinner->GetValue());
        log.Clear();
        Type(typed);
        EXPECT_EQ(log.Total(), 0);
    }

    // A new step keeps value = step x angle; bad steps and not a number change nothing.
    composite->SetValue(2.5, 0);
    composite->SetMinMaxStep(-1000.0, 1000.0, 0.5);
    EXPECT_EQ(wheel->GetValue(), 2.5);
    EXPECT_NEAR(0.5 * wheel->GetAngle(), 2.5, 1e-12);
    log.Clear();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    composite->SetValue(nan, 1);
    composite->SetMinMaxStep(0.0, 10.0, 0.0);
    composite->SetMinMaxStep(0.0, 10.0, nan);
    composite->SetRange(5.0f, 5.0f, 10);
    composite->SetRange(10.0f, 0.0f, 10);
    double low = 0.0, high = 0.0, step = 0.0;
    for (bool ofWheel : {true, false}) {
        SCOPED_TRACE(ofWheel ? "wheel" : "spinner");
        if (ofWheel)
            WheelBounds(low, high, step);
        else
            composite->GetMinMaxStep(low, high, step);
        EXPECT_EQ(low, -1000.0);
        EXPECT_EQ(high, 1000.0);
        EXPECT_EQ(step, 0.5);
    }
    EXPECT_EQ(composite->GetValue(), 2.5);
    EXPECT_EQ(wheel->GetValue(), 2.5);
    EXPECT_EQ(log.Total(), 0);
    // The next pixel of a drag moves the value by the new step / radius, not a multiple.
    input->Press(50, 8);
    input->Move(50 + wheel->GetRadius(), 8);
    input->Release(50 + wheel->GetRadius(), 8);
    EXPECT_NEAR(composite->GetValue(), 3.0, 1e-12);
    delete composite;

    // The arrow that a value beyond the range greyed comes back as soon as the value is
    // inside again, whatever brought it back.
    struct Row
    {
        const char* name;
        const char* typed;
        std::function<void()> back;
    };
    const Row rows[] = {
        {"the wheel turned down", "12",
         [&] {
             input->Press(50, 8);
             input->Move(30, 8);
             input->Release(30, 8);
         }},
        {"the reset button", "12", [&] { ASSERT_TRUE(wheel->GetResetButton()->SimulateUserPress()); }},
        {"auto-repeat down", "12",
         [&] {
             input->Press(50, 8);
             input->Move(-150, 8);
             Idle(2);
             input->Release(-150, 8);
         }},
        {"the wheel turned up", "-3",
         [&] {
             input->Press(50, 8);
             input->Move(70, 8);
             input->Release(70, 8);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make(ZELRbaScalarWheelUnitText | ZELRbaWheelAutoRepeat);
        composite->SetMinMaxStep(0.0, 10.0, 1.0);
        composite->SetResetValue(5.0);
        Type(r.typed);
        const bool above = r.typed[0] != '-';
        EXPECT_EQ((above ? spinner->GetButtonUpSensitivity() : spinner->GetButtonDownSensitivity()), ZELDlgDisable);
        r.back();
        const double v = composite->GetValue();
        EXPECT_GT(v, 0.0);
        EXPECT_LT(v, 10.0);
        EXPECT_EQ(spinner->GetButtonUpSensitivity(), ZELDlgEnable);
        EXPECT_EQ(spinner->GetButtonDownSensitivity(), ZELDlgEnable);
        delete composite;
    }
}

TEST_F(ScalarWheel, ArrowsStepAdditivelyOrMultiplicatively)
{
    struct Row
    {
        const char* name;
        ZELUInt64 style;
        double start, step;
        std::vector<int> presses; // +1 up, -1 down
        std::vector<double> values;
    };
    const Row rows[] = {
        {"adding", 0xa0000, 1.0, 0.5, {1, 1, -1}, {1.5, 2.0, 1.5}},
        {"multiplying", 0x1020000, 1.0, 1.0, {1, 1, -1, -1, -1}, {E, E * E, E, 1.0, 1 / E}},
        // The float interface always adds, positive or not.
        {"float adds", 0x1000000, 1.0, 1.0, {1, 1, -1}, {2.0, 3.0, 2.0}},
        // The spinner's own stepping, without the composite's.
        {"spinner steps itself", 0x20000, 1.0, 0.25, {1, -1, -1}, {1.25, 1.0, 0.75}},
    };
    for (const Row& r : rows) {
        Make(r.style);
        composite->SetMinMaxStep(0.0, 100.0, r.step);
        composite->SetValue(r.start, 0);
        for (std::size_t i = 0; i < r.presses.size(); ++i) {
            log.Clear();
            ASSERT_TRUE(r.presses[i] > 0 ? spinner->SimulateUserPressUp() : spinner->SimulateUserPressDown());
            EXPECT_NEAR(spinner->GetValue(), r.values[i], 1e-12) << r.name << " press " << i;
            EXPECT_EQ(wheel->GetValue(), spinner->GetValue()) << r.name << " press " << i;
            EXPECT_EQ(Modifies(), 1) << r.name << " press " << i;
            EXPECT_EQ(log.Total(), 1) << r.name << " press " << i;
        }
        delete composite;
    }
}

TEST_F(ScalarWheel, ArrowsStopAtTheBoundsAndADisabledArrowDoesNothing)
{
    Make(0xa0000);
    composite->SetMinMaxStep(0.0, 10.0, 1.5);
    composite->SetValue(9.0, 0);
    log.Clear();
    ASSERT_TRUE(spinner->SimulateUserPressUp());
    EXPECT_EQ(spinner->GetValue(), 10.0);
    EXPECT_EQ(Modifies(), 1);
    // At the maximum an up press changes nothing and sends nothing.
    log.Clear();
    spinner->SimulateUserPressUp();
    EXPECT_EQ(spinner->GetValue(), 10.0);
    EXPECT_EQ(log.Total(), 0);

    composite->SetValue(0.5, 0);
    spinner->SimulateUserPressDown();
    EXPECT_EQ(spinner->GetValue(), 0.0);

    // Typed beyond the maximum: the up arrow is disabled and presses on it are ignored.
    Type("25");
    ASSERT_EQ(spinner->GetButtonUpSensitivity(), ZELDlgDisable);
    log.Clear();
    spinner->SimulateUserPressUp();
    EXPECT_EQ(spinner->GetValue(), 10.0);
    EXPECT_EQ(log.Total(), 0);
    // The other arrow still works and brings the up arrow back.
    ASSERT_TRUE(spinner->SimulateUserPressDown());
    EXPECT_EQ(spinner->GetValue(), 8.5);
    EXPECT_EQ(spinner->GetButtonUpSensitivity(), ZELDlgEnable);
}

TEST_F(ScalarWheel, MultiplyingArrowsStartFromTheMinimumWhenTheValueHasNoLogarithm)
{
    // A new positive composite's spinner holds 0 until the program sets a value or a range.
    Make(0x1020000);
    ASSERT_EQ(spinner->GetValue(), 0.0);
    ASSERT_TRUE(spinner->SimulateUserPressUp());
    EXPECT_NEAR(spinner->GetValue(), 1e-11 * E, 1e-24);
    EXPECT_EQ(wheel->GetValue(), spinner->GetValue());
    EXPECT_EQ(Modifies(), 1);
    // Below the range by program: the down arrow is disabled, the up arrow climbs from
    // the minimum.
    composite->SetValue(-3.0, 0);
    EXPECT_EQ(spinner->GetButtonDownSensitivity(), ZELDlgDisable);
    ASSERT_TRUE(spinner->SimulateUserPressUp());
    EXPECT_NEAR(spinner->GetValue(), 1e-11 * E, 1e-24);
}

// ---------------------------------------------------------------------------------------
// operations

TEST_F(ScalarWheel, SetValueGoesThroughTheSpinnerAndReportsOnlyWithNotify)
{
    Make(0x20000);
    composite->SetMinMaxStep(0.0, 10.0, 1.0);
    log.Clear();
    composite->SetValue(4.0, 0);
    EXPECT_EQ(composite->GetValue(), 4.0);
    EXPECT_EQ(wheel->GetValue(), 4.0);
    EXPECT_EQ(log.Total(), 0);
    composite->SetValue(6.0, 1);
    EXPECT_EQ(wheel->GetValue(), 6.0);
    EXPECT_EQ(Modifies(), 1);
    EXPECT_EQ(log.Total(), 1);
    composite->SetValue(6.0, 1);
    EXPECT_EQ(log.Total(), 1);

    // Set by program beyond the bounds, the spinner keeps the value and the wheel clamps;
    // with notify the spinner's report pulls it back into the bounds, and the value's
    // move from 20 to 10 is reported although the wheel already held 10.
    log.Clear();
    composite->SetValue(20.0, 0);
    EXPECT_EQ(composite->GetValue(), 20.0);
    EXPECT_EQ(wheel->GetValue(), 10.0);
    EXPECT_EQ(spinner->GetButtonUpSensitivity(), ZELDlgDisable);
    composite->SetValue(30.0, 1);
    EXPECT_EQ(composite->GetValue(), 10.0);
    EXPECT_EQ(spinner->GetButtonUpSensitivity(), ZELDlgDisable);
    EXPECT_EQ(Modifies(), 1);
    EXPECT_EQ(log.Total(), 1);
    // The user's Enter on the text of a value left beyond the bounds: the same.
    for (ZELDlgSpinner::Commit commit : {ZELDlgSpinner::Commit::Enter, ZELDlgSpinner::Commit::FocusOut}) {
        composite->SetValue(25.0, 0);
        log.Clear();
        spinner->SimulateUserType("25", commit);
        EXPECT_EQ(composite->GetValue(), 10.0);
        EXPECT_EQ(wheel->GetValue(), 10.0);
        EXPECT_EQ(Modifies(), 1);
        EXPECT_EQ(log.Total(), 1);
        // Once inside, confirming the bound again is no change.
        log.Clear();
        spinner->SimulateUserType("12", commit);
        EXPECT_EQ(log.Total(), 0);
    }

    // The float interface, reduced to single precision in both parts.
    composite->SetCurrentValue(0.1f, 0);
    EXPECT_EQ(composite->GetCurrentValue(), 0.1f);
    EXPECT_EQ(wheel->GetValue(), static_cast<double>(0.1f));
    // Back in range by program: the arrow is back too.
    EXPECT_EQ(spinner->GetButtonUpSensitivity(), ZELDlgEnable);
    EXPECT_EQ(spinner->GetButtonDownSensitivity(), ZELDlgEnable);
    composite->SetValue(-1.0, 0);
    EXPECT_EQ(spinner->GetButtonDownSensitivity(), ZELDlgDisable);
    composite->SetValue(0.0, 0); // at the bound: as it was
    EXPECT_EQ(spinner->GetButtonDownSensitivity(), ZELDlgDisable);
    composite->SetValue(0.5, 0);
    EXPECT_EQ(spinner->GetButtonDownSensitivity(), ZELDlgEnable);
}

TEST_F(ScalarWheel, RangesGoToBothPartsOrToNeither)
{
    Make(0x1020000);
    composite->SetMinMaxStep(0.0, 10.0, 1.0);
    double low, high, step;
    composite->GetMinMaxStep(low, high, step);
    EXPECT_EQ(low, 1e-11);
    WheelBounds(low, high, step);
    EXPECT_EQ(low, 1e-11);

    composite->SetRange(0.0f, 10.0f, 4);
    float fl, fh;
    int steps;
    composite->GetRange(fl, fh, steps);
    EXPECT_EQ(fl, 0.0f);
    EXPECT_EQ(fh, 10.0f);
    EXPECT_EQ(steps, 4);
    WheelBounds(low, high, step);
    EXPECT_EQ(step, 2.5);

    // Refused by the spinner, so refused for the wheel as well.
    struct Bad
    {
        const char* name;
        double min, max, step;
    };
    const Bad bad[] = {{"reversed", 10.0, 0.0, 1.0}, {"negative step", 0.0, 10.0, -1.0},
                       {"not finite", 0.0, INFINITY, 1.0}};
    for (const Bad& b : bad) {
        composite->SetMinMaxStep(b.min, b.max, b.step);
        WheelBounds(low, high, step);
        EXPECT_EQ(high, 10.0) << b.name;
        EXPECT_EQ(step, 2.5) << b.name;
        composite->GetMinMaxStep(low, high, step);
        EXPECT_EQ(step, 2.5) << b.name;
    }
    composite->SetRange(0.0f, 20.0f, 0);
    WheelBounds(low, high, step);
    EXPECT_EQ(high, 10.0);
    EXPECT_EQ(step, 2.5);
}

TEST_F(ScalarWheel, NarrowingTheRangePullsTheValueInAndReportsOnce)
{
    Make(0x20000);
    composite->SetMinMaxStep(0.0, 10.0, 1.0);
    composite->SetValue(8.0, 0);
    log.Clear();
    composite->SetMinMaxStep(0.0, 5.0, 1.0);
    EXPECT_EQ(composite->GetValue(), 5.0);
    EXPECT_EQ(wheel->GetValue(), 5.0);
    EXPECT_EQ(spinner->GetButtonUpSensitivity(), ZELDlgDisable);
    EXPECT_EQ(Modifies(), 1);
    EXPECT_EQ(log.Total(), 1);
}

TEST_F(ScalarWheel, SensitivityGreysTheWheelAndDisablesTheSpinner)
{
    Make(0);
    EXPECT_EQ(composite->SetSensitivity(ZELDlgDisable), S_OK);
    EXPECT_NE(wheel->GetDisabledRep(), nullptr);
    EXPECT_EQ(spinner->GetSensitivity(), ZELDlgDisable);
    EXPECT_EQ(composite->IsSetSensitivity(), 0);
    EXPECT_EQ(composite->GetSensitivity(), ZELDlgEnable); // the frame itself
    EXPECT_FALSE(spinner->SimulateUserType("3"));
    EXPECT_EQ(composite->SetSensitivity(12), E_INVALIDARG);
    EXPECT_EQ(spinner->GetSensitivity(), ZELDlgDisable);
    EXPECT_EQ(composite->SetSensitivity(ZELDlgEnable), S_OK);
    EXPECT_EQ(wheel->GetDisabledRep(), nullptr);
    EXPECT_EQ(composite->IsSetSensitivity(), 1);
}

// ---------------------------------------------------------------------------------------
// unit text

TEST_F(ScalarWheel, SetValueWritesTheValueWithItsUnitOrCustomSymbol)
{
    struct Row
    {
        const char* name;
        ZELUInt64 style;
        int unit;           // -1: none set
        const char* symbol; // null: none
        int precision;      // 0: not set
        double value;
        const char* text;
    };
    const Row rows[] = {
        {"millimetres", 0xa0000, ZELDlgControl::LengthMm, nullptr, 0, 0.0125, "12.5 mm"},
        {"feet, inches, 64ths", 0xa0000, ZELDlgControl::LengthFeetInch64, nullptr, 0, 1.0, "3' 3\" 3/8"},
        {"Celsius", 0xa0000, ZELDlgControl::TemperatureCdeg, nullptr, 0, 300.0, "26.85 Cdeg"},
        {"three digits", 0xa0000, ZELDlgControl::LengthMm, nullptr, 3, 1.23456, "1.23e+03 mm"},
        {"custom symbol, unconverted", 0xa0000, ZELDlgControl::LengthMm, "px", 0, 3.0, "3 px"},
        {"custom symbol without unit text", 0, -1, "px", 0, 3.0, "3 px"},
        {"no unit text: the spinner's own text in its unit", 0x20000, ZELDlgControl::LengthMm, nullptr, 0, 0.0125,
         "12.5 mm"},
        {"precision ignored without unit text", 0x20000, -1, "px", 3, 1.23456, "1.2346 px"},
    };
    for (const Row& r : rows) {
        Make(r.style);
        if (r.unit >= 0)
            composite->SetUnit(static_cast<Unit>(r.unit));
        if (r.symbol)
            composite->SetCustomUnitSymbol(r.symbol);
        if (r.precision)
            composite->SetPrecision(r.precision, 1);
        composite->SetValue(r.value, 0);
        EXPECT_EQ(Shown(), r.text) << r.name;
        EXPECT_EQ(spinner->GetCurrentText(), r.text) << r.name;
        EXPECT_EQ(composite->GetValue(), r.value) << r.name;
        delete composite;
    }
}

TEST_F(ScalarWheel, UnitAndSymbolReplaceEachOther)
{
    Make(0xa0000);
    composite->SetCustomUnitSymbol("px");
    EXPECT_EQ(composite->GetMagnitude(), ZELDlgControl::MagnitudeCustom);
    EXPECT_EQ(composite->GetCustomUnitSymbol(), "px");
    // Not a unit: refused, the symbol stays.
    composite->SetUnit(static_cast<Unit>(13));
    EXPECT_EQ(composite->GetCustomUnitSymbol(), "px");
    composite->SetUnit(ZELDlgControl::LengthCm);
    EXPECT_EQ(composite->GetUnit(), ZELDlgControl::LengthCm);
    EXPECT_TRUE(composite->GetCustomUnitSymbol().IsEmpty());
    composite->SetValue(0.5, 0);
    EXPECT_EQ(Shown(), "50 cm");

    struct Row
    {
        int precision;
        const char* format;
    };
    // Each row from the previous one: out-of-range precisions keep the format.
    const Row rows[] = {{3, "%.3g %s"}, {0, "%.3g %s"}, {16, "%.3g %s"}, {15, "%.15g %s"}, {1, "%.1g %s"}};
    for (const Row& r : rows) {
        composite->SetPrecision(r.precision, 1);
        EXPECT_STREQ(composite->GetTextFormat(), r.format) << r.precision;
    }
    EXPECT_EQ(composite->GetPrecision(), 1);
}

// ---------------------------------------------------------------------------------------
// derived classes and lifetime

namespace {
class CountingScalarWheel : public ZELRbaScalarWheel
{
public:
    using ZELRbaScalarWheel::ZELRbaScalarWheel;
    int drags = 0, modifies = 0;

protected:
    void SliderDragNotificationCB(ZELCommand* sender, ZELNotification* n, void* data) override
    {
        ++drags;
        ZELRbaScalarWheel::SliderDragNotificationCB(sender, n, data);
    }
    void SliderModifyNotificationCB(ZELCommand*, ZELNotification*, void*) override { ++modifies; }
};
} // namespace

TEST_F(ScalarWheel, DerivedClassesReceiveTheWheelCallbacks)
{
    auto* counting = new CountingScalarWheel(root.get(), "counting", 100, 16, 0x20000);
    ZEL2DInputInjector mouse(counting->GetWheel()->GetViewer());
    log.Clear();
    mouse.Press(50, 8);
    mouse.Move(60, 8);
    mouse.Move(70, 8);
    mouse.Release(70, 8);
    EXPECT_EQ(counting->drags, 2);
    EXPECT_EQ(counting->modifies, 1);
    // The drags went on to the base class; the override of the modify callback did not.
    EXPECT_EQ(log.Count(counting->GetSliderDragNotification()), 2);
    EXPECT_EQ(log.Count(counting->GetSliderModifyNotification()), 0);
    EXPECT_EQ(counting->GetValue(), counting->GetWheel()->GetValue());
}

// Found by rba-monkey (seed 302): on the float path the wheel keeps the double it was
// turned to and the spinner its float; the shown text confirmed again is no change.
TEST_F(ScalarWheel, RetypingTheShownTextOnTheFloatPathSendsNothing)
{
    Make(0);
    wheel->SetValue(0.1, 1);
    ASSERT_EQ(Modifies(), 1);
    ASSERT_NE(wheel->GetValue(), static_cast<double>(spinner->GetCurrentValue()));
    log.Clear();
    Type(Shown().c_str());
    EXPECT_EQ(log.Total(), 0);
    EXPECT_EQ(wheel->GetValue(), 0.1);
}

// Found by rba-monkey (seed 10): on the float path a typed "1e-320" reached the wheel as 0
// but stayed 1e-320 in the composite's value, and the down arrow then changed that value
// to 0 without a report. What the user types is held in single precision, as the wheel has it.
TEST_F(ScalarWheel, OnTheFloatPathATypedValueIsHeldAsTheWheelHasIt)
{
    Make(0x80000);
    composite->SetMinMaxStep(0.0, 1.0, 0.25);
    composite->SetValue(0.5, 0);
    for (const char* typed : {"1e-320", "0.1", "0.99999999999"}) {
        Type(typed);
        EXPECT_EQ(composite->GetValue(), static_cast<double>(composite->GetCurrentValue())) << typed;
        EXPECT_EQ(composite->GetValue(), wheel->GetValue()) << typed;
    }
    Type("1e-320");
    log.Clear();
    const double before = composite->GetValue();
    spinner->SimulateUserPressDown();
    EXPECT_EQ(composite->GetValue(), before);
    EXPECT_EQ(log.Total(), 0);
}

// Found by rba-monkey (seed 41): the panel rebuilt its row from the report of a value set
// with notify, and the composite went on with its parts.
TEST_F(ScalarWheel, AListenerMayDestroyItFromTheReportOfAProgramsValue)
{
    for (ZELUInt64 style : {ZELUInt64(0), ZELUInt64(ZELRbaScalarWheelDouble | ZELRbaScalarWheelUnitText)}) {
        for (bool viaFloat : {false, true}) {
            Make(style);
            log.onNotification = [&](ZELNotification*) {
                delete composite;
                composite = nullptr;
            };
            if (viaFloat)
                composite->SetCurrentValue(5.0f, 1);
            else
                composite->SetValue(5.0, 1);
            EXPECT_EQ(composite, nullptr);
            EXPECT_EQ(log.Total(), 1);
            log.onNotification = nullptr;
        }
    }
}

// The user's commits that pull a value back onto a bound, and the arrows the composite
// steps, with a listener that destroys the composite from its report.
TEST_F(ScalarWheel, AListenerMayDestroyItFromTheReportOfAUsersValue)
{
    struct Case
    {
        const char* name;
        ZELUInt64 style;
        std::function<void(ZELRbaScalarWheel*, ZELDlgSpinner*)> act;
    };
    const Case cases[] = {
        {"typed beyond the bound", 0, [](ZELRbaScalarWheel*, ZELDlgSpinner* s) { s->SimulateUserType("500"); }},
        {"a program's value pulled in by Enter", 0,
         [](ZELRbaScalarWheel* w, ZELDlgSpinner* s) {
             w->SetValue(500.0, 0);
             s->SimulateUserType(s->GetLineEdit()->text().toStdString().c_str());
         }},
        {"the arrow the composite steps", ZELRbaScalarWheelSteps,
         [](ZELRbaScalarWheel*, ZELDlgSpinner* s) { s->SimulateUserPressUp(); }},
        {"the arrow the spinner steps, onto the bound", 0,
         [](ZELRbaScalarWheel* w, ZELDlgSpinner* s) {
             w->SetValue(9.5, 0);
             s->SimulateUserPressUp();
         }},
        {"the arrow key", ZELRbaScalarWheelSteps | ZELRbaScalarWheelDouble,
         [](ZELRbaScalarWheel*, ZELDlgSpinner* s) {
             s->SimulateUserFocusIn();
             s->SimulateUserWheel(3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.style);
        composite->SetMinMaxStep(0.0, 10.0, 1.0);
        composite->SetValue(5.0, 0);
        log.Clear();
        const QPointer<QWidget> view = spinner->GetView();
        log.onNotification = [&](ZELNotification*) {
            if (composite) {
                delete composite;
                composite = nullptr;
            }
        };
        c.act(composite, spinner);
        EXPECT_EQ(composite, nullptr);
        EXPECT_EQ(log.Total(), 1);
        log.onNotification = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(view.isNull());
    }
}

TEST_F(ScalarWheel, DestroyedWhileItsWheelRepeatsLeavesNoIdleTask)
{
    Make(ZELRbaWheelAutoRepeat);
    const int before = App().GetSubscriptionCount();
    input->Press(50, 8);
    input->Move(-150, 8);
    ASSERT_EQ(App().GetSubscriptionCount(), before + 1);
    Idle();
    delete composite;
    composite = nullptr;
    EXPECT_EQ(App().GetSubscriptionCount(), before);
    Idle(2);
}

// Found by rba-monkey (seed 105): an arrow pressed at the bound changed nothing, and the
// spinner's text came back without the custom symbol ("525" for "525 px").
TEST_F(ScalarWheel, AnArrowAtTheBoundKeepsTheCustomSymbol)
{
    for (ZELUInt64 style : {ZELUInt64(0xa0000), ZELUInt64(0xa0000 | 0x1000000)}) {
        Make(style);
        composite->SetCustomUnitSymbol("px");
        composite->SetMinMaxStep(1.0, 64.0, 0.25);
        composite->SetValue(64.0, 0);
        ASSERT_EQ(Shown(), "64 px");
        log.Clear();
        spinner->SimulateUserPressUp();
        EXPECT_EQ(Shown(), "64 px") << style;
        composite->SetValue(1.0, 0);
        spinner->SimulateUserPressDown();
        EXPECT_EQ(Shown(), "1 px") << style;
        EXPECT_EQ(log.Total(), 0) << style;
        delete composite;
    }
}
