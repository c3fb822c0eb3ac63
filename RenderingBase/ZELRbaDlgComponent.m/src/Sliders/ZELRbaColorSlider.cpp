/*
 * Builds a colour control from a slider drawn over a lightness ramp, an optional spinner and a
 * button that shows the colour and opens an editor panel. The colour is held as hue, saturation
 * and lightness: the slider and spinner change lightness alone, while programs and the editor can
 * replace all three. Values pushed into the parts are set with notify 0, so a part updated from
 * the shared state does not report back. Changes climb to the father through two reusable
 * notifications, one for drags and one for modifications. A listener may destroy the control while
 * it handles one, so a send comes last in its method or is followed by a check of the alive token.
 */
#include "ZELRbaColorSlider.h"

#include "QRNSysTrace.h"
#include "ZEL2DImagePixelRep.h"
#include "ZELColorConversions.h"
#include "ZELColorManager.h"
#include "ZELDlgSliderDragNotification.h"
#include "ZELDlgSliderModifyNotification.h"
#include "ZELDlgSpinner.h"
#include "ZELInteractiveApplication.h"
#include "ZELPixelImage.h"
#include "ZELRbaCheckButton.h"
#include "ZELRbaSlider.h"
#include "ZELVisColorEditorPanel.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr ZELUInt64 SliderFrameStyle = 0xc0000;
constexpr ZELUInt64 SpinnerStyle = 0x60000;
constexpr int ButtonSize = 24;
constexpr ZELUInt64 EditorStyle = 0x200;
// The picture lies on the slider's inner track, two pixels in from the viewer's corner.
constexpr float RampOrigin = 2.0f;

// Covers both ways an object can be gone: a token that no longer exists, as when a weak pointer
// locks to null, and a token that still exists but holds false.
bool Alive(const std::shared_ptr<bool>& token)
{
    return token && *token;
}
} // namespace

ZELRbaColorSlider::ZELRbaColorSlider(ZELDialog* parent, const ZELString& name, const int& width, const int& height,
                                     ZELUInt64 style)
    : ZELDlgFrame(parent, name, style)
{
    _width = width;
    _height = height;
    // Only the orientation bits are kept. The spinner bit is dropped, so code after the
    // constructor tests the _spinner pointer, not the style.
    _style = style & (ZELRbaSliderHorizontal | ZELRbaSliderVertical);

    _slider = new ZELRbaSlider(this, name + "Slider", _width, _height, _style | SliderFrameStyle);
    _slider->SetMinMaxStep(0.0, 1.0, 0.01);
    AddAnalyseNotificationCB(_slider, _slider->GetSliderDragNotification(),
                             &ZELRbaColorSlider::SliderDragNotificationCB, nullptr);
    AddAnalyseNotificationCB(_slider, _slider->GetSliderModifyNotification(),
                             &ZELRbaColorSlider::SliderModifyNotificationCB, nullptr);

    // Tested on the constructor's argument, because _style no longer carries this bit.
    if (style & ZELRbaColorSliderSpinner) {
        _spinner = new ZELDlgSpinner(this, name + "Spinner", SpinnerStyle);
        // Our spinner reports a range change made with notify 1 to its father, which
        // would announce a half-built control to the panel: the range is set silently.
        _spinner->SetMinMaxStep(0.0, 1.0, 0.01, 0);
        _spinner->SetPrecision(2, 0);
        AddAnalyseNotificationCB(_spinner, _spinner->GetSpinnerModifyNotification(),
                                 &ZELRbaColorSlider::SpinnerModifyNotificationCB, nullptr);
    }

    _colorButton = new ZELRbaCheckButton(this, name + "Button", ButtonSize, ButtonSize, 0);
    _colorButton->SetLabel("...");
    AddAnalyseNotificationCB(_colorButton, _colorButton->GetChkBModifyNotification(),
                             &ZELRbaColorSlider::ColorEditCB, nullptr);

    // All parts share horizontal row 1. The vertical numbers run on from part to part, so the
    // button's near and far sides are 3 and 4 with a spinner but 2 and 3 without one.
    const unsigned long across = ZELDlgAttachNear | ZELDlgAttachFar;
    if (_spinner) {
        SetHorizontalAttachment(1, across, _slider, _spinner, _colorButton, nullptr);
        SetVerticalAttachment(1, ZELDlgAttachNear, _slider, nullptr);
        SetVerticalAttachment(2, ZELDlgAttachNear, _spinner, nullptr);
        SetVerticalAttachment(3, ZELDlgAttachNear, _colorButton, nullptr);
        SetVerticalAttachment(4, ZELDlgAttachFar, _colorButton, nullptr);
    } else {
        SetHorizontalAttachment(1, across, _slider, _colorButton, nullptr);
        SetVerticalAttachment(1, ZELDlgAttachNear, _slider, nullptr);
        SetVerticalAttachment(2, ZELDlgAttachNear, _colorButton, nullptr);
        SetVerticalAttachment(3, ZELDlgAttachFar, _colorButton, nullptr);
    }

    // One object of each kind is created here, reused for every send and released in the
    // destructor.
    _dragNotification = new ZELDlgSliderDragNotification;
    _modifyNotification = new ZELDlgSliderModifyNotification;

    // Must stay after the parts are built, since UpdateColor uses the slider and the button
    // without a null check. Notify 0 keeps the father from hearing about a control it is still
    // constructing.
    SetCurrentColor(1.0f, 1.0f, 1.0f, 0);
}

