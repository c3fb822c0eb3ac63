#pragma once
// Base of the 2D representations: what a 2D viewpoint shows and picks.
//
// Picking. A pick asks the display list from its last (topmost) representation to its
// first; the first that is hit gives the pick path (ZELRepPath). Closed shapes (polygons
// and rectangles, filled or not, quad strips, images) are hit anywhere on their area,
// open ones (lines, arrows) within the tolerance of their strokes, texts on their box. A
// bag is hit where one of its children is (topmost child first), and the path then goes
// on into that child. A representation that declares a bounding element is hit where
// that element is instead of where its primitives are (a bag still tries its children
// first). The bounding element is given in the representation's own frame (for a bag,
// the frame of its children, moved by its matrix like them).
//
// Framing uses the same extents: GetBounds is the bounding element's box when there is
// one, the primitives' otherwise.
#include "ZELViewer2D_export.h"
#include "ZEL2DBoundingElement.h"
#include "ZEL2DPickContext.h"
#include "ZELRep.h"

#include <memory>
#include <vector>

class ZEL2DBagRep;
class ZEL2DBoundingBox;
class ZEL2DRenderContext;
class ZEL2DViewpoint;
class ZELRepPath;

class ZELVIEWER2D_EXPORT ZEL2DRep : public ZELRep
{
public:
    // The representation keeps a copy of `element`.
    void SetBoundingElement(const ZEL2DBoundingElement& element);
    void ClearBoundingElement();
    const ZEL2DBoundingElement* GetBoundingElement() const { return _bounding.get(); }

    // The extent in the frame of the representation's parent (a bag's matrix applied).
    // False when there is nothing to frame.
    bool GetBounds(ZEL2DBoundingBox& box) const;

    ZEL2DBagRep* GetParentBag() const { return _parent; }
    // True when this representation, or a bag that holds it, is in `viewpoint`'s list.
    bool IsDisplayedIn(const ZEL2DViewpoint* viewpoint) const;
    int GetViewpointCount() const { return static_cast<int>(_viewpoints.size()); }

    // Drawing and picking, for the viewer. The pick point is in the frame of the
    // representation's parent; a hit pushes this representation (and what lies below
    // it) onto `path` and returns true.
    virtual void Render(ZEL2DRenderContext& context) const = 0;
    bool Pick(const ZEL2DPickContext& pick, ZELRepPath& path) const;

protected:
    ZEL2DRep() = default;
    ~ZEL2DRep() override;

    // The extent of the content in the representation's own frame.
    virtual bool ComputeBounds(ZEL2DBoundingBox& box) const = 0;
    // The content's answer to a pick in the representation's own frame; this
    // representation is already on the path.
    virtual bool PickContent(const ZEL2DPickContext& pick, ZELRepPath& path) const = 0;
    // The bag's matrix for a bag; the identity otherwise.
    virtual bool MapToParent(ZEL2DBoundingBox& box) const;

private:
    friend class ZEL2DBagRep;
    friend class ZEL2DViewpoint;

    // A bag tells its child bags apart on every drawing: cheaper than a dynamic cast.
    virtual bool IsBag() const { return false; }

    ZEL2DBagRep* _parent = nullptr;
    std::vector<ZEL2DViewpoint*> _viewpoints;
    std::unique_ptr<ZEL2DBoundingElement> _bounding;
};
