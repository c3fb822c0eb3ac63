/*
 * Exact equality test for doubles that also matches NaN with NaN.
 */
#include "ZELSYPHashMapComparatorDouble.h"

#include <cmath>

int ZELSYPHashMapComparatorDouble(const double& a, const double& b)
{
    if (a == b)
        return 1;
    // NaN fails == even against itself, hence this separate test.
    return std::isnan(a) && std::isnan(b) ? 1 : 0;
}