ZELRbaColorSlider::~ZELRbaColorSlider()
{
    // The manager is looked up again because there may be none. Its callback is registered only
    // while an editor is open, so a control destroyed in that state must withdraw it here.
    if (ZELColorManager* manager = ZELColorManager::GetColorManager())
        RemoveCallbacksOn(manager, ZELColorManager::NEW_COLOR_CHANGED());
    // The parts (and an open editor) die after this class's part of the object: nothing
    // they send on their way may reach it.
    RemoveAllAnalyseNotificationCB(nullptr);
    if (_dragNotification)
        _dragNotification->Release();
    _dragNotification = nullptr;
    if (_modifyNotification)
        _modifyNotification->Release();
    _modifyNotification = nullptr;
    // The parts are only forgotten here, not deleted.
    _colorEditor = nullptr;
    _slider = nullptr;
    _spinner = nullptr;
    _colorButton = nullptr;
}

// ---------------------------------------------------------------------------------------
// Colour

void ZELRbaColorSlider::SetCurrentColor(float red, float green, float blue, int notify)
{
    // Every comparison with NaN is false, so the range test below would let one through. Once
    // stored, it would also never equal itself, and the unchanged test in SetHSLColor could not
    // hold again.
    if (std::isnan(red) || std::isnan(green) || std::isnan(blue)) {
        ZELHostTrace().Warning("ZELRbaColorSlider %s: SetCurrentColor with a component that is not a number; "
                               "the colour is kept",
                               GetName().c_str());
        return;
    }
    if (red < 0.0f || red > 1.0f || green < 0.0f || green > 1.0f || blue < 0.0f || blue > 1.0f)
        ZELHostTrace().Warning("ZELRbaColorSlider %s: SetCurrentColor(%g, %g, %g) outside 0 … 1; clamped",
                               GetName().c_str(), red, green, blue);
    float h = 0, s = 0, l = 0;
    ConvertFloatRGBToFloatHSL(red, green, blue, &h, &s, &l);
    SetHSLColor(h, s, l, notify);
}

// Common path for setting a whole colour. The fields are stored before the parts are redrawn, and
// the father is told last because its listener may destroy this control.
void ZELRbaColorSlider::SetHSLColor(float hue, float saturation, float lightness, int notify)
{
    // The comparison is exact, and an unchanged colour sends nothing even when notify is set.
    if (hue == _hue && saturation == _sat && lightness == _lum)
        return;
    _hue = hue;
    _sat = saturation;
    _lum = lightness;
    UpdateColor(hue, saturation, lightness);
    if (notify)
        SendNotification(GetFather(), _modifyNotification);
}

void ZELRbaColorSlider::GetCurrentColor(float& red, float& green, float& blue) const
{
    // RGB is derived on demand. Keeping HSL as the state preserves the hue at the ends: dragged to
    // lightness 1 the colour is white for any hue, yet dragging back to 0.5 brings the old hue
    // back.
    ConvertFloatHSLToFloatRGB(_hue, _sat, _lum, &red, &green, &blue);
}

