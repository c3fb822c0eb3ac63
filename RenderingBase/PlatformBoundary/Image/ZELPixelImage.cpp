#include "ZELPixelImage.h"
#include "ZELImageLog.h"

#include <cmath>
#include <cstring>
#include <new>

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
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * std::size_t(format + 1);
    if (bytes > MaxBytes) {
        qCWarning(ZELImageLog, "pixel image refused: %d x %d pixels of format %d exceed %zu bytes", width, height,
                  format, MaxBytes);
        return false;
    }
    return true;
}

ZELPixelImage::ZELPixelImage(int width, int height, ZELPixelImageFormat format)
{
    if (!Accepts(width, height, format))
        return;
    _width = width;
    _height = height;
    _format = format;
    _pixels = new (std::nothrow) unsigned char[GetByteCount()]();
    if (!_pixels) {
        qCWarning(ZELImageLog, "pixel image of %d x %d refused: out of memory", width, height);
        _width = _height = 0;
        return;
    }
    _ownsPixels = true;
}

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

std::size_t ZELPixelImage::GetByteCount() const
{
    return static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)
         * static_cast<std::size_t>(GetbytesPerPixel());
}

unsigned char* ZELPixelImage::GetPixelsToModify()
{
    ++_changeCount;
    return _pixels;
}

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

HRESULT ZELPixelImage::GetColorAtPixel(int x, int y, int* r, int* g, int* b, int* a) const
{
    int c[4] = {0, 0, 0, 0};
    HRESULT rc = E_INVALIDARG;
    if (_pixels && x >= 0 && y >= 0 && x < _width && y < _height) {
        const int bpp = GetbytesPerPixel();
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
