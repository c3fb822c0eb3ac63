#pragma once
// What a representation and its primitives draw with: the painter, the viewer's colour
// map and the current model-to-device transform.
//
// Pixel rules of the renderer (aliased, one device pixel per model unit at scale 1):
// - The device transform D maps a model point onto the top-left corner of the device
//   pixel that shows it; after ReframeOn(0, gw - 1, 0, gh - 1), D(x, y) = (x, gh - 1 - y),
//   so the model point (x, y) is pixel column x, row gh - 1 - y, y upwards.
// - Lines and outlines use a cosmetic pen (its width in device pixels, whatever the
//   scale) through D; the outline of a polygon with integer corners lights exactly the
//   pixels of its edges.
// - A solid segment of n > 1 pixels that runs along an axis of the device is the
//   rectangle its square-ended pen covers: n pixels across, half the pen beyond each end
//   point, and the pixels whose centres lie in that rectangle (left and top edges
//   included, right and bottom excluded). So a 2-pixel vertical line at device column x
//   lights columns x - 1 and x. It is filled directly, without the stroker, which costs
//   many times more for wide pens (a thumb wheel draws some sixty of them per turn).
// - Painting into an image without a clip, opaque wide segments are written into its
//   pixels directly, and so are opaque one-pixel outlines that the viewer keeps drawing
//   unchanged (a control's bevel): the painter lit them once and the viewer remembers
//   which pixels (ZEL2DPaintCache). The pixels are always the painter's.
// - Areas (filled polygons and rectangles, quad strips) cover the pixels of their
//   outline and everything inside: a filled rectangle from (x0, y0) to (x1, y1) covers
//   x1 - x0 + 1 columns and y1 - y0 + 1 rows. A polygon is its outline (drawn as above)
//   and the pixels whose model points lie inside it; a rectangle is D(rectangle) grown
//   by one pixel to the right and downwards, sampled at pixel centres.
// - Images put image pixel (i, j) (row j counted from the bottom) on the model square
//   from origin + (i, j) x pixel size to origin + (i + 1, j + 1) x pixel size, whose
//   lower-left corner is the model point of that pixel: at scale 1 and pixel size 1,
//   pixel (i, j) of an image at (ox, oy) lands on the model pixel (ox + i, oy + j).
// - Translucent colours blend source-over.
//
// High-density screens. At a pixel ratio r (device pixels per pixel of the rules above,
// the "unit" pixels that model coordinates and the controls' geometry speak of) the
// picture is drawn at device resolution: unit pixel k covers the device pixels from
// DeviceEdge(k) to DeviceEdge(k + 1) (floor(r k + 0.5), so neighbours share their edge and
// nothing cracks at r = 1.5). What the rules above decide pixel by pixel (filled
// rectangles, wide axis segments, one-pixel outlines along the axes with steps of one
// pixel at their corners: a control's bevels)
// lights exactly the blocks of the unit pixels it lights at ratio 1, so at a whole ratio
// the picture of integral geometry is the ratio-1 picture scaled. The rest is drawn at
// device resolution: text at r times its pixel size, slanted lines with a pen r times as
// wide, centred where the ratio-1 line lies, polygon insides and colour gradients sampled
// per device pixel, images into the blocks of their unit rectangle (pixel for pixel at a
// whole ratio, smoothly otherwise). GetTransform is the model-to-device transform (the
// unit one scaled by r); GetUnitTransform the one of the rules above.
#include "ZELViewer2D_export.h"
#include "ZELGraphicAttributeSet.h"
#include "ZELMathPoint2D.h"

#include <QColor>
#include <QSize>
#include <QTransform>

class QBrush;
class QPainter;
class QPen;
class QImage;
class QPolygonF;
class ZEL2DPaintCache;
class ZELColorMap;

class ZELVIEWER2D_EXPORT ZEL2DRenderContext
{
public:
    // `scratch` is a transparent ARGB32 (premultiplied) image of the device size, kept by
    // the viewer between drawings, on which quad strips and translucent areas are
    // composed; it is transparent again when each primitive is done with it. `paints`
    // holds the viewer's pens and brushes (null: made for each use).
    ZEL2DRenderContext(QPainter& painter, const ZELColorMap& colors, QImage* scratch,
                       ZEL2DPaintCache* paints = nullptr);
    // What the viewers draw with: one scratch image and one paint cache that all of them
    // share, since drawings happen one at a time on the user-interface thread, so that no
    // control keeps buffers of its own. The scratch is made when a primitive first needs
    // it, at least `device` large, and kept at the largest size asked for.
    ZEL2DRenderContext(QPainter& painter, const ZELColorMap& colors, const QSize& device);

