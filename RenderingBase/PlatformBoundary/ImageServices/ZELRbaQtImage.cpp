#include "ZELRbaQtImage.h"

#include "ZELPixelImage.h"

#include <cstring>

QImage ZELRbaToQImage(const ZELPixelImage* image)
{
    if (!image || !image->IsValid())
        return QImage();
    const int w = image->GetWidth();
    const int h = image->GetHeight();
    const int bpp = image->GetbytesPerPixel();
    QImage::Format format = QImage::Format_RGBA8888;
    if (image->GetFormat() == ZELPixelImageL)
        format = QImage::Format_Grayscale8;
    else if (image->GetFormat() == ZELPixelImageRGB)
        format = QImage::Format_RGB888;
    QImage out(w, h, format);
    if (out.isNull())
        return out;
    const unsigned char* src = image->GetPixels();
    const std::size_t stride = std::size_t(w) * std::size_t(bpp);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = src + std::size_t(h - 1 - y) * stride;
        unsigned char* dst = out.scanLine(y);
        if (image->GetFormat() != ZELPixelImageLA) {
            std::memcpy(dst, row, stride);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            dst[4 * x] = dst[4 * x + 1] = dst[4 * x + 2] = row[2 * x];
            dst[4 * x + 3] = row[2 * x + 1];
        }
    }
    return out;
}
