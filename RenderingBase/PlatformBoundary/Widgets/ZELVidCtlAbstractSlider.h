#pragma once
// The model of a slider: an integer value within a range, single and page steps, an
// orientation and the text of the value magnifier. Subclasses add a view.
//
// Range. The minimum and maximum are kept as given. The minimum sits at the left (at
// the bottom of a vertical slider) and the maximum at the other end, so a minimum
// above the maximum makes a reversed slider; equal ends make an empty one. The value
// always lies between the two ends: a new range that leaves it outside moves it to the
// nearer end. Defaults: 0 ... 100, value 0, single step 1, page step 10, horizontal.
//
// ValueChanged. Every change of the value fires ValueChanged() once, whatever made it:
// SetValue, a range that moved it, steps, or the user in the view (the arguments tell
// program from user). A call that leaves the value as it was fires nothing. The event
// fires after the value, the view and the magnifier are up to date.
//
// Steps. Keyboard arrows and the mouse wheel move by the single step, Page Up/Down by
// the page step, always towards the maximum for "up"/"right" and saturating at the
// ends (ZELVidSliderMapping::StepValue). A step of 0 does not move. Steps are unsigned;
// values beyond the int range act as steps larger than any range.
//
// Magnifier. The magnifier is the text shown next to the handle while the user drags it
// (and in the view's tooltip). By default it is the value in decimal; SetValueMagnifier
// replaces that text until the value next changes, when it goes back to the default
// just before ValueChanged fires, so a handler of ValueChanged can set the text that
// goes with the new value (a value in a unit, say).
#include "ZELWidgets_export.h"
#include "ZELVidCtl.h"

enum class ZELVidOrientation
{
    Horizontal,
    Vertical,
};

class ZELWIDGETS_EXPORT ZELVidCtlAbstractSlider : public ZELVidCtl
{
    ZEL_VID_DECLARE_CLASS(ZELVidCtlAbstractSlider, ZELVidCtl)

public:
    static const char* ValueChanged() { return "ValueChanged"; }

    void SetValue(int value);
    int GetValue() const { return _value; }
    void SetMinimumValue(int minimum);
    int GetMinimumValue() const { return _minimum; }
    void SetMaximumValue(int maximum);
    int GetMaximumValue() const { return _maximum; }
    void SetRange(int minimum, int maximum);

    void SetSingleStep(unsigned int step);
    unsigned int GetSingleStep() const { return _singleStep; }
    void SetPageStep(unsigned int step);
    unsigned int GetPageStep() const { return _pageStep; }
    // Moves the value by single or page steps, as the keyboard does (program change).
    void StepBy(int singleSteps);
    void PageBy(int pageSteps);

    void SetOrientation(ZELVidOrientation orientation);
    ZELVidOrientation GetOrientation() const { return _orientation; }

    void SetValueMagnifier(ZELUnicodeString text);
    // The text the magnifier shows now.
    ZELUnicodeString GetValueMagnifier() const;

    const char* GetResourceFilename(int level) const override;

protected:
    ZELVidCtlAbstractSlider(ZELCommand* parent, const ZELString& name, ZELVidNoView);
    ~ZELVidCtlAbstractSlider() override;

    // The one way the value changes: clamps, stores, updates the view, fires.
    void ChangeValue(int value, ZELVidChangeOrigin origin);

    // The view follows the model (called with the view's signals to be blocked).
    virtual void ShowValue() = 0;
    virtual void ShowRange() = 0;
    virtual void ShowSteps() = 0;
    virtual void ShowOrientation() = 0;
    virtual void ShowMagnifier() = 0;

private:
    void ChangeRange(int minimum, int maximum);

    int _value = 0;
    int _minimum = 0;
    int _maximum = 100;
    unsigned int _singleStep = 1;
    unsigned int _pageStep = 10;
    ZELVidOrientation _orientation = ZELVidOrientation::Horizontal;
    ZELUnicodeString _magnifier; // empty: the default text
};
