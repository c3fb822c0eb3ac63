/*
 * Holds a picture as one tightly packed block of 8-bit channels and lets it be read, copied,
 * scaled, pasted into and saved. Both constructors pass their size and format through the same
 * check, and a refused image stays without pixels, so the methods that touch pixels first test for
 * a null buffer. Loading looks at a file's first bytes to pick the JPEG, PNG or general reader,
 * and saving picks a writer by format name. Code that changes pixels must also report the change,
 * because a change count is kept beside the buffer.
 */
#include "ZELPixelImage.h"
#include "ZELImageFileIO.h"
#include "ZELImageLog.h"
#include "ZELJPEGCodec.h"
#include "ZELPictureFile.h"
#include "ZELPixelImageResampler.h"

#include "QRNSysTrace.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

// The format code plus one is the number of bytes per pixel, so the range check on the code must
// come before the size arithmetic that relies on it.
bool ZELPixelImage::Accepts(int width, int height, int format) const
{
    if (format < ZELPixelImageL || format > ZELPixelImageRGBA) {
        qCWarning(ZELImageLog, "pixel image refused: unknown format code %d", format);
        return false;
    }
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
        qCWarning(ZELImageLog, "pixel image refused: size %d x %d is not within 1 ... %d", width, height, MaxSide);
        return false;
    }
    // The factors are widened before they are multiplied, so the product is not formed in int. For
    // example, 30000 x 30000 at 4 bytes is 3,600,000,000, more than a 32-bit int holds.
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * std::size_t(format + 1);
    if (bytes > MaxBytes) {
        qCWarning(ZELImageLog, "pixel image refused: %d x %d pixels of format %d exceed %zu bytes", width, height,
                  format, MaxBytes);
        return false;
    }
    return true;
}

// There is no return value to report a refusal: the members then keep their initial values, and
// the caller has to test the image, as Duplicate and CreateZoomedImage do.
ZELPixelImage::ZELPixelImage(int width, int height, ZELPixelImageFormat format)
{
    if (!Accepts(width, height, format))
        return;
    _width = width;
    _height = height;
    _format = format;
    // The size and format must be set before this line because GetByteCount computes from them.
    // The trailing parentheses zero the buffer, and nothrow turns a failed allocation into a null
    // pointer that is handled below.
    _pixels = new (std::nothrow) unsigned char[GetByteCount()]();
    if (!_pixels) {
        qCWarning(ZELImageLog, "pixel image of %d x %d refused: out of memory", width, height);
        // The size goes back to zero so that an image without pixels does not claim an extent.
        _width = _height = 0;
        return;
    }
    _ownsPixels = true;
}

// Adopts the caller's buffer without copying it. The buffer must hold width x height x bytes per
// pixel, which cannot be checked here. With takeOwnership nonzero it must come from new[], since
// it is freed with delete[]; with zero it must outlive the image.
ZELPixelImage::ZELPixelImage(int width, int height, ZELPixelImageFormat format, unsigned char* pixels,
                             int takeOwnership)
{
    if (!pixels)
        qCWarning(ZELImageLog, "pixel image refused: no pixel buffer");
    if (!pixels || !Accepts(width, height, format)) {
        // The caller gave the buffer away: it must not leak because the image was refused.
        if (takeOwnership)
            delete[] pixels;
        return;
    }
    _width = width;
    _height = height;
    _format = format;
    _pixels = pixels;
    _ownsPixels = takeOwnership != 0;
}

ZELPixelImage::~ZELPixelImage()
{
    if (_ownsPixels)
        delete[] _pixels;
}

// Rows have no padding, so this is also the exact length to copy. It is 0 when width or height is
// 0.
std::size_t ZELPixelImage::GetByteCount() const
{
    return static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)
         * static_cast<std::size_t>(GetbytesPerPixel());
}

// The change is counted when the pointer is handed out, not when bytes are written. A caller that
// keeps the pointer and writes again later is not counted a second time.
unsigned char* ZELPixelImage::GetPixelsToModify()
{
    ++_changeCount;
    return _pixels;
}

// The copy has its own buffer, even when this image only borrows its pixels. Null means that this
// image is empty or that the copy could not be allocated.
ZELPixelImage* ZELPixelImage::Duplicate() const
{
    if (!_pixels)
        return nullptr;
    auto* copy = new ZELPixelImage(_width, _height, _format);
    if (!copy->_pixels) {
        copy->Release();
        return nullptr;
    }
    std::memcpy(copy->_pixels, _pixels, GetByteCount());
    copy->_xPixelSize = _xPixelSize;
    copy->_yPixelSize = _yPixelSize;
    return copy;
}

