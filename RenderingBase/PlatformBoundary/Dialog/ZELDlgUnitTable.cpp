/*
 * Converts values between base units and display units, and finds units by symbol or by quantity,
 * all from one constant array indexed by unit number. Find does the range check for the lookups by
 * number, so an unknown unit comes back as a null row, which each caller turns into its own
 * neutral answer. The two searches by quantity instead scan the array from the top, which makes
 * the order of the rows decide between units that match equally. Nothing here changes after
 * compilation, so the calls need no particular order. The text code builds on this: it writes
 * through ToShown, and reads through FindSymbol and FromShown.
 */
#include "ZELDlgUnitTable.h"

#include <iterator>

namespace {

using M = ZELDlgControl;
using Row = ZELDlgUnitTable::Row;

// One row per ZELDlgControl::ZELDlgUnit, in its order. A factor is the number of display
// units in one base unit. A few carry fewer digits than the rest (Btu, fpm, cfm); they
// stay as they are, so that the texts users know do not change in the last digit. The
// offset applies before the factor: Celsius is K - 273.15, Fahrenheit (K - 255.372...) * 1.8.
constexpr Row Rows[] = {
    {"dapoise", 1.0, 0.0, M::MagnitudeDynamicViscosity}, // 0
    {"poise", 10.0, 0.0, M::MagnitudeDynamicViscosity}, // 1
    {"cpoise", 1000.0, 0.0, M::MagnitudeDynamicViscosity}, // 2
    {"mpoise", 10000.0, 0.0, M::MagnitudeDynamicViscosity}, // 3
    {"micpoise", 10000000.0, 0.0, M::MagnitudeDynamicViscosity}, // 4
    {"lbfs/ft2", 0.020885440063448, 0.0, M::MagnitudeDynamicViscosity}, // 5
    {"lbfs/in2", 0.00014503777821839, 0.0, M::MagnitudeDynamicViscosity}, // 6
    {"lb/s.ft", 0.67196908550262, 0.0, M::MagnitudeDynamicViscosity}, // 7
    {"m/s2", 1.0, 0.0, M::MagnitudeAcceleration}, // 8
    {"ft/s2", 3.2808398950131, 0.0, M::MagnitudeAcceleration}, // 9
    {"in/s2", 39.370078740157, 0.0, M::MagnitudeAcceleration}, // 10
    {"rad", 1.0, 0.0, M::MagnitudeAngle}, // 11
    {"deg", 57.295779513082, 0.0, M::MagnitudeAngle}, // 12
    {"", 1.0, 0.0, M::MagnitudeNone}, // 13: not a unit
    {"", 1.0, 0.0, M::MagnitudeNone}, // 14: not a unit
    {"grad", 63.66197723676, 0.0, M::MagnitudeAngle}, // 15
    {"m2", 1.0, 0.0, M::MagnitudeArea}, // 16
    {"mm2", 1000000.0, 0.0, M::MagnitudeArea}, // 17
    {"cm2", 10000.0, 0.0, M::MagnitudeArea}, // 18
    {"in2", 1550.0031000062, 0.0, M::MagnitudeArea}, // 19
    {"ft2", 10.76391041671, 0.0, M::MagnitudeArea}, // 20
    {"kg/m3", 1.0, 0.0, M::MagnitudeDensity}, // 21
    {"lb/ft3", 0.062427970829214, 0.0, M::MagnitudeDensity}, // 22
    {"lb/in3", 3.6127297933573e-05, 0.0, M::MagnitudeDensity}, // 23
    {"", 1.0, 0.0, M::MagnitudeRatio}, // 24
    {"%", 100.0, 0.0, M::MagnitudeRatio}, // 25
    {"ppm", 1000000.0, 0.0, M::MagnitudeRatio}, // 26
    {"J", 1.0, 0.0, M::MagnitudeEnergy}, // 27
    {"Wxh", 0.00027777777777778, 0.0, M::MagnitudeEnergy}, // 28
    {"Btu", 0.0009478134, 0.0, M::MagnitudeEnergy}, // 29
    {"ft.lbf", 0.73756235517229, 0.0, M::MagnitudeEnergy}, // 30
    {"N", 1.0, 0.0, M::MagnitudeForce}, // 31
    {"lbf", 0.22480900585651, 0.0, M::MagnitudeForce}, // 32
    {"J/Kdeg", 1.0, 0.0, M::MagnitudeHeatCapacity}, // 33
    {"Btu/Fdeg", 0.00052656301394916, 0.0, M::MagnitudeHeatCapacity}, // 34
    {"m4", 1.0, 0.0, M::MagnitudeSecondMomentOfArea}, // 35
    {"mm4", 1000000000000.0, 0.0, M::MagnitudeSecondMomentOfArea}, // 36
    {"cm4", 100000000.0, 0.0, M::MagnitudeSecondMomentOfArea}, // 37
    {"in4", 2402509.6100288, 0.0, M::MagnitudeSecondMomentOfArea}, // 38
    {"ft4", 115.86176745895, 0.0, M::MagnitudeSecondMomentOfArea}, // 39
    {"m2/s", 1.0, 0.0, M::MagnitudeKinematicViscosity}, // 40
    {"stoke", 10000.0, 0.0, M::MagnitudeKinematicViscosity}, // 41
    {"ft2/s", 10.76391041671, 0.0, M::MagnitudeKinematicViscosity}, // 42
    {"m", 1.0, 0.0, M::MagnitudeLength}, // 43
    {"", 1.0, 0.0, M::MagnitudeNone}, // 44: not a unit
    {"mm", 1000.0, 0.0, M::MagnitudeLength}, // 45
    {"cm", 100.0, 0.0, M::MagnitudeLength}, // 46
    {"km", 0.001, 0.0, M::MagnitudeLength}, // 47
    {"in", 39.370078740157, 0.0, M::MagnitudeLength}, // 48
    {"ft", 3.2808398950131, 0.0, M::MagnitudeLength}, // 49
    {nullptr, 3.2808398950131, 0.0, M::MagnitudeLength}, // 50: feet, inches and 1/64
    {nullptr, 3.2808398950131, 0.0, M::MagnitudeLength}, // 51: feet, inches and 1/16
    {nullptr, 3.2808398950131, 0.0, M::MagnitudeLength}, // 52: feet and inches to 1/1000
    {"kg/m", 1.0, 0.0, M::MagnitudeMassPerLength}, // 53
    {"lb/ft", 0.67196908550262, 0.0, M::MagnitudeMassPerLength}, // 54
    {"lb/in", 0.055997423791885, 0.0, M::MagnitudeMassPerLength}, // 55
    {"N/m", 1.0, 0.0, M::MagnitudeForcePerLength}, // 56
    {"lbf/ft", 0.068521784985065, 0.0, M::MagnitudeForcePerLength}, // 57
    {"lbf/in", 0.0057101487487555, 0.0, M::MagnitudeForcePerLength}, // 58
    {"kg", 1.0, 0.0, M::MagnitudeMass}, // 59
    {"g", 1000.0, 0.0, M::MagnitudeMass}, // 60
    {"T", 0.001, 0.0, M::MagnitudeMass}, // 61
    {"lb", 2.2046229839325, 0.0, M::MagnitudeMass}, // 62
    {"kg/s", 1.0, 0.0, M::MagnitudeMassFlow}, // 63
    {"lb/h", 7936.642742157, 0.0, M::MagnitudeMassFlow}, // 64
    {"kg/h", 3600.0, 0.0, M::MagnitudeMassFlow}, // 65
    {"lb/min", 132.277379036, 0.0, M::MagnitudeMassFlow}, // 66
    {"kg/mol", 1.0, 0.0, M::MagnitudeMolarMass}, // 67
    {"g/mol", 1000.0, 0.0, M::MagnitudeMolarMass}, // 68
    {"Nxm", 1.0, 0.0, M::MagnitudeMoment}, // 69
    {"lbfxin", 8.8507482620675, 0.0, M::MagnitudeMoment}, // 70
    {"Nxmm", 1000.0, 0.0, M::MagnitudeMoment}, // 71
    {"N/m2", 1.0, 0.0, M::MagnitudePressure}, // 72
    {"Pa", 1.0, 0.0, M::MagnitudePressure}, // 73
    {"psi", 0.00014503777821839, 0.0, M::MagnitudePressure}, // 74
    {"Nxm/rad", 1.0, 0.0, M::MagnitudeRotationalStiffness}, // 75
    {"Nxmm/mrd", 1.0, 0.0, M::MagnitudeRotationalStiffness}, // 76
    {"lbfxin/r", 8.8507482620675, 0.0, M::MagnitudeRotationalStiffness}, // 77
    {"", 1.0, 0.0, M::MagnitudeLengthRatio}, // 78
    {"%", 100.0, 0.0, M::MagnitudeLengthRatio}, // 79
    {"cm/m", 100.0, 0.0, M::MagnitudeLengthRatio}, // 80
    {"mm/m", 1000.0, 0.0, M::MagnitudeLengthRatio}, // 81
    {"in/ft", 12.0, 0.0, M::MagnitudeLengthRatio}, // 82
    {"m/s", 1.0, 0.0, M::MagnitudeSpeed}, // 83
    {"ft/s", 3.2808398950131, 0.0, M::MagnitudeSpeed}, // 84
    {"mph", 2.2369362920544, 0.0, M::MagnitudeSpeed}, // 85
    {"km/h", 3.6, 0.0, M::MagnitudeSpeed}, // 86
    {"fpm", 196.8503937, 0.0, M::MagnitudeSpeed}, // 87
    {"ft/h", 11811.0236221, 0.0, M::MagnitudeSpeed}, // 88
    {"J/kgKdeg", 1.0, 0.0, M::MagnitudeSpecificHeat}, // 89
    {"Btu/lb.F", 0.00023884492622403, 0.0, M::MagnitudeSpecificHeat}, // 90
    {"N/m2", 1.0, 0.0, M::MagnitudePressure}, // 91
    {"psi", 0.00014503777821839, 0.0, M::MagnitudePressure}, // 92
    {"kg/s2", 1.0, 0.0, M::MagnitudeSurfaceTension}, // 93
    {"dyn/cm", 1000.0, 0.0, M::MagnitudeSurfaceTension}, // 94
    {"Kdeg", 1.0, 0.0, M::MagnitudeTemperature}, // 95
    {"Cdeg", 1.0, -273.15, M::MagnitudeTemperature}, // 96
    {"Fdeg", 1.8, -255.3722222222222, M::MagnitudeTemperature}, // 97
    {"J/msKdeg", 1.0, 0.0, M::MagnitudeThermalConductivity}, // 98
    {"Bft/hf2F", 0.57778706394613, 0.0, M::MagnitudeThermalConductivity}, // 99
    {"s", 1.0, 0.0, M::MagnitudeTime}, // 100
    {"h", 0.00027777777777778, 0.0, M::MagnitudeTime}, // 101
    {"N/m", 1.0, 0.0, M::MagnitudeForcePerLength}, // 102
    {"N/mm", 0.001, 0.0, M::MagnitudeForcePerLength}, // 103
    {"lbf/ft", 0.068521784985065, 0.0, M::MagnitudeForcePerLength}, // 104
    {"lbf/in", 0.0057101487487555, 0.0, M::MagnitudeForcePerLength}, // 105
    {"m3", 1.0, 0.0, M::MagnitudeVolume}, // 106
    {"mm3", 1000000000.0, 0.0, M::MagnitudeVolume}, // 107
    {"cm3", 1000000.0, 0.0, M::MagnitudeVolume}, // 108
    {"in3", 61023.744094732, 0.0, M::MagnitudeVolume}, // 109
    {"ft3", 35.314666721489, 0.0, M::MagnitudeVolume}, // 110
    {"L", 1000.0, 0.0, M::MagnitudeVolume}, // 111
    {"m3/s", 1.0, 0.0, M::MagnitudeVolumeFlow}, // 112
    {"m3/h", 3600.0, 0.0, M::MagnitudeVolumeFlow}, // 113
    {"ft3/h", 127132.80019736, 0.0, M::MagnitudeVolumeFlow}, // 114
    {"gal/min", 15850.325317383, 0.0, M::MagnitudeVolumeFlow}, // 115
    {"brl/h", 22643.280601501, 0.0, M::MagnitudeVolumeFlow}, // 116
    {"brl/day", 543438.734436024, 0.0, M::MagnitudeVolumeFlow}, // 117
    {"cfm", 2118.88000329, 0.0, M::MagnitudeVolumeFlow}, // 118
    {"L/s", 1000.0, 0.0, M::MagnitudeVolumeFlow}, // 119
    {"sr", 1.0, 0.0, M::MagnitudeSolidAngle}, // 120
    {"", 1.0, 0.0, M::MagnitudeNone}, // 121
    {"N/m3", 1.0, 0.0, M::MagnitudeWeightDensity}, // 122
    {"lbf/in3", 3.6839595667471e-06, 0.0, M::MagnitudeWeightDensity}, // 123
    {"rad/s", 1.0, 0.0, M::MagnitudeAngularSpeed}, // 124
    {"deg/s", 57.295779513082, 0.0, M::MagnitudeAngularSpeed}, // 125
    {"grad/s", 63.66197723676, 0.0, M::MagnitudeAngularSpeed}, // 126
    {"rad/s2", 1.0, 0.0, M::MagnitudeAngularAcceleration}, // 127
    {"deg/s2", 57.295779513082, 0.0, M::MagnitudeAngularAcceleration}, // 128
    {"grad/s2", 63.66197723676, 0.0, M::MagnitudeAngularAcceleration}, // 129
    {"PerFdeg", 0.555555555555556, 0.0, M::MagnitudePerTemperatureDegree}, // 130
    {"PerCdeg", 1.0, 0.0, M::MagnitudePerTemperatureDegree}, // 131
    {"Hz", 1.0, 0.0, M::MagnitudeFrequency}, // 132
    {"kg/m2", 1.0, 0.0, M::MagnitudeMassPerArea}, // 133
    {"lb/in2", 0.001422334564313926, 0.0, M::MagnitudeMassPerArea}, // 134
};
// The array takes its size from its initializer, so a row added or dropped without changing Count
// stops the build here; otherwise the range check in Find could let an index past the end. Two
// rows swapped would still compile, as only the number of rows is compared.
static_assert(std::size(Rows) == ZELDlgUnitTable::Count, "one row per display unit");

} // namespace

