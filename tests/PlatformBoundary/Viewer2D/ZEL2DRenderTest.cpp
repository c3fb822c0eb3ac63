// Pixels drawn by the renderer: exact coverage of outlines and areas, orientation,
// order of the display lists, matrices, shading, images, colours and blending.
#include "Viewer2DTestSupport.h"

#include "ZEL2DBagRep.h"
#include "ZEL2DBoundingBox.h"
#include "ZEL2DCustomRep.h"
#include "ZEL2DGeometricTextGP.h"
#include "ZEL2DAnnotationTextGP.h"
#include "ZEL2DImagePixelRep.h"
#include "ZEL2DLineGP.h"
#include "ZEL2DPolygonGP.h"
#include "ZEL2DQuadStripGP.h"
#include "ZEL2DRectangleGP.h"
#include "ZEL2DViewpoint.h"
#include "ZEL3x3Matrix.h"
#include "ZELPixelImage.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <cstddef>
#include <vector>

#include <malloc.h>

namespace {
const QRgb White = Rgb(255, 255, 255);
const QRgb Red = Rgb(255, 0, 0);
const QRgb Blue = Rgb(0, 0, 255);
const QRgb Green = Rgb(0, 255, 0);
const QRgb Face = Rgb(212, 208, 200);
const QRgb Highlight = Rgb(255, 255, 255);
const QRgb Shadow = Rgb(128, 128, 128);

ZELGraphicAttributeSet Opaque(QRgb c, int thickness = 1)
{
    return ZELGraphicAttributeSet(qRed(c), qGreen(c), qBlue(c), 255, thickness);
}

ZEL2DCustomRep* FilledRect(float x0, float y0, float x1, float y1, QRgb c, int kind = 1)
{
    return new ZEL2DCustomRep(new ZEL2DRectangleGP(x0, y0, x1, y1, kind), Opaque(c));
}
} // namespace

using Render = ViewerTest;

TEST_F(Render, BevelOutlinesOfARaisedButton)
{
    const int W = 24, H = 24;
    ZEL2DViewer* v = MakeViewer(W, H);
    v->SetBackgroundColor(212 / 255.0f, 208 / 255.0f, 200 / 255.0f, 1);
    const float lit[] = {1, 1, 0, 0, 0, H - 1, W - 1, H - 1, W - 2, H - 2, 1, H - 2};
    const float shaded[] = {2, 1, 1, 0, W - 1, 0, W - 1, H - 2, W - 2, H - 3, W - 2, 1};
    auto* bevel = new ZEL2DCustomRep;
    bevel->AddGP(new ZEL2DPolygonGP(lit, 6, 0), ZELGraphicAttributeSet(0, 1));
    bevel->AddGP(new ZEL2DPolygonGP(shaded, 6, 0), ZELGraphicAttributeSet(1, 1));
    v->AddRep(bevel);
    const QImage img = v->RenderToImage();
    for (int i = 2; i <= 21; ++i) {
        EXPECT_EQ(ModelPixel(img, 0, i), Highlight) << "left, y " << i;
        EXPECT_EQ(ModelPixel(img, 1, i), Highlight) << "left, y " << i;
        EXPECT_EQ(ModelPixel(img, i, 23), Highlight) << "top, x " << i;
        EXPECT_EQ(ModelPixel(img, i, 22), Highlight) << "top, x " << i;
        EXPECT_EQ(ModelPixel(img, i, 0), Shadow) << "bottom, x " << i;
        EXPECT_EQ(ModelPixel(img, i, 1), Shadow) << "bottom, x " << i;
        EXPECT_EQ(ModelPixel(img, 23, i), Shadow) << "right, y " << i;
        EXPECT_EQ(ModelPixel(img, 22, i), Shadow) << "right, y " << i;
        for (int j = 2; j <= 21; ++j)
            ASSERT_EQ(ModelPixel(img, i, j), Face) << i << "," << j << "\n" << Ascii(img, Face);
    }
    // Sunken: the same outlines with the colour-map entries swapped.
    v->GetZELColormap()->SetColor(0, 128, 128, 128);
    v->GetZELColormap()->SetColor(1, 255, 255, 255);
    const QImage sunken = v->RenderToImage();
    EXPECT_EQ(ModelPixel(sunken, 0, 10), Shadow);
    EXPECT_EQ(ModelPixel(sunken, 23, 10), Highlight);
    bevel->Destroy();
}

