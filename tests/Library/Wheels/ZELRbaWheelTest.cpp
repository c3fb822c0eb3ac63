// The thumb wheel: its drawing, the mapping of mouse travel to angle and value within
// the bounds, reset, and auto-repeat driven by the idle loop.
#include "WheelTestSupport.h"

#include "ZEL2DCustomRep.h"
#include "ZEL2DInputInjector.h"
#include "ZEL2DLineGP.h"
#include "ZEL2DViewer.h"
#include "ZEL2DViewpoint.h"
#include "ZELColorMap.h"
#include "ZELDlgPushButton.h"
#include "ZELRbaWheel.h"

#include <QImage>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double E = std::numbers::e;

struct Rgb
{
    int r, g, b;
    friend bool operator==(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};

void PrintTo(const Rgb& c, std::ostream* os)
{
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb Face{212, 208, 200};
constexpr Rgb Shadow{128, 128, 128};
constexpr Rgb Highlight{255, 255, 255};
constexpr Rgb Mark{255, 0, 0};

// The pixel that shows model point (x, y): one pixel per unit, y upwards.
Rgb At(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, image.height() - 1 - y);
    return Rgb{qRed(p), qGreen(p), qBlue(p)};
}

// Columns of model row `y` that show `color`.
std::vector<int> ColumnsOf(const QImage& image, int y, const Rgb& color)
{
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (At(image, x, y) == color)
            columns.push_back(x);
    return columns;
}

class Wheel : public WheelTest
{
protected:
    ZELRbaWheel* Make(int width, int height, ZELUInt64 style = 0)
    {
        wheel = new ZELRbaWheel(root.get(), "wheel", width, height, style);
        input = std::make_unique<ZEL2DInputInjector>(wheel->GetViewer());
        log.Clear();
        return wheel;
    }
    int Drags() const { return log.Count(wheel->GetSliderDragNotification()); }
    int Modifies() const { return log.Count(wheel->GetSliderModifyNotification()); }
    QImage Render() const { return wheel->GetViewer()->RenderToImage(); }

    ZELRbaWheel* wheel = nullptr;
    std::unique_ptr<ZEL2DInputInjector> input;
};

} // namespace

// ---------------------------------------------------------------------------------------
// drawing

TEST_F(Wheel, ViewerIsSixPixelsLargerAndOnePixelPerUnit)
{
    Make(40, 16);
    int gw = 0, gh = 0;
    wheel->GetViewer()->GetGraphicSize(gw, gh);
    EXPECT_EQ(gw, 46);
    EXPECT_EQ(gh, 22);
    double xmin, xmax, ymin, ymax;
    wheel->GetViewer()->GetViewport(xmin, xmax, ymin, ymax);
    EXPECT_EQ(xmin, 0.0);
    EXPECT_EQ(xmax, 45.0);
    EXPECT_EQ(ymin, 0.0);
    EXPECT_EQ(ymax, 21.0);
    EXPECT_FLOAT_EQ(wheel->GetRadius(), 19.0f);
}

TEST_F(Wheel, SunkenBevelFacedBackgroundAndShadedEdges)
{
    Make(40, 16);
    const QImage image = Render();
    // GIVEN a 40 x 16 wheel: its bevel is sunken, shadow left and top, highlight right
    // and bottom, two pixels deep, inside a one-pixel margin of face colour.
    EXPECT_EQ(At(image, 0, 10), Face);
    EXPECT_EQ(At(image, 1, 10), Shadow);
    EXPECT_EQ(At(image, 2, 10), Shadow);
    EXPECT_EQ(At(image, 20, 20), Shadow);
    EXPECT_EQ(At(image, 20, 19), Shadow);
    EXPECT_EQ(At(image, 43, 10), Highlight);
    EXPECT_EQ(At(image, 44, 10), Highlight);
    EXPECT_EQ(At(image, 20, 1), Highlight);
    EXPECT_EQ(At(image, 20, 2), Highlight);
    EXPECT_EQ(At(image, 45, 10), Face);
    // Between the bevel and the bottom shading the face shows.
    EXPECT_EQ(At(image, 20, 3), Face);

    // The edges are shaded like a lit cylinder: light at the centre, darker to the ends,
    // the same along the top and the bottom edge.
    for (int y : {5, 17}) {
        const Rgb centre = At(image, 22, y), quarter = At(image, 12, y), end = At(image, 6, y);
        EXPECT_EQ(centre, (Rgb{243, 243, 243})) << "edge " << y;
        EXPECT_EQ(centre.r, centre.g);
        EXPECT_GT(centre.r, quarter.r) << "edge " << y;
        EXPECT_GT(quarter.r, end.r) << "edge " << y;
        EXPECT_EQ(At(image, 6, y), At(image, 38, y)) << "edge " << y;
    }
    EXPECT_EQ(At(image, 12, 5), At(image, 12, 17));
}

