// The graphic slider: its look, the value's snapping and clamping, the mouse with the
// notifications it sends, the veil, the backgrounds and what the slider owns.
#include "SliderTestSupport.h"

#include "ZEL2DCustomRep.h"
#include "ZEL2DImagePixelRep.h"
#include "ZEL2DRectangleGP.h"
#include "ZEL2DViewpoint.h"
#include "ZELPixelImage.h"
#include "ZELRbaSlider.h"
#include "ZELSysColor.h"

#include <QCoreApplication>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

// A square of one opaque colour, the size of the viewer, as a caller's background.
ZEL2DCustomRep* Swatch(int r, int g, int b)
{
    return new ZEL2DCustomRep(new ZEL2DRectangleGP(0.0f, 0.0f, 200.0f, 50.0f, ZEL2DRectangleGP::Filled),
                              ZELGraphicAttributeSet(r, g, b, 255));
}

bool Alive(const std::weak_ptr<bool>& token)
{
    const std::shared_ptr<bool> p = token.lock();
    return p && *p;
}

class SliderTest : public ControlTest
{
protected:
    ZELRbaSlider* Make(int width = 107, int height = 20, ZELUInt64 style = 0, const char* name = "slider")
    {
        auto* s = new ZELRbaSlider(root, name, width, height, style);
        log.Name(s->GetSliderDragNotification(), "drag");
        log.Name(s->GetSliderModifyNotification(), "modify");
        return s;
    }
    // The pointer's height in the middle of the track.
    static double MidY(ZELRbaSlider* s)
    {
        int w = 0, h = 0;
        s->GetSize(w, h);
        return 3 + h / 2;
    }
};

} // namespace

TEST_F(SliderTest, LooksLikeASunkenTrackWithARaisedCursor)
{
    ZELRbaSlider* s = Make(12, 6);
    // Track shaded on the left and top, lit on the bottom and right; the cursor lit on its
    // left and top, shaded on its bottom and right, its body on the first inner columns.
    EXPECT_EQ(LookOf(s->GetViewer()), Lines({
                                          "FFFFFFFFFFFFFFFFFF",
                                          "FSSSSSSSSSSSSSSSSF",
                                          "FSSSSSSSSSSSSSSSHF",
                                          "FSSHHHHHHHFFFFFHHF",
                                          "FSSHHHHHHSFFFFFHHF",
                                          "FSSHHFFFSSFFFFFHHF",
                                          "FSSHHFFFSSFFFFFHHF",
                                          "FSSHHSSSSSFFFFFHHF",
                                          "FSSHSSSSSSFFFFFHHF",
                                          "FSSHHHHHHHHHHHHHHF",
                                          "FSHHHHHHHHHHHHHHHF",
                                          "FFFFFFFFFFFFFFFFFF",
                                      }));
    // At the maximum the body ends on the last inner column.
    s->SetValue(5, 0);
    EXPECT_EQ(s->GetCursorPosition().x, 11.0f);
    EXPECT_EQ(LookOf(s->GetViewer()), Lines({
                                          "FFFFFFFFFFFFFFFFFF",
                                          "FSSSSSSSSSSSSSSSSF",
                                          "FSSSSSSSSSSSSSSSHF",
                                          "FSSFFFFFHHHHHHHHHF",
                                          "FSSFFFFFHHHHHHSHHF",
                                          "FSSFFFFFHHFFFSSHHF",
                                          "FSSFFFFFHHFFFSSHHF",
                                          "FSSFFFFFHHSSSSSHHF",
                                          "FSSFFFFFHSSSSSSHHF",
                                          "FSSHHHHHHHHHHHHHHF",
                                          "FSHHHHHHHHHHHHHHHF",
                                          "FFFFFFFFFFFFFFFFFF",
                                      }));
}

TEST_F(SliderTest, ColoursAreTheSystemButtonColours)
{
    ZELRbaSlider* s = Make();
    const ZELColorMap* map = s->GetViewer()->GetZELColormap();
    const struct
    {
        int entry;
        int sysColor;
    } rows[] = {{0, ZELSysColorButtonHighlight}, {1, ZELSysColorButtonShadow}, {2, ZELSysColorButtonFace}};
    for (const auto& row : rows) {
        int r = -1, g = -1, b = -1;
        map->GetColor(row.entry, r, g, b);
        const unsigned long c = GetSysColor(row.sysColor);
        EXPECT_EQ(r, int(ZELSysColorRed(c))) << row.entry;
        EXPECT_EQ(g, int(ZELSysColorGreen(c))) << row.entry;
        EXPECT_EQ(b, int(ZELSysColorBlue(c))) << row.entry;
    }
    float r = 0, g = 0, b = 0;
    s->GetViewer()->GetBackgroundColor(r, g, b);
    const unsigned long face = GetSysColor(ZELSysColorButtonFace);
    EXPECT_FLOAT_EQ(r, ZELSysColorRed(face) / 255.0f);
    EXPECT_FLOAT_EQ(g, ZELSysColorGreen(face) / 255.0f);
    EXPECT_FLOAT_EQ(b, ZELSysColorBlue(face) / 255.0f);
}