TEST_F(Render, AreasCoverTheirCornerPixelsAndOutlinesOnlyTheirEdges)
{
    struct Row
    {
        const char* name;
        ZEL2DGP* (*make)();
        InkBox expected;
    };
    const Row rows[] = {
        {"filled polygon body", [] () -> ZEL2DGP* {
             const float body[] = {-3, 0, -3, 9, 3, 9, 3, 0}; // H = 10, drawn at x + 10
             return new ZEL2DPolygonGP(body, 4, 1);
         }, {7, 13, 0, 9, 70}},
        {"filled rectangle kind 1", [] () -> ZEL2DGP* { return new ZEL2DRectangleGP(-8, 2, -5, 4, 1); },
         {2, 5, 2, 4, 12}},
        {"filled rectangle kind 2", [] () -> ZEL2DGP* { return new ZEL2DRectangleGP(-5, 4, -8, 2, 2); },
         {2, 5, 2, 4, 12}},
        {"rectangle outline", [] () -> ZEL2DGP* { return new ZEL2DRectangleGP(-8, 2, -5, 5, 0); },
         {2, 5, 2, 5, 12}},
        {"filled triangle", [] () -> ZEL2DGP* {
             const float tri[] = {-10, 0, 0, 0, -5, 5};
             return new ZEL2DPolygonGP(tri, 3, 1);
         }, {0, 10, 0, 5, -1}},
        {"line with both end points", [] () -> ZEL2DGP* {
             const float line[] = {-10, 3, -5, 3};
             return new ZEL2DLineGP(line, 2, 1, 0);
         }, {0, 5, 3, 3, 6}},
    };
    ZEL2DViewer* v = MakeViewer(24, 12);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Drawn through a bag moved by 10 units, as the controls move their cursors.
        auto* bag = new ZEL2DBagRep;
        bag->AddChild(new ZEL2DCustomRep(row.make(), Opaque(Red)));
        bag->SetMatrix(ZEL3x3Matrix(ZELMathVector2Df(10, 0)));
        v->AddRep(bag);
        const QImage img = v->RenderToImage();
        InkBox ink = FindInk(img, Red);
        if (row.expected.count < 0)
            ink.count = -1;
        EXPECT_EQ(ink, row.expected) << Ascii(img, Red);
        bag->Destroy();
    }
}

TEST_F(Render, FilledTriangleHoldsItsOutline)
{
    ZEL2DViewer* v = MakeViewer(20, 12);
    const float tri[] = {2, 1, 15, 3, 7, 10};
    auto* outline = new ZEL2DCustomRep(new ZEL2DPolygonGP(tri, 3, 0), Opaque(Red));
    v->AddRep(outline);
    const QImage edges = v->RenderToImage();
    v->RemoveRep(outline);
    auto* filled = new ZEL2DCustomRep(new ZEL2DPolygonGP(tri, 3, 1), Opaque(Red));
    v->AddRep(filled);
    const QImage area = v->RenderToImage();
    int edgePixels = 0, inside = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) {
            if (ModelPixel(edges, x, y) == Red) {
                ++edgePixels;
                EXPECT_EQ(ModelPixel(area, x, y), Red) << x << "," << y << "\n" << Ascii(area, Red);
            }
            inside += ModelPixel(area, x, y) == Red;
        }
    EXPECT_GT(inside, edgePixels);
    // Nothing beyond the outline's box.
    const InkBox box = FindInk(area, Red), edgeBox = FindInk(edges, Red);
    EXPECT_EQ(box.xmin, edgeBox.xmin);
    EXPECT_EQ(box.xmax, edgeBox.xmax);
    EXPECT_EQ(box.ymin, edgeBox.ymin);
    EXPECT_EQ(box.ymax, edgeBox.ymax);
    outline->Destroy();
    filled->Destroy();
}

TEST_F(Render, ModelYRunsUpwards)
{
    ZEL2DViewer* v = MakeViewer(8, 6);
    auto* dot = FilledRect(0, 0, 0, 0, Red);
    auto* top = FilledRect(7, 5, 7, 5, Blue);
    v->AddRep(dot);
    v->AddRep(top);
    const QImage img = v->RenderToImage();
    EXPECT_EQ(img.pixel(0, 5) | 0xff000000u, Red) << "model origin is the bottom-left pixel";
    EXPECT_EQ(img.pixel(7, 0) | 0xff000000u, Blue) << "model (7, 5) is the top-right pixel";
    EXPECT_EQ(FindInk(img, Red).count, 1);
    dot->Destroy();
    top->Destroy();
}

TEST_F(Render, DisplayListOrderAndOverlayOnTop)
{
    ZEL2DViewer* v = MakeViewer(10, 10);
    auto* red = FilledRect(0, 0, 5, 5, Red);
    auto* blue = FilledRect(3, 3, 8, 8, Blue);
    auto* overlay = FilledRect(4, 4, 4, 4, Green);
    v->GetOverlayViewpoint()->AddRep(overlay); // added first, drawn last
    v->AddRep(red);
    v->AddRep(blue);
    QImage img = v->RenderToImage();
    EXPECT_EQ(ModelPixel(img, 3, 3), Blue);
    EXPECT_EQ(ModelPixel(img, 4, 4), Green);

    v->RemoveRep(red);
    v->AddRep(red); // now last: drawn over blue
    img = v->RenderToImage();
    EXPECT_EQ(ModelPixel(img, 3, 3), Red);
    EXPECT_EQ(ModelPixel(img, 4, 4), Green);

    // The overlay stays in pixels when the main viewpoint moves.
    v->ReframeOn(100, 109, 100, 109);
    img = v->RenderToImage();
    EXPECT_EQ(FindInk(img, Red).count, 0);
    EXPECT_EQ(ModelPixel(img, 4, 4), Green);
    for (ZEL2DRep* r : {static_cast<ZEL2DRep*>(red), static_cast<ZEL2DRep*>(blue), static_cast<ZEL2DRep*>(overlay)})
        r->Destroy();
}

