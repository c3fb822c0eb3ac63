/*
 * Ends a primitive, through its owner's list when it has one.
 */
#include "ZEL2DGP.h"
#include "ZEL2DCustomRep.h"

void ZEL2DGP::Destroy()
{
    if (_owner) {
        _owner->RemoveGP(this); // deletes this primitive
        return;
    }
    delete this;
}