// A position outside the picture, or an empty image, gives four zeros and E_INVALIDARG. Any output
// pointer may be null. Formats without alpha report 255, and grey is repeated in red, green and
// blue.
HRESULT ZELPixelImage::GetColorAtPixel(int x, int y, int* r, int* g, int* b, int* a) const
{
    int c[4] = {0, 0, 0, 0};
    HRESULT rc = E_INVALIDARG;
    if (_pixels && x >= 0 && y >= 0 && x < _width && y < _height) {
        const int bpp = GetbytesPerPixel();
        // The offset counts whole pixels first, then scales to bytes: in an RGB image 10 wide, x =
        // 2, y = 1 is pixel 12, byte 36.
        const unsigned char* p = _pixels + (static_cast<std::size_t>(y) * _width + x) * bpp;
        switch (_format) {
        case ZELPixelImageL:
            c[0] = c[1] = c[2] = p[0];
            c[3] = 255;
            break;
        case ZELPixelImageLA:
            c[0] = c[1] = c[2] = p[0];
            c[3] = p[1];
            break;
        case ZELPixelImageRGB:
            c[0] = p[0];
            c[1] = p[1];
            c[2] = p[2];
            c[3] = 255;
            break;
        case ZELPixelImageRGBA:
            c[0] = p[0];
            c[1] = p[1];
            c[2] = p[2];
            c[3] = p[3];
            break;
        }
        rc = S_OK;
    }
    if (r)
        *r = c[0];
    if (g)
        *g = c[1];
    if (b)
        *b = c[2];
    if (a)
        *a = c[3];
    return rc;
}

HRESULT ZELPixelImage::SetXPixelSize(float size)
{
    // The finite test is needed for NaN, which compares false with 0 and would pass the second
    // test alone. A refused size leaves the former one in place.
    if (!std::isfinite(size) || size <= 0.0f) {
        qCWarning(ZELImageLog, "pixel size %g refused: it must be finite and above 0", double(size));
        return E_INVALIDARG;
    }
    _xPixelSize = size;
    return S_OK;
}

HRESULT ZELPixelImage::SetYPixelSize(float size)
{
    if (!std::isfinite(size) || size <= 0.0f) {
        qCWarning(ZELImageLog, "pixel size %g refused: it must be finite and above 0", double(size));
        return E_INVALIDARG;
    }
    _yPixelSize = size;
    return S_OK;
}

// The unnamed argument is ignored, and atLeast reaches only the JPEG decoder. On failure the
// reason is traced here and null is returned.
ZELPixelImage* ZELPixelImage::CreateFromFile(const char* path, int, int atLeast)
{
    const char* shown = path ? path : "";
    std::string error;
    ZELPixelImage* image = nullptr;
    // The first bytes tell a JPEG or a PNG file, which is then read whole (the file opened
    // once) and decoded from memory; OpenImageIO reads every other file itself.
    ZELImageFileIO::Bytes bytes;
    // Must recognise the same files as the branches under Whole, since only files accepted here
    // arrive in memory.
    const auto decodedHere = [](const unsigned char* head, std::size_t size) {
        return ZELJPEGCodec::LooksLikeJPEG(head, size) || ZELPictureFile::StartsAsPNG(head, size);
    };
    switch (ZELImageFileIO::ReadAllIf(path, MaxFileBytes, 8, decodedHere, bytes, error)) {
    case ZELImageFileIO::Outcome::Whole:
        if (ZELPictureFile::StartsAsPNG(bytes.data.get(), bytes.size))
            image = ZELPictureFile::ReadPNG(bytes.data.get(), bytes.size, shown, error);
        else if (ZELJPEGCodec::Decode(bytes.data.get(), bytes.size, atLeast, image, error) ==
                 ZELJPEGCodec::Result::NotHandled)
            image = ZELPictureFile::ReadOther(path, error);
        break;
    case ZELImageFileIO::Outcome::NotWanted:
        image = ZELPictureFile::ReadOther(path, error);
        break;
    case ZELImageFileIO::Outcome::Failed:
        break;
    }
    if (!image)
        ZELHostTrace().Warning("picture file \"%s\" not read: %s", shown, error.c_str());
    return image;
}

ZELPixelImage* ZELPixelImage::CreateZoomedImage(int width, int height, int) const
{
    if (!_pixels || width <= 0 || height <= 0)
        return nullptr;
    auto* zoomed = new ZELPixelImage(width, height, _format);
    if (!zoomed->IsValid()) {
        zoomed->Release();
        return nullptr;
    }
    const int channels = GetbytesPerPixel();
    // Index of the alpha channel, which comes last (1 for LA, 3 for RGBA), or -1 when the format
    // has none.
    const int alpha = (_format == ZELPixelImageLA || _format == ZELPixelImageRGBA) ? channels - 1 : -1;
    ZELPixelImageResampler::Resample(_pixels, _width, _height, zoomed->_pixels, width, height, channels, alpha);
    if (HasPixelSize()) {
        // The pixel size grows as the pixel count shrinks, so the physical extent stays the same:
        // 200 pixels of size 0.5 scaled to 100 pixels get size 1.0, still 100 across.
        zoomed->_xPixelSize = _xPixelSize * float(_width) / float(width);
        zoomed->_yPixelSize = _yPixelSize * float(_height) / float(height);
    } else {
        zoomed->ClearPixelSize();
    }
    return zoomed;
}

