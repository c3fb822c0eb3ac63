#pragma once
// The extent that a representation declares instead of the one computed from its
// primitives: it is what the viewer picks and what it frames (a text's box known to its
// maker, a hot area larger than the drawing). A representation keeps its own copy
// (ZEL2DRep::SetBoundingElement), so the caller's element may be a temporary.
#include "ZELViewer2D_export.h"
#include "ZELMathPoint2D.h"

#include <memory>

class ZEL2DBoundingBox;

class ZELVIEWER2D_EXPORT ZEL2DBoundingElement
{
public:
    virtual ~ZEL2DBoundingElement() = default;

    virtual std::unique_ptr<ZEL2DBoundingElement> Clone() const = 0;
    // True when `p` lies inside the element or at most `tolerance` away from it.
    virtual bool Contains(const ZELMathPoint2D& p, double tolerance) const = 0;
    // The smallest axis-aligned box that holds the element.
    virtual ZEL2DBoundingBox GetBox() const = 0;
};