TEST_F(Render, BagMatricesTranslateAndCompose)
{
    ZEL2DViewer* v = MakeViewer(16, 10);
    auto* outer = new ZEL2DBagRep;
    auto* inner = new ZEL2DBagRep;
    outer->AddChild(FilledRect(0, 0, 1, 0, Red));
    outer->AddChild(inner);
    inner->AddChild(FilledRect(0, 1, 0, 1, Blue));
    v->AddRep(outer);
    EXPECT_EQ(FindInk(v->RenderToImage(), Red), (InkBox{0, 1, 0, 0, 2}));

    EXPECT_EQ(outer->SetMatrix(ZEL3x3Matrix(ZELMathVector2Df(5, 3))), S_OK);
    EXPECT_EQ(inner->SetMatrix(ZEL3x3Matrix(ZELMathVector2Df(2, 1))), S_OK);
    const QImage img = v->RenderToImage();
    EXPECT_EQ(FindInk(img, Red), (InkBox{5, 6, 3, 3, 2}));
    EXPECT_EQ(FindInk(img, Blue), (InkBox{7, 7, 5, 5, 1}));

    // Matrices that cannot place a child are refused and change nothing.
    EXPECT_EQ(outer->SetMatrix(ZEL3x3Matrix(0, 0, 1, 0, 0, 1, 0, 0, 1)), E_INVALIDARG);
    EXPECT_EQ(outer->SetMatrix(ZEL3x3Matrix(1, 0, NAN, 0, 1, 0, 0, 0, 1)), E_INVALIDARG);
    EXPECT_EQ(outer->SetMatrix(ZEL3x3Matrix(1, 0, 0, 0, 1, 0, 1, 0, 1)), E_INVALIDARG);
    EXPECT_EQ(outer->GetMatrix(), ZEL3x3Matrix(ZELMathVector2Df(5, 3)));
    outer->Destroy();
}

TEST_F(Render, ChildBagsOutsideThePaintedAreaAreSkippedOnlyWhenWhollyOutside)
{
    ZEL2DViewer* v = MakeViewer(16, 10);
    auto* root = new ZEL2DBagRep;
    // Across the left edge, far beyond it, and beyond it but within the margin with a
    // thick outline that reaches in: the first and the last are seen.
    auto* across = new ZEL2DBagRep;
    across->AddChild(FilledRect(-500, 2, 3, 4, Red));
    auto* far = new ZEL2DBagRep;
    far->AddChild(FilledRect(-900, 2, -600, 4, Blue));
    auto* near = new ZEL2DBagRep;
    near->AddChild(new ZEL2DCustomRep(new ZEL2DRectangleGP(17, 6, 19, 8, 0), Opaque(Green, 9)));
    root->AddChild(across);
    root->AddChild(far);
    root->AddChild(near);
    v->AddRep(root);
    const QImage img = v->RenderToImage();
    EXPECT_EQ(FindInk(img, Red), (InkBox{0, 3, 2, 4, 12}));
    EXPECT_GT(FindInk(img, Green).count, 0);
    root->Destroy();
}

TEST_F(Render, ADeclaredDrawExtentDecidesWhetherAChildBagIsDrawn)
{
    ZEL2DViewer* v = MakeViewer(16, 10);
    auto* root = new ZEL2DBagRep;
    // On screen, but declared far off: skipped. Off screen by its matrix, declared where its
    // drawing is: skipped. A cleared (empty or not finite) extent measures the children again.
    auto* claimsFar = new ZEL2DBagRep;
    claimsFar->AddChild(FilledRect(2, 2, 5, 4, Red));
    claimsFar->SetDrawExtent(ZEL2DBoundingBox(-900, -600, 2, 4));
    auto* moved = new ZEL2DBagRep;
    moved->AddChild(FilledRect(2, 6, 5, 8, Blue));
    moved->SetDrawExtent(ZEL2DBoundingBox(2, 5, 6, 8));
    moved->SetMatrix(ZEL3x3Matrix(ZELMathVector2Df(-800.0f, 0.0f)));
    auto* cleared = new ZEL2DBagRep;
    cleared->AddChild(FilledRect(8, 2, 11, 4, Green));
    cleared->SetDrawExtent(ZEL2DBoundingBox(-900, -600, 2, 4));
    cleared->SetDrawExtent(ZEL2DBoundingBox(std::nan(""), 0, 0, 0));
    for (ZEL2DBagRep* bag : {claimsFar, moved, cleared})
        root->AddChild(bag);
    v->AddRep(root);
    ZEL2DBoundingBox box;
    EXPECT_TRUE(moved->GetDrawExtent(box));
    EXPECT_EQ(box.GetXMin(), -798.0);
    EXPECT_FALSE(cleared->GetDrawExtent(box));
    const QImage img = v->RenderToImage();
    EXPECT_EQ(FindInk(img, Red).count, 0);
    EXPECT_EQ(FindInk(img, Blue).count, 0);
    EXPECT_EQ(FindInk(img, Green), (InkBox{8, 11, 2, 4, 12}));
    root->Destroy();
}

