#pragma once
// Pens, brushes and learnt outlines kept between drawings. Qt allocates the
// data of every pen and brush it is given as a new object; a control that redraws on each
// mouse move draws with a handful of colours, so keeping one object per colour spares
// those allocations.
// The cache forgets everything when it holds MaxEntries of a kind and a new one comes;
// what it returns is meant to be handed to the painter at once (which copies it).
#include "ZELViewer2D_export.h"
#include <QBrush>
#include <QColor>
#include <QPen>
#include <QPoint>
#include <QPolygonF>
#include <QSize>
#include <QTransform>

#include <vector>

class ZELVIEWER2D_EXPORT ZEL2DPaintCache
{
public:
    static constexpr size_t MaxEntries = 64;

    // The one cache of the viewers' drawings (see ZEL2DRenderContext).
    static ZEL2DPaintCache& Shared();

    // A cosmetic pen `width` device pixels wide (0 and 1: Qt's one-pixel line).
    const QPen& CosmeticPen(const QColor& color, int width, Qt::PenStyle style = Qt::SolidLine);
    const QBrush& SolidBrush(const QColor& color);

    // The device pixels that the painter lights for the one-pixel outline through model
    // `points` (closed or not) seen through `transform` on a device of `deviceSize`, less
    // `offset`, or null. An outline is learnt the second time it is asked for, by stroking
    // it once into a small mask: a control that redraws the same bevel on every mouse move
    // then costs no stroking, while outlines drawn once cost no more than a lookup. Moved
    // by whole device pixels an outline lights the same pixels moved, so one entry serves
    // every whole-pixel translation of a transform (a cursor dragged along its track):
    // `offset` is the whole-pixel part of the translation it is drawn at. Only outlines
    // that lie inside the device where they are drawn are replayed, so that no clipping
    // can make the mask differ from the device. A primitive that hands its own point list
    // each time is found without its points being read while the list is unchanged.
    const std::vector<QPoint>* OutlinePixels(const QPolygonF& points, const QTransform& transform, bool closed,
                                             const QSize& deviceSize, QPoint& offset);
    // The same pixels as runs along the device's rows, for writing them: a bevel is
    // mostly long straight edges.
    struct Run
    {
        int y, x, length;
    };
    // `atOnce`: learnt at the first sight (an outline drawn at a pixel ratio, which the
    // painter cannot draw block by block itself).
    const std::vector<Run>* OutlineRuns(const QPolygonF& points, const QTransform& transform, bool closed,
                                        const QSize& deviceSize, QPoint& offset, bool atOnce = false);

    static constexpr size_t MaxOutlines = 32;

private:
    struct PenEntry
    {
        QRgb rgba;
        int width;
        Qt::PenStyle style;
        QPen pen;
    };
    struct BrushEntry
    {
        QRgb rgba;
        QBrush brush;
    };
    struct OutlineEntry
    {
        QPolygonF points;
        QTransform transform; // without the whole pixels of its translation
        bool closed;
        QSize device;
        enum class State { Seen, Learnt, Unlearnable } state;
        size_t hash;
        QRectF box;   // of the outline through `transform`
        QRect places; // the whole-pixel offsets it is replayed at
        std::vector<QPoint> pixels;
        std::vector<Run> runs;
    };
    static void Learn(OutlineEntry& entry);
    // The learnt entry of the outline (learning it on its second sight) and the whole-pixel
    // translation to draw it at, or null where it cannot be replayed there.
    const OutlineEntry* Find(const QPolygonF& points, const QTransform& transform, bool closed,
                             const QSize& deviceSize, QPoint& offset, bool atOnce = false);

    std::vector<PenEntry> _pens;
    std::vector<BrushEntry> _brushes;
    std::vector<OutlineEntry> _outlines;
};
