#pragma once
// The numeric spinner: a text field showing a number, with an up and a down arrow.
//
// The value is the exact double that was set or that the user committed: it is never
// rounded to the display format and never clamped to the range (an owner that keeps
// the value within bounds reads the out-of-range value and writes back the bound
// itself). The float interface (SetCurrentValue, GetCurrentValue, SetRange, GetRange)
// works on the same value and range; GetCurrentValue rounds the value to float, with
// values beyond float's range given as -FLT_MAX or FLT_MAX.
//
// Range: minimum, maximum and step, used by the arrows, the arrow keys and the mouse
// wheel when the spinner steps by itself. SetMinMaxStep refuses a non-finite bound or
// step, a minimum above the maximum and a negative step (step 0: the arrows change
// nothing); SetRange(min, max, steps) means step (max - min) / steps and refuses steps
// below 1. A new spinner has 0 .. 100, step 1, value 0.
//
// Units. The value, the range and the step are always in the base unit of the value's
// quantity (metre, kelvin, radian ...); a spinner with a unit (ZELDlgControl::SetUnit)
// shows and reads the value in that unit, through the one unit table of the toolkit
// (ZELDlgUnitTable, ZELDlgUnitText): 0.0125 in a mm field shows "12.5 mm", and "13"
// typed there is 0.013. A value too large for the unit (1e306 m is beyond every double in
// mm) is shown in the base unit with its symbol, "1e+306 m", which reads back; where the
// base unit has no symbol (the ratios: 1e307 in a % field) SetValue refuses it
// (E_INVALIDARG) and the previous value stays. While the magnitude is MagnitudeCustom the owner writes its own
// unit symbol: the spinner then shows and reads plain numbers, whatever its unit.
//
// Text (at the right of the field): the value in the display unit written with the
// display format (SetFormat, or the precision's format, see ZELDlgControl.h; whichever
// was set last), followed by a blank and the unit's symbol when it has one; or a
// caller's text (SetCurrentText) until the value is set again. A fixed format (f, F)
// whose text is longer than the field is wide (SetVisibleTextWidth; 17 characters without
// a width) gives way to the exponent form of the same precision when that is shorter, so
// that the whole value reads: 3.4e38 in "%.2f" shows "3.40e+38". A format must be one
// printf conversion of a floating number (f F e E g G) with flags, a width and a
// precision of at most two digits each, within literal text ("%.2f", "%8.3e", "%.1f %%", "%.2f mm"); any other format is
// refused and the previous one stays (ZELNumberFormat::IsSafe), so a caller's text can
// never make the formatter read a missing argument or write past a buffer. With a unit
// the format should hold the number only: the symbol comes from the unit.
//
// The user commits a value with Enter, by leaving the field after editing it, or with
// an arrow (arrow buttons, the Up and Down keys, the mouse wheel). A committed text is
// read in the display unit (ZELDlgUnitText::Read): a bare number, a number with the
// symbol of the unit or of another unit of the same quantity ("2 cm" in a mm field),
// feet and inches for lengths. Without a unit it must start with a number (C locale:
// '.' as the decimal point, no hexadecimal, no infinity or NaN), optionally followed by
// blanks and a unit text that starts with a letter or a sign such as '%' or a quote,
// which is ignored (a unit glued to the number must not start with e or x, which would
// be a broken exponent or a hexadecimal number). Anything else is refused and the
// previous text comes back, without notification. A committed value replaces the text
// by the formatted value. Enter on an unedited text keeps the value (a caller's text is
// not re-read) and still reports the commit.
//
// Arrows. The up and the down arrow stand in a column at the right of the field, the up
// arrow over the upper half (GetArrowRect). A press on an arrow steps at once and repeats
// while the arrow is held (ZELDlgSpinnerView.h tells the timing and when a press ends).
// Without ZELDlgSpnOwnerSteps, an arrow steps the value by the step within the
// range (up: to at most the maximum, nothing when the value is already at or above it,
// or when the step is too small to change it; down likewise), then the modify
// notification is sent if the value changed, then the arrow's notification; a held arrow
// stops repeating once it cannot change the value any more. With ZELDlgSpnOwnerSteps (e.g. style 0xc0000) an arrow only
// sends its notification: the owner steps the value. In both styles a text being edited
// is committed first (with a modify notification when it changes the value). An arrow
// whose sensitivity is 16 ignores presses. The mouse wheel acts as the arrows, one press
// per notch, up to the first notch that leaves the value as it was, and only while the
// text field has the keyboard focus; otherwise the wheel event goes on to the widgets
// below (a scrolled panel scrolls instead).
//
// Notifications go to the father (SendNotification(GetFather(), n)): the modify
// notification on every user commit (also when the value is unchanged: the user
// confirmed it), and from SetValue, SetCurrentValue, SetCurrentText, SetMinMaxStep and
// SetRange only when their notify flag is non-zero and they changed something.
//
// Style bits (others are kept in GetStyle without effect):
//   ZELDlgSpnDouble     0x20000  the owner uses the double interface; both always work
//   ZELDlgSpnEntry      0x40000  the usual editable spinner; the text is editable in every style
//   ZELDlgSpnOwnerSteps 0x80000  the arrows only notify; the owner steps the value
#include "ZELDialog_export.h"
#include "ZELDlgControl.h"
#include "ZELNotification.h"

#include <string>

class QLineEdit;
class QRect;
class ZELDlgSpinnerView;

constexpr ZELUInt64 ZELDlgSpnDouble = 0x20000;
constexpr ZELUInt64 ZELDlgSpnEntry = 0x40000;
constexpr ZELUInt64 ZELDlgSpnOwnerSteps = 0x80000;

