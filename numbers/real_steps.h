// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the sixbyte team
// The one carrier of a run of number steps: the value of each step and the first status other
// than ok, with the site where it arose, as the exception flags of a floating-point core keep
// theirs. The number layer's operations give a status with each value (Real6Result); a caller
// of several of them keeps the first fault here and asks failed() before it decides anything
// on a value. Nothing here ends a program: the program frame turns a fault into its
// runtime-error stop.
#pragma once

#include "fault.h"
#include "real6.h"

namespace sixbyte {

// The first status other than ok of a run of steps, and its site; ok and none without one.
struct StepFault {
    Real6Status status = Real6Status::ok;
    FaultSite site = FaultSite::none;
    constexpr bool failed() const noexcept { return status != Real6Status::ok; }
};

// One value with the fault met in forming it (the value is zero after a fault).
struct RealStep {
    Real6 value;
    StepFault fault;
    constexpr bool ok() const noexcept { return !fault.failed(); }
};

// The value of one operation, with its status at the site when it failed.
inline RealStep realStep(Real6Result result, FaultSite site) noexcept {
    if (result.ok()) [[likely]] {
        return {result.value, {}};
    }
    return {result.value, {result.status, site}};
}

// A run of steps. take() keeps the first fault of any result with a status (Real6Result,
// WholeResult) and gives its value; the arithmetic below is not carried out after a fault and
// gives zero, so the fault kept is the first one and its site is where it arose.
class RealSteps {
public:
    template <class Result>
    auto take(Result result, FaultSite site) noexcept {
        if (!result.ok() && !failed()) {
            fault_ = {result.status, site};
        }
        return result.value;
    }
    Real6 add(Real6 a, Real6 b) noexcept { return step(a, b, sixbyte::add, FaultSite::realAdd); }
    Real6 subtract(Real6 a, Real6 b) noexcept {
        return step(a, b, sixbyte::subtract, FaultSite::realAdd);
    }
    Real6 multiply(Real6 a, Real6 b) noexcept {
        return step(a, b, sixbyte::multiply, FaultSite::realMultiply);
    }
    Real6 divide(Real6 a, Real6 b) noexcept {
        return step(a, b, sixbyte::divide, FaultSite::realDivide);
    }

    bool failed() const noexcept { return fault_.failed(); }
    StepFault fault() const noexcept { return fault_; }
    // The value with the first fault (if any): what a run of steps gives its caller.
    RealStep result(Real6 value) const noexcept { return {failed() ? real6Zero : value, fault_}; }

private:
    Real6 step(Real6 a, Real6 b, Real6Result (*operation)(Real6, Real6) noexcept,
               FaultSite site) noexcept {
        if (failed()) {
            return real6Zero;
        }
        return take(operation(a, b), site);
    }

    StepFault fault_;
};

}  // namespace sixbyte
