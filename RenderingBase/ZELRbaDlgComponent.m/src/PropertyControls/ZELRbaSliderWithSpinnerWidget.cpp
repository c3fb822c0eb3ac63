/*
 * Lays out one row with an optional label, a slider, a double or int editor and an optional reset
 * button, and keeps slider and editor showing the same value. The editor holds the authoritative
 * value: a user's slider move is written into the editor, whose change event then sets the slider
 * and notifies the target. The slider works in whole units, which are hundredths for a double
 * editor and the value itself for an int editor. Since a notified receiver may destroy the row,
 * callbacks and setters either notify last or hold a reference to the row while they work.
 */
#include "ZELRbaSliderWithSpinnerWidget.h"

#include "ZELCheck.h"
#include "ZELMsgCatalog.h"
#include "ZELRbaPropertyControlSupport.h"
#include "ZELRbaWidgetNotification.h"
#include "ZELSYPMethodEventHandler.h"
#include "ZELTolerance.h"
#include "ZELVidCtlButton.h"
#include "ZELVidCtlDoubleSpinBox.h"
#include "ZELVidCtlSlider.h"
#include "ZELVidCtlSpinBox.h"
#include "ZELVidGPLabel.h"
#include "ZELVidRGB.h"

#include <cmath>

ZEL_IMPLEMENT_META_CLASS(ZELRbaSliderWithSpinnerWidget, ZELVidLayGrid)

namespace {

// Slider units per unit of a double value.
constexpr double kHundredths = 100.0;

// A slider step from a span: truncated, and none for a negative span.
unsigned int StepOf(double span)
{
    // Truncating before the sign test means that a span between -1 and 0 also gives 0. The
    // conversion to unsigned is reached only with n at or above 0, so a negative step cannot wrap
    // round to a huge one.
    const int n = ZELRbaTruncateToInt(span);
    return n < 0 ? 0u : static_cast<unsigned int>(n);
}

// How far the slider's value may be from the editor's before the editor follows it: the
// default tolerance's threshold near zero, far below a hundredth.
double EditorTolerance()
{
    const ZELTolerance& t = ZELGetDefaultTolerance();
    return t.GetAbsoluteTerm() * t.GetRelativeFactor();
}

} // namespace

