#pragma once
// A 2D viewpoint of a viewer: an ordered display list and the mapping of its model plane
// onto the viewer's pixels.
//
// The display list only points at its representations (their makers own them); it is
// drawn first to last and picked last to first. A representation is in a list at most
// once: adding it again changes nothing.
//
// The mapping keeps one scale for both axes, y upwards. ReframeOn(xmin, xmax, ymin, ymax)
// fits that box into the graphic area, centred, with the largest scale at which it fits
// entirely: model xmin and xmax fall on pixel columns 0 and gw - 1 when the box's
// proportions are the area's, so ReframeOn(0, gw - 1, 0, gh - 1) gives one pixel per
// unit with the model point (x, y) on column x, row gh - 1 - y. A box of other
// proportions shows more than asked along one axis. When the graphic area changes size
// the scale and the model point at its top-left corner stay.
//
// A new main viewpoint starts as after ReframeOn(0, gw - 1, 0, gh - 1). The overlay
// viewpoint stays at one pixel per unit with the origin at the lower-left pixel whatever
// the size, until it is reframed itself.
#include "ZELViewer2D_export.h"
#include "ZELMathPoint2D.h"
#include "ZELTypes.h"
#include "ZELViewpoint.h"

#include <QTransform>

#include <vector>

class ZEL2DBoundingBox;
class ZEL2DIndicator;
class ZEL2DRenderContext;
class ZEL2DRep;
class ZEL2DViewer;
class ZELRepPath;

class ZELVIEWER2D_EXPORT ZEL2DViewpoint : public ZELViewpoint
{
public:
    // S_FALSE when the representation is already in the list; E_INVALIDARG for null.
    HRESULT AddRep(ZEL2DRep* rep);
    // S_FALSE when it is not in the list.
    HRESULT RemoveRep(ZEL2DRep* rep);
    int GetRepCount() const { return static_cast<int>(_reps.size()); }
    ZEL2DRep* GetRep(int index) const;
    bool Contains(const ZEL2DRep* rep) const;

    // See above. A box with a bound that is not finite, or with no extent on either axis,
    // is refused (E_INVALIDARG, no effect); reversed bounds are put in order; a box
    // with no extent on one axis is fitted on the other. S_FALSE when the mapping is
    // already that one (nothing announced).
    HRESULT ReframeOn(double xmin, double xmax, double ymin, double ymax);
    // The model box that pixel columns 0 … gw - 1 and rows gh - 1 … 0 show.
    void GetViewport(double& xmin, double& xmax, double& ymin, double& ymax) const;
    void GetViewport(float& xmin, float& xmax, float& ymin, float& ymax) const;
    // Moves the view by (dx, dy) device pixels (the scene follows the pointer).
    HRESULT Pan(double dx, double dy);
    // Multiplies the scale by `factor` about the device point `center`, which keeps
    // showing the same model point. Factors that are not finite and above 0, and scales
    // beyond 1e-6 … 1e6, are refused.
    HRESULT Zoom(double factor, const ZELMathPoint2D& center);

    // Device pixels per model unit.
    double GetScale() const { return _scale; }
    // The mapping D of model points onto device pixels (see ZEL2DRenderContext).
    QTransform GetDeviceTransform() const;
    ZELMathPoint2D ModelToDevice(const ZELMathPoint2D& model) const;
    ZELMathPoint2D DeviceToModel(const ZELMathPoint2D& device) const;

    // The display list's extent in model units; false when nothing has one.
    bool GetSceneBounds(ZEL2DBoundingBox& box) const;
    // Fills `path` with the topmost representation under the model point, or empties it.
    bool Pick(const ZELMathPoint2D& model, double toleranceInPixels, ZELRepPath& path) const;
    void Render(ZEL2DRenderContext& context) const;

    ZEL2DViewer* GetViewer() const { return _viewer; }

private:
    friend class ZEL2DViewer;
    friend class ZEL2DIndicator;

    ZEL2DViewpoint(ZEL2DViewer* viewer, bool pixelLocked);
    ~ZEL2DViewpoint() override;

    void GraphicResized();
    void AttachIndicator(ZEL2DIndicator* indicator);
    void DetachIndicator(ZEL2DIndicator* indicator);
    // Sets the mapping; announces it when it changed.
    HRESULT SetMapping(double scale, double a, double b);

    ZEL2DViewer* _viewer;
    std::vector<ZEL2DRep*> _reps;
    std::vector<ZEL2DIndicator*> _indicators;
    bool _pixelLocked;
    // D(x, y) = (_a + _scale x, _b - _scale y).
    double _scale = 1.0;
    double _a = 0.0;
    double _b = 0.0;
};
