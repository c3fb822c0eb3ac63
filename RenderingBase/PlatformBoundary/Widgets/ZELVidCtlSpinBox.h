#pragma once
// A spin box of an int. The range is kept as given and the value always lies between
// its two ends (either order); defaults 0 ... 100, value 0, single step 1. Arrows move by
// the single step and stop at the ends, however large the step (no overflow). Typed
// text that is not a whole number in the int range is dropped.
#include "ZELWidgets_export.h"
#include "ZELVidCtlAbstractSpinBox.h"

class ZELWIDGETS_EXPORT ZELVidCtlSpinBox : public ZELVidCtlAbstractSpinBox
{
    ZEL_VID_DECLARE_CLASS(ZELVidCtlSpinBox, ZELVidCtlAbstractSpinBox)

public:
    // A new spin box under `parent`, or null when the framework cannot make it.
    static ZELVidCtlSpinBox* CreateSpinBox(ZELCommand* parent, const ZELString& name) { return Create<ZELVidCtlSpinBox>(parent, name); }
    ZELVidCtlSpinBox(ZELCommand* parent, const ZELString& name);

    void SetValue(int value);
    int GetValue() const { return _value; }
    void SetMinimumValue(int minimum);
    int GetMinimumValue() const { return _minimum; }
    void SetMaximumValue(int maximum);
    int GetMaximumValue() const { return _maximum; }
    void SetRange(int minimum, int maximum);
    // A negative step counts by its size.
    void SetSingleStepValue(int step);
    int GetSingleStepValue() const { return _step; }

    const char* GetResourceFilename(int level) const override;

protected:
    ~ZELVidCtlSpinBox() override;

    ZELUnicodeString FormatValue() const override;
    Numbers GetNumbers() const override
    {
        return {static_cast<double>(_value), static_cast<double>(_minimum), static_cast<double>(_maximum),
                static_cast<double>(_step)};
    }
    bool CommitNumber(const QString& number) override;
    void StepByUser(int steps) override;
    bool CanStepUp() const override;
    bool CanStepDown() const override;

private:
    void ChangeValue(int value, ZELVidChangeOrigin origin);
    void ChangeRange(int minimum, int maximum);

    int _value = 0;
    int _minimum = 0;
    int _maximum = 100;
    int _step = 1;
};
