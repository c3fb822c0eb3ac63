#pragma once
// A physical magnitude (length, angle, mass, temperature...): its name, the units it can
// be shown in, and its current unit, the one values of that magnitude are shown in.
//
// Two ways to get one, by name ("Length", "Angle", "Ratio", "Mass", "Temperature",
// "Time", "Area", "Volume", "Density", "Force", "Pressure", "Energy", "Speed",
// "AngularSpeed", "Acceleration", "Frequency", "SolidAngle"; see ZELCkeGetMagnitudeNames):
//   - ZELCkeFindMagnitude: the session's magnitude, shared by everyone who asks. Its
//     current unit is the session's choice for that quantity (changing it changes what
//     every control bound to it shows). It lives as long as the process; the pointer is
//     borrowed (AddRef to keep it in a counted holder is allowed, never needed).
//   - ZELCkeCreateMagnitude: a magnitude of its own, whose current unit nobody else
//     changes; the caller owns its one reference.
// Names are matched exactly. A new magnitude shows its base (MKS) unit.
#include "ZELKnowledge_export.h"
#include "ZELBaseUnknown.h"
#include "ZELICkeUnit.h"
#include "ZELMetaClass.h"
#include "ZELTypes.h"
#include "ZELUnicodeString.h"

#include <string_view>
#include <vector>

class ZELKNOWLEDGE_EXPORT ZELICkeMagnitude : public ZELBaseUnknown
{
    ZEL_DECLARE_META_CLASS(ZELICkeMagnitude)

public:
    virtual const ZELUnicodeString& GetName() const = 0;

    // The current unit, borrowed (units live as long as the process); null when the
    // magnitude was set to show none.
    virtual ZELICkeUnit* GetCurrentUnit() const = 0;
    // One of this magnitude's units, or null for none. E_INVALIDARG (nothing changes) for
    // a unit of another magnitude.
    virtual HRESULT SetCurrentUnit(ZELICkeUnit* unit) = 0;
    // The unit of that symbol (or, failing that, of that name) of this magnitude.
    // E_INVALIDARG (nothing changes) when there is none.
    HRESULT SetCurrentUnit(std::string_view symbolOrName);

    // The base unit, in which values of the magnitude are held.
    virtual ZELICkeUnit* GetMKSUnit() const = 0;
    virtual int GetUnitCount() const = 0;
    // Null past the end.
    virtual ZELICkeUnit* GetUnit(int index) const = 0;
    // The unit whose symbol is `symbolOrName`, else the one whose name is; null if none.
    ZELICkeUnit* FindUnit(std::string_view symbolOrName) const;

    // True when `other` is this very magnitude.
    bool IsEqual(const ZELBaseUnknown* other) const { return other == this; }

protected:
    ZELICkeMagnitude() = default;
    ~ZELICkeMagnitude() override = default;
};

// See above; null for an unknown name.
ZELKNOWLEDGE_EXPORT ZELICkeMagnitude* ZELCkeFindMagnitude(std::string_view name);
ZELKNOWLEDGE_EXPORT ZELICkeMagnitude* ZELCkeCreateMagnitude(std::string_view name);
ZELKNOWLEDGE_EXPORT std::vector<ZELUnicodeString> ZELCkeGetMagnitudeNames();
