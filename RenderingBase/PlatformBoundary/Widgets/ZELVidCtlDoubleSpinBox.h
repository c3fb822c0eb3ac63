#pragma once
// A spin box of a double.
//
// The value is kept exactly as set or typed (0.375 stays 0.375 while two decimals show
// 0.38); the field shows it with the decimal places (0 ... 15, default 2), with a dot.
// The range is kept as given, and the value always lies between its two ends (either
// order); defaults 0 ... 100, value 0, single step 1.
//
// Arrows move by the single step from the current value, and the result is rounded to
// the decimal places shown, so that ten steps of 0.1 from 0 land on 1 and not on
// 0.9999999999999999. Typed text accepts a comma for the decimal point too.
//
// Refused (with a host trace line, nothing changed): a value, an end of the range or a
// step that is not a number, an infinite step. A negative step counts by its size.
#include "ZELWidgets_export.h"
#include "ZELVidCtlAbstractSpinBox.h"

class ZELWIDGETS_EXPORT ZELVidCtlDoubleSpinBox : public ZELVidCtlAbstractSpinBox
{
    ZEL_VID_DECLARE_CLASS(ZELVidCtlDoubleSpinBox, ZELVidCtlAbstractSpinBox)

public:
    static constexpr int MaximumDecimalPlaces = 15;

    // A new spin box under `parent`, or null when the framework cannot make it.
    static ZELVidCtlDoubleSpinBox* CreateSpinBox(ZELCommand* parent, const ZELString& name) { return Create<ZELVidCtlDoubleSpinBox>(parent, name); }
    ZELVidCtlDoubleSpinBox(ZELCommand* parent, const ZELString& name);

    void SetValue(double value);
    double GetValue() const { return _value; }
    void SetMinimumValue(double minimum);
    double GetMinimumValue() const { return _minimum; }
    void SetMaximumValue(double maximum);
    double GetMaximumValue() const { return _maximum; }
    void SetRange(double minimum, double maximum);
    // Held within 0 ... MaximumDecimalPlaces.
    void SetDecimalPlaces(int places);
    int GetDecimalPlaces() const { return _decimals; }
    void SetSingleStepValue(double step);
    double GetSingleStepValue() const { return _step; }

    const char* GetResourceFilename(int level) const override;

protected:
    ~ZELVidCtlDoubleSpinBox() override;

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
    bool IsNumberCharacter(QChar c) const override;

private:
    void ChangeValue(double value, ZELVidChangeOrigin origin);
    void ChangeRange(double minimum, double maximum);
    double Clamp(double value) const;

    double _value = 0.0;
    double _minimum = 0.0;
    double _maximum = 100.0;
    double _step = 1.0;
    int _decimals = 2;
};