// Builds the parts first and places them last, because the column numbers depend on which parts
// exist. The parent doubles as the target of the row's notifications. An editorKind that is
// neither DoubleEditor nor IntEditor leaves both editor pointers null, and the other methods allow
// for that.
ZELRbaSliderWithSpinnerWidget::ZELRbaSliderWithSpinnerWidget(ZELCommand* parent, const ZELString& name,
                                                             ZELUnicodeString label, unsigned char withReset,
                                                             int editorKind)
    : ZELVidLayGrid(parent, name), _notifyTarget(parent), _editorKind(editorKind), _withReset(withReset)
{
    // The target is held as a plain pointer, which cannot tell whether the parent still exists.
    // This token can, and Notify checks it before each send.
    if (parent)
        _notifyTargetAlive = parent->GetAliveToken();
    SetCellSpacing(1);
    SetLayoutWhenUnvisibleFlag(0);

    if (!label.IsEmpty()) {
        _label = new ZELVidGPLabel(this, "LabelWidget", 0);
        _label->SetText(label);
        _label->SetTextHeight(13);
        _label->SetCropProperty(0);
        _label->SetVerticalAlignment(1);
        _label->SetHorizontalAlignment(0);
    }

    _slider = ZELVidCtlSlider::CreateSlider(this, "SliderWidget");
    if (_slider) {
        _slider->SetBarSize(1.0f);
        _slider->SetTickInterval(10);
        _slider->SetTickPosition(ZELVidNoTicks);
        ZELVidRGB band(255, 255, 255);
        band.SetAlpha(100);
        _slider->SetBackgroundColor(band);
        _slider->SetBackgroundSquareHeightRatio(0.2f);
        _slider->SetRequestedMinimumDimension(ZELMathPoint2Df(80.0f, 5.0f));
        _slider->SetLayoutWhenUnvisibleFlag(0);
        // The user's moves only: the slider following the editor must not feed back into
        // the editor, or a typed value would be replaced by the slider's hundredth.
        Subscribe(_slider, ZELVidCtlAbstractSlider::ValueChanged(), &ZELRbaSliderWithSpinnerWidget::SliderCB,
                  ZELVidHandlerUserChangesOnly);
    }

    if (_editorKind == DoubleEditor) {
        _doubleEditor = ZELVidCtlDoubleSpinBox::CreateSpinBox(this, "EditorWidget");
        if (_doubleEditor) {
            ZELVidColor background = _doubleEditor->GetBackgroundColor();
            background.SetAlpha(150);
            _doubleEditor->SetBackgroundColor(background);
            _doubleEditor->SetVisibleFlag(1);
            _doubleEditor->SetLayoutWhenUnvisibleFlag(0);
            _doubleEditor->SetRequestedMinimumDimension(ZELMathPoint2Df(60.0f, 5.0f));
            // Every change, the widget's own SetValue included: it is the path by which the
            // slider follows and the notification goes out.
            Subscribe(_doubleEditor, ZELVidCtlAbstractSpinBox::ValueChanged(), &ZELRbaSliderWithSpinnerWidget::EditorCB,
                      ZELVidHandlerDefault);
        }
    } else if (_editorKind == IntEditor) {
        // At most one of _doubleEditor and _intEditor is ever set. The other methods rely on this
        // when they test the two pointers to learn which kind of row they serve.
        _intEditor = ZELVidCtlSpinBox::CreateSpinBox(this, "EditorWidget2");
        if (_intEditor) {
            ZELVidColor background = _intEditor->GetBackgroundColor();
            background.SetAlpha(150);
            _intEditor->SetBackgroundColor(background);
            _intEditor->SetVisibleFlag(1);
            _intEditor->SetLayoutWhenUnvisibleFlag(0);
            _intEditor->SetRequestedMinimumDimension(ZELMathPoint2Df(50.0f, 5.0f));
            Subscribe(_intEditor, ZELVidCtlAbstractSpinBox::ValueChanged(), &ZELRbaSliderWithSpinnerWidget::Editor2CB,
                      ZELVidHandlerDefault);
        }
    }

    if (_withReset) {
        _resetButton = ZELVidCtlButton::CreateThumbnail(this, "ResetWidget");
        if (_resetButton) {
            _resetButton->SetIconDimension(ZELMathPoint2Df(10.0f, 10.0f));
            _resetButton->SetIcon("I_RmaReset.png");
            _resetButton->SetTooltip(ZELMsgCatalog::BuildMessage("ZELRbaSliderWithSpinnerWidget", "resetButton.Tooltip",
                                                                 nullptr, 0, ZELUnicodeString(), nullptr));
            _resetButton->SetLayoutWhenUnvisibleFlag(0);
            // Through a callable: a member of a widget (whose command part is not its first
            // base) called through the command's member pointer is a call UBSan rejects.
            AddAnalyseNotificationCB(
                _resetButton, _resetButton->GetClickNotification(),
                [this](ZELCommand* sender, ZELNotification* notification, void* data) { ResetCB(sender, notification, data); },
                nullptr);
        }
    }

    // The row's label names its parts for assistive technology (the slider and the editor
    // show no text of their own; the reset button an icon): "Opacity", "Opacity Reset to 0".
    if (!label.IsEmpty()) {
        // The list holds a null for the editor kind that was not created, and for any part whose
        // creation failed, hence the test inside the loop.
        for (ZELVidWidget* part : std::initializer_list<ZELVidWidget*>{_slider, _doubleEditor, _intEditor})
            if (part)
                part->SetAccessibleName(label);
        if (_resetButton) {
            const std::string tip = _resetButton->GetTooltip().ConvertToUtf8();
            _resetButton->SetAccessibleName(tip.empty() ? label : label.ConvertToUtf8() + " " + tip);
        }
    }

    // Columns are handed out from left to right. With a label the order is label 0, slider 1,
    // editor 2, reset 3; without one the slider starts at 0 and the rest move down by one. Only
    // the slider gets a weight above 0.
    int column = 0;
    if (_label)
        Place(_label, column++, 0.0f);
    Place(_slider, column++, 1.0f);
    // The editor's column is kept even without an editor.
    if (_doubleEditor)
        Place(_doubleEditor, column, 0.0f);
    else if (_intEditor)
        Place(_intEditor, column, 0.0f);
    // Place has already set this weight when there is an editor. The call matters for a row
    // without one, whose empty column would otherwise have no weight set here.
    SetColumnWeight(static_cast<unsigned int>(column), 0.0f);
    ++column;
    if (_resetButton)
        Place(_resetButton, column, 0.0f);

    // One notification object serves every send until the destructor releases it. Until this line
    // it is null, and Notify then returns without sending.
    _editModifyNotification = new ZELRbaWidgetNotification;
}

