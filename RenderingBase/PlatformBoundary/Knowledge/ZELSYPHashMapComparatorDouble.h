#pragma once
// Equality of doubles as the widget framework counts it: non-zero when the two are equal.
//
// Exact equality, with two refinements: +0 and -0 are equal (as for ==), and a
// not-a-number equals another not-a-number. Exact, not within a tolerance, because the
// same test keys the framework's hash maps of doubles: a tolerance would make equality
// non-transitive (a ~ b and b ~ c without a ~ c), and no hash can agree with it. NaN
// equals NaN so that a NaN key can be found again, and so that setting a property to
// NaN twice is not announced twice as a change.
#include "ZELKnowledge_export.h"
ZELKNOWLEDGE_EXPORT int ZELSYPHashMapComparatorDouble(const double& a, const double& b);
