// The graphic button's look: bevel, flat style, label, background, the grey veil and the
// order in which they are drawn; ownership of its representations.
#include "ButtonTestSupport.h"

#include "ZELRbaButton.h"

#include "ZEL2DCustomRep.h"
#include "ZELIndicator.h"
#include "ZEL2DInputInjector.h"
#include "ZEL2DRectangleGP.h"
#include "ZEL2DViewer.h"
#include "ZEL2DViewpoint.h"
#include "ZELGraphicAttributeSet.h"

#include <memory>
#include <optional>

namespace {

// Opens the protected look changes to the tests.
class LookButton : public ZELRbaButton
{
public:
    using ZELRbaButton::ZELRbaButton;
    using ZELRbaButton::SetButtonDown;
    using ZELRbaButton::SetButtonUp;
    unsigned long State() const { return _state; }
};

// Which band of the bevel a pixel of a W x H button belongs to. The two outer rings are
// split between the left-and-top band and the bottom-and-right band; the lit band of a
// raised button runs along the left column(s) and the top row(s) of each ring.
enum class Band { LeftTop, BottomRight, Inside };

Band BandOf(int x, int y, int w, int h)
{
    if (x == 0 || y == h - 1)
        return Band::LeftTop;
    if (x == w - 1 || y == 0)
        return Band::BottomRight;
    if (x == 1 || y == h - 2)
        return Band::LeftTop;
    if (x == w - 2 || y == 1)
        return Band::BottomRight;
    return Band::Inside;
}

// Compares every pixel with the bevel of the given look on `inside` (the inside is not
// looked at without it).
void ExpectBevel(const QImage& img, bool raised, std::optional<QRgb> inside = std::nullopt)
{
    const QRgb leftTop = raised ? Highlight() : Shadow();
    const QRgb bottomRight = raised ? Shadow() : Highlight();
    int wrong = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Band band = BandOf(x, y, img.width(), img.height());
            if (band == Band::Inside && !inside)
                continue;
            const QRgb expected = band == Band::LeftTop ? leftTop : band == Band::BottomRight ? bottomRight : *inside;
            if (ModelPixel(img, x, y) != expected && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") of " << img.width() << " x " << img.height()
                              << (raised ? " raised" : " sunken") << Ascii(img);
        }
    EXPECT_EQ(wrong, 0);
}

ZELGraphicAttributeSet Opaque(QRgb c)
{
    return ZELGraphicAttributeSet(qRed(c), qGreen(c), qBlue(c), 255);
}

// A filled rectangle over the whole of a W x H button.
ZEL2DCustomRep* Swatch(int w, int h, QRgb c)
{
    return new ZEL2DCustomRep(
        new ZEL2DRectangleGP(0.0f, 0.0f, float(w - 1), float(h - 1), ZEL2DRectangleGP::Filled), Opaque(c));
}

bool IsDark(QRgb p)
{
    return qRed(p) < 96 && qGreen(p) < 96 && qBlue(p) < 96;
}

// The veil's grey blended source-over on `under`, within one step of rounding.
void ExpectVeiled(QRgb pixel, QRgb under, const char* where)
{
    const double a = 128.0 / 255.0;
    auto blend = [&](int u) { return 128.0 * a + u * (1.0 - a); };
    EXPECT_NEAR(qRed(pixel), blend(qRed(under)), 1.0) << where;
    EXPECT_NEAR(qGreen(pixel), blend(qGreen(under)), 1.0) << where;
    EXPECT_NEAR(qBlue(pixel), blend(qBlue(under)), 1.0) << where;
}

std::vector<ZEL2DRep*> DisplayList(ZEL2DViewer* viewer)
{
    std::vector<ZEL2DRep*> reps;
    ZEL2DViewpoint* vp = viewer->GetMain2DViewpoint();
    for (int i = 0; i < vp->GetRepCount(); ++i)
        reps.push_back(vp->GetRep(i));
    return reps;
}

const QRgb Red = qRgb(255, 0, 0);

} // namespace

