#pragma once
// A tolerance for comparing a current value with a candidate: the candidate counts as the
// same when
//     (|current| + absoluteTerm) x relativeFactor > |current - candidate|,
// that is, when it differs by less than relativeFactor relatively, or by less than
// absoluteTerm x relativeFactor around zero.
//
// The default tolerance (ZELGetDefaultTolerance) has relativeFactor 1e-6 and absoluteTerm
// 1e-3, so a change counts when it is above one part in a million, or above 1e-9 near
// zero:
//   - one part in a million is well above the rounding of a double to single precision
//     (about 6e-8), so two values that single precision cannot tell apart always count as
//     the same, and well below anything a user can type or see in a spinner;
//   - values are held in base units (metres, radians, kilograms), where 1e-9 is a
//     nanometre: nothing of a design is that small, and noise of that size around zero is
//     the remainder of a computation, not a change.
#include "ZELKnowledge_export.h"
class ZELKNOWLEDGE_EXPORT ZELTolerance
{
public:
    constexpr ZELTolerance(double absoluteTerm, double relativeFactor)
        : _absoluteTerm(absoluteTerm), _relativeFactor(relativeFactor)
    {
    }

    constexpr double GetAbsoluteTerm() const { return _absoluteTerm; }
    constexpr double GetRelativeFactor() const { return _relativeFactor; }

    // The test above. Equal numbers are always the same (so two equal infinities are);
    // a not-a-number is the same as nothing but another not-a-number.
    bool IsSame(double current, double candidate) const;

private:
    double _absoluteTerm;
    double _relativeFactor;
};

ZELKNOWLEDGE_EXPORT const ZELTolerance& ZELGetDefaultTolerance();
