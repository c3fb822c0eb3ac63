#include "ZELRbaVeil.h"

#include "ZEL2DCustomRep.h"
#include "ZEL2DRectangleGP.h"
#include "ZEL2DViewer.h"
#include "ZEL2DViewpoint.h"
#include "ZELDialog.h"
#include "ZELGraphicAttributeSet.h"

namespace {

// Half-transparent grey: what lies under it stays readable, visibly greyed.
constexpr int VeilGrey = 128;
constexpr int VeilAlpha = 128;

} // namespace

ZELRbaVeil::ZELRbaVeil(ZEL2DViewer* viewer, Layer layer, Lifted lifted)
    : _viewer(viewer), _layer(layer), _lifted(lifted)
{
}

ZELRbaVeil::~ZELRbaVeil()
{
    if (_rep)
        _rep->Destroy();
    _rep = nullptr;
}

void ZELRbaVeil::Follow(const ZELDialog& control)
{
    const bool wanted = !control.IsEffectivelySensitive();
    if (!_viewer || wanted == IsShown())
        return;
    if (wanted)
        Show();
    else
        Lift();
    _viewer->Draw();
}

bool ZELRbaVeil::IsShown() const
{
    if (!_rep || !_viewer)
        return false;
    const ZEL2DViewpoint* list = _layer == Layer::Overlay ? _viewer->GetOverlayViewpoint() : _viewer->GetMain2DViewpoint();
    return list->Contains(_rep);
}

void ZELRbaVeil::KeepOnTop()
{
    if (_layer != Layer::Main || !IsShown())
        return;
    _viewer->RemoveRep(_rep);
    _viewer->AddRep(_rep);
}

void ZELRbaVeil::Show()
{
    if (!_rep) {
        int w = 0, h = 0;
        _viewer->GetGraphicSize(w, h);
        _rep = new ZEL2DCustomRep(new ZEL2DRectangleGP(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h),
                                                       ZEL2DRectangleGP::FilledVeil),
                                  ZELGraphicAttributeSet(VeilGrey, VeilGrey, VeilGrey, VeilAlpha, 1));
        _rep->SetControllerId(nullptr);
    }
    if (_layer == Layer::Overlay)
        _viewer->GetOverlayViewpoint()->AddRep(_rep);
    else
        _viewer->AddRep(_rep);
}

void ZELRbaVeil::Lift()
{
    if (_layer == Layer::Overlay)
        _viewer->GetOverlayViewpoint()->RemoveRep(_rep);
    else
        _viewer->RemoveRep(_rep);
    if (_lifted == Lifted::Kept)
        return;
    _rep->Destroy();
    _rep = nullptr;
}
