/*
 * Decides whether two values are close enough to count as unchanged.
 */
#include "ZELTolerance.h"

#include <cmath>

bool ZELTolerance::IsSame(double current, double candidate) const
{
    // Equal infinities must be caught here, since their difference is NaN and would fail the last
    // comparison.
    if (current == candidate)
        return true;
    if (std::isnan(current) || std::isnan(candidate))
        return std::isnan(current) && std::isnan(candidate);
    // Only current sets the margin: with the default tolerance, 100 allows just over 0.0001.
    return (std::fabs(current) + _absoluteTerm) * _relativeFactor > std::fabs(current - candidate);
}

const ZELTolerance& ZELGetDefaultTolerance()
{
    static constexpr ZELTolerance tolerance(1e-3, 1e-6);
    return tolerance;
}
