// Representations and their containers: ownership, destruction while listed, bags,
// primitives, bounds and picking, and a viewer that dies before its representations.
#include "Viewer2DTestSupport.h"

#include "ZEL2DBagRep.h"
#include "ZEL2DBoundingBox.h"
#include "ZEL2DCustomRep.h"
#include "ZEL2DImagePixelRep.h"
#include "ZEL2DLineGP.h"
#include "ZEL2DRectangleGP.h"
#include "ZEL2DViewpoint.h"
#include "ZELCallbackManager.h"
#include "ZELGraphicWindow.h"
#include "ZELPixelImage.h"
#include "ZELRepPath.h"

namespace {
ZEL2DCustomRep* Square(float x0, float y0, float x1, float y1, int r = 255, int g = 0, int b = 0)
{
    return new ZEL2DCustomRep(new ZEL2DRectangleGP(x0, y0, x1, y1, 1), ZELGraphicAttributeSet(r, g, b, 255));
}
} // namespace

using Reps = ViewerTest;

TEST_F(Reps, ADestroyedRepresentationLeavesEveryListAndPath)
{
    ZEL2DViewer* v = MakeViewer(10, 10);
    auto* bag = new ZEL2DBagRep;
    auto* rep = Square(2, 2, 4, 4);
    bag->AddChild(rep);
    v->AddRep(bag);
    v->AddRep(rep);
    v->GetOverlayViewpoint()->AddRep(rep);
    ZELRepPath path;
    ASSERT_TRUE(v->GetMain2DViewpoint()->Pick(ZELMathPoint2D(3, 3), 0.0, path));
    ASSERT_EQ(path.GetSize(), 1);
    EXPECT_EQ(path[0], rep) << "the topmost entry of the list is picked first";

    rep->Destroy();
    EXPECT_EQ(v->GetMain2DViewpoint()->GetRepCount(), 1);
    EXPECT_EQ(v->GetOverlayViewpoint()->GetRepCount(), 0);
    EXPECT_EQ(bag->GetChildCount(), 0);
    EXPECT_EQ(path[0], nullptr) << "a pick path holds its elements weakly";
    EXPECT_EQ(FindInk(v->RenderToImage(), Rgb(255, 0, 0)).count, 0);
    bag->Destroy();
    EXPECT_EQ(v->GetMain2DViewpoint()->GetRepCount(), 0);
}

TEST_F(Reps, BagsOwnTheirChildrenUntilTheyGiveThemBack)
{
    auto* bag = new ZEL2DBagRep;
    auto* kept = Square(0, 0, 1, 1);
    auto* owned = new ZEL2DBagRep;
    owned->AddChild(Square(0, 0, 1, 1));
    bag->AddChild(kept);
    bag->AddChild(owned);
    EXPECT_EQ(bag->RemoveChild(kept), S_OK);
    EXPECT_EQ(kept->GetParentBag(), nullptr);
    bag->Destroy(); // destroys `owned` and its child; the address sanitizer sees any leak or double end
    kept->Destroy();

    // Positions: insertion before an index, appending past the end.
    auto* list = new ZEL2DBagRep;
    auto* a = Square(0, 0, 1, 1);
    auto* b = Square(0, 0, 1, 1);
    auto* c = Square(0, 0, 1, 1);
    list->AddChild(a);
    list->AddChild(c, 5);
    list->AddChild(b, 1);
    EXPECT_EQ(list->GetChildIndex(a), 0);
    EXPECT_EQ(list->GetChildIndex(b), 1);
    EXPECT_EQ(list->GetChildIndex(c), 2);
    EXPECT_EQ(list->GetChild(3), nullptr);
    list->Destroy();
}

