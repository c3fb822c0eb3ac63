#pragma once
// One row of the widget framework: an optional label, a slider, an optional editor (a
// spin box of a double or of an int) and an optional reset button, kept in step.
//
// The slider works on integers: with the double editor it holds the value x 100 (one
// slider unit is a hundredth), with the int editor the value itself. Every change that
// reaches the editor, and every reset, is reported to the command given at construction
// (the parent) with the widget's one notification, GetEditModifyNotification(), sent by
// the widget; it carries no data: the receiver reads GetDoubleValue or GetIntValue.
//
// The chains of events:
//   - the user moves the slider: the editor takes slider / 100 (double) or the slider's
//     value (int); the editor's change moves the slider to where it already is and
//     sends the notification, once;
//   - the editor changes (the user types or steps, or SetValue): the slider follows
//     (rounded half up to the hundredth for the double editor) and the notification is
//     sent, once. The slider following the editor does not feed back into the editor:
//     the slider is listened to for the user's moves only, so a typed 0.125 stays 0.125
//     while the slider shows 13;
//   - reset: the editor goes to 0 (its change notifies), then the notification is sent
//     once more; SetValue likewise notifies through the editor's change and once more.
// Without an editor the slider moves alone and notifies nobody.
//
// Layout: one row, cells from the first column: label (if any), slider, editor (its
// column is counted even without an editor), reset button (if any). Only the slider's
// column stretches.
//
// Bounds: SetBoundaries(min, max) sets the editor's range and the slider's, in slider
// units, with a single step of 1/100 and a page step of 1/10 of the range, all truncated
// towards zero (a negative step, from a minimum above the maximum, counts as 0; values
// beyond the int range saturate). Nothing is validated beyond that.
//
// Receivers. The command given at construction is held weakly: once it is destroyed the
// row notifies nobody. A receiver may destroy the row from its notification (Release it,
// or Destroy() it): the call that notified (SetValue, a reset, a drag) finishes on a row
// that stays whole until it returns, and sends nothing more.
//
// Parts the framework cannot make stay null and are skipped everywhere. The widget is
// counted like every widget: under a widget parent the tree owns it; otherwise its
// creator does (Release it, or Destroy()).
#include "ZELRbaDlgComponent_export.h"
#include "ZELMetaClass.h"
#include "ZELUnicodeString.h"
#include "ZELVidLayGrid.h"

class ZELNotification;
class ZELSYPEventArgs;
class ZELVidCtlButton;
class ZELVidCtlDoubleSpinBox;
class ZELVidCtlSlider;
class ZELVidCtlSpinBox;
class ZELVidGPLabel;

class ZELRBADLGCOMPONENT_EXPORT ZELRbaSliderWithSpinnerWidget : public ZELVidLayGrid
{
    ZEL_DECLARE_META_CLASS(ZELRbaSliderWithSpinnerWidget)

public:
    // Editor kinds.
    static constexpr int DoubleEditor = 0;
    static constexpr int IntEditor = 2;
    // Any other kind: no editor.
    static constexpr int NoEditor = 1;

    // `label`: no label when empty; `withReset` non-zero: a reset button; `editorKind`:
    // DoubleEditor, IntEditor or another value for none.
    ZELRbaSliderWithSpinnerWidget(ZELCommand* parent, const ZELString& name, ZELUnicodeString label,
                                  unsigned char withReset, int editorKind);

    void SetBoundaries(double minimum, double maximum);
    // Decimals of the double editor.
    void SetPrecision(int precision);
    // The editor's step; the slider's steps stay.
    void SetSingleStepValue(double step);
    // Shown after the value in the double editor.
    void SetSuffix(ZELUnicodeString suffix);
    // The double (or int) editor's value, then the notification; the other kind of value
    // changes nothing but still notifies.
    void SetValue(double value);
    void SetValue(int value);
    // 0.0 (0) without that editor.
    double GetDoubleValue() const;
    int GetIntValue() const;

    // All parts; the row itself keeps its flags.
    void SetSensitivity(unsigned char sensitive);
    // The slider's enable flag; 1 without slider.
    unsigned char IsSetSensitivity() const;
    void SetVisibleFlag(unsigned char visible);

    ZELNotification* GetEditModifyNotification() const { return _editModifyNotification; }

    // The parts, for panels and tests; null when absent.
    ZELVidGPLabel* GetLabel() const { return _label; }
    ZELVidCtlDoubleSpinBox* GetDoubleEditor() const { return _doubleEditor; }
    ZELVidCtlSpinBox* GetIntEditor() const { return _intEditor; }
    ZELVidCtlSlider* GetSlider() const { return _slider; }
    ZELVidCtlButton* GetResetButton() const { return _resetButton; }

protected:
    ~ZELRbaSliderWithSpinnerWidget() override;

private:
    using Callback = void (ZELRbaSliderWithSpinnerWidget::*)(ZELBaseUnknown* sender, ZELSYPEventArgs* arguments);
    void Subscribe(ZELVidWidget* publisher, const char* event, Callback callback, int flags);
    void Place(ZELVidWidget* widget, int column, float weight);
    void Notify();
    // While a call holds its own reference on the row: true when that is the only one
    // left, that is, a receiver has destroyed the row.
    bool IsAbandoned() const { return GetRefCount() <= 1; }

    void SliderCB(ZELBaseUnknown* sender, ZELSYPEventArgs* arguments);
    void EditorCB(ZELBaseUnknown* sender, ZELSYPEventArgs* arguments);
    void Editor2CB(ZELBaseUnknown* sender, ZELSYPEventArgs* arguments);
    void ResetCB(ZELCommand* sender, ZELNotification* notification, void* data);

    ZELVidGPLabel* _label = nullptr;
    ZELVidCtlDoubleSpinBox* _doubleEditor = nullptr;
    ZELVidCtlSpinBox* _intEditor = nullptr;
    ZELVidCtlSlider* _slider = nullptr;
    ZELVidCtlButton* _resetButton = nullptr;
    ZELNotification* _editModifyNotification = nullptr;
    ZELCommand* _notifyTarget = nullptr;
    std::weak_ptr<bool> _notifyTargetAlive; // _notifyTarget's, so that it is never used once gone
    double _lastEditorValue = 0.0;
    int _editorKind;
    unsigned char _withReset;
};