TEST_F(Render, QuadStripShadesFromVertexToVertex)
{
    ZEL2DViewer* v = MakeViewer(16, 8);
    // Two rungs: red at x = 2, blue at x = 12, from y = 1 to y = 5.
    const float xy[] = {2, 1, 2, 5, 12, 1, 12, 5};
    const float colors[] = {1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1};
    auto* strip = new ZEL2DCustomRep(new ZEL2DQuadStripGP(xy, 4, colors, 0), ZELGraphicAttributeSet());
    v->AddRep(strip);
    const QImage img = v->RenderToImage();
    EXPECT_EQ(ModelPixel(img, 2, 3), Red);
    EXPECT_EQ(ModelPixel(img, 12, 3), Blue);
    const QColor mid = QColor::fromRgb(ModelPixel(img, 7, 3));
    EXPECT_NEAR(mid.red(), 128, 1);
    EXPECT_NEAR(mid.blue(), 128, 1);
    // Monotonic from red to blue along the strip.
    for (int x = 3; x <= 12; ++x)
        EXPECT_GE(qBlue(ModelPixel(img, x, 3)), qBlue(ModelPixel(img, x - 1, 3))) << x;
    // Covers its edges, like every area: 11 columns by 5 rows.
    int covered = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            covered += ModelPixel(img, x, y) != White;
    EXPECT_EQ(covered, 55);
    EXPECT_EQ(ModelPixel(img, 1, 3), White);
    EXPECT_EQ(ModelPixel(img, 13, 3), White);
    strip->Destroy();
}

// A strip whose far rung lies billions of pixels away (a ramp zoomed in on its first shades)
// still covers the viewer, in the colour of its near rung there; one with a corner that is
// not a number draws nothing of that quad.
TEST_F(Render, QuadStripReachingFarBeyondTheViewerCoversIt)
{
    ZEL2DViewer* v = MakeViewer(16, 8);
    const float colors[] = {1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1};
    for (float far : {3e9f, 1e30f}) {
        // Slanted, so that it is drawn as triangles.
        const float xy[] = {0, 0, 0, 7, far, 0, far, 9};
        auto* strip = new ZEL2DCustomRep(new ZEL2DQuadStripGP(xy, 4, colors, 0), ZELGraphicAttributeSet());
        v->AddRep(strip);
        const QImage img = v->RenderToImage();
        EXPECT_EQ(ModelPixel(img, 0, 0), Red) << far;
        EXPECT_EQ(ModelPixel(img, 15, 6), Red) << far;
        strip->Destroy();
    }
    const float broken[] = {0, 0, 0, 7, std::nanf(""), 0, 15, 7};
    auto* strip = new ZEL2DCustomRep(new ZEL2DQuadStripGP(broken, 4, colors, 0), ZELGraphicAttributeSet());
    v->AddRep(strip);
    EXPECT_EQ(FindInk(v->RenderToImage(), White, true).count, 0);
    strip->Destroy();
}

TEST_F(Render, UprightStripFilledByColumnsMatchesItsTriangles)
{
    // A ramp of quads narrower than a pixel, drawn twice: with one colour per rung (filled
    // column by column) and with the lower vertices a hair off (drawn as triangles).
    constexpr int Rungs = 41;
    float xy[Rungs * 4], exact[Rungs * 6], nudged[Rungs * 6];
    for (int i = 0; i < Rungs; ++i) {
        const float x = 1.0f + i * 0.37f, t = i / float(Rungs - 1);
        const float c[3] = {t, 1.0f - t, 0.5f * t};
        const float q[4] = {x, 1.0f, x, 6.0f};
        std::copy(q, q + 4, xy + i * 4);
        for (int k = 0; k < 3; ++k) {
            exact[i * 6 + k] = exact[i * 6 + 3 + k] = nudged[i * 6 + 3 + k] = c[k];
            nudged[i * 6 + k] = std::max(0.0f, c[k] - 1e-7f);
        }
    }
    QImage images[2];
    const float* colors[2] = {exact, nudged};
    for (int k = 0; k < 2; ++k) {
        ZEL2DViewer* v = MakeViewer(18, 8);
        auto* strip = new ZEL2DCustomRep(new ZEL2DQuadStripGP(xy, Rungs * 2, colors[k], 0), ZELGraphicAttributeSet());
        v->AddRep(strip);
        images[k] = v->RenderToImage();
        strip->Destroy();
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 18; ++x) {
            const QRgb a = ModelPixel(images[0], x, y), b = ModelPixel(images[1], x, y);
            EXPECT_NEAR(qRed(a), qRed(b), 1) << x << "," << y;
            EXPECT_NEAR(qGreen(a), qGreen(b), 1) << x << "," << y;
            EXPECT_NEAR(qBlue(a), qBlue(b), 1) << x << "," << y;
            EXPECT_EQ(a == White, b == White) << x << "," << y;
        }
}