TEST_F(Reps, BagRefusesChildrenItCannotOwn)
{
    auto* root = new ZEL2DBagRep;
    auto* middle = new ZEL2DBagRep;
    auto* other = new ZEL2DBagRep;
    auto* leaf = Square(0, 0, 1, 1);
    root->AddChild(middle);
    other->AddChild(leaf);
    struct Row
    {
        const char* name;
        ZEL2DBagRep* bag;
        ZEL2DRep* child;
        HRESULT expected;
    };
    const Row rows[] = {
        {"null", root, nullptr, E_INVALIDARG},
        {"itself", root, root, E_INVALIDARG},
        {"its ancestor", middle, root, E_INVALIDARG},
        {"a child of another bag", root, leaf, E_INVALIDARG},
        {"already a child", root, middle, S_FALSE},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.bag->AddChild(row.child), row.expected) << row.name;
    EXPECT_EQ(root->GetChildCount(), 1);
    EXPECT_EQ(leaf->GetParentBag(), other);
    EXPECT_EQ(root->RemoveChild(leaf), S_FALSE);
    root->Destroy();
    other->Destroy();
}

TEST_F(Reps, ARepresentationIsListedOnce)
{
    ZEL2DViewer* v = MakeViewer(4, 4);
    auto* veil = new ZEL2DCustomRep(new ZEL2DRectangleGP(0, 0, 3, 3, 2), ZELGraphicAttributeSet(0, 0, 0, 128));
    EXPECT_EQ(v->AddRep(veil), S_OK);
    const QRgb once = ModelPixel(v->RenderToImage(), 1, 1);
    EXPECT_EQ(v->AddRep(veil), S_FALSE);
    EXPECT_EQ(v->GetMain2DViewpoint()->GetRepCount(), 1);
    EXPECT_EQ(ModelPixel(v->RenderToImage(), 1, 1), once) << "not blended twice";
    EXPECT_EQ(v->RemoveRep(veil), S_OK);
    EXPECT_EQ(v->RemoveRep(veil), S_FALSE);
    EXPECT_EQ(v->AddRep(nullptr), E_INVALIDARG);
    veil->Destroy();
}

TEST_F(Reps, PrimitivesBelongToOneRepresentation)
{
    auto* first = new ZEL2DCustomRep;
    auto* second = new ZEL2DCustomRep;
    auto* line = new ZEL2DLineGP(ZELMathPoint2Df(0, 0), ZELMathPoint2Df(5, 5));
    EXPECT_EQ(first->AddGP(line, ZELGraphicAttributeSet(2, 3)), S_OK);
    EXPECT_EQ(first->AddGP(line), E_INVALIDARG);
    EXPECT_EQ(second->AddGP(line), E_INVALIDARG);
    EXPECT_EQ(second->AddGP(nullptr), E_INVALIDARG);
    EXPECT_EQ(line->GetOwner(), first);
    EXPECT_EQ(first->GetAttributeSet(0)->GetThickness(), 3);
    EXPECT_EQ(first->GetAttributeSet(1), nullptr);

    // Destroy on an owned primitive takes it out of its representation.
    line->Destroy();
    EXPECT_EQ(first->GetGPCount(), 0);

    // A list of primitives with their sets; null sets give the default one.
    ZEL2DGP* gps[] = {new ZEL2DRectangleGP(0, 0, 1, 1, 0), new ZEL2DRectangleGP(2, 2, 3, 3, 1)};
    auto* listed = new ZEL2DCustomRep(gps, nullptr, 2);
    EXPECT_EQ(listed->GetGPCount(), 2);
    EXPECT_EQ(*listed->GetAttributeSet(1), ZELGraphicAttributeSet());
    EXPECT_EQ(listed->RemoveGP(gps[0]), S_OK);
    EXPECT_EQ(listed->RemoveGP(gps[0]), S_FALSE);

    // A primitive nobody took is ended by its maker.
    (new ZEL2DRectangleGP(0, 0, 1, 1, 0))->Destroy();
    first->Destroy();
    second->Destroy();
    listed->Destroy();
}

