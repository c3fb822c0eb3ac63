#pragma once
// An explicit colour from red, green and blue bytes, opaque unless its alpha byte is
// changed: `ZELVidRGB c(255, 255, 255); c.SetAlpha(100);`.
#include "ZELVidColor.h"

class ZELVidRGB : public ZELVidColor
{
public:
    ZELVidRGB(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha = 255)
        : ZELVidColor(red, green, blue, alpha)
    {
    }
};
