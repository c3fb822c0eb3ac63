#include "MaterialPanel.h"

#include "ZELDlgFrame.h"
#include "ZELDlgLabel.h"
#include "ZELDlgSpinner.h"
#include "ZELRbaCheckButton.h"
#include "ZELRbaScalarWheel.h"
#include "ZELRbaSlider.h"

#include <cstdio>

namespace {
// Places a caption in column 0 and the control in column 1 of row `row`.
void Row(ZELDlgFrame* frame, int row, const char* caption, ZELDialog* control)
{
    auto* label = new ZELDlgLabel(frame, ZELString(control->GetName().str() + "Label"), 0);
    label->SetTitle(caption);
    label->SetGridConstraints(row, 0, 1, 1, ZELGRID_LEFT);
    control->SetGridConstraints(row, 1, 1, 1, ZELGRID_LEFT);
}
} // namespace

MaterialPanel::MaterialPanel() : ZELCommand("materialPanel")
{
    _frame = new ZELDlgFrame(nullptr, "materialFrame", 0);
    _frame->SetTitle("Material");
    _frame->SetFather(this);

    // Values are kept in metres; the spinner shows and reads them in millimetres.
    _thickness = new ZELRbaScalarWheel(_frame, "thickness", 120, 16, ZELRbaScalarWheelUnitText | ZELDlgFraNoFrame);
    _thickness->SetUnit(ZELDlgControl::LengthMm);
    _thickness->SetMinMaxStep(0.0, 0.1, 0.0005);
    _thickness->SetPrecision(3, 1);
    _thickness->GetSpinner()->SetVisibleTextWidth(8);
    _thickness->SetValue(0.002, 0);
    Row(_frame, 0, "Thickness", _thickness);

    _roughness = new ZELRbaSlider(_frame, "roughness", 120, 12, 0);
    _roughness->SetMinMaxStep(0.0, 1.0, 0.05);
    _roughness->SetValue(0.3, 0);
    Row(_frame, 1, "Roughness", _roughness);

    _twoSided = new ZELRbaCheckButton(_frame, "twoSided", 16, 16, 0);
    Row(_frame, 2, "Two-sided", _twoSided);

    // One callback per notification object: each control owns its notifications and
    // sends the same objects every time.
    AddAnalyseNotificationCB(_thickness, _thickness->GetSliderDragNotification(), &MaterialPanel::OnThicknessDrag,
                             nullptr);
    AddAnalyseNotificationCB(_thickness, _thickness->GetSliderModifyNotification(),
                             &MaterialPanel::OnThicknessModify, nullptr);
    // By class name: every modify notification of the slider (its drags are not heard).
    AddAnalyseNotificationCB(_roughness, "ZELDlgSliderModifyNotification", &MaterialPanel::OnRoughness, nullptr);
    AddAnalyseNotificationCB(_twoSided, _twoSided->GetChkBModifyNotification(), &MaterialPanel::OnTwoSided, nullptr);
}

MaterialPanel::~MaterialPanel()
{
    RemoveAllAnalyseNotificationCB();
    // The frame owns the controls and their Qt widgets.
    delete _frame;
}

void MaterialPanel::OnThicknessDrag(ZELCommand*, ZELNotification*, void*)
{
    char line[64];
    std::snprintf(line, sizeof line, "thickness drag %.4g mm", _thickness->GetValue() * 1000.0);
    Hear(line);
}

void MaterialPanel::OnThicknessModify(ZELCommand*, ZELNotification*, void*)
{
    char line[64];
    std::snprintf(line, sizeof line, "thickness modify %.4g mm", _thickness->GetValue() * 1000.0);
    Hear(line);
}

void MaterialPanel::OnRoughness(ZELCommand*, ZELNotification*, void*)
{
    char line[64];
    std::snprintf(line, sizeof line, "roughness modify %.2f", _roughness->GetValue());
    Hear(line);
}

void MaterialPanel::OnTwoSided(ZELCommand*, ZELNotification*, void*)
{
    Hear(_twoSided->GetState() == ZELRbaButtonDown ? "twoSided on" : "twoSided off");
}

void MaterialPanel::Hear(const std::string& line)
{
    _heard.push_back(line);
    std::printf("%s\n", line.c_str());
}