// The pointer leads into the constant array, so it stays valid for the whole run and the caller
// frees nothing.
const ZELDlgUnitTable::Row* ZELDlgUnitTable::Find(int unit)
{
    // Both ends are tested because unit is a signed int: the searches below return -1 for "none",
    // and passing that on gives null, as 135 does, while 134 gives the last row.
    return unit >= 0 && unit < Count ? &Rows[unit] : nullptr;
}

// The mark is a null symbol, not an empty one: an empty symbol means a number written alone, a
// null one a text that no single factor and symbol can produce. A unit outside the table answers
// false.
bool ZELDlgUnitTable::IsFeetAndInches(int unit)
{
    const Row* row = Find(unit);
    return row && !row->symbol;
}

// Also true for a unit outside the table, in keeping with the conversions, which leave its values
// alone.
bool ZELDlgUnitTable::IsPlainNumber(int unit)
{
    const Row* row = Find(unit);
    // The null test has to come before the symbol is dereferenced, since the feet-and-inches rows
    // have none. Metres fail although their factor is 1, because "m" must still be written; the
    // ratio rows 24 and 78 pass, as their symbol is empty.
    return !row || (row->symbol && !*row->symbol && row->factor == 1.0 && row->offset == 0.0);
}

// The offset makes this a conversion of points on a scale, not of differences: 273.15 in
// Fahrenheit gives (273.15 - 255.3722) * 1.8 = 32, but a difference of 10 kelvin passed for
// Celsius would come out as -263.15.
double ZELDlgUnitTable::ToShown(double value, int unit)
{
    const Row* row = Find(unit);
    // Returns the value bit for bit; going through the arithmetic, adding the zero offset would
    // turn -0.0 into 0.0.
    if (!row || (row->factor == 1.0 && row->offset == 0.0))
        return value;
    // A large finite value can become infinite here, such as 1e308 metres shown in millimetres;
    // there is no check, so callers test the result, as the text code does.
    return (value + row->offset) * row->factor;
}