using Button = ButtonTest;

TEST_F(Button, BuildsItsViewerAndIndicator)
{
    auto* b = new LookButton(_root, "swatch", 24, 20, 0);
    ZEL2DViewer* v = b->GetViewer();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetName(), "buttonViewer");
    EXPECT_EQ(v->GetParent(), b);
    int gw = 0, gh = 0;
    v->GetGraphicSize(gw, gh);
    EXPECT_EQ(gw, 24);
    EXPECT_EQ(gh, 20);
    int w = 0, h = 0;
    b->GetSize(w, h);
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 20);
    ZELIndicator* indicator = v->GetIndicator(ZELViewer::ForegroundIndicator);
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->GetName(), "fgIndicator");
    EXPECT_EQ(indicator->GetFather(), b);
    EXPECT_EQ(b->GetStyle(), ZELDlgFraNoFrame | ZELDlgFraNoTitle) << "the caller's style is not the frame's";
    EXPECT_EQ(b->State(), ZELRbaButtonUp);
    EXPECT_EQ(v->GetGraduatedBackground(), 0);
    float r = 0, g = 0, bl = 0;
    b->GetBackgroundColor(&r, &g, &bl);
    EXPECT_FLOAT_EQ(r, qRed(Face()) / 255.0f);
    EXPECT_FLOAT_EQ(g, qGreen(Face()) / 255.0f);
    EXPECT_FLOAT_EQ(bl, qBlue(Face()) / 255.0f);
}

// Raised: lit on the left and top, shaded on the bottom and right; sunken: the reverse;
// and back. Sizes the library uses (20, 24, 26) and a wide one.
TEST_F(Button, BevelFollowsTheLook)
{
    const struct { int w, h; } sizes[] = {{24, 24}, {20, 20}, {26, 26}, {40, 16}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(::testing::Message() << s.w << " x " << s.h);
        auto* b = new LookButton(_root, "b", s.w, s.h, 0);
        ExpectBevel(b->GetViewer()->RenderToImage(), true, Face());
        b->SetButtonDown();
        EXPECT_EQ(b->State(), ZELRbaButtonDown);
        ExpectBevel(b->GetViewer()->RenderToImage(), false, Face());
        b->SetButtonUp();
        ExpectBevel(b->GetViewer()->RenderToImage(), true, Face());
        delete b;
    }
}

// The rings named in the button's description, on the 24-pixel button: highlight on
// columns 0-1 and rows 22-23, shadow on rows 0-1 and columns 22-23, away from the corners
// where the bands meet.
TEST_F(Button, RingsOfTheTwentyFourPixelButton)
{
    auto* b = new LookButton(_root, "b", 24, 24, 0);
    for (bool raised : {true, false}) {
        if (!raised)
            b->SetButtonDown();
        const QImage img = b->GetViewer()->RenderToImage();
        const QRgb lit = raised ? Highlight() : Shadow();
        const QRgb shaded = raised ? Shadow() : Highlight();
        for (int i = 2; i <= 21; ++i) {
            for (int ring : {0, 1}) {
                EXPECT_EQ(ModelPixel(img, ring, i), lit) << "column " << ring << ", y " << i;
                EXPECT_EQ(ModelPixel(img, i, 23 - ring), lit) << "row " << 23 - ring << ", x " << i;
                EXPECT_EQ(ModelPixel(img, i, ring), shaded) << "row " << ring << ", x " << i;
                EXPECT_EQ(ModelPixel(img, 23 - ring, i), shaded) << "column " << 23 - ring << ", y " << i;
            }
            EXPECT_EQ(ModelPixel(img, i, 12), Face());
        }
    }
}

