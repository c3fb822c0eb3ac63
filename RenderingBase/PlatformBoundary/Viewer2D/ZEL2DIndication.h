#pragma once
// The pointer position that an indicator hands out on request
// (ZELIndicator::SendCommandSpecificObject with ZEL2DIndication::ClassName()): a new
// object with one reference, which the caller releases.
#include "ZELViewer2D_export.h"
#include "ZELBaseUnknown.h"
#include "ZELMathPoint2D.h"
#include "ZELMathTransformation2D.h"

class ZELVIEWER2D_EXPORT ZEL2DIndication : public ZELBaseUnknown
{
public:
    explicit ZEL2DIndication(const ZELMathPoint2D& point) : _point(point) {}

    static const char* ClassName() { return "ZEL2DIndication"; }
    // The pointer in the model units of the indicator's viewpoint.
    const ZELMathPoint2D& GetPoint() const { return _point; }
    ZELMathTransformation2D GetTransformation() const
    {
        return ZELMathTransformation2D(ZELMathVector2D(_point.x, _point.y));
    }

protected:
    ~ZEL2DIndication() override = default;

private:
    ZELMathPoint2D _point;
};
