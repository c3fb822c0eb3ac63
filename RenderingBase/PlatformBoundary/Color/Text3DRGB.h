#pragma once
// A colour: red, green and blue, each 0 … 1. A plain record, passed by value.
#include "ZELColor_export.h"
struct ZELCOLOR_EXPORT Text3DRGB
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};
