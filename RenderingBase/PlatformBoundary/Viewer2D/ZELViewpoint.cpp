/*
 * Dispatches on every call; whether anything changed is the caller's decision.
 */
#include "ZELViewpoint.h"
#include "ZELCallbackManager.h"

void ZELViewpoint::AnnounceModified()
{
    GetCallbackManager()->DispatchCallbacks(VIEWPOINT_MODIFIED(), nullptr, this);
}
