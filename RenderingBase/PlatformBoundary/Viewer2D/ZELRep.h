#pragma once
// Base of the graphic representations.
//
// Ownership: a representation belongs to whoever made it, who ends it with Destroy();
// the destructor is not public. A representation can be shown by any number of
// viewpoints (their display lists only point at it) and belong to at most one bag, which
// owns it while it holds it (a bag's Destroy destroys its children). Destroy takes the
// representation out of every display list and out of its bag first, so a destroyed
// representation is never drawn or picked again, and pick paths that hold it read null.
//
// The controller id is an opaque value kept for the representation's controller (the
// graphic controls set it to null).
#include "ZELViewer2D_export.h"
#include <memory>

class ZELVIEWER2D_EXPORT ZELRep
{
public:
    ZELRep(const ZELRep&) = delete;
    ZELRep& operator=(const ZELRep&) = delete;

    void SetControllerId(void* id) { _controllerId = id; }
    void* GetControllerId() const { return _controllerId; }

    // Ends this representation (see above).
    void Destroy();

    // Reads false once the representation is destroyed (pick paths hold it weakly).
    const std::shared_ptr<bool>& GetAliveToken() const { return _alive; }

protected:
    ZELRep();
    virtual ~ZELRep();

private:
    void* _controllerId = nullptr;
    std::shared_ptr<bool> _alive;
};