class ZELDIALOG_EXPORT ZELDlgSpinner : public ZELDlgControl
{
public:
    ZELDlgSpinner(ZELDialog* parent, const ZELString& name, ZELUInt64 style = 0);
    ~ZELDlgSpinner() override;

    HRESULT SetValue(double value, int notify = 0);
    double GetValue() const { return _value; }
    HRESULT SetCurrentValue(float value, int notify = 0);
    float GetCurrentValue() const;

    HRESULT SetMinMaxStep(double minimum, double maximum, double step, int notify = 0);
    void GetMinMaxStep(double& minimum, double& maximum, double& step) const;
    HRESULT SetRange(float minimum, float maximum, int steps, int notify = 0);
    // steps = the nearest whole number of steps in the range (0 with step 0).
    void GetRange(float& minimum, float& maximum, int& steps) const;

    // Null goes back to the precision's format.
    HRESULT SetFormat(const char* format);
    const char* GetFormat() const { return _format.c_str(); }

    // The text field's width, in digits (1 .. 256); 0 goes back to the style's width.
    HRESULT SetVisibleTextWidth(int characters);
    int GetVisibleTextWidth() const { return _visibleWidth; }
    // The characters the field shows at once: the visible width, or 17 without one. A fixed
    // form longer than that is shown in the exponent form when that is shorter.
    int GetFittingCharacters() const;
    // The format the field writes `value` with. A general one ("%g") too wide for the field
    // with its unit loses significant digits until the text fits, down to one; a fixed one
    // turns to the exponent form as above. Only the text changes, never the value.
    std::string GetShownFormat(double value) const;

    // Shows `text` in place of the formatted value, until the value is set again. The
    // value is not changed.
    HRESULT SetCurrentText(const ZELUnicodeString& text, int notify = 0);
    // The text that the spinner shows (the user's uncommitted typing is not part of it).
    const ZELUnicodeString& GetCurrentText() const { return _shownText; }

    // ZELDlgEnable or ZELDlgDisable; others are refused.
    HRESULT SetButtonUpSensitivity(unsigned long state);
    unsigned long GetButtonUpSensitivity() const { return _upSensitivity; }
    HRESULT SetButtonDownSensitivity(unsigned long state);
    unsigned long GetButtonDownSensitivity() const { return _downSensitivity; }

    ZELNotification* GetSpinnerModifyNotification() const { return _modifyNotification.get(); }
    ZELNotification* GetSpinnerBtnUpNotification() const { return _upNotification.get(); }
    ZELNotification* GetSpinnerBtnDownNotification() const { return _downNotification.get(); }

    // Acting as the user, with real Qt input events on the spinner's widgets (so they
    // take the same path as a person's). Each returns true when the spinner took the action.
    enum class Commit { Enter, FocusOut, None };
    // Gives the text field the focus, selects its text, types `text`, then commits it
    // with Enter, by leaving the field, or not at all.
    bool SimulateUserType(const ZELUnicodeString& text, Commit commit = Commit::Enter);
    // A click (press and release) at the middle of the up or down arrow.
    bool SimulateUserPressUp();
    bool SimulateUserPressDown();
    // Notches of the mouse wheel over the text field (positive: up).
    bool SimulateUserWheel(int notches);
    // The keyboard focus arriving at or leaving the text field.
    void SimulateUserFocusIn();
    void SimulateUserFocusOut();
    bool HasKeyboardFocus() const { return _hasFocus; }

    // The leading number of a user's text, as a spinner without unit reads it (see
    // ZELDlgUnitText::ReadNumber).
    static bool ParseUserText(const std::string& text, double& value);
    // The unit the field shows and reads: the unit, or NoneNoSymbol while the magnitude is
    // MagnitudeCustom (the owner writes its own symbol).
    int GetDisplayUnit() const;

    QLineEdit* GetLineEdit() const { return _edit; }
    enum class Arrow { Up, Down };
    // Where the arrow is drawn and takes presses, in the spinner's widget (GetView()).
    QRect GetArrowRect(Arrow arrow) const;
    // True while the user holds the arrow down: pressed, and the mouse still over it.
    bool IsArrowHeld(Arrow arrow) const;

    const char* GetResourceFilename(int level) const override;

protected:
    void PresentationChanged(Presentation what) override;
    void UserInputChanged() override;

private:
    friend class ZELDlgSpinnerView;
    friend class ZELDlgSpinnerEdit;
    friend class ZELDlgSpinnerAccessible;
    ZELDlgSpinnerView* SpinnerView() const;
    bool SimulateArrowClick(Arrow arrow);
    void ShowValue();
    // True when `text` fits the field as its font draws it (without a field, by characters).
    bool FitsField(const std::string& text) const;
    void ShowText();
    void SendModify();
    // User actions, from the view's events.
    void UserCommit(bool enter);
    void UserArrow(int direction);
    bool UserWheel(int angleDelta);
    void UserFocus(bool in);
    bool AdoptEditedText(bool& changed);
    bool Step(int direction);
    // The value one step up (direction > 0) or down, within the range: the value itself at
    // or beyond the bound, with step 0, or where the step is too small to change it.
    double SteppedValue(int direction) const;
    // Whether an arrow would change the value now (always, when the owner steps it).
    bool CanStep(int direction) const;

    double _value = 0.0;
    double _min = 0.0, _max = 100.0, _step = 1.0;
    std::string _format = "%g";
    ZELUnicodeString _shownText;
    bool _customText = false;
    int _visibleWidth = 0;
    unsigned long _upSensitivity = ZELDlgEnable;
    unsigned long _downSensitivity = ZELDlgEnable;
    bool _hasFocus = false;
    int _wheelRemainder = 0;
    int _actions = 0; // user actions taken, for the Simulate* results
    ZELRef<ZELNotification> _modifyNotification, _upNotification, _downNotification;
    QLineEdit* _edit = nullptr;
};
