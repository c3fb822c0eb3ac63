#pragma once
// An explicit colour from red, green and blue bytes, opaque unless its alpha byte is
// changed: `ZELVidRGB c(255, 255, 255); c.SetAlpha(100);`.
#include "ZELWidgets_export.h"
#include "ZELVidColor.h"

class ZELWIDGETS_EXPORT ZELVidRGB : public ZELVidColor
{
public:
    ZELVidRGB(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha = 255)
        : ZELVidColor(red, green, blue, alpha)
    {
    }
};
