/*
 * Makes a separate parameter at each call, even for a repeated name.
 */
#include "ZELICkeVolatileFactory.h"

ZELICkeParm* ZELICkeVolatileFactory::CreateString(const ZELString& name, const ZELUnicodeString& value) const
{
    if (name.IsEmpty())
        return nullptr;
    return new ZELICkeParm(name, value);
}
