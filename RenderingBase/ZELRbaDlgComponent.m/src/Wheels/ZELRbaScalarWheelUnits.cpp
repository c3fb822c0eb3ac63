// The process-wide unit table of the scalar wheels and the text of a value in a unit.
#include "ZELRbaScalarWheel.h"

#include "ZELNumberFormat.h"
#include "ZELRbaUnitText.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <numeric>

char** ZELRbaScalarWheel::_unitSymb = nullptr;
double* ZELRbaScalarWheel::_unitMultFactor = nullptr;
double* ZELRbaScalarWheel::_unitPlusFactor = nullptr;

namespace {

struct UnitRow
{
    const char* symbol; // null: feet and inches
    double factor;
    double offset;
};

// One row per ZELDlgControl::ZELDlgUnit, in its order. A factor is the number of display
// units in one base unit. A few carry fewer digits than the rest (Btu, fpm, cfm); they
// stay as they are, so that the texts users know do not change in the last digit. The
// offset applies before the factor: Celsius is K - 273.15, Fahrenheit (K - 255.372...) * 1.8.
// Rows 13, 14 and 44 are not units; they read as a unit without symbol.
constexpr UnitRow UnitRows[] = {
    {"dapoise", 1.0, 0.0}, // 0: dynamic viscosity
    {"poise", 10.0, 0.0}, // 1: dynamic viscosity
    {"cpoise", 1000.0, 0.0}, // 2: dynamic viscosity
    {"mpoise", 10000.0, 0.0}, // 3: dynamic viscosity
    {"micpoise", 10000000.0, 0.0}, // 4: dynamic viscosity
    {"lbfs/ft2", 0.020885440063448, 0.0}, // 5: dynamic viscosity
    {"lbfs/in2", 0.00014503777821839, 0.0}, // 6: dynamic viscosity
    {"lb/s.ft", 0.67196908550262, 0.0}, // 7: dynamic viscosity
    {"m/s2", 1.0, 0.0}, // 8: acceleration
    {"ft/s2", 3.2808398950131, 0.0}, // 9: acceleration
    {"in/s2", 39.370078740157, 0.0}, // 10: acceleration
    {"rad", 1.0, 0.0}, // 11: angle
    {"deg", 57.295779513082, 0.0}, // 12: angle
    {"", 1.0, 0.0}, // 13: not a unit
    {"", 1.0, 0.0}, // 14: not a unit
    {"grad", 63.66197723676, 0.0}, // 15: angle
    {"m2", 1.0, 0.0}, // 16: area
    {"mm2", 1000000.0, 0.0}, // 17: area
    {"cm2", 10000.0, 0.0}, // 18: area
    {"in2", 1550.0031000062, 0.0}, // 19: area
    {"ft2", 10.76391041671, 0.0}, // 20: area
    {"kg/m3", 1.0, 0.0}, // 21: density
    {"lb/ft3", 0.062427970829214, 0.0}, // 22: density
    {"lb/in3", 3.6127297933573e-05, 0.0}, // 23: density
    {"", 1.0, 0.0}, // 24: ratio
    {"%", 100.0, 0.0}, // 25: ratio
    {"ppm", 1000000.0, 0.0}, // 26: ratio
    {"J", 1.0, 0.0}, // 27: energy
    {"Wxh", 0.00027777777777778, 0.0}, // 28: energy
    {"Btu", 0.0009478134, 0.0}, // 29: energy
    {"ft.lbf", 0.73756235517229, 0.0}, // 30: energy
    {"N", 1.0, 0.0}, // 31: force
    {"lbf", 0.22480900585651, 0.0}, // 32: force
    {"J/Kdeg", 1.0, 0.0}, // 33: heat capacity
    {"Btu/Fdeg", 0.00052656301394916, 0.0}, // 34: heat capacity
    {"m4", 1.0, 0.0}, // 35: second moment of area
    {"mm4", 1000000000000.0, 0.0}, // 36: second moment of area
    {"cm4", 100000000.0, 0.0}, // 37: second moment of area
    {"in4", 2402509.6100288, 0.0}, // 38: second moment of area
    {"ft4", 115.86176745895, 0.0}, // 39: second moment of area
    {"m2/s", 1.0, 0.0}, // 40: kinematic viscosity
    {"stoke", 10000.0, 0.0}, // 41: kinematic viscosity
    {"ft2/s", 10.76391041671, 0.0}, // 42: kinematic viscosity
    {"m", 1.0, 0.0}, // 43: length
    {"", 1.0, 0.0}, // 44: not a unit
    {"mm", 1000.0, 0.0}, // 45: length
    {"cm", 100.0, 0.0}, // 46: length
    {"km", 0.001, 0.0}, // 47: length
    {"in", 39.370078740157, 0.0}, // 48: length
    {"ft", 3.2808398950131, 0.0}, // 49: length
    {nullptr, 3.2808398950131, 0.0}, // 50: length, feet, inches and 1/64
    {nullptr, 3.2808398950131, 0.0}, // 51: length, feet, inches and 1/16
    {nullptr, 3.2808398950131, 0.0}, // 52: length, feet and inches to 1/1000
    {"kg/m", 1.0, 0.0}, // 53: mass per length
    {"lb/ft", 0.67196908550262, 0.0}, // 54: mass per length
    {"lb/in", 0.055997423791885, 0.0}, // 55: mass per length
    {"N/m", 1.0, 0.0}, // 56: force per length
    {"lbf/ft", 0.068521784985065, 0.0}, // 57: force per length
    {"lbf/in", 0.0057101487487555, 0.0}, // 58: force per length
    {"kg", 1.0, 0.0}, // 59: mass
    {"g", 1000.0, 0.0}, // 60: mass
    {"T", 0.001, 0.0}, // 61: mass
    {"lb", 2.2046229839325, 0.0}, // 62: mass
    {"kg/s", 1.0, 0.0}, // 63: mass flow
    {"lb/h", 7936.642742157, 0.0}, // 64: mass flow
    {"kg/h", 3600.0, 0.0}, // 65: mass flow
    {"lb/min", 132.277379036, 0.0}, // 66: mass flow
    {"kg/mol", 1.0, 0.0}, // 67: molar mass
    {"g/mol", 1000.0, 0.0}, // 68: molar mass
    {"Nxm", 1.0, 0.0}, // 69: moment
    {"lbfxin", 8.8507482620675, 0.0}, // 70: moment
    {"Nxmm", 1000.0, 0.0}, // 71: moment
    {"N/m2", 1.0, 0.0}, // 72: pressure
    {"Pa", 1.0, 0.0}, // 73: pressure
    {"psi", 0.00014503777821839, 0.0}, // 74: pressure
    {"Nxm/rad", 1.0, 0.0}, // 75: rotational stiffness
    {"Nxmm/mrd", 1.0, 0.0}, // 76: rotational stiffness
    {"lbfxin/r", 8.8507482620675, 0.0}, // 77: rotational stiffness
    {"", 1.0, 0.0}, // 78: length ratio
    {"%", 100.0, 0.0}, // 79: length ratio
    {"cm/m", 100.0, 0.0}, // 80: length ratio
    {"mm/m", 1000.0, 0.0}, // 81: length ratio
    {"in/ft", 12.0, 0.0}, // 82: length ratio
    {"m/s", 1.0, 0.0}, // 83: speed
    {"ft/s", 3.2808398950131, 0.0}, // 84: speed
    {"mph", 2.2369362920544, 0.0}, // 85: speed
    {"km/h", 3.6, 0.0}, // 86: speed
    {"fpm", 196.8503937, 0.0}, // 87: speed
    {"ft/h", 11811.0236221, 0.0}, // 88: speed
    {"J/kgKdeg", 1.0, 0.0}, // 89: specific heat
    {"Btu/lb.F", 0.00023884492622403, 0.0}, // 90: specific heat
    {"N/m2", 1.0, 0.0}, // 91: pressure
    {"psi", 0.00014503777821839, 0.0}, // 92: pressure
    {"kg/s2", 1.0, 0.0}, // 93: surface tension
    {"dyn/cm", 1000.0, 0.0}, // 94: surface tension
    {"Kdeg", 1.0, 0.0}, // 95: temperature
    {"Cdeg", 1.0, -273.15}, // 96: temperature
    {"Fdeg", 1.8, -255.3722222222222}, // 97: temperature
    {"J/msKdeg", 1.0, 0.0}, // 98: thermal conductivity
    {"Bft/hf2F", 0.57778706394613, 0.0}, // 99: thermal conductivity
    {"s", 1.0, 0.0}, // 100: time
    {"h", 0.00027777777777778, 0.0}, // 101: time
    {"N/m", 1.0, 0.0}, // 102: force per length
    {"N/mm", 0.001, 0.0}, // 103: force per length
    {"lbf/ft", 0.068521784985065, 0.0}, // 104: force per length
    {"lbf/in", 0.0057101487487555, 0.0}, // 105: force per length
    {"m3", 1.0, 0.0}, // 106: volume
    {"mm3", 1000000000.0, 0.0}, // 107: volume
    {"cm3", 1000000.0, 0.0}, // 108: volume
    {"in3", 61023.744094732, 0.0}, // 109: volume
    {"ft3", 35.314666721489, 0.0}, // 110: volume
    {"L", 1000.0, 0.0}, // 111: volume
    {"m3/s", 1.0, 0.0}, // 112: volume flow
    {"m3/h", 3600.0, 0.0}, // 113: volume flow
    {"ft3/h", 127132.80019736, 0.0}, // 114: volume flow
    {"gal/min", 15850.325317383, 0.0}, // 115: volume flow
    {"brl/h", 22643.280601501, 0.0}, // 116: volume flow
    {"brl/day", 543438.734436024, 0.0}, // 117: volume flow
    {"cfm", 2118.88000329, 0.0}, // 118: volume flow
    {"L/s", 1000.0, 0.0}, // 119: volume flow
    {"sr", 1.0, 0.0}, // 120: solid angle
    {"", 1.0, 0.0}, // 121: none
    {"N/m3", 1.0, 0.0}, // 122: weight density
    {"lbf/in3", 3.6839595667471e-06, 0.0}, // 123: weight density
    {"rad/s", 1.0, 0.0}, // 124: angular speed
    {"deg/s", 57.295779513082, 0.0}, // 125: angular speed
    {"grad/s", 63.66197723676, 0.0}, // 126: angular speed
    {"rad/s2", 1.0, 0.0}, // 127: angular acceleration
    {"deg/s2", 57.295779513082, 0.0}, // 128: angular acceleration
    {"grad/s2", 63.66197723676, 0.0}, // 129: angular acceleration
    {"PerFdeg", 0.555555555555556, 0.0}, // 130: per temperature degree
    {"PerCdeg", 1.0, 0.0}, // 131: per temperature degree
    {"Hz", 1.0, 0.0}, // 132: frequency
    {"kg/m2", 1.0, 0.0}, // 133: mass per area
    {"lb/in2", 0.001422334564313926, 0.0}, // 134: mass per area
};
static_assert(std::size(UnitRows) == ZELRbaScalarWheel::UnitCount, "one row per display unit");

constexpr double MetresPerInch = 0.0254;
// Above this the whole inches no longer fit an int.
constexpr double MaxWholeInches = 2147483647.0;

char TextBuffer[ZELRbaUnitText::TextSize];

// ".005\"", ".05\"", ".5\"", ".125\"": thousandths of an inch t (1..999), three digits
// with the trailing zeros dropped.
void AppendThousandths(char* out, std::size_t size, int t)
{
    char digits[4] = {static_cast<char>('0' + t / 100), static_cast<char>('0' + t / 10 % 10),
                      static_cast<char>('0' + t % 10), '\0'};
    int last = 2;
    while (last > 0 && digits[last] == '0')
        --last;
    digits[last + 1] = '\0';
    std::size_t used = std::strlen(out);
    std::snprintf(out + used, size - used, ".%s\"", digits);
}

// " 3/8": n / denominator reduced to lowest terms; nothing for n = 0.
void AppendFraction(char* out, std::size_t size, int n, int denominator)
{
    if (n == 0)
        return;
    int common = std::gcd(n, denominator);
    std::size_t used = std::strlen(out);
    std::snprintf(out + used, size - used, " %d/%d", n / common, denominator / common);
}

char* WriteFeetAndInches(double metres, ZELDlgControl::ZELDlgUnit unit)
{
    char* out = TextBuffer;
    const std::size_t size = sizeof TextBuffer;
    // A length below zero keeps its "-" even when it rounds to nothing ("-0\""); negative
    // zero is not below zero and gets none.
    const char* sign = metres < 0 ? "-" : "";
    double inches = std::fabs(metres) / MetresPerInch;
    if (!(inches <= MaxWholeInches)) {
        std::snprintf(out, size, "%s%.5g\"", sign, inches);
        return out;
    }

    // At most 2147483647 whole inches here, and a carry needs a fraction, so whole + 1
    // never passes the int range.
    int whole = static_cast<int>(inches);
    double fraction = inches - static_cast<double>(whole);
    int thousandths = 0, sixtyfourths = 0, sixteenths = 0;
    switch (unit) {
    case ZELDlgControl::LengthFeetInch1000:
        thousandths = static_cast<int>(fraction * 1000 + 0.5);
        whole += thousandths / 1000;
        thousandths %= 1000;
        break;
    case ZELDlgControl::LengthFeetInch64:
        sixtyfourths = static_cast<int>(fraction * 64 + 0.5);
        whole += sixtyfourths / 64;
        sixtyfourths %= 64;
        break;
    case ZELDlgControl::LengthFeetInch16:
        sixteenths = static_cast<int>(fraction * 16 + 0.5);
        whole += sixteenths / 16;
        sixteenths %= 16;
        break;
    default:
        // Only the three feet-and-inches units come here; any other is whole inches.
        break;
    }
    int feet = whole / 12;
    int inch = whole % 12;

    if (feet != 0 && thousandths == 0 && inch == 0 && sixtyfourths == 0 && sixteenths == 0) {
        std::snprintf(out, size, "%s%d'", sign, feet);
        return out;
    }
    if (thousandths != 0) {
        if (feet != 0)
            std::snprintf(out, size, "%s%d' %d", sign, feet, inch);
        else
            std::snprintf(out, size, "%s%d", sign, inch);
        AppendThousandths(out, size, thousandths);
        return out;
    }
    if (feet != 0)
        std::snprintf(out, size, "%s%d' %d\"", sign, feet, inch);
    else
        std::snprintf(out, size, "%s%d\"", sign, inch);
    if (sixtyfourths != 0)
        AppendFraction(out, size, sixtyfourths, 64);
    else
        AppendFraction(out, size, sixteenths, 16);
    return out;
}

} // namespace

