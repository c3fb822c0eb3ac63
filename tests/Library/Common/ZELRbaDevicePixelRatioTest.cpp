// Drawn controls on high-density screens: the picture at ratio 2 is the picture at ratio 1
// with every pixel a 2 x 2 block where the geometry is integral, so each one-pixel bevel
// ring is two device pixels wide; text is drawn at the device's resolution; at 1.5 nothing
// cracks.
#include "DevicePixelTestSupport.h"
#include "ZEL2DViewer.h"
#include "ZELDlgFrame.h"
#include "ZELRbaPushButton.h"
#include "ZELRbaSlider.h"

#include <QImage>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

// The lengths of the runs of one colour down column `x`, from the top.
std::vector<int> RunsDown(const QImage& image, int x)
{
    std::vector<int> runs;
    for (int y = 0; y < image.height(); ++y) {
        if (y > 0 && image.pixel(x, y) == image.pixel(x, y - 1))
            ++runs.back();
        else
            runs.push_back(1);
    }
    return runs;
}

} // namespace

TEST(DevicePixelRatio, ButtonAndSliderAtRatioTwoAreTheirPicturesInTwoByTwoBlocks)
{
    auto root = std::make_unique<ZELDlgFrame>(nullptr, "root", 0);
    auto* button = new ZELRbaPushButton(root.get(), "push", 24, 24, 0);
    auto* slider = new ZELRbaSlider(root.get(), "slider", 107, 10, 0);
    slider->SetMinMaxStep(0.0, 10.0, 1.0);
    slider->SetValue(4.0, 0);
    for (ZEL2DViewer* viewer : {button->GetViewer(), slider->GetViewer()}) {
        SCOPED_TRACE(viewer->GetName().c_str());
        const QImage unit = viewer->RenderToImage();
        QImage dense;
        viewer->RenderToImage(dense, 2.0);
        EXPECT_EQ(dense.devicePixelRatio(), 2.0);
        EXPECT_TRUE(IsBlockMapped(unit, dense, 2.0));
        // Down the middle: the bevel rings, the face and the track, each run of one
        // colour twice as long in device pixels (a one-pixel ring is two wide).
        std::vector<int> doubled = RunsDown(unit, unit.width() / 2);
        ASSERT_GE(doubled.size(), 3u);
        for (int& run : doubled)
            run *= 2;
        EXPECT_EQ(RunsDown(dense, dense.width() / 2), doubled);
    }
    // A fractional ratio keeps the size and the ratio; ratio 1 is the plain picture.
    QImage image;
    button->GetViewer()->RenderToImage(image, 1.5);
    EXPECT_EQ(image.size(), QSize(36, 36));
    EXPECT_EQ(image.devicePixelRatio(), 1.5);
    button->GetViewer()->RenderToImage(image, 1.0);
    EXPECT_EQ(image, button->GetViewer()->RenderToImage());
    button->GetViewer()->RenderToImage(image, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(image.size(), QSize(24, 24));
}

// At 1.5 a unit pixel is one or two device pixels wide; every device pixel still has the
// colour of its unit pixel, so no background (magenta here) shows between the bevel rings,
// the face and the track.
TEST(DevicePixelRatio, ButtonAndSliderAtOneAndAHalfHaveNoCracks)
{
    auto root = std::make_unique<ZELDlgFrame>(nullptr, "root", 0);
    auto* button = new ZELRbaPushButton(root.get(), "push", 24, 24, 0);
    auto* slider = new ZELRbaSlider(root.get(), "slider", 107, 10, 0);
    slider->SetMinMaxStep(0.0, 10.0, 1.0);
    slider->SetValue(7.0, 0);
    for (ZEL2DViewer* viewer : {button->GetViewer(), slider->GetViewer()}) {
        SCOPED_TRACE(viewer->GetName().c_str());
        viewer->SetBackgroundColor(1.0f, 0.0f, 1.0f);
        const QImage unit = viewer->RenderToImage();
        QImage dense;
        viewer->RenderToImage(dense, 1.5);
        EXPECT_EQ(dense.devicePixelRatio(), 1.5);
        EXPECT_TRUE(IsBlockMapped(unit, dense, 1.5));
    }
}

// A label at ratio 2: outside its text the picture is the ratio-1 one in blocks; the text
// itself is rasterised at device resolution (its glyph edges are not pixel pairs) in the
// same place.
TEST(DevicePixelRatio, ALabelIsDrawnAtDeviceResolution)
{
    auto root = std::make_unique<ZELDlgFrame>(nullptr, "root", 0);
    auto* button = new ZELRbaPushButton(root.get(), "push", 48, 24, 0);
    button->SetLabel("Hg");
    ZEL2DViewer* viewer = button->GetViewer();
    const QImage unit = viewer->RenderToImage();
    const auto dark = [](QRgb p) { return qGray(p) < 100; };
    QRect text;
    for (int y = 0; y < unit.height(); ++y)
        for (int x = 0; x < unit.width(); ++x)
            if (dark(unit.pixel(x, y)))
                text |= QRect(x, y, 1, 1);
    ASSERT_FALSE(text.isEmpty());
    // Grown by a pixel: hinting at twice the size may move an edge by up to a unit pixel.
    text.adjust(-1, -1, 1, 1);
    QImage dense;
    viewer->RenderToImage(dense, 2.0);
    EXPECT_TRUE(IsBlockMapped(unit, dense, 2.0, {}, text));
    const QRect deviceText(text.topLeft() * 2, text.size() * 2);
    EXPECT_TRUE(HasMixedBlock(dense, 2, deviceText));
    QRect inked;
    for (int y = 0; y < dense.height(); ++y)
        for (int x = 0; x < dense.width(); ++x)
            if (dark(dense.pixel(x, y)))
                inked |= QRect(x, y, 1, 1);
    EXPECT_TRUE(deviceText.contains(inked)) << "the text stays in its place";
    EXPECT_GT(inked.width(), deviceText.width() - 8);
}
