#include "ZEL2DViewpoint.h"
#include "ZEL2DBoundingBox.h"
#include "ZEL2DIndicator.h"
#include "ZEL2DPickContext.h"
#include "ZEL2DRenderContext.h"
#include "ZEL2DRep.h"
#include "ZEL2DViewer.h"
#include "ZELRepPath.h"
#include "ZELViewer2DLog.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double MinScale = 1e-6;
constexpr double MaxScale = 1e6;
} // namespace

ZEL2DViewpoint::ZEL2DViewpoint(ZEL2DViewer* viewer, bool pixelLocked) : _viewer(viewer), _pixelLocked(pixelLocked)
{
    int w = 1, h = 1;
    if (_viewer)
        _viewer->GetGraphicSize(w, h);
    _b = h - 1;
}

ZEL2DViewpoint::~ZEL2DViewpoint()
{
    // The representations outlive the list; the indicators outlive the viewpoint.
    for (ZEL2DRep* rep : _reps)
        std::erase(rep->_viewpoints, this);
    _reps.clear();
    for (ZEL2DIndicator* indicator : _indicators)
        indicator->_viewpoint = nullptr;
    _indicators.clear();
}

HRESULT ZEL2DViewpoint::AddRep(ZEL2DRep* rep)
{
    if (!rep) {
        qCWarning(ZELViewer2DLog, "viewpoint: null representation refused");
        return E_INVALIDARG;
    }
    if (Contains(rep))
        return S_FALSE;
    _reps.push_back(rep);
    rep->_viewpoints.push_back(this);
    return S_OK;
}

HRESULT ZEL2DViewpoint::RemoveRep(ZEL2DRep* rep)
{
    const auto it = std::find(_reps.begin(), _reps.end(), rep);
    if (it == _reps.end())
        return S_FALSE;
    _reps.erase(it);
    std::erase(rep->_viewpoints, this);
    return S_OK;
}

ZEL2DRep* ZEL2DViewpoint::GetRep(int index) const
{
    if (index < 0 || index >= GetRepCount())
        return nullptr;
    return _reps[static_cast<size_t>(index)];
}

bool ZEL2DViewpoint::Contains(const ZEL2DRep* rep) const
{
    return std::find(_reps.begin(), _reps.end(), rep) != _reps.end();
}

HRESULT ZEL2DViewpoint::SetMapping(double scale, double a, double b)
{
    if (scale == _scale && a == _a && b == _b)
        return S_FALSE;
    _scale = scale;
    _a = a;
    _b = b;
    AnnounceModified();
    return S_OK;
}

HRESULT ZEL2DViewpoint::ReframeOn(double xmin, double xmax, double ymin, double ymax)
{
    if (!std::isfinite(xmin) || !std::isfinite(xmax) || !std::isfinite(ymin) || !std::isfinite(ymax)) {
        qCWarning(ZELViewer2DLog, "ReframeOn: a bound that is not finite refused");
        return E_INVALIDARG;
    }
    if (xmin > xmax)
        std::swap(xmin, xmax);
    if (ymin > ymax)
        std::swap(ymin, ymax);
    const double dx = xmax - xmin, dy = ymax - ymin;
    if (dx <= 0.0 && dy <= 0.0) {
        qCWarning(ZELViewer2DLog, "ReframeOn: a box without extent refused");
        return E_INVALIDARG;
    }
    int w = 1, h = 1;
    if (_viewer)
        _viewer->GetGraphicSize(w, h);
    // Pixel centres 0 … gw - 1 span gw - 1 pixels; a one-pixel area still gets a scale.
    const double spanX = std::max(w - 1, 1), spanY = std::max(h - 1, 1);
    double scale = std::min(dx > 0.0 ? spanX / dx : HUGE_VAL, dy > 0.0 ? spanY / dy : HUGE_VAL);
    scale = std::clamp(scale, MinScale, MaxScale);
    const double cx = (xmin + xmax) * 0.5, cy = (ymin + ymax) * 0.5;
    _pixelLocked = false;
    return SetMapping(scale, (w - 1) * 0.5 - scale * cx, (h - 1) * 0.5 + scale * cy);
}