// Flat: no bevel at all, in either look; the look still changes.
TEST_F(Button, FlatStyleDrawsNoBevel)
{
    auto* b = new LookButton(_root, "flat", 26, 26, ZELRbaButtonFlatStyle | 0x400000);
    b->SetBackgroundColor(0.0f, 0.0f, 1.0f);
    for (bool down : {false, true}) {
        if (down)
            b->SetButtonDown();
        const QImage img = b->GetViewer()->RenderToImage();
        const InkBox blue = FindInk(img, [](QRgb p) { return p == qRgb(0, 0, 255); });
        EXPECT_EQ(blue.count, 26 * 26) << (down ? "down" : "up");
        EXPECT_EQ(DisplayList(b->GetViewer()).size(), 0u);
    }
    EXPECT_EQ(b->State(), ZELRbaButtonDown);
}

// The label is a dark text centred on the button, its box (descenders included) resting
// on row 3, so that it keeps clear of the bevel; replacing it leaves one label.
TEST_F(Button, LabelIsCentredAboveTheBottom)
{
    auto* b = new LookButton(_root, "b", 24, 24, 0);
    EXPECT_EQ(FindInk(b->GetViewer()->RenderToImage(), IsDark).count, 0) << "no label before SetLabel";
    const size_t before = DisplayList(b->GetViewer()).size();

    b->SetLabel("Hg");
    const QImage img = b->GetViewer()->RenderToImage();
    const InkBox ink = FindInk(img, IsDark);
    ASSERT_GT(ink.count, 0) << Ascii(img);
    EXPECT_NEAR((ink.xmin + ink.xmax) / 2.0, 12.0, 1.0) << Ascii(img);
    EXPECT_GE(ink.ymin, 3) << Ascii(img);
    EXPECT_LE(ink.ymin, 4) << "the descender reaches the bottom of the box" << Ascii(img);
    EXPECT_LE(ink.ymax, 3 + 13) << Ascii(img);
    EXPECT_EQ(b->GetLabel(), "Hg");

    b->SetLabel("...");
    b->SetLabel("");
    EXPECT_EQ(DisplayList(b->GetViewer()).size(), before + 1) << "one label, even blank";
    EXPECT_EQ(FindInk(b->GetViewer()->RenderToImage(), IsDark).count, 0);
}

// Background, bevel, label: a background covers the face but not the bevel or the label.
// A bevel rebuilt by a change of look goes to the end; Update and SetBackgroundRep put the
// list back in order.
TEST_F(Button, DisplayOrderOfBackgroundBevelAndLabel)
{
    auto* b = new LookButton(_root, "b", 24, 24, 0);
    b->SetLabel("H");
    ZEL2DCustomRep* swatch = Swatch(24, 24, Red);
    b->SetBackgroundRep(swatch, 1);

    const QImage img = b->GetViewer()->RenderToImage();
    ExpectBevel(img, true);
    EXPECT_EQ(ModelPixel(img, 12, 20), Red);
    EXPECT_GT(FindInk(img, IsDark).count, 0) << "the label is over the background";

    const std::vector<ZEL2DRep*> ordered = DisplayList(b->GetViewer());
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0], swatch);

    b->SetButtonDown();
    const std::vector<ZEL2DRep*> afterPress = DisplayList(b->GetViewer());
    ASSERT_EQ(afterPress.size(), 3u);
    EXPECT_EQ(afterPress[0], swatch);
    EXPECT_EQ(afterPress[1], ordered[2]) << "the label, now under the new bevel";

    b->Update();
    const std::vector<ZEL2DRep*> updated = DisplayList(b->GetViewer());
    ASSERT_EQ(updated.size(), 3u);
    EXPECT_EQ(updated[0], swatch);
    EXPECT_EQ(updated[1], afterPress[2]) << "the bevel";
    EXPECT_EQ(updated[2], ordered[2]) << "the label, last again";
}

