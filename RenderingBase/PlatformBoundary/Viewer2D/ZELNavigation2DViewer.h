#pragma once
// A 2D viewer that the user moves around in: the middle button drags the scene, the wheel
// zooms about the pointer (ZoomPerNotch per notch), and Reframe() shows the whole scene
// again. The left button's gestures go to the viewers' usual receivers; the navigable
// viewer has a background indicator of its own from the start, so presses on the scene
// reach it when nothing else takes them. That indicator is the viewer's (its father is
// the viewer, whose parents then see its notifications); it dies with the viewer.
#include "ZELViewer2D_export.h"
#include "ZEL2DViewer.h"

class ZEL2DIndicator;

class ZELVIEWER2D_EXPORT ZELNavigation2DViewer : public ZEL2DViewer
{
public:
    ZELNavigation2DViewer(ZELDialog* parent, const ZELString& name, ZELUInt64 style, int width, int height,
                          int flags = 0);
    ~ZELNavigation2DViewer() override;

    // The scene's extent (the main display list's), or, for a scene without extent, the
    // graphic area at one pixel per unit; then draws.
    HRESULT Reframe();
    ZELIndicator* GetDefaultBackgroundIndicator() const;

protected:
    bool IsNavigable() const override { return true; }

private:
    ZEL2DIndicator* _background = nullptr;
};
