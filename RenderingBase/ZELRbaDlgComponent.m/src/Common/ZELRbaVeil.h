#pragma once
// The translucent grey veil, RGBA (128, 128, 128, 128), that covers a drawn control's
// viewer while the control does not take input: shown exactly while the control or one of
// its parents is disabled, whichever call disabled it (the control's own SetSensitivity,
// the toolkit's ZELDialog::SetSensitivity, a parent's). The control calls Follow from its
// SetSensitivity and from UserInputChanged, which the toolkit calls on every object below
// a changed one. The mouse needs nothing more: the viewer takes no gesture while it does
// not accept input, and drops the one it holds.
//
// Where the veil lies and what becomes of it once lifted differ between controls: the
// slider and the wheel put it in the viewer's overlay and destroy it when lifted; the
// button puts it last in the main display list (KeepOnTop after each addition keeps it
// there) and keeps it for the next time.
class ZEL2DCustomRep;
class ZEL2DViewer;
class ZELDialog;

class ZELRbaVeil
{
public:
    enum class Layer
    {
        Overlay, // the viewer's overlay viewpoint, over everything
        Main,    // the end of the main display list
    };
    enum class Lifted
    {
        Destroyed, // built again at the next disabling
        Kept,      // built once, kept until the control dies
    };

    ZELRbaVeil(ZEL2DViewer* viewer, Layer layer, Lifted lifted);
    // Destroys the veil, which takes it out of the viewer's lists: call it while the viewer lives.
    ~ZELRbaVeil();
    ZELRbaVeil(const ZELRbaVeil&) = delete;
    ZELRbaVeil& operator=(const ZELRbaVeil&) = delete;

    // Shown while `control` is not effectively sensitive, lifted otherwise; the viewer is
    // redrawn when that changes.
    void Follow(const ZELDialog& control);
    bool IsShown() const;
    // The veil's representation while it exists (shown, or kept), else null.
    ZEL2DCustomRep* GetRep() const { return _rep; }
    // Main layer: a shown veil is taken out and added again, so that it stays last.
    void KeepOnTop();

private:
    void Show();
    void Lift();

    ZEL2DViewer* _viewer;
    Layer _layer;
    Lifted _lifted;
    ZEL2DCustomRep* _rep = nullptr;
};
