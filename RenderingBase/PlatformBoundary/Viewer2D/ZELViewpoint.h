#pragma once
// A viewpoint: how a viewer looks at its scene. VIEWPOINT_MODIFIED() is dispatched on
// its callback manager, with the viewpoint as publisher and no notification, each time
// what it shows changes place or scale (a reframe, a pan, a zoom), after the change and
// inside the call that made it.
#include "ZELViewer2D_export.h"
#include "ZELEventSubscriber.h"

class ZELVIEWER2D_EXPORT ZELViewpoint : public ZELEventSubscriber
{
public:
    static const char* VIEWPOINT_MODIFIED() { return "VIEWPOINT_MODIFIED"; }

protected:
    ZELViewpoint() = default;
    ~ZELViewpoint() override = default;

    void AnnounceModified();
};
