#pragma once
// The host's magnitudes: a name, its units (the base unit first) and a current unit.
// Made by ZELCkeFindMagnitude and ZELCkeCreateMagnitude (ZELICkeMagnitude.h), from the
// definitions in ZELCkeMagnitude.cpp.
#include "ZELKnowledge_export.h"
#include "ZELICkeMagnitude.h"

#include <vector>

class ZELKNOWLEDGE_EXPORT ZELCkeMagnitude : public ZELICkeMagnitude
{
    ZEL_DECLARE_META_CLASS(ZELCkeMagnitude)

public:
    using ZELICkeMagnitude::SetCurrentUnit;

    // `units` must not be empty; the first is the base unit and the current one.
    ZELCkeMagnitude(const ZELUnicodeString& name, std::vector<ZELRef<ZELICkeUnit>> units);

    const ZELUnicodeString& GetName() const override { return _name; }
    ZELICkeUnit* GetCurrentUnit() const override { return _current; }
    HRESULT SetCurrentUnit(ZELICkeUnit* unit) override;
    ZELICkeUnit* GetMKSUnit() const override { return _units.empty() ? nullptr : _units.front().get(); }
    int GetUnitCount() const override { return static_cast<int>(_units.size()); }
    ZELICkeUnit* GetUnit(int index) const override;

protected:
    ~ZELCkeMagnitude() override = default;

private:
    ZELUnicodeString _name;
    std::vector<ZELRef<ZELICkeUnit>> _units;
    ZELICkeUnit* _current;
};
