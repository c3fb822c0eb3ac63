/*
 * Lets the user pick a colour out of a picture. Build shows a zoomed copy of the image in a 2D
 * viewer, with a swatch below it, and connects the viewer's background indicator to
 * OnMoveCursorNotification. That handler maps the pointer to a pixel of the original image, stores
 * its colour, repaints the swatch and notifies the father, which reads the values through
 * GetGrabbedColor. OK and Cancel are passed on to the father too. SetFirstColor may come before or
 * after Build, since the stored colour and the swatch are kept apart.
 */
#include "ZELRbaPickColorDlg.h"
#include "ZELRbaButton.h"

#include "ZEL2DImagePixelRep.h"
#include "ZEL2DIndication.h"
#include "ZELColorEditorNotification.h"
#include "ZELDlgFrame.h"
#include "ZELDlgLabel.h"
#include "ZELDlgPushButton.h"
#include "ZELIndicator.h"
#include "ZELManipulator.h"
#include "ZELNavigation2DViewer.h"
#include "ZELPixelImage.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr ZELUInt64 kDialogStyle = 0x240e01;
constexpr ZELUInt64 kButtonsFrameStyle = 0xc0000;
constexpr ZELUInt64 kFrameStyle = 0x80001;
constexpr ZELUInt64 kViewerStyle = 0x40000;
constexpr int kViewerFlags = 8;
constexpr int kZoomMode = 2;
constexpr int kSwatchSide = 26;
constexpr unsigned long kFill = 0x1e;

} // namespace

ZELRbaPickColorDlg::ZELRbaPickColorDlg(ZELDialog* parent, const ZELPixelImage* image, ZELUInt64)
    : ZELDlgDialog(parent, "ZELStkStickerRenderingPickColorDlg", kDialogStyle), _image(image)
{
    // Colours are read from this picture for as long as the dialog lives.
    if (_image)
        const_cast<ZELPixelImage*>(_image)->AddRef();
    // One notification object serves every colour change. No colour is put into it here: the
    // receiver asks the dialog for the values.
    _colorNotification = new ZELColorEditorNotification();
}

ZELRbaPickColorDlg::~ZELRbaPickColorDlg()
{
    _viewer = nullptr;
    _colorButton = nullptr;
    if (_image) {
        // Balances the AddRef of the constructor, which is behind the same null test.
        const_cast<ZELPixelImage*>(_image)->Release();
        _image = nullptr;
    }
    if (_zoomedImage) {
        _zoomedImage->Release();
        _zoomedImage = nullptr;
    }
    if (_imageRep) {
        _imageRep->Destroy();
        _imageRep = nullptr;
    }
    // The indicator was obtained from the viewer, so only the callbacks are taken off it; it is
    // not released here.
    if (_indicator) {
        RemoveAllAnalyseNotificationCB(_indicator);
        _indicator = nullptr;
    }
    _colorNotification->Release();
    _colorNotification = nullptr;
}

const char* ZELRbaPickColorDlg::GetResourceFilename(int level) const
{
    // Each level above 0 goes one step up the class chain: level 1 asks the base class for its
    // level 0.
    return level <= 0 ? "ZELRbaPickColorDlg" : ZELDlgDialog::GetResourceFilename(level - 1);
}

const char* ZELRbaPickColorDlg::GetColMODIFYNotification() const { return ZELColorEditorNotification::ClassName(); }

ZELNotification* ZELRbaPickColorDlg::GetColorNotification() const { return _colorNotification; }

void ZELRbaPickColorDlg::GetGrabbedColor(int& red, int& green, int& blue) const
{
    red = _red;
    green = _green;
    blue = _blue;
}

void ZELRbaPickColorDlg::SetFirstColor(int red, int green, int blue)
{
    // Stored as given, without clamping and without notifying the father. A first pick of this
    // same colour is not notified either, as the handler compares against these values.
    _red = red;
    _green = green;
    _blue = blue;
    ShowColor();
}