    QPainter& Painter() { return _painter; }
    // The model-to-device transform: the unit transform scaled by the pixel ratio.
    const QTransform& GetTransform() const { return _transform; }
    // Model to unit pixels (the pixel rules above); what SetTransform was given.
    const QTransform& GetUnitTransform() const { return _unit; }
    void SetTransform(const QTransform& unitTransform);
    // Device pixels per model unit (the root of the transform's determinant).
    double GetScale() const { return _scale; }

    // Device pixels per unit pixel: 1 unless set; a ratio that is not a finite number
    // from 1 to 8 is taken as 1. `unitSize` is the picture's size in unit pixels (empty:
    // the painter's device divided by the ratio). Set it before the first SetTransform.
    void SetPixelRatio(double ratio, const QSize& unitSize = QSize());
    double GetPixelRatio() const { return _ratio; }
    // The device pixel edge of the unit pixel edge `unit` (see above), held far beyond any
    // device so that it converts to int.
    int DeviceEdge(double unit) const;
    // The device pixels of the unit pixels whose left and top edges are `area`'s and whose
    // right and bottom edges are its right and bottom (unit coordinates, whole or not).
    QRect DeviceRect(const QRectF& area) const;
    // Where a pen of `thickness` unit pixels is put on the device so that it covers the
    // blocks of the pixels it covers at ratio 1: Qt's aliased pen of odd width lights the
    // pixels right of and below the line, one of even width lies centred on it. At ratio 1
    // no offset (Qt's own rule); at other ratios the wide pen's edges then fall on the
    // edges of device pixels, where Qt's rule for pixels on an edge cannot move them.
    QTransform PenOffset(int thickness) const;
    QImage* GetScratch() const;

    QColor Resolve(const ZELGraphicAttributeSet& attributes) const;
    // Sets a cosmetic pen of `thickness` unit pixels (times the pixel ratio on the device),
    // or a solid brush, on the painter.
    void UsePen(const QColor& color, int thickness, int penStyle = 1);
    void UseBrush(const QColor& color);

    // Outline of `points` (model units) through the transform, closed or not, with the
    // set's colour and thickness. `penStyle` is a Qt::PenStyle.
    void Stroke(const QPolygonF& points, bool closed, const ZELGraphicAttributeSet& attributes, int penStyle = 1);
    // The area of an axis-aligned model rectangle, corners included.
    void FillModelRect(double x0, double y0, double x1, double y1, const QColor& color);
    // The area of a model polygon: the pixels of its one-pixel outline and those inside.
    // A translucent colour is composed on the scratch image first, so that the pixels
    // that both the outline and the inside reach are blended once.
    void FillPolygon(const QPolygonF& points, const QColor& color);

private:
    // The axis-aligned wide segment of the pixel rules above; false when the segment is
    // not one (the stroker draws it then).
    bool FillAxisSegment(const QPolygonF& points, bool closed, const ZELGraphicAttributeSet& attributes,
                         int penStyle);
    // A one-pixel opaque outline that the viewer has seen before, its pixels written into
    // the image as the painter lit them (see ZEL2DPaintCache::OutlinePixels); false when
    // the painter must draw it.
    bool ReplayOutline(const QPolygonF& points, bool closed, const ZELGraphicAttributeSet& attributes,
                       int penStyle);
    // The image the painter paints into when `color` may be written into its pixels
    // directly with the same result (see DirectTarget's conditions); null otherwise.
    QImage* DirectTarget(const QColor& color) const;
    // `area` (device pixels) filled with `color` straight into the image; false when the
    // painter must do it.
    bool FillDirect(const QRect& area, const QColor& color);
    // True when every segment of the outline runs along a device axis or steps at most one
    // pixel each way (the corners of a bevel).
    bool IsUpright(const QPolygonF& points, bool closed) const;
    // An outline at a pixel ratio other than 1 (see above), on `painter` (the context's own,
    // or a scratch one when `direct` is false).
    void StrokeAtRatio(QPainter& painter, bool direct, const QPolygonF& points, bool closed, const QColor& color,
                       int thickness, int penStyle);

    QPainter& _painter;
    const ZELColorMap& _colors;
    mutable QImage* _scratch;
    ZEL2DPaintCache* _paints;
    // DirectTarget's image, found when a primitive first asks (see DirectTarget).
    mutable QImage* _directImage = nullptr;
    mutable bool _directKnown = false;
    // The device size of the shared scratch; empty for a context given its own.
    QSize _sharedScratch;
    QTransform _transform;
    QTransform _unit;
    double _scale = 1.0;
    double _ratio = 1.0;
    QSize _unitSize;
};
