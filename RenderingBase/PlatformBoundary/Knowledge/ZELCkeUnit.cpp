/*
 * Stores a unit's ratio and offset, replacing unusable values with neutral ones.
 */
#include "ZELCkeUnit.h"

#include <cmath>

ZEL_IMPLEMENT_META_CLASS(ZELCkeUnit, ZELICkeUnit)

namespace {

bool IsUsableScale(double v) { return std::isfinite(v) && v != 0.0; }

} // namespace

ZELCkeUnit::ZELCkeUnit(const char* name, const char* symbol, double numerator, double denominator, double offset)
    : _name(name), _symbol(symbol), _numerator(numerator), _denominator(denominator), _offset(offset)
{
    // Each term is a divisor in one direction of conversion. Both are reset together: 1000 / 0
    // becomes 1 / 1, not 1000 / 1.
    if (!IsUsableScale(_numerator) || !IsUsableScale(_denominator)) {
        _numerator = 1.0;
        _denominator = 1.0;
    }
    if (!std::isfinite(_offset))
        _offset = 0.0;
}
