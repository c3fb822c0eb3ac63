#pragma once
// Base of the standard controls: units, magnitudes and precision of shown values.
//
// A spinner shows and reads its value in its unit (see ZELDlgSpinner.h), converting with
// the toolkit's unit table (ZELDlgUnitTable); the value itself stays in base units. The
// magnitude is the quantity's name for the owner, except MagnitudeCustom: the owner writes
// a unit symbol of its own and the spinner converts nothing.
//
// Precision: SetPrecision(digits, kind) says how many digits a number shows: with kind 0
// the digits after the decimal point ("%.<digits>f"), with any other kind the
// significant digits ("%.<digits>g"). Digits run from 0 to 17 (17 significant digits
// write any double exactly); other counts are refused. A new control shows "%g": 6
// significant digits, trailing zeros dropped (GetPrecision 6, kind 1).
//
// Units: the values of ZELDlgUnit; rows that are not units (13, 14, 44) and values
// outside the enumeration are refused. A new control has NoneNoSymbol.
// Magnitudes: the physical quantity of the value, ZELDlgMagnitude; MagnitudeCustom (32)
// says the owner writes a unit symbol of its own. A new control has MagnitudeNone.
#include "ZELDialog_export.h"
#include "ZELDialog.h"

#include <string>

class ZELDIALOG_EXPORT ZELDlgControl : public ZELDialog
{
public:
    // Display units. The numeric value of each unit is the row of the scalar wheel's
    // unit table that converts to it, so the numbering must never change. Rows 13, 14
    // and 44 are not units.
    enum ZELDlgUnit : int
    {
        DynamicViscosityDapoise = 0, // "dapoise"
        DynamicViscosityPoise = 1, // "poise"
        DynamicViscosityCpoise = 2, // "cpoise"
        DynamicViscosityMpoise = 3, // "mpoise"
        DynamicViscosityMicpoise = 4, // "micpoise"
        DynamicViscosityLbfsPerft2 = 5, // "lbfs/ft2"
        DynamicViscosityLbfsPerin2 = 6, // "lbfs/in2"
        DynamicViscosityLbPersFt = 7, // "lb/s.ft"
        AccelerationMPers2 = 8, // "m/s2"
        AccelerationFtPers2 = 9, // "ft/s2"
        AccelerationInPers2 = 10, // "in/s2"
        AngleRad = 11, // "rad"
        AngleDeg = 12, // "deg"
        Unused13 = 13, // no entry
        Unused14 = 14, // no entry
        AngleGrad = 15, // "grad"
        AreaM2 = 16, // "m2"
        AreaMm2 = 17, // "mm2"
        AreaCm2 = 18, // "cm2"
        AreaIn2 = 19, // "in2"
        AreaFt2 = 20, // "ft2"
        DensityKgPerm3 = 21, // "kg/m3"
        DensityLbPerft3 = 22, // "lb/ft3"
        DensityLbPerin3 = 23, // "lb/in3"
        RatioNoSymbol = 24, // empty text
        RatioPercent = 25, // "%"
        RatioPpm = 26, // "ppm"
        EnergyJ = 27, // "J"
        EnergyWxh = 28, // "Wxh"
        EnergyBtu = 29, // "Btu"
        EnergyFtLbf = 30, // "ft.lbf"
        ForceN = 31, // "N"
        ForceLbf = 32, // "lbf"
        HeatCapacityJPerKdeg = 33, // "J/Kdeg"
        HeatCapacityBtuPerFdeg = 34, // "Btu/Fdeg"
        SecondMomentOfAreaM4 = 35, // "m4"
        SecondMomentOfAreaMm4 = 36, // "mm4"
        SecondMomentOfAreaCm4 = 37, // "cm4"
        SecondMomentOfAreaIn4 = 38, // "in4"
        SecondMomentOfAreaFt4 = 39, // "ft4"
        KinematicViscosityM2Pers = 40, // "m2/s"
        KinematicViscosityStoke = 41, // "stoke"
        KinematicViscosityFt2Pers = 42, // "ft2/s"
        LengthM = 43, // "m"
        Unused44 = 44, // no entry
        LengthMm = 45, // "mm"
        LengthCm = 46, // "cm"
        LengthKm = 47, // "km"
        LengthIn = 48, // "in"
        LengthFt = 49, // "ft"
        LengthFeetInch64 = 50, // none (feet and inches)
        LengthFeetInch16 = 51, // none (feet and inches)
        LengthFeetInch1000 = 52, // none (feet and inches)
        MassPerLengthKgPerm = 53, // "kg/m"
        MassPerLengthLbPerft = 54, // "lb/ft"
        MassPerLengthLbPerin = 55, // "lb/in"
        ForcePerLengthNPerm_56 = 56, // "N/m"
        ForcePerLengthLbfPerft_57 = 57, // "lbf/ft"
        ForcePerLengthLbfPerin_58 = 58, // "lbf/in"
        MassKg = 59, // "kg"
        MassG = 60, // "g"
        MassT = 61, // "T"
        MassLb = 62, // "lb"
        MassFlowKgPers = 63, // "kg/s"
        MassFlowLbPerh = 64, // "lb/h"
        MassFlowKgPerh = 65, // "kg/h"
        MassFlowLbPermin = 66, // "lb/min"
        MolarMassKgPermol = 67, // "kg/mol"
        MolarMassGPermol = 68, // "g/mol"
        MomentNxm = 69, // "Nxm"
        MomentLbfxin = 70, // "lbfxin"
        MomentNxmm = 71, // "Nxmm"
        PressureNPerm2_72 = 72, // "N/m2"
        PressurePa = 73, // "Pa"
        PressurePsi_74 = 74, // "psi"
        RotationalStiffnessNxmPerrad = 75, // "Nxm/rad"
        RotationalStiffnessNxmmPermrd = 76, // "Nxmm/mrd"
        RotationalStiffnessLbfxinPerr = 77, // "lbfxin/r"
        LengthRatioNoSymbol = 78, // empty text
        LengthRatioPercent = 79, // "%"
        LengthRatioCmPerm = 80, // "cm/m"
        LengthRatioMmPerm = 81, // "mm/m"
        LengthRatioInPerft = 82, // "in/ft"
        SpeedMPers = 83, // "m/s"
        SpeedFtPers = 84, // "ft/s"
        SpeedMph = 85, // "mph"
        SpeedKmPerh = 86, // "km/h"
        SpeedFpm = 87, // "fpm"
        SpeedFtPerh = 88, // "ft/h"
        SpecificHeatJPerkgKdeg = 89, // "J/kgKdeg"
        SpecificHeatBtuPerlbF = 90, // "Btu/lb.F"
        PressureNPerm2_91 = 91, // "N/m2"
        PressurePsi_92 = 92, // "psi"
        SurfaceTensionKgPers2 = 93, // "kg/s2"
        SurfaceTensionDynPercm = 94, // "dyn/cm"
        TemperatureKdeg = 95, // "Kdeg"
        TemperatureCdeg = 96, // "Cdeg"
        TemperatureFdeg = 97, // "Fdeg"
        ThermalConductivityJPermsKdeg = 98, // "J/msKdeg"
        ThermalConductivityBftPerhf2F = 99, // "Bft/hf2F"
        TimeS = 100, // "s"
        TimeH = 101, // "h"
        ForcePerLengthNPerm_102 = 102, // "N/m"
        ForcePerLengthNPermm = 103, // "N/mm"
        ForcePerLengthLbfPerft_104 = 104, // "lbf/ft"
        ForcePerLengthLbfPerin_105 = 105, // "lbf/in"
        VolumeM3 = 106, // "m3"
        VolumeMm3 = 107, // "mm3"
        VolumeCm3 = 108, // "cm3"
        VolumeIn3 = 109, // "in3"
        VolumeFt3 = 110, // "ft3"
        VolumeL = 111, // "L"
        VolumeFlowM3Pers = 112, // "m3/s"
        VolumeFlowM3Perh = 113, // "m3/h"
        VolumeFlowFt3Perh = 114, // "ft3/h"
        VolumeFlowGalPermin = 115, // "gal/min"
        VolumeFlowBrlPerh = 116, // "brl/h"
        VolumeFlowBrlPerday = 117, // "brl/day"
        VolumeFlowCfm = 118, // "cfm"
        VolumeFlowLPers = 119, // "L/s"
        SolidAngleSr = 120, // "sr"
        NoneNoSymbol = 121, // empty text
        WeightDensityNPerm3 = 122, // "N/m3"
        WeightDensityLbfPerin3 = 123, // "lbf/in3"
        AngularSpeedRadPers = 124, // "rad/s"
        AngularSpeedDegPers = 125, // "deg/s"
        AngularSpeedGradPers = 126, // "grad/s"
        AngularAccelerationRadPers2 = 127, // "rad/s2"
        AngularAccelerationDegPers2 = 128, // "deg/s2"
        AngularAccelerationGradPers2 = 129, // "grad/s2"
        PerTemperatureDegreePerFdeg = 130, // "PerFdeg"
        PerTemperatureDegreePerCdeg = 131, // "PerCdeg"
        FrequencyHz = 132, // "Hz"
        MassPerAreaKgPerm2 = 133, // "kg/m2"
        MassPerAreaLbPerin2 = 134, // "lb/in2"
    };