TEST_F(SliderTest, NewSliderSpansItsTrackOnePixelPerValue)
{
    ZELRbaSlider* s = Make(107, 20);
    int gw = 0, gh = 0;
    s->GetViewer()->GetGraphicSize(gw, gh);
    EXPECT_EQ(gw, 113);
    EXPECT_EQ(gh, 26);
    double mn = -1, mx = -1, st = -1;
    s->GetMinMaxStep(mn, mx, st);
    EXPECT_EQ(mn, 0.0);
    EXPECT_EQ(mx, 100.0);
    EXPECT_EQ(st, 1.0);
    EXPECT_EQ(s->GetValue(), 0.0);
    EXPECT_EQ(s->GetCursorPosition(), ZELMathVector2Df(6.0f, 3.0f));
    EXPECT_EQ(s->GetStyle(), ZELDlgFraNoFrame | ZELDlgFraNoTitle);

    s->SetMinMaxStep(0, 1, 0.01);
    s->SetValue(0.5, 0);
    EXPECT_EQ(s->GetCursorPosition().x, 56.0f);
    EXPECT_EQ(log.Joined(), "");
    // The cursor's lit left edge and shaded right edge, three columns either side.
    const QImage image = s->GetViewer()->RenderToImage();
    const QRgb lit = s->GetViewer()->GetZELColormap()->GetRgb(0) | 0xff000000u;
    const QRgb shaded = s->GetViewer()->GetZELColormap()->GetRgb(1) | 0xff000000u;
    EXPECT_EQ(ModelPixel(image, 53, 10), lit);
    EXPECT_EQ(ModelPixel(image, 59, 10), shaded);
    EXPECT_EQ(ModelPixel(image, 52, 10), ModelPixel(image, 60, 10)); // the track on both sides
}

TEST_F(SliderTest, VerticalStyleTakesTheTrackLengthFromTheHeight)
{
    ZELRbaSlider* s = Make(107, 40, ZELRbaSliderVertical | 0xffffffff00000000ull | 0x1);
    double mn = 0, mx = 0, st = 0;
    s->GetMinMaxStep(mn, mx, st);
    EXPECT_EQ(mx, 33.0);
    EXPECT_EQ(s->GetCursorPosition(), ZELMathVector2Df(3.0f, 6.0f));
    // The travel stays horizontal: the value moves the x of the cursor only.
    s->SetValue(10, 0);
    EXPECT_EQ(s->GetCursorPosition(), ZELMathVector2Df(16.0f, 6.0f));
}

TEST_F(SliderTest, SnapsToTheStepWithHalvesGoingDownAndClampsToTheRange)
{
    struct Row
    {
        const char* name;
        double min, max, step;
        double value;
        double expected;
    };
    const Row rows[] = {
        {"a half goes down", 0, 100, 1, 2.5, 2},
        {"more than a half goes up", 0, 100, 1, 2.51, 3},
        {"below the minimum", 0, 100, 1, -5, 0},
        {"above the maximum", 0, 100, 1, 1000, 100},
        {"a maximum off the grid is not a step", 0, 10, 3, 10, 9},
        {"snapping past it reaches it", 0, 10, 3, 11, 10},
        {"a negative half goes towards minus infinity", -10, 10, 1, -0.5, -1},
        {"steps count from the minimum", 0.25, 10, 1, 3.7, 3.25},
        {"hundredths: 37.5 steps show 37", 0, 1, 0.01, 0.375, 0.37},
        {"steps beyond a 32-bit count", 0, 1e10, 1, 5e9 + 0.25, 5e9},
        {"far beyond the maximum", 0, 1e10, 1, 1e300, 1e10},
        {"plus infinity", 0, 100, 1, Inf, 100},
        {"minus infinity", 0, 100, 1, -Inf, 0},
        {"a zero step only clamps", 0, 1, 0, 0.123, 0.123},
        {"an infinite step only clamps", 0, 1, Inf, 0.123, 0.123},
    };
    for (const Row& r : rows) {
        EXPECT_DOUBLE_EQ(ZELRbaSlider::SnapValue(r.value, r.min, r.max, r.step), r.expected) << r.name;
        ZELRbaSlider* s = Make();
        s->SetMinMaxStep(r.min, r.max, r.step);
        s->SetValue(r.value, 0);
        EXPECT_DOUBLE_EQ(s->GetValue(), r.expected) << r.name;
        // The cursor shows the snapped value: 6 at the minimum, 100 pixels for the range.
        EXPECT_NEAR(s->GetCursorPosition().x, 6 + (r.expected - r.min) / (r.max - r.min) * 100, 1e-3) << r.name;
        delete s;
    }
}

