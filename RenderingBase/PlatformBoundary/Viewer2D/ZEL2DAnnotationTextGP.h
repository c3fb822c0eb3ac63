#pragma once
// One line of text that stays upright and unmirrored whatever the transform: labels of
// cells and cursors. `height` is the font's pixel size at one device pixel per model
// unit and follows the zoom (with `heightInPixels` non-zero it is in device pixels and
// does not). `anchor` says which point of the text lies on `position` (see
// ZEL2DTextLayout: 7 is the top centre, 1 the centre). The colour is the attribute set's.
//
// Picking and framing use the text's box measured with its font; a representation that
// declares a bounding element (ZEL2DRep::SetBoundingElement) uses that instead.
#include "ZELViewer2D_export.h"
#include "ZEL2DTextGP.h"

class ZELVIEWER2D_EXPORT ZEL2DAnnotationTextGP : public ZEL2DTextGP
{
public:
    ZEL2DAnnotationTextGP(const ZELMathPoint2Df& position, const ZELUnicodeString& text, int anchor, float height,
                          int heightInPixels = 0);

    bool GetBounds(ZEL2DBoundingBox& box) const override;
    void Render(ZEL2DRenderContext& context, const ZELGraphicAttributeSet& attributes) const override;

protected:
    ~ZEL2DAnnotationTextGP() override = default;

private:
    bool _pixels;
};
