#include "ZELRbaButton.h"
#include "../Common/ZELRbaAccessibleName.h"
#include "../Common/ZELRbaControlColors.h"
#include "../Common/ZELRbaVeil.h"

#include "ZEL2DCustomRep.h"
#include "ZEL2DGeometricTextGP.h"
#include "ZEL2DIndicator.h"
#include "ZEL2DPolygonGP.h"
#include "ZEL2DViewer.h"
#include "ZEL2DViewpoint.h"
#include "ZELColorMap.h"
#include "ZELGraphicAttributeSet.h"
#include "ZELManipulator.h"

namespace {

// The frame and the viewer are invisible containers: no border, no title.
constexpr ZELUInt64 kFrameStyle = ZELDlgFraNoFrame | ZELDlgFraNoTitle;

// The label: 13 pixels high, its bottom centre 3 pixels above the bottom edge, so that
// it sits inside the bevel of a 20- or 24-pixel button.
constexpr float kLabelHeight = 13.0f;
constexpr float kLabelBaseline = 3.0f;
constexpr int kLabelAnchorBottomCentre = 4;
constexpr float kLabelNoWidthLimit = -10000.0f;

} // namespace

ZELRbaButton::ZELRbaButton(ZELDialog* parent, const ZELString& name, const int& width, const int& height,
                           ZELUInt64 style)
    : ZELDlgFrame(parent, name, kFrameStyle), _style(style & ZELRbaButtonFlatStyle), _width(width), _height(height)
{
    _viewer = new ZEL2DViewer(this, "buttonViewer", kFrameStyle, _width, _height, 0);
    _viewer->SetGraduatedBackground(0);

    ZELRbaControlColors::Get().ApplyTo(_viewer);
    // The button's veil lies last in the main list and is kept once built.
    _veil = std::make_unique<ZELRbaVeil>(_viewer, ZELRbaVeil::Layer::Main, ZELRbaVeil::Lifted::Kept);

    UpdateBorder();

    _indicator = new ZEL2DIndicator(this, "fgIndicator", _viewer->GetMain2DViewpoint(), 1, 1);
    _viewer->SetIndicator(_indicator, ZELViewer::ForegroundIndicator);
    // Through the virtual callbacks, so that the push and check buttons' overrides are
    // the ones called.
    AddAnalyseNotificationCB(_indicator, ZELManipulator::GetZELBeginManipulate(), &ZELRbaButton::BeginManipulateCB,
                             nullptr);
    AddAnalyseNotificationCB(_indicator, ZELManipulator::GetZELEndManipulate(), &ZELRbaButton::EndManipulateCB,
                             nullptr);
    AddAnalyseNotificationCB(_indicator, ZELManipulator::GetZELEdit(), &ZELRbaButton::EndManipulateCB, nullptr);
    AddAnalyseNotificationCB(_indicator, ZELManipulator::GetZELCancelManipulate(), &ZELRbaButton::CancelManipulateCB,
                             nullptr);

    int gw = 0, gh = 0;
    _viewer->GetGraphicSize(gw, gh);
    _viewer->ReframeOn(0, gw - 1, 0, gh - 1);
    ListenToKeysOf(_viewer);
    // Made under a disabled parent: veiled from the start.
    _veil->Follow(*this);
}

ZELRbaButton::~ZELRbaButton()
{
    if (_indicator) {
        RemoveAnalyseNotificationCB(_indicator, ZELManipulator::GetZELBeginManipulate());
        RemoveAnalyseNotificationCB(_indicator, ZELManipulator::GetZELEndManipulate());
        RemoveAnalyseNotificationCB(_indicator, ZELManipulator::GetZELEdit());
        RemoveAnalyseNotificationCB(_indicator, ZELManipulator::GetZELCancelManipulate());
        _indicator->SetFather(nullptr);
        _indicator->Destroy();
        _indicator = nullptr;
    }
    // Destroy takes each representation out of the viewer's list first, so the viewer,
    // destroyed after this by the frame, never points at a dead one.
    if (_borderRep) {
        _borderRep->Destroy();
        _borderRep = nullptr;
    }
    if (_labelRep) {
        _labelRep->Destroy();
        _labelRep = nullptr;
    }
    if (ZEL2DRep* background = LiveBackground(); background && _deleteBackgroundRep)
        background->Destroy();
    _backgroundRep = nullptr;
    _veil.reset();
    _viewer = nullptr;
}