TEST_F(SliderTest, SetValueTakesEffectTheFirstTimeAndThenOnlyForANewRequest)
{
    ZELRbaSlider* s = Make();
    const unsigned long draws = s->GetViewer()->GetDrawCount();
    s->SetValue(0.0, 1);
    EXPECT_EQ(log.Joined(), "slider:modify");
    EXPECT_EQ(s->GetViewer()->GetDrawCount(), draws + 1);
    s->SetValue(0.0, 1);
    EXPECT_EQ(log.Joined(), "slider:modify");
    EXPECT_EQ(s->GetViewer()->GetDrawCount(), draws + 1);

    // A request that snaps back onto the value still redraws and reports.
    s->SetMinMaxStep(0, 1, 0.01);
    s->SetValue(0.5, 0);
    log.Clear();
    s->SetValue(0.501, 1);
    EXPECT_DOUBLE_EQ(s->GetValue(), 0.5);
    EXPECT_EQ(log.Joined(), "slider:modify");
    // Not a number: refused, nothing drawn or sent.
    const unsigned long before = s->GetViewer()->GetDrawCount();
    s->SetValue(std::nan(""), 1);
    EXPECT_DOUBLE_EQ(s->GetValue(), 0.5);
    EXPECT_EQ(s->GetViewer()->GetDrawCount(), before);
    EXPECT_EQ(log.Joined(), "slider:modify");
}