TEST_F(Render, TranslucentStripBlendsOncePerPixelAcrossSharedEdges)
{
    ZEL2DViewer* v = MakeViewer(12, 4);
    const float xy[] = {0, 0, 0, 3, 4, 0, 4, 3, 8, 0, 8, 3, 11, 0, 11, 3};
    auto* strip = new ZEL2DCustomRep(new ZEL2DQuadStripGP(xy, 8, nullptr, 0), ZELGraphicAttributeSet(0, 0, 0, 128));
    v->AddRep(strip);
    const QImage img = v->RenderToImage();
    const QRgb expected = ModelPixel(img, 2, 1);
    EXPECT_NEAR(qRed(expected), 127, 1);
    for (int x : {0, 4, 8, 11}) // the rungs shared by two quads, and the ends
        EXPECT_EQ(ModelPixel(img, x, 1), expected) << x;
    strip->Destroy();
}

TEST_F(Render, ImageLandsPixelForPixelAtItsOrigin)
{
    ZEL2DViewer* v = MakeViewer(12, 10);
    // 3 x 2 pixels, row 0 (the bottom) first.
    unsigned char pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    auto* image = new ZELPixelImage(3, 2, ZELPixelImageRGB, pixels, 0);
    auto* rep = new ZEL2DImagePixelRep(ZELMathPoint2Df(4, 5), image, 0, 0, 0, 0);
    image->Release(); // the representation keeps its own reference
    v->AddRep(rep);
    QImage img = v->RenderToImage();
    EXPECT_EQ(ModelPixel(img, 4, 5), Red);
    EXPECT_EQ(ModelPixel(img, 5, 5), Green);
    EXPECT_EQ(ModelPixel(img, 6, 5), Blue);
    EXPECT_EQ(ModelPixel(img, 4, 6), Rgb(10, 20, 30));
    EXPECT_EQ(ModelPixel(img, 6, 6), Rgb(70, 80, 90));
    for (auto [x, y] : {std::pair{3, 5}, {7, 5}, {4, 4}, {4, 7}})
        EXPECT_EQ(ModelPixel(img, x, y), White) << x << "," << y;

    // Changed pixels are read again.
    image->GetPixelsToModify()[0] = 0;
    EXPECT_EQ(ModelPixel(v->RenderToImage(), 4, 5), Rgb(0, 0, 0));

    // Scaled form: each pixel covers its pixel size in model units.
    auto* big = new ZELPixelImage(3, 2, ZELPixelImageRGB, pixels, 0);
    big->SetXPixelSize(2.0f);
    big->SetYPixelSize(2.0f);
    auto* scaled = new ZEL2DImagePixelRep(ZELMathPoint2Df(0, 0), big, 1, 0, 0, 0);
    big->Release();
    v->RemoveRep(rep);
    v->AddRep(scaled);
    img = v->RenderToImage();
    EXPECT_EQ(FindInk(img, Green), (InkBox{2, 3, 0, 1, 4}));
    EXPECT_EQ(FindInk(img, Rgb(70, 80, 90)), (InkBox{4, 5, 2, 3, 4}));
    EXPECT_EQ(ModelPixel(img, 6, 0), White);
    rep->Destroy();
    scaled->Destroy();
}

TEST_F(Render, ColourMapEntriesAreReadAtEachDrawing)
{
    ZEL2DViewer* v = MakeViewer(6, 6);
    auto* rep = new ZEL2DCustomRep(new ZEL2DRectangleGP(0, 0, 2, 2, 1), ZELGraphicAttributeSet(7, 1));
    auto* text = new ZEL2DCustomRep(new ZEL2DRectangleGP(3, 3, 5, 5, 1)); // the default set: entry 253
    v->AddRep(rep);
    v->AddRep(text);
    ZELColorMap* map = v->GetZELColormap();
    EXPECT_EQ(map->SetColor(7, 10, 20, 30), S_OK);
    QImage img = v->RenderToImage();
    EXPECT_EQ(ModelPixel(img, 1, 1), Rgb(10, 20, 30));
    EXPECT_EQ(ModelPixel(img, 4, 4), Rgb(0, 0, 0));
    map->SetColor(7, 300, -5, 128); // clamped
    EXPECT_EQ(ModelPixel(v->RenderToImage(), 1, 1), Rgb(255, 0, 128));

    EXPECT_EQ(map->SetColor(256, 1, 2, 3), E_INVALIDARG);
    EXPECT_EQ(map->SetColor(-1, 1, 2, 3), E_INVALIDARG);
    int r, g, b;
    EXPECT_EQ(map->GetColor(249, r, g, b), S_OK);
    EXPECT_TRUE(r > 200 && g < 50 && b < 50) << "the mark entry stands out on the face colour";
    EXPECT_EQ(map->GetColor(253, r, g, b), S_OK);
    EXPECT_EQ(Rgb(r, g, b), Rgb(0, 0, 0));
    // An attribute set naming no entry falls back to the default entry.
    EXPECT_EQ(ZELGraphicAttributeSet(400).GetColorIndex(), 253);
    rep->Destroy();
    text->Destroy();
}