void ZELRbaColorSlider::GetHSLColor(float& hue, float& saturation, float& lightness) const
{
    hue = _hue;
    saturation = _sat;
    lightness = _lum;
}

// Rebuilds the ramp and brings slider, spinner and button into line with the given colour. It
// reads none of the colour fields, so callers store them themselves.
void ZELRbaColorSlider::UpdateColor(float hue, float saturation, float lightness)
{
    // The picture: one column per lightness step, computed in sizes that cannot overflow
    // and only for a size a picture can have.
    const bool drawable = _width > 0 && _height > 0 && _width <= ZELPixelImage::MaxSide
                          && _height <= ZELPixelImage::MaxSide
                          && static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 3
                                 <= ZELPixelImage::MaxBytes;
    // A size that cannot be drawn skips only the ramp; the slider, spinner and button below are
    // still updated.
    if (drawable) {
        auto* image = new ZELPixelImage(_width, _height, ZELPixelImageRGB);
        if (unsigned char* pixels = image->IsValid() ? image->GetPixelsToModify() : nullptr) {
            const std::size_t row = static_cast<std::size_t>(_width) * 3;
            // Column x gets lightness x / _width. With a width of 100 the columns run 0, 0.01 and
            // so on up to about 0.99, so full white is approached but not drawn.
            const float step = 1.0f / static_cast<float>(_width);
            float t = 0.0f;
            for (int x = 0; x < _width; ++x) {
                int rgb[3] = {0, 0, 0};
                ConvertFloatHSLToIntRGB(hue, saturation, t, &rgb[0], &rgb[1], &rgb[2]);
                // Three bytes per pixel: column 5 starts at byte 15 of the row.
                unsigned char* p = pixels + static_cast<std::size_t>(x) * 3;
                p[0] = static_cast<unsigned char>(rgb[0]);
                p[1] = static_cast<unsigned char>(rgb[1]);
                p[2] = static_cast<unsigned char>(rgb[2]);
                t += step;
            }
            // Every row is the first one.
            for (int y = 1; y < _height; ++y)
                std::copy(pixels, pixels + row, pixels + row * static_cast<std::size_t>(y));
            image->PixelsChanged();
            image->SetXPixelSize(1.0f);
            image->SetYPixelSize(1.0f);
            auto* rep = new ZEL2DImagePixelRep(ZELMathPoint2Df(RampOrigin, RampOrigin), image, 0, 0, 0, 0);
            rep->SetControllerId(nullptr);
            // The 1 asks the slider to delete the rep, so it is not deleted here.
            _slider->SetBackgroundRep(rep, 1);
            ++_rampBuilds;
        }
        // Gives up the reference obtained from new, also when the image was invalid and no rep was
        // made.
        image->Release();
    }
    // Notify 0, or the slider and spinner would report this as a user change and re-enter the
    // callbacks below.
    _slider->SetValue(lightness, 0);
    if (_spinner)
        _spinner->SetValue(lightness, 0);
    float r = 0, g = 0, b = 0;
    ConvertFloatHSLToFloatRGB(hue, saturation, lightness, &r, &g, &b);
    _colorButton->SetBackgroundColor(r, g, b);
}

// The light counterpart of UpdateColor for a change of lightness alone. The ramp depends only on
// hue and saturation, so it is left as it is and a drag does not rebuild an image at each move.
// The slider is not touched either; a caller that did not start from it must set it.
void ZELRbaColorSlider::ShowLightness(float lightness)
{
    float r = 0, g = 0, b = 0;
    ConvertFloatHSLToFloatRGB(_hue, _sat, lightness, &r, &g, &b);
    _colorButton->SetBackgroundColor(r, g, b);
    if (_spinner)
        _spinner->SetValue(lightness, 0);
}

// ---------------------------------------------------------------------------------------
// Lightness from the slider and the spinner

void ZELRbaColorSlider::SliderDragNotificationCB(ZELCommand*, ZELNotification*, void*)
{
    _lum = static_cast<float>(_slider->GetValue());
    ShowLightness(_lum);
    SendNotification(GetFather(), _dragNotification);
}

