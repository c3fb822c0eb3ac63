// The slider: its mapping between values and pixels, its steps, when ValueChanged fires
// and from where, the magnifier, and real drags and keys on its Qt view.
#include "WidgetsTestSupport.h"
#include "ZELTraceTestSink.h"
#include "ZELVidCtlSlider.h"
#include "ZELVidLayGrid.h"
#include "ZELVidSliderMapping.h"

#include <QHelpEvent>
#include <QSlider>
#include <QStyle>
#include <QToolTip>

#include <climits>
#include <cstdlib>
#include <limits>

namespace {

using M = ZELVidSliderMapping;

struct MappingRow
{
    const char* name;
    int first, last, span;
};

const MappingRow kMappingRows[] = {
    {"one pixel per value", 0, 100, 100},
    {"more pixels than values", 0, 100, 250},
    {"fewer pixels than values", 0, 100, 37},
    {"reversed", 100, 0, 250},
    {"reversed, fewer pixels", 10, -10, 7},
    {"negative values", -50, -20, 300},
    {"whole int range", INT_MIN, INT_MAX, 1000},
    {"whole int range reversed on the largest span", INT_MAX, INT_MIN, M::LargestSpan},
    {"one value", 3, 4, 1},
};

long long Range(const MappingRow& r)
{
    return std::llabs(static_cast<long long>(r.last) - r.first);
}

// Up to ~2000 evenly spread samples of 0 ... n, ends included.
template <class F>
void Sample(long long n, F f)
{
    const long long stride = n / 2000 + 1;
    for (long long i = 0; i <= n; i += stride)
        f(i);
    f(n);
}

TEST(VidSliderMapping, OffsetsAndValuesAreInversesOnEveryRange)
{
    for (const MappingRow& r : kMappingRows) {
        SCOPED_TRACE(r.name);
        const int dir = r.last >= r.first ? 1 : -1;
        EXPECT_EQ(M::OffsetFromValue(r.first, r.last, r.first, r.span), 0);
        EXPECT_EQ(M::OffsetFromValue(r.first, r.last, r.last, r.span), r.span);
        EXPECT_EQ(M::ValueFromOffset(r.first, r.last, 0, r.span), r.first);
        EXPECT_EQ(M::ValueFromOffset(r.first, r.last, r.span, r.span), r.last);
        if (r.span >= Range(r)) {
            Sample(Range(r), [&](long long d) {
                const int v = static_cast<int>(r.first + dir * d);
                ASSERT_EQ(M::ValueFromOffset(r.first, r.last, M::OffsetFromValue(r.first, r.last, v, r.span), r.span), v)
                    << "value " << v;
            });
        } else {
            int previous = r.first;
            Sample(r.span, [&](long long p) {
                const int v = M::ValueFromOffset(r.first, r.last, static_cast<int>(p), r.span);
                ASSERT_EQ(M::OffsetFromValue(r.first, r.last, v, r.span), p) << "offset " << p;
                // Further along the slider never means back towards its start.
                ASSERT_GE(dir * (static_cast<long long>(v) - previous), 0) << "offset " << p;
                previous = v;
            });
        }
    }
}

TEST(VidSliderMapping, OutsideValuesAndOffsetsAreHeldAndEmptyRangesSitAtTheStart)
{
    EXPECT_EQ(M::OffsetFromValue(0, 100, 250, 200), 200);
    EXPECT_EQ(M::OffsetFromValue(0, 100, -5, 200), 0);
    EXPECT_EQ(M::OffsetFromValue(100, 0, 250, 200), 0); // reversed: 100 is at the start
    EXPECT_EQ(M::ValueFromOffset(0, 100, 900, 200), 100);
    EXPECT_EQ(M::ValueFromOffset(0, 100, -9, 200), 0);

    for (int span : {0, 1, 100}) {
        EXPECT_EQ(M::OffsetFromValue(5, 5, 5, span), 0);
        EXPECT_EQ(M::OffsetFromValue(5, 5, 99, span), 0);
        EXPECT_EQ(M::ValueFromOffset(5, 5, span, span), 5);
    }
    // A slider without pixels shows everything at its start.
    EXPECT_EQ(M::OffsetFromValue(0, 100, 70, 0), 0);
    EXPECT_EQ(M::ValueFromOffset(0, 100, 10, 0), 0);
    EXPECT_EQ(M::ValueFromOffset(0, 100, 10, -4), 0);
}

TEST(VidSliderMapping, AgreesWithQtsOwnSliderArithmetic)
{
    struct Row
    {
        int lo, hi, span;
    };
    for (const Row& r : {Row{0, 100, 50}, Row{0, 100, 100}, Row{0, 100, 333}, Row{-7, 13, 160}, Row{0, 250, 83}}) {
        SCOPED_TRACE(testing::Message() << r.lo << " ... " << r.hi << " on " << r.span);
        for (int v = r.lo; v <= r.hi; ++v) {
            ASSERT_EQ(M::OffsetFromValue(r.lo, r.hi, v, r.span), QStyle::sliderPositionFromValue(r.lo, r.hi, v, r.span, false));
            // A reversed slider is Qt's upside-down one.
            ASSERT_EQ(M::OffsetFromValue(r.hi, r.lo, v, r.span), QStyle::sliderPositionFromValue(r.lo, r.hi, v, r.span, true));
        }
        for (int p = 0; p <= r.span; ++p) {
            ASSERT_EQ(M::ValueFromOffset(r.lo, r.hi, p, r.span), QStyle::sliderValueFromPosition(r.lo, r.hi, p, r.span, false));
            ASSERT_EQ(M::ValueFromOffset(r.hi, r.lo, p, r.span), QStyle::sliderValueFromPosition(r.lo, r.hi, p, r.span, true));
        }
    }
}

TEST(VidSliderMapping, StepsSaturateAtTheEnds)
{
    struct Row
    {
        const char* name;
        int first, last, value;
        unsigned int step;
        int count, expected;
    };
    const Row rows[] = {
        {"one step up", 0, 100, 50, 1, 1, 51},
        {"three steps down", 0, 100, 50, 10, -3, 20},
        {"past the end", 0, 100, 95, 10, 1, 100},
        {"past the start", 0, 100, 5, 10, -1, 0},
        {"step of 0", 0, 100, 50, 0, 5, 50},
        {"no count", 0, 100, 50, 7, 0, 50},
        {"reversed: up goes towards the last end", 100, 0, 50, 1, 1, 49},
        {"reversed: down goes towards the first end", 100, 0, 50, 5, -2, 60},
        {"a value outside is held first", 0, 10, 50, 1, -1, 9},
        {"unsigned step beyond int", 0, 100, 50, 4294967294u, 1, 100},
        {"whole int range, largest step and count", INT_MIN, INT_MAX, 0, 4294967295u, INT_MAX, INT_MAX},
        {"whole int range, smallest count", INT_MIN, INT_MAX, 0, 4294967295u, INT_MIN, INT_MIN},
        {"empty range", 7, 7, 7, 3, 2, 7},
    };
    for (const Row& r : rows)
        EXPECT_EQ(M::StepValue(r.first, r.last, r.value, r.step, r.count), r.expected) << r.name;
}

// ---- The control ----

class VidSliderTest : public ::testing::Test
{
protected:
    VidSliderTest() : root(new ZELVidLayGrid(nullptr, "root")), slider(ZELVidCtlSlider::CreateSlider(root, "slider"))
    {
        root->SetConstraints(slider, ZELVidLayGridConstraints(0, 0));
        root->SetColumnWeight(0, 1.0f);
    }
    ~VidSliderTest() override
    {
        root->Release();
        FlushDeferredDeletes();
    }
    QSlider* View() const { return qobject_cast<QSlider*>(slider->GetView()); }
    void Show(QSize size = QSize(320, 40)) { LayOut(root->GetView(), size); }
    // What the view shows when the pointer rests on it.
    std::string TooltipShown() const
    {
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), View()->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(View(), &help);
        const std::string text = QToolTip::text().toStdString();
        QToolTip::hideText();
        return text;
    }