// Ownership of the background: an owned one dies when replaced, a lent one does not;
// installing the owned one again keeps it; one that its owner destroyed is forgotten.
TEST_F(Button, BackgroundOwnership)
{
    auto* b = new LookButton(_root, "b", 24, 24, 0);

    ZEL2DCustomRep* owned = Swatch(24, 24, Red);
    const std::shared_ptr<bool> ownedAlive = owned->GetAliveToken();
    b->SetBackgroundRep(owned, 1);
    b->SetBackgroundRep(owned, 1);
    EXPECT_TRUE(*ownedAlive) << "the installed background, installed again";
    EXPECT_EQ(ModelPixel(b->GetViewer()->RenderToImage(), 12, 12), Red);
    b->SetBackgroundRep(nullptr, 0);
    EXPECT_FALSE(*ownedAlive) << "replaced while owned";
    EXPECT_EQ(ModelPixel(b->GetViewer()->RenderToImage(), 12, 12), Face());

    ZEL2DCustomRep* lent = Swatch(24, 24, Red);
    const std::shared_ptr<bool> lentAlive = lent->GetAliveToken();
    b->SetBackgroundRep(lent, 0);
    b->SetBackgroundRep(nullptr, 1);
    EXPECT_TRUE(*lentAlive) << "replaced while lent";
    EXPECT_EQ(DisplayList(b->GetViewer()).size(), 1u) << "only the bevel";

    // A lent background destroyed by its owner while installed: nothing of the button
    // touches it any more (the sanitizers watch the rest).
    b->SetBackgroundRep(lent, 0);
    lent->Destroy();
    EXPECT_EQ(b->GetBackgroundRep(), nullptr);
    b->Update();
    b->SetBackgroundRep(nullptr, 0);
    EXPECT_EQ(ModelPixel(b->GetViewer()->RenderToImage(), 12, 12), Face());

    // Given with ownership, then destroyed by the caller anyway: not destroyed twice.
    ZEL2DCustomRep* reclaimed = Swatch(24, 24, Red);
    b->SetBackgroundRep(reclaimed, 1);
    reclaimed->Destroy();
    delete b;
}

TEST_F(Button, DestructionReleasesWhatItOwns)
{
    auto* b = new LookButton(_root, "b", 24, 24, 0);
    ZEL2DCustomRep* owned = Swatch(24, 24, Red);
    const std::shared_ptr<bool> ownedAlive = owned->GetAliveToken();
    b->SetBackgroundRep(owned, 1);
    b->SetLabel("...");
    b->SetSensitivity(ZELDlgDisable);
    b->SetButtonDown();
    delete b;
    EXPECT_FALSE(*ownedAlive);
    EXPECT_TRUE(_root->GetChildren().empty());

    ZEL2DCustomRep* lent = Swatch(24, 24, Red);
    const std::shared_ptr<bool> lentAlive = lent->GetAliveToken();
    b = new LookButton(_root, "b", 24, 24, 0);
    b->SetBackgroundRep(lent, 0);
    delete b;
    EXPECT_TRUE(*lentAlive);
    lent->Destroy();
}

// Disabled: a translucent grey veil over everything, built once and kept; enabling hides
// it. Repeated disabling shows it once. A state the toolkit refuses changes nothing.
TEST_F(Button, VeilShownAndKept)
{
    auto* b = new LookButton(_root, "b", 24, 24, 0);
    ZEL2DViewer* v = b->GetViewer();

    EXPECT_EQ(b->SetSensitivity(ZELDlgDisable), S_OK);
    EXPECT_EQ(b->GetSensitivity(), ZELDlgDisable);
    const std::vector<ZEL2DRep*> first = DisplayList(v);
    ASSERT_EQ(first.size(), 2u);
    ZEL2DRep* veil = first.back();
    QImage img = v->RenderToImage();
    ExpectVeiled(ModelPixel(img, 12, 12), Face(), "face");
    ExpectVeiled(ModelPixel(img, 0, 12), Highlight(), "lit band");
    ExpectVeiled(ModelPixel(img, 23, 12), Shadow(), "shaded band");
    const std::shared_ptr<bool> veilAlive = veil->GetAliveToken();

    b->SetSensitivity(ZELDlgDisable);
    EXPECT_EQ(DisplayList(v), first) << "shown once";

    EXPECT_EQ(b->SetSensitivity(32), E_INVALIDARG);
    EXPECT_EQ(b->GetSensitivity(), ZELDlgDisable);
    EXPECT_EQ(DisplayList(v), first) << "a refused state leaves the veil";

    EXPECT_EQ(b->SetSensitivity(ZELDlgEnable), S_OK);
    EXPECT_EQ(b->GetSensitivity(), ZELDlgEnable);
    EXPECT_EQ(DisplayList(v).size(), 1u);
    EXPECT_TRUE(*veilAlive) << "kept for later";
    ExpectBevel(v->RenderToImage(), true, Face());

    b->SetSensitivity(ZELDlgDisable);
    EXPECT_EQ(DisplayList(v).back(), veil) << "the same veil again";
    ExpectVeiled(ModelPixel(v->RenderToImage(), 12, 12), Face(), "face, second time");
}

