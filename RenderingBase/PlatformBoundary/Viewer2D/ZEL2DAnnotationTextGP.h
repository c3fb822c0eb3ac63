#pragma once
// One line of text that stays upright and unmirrored whatever the transform: labels of
// cells and cursors. `height` is the font's pixel size at one device pixel per model
// unit and follows the zoom (with `heightInPixels` non-zero it is in device pixels and
// does not). `anchor` says which point of the text lies on `position` (see
// ZEL2DTextLayout: 7 is the top centre, 1 the centre). The colour is the attribute set's.
//
// Picking and framing use the text's box measured with its font; a representation that
// declares a bounding element (ZEL2DRep::SetBoundingElement) uses that instead.
//
// With a maximum width, a text wider than that is drawn shortened in its middle with an
// ellipsis (ZEL2DTextLayout::Elided), measured when it is first drawn at a size: a list of
// thousands of labels pays only for the ones on screen. The width is in the units of the
// height (model units, or device pixels with `heightInPixels`).
#include "ZELViewer2D_export.h"
#include "ZEL2DTextGP.h"

#include <optional>

class ZELVIEWER2D_EXPORT ZEL2DAnnotationTextGP : public ZEL2DTextGP
{
public:
    ZEL2DAnnotationTextGP(const ZELMathPoint2Df& position, const ZELUnicodeString& text, int anchor, float height,
                          int heightInPixels = 0);

    bool GetBounds(ZEL2DBoundingBox& box) const override;
    void Render(ZEL2DRenderContext& context, const ZELGraphicAttributeSet& attributes) const override;

    // 0 or less (the default): the whole text is drawn.
    void SetMaxWidth(double width);
    double GetMaxWidth() const { return _maxWidth; }
    // The text as drawn at one device pixel per unit (shortened or whole).
    QString GetDrawnText() const;

protected:
    ~ZEL2DAnnotationTextGP() override = default;

private:
    // The layout drawn at `pixelSize` within `width` device pixels: the text's own, or the
    // shortened text's (kept for the last size asked).
    const ZEL2DTextLayout& Fitted(int pixelSize, double width) const;

    bool _pixels;
    double _maxWidth = 0.0;
    mutable std::optional<ZEL2DTextLayout> _shortened;
    mutable int _fittedSize = -1;
    mutable double _fittedWidth = 0.0;
};
