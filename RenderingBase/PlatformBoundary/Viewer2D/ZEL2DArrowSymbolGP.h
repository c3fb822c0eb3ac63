#pragma once
// An arrow whose tip is at a model point and which points along a direction (model
// units, y upwards; (0, 1) points up). Its size is given in device pixels, so it keeps its
// look at any zoom, unless `sizeInModelUnits` is non-zero.
//
// `aspect` is the arrow's length over its width (1.5 gives a head two thirds as wide as it
// is long; values that are not above 0 give 1), `length` its length from the tip.
// Symbol types:
//   15  filled triangle: the whole length is the head
//   16  outlined triangle
//   17  pointer: a filled head over the first half of the length, and a stem
//   any other  an open head (two barbs) and a stem
#include "ZELViewer2D_export.h"
#include "ZEL2DGP.h"
#include "ZELMathPoint2Df.h"
#include "ZELMathVector2Df.h"

class ZELVIEWER2D_EXPORT ZEL2DArrowSymbolGP : public ZEL2DGP
{
public:
    static constexpr int FilledHead = 15;
    static constexpr int OutlinedHead = 16;
    static constexpr int Pointer = 17;

    ZEL2DArrowSymbolGP(const ZELMathPoint2Df& tip, const ZELMathVector2Df& direction, float aspect, float length,
                       int symbolType, int sizeInModelUnits = 0);

    ZELMathPoint2Df GetTip() const { return _tip; }
    int GetSymbolType() const { return _type; }

    bool GetBounds(ZEL2DBoundingBox& box) const override;
    bool Hit(const ZEL2DPickContext& pick) const override;
    void Render(ZEL2DRenderContext& context, const ZELGraphicAttributeSet& attributes) const override;

protected:
    ~ZEL2DArrowSymbolGP() override = default;

private:
    // The tip, the unit direction, and the length and width multiplied by `sizeScale`
    // (model units per size unit), in the model plane.
    void Shape(double sizeScale, double& tx, double& ty, double& dx, double& dy, double& length, double& width) const;

    ZELMathPoint2Df _tip;
    ZELMathVector2Df _direction;
    float _aspect;
    float _length;
    int _type;
    bool _modelUnits;
};
