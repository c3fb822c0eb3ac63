// Pixel images on a caller's buffer or their own: ownership, pixel reading, refusals.
#include "ZELPixelImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {
// The defaulted equality compares all four channels, so one expectation covers a whole pixel.
struct Rgba
{
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// Reads one pixel into a value that can be compared. The result code is handed back only when the
// caller passes `rc`, so tests that care only about the colour can leave it out.
Rgba ColorAt(const ZELPixelImage& image, int x, int y, HRESULT* rc = nullptr)
{
    // Starts at -1, a value no channel can hold. An output the call forgets to write then shows as
    // a mismatch instead of passing for 0.
    Rgba c{-1, -1, -1, -1};
    const HRESULT result = image.GetColorAtPixel(x, y, &c.r, &c.g, &c.b, &c.a);
    if (rc)
        *rc = result;
    return c;
}
} // namespace

TEST(PixelImage, ReadsEachFormatWithRowZeroAtTheBottom)
{
    struct Row
    {
        const char* name;
        ZELPixelImageFormat format;
        std::vector<unsigned char> pixels; // 2 x 2, row 0 first
        Rgba bottomRight, topLeft;
    };
    // Rows are packed with row 0 first. For grey, {10, 20} is the bottom row, so (1, 0) reads 20
    // and (0, 1) reads the third byte, 30. Grey is repeated into r, g and b, and formats without
    // alpha report 255.
    const Row rows[] = {
        {"grey", ZELPixelImageL, {10, 20, 30, 40}, {20, 20, 20, 255}, {30, 30, 30, 255}},
        {"grey+alpha", ZELPixelImageLA, {10, 1, 20, 2, 30, 3, 40, 4}, {20, 20, 20, 2}, {30, 30, 30, 3}},
        {"rgb", ZELPixelImageRGB, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {4, 5, 6, 255}, {7, 8, 9, 255}},
        {"rgba",
         ZELPixelImageRGBA,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {5, 6, 7, 8},
         {9, 10, 11, 12}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The table is const, so each round needs a writable copy. It has to outlive the image,
        // which only borrows it.
        std::vector<unsigned char> buffer = row.pixels;
        auto* image = new ZELPixelImage(2, 2, row.format, buffer.data(), 0);
        ASSERT_TRUE(image->IsValid());
        // Holds only while the format values run from 0 in the order L, LA, RGB, RGBA: RGB is 2
        // and takes 3 bytes. Reordering the enum breaks this.
        EXPECT_EQ(image->GetbytesPerPixel(), int(row.format) + 1);
        EXPECT_EQ(ColorAt(*image, 1, 0), row.bottomRight);
        EXPECT_EQ(ColorAt(*image, 0, 1), row.topLeft);
        // The image reads the caller's buffer itself, not a copy.
        buffer[0] = 99;
        // Byte 0 is the grey or red value of pixel (0, 0) in all four formats, so one check fits
        // every row.
        EXPECT_EQ(ColorAt(*image, 0, 0).r, 99);
        image->Release();
    }
}

TEST(PixelImage, PixelsOutsideTheImageReadAsZeroWithAnError)
{
    auto* image = new ZELPixelImage(3, 2, ZELPixelImageRGB);
    // Valid x is 0 to 2 and valid y is 0 to 1. The first four pairs lie one step past each edge.
    // The last has to be refused before it is multiplied into an offset, which could overflow.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {std::numeric_limits<int>::min(), 0}}) {
        HRESULT rc = S_OK;
        EXPECT_EQ(ColorAt(*image, x, y, &rc), (Rgba{0, 0, 0, 0})) << x << "," << y;
        EXPECT_EQ(rc, E_INVALIDARG);
    }
    // Starts as a failure so that S_OK can only come from the call. (2, 1) is the last valid pixel
    // and guards the upper bounds against being one too strict. An image made without a buffer
    // starts out zeroed.
    HRESULT rc = E_FAIL;
    EXPECT_EQ(ColorAt(*image, 2, 1, &rc), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(rc, S_OK);
    // Null outputs are skipped.
    EXPECT_EQ(image->GetColorAtPixel(0, 0, nullptr, nullptr, nullptr, nullptr), S_OK);
    image->Release();
}

TEST(PixelImage, BufferOwnership)
{
    // Borrowed: the caller frees the buffer after the image is gone (a double free or a
    // use after free shows under the address sanitizer).
    auto* borrowed = new unsigned char[12]();
    // The last argument decides ownership: 0 borrows the buffer, 1 hands it over. The 12 bytes are
    // 2 x 2 pixels of 3 bytes, with no padding between rows.
    auto* image = new ZELPixelImage(2, 2, ZELPixelImageRGB, borrowed, 0);
    EXPECT_FALSE(image->OwnsPixels());
    EXPECT_EQ(image->GetPixels(), borrowed);
    image->Release();
    borrowed[0] = 1;
    delete[] borrowed;

    // Owned: the image frees it.
    auto* owned = new unsigned char[12]();
    image = new ZELPixelImage(2, 2, ZELPixelImageRGB, owned, 1);
    EXPECT_TRUE(image->OwnsPixels());
    image->Release();

    // A refused image still frees a buffer it was given.
    auto* refused = new unsigned char[12]();
    // With ownership passed, the caller must not delete the buffer even when the image turns out
    // invalid.
    image = new ZELPixelImage(0, 2, ZELPixelImageRGB, refused, 1);
    EXPECT_FALSE(image->IsValid());
    image->Release();
}

TEST(PixelImage, BadArgumentsGiveAnEmptyImage)
{
    unsigned char buffer[16] = {};
    struct Row
    {
        const char* name;
        int w, h, format;
        unsigned char* pixels;
    };
    // Each row breaks one rule. The longest side is allowed in "too many bytes", but side x side x
    // 4 is over the limit, so checking the sides alone is not enough. Format 7 lies outside the
    // known values 0 to 3.
    const Row rows[] = {
        {"zero width", 0, 2, ZELPixelImageRGB, buffer},
        {"negative height", 2, -1, ZELPixelImageRGB, buffer},
        {"side too long", ZELPixelImage::MaxSide + 1, 1, ZELPixelImageL, buffer},
        {"too many bytes", ZELPixelImage::MaxSide, ZELPixelImage::MaxSide, ZELPixelImageRGBA, buffer},
        {"unknown format", 2, 2, 7, buffer},
        {"null buffer", 2, 2, ZELPixelImageRGB, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* image = new ZELPixelImage(row.w, row.h, static_cast<ZELPixelImageFormat>(row.format), row.pixels, 0);
        EXPECT_FALSE(image->IsValid());
        // Starting at -1 proves that GetSize writes zeros for an invalid image instead of leaving
        // its outputs alone.
        int w = -1, h = -1;
        image->GetSize(w, h);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
        EXPECT_EQ(image->GetColorAtPixel(0, 0, nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
        EXPECT_EQ(image->Duplicate(), nullptr);
        // An invalid image is still a live object and needs its Release like any other.
        image->Release();
    }
    // The constructor that allocates its own pixels must refuse a negative side too, before it
    // works out a size to allocate.
    auto* own = new ZELPixelImage(-3, 3, ZELPixelImageRGB);
    EXPECT_FALSE(own->IsValid());
    own->Release();
}

TEST(PixelImage, PixelSizesRefuseWhatIsNotAPositiveNumber)
{
    auto* image = new ZELPixelImage(1, 1, ZELPixelImageRGB);
    EXPECT_EQ(image->GetXPixelSize(), 1.0f);
    EXPECT_EQ(image->SetXPixelSize(4.0f), S_OK);
    EXPECT_EQ(image->SetYPixelSize(0.25f), S_OK);
    // NaN compares false with everything, so a test such as `size <= 0` alone would let it
    // through. Infinity is positive and needs its own check.
    for (float bad : {0.0f, -1.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(image->SetXPixelSize(bad), E_INVALIDARG);
        EXPECT_EQ(image->SetYPixelSize(bad), E_INVALIDARG);
    }
    // A refused value leaves the last accepted one in place.
    EXPECT_EQ(image->GetXPixelSize(), 4.0f);
    EXPECT_EQ(image->GetYPixelSize(), 0.25f);
    image->Release();
}

TEST(PixelImage, DuplicateOwnsAnIndependentCopy)
{
    unsigned char pixels[3] = {1, 2, 3};
    auto* image = new ZELPixelImage(1, 1, ZELPixelImageRGB, pixels, 0);
    image->SetXPixelSize(0.5f);
    ZELPixelImage* copy = image->Duplicate();
    ASSERT_NE(copy, nullptr);
    // The original goes first, so the checks below also fail if the copy leans on anything the
    // original held.
    image->Release();
    pixels[0] = 200; // the copy must not see the caller's buffer any more
    EXPECT_TRUE(copy->OwnsPixels());
    EXPECT_EQ(ColorAt(*copy, 0, 0), (Rgba{1, 2, 3, 255}));
    EXPECT_EQ(copy->GetXPixelSize(), 0.5f);
    copy->Release();
}

TEST(PixelImage, WritingCountsAsAChange)
{
    auto* image = new ZELPixelImage(1, 1, ZELPixelImageRGB);
    // Only differences are compared, so the starting value of the count does not matter.
    const unsigned long before = image->GetChangeCount();
    image->GetPixels();
    EXPECT_EQ(image->GetChangeCount(), before);
    // The count goes up when the writable pointer is handed out, not when the byte is stored.
    // Later writes through a kept pointer go unseen, which is why PixelsChanged exists to report
    // them.
    image->GetPixelsToModify()[0] = 5;
    EXPECT_EQ(image->GetChangeCount(), before + 1);
    image->PixelsChanged();
    EXPECT_EQ(image->GetChangeCount(), before + 2);
    image->Release();
}