void ZELRbaButton::SetLabel(const ZELUnicodeString& label)
{
    _label = label;
    if (_labelRep) {
        RemoveFromViewer(_labelRep);
        _labelRep->Destroy();
        _labelRep = nullptr;
    }
    auto* text = new ZEL2DGeometricTextGP(ZELMathPoint2Df(_width * 0.5f, kLabelBaseline), _label, kLabelHeight, 1,
                                          kLabelAnchorBottomCentre, 0, nullptr, 0, 0.0f, kLabelNoWidthLimit, 1.0f,
                                          0.0f, 0, 0);
    _labelRep = new ZEL2DCustomRep(text, ZELGraphicAttributeSet());
    _labelRep->SetControllerId(nullptr);
    AddToViewer(_labelRep);
    KeepVeilOnTop();
    Redraw();
}

void ZELRbaButton::GetSize(int& width, int& height) const
{
    width = _width;
    height = _height;
}

HRESULT ZELRbaButton::SetSensitivity(unsigned long state)
{
    // The toolkit's sensitivity is the truth: what follows it (the veil) does so in
    // UserInputChanged, whichever SetSensitivity was called. A refused state changes nothing.
    return ZELDlgFrame::SetSensitivity(state);
}

void ZELRbaButton::UserInputChanged()
{
    ZELDlgFrame::UserInputChanged();
    if (_veil)
        _veil->Follow(*this);
}

void ZELRbaButton::SetBackgroundRep(ZEL2DRep* rep, int deleteIt)
{
    ZEL2DRep* current = LiveBackground();
    RemoveFromViewer(_labelRep);
    RemoveFromViewer(_borderRep);
    RemoveFromViewer(current);
    // The background that is already installed is kept alive, whatever the flags say.
    if (current && current != rep && _deleteBackgroundRep)
        current->Destroy();
    _backgroundRep = rep;
    _backgroundAlive.reset();
    if (rep) {
        rep->SetControllerId(nullptr);
        _backgroundAlive = rep->GetAliveToken();
    }
    _deleteBackgroundRep = deleteIt;
    AddToViewer(rep);
    AddToViewer(_borderRep);
    AddToViewer(_labelRep);
    KeepVeilOnTop();
    Redraw();
}

void ZELRbaButton::SetBackgroundColor(float red, float green, float blue)
{
    if (!_viewer)
        return;
    _viewer->SetBackgroundColor(red, green, blue, 1.0f);
    Redraw();
}

void ZELRbaButton::GetBackgroundColor(float* red, float* green, float* blue) const
{
    if (!_viewer)
        return;
    _viewer->GetBackgroundColor(red, green, blue);
}

void ZELRbaButton::Update()
{
    if (!_viewer)
        return;
    ZEL2DRep* background = LiveBackground();
    RemoveFromViewer(_labelRep);
    RemoveFromViewer(_borderRep);
    RemoveFromViewer(background);
    AddToViewer(background);
    AddToViewer(_borderRep);
    AddToViewer(_labelRep);
    KeepVeilOnTop();
    Redraw();
}

void ZELRbaButton::BeginManipulateCB(ZELCommand*, ZELNotification*, void*) {}

void ZELRbaButton::CancelManipulateCB(ZELCommand*, ZELNotification*, void*) {}

void ZELRbaButton::EndManipulateCB(ZELCommand*, ZELNotification*, void*) {}

