#pragma once
// One colour edited with a lightness slider. The colour is held as hue, saturation and
// lightness (each 0 … 1, ZELColorConversions.h); the slider ("<name>Slider", range 0 … 1,
// step 0.01) changes only the lightness, over a picture of the current hue and saturation
// from black at the left to almost white at the right. An optional spinner
// ("<name>Spinner", style ZELRbaColorSliderSpinner) shows the lightness as a number, and a
// 24 x 24 check button labelled "..." ("<name>Button") shows the colour itself; pressing it
// opens the application's colour editor (ZELVisColorEditorPanel), live, with OK and Cancel.
// Callers set and read the colour as red, green, blue (0 … 1).
//
// Row: slider, spinner (if any), button.
//
// Notifications (to the father, the same two objects every time, no data: read
// GetCurrentColor):
//   drag    the slider is dragged (after the button and the spinner show the new
//           lightness), and each colour the user picks in the open colour editor;
//   modify  the slider's release (after a drag notification for the lightness it leaves),
//           each commit of the spinner (also of an unchanged
//           value), SetCurrentColor with notify non-zero when the colour changes, and
//           Cancel (or closing the editor's window) when it brings back a different colour.
//
// The colour editor. The button's release opens it on the current colour and the button
// stays checked while it is open; the colour manager (ZELColorManager) carries each pick
// to this control, which takes it whole (picture, slider, spinner, button); the picks of
// another control's editor, open at the same time, are left to that control. OK keeps the
// colour shown; Cancel or closing the window restores the colour of the opening; both
// uncheck the button and destroy the editor (delayed). A press on the button while its
// editor is open brings that editor to the front instead of opening a second one. A
// control that dies with its editor open takes the editor with it.
//
// Picture: rebuilt when hue or saturation change through SetCurrentColor or the editor,
// never while the lightness is dragged. Column x shows lightness x / width. A track size
// of 0 or less, or one too large for a picture, shows no picture.
//
// Bad input: a component that is not a number makes SetCurrentColor refuse the colour
// (nothing changes); components outside 0 … 1 are clamped; both leave a host trace line.
// A lightness typed outside 0 … 1 is clamped and the spinner shows the clamped value.
//
// Ownership: the control owns its notifications; slider, spinner, button and the open
// editor are child dialog objects destroyed with it. Not copyable.
#include "ZELRbaDlgComponent_export.h"
#include "ZELDlgFrame.h"
#include "ZELEventSubscriber.h"
#include "ZELString.h"
#include "ZELTypes.h"

#include <memory>

class ZELCommand;
class ZELDlgSpinner;
class ZELNotification;
class ZELRbaCheckButton;
class ZELRbaSlider;
class ZELVisColorEditorPanel;

// Style bits read by the colour slider; 0x200000 and 0x400000 go on to its slider.
constexpr ZELUInt64 ZELRbaColorSliderSpinner = 0x1000000;

class ZELRBADLGCOMPONENT_EXPORT ZELRbaColorSlider : public ZELDlgFrame
{
public:
    // Parent dialog, name, width and height of the slider's track area in pixels, style
    // word. A new control shows white and has sent nothing.
    ZELRbaColorSlider(ZELDialog* parent, const ZELString& name, const int& width, const int& height,
                      ZELUInt64 style);
    ~ZELRbaColorSlider() override;

    ZELRbaColorSlider(const ZELRbaColorSlider&) = delete;
    ZELRbaColorSlider& operator=(const ZELRbaColorSlider&) = delete;

    // Red, green, blue (0 … 1) and notify flag. A colour whose HSL form equals the
    // current one changes nothing and sends nothing.
    virtual void SetCurrentColor(float red, float green, float blue, int notify);
    // The current colour, converted from HSL at each call.
    virtual void GetCurrentColor(float& red, float& green, float& blue) const;
    // Slider (with its veil), button and spinner.
    virtual HRESULT SetSensitivity(unsigned long state);
    // The colour button's: 1 enabled, 0 disabled.
    virtual short IsSetSensitivity() const;
    // The spinner's presentation; without a spinner they do nothing and return E_FAIL,
    // null or 0.
    virtual HRESULT SetFormat(const char* format);
    virtual const char* GetFormat() const;
    virtual HRESULT SetVisibleTextWidth(int characters);
    virtual int GetVisibleTextWidth() const;

    ZELNotification* GetSliderDragNotification() const { return _dragNotification; }
    ZELNotification* GetSliderModifyNotification() const { return _modifyNotification; }

    // The parts, for tests and panels that look at them.
    ZELRbaSlider* GetSlider() const { return _slider; }
    ZELRbaCheckButton* GetColorButton() const { return _colorButton; }
    ZELDlgSpinner* GetSpinner() const { return _spinner; }
    // The open colour editor, or null.
    ZELVisColorEditorPanel* GetColorEditor() const;
    void GetHSLColor(float& hue, float& saturation, float& lightness) const;
    // How many times the slider's picture was built (tests check that drags build none).
    int GetRampBuildCount() const { return _rampBuilds; }

protected:
    virtual void SliderDragNotificationCB(ZELCommand* sender, ZELNotification* notification, void* data);
    virtual void SliderModifyNotificationCB(ZELCommand* sender, ZELNotification* notification, void* data);

private:
    void SetHSLColor(float hue, float saturation, float lightness, int notify);
    void UpdateColor(float hue, float saturation, float lightness);
    // The lightness l into the button and, when there is one, the spinner.
    void ShowLightness(float lightness);
    void ColorEditCB(ZELCommand* sender, ZELNotification* notification, void* data);
    void ColorEditOKCB(ZELCommand* sender, ZELNotification* notification, void* data);
    void ColorEditCancelCB(ZELCommand* sender, ZELNotification* notification, void* data);
    void SpinnerModifyNotificationCB(ZELCommand* sender, ZELNotification* notification, void* data);
    void ColorModifyCB(const char* event, void* publisher, ZELNotification* notification, void* data, long callback);
    // OK and Cancel alike: the button unchecked, the subscription ended, the editor gone.
    void CloseEditor();

    ZELNotification* _dragNotification = nullptr;
    ZELNotification* _modifyNotification = nullptr;
    ZELUInt64 _style = 0;
    ZELRbaSlider* _slider = nullptr;
    ZELRbaCheckButton* _colorButton = nullptr;
    ZELDlgSpinner* _spinner = nullptr;
    float _hue = 0.0f, _sat = 0.0f, _lum = 0.0f;
    float _oldHue = 0.0f, _oldSat = 0.0f, _oldLum = 0.0f;
    int _width = 0;
    int _height = 0;
    // The editor while it is open; the token reads false once it is destroyed.
    ZELVisColorEditorPanel* _colorEditor = nullptr;
    std::weak_ptr<bool> _colorEditorAlive;
    int _rampBuilds = 0;
};