ZELRbaSliderWithSpinnerWidget::~ZELRbaSliderWithSpinnerWidget()
{
    if (_editModifyNotification) {
        _editModifyNotification->Release();
        _editModifyNotification = nullptr;
    }
    // The parts belong to the widget tree, which destroys them with this widget.
    _notifyTarget = nullptr;
    _label = nullptr;
    _doubleEditor = nullptr;
    _intEditor = nullptr;
    _slider = nullptr;
    _resetButton = nullptr;
}

// Connects one of the row's parts to a member function of this class. A missing publisher, event
// name or method is reported and skipped, so the row is still built, without that connection. The
// flags decide which changes arrive: the slider is subscribed for user changes only, the editors
// for every change.
void ZELRbaSliderWithSpinnerWidget::Subscribe(ZELVidWidget* publisher, const char* event, Callback callback, int flags)
{
    if (!publisher) {
        Check_Pointer_Failed__("ZELRbaSliderWithSpinnerWidget: no widget to listen to", __FILE__, __LINE__);
        return;
    }
    if (!event || !*event) {
        Check_Pointer_Failed__("ZELRbaSliderWithSpinnerWidget: no event to listen to", __FILE__, __LINE__);
        return;
    }
    if (!callback) {
        Check_TRUE_Failed__("ZELRbaSliderWithSpinnerWidget: no method to call", __FILE__, __LINE__);
        return;
    }
    ZELSYPEventHandler* handler = ZELSYPMethodEventHandler<ZELRbaSliderWithSpinnerWidget>::Create(this, callback);
    if (!handler)
        return; // reported by Create
    publisher->AddHandler(event, handler, flags);
    handler->Release(); // the publisher keeps its own
}

void ZELRbaSliderWithSpinnerWidget::Place(ZELVidWidget* widget, int column, float weight)
{
    // A part that could not be created leaves its cell empty, and its column's weight is not set
    // either.
    if (!widget)
        return;
    SetConstraints(widget, ZELVidLayGridConstraints(column, 0, 1, 1, 1, 1, 0, 0));
    SetColumnWeight(static_cast<unsigned int>(column), weight);
}

void ZELRbaSliderWithSpinnerWidget::Notify()
{
    if (!_notifyTarget || !_editModifyNotification)
        return;
    // Only a weak reference to the token is kept, so lock() gives null once the token is gone. A
    // token that still exists must also hold true before _notifyTarget may be used.
    const std::shared_ptr<bool> alive = _notifyTargetAlive.lock();
    if (alive && *alive)
        SendNotification(_notifyTarget, _editModifyNotification);
}

// ---- Callbacks ----

