#pragma once
// What every picture reader promises of a picture it read, for the picture fuzz targets:
// pixels within the decoding limits, a buffer as large as its size (every byte is read,
// so a short buffer or bytes no decoder wrote show under the sanitizers), and a pixel
// size that is either none or finite and above 0.
#include "FuzzSupport.h"

#include "ZELPixelImage.h"

#include <cmath>
#include <cstddef>

namespace ZELFuzz {

inline void CheckPicture(const ZELPixelImage& image)
{
    const int w = image.GetWidth(), h = image.GetHeight();
    ZEL_FUZZ_CHECK(image.IsValid() && w > 0 && h > 0, "a read picture has pixels");
    ZEL_FUZZ_CHECK(std::size_t(w) * std::size_t(h) <= ZELPixelImage::MaxDecodePixels, "within the limit");
    const float px = image.GetXPixelSize(), py = image.GetYPixelSize();
    ZEL_FUZZ_CHECK((px == 0.0f && py == 0.0f) || (std::isfinite(px) && px > 0.0f && std::isfinite(py) && py > 0.0f),
                   "a pixel size is none or a real size");
    unsigned sum = 0;
    for (std::size_t i = 0; i < image.GetByteCount(); ++i)
        sum += image.GetPixels()[i];
    (void)sum;
}

} // namespace ZELFuzz