TEST_F(Render, BackgroundColourRoundTripAndClamping)
{
    ZEL2DViewer* v = MakeViewer(4, 4);
    v->SetBackgroundColor(0.2f, 0.4f, 0.6f, 1);
    float r, g, b;
    v->GetBackgroundColor(r, g, b);
    EXPECT_EQ(r, 0.2f);
    EXPECT_EQ(g, 0.4f);
    EXPECT_EQ(b, 0.6f);
    EXPECT_EQ(ModelPixel(v->RenderToImage(), 2, 2), QColor::fromRgbF(0.2f, 0.4f, 0.6f).rgb());

    // A caller giving 0 … 255 gets white, not garbage; a NaN reads as 0.
    v->SetBackgroundColor(255.0f, NAN, -1.0f, 1);
    float* none = nullptr;
    v->GetBackgroundColor(&r, none, &b);
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(b, 0.0f);
    v->GetBackgroundColor(r, g, b);
    EXPECT_EQ(g, 0.0f);

    v->SetBackgroundColor(0.5f, 0.5f, 0.5f, 1);
    v->SetGraduatedBackground(1);
    const QImage img = v->RenderToImage();
    EXPECT_GT(qRed(ModelPixel(img, 0, 3)), qRed(ModelPixel(img, 0, 0))) << "lighter at the top";
    v->SetGraduatedBackground(0);
    EXPECT_EQ(qRed(ModelPixel(v->RenderToImage(), 0, 0)), qRed(ModelPixel(v->RenderToImage(), 0, 3)));
}

TEST_F(Render, TranslucentVeilBlendsSourceOverEvenOnItsEdges)
{
    ZEL2DViewer* v = MakeViewer(10, 6);
    v->SetBackgroundColor(212 / 255.0f, 208 / 255.0f, 200 / 255.0f, 1);
    auto* veil = new ZEL2DCustomRep(new ZEL2DRectangleGP(0, 0, 10, 6, 2), ZELGraphicAttributeSet(128, 128, 128, 128));
    v->GetOverlayViewpoint()->AddRep(veil);
    const QImage img = v->RenderToImage();
    const double a = 128.0 / 255.0;
    const QRgb expected = Rgb(int(std::lround(128 * a + 212 * (1 - a))), int(std::lround(128 * a + 208 * (1 - a))),
                              int(std::lround(128 * a + 200 * (1 - a))));
    for (auto [x, y] : {std::pair{0, 0}, {9, 5}, {0, 5}, {4, 2}}) {
        const QRgb p = ModelPixel(img, x, y);
        EXPECT_NEAR(qRed(p), qRed(expected), 1) << x << "," << y;
        EXPECT_NEAR(qGreen(p), qGreen(expected), 1) << x << "," << y;
        EXPECT_NEAR(qBlue(p), qBlue(expected), 1) << x << "," << y;
        EXPECT_EQ(p, ModelPixel(img, 4, 2)) << "blended once at " << x << "," << y;
    }
    veil->Destroy();

    // A translucent polygon that is not a rectangle: its outline and its inside meet
    // without a darker seam.
    v->SetBackgroundColor(1, 1, 1, 1);
    const float shape[] = {1, 0, 8, 0, 8, 5, 4, 5, 1, 2};
    auto* polygon = new ZEL2DCustomRep(new ZEL2DPolygonGP(shape, 5, 1), ZELGraphicAttributeSet(0, 0, 0, 128));
    v->AddRep(polygon);
    const QImage shaded = v->RenderToImage();
    const QRgb inside = ModelPixel(shaded, 5, 2);
    EXPECT_NEAR(qRed(inside), 127, 1);
    for (auto [x, y] : {std::pair{1, 0}, {8, 0}, {8, 5}, {4, 5}, {1, 2}, {5, 0}, {8, 3}})
        EXPECT_EQ(ModelPixel(shaded, x, y), inside) << x << "," << y;
    EXPECT_EQ(ModelPixel(shaded, 0, 0), White);
    EXPECT_EQ(ModelPixel(shaded, 9, 5), White);
    polygon->Destroy();

    // One that reaches billions of pixels beyond the viewer (an opaque one is drawn there)
    // shades what lies under it, at any ratio.
    const float far[] = {0, 0, 3e9f, 0, 3e9f, 3e9f};
    auto* wide = new ZEL2DCustomRep(new ZEL2DPolygonGP(far, 3, 1), ZELGraphicAttributeSet(0, 0, 0, 128));
    v->AddRep(wide);
    EXPECT_NEAR(qRed(ModelPixel(v->RenderToImage(), 5, 2)), 127, 1);
    QImage dense;
    v->RenderToImage(dense, 2.0);
    EXPECT_NEAR(qRed(dense.pixel(11, 7)), 127, 1);
    wide->Destroy();
}