TEST_F(Wheel, ShadingHasNineGreyLevelsAlongBothEdges)
{
    Make(100, 20);
    const ZEL2DCustomRep* shading = wheel->GetShadingRep();
    ASSERT_NE(shading, nullptr);
    ASSERT_EQ(shading->GetGPCount(), 18);
    const int greys[9] = {0, 45, 88, 128, 165, 195, 219, 235, 243};
    for (int i = 0; i < 9; ++i) {
        for (int edge = 0; edge < 2; ++edge) {
            const ZELGraphicAttributeSet* set = shading->GetAttributeSet(2 * i + edge);
            ASSERT_TRUE(set && set->HasRGBA());
            int r, g, b, a;
            set->GetRGBA(r, g, b, a);
            EXPECT_EQ(r, greys[i]) << "level " << i;
            EXPECT_EQ(g, greys[i]);
            EXPECT_EQ(b, greys[i]);
            EXPECT_EQ(a, 255);
            EXPECT_EQ(set->GetThickness(), 2);
            auto* line = dynamic_cast<const ZEL2DLineGP*>(shading->GetGP(2 * i + edge));
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->GetPoint(0).y, edge == 0 ? 5.0f : 21.0f);
        }
    }
    // The first, darkest line spans the wheel; the lighter ones are shorter and centred.
    auto* widest = dynamic_cast<const ZEL2DLineGP*>(shading->GetGP(0));
    auto* lightest = dynamic_cast<const ZEL2DLineGP*>(shading->GetGP(16));
    EXPECT_EQ(widest->GetPoint(0).x, 4.0f);
    EXPECT_EQ(widest->GetPoint(1).x, 102.0f);
    EXPECT_GT(lightest->GetPoint(0).x, widest->GetPoint(0).x);
    EXPECT_LT(lightest->GetPoint(1).x, widest->GetPoint(1).x);
    EXPECT_NEAR(lightest->GetPoint(0).x + lightest->GetPoint(1).x, 106.0f, 1.0f);
}

TEST_F(Wheel, WheelsOfOneSizeShareTheirBevelAndShadingAndOutliveEachOther)
{
    // GIVEN two wheels of one size and one of another, the first turned and disabled.
    ZELRbaWheel* first = Make(40, 16);
    first->SetValue(0.3, 0);
    first->SetSensitivity(ZELDlgDisable);
    auto* second = new ZELRbaWheel(root.get(), "second", 40, 16, 0);
    auto* other = new ZELRbaWheel(root.get(), "other", 41, 16, 0);
    const QImage alone = second->GetViewer()->RenderToImage();

    // THEN the two of one size show the same shading (and bevel), each its own ridges;
    // the other size has its own.
    EXPECT_EQ(first->GetShadingRep(), second->GetShadingRep());
    EXPECT_NE(first->GetRidgeRep(), second->GetRidgeRep());
    EXPECT_NE(other->GetShadingRep(), second->GetShadingRep());
    const ZEL2DViewpoint* list = second->GetViewer()->GetMain2DViewpoint();
    ASSERT_EQ(list->GetRepCount(), 3);
    int common = 0;
    for (int i = 0; i < list->GetRepCount(); ++i)
        common += first->GetViewer()->GetMain2DViewpoint()->Contains(list->GetRep(i));
    EXPECT_EQ(common, 2);

    // WHEN the first is destroyed, the second draws as it did, and turns as before.
    const std::weak_ptr<bool> shading = second->GetShadingRep()->GetAliveToken();
    delete first;
    wheel = nullptr;
    EXPECT_EQ(second->GetViewer()->RenderToImage(), alone);
    second->SetValue(0.3, 0);
    EXPECT_EQ(list->GetRepCount(), 3);
    EXPECT_EQ(list->GetRep(2), second->GetShadingRep());
    // The last wheel of the size takes them with it.
    delete second;
    EXPECT_TRUE(shading.expired());
    delete other;
}

TEST_F(Wheel, ZeroRidgeOfANewWheelLiesInTheMiddle)
{
    Make(40, 16);
    EXPECT_EQ(wheel->GetValue(), 0.0);
    EXPECT_EQ(wheel->GetAngle(), 0.0);
    const ZEL2DCustomRep* ridges = wheel->GetRidgeRep();
    ASSERT_NE(ridges, nullptr);
    ASSERT_GE(ridges->GetGPCount(), 2);
    EXPECT_EQ(ridges->GetGPCount() % 2, 0);
    auto* dark = dynamic_cast<const ZEL2DLineGP*>(ridges->GetGP(0));
    auto* lit = dynamic_cast<const ZEL2DLineGP*>(ridges->GetGP(1));
    ASSERT_TRUE(dark && lit);
    EXPECT_FLOAT_EQ(dark->GetPoint(0).x, 22.0f); // radius + inset
    EXPECT_EQ(dark->GetPoint(0).y, 5.0f);
    EXPECT_EQ(dark->GetPoint(1).y, 17.0f);
    EXPECT_FLOAT_EQ(lit->GetPoint(0).x, 24.0f);
    EXPECT_EQ(ridges->GetAttributeSet(0)->GetColorIndex(), ZELColorMap::Shadow);
    EXPECT_EQ(ridges->GetAttributeSet(1)->GetColorIndex(), ZELColorMap::Mark);
    EXPECT_EQ(ridges->GetAttributeSet(0)->GetThickness(), 2);
    // Every other pair is lit with the highlight, and all of them lie on the front half.
    for (int i = 2; i < ridges->GetGPCount(); ++i) {
        auto* line = dynamic_cast<const ZEL2DLineGP*>(ridges->GetGP(i));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(ridges->GetAttributeSet(i)->GetColorIndex(), i % 2 ? ZELColorMap::Highlight : ZELColorMap::Shadow);
        EXPECT_GE(line->GetPoint(0).x, 3.0f);
        EXPECT_LE(line->GetPoint(0).x, 43.0f);
    }
    // Half a turn of ridges π/20 apart, and the pair of a full turn that closes the loop.
    EXPECT_GE(ridges->GetGPCount(), 2 * 21);
    EXPECT_LE(ridges->GetGPCount(), 2 * 23);
}