// Undoes ToShown in reverse order, the factor first and then the offset: 32 in Fahrenheit gives 32
// / 1.8 + 255.3722 = 273.15. The two agree only up to rounding.
double ZELDlgUnitTable::FromShown(double shown, int unit)
{
    const Row* row = Find(unit);
    if (!row || (row->factor == 1.0 && row->offset == 0.0))
        return shown;
    // No factor in the table is zero, so the division is defined for each row. Factors below 1
    // enlarge the number, so a huge one shown in kilometres can overflow to infinity.
    return shown / row->factor - row->offset;
}

// The match is exact and case-sensitive over the whole symbol, so blanks must be cut off
// beforehand. The quantity is needed because symbols repeat across quantities: "%" is row 25 for a
// ratio and row 79 for a length ratio.
int ZELDlgUnitTable::FindSymbol(std::string_view symbol, ZELDlgControl::ZELDlgMagnitude quantity, int preferred)
{
    // An empty symbol would otherwise match the unnamed ratio rows; the reader takes a number
    // without a symbol as being in its own unit before it gets here.
    if (quantity == ZELDlgControl::MagnitudeNone || symbol.empty())
        return -1;
    const Row* own = Find(preferred);
    // Some symbols occur twice within one quantity, such as "psi" in rows 74 and 92. With 92
    // preferred the answer stays 92, where the scan below would switch to 74. A preferred unit of
    // another quantity is ignored, and the null test keeps a feet-and-inches row out of the
    // comparison, which needs a real string.
    if (own && own->quantity == quantity && own->symbol && symbol == own->symbol)
        return preferred;
    for (int u = 0; u < Count; ++u)
        if (Rows[u].quantity == quantity && Rows[u].symbol && symbol == Rows[u].symbol)
            return u;
    return -1;
}

// Where several rows qualify the first wins: pressure gives row 72, "N/m2", and not row 73, "Pa".
// The text code falls back on this unit when a value cannot be written readably in its own, and
// skips that fallback on -1.
int ZELDlgUnitTable::BaseUnit(ZELDlgControl::ZELDlgMagnitude quantity)
{
    if (quantity == ZELDlgControl::MagnitudeNone)
        return -1;
    for (int u = 0; u < Count; ++u) {
        const Row& r = Rows[u];
        // The exact comparison with 1.0 works because the factors are literals, not computed
        // results. The offset test matters for temperature, where Celsius also has factor 1 but is
        // no base unit.
        if (r.quantity == quantity && r.factor == 1.0 && r.offset == 0.0 && r.symbol && *r.symbol)
            return u;
    }
    return -1;
}
