#pragma once
// A button drawn by the library in a small 2D viewer rather than by the toolkit: a
// rectangle with a two-pixel bevel that looks raised (up) or sunken (down), an optional
// text label, and an optional background, either the viewer's colour or any 2D
// representation (a colour swatch, a picture).
//
// This class only draws and keeps the up/down look. The mouse reaches it through two
// protected virtual callbacks, BeginManipulateCB (press) and EndManipulateCB (release, and
// the second press of a double click), which do nothing here: ZELRbaPushButton and
// ZELRbaCheckButton give them their behaviour.
//
// Geometry. The viewer "buttonViewer" is exactly width x height pixels, one model unit per
// pixel, y upwards, origin at the lower-left pixel. The bevel lies on the two outermost
// pixel rings: raised, the left and top bands are lit (colour-map entry 0) and the bottom
// and right bands shaded (entry 1); sunken, the reverse. The label is a 13-pixel text
// centred horizontally, its baseline 3 pixels above the bottom edge.
//
// Display list, first drawn first: background, bevel, label. A bevel rebuilt by a change
// of look is appended, so it lies over the label until the next Update or
// SetBackgroundRep puts the list back in order; bevel and label do not overlap on the
// usual sizes. While the button is disabled a translucent grey veil, RGBA (128, 128, 128,
// 128), covers everything and stays last, whatever is added after it.
//
// Colours. The button face, shadow and highlight system colours are read once, when the
// library is loaded; every button's colour map holds 0 = highlight, 1 = shadow, 2 = face
// and its background starts as the face colour.
//
// Ownership. The button owns its indicator, bevel, label and veil, and its background
// representation when it was given with a non-zero ownership flag. The viewer is a child
// dialog object destroyed with the frame. A background representation that its owner
// destroys while it is installed is simply forgotten by the button.
//
// Keys: Space and Enter make a click (the press and the release callbacks in turn, as
// the mouse would). Assistive technology sees a push button or a check box (checked when
// down) named after the label, else the nearest title.
//
// Buttons are not copyable (their parts belong to exactly one control).
#include "ZELRbaDlgComponent_export.h"
#include "ZEL2DKeyboardTarget.h"
#include "ZELDlgFrame.h"
#include "ZELString.h"
#include "ZELTypes.h"
#include "ZELUnicodeString.h"

#include <memory>

class ZEL2DCustomRep;
class ZEL2DIndicator;
class ZEL2DRep;
class ZEL2DViewer;
class ZELCommand;
class ZELNotification;
class ZELRbaVeil;

// Style bit of the caller's style word: no bevel is ever drawn; the look (up or down)
// still changes and the derived buttons still report.
constexpr ZELUInt64 ZELRbaButtonFlatStyle = 0x200000;

// Looks of the bevel, which the push and check buttons use as their state.
constexpr unsigned long ZELRbaButtonDown = 0x40000; // sunken: pushed, checked
constexpr unsigned long ZELRbaButtonUp = 0x80000;   // raised: released, unchecked

class ZELRBADLGCOMPONENT_EXPORT ZELRbaButton : public ZELDlgFrame, private ZEL2DKeyboardTarget
{
public:
    // Parent dialog, name, width and height in pixels, style word (only
    // ZELRbaButtonFlatStyle is kept). A new button is up and has no label.
    ZELRbaButton(ZELDialog* parent, const ZELString& name, const int& width, const int& height, ZELUInt64 style);
    ~ZELRbaButton() override;

    ZELRbaButton(const ZELRbaButton&) = delete;
    ZELRbaButton& operator=(const ZELRbaButton&) = delete;

    // Replaces the label text (an empty text gives a blank label) and redraws.
    virtual void SetLabel(const ZELUnicodeString& label);
    // The constructor's width and height.
    virtual void GetSize(int& width, int& height) const;
    // ZELDlgDisable disables the button, ZELDlgEnable enables it; any other state is
    // refused by the toolkit (E_INVALIDARG) and changes nothing, veil included. The grey
    // veil (built once, kept until the button dies) covers the button exactly while it
    // does not take input: while it or a parent is disabled, whether through this call or
    // the toolkit's ZELDialog::SetSensitivity. A disabled button ignores the mouse.
    virtual HRESULT SetSensitivity(unsigned long state);
    // Installs `rep` (null: none) under the bevel and the label, replacing the current
    // background, which is destroyed if the button owned it. With `deleteIt` non-zero the
    // button owns `rep`. Installing the background that is already there keeps it alive
    // and only updates the ownership flag.
    virtual void SetBackgroundRep(ZEL2DRep* rep, int deleteIt);
    // The viewer's background colour, components 0 … 1 (the toolkit clamps them).
    virtual void SetBackgroundColor(float red, float green, float blue);
    virtual void GetBackgroundColor(float* red, float* green, float* blue) const;
    // Puts the display list back in order (background, bevel, label, veil) and redraws.
    virtual void Update();

    ZEL2DViewer* GetViewer() const { return _viewer; }
    const ZELUnicodeString& GetLabel() const { return _label; }
    ZEL2DRep* GetBackgroundRep() const { return LiveBackground(); }
    // The look: ZELRbaButtonUp or ZELRbaButtonDown (a check button's state, a push
    // button held down).
    unsigned long GetButtonState() const { return _state; }

protected:
    // Mouse press in the viewer (the command is the indicator). Nothing here.
    virtual void BeginManipulateCB(ZELCommand* command, ZELNotification* notification, void* data);
    // Mouse release, and the second press of a double click (the notification is then the
    // indicator's edit notification). Nothing here.
    virtual void EndManipulateCB(ZELCommand* command, ZELNotification* notification, void* data);
    // The viewer dropped the press without a release (the button or a parent was disabled
    // or hidden, a modal window opened, the mouse was lost). Nothing here.
    virtual void CancelManipulateCB(ZELCommand* command, ZELNotification* notification, void* data);

    // The sensitivity of the button or of a parent changed: the veil follows.
    void UserInputChanged() override;

    // What assistive technology is told the button is.
    virtual ZEL2DAccessibleDescription::Role AccessibleRole() const { return ZEL2DAccessibleDescription::Role::PushButton; }

    // Change the look and rebuild the bevel.
    void SetButtonDown();
    void SetButtonUp();

    // The caller's style word masked to the bits the button keeps.
    ZELUInt64 _style;
    unsigned long _state = ZELRbaButtonUp;

private:
    bool KeyPress(const ZEL2DKeyEvent& event) override;
    ZEL2DAccessibleDescription Describe() const override;
    void UpdateBorder();
    // The veil, when shown, is taken out and added again so that it stays on top.
    void KeepVeilOnTop();
    // The background, or null when there is none or its owner destroyed it.
    ZEL2DRep* LiveBackground() const;
    void RemoveFromViewer(ZEL2DRep* rep);
    void AddToViewer(ZEL2DRep* rep);
    void Redraw();

    ZEL2DViewer* _viewer = nullptr;
    int _width;
    int _height;
    ZEL2DIndicator* _indicator = nullptr;
    ZEL2DCustomRep* _borderRep = nullptr;
    std::unique_ptr<ZELRbaVeil> _veil;
    ZEL2DCustomRep* _labelRep = nullptr;
    ZELUnicodeString _label;
    ZEL2DRep* _backgroundRep = nullptr;
    int _deleteBackgroundRep = 0;
    // Reads false once _backgroundRep is destroyed by someone else.
    std::shared_ptr<bool> _backgroundAlive;
};
