// The pick-colour dialog: the displayed copy's size for every shape of picture, picking
// at full resolution (the pixel under the point, nothing beside the picture, one report
// per new colour, the first press wherever it is), the swatch, OK and Cancel, and the
// dialog's hold on the caller's picture and on itself.
#include "DialogTestSupport.h"

#include "ZELRbaButton.h"
#include "ZELRbaPickColorDlg.h"

#include "ZEL2DInputInjector.h"
#include "ZELNavigation2DViewer.h"
#include "ZELPixelImage.h"

#include <cmath>
#include <string>

namespace {

using PickColorTest = DialogTest;

// w x h RGB, pixel (x, y) = (x * 5 % 256, y * 7 % 256, 100); columns 20 and up of row 0
// are one colour, (1, 2, 3).
ZELPixelImage* Picture(int w, int h)
{
    auto* image = new ZELPixelImage(w, h, ZELPixelImageRGB);
    unsigned char* p = image->GetPixelsToModify();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += 3) {
            const bool flat = y == 0 && x >= 20;
            p[0] = static_cast<unsigned char>(flat ? 1 : x * 5 % 256);
            p[1] = static_cast<unsigned char>(flat ? 2 : y * 7 % 256);
            p[2] = static_cast<unsigned char>(flat ? 3 : 100);
        }
    return image;
}

struct Rgb
{
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

Rgb Grabbed(const ZELRbaPickColorDlg* dlg)
{
    Rgb c{};
    dlg->GetGrabbedColor(c.r, c.g, c.b);
    return c;
}

Rgb Swatch(const ZELRbaPickColorDlg* dlg)
{
    float r = 0, g = 0, b = 0;
    dlg->GetColorButton()->GetBackgroundColor(&r, &g, &b);
    return {int(std::lround(r * 255)), int(std::lround(g * 255)), int(std::lround(b * 255))};
}

} // namespace

TEST_F(PickColorTest, ThePictureIsShownToFit250Pixels)
{
    struct Row
    {
        int w, h, W, H;
    };
    for (const Row row : {Row{1000, 500, 250, 125}, {300, 600, 125, 250}, {64, 64, 250, 250}, {1000, 2, 250, 1},
                          {2, 1000, 1, 250}}) {
        SCOPED_TRACE(std::to_string(row.w) + " x " + std::to_string(row.h));
        ZELPixelImage* image = Picture(row.w, row.h);
        auto* dlg = new ZELRbaPickColorDlg(root.get(), image, 0);
        image->Release();
        dlg->Build();
        ASSERT_NE(dlg->GetViewer(), nullptr);
        int gw = 0, gh = 0;
        dlg->GetViewer()->GetGraphicSize(gw, gh);
        EXPECT_EQ(gw, row.W);
        EXPECT_EQ(gh, row.H);
        EXPECT_FLOAT_EQ(dlg->GetZoomedImage()->GetXPixelSize(), float(row.w) / row.W);
        EXPECT_FLOAT_EQ(dlg->GetZoomedImage()->GetYPixelSize(), float(row.h) / row.H);
        delete dlg;
    }
    // Without a picture: swatch and buttons, no viewer.
    auto* bare = new ZELRbaPickColorDlg(root.get(), nullptr, 0);
    bare->Build();
    EXPECT_EQ(bare->GetViewer(), nullptr);
    EXPECT_NE(bare->GetColorButton(), nullptr);
    delete bare;
}

