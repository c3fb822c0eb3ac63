/*
 * Hands out one shared factory, gated by a flag that set-up raises and reset lowers.
 */
#include "ZELCkeGlobalFunctions.h"

#include "ZELICkeVolatileFactory.h"

namespace {

bool& LiteralsReady()
{
    static bool ready = false;
    return ready;
}

} // namespace

HRESULT ZELCkeGlobalFunctions::InitializeLiteralsEnvironment()
{
    if (LiteralsReady())
        return S_FALSE;
    LiteralsReady() = true;
    return S_OK;
}

ZELICkeVolatileFactory* ZELCkeGlobalFunctions::GetVolatileFactory()
{
    // A reset only hides this object: after the next set-up, callers get the same address again.
    static ZELICkeVolatileFactory factory;
    return LiteralsReady() ? &factory : nullptr;
}

void ZELCkeGlobalFunctions::ResetLiteralsEnvironment()
{
    LiteralsReady() = false;
}
