// The thumb wheels and the scalar wheels with their unit texts, live. Drag a wheel far
// past its right end (twice its width) or its left end and it keeps turning by itself,
// driven by the application's idle loop, until the mouse comes back or is released. The
// demo turns the first wheel, lets the second one repeat a few steps and turns the
// thickness wheel, so the event log shows the drag and modify notifications each one
// sends and the thickness field its new value in mm.
#include "GalleryPage.h"
#include "GalleryRows.h"

#include "ZELRbaScalarWheel.h"
#include "ZELRbaWheel.h"

#include "ZEL2DInputInjector.h"
#include "ZELApplication.h"
#include "ZELDlgFrame.h"
#include "ZELInteractiveApplication.h"

#include <string>

namespace {

constexpr int WheelWidth = 120;
constexpr int WheelHeight = 16;

class WheelsPage : public GalleryPage
{
public:
    std::string Title() const override { return "Wheels"; }
    std::string FileName() const override { return "wheels"; }
    int Order() const override { return 40; }

    void Build(ZELDialog* root) override
    {
        GalleryRows wheelRows(root, "thumbWheels", "Thumb wheels", 0, ZELGRID_LEFT | ZELGRID_RIGHT | ZELGRID_TOP);
        ZELDlgFrame* wheels = wheelRows.Frame();

        _turned = new ZELRbaWheel(wheels, "turnedWheel", WheelWidth, WheelHeight, ZELRbaWheelAutoRepeat);
        _turned->SetMinMaxStep(-100.0, 100.0, 2.0);
        _turned->SetResetValue(0.0);
        wheelRows.Add("Reset, auto-repeat, -100 to 100 (turned)", _turned);

        _repeating = new ZELRbaWheel(wheels, "repeatingWheel", WheelWidth, WheelHeight, ZELRbaWheelAutoRepeat);
        _repeating->SetMinMaxStep(-1000.0, 1000.0, 0.5);
        wheelRows.Add("Auto-repeat, -1000 to 1000 (repeated)", _repeating);

        auto* positive = new ZELRbaWheel(wheels, "positiveWheel", WheelWidth, WheelHeight,
                                         ZELRbaWheelPositive | ZELRbaWheelAutoRepeat);
        positive->SetMinMaxStep(0.0, 1e6, 0.1);
        positive->SetValue(1.0, 0);
        wheelRows.Add("Positive, auto-repeat multiplies by e^0.1", positive);

        auto* plain = new ZELRbaWheel(wheels, "plainWheel", 60, 12, ZELRbaWheelNoReset);
        plain->SetValue(0.44, 0);
        wheelRows.Add("No reset button, 60 x 12, at 0.44 rad", plain);

        auto* disabled = new ZELRbaWheel(wheels, "disabledWheel", WheelWidth, WheelHeight, 0);
        disabled->SetSensitivity(ZELDlgDisable);
        wheelRows.Add("Disabled", disabled);


        GalleryRows scalarRows(root, "scalarWheels", "Scalar wheels with units", 1,
                               ZELGRID_LEFT | ZELGRID_RIGHT | ZELGRID_TOP);
        ZELDlgFrame* scalars = scalarRows.Frame();
        auto placeScalar = [&](const char* caption, ZELRbaScalarWheel* wheel) {
            wheel->SetVisibleTextWidth(GalleryRows::SpinnerCharacters);
            scalarRows.Add(caption, wheel);
        };

        // The frame takes the caller's style word as it is: ZELDlgFraNoFrame keeps it an
        // invisible container around the wheel and the spinner.
        constexpr ZELUInt64 unitText = ZELRbaScalarWheelUnitText | ZELRbaWheelAutoRepeat | ZELDlgFraNoFrame;
        auto* length = new ZELRbaScalarWheel(scalars, "thickness", WheelWidth, WheelHeight, unitText);
        _thickness = length;
        length->SetUnit(ZELDlgControl::LengthMm);
        length->SetMinMaxStep(0.0, 1.0, 0.001);
        length->SetValue(0.0125, 0);
        placeScalar("Thickness, 0 to 1 m, in mm (turned)", length);

        auto* feet = new ZELRbaScalarWheel(scalars, "height", WheelWidth, WheelHeight, unitText);
        feet->SetUnit(ZELDlgControl::LengthFeetInch64);
        feet->SetMinMaxStep(0.0, 100.0, 0.01);
        feet->SetValue(1.0, 0);
        placeScalar("Height, 1 m in feet, inches and 64ths", feet);

        auto* temperature = new ZELRbaScalarWheel(scalars, "temperature", WheelWidth, WheelHeight, unitText);
        temperature->SetUnit(ZELDlgControl::TemperatureCdeg);
        temperature->SetMinMaxStep(0.0, 10000.0, 10.0);
        temperature->SetValue(6500.0, 0);
        placeScalar("Colour temperature 6500 K, shown in Cdeg", temperature);

        auto* roughness = new ZELRbaScalarWheel(scalars, "bumpScale", WheelWidth, WheelHeight,
                                                unitText | ZELRbaWheelPositive);
        roughness->SetCustomUnitSymbol("px");
        roughness->SetPrecision(3, 1);
        roughness->SetMinMaxStep(0.0, 64.0, 0.25);
        roughness->SetValue(2.5, 0);
        placeScalar("Bump scale, positive, px, arrows multiply", roughness);

        auto* plainScalar = new ZELRbaScalarWheel(scalars, "opacity", WheelWidth, WheelHeight,
                                                 ZELRbaScalarWheelSteps | ZELDlgFraNoFrame);
        plainScalar->SetRange(0.0f, 1.0f, 100);
        plainScalar->SetCurrentValue(0.75f, 0);
        placeScalar("Opacity, float spinner, no unit", plainScalar);
    }

    void Demo() override
    {
        // A drag of the first wheel: 30 pixels right in three moves, then back by 10.
        ZEL2DInputInjector turn(_turned->GetViewer());
        const double y = WheelHeight / 2.0 + 3.0;
        double x = WheelWidth / 2.0 + 3.0;
        turn.Press(x, y);
        for (int i = 0; i < 3; ++i)
            turn.Move(x += 10.0, y);
        turn.Move(x -= 10.0, y);
        turn.Release(x, y);

        // Far past the right end the second wheel repeats once per idle pass; five
        // passes are run here so that the log shows them whether or not an event loop
        // runs, then the pointer comes back and the mouse is released.
        ZEL2DInputInjector repeat(_repeating->GetViewer());
        repeat.Press(x, y);
        repeat.Move(3.0 * WheelWidth, y);
        for (int i = 0; i < 5; ++i)
            ZELApplication::MainApplication()->RunIdlePass();
        repeat.Move(WheelWidth / 2.0, y);
        repeat.Release(WheelWidth / 2.0, y);

        // The thickness wheel turned by 40 pixels: its field shows the new value in mm.
        ZEL2DInputInjector thicken(_thickness->GetWheel()->GetViewer());
        thicken.Press(WheelWidth / 2.0, y);
        thicken.Move(WheelWidth / 2.0 + 40.0, y);
        thicken.Release(WheelWidth / 2.0 + 40.0, y);
    }

private:
    ZELRbaWheel* _turned = nullptr;
    ZELRbaWheel* _repeating = nullptr;
    ZELRbaScalarWheel* _thickness = nullptr;
};

} // namespace

ZEL_GALLERY_PAGE(WheelsPage);