void ZELRbaScalarWheel::FillUnitTables()
{
    // Once per process; the tables are never released. The guard also makes a first use
    // from two threads at once harmless, though the controls live on the UI thread.
    static const bool filled = [] {
        std::size_t poolSize = 0;
        for (const UnitRow& row : UnitRows)
            if (row.symbol)
                poolSize += std::strlen(row.symbol) + 1;
        char* pool = new char[poolSize];
        char** symbols = new char*[UnitCount];
        _unitMultFactor = new double[UnitCount];
        _unitPlusFactor = new double[UnitCount];
        for (int u = 0; u < UnitCount; ++u) {
            const UnitRow& row = UnitRows[u];
            _unitMultFactor[u] = row.factor;
            _unitPlusFactor[u] = row.offset;
            symbols[u] = nullptr;
            if (!row.symbol)
                continue;
            std::size_t length = std::strlen(row.symbol) + 1;
            std::memcpy(pool, row.symbol, length);
            symbols[u] = pool;
            pool += length;
        }
        // Last: a non-null symbol table means all three are filled.
        _unitSymb = symbols;
        return true;
    }();
    (void)filled;
}

void ZELRbaScalarWheel::InitUnit()
{
    UnitText().InitFormat();
    FillUnitTables();
}

ZELRbaUnitText ZELRbaScalarWheel::UnitText()
{
    return ZELRbaUnitText(_textFormat, _customUnitSymbol);
}

char* ZELRbaScalarWheel::WriteStringValue(double value, ZELDlgControl::ZELDlgUnit unit, char* format)
{
    FillUnitTables();
    const int row = static_cast<int>(unit);
    if (row < 0 || row >= UnitCount) {
        // Not a unit of the table: the plain number, as for a unit without symbol.
        ZELNumberFormat::Format(TextBuffer, sizeof TextBuffer, value + 0.0, "", format,
                                ZELRbaUnitText::DefaultFormat);
        return TextBuffer;
    }
    if (!_unitSymb[row])
        return WriteFeetAndInches(value, unit);
    double shown = (value + _unitPlusFactor[row]) * _unitMultFactor[row];
    ZELNumberFormat::Format(TextBuffer, sizeof TextBuffer, shown, _unitSymb[row], format,
                            ZELRbaUnitText::DefaultFormat);
    return TextBuffer;
}