TEST_F(Render, AKeptImageIsDrawnAgainInPlace)
{
    ZEL2DViewer* v = MakeViewer(10, 6);
    auto* square = new ZEL2DCustomRep(new ZEL2DRectangleGP(2, 1, 5, 4, 2), ZELGraphicAttributeSet(200, 20, 20, 255));
    v->AddRep(square);
    QImage kept;
    v->RenderToImage(kept);
    EXPECT_EQ(kept, v->RenderToImage());
    const uchar* pixels = kept.constBits();
    // Another drawing over the same pixels, and a translucent background that shows what
    // lies under it: each time what a new image shows.
    square->Destroy();
    v->RenderToImage(kept);
    EXPECT_EQ(kept.constBits(), pixels);
    EXPECT_EQ(kept, v->RenderToImage());
    v->SetBackgroundColor(0, 0, 1, 0.5f);
    v->RenderToImage(kept);
    EXPECT_EQ(kept, v->RenderToImage());
    // An image of another size or format is made anew.
    QImage other(3, 3, QImage::Format_RGB32);
    v->RenderToImage(other);
    EXPECT_EQ(other, v->RenderToImage());
}

TEST_F(Render, ThickLinesAreThatManyPixelsWide)
{
    ZEL2DViewer* v = MakeViewer(12, 12);
    const float vertical[] = {5, 2, 5, 9};
    auto* rep = new ZEL2DCustomRep(new ZEL2DLineGP(vertical, 2, 1, 0), Opaque(Red, 2));
    v->AddRep(rep);
    const InkBox ink = FindInk(v->RenderToImage(), Red);
    EXPECT_EQ(ink.xmax - ink.xmin + 1, 2) << ink;
    EXPECT_LE(std::abs(ink.xmin - 5), 1) << ink;
    // Both end points, and at most one pixel more for the pen's square end.
    EXPECT_LE(ink.ymin, 2) << ink;
    EXPECT_GE(ink.ymax, 9) << ink;
    EXPECT_LE(ink.ymax - ink.ymin + 1, 9) << ink;
    rep->Destroy();
}

TEST_F(Render, TextsSitOnTheirAnchor)
{
    ZEL2DViewer* v = MakeViewer(60, 40);
    v->SetBackgroundColor(1, 1, 1, 1);
    // Top centre at (30, 30): the ink lies below row 30, centred on column 30.
    auto* label = new ZEL2DCustomRep(new ZEL2DAnnotationTextGP(ZELMathPoint2Df(30, 30), "HIH", 7, 15.0f, 0),
                                     Opaque(Red));
    v->AddRep(label);
    InkBox ink = FindInk(v->RenderToImage(), White, true);
    ASSERT_GT(ink.count, 0);
    EXPECT_LE(ink.ymax, 30);
    EXPECT_GE(ink.ymax, 30 - 5);
    EXPECT_LE(std::abs((ink.xmin + ink.xmax) - 60), 2) << ink;
    label->Destroy();

    // Bottom centre at (30, 3), 13 high: nothing below row 3.
    auto* caption = new ZEL2DCustomRep(
        new ZEL2DGeometricTextGP(ZELMathPoint2Df(30, 3), "OK", 13.0f, 1, 4, 0, nullptr, 0, 0.0f, -10000.0f, 1.0f,
                                 0.0f, 0, 0),
        Opaque(Blue));
    v->AddRep(caption);
    ink = FindInk(v->RenderToImage(), White, true);
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.ymin, 3);
    EXPECT_LE(ink.ymax, 3 + 14);
    EXPECT_LE(std::abs((ink.xmin + ink.xmax) - 60), 2) << ink;
    caption->Destroy();
}

TEST_F(Render, DrawCountsRepaintRequestsOnly)
{
    ZEL2DViewer* v = MakeViewer(4, 4);
    const unsigned long start = v->GetDrawCount();
    v->RenderToImage();
    v->SetBackgroundColor(0, 0, 0, 1);
    v->ReframeOn(0, 10, 0, 10);
    EXPECT_EQ(v->GetDrawCount(), start);
    v->Draw();
    v->Draw();
    EXPECT_EQ(v->GetDrawCount(), start + 2);
}

// A viewer larger than a screen (in a scroll area, say) shows the part it is asked for, and
// painting it holds no picture of all its pixels: at 6000 x 4000 that would be 96 MB, kept.
TEST_F(Render, AViewerLargerThanAScreenPaintsWhatIsShownWithoutAPictureOfItAll)
{
    ZEL2DViewer* v = MakeViewer(6000, 4000);
    auto* rep = new ZEL2DCustomRep(new ZEL2DRectangleGP(2, 3990, 12, 3996, ZEL2DRectangleGP::Outline), Opaque(Red));
    v->AddRep(rep);
    const auto held = [] {
        const struct mallinfo2 m = mallinfo2();
        return m.arena + m.hblkhd;
    };
    const std::size_t before = held();
    const QImage corner = v->GetView()->grab(QRect(0, 0, 20, 12)).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(corner.size(), QSize(20, 12));
    // Model row 3996 is widget row 3; the outline's corners are its own pixels.
    EXPECT_EQ(corner.pixel(2, 3) | 0xff000000u, Red | 0xff000000u);
    EXPECT_EQ(corner.pixel(12, 9) | 0xff000000u, Red | 0xff000000u);
    EXPECT_EQ(corner.pixel(7, 6) | 0xff000000u, Rgb(255, 255, 255) | 0xff000000u);
    // (Under the address sanitizer the C library's books show nothing either way.)
    EXPECT_LT(held() - std::min(held(), before), std::size_t(16) << 20);
    rep->Destroy();
}