void ZEL2DViewpoint::GetViewport(double& xmin, double& xmax, double& ymin, double& ymax) const
{
    int w = 1, h = 1;
    if (_viewer)
        _viewer->GetGraphicSize(w, h);
    xmin = (0.0 - _a) / _scale;
    xmax = (w - 1 - _a) / _scale;
    ymin = (_b - (h - 1)) / _scale;
    ymax = _b / _scale;
}

void ZEL2DViewpoint::GetViewport(float& xmin, float& xmax, float& ymin, float& ymax) const
{
    double x0, x1, y0, y1;
    GetViewport(x0, x1, y0, y1);
    xmin = float(x0), xmax = float(x1), ymin = float(y0), ymax = float(y1);
}

HRESULT ZEL2DViewpoint::Pan(double dx, double dy)
{
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return E_INVALIDARG;
    _pixelLocked = false;
    return SetMapping(_scale, _a + dx, _b + dy);
}

HRESULT ZEL2DViewpoint::Zoom(double factor, const ZELMathPoint2D& center)
{
    if (!std::isfinite(factor) || factor <= 0.0 || !std::isfinite(center.x) || !std::isfinite(center.y))
        return E_INVALIDARG;
    const double scale = _scale * factor;
    if (scale < MinScale || scale > MaxScale)
        return E_INVALIDARG;
    const ZELMathPoint2D fixed = DeviceToModel(center);
    _pixelLocked = false;
    return SetMapping(scale, center.x - scale * fixed.x, center.y + scale * fixed.y);
}

void ZEL2DViewpoint::GraphicResized()
{
    // The scale and the top-left model point stay: (_a, _b) do not depend on the size.
    if (!_pixelLocked || !_viewer)
        return;
    int w = 1, h = 1;
    _viewer->GetGraphicSize(w, h);
    SetMapping(1.0, 0.0, h - 1);
}

QTransform ZEL2DViewpoint::GetDeviceTransform() const
{
    return QTransform(_scale, 0.0, 0.0, -_scale, _a, _b);
}

ZELMathPoint2D ZEL2DViewpoint::ModelToDevice(const ZELMathPoint2D& model) const
{
    return ZELMathPoint2D(_a + _scale * model.x, _b - _scale * model.y);
}

ZELMathPoint2D ZEL2DViewpoint::DeviceToModel(const ZELMathPoint2D& device) const
{
    return ZELMathPoint2D((device.x - _a) / _scale, (_b - device.y) / _scale);
}

bool ZEL2DViewpoint::GetSceneBounds(ZEL2DBoundingBox& box) const
{
    ZEL2DBoundingBox all;
    for (const ZEL2DRep* rep : _reps) {
        ZEL2DBoundingBox b;
        if (rep->GetBounds(b))
            all.Add(b);
    }
    if (all.IsEmpty())
        return false;
    box = all;
    return true;
}

bool ZEL2DViewpoint::Pick(const ZELMathPoint2D& model, double toleranceInPixels, ZELRepPath& path) const
{
    path.Clear();
    ZEL2DPickContext pick;
    pick.point = model;
    pick.scale = _scale;
    pick.tolerance = toleranceInPixels / _scale;
    for (auto it = _reps.rbegin(); it != _reps.rend(); ++it)
        if ((*it)->Pick(pick, path))
            return true;
    path.Clear();
    return false;
}

void ZEL2DViewpoint::Render(ZEL2DRenderContext& context) const
{
    const QTransform t = GetDeviceTransform();
    for (const ZEL2DRep* rep : _reps) {
        context.SetTransform(t);
        rep->Render(context);
    }
}

void ZEL2DViewpoint::AttachIndicator(ZEL2DIndicator* indicator)
{
    if (std::find(_indicators.begin(), _indicators.end(), indicator) == _indicators.end())
        _indicators.push_back(indicator);
}

void ZEL2DViewpoint::DetachIndicator(ZEL2DIndicator* indicator)
{
    std::erase(_indicators, indicator);
}
