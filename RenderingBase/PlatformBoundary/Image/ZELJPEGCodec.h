#pragma once
// JPEG reading and writing through libjpeg-turbo: ZELPixelImage's JPEG path.
//
// Decoding can scale in the DCT domain (1/2, 1/4, 1/8), which costs a fraction of a full
// decode: thumbnails of camera pictures are made from such a reduced decode. Files with
// corrupt or missing data (a truncated download) are refused rather than shown half grey.
// CMYK and YCCK files are left to the general reader (libjpeg-turbo gives no RGB for them).
// The resolution comes from the JFIF header's density.
#include "ZELImage_export.h"
#include <cstddef>
#include <string>
#include <vector>

class ZELPixelImage;

class ZELIMAGE_EXPORT ZELJPEGCodec
{
public:
    // True when `bytes` begin like a JPEG file (the start-of-image marker).
    static bool LooksLikeJPEG(const unsigned char* bytes, std::size_t size);

    enum class Result { Read, Refused, NotHandled };
    // Decodes `bytes`; `atLeast` as for ZELPixelImage::CreateFromFile. Read: `image` holds a
    // new image. Refused: `error` says why. NotHandled: a colour space for another reader.
    static Result Decode(const std::vector<unsigned char>& bytes, int atLeast, ZELPixelImage*& image,
                         std::string& error);

    // Encodes `image` at `quality` (alpha left out). False with `error` on failure.
    static bool Encode(const ZELPixelImage& image, int quality, std::vector<unsigned char>& out, std::string& error);

private:
    // Millimetres per pixel along x and y from a JFIF density segment; false when the
    // file records none (no JFIF segment, or an aspect ratio only).
    static bool ReadDensity(const std::vector<unsigned char>& bytes, float& xMm, float& yMm);
};
