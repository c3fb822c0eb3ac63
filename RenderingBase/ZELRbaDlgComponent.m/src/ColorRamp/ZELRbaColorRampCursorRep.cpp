#include "ZELRbaColorRampCursorRep.h"

#include "ZEL2DAnnotationTextGP.h"
#include "ZEL2DArrowSymbolGP.h"
#include "ZEL2DLineGP.h"
#include "ZELGraphicAttributeSet.h"
#include "ZELMsgCatalog.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float LabelColumn = 255.0f;
constexpr float ArrowSpread = 1020.0f;
constexpr const char* DisabledCatalog = "ZELRmaRenderingProceduralMaterialFrame";
constexpr const char* DisabledKey = "DisabledRampCursor";
constexpr const char* DisabledDefault = "Disable";
constexpr int LabelAnchor = 1;
constexpr float LabelSize = 50.0f;
} // namespace

ZELRbaColorRampCursorRep::ZELRbaColorRampCursorRep(ColorCursor cursor, int index, int symbolType)
    : _index(index), _color(cursor.color), _coef(cursor.coef), _symbolType(symbolType)
{
    Build();
}

ZELRbaColorRampCursorRep::~ZELRbaColorRampCursorRep() = default;

int ZELRbaColorRampCursorRep::ColorByte(float component)
{
    if (std::isnan(component))
        return 0;
    return static_cast<int>(std::clamp(component, 0.0f, 1.0f) * 255.0f);
}

ZELUnicodeString ZELRbaColorRampCursorRep::LabelFor(float coef)
{
    if (coef == ColorCursorDisabled) {
        ZELUnicodeString text = ZELMsgCatalog::BuildMessage(DisabledCatalog, DisabledKey, nullptr, 0, "", nullptr);
        return text.ConvertToUtf8().empty() ? ZELUnicodeString(DisabledDefault) : text;
    }
    ZELUnicodeString text;
    text.BuildFromNum(static_cast<double>(coef), coef == 0.0f || coef == 1.0f ? "%.0f" : "%.2f");
    return text;
}

void ZELRbaColorRampCursorRep::SetColor(Text3DRGB color)
{
    _color = color;
    Build();
}

void ZELRbaColorRampCursorRep::SetCoef(const double& coef)
{
    _coef = static_cast<float>(coef);
    Build();
}

ZELMathPoint2Df ZELRbaColorRampCursorRep::GetArrowTip() const
{
    const float column = static_cast<float>(_index) * LabelColumn;
    return _coef == ColorCursorDisabled ? ZELMathPoint2Df(column, -40.0f) : ZELMathPoint2Df(_coef * ArrowSpread, -2.0f);
}

void ZELRbaColorRampCursorRep::Build()
{
    RemoveAllGP();
    const float column = static_cast<float>(_index) * LabelColumn;
    const bool disabled = _coef == ColorCursorDisabled;
    const ZELMathPoint2Df tip = GetArrowTip();
    const ZELMathPoint2Df lineStart =
        disabled ? ZELMathPoint2Df(column, -56.0f) : ZELMathPoint2Df(_coef * ArrowSpread, -28.0f);
    const ZELMathPoint2Df lineEnd(column, -80.0f);
    const ZELMathPoint2Df anchor(column, -120.0f);

    const ZELGraphicAttributeSet color(ColorByte(_color.r), ColorByte(_color.g), ColorByte(_color.b), 255);
    _arrow = new ZEL2DArrowSymbolGP(tip, ZELMathVector2Df(0.0f, 1.0f), 1.5f, 10.0f, _symbolType, 0);
    AddGP(_arrow, color);
    _line = new ZEL2DLineGP(lineStart, lineEnd);
    AddGP(_line, color);
    _label = LabelFor(_coef);
    _text = new ZEL2DAnnotationTextGP(anchor, _label, LabelAnchor, LabelSize);
    AddGP(_text, ZELGraphicAttributeSet());
}