    // Physical quantities, in the order of the unit table's groups. 32 is the custom
    // magnitude: the owner writes its own unit symbol.
    enum ZELDlgMagnitude : int
    {
        MagnitudeNone = 0,
        MagnitudeDynamicViscosity = 1,
        MagnitudeAcceleration = 2,
        MagnitudeAngle = 3,
        MagnitudeArea = 4,
        MagnitudeDensity = 5,
        MagnitudeRatio = 6,
        MagnitudeEnergy = 7,
        MagnitudeForce = 8,
        MagnitudeHeatCapacity = 9,
        MagnitudeSecondMomentOfArea = 10,
        MagnitudeKinematicViscosity = 11,
        MagnitudeLength = 12,
        MagnitudeMassPerLength = 13,
        MagnitudeForcePerLength = 14,
        MagnitudeMass = 15,
        MagnitudeMassFlow = 16,
        MagnitudeMolarMass = 17,
        MagnitudeMoment = 18,
        MagnitudePressure = 19,
        MagnitudeRotationalStiffness = 20,
        MagnitudeLengthRatio = 21,
        MagnitudeSpeed = 22,
        MagnitudeSpecificHeat = 23,
        MagnitudeSurfaceTension = 24,
        MagnitudeTemperature = 25,
        MagnitudeThermalConductivity = 26,
        MagnitudeTime = 27,
        MagnitudeVolume = 28,
        MagnitudeVolumeFlow = 29,
        MagnitudeSolidAngle = 30,
        MagnitudeWeightDensity = 31,
        MagnitudeCustom = 32,
        MagnitudeAngularSpeed = 33,
        MagnitudeAngularAcceleration = 34,
        MagnitudePerTemperatureDegree = 35,
        MagnitudeFrequency = 36,
        MagnitudeMassPerArea = 37,
    };

    ZELDlgControl(ZELDialog* parent, const ZELString& name, ZELUInt64 style = 0)
        : ZELDialog(parent, name, style)
    {
    }

    HRESULT SetUnit(ZELDlgUnit unit);
    ZELDlgUnit GetUnit() const { return _unit; }
    static bool IsUnit(int value);

    HRESULT SetMagnitude(ZELDlgMagnitude magnitude);
    ZELDlgMagnitude GetMagnitude() const { return _magnitude; }
    static bool IsMagnitude(int value);

    HRESULT SetPrecision(int digits, unsigned char kind = 0);
    int GetPrecision() const { return _precision; }
    unsigned char GetPrecisionKind() const { return _precisionKind; }
    // The number format that the precision stands for, e.g. "%.2f" or "%.6g".
    std::string GetPrecisionFormat() const;

protected:
    enum class Presentation { Unit, Magnitude, Precision };
    // The unit or magnitude changed, or the precision was set.
    virtual void PresentationChanged(Presentation) {}

private:
    ZELDlgUnit _unit = NoneNoSymbol;
    ZELDlgMagnitude _magnitude = MagnitudeNone;
    int _precision = 6;
    unsigned char _precisionKind = 1;
};
