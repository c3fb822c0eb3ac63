/*
 * Casts an object to a parameter, adding a reference only on success.
 */
#include "ZELICkeParm.h"

ZELICkeParm* ZELICkeParm::QueryFrom(ZELBaseUnknown* object)
{
    auto* parm = dynamic_cast<ZELICkeParm*>(object);
    if (parm)
        parm->AddRef();
    return parm;
}