// A device of a ratio the pictures are not drawn at (below 1, beyond 8: odd scale factors)
// shows the picture of ratio 1 with its focus ring where it is at ratio 1, scaled as Qt
// scales any picture, not a ring drawn for the device's ratio over the picture of ratio 1.
TEST_F(Render, OnADeviceOfAnOddRatioTheScreenPictureIsThatOfRatioOne)
{
    ZEL2DViewer* v = MakeViewer(12, 10);
    auto* rep = new ZEL2DCustomRep(new ZEL2DRectangleGP(2, 2, 8, 6, ZEL2DRectangleGP::Filled), Opaque(Red));
    v->AddRep(rep);
    QWidget* view = ShowFocused(v);
    ASSERT_TRUE(view->hasFocus());
    const QImage unit = view->grab().toImage();
    for (double ratio : {0.5, 10.0}) {
        SCOPED_TRACE(ratio);
        const QSize device(int(12 * ratio), int(10 * ratio));
        QImage shown(device, QImage::Format_ARGB32_Premultiplied), expected(device, QImage::Format_ARGB32_Premultiplied);
        for (QImage* image : {&shown, &expected}) {
            image->fill(Qt::transparent);
            image->setDevicePixelRatio(ratio);
        }
        view->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        {
            QPainter scaled(&expected);
            scaled.drawImage(QPointF(0, 0), unit);
        }
        EXPECT_EQ(shown, expected);
    }
    rep->Destroy();
}

TEST_F(Render, TheScreenShowsThePictureAndTheFocusRingAPainterDraws)
{
    // Two viewers of different sizes painted in turn on the pictures they share: bevels
    // drawn again and again (written from memory after their second drawing), an outline
    // cut by the top edge, a translucent veil.
    ZEL2DViewer* wide = MakeViewer(30, 12);
    ZEL2DViewer* small = MakeViewer(9, 7);
    std::vector<ZEL2DRep*> reps;
    for (ZEL2DViewer* v : {wide, small}) {
        const float bevel[] = {0, 0, 0, 5, 6, 5, 5, 4, 1, 4, 1, 1};
        reps.push_back(new ZEL2DCustomRep(new ZEL2DPolygonGP(bevel, 6, 0), Opaque(Shadow)));
        reps.push_back(new ZEL2DCustomRep(new ZEL2DRectangleGP(2, 3, 7, 20, ZEL2DRectangleGP::Outline), Opaque(Red)));
        reps.push_back(new ZEL2DCustomRep(new ZEL2DRectangleGP(3, 0, 5, 2, ZEL2DRectangleGP::Filled),
                                          ZELGraphicAttributeSet(0, 0, 255, 128)));
        for (std::size_t i = reps.size() - 3; i < reps.size(); ++i)
            v->AddRep(reps[i]);
    }
    const auto shown = [](ZEL2DViewer* v) { return v->GetView()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(shown(wide), wide->RenderToImage().convertToFormat(QImage::Format_RGB32)) << round;
        EXPECT_EQ(shown(small), small->RenderToImage().convertToFormat(QImage::Format_RGB32)) << round;
    }

    // Focused, the ring a dotted pen draws over the picture, painted or from memory.
    QWidget* view = ShowFocused(small);
    ASSERT_TRUE(view->hasFocus());
    QImage expected = small->RenderToImage().convertToFormat(QImage::Format_RGB32);
    {
        QPainter ring(&expected);
        ring.setPen(QPen(view->palette().color(QPalette::Highlight), 0, Qt::DotLine));
        ring.drawRect(QRectF(0.5, 0.5, expected.width() - 1.0, expected.height() - 1.0));
    }
    EXPECT_EQ(shown(small), expected);
    EXPECT_EQ(shown(small), expected);
    QPalette translucent = view->palette();
    translucent.setColor(QPalette::Highlight, QColor(0, 128, 0, 100));
    view->setPalette(translucent);
    expected = small->RenderToImage().convertToFormat(QImage::Format_RGB32);
    {
        QPainter ring(&expected);
        ring.setPen(QPen(QColor(0, 128, 0, 100), 0, Qt::DotLine));
        ring.drawRect(QRectF(0.5, 0.5, expected.width() - 1.0, expected.height() - 1.0));
    }
    EXPECT_EQ(shown(small), expected);
    for (ZEL2DRep* rep : reps)
        rep->Destroy();
}