void ZELRbaSliderWithSpinnerWidget::SliderCB(ZELBaseUnknown*, ZELSYPEventArgs*)
{
    // Does not notify by itself: writing to the editor raises the editor's change event, and that
    // callback stores the value, sets the slider and notifies. With a double editor, slider
    // position 37 becomes 0.37.
    if (!_slider)
        return;
    const int s = _slider->GetValue();
    const double v = _editorKind == DoubleEditor ? s / kHundredths : static_cast<double>(s);
    const double tolerance = EditorTolerance();
    // Compared with the value last reported by the editor, so a slider position that stands for
    // the same number causes no second write. If the editor last reported 0.37, position 37
    // changes nothing, while position 38 writes 0.38.
    if (_doubleEditor && std::fabs(v - _lastEditorValue) > tolerance)
        _doubleEditor->SetValue(v);
    if (_intEditor && std::fabs(v - _lastEditorValue) > tolerance)
        _intEditor->SetValue(ZELRbaTruncateToInt(v));
}

void ZELRbaSliderWithSpinnerWidget::EditorCB(ZELBaseUnknown*, ZELSYPEventArgs*)
{
    if (!_doubleEditor || !_slider)
        return;
    const double v = _doubleEditor->GetValue();
    // Recorded before the slider is set, so that SliderCB compares against the current editor
    // value.
    _lastEditorValue = v;
    // Rounded to the nearest hundredth, with halves going up: 0.374 gives 37 and 0.375 gives 38.
    // Truncation alone would be wrong for values such as 0.29, where the product with 100 lands
    // just below 29 and would put the slider at 28.
    _slider->SetValue(ZELRbaTruncateToInt(std::floor(v * kHundredths + 0.5)));
    // Comes last because the receiver may destroy this row; no member may be touched after it.
    Notify();
}

void ZELRbaSliderWithSpinnerWidget::Editor2CB(ZELBaseUnknown*, ZELSYPEventArgs*)
{
    if (!_intEditor || !_slider)
        return;
    // Slider units and editor units are the same here, so the value passes through without scaling
    // or rounding. As in EditorCB, the notification must stay the last step.
    const int i = _intEditor->GetValue();
    _lastEditorValue = i;
    _slider->SetValue(i);
    Notify();
}

// Setting the editor to 0 runs the editor's callback, which brings the slider along and notifies.
// The closing Notify does not depend on that event, so the target hears of the click even if the
// editor reported no change. A receiver must therefore accept more than one notification for a
// single reset.
void ZELRbaSliderWithSpinnerWidget::ResetCB(ZELCommand*, ZELNotification*, void*)
{
    // The editor's change notifies, and the receiver may destroy the row there.
    const ZELRef<ZELBaseUnknown> keepAlive(this);
    if (_doubleEditor)
        _doubleEditor->SetValue(0.0);
    if (_intEditor)
        _intEditor->SetValue(0);
    // The local reference keeps the memory valid, but the receiver may already have given the row
    // up during the editor's change; nothing more is sent then.
    if (!IsAbandoned())
        Notify();
}

// ---- Operations ----

void ZELRbaSliderWithSpinnerWidget::SetBoundaries(double minimum, double maximum)
{
    // The slider covers the same range in hundredths, so its span is 100 times the editor's. Using
    // the plain span as single step thus gives one hundredth of the slider's way, and ten times
    // the span gives a tenth. For 0 to 1 the slider runs from 0 to 100 with steps of 1 and 10.
    if (_doubleEditor) {
        _doubleEditor->SetMinimumValue(minimum);
        _doubleEditor->SetMaximumValue(maximum);
        if (_slider) {
            _slider->SetMinimumValue(ZELRbaTruncateToInt(minimum * kHundredths));
            _slider->SetMaximumValue(ZELRbaTruncateToInt(maximum * kHundredths));
            _slider->SetSingleStep(StepOf(maximum - minimum));
            _slider->SetPageStep(StepOf((maximum - minimum) * 10.0));
        }
        return;
    }
    // The same proportions without the scaling: 0 to 200 gives a single step of 2 and a page step
    // of 20. Without either editor the boundaries are dropped and the slider is left as it was.
    if (_intEditor) {
        _intEditor->SetMinimumValue(ZELRbaTruncateToInt(minimum));
        _intEditor->SetMaximumValue(ZELRbaTruncateToInt(maximum));
        if (_slider) {
            _slider->SetMinimumValue(ZELRbaTruncateToInt(minimum));
            _slider->SetMaximumValue(ZELRbaTruncateToInt(maximum));
            _slider->SetSingleStep(StepOf((maximum - minimum) / 100.0));
            _slider->SetPageStep(StepOf((maximum - minimum) / 10.0));
        }
    }
}