TEST_F(Wheel, ZeroMarkTurnsWithTheValue)
{
    Make(40, 16);
    // At these angles the accumulated steps end short of a full turn, so no closing pair
    // covers the mark and it shows in the colour map's entry 249.
    std::vector<int> marks;
    for (double value : {0.1, 0.44}) {
        wheel->SetValue(value, 0);
        const QImage image = Render();
        const std::vector<int> columns = ColumnsOf(image, 10, Mark);
        ASSERT_EQ(columns.size(), 1u) << value;
        // The mark sits beside the ridge of angle 0, at sin(angle) radii from the middle.
        const double expected = std::sin(value) * 19.0 + 19.0 + 3.0 + 2.0;
        // A two-pixel line at x covers the columns about x - 1 and x.
        EXPECT_GE(columns[0], expected - 1.5) << value;
        EXPECT_LE(columns[0], expected + 0.5) << value;
        // It runs the height of the ridges, between the shaded edges.
        for (int y = 7; y <= 16; ++y)
            EXPECT_EQ(At(image, columns[0], y), Mark) << value << " row " << y;
        marks.push_back(columns[0]);
    }
    EXPECT_GT(marks[1], marks[0]);
}

// The ridges as the plain loop draws them: sin and cos of each summed angle.
struct Ridge
{
    float x0, y0, x1, y1;
    int color;
    bool operator==(const Ridge&) const = default;
};

std::vector<Ridge> PlainRidges(double angle, float radius, int height)
{
    std::vector<Ridge> ridges;
    double a0 = angle - std::numbers::pi / 2.0;
    if (!std::isfinite(a0))
        return ridges;
    if (std::fabs(a0) > 1099511627776.0)
        a0 = std::fmod(a0, 2.0 * std::numbers::pi);
    const double amax = a0 + 2.0 * std::numbers::pi;
    int steps = 0;
    for (double a = a0; a <= amax && steps < 48; a += std::numbers::pi / 20.0, ++steps) {
        if (std::sin(a) > 0.0)
            continue;
        const float x = static_cast<float>(std::cos(a)) * radius + radius + 3.0f;
        ridges.push_back({x, 5.0f, x, float(height + 1), ZELColorMap::Shadow});
        ridges.push_back({x + 2.0f, 5.0f, x + 2.0f, float(height + 1), steps == 0 ? ZELColorMap::Mark : ZELColorMap::Highlight});
    }
    return ridges;
}

std::vector<Ridge> RidgesOf(const ZEL2DCustomRep* rep)
{
    std::vector<Ridge> ridges;
    for (int i = 0; i < rep->GetGPCount(); ++i) {
        auto* line = dynamic_cast<const ZEL2DLineGP*>(rep->GetGP(i));
        if (!line || line->GetPointCount() != 2 || rep->GetAttributeSet(i)->GetThickness() != 2)
            return {};
        ridges.push_back({line->GetPoint(0).x, line->GetPoint(0).y, line->GetPoint(1).x, line->GetPoint(1).y,
                          rep->GetAttributeSet(i)->GetColorIndex()});
    }
    return ridges;
}

TEST_F(Wheel, RidgesTurnedInPlaceAreThePlainLoopsRidges)
{
    // Angles of every size, where the sums stray most and where the turn ends just short of
    // or just past a full one; each drawn over the ridges of the angle before, so that the
    // count of ridges goes up and down.
    Make(40, 16);
    wheel->SetMinMaxStep(-1e12, 1e12, 1.0);
    const ZEL2DCustomRep* rep = wheel->GetRidgeRep();
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<double> angles = {0.0, std::numbers::pi / 40, -std::numbers::pi, 0.1, 0.44, 1e6, -1e9, 1099511627776.0 * 3};
    for (int i = 0; i < 3000; ++i)
        angles.push_back(unit(random) * std::pow(10.0, i % 10 - 2));
    for (double angle : angles) {
        wheel->SetValue(angle, 0);
        ASSERT_EQ(wheel->GetRidgeRep(), rep); // the same representation, turned
        ASSERT_EQ(RidgesOf(rep), PlainRidges(wheel->GetAngle(), 19.0f, 16)) << "angle " << angle;
    }
}

