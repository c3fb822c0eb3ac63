#include "ZELRbaDlgComponentVersion.h"

const char* ZELRbaDlgComponentVersion()
{
    return ZELRBADLGCOMPONENT_VERSION_STRING;
}