void ZELRbaPickColorDlg::ShowColor()
{
    // Before Build there is no swatch and the colour is only stored; Build calls this again once
    // the button exists.
    if (_colorButton)
        _colorButton->SetBackgroundColor(_red / 255.0f, _green / 255.0f, _blue / 255.0f);
}

void ZELRbaPickColorDlg::Build()
{
    // A second pass would create every frame again and register the callbacks twice.
    if (_built)
        return;
    _built = true;

    auto* buttons = new ZELDlgFrame(this, "buttonsFrame", kButtonsFrameStyle);
    buttons->SetGridConstraints(0, 0, 1, 1, kFill);
    auto* pictureFrame = new ZELDlgFrame(this, "fraTextureImage", kFrameStyle);
    pictureFrame->SetGridConstraints(1, 0, 1, 1, kFill);
    auto* colorFrame = new ZELDlgFrame(this, "fraTransparentColor", kFrameStyle);
    colorFrame->SetGridConstraints(2, 0, 1, 1, kFill);
    auto* label = new ZELDlgLabel(colorFrame, "lblTransparentColor", 0);
    label->SetGridConstraints(0, 0, 1, 1, kFill);
    auto* swatchFrame = new ZELDlgFrame(colorFrame, "fraColor", kFrameStyle);
    swatchFrame->SetGridConstraints(0, 1, 1, 1, kFill);

    auto* reframe = new ZELDlgPushButton(buttons, "reframeButton", 0);
    AddAnalyseNotificationCB(reframe, reframe->GetPushBActivateNotification(), &ZELRbaPickColorDlg::ReframeCB,
                             nullptr);

    // Without a valid picture there is no viewer and so no picking, but the swatch, OK and Cancel
    // are still set up.
    if (_image && _image->IsValid()) {
        int w = 0, h = 0;
        _image->GetSize(w, h);
        // The longer side gets ViewSide and the other follows the ratio: 400 x 200 gives r = 2, so
        // W = ViewSide and H = ViewSide / 2. Smaller pictures are enlarged in the same way.
        const float r = h != 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
        int W = ViewSide, H = ViewSide;
        if (r > 1.0f)
            H = static_cast<int>(ViewSide / r);
        else
            W = static_cast<int>(r * ViewSide);
        // A picture over 250 times longer than wide would give a side of 0: one pixel.
        W = std::max(W, 1);
        H = std::max(H, 1);
        _zoomedImage = _image->CreateZoomedImage(W, H, kZoomMode);
        if (_zoomedImage) {
            // In model units the copy covers exactly the caller's w x h.
            _zoomedImage->SetXPixelSize(static_cast<float>(w) / W);
            // Thanks to this scale a viewer point is directly a pixel position in the original
            // image, which OnMoveCursorNotification relies on. The cast keeps the division from
            // being an integer one.
            _zoomedImage->SetYPixelSize(static_cast<float>(h) / H);
            _viewer = new ZELNavigation2DViewer(pictureFrame, "vwrImage", kViewerStyle, W, H, kViewerFlags);
            _viewer->SetGridConstraints(0, 0, 1, 1, kFill);
            _imageRep = new ZEL2DImagePixelRep(ZELMathPoint2Df(0.0f, 0.0f), _zoomedImage, 1, 0, 0, 0);
            _viewer->AddRep(_imageRep);
            _viewer->ReframeOn(0, w, 0, h);
            _viewer->Draw();
        }
    }

    _colorButton = new ZELRbaButton(swatchFrame, "butColor", kSwatchSide, kSwatchSide, ZELRbaButtonFlatStyle);
    _colorButton->SetGridConstraints(0, 1, 1, 1, kFill);
    ShowColor();

    _indicator = _viewer ? _viewer->GetDefaultBackgroundIndicator() : nullptr;
    if (_indicator) {
        _indicator->SetMultiSelBehavior(0);
        // Both notifications share one handler, so a colour is taken at the start of a
        // manipulation as well as during it.
        AddAnalyseNotificationCB(_indicator, ZELManipulator::GetZELBeginManipulate(),
                                 &ZELRbaPickColorDlg::OnMoveCursorNotification, nullptr);
        AddAnalyseNotificationCB(_indicator, ZELManipulator::GetZELManipulate(),
                                 &ZELRbaPickColorDlg::OnMoveCursorNotification, nullptr);
    }

    AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), &ZELRbaPickColorDlg::OnPickColorDlgDiaCANCELNotification,
                             nullptr);
    AddAnalyseNotificationCB(this, GetDiaOKNotification(), &ZELRbaPickColorDlg::OnPickColorDlgDiaOKNotification,
                             nullptr);
}

