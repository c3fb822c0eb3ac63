#pragma once
// Entry points of the knowledge services.
//
// The literals environment (the named types and parameter kinds) is set up once by
// InitializeLiteralsEnvironment; the volatile factory exists only after it, so a caller
// that skips the set-up gets null and goes without parameters.
#include "ZELKnowledge_export.h"
#include "ZELTypes.h"

class ZELICkeVolatileFactory;

class ZELKNOWLEDGE_EXPORT ZELCkeGlobalFunctions
{
public:
    // S_OK the first time, S_FALSE when it was done already.
    static HRESULT InitializeLiteralsEnvironment();
    // The platform's factory (never released by the caller), or null before the set-up.
    static ZELICkeVolatileFactory* GetVolatileFactory();
    // Undoes the set-up, for tests.
    static void ResetLiteralsEnvironment();
};