    ZELVidLayGrid* root;
    ZELVidCtlSlider* slider;
};

TEST_F(VidSliderTest, ValueChangedFiresOnceForEachChangeAndNeverForNone)
{
    EventLog log(slider, ZELVidCtlAbstractSlider::ValueChanged());
    struct Step
    {
        const char* what;
        std::function<void()> act;
        int value, events;
    };
    const Step steps[] = {
        {"a new value", [&] { slider->SetValue(40); }, 40, 1},
        {"the same value", [&] { slider->SetValue(40); }, 40, 0},
        {"beyond the maximum: held at it", [&] { slider->SetValue(500); }, 100, 1},
        {"beyond again: still the maximum", [&] { slider->SetValue(900); }, 100, 0},
        {"a range that leaves the value inside", [&] { slider->SetRange(-100, 200); }, 100, 0},
        {"a range that pushes the value to its end", [&] { slider->SetMaximumValue(60); }, 60, 1},
        {"a reversed range holding the value", [&] { slider->SetRange(80, 20); }, 60, 0},
        {"steps", [&] { slider->StepBy(-3); }, 63, 1},
        {"a page towards the last end", [&] { slider->PageBy(1); }, 53, 1},
        {"an empty range", [&] { slider->SetRange(5, 5); }, 5, 1},
        {"a step on an empty range", [&] { slider->StepBy(1); }, 5, 0},
    };
    for (const Step& s : steps) {
        log.Clear();
        s.act();
        EXPECT_EQ(slider->GetValue(), s.value) << s.what;
        EXPECT_EQ(log.program, s.events) << s.what;
        EXPECT_EQ(log.user, 0) << s.what;
        EXPECT_EQ(View()->value(), s.value) << s.what;
    }
}