TEST_F(PickColorTest, PicksThePixelUnderThePointAtFullResolution)
{
    ZELPixelImage* image = Picture(1000, 500);
    auto* dlg = new ZELRbaPickColorDlg(root.get(), image, 0);
    image->Release(); // the dialog keeps its own reference
    dlg->SetFirstColor(255, 0, 0);
    dlg->Build();
    dlg->SetVisibility(ZELDlgShow); // a hidden viewer ignores the mouse
    EXPECT_EQ(Swatch(dlg), (Rgb{255, 0, 0}));
    EXPECT_EQ(Grabbed(dlg), (Rgb{255, 0, 0}));
    ZEL2DInputInjector mouse(dlg->GetViewer());
    const char* colour = dlg->GetColMODIFYNotification();

    // A first press at (0, 0) counts.
    mouse.Press(0.0, 0.0);
    mouse.Release(0.0, 0.0);
    EXPECT_EQ(Grabbed(dlg), (Rgb{0, 0, 100}));
    EXPECT_EQ(recorder.Count(colour), 1);

    // (10.7, 20.2) reads pixel (10, 20); the swatch follows.
    mouse.Press(10.7, 20.2);
    EXPECT_EQ(Grabbed(dlg), (Rgb{50, 140, 100}));
    EXPECT_EQ(Swatch(dlg), (Rgb{50, 140, 100}));
    EXPECT_EQ(recorder.Count(colour), 2);
    // Across one colour: one report when it first changes.
    mouse.Move(24.0, 0.5);
    mouse.Move(200.0, 0.5);
    mouse.Move(600.0, 0.5);
    EXPECT_EQ(Grabbed(dlg), (Rgb{1, 2, 3}));
    EXPECT_EQ(recorder.Count(colour), 3);
    // Beside the picture: nothing.
    mouse.Move(-3.0, 10.0);
    mouse.Move(1000.5, 10.0);
    mouse.Move(10.0, 500.5);
    mouse.Release(10.0, 500.5);
    EXPECT_EQ(Grabbed(dlg), (Rgb{1, 2, 3}));
    EXPECT_EQ(recorder.Count(colour), 3);
    // Always the dialog's one notification object.
    for (std::size_t i = 0; i < recorder.names.size(); ++i) {
        if (recorder.names[i] == colour) {
            EXPECT_EQ(recorder.notifications[i], dlg->GetColorNotification());
        }
    }

    // After Build the first colour still reaches the swatch, and sends nothing.
    dlg->SetFirstColor(0, 255, 0);
    EXPECT_EQ(Swatch(dlg), (Rgb{0, 255, 0}));
    EXPECT_EQ(recorder.Count(colour), 3);
    delete dlg;
}

TEST_F(PickColorTest, OkCancelAndASecondBuild)
{
    ZELPixelImage* image = Picture(40, 30);
    auto* dlg = new ZELRbaPickColorDlg(root.get(), image, 0);
    image->Release();
    dlg->Build();
    ZELNavigation2DViewer* viewer = dlg->GetViewer();
    const std::size_t children = dlg->GetSons().size();
    dlg->Build();
    EXPECT_EQ(dlg->GetViewer(), viewer);
    EXPECT_EQ(dlg->GetSons().size(), children);

    dlg->SetVisibility(ZELDlgShow);
    ASSERT_TRUE(dlg->SimulateUserPressCancel());
    ASSERT_TRUE(dlg->SimulateUserPressOK());
    EXPECT_EQ(recorder.names, (Names{"ZELDlgDiaCANCELNotification", "ZELDlgDiaOKNotification"}));
    EXPECT_EQ(recorder.notifications[1], dlg->GetDiaOKNotification());
    EXPECT_TRUE(dlg->IsShown());
    delete dlg;
}

TEST_F(PickColorTest, AFatherMayDestroyTheDialogOnAColour)
{
    ZELPixelImage* image = Picture(40, 30);
    auto* dlg = new ZELRbaPickColorDlg(root.get(), image, 0);
    image->Release();
    dlg->Build();
    dlg->SetVisibility(ZELDlgShow);
    ZELCommand father("father");
    dlg->SetFather(&father);
    father.AddAnalyseNotificationCB(dlg, dlg->GetColMODIFYNotification(),
                                    [&dlg](ZELCommand*, ZELNotification*, void*) {
                                        delete dlg;
                                        dlg = nullptr;
                                    });
    ZEL2DInputInjector mouse(dlg->GetViewer());
    mouse.Press(5.5, 5.5);
    EXPECT_EQ(dlg, nullptr);
}