// Whatever is added while the button is disabled goes under the veil.
TEST_F(Button, VeilStaysOnTop)
{
    auto* b = new LookButton(_root, "b", 24, 24, 0);
    b->SetSensitivity(ZELDlgDisable);
    ZEL2DRep* veil = DisplayList(b->GetViewer()).back();

    const struct
    {
        const char* name;
        void (*change)(LookButton*);
    } changes[] = {
        {"label", [](LookButton* x) { x->SetLabel("..."); }},
        {"look", [](LookButton* x) { x->SetButtonDown(); }},
        {"background", [](LookButton* x) { x->SetBackgroundRep(Swatch(24, 24, Red), 1); }},
        {"update", [](LookButton* x) { x->Update(); }},
    };
    for (const auto& c : changes) {
        c.change(b);
        EXPECT_EQ(DisplayList(b->GetViewer()).back(), veil) << c.name;
    }
    const QImage img = b->GetViewer()->RenderToImage();
    ExpectVeiled(ModelPixel(img, 12, 20), Red, "background");
    ExpectVeiled(ModelPixel(img, 0, 12), Shadow(), "sunken lit band");
}

// The base button reacts to nothing: a click changes neither look nor pixels and sends
// nothing.
TEST_F(Button, PressAndReleaseDoNothing)
{
    auto* b = new LookButton(_root, "b", 24, 24, 0);
    const QImage before = b->GetViewer()->RenderToImage();
    ZEL2DInputInjector mouse(b->GetViewer());
    mouse.Press(12, 12);
    EXPECT_EQ(b->State(), ZELRbaButtonUp);
    mouse.Release(12, 12);
    mouse.DoubleClick(12, 12);
    EXPECT_EQ(b->State(), ZELRbaButtonUp);
    EXPECT_EQ(b->GetViewer()->RenderToImage(), before);
    EXPECT_EQ(_log.CountFrom(b), 0);
}

// Sizes too small for a bevel, or no size at all: the viewer keeps at least one pixel,
// and drawing, labels, the veil and clicks stay harmless.
TEST_F(Button, DegenerateSizes)
{
    const struct { int w, h; } sizes[] = {{0, 0}, {-5, 10}, {1, 1}, {2, 3}, {3, 2}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(::testing::Message() << s.w << " x " << s.h);
        auto* b = new LookButton(_root, "tiny", s.w, s.h, 0);
        int w = 0, h = 0;
        b->GetSize(w, h);
        EXPECT_EQ(w, s.w);
        EXPECT_EQ(h, s.h);
        b->SetLabel("...");
        b->SetButtonDown();
        b->SetSensitivity(ZELDlgDisable);
        b->SetSensitivity(ZELDlgEnable);
        ZEL2DInputInjector(b->GetViewer()).Click(0, 0);
        const QImage img = b->GetViewer()->RenderToImage();
        EXPECT_GE(img.width(), 1);
        EXPECT_GE(img.height(), 1);
        delete b;
    }
}
