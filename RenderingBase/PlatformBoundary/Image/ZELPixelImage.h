#pragma once
// A picture in memory: width x height pixels of one ZELPixelImageFormat, rows packed
// without padding (stride = width x bytes per pixel), row 0 at the bottom. Rows run
// upwards like the viewer's y axis, so the pixel (x, y) of an image shown at the origin
// of a viewer reframed one unit per pixel is the one under the model point (x, y).
//
// The pixels live in a buffer that the image either owns or borrows:
// - ZELPixelImage(w, h, format) allocates its own buffer, all bytes 0;
// - on a caller's buffer, with takeOwnership 0 the caller keeps the buffer and must keep
//   it alive (and unchanged in size) for as long as the image exists; with takeOwnership
//   non-zero the image frees it with delete[] when it dies, so such a buffer must come
//   from new unsigned char[].
// Images are reference counted (ZELBaseUnknown): the creator holds one reference and
// Releases it; whoever keeps an image (a representation that shows it) holds its own.
//
// Bad arguments (a size of 0 or below, more than ZELPixelImage::MaxSide pixels on a side
// or MaxBytes bytes in all, an unknown format, a null buffer, no memory left) give an empty image (0 x 0, IsValid() false) and a
// warning on "zel.image". A buffer handed over with ownership is freed even then, so no
// call leaks it.
//
// The pixel size is the extent of one pixel in the units of whoever shows the image (a
// viewer's model units, or millimetres for a picture read from a file); it starts at 1.0.
//
// Reading pictures from files, resampling (CreateZoomedImage) and writing JPEG files
// belong to this class too; they come with the image services.
#include "ZELImage_export.h"
#include "ZELBaseUnknown.h"
#include "ZELPixelImageFormat.h"
#include "ZELTypes.h"

#include <cstddef>

class ZELIMAGE_EXPORT ZELPixelImage : public ZELBaseUnknown
{
public:
    static constexpr int MaxSide = 65536;
    static constexpr std::size_t MaxBytes = std::size_t(1) << 30;

    ZELPixelImage(int width, int height, ZELPixelImageFormat format);
    ZELPixelImage(int width, int height, ZELPixelImageFormat format, unsigned char* pixels, int takeOwnership);

    ZELPixelImage(const ZELPixelImage&) = delete;
    ZELPixelImage& operator=(const ZELPixelImage&) = delete;

    bool IsValid() const { return _pixels != nullptr; }
    void GetSize(int& width, int& height) const
    {
        width = _width;
        height = _height;
    }
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    ZELPixelImageFormat GetFormat() const { return _format; }
    int GetbytesPerPixel() const { return static_cast<int>(_format) + 1; }
    std::size_t GetByteCount() const;
    bool OwnsPixels() const { return _ownsPixels; }

    // The pixels, for reading.
    const unsigned char* GetPixels() const { return _pixels; }
    // The pixels, for writing. Each call also counts as a change of the content, so that
    // whoever shows the image redraws it from the new pixels: call it again (or
    // PixelsChanged) after writing through a pointer obtained earlier.
    unsigned char* GetPixelsToModify();
    void PixelsChanged() { ++_changeCount; }
    unsigned long GetChangeCount() const { return _changeCount; }

    // A copy with its own buffer, the same format and pixel sizes; null for an empty image.
    ZELPixelImage* Duplicate() const;

    // The colour of pixel (x, y), each component 0 … 255 (grey images give r = g = b;
    // images without alpha give a = 255). Null pointers are skipped. Outside the image
    // (or on an empty one) every component given is set to 0 and E_INVALIDARG returned.
    HRESULT GetColorAtPixel(int x, int y, int* r, int* g, int* b, int* a) const;

    // Extent of one pixel; values that are not finite and above 0 are refused (E_INVALIDARG).
    HRESULT SetXPixelSize(float size);
    HRESULT SetYPixelSize(float size);
    float GetXPixelSize() const { return _xPixelSize; }
    float GetYPixelSize() const { return _yPixelSize; }

protected:
    ~ZELPixelImage() override;

private:
    bool Accepts(int width, int height, int format) const;

    int _width = 0;
    int _height = 0;
    ZELPixelImageFormat _format = ZELPixelImageRGB;
    unsigned char* _pixels = nullptr;
    bool _ownsPixels = false;
    float _xPixelSize = 1.0f;
    float _yPixelSize = 1.0f;
    unsigned long _changeCount = 0;
};
