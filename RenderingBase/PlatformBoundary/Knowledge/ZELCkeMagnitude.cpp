/*
 * Turns a constant table of definitions into unit and magnitude objects. A request by name first
 * finds its definition, then takes the catalog's mutex, and the units of that kind are made on
 * first use. ZELCkeFindMagnitude keeps one magnitude per name in the catalog, while
 * ZELCkeCreateMagnitude makes a new one at each call. Both draw on the same unit objects, so a
 * unit taken from one magnitude is accepted by another of its kind.
 */
#include "ZELCkeMagnitude.h"

#include "ZELCkeUnit.h"

#include <map>
#include <mutex>
#include <numbers>
#include <string>

ZEL_IMPLEMENT_META_CLASS(ZELCkeMagnitude, ZELICkeMagnitude)

ZELCkeMagnitude::ZELCkeMagnitude(const ZELUnicodeString& name, std::vector<ZELRef<ZELICkeUnit>> units)
    : _name(name), _units(std::move(units)), _current(_units.empty() ? nullptr : _units.front().get())
{
}

HRESULT ZELCkeMagnitude::SetCurrentUnit(ZELICkeUnit* unit)
{
    // Null is a valid choice, meaning that no unit is shown, and is not an error.
    if (!unit) {
        _current = nullptr;
        return S_OK;
    }
    // The match is by identity, not by name or symbol. Only a unit held in _units is accepted,
    // which keeps the uncounted _current pointer valid as long as this object lives.
    for (const ZELRef<ZELICkeUnit>& u : _units)
        if (u.get() == unit) {
            _current = unit;
            return S_OK;
        }
    return E_INVALIDARG;
}

ZELICkeUnit* ZELCkeMagnitude::GetUnit(int index) const
{
    return index >= 0 && index < GetUnitCount() ? _units[static_cast<std::size_t>(index)].get() : nullptr;
}

// ---- Definitions ----
//
// Each unit: shown = base x numerator / denominator + offset. Exact definitions are
// written as exact ratios (international inch 0.0254 m, foot 0.3048 m, pound
// 0.45359237 kg, pound-force 4.4482216152605 N, mile 1609.344 m); symbols are those of the
// dialog toolkit's unit table, so the two show the same texts.