TEST_F(SliderTest, NewRangeKeepsTheValueAndPlacesTheCursorForIt)
{
    // A 107-pixel slider: 100 pixels of travel, the minimum at x = 6. The value stays and
    // nothing is sent; the cursor shows the value on the new range at once (at the end it
    // passed when it lies outside), so that the cursor and GetValue never disagree.
    struct Row
    {
        const char* name;
        double value; // set on the default range 0 .. 100
        double min, max, step;
        float x;      // the cursor's centre afterwards
    };
    const Row rows[] = {
        {"twice as long", 50, 0, 200, 1, 31.0f},
        {"centred on zero", 50, -100, 100, 1, 81.0f},
        {"value beyond the new maximum", 50, 0, 1, 0.01, 106.0f},
        {"value below the new minimum", 50, 60, 70, 1, 6.0f},
        {"reversed", 50, 100, 0, 1, 56.0f},
        {"no length", 50, 5, 5, 1, 6.0f},
        {"off the new step grid", 37, 0, 100, 10, 43.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ZELRbaSlider* s = Make();
        s->SetValue(r.value, 0);
        log.Clear();
        const unsigned long draws = s->GetViewer()->GetDrawCount();
        s->SetMinMaxStep(r.min, r.max, r.step);
        EXPECT_EQ(s->GetValue(), r.value);
        EXPECT_EQ(s->GetCursorPosition().x, r.x);
        EXPECT_GT(s->GetViewer()->GetDrawCount(), draws);
        double mn = 0, mx = 0, st = 0;
        s->GetMinMaxStep(mn, mx, st);
        EXPECT_EQ(mn, r.min);
        EXPECT_EQ(mx, r.max);
        EXPECT_EQ(st, r.step);
        EXPECT_EQ(log.Joined(), "");
        // The next change snaps and clamps on the new range, as usual.
        s->SetValue(r.value + 0.25, 0);
        EXPECT_EQ(s->GetValue(), ZELRbaSlider::SnapValue(r.value + 0.25, r.min, r.max, r.step));
        delete s;
    }
}

TEST_F(SliderTest, MouseDragsTheCursorAndReportsChanges)
{
    enum Kind { P, M, R };
    struct Event
    {
        Kind kind;
        double x;
    };
    struct Row
    {
        const char* name;
        double step;
        std::vector<Event> events;
        const char* notifications;
        double value;
    };
    // Range 0 … 100 on a 107-pixel slider: x = value + 6 at one value per pixel.
    const Row rows[] = {
        {"press on the cursor's centre changes nothing", 1, {{P, 6}, {R, 6}}, "", 0},
        // A real mouse releases where its last move was, on the cursor: a gesture that
        // changed the value ends with its modify all the same, or the listener never
        // hears that the drag is over.
        {"press elsewhere jumps; release where the cursor is ends it", 1, {{P, 30}, {R, 30}},
         "slider:drag slider:modify", 24},
        {"every move to a new value is reported", 1, {{P, 10}, {M, 20}, {M, 40}, {R, 40}},
         "slider:drag slider:drag slider:drag slider:modify", 34},
        {"moves within one step send nothing", 10, {{P, 30}, {M, 31}, {M, 32}, {R, 36}},
         "slider:drag slider:drag slider:modify", 30},
        {"release off the cursor reports even an unchanged value", 10, {{P, 30}, {R, 31}},
         "slider:drag slider:modify", 20},
        {"release after dragging off the cursor", 10, {{P, 30}, {M, 32}, {R, 33}},
         "slider:drag slider:drag slider:modify", 30},
        {"beyond the ends the value stays at the bound", 1, {{P, 112}, {M, 300}, {M, -50}, {R, -60}},
         "slider:drag slider:drag slider:modify", 0},
        // Found by rba-monkey (seed 8): the release reported 40, and the next press went back
        // to the value of the last drag; had it been compared with that drag's value, neither
        // the press nor a release on the cursor would have told the listener.
        {"a press back to the value of the last drag, after a release elsewhere", 1,
         {{P, 106}, {R, 46}, {P, 106}, {R, 106}}, "slider:drag slider:modify slider:drag slider:modify", 100},
        {"a press and release on the cursor after a drag sends nothing", 1,
         {{P, 10}, {M, 20}, {R, 20}, {P, 20}, {R, 20}}, "slider:drag slider:drag slider:modify", 14},
    };
    for (const Row& r : rows) {
        ZELRbaSlider* s = Make();
        s->SetMinMaxStep(0, 100, r.step);
        log.Clear();
        ZEL2DInputInjector input(s->GetViewer());
        const double y = MidY(s);
        for (const Event& e : r.events) {
            switch (e.kind) {
            case P: input.Press(e.x, y); break;
            case M: input.Move(e.x, y); break;
            case R: input.Release(e.x, y); break;
            }
        }
        EXPECT_EQ(log.Joined(), r.notifications) << r.name;
        EXPECT_DOUBLE_EQ(s->GetValue(), r.value) << r.name;
        delete s;
    }
}

TEST_F(SliderTest, ListenersReadTheNewValueAtEachNotification)
{
    ZELRbaSlider* s = Make();
    std::vector<double> seen;
    log.onNotification = [&](ZELCommand*, ZELNotification*) { seen.push_back(s->GetValue()); };
    ZEL2DInputInjector input(s->GetViewer());
    input.Press(16, 10);
    input.Move(26.4, 10);
    input.Release(30, 10);
    EXPECT_EQ(log.Joined(), "slider:drag slider:drag slider:modify");
    EXPECT_EQ(seen, (std::vector<double>{10, 20, 24}));
}

TEST_F(SliderTest, DisabledSliderIsVeiledAndIgnoresTheMouse)
{
    ZELRbaSlider* s = Make(20, 10);
    ZEL2DViewpoint* overlay = s->GetViewer()->GetOverlayViewpoint();
    const QRgb face = s->GetViewer()->GetZELColormap()->GetRgb(2) | 0xff000000u;
    EXPECT_EQ(ModelPixel(s->GetViewer()->RenderToImage(), 0, 0), face);

    EXPECT_EQ(s->SetSensitivity(ZELDlgDisable), S_OK);
    EXPECT_TRUE(s->IsVeilShown());
    ASSERT_EQ(overlay->GetRepCount(), 1);
    ZEL2DRep* veil = overlay->GetRep(0);
    // Half-transparent grey over every pixel, the corners included.
    const QImage veiled = s->GetViewer()->RenderToImage();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{25, 15}, std::pair{6, 8}}) {
        const QColor c(ModelPixel(veiled, x, y));
        EXPECT_NE(c.rgb(), face) << x << "," << y;
        EXPECT_NEAR(c.red(), (QColor(face).red() + 128) / 2, 1) << x << "," << y;
        EXPECT_NEAR(c.blue(), (QColor(face).blue() + 128) / 2, 1) << x << "," << y;
    }
    ZEL2DInputInjector input(s->GetViewer());
    input.Press(12, 8);
    input.Release(12, 8);
    EXPECT_EQ(s->GetValue(), 0.0);
    EXPECT_EQ(log.Joined(), "");

    // Built once; a refused state leaves the slider disabled and veiled.
    s->SetSensitivity(ZELDlgDisable);
    EXPECT_EQ(overlay->GetRepCount(), 1);
    EXPECT_EQ(overlay->GetRep(0), veil);
    EXPECT_EQ(s->SetSensitivity(3), E_INVALIDARG);
    EXPECT_TRUE(s->IsVeilShown());
    EXPECT_EQ(s->GetSensitivity(), ZELDlgDisable);

    const std::weak_ptr<bool> veilAlive = veil->GetAliveToken();
    EXPECT_EQ(s->SetSensitivity(ZELDlgEnable), S_OK);
    EXPECT_FALSE(s->IsVeilShown());
    EXPECT_FALSE(Alive(veilAlive));
    EXPECT_EQ(overlay->GetRepCount(), 0);
    EXPECT_EQ(ModelPixel(s->GetViewer()->RenderToImage(), 0, 0), face);
    input.Press(12, 8);
    EXPECT_EQ(log.Joined(), "slider:drag");
}