void ZELRbaPickColorDlg::OnMoveCursorNotification(ZELCommand* command, ZELNotification* notification, void*)
{
    auto* indicator = dynamic_cast<ZELIndicator*>(command);
    if (!indicator)
        return;
    ZELBaseUnknown* object = indicator->SendCommandSpecificObject(ZEL2DIndication::ClassName(), notification);
    auto* indication = dynamic_cast<ZEL2DIndication*>(object);
    // An object of another type still holds a reference, which has to be given back before
    // leaving.
    if (!indication) {
        if (object)
            object->Release();
        return;
    }
    // The point is copied out first, because the indication may be gone after its Release.
    const ZELMathPoint2D point = indication->GetPoint();
    indication->Release();

    const float x = static_cast<float>(point.x), y = static_cast<float>(point.y);
    // Repeated notifications at one position stop here. _hasLast lets the very first point
    // through, whatever the stored coordinates are.
    if (_hasLast && x == _lastX && y == _lastY)
        return;
    _hasLast = true;
    _lastX = x;
    _lastY = y;
    if (!_image)
        return;
    // The pixel whose square holds the point; beside the picture there is none.
    const double px = std::floor(double(x)), py = std::floor(double(y));
    // Tested as doubles before the casts, so huge values cannot overflow an int, and written
    // positively so that NaN fails. With a width of 400, 399.7 gives column 399 and 400.0 is
    // refused; -0.3 floors to -1 and is refused, where a plain cast would give 0.
    if (!(px >= 0.0 && py >= 0.0 && px < _image->GetWidth() && py < _image->GetHeight()))
        return;
    int r = 0, g = 0, b = 0, a = 0;
    if (FAILED(_image->GetColorAtPixel(static_cast<int>(px), static_cast<int>(py), &r, &g, &b, &a)))
        return;
    // Moving across pixels of one colour sends nothing.
    if (r == _red && g == _green && b == _blue)
        return;
    _red = r;
    _green = g;
    _blue = b;
    ShowColor();
    // The father may destroy the dialog while it handles the notification: it stays
    // alive to the end of the delivery.
    ZELRef<ZELNotification> hold(_colorNotification);
    // The new colour is already stored, so the father can read it during the call. No member may
    // be used after this line, as the dialog may no longer exist.
    SendNotification(GetFather(), hold.get());
}

void ZELRbaPickColorDlg::ReframeCB(ZELCommand*, ZELNotification*, void*)
{
    if (_viewer)
        _viewer->Reframe();
}

void ZELRbaPickColorDlg::OnPickColorDlgDiaOKNotification(ZELCommand*, ZELNotification* notification, void*)
{
    // Keeps the notification alive through the delivery, even if the father destroys the dialog
    // meanwhile.
    ZELRef<ZELNotification> hold(notification);
    SendNotification(GetFather(), notification);
}

void ZELRbaPickColorDlg::OnPickColorDlgDiaCANCELNotification(ZELCommand*, ZELNotification* notification, void*)
{
    ZELRef<ZELNotification> hold(notification);
    // The colour is not put back on Cancel: GetGrabbedColor still returns the last pick, so a
    // father that wants the earlier colour must have kept it.
    SendNotification(GetFather(), notification);
}
