// Drawn controls on high-density screens: the picture at ratio 2 is the picture at ratio 1
// with every pixel a 2 x 2 block, so each one-pixel bevel ring is two device pixels wide.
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

// True when `scaled` is `unit` with every pixel repeated `ratio` x `ratio` times.
::testing::AssertionResult IsBlockScaled(const QImage& unit, const QImage& scaled, int ratio)
{
    if (scaled.width() != unit.width() * ratio || scaled.height() != unit.height() * ratio)
        return ::testing::AssertionFailure() << "size " << scaled.width() << " x " << scaled.height();
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x)
            if (scaled.pixel(x, y) != unit.pixel(x / ratio, y / ratio))
                return ::testing::AssertionFailure() << "device pixel (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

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
        EXPECT_TRUE(IsBlockScaled(unit, dense, 2));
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