TEST_F(SliderTest, BackgroundLiesBetweenFrameAndCursorAndIsDestroyedOnlyWhenOwned)
{
    ZELRbaSlider* s = Make(20, 10);
    ZEL2DViewpoint* main = s->GetViewer()->GetMain2DViewpoint();
    ZEL2DRep* cursor = main->GetRep(0);
    ZEL2DRep* frame = main->GetRep(1);

    ZEL2DCustomRep* owned = Swatch(255, 0, 0);
    const std::weak_ptr<bool> ownedAlive = owned->GetAliveToken();
    s->SetBackgroundRep(owned, 1);
    ASSERT_EQ(main->GetRepCount(), 3);
    EXPECT_EQ(main->GetRep(0), frame);
    EXPECT_EQ(main->GetRep(1), owned);
    EXPECT_EQ(main->GetRep(2), cursor);
    EXPECT_EQ(owned->GetControllerId(), nullptr);
    // The background covers the viewer's colour (also after it changes) but not the cursor.
    s->SetBackgroundColor(0.0f, 0.0f, 1.0f);
    QImage image = s->GetViewer()->RenderToImage();
    EXPECT_EQ(ModelPixel(image, 15, 8), qRgb(255, 0, 0));
    EXPECT_EQ(ModelPixel(image, 6, 8), s->GetViewer()->GetZELColormap()->GetRgb(2) | 0xff000000u);

    // Installing the owned background again keeps it alive.
    s->SetBackgroundRep(owned, 1);
    EXPECT_TRUE(Alive(ownedAlive));
    EXPECT_EQ(main->GetRep(1), owned);

    // Replaced: the owned one goes, a borrowed one stays its owner's.
    ZEL2DCustomRep* borrowed = Swatch(0, 255, 0);
    const std::weak_ptr<bool> borrowedAlive = borrowed->GetAliveToken();
    s->SetBackgroundRep(borrowed, 0);
    EXPECT_FALSE(Alive(ownedAlive));
    EXPECT_EQ(main->GetRep(1), borrowed);
    s->SetBackgroundRep(nullptr, 0);
    EXPECT_TRUE(Alive(borrowedAlive));
    ASSERT_EQ(main->GetRepCount(), 2);
    EXPECT_EQ(main->GetRep(0), frame);
    EXPECT_EQ(main->GetRep(1), cursor);
    image = s->GetViewer()->RenderToImage();
    EXPECT_EQ(ModelPixel(image, 15, 8), qRgb(0, 0, 255));
    EXPECT_EQ(ModelPixel(image, 9, 8), s->GetViewer()->GetZELColormap()->GetRgb(1) | 0xff000000u);

    // A borrowed background that its owner destroys while installed is forgotten.
    s->SetBackgroundRep(borrowed, 0);
    borrowed->Destroy();
    EXPECT_EQ(s->GetBackgroundRep(), nullptr);
    s->Update();
    ZEL2DCustomRep* next = Swatch(0, 0, 0);
    s->SetBackgroundRep(next, 1);
    EXPECT_EQ(main->GetRepCount(), 3);
    EXPECT_EQ(main->GetRep(2), cursor);
}

