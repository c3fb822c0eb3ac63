#include "ZELJPEGCodec.h"
#include "ZELPixelImage.h"

#include <turbojpeg.h>

#include <memory>
#include <vector>

namespace {
struct HandleCloser
{
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

std::string ErrorOf(void* handle)
{
    const char* text = tjGetErrorStr2(handle);
    return text ? text : "unknown decoder error";
}
} // namespace

bool ZELJPEGCodec::LooksLikeJPEG(const unsigned char* bytes, std::size_t size)
{
    return size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool ZELJPEGCodec::ReadDensity(const std::vector<unsigned char>& bytes, float& xMm, float& yMm)
{
    // Walk the marker segments after SOI up to the first frame header; the JFIF segment
    // (APP0 "JFIF\0") comes first in practice but is looked for among all of them.
    std::size_t at = 2;
    while (at + 4 <= bytes.size() && bytes[at] == 0xFF) {
        const unsigned char marker = bytes[at + 1];
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0xDA || (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                               marker != 0xCC))
            break; // image data or frame header: no JFIF segment comes after them
        const std::size_t length = (std::size_t(bytes[at + 2]) << 8) | bytes[at + 3];
        const std::size_t payload = at + 4;
        if (length < 2 || at + 2 + length > bytes.size())
            break;
        if (marker == 0xE0 && length >= 16 && bytes[payload] == 'J' && bytes[payload + 1] == 'F' &&
            bytes[payload + 2] == 'I' && bytes[payload + 3] == 'F' && bytes[payload + 4] == 0) {
            const int unit = bytes[payload + 7];
            const int xd = (bytes[payload + 8] << 8) | bytes[payload + 9];
            const int yd = (bytes[payload + 10] << 8) | bytes[payload + 11];
            if ((unit != 1 && unit != 2) || xd <= 0 || yd <= 0)
                return false;
            const float mmPerUnit = unit == 1 ? 25.4f : 10.0f; // per inch, per centimetre
            xMm = mmPerUnit / float(xd);
            yMm = mmPerUnit / float(yd);
            return true;
        }
        at += 2 + length;
    }
    return false;
}

ZELJPEGCodec::Result ZELJPEGCodec::Decode(const std::vector<unsigned char>& bytes, int atLeast,
                                          ZELPixelImage*& image, std::string& error)
{
    image = nullptr;
    Handle handle(tjInitDecompress());
    if (!handle) {
        error = "the JPEG decoder could not start";
        return Result::Refused;
    }
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height,
                            &subsampling, &colorspace) != 0) {
        error = "not a readable JPEG file: " + ErrorOf(handle.get());
        return Result::Refused;
    }
    if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK)
        return Result::NotHandled;
    if (width <= 0 || height <= 0 || width > ZELPixelImage::MaxSide || height > ZELPixelImage::MaxSide ||
        std::size_t(width) * std::size_t(height) > ZELPixelImage::MaxDecodePixels) {
        error = "its size " + std::to_string(width) + " x " + std::to_string(height) +
                " is beyond the decoding limit";
        return Result::Refused;
    }

    // The smallest of 1/8, 1/4, 1/2, 1/1 whose longer side still reaches `atLeast`.
    tjscalingfactor scale{1, 1};
    if (atLeast > 0) {
        for (int denom : {8, 4, 2}) {
            const tjscalingfactor f{1, denom};
            if (std::max(TJSCALED(width, f), TJSCALED(height, f)) >= atLeast) {
                scale = f;
                break;
            }
        }
    }
    const int w = TJSCALED(width, scale), h = TJSCALED(height, scale);
    const bool grey = colorspace == TJCS_GRAY;
    auto* decoded = new ZELPixelImage(w, h, grey ? ZELPixelImageL : ZELPixelImageRGB);
    if (!decoded->IsValid()) {
        decoded->Release();
        error = "no memory for its pixels";
        return Result::Refused;
    }
    int flags = TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING;
    if (scale.denom > 1)
        flags |= TJFLAG_FASTDCT;
    if (tjDecompress2(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                      decoded->GetPixelsToModify(), w, 0, h, grey ? TJPF_GRAY : TJPF_RGB, flags) != 0) {
        decoded->Release();
        error = "its data is corrupt or incomplete: " + ErrorOf(handle.get());
        return Result::Refused;
    }
    float xMm = 0, yMm = 0;
    if (ReadDensity(bytes, xMm, yMm)) {
        decoded->SetXPixelSize(xMm * float(width) / float(w));
        decoded->SetYPixelSize(yMm * float(height) / float(h));
    } else {
        decoded->ClearPixelSize();
    }
    image = decoded;
    return Result::Read;
}

bool ZELJPEGCodec::Encode(const ZELPixelImage& image, int quality, std::vector<unsigned char>& out,
                          std::string& error)
{
    const int w = image.GetWidth(), h = image.GetHeight();
    const unsigned char* pixels = image.GetPixels();
    std::vector<unsigned char> grey;
    int format = TJPF_RGB;
    switch (image.GetFormat()) {
    case ZELPixelImageL:
        format = TJPF_GRAY;
        break;
    case ZELPixelImageLA:
        // JPEG keeps no alpha: the grey bytes alone.
        grey.resize(std::size_t(w) * h);
        for (std::size_t i = 0; i < grey.size(); ++i)
            grey[i] = pixels[2 * i];
        pixels = grey.data();
        format = TJPF_GRAY;
        break;
    case ZELPixelImageRGB:
        format = TJPF_RGB;
        break;
    case ZELPixelImageRGBA:
        format = TJPF_RGBX; // the fourth byte is skipped
        break;
    }
    Handle handle(tjInitCompress());
    if (!handle) {
        error = "the JPEG encoder could not start";
        return false;
    }
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int subsampling = format == TJPF_GRAY ? TJSAMP_GRAY : TJSAMP_444;
    if (tjCompress2(handle.get(), pixels, w, 0, h, format, &jpeg, &size, subsampling, quality, TJFLAG_BOTTOMUP) !=
        0) {
        error = "encoding failed: " + ErrorOf(handle.get());
        tjFree(jpeg);
        return false;
    }
    out.assign(jpeg, jpeg + size);
    tjFree(jpeg);
    return true;
}