// Segments keep their points in the primitive, longer lines in a list of their own: each
// length reads back, frames, picks and draws the same way, and a line turned into a
// segment in place lets its list go (the address sanitizer sees a leak or a double end).
TEST_F(Reps, LinesOfEveryLengthKeepTheirPoints)
{
    struct Row
    {
        const char* name;
        std::vector<float> xy;
        int closed;
        ZELMathPoint2D onLine;  // on the last stroke (the closing one when closed)
        ZELMathPoint2D offLine; // near, but beyond the pick tolerance of every stroke
        double xmax, ymax;      // of the bounds; the minimum is the first point
        int pixels;             // lit on a 12 x 8 viewer
    };
    const Row rows[] = {
        {"one point", {3.0f, 2.0f}, 0, {3, 2}, {5, 2}, 3, 2, 1},
        {"segment", {1.0f, 1.0f, 6.0f, 1.0f}, 0, {4, 1}, {4, 3}, 6, 1, 6},
        {"closed segment", {1.0f, 1.0f, 1.0f, 5.0f}, 1, {1, 3}, {3, 3}, 1, 5, 5},
        {"open polyline", {1.0f, 1.0f, 6.0f, 1.0f, 6.0f, 5.0f}, 0, {6, 3}, {3, 4}, 6, 5, 10},
        {"closed polyline", {1.0f, 1.0f, 6.0f, 1.0f, 6.0f, 5.0f, 1.0f, 5.0f}, 1, {1, 3}, {3, 3}, 6, 5, 18},
    };
    ZEL2DViewer* v = MakeViewer(12, 8);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int count = static_cast<int>(row.xy.size() / 2);
        auto* line = new ZEL2DLineGP(row.xy.data(), count, ZEL2DLineGP::Solid, row.closed);
        ASSERT_EQ(line->GetPointCount(), count);
        EXPECT_EQ(line->IsClosed(), row.closed != 0);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(line->GetPoint(i), ZELMathPoint2Df(row.xy[2 * i], row.xy[2 * i + 1])) << i;
        EXPECT_EQ(line->GetPoint(count), ZELMathPoint2Df());
        EXPECT_EQ(line->GetPoint(-1), ZELMathPoint2Df());

        ZEL2DBoundingBox box;
        ASSERT_TRUE(line->GetBounds(box));
        EXPECT_EQ(box.GetXMin(), row.xy[0]);
        EXPECT_EQ(box.GetYMin(), row.xy[1]);
        EXPECT_EQ(box.GetXMax(), row.xmax);
        EXPECT_EQ(box.GetYMax(), row.ymax);
        ZEL2DPickContext pick;
        pick.tolerance = 1.0;
        pick.point = row.onLine;
        EXPECT_TRUE(line->Hit(pick));
        pick.point = row.offLine;
        EXPECT_FALSE(line->Hit(pick));

        auto* rep = new ZEL2DCustomRep(line, ZELGraphicAttributeSet(255, 0, 0, 255));
        v->AddRep(rep);
        EXPECT_EQ(FindInk(v->RenderToImage(), Rgb(255, 0, 0)).count, row.pixels)
            << Ascii(v->RenderToImage(), Rgb(255, 0, 0));

        line->SetSegment(ZELMathPoint2Df(0, 7), ZELMathPoint2Df(4, 7));
        EXPECT_EQ(line->GetPointCount(), 2);
        EXPECT_FALSE(line->IsClosed());
        EXPECT_EQ(line->GetPoint(1), ZELMathPoint2Df(4, 7));
        EXPECT_EQ(FindInk(v->RenderToImage(), Rgb(255, 0, 0)), (InkBox{0, 4, 7, 7, 5}));
        rep->Destroy();
    }

    // No points: nothing to frame, pick or draw.
    auto* empty = new ZEL2DLineGP(static_cast<const float*>(nullptr), 3);
    ZEL2DBoundingBox box;
    EXPECT_EQ(empty->GetPointCount(), 0);
    EXPECT_FALSE(empty->GetBounds(box));
    EXPECT_FALSE(empty->Hit(ZEL2DPickContext()));
    empty->Destroy();
}