TEST_F(Wheel, HugeAnglesDrawWithoutHanging)
{
    Make(40, 16);
    // A fine step and a large value: an angle far beyond the precision of π/20 steps.
    wheel->SetMinMaxStep(-1e10, 1e10, 1e-7);
    wheel->SetValue(1e10, 0);
    EXPECT_EQ(wheel->GetValue(), 1e10);
    EXPECT_GT(wheel->GetRidgeRep()->GetGPCount(), 0);
    EXPECT_LE(wheel->GetRidgeRep()->GetGPCount(), 2 * 23);

    wheel->SetMinMaxStep(0.0, 10.0, 1.0);
    wheel->SetValue(3.0, 0);
    EXPECT_EQ(wheel->GetValue(), 3.0);
    EXPECT_GT(wheel->GetRidgeRep()->GetGPCount(), 0);
}

TEST_F(Wheel, DisabledWheelIsVeiledOnceAndIgnoresTheMouse)
{
    Make(40, 16);
    EXPECT_EQ(wheel->SetSensitivity(ZELDlgDisable), S_OK);
    ZEL2DCustomRep* veil = wheel->GetDisabledRep();
    ASSERT_NE(veil, nullptr);
    wheel->SetSensitivity(ZELDlgDisable);
    EXPECT_EQ(wheel->GetDisabledRep(), veil);
    EXPECT_EQ(wheel->GetViewer()->GetOverlayViewpoint()->GetRepCount(), 1);
    EXPECT_EQ(wheel->GetSensitivity(), ZELDlgDisable);
    // Face blended half and half with grey.
    EXPECT_EQ(At(Render(), 0, 0), (Rgb{170, 168, 164}));

    input->Press(20, 10);
    input->Move(30, 10);
    input->Release(30, 10);
    EXPECT_EQ(wheel->GetValue(), 0.0);
    EXPECT_EQ(log.Total(), 0);

    // A state the toolkit does not know changes neither the veil nor the sensitivity.
    EXPECT_EQ(wheel->SetSensitivity(17), E_INVALIDARG);
    EXPECT_EQ(wheel->GetDisabledRep(), veil);
    EXPECT_EQ(wheel->GetSensitivity(), ZELDlgDisable);

    EXPECT_EQ(wheel->SetSensitivity(ZELDlgEnable), S_OK);
    EXPECT_EQ(wheel->GetDisabledRep(), nullptr);
    EXPECT_EQ(wheel->GetViewer()->GetOverlayViewpoint()->GetRepCount(), 0);
    EXPECT_EQ(At(Render(), 0, 0), Face);
}

// ---------------------------------------------------------------------------------------
// value and bounds

TEST_F(Wheel, NewWheelStartsAtItsLowestValueOrZero)
{
    struct Row
    {
        const char* name;
        ZELUInt64 style;
        double value, low, high, step, reset;
    };
    const Row rows[] = {
        {"plain", 0, 0.0, -1e10, 1e10, 1.0, 0.0},
        {"positive", ZELRbaWheelPositive, 1e-11, 1e-11, 1e10, 1.0, 1.0},
        {"unknown bits dropped", 0x1 | 0x40000 | 0x4000000, 0.0, -1e10, 1e10, 1.0, 0.0},
    };
    for (const Row& r : rows) {
        ZELRbaWheel* w = Make(60, 12, r.style);
        double low, high, step;
        w->GetMinMaxStep(low, high, step);
        EXPECT_EQ(w->GetValue(), r.value) << r.name;
        EXPECT_EQ(low, r.low) << r.name;
        EXPECT_EQ(high, r.high) << r.name;
        EXPECT_EQ(step, r.step) << r.name;
        EXPECT_EQ(w->GetResetValue(), r.reset) << r.name;
        EXPECT_EQ(w->GetStyle(), 0xc0000u) << r.name; // the frame's own style
        int width, height;
        w->GetSize(width, height);
        EXPECT_EQ(width, 60);
        EXPECT_EQ(height, 12);
        delete w;
    }
}

TEST_F(Wheel, SetValueClampsAndNotifiesOnlyAChange)
{
    struct Row
    {
        const char* name;
        double set;
        int notify;
        double value;
        int modifies;
    };
    // Each row starts from the previous row's state.
    const Row rows[] = {
        {"in range, notified", 2.5, 1, 2.5, 1},
        {"same value", 2.5, 1, 2.5, 0},
        {"in range, silent", -3.0, 0, -3.0, 0},
        {"above the bound", 2e10, 1, 1e10, 1},
        {"above again: same clamped value", 3e10, 1, 1e10, 0},
        {"below the bound", -5e10, 1, -1e10, 1},
    };
    Make(60, 12);
    for (const Row& r : rows) {
        log.Clear();
        wheel->SetValue(r.set, r.notify);
        EXPECT_EQ(wheel->GetValue(), r.value) << r.name;
        EXPECT_EQ(wheel->GetAngle(), r.value) << r.name; // step 1: one radian per unit
        EXPECT_EQ(Modifies(), r.modifies) << r.name;
        EXPECT_EQ(log.Total(), r.modifies) << r.name;
    }
}

