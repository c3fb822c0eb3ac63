#include "ZELPixelImageToQImage.h"

#include "ZELPixelImage.h"

#include <cstring>

namespace {
QImage::Format QtFormatOf(ZELPixelImageFormat format)
{
    switch (format) {
    case ZELPixelImageL:
        return QImage::Format_Grayscale8;
    case ZELPixelImageRGB:
        return QImage::Format_RGB888;
    case ZELPixelImageLA:
    case ZELPixelImageRGBA:
        return QImage::Format_RGBA8888;
    }
    return QImage::Format_RGBA8888;
}
} // namespace

QImage ZELPixelImageToQImage(const ZELPixelImage* image)
{
    QImage out;
    ZELPixelImageToQImage(image, out);
    return out;
}

void ZELPixelImageToQImage(const ZELPixelImage* image, QImage& target)
{
    if (!image || !image->IsValid()) {
        target = QImage();
        return;
    }
    const int w = image->GetWidth(), h = image->GetHeight();
    const ZELPixelImageFormat format = image->GetFormat();
    const QImage::Format qtFormat = QtFormatOf(format);
    if (target.width() != w || target.height() != h || target.format() != qtFormat)
        target = QImage(w, h, qtFormat);
    if (target.isNull())
        return;
    const unsigned char* pixels = image->GetPixels();
    const std::size_t stride = std::size_t(w) * std::size_t(image->GetbytesPerPixel());
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = pixels + std::size_t(h - 1 - y) * stride;
        unsigned char* line = target.scanLine(y);
        if (format != ZELPixelImageLA) {
            std::memcpy(line, row, stride);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            line[4 * x] = line[4 * x + 1] = line[4 * x + 2] = row[2 * x];
            line[4 * x + 3] = row[2 * x + 1];
        }
    }
}
