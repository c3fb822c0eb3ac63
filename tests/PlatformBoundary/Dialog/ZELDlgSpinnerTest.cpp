// The spinner: exact values, no clamping, checked formats, committing typed text, the two
// arrow behaviours, the wheel and focus, and when the modify notification is sent.
#include "DialogTestSupport.h"
#include "ZELDlgDialog.h"
#include "ZELDlgSpinner.h"
#include "ZELDlgSpinnerTestSupport.h"
#include "ZELDlgUnitTable.h"
#include "ZELDlgUnitText.h"
#include "ZELDlgUserInput.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QBoxLayout>
#include <QHoverEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QLineEdit>
#include <QSpacerItem>
#include <QStyle>
#include <QTest>
#include <QTimerEvent>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace {

const std::string Modify = "ZELDlgSpinnerModifyNotification";
const std::string Up = "ZELDlgSpinnerBtnUpNotification";
const std::string Down = "ZELDlgSpinnerBtnDownNotification";

class SpinnerTest : public DialogTest
{
protected:
    ZELDlgSpinner* Make(ZELUInt64 style = ZELDlgSpnEntry)
    {
        auto* s = new ZELDlgSpinner(root.get(), "spinner", style);
        recorder.Clear();
        return s;
    }
    static std::string Shown(const ZELDlgSpinner* s) { return s->GetLineEdit()->text().toStdString(); }
};

TEST_F(SpinnerTest, KeepsTheExactDoubleWhateverTheDisplayRoundsTo)
{
    ZELDlgSpinner* s = Make();
    ASSERT_EQ(s->SetFormat("%.2f"), S_OK);

    s->SetValue(0.375, 0);
    EXPECT_EQ(s->GetValue(), 0.375);
    EXPECT_EQ(Shown(s), "0.38");
    EXPECT_EQ(s->GetCurrentText(), "0.38");

    // The same for a value the user typed.
    ASSERT_TRUE(s->SimulateUserType("0.125"));
    EXPECT_EQ(s->GetValue(), 0.125);
    EXPECT_EQ(Shown(s), "0.12");

    // The shown text typed again is no new value: it would round 0.125 to 0.12. Enter still
    // reports the user's confirmation; a text that differs is read.
    recorder.Clear();
    ASSERT_TRUE(s->SimulateUserType("0.12"));
    EXPECT_EQ(s->GetValue(), 0.125);
    EXPECT_EQ(recorder.names, Names{Modify});
    ASSERT_TRUE(s->SimulateUserType("0.120"));
    EXPECT_EQ(s->GetValue(), 0.12);
    EXPECT_EQ(Shown(s), "0.12");

    // A value that a float cannot hold stays exact through the double interface.
    s->SetValue(0.1, 0);
    EXPECT_EQ(s->GetValue(), 0.1);
    EXPECT_EQ(s->GetCurrentValue(), 0.1f);
}

TEST_F(SpinnerTest, NeverClampsToItsRange)
{
    ZELDlgSpinner* s = Make();
    ASSERT_EQ(s->SetMinMaxStep(0.0, 10.0, 1.0), S_OK);

    s->SetValue(12.5, 0);
    EXPECT_EQ(s->GetValue(), 12.5);
    ASSERT_TRUE(s->SimulateUserType("-3"));
    EXPECT_EQ(s->GetValue(), -3.0);

    // A new range does not move the value either.
    s->SetMinMaxStep(5.0, 6.0, 0.5);
    EXPECT_EQ(s->GetValue(), -3.0);
}

TEST_F(SpinnerTest, RefusesHostileFormatsAndKeepsThePreviousOne)
{
    ZELDlgSpinner* s = Make();
    ASSERT_EQ(s->SetFormat("%.3f"), S_OK);
    s->SetValue(1.5, 0);
    const char* hostile[] = {
        "%s", "%n", "%p", "%d", "%ld", "%.2f%s", "%.2f %.2f", "%*f", "%.*f", "%999f", "%.999f", "%1$f",
        "%lf%n", "no conversion", "%", "%.2", "%Lf", "%hn", "%.2f%", "",
    };
    for (const char* f : hostile) {
        SCOPED_TRACE(f);
        EXPECT_EQ(s->SetFormat(f), E_INVALIDARG);
        EXPECT_STREQ(s->GetFormat(), "%.3f");
        EXPECT_EQ(Shown(s), "1.500");
    }
    // Literal text, a percent sign and the widest accepted width are fine.
    struct Row
    {
        const char* format;
        const char* shown;
    } accepted[] = {{"%.1f mm", "1.5 mm"}, {"%.0f%%", "2%"}, {"%+08.2f", "+0001.50"}, {"%99.1e", nullptr}};
    for (const Row& r : accepted) {
        SCOPED_TRACE(r.format);
        EXPECT_EQ(s->SetFormat(r.format), S_OK);
        if (r.shown) {
            EXPECT_EQ(Shown(s), r.shown);
        }
    }
    EXPECT_EQ(Shown(s).size(), 99u);
}

TEST_F(SpinnerTest, PrecisionAndFormatLastOneWins)
{
    ZELDlgSpinner* s = Make();
    s->SetValue(0.5, 0);
    EXPECT_EQ(Shown(s), "0.5"); // "%g" by default

    s->SetPrecision(2, 0);
    EXPECT_STREQ(s->GetFormat(), "%.2f");
    EXPECT_EQ(Shown(s), "0.50");
    s->SetFormat("%.1e");
    EXPECT_EQ(Shown(s), "5.0e-01");
    s->SetPrecision(3, 1);
    EXPECT_EQ(Shown(s), "0.5");
    s->SetFormat(nullptr); // back to the precision's format
    EXPECT_STREQ(s->GetFormat(), "%.3g");

    EXPECT_EQ(s->SetPrecision(-1, 0), E_INVALIDARG);
    EXPECT_EQ(s->SetPrecision(18, 0), E_INVALIDARG);
    EXPECT_EQ(s->GetPrecision(), 3);
}

