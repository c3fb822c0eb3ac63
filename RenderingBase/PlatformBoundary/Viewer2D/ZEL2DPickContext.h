#pragma once
// A pick in progress: the point in the model units of the representation being asked,
// the tolerance in those units, and the device pixels per unit there (for primitives
// whose size is given in pixels).
#include "ZELViewer2D_export.h"
#include "ZELMathPoint2D.h"

struct ZELVIEWER2D_EXPORT ZEL2DPickContext
{
    ZELMathPoint2D point;
    double tolerance = 0.0;
    double scale = 1.0;
};
