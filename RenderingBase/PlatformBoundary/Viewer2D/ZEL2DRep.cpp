/*
 * Keeps a representation linked to the bag, viewpoints and manipulators that refer to it, and
 * answers for its extent and for picks. Subclasses supply the content through ComputeBounds and
 * PickContent; GetBounds and Pick wrap these with the bounding element and the path handling.
 */
#include "ZEL2DRep.h"
#include "ZEL2DBagRep.h"
#include "ZEL2DBoundingBox.h"
#include "ZEL2DManipulator.h"
#include "ZEL2DViewpoint.h"
#include "ZELRepPath.h"

#include <algorithm>

ZEL2DRep::~ZEL2DRep()
{
    // Leave every container: the bag (which then no longer owns it), the display lists
    // and the manipulators that drag it.
    if (_parent)
        _parent->RemoveChild(this);
    // Relies on RemoveRep taking the viewpoint out of _viewpoints; the loop ends only when that
    // list is empty.
    while (!_viewpoints.empty())
        _viewpoints.back()->RemoveRep(this);
    ZEL2DManipulator::ForgetRep(this);
}

void ZEL2DRep::SetBoundingElement(const ZEL2DBoundingElement& element)
{
    _bounding = element.Clone();
}

void ZEL2DRep::ClearBoundingElement()
{
    _bounding.reset();
}

bool ZEL2DRep::GetBounds(ZEL2DBoundingBox& box) const
{
    ZEL2DBoundingBox own;
    if (_bounding)
        own = _bounding->GetBox();
    else if (!ComputeBounds(own))
        return false;
    if (own.IsEmpty() || !MapToParent(own))
        return false;
    box = own;
    return true;
}

bool ZEL2DRep::MapToParent(ZEL2DBoundingBox&) const
{
    return true;
}

bool ZEL2DRep::IsDisplayedIn(const ZEL2DViewpoint* viewpoint) const
{
    if (!viewpoint)
        return false;
    for (const ZEL2DRep* r = this; r; r = r->_parent)
        if (std::find(r->_viewpoints.begin(), r->_viewpoints.end(), viewpoint) != r->_viewpoints.end())
            return true;
    return false;
}

bool ZEL2DRep::Pick(const ZEL2DPickContext& pick, ZELRepPath& path) const
{
    // Pushed before the content is asked, so that a bag's children land after it on the path.
    path.Push(this);
    if (PickContent(pick, path))
        return true;
    path.Pop();
    return false;
}
