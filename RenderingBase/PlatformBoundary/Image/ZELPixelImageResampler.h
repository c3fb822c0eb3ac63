#pragma once
// The resampling behind ZELPixelImage::CreateZoomedImage: separable, one axis at a time.
// An axis that shrinks is reduced by area averaging (each output pixel is the mean of the
// source pixels it covers, partly covered ones counting for their share); an axis that
// grows is interpolated bilinearly between pixel centres, the edge pixels repeated.
// Colours are weighted by their alpha when there is one (premultiplied averaging), so a
// transparent neighbour's colour never bleeds into an opaque pixel.
#include "ZELImage_export.h"
#include <vector>

class ZELIMAGE_EXPORT ZELPixelImageResampler
{
public:
    // `source` is sw x sh pixels of `channels` bytes (rows packed); `alphaChannel` is the
    // index of the alpha byte, or -1. `target` receives dw x dh pixels. All sizes >= 1.
    static void Resample(const unsigned char* source, int sw, int sh, unsigned char* target, int dw, int dh,
                         int channels, int alphaChannel);

    // The source pixels that make up one output pixel along an axis, with their weights
    // (summing to 1).
    struct Taps
    {
        std::vector<int> first; // per output pixel: its first source pixel
        std::vector<int> count; // per output pixel: how many source pixels follow
        std::vector<int> start; // per output pixel: its first weight in `weights`
        std::vector<float> weights;
    };

private:
    static Taps MakeTaps(int sourceSize, int targetSize);
};