TEST_F(SliderTest, UpdatePutsTheBackgroundBackUnderTheCursor)
{
    ZELRbaSlider* s = Make(20, 10);
    ZEL2DViewpoint* main = s->GetViewer()->GetMain2DViewpoint();
    ZEL2DRep* cursor = main->GetRep(0);
    ZEL2DCustomRep* background = Swatch(255, 0, 0);
    s->SetBackgroundRep(background, 1);
    ZEL2DCustomRep* stray = Swatch(0, 0, 0);
    main->AddRep(stray);
    const unsigned long draws = s->GetViewer()->GetDrawCount();
    s->Update();
    EXPECT_EQ(s->GetViewer()->GetDrawCount(), draws + 1);
    ASSERT_EQ(main->GetRepCount(), 4);
    EXPECT_EQ(main->GetRep(2), background);
    EXPECT_EQ(main->GetRep(3), cursor);
    stray->Destroy();
}

TEST_F(SliderTest, GradientStepsInBandsFromTheMinColourToTheMaxColour)
{
    struct Row
    {
        const char* name;
        int count;
        std::vector<std::pair<int, int>> bands; // first and last column of each band
        std::vector<int> red;                   // the band's red byte
    };
    const Row rows[] = {
        {"five bands", 4, {{0, 20}, {21, 40}, {41, 60}, {61, 80}, {81, 99}}, {0, 63, 127, 191, 255}},
        {"two bands", 1, {{0, 50}, {51, 99}}, {0, 255}},
        {"count 0 takes the range's steps (10)", 0,
         {{0, 9}, {10, 18}, {19, 27}, {28, 36}, {37, 45}, {46, 54}, {55, 63}, {64, 72}, {73, 81}, {82, 90}, {91, 99}},
         {0, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255}},
    };
    for (const Row& r : rows) {
        ZELRbaSlider* s = Make(100, 8);
        s->SetMinMaxStep(0, 10, 1);
        s->SetBackgroundGradient(1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, r.count);
        auto* rep = dynamic_cast<ZEL2DImagePixelRep*>(s->GetBackgroundRep());
        ASSERT_NE(rep, nullptr) << r.name;
        const ZELPixelImage* image = rep->GetImage();
        ASSERT_EQ(image->GetWidth(), 100);
        ASSERT_EQ(image->GetHeight(), 8);
        for (size_t band = 0; band < r.bands.size(); ++band)
            for (int x = r.bands[band].first; x <= r.bands[band].second; ++x)
                for (int y : {0, 7}) {
                    int red = -1;
                    image->GetColorAtPixel(x, y, &red, nullptr, nullptr, nullptr);
                    EXPECT_EQ(red, r.red[band]) << r.name << " column " << x;
                }
        delete s;
    }
}

TEST_F(SliderTest, GradientFillsTheInnerTrackBehindTheCursor)
{
    ZELRbaSlider* s = Make(16, 4);
    s->SetBackgroundGradient(1, 0, 0, 0, 0, 0, 0, 0, 1);
    ZEL2DViewpoint* main = s->GetViewer()->GetMain2DViewpoint();
    ASSERT_EQ(main->GetRepCount(), 3);
    EXPECT_EQ(main->GetRep(1), s->GetBackgroundRep());
    // Two bands, picture columns 0-8 black and 9-15 red, on model columns 3-18: the bevels
    // stay whole and the cursor is drawn over the first band.
    EXPECT_EQ(LookOf(s->GetViewer()), Lines({
                                          "FFFFFFFFFFFFFFFFFFFFFF",
                                          "FSSSSSSSSSSSSSSSSSSSSF",
                                          "FSSSSSSSSSSSSSSSSSSSHF",
                                          "FSSHHHHHHHKKRRRRRRRHHF",
                                          "FSSHHHHHHSKKRRRRRRRHHF",
                                          "FSSHHSSSSSKKRRRRRRRHHF",
                                          "FSSHSSSSSSKKRRRRRRRHHF",
                                          "FSSHHHHHHHHHHHHHHHHHHF",
                                          "FSHHHHHHHHHHHHHHHHHHHF",
                                          "FFFFFFFFFFFFFFFFFFFFFF",
                                      }));
}