bool ZELRbaButton::KeyPress(const ZEL2DKeyEvent& event)
{
    if (event.key != ZEL2DKeyEvent::Key::Space && event.key != ZEL2DKeyEvent::Key::Enter)
        return false;
    // The mouse's own callbacks, press then release; the press's listener may destroy us.
    const std::shared_ptr<bool> alive = GetAliveToken();
    BeginManipulateCB(_indicator, nullptr, nullptr);
    if (*alive)
        EndManipulateCB(_indicator, nullptr, nullptr);
    return true;
}

ZEL2DAccessibleDescription ZELRbaButton::Describe() const
{
    ZEL2DAccessibleDescription d;
    d.role = AccessibleRole();
    d.name = ZELRbaAccessibleName(this, _label.ConvertToUtf8());
    d.checkable = d.role == ZEL2DAccessibleDescription::Role::CheckBox;
    d.checked = _state == ZELRbaButtonDown;
    return d;
}

void ZELRbaButton::SetButtonDown()
{
    const bool changed = _state != ZELRbaButtonDown;
    _state = ZELRbaButtonDown;
    UpdateBorder();
    if (changed && AccessibleRole() == ZEL2DAccessibleDescription::Role::CheckBox)
        AnnounceStateChange();
}

void ZELRbaButton::SetButtonUp()
{
    const bool changed = _state != ZELRbaButtonUp;
    _state = ZELRbaButtonUp;
    UpdateBorder();
    if (changed && AccessibleRole() == ZEL2DAccessibleDescription::Role::CheckBox)
        AnnounceStateChange();
}

void ZELRbaButton::UpdateBorder()
{
    if ((_style & ZELRbaButtonFlatStyle) || !_viewer)
        return;
    if (_borderRep) {
        RemoveFromViewer(_borderRep);
        _borderRep->Destroy();
        _borderRep = nullptr;
    }
    const float w = static_cast<float>(_width);
    const float h = static_cast<float>(_height);
    // Two closed outlines, each a band two pixels deep along two edges: the left and top
    // band, and the bottom and right band. Their ends are cut on the diagonal so that the
    // two bands meet at the top-right and bottom-left corners like a real bevel.
    const float leftTop[] = {1, 1, 0, 0, 0, h - 1, w - 1, h - 1, w - 2, h - 2, 1, h - 2};
    const float bottomRight[] = {2, 1, 1, 0, w - 1, 0, w - 1, h - 2, w - 2, h - 3, w - 2, 1};
    const bool up = _state == ZELRbaButtonUp;
    _borderRep = new ZEL2DCustomRep;
    _borderRep->SetControllerId(nullptr);
    _borderRep->AddGP(new ZEL2DPolygonGP(leftTop, 6, 0),
                      ZELGraphicAttributeSet(up ? ZELColorMap::Highlight : ZELColorMap::Shadow, 1));
    _borderRep->AddGP(new ZEL2DPolygonGP(bottomRight, 6, 0),
                      ZELGraphicAttributeSet(up ? ZELColorMap::Shadow : ZELColorMap::Highlight, 1));
    AddToViewer(_borderRep);
    KeepVeilOnTop();
    Redraw();
}

void ZELRbaButton::KeepVeilOnTop()
{
    if (_veil)
        _veil->KeepOnTop();
}

ZEL2DRep* ZELRbaButton::LiveBackground() const
{
    return _backgroundRep && _backgroundAlive && *_backgroundAlive ? _backgroundRep : nullptr;
}

void ZELRbaButton::RemoveFromViewer(ZEL2DRep* rep)
{
    if (rep && _viewer)
        _viewer->RemoveRep(rep);
}

void ZELRbaButton::AddToViewer(ZEL2DRep* rep)
{
    if (rep && _viewer)
        _viewer->AddRep(rep);
}

void ZELRbaButton::Redraw()
{
    if (_viewer)
        _viewer->Draw();
}
