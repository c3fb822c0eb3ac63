/*
 * Walks from the type itself up its base chain until null.
 */
#include "ZELICkeType.h"

bool ZELICkeType::IsAKindOf(const ZELString& name) const
{
    for (const ZELICkeType* t = this; t; t = t->_base)
        if (t->_name == name)
            return true;
    return false;
}
