#pragma once
// One line of text laid in the model plane: it may be turned, stretched and slanted, and
// it follows the zoom. `height` is the font's pixel size at one device pixel per model
// unit; `anchor` says which point of the text lies on `position` (see ZEL2DTextLayout:
// 4 is the bottom centre). The colour is the attribute set's.
//
// Further arguments, in order:
//   direction      1: left to right (the only direction drawn; other values read as 1)
//   anchor         see above (default 4)
//   justification  alignment of the lines of a multi-line text; one line is drawn, so it
//                  has no effect
//   fontName       a font family, or null for DejaVu Sans
//   style          bit 1 bold, bit 2 italic
//   angle          degrees, counter-clockwise
//   maxWidth       above 0: the text is squeezed horizontally to at most this many model
//                  units; 0 or below (-10000 by custom): no limit
//   widthFactor    horizontal stretch (values that are not above 0 give 1)
//   slant          horizontal shear of the glyphs (x moves by slant x height upwards)
//   underline      non-zero underlines
//   reserved       kept for the toolkit's callers; no effect
#include "ZELViewer2D_export.h"
#include "ZEL2DTextGP.h"

class ZELVIEWER2D_EXPORT ZEL2DGeometricTextGP : public ZEL2DTextGP
{
public:
    ZEL2DGeometricTextGP(const ZELMathPoint2Df& position, const ZELUnicodeString& text, float height,
                         int direction = 1, int anchor = 4, int justification = 0, const char* fontName = nullptr,
                         int style = 0, float angle = 0.0f, float maxWidth = -10000.0f, float widthFactor = 1.0f,
                         float slant = 0.0f, int underline = 0, int reserved = 0);

    bool GetBounds(ZEL2DBoundingBox& box) const override;
    void Render(ZEL2DRenderContext& context, const ZELGraphicAttributeSet& attributes) const override;

protected:
    ~ZEL2DGeometricTextGP() override = default;

private:
    double HorizontalScale(double advanceInModelUnits) const;

    float _angle;
    float _maxWidth;
    float _widthFactor;
    float _slant;
};
