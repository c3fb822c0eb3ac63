#include "ZELGetImagePathName.h"

#include "ZELResourceLocator.h"

ZELString ZELGetImagePathName(const char* name)
{
    if (!name || !*name)
        return {};
    return ZELResourceLocator::FindResource(name);
}