TEST_F(SliderTest, VeilFollowsTheRealSensitivityWhicheverCallSetIt)
{
    // The slider's own SetSensitivity, the toolkit's, or a parent's: the veil is shown
    // exactly while the slider is not sensitive.
    auto* panel = new ZELDlgFrame(root, "panel", 0);
    auto* s = new ZELRbaSlider(panel, "slider", 107, 20, 0);
    struct Row
    {
        const char* name;
        std::function<void()> act;
        bool veiled;
    };
    const Row rows[] = {
        {"the slider's own", [&] { s->SetSensitivity(ZELDlgDisable); }, true},
        {"enabled by the toolkit", [&] { s->ZELDialog::SetSensitivity(ZELDlgEnable); }, false},
        {"disabled by the toolkit", [&] { s->ZELDialog::SetSensitivity(ZELDlgDisable); }, true},
        {"enabled by its own", [&] { s->SetSensitivity(ZELDlgEnable); }, false},
        {"a state the toolkit refuses", [&] { s->SetSensitivity(17); }, false},
        {"parent disabled", [&] { panel->SetSensitivity(ZELDlgDisable); }, true},
        {"its own enable under a disabled parent", [&] { s->SetSensitivity(ZELDlgEnable); }, true},
        {"parent enabled", [&] { panel->SetSensitivity(ZELDlgEnable); }, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.act();
        EXPECT_EQ(s->IsVeilShown(), r.veiled);
        EXPECT_EQ(s->GetViewer()->GetOverlayViewpoint()->GetRepCount(), r.veiled ? 1 : 0);
        EXPECT_EQ(s->IsVeilShown(), !s->IsEffectivelySensitive());
    }
    delete panel;
}

TEST_F(SliderTest, GradientEdgeCases)
{
    ZELRbaSlider* s = Make(100, 4);
    auto redAt = [&](int x) {
        int red = -1;
        dynamic_cast<ZEL2DImagePixelRep*>(s->GetBackgroundRep())->GetImage()->GetColorAtPixel(x, 0, &red, nullptr,
                                                                                            nullptr, nullptr);
        return red;
    };
    // No steps in the range: one band of the min colour.
    s->SetMinMaxStep(0, 1, 2);
    s->SetBackgroundGradient(1, 0, 0, 0, 0.2f, 0, 0, 0, 0);
    EXPECT_EQ(redAt(0), 51);
    EXPECT_EQ(redAt(99), 51);
    // A negative count is the default count, not a run past the max colour.
    s->SetMinMaxStep(0, 1, 0.5);
    s->SetBackgroundGradient(1, 0, 0, 0, 0, 0, 0, 0, -3);
    EXPECT_EQ(redAt(0), 0);
    EXPECT_EQ(redAt(99), 255);
    // Alpha 1 shows the viewer's background colour instead of the band.
    s->SetBackgroundColor(0.0f, 0.0f, 1.0f);
    s->SetBackgroundGradient(1, 1, 1, 1, 0, 0, 0, 1, 4);
    int red = -1, blue = -1;
    dynamic_cast<ZEL2DImagePixelRep*>(s->GetBackgroundRep())->GetImage()->GetColorAtPixel(50, 0, &red, nullptr,
                                                                                        &blue, nullptr);
    EXPECT_EQ(red, 0);
    EXPECT_EQ(blue, 255);
    // Colours outside 0 … 1 end at the nearest byte.
    s->SetBackgroundGradient(4, 0, 0, 0, -3, 0, 0, 0, 1);
    EXPECT_EQ(redAt(0), 0);
    EXPECT_EQ(redAt(99), 255);
    // The largest count: count + 1 bands without an overflow, each far below a column,
    // so the picture stays the min colour with at most one tiny step per column.
    s->SetBackgroundGradient(1, 0, 0, 0, 0.2f, 0, 0, 0, std::numeric_limits<int>::max());
    EXPECT_EQ(redAt(0), 51);
    EXPECT_EQ(redAt(99), 51);
}

TEST_F(SliderTest, EachGradientReplacesTheLastOne)
{
    ZELRbaSlider* s = Make(50, 6);
    s->SetBackgroundGradient(1, 1, 1, 0, 0, 0, 0, 0, 4);
    const std::weak_ptr<bool> first = s->GetBackgroundRep()->GetAliveToken();
    s->SetBackgroundGradient(1, 0, 0, 0, 0, 0, 1, 0, 2);
    EXPECT_FALSE(Alive(first));
    EXPECT_EQ(s->GetViewer()->GetMain2DViewpoint()->GetRepCount(), 3);
    s->GetViewer()->RenderToImage();

    // A gradient whose ownership a caller took back keeps no pointer to freed pixels.
    ZEL2DRep* gradient = s->GetBackgroundRep();
    s->SetBackgroundRep(gradient, 0);
    s->SetBackgroundGradient(0, 1, 0, 0, 0, 0, 0, 0, 1);
    auto* kept = dynamic_cast<ZEL2DImagePixelRep*>(gradient);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetImage(), nullptr);
    s->GetViewer()->GetMain2DViewpoint()->AddRep(kept);
    s->GetViewer()->RenderToImage();
    kept->Destroy();
}