namespace {

// One row of the table. For the inch, 0.0254 m x 10000 / 254 + 0 gives 1 in.
struct UnitDefinition
{
    const char* name;
    const char* symbol;
    double numerator;
    double denominator;
    double offset;
};

// The first unit must be the base, with scale 1 and offset 0: the magnitude starts on it and
// returns it as its MKS unit.
struct MagnitudeDefinition
{
    const char* name;
    std::vector<UnitDefinition> units;
};

constexpr double pi = std::numbers::pi;

// Built on the first call, so it can also be used while other static objects are still being
// initialised.
const std::vector<MagnitudeDefinition>& Definitions()
{
    // Worked rows: 273.15 K x 9 / 5 - 459.67 gives 32 Fdeg, and pi rad x 180 / pi gives 180 deg.
    // Compound units combine the ratios of their parts: psi multiplies by 64516e5 /
    // 44482216152605, so about 6894.757 Pa gives 1 psi. Integer constants in these braces must be
    // exactly representable as doubles, or the list does not compile; 13558179483314004 lies above
    // 2^53 but is even, so it still fits.
    static const std::vector<MagnitudeDefinition> definitions = {
        {"Length",
         {{"Meter", "m", 1, 1, 0},
          {"Millimeter", "mm", 1000, 1, 0},
          {"Centimeter", "cm", 100, 1, 0},
          {"Kilometer", "km", 1, 1000, 0},
          {"Inch", "in", 10000, 254, 0},
          {"Foot", "ft", 10000, 3048, 0}}},
        {"Angle", {{"Radian", "rad", 1, 1, 0}, {"Degree", "deg", 180, pi, 0}, {"Grad", "grad", 200, pi, 0}}},
        {"Ratio", {{"Ratio", "", 1, 1, 0}, {"Percent", "%", 100, 1, 0}, {"PartsPerMillion", "ppm", 1e6, 1, 0}}},
        {"Mass",
         {{"Kilogram", "kg", 1, 1, 0},
          {"Gram", "g", 1000, 1, 0},
          {"Tonne", "T", 1, 1000, 0},
          {"Pound", "lb", 1e8, 45359237, 0}}},
        // Kelvin is the base; Celsius and Fahrenheit are shifted scales.
        {"Temperature",
         {{"Kelvin", "Kdeg", 1, 1, 0}, {"Celsius", "Cdeg", 1, 1, -273.15}, {"Fahrenheit", "Fdeg", 9, 5, -459.67}}},
        {"Time",
         {{"Second", "s", 1, 1, 0},
          {"Millisecond", "ms", 1000, 1, 0},
          {"Minute", "min", 1, 60, 0},
          {"Hour", "h", 1, 3600, 0}}},
        {"Area",
         {{"SquareMeter", "m2", 1, 1, 0},
          {"SquareMillimeter", "mm2", 1e6, 1, 0},
          {"SquareCentimeter", "cm2", 1e4, 1, 0},
          {"SquareInch", "in2", 1e8, 64516, 0},
          {"SquareFoot", "ft2", 1e8, 9290304, 0}}},
        {"Volume",
         {{"CubicMeter", "m3", 1, 1, 0},
          {"CubicMillimeter", "mm3", 1e9, 1, 0},
          {"CubicCentimeter", "cm3", 1e6, 1, 0},
          {"Liter", "L", 1000, 1, 0},
          {"CubicInch", "in3", 1e12, 16387064, 0},
          {"CubicFoot", "ft3", 1e12, 28316846592, 0}}},
        {"Density",
         {{"KilogramPerCubicMeter", "kg/m3", 1, 1, 0},
          {"PoundPerCubicFoot", "lb/ft3", 28316846592.0, 45359237e4, 0},
          {"PoundPerCubicInch", "lb/in3", 16387064.0, 45359237e4, 0}}},
        {"Force", {{"Newton", "N", 1, 1, 0}, {"PoundForce", "lbf", 1e13, 44482216152605, 0}}},
        {"Pressure",
         {{"Pascal", "Pa", 1, 1, 0},
          {"NewtonPerSquareMeter", "N/m2", 1, 1, 0},
          {"PoundForcePerSquareInch", "psi", 64516e5, 44482216152605, 0}}},
        {"Energy",
         {{"Joule", "J", 1, 1, 0},
          {"WattHour", "Wxh", 1, 3600, 0},
          {"BritishThermalUnit", "Btu", 1e8, 105505585262, 0},
          {"FootPoundForce", "ft.lbf", 1e16, 13558179483314004, 0}}},
        {"Speed",
         {{"MeterPerSecond", "m/s", 1, 1, 0},
          {"KilometerPerHour", "km/h", 36, 10, 0},
          {"MilePerHour", "mph", 1e5, 44704, 0},
          {"FootPerSecond", "ft/s", 10000, 3048, 0}}},
        {"AngularSpeed", {{"RadianPerSecond", "rad/s", 1, 1, 0}, {"DegreePerSecond", "deg/s", 180, pi, 0}}},
        {"Acceleration",
         {{"MeterPerSquareSecond", "m/s2", 1, 1, 0},
          {"FootPerSquareSecond", "ft/s2", 10000, 3048, 0},
          {"InchPerSquareSecond", "in/s2", 10000, 254, 0}}},
        {"Frequency", {{"Hertz", "Hz", 1, 1, 0}}},
        {"SolidAngle", {{"Steradian", "sr", 1, 1, 0}}},
    };
    return definitions;
}

// Exact, case-sensitive scan. The result points into the static table and stays valid.
const MagnitudeDefinition* FindDefinition(std::string_view name)
{
    for (const MagnitudeDefinition& d : Definitions())
        if (name == d.name)
            return &d;
    return nullptr;
}

// The state shared by all lookups. Hold the mutex for every access to either map.
struct Catalog
{
    std::mutex mutex;
    // Units are shared by every magnitude of their kind; both maps hold their objects for
    // the life of the process.
    std::map<std::string, std::vector<ZELRef<ZELICkeUnit>>, std::less<>> units;
    // The transparent comparator lets find take a string_view or a C string without building a
    // std::string first.
    std::map<std::string, ZELRef<ZELICkeMagnitude>, std::less<>> session;
};

Catalog& TheCatalog()
{
    // Deliberately never deleted, so borrowed magnitudes and units remain usable while other
    // static objects are destroyed at exit.
    static Catalog* const catalog = new Catalog;
    return *catalog;
}

// The caller must hold c.mutex. The returned reference survives later insertions, because std::map
// does not move its elements.
const std::vector<ZELRef<ZELICkeUnit>>& UnitsLocked(Catalog& c, const MagnitudeDefinition& d)
{
    auto it = c.units.find(d.name);
    if (it != c.units.end())
        return it->second;
    std::vector<ZELRef<ZELICkeUnit>> units;
    // Adopt takes over the reference each new unit starts with, so the catalog's vector becomes
    // its owner without a further AddRef.
    for (const UnitDefinition& u : d.units)
        units.push_back(ZELRef<ZELICkeUnit>::Adopt(new ZELCkeUnit(u.name, u.symbol, u.numerator, u.denominator, u.offset)));
    return c.units.emplace(d.name, std::move(units)).first->second;
}

// The caller must hold c.mutex and receives the new object's one reference. The constructor takes
// the vector by value, so each magnitude has its own list of references to the shared units.
ZELICkeMagnitude* MakeLocked(Catalog& c, const MagnitudeDefinition& d)
{
    return new ZELCkeMagnitude(ZELUnicodeString(d.name), UnitsLocked(c, d));
}

} // namespace

ZELICkeMagnitude* ZELCkeFindMagnitude(std::string_view name)
{
    // The table is constant, so it is searched before locking; an unknown name never touches the
    // catalog.
    const MagnitudeDefinition* d = FindDefinition(name);
    if (!d)
        return nullptr;
    Catalog& c = TheCatalog();
    std::lock_guard lock(c.mutex);
    // Search and insertion happen under one lock, so two threads asking for a name for the first
    // time get the same magnitude.
    auto it = c.session.find(name);
    if (it == c.session.end())
        it = c.session.emplace(d->name, ZELRef<ZELICkeMagnitude>::Adopt(MakeLocked(c, *d))).first;
    // Borrowed pointer: the reference stays with the session map.
    return it->second.get();
}

ZELICkeMagnitude* ZELCkeCreateMagnitude(std::string_view name)
{
    const MagnitudeDefinition* d = FindDefinition(name);
    if (!d)
        return nullptr;
    Catalog& c = TheCatalog();
    // The new magnitude is not stored, but the lock is still needed because MakeLocked may add
    // units to the catalog.
    std::lock_guard lock(c.mutex);
    return MakeLocked(c, *d);
}

std::vector<ZELUnicodeString> ZELCkeGetMagnitudeNames()
{
    // Names come in table order, and none of the magnitudes is created by asking for them.
    std::vector<ZELUnicodeString> names;
    for (const MagnitudeDefinition& d : Definitions())
        names.emplace_back(d.name);
    return names;
}