TEST_F(Wheel, BoundsStepAndResetValue)
{
    Make(60, 12, ZELRbaWheelPositive);
    struct Row
    {
        const char* name;
        double min, max, step;
        double low;
    };
    const Row rows[] = {
        {"negative minimum", -5.0, 10.0, 1.0, 1e-11},
        {"zero minimum", 0.0, 10.0, 0.5, 1e-11},
        {"positive minimum", 2.0, 10.0, 0.25, 2.0},
    };
    for (const Row& r : rows) {
        wheel->SetMinMaxStep(r.min, r.max, r.step);
        double low, high, step;
        wheel->GetMinMaxStep(low, high, step);
        EXPECT_EQ(low, r.low) << r.name;
        EXPECT_EQ(high, r.max) << r.name;
        EXPECT_EQ(step, r.step) << r.name;
    }
    // New bounds do not move the value or redraw.
    const unsigned long draws = wheel->GetViewer()->GetDrawCount();
    EXPECT_EQ(wheel->GetValue(), 1e-11);
    EXPECT_EQ(wheel->GetViewer()->GetDrawCount(), draws);

    wheel->SetResetValue(4.0);
    EXPECT_EQ(wheel->GetResetValue(), 4.0);
    wheel->SetResetValue(10.5);
    EXPECT_EQ(wheel->GetResetValue(), 4.0);
    wheel->SetResetValue(1.0);
    EXPECT_EQ(wheel->GetResetValue(), 4.0);
    wheel->SetResetValue(10.0);
    EXPECT_EQ(wheel->GetResetValue(), 10.0);
    wheel->SetResetValue(2.0);
    EXPECT_EQ(wheel->GetResetValue(), 2.0);
}

// ---------------------------------------------------------------------------------------
// dragging

