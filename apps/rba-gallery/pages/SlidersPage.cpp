// The graphic sliders and the scalar sliders, live: plain, over a stepped gradient and
// over a representation of the caller's, one disabled under its grey veil, and scalar
// sliders whose spinner keeps the exact number while the slider shows it snapped. The
// demo drags the first slider and a scalar slider with the mouse, and types into a
// spinner, so the event log shows the drag and modify notifications each one sends.
#include "GalleryPage.h"
#include "GalleryRows.h"

#include "ZELRbaScalarSlider.h"
#include "ZELRbaSlider.h"

#include "ZEL2DCustomRep.h"
#include "ZEL2DInputInjector.h"
#include "ZEL2DQuadStripGP.h"
#include "ZELDlgFrame.h"
#include "ZELDlgSpinner.h"

#include <string>

namespace {

constexpr int TrackWidth = 160;
constexpr int TrackHeight = 14;
// Scalar sliders are invisible frames around their two parts, as the panels make them.
constexpr ZELUInt64 Bare = ZELDlgFraNoFrame | ZELDlgFraNoTitle;

// A hue ramp across the inner track (model x 3 … width + 2, y 3 … height + 2, inside the
// bevel, where the slider's own gradients lie), as a panel shows behind a hue slider.
ZEL2DCustomRep* HueRamp(int width, int height)
{
    constexpr int Stops = 7;
    const float hues[Stops][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    float xy[Stops * 4];
    float colors[Stops * 6];
    for (int i = 0; i < Stops; ++i) {
        const float x = 3.0f + (width - 1) * static_cast<float>(i) / (Stops - 1);
        xy[i * 4 + 0] = x;
        xy[i * 4 + 1] = 3.0f;
        xy[i * 4 + 2] = x;
        xy[i * 4 + 3] = 3.0f + height - 1;
        for (int k = 0; k < 3; ++k)
            colors[i * 6 + k] = colors[i * 6 + 3 + k] = hues[i][k];
    }
    return new ZEL2DCustomRep(new ZEL2DQuadStripGP(xy, Stops * 2, colors, ZEL2DQuadStripGP::RGB));
}

class SlidersPage : public GalleryPage
{
public:
    std::string Title() const override { return "Sliders"; }
    std::string FileName() const override { return "sliders"; }
    int Order() const override { return 20; }

    void Build(ZELDialog* root) override
    {
        GalleryRows sliderRows(root, "graphicSliders", "Sliders", 0, ZELGRID_LEFT | ZELGRID_RIGHT | ZELGRID_TOP);
        ZELDlgFrame* sliders = sliderRows.Frame();

        _dragged = new ZELRbaSlider(sliders, "plainSlider", TrackWidth, TrackHeight, 0);
        _dragged->SetValue(20.0, 0);
        sliderRows.Add("Plain, 0 to 153 (dragged by the demo)", _dragged);

        auto* stepped = new ZELRbaSlider(sliders, "steppedSlider", TrackWidth, TrackHeight, 0);
        stepped->SetMinMaxStep(0.0, 1.0, 0.25);
        stepped->SetValue(0.5, 0);
        sliderRows.Add("0 to 1 in quarters", stepped);

        auto* gradient = new ZELRbaSlider(sliders, "gradientSlider", TrackWidth, TrackHeight, 0);
        gradient->SetMinMaxStep(0.0, 1.0, 0.01);
        gradient->SetBackgroundGradient(1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 7);
        gradient->SetValue(0.75, 0);
        sliderRows.Add("Stepped gradient, black to white in 8 bands", gradient);

        auto* warm = new ZELRbaSlider(sliders, "warmSlider", TrackWidth, TrackHeight, 0);
        warm->SetMinMaxStep(0.0, 10.0, 1.0);
        warm->SetBackgroundGradient(1.0f, 0.55f, 0.1f, 0.0f, 0.35f, 0.05f, 0.0f, 0.0f, 0);
        warm->SetValue(3.0, 0);
        sliderRows.Add("Gradient, one band per step, 0 to 10", warm);

        auto* hue = new ZELRbaSlider(sliders, "hueSlider", TrackWidth, TrackHeight, 0);
        hue->SetMinMaxStep(0.0, 360.0, 1.0);
        hue->SetBackgroundRep(HueRamp(TrackWidth, TrackHeight), 1);
        hue->SetValue(200.0, 0);
        sliderRows.Add("Representation background, 0 to 360", hue);

        auto* coloured = new ZELRbaSlider(sliders, "colouredSlider", TrackWidth, TrackHeight, 0);
        coloured->SetBackgroundColor(0.55f, 0.7f, 0.9f);
        coloured->SetValue(120.0, 0);
        sliderRows.Add("Background colour", coloured);

        auto* disabled = new ZELRbaSlider(sliders, "disabledSlider", TrackWidth, TrackHeight, 0);
        disabled->SetMinMaxStep(0.0, 1.0, 0.01);
        disabled->SetBackgroundGradient(0.9f, 0.2f, 0.2f, 0.0f, 0.2f, 0.2f, 0.9f, 0.0f, 4);
        disabled->SetValue(0.4, 0);
        disabled->SetSensitivity(ZELDlgDisable);
        sliderRows.Add("Disabled: grey veil", disabled);


        GalleryRows scalarRows(root, "scalarSliders", "Scalar sliders", 1, ZELGRID_LEFT | ZELGRID_RIGHT | ZELGRID_TOP);
        ZELDlgFrame* scalars = scalarRows.Frame();

        _opacity = new ZELRbaScalarSlider(scalars, "opacity", TrackWidth, TrackHeight, Bare);
        _opacity->SetFormat("%.2f");
        _opacity->SetVisibleTextWidth(GalleryRows::SpinnerCharacters);
        _opacity->SetCurrentValue(0.8f, 0);
        scalarRows.Add("Opacity, float (dragged by the demo)", _opacity);

        _roughness = new ZELRbaScalarSlider(scalars, "roughness", TrackWidth, TrackHeight, Bare | ZELRbaScalarSliderDouble);
        _roughness->SetFormat("%.3f");
        _roughness->SetVisibleTextWidth(GalleryRows::SpinnerCharacters);
        _roughness->SetSliderBackgroundGradient(1.0f, 1.0f, 1.0f, 0.0f, 0.1f, 0.1f, 0.1f, 0.0f, 9);
        _roughness->SetValue(0.25, 0);
        scalarRows.Add("Roughness: 0.375 typed, slider at 0.37", _roughness);

        auto* scale = new ZELRbaScalarSlider(scalars, "bumpScale", TrackWidth, TrackHeight, Bare | ZELRbaScalarSliderDouble);
        scale->SetMinMaxStep(0.0, 10.0, 0.5);
        scale->SetFormat("%.1f");
        scale->SetVisibleTextWidth(GalleryRows::SpinnerCharacters);
        scale->SetValue(2.5, 0);
        scalarRows.Add("Bump scale, 0 to 10 in halves", scale);

        auto* off = new ZELRbaScalarSlider(scalars, "disabledScalar", TrackWidth, TrackHeight, Bare);
        off->SetFormat("%.2f");
        off->SetVisibleTextWidth(GalleryRows::SpinnerCharacters);
        off->SetCurrentValue(0.5f, 0);
        off->SetSensitivity(ZELDlgDisable);
        scalarRows.Add("Disabled", off);
    }

    void Demo() override
    {
        // The plain slider: a press that jumps, three moves, a release off the cursor.
        const double y = 3.0 + TrackHeight / 2.0;
        ZEL2DInputInjector drag(_dragged->GetViewer());
        drag.Press(40.0, y);
        drag.Move(60.0, y);
        drag.Move(60.4, y); // the same whole value: nothing reported
        drag.Move(90.0, y);
        drag.Release(90.5, y);

        // The opacity: dragged to 0.37, the spinner follows through its float interface.
        ZEL2DInputInjector opacity(_opacity->GetSlider()->GetViewer());
        opacity.Press(6.0 + 153 * 0.5, y);
        opacity.Move(6.0 + 153 * 0.37, y);
        opacity.Release(6.0 + 153 * 0.37 + 0.5, y);

        // The roughness: 0.375 typed, the slider shows the lower hundredth.
        _roughness->GetSpinner()->SimulateUserType("0.375");
    }

private:
    ZELRbaSlider* _dragged = nullptr;
    ZELRbaScalarSlider* _opacity = nullptr;
    ZELRbaScalarSlider* _roughness = nullptr;
};

} // namespace

ZEL_GALLERY_PAGE(SlidersPage);