// The end of a slider gesture is sent as a drag and then as a modification, so a father listening
// only to drags also gets the final value.
void ZELRbaColorSlider::SliderModifyNotificationCB(ZELCommand*, ZELNotification*, void*)
{
    _lum = static_cast<float>(_slider->GetValue());
    ShowLightness(_lum);
    // Copied to a local before the first send: if the drag listener destroys this control, the
    // token can still be read while the members cannot.
    const std::shared_ptr<bool> alive = GetAliveToken();
    SendNotification(GetFather(), _dragNotification);
    if (Alive(alive))
        SendNotification(GetFather(), _modifyNotification);
}

void ZELRbaColorSlider::SpinnerModifyNotificationCB(ZELCommand*, ZELNotification*, void*)
{
    if (!_spinner)
        return;
    const double typed = _spinner->GetValue();
    // A typed 1.7 becomes 1.0, and ShowLightness writes that back so the spinner shows the value
    // in use.
    const float l = static_cast<float>(std::clamp(typed, 0.0, 1.0));
    _lum = l;
    ShowLightness(l);
    // The spinner was the source here, so the slider must follow; notify 0 keeps it from answering
    // with its own modification.
    _slider->SetValue(l, 0);
    SendNotification(GetFather(), _modifyNotification);
}

// ---------------------------------------------------------------------------------------
// The colour editor

ZELVisColorEditorPanel* ZELRbaColorSlider::GetColorEditor() const
{
    // The raw pointer is returned only while the panel's token says it is alive, so an editor
    // destroyed from elsewhere reads as null instead of dangling.
    return Alive(_colorEditorAlive.lock()) ? _colorEditor : nullptr;
}

// Opens the editor, or raises the one already open, so a control has at most one at a time.
void ZELRbaColorSlider::ColorEditCB(ZELCommand*, ZELNotification*, void*)
{
    ZELColorManager* manager = ZELColorManager::GetColorManager();
    if (!manager)
        return;
    if (ZELVisColorEditorPanel* open = GetColorEditor()) {
        // The press toggled the button; it stays checked while its editor is open.
        _colorButton->SetState(ZELRbaButtonDown, 0);
        open->SetVisibility(ZELDlgShowRaised);
        return;
    }
    // Kept for ColorEditCancelCB. Moving the slider while the editor is open changes the live
    // colour but not this copy, so cancelling undoes that too.
    _oldHue = _hue;
    _oldSat = _sat;
    _oldLum = _lum;
    float r = 0, g = 0, b = 0;
    GetCurrentColor(r, g, b);
    // The manager is loaded before ColorModifyCB is registered below, so this does not come back
    // as a pick.
    manager->SetInitialColor(r, g, b);
    manager->SetCurrentColor(r, g, b);

    auto* editor = new ZELVisColorEditorPanel(this, "colorEditor", EditorStyle);
    _colorEditor = editor;
    _colorEditorAlive = editor->GetAliveToken();
    AddAnalyseNotificationCB(editor, editor->GetDiaOKNotification(), &ZELRbaColorSlider::ColorEditOKCB, nullptr);
    AddAnalyseNotificationCB(editor, editor->GetDiaCANCELNotification(), &ZELRbaColorSlider::ColorEditCancelCB,
                             nullptr);
    // Closing the window counts as cancelling.
    AddAnalyseNotificationCB(editor, editor->GetWindCloseNotification(), &ZELRbaColorSlider::ColorEditCancelCB,
                             nullptr);
    AddCallback(manager, ZELColorManager::NEW_COLOR_CHANGED(), &ZELRbaColorSlider::ColorModifyCB, nullptr);
    // The button is checked by the press that opened the editor; a program that opens
    // it some other way still sees it checked while the editor is open.
    _colorButton->SetState(ZELRbaButtonDown, 0);
    editor->SetVisibility(ZELDlgShowRaised);
    if (ZELInteractiveApplication* app = ZELApplication::MainApplication())
        app->SetBusyCursor(1);
}

