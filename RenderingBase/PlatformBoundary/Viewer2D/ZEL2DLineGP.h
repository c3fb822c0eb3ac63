#pragma once
// A polyline through `count` points, drawn with the attribute set's colour and thickness
// (a thickness of n pixels is n device pixels wide at any scale). Both end points are
// drawn: a line from (0, 0) to (5, 0) lights columns 0 to 5.
//
// Line types: 1 solid, 2 dashed, 3 dotted; any other value draws solid. closed: non-zero
// also joins the last point to the first. Fewer than one point gives an empty primitive.
#include "ZELViewer2D_export.h"
#include "ZEL2DGP.h"
#include "ZELMathPoint2Df.h"

#include <QPolygonF>

class ZELVIEWER2D_EXPORT ZEL2DLineGP : public ZEL2DGP
{
public:
    static constexpr int Solid = 1;
    static constexpr int Dashed = 2;
    static constexpr int Dotted = 3;

    // `xy` holds 2 x count floats.
    ZEL2DLineGP(const float* xy, int count, int lineType = Solid, int closed = 0);
    ZEL2DLineGP(const ZELMathPoint2Df* points, int count, int lineType = Solid, int closed = 0);
    // The segment from `from` to `to`.
    ZEL2DLineGP(const ZELMathPoint2Df& from, const ZELMathPoint2Df& to, int lineType = Solid);

    // Makes this the segment from `from` to `to`, in place: a line that already is a
    // segment keeps its storage.
    void SetSegment(const ZELMathPoint2Df& from, const ZELMathPoint2Df& to);

    int GetPointCount() const { return static_cast<int>(_points.size()); }
    ZELMathPoint2Df GetPoint(int index) const;
    int GetLineType() const { return _lineType; }
    bool IsClosed() const { return _closed; }

    bool GetBounds(ZEL2DBoundingBox& box) const override;
    bool Hit(const ZEL2DPickContext& pick) const override;
    void Render(ZEL2DRenderContext& context, const ZELGraphicAttributeSet& attributes) const override;

protected:
    ~ZEL2DLineGP() override = default;

private:
    QPolygonF _points;
    int _lineType;
    bool _closed;
};
