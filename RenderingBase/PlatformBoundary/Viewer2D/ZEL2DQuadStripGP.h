#pragma once
// A strip of quadrilaterals with one colour per vertex, shaded smoothly between them.
//
// Vertices come in pairs across the strip: (v0, v1), (v2, v3), ... and each quad is
// v(2k), v(2k+1), v(2k+2), v(2k+3), drawn as the triangles (v0, v1, v2) and (v2, v1, v3)
// with the colours interpolated linearly over each triangle, so a pixel on a vertex has
// exactly that vertex's colour. Quads cover their edge pixels like every filled area (see
// ZEL2DRenderContext); a quad of no area draws nothing, and where quads share an edge
// the later one's colour is kept, so translucent strips are blended once per pixel.
//
// Colours: `colorFormat` 0 gives three floats per vertex (red, green, blue, 0 … 1), 1
// gives four (with alpha). The attribute set's alpha (255 for colour-map entries) is
// multiplied in; with null colours every vertex has the attribute set's colour.
// A count below 4 draws nothing; an odd count drops the last vertex.
#include "ZELViewer2D_export.h"
#include "ZEL2DGP.h"
#include "ZELMathPoint2Df.h"

#include <QPointF>

#include <vector>

class ZELVIEWER2D_EXPORT ZEL2DQuadStripGP : public ZEL2DGP
{
public:
    static constexpr int RGB = 0;
    static constexpr int RGBA = 1;

    // `xy` holds 2 x count floats; `colors` 3 or 4 x count floats, or null.
    ZEL2DQuadStripGP(const float* xy, int count, const float* colors, int colorFormat);
    ZEL2DQuadStripGP(const ZELMathPoint2Df* points, int count, const float* colors, int colorFormat);

    int GetVertexCount() const { return static_cast<int>(_points.size()); }

    bool GetBounds(ZEL2DBoundingBox& box) const override;
    bool Hit(const ZEL2DPickContext& pick) const override;
    void Render(ZEL2DRenderContext& context, const ZELGraphicAttributeSet& attributes) const override;

protected:
    ~ZEL2DQuadStripGP() override = default;

private:
    struct Color
    {
        float r, g, b, a;
    };
    void SetColors(const float* colors, int count, int colorFormat);

    std::vector<QPointF> _points;
    std::vector<Color> _colors; // empty: the attribute set's colour
    // Device positions of the last drawing, kept to spare an allocation per drawing.
    mutable std::vector<QPointF> _device;
};
