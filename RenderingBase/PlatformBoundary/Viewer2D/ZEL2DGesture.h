#pragma once
// One step of a mouse gesture, as the viewer's dispatcher hands it to an indicator or a
// manipulator.
#include "ZELViewer2D_export.h"
#include "ZELMathPoint2D.h"

class ZEL2DViewer;
class ZELRepPath;

struct ZELVIEWER2D_EXPORT ZEL2DGesture
{
    ZEL2DViewer* viewer = nullptr;
    // The pointer in device pixels (origin at the top-left corner, y downwards).
    ZELMathPoint2D device;
    // The pointer in the model units of the viewer's main viewpoint.
    ZELMathPoint2D point;
    // What lay under the pointer when the gesture began (never null; may be empty).
    const ZELRepPath* path = nullptr;
};
