#include "ZELRbaSinglePrecision.h"

#include <cfloat>
#include <cmath>
#include <limits>

float ZELRbaToSingle(double value)
{
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(FLT_MAX))
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

double ZELRbaRoundToSingle(double value)
{
    return static_cast<double>(ZELRbaToSingle(value));
}
