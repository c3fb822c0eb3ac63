// The spin boxes: exact values, when ValueChanged fires and from where, typed text,
// the arrows, the range, and refused input.
#include "WidgetsTestSupport.h"
#include "ZELTraceTestSink.h"
#include "ZELVidCtlDoubleSpinBox.h"
#include "ZELVidCtlSpinBox.h"
#include "ZELVidLayGrid.h"
#include "ZELVidUserInput.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPalette>

#include <climits>
#include <functional>
#include <utility>
#include <vector>
#include <limits>

namespace {

// Each test gets a fresh root grid with one double and one integer spin box in it. The tests lean
// on the double box's starting state: value 0, range 0 to 100, a step of 1 and two decimal places.
class VidSpinBoxTest : public ::testing::Test
{
protected:
    VidSpinBoxTest()
        : root(new ZELVidLayGrid(nullptr, "root")), box(ZELVidCtlDoubleSpinBox::CreateSpinBox(root, "EditorWidget")),
          ints(ZELVidCtlSpinBox::CreateSpinBox(root, "EditorWidget2"))
    {
    }
    ~VidSpinBoxTest() override
    {
        // The boxes are never released here: the tree holds them, so they go with the root. The
        // flush then runs the pending deletions, so no view is left over for the next test.
        root->Release();
        FlushDeferredDeletes();
    }
    static std::string Shown(ZELVidWidget* w)
    {
        // Reads the line edit inside the view rather than GetText(), so the checks see what the
        // user sees. The widget must still have its view.
        return w->GetView()->findChild<QLineEdit*>()->text().toStdString();
    }