TEST_F(SpinnerTest, ParsesTheLeadingNumberOfATypedText)
{
    struct Row
    {
        const char* text;
        bool ok;
        double value;
    } rows[] = {
        {"12.5", true, 12.5},     {"  -0.25 ", true, -0.25}, {"+3", true, 3.0},     {".5", true, 0.5},
        {"1e3", true, 1000.0},    {"12.5 mm", true, 12.5},   {"12.5mm", true, 12.5}, {"50 %", true, 50.0},
        {"3' 2\"", true, 3.0},    {"", false, 0},            {"   ", false, 0},       {"abc", false, 0},
        {"1.2.3", false, 0},      {"1,5", false, 0},         {"1e", false, 0},       {"inf", false, 0},
        {"nan", false, 0},        {"-inf", false, 0},        {"1e999", false, 0},    {"0x10", false, 0},
        {"--1", false, 0},        {"- 1", false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        double v = -42.0;
        EXPECT_EQ(ZELDlgSpinner::ParseUserText(r.text, v), r.ok);
        EXPECT_EQ(v, r.ok ? r.value : -42.0);
    }
}

TEST_F(SpinnerTest, CommitsTypedTextOnEnterAndOnLeavingTheField)
{
    ZELDlgSpinner* s = Make();

    // GIVEN typed text not yet committed: nothing happens.
    ASSERT_TRUE(s->SimulateUserType("7", ZELDlgSpinner::Commit::None));
    EXPECT_EQ(s->GetValue(), 0.0);
    EXPECT_TRUE(recorder.names.empty());

    // WHEN the field is left THEN the value is committed and reported once.
    s->SimulateUserFocusOut();
    EXPECT_EQ(s->GetValue(), 7.0);
    EXPECT_EQ(recorder.names, Names{Modify});
    EXPECT_EQ(recorder.senders[0], s);

    // Leaving it again without an edit sends nothing.
    recorder.Clear();
    s->SimulateUserFocusIn();
    s->SimulateUserFocusOut();
    EXPECT_TRUE(recorder.names.empty());

    // Enter commits, also a value equal to the current one.
    ASSERT_TRUE(s->SimulateUserType("7", ZELDlgSpinner::Commit::Enter));
    EXPECT_EQ(recorder.names, Names{Modify});
}

TEST_F(SpinnerTest, RefusedTextComesBackWithoutNotification)
{
    ZELDlgSpinner* s = Make();
    s->SetValue(2.0, 0);
    EXPECT_FALSE(s->SimulateUserType("two", ZELDlgSpinner::Commit::Enter));
    EXPECT_EQ(s->GetValue(), 2.0);
    EXPECT_EQ(Shown(s), "2");
    EXPECT_TRUE(recorder.names.empty());
}

TEST_F(SpinnerTest, CallersTextStaysUntilTheValueIsSetAgain)
{
    ZELDlgSpinner* s = Make();
    s->SetValue(0.0125, 0);
    s->SetCurrentText("12.5 mm", 0);
    EXPECT_EQ(Shown(s), "12.5 mm");
    EXPECT_EQ(s->GetValue(), 0.0125);

    // Enter on the unedited text keeps the value (the caller's text is not read back) and
    // still reports the user's confirmation.
    s->SimulateUserFocusIn();
    ZELDlgUserInput::Key(s->GetLineEdit(), Qt::Key_Return);
    EXPECT_EQ(s->GetValue(), 0.0125);
    EXPECT_EQ(Shown(s), "12.5 mm");
    EXPECT_EQ(recorder.names, Names{Modify});
    // Nor is it when the user types it again: 12.5 would be a new value.
    ASSERT_TRUE(s->SimulateUserType("12.5 mm"));
    EXPECT_EQ(s->GetValue(), 0.0125);
    EXPECT_EQ(Shown(s), "12.5 mm");

    s->SetValue(0.5, 0);
    EXPECT_EQ(Shown(s), "0.5");
}

TEST_F(SpinnerTest, SettersNotifyOnlyWithTheFlagAndOnlyWhenSomethingChanged)
{
    struct Row
    {
        const char* name;
        std::function<HRESULT(ZELDlgSpinner*, int)> call;
    } rows[] = {
        {"SetValue", [](ZELDlgSpinner* s, int n) { return s->SetValue(3.5, n); }},
        {"SetCurrentValue", [](ZELDlgSpinner* s, int n) { return s->SetCurrentValue(3.5f, n); }},
        {"SetCurrentText", [](ZELDlgSpinner* s, int n) { return s->SetCurrentText("3.5 m", n); }},
        {"SetMinMaxStep", [](ZELDlgSpinner* s, int n) { return s->SetMinMaxStep(-1.0, 1.0, 0.1, n); }},
        {"SetRange", [](ZELDlgSpinner* s, int n) { return s->SetRange(-1.0f, 1.0f, 20, n); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ZELDlgSpinner* s = Make();
        EXPECT_EQ(r.call(s, 0), S_OK);
        EXPECT_TRUE(recorder.names.empty());
        delete s;

        s = Make();
        EXPECT_EQ(r.call(s, 1), S_OK);
        EXPECT_EQ(recorder.names, Names{Modify});
        recorder.Clear();
        EXPECT_EQ(r.call(s, 1), S_FALSE); // the same again changes nothing
        EXPECT_TRUE(recorder.names.empty());
        delete s;
    }
}

TEST_F(SpinnerTest, RangesAreCheckedAndReadBackInBothInterfaces)
{
    ZELDlgSpinner* s = Make();
    double lo, hi, step;
    s->GetMinMaxStep(lo, hi, step);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 100.0);
    EXPECT_EQ(step, 1.0);

    ASSERT_EQ(s->SetRange(0.0f, 10.0f, 4), S_OK);
    s->GetMinMaxStep(lo, hi, step);
    EXPECT_EQ(step, 2.5);
    float flo, fhi;
    int steps;
    s->GetRange(flo, fhi, steps);
    EXPECT_EQ(flo, 0.0f);
    EXPECT_EQ(fhi, 10.0f);
    EXPECT_EQ(steps, 4);

    EXPECT_EQ(s->SetRange(0.0f, 1.0f, 0), E_INVALIDARG);
    EXPECT_EQ(s->SetMinMaxStep(2.0, 1.0, 0.1), E_INVALIDARG);
    EXPECT_EQ(s->SetMinMaxStep(0.0, 1.0, -0.1), E_INVALIDARG);
    EXPECT_EQ(s->SetMinMaxStep(0.0, INFINITY, 0.1), E_INVALIDARG);
    EXPECT_EQ(s->SetMinMaxStep(NAN, 1.0, 0.1), E_INVALIDARG);
    EXPECT_EQ(s->SetValue(NAN, 1), E_INVALIDARG);
    s->GetMinMaxStep(lo, hi, step);
    EXPECT_EQ(hi, 10.0);
    EXPECT_TRUE(recorder.names.empty());
}

TEST_F(SpinnerTest, FloatInterfaceSaturatesBeyondFloatRange)
{
    ZELDlgSpinner* s = Make();
    s->SetValue(1e300, 0);
    EXPECT_EQ(s->GetCurrentValue(), FLT_MAX);
    s->SetValue(-1e300, 0);
    EXPECT_EQ(s->GetCurrentValue(), -FLT_MAX);
}

struct ArrowCase
{
    const char* name;
    ZELUInt64 style;
    double start;
    int direction;
    double expected;
    Names sent;
};

// The case's name, so that the test's name stays the same from one discovery to the next
// (the default prints the bytes of the struct, pointers included).
void PrintTo(const ArrowCase& c, std::ostream* os)
{
    *os << c.name;
}

class SpinnerArrowTest : public SpinnerTest, public ::testing::WithParamInterface<ArrowCase>
{
};

TEST_P(SpinnerArrowTest, StepsItselfOrLeavesItToTheOwner)
{
    const ArrowCase& c = GetParam();
    ZELDlgSpinner* s = Make(c.style);
    s->SetMinMaxStep(0.0, 1.0, 0.25);
    s->SetValue(c.start, 0);
    recorder.Clear();
    if (c.direction > 0)
        EXPECT_TRUE(s->SimulateUserPressUp());
    else
        EXPECT_TRUE(s->SimulateUserPressDown());
    EXPECT_EQ(s->GetValue(), c.expected);
    EXPECT_EQ(recorder.names, c.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, SpinnerArrowTest,
    ::testing::Values(ArrowCase{"SelfUp", 0x40000, 0.5, 1, 0.75, {Modify, Up}},
                      ArrowCase{"SelfDown", 0x40000, 0.5, -1, 0.25, {Modify, Down}},
                      ArrowCase{"SelfUpStopsAtMax", 0x40000, 0.9, 1, 1.0, {Modify, Up}},
                      ArrowCase{"SelfUpAtMaxChangesNothing", 0x40000, 1.0, 1, 1.0, {Up}},
                      ArrowCase{"SelfUpBeyondMaxChangesNothing", 0x40000, 3.0, 1, 3.0, {Up}},
                      ArrowCase{"SelfDownFromBeyondMax", 0x40000, 3.0, -1, 2.75, {Modify, Down}},
                      ArrowCase{"SelfDownStopsAtMin", 0x40000, 0.1, -1, 0.0, {Modify, Down}},
                      ArrowCase{"OwnerUp", 0xc0000, 0.5, 1, 0.5, {Up}},
                      ArrowCase{"OwnerDown", 0xc0000, 0.5, -1, 0.5, {Down}},
                      ArrowCase{"OwnerUpBeyondMax", 0xc0000, 3.0, 1, 3.0, {Up}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpinnerTest, OwnerStepsTheValueFromTheArrowNotification)
{
    // The owner of an arrows-only spinner steps multiplicatively and writes back with notify.
    ZELDlgSpinner* s = Make(0xc0000);
    s->SetValue(1.0, 0);
    recorder.AddAnalyseNotificationCB(s, s->GetSpinnerBtnUpNotification(), [s](ZELCommand*, ZELNotification*, void*) {
        s->SetValue(std::exp(std::log(s->GetValue()) + 1.0), 1);
    });
    ASSERT_TRUE(s->SimulateUserPressUp());
    EXPECT_DOUBLE_EQ(s->GetValue(), std::exp(1.0));
    EXPECT_EQ(recorder.names, (Names{Up, Modify}));
}

TEST_F(SpinnerTest, TypedTextIsCommittedBeforeAnArrowActs)
{
    ZELDlgSpinner* s = Make();
    s->SetMinMaxStep(0.0, 10.0, 1.0);
    ASSERT_TRUE(s->SimulateUserType("4", ZELDlgSpinner::Commit::None));
    ASSERT_TRUE(s->SimulateUserPressUp());
    EXPECT_EQ(s->GetValue(), 5.0);
    EXPECT_EQ(recorder.names, (Names{Modify, Up}));
}

TEST_F(SpinnerTest, DisabledArrowIgnoresPresses)
{
    ZELDlgSpinner* s = Make();
    ASSERT_EQ(s->SetButtonUpSensitivity(ZELDlgDisable), S_OK);
    EXPECT_FALSE(s->SimulateUserPressUp());
    EXPECT_EQ(s->GetValue(), 0.0);
    EXPECT_TRUE(recorder.names.empty());
    EXPECT_TRUE(s->SimulateUserPressDown()); // down stays enabled (at the minimum: no change)
    EXPECT_EQ(recorder.names, Names{Down});
    EXPECT_EQ(s->SetButtonDownSensitivity(3), E_INVALIDARG);
    EXPECT_EQ(s->GetButtonDownSensitivity(), ZELDlgEnable);
}

TEST_F(SpinnerTest, WheelActsOnlyWhileTheFieldHasTheFocus)
{
    ZELDlgSpinner* s = Make();
    s->SetValue(5.0, 0);

    // WHEN the wheel turns over an unfocused spinner THEN it is left to the widgets below.
    QWheelEvent turn(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(s->GetLineEdit(), &turn);
    EXPECT_FALSE(turn.isAccepted());
    EXPECT_FALSE(s->SimulateUserWheel(2));
    EXPECT_EQ(s->GetValue(), 5.0);
    EXPECT_TRUE(recorder.names.empty());

    // With the focus, each notch is one arrow press.
    s->SimulateUserFocusIn();
    EXPECT_TRUE(s->HasKeyboardFocus());
    EXPECT_TRUE(s->SimulateUserWheel(2));
    EXPECT_EQ(s->GetValue(), 7.0);
    EXPECT_EQ(recorder.names, (Names{Modify, Up, Modify, Up}));
    EXPECT_TRUE(s->SimulateUserWheel(-1));
    EXPECT_EQ(s->GetValue(), 6.0);

    s->SimulateUserFocusOut();
    EXPECT_FALSE(s->SimulateUserWheel(1));
    EXPECT_EQ(s->GetValue(), 6.0);
}

// A wheel event may claim any number of notches (a free-spinning wheel, a broken driver):
// the turn ends at the first notch that changes nothing, and the parts of a notch add up
// without overflowing.
TEST_F(SpinnerTest, WheelTurnEndsWhereTheValueCanGoNoFurther)
{
    for (ZELUInt64 style : {ZELDlgSpnEntry, ZELDlgSpnEntry | ZELDlgSpnOwnerSteps}) {
        SCOPED_TRACE(style);
        ZELDlgSpinner* s = Make(style);
        s->SetMinMaxStep(0, 10, 1);
        s->SetValue(7.0, 0);
        // The owner steps within the same range.
        const ZELNotifCallback owner = recorder.AddAnalyseNotificationCB(
            s, s->GetSpinnerBtnUpNotification(), [s, style](ZELCommand*, ZELNotification*, void*) {
                if (style & ZELDlgSpnOwnerSteps)
                    s->SetValue(std::min(s->GetValue() + 1.0, 10.0));
            });
        s->SimulateUserFocusIn();
        for (int delta : {60, std::numeric_limits<int>::max(), 60, std::numeric_limits<int>::max()}) {
            QWheelEvent turn(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                             Qt::NoScrollPhase, false);
            QApplication::sendEvent(s->GetLineEdit(), &turn);
        }
        EXPECT_EQ(s->GetValue(), 10.0);
        // Three steps up, then one notch at the bound each time.
        EXPECT_EQ(recorder.Count(Up), 5);
        recorder.RemoveAnalyseNotificationCB(owner);
        delete s;
        recorder.Clear();
    }
}

TEST_F(SpinnerTest, ArrowKeysStepLikeTheArrows)
{
    ZELDlgSpinner* s = Make();
    ZELDlgUserInput::Key(s->GetLineEdit(), Qt::Key_Up);
    EXPECT_EQ(s->GetValue(), 1.0);
    EXPECT_EQ(recorder.names, (Names{Modify, Up}));
}

TEST_F(SpinnerTest, InsensitiveOrHiddenSpinnerIgnoresTheUser)
{
    ZELDlgSpinner* s = Make();
    root->SetSensitivity(ZELDlgDisable);
    EXPECT_FALSE(s->SimulateUserPressUp());
    EXPECT_FALSE(s->SimulateUserType("3"));
    root->SetSensitivity(ZELDlgEnable);

    s->SetVisibility(ZELDlgHidden);
    EXPECT_FALSE(s->SimulateUserPressUp());
    EXPECT_EQ(s->GetValue(), 0.0);
    EXPECT_TRUE(recorder.names.empty());
}

TEST_F(SpinnerTest, ListenerMayDestroyTheSpinnerDuringAnArrowPress)
{
    ZELDlgSpinner* s = Make();
    recorder.AddAnalyseNotificationCB(s, s->GetSpinnerModifyNotification(),
                                      [s](ZELCommand*, ZELNotification*, void*) { delete s; });
    s->SimulateUserPressUp(); // the up notification is not sent after the spinner is gone
    EXPECT_TRUE(root->GetChildren().empty());
}

// Found by rba-monkey (seed 1): a panel that rebuilds its rows when a spinner reports,
// while the user commits typed text. The spinner and its text field go inside the key
// or focus event that made the commit.
TEST_F(SpinnerTest, ListenerMayDestroyTheSpinnerWhenTypedTextIsCommitted)
{
    for (ZELDlgSpinner::Commit commit : {ZELDlgSpinner::Commit::Enter, ZELDlgSpinner::Commit::FocusOut}) {
        ZELDlgSpinner* s = Make();
        const ZELNotifCallback destroy = recorder.AddAnalyseNotificationCB(
            s, s->GetSpinnerModifyNotification(), [s](ZELCommand*, ZELNotification*, void*) { delete s; });
        EXPECT_TRUE(s->SimulateUserType("19.85", commit));
        EXPECT_TRUE(root->GetChildren().empty());
        EXPECT_EQ(recorder.Count(Modify), 1);
        recorder.RemoveAnalyseNotificationCB(destroy);
    }
}

TEST_F(SpinnerTest, VisibleTextWidthFixesTheFieldWidth)
{
    ZELDlgSpinner* s = Make();
    ASSERT_EQ(s->SetVisibleTextWidth(3), S_OK);
    const int narrow = s->GetLineEdit()->width();
    ASSERT_EQ(s->SetVisibleTextWidth(12), S_OK);
    EXPECT_GT(s->GetLineEdit()->width(), narrow);
    EXPECT_EQ(s->GetVisibleTextWidth(), 12);
    EXPECT_EQ(s->SetVisibleTextWidth(-1), E_INVALIDARG);
    EXPECT_EQ(s->SetVisibleTextWidth(100000), E_INVALIDARG);
}

// A fixed form longer than the field would show only its tail ("...00540160.00" for the
// largest float in "%.2f"): it gives way to the exponent form of the same precision, which
// reads back. Other conversions, and texts that fit, stay as the format writes them.
TEST_F(SpinnerTest, FixedFormTooWideForTheFieldTurnsToTheExponentForm)
{
    const struct
    {
        const char* format;
        int width; // 0: the field's own width, 17 characters
        double value;
        const char* shown;
    } rows[] = {
        {"%.2f", 10, FLT_MAX, "3.40e+38"},
        {"%.2f", 10, 1234567.5, "1234567.50"},
        {"%.2f", 10, 12345678.5, "1.23e+07"},
        {"%.1F %%", 10, -1e12, "-1.0E+12 %"},
        {"%.2f", 0, 1e13, "10000000000000.00"},
        {"%.2f", 0, 1e14, "1.00e+14"},
        // "1.8e+308" would not read back: the exact form, as for every format.
        {"%.1f", 0, std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {"%.3g", 4, 1e300, "1e+300"},
        {"%.2f", 4, -0.001, "-0.00"}, // the exponent form would be longer
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.format << " in " << r.width << ": " << r.value);
        ZELDlgSpinner* s = Make();
        ASSERT_EQ(s->SetFormat(r.format), S_OK);
        ASSERT_EQ(s->SetVisibleTextWidth(r.width), S_OK);
        s->SetValue(r.value, 0);
        EXPECT_EQ(Shown(s), r.shown);
        EXPECT_EQ(s->GetValue(), r.value);
        delete s;
    }

    // Typed by the user, and set before the width: the same.
    ZELDlgSpinner* s = Make();
    ASSERT_EQ(s->SetFormat("%.2f"), S_OK);
    s->SetValue(1e20, 0);
    ASSERT_EQ(s->SetVisibleTextWidth(10), S_OK);
    EXPECT_EQ(Shown(s), "1.00e+20");
    ASSERT_TRUE(s->SimulateUserType(std::string(300, '9').c_str()));
    EXPECT_EQ(s->GetValue(), 1e300);
    EXPECT_EQ(Shown(s), "1.00e+300");
    ASSERT_TRUE(s->SimulateUserType("0.5"));
    EXPECT_EQ(Shown(s), "0.50");
}

// A general form wider than the field would show only its tail ("3457e-07 mm" for
// 1.23457e-07 mm): it loses significant digits until it fits, down to one. The value stays
// as typed, and the shown text typed back changes nothing.
TEST_F(SpinnerTest, GeneralFormTooWideForTheFieldShowsFewerDigits)
{
    const struct
    {
        ZELDlgControl::ZELDlgUnit unit;
        const char* typed;
        double value;
        const char* shown;
    } rows[] = {
        {ZELDlgControl::LengthMm, "1.23456789e-7", 1.23456789e-10, "1.2e-07 mm"},
        {ZELDlgControl::LengthMm, "0.000123456", 1.23456e-7, "0.00012 mm"},
        {ZELDlgControl::LengthMm, "987654321", 987654.321, "9.9e+08 mm"},
        {ZELDlgControl::LengthMm, "1e-320", 1e-323, "1e-320 mm"},
        {ZELDlgControl::LengthMm, "12.5", 0.0125, "12.5 mm"},
        {ZELDlgControl::TemperatureCdeg, "6226.9", 6500.05, "6226.9 Cdeg"}, // fits, though 11 characters
        {ZELDlgControl::NoneNoSymbol, "-1.23456789e-100", -1.23456789e-100, "-1.235e-100"},
        {ZELDlgControl::NoneNoSymbol, "-1e-300", -1e-300, "-1e-300"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.typed << " in unit " << r.unit);
        ZELDlgSpinner* s = Make();
        ASSERT_TRUE(SUCCEEDED(s->SetUnit(r.unit)));
        ASSERT_EQ(s->SetVisibleTextWidth(10), S_OK);
        ASSERT_TRUE(s->SimulateUserType(r.typed));
        EXPECT_EQ(Shown(s), r.shown);
        EXPECT_NEAR(s->GetValue(), r.value, std::fabs(r.value) * 1e-12);
        const double typed = s->GetValue();
        ASSERT_TRUE(s->SimulateUserType(Shown(s).c_str()));
        EXPECT_EQ(s->GetValue(), typed);
        delete s;
    }

    // Too narrow for even one digit: one stays; a wider field gets them back.
    ZELDlgSpinner* s = Make();
    ASSERT_EQ(s->SetVisibleTextWidth(3), S_OK);
    s->SetValue(1.23456789e-200, 0);
    EXPECT_EQ(Shown(s), "1e-200");
    ASSERT_EQ(s->SetVisibleTextWidth(20), S_OK);
    EXPECT_EQ(Shown(s), "1.23457e-200");
    EXPECT_EQ(s->GetShownFormat(1.23456789e-200), "%g");
    delete s;
}

TEST_F(SpinnerTest, UnitsAndMagnitudesAreCheckedAndACustomMagnitudeConvertsNothing)
{
    ZELDlgSpinner* s = Make();
    EXPECT_EQ(s->GetUnit(), ZELDlgControl::NoneNoSymbol);
    s->SetValue(0.0125, 0);
    EXPECT_EQ(s->SetUnit(ZELDlgControl::LengthMm), S_OK);
    EXPECT_EQ(s->GetUnit(), ZELDlgControl::LengthMm);
    EXPECT_EQ(Shown(s), "12.5 mm");
    for (int bad : {13, 14, 44, -1, 135}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(s->SetUnit(static_cast<ZELDlgControl::ZELDlgUnit>(bad)), E_INVALIDARG);
    }
    EXPECT_EQ(s->GetUnit(), ZELDlgControl::LengthMm);
    EXPECT_EQ(s->SetMagnitude(ZELDlgControl::MagnitudeCustom), S_OK);
    EXPECT_EQ(static_cast<int>(s->GetMagnitude()), 32);
    EXPECT_EQ(s->SetMagnitude(static_cast<ZELDlgControl::ZELDlgMagnitude>(99)), E_INVALIDARG);

    // The owner writes its own symbol: the field holds the plain number.
    EXPECT_EQ(Shown(s), "0.0125");
    ASSERT_TRUE(s->SimulateUserType("2"));
    EXPECT_EQ(s->GetValue(), 2.0);
}

// ---------------------------------------------------------------------------------------
// units: the value in base units, the text in the field's unit

TEST_F(SpinnerTest, TypedTextIsReadInTheUnitTheFieldShows)
{
    using U = ZELDlgControl;
    constexpr double in = 0.0254, ft = 0.3048;
    constexpr double Refused = -12345.0;
    struct Row
    {
        int unit;
        double before;      // the value set first
        const char* shown;  // what the field shows then
        const char* typed;
        double value;       // Refused: the text is refused and `before` stays
    };
    const Row rows[] = {
        {U::LengthMm, 0.0125, "12.5 mm", "13", 0.013},
        {U::LengthMm, 0.0125, "12.5 mm", "13 mm", 0.013},
        {U::LengthMm, 0.0125, "12.5 mm", "2 cm", 0.02},
        {U::LengthMm, 0.0125, "12.5 mm", "2cm", 0.02},
        {U::LengthMm, 0.0125, "12.5 mm", "1 in", in},
        {U::LengthMm, 0.0125, "12.5 mm", "-0.5 m", -0.5},
        {U::LengthMm, 0.0125, "12.5 mm", "3' 4\"", 40 * in},
        {U::LengthMm, 0.0125, "12.5 mm", "13 kg", Refused},
        {U::LengthMm, 0.0125, "12.5 mm", "13 parsecs", Refused},
        {U::LengthMm, 0.0125, "12.5 mm", "1e", Refused},
        {U::TemperatureCdeg, 300.0, "26.85 Cdeg", "30", 303.15},
        {U::TemperatureCdeg, 300.0, "26.85 Cdeg", "300 Kdeg", 300.0},
        {U::TemperatureCdeg, 300.0, "26.85 Cdeg", "32 Fdeg", 273.15},
        {U::RatioPercent, 0.5, "50 %", "25", 0.25},
        {U::RatioPercent, 0.5, "50 %", "25%", 0.25},
        {U::AngleDeg, 0.0, "0 deg", "180", std::numbers::pi},
        // Feet and inches: what it writes and what people type.
        {U::LengthFeetInch64, 1.0, "3' 3\" 3/8", "3' 4\"", 40 * in},
        {U::LengthFeetInch64, 1.0, "3' 3\" 3/8", "3'4\"", 40 * in},
        {U::LengthFeetInch64, 1.0, "3' 3\" 3/8", "3' 4 1/2\"", 40.5 * in},
        {U::LengthFeetInch64, 1.0, "3' 3\" 3/8", "1'-0 63/64\"", (12 + 63.0 / 64) * in},
        {U::LengthFeetInch64, 1.0, "3' 3\" 3/8", "1' 0\" 63/64", (12 + 63.0 / 64) * in},
        {U::LengthFeetInch64, 1.0, "3' 3\" 3/8", "4 1/2\"", 4.5 * in},
        {U::LengthFeetInch64, 1.0, "3' 3\" 3/8", "1/2\"", 0.5 * in},
        {U::LengthFeetInch64, 1.0, "3' 3\" 3/8", "12.5in", 12.5 * in},
        {U::LengthFeetInch64, 1.0, "3' 3\" 3/8", "4 1/2 in", 4.5 * in},
        {U::LengthFeetInch64, 1.0, "3' 3\" 3/8", "2'", 2 * ft},
        {U::LengthFeetInch64, 1.0, "3' 3\" 3/8", "3' 4", 40 * in},
        {U::LengthFeetInch64, 1.0, "3' 3\" 3/8", "2", 2 * ft},
        {U::LengthFeetInch64, 1.0, "3' 3\" 3/8", "2 cm", 0.02},
        {U::LengthFeetInch1000, 1.0, "3' 3.37\"", "-1' 0.992\"", -12.992 * in},
        {U::LengthFeetInch64, 1.0, "3' 3\" 3/8", "4 1/2", Refused},
        {U::LengthFeetInch64, 1.0, "3' 3\" 3/8", "1/0\"", Refused},
        {U::LengthFeetInch64, 1.0, "3' 3\" 3/8", "3' 4\" 5\"", Refused},
        {U::LengthFeetInch64, 1.0, "3' 3\" 3/8", "3 kg", Refused},
        // Feet past the largest double once counted in inches, as inches past it are.
        {U::LengthFeetInch64, 1.0, "3' 3\" 3/8", "1e308'", Refused},
        // Without a unit a trailing text stays the caller's decoration, as it always was.
        {U::NoneNoSymbol, 2.0, "2", "13 mm", 13.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        ZELDlgSpinner* s = Make();
        ASSERT_EQ(s->SetMinMaxStep(-1e6, 1e6, 1.0), S_OK);
        ASSERT_TRUE(SUCCEEDED(s->SetUnit(static_cast<ZELDlgControl::ZELDlgUnit>(r.unit))));
        s->SetValue(r.before, 0);
        EXPECT_EQ(Shown(s), r.shown);
        const bool refused = r.value == Refused;
        EXPECT_EQ(s->SimulateUserType(r.typed), !refused);
        if (refused) {
            EXPECT_EQ(s->GetValue(), r.before);
            EXPECT_EQ(Shown(s), r.shown);
            EXPECT_TRUE(recorder.names.empty());
        } else {
            EXPECT_NEAR(s->GetValue(), r.value, 1e-12 * std::max(1.0, std::fabs(r.value)));
            // The field shows the new value in its own unit again.
            EXPECT_EQ(Shown(s), ZELDlgUnitText::Write(s->GetValue(), r.unit, s->GetFormat()));
            EXPECT_EQ(recorder.names, Names{Modify});
        }
        delete s;
    }
}

TEST_F(SpinnerTest, EveryUnitReadsBackWhatItWrites)
{
    // Typing back the text the field shows gives the value again, within what the text
    // shows: six significant digits, or the inch fraction of the feet-and-inches units.
    const double values[] = {0.0125, 1.0, -2.5, 300.0, 123456.0};
    for (int u = 0; u < ZELDlgUnitTable::Count; ++u) {
        if (!ZELDlgControl::IsUnit(u))
            continue;
        for (double v : values) {
            SCOPED_TRACE(testing::Message() << "unit " << u << ", value " << v);
            ZELDlgSpinner* s = Make();
            // Wide enough for every digit of the format with the longest symbol.
            ASSERT_EQ(s->SetVisibleTextWidth(40), S_OK);
            ASSERT_TRUE(SUCCEEDED(s->SetUnit(static_cast<ZELDlgControl::ZELDlgUnit>(u))));
            s->SetValue(v, 0);
            const std::string text = Shown(s);
            s->SetValue(0.0, 0);
            ASSERT_TRUE(s->SimulateUserType(text.c_str())) << text;
            const ZELDlgUnitTable::Row& row = *ZELDlgUnitTable::Find(u);
            double tolerance = 0.0;
            if (u == ZELDlgControl::LengthFeetInch64)
                tolerance = 0.0254 / 128;
            else if (u == ZELDlgControl::LengthFeetInch16)
                tolerance = 0.0254 / 32;
            else if (u == ZELDlgControl::LengthFeetInch1000)
                tolerance = 0.0254 / 2000;
            else
                tolerance = std::fabs(ZELDlgUnitTable::ToShown(v, u)) * 5e-6 / row.factor;
            EXPECT_NEAR(s->GetValue(), v, tolerance + 1e-12) << text;
            delete s;
        }
    }
}

TEST_F(SpinnerTest, HugeValuesAreShownSoThatTheyReadBack)
{
    // A value beyond every double in the field's unit (1e306 m in mm) is shown in the base
    // unit; where that has no symbol (the ratios) it is refused and the previous value
    // stays. Either way what the field shows reads back, for every unit.
    // The largest doubles also where the format rounds them up: "1.8e+308" would not read
    // back in any unit, "1.7977e+305 km" not in km.
    const double max = std::numeric_limits<double>::max();
    const struct
    {
        const char* format;
        double tolerance; // relative, of what the format keeps
    } formats[] = {{"%g", 5e-6}, {"%.1e", 5e-2}, {"%.4g", 5e-4}};
    for (int u = 0; u < ZELDlgUnitTable::Count; ++u) {
        if (!ZELDlgControl::IsUnit(u))
            continue;
        for (const auto& f : formats) {
            for (double v : {1e306, -1e307, 3e307, max, -max, max * 0.9999, max * 1e-3}) {
                SCOPED_TRACE(testing::Message() << "unit " << u << ", value " << v << ", format " << f.format);
                ZELDlgSpinner* s = Make();
                ASSERT_EQ(s->SetVisibleTextWidth(40), S_OK); // every digit of the format shown
                ASSERT_TRUE(SUCCEEDED(s->SetUnit(static_cast<ZELDlgControl::ZELDlgUnit>(u))));
                ASSERT_TRUE(SUCCEEDED(s->SetFormat(f.format)));
                // Huge lengths in feet and inches are inches to five digits, whatever the format.
                const double tolerance = ZELDlgUnitTable::IsFeetAndInches(u) ? std::max(f.tolerance, 5e-5) : f.tolerance;
                s->SetValue(2.5, 0);
                const std::string before = Shown(s);
                const bool taken = SUCCEEDED(s->SetValue(v, 0));
                const std::string text = Shown(s);
                EXPECT_EQ(text.find("inf"), std::string::npos) << text;
                const double expected = taken ? v : 2.5;
                if (!taken) {
                    EXPECT_EQ(text, before);
                }
                s->SetValue(0.0, 0);
                ASSERT_TRUE(s->SimulateUserType(text.c_str())) << text;
                EXPECT_NEAR(s->GetValue(), expected, std::fabs(expected) * tolerance) << text;
                delete s;
            }
        }
    }
    const struct
    {
        ZELDlgControl::ZELDlgUnit unit;
        double value;
        const char* shown; // null: refused
    } rows[] = {
        {ZELDlgControl::LengthMm, 1e306, "1e+306 m"},
        {ZELDlgControl::LengthFeetInch64, -1e307, "-1e+307 m"},
        {ZELDlgControl::LengthMm, 1e305, "1e+308 mm"},
        {ZELDlgControl::RatioPercent, 1e307, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        ZELDlgSpinner* s = Make();
        s->SetUnit(row.unit);
        const std::string before = Shown(s);
        EXPECT_EQ(s->SetValue(row.value, 0), row.shown ? S_OK : E_INVALIDARG);
        EXPECT_EQ(Shown(s), row.shown ? std::string(row.shown) : before);
        delete s;
    }
}

} // namespace

namespace {

// The field drawn as the application's style draws it, and as the spinner draws it.
std::pair<QImage, QImage> FieldPictures(QLineEdit* edit)
{
    const QImage shared = edit->grab().toImage();
    QStyle* own = edit->style();
    edit->setStyle(QApplication::style());
    const QImage plain = edit->grab().toImage();
    edit->setStyle(own);
    return {shared, plain};
}

TEST_F(SpinnerTest, FieldLooksAsTheStyleDrawsIt)
{
    ZELDlgSpinner* s = Make();
    s->SetValue(0.375, 0);
    root->GetView()->show();
    QApplication::processEvents();
    QLineEdit* edit = s->GetLineEdit();
    // Enabled, twice (the second from the shared picture), focused, disabled.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        if (round == 2)
            edit->setFocus();
        if (round == 3)
            s->SetSensitivity(ZELDlgDisable);
        const auto [shared, plain] = FieldPictures(edit);
        ASSERT_FALSE(shared.isNull());
        EXPECT_EQ(shared, plain);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------
// the arrows: drawn and handled by the spinner's widget

namespace {

using Arrow = ZELDlgSpinner::Arrow;

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

class SpinnerArrowsTest : public SpinnerTest
{
protected:
    ZELDlgSpinner* MakeShown(ZELUInt64 style = ZELDlgSpnEntry)
    {
        ZELDlgSpinner* s = Make(style);
        s->SetMinMaxStep(0.0, 10.0, 1.0);
        root->GetView()->show();
        QApplication::processEvents();
        recorder.Clear();
        return s;
    }
    static QPoint Middle(const ZELDlgSpinner* s, Arrow a) { return s->GetArrowRect(a).center(); }
    static void Press(ZELDlgSpinner* s, Arrow a)
    {
        SendMouse(s->GetView(), QEvent::MouseButtonPress, Middle(s, a), Qt::LeftButton);
    }
    static void MoveTo(ZELDlgSpinner* s, QPoint at) { SendMouse(s->GetView(), QEvent::MouseMove, at, Qt::LeftButton); }
    static void Release(QWidget* view, QPoint at) { SendMouse(view, QEvent::MouseButtonRelease, at, Qt::NoButton); }
    static bool Pressing(const ZELDlgSpinner* s) { return s->IsArrowHeld(Arrow::Up) || s->IsArrowHeld(Arrow::Down); }
};

TEST_F(SpinnerArrowsTest, ArrowsStandWhereTheToolButtonsStood)
{
    ZELDlgSpinner* s = MakeShown();
    QWidget* view = s->GetView();
    // A tool button that shows only an arrow, as wide as the style makes it.
    QToolButton button;
    button.setArrowType(Qt::UpArrow);
    const int width = button.sizeHint().width();
    for (int height : {view->height(), 25, 40}) {
        SCOPED_TRACE(height);
        view->resize(view->width(), height);
        QApplication::processEvents();
        const QRect up = s->GetArrowRect(Arrow::Up), down = s->GetArrowRect(Arrow::Down);
        // The upper half to the up arrow, the odd pixel too; the field ends where they start.
        EXPECT_EQ(up, QRect(view->width() - width, 0, width, (height + 1) / 2));
        EXPECT_EQ(down, QRect(up.left(), up.bottom() + 1, width, height / 2));
        EXPECT_EQ(s->GetLineEdit()->geometry().right() + 1, up.left());
    }
    // QTest's clicks at the arrows' middles take the same path as a person's.
    QTest::mouseClick(view, Qt::LeftButton, {}, Middle(s, Arrow::Up));
    QTest::mouseClick(view, Qt::LeftButton, {}, Middle(s, Arrow::Up));
    QTest::mouseClick(view, Qt::LeftButton, {}, Middle(s, Arrow::Down));
    EXPECT_EQ(s->GetValue(), 1.0);
    EXPECT_EQ(recorder.names, (Names{Modify, Up, Modify, Up, Modify, Down}));
    // Between and beside the arrows nothing happens.
    recorder.Clear();
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(s->GetArrowRect(Arrow::Up).left() - 1, 2));
    QTest::mouseClick(view, Qt::RightButton, {}, Middle(s, Arrow::Up));
    EXPECT_TRUE(recorder.names.empty());
}

// The field and the arrows share the widget as a box layout would share it between the
// field and a spacer of the column's width: compared with one, at every size a panel may
// give the widget (wider, narrower than the field's minimum, taller, shorter), with the
// field free or of a fixed width, in both directions; the size hints too.
TEST_F(SpinnerArrowsTest, FieldAndArrowsShareTheWidgetAsABoxLayoutWould)
{
    // Sizes itself as the field does, so that the box layout sees the same item.
    class Twin : public QWidget
    {
    public:
        Twin(const QWidget* of, QWidget* parent) : QWidget(parent), _of(of)
        {
            setSizePolicy(of->sizePolicy());
            setMinimumSize(of->minimumSize());
            setMaximumSize(of->maximumSize());
        }
        QSize sizeHint() const override { return _of->sizeHint(); }
        QSize minimumSizeHint() const override { return _of->minimumSizeHint(); }

    private:
        const QWidget* _of;
    };
    for (const bool rightToLeft : {false, true}) {
        for (const int visibleCharacters : {0, 3}) {
            SCOPED_TRACE(testing::Message() << "right to left " << rightToLeft << ", characters "
                                            << visibleCharacters);
            root->GetView()->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
            ZELDlgSpinner* s = MakeShown();
            if (visibleCharacters) {
                ASSERT_EQ(s->SetVisibleTextWidth(visibleCharacters), S_OK);
            }
            QApplication::processEvents();
            QWidget* view = s->GetView();
            QLineEdit* field = s->GetLineEdit();
            const int arrows = s->GetArrowRect(Arrow::Up).width();
            QWidget reference;
            reference.setLayoutDirection(view->layoutDirection());
            auto* box = new QHBoxLayout(&reference);
            box->setContentsMargins(0, 0, 0, 0);
            box->setSpacing(0);
            auto* twin = new Twin(field, &reference);
            box->addWidget(twin);
            auto* column = new QSpacerItem(arrows, 0, QSizePolicy::Fixed, QSizePolicy::Ignored);
            box->addSpacerItem(column);
            EXPECT_EQ(view->sizeHint(), reference.sizeHint());
            EXPECT_EQ(view->minimumSizeHint(), reference.minimumSizeHint());
            const QSize hint = view->sizeHint(), least = field->minimumSizeHint();
            for (const QSize size : {hint, hint + QSize(37, 0), hint + QSize(38, 0), QSize(hint.width(), 40),
                                     QSize(hint.width(), hint.height() - 5), QSize(least.width() + arrows - 1, 20),
                                     QSize(arrows + 5, 20), QSize(2 * arrows - 1, 20), QSize(7, 20), QSize(0, 0)}) {
                SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
                view->resize(size);
                reference.resize(size);
                box->setGeometry(reference.rect());
                EXPECT_EQ(field->geometry(), twin->geometry());
                const QRect up = s->GetArrowRect(Arrow::Up), down = s->GetArrowRect(Arrow::Down);
                EXPECT_EQ(up.united(down), column->geometry());
            }
            delete s;
        }
    }
}

TEST_F(SpinnerArrowsTest, PressStepsAtOnceAndRepeatsWhileHeld)
{
    ZELDlgSpinner* s = MakeShown();

    // WHEN the up arrow is pressed THEN it steps at once, is held, and waits for the repeat.
    Press(s, Arrow::Up);
    EXPECT_EQ(s->GetValue(), 1.0);
    EXPECT_EQ(recorder.names, (Names{Modify, Up}));
    EXPECT_TRUE(s->IsArrowHeld(Arrow::Up));
    EXPECT_FALSE(s->IsArrowHeld(Arrow::Down));
    EXPECT_EQ(ZELDlgSpinnerRepeatWait(s), 300);

    // Each repetition steps once; after the first the wait is shorter.
    ASSERT_TRUE(ZELDlgSpinnerFireRepeat(s));
    EXPECT_EQ(s->GetValue(), 2.0);
    EXPECT_EQ(ZELDlgSpinnerRepeatWait(s), 100);
    ASSERT_TRUE(ZELDlgSpinnerFireRepeat(s));
    EXPECT_EQ(s->GetValue(), 3.0);

    // Leaving the arrow lets it up and stops the repeat; coming back holds it again and
    // starts the first wait afresh, without a step.
    MoveTo(s, Middle(s, Arrow::Down));
    EXPECT_FALSE(Pressing(s));
    EXPECT_FALSE(ZELDlgSpinnerFireRepeat(s));
    MoveTo(s, Middle(s, Arrow::Up));
    EXPECT_TRUE(s->IsArrowHeld(Arrow::Up));
    EXPECT_EQ(ZELDlgSpinnerRepeatWait(s), 300);
    EXPECT_EQ(s->GetValue(), 3.0);

    // The release does not step.
    Release(s->GetView(), Middle(s, Arrow::Up));
    EXPECT_FALSE(Pressing(s));
    EXPECT_EQ(ZELDlgSpinnerRepeatWait(s), 0);
    EXPECT_EQ(s->GetValue(), 3.0);
    EXPECT_EQ(recorder.Count(Up), 3);
    EXPECT_EQ(recorder.Count(Down), 0);
}

TEST_F(SpinnerArrowsTest, PressEndsWithoutAStepWhenTheArrowCannotBePressedAnyMore)
{
    struct Row
    {
        const char* name;
        std::function<void(ZELDlgFrame*, ZELDlgSpinner*)> interrupt;
    } rows[] = {
        {"spinner insensitive", [](ZELDlgFrame*, ZELDlgSpinner* s) { s->SetSensitivity(ZELDlgDisable); }},
        {"parent insensitive", [](ZELDlgFrame* parent, ZELDlgSpinner*) { parent->SetSensitivity(ZELDlgDisable); }},
        {"arrow insensitive", [](ZELDlgFrame*, ZELDlgSpinner* s) { s->SetButtonUpSensitivity(ZELDlgDisable); }},
        {"spinner hidden", [](ZELDlgFrame*, ZELDlgSpinner* s) { s->SetVisibility(ZELDlgHidden); }},
        {"Qt widget disabled", [](ZELDlgFrame*, ZELDlgSpinner* s) { s->GetView()->setEnabled(false); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ZELDlgSpinner* s = MakeShown();
        Press(s, Arrow::Up);
        ASSERT_TRUE(s->IsArrowHeld(Arrow::Up));
        r.interrupt(root.get(), s);
        EXPECT_FALSE(Pressing(s));
        EXPECT_FALSE(ZELDlgSpinnerFireRepeat(s));
        // Neither the release nor coming back over the arrow takes the gesture up again.
        MoveTo(s, Middle(s, Arrow::Up));
        Release(s->GetView(), Middle(s, Arrow::Up));
        EXPECT_FALSE(Pressing(s));
        EXPECT_EQ(s->GetValue(), 1.0);
        EXPECT_EQ(recorder.Count(Up), 1);
        delete s;
        root->SetSensitivity(ZELDlgEnable);
        recorder.Clear();
    }

    // The other arrow goes insensitive: the held one goes on.
    ZELDlgSpinner* s = MakeShown();
    Press(s, Arrow::Up);
    s->SetButtonDownSensitivity(ZELDlgDisable);
    EXPECT_TRUE(s->IsArrowHeld(Arrow::Up));
    EXPECT_TRUE(ZELDlgSpinnerFireRepeat(s));
    EXPECT_EQ(s->GetValue(), 2.0);
    // Pressing the insensitive one does nothing.
    Release(s->GetView(), Middle(s, Arrow::Up));
    Press(s, Arrow::Down);
    EXPECT_FALSE(Pressing(s));
    EXPECT_EQ(s->GetValue(), 2.0);
}

TEST_F(SpinnerArrowsTest, ListenerMayDestroyTheSpinnerFromTheArrowNotification)
{
    // From the press's own step, and from a repetition.
    for (int survive : {0, 1}) {
        SCOPED_TRACE(survive);
        ZELDlgSpinner* s = MakeShown();
        int left = survive;
        const ZELNotifCallback destroy = recorder.AddAnalyseNotificationCB(s, s->GetSpinnerBtnUpNotification(),
                                          [s, &left](ZELCommand*, ZELNotification*, void*) {
                                              if (left-- == 0)
                                                  delete s;
                                          });
        const QPointer<QWidget> view = s->GetView();
        const QPoint at = Middle(s, Arrow::Up);
        Press(s, Arrow::Up);
        if (survive) {
            ASSERT_TRUE(ZELDlgSpinnerFireRepeat(s));
        }
        EXPECT_TRUE(root->GetChildren().empty());
        EXPECT_EQ(recorder.Count(Up), survive + 1);
        // The rest of the gesture reaches the widget that is going, and nothing else.
        if (view) {
            SendMouse(view, QEvent::MouseMove, at + QPoint(0, 1), Qt::LeftButton);
            Release(view, at);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(view.isNull());
        recorder.RemoveAnalyseNotificationCB(destroy);
        recorder.Clear();
    }
}

// A held arrow repeats only while it can move the value: at a bound, and where the
// step is too small for the value to change, it stops instead of spinning in place.
TEST_F(SpinnerArrowsTest, HeldArrowStopsRepeatingWhereTheValueCanGoNoFurther)
{
    const struct
    {
        const char* name;
        double minimum, maximum, step, start;
        Arrow arrow;
        double after;
        Names sent;
    } rows[] = {
        {"up onto the maximum", 0, 10, 1, 9, Arrow::Up, 10, {Modify, Up}},
        {"down onto the minimum", 0, 10, 1, 1, Arrow::Down, 0, {Modify, Down}},
        {"a step beyond the maximum", 0, 10, 4, 8, Arrow::Up, 10, {Modify, Up}},
        {"pressed at the bound", 0, 10, 1, 10, Arrow::Up, 10, {Up}},
        {"pressed beyond the bound", 0, 10, 1, -3, Arrow::Down, -3, {Down}},
        {"step 0", 0, 10, 0, 5, Arrow::Up, 5, {Up}},
        {"a step lost in the value's rounding", 0, 1e18, 1, 1e17, Arrow::Up, 1e17, {Up}},
        {"a step lost below a negative value", -1e18, 0, 1, -1e17, Arrow::Down, -1e17, {Down}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ZELDlgSpinner* s = MakeShown();
        ASSERT_TRUE(SUCCEEDED(s->SetMinMaxStep(r.minimum, r.maximum, r.step)));
        s->SetValue(r.start);
        recorder.Clear();
        Press(s, r.arrow);
        EXPECT_EQ(s->GetValue(), r.after);
        EXPECT_EQ(recorder.names, r.sent);
        // Held down still, but no repetition waits, not even after leaving and coming back.
        EXPECT_TRUE(s->IsArrowHeld(r.arrow));
        EXPECT_EQ(ZELDlgSpinnerRepeatWait(s), 0);
        MoveTo(s, QPoint(0, 0));
        MoveTo(s, Middle(s, r.arrow));
        EXPECT_EQ(ZELDlgSpinnerRepeatWait(s), 0);
        Release(s->GetView(), Middle(s, r.arrow));
        EXPECT_EQ(recorder.names, r.sent);
        delete s;
    }

    // A repetition that reaches the bound is the last; so is one after which a listener
    // put the value there.
    ZELDlgSpinner* s = MakeShown();
    s->SetValue(8);
    Press(s, Arrow::Up);
    ASSERT_TRUE(ZELDlgSpinnerFireRepeat(s));
    EXPECT_EQ(s->GetValue(), 10.0);
    EXPECT_FALSE(ZELDlgSpinnerFireRepeat(s));
    Release(s->GetView(), Middle(s, Arrow::Up));
    s->SetValue(0);
    const ZELNotifCallback toBound = recorder.AddAnalyseNotificationCB(
        s, s->GetSpinnerModifyNotification(), [s](ZELCommand*, ZELNotification*, void*) { s->SetValue(10); });
    Press(s, Arrow::Up);
    EXPECT_EQ(s->GetValue(), 10.0);
    EXPECT_EQ(ZELDlgSpinnerRepeatWait(s), 0);
    recorder.RemoveAnalyseNotificationCB(toBound);
    // An owner that steps the value within its own bound: the press it leaves the value
    // alone on is the last.
    delete s;
    s = MakeShown(ZELDlgSpnEntry | ZELDlgSpnOwnerSteps);
    recorder.AddAnalyseNotificationCB(s, s->GetSpinnerBtnUpNotification(), [s](ZELCommand*, ZELNotification*, void*) {
        s->SetValue(std::min(s->GetValue() + 2.0, 5.0));
    });
    s->SetValue(2);
    Press(s, Arrow::Up);
    EXPECT_EQ(ZELDlgSpinnerRepeatWait(s), 300);
    ASSERT_TRUE(ZELDlgSpinnerFireRepeat(s));
    EXPECT_EQ(s->GetValue(), 5.0);
    ASSERT_TRUE(ZELDlgSpinnerFireRepeat(s));
    EXPECT_EQ(ZELDlgSpinnerRepeatWait(s), 0);
    EXPECT_EQ(recorder.Count(Up), 3);
}

// Every way the user steps the value, with a listener that destroys the spinner, the
// panel holding it or its window, from the modify or from the arrow's own notification.
TEST_F(SpinnerArrowsTest, ListenerMayDestroyTheSpinnerOrItsPanelFromEveryArrow)
{
    enum class Way { Press, Repeat, Action, Key, Wheel };
    const struct
    {
        const char* name;
        Way way;
    } ways[] = {{"press", Way::Press},
                {"repetition", Way::Repeat},
                {"assistive action", Way::Action},
                {"arrow key", Way::Key},
                {"wheel", Way::Wheel}};
    root->GetView()->show();
    for (const auto& w : ways) {
        for (const char* goes : {"spinner", "panel", "window"}) {
            for (bool fromModify : {false, true}) {
                SCOPED_TRACE(testing::Message() << w.name << ", the " << goes << " goes"
                                                << (fromModify ? " from the modify" : " from the arrow's notification"));
                const bool panelGoes = goes != std::string("spinner");
                ZELDialog* panel = goes == std::string("window")
                                       ? static_cast<ZELDialog*>(new ZELDlgDialog(root.get(), "window", ZELDlgWndBtnOK))
                                       : new ZELDlgFrame(root.get(), "panel", 0xc0000);
                auto* s = new ZELDlgSpinner(panel, "spinner", ZELDlgSpnEntry);
                s->SetMinMaxStep(0, 10, 1);
                panel->SetVisibility(ZELDlgShow);
                QCoreApplication::processEvents();
                ZELDialog* victim = panelGoes ? panel : s;
                // A repetition is the second step: the press's own step passes.
                int pass = w.way == Way::Repeat ? 1 : 0;
                ZELNotification* heard = fromModify ? s->GetSpinnerModifyNotification() : s->GetSpinnerBtnUpNotification();
                const ZELNotifCallback destroy =
                    recorder.AddAnalyseNotificationCB(s, heard, [victim, &pass](ZELCommand*, ZELNotification*, void*) {
                        if (pass-- == 0)
                            delete victim;
                    });
                const QPointer<QWidget> view = s->GetView();
                const QPointer<QWidget> edit = s->GetLineEdit();
                const QPoint at = Middle(s, Arrow::Up);
                recorder.Clear();
                switch (w.way) {
                case Way::Press:
                    Press(s, Arrow::Up);
                    break;
                case Way::Repeat:
                    Press(s, Arrow::Up);
                    ASSERT_TRUE(ZELDlgSpinnerFireRepeat(s));
                    break;
                case Way::Action: {
                    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(view);
                    ASSERT_NE(a, nullptr);
                    a->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
                    break;
                }
                case Way::Key:
                    ZELDlgUserInput::Key(edit, Qt::Key_Up);
                    break;
                case Way::Wheel:
                    s->SimulateUserFocusIn();
                    ZELDlgUserInput::Wheel(edit, 3);
                    break;
                }
                EXPECT_EQ(root->GetChildren().size(), panelGoes ? 0u : 1u);
                EXPECT_EQ(recorder.Count(Modify), w.way == Way::Repeat ? 2 : 1);
                // The rest of the gesture reaches the widgets that are going, and nothing else.
                if (view) {
                    SendMouse(view, QEvent::MouseMove, at + QPoint(0, 1), Qt::LeftButton);
                    Release(view, at);
                    QTimerEvent stray(1);
                    QApplication::sendEvent(view, &stray);
                }
                if (edit)
                    ZELDlgUserInput::Key(edit, Qt::Key_Down);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                EXPECT_TRUE(view.isNull());
                recorder.RemoveAnalyseNotificationCB(destroy);
                if (!panelGoes)
                    delete panel;
            }
        }
    }
}

// In a right-to-left window the arrows stand at the left of the field, and take presses there.
TEST_F(SpinnerArrowsTest, RightToLeftPutsTheArrowsAtTheLeft)
{
    root->GetView()->setLayoutDirection(Qt::RightToLeft);
    ZELDlgSpinner* never = Make();
    never->GetView()->resize(120, 24);
    const QRect before = never->GetArrowRect(Arrow::Up);
    ZELDlgSpinner* s = MakeShown();
    const QRect up = s->GetArrowRect(Arrow::Up), down = s->GetArrowRect(Arrow::Down);
    EXPECT_EQ(up.left(), 0);
    EXPECT_EQ(down.left(), 0);
    EXPECT_EQ(before.left(), 0) << "a widget not laid out yet tells where its arrows will be";
    EXPECT_EQ(s->GetLineEdit()->geometry().left(), up.right() + 1);
    QTest::mouseClick(s->GetView(), Qt::LeftButton, {}, Middle(s, Arrow::Up));
    QTest::mouseClick(s->GetView(), Qt::LeftButton, {}, Middle(s, Arrow::Up));
    QTest::mouseClick(s->GetView(), Qt::LeftButton, {}, Middle(s, Arrow::Down));
    EXPECT_EQ(s->GetValue(), 1.0);
    // The odd pixel still goes to the up arrow.
    s->GetView()->resize(s->GetView()->width(), 25);
    QApplication::processEvents();
    EXPECT_EQ(s->GetArrowRect(Arrow::Up).height(), 13);
    EXPECT_EQ(s->GetArrowRect(Arrow::Down).height(), 12);
}

// The arrow's region of the spinner's widget, and a tool button of that size in the
// application's style, as the arrows were before the spinner drew them.
// `underMouse`: the button counts as under the mouse (hovered, or pressed: it keeps the
// mouse until the release); `overIt`: the mouse is over it.
std::pair<QImage, QImage> ArrowPictures(ZELDlgSpinner* s, Arrow a, bool underMouse, bool overIt)
{
    const QRect r = s->GetArrowRect(a);
    const QImage drawn = s->GetView()->grab(r).toImage();
    QToolButton button;
    button.setArrowType(a == Arrow::Up ? Qt::UpArrow : Qt::DownArrow);
    button.setPalette(s->GetView()->palette());
    button.resize(r.size());
    button.setDown(s->IsArrowHeld(a));
    const unsigned long sensitivity = a == Arrow::Up ? s->GetButtonUpSensitivity() : s->GetButtonDownSensitivity();
    button.setEnabled(s->GetView()->isEnabled() && sensitivity == ZELDlgEnable);
    button.setAttribute(Qt::WA_UnderMouse, underMouse);
    const QPointF at = overIt ? QPointF(r.width() / 2, r.height() / 2) : QPointF(-1, -1);
    QHoverEvent move(QEvent::HoverMove, at, QPointF(), QPointF(-1, -1));
    QApplication::sendEvent(&button, &move);
    // A child widget's picture keeps an alpha channel, a window's does not.
    return {drawn.convertToFormat(QImage::Format_ARGB32), button.grab().toImage().convertToFormat(QImage::Format_ARGB32)};
}

TEST_F(SpinnerArrowsTest, ArrowsLookAsTheToolButtonsTheyReplace)
{
    ZELDlgSpinner* s = MakeShown();
    enum Mouse { Away, UnderIt, OverIt };
    struct Row
    {
        const char* name;
        std::function<void(ZELDlgSpinner*)> act;
        Mouse up, down;
    } rows[] = {
        {"raised", [](ZELDlgSpinner*) {}, Away, Away},
        {"raised again (shared picture)", [](ZELDlgSpinner*) {}, Away, Away},
        {"held", [](ZELDlgSpinner* s) { Press(s, Arrow::Up); }, OverIt, Away},
        {"let up by leaving", [](ZELDlgSpinner* s) { MoveTo(s, QPoint(2, 2)); }, UnderIt, Away},
        {"released", [](ZELDlgSpinner* s) { Release(s->GetView(), QPoint(2, 2)); }, Away, Away},
        {"hovered",
         [](ZELDlgSpinner* s) {
             QHoverEvent move(QEvent::HoverMove, QPointF(Middle(s, Arrow::Down)), QPointF(), QPointF(2, 2));
             QApplication::sendEvent(s->GetView(), &move);
         },
         Away, OverIt},
        {"hover left",
         [](ZELDlgSpinner* s) {
             QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(), QPointF(Middle(s, Arrow::Down)));
             QApplication::sendEvent(s->GetView(), &leave);
         },
         Away, Away},
        {"down arrow insensitive", [](ZELDlgSpinner* s) { s->SetButtonDownSensitivity(ZELDlgDisable); }, Away, Away},
        {"spinner insensitive", [](ZELDlgSpinner* s) { s->SetSensitivity(ZELDlgDisable); }, Away, Away},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.act(s);
        for (Arrow a : {Arrow::Up, Arrow::Down}) {
            SCOPED_TRACE(a == Arrow::Up ? "up" : "down");
            const Mouse mouse = a == Arrow::Up ? r.up : r.down;
            const auto [drawn, button] = ArrowPictures(s, a, mouse != Away, mouse == OverIt);
            ASSERT_FALSE(drawn.isNull());
            EXPECT_EQ(drawn, button);
        }
    }
}

TEST_F(SpinnerArrowsTest, AssistiveTechnologyFindsTheArrowsAsActions)
{
    ZELDlgSpinner* s = MakeShown();
    QAccessibleInterface* spinner = QAccessible::queryAccessibleInterface(s->GetView());
    ASSERT_NE(spinner, nullptr);
    // One spin box, as Qt's own: its field is no object of its own, its text and value are
    // the spin box's.
    EXPECT_EQ(spinner->role(), QAccessible::SpinBox);
    EXPECT_EQ(spinner->childCount(), 0);
    ASSERT_NE(spinner->valueInterface(), nullptr);
    EXPECT_EQ(spinner->valueInterface()->currentValue().toDouble(), s->GetValue());
    ASSERT_NE(spinner->textInterface(), nullptr);
    EXPECT_EQ(spinner->textInterface()->text(0, -1), s->GetLineEdit()->text());
    EXPECT_EQ(spinner->text(QAccessible::Value), s->GetLineEdit()->text());
    QAccessibleActionInterface* actions = spinner->actionInterface();
    ASSERT_NE(actions, nullptr);
    const QString increase = QAccessibleActionInterface::increaseAction();
    const QString decrease = QAccessibleActionInterface::decreaseAction();
    EXPECT_TRUE(actions->actionNames().contains(increase));
    EXPECT_TRUE(actions->actionNames().contains(decrease));

    actions->doAction(increase);
    actions->doAction(increase);
    actions->doAction(decrease);
    EXPECT_EQ(s->GetValue(), 1.0);
    EXPECT_EQ(recorder.names, (Names{Modify, Up, Modify, Up, Modify, Down}));

    // An arrow that takes no presses offers no action, and does nothing when asked.
    recorder.Clear();
    s->SetButtonUpSensitivity(ZELDlgDisable);
    EXPECT_FALSE(actions->actionNames().contains(increase));
    EXPECT_TRUE(actions->actionNames().contains(decrease));
    actions->doAction(increase);
    s->SetSensitivity(ZELDlgDisable);
    EXPECT_FALSE(actions->actionNames().contains(decrease));
    actions->doAction(decrease);
    EXPECT_EQ(s->GetValue(), 1.0);
    EXPECT_TRUE(recorder.names.empty());
}

} // namespace
