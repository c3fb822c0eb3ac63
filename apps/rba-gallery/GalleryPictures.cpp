#include "GalleryPictures.h"

#include "ZELPixelImage.h"
#include "ZELRbaIconList.h"

#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const char* const kFormats[] = {"jpg", "png", "tif", "bmp", "tga", "exr", "hdr"};

// A small deterministic generator, so the pictures are the same on every run.
struct Random
{
    unsigned state;
    unsigned Next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

QColor Hue(int degrees, int saturation = 180, int value = 230)
{
    return QColor::fromHsv(((degrees % 360) + 360) % 360, saturation, value);
}

QImage Gradient(int w, int h, int seed)
{
    // A blend of four corner colours around the hue circle.
    const QColor c[4] = {Hue(seed * 37), Hue(seed * 37 + 90), Hue(seed * 37 + 200, 120), Hue(seed * 37 + 300, 220, 160)};
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar* row = image.scanLine(y);
        const float ty = float(y) / float(std::max(1, h - 1));
        for (int x = 0; x < w; ++x) {
            const float tx = float(x) / float(std::max(1, w - 1));
            const float k[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
            row[3 * x] = uchar(k[0] * c[0].red() + k[1] * c[1].red() + k[2] * c[2].red() + k[3] * c[3].red());
            row[3 * x + 1] =
                uchar(k[0] * c[0].green() + k[1] * c[1].green() + k[2] * c[2].green() + k[3] * c[3].green());
            row[3 * x + 2] = uchar(k[0] * c[0].blue() + k[1] * c[1].blue() + k[2] * c[2].blue() + k[3] * c[3].blue());
        }
    }
    return image;
}

QImage Noise(int w, int h, int seed)
{
    // Value noise: a coarse random grid, interpolated, with grain, tinted by the seed's hue.
    Random random{unsigned(seed) * 2654435761u};
    const int gx = 9, gy = 9;
    std::vector<float> grid(gx * gy);
    for (float& v : grid)
        v = (random.Next() % 1000) / 1000.0f;
    QImage image(w, h, QImage::Format_RGB888);
    const QColor tint = Hue(seed * 53);
    for (int y = 0; y < h; ++y) {
        uchar* row = image.scanLine(y);
        const float fy = float(y) * (gy - 1) / h;
        const int iy = int(fy);
        const float ty = fy - iy;
        for (int x = 0; x < w; ++x) {
            const float fx = float(x) * (gx - 1) / w;
            const int ix = int(fx);
            const float tx = fx - ix;
            const float v = (grid[iy * gx + ix] * (1 - tx) + grid[iy * gx + ix + 1] * tx) * (1 - ty) +
                            (grid[(iy + 1) * gx + ix] * (1 - tx) + grid[(iy + 1) * gx + ix + 1] * tx) * ty;
            const float k = std::min(1.0f, v * 0.85f + (random.Next() % 64) / 255.0f);
            row[3 * x] = uchar(tint.red() * k);
            row[3 * x + 1] = uchar(tint.green() * k);
            row[3 * x + 2] = uchar(tint.blue() * k);
        }
    }
    return image;
}

QImage Card(int w, int h, int seed, bool transparent)
{
    QImage image(w, h, transparent ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    image.fill(transparent ? QColor(0, 0, 0, 0) : Hue(seed * 71, 90, 245));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Hue(seed * 71 + 180));
    p.setPen(Qt::NoPen);
    const int r = std::min(w, h) * 2 / 5;
    p.drawEllipse(QPoint(w / 2, h / 2), r, r);
    QFont font("DejaVu Sans");
    font.setPixelSize(std::max(8, r * 3 / 4));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(seed + 1));
    p.end();
    return image;
}

// The Qt picture as a pixel image (rows turned: ours run upwards).
ZELPixelImage* ToPixelImage(const QImage& image)
{
    const bool alpha = image.hasAlphaChannel();
    const QImage q = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    auto* pixels = new ZELPixelImage(q.width(), q.height(), alpha ? ZELPixelImageRGBA : ZELPixelImageRGB);
    const std::size_t row = std::size_t(q.width()) * pixels->GetbytesPerPixel();
    unsigned char* out = pixels->GetPixelsToModify();
    for (int y = 0; y < q.height(); ++y)
        std::memcpy(out + std::size_t(q.height() - 1 - y) * row, q.constScanLine(y), row);
    return pixels;
}

} // namespace

std::vector<std::string> GalleryPictures::Make(const std::string& folder, int count)
{
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        // Sizes from 40 to about 640 pixels, wide, tall and square.
        const int w = 48 + (i * 151) % 600;
        const int h = i % 5 == 0 ? w : 40 + (i * 97) % 500;
        const char* format = kFormats[i % 7];
        QImage image;
        switch (i % 3) {
        case 0: image = Gradient(w, h, i); break;
        case 1: image = Noise(w, h, i); break;
        default: image = Card(w, h, i, std::strcmp(format, "png") == 0 || std::strcmp(format, "tga") == 0); break;
        }
        // Named after what they show; every 20th has a long name, which its cell shortens.
        static const char* const kinds[] = {"ramp", "moss", "card"};
        char name[96];
        if (i % 20 == 19)
            std::snprintf(name, sizeof name, "a %s picture with a long name %d.%s", kinds[i % 3], i + 1, format);
        else
            std::snprintf(name, sizeof name, "%s %d.%s", kinds[i % 3], i + 1, format);
        const std::string path = folder + "/" + name;
        ZELPixelImage* pixels = ToPixelImage(image);
        if (SUCCEEDED(pixels->WriteToFile(format, path.c_str())))
            paths.push_back(path);
        pixels->Release();
    }
    return paths;
}

void GalleryPictures::Show(ZELRbaIconList* list, const std::vector<std::string>& paths)
{
    std::vector<ZELUnicodeString> labels;
    std::vector<ZELString> files;
    for (const std::string& path : paths) {
        labels.emplace_back(QFileInfo(QString::fromStdString(path)).fileName().toStdString());
        files.emplace_back(path);
    }
    list->SetLine(labels.data(), files.data(), static_cast<int>(files.size()), -1, 0);
}
