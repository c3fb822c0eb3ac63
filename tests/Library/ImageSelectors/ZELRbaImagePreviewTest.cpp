#include "ZELRbaImagePreview.h"

#include "ZELRbaLightProfile.h"
#include "ImageSelectorTestSupport.h"

#include <cmath>
#include <limits>

using zel_selector_test::SmallIes;

TEST(ImagePreview, InformationTexts)
{
    struct Case
    {
        const char* what;
        int w, h;
        float pixelSize;
        const char* longHelp;
    } cases[] = {
        {"72 dpi", 720, 480, 25.4f / 72.0f,
         "Image name: photo.jpg\nSize in pixels: 720 x 480\nImage dpi: 72.0\nSize in mm.:  254.00 x  169.33"},
        {"100 dpi", 1024, 768, 0.254f,
         "Image name: photo.jpg\nSize in pixels: 1024 x 768\nImage dpi: 100.0\nSize in mm.:  260.10 x  195.07"},
        {"a half dpi is kept", 100, 100, 25.4f / 72.5f,
         "Image name: photo.jpg\nSize in pixels: 100 x 100\nImage dpi: 72.5\nSize in mm.:   35.03 x   35.03"},
        {"no pixel size", 64, 32, 0.0f, "Image name: photo.jpg\nSize in pixels: 64 x 32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZELRbaPreviewInfo info = ZELRbaImagePreview::PictureInfo("photo.jpg", c.w, c.h, c.pixelSize, "", "");
        EXPECT_EQ(info.title, "Image infos:");
        EXPECT_EQ(info.shortHelp, "photo.jpg");
        EXPECT_EQ(info.longHelp, c.longHelp);
    }
    EXPECT_EQ(ZELRbaImagePreview::PictureInfo("a.png", 2, 1, 0.0f, "PNG", "8 bits x 3 channels").longHelp,
              "Image name: a.png\nSize in pixels: 2 x 1\nFormat: PNG\nColour depth: 8 bits x 3 channels");
    // A file without an extension has no trailing dot.
    EXPECT_EQ(ZELRbaImagePreview::FullName("wood", ""), "wood");
    EXPECT_EQ(ZELRbaImagePreview::FullName("wood.oak", "png"), "wood.oak.png");
}

TEST(ImagePreview, IconSidesKeepTheProportionsAndAreNeverZero)
{
    EXPECT_EQ(ZELRbaImagePreview::FittedSide(400.0f / 300.0f), 15);
    EXPECT_EQ(ZELRbaImagePreview::FittedSide(300.0f / 400.0f), 15);
    EXPECT_EQ(ZELRbaImagePreview::FittedSide(1.0f), 20);
    EXPECT_EQ(ZELRbaImagePreview::FittedSide(41.0f), 1);
    EXPECT_EQ(ZELRbaImagePreview::FittedSide(1.0f / 41.0f), 1);
    EXPECT_EQ(ZELRbaImagePreview::FittedSide(std::numeric_limits<float>::infinity()), 1);
}

TEST(ImagePreview, LightProfileGeometry)
{
    float theta = 0, k = 0;
    ZELRbaImagePreview::LightProfileGeometry(55, 56, theta, k);
    EXPECT_FLOAT_EQ(theta, 0.0f);
    EXPECT_FLOAT_EQ(k, 1.7f);
    ZELRbaImagePreview::LightProfileGeometry(0, 55, theta, k);
    EXPECT_NEAR(theta, -90.0f, 1e-4);
    ZELRbaImagePreview::LightProfileGeometry(109, 55, theta, k);
    EXPECT_NEAR(theta, 90.0f, 1e-4);
    for (int c = 0; c <= 55; ++c) {
        ZELRbaImagePreview::LightProfileGeometry(55, c, theta, k);
        EXPECT_EQ(theta, 180.0f) << "column " << c;
    }
    EXPECT_TRUE(std::isinf(k));
    // Clamping, with what is not a number taken as 0.
    EXPECT_EQ(ZELRbaImagePreview::LightByte(std::nan("")), 0);
    EXPECT_EQ(ZELRbaImagePreview::LightByte(std::numeric_limits<double>::infinity()), 255);
    EXPECT_EQ(ZELRbaImagePreview::LightByte(-3.0), 0);
    EXPECT_EQ(ZELRbaImagePreview::LightByte(0.5), 127);
}

TEST(ImagePreview, TheCentreOfALightProfileIsLitOnlyWhenTheLightShinesThere)
{
    for (auto [nadir, centre] : {std::pair{100, 255}, {0, 0}}) {
        auto* profile = new ZELRbaLightProfile();
        ASSERT_EQ(profile->ReadIESText(SmallIes(nadir)), S_OK) << profile->GetLastError();
        for (bool single : {false, true}) {
            ZELRef<ZELPixelImage> picture = ZELRbaImagePreview::DrawLightProfile(*profile, 0.0f, single);
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->GetPixels()[55 * 110 + 55], centre) << "nadir " << nadir;
        }
        profile->Release();
    }
}
