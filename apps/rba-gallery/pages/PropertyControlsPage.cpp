// The property-bound controls, live: soft/hard range scalars and a scalar ratio whose
// looks are built from the style "Default" of ZELRbaUI.sypstyle, and slider-with-spinner
// rows. Every property a scalar announces and every notification a row sends appear in
// the event log. The demo pages a slider (the value text follows in millimetres), types
// into the ratio, and drags, types and resets the rows.
#include "GalleryEventLog.h"
#include "GalleryPage.h"
#include "GalleryRows.h"

#include "ZELRbaSliderWithSpinnerWidget.h"
#include "ZELRbaUIScalarRatio.h"
#include "ZELRbaUIScalarSoftHardRange.h"

#include "ZELDlgFrame.h"
#include "ZELICkeMagnitude.h"
#include "ZELSYPIntrospectableAdapter.h"
#include "ZELVidCtlButton.h"
#include "ZELVidCtlDoubleSpinBox.h"
#include "ZELVidCtlSlider.h"
#include "ZELVidCtlSpinBox.h"
#include "ZELVidUserInput.h"

#include <string>
#include <vector>

namespace {

constexpr unsigned long FillWidth = ZELGRID_LEFT | ZELGRID_RIGHT;

class PropertyControlsPage : public GalleryPage
{
public:
    std::string Title() const override { return "Properties"; }
    std::string FileName() const override { return "property-controls"; }
    int Order() const override { return 90; }

    ~PropertyControlsPage() override
    {
        // Widget-framework controls made for a dialog are roots their maker owns: the
        // frame that showed them has gone with its views, and they go now, before the
        // magnitudes they hold.
        for (ZELVidWidget* control : _owned)
            control->Release();
        if (_length)
            _length->Release();
        if (_angle)
            _angle->Release();
    }

    void Build(ZELDialog* root) override
    {
        _log = dynamic_cast<GalleryEventLog*>(root->GetFather());
        _length = ZELCkeCreateMagnitude("Length");
        _length->SetCurrentUnit("mm");
        _angle = ZELCkeCreateMagnitude("Angle");
        _angle->SetCurrentUnit("deg");

        GalleryRows scalars = Group(root, "rangeScalars", "Soft/hard range scalars (style Default)", 0);
        _plain = new ZELRbaUIScalarSoftHardRange(Holder(scalars, "Roughness, 0 to 1"),
                                                 "roughness");
        NamePart(_plain, "Slider", "Roughness");
        _plain->SetSoftMinimum(0);
        _plain->SetSoftMaximum(1);
        _plain->SetHardMinimum(0);
        _plain->SetHardMaximum(1);
        _plain->SetDecimalPrecision(2);
        _plain->SetValue(0.35);
        Listen(_plain);
        _owned.push_back(_plain);

        _depth = new ZELRbaUIScalarSoftHardRange(
            Holder(scalars, "Bump depth, m in mm (paged)"),
            "bumpDepth");
        NamePart(_depth, "Slider", "Bump depth");
        _depth->SetSoftMinimum(0);
        _depth->SetSoftMaximum(0.5);
        _depth->SetHardMinimum(0);
        _depth->SetHardMaximum(2);
        _depth->SetDecimalPrecision(2);
        _depth->SetValue(0.125);
        _depth->SetMagnitude(_length);
        Listen(_depth);
        _owned.push_back(_depth);

        auto* angle = new ZELRbaUIScalarSoftHardRange(
            Holder(scalars, "Rotation, rad in degrees"), "rotation");
        NamePart(angle, "Slider", "Rotation");
        angle->SetSoftMinimum(0);
        angle->SetSoftMaximum(6.283185307179586);
        angle->SetDecimalPrecision(0);
        angle->SetValue(1.0);
        angle->SetMagnitude(_angle);
        Listen(angle);
        _owned.push_back(angle);

        GalleryRows ratios = Group(root, "ratios", "Scalar ratio (style Default)", 1);
        _ratio = new ZELRbaUIScalarRatio(Holder(ratios, "Tile size (typed)"), "tileSize");
        _ratio->SetValues(ZELMathPoint2D(1.6, 0.9));
        // The fields are read after the row that shows them: "Values" twice, then "Ratio".
        NamePart(_ratio, "Primary", "Tile size " + _ratio->GetValuePresenterText().ConvertToUtf8() + " 1");
        NamePart(_ratio, "Secondary", "Tile size " + _ratio->GetValuePresenterText().ConvertToUtf8() + " 2");
        NamePart(_ratio, "Ratio", "Tile size " + _ratio->GetRatioPresenterText().ConvertToUtf8());
        Listen(_ratio);
        _owned.push_back(_ratio);

        GalleryRows rows = Group(root, "sliderWithSpinner", "Slider with spinner rows", 2);
        _opacity = new ZELRbaSliderWithSpinnerWidget(Holder(rows, "Double, 0 to 1"), "opacityRow",
                                                     "Opacity", 1, ZELRbaSliderWithSpinnerWidget::DoubleEditor);
        _opacity->SetBoundaries(0, 1);
        _opacity->SetPrecision(2);
        _opacity->SetSingleStepValue(0.05);
        _opacity->SetValue(0.8);
        _samples = new ZELRbaSliderWithSpinnerWidget(Holder(rows, "Int, 0 to 255"), "samplesRow",
                                                     "Samples", 1, ZELRbaSliderWithSpinnerWidget::IntEditor);
        _samples->SetBoundaries(0, 255);
        _samples->SetValue(64);
        auto* blend = new ZELRbaSliderWithSpinnerWidget(Holder(rows, "No editor"),
                                                        "blendRow", "Blend", 0, ZELRbaSliderWithSpinnerWidget::NoEditor);
        blend->GetSlider()->SetValue(30);
        auto* off = new ZELRbaSliderWithSpinnerWidget(Holder(rows, "Disabled"), "disabledRow", "Gloss", 1,
                                                      ZELRbaSliderWithSpinnerWidget::DoubleEditor);
        off->SetBoundaries(0, 1);
        off->SetValue(0.5);
        off->SetSensitivity(0);
        _owned.insert(_owned.end(), {_opacity, _samples, blend, off});

    }