// Applies each pick while the editor is still open. It is reported as a drag, since the user can
// still cancel.
void ZELRbaColorSlider::ColorModifyCB(const char*, void*, ZELNotification*, void*, long)
{
    ZELColorManager* manager = ZELColorManager::GetColorManager();
    if (!manager)
        return;
    // Another control's editor may be open too: its picks are not ours.
    const void* chooser = manager->GetChooser();
    // A change with no chooser is accepted; one made by a different chooser is ignored.
    if (chooser && chooser != GetColorEditor())
        return;
    float r = 0, g = 0, b = 0;
    manager->GetCurrentColor(&r, &g, &b);
    float h = 0, s = 0, l = 0;
    ConvertFloatRGBToFloatHSL(r, g, b, &h, &s, &l);
    // An equal colour skips the rebuild, but the drag notification below is sent in either case.
    if (h != _hue || s != _sat || l != _lum) {
        _hue = h;
        _sat = s;
        _lum = l;
        UpdateColor(h, s, l);
    }
    SendNotification(GetFather(), _dragNotification);
}

// Shared end of OK and Cancel. Callbacks are withdrawn before the panel is dismissed, so nothing
// it still sends arrives here.
void ZELRbaColorSlider::CloseEditor()
{
    _colorButton->SetState(ZELRbaButtonUp, 0);
    if (ZELColorManager* manager = ZELColorManager::GetColorManager())
        RemoveCallbacksOn(manager, ZELColorManager::NEW_COLOR_CHANGED());
    // The editor this control opened, whoever sent the notification.
    if (ZELVisColorEditorPanel* panel = GetColorEditor()) {
        RemoveAllAnalyseNotificationCB(panel);
        // This runs inside a notification from the panel itself, so destruction is requested for
        // later instead of deleting the sender during its own call.
        panel->RequestDelayedDestruction();
    }
    _colorEditor = nullptr;
    _colorEditorAlive.reset();
}

// ColorModifyCB has already applied the picks, so accepting only needs to close the editor.
void ZELRbaColorSlider::ColorEditOKCB(ZELCommand*, ZELNotification*, void*)
{
    CloseEditor();
}

void ZELRbaColorSlider::ColorEditCancelCB(ZELCommand*, ZELNotification*, void*)
{
    // Closed first: the modify notification goes last, and its listener may destroy us.
    CloseEditor();
    // If the editor opened at lightness 0.4 and the pick moved it to 0.7, this restores 0.4 and
    // sends one modification. An untouched colour sends nothing.
    if (_oldHue != _hue || _oldSat != _sat || _oldLum != _lum)
        SetHSLColor(_oldHue, _oldSat, _oldLum, 1);
}

// ---------------------------------------------------------------------------------------
// Sensitivity and the spinner's presentation

HRESULT ZELRbaColorSlider::SetSensitivity(unsigned long state)
{
    // The slider decides: if it refuses the state, the button and spinner are left as they were
    // and the failure is returned.
    const HRESULT rc = _slider->SetSensitivity(state);
    if (FAILED(rc))
        return rc;
    _colorButton->SetSensitivity(state);
    if (_spinner)
        _spinner->SetSensitivity(state);
    return rc;
}

short ZELRbaColorSlider::IsSetSensitivity() const
{
    // The button answers for the whole control; unlike the spinner it always exists, and
    // SetSensitivity gives it the slider's state.
    return _colorButton->IsSetSensitivity();
}

HRESULT ZELRbaColorSlider::SetFormat(const char* format)
{
    // Presentation calls concern the spinner alone, so a control built without one reports E_FAIL.
    return _spinner ? _spinner->SetFormat(format) : E_FAIL;
}

const char* ZELRbaColorSlider::GetFormat() const
{
    // Null means there is no spinner, so callers must check before using the string.
    return _spinner ? _spinner->GetFormat() : nullptr;
}

HRESULT ZELRbaColorSlider::SetVisibleTextWidth(int characters)
{
    return _spinner ? _spinner->SetVisibleTextWidth(characters) : E_FAIL;
}

int ZELRbaColorSlider::GetVisibleTextWidth() const
{
    // Without a spinner the width is 0.
    return _spinner ? _spinner->GetVisibleTextWidth() : 0;
}
