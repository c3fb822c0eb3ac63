#pragma once
// The keyboard side of a drawn control. A control that answers keys derives from this
// class and listens on its viewer (ListenToKeysOf): the viewer's widget then takes focus
// by Tab and by click, shows a focus ring (on screen only: RenderToImage leaves it out),
// and every key press, from Qt or from a ZEL2DInputInjector, reaches KeyPress through
// ZEL2DViewer::DispatchKey. A control maps keys onto its own step, set and notify code, so
// a key press sends the notifications the same change by mouse sends.
//
// The same object describes the control to assistive technology (Describe), and the
// control announces its changes through AnnounceValueChange and AnnounceStateChange.
//
// The target and its viewer may go in either order: the target leaves its viewer when it
// is destroyed, and forgets a viewer that is gone.
#include "ZELViewer2D_export.h"
#include "ZEL2DAccessibleDescription.h"
#include "ZEL2DKeyEvent.h"

#include <QRect>

#include <memory>

class ZEL2DViewer;

class ZELVIEWER2D_EXPORT ZEL2DKeyboardTarget
{
public:
    ZEL2DKeyboardTarget() = default;
    virtual ~ZEL2DKeyboardTarget();
    ZEL2DKeyboardTarget(const ZEL2DKeyboardTarget&) = delete;
    ZEL2DKeyboardTarget& operator=(const ZEL2DKeyboardTarget&) = delete;

    // One key press; true when the control used it. It may destroy the control.
    virtual bool KeyPress(const ZEL2DKeyEvent& event) = 0;
    virtual ZEL2DAccessibleDescription Describe() const = 0;
    // True for the controls that a mouse wheel steps while they have the focus (one step
    // per notch, as the Up and Down keys).
    virtual bool StepsByWheel() const { return false; }
    // The part of the control that the keys act on (a colour ramp's cursor), in the
    // viewer's pixels (origin at the top left, rows downwards): while the widget has the
    // focus it draws a dotted ring on that rectangle's border too, on screen only. Empty
    // (the default): the control is one part.
    virtual QRect FocusMark() const { return QRect(); }

protected:
    // Listens to the keys of `viewer` (null: of none).
    void ListenToKeysOf(ZEL2DViewer* viewer);
    // Tells assistive technology that the value (the checked state) changed.
    void AnnounceValueChange() const;
    // The same with the value that Describe() gives, for a control that announces on
    // every step of a drag and need not describe itself whole each time.
    void AnnounceValueChange(double value) const;
    void AnnounceStateChange() const;
    // The focus mark moved without the picture changing: the widget paints again.
    void FocusMarkChanged() const;

private:
    friend class ZEL2DViewer;
    ZEL2DViewer* LiveViewer() const;

    ZEL2DViewer* _viewer = nullptr;
    std::weak_ptr<bool> _viewerAlive;
};
