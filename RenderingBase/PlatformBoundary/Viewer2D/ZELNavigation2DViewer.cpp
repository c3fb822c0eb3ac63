/*
 * Gives the 2D viewer a background indicator that it owns from construction to destruction, and
 * fits the view to the scene on request.
 */
#include "ZELNavigation2DViewer.h"
#include "ZEL2DBoundingBox.h"
#include "ZEL2DIndicator.h"
#include "ZEL2DViewpoint.h"

ZELNavigation2DViewer::ZELNavigation2DViewer(ZELDialog* parent, const ZELString& name, ZELUInt64 style, int width,
                                             int height, int flags)
    : ZEL2DViewer(parent, name, style, width, height, flags)
{
    _background = new ZEL2DIndicator(this, "backgroundIndicator", GetMain2DViewpoint(), 1, 1);
    SetIndicator(_background, BackgroundIndicator);
}

ZELNavigation2DViewer::~ZELNavigation2DViewer()
{
    // Announced here, while the background indicator still exists; the base destructor's own call
    // then finds the flag set and does nothing.
    AnnounceDestruction();
    DropGesture();
    if (_background) {
        _background->SetFather(nullptr);
        _background->Destroy();
        _background = nullptr;
    }
}

ZELIndicator* ZELNavigation2DViewer::GetDefaultBackgroundIndicator() const
{
    return _background;
}

HRESULT ZELNavigation2DViewer::Reframe()
{
    ZEL2DBoundingBox box;
    HRESULT rc;
    if (GetMain2DViewpoint()->GetSceneBounds(box)) {
        rc = ReframeOn(box.GetXMin(), box.GetXMax(), box.GetYMin(), box.GetYMax());
    } else {
        int w = 1, h = 1;
        GetGraphicSize(w, h);
        // The last pixel's index is the upper bound: a 640 x 480 area gives 0 to 639 and 0 to 479.
        rc = ReframeOn(0, w - 1, 0, h - 1);
    }
    // A failed reframe returns before Draw, so it adds nothing to the draw count.
    if (FAILED(rc))
        return rc;
    Draw();
    return S_OK;
}
