#pragma once
// Base of the one-line text primitives: a text laid out with its font, the point it is
// anchored on, the anchor code (see ZEL2DTextLayout) and the font's pixel size. Picking
// is by the text's box (GetBounds of the subclass) widened by the pick tolerance.
#include "ZELViewer2D_export.h"
#include "ZEL2DGP.h"
#include "ZEL2DTextLayout.h"
#include "ZELMathPoint2Df.h"

class ZELVIEWER2D_EXPORT ZEL2DTextGP : public ZEL2DGP
{
public:
    ZELMathPoint2Df GetPosition() const { return _position; }
    const QString& GetText() const { return _layout.GetText(); }
    int GetAnchor() const { return _anchor; }
    float GetHeight() const { return _height; }

    bool Hit(const ZEL2DPickContext& pick) const override;

protected:
    // An anchor outside the codes is read as the layout's default; a height that is not
    // a number above 0 as 0 (nothing drawn, bounds of the anchor point only).
    ZEL2DTextGP(const ZELMathPoint2Df& position, ZEL2DTextLayout layout, int anchor, float height);
    ~ZEL2DTextGP() override = default;

    // Nothing to draw: no text or no height. The bounds are then the anchor point.
    bool IsBlank() const { return _height <= 0.0f || _layout.GetText().isEmpty(); }

    ZELMathPoint2Df _position;
    ZEL2DTextLayout _layout;
    int _anchor;
    float _height;
};
