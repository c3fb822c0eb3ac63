#pragma once
// Pens and brushes kept by a viewer between drawings. Qt allocates the data of every pen
// and brush it is given as a new object; a control that redraws on each mouse move draws
// with a handful of colours, so keeping one object per colour spares those allocations.
// The cache forgets everything when it holds MaxEntries of a kind and a new one comes;
// what it returns is meant to be handed to the painter at once (which copies it).
#include <QBrush>
#include <QColor>
#include <QPen>

#include <vector>

class ZEL2DPaintCache
{
public:
    static constexpr size_t MaxEntries = 64;

    // A cosmetic pen `width` device pixels wide (0 and 1: Qt's one-pixel line).
    const QPen& CosmeticPen(const QColor& color, int width, Qt::PenStyle style = Qt::SolidLine);
    const QBrush& SolidBrush(const QColor& color);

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
    std::vector<PenEntry> _pens;
    std::vector<BrushEntry> _brushes;
};
