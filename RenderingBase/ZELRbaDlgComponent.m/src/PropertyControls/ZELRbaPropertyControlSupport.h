#pragma once
// Number conversions shared by the property-bound controls.
#include "../Common/ZELRbaSinglePrecision.h"

#include <string_view>

// `value` truncated towards zero, as a C cast would, but defined for every double:
// not-a-number gives 0, and values beyond the int range saturate at INT_MIN / INT_MAX.
int ZELRbaTruncateToInt(double value);

// Why a number that is not finite is refused, for the Warning line of a setter:
// "not a number" or "not a finite number".
const char* ZELRbaNotFiniteReason(double value);

// The number at the start of `text`, read as the C function sscanf reads "%lf" (or
// "%d"): leading white space skipped, an optional sign, then the longest number; what
// follows it is ignored. Always with '.' as the decimal point, whatever the process
// locale (a configuration file means the same on every machine). False when the text
// does not begin with a number, or with one beyond the range of the type (where sscanf
// would give an infinity or an undefined int).
bool ZELRbaReadLeadingDouble(std::string_view text, double& value);
bool ZELRbaReadLeadingInt(std::string_view text, int& value);
