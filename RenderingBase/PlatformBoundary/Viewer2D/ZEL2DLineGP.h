#pragma once
// A polyline through `count` points, drawn with the attribute set's colour and thickness
// (a thickness of n pixels is n device pixels wide at any scale). Both end points are
// drawn: a line from (0, 0) to (5, 0) lights columns 0 to 5.
//
// Line types: 1 solid, 2 dashed, 3 dotted; any other value draws solid. closed: non-zero
// also joins the last point to the first. Fewer than one point gives an empty primitive.
//
// The points are kept as given, in single precision. A line of one or two points (a
// segment: what controls draw in dozens, a thumb wheel some sixty) keeps them in itself,
// so that it is one small allocation; longer lines keep a point list of their own.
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

    // Makes this the open segment from `from` to `to`, in place, without allocating (a
    // control that redraws by moving its lines calls it on every mouse move).
    void SetSegment(const ZELMathPoint2Df& from, const ZELMathPoint2Df& to)
    {
        if (_count > InlinePoints)
            DropPolyline();
        _xy[0] = from.x;
        _xy[1] = from.y;
        _xy[2] = to.x;
        _xy[3] = to.y;
        _count = 2;
        _closed = 0;
    }

    int GetPointCount() const { return static_cast<int>(_count); }
    ZELMathPoint2Df GetPoint(int index) const;
    int GetLineType() const { return _lineType; }
    bool IsClosed() const { return _closed != 0; }

    bool GetBounds(ZEL2DBoundingBox& box) const override;
    bool Hit(const ZEL2DPickContext& pick) const override;
    void Render(ZEL2DRenderContext& context, const ZELGraphicAttributeSet& attributes) const override;

protected:
    ~ZEL2DLineGP() override;

private:
    static constexpr unsigned InlinePoints = 2;

    // Takes `points` in: into the line itself when they fit, else as its point list.
    void Keep(QPolygonF points);
    void DropPolyline();
    // The points as the geometry functions read them (InlinePoints at most: `out` holds
    // that many); the point list's own for a longer line.
    const QPointF* Points(QPointF* out) const;

    // x0, y0, x1, y1 of a line of up to InlinePoints points; the point list of a longer one.
    union {
        float _xy[2 * InlinePoints];
        QPolygonF* _polyline;
    };
    unsigned _count : 31;
    unsigned _closed : 1;
    int _lineType;
};
