#pragma once
// The device outline of a filled area, kept by a primitive between drawings. It depends
// only on the linear part of the transform, so moving the area (a bag's translation)
// reuses it; a change of scale rebuilds it.
#include <QPainterPath>
#include <QTransform>

struct ZEL2DFillCache
{
    QPainterPath path;
    QTransform linear;
    bool valid = false;
};
