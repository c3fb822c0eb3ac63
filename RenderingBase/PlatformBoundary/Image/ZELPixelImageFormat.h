#pragma once
// Pixel layouts of a ZELPixelImage. The code is also the number of bytes per pixel minus
// one, and callers pass the codes as numbers, so the values never change.
enum ZELPixelImageFormat : int
{
    ZELPixelImageL = 0,    // one byte: grey
    ZELPixelImageLA = 1,   // two bytes: grey, alpha
    ZELPixelImageRGB = 2,  // three bytes: red, green, blue
    ZELPixelImageRGBA = 3, // four bytes: red, green, blue, alpha
};