    void Demo() override
    {
        // A page up on the integral scale is ten steps of 0.01 m: 0.125 m becomes 0.225 m,
        // shown as 225.00 mm in the value text and the slider's magnifier.
        if (auto* slider = _depth->FindChild<ZELVidCtlSlider>("Slider"))
            slider->SimulateUserKey(Qt::Key_PageUp);
        // Typed and committed with Return, then the user clicks elsewhere: the field's
        // text is not left selected.
        if (auto* primary = _ratio->FindChild<ZELVidCtlDoubleSpinBox>("Primary")) {
            primary->SimulateUserTyping("3.2");
            ZELVidUserInput::FocusInAndOut(primary->GetView());
        }
        if (ZELVidCtlSlider* slider = _opacity->GetSlider())
            slider->SimulateUserDrag(45);
        if (ZELVidCtlSpinBox* editor = _samples->GetIntEditor())
            editor->SimulateUserTyping("128");
        if (ZELVidCtlButton* reset = _samples->GetResetButton())
            reset->SimulateUserClick();
    }

private:
    static GalleryRows Group(ZELDialog* root, const char* name, const char* title, int row)
    {
        return GalleryRows(root, name, title, row, FillWidth | ZELGRID_TOP);
    }

    // A caption and, beside it, a bare frame that holds one widget-framework control.
    static ZELDlgFrame* Holder(GalleryRows& group, const char* caption) { return group.AddHolder(caption, FillWidth); }
    // The parts that a style builds show no text of their own: assistive technology reads
    // them under the names given here.
    static void NamePart(ZELVidWidget* control, const char* part, const std::string& name)
    {
        if (ZELVidWidget* widget = control ? control->FindChild(part) : nullptr)
            widget->SetAccessibleName(name);
    }

    // Each announcement of the control in the event log, by the control's name.
    template <class Control>
    void Listen(Control* control)
    {
        ZELSYPIntrospectableAdapter* adapter = ZELSYPIntrospectableAdapter::Of(control);
        if (!adapter || !_log)
            return;
        const std::string name = control->GetName().str();
        GalleryEventLog* log = _log;
        adapter->AddPropertyListener("", [log, name](ZELBaseUnknown*, std::string_view property, const ZELSYPProperty*) {
            log->Add(name + "  announces " + std::string(property));
        });
    }

    GalleryEventLog* _log = nullptr;
    std::vector<ZELVidWidget*> _owned;
    ZELICkeMagnitude* _length = nullptr;
    ZELICkeMagnitude* _angle = nullptr;
    ZELRbaUIScalarSoftHardRange* _plain = nullptr;
    ZELRbaUIScalarSoftHardRange* _depth = nullptr;
    ZELRbaUIScalarRatio* _ratio = nullptr;
    ZELRbaSliderWithSpinnerWidget* _opacity = nullptr;
    ZELRbaSliderWithSpinnerWidget* _samples = nullptr;
};

} // namespace

ZEL_GALLERY_PAGE(PropertyControlsPage);
