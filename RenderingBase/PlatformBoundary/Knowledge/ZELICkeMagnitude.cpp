/*
 * Finds units by text on top of the virtual unit list, and registers the magnitude and unit
 * interfaces at load.
 */
#include "ZELICkeMagnitude.h"

ZEL_IMPLEMENT_META_CLASS(ZELICkeMagnitude, ZELBaseUnknown)

ZELICkeUnit* ZELICkeMagnitude::FindUnit(std::string_view symbolOrName) const
{
    // Two full passes, so a symbol match on a later unit wins over a name match on an earlier one.
    const int count = GetUnitCount();
    for (int i = 0; i < count; ++i)
        if (ZELICkeUnit* u = GetUnit(i); u && u->GetSymbol().ConvertToUtf8() == symbolOrName)
            return u;
    for (int i = 0; i < count; ++i)
        if (ZELICkeUnit* u = GetUnit(i); u && u->GetName().ConvertToUtf8() == symbolOrName)
            return u;
    return nullptr;
}

HRESULT ZELICkeMagnitude::SetCurrentUnit(std::string_view symbolOrName)
{
    // A failed search must not reach the pointer overload, which would take null as a request to
    // show no unit.
    ZELICkeUnit* unit = FindUnit(symbolOrName);
    return unit ? SetCurrentUnit(unit) : E_INVALIDARG;
}

namespace {

// Registered from load on, so that QueryMetaObject("ZELICkeMagnitude") finds the
// interface before any magnitude was made.
[[maybe_unused]] const bool registered = [] {
    ZELICkeMagnitude::MetaObject();
    ZELICkeUnit::MetaObject();
    return true;
}();

} // namespace