TEST_F(SliderTest, DestructionEndsEverythingTheSliderOwnsAndNothingElse)
{
    ZELRbaSlider* s = Make(30, 8);
    s->SetBackgroundGradient(1, 1, 1, 0, 0, 0, 0, 0, 3);
    const std::weak_ptr<bool> gradient = s->GetBackgroundRep()->GetAliveToken();
    s->SetSensitivity(ZELDlgDisable);
    ZEL2DViewpoint* main = s->GetViewer()->GetMain2DViewpoint();
    const std::weak_ptr<bool> cursor = main->GetRep(2)->GetAliveToken();
    delete s;
    EXPECT_FALSE(Alive(gradient));
    EXPECT_FALSE(Alive(cursor));

    // A borrowed background outlives the slider and its viewer.
    s = Make(30, 8);
    ZEL2DCustomRep* borrowed = Swatch(0, 255, 0);
    s->SetBackgroundRep(borrowed, 0);
    delete s;
    EXPECT_TRUE(Alive(borrowed->GetAliveToken()));
    EXPECT_EQ(borrowed->GetViewpointCount(), 0);
    borrowed->Destroy();

    // The same, when the slider goes with its parent in the middle of a drag.
    s = Make(30, 8);
    ZEL2DInputInjector input(s->GetViewer());
    input.Press(10, 5);
    delete root;
    root = nullptr;
    EXPECT_EQ(log.Joined(), "slider:drag");
}

TEST_F(SliderTest, ListenerMayDestroyTheSliderWhenItReports)
{
    struct Case
    {
        const char* name;
        std::function<void(ZELRbaSlider*)> act;
    };
    const Case cases[] = {
        {"drag", [](ZELRbaSlider* s) { ZEL2DInputInjector(s->GetViewer()).Press(20, 5); }},
        {"modify on release",
         [](ZELRbaSlider* s) {
             ZEL2DInputInjector in(s->GetViewer());
             in.Press(6, 5);
             in.Release(20, 5);
         }},
        {"modify from SetValue", [](ZELRbaSlider* s) { s->SetValue(3, 1); }},
    };
    for (const Case& c : cases) {
        ZELRbaSlider* s = Make(30, 8);
        s->SetBackgroundGradient(1, 1, 1, 0, 0, 0, 0, 0, 3);
        bool destroyed = false;
        log.onNotification = [&](ZELCommand*, ZELNotification*) {
            if (!destroyed) {
                destroyed = true;
                delete s;
            }
        };
        c.act(s);
        EXPECT_TRUE(destroyed) << c.name;
        log.onNotification = nullptr;
    }
}

// The modify that ends a drag, however the drag ends, with a listener that destroys the
// slider or the panel that holds it.
TEST_F(SliderTest, ListenerMayDestroyTheSliderOrItsPanelFromTheModifyThatEndsADrag)
{
    struct Case
    {
        const char* name;
        std::function<void(ZELRbaSlider*, ZEL2DInputInjector&)> end;
    };
    const Case cases[] = {
        {"released on the cursor", [](ZELRbaSlider*, ZEL2DInputInjector& in) { in.Release(14, 5); }},
        {"released elsewhere", [](ZELRbaSlider*, ZEL2DInputInjector& in) { in.Release(20, 5); }},
        {"made insensitive", [](ZELRbaSlider* s, ZEL2DInputInjector&) { s->SetSensitivity(ZELDlgDisable); }},
        {"hidden", [](ZELRbaSlider* s, ZEL2DInputInjector&) { s->SetVisibility(ZELDlgHide); }},
    };
    root->GetView()->show();
    for (const Case& c : cases) {
        for (bool panelGoes : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (panelGoes ? ", the panel goes" : ", the slider goes"));
            auto* panel = new ZELDlgFrame(root, "panel", 0xc0000);
            ZELRbaSlider* s = new ZELRbaSlider(panel, "slider", 30, 8, 0);
            ZELNotification* modify = s->GetSliderModifyNotification();
            ZELDialog* victim = panelGoes ? static_cast<ZELDialog*>(panel) : s;
            bool destroyed = false;
            log.onNotification = [&](ZELCommand*, ZELNotification* n) {
                if (n == modify && !destroyed) {
                    destroyed = true;
                    delete victim;
                }
            };
            ZEL2DInputInjector in(s->GetViewer());
            in.Press(10, 5);
            in.Move(14, 5);
            c.end(s, in);
            EXPECT_TRUE(destroyed);
            // The rest of the gesture reaches nothing.
            EXPECT_FALSE(in.Move(16, 5));
            EXPECT_FALSE(in.Release(16, 5));
            log.onNotification = nullptr;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!panelGoes)
                delete panel;
        }
    }
}