// Affects the double editor's display only. The slider keeps its resolution of one hundredth
// whatever precision is set here.
void ZELRbaSliderWithSpinnerWidget::SetPrecision(int precision)
{
    if (_doubleEditor)
        _doubleEditor->SetDecimalPlaces(precision);
}

// Changes the editor's step but not the slider's, which SetBoundaries derives from the range. An
// int editor gets the step truncated, so 2.5 becomes 2.
void ZELRbaSliderWithSpinnerWidget::SetSingleStepValue(double step)
{
    if (_doubleEditor)
        _doubleEditor->SetSingleStepValue(step);
    if (_intEditor)
        _intEditor->SetSingleStepValue(ZELRbaTruncateToInt(step));
}

void ZELRbaSliderWithSpinnerWidget::SetSuffix(ZELUnicodeString suffix)
{
    if (_doubleEditor)
        _doubleEditor->SetSuffix(std::move(suffix));
}

// The argument's type selects the overload, and this one writes only to a double editor. On a row
// with an int editor the value is dropped, yet the target is still notified. The slider is not set
// here but follows through EditorCB.
void ZELRbaSliderWithSpinnerWidget::SetValue(double value)
{
    const ZELRef<ZELBaseUnknown> keepAlive(this); // as in ResetCB
    if (_doubleEditor)
        _doubleEditor->SetValue(value);
    if (!IsAbandoned())
        Notify();
}

// Counterpart for the int editor: a call with an int literal lands here and leaves a double editor
// unchanged. The reference is held for the same reason as in the double overload.
void ZELRbaSliderWithSpinnerWidget::SetValue(int value)
{
    const ZELRef<ZELBaseUnknown> keepAlive(this);
    if (_intEditor)
        _intEditor->SetValue(value);
    if (!IsAbandoned())
        Notify();
}

// Returns 0.0 when the row has no double editor, which a caller cannot tell from a real value of
// 0.
double ZELRbaSliderWithSpinnerWidget::GetDoubleValue() const
{
    return _doubleEditor ? _doubleEditor->GetValue() : 0.0;
}

int ZELRbaSliderWithSpinnerWidget::GetIntValue() const
{
    return _intEditor ? _intEditor->GetValue() : 0;
}

void ZELRbaSliderWithSpinnerWidget::SetSensitivity(unsigned char sensitive)
{
    if (_label)
        _label->SetEnableFlag(sensitive);
    if (_doubleEditor)
        _doubleEditor->SetEnableFlag(sensitive);
    if (_intEditor)
        _intEditor->SetEnableFlag(sensitive);
    if (_resetButton)
        _resetButton->SetEnableFlag(sensitive);
    if (_slider)
        _slider->SetEnableFlag(sensitive);
}

// Answers from the slider alone, since SetSensitivity gives all parts the same state. Without a
// slider the row counts as sensitive.
unsigned char ZELRbaSliderWithSpinnerWidget::IsSetSensitivity() const
{
    return _slider ? _slider->GetEnableFlag() : 1;
}

// Passes the flag to each existing part; the grid's own flag is not changed here.
void ZELRbaSliderWithSpinnerWidget::SetVisibleFlag(unsigned char visible)
{
    if (_label)
        _label->SetVisibleFlag(visible);
    if (_doubleEditor)
        _doubleEditor->SetVisibleFlag(visible);
    if (_intEditor)
        _intEditor->SetVisibleFlag(visible);
    if (_resetButton)
        _resetButton->SetVisibleFlag(visible);
    if (_slider)
        _slider->SetVisibleFlag(visible);
}
