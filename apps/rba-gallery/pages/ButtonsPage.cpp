// The library's graphic buttons, live: push, check and flat buttons with labels, colour
// and picture buttons, and disabled ones. The demo clicks them through each viewer's input
// injector, so the event log shows what each one sends.
#include "GalleryPage.h"
#include "GalleryRows.h"

#include "ZELRbaCheckButton.h"
#include "ZELRbaPushButton.h"

#include "ZEL2DImagePixelRep.h"
#include "ZEL2DInputInjector.h"
#include "ZELDlgFrame.h"
#include "ZELPixelImage.h"

#include <string>

namespace {

class ButtonsPage : public GalleryPage
{
public:
    std::string Title() const override { return "Buttons"; }
    std::string FileName() const override { return "buttons"; }
    int Order() const override { return 30; }

    void Build(ZELDialog* root) override
    {
        GalleryRows rows(root, "graphicButtons", "Graphic buttons", 0, ZELGRID_LEFT | ZELGRID_RIGHT | ZELGRID_TOP);
        ZELDlgFrame* frame = rows.Frame();

        _push = new ZELRbaPushButton(frame, "pushButton", 64, 24, 0);
        _push->SetLabel("Apply");
        rows.Add("Push button (clicked twice)", _push);

        _browse = new ZELRbaPushButton(frame, "browseButton", 24, 24, 0);
        _browse->SetLabel("...");
        rows.Add("Push button 24 x 24, held down", _browse);

        _check = new ZELRbaCheckButton(frame, "checkButton", 64, 24, 0);
        _check->SetLabel("Lock");
        rows.Add("Check button (clicked: checked)", _check);

        _checkTwice = new ZELRbaCheckButton(frame, "checkButtonTwice", 64, 24, 0);
        _checkTwice->SetLabel("Grid");
        rows.Add("Check button (clicked twice: unchecked)", _checkTwice);

        _flat = new ZELRbaPushButton(frame, "flatButton", 64, 24, ZELRbaButtonFlatStyle);
        _flat->SetLabel("Flat");
        _flat->SetBackgroundColor(0.85f, 0.88f, 0.95f);
        rows.Add("Flat push button", _flat);

        _color = new ZELRbaCheckButton(frame, "colorButton", 24, 24, 0);
        _color->SetLabel("...");
        _color->SetBackgroundColor(0.90f, 0.45f, 0.15f);
        rows.Add("Colour button (ramp cursor)", _color);

        auto* swatch = new ZELRbaButton(frame, "swatchButton", 26, 26, ZELRbaButtonFlatStyle);
        swatch->SetBackgroundColor(0.20f, 0.55f, 0.80f);
        rows.Add("Flat colour swatch", swatch);

        _picture = new ZELRbaPushButton(frame, "pictureButton", 24, 24, 0);
        _picture->SetBackgroundRep(MakePicture(), 1);
        rows.Add("Push button with a picture", _picture);

        _disabled = new ZELRbaPushButton(frame, "disabledButton", 64, 24, 0);
        _disabled->SetLabel("Apply");
        _disabled->SetSensitivity(ZELDlgDisable);
        rows.Add("Disabled push button (clicked: nothing)", _disabled);

        _disabledCheck = new ZELRbaCheckButton(frame, "disabledCheckButton", 24, 24, 0);
        _disabledCheck->SetLabel("...");
        _disabledCheck->SetBackgroundColor(0.30f, 0.70f, 0.30f);
        _disabledCheck->SetState(ZELRbaButtonDown, 0);
        _disabledCheck->SetSensitivity(ZELDlgDisable);
        rows.Add("Disabled checked colour button", _disabledCheck);
    }

    void Demo() override
    {
        Click(_push);
        Click(_push);
        Click(_check);
        Click(_checkTwice);
        Click(_checkTwice);
        Click(_flat);
        Click(_color);
        Click(_picture);
        Click(_disabled);
        // Left held down, so that the screenshot shows a push button sunken.
        int w = 0, h = 0;
        _browse->GetSize(w, h);
        ZEL2DInputInjector(_browse->GetViewer()).Press(w / 2.0, h / 2.0);
    }

private:
    static void Click(ZELRbaButton* button)
    {
        int w = 0, h = 0;
        button->GetSize(w, h);
        ZEL2DInputInjector(button->GetViewer()).Click(w / 2.0, h / 2.0);
    }

    // A 20 x 20 picture inside the bevel, as the image selector shows a preview: a
    // diagonal blend from teal to gold.
    static ZEL2DImagePixelRep* MakePicture()
    {
        constexpr int side = 20;
        auto* image = new ZELPixelImage(side, side, ZELPixelImageRGB);
        unsigned char* pixels = image->GetPixelsToModify();
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const int t = (x + y) * 255 / (2 * (side - 1));
                unsigned char* p = pixels + (y * side + x) * 3;
                p[0] = static_cast<unsigned char>(40 + t * 200 / 255);
                p[1] = static_cast<unsigned char>(150 + t * 50 / 255);
                p[2] = static_cast<unsigned char>(160 - t * 140 / 255);
            }
        auto* rep = new ZEL2DImagePixelRep(ZELMathPoint2Df(2.0f, 2.0f), image, 0);
        image->Release();
        return rep;
    }

    ZELRbaPushButton* _push = nullptr;
    ZELRbaPushButton* _browse = nullptr;
    ZELRbaCheckButton* _check = nullptr;
    ZELRbaCheckButton* _checkTwice = nullptr;
    ZELRbaPushButton* _flat = nullptr;
    ZELRbaCheckButton* _color = nullptr;
    ZELRbaPushButton* _picture = nullptr;
    ZELRbaPushButton* _disabled = nullptr;
    ZELRbaCheckButton* _disabledCheck = nullptr;
};

} // namespace

ZEL_GALLERY_PAGE(ButtonsPage);