TEST_F(Reps, BoundsAndPicksFollowTheBoundingElement)
{
    auto* bag = new ZEL2DBagRep;
    auto* square = Square(0, 0, 4, 4);
    bag->AddChild(square);
    bag->SetMatrix(ZEL3x3Matrix(ZELMathVector2Df(10, 20)));
    ZEL2DBoundingBox box;
    ASSERT_TRUE(bag->GetBounds(box));
    EXPECT_EQ(box.GetXMin(), 10);
    EXPECT_EQ(box.GetXMax(), 14);
    EXPECT_EQ(box.GetYMin(), 20);
    EXPECT_EQ(box.GetYMax(), 24);

    // A declared extent replaces the primitives' for bounds and picks.
    square->SetBoundingElement(ZEL2DBoundingBox(-5, 5, 0, 1));
    ASSERT_TRUE(bag->GetBounds(box));
    EXPECT_EQ(box.GetXMin(), 5);
    EXPECT_EQ(box.GetYMax(), 21);
    ZELRepPath path;
    ZEL2DPickContext pick;
    pick.point = ZELMathPoint2D(6, 20.5);
    EXPECT_TRUE(bag->Pick(pick, path));
    EXPECT_EQ(path.GetSize(), 2);
    EXPECT_EQ(path[0], bag);
    EXPECT_EQ(path[1], square);
    path.Clear();
    pick.point = ZELMathPoint2D(12, 23); // on the primitive, outside the declared box
    EXPECT_FALSE(bag->Pick(pick, path));
    EXPECT_TRUE(path.IsEmpty());
    bag->Destroy();
}

TEST_F(Reps, ImageRepresentationHoldsItsOwnReference)
{
    auto* image = new ZELPixelImage(2, 2, ZELPixelImageRGB);
    auto* rep = new ZEL2DImagePixelRep(ZELMathPoint2Df(0, 0), image, 1, 0, 0, 0);
    EXPECT_EQ(image->GetRefCount(), 2u);
    auto* other = new ZELPixelImage(1, 1, ZELPixelImageRGB);
    rep->SetImage(other);
    EXPECT_EQ(image->GetRefCount(), 1u);
    image->Release();
    other->Release();
    EXPECT_EQ(rep->GetImage(), other); // still alive through the representation
    rep->Destroy();
}

TEST_F(Reps, ViewerDestroyedWithLiveRepresentations)
{
    ZEL2DViewer* v = MakeViewer(8, 8);
    auto* root = new ZEL2DBagRep;
    auto* survivor = Square(0, 0, 1, 1);
    v->AddRep(root);
    v->AddRep(survivor);
    v->GetOverlayViewpoint()->AddRep(survivor);
    auto* indicator = new ZEL2DIndicator(nullptr, "fgIndicator", v->GetMain2DViewpoint(), 1, 1);
    v->SetIndicator(indicator, 1);

    ZELEventSubscriber listener;
    int destroyed = 0;
    int listedDuringCallback = -1;
    listener.AddCallback(v, ZELViewer::VIEWER_DESTROYED(),
                         [&](ZELCallbackEvent, void* publisher, ZELNotification*, void*, ZELCallback) {
                             ++destroyed;
                             EXPECT_EQ(publisher, static_cast<void*>(static_cast<ZELViewer*>(v)));
                             listedDuringCallback = v->GetMain2DViewpoint()->GetRepCount();
                             // A subscriber ends what it owns, as a list ends its root.
                             root->Destroy();
                             listener.RemoveCallbacksOn(v->GetSupport(), nullptr);
                         });
    _viewers.clear();
    delete v;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(listedDuringCallback, 2);
    // What is left is only forgotten: it can still be used and ended.
    EXPECT_EQ(survivor->GetViewpointCount(), 0);
    EXPECT_EQ(indicator->GetViewpoint(), nullptr);
    EXPECT_EQ(indicator->GetInstalledViewer(), nullptr);
    survivor->Destroy();
    indicator->Destroy();
}