TEST_F(VidSliderTest, ARangeReachesTheQtViewTheRightWayRound)
{
    slider->SetRange(100, 0);
    EXPECT_EQ(View()->minimum(), 0);
    EXPECT_EQ(View()->maximum(), 100);
    EXPECT_TRUE(View()->invertedAppearance());
    slider->SetRange(0, 100);
    EXPECT_FALSE(View()->invertedAppearance());
    slider->SetSingleStep(4294967294u);
    EXPECT_EQ(View()->singleStep(), INT_MAX);
    EXPECT_EQ(slider->GetSingleStep(), 4294967294u);
}

TEST_F(VidSliderTest, DragsLandOnTheValueUnderThePointer)
{
    Show();
    EventLog log(slider, ZELVidCtlAbstractSlider::ValueChanged());
    for (int v : {37, 0, 100, 64, 1, 99}) {
        ASSERT_TRUE(slider->SimulateUserDrag(v));
        EXPECT_EQ(slider->GetValue(), v);
        EXPECT_EQ(View()->value(), v);
    }
    EXPECT_GT(log.user, 0);
    EXPECT_EQ(log.program, 0);
    EXPECT_FALSE(View()->isSliderDown());
}

TEST_F(VidSliderTest, DragsOnReversedVerticalAndCrowdedSliders)
{
    Show(QSize(320, 320));
    slider->SetRange(100, 0);
    EXPECT_LT(slider->GetHandleCenterFor(100).x(), slider->GetHandleCenterFor(0).x()); // the minimum at the left
    for (int v : {30, 100, 0, 71}) {
        ASSERT_TRUE(slider->SimulateUserDrag(v));
        EXPECT_EQ(slider->GetValue(), v) << "reversed";
    }

    slider->SetRange(0, 100);
    slider->SetOrientation(ZELVidOrientation::Vertical);
    Show(QSize(40, 320));
    EXPECT_GT(slider->GetHandleCenterFor(0).y(), slider->GetHandleCenterFor(100).y()); // the minimum at the bottom
    for (int v : {12, 100, 0, 58}) {
        ASSERT_TRUE(slider->SimulateUserDrag(v));
        EXPECT_EQ(slider->GetValue(), v) << "vertical";
    }

    // More values than pixels: a drag reaches the value at the pointer's pixel.
    slider->SetOrientation(ZELVidOrientation::Horizontal);
    Show(QSize(120, 40));
    slider->SetRange(0, 10000);
    for (int v : {1234, 5000, 9999}) {
        ASSERT_TRUE(slider->SimulateUserDrag(v));
        EXPECT_EQ(slider->GetHandleCenterFor(slider->GetValue()), slider->GetHandleCenterFor(v)) << v;
        EXPECT_NEAR(slider->GetValue(), v, 10000 / 60) << v;
    }
}

