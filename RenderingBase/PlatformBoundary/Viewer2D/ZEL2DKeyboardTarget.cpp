/*
 * Ties a control to the viewer whose keys it answers and passes the control's announcements on to
 * that viewer. The calls go through LiveViewer, so they do nothing once the viewer is gone.
 */
#include "ZEL2DKeyboardTarget.h"
#include "ZEL2DViewer.h"

#include <QWidget>

ZEL2DKeyboardTarget::~ZEL2DKeyboardTarget()
{
    ListenToKeysOf(nullptr);
}

ZEL2DViewer* ZEL2DKeyboardTarget::LiveViewer() const
{
    const std::shared_ptr<bool> alive = _viewerAlive.lock();
    return alive && *alive ? _viewer : nullptr;
}

void ZEL2DKeyboardTarget::ListenToKeysOf(ZEL2DViewer* viewer)
{
    // The previous viewer is released while _viewer still names it; otherwise it would keep a
    // pointer to this target, even after the target's destruction, which comes through here with
    // null.
    if (ZEL2DViewer* previous = LiveViewer(); previous && previous != viewer)
        previous->SetKeyboardTarget(nullptr);
    _viewer = viewer;
    _viewerAlive.reset();
    if (viewer) {
        _viewerAlive = viewer->GetAliveToken();
        viewer->SetKeyboardTarget(this);
    }
}

void ZEL2DKeyboardTarget::AnnounceValueChange() const
{
    if (ZEL2DViewer* viewer = LiveViewer())
        viewer->AnnounceAccessibleChange(false);
}

void ZEL2DKeyboardTarget::AnnounceValueChange(double value) const
{
    if (ZEL2DViewer* viewer = LiveViewer())
        viewer->AnnounceAccessibleValue(value);
}

void ZEL2DKeyboardTarget::FocusMarkChanged() const
{
    // Not a Draw: nothing of the picture changed, and RenderToImage never shows the mark.
    if (ZEL2DViewer* viewer = LiveViewer())
        if (QWidget* view = viewer->GetView())
            view->update();
}

void ZEL2DKeyboardTarget::AnnounceStateChange() const
{
    // True marks a change of state, where AnnounceValueChange passes false.
    if (ZEL2DViewer* viewer = LiveViewer())
        viewer->AnnounceAccessibleChange(true);
}
