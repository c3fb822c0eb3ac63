#pragma once
// Base of the 2D graphic primitives.
//
// Ownership: a primitive is made with new and given to one custom representation
// (ZEL2DCustomRep), which owns it from then on and deletes it when it is removed
// (RemoveGP) or when the representation is destroyed. A primitive that no
// representation took is ended with Destroy(). The destructor is not public, so
// a primitive cannot be deleted twice or made on the stack.
#include "ZELViewer2D_export.h"
#include "ZEL2DBoundingBox.h"
#include "ZEL2DPickContext.h"
#include "ZELGraphicAttributeSet.h"

class ZEL2DCustomRep;
class ZEL2DRenderContext;

class ZELVIEWER2D_EXPORT ZEL2DGP
{
public:
    ZEL2DGP(const ZEL2DGP&) = delete;
    ZEL2DGP& operator=(const ZEL2DGP&) = delete;

    // Ends the primitive; if a representation holds it, it is removed from it first.
    void Destroy();
    ZEL2DCustomRep* GetOwner() const { return _owner; }

    // The primitive's extent in the model units of its representation (points given in
    // pixels count as their anchor point). False, and `box` unchanged, when empty.
    virtual bool GetBounds(ZEL2DBoundingBox& box) const = 0;
    // True when the pick point touches the primitive (see ZEL2DRep for the pick rules).
    virtual bool Hit(const ZEL2DPickContext& pick) const = 0;
    virtual void Render(ZEL2DRenderContext& context, const ZELGraphicAttributeSet& attributes) const = 0;

protected:
    ZEL2DGP() = default;
    virtual ~ZEL2DGP() = default;

private:
    friend class ZEL2DCustomRep;
    ZEL2DCustomRep* _owner = nullptr;
};
