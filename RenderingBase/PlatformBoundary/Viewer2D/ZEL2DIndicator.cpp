/*
 * Keeps the pointer position of the last gesture step as a translation and hands it out on
 * request. The viewpoint is told of the indicator on construction and again on destruction. Track
 * writes the state that SendCommandSpecificObject later copies into a new object.
 */
#include "ZEL2DIndicator.h"
#include "ZEL2DGesture.h"
#include "ZEL2DIndication.h"
#include "ZEL2DViewpoint.h"

#include <cstring>

ZEL2DIndicator::ZEL2DIndicator(ZELCommand* father, const ZELString& name, ZEL2DViewpoint* viewpoint,
                               int indicationStyle, int planeStyle)
    : ZELIndicator(father, name), _viewpoint(viewpoint), _indicationStyle(indicationStyle), _planeStyle(planeStyle)
{
    if (_viewpoint)
        _viewpoint->AttachIndicator(this);
}

ZEL2DIndicator::~ZEL2DIndicator()
{
    if (_viewpoint)
        _viewpoint->DetachIndicator(this);
}

void ZEL2DIndicator::Track(const ZEL2DGesture& gesture)
{
    // The pointer in this indicator's own viewpoint (the overlay's differs from the main).
    const ZELMathPoint2D p = _viewpoint ? _viewpoint->DeviceToModel(gesture.device) : gesture.point;
    _indication = ZELMathTransformation2D(ZELMathVector2D(p.x, p.y));
}

ZELBaseUnknown* ZEL2DIndicator::SendCommandSpecificObject(const char* className, ZELNotification*)
{
    // Names are compared by content, not by address. A null or different name gives null, so
    // callers must check the result.
    if (!className || std::strcmp(className, ZEL2DIndication::ClassName()) != 0)
        return nullptr;
    const ZELMathVector2D& v = _indication.GetVector();
    return new ZEL2DIndication(ZELMathPoint2D(v.x, v.y));
}