TEST_F(VidSliderTest, KeysStepAsTheModelSays)
{
    slider->SetRange(0, 100);
    slider->SetValue(50);
    slider->SetSingleStep(3);
    slider->SetPageStep(25);
    EventLog log(slider, ZELVidCtlAbstractSlider::ValueChanged());

    struct Row
    {
        int key, expected;
    };
    for (const Row& r : {Row{Qt::Key_Right, 53}, Row{Qt::Key_Left, 50}, Row{Qt::Key_PageUp, 75}, Row{Qt::Key_PageUp, 100},
                         Row{Qt::Key_Right, 100}, Row{Qt::Key_Home, 0}, Row{Qt::Key_PageDown, 0}}) {
        const int before = slider->GetValue();
        slider->SimulateUserKey(r.key);
        EXPECT_EQ(slider->GetValue(), r.expected) << "key " << r.key << " from " << before;
    }
    EXPECT_EQ(log.program, 0);
    EXPECT_EQ(log.user, 5); // the two keys at an end changed nothing

    // A reversed slider still moves right for Right.
    slider->SetRange(100, 0);
    slider->SetValue(50);
    slider->SimulateUserKey(Qt::Key_Right);
    EXPECT_EQ(slider->GetValue(), M::StepValue(100, 0, 50, 3, 1));

    // A step beyond the int range saturates instead of wrapping.
    slider->SetRange(INT_MIN, INT_MAX);
    slider->SetValue(0);
    slider->SetSingleStep(4294967295u);
    slider->SimulateUserKey(Qt::Key_Right);
    EXPECT_EQ(slider->GetValue(), INT_MAX);
    slider->SimulateUserKey(Qt::Key_Left);
    EXPECT_EQ(slider->GetValue(), M::StepValue(INT_MIN, INT_MAX, INT_MAX, INT_MAX, -1));

    slider->SetRange(0, 100);
    slider->SetSingleStep(0);
    slider->SetValue(10);
    slider->SimulateUserKey(Qt::Key_Right);
    EXPECT_EQ(slider->GetValue(), 10);
}

TEST_F(VidSliderTest, ADisabledSliderTakesNoDragAndNoKey)
{
    Show();
    slider->SetValue(20);
    root->SetEnableFlag(0);
    EXPECT_FALSE(slider->SimulateUserDrag(80));
    slider->SimulateUserKey(Qt::Key_Right);
    EXPECT_EQ(slider->GetValue(), 20);
}

TEST_F(VidSliderTest, TheMagnifierGoesBackToTheValueOnEachChange)
{
    slider->SetValue(37);
    EXPECT_EQ(slider->GetValueMagnifier(), "37");
    slider->SetValueMagnifier("0.37 mm");
    EXPECT_EQ(slider->GetValueMagnifier(), "0.37 mm");
    EXPECT_EQ(TooltipShown(), "0.37 mm");

    // A handler of ValueChanged sees the default text and may set the one that fits.
    std::string seenByHandler;
    slider->Connect(ZELVidCtlAbstractSlider::ValueChanged(), [&](ZELVidWidget*, ZELVidEventArgs*) {
        seenByHandler = slider->GetValueMagnifier().ConvertToUtf8();
        slider->SetValueMagnifier(ZELUnicodeString("0." + seenByHandler + " mm"));
    });
    slider->SetValue(42);
    EXPECT_EQ(seenByHandler, "42");
    EXPECT_EQ(slider->GetValueMagnifier(), "0.42 mm");
    EXPECT_EQ(TooltipShown(), "0.42 mm");

    slider->SetValueMagnifier("");
    EXPECT_EQ(slider->GetValueMagnifier(), "42");
}

TEST_F(VidSliderTest, LookSettingsReachTheViewAndNonsenseIsRefused)
{
    ZELTraceTestSink sink;
    slider->SetTickPosition(ZELVidTicksBelow);
    slider->SetTickInterval(10);
    EXPECT_EQ(View()->tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(View()->tickInterval(), 10);

    slider->SetTickPosition(static_cast<ZELVidTickPosition>(9));
    EXPECT_EQ(slider->GetTickPosition(), ZELVidTicksBelow);
    slider->SetTickInterval(-4);
    EXPECT_EQ(slider->GetTickInterval(), 0);

    slider->SetBarSize(2.5f);
    slider->SetBarSize(std::numeric_limits<float>::quiet_NaN());
    slider->SetBarSize(-1.0f);
    EXPECT_EQ(slider->GetBarSize(), 2.5f);

    slider->SetBackgroundSquareHeightRatio(7.0f);
    EXPECT_EQ(slider->GetBackgroundSquareHeightRatio(), 1.0f);
    slider->SetBackgroundSquareHeightRatio(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider->GetBackgroundSquareHeightRatio(), 1.0f);
    EXPECT_TRUE(sink.Contains("SetBarSize"));
    EXPECT_TRUE(sink.Contains("SetTickPosition"));
}

} // namespace