// Pastes the source with its first pixel at x, y, which may be negative, and clips it to this
// image. Pixels are replaced, alpha included, with no blending. No overlap at all gives S_FALSE
// and changes nothing.
HRESULT ZELPixelImage::InsertPixelImage(int x, int y, const ZELPixelImage* source, int)
{
    if (!_pixels || !source || !source->_pixels) {
        qCWarning(ZELImageLog, "picture insertion refused: an empty image");
        return E_INVALIDARG;
    }
    // The overlap in this image's pixels, in 64 bits so that no offset overflows.
    const long long x0 = std::max<long long>(0, x), y0 = std::max<long long>(0, y);
    // With x = -3, a source 10 wide and a target 5 wide, x0 is 0 and x1 is min(5, 7) = 5, so
    // source columns 3 to 7 land in target columns 0 to 4.
    const long long x1 = std::min<long long>(_width, (long long)x + source->_width);
    const long long y1 = std::min<long long>(_height, (long long)y + source->_height);
    if (x0 >= x1 || y0 >= y1)
        return S_FALSE;
    const int bpp = GetbytesPerPixel(), sbpp = source->GetbytesPerPixel();
    for (long long ty = y0; ty < y1; ++ty) {
        const int sy = int(ty - y);
        unsigned char* out = _pixels + (std::size_t(ty) * _width + std::size_t(x0)) * bpp;
        // Equal formats have the same byte layout, so the clipped row is copied in one go;
        // otherwise each pixel is converted through its RGBA value.
        if (source->_format == _format) {
            const unsigned char* in = source->_pixels + (std::size_t(sy) * source->_width + std::size_t(x0 - x)) * sbpp;
            std::memcpy(out, in, std::size_t(x1 - x0) * bpp);
            continue;
        }
        for (long long tx = x0; tx < x1; ++tx, out += bpp) {
            int r, g, b, a;
            source->GetColorAtPixel(int(tx - x), sy, &r, &g, &b, &a);
            switch (_format) {
            case ZELPixelImageL:
            case ZELPixelImageLA:
                // Rec. 601 luma, rounded.
                out[0] = static_cast<unsigned char>((299 * r + 587 * g + 114 * b + 500) / 1000);
                if (_format == ZELPixelImageLA)
                    out[1] = static_cast<unsigned char>(a);
                break;
            case ZELPixelImageRGB:
            case ZELPixelImageRGBA:
                out[0] = static_cast<unsigned char>(r);
                out[1] = static_cast<unsigned char>(g);
                out[2] = static_cast<unsigned char>(b);
                if (_format == ZELPixelImageRGBA)
                    out[3] = static_cast<unsigned char>(a);
                break;
            }
        }
    }
    // The rows were written straight through _pixels, bypassing GetPixelsToModify, so the change
    // has to be reported separately.
    PixelsChanged();
    return S_OK;
}

// E_INVALIDARG means the request itself was unusable: an empty image, no path, or a format without
// a writer. E_FAIL means that encoding or writing failed.
HRESULT ZELPixelImage::WriteToFile(const char* format, const char* path) const
{
    std::string name = format ? format : "";
    // The writers are chosen by lower-case name. Taking unsigned char matters because tolower is
    // undefined for negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (!_pixels || !path || !*path || name.empty()) {
        qCWarning(ZELImageLog, "picture not written: %s", !_pixels ? "the image is empty" : "no file or no format");
        return E_INVALIDARG;
    }
    std::string error;
    bool written = false;
    if (name == "jpeg" || name == "jpg") {
        std::vector<unsigned char> bytes;
        // The picture is encoded fully in memory first, so a failed encoding never gets as far as
        // writing the file.
        written = ZELJPEGCodec::Encode(*this, JPEGQuality, bytes, error) &&
                  ZELImageFileIO::WriteAll(path, bytes.data(), bytes.size(), error);
    } else if (!ZELPictureFile::CanWrite(name)) {
        ZELHostTrace().Warning("picture file \"%s\" not written: no writer for the format \"%s\"", path, format);
        return E_INVALIDARG;
    } else {
        written = ZELPictureFile::Write(*this, name, path, error);
    }
    if (written)
        return S_OK;
    ZELHostTrace().Warning("picture file \"%s\" not written: %s", path, error.c_str());
    return E_FAIL;
}
