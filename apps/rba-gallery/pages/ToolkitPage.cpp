// The host toolkit's standard controls, live: what every composite control is made of.
#include "GalleryPage.h"
#include "GalleryRows.h"

#include "ZELDlgCheckButton.h"
#include "ZELDlgEditor.h"
#include "ZELDlgFrame.h"
#include "ZELDlgPushButton.h"
#include "ZELDlgRadioButton.h"
#include "ZELDlgScrollBar.h"
#include "ZELDlgSpinner.h"

namespace {

// Attaches a row group to the left, right and top edges, so that it follows the column's width
// while nothing ties it to the bottom.
constexpr unsigned long kFillWidth = ZELGRID_LEFT | ZELGRID_RIGHT | ZELGRID_TOP;

class ToolkitPage : public GalleryPage
{
public:
    std::string Title() const override { return "Toolkit"; }
    std::string FileName() const override { return "toolkit"; }
    int Order() const override { return 10; }

    // Makes each control as a child of the group's frame and hands it to the rows with a caption.
    // Only the controls that Demo operates are kept in members; the others stay local. Build has
    // to run before Demo, since those members are null until then.
    void Build(ZELDialog* root) override
    {
        GalleryRows rows(root, "standardControls", "Standard controls", 0, kFillWidth);
        ZELDlgFrame* frame = rows.Frame();
        // Fields and the scroll bar take the column's width; spinners and buttons keep
        // their own.
        auto place = [&](const char* caption, ZELDialog* control) {
            rows.Add(caption, control, ZELGRID_LEFT | ZELGRID_RIGHT);
        };
        auto spinner = [&](const char* caption, ZELDlgSpinner* control) {
            control->SetVisibleTextWidth(GalleryRows::SpinnerCharacters);
            rows.Add(caption, control);
        };

        _spinner = new ZELDlgSpinner(frame, "spinner", 0);
        // The start value 0.375 is three steps of 0.125, and multiples of 0.125 need three
        // decimals, hence the "%.3f" format below.
        _spinner->SetMinMaxStep(0.0, 10.0, 0.125);
        _spinner->SetFormat("%.3f");
        _spinner->SetValue(0.375);
        spinner("Spinner (0 to 10, step 0.125)", _spinner);

        auto* ownerStepped = new ZELDlgSpinner(frame, "ownerSteppedSpinner", 0xc0000);
        ownerStepped->SetMinMaxStep(0.0, 1.0, 0.1);
        ownerStepped->SetValue(1.5); // beyond the range: the spinner keeps it
        spinner("Spinner, arrows report only", ownerStepped);

        // Values in metres, shown and typed in millimetres; the demo types "2 cm".
        _length = new ZELDlgSpinner(frame, "lengthSpinner", 0);
        // Range, step and value stay in metres whatever unit is shown: a step of 0.001 is 1 mm,
        // and the start value 0.0125 reads as 12.5 mm.
        _length->SetMinMaxStep(0.0, 1.0, 0.001);
        _length->SetUnit(ZELDlgControl::LengthMm);
        _length->SetValue(0.0125);
        spinner("Spinner in mm, 0 to 1 m (2 cm typed)", _length);

        _push = new ZELDlgPushButton(frame, "pushButton", 0);
        _push->SetTitle("Apply");
        rows.Add("Push button", _push);

        _check = new ZELDlgCheckButton(frame, "checkButton", 0);
        _check->SetTitle("Show grid");
        rows.Add("Check button", _check);

        auto* radioA = new ZELDlgRadioButton(frame, "radioMetric", 0);
        radioA->SetTitle("Metric");
        rows.Add("Radio buttons", radioA);
        _radio = new ZELDlgRadioButton(frame, "radioImperial", 0);
        _radio->SetTitle("Imperial");
        rows.Add("", _radio);

        _editor = new ZELDlgEditor(frame, "editor", 0);
        _editor->SetText("Brushed steel");
        place("Editor", _editor);

        _scroll = new ZELDlgScrollBar(frame, "scrollBar", 0);
        // The positions 10, 20 and 30 that Demo drags through lie inside this range.
        _scroll->SetScrollRange(0, 100);
        _scroll->SetScrollBoxSize(10);
        place("Scroll bar", _scroll);

        auto* disabled = new ZELDlgPushButton(frame, "disabledButton", 0);
        disabled->SetTitle("Disabled");
        disabled->SetSensitivity(ZELDlgDisable);
        rows.Add("Disabled push button", disabled);
    }

    // Operates the controls through their simulated user input, one after the other, and not
    // through setters. The arrow press comes before the typing, so it starts from 0.375 and one
    // step leads to 0.5; the typed 2.71828 then has more decimals than the format shows.
    void Demo() override
    {
        _spinner->SimulateUserPressUp();
        _spinner->SimulateUserType("2.71828");
        _length->SimulateUserType("2 cm");
        _push->SimulateUserPress();
        _check->SimulateUserPress();
        _radio->SimulateUserPress();
        _editor->SimulateUserType("Brushed aluminium");
        _scroll->SimulateUserDrag({10, 20, 30});
    }

private:
    // Filled by Build and used by Demo. The page never deletes these controls; they are children
    // of the group's frame.
    ZELDlgSpinner* _spinner = nullptr;
    ZELDlgSpinner* _length = nullptr;
    ZELDlgPushButton* _push = nullptr;
    ZELDlgCheckButton* _check = nullptr;
    ZELDlgRadioButton* _radio = nullptr;
    ZELDlgEditor* _editor = nullptr;
    ZELDlgScrollBar* _scroll = nullptr;
};

} // namespace

ZEL_GALLERY_PAGE(ToolkitPage);