    ZELVidLayGrid* root;
    ZELVidCtlDoubleSpinBox* box;
    ZELVidCtlSpinBox* ints;
};

TEST_F(VidSpinBoxTest, KeepsTheExactValueAndFiresOncePerChange)
{
    EventLog log(box, ZELVidCtlAbstractSpinBox::ValueChanged());
    struct Step
    {
        const char* what;
        std::function<void()> act;
        double value;
        const char* shown;
        // Events expected from this step alone, split by where the change came from.
        int program, user;
    };
    // The steps share one box and build on each other, so their order matters. "The same value"
    // needs the 0.376 before it, and "7" typed without Return stays uncommitted until the next
    // step takes the focus away. The last step counts two program events: the range -1 to 1 first
    // pushes 10 down to 1, then SetValue moves it to -0.001, which is shown without a minus sign.
    const Step steps[] = {
        {"a value finer than the display", [&] { box->SetValue(0.376); }, 0.376, "0.38", 1, 0},
        {"the same value", [&] { box->SetValue(0.376); }, 0.376, "0.38", 0, 0},
        {"Return without an edit", [&] { box->SimulateUserTyping("0.38"); }, 0.376, "0.38", 0, 0},
        {"typed", [&] { box->SimulateUserTyping("0.125"); }, 0.125, "0.13", 0, 1},
        {"typed again, same number", [&] { box->SimulateUserTyping("0.1250"); }, 0.125, "0.13", 0, 0},
        {"typed with a comma", [&] { box->SimulateUserTyping("12,5"); }, 12.5, "12.50", 0, 1},
        {"typed beyond the range", [&] { box->SimulateUserTyping("500"); }, 100.0, "100.00", 0, 1},
        {"typed nothing", [&] { box->SimulateUserTyping(""); }, 100.0, "100.00", 0, 0},
        {"typed not a number", [&] { box->SimulateUserTyping("1e"); }, 100.0, "100.00", 0, 0},
        {"typed without Return", [&] { box->SimulateUserTyping("7", false); }, 100.0, "7", 0, 0},
        {"then leaving the field", [&] { ZELVidUserInput::FocusInAndOut(box->GetView()); }, 7.0, "7.00", 0, 1},
        {"a range that pushes the value", [&] { box->SetRange(10.0, 20.0); }, 10.0, "10.00", 1, 0},
        {"a reversed range around it", [&] { box->SetRange(20.0, 5.0); }, 10.0, "10.00", 0, 0},
        {"minus a thousandth on two places", [&] { box->SetRange(-1.0, 1.0), box->SetValue(-0.001); }, -0.001, "0.00", 2, 0},
    };
    for (const Step& s : steps) {
        log.Clear();
        s.act();
        // An exact comparison on purpose: the value must not be rounded to the two places shown.
        EXPECT_EQ(box->GetValue(), s.value) << s.what;
        EXPECT_EQ(Shown(box), s.shown) << s.what;
        EXPECT_EQ(log.program, s.program) << s.what;
        EXPECT_EQ(log.user, s.user) << s.what;
    }
}

TEST_F(VidSpinBoxTest, ArrowsStepOnTheShownGridAndStopAtTheEnds)
{
    // 1.05 is not a multiple of the 0.1 step, so the last step up has to be a short one.
    box->SetRange(0.0, 1.05);
    box->SetSingleStepValue(0.1);
    EventLog log(box, ZELVidCtlAbstractSpinBox::ValueChanged());
    // Adding 0.1 ten times in plain doubles ends just below 1. The exact check proves that such
    // errors do not pile up, and each of the ten steps fires its own event.
    box->SimulateUserStep(10);
    EXPECT_EQ(box->GetValue(), 1.0); // not 0.9999999999999999
    EXPECT_EQ(log.user, 10);
    // Only the first of these three steps moves the value, from 1.0 to 1.05. The other two are
    // already at the end and fire nothing, so the count goes from 10 to 11.
    box->SimulateUserStep(3);
    EXPECT_EQ(box->GetValue(), 1.05);
    EXPECT_EQ(log.user, 11);
    box->SimulateUserStep(-20);
    EXPECT_EQ(box->GetValue(), 0.0);

    box->SetSingleStepValue(-0.5); // counts by its size
    box->SimulateUserStep(1);
    EXPECT_EQ(box->GetValue(), 0.5);
    // A step of zero is taken as it is, and the arrow then moves nothing.
    box->SetSingleStepValue(0.0);
    box->SimulateUserStep(1);
    EXPECT_EQ(box->GetValue(), 0.5);
}

TEST_F(VidSpinBoxTest, SuffixAndPrefixFrameTheNumber)
{
    box->SetSuffix(" mm");
    box->SetPrefix("~");
    box->SetValue(2.0);
    EXPECT_EQ(box->GetText(), "~2.00 mm");
    EXPECT_EQ(Shown(box), "~2.00 mm");
    box->SimulateUserTyping("3.5 mm"); // a typed suffix is taken off
    EXPECT_EQ(box->GetValue(), 3.5);
    // The prefix was not typed, yet the committed text shows both prefix and suffix again.
    EXPECT_EQ(Shown(box), "~3.50 mm");
}

TEST_F(VidSpinBoxTest, NonsenseIsRefusedAndDecimalsAreHeld)
{
    // The sink has to exist before the refused calls, or their trace lines would be missed.
    ZELTraceTestSink sink;
    box->SetValue(4.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Attached after SetValue(4.0), so the total covers only the refused calls and must stay 0.
    EventLog log(box, ZELVidCtlAbstractSpinBox::ValueChanged());
    box->SetValue(nan);
    box->SetMinimumValue(nan);
    box->SetSingleStepValue(std::numeric_limits<double>::infinity());
    EXPECT_EQ(box->GetValue(), 4.0);
    EXPECT_EQ(box->GetMinimumValue(), 0.0);
    EXPECT_EQ(box->GetSingleStepValue(), 1.0);
    EXPECT_EQ(log.Total(), 0);
    EXPECT_TRUE(sink.Contains("EditorWidget.SetValue: not a number"));

    box->SetDecimalPlaces(40);
    EXPECT_EQ(box->GetDecimalPlaces(), ZELVidCtlDoubleSpinBox::MaximumDecimalPlaces);
    // Negative places are held at 0, which is why 4.0 shows with no decimal point.
    box->SetDecimalPlaces(-3);
    EXPECT_EQ(Shown(box), "4");

    // Infinity is refused as a step but works as a maximum: 1e300 is no longer cut to 100.
    box->SetMaximumValue(std::numeric_limits<double>::infinity());
    box->SetValue(1e300);
    EXPECT_EQ(box->GetValue(), 1e300); // the field is long, but it is the value
}

TEST_F(VidSpinBoxTest, BackgroundColourStartsAtTheViewsAndTakesAnAlpha)
{
    // Taken before any change, because the last check expects exactly this colour back.
    const QColor base = box->GetView()->palette().color(QPalette::Base);
    ZELVidColor c = box->GetBackgroundColor();
    ASSERT_TRUE(c.IsSet());
    EXPECT_EQ(c.GetRed(), base.red());
    EXPECT_EQ(c.GetAlpha(), 255);

    c.SetAlpha(150);
    box->SetBackgroundColor(c);
    EXPECT_EQ(box->GetBackgroundColor(), c);
    EXPECT_EQ(box->GetView()->palette().color(QPalette::Base), QColor(base.red(), base.green(), base.blue(), 150));

    // An unset colour removes the override instead of painting something, so the view's own base
    // returns.
    box->SetBackgroundColor(ZELVidColor());
    EXPECT_EQ(box->GetView()->palette().color(QPalette::Base), base);
}

TEST_F(VidSpinBoxTest, IntegerSpinBoxTypingStepsAndOverflow)
{
    EventLog log(ints, ZELVidCtlAbstractSpinBox::ValueChanged());
    ints->SimulateUserTyping("4x2"); // the letter is refused as it is typed
    EXPECT_EQ(ints->GetValue(), 42);
    EXPECT_EQ(log.user, 1);
    ints->SimulateUserTyping("99999999999"); // not an int: dropped
    EXPECT_EQ(ints->GetValue(), 42);
    EXPECT_EQ(Shown(ints), "42");
    EXPECT_EQ(log.user, 1);
    ints->SetValue(42);
    EXPECT_EQ(log.program, 0);

    // The full int range lets the large steps below run into both ends.
    ints->SetRange(INT_MIN, INT_MAX);
    ints->SetSingleStepValue(INT_MIN); // no positive twin: the largest step
    EXPECT_EQ(ints->GetSingleStepValue(), INT_MAX);
    // 42 plus INT_MAX does not fit an int, so the step has to stop at the end instead of wrapping
    // round.
    ints->SimulateUserStep(3);
    EXPECT_EQ(ints->GetValue(), INT_MAX);
    // All three steps are needed: INT_MAX goes to 0, then to INT_MIN + 1, and the third is cut
    // short at INT_MIN.
    ints->SimulateUserStep(-3);
    EXPECT_EQ(ints->GetValue(), INT_MIN);
}

TEST_F(VidSpinBoxTest, ADisabledSpinBoxTakesNoTypingAndNoStep)
{
    box->SetEnableFlag(0);
    box->SimulateUserTyping("9");
    box->SimulateUserStep(2);
    // Had either input got through, the value would be 9, 2 or 11.
    EXPECT_EQ(box->GetValue(), 0.0);
    EXPECT_EQ(Shown(box), "0.00");
}

// A composite keeps two parts in step through ValueChanged alone: the event must fire
// for its own SetValue calls and settle without echoing for ever.
TEST_F(VidSpinBoxTest, TwoSpinBoxesMirroringEachOtherSettle)
{
    int echoes = 0;
    box->Connect(ZELVidCtlAbstractSpinBox::ValueChanged(), [&](ZELVidWidget*, ZELVidEventArgs*) {
        ++echoes;
        // The cast drops what is finer than a tenth: 5.27 would become 52 here and come back to
        // this box as 5.2.
        ints->SetValue(static_cast<int>(box->GetValue() * 10));
    });
    ints->Connect(ZELVidCtlAbstractSpinBox::ValueChanged(), [&](ZELVidWidget*, ZELVidEventArgs*) {
        ++echoes;
        box->SetValue(ints->GetValue() / 10.0);
    });
    box->SimulateUserTyping("5");
    EXPECT_EQ(box->GetValue(), 5.0);
    EXPECT_EQ(ints->GetValue(), 50);
    // Typing 5 fires the double box, which sets 50; that fires the integer box, which sets 5.0
    // again. An equal value fires nothing, so the chain ends after two events.
    EXPECT_EQ(echoes, 2);
}

// Found by rba-monkey (seed 7): a panel that rebuilds its rows when an editor changes,
// while the user types or steps. The keys after the change reach nothing.
TEST_F(VidSpinBoxTest, AListenerMayDestroyTheSpinBoxWhileTheUserTypesOrSteps)
{
    using Act = std::function<void(ZELVidCtlAbstractSpinBox*)>;
    const std::vector<std::pair<const char*, Act>> acts = {
        {"typing", [](ZELVidCtlAbstractSpinBox* b) { b->SimulateUserTyping("42"); }},
        {"steps up", [](ZELVidCtlAbstractSpinBox* b) { b->SimulateUserStep(3); }},
        {"steps down", [](ZELVidCtlAbstractSpinBox* b) { b->SimulateUserStep(-3); }},
    };
    for (const auto& [what, act] : acts) {
        ZELVidCtlDoubleSpinBox* doomed = ZELVidCtlDoubleSpinBox::CreateSpinBox(root, "doomed");
        // 50 lies well inside the range, so steps either way and the typed 42 all change it. It is
        // set before the listener is connected, or it would destroy the box too early.
        doomed->SetValue(50.0);
        bool destroyed = false;
        doomed->Connect(ZELVidCtlAbstractSpinBox::ValueChanged(), [&destroyed](ZELVidWidget* w, ZELVidEventArgs*) {
            // The flag keeps a further event from calling Destroy() a second time.
            if (!destroyed) {
                destroyed = true;
                w->Destroy();
            }
        });
        // After this call the pointer is dead, so the checks below go through the flag and the
        // root only.
        act(doomed);
        EXPECT_TRUE(destroyed) << what;
        EXPECT_EQ(root->FindChild("doomed"), nullptr) << what;
        FlushDeferredDeletes();
    }
}

} // namespace
