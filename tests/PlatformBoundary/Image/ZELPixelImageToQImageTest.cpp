// The one conversion of pixel images into Qt images: formats, row order, buffer reuse.
#include "ZELPixelImage.h"
#include "ZELPixelImageToQImage.h"

#include <gtest/gtest.h>

#include <QColor>

#include <vector>

TEST(PixelImageToQImage, EachFormatWithRowsTurnedOver)
{
    struct Row
    {
        const char* name;
        ZELPixelImageFormat format;
        std::vector<unsigned char> pixels; // 1 x 2, row 0 (the bottom) first
        QImage::Format qtFormat;
        QColor top, bottom; // Qt's row 0, row 1
    };
    // Row 0 is the bottom here and the top in Qt, so grey {10, 20} must give 20 in Qt's row 0 and
    // 10 in row 1. Qt has no format with 8-bit grey plus alpha, so that case widens to RGBA: {20,
    // 2} becomes (20, 20, 20, 2).
    const Row rows[] = {
        {"grey", ZELPixelImageL, {10, 20}, QImage::Format_Grayscale8, QColor(20, 20, 20), QColor(10, 10, 10)},
        {"grey+alpha", ZELPixelImageLA, {10, 1, 20, 2}, QImage::Format_RGBA8888, QColor(20, 20, 20, 2),
         QColor(10, 10, 10, 1)},
        {"rgb", ZELPixelImageRGB, {1, 2, 3, 4, 5, 6}, QImage::Format_RGB888, QColor(4, 5, 6), QColor(1, 2, 3)},
        {"rgba", ZELPixelImageRGBA, {1, 2, 3, 4, 5, 6, 7, 8}, QImage::Format_RGBA8888, QColor(5, 6, 7, 8),
         QColor(1, 2, 3, 4)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<unsigned char> pixels = row.pixels;
        auto* image = new ZELPixelImage(1, 2, row.format, pixels.data(), 0);
        const QImage q = ZELPixelImageToQImage(image);
        // Released before the result is read, so the QImage must not depend on the image object.
        image->Release();
        ASSERT_EQ(q.size(), QSize(1, 2));
        EXPECT_EQ(q.format(), row.qtFormat);
        EXPECT_EQ(q.pixelColor(0, 0), row.top);
        EXPECT_EQ(q.pixelColor(0, 1), row.bottom);
    }
}

TEST(PixelImageToQImage, NullOrEmptyGivesNull)
{
    EXPECT_TRUE(ZELPixelImageToQImage(nullptr).isNull());
    auto* empty = new ZELPixelImage(0, 0, ZELPixelImageRGB);
    // Starts as a real picture, so an empty source has to clear the target and not merely leave it
    // alone.
    QImage target(4, 4, QImage::Format_RGB888);
    ZELPixelImageToQImage(empty, target);
    EXPECT_TRUE(target.isNull());
    empty->Release();
}

TEST(PixelImageToQImage, ReusesATargetThatFitsAndReplacesOneThatDoesNot)
{
    // Three RGB pixels take 9 bytes, while a QImage that allocates its own memory pads each line
    // to 12. The packed source rows therefore cannot be copied as one block.
    auto* image = new ZELPixelImage(3, 2, ZELPixelImageRGB);
    QImage target;
    ZELPixelImageToQImage(image, target);
    // constBits never detaches, so comparing addresses shows whether the same memory is in use.
    const uchar* pixels = target.constBits();
    image->GetPixelsToModify()[0] = 200; // bottom-left red
    ZELPixelImageToQImage(image, target);
    EXPECT_EQ(target.constBits(), pixels);
    // The first source byte belongs to the bottom row, which is Qt's row 1 in an image two rows
    // high.
    EXPECT_EQ(target.pixelColor(0, 1), QColor(200, 0, 0));
    image->Release();

    // The size is the same and only the format differs, so a fit has to be judged on both.
    auto* grey = new ZELPixelImage(3, 2, ZELPixelImageL);
    ZELPixelImageToQImage(grey, target);
    EXPECT_EQ(target.format(), QImage::Format_Grayscale8);
    grey->Release();
}
