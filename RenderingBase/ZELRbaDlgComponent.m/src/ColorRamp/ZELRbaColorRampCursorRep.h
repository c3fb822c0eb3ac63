#pragma once
// One cursor of a colour ramp in ramp mode: an arrow under the ramp at the cursor's
// coefficient, a leader line down to the cursor's label column and the label with the
// coefficient, all in the cursor's colour (the label in the default colour).
//
// Model units of the ramp's viewer (the ramp runs over x = 0 … 1023, y = 0 … 60), for
// cursor i with coefficient c:
//   enabled   arrow tip (c x 1020, -2), pointing up; line (c x 1020, -28) to (i x 255, -80)
//   disabled  arrow tip (i x 255, -40);               line (i x 255, -56) to (i x 255, -80)
//   label     centred on (i x 255, -120): "0" or "1" at the ends, two decimals between,
//             the catalog's disabled text for a disabled cursor.
// SetColor and SetCoef rebuild the three primitives.
#include "Text3DRGB.h"
#include "ZELRbaDlgComponent_export.h"
#include "ZEL2DCustomRep.h"
#include "ColorCursor.h"
#include "ZELMathPoint2Df.h"
#include "ZELUnicodeString.h"

class ZEL2DGP;

class ZELRBADLGCOMPONENT_EXPORT ZELRbaColorRampCursorRep : public ZEL2DCustomRep
{
public:
    // Symbol types of the arrow: the end cursors and the inner ones.
    static constexpr int EndSymbol = 15;
    static constexpr int InnerSymbol = 17;

    ZELRbaColorRampCursorRep(ColorCursor cursor, int index, int symbolType);

    void SetColor(Text3DRGB color);
    void SetCoef(const double& coef);
    double GetCoef() const { return _coef; }
    int GetIndex() const { return _index; }
    Text3DRGB GetColor() const { return _color; }
    // The label shown, for tests and tooltips.
    const ZELUnicodeString& GetLabel() const { return _label; }
    // Where its arrow points (model units, see above).
    ZELMathPoint2Df GetArrowTip() const;

    // The text of a label for a coefficient (the disabled text for -1).
    static ZELUnicodeString LabelFor(float coef);
    // A component 0 … 1 as a byte, clamped (a component above 1 is full, never 0).
    static int ColorByte(float component);

protected:
    ~ZELRbaColorRampCursorRep() override;

private:
    void Build();

    int _index;
    ZEL2DGP* _text = nullptr;
    ZEL2DGP* _arrow = nullptr;
    ZEL2DGP* _line = nullptr;
    Text3DRGB _color;
    float _coef;
    int _symbolType;
    ZELUnicodeString _label;
};
