#pragma once
// Makes volatile knowledge parameters (see ZELICkeParm). The factory belongs to the
// platform: ZELCkeGlobalFunctions::GetVolatileFactory gives it, and it is never released.
#include "ZELKnowledge_export.h"
#include "ZELICkeParm.h"

class ZELKNOWLEDGE_EXPORT ZELICkeVolatileFactory
{
public:
    // A new string parameter (one reference for the caller); null for an empty name.
    ZELICkeParm* CreateString(const ZELString& name, const ZELUnicodeString& value) const;
};