TEST_F(Wheel, ValueIsKeptAsGivenAndValueIsStepTimesAngleThroughEveryChange)
{
    // GIVEN a wheel of radius 49 with the range -100 .. 100 and step 2; each row acts on
    // the state the previous one left. After every row the value is the expected one
    // (exactly where it was given), it equals step x angle, and it is a number.
    Make(100, 20);
    wheel->SetMinMaxStep(-100.0, 100.0, 2.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const auto turnOneRadius = [this] {
        input->Press(50, 10);
        input->Move(50 + wheel->GetRadius(), 10);
        input->Release(50 + wheel->GetRadius(), 10);
    };
    struct Row
    {
        const char* name;
        std::function<void()> act;
        double value;
        double step;
        int modifies; // drags: one per turn
        int drags;
        bool exact;   // the value compared exactly, not within 1e-12
    };
    const Row rows[] = {
        {"a decimal value is kept", [&] { wheel->SetValue(0.11, 1); }, 0.11, 2.0, 1, 0, true},
        {"so is another", [&] { wheel->SetValue(2.675, 0); }, 2.675, 2.0, 0, 0, true},
        {"a new step keeps the value", [&] { wheel->SetMinMaxStep(-100.0, 100.0, 0.5); }, 2.675, 0.5, 0, 0, true},
        {"and the next radian adds the new step", turnOneRadius, 3.175, 0.5, 1, 1, false},
        {"not a number is refused", [&] { wheel->SetValue(nan, 1); }, 3.175, 0.5, 0, 0, false},
        {"a zero step is refused", [&] { wheel->SetMinMaxStep(-1.0, 1.0, 0.0); }, 3.175, 0.5, 0, 0, false},
        {"a negative step is refused", [&] { wheel->SetMinMaxStep(-1.0, 1.0, -2.0); }, 3.175, 0.5, 0, 0, false},
        {"an infinite step is refused", [&] { wheel->SetMinMaxStep(-1.0, 1.0, inf); }, 3.175, 0.5, 0, 0, false},
        {"a step that is not a number is refused", [&] { wheel->SetMinMaxStep(-1.0, 1.0, nan); }, 3.175, 0.5, 0,
         0, false},
        {"a bound that is not a number is refused", [&] { wheel->SetMinMaxStep(nan, 1.0, 1.0); }, 3.175, 0.5, 0,
         0, false},
        {"a turn after the refusals", turnOneRadius, 3.675, 0.5, 1, 1, false},
        {"a step that is no round number", [&] { wheel->SetMinMaxStep(-100.0, 100.0, 200.0 / 3.0); }, 3.675,
         200.0 / 3.0, 0, 0, false},
        {"one radian is one such step", turnOneRadius, 3.675 + 200.0 / 3.0, 200.0 / 3.0, 1, 1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        log.Clear();
        r.act();
        if (r.exact)
            EXPECT_EQ(wheel->GetValue(), r.value);
        else
            EXPECT_NEAR(wheel->GetValue(), r.value, 1e-12);
        double low = 0.0, high = 0.0, step = 0.0;
        wheel->GetMinMaxStep(low, high, step);
        EXPECT_EQ(step, r.step);
        EXPECT_EQ(low, -100.0);
        EXPECT_EQ(high, 100.0);
        EXPECT_NEAR(step * wheel->GetAngle(), wheel->GetValue(), 1e-12);
        EXPECT_EQ(Modifies(), r.modifies);
        EXPECT_EQ(Drags(), r.drags);
    }
}

TEST_F(Wheel, DraggingTurnsByOneRadianPerRadiusOfTravel)
{
    struct Row
    {
        const char* name;
        ZELUInt64 style;
        int width, height;
        double step;
        double travel;  // pixels, in one move
        double value;   // after the move
    };
    const Row rows[] = {
        // radius = width / 2 - 1 = 49
        {"one radius right", 0, 100, 20, 2.0, 49.0, 2.0},
        {"one radius left", 0, 100, 20, 2.0, -49.0, -2.0},
        {"half a radius, step 0.1", 0, 100, 20, 0.1, 24.5, 0.05},
        // The vertical style takes its radius from the height: 30 / 2 - 1 = 14.
        {"vertical", ZELRbaWheelVertical, 100, 30, 1.0, 14.0, 1.0},
        // Dragging adds in every style, the positive one included.
        {"positive", ZELRbaWheelPositive, 100, 20, 1.0, 49.0, 1.0 + 1e-11},
    };
    for (const Row& r : rows) {
        Make(r.width, r.height, r.style);
        wheel->SetMinMaxStep(r.style & ZELRbaWheelPositive ? 0.0 : -100.0, 100.0, r.step);
        input->Press(50, 10);
        input->Move(50 + r.travel, 10);
        EXPECT_NEAR(wheel->GetValue(), r.value, 1e-9) << r.name;
        EXPECT_EQ(Drags(), 1) << r.name;
        EXPECT_EQ(Modifies(), 0) << r.name;
        input->Release(50 + r.travel, 10);
        EXPECT_EQ(Modifies(), 1) << r.name;
        EXPECT_EQ(log.Total(), 2) << r.name;
        delete wheel;
    }
}

TEST_F(Wheel, DragSendsOneNotificationPerTurningMoveAndOneOnRelease)
{
    Make(100, 20);
    input->Press(50, 10);
    input->Move(60, 10);
    input->Move(60, 12); // only vertical: the wheel does not turn
    input->Move(70, 10);
    input->Move(65, 10);
    EXPECT_EQ(Drags(), 3);
    // The pointer and the radius are single precision.
    EXPECT_NEAR(wheel->GetValue(), 15.0 / 49.0, 1e-6);
    input->Release(65, 10);
    ASSERT_EQ(log.Total(), 4);
    EXPECT_EQ(log.notifications.back(), wheel->GetSliderModifyNotification());
    EXPECT_EQ(log.senders.back(), wheel);

    // A press and release without a move still reports the end of the interaction.
    log.Clear();
    input->Press(30, 10);
    input->Release(30, 10);
    EXPECT_EQ(Drags(), 0);
    EXPECT_EQ(Modifies(), 1);
}

TEST_F(Wheel, DraggingStopsAtABoundAndTurnsBackAtOnce)
{
    Make(100, 20);
    wheel->SetMinMaxStep(-1.0, 1.0, 1.0);
    input->Press(50, 10);
    input->Move(50 + 2 * 49, 10); // two radians worth: clamped at 1
    EXPECT_EQ(wheel->GetValue(), 1.0);
    EXPECT_EQ(wheel->GetAngle(), 1.0);
    input->Move(50 + 3 * 49, 10); // further out: nothing turns, nothing is sent
    EXPECT_EQ(Drags(), 1);
    // The travel beyond the bound is not stored: coming back turns from the bound.
    input->Move(50 + 2 * 49, 10);
    EXPECT_EQ(wheel->GetValue(), 0.0);
    EXPECT_EQ(Drags(), 2);
    input->Release(50 + 2 * 49, 10);
}

TEST_F(Wheel, DraggingFarOutWithoutAutoRepeatOnlyTurns)
{
    Make(40, 16);
    input->Press(20, 10);
    input->Move(20 + 3 * 40, 10);
    EXPECT_EQ(wheel->GetAutoRepeat(), 0);
    EXPECT_FALSE(App().IsSubscribed(ZELAppIdleTask, wheel));
    EXPECT_NEAR(wheel->GetValue(), 120.0 / 19.0, 1e-6);
    const double turned = wheel->GetValue();
    Idle();
    EXPECT_EQ(wheel->GetValue(), turned);
    input->Release(20 + 3 * 40, 10);
}

// ---------------------------------------------------------------------------------------
// reset and texts

TEST_F(Wheel, ResetButtonRestoresTheResetValueOnce)
{
    Make(60, 12);
    ZELDlgPushButton* reset = wheel->GetResetButton();
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->GetName(), "resetBtn");
    wheel->SetValue(7.0, 0);
    wheel->SetResetValue(2.0);
    ASSERT_TRUE(reset->SimulateUserPress());
    EXPECT_EQ(wheel->GetValue(), 2.0);
    EXPECT_EQ(Modifies(), 1);
    EXPECT_EQ(log.Total(), 1);
    // Already at the reset value: nothing to report.
    ASSERT_TRUE(reset->SimulateUserPress());
    EXPECT_EQ(log.Total(), 1);
}

TEST_F(Wheel, ResetButtonTextsComeFromTheWheelCatalog)
{
    Make(60, 12);
    EXPECT_STREQ(wheel->GetResourceFilename(0), "ZELRbaWheel");
    EXPECT_STREQ(wheel->GetResourceFilename(-3), "ZELRbaWheel");
    EXPECT_STREQ(wheel->GetResourceFilename(1), root->GetResourceFilename(0));
    EXPECT_STREQ(wheel->GetResourceFilename(2), root->GetResourceFilename(1));
    ZELDlgPushButton* reset = wheel->GetResetButton();
    EXPECT_EQ(reset->GetTitle(), "Reset");
    EXPECT_FALSE(reset->GetShortHelp().IsEmpty());
    EXPECT_FALSE(reset->GetLongHelp().IsEmpty());
    // The viewer, which the user drags, says so in its tooltip.
    EXPECT_FALSE(wheel->GetViewer()->GetShortHelp().IsEmpty());
}

TEST_F(Wheel, NoResetButtonWithItsStyleBit)
{
    Make(60, 12, ZELRbaWheelNoReset);
    EXPECT_EQ(wheel->GetResetButton(), nullptr);
    EXPECT_EQ(wheel->FindChild("resetBtn"), nullptr);
    EXPECT_NE(wheel->FindChild("wheelViewer"), nullptr);
}

// ---------------------------------------------------------------------------------------
// auto-repeat

TEST_F(Wheel, AutoRepeatStepsOncePerIdlePass)
{
    struct Row
    {
        const char* name;
        ZELUInt64 style;
        double start, step;
        double pointer;        // in widths of the wheel, from its left edge
        int direction;
        double values[3];      // after each of three passes
    };
    const Row rows[] = {
        {"adds upwards", 0, 0.0, 0.5, 2.1, 1, {0.5, 1.0, 1.5}},
        {"subtracts downwards", 0, 0.0, 0.5, -1.1, -1, {-0.5, -1.0, -1.5}},
        {"multiplies upwards", ZELRbaWheelPositive, 1.0, 1.0, 2.1, 1, {E, E * E, E * E * E}},
        {"divides downwards", ZELRbaWheelPositive, 1.0, 1.0, -1.1, -1, {1 / E, 1 / (E * E), 1 / (E * E * E)}},
    };
    for (const Row& r : rows) {
        Make(40, 16, ZELRbaWheelAutoRepeat | r.style);
        wheel->SetMinMaxStep(-100.0, 100.0, r.step);
        wheel->SetValue(r.start, 0);
        input->Press(20, 10);
        input->Move(r.pointer * 40, 10);
        // GIVEN the pointer beyond the end: the move itself turns nothing.
        EXPECT_EQ(wheel->GetAutoRepeat(), r.direction) << r.name;
        EXPECT_TRUE(App().IsSubscribed(ZELAppIdleTask, wheel)) << r.name;
        EXPECT_EQ(wheel->GetValue(), r.start) << r.name;
        EXPECT_EQ(log.Total(), 0) << r.name;
        // WHEN the idle loop runs, THEN each pass takes one step and reports it.
        for (int pass = 0; pass < 3; ++pass) {
            Idle();
            EXPECT_NEAR(wheel->GetValue(), r.values[pass], 1e-12 * std::fabs(r.values[pass]) + 1e-15)
                << r.name << " pass " << pass;
            EXPECT_EQ(Drags(), pass + 1) << r.name;
        }
        // Moves while repeating only keep the pointer's place.
        input->Move(r.pointer * 40 + 5 * r.direction, 10);
        EXPECT_NEAR(wheel->GetValue(), r.values[2], 1e-12 * std::fabs(r.values[2]) + 1e-15) << r.name;
        EXPECT_EQ(Drags(), 3) << r.name;
        input->Release(r.pointer * 40, 10);
        EXPECT_FALSE(App().IsSubscribed(ZELAppIdleTask, wheel)) << r.name;
        EXPECT_EQ(Modifies(), 1) << r.name;
        delete wheel;
    }
}

TEST_F(Wheel, AutoRepeatStartsBeyondTwoWidthsRightOrOneWidthLeft)
{
    Make(40, 16, ZELRbaWheelAutoRepeat);
    input->Press(20, 10);
    struct Step
    {
        double x;
        int repeat;
    };
    // Each step from the previous pointer position.
    // The last two: flung across in one move, the repetition turns round.
    const Step steps[] = {{80, 0}, {80.5, 1}, {79.5, 0}, {-40, 0}, {-40.5, -1}, {0, 0}, {81, 1}, {-41, -1}, {90, 1}};
    for (const Step& s : steps) {
        input->Move(s.x, 10);
        EXPECT_EQ(wheel->GetAutoRepeat(), s.repeat) << "x " << s.x;
        EXPECT_EQ(App().IsSubscribed(ZELAppIdleTask, wheel), s.repeat != 0) << "x " << s.x;
    }
    input->Release(90, 10);
    EXPECT_EQ(wheel->GetAutoRepeat(), 0);
}

TEST_F(Wheel, AutoRepeatKeepsTheEventLoopsIdleTimerRunningUntilRelease)
{
    // With a Qt application, the host's event loop runs the idle passes by itself.
    Make(40, 16, ZELRbaWheelAutoRepeat);
    ASSERT_FALSE(App().IsIdleTimerActive());
    input->Press(20, 10);
    input->Move(100, 10);
    EXPECT_TRUE(App().IsIdleTimerActive());
    input->Release(100, 10);
    EXPECT_FALSE(App().IsIdleTimerActive());
}

TEST_F(Wheel, ComingBackInsideStopsRepeatingAndTurnsByTheTravel)
{
    Make(40, 16, ZELRbaWheelAutoRepeat);
    wheel->SetMinMaxStep(-100.0, 100.0, 1.0);
    input->Press(20, 10);
    input->Move(90, 10);
    Idle(2);
    EXPECT_EQ(wheel->GetValue(), 2.0);
    // From the last pointer position, not from the press.
    input->Move(71, 10);
    EXPECT_EQ(wheel->GetAutoRepeat(), 0);
    EXPECT_FALSE(App().IsSubscribed(ZELAppIdleTask, wheel));
    EXPECT_DOUBLE_EQ(wheel->GetValue(), 2.0 - 1.0);
    Idle(2);
    EXPECT_DOUBLE_EQ(wheel->GetValue(), 1.0);
    EXPECT_EQ(Drags(), 3);
    input->Release(71, 10);
}

TEST_F(Wheel, AutoRepeatStopsAtTheBound)
{
    struct Row
    {
        const char* name;
        ZELUInt64 style;
        double min, max, step, start;
        double pointer;
        std::vector<double> values; // after each pass until the bound
    };
    const Row rows[] = {
        {"adding up to the maximum", 0, 0.0, 1.0, 0.4, 0.0, 2.5, {0.4, 0.8, 1.0}},
        {"subtracting down to the minimum", 0, -1.0, 1.0, 0.75, 0.0, -1.5, {-0.75, -1.0}},
        {"multiplying up to the maximum", ZELRbaWheelPositive, 0.0, 10.0, 1.0, 1.0, 2.5, {E, E * E, 10.0}},
        {"dividing down to the minimum", ZELRbaWheelPositive, 0.1, 10.0, 1.0, 1.0, -1.5, {1 / E, 1 / (E * E), 0.1}},
    };
    for (const Row& r : rows) {
        Make(40, 16, ZELRbaWheelAutoRepeat | r.style);
        wheel->SetMinMaxStep(r.min, r.max, r.step);
        wheel->SetValue(r.start, 0);
        input->Press(20, 10);
        input->Move(r.pointer * 40, 10);
        for (std::size_t pass = 0; pass < r.values.size(); ++pass) {
            Idle();
            EXPECT_NEAR(wheel->GetValue(), r.values[pass], 1e-12) << r.name << " pass " << pass;
        }
        const int drags = Drags();
        EXPECT_EQ(drags, static_cast<int>(r.values.size())) << r.name;
        // At the bound the idle task has ended: later passes change and send nothing.
        EXPECT_EQ(wheel->GetAutoRepeat(), 0) << r.name;
        EXPECT_FALSE(App().IsSubscribed(ZELAppIdleTask, wheel)) << r.name;
        Idle(3);
        EXPECT_EQ(Drags(), drags) << r.name;
        input->Release(r.pointer * 40, 10);
        EXPECT_EQ(Modifies(), 1) << r.name;
        delete wheel;
    }
}

TEST_F(Wheel, DestroyedWhileRepeatingLeavesNoIdleTask)
{
    Make(40, 16, ZELRbaWheelAutoRepeat);
    const int before = App().GetSubscriptionCount();
    input->Press(20, 10);
    input->Move(100, 10);
    ASSERT_EQ(App().GetSubscriptionCount(), before + 1);
    Idle();
    ZELRbaWheel* gone = wheel;
    delete wheel;
    wheel = nullptr;
    EXPECT_FALSE(App().IsSubscribed(ZELAppIdleTask, gone));
    EXPECT_EQ(App().GetSubscriptionCount(), before);
    EXPECT_EQ(Idle(3), 0);
}

TEST_F(Wheel, ListenerMayDestroyTheWheelFromAnAutoRepeatStep)
{
    Make(40, 16, ZELRbaWheelAutoRepeat);
    ZELRbaWheel* target = wheel;
    ZELCommand killer("killer");
    killer.AddAnalyseNotificationCB(nullptr, target->GetSliderDragNotification(),
                                    [&](ZELCommand*, ZELNotification*, void*) {
                                        delete target;
                                        target = nullptr;
                                    });
    wheel->SetFather(&killer);
    input->Press(20, 10);
    input->Move(100, 10);
    input.reset();
    Idle();
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(App().GetSubscriptionCount(), 0);
    Idle();
}
