// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the sixbyte team
// Root isolation with a proof: where the roots of f lie in [from, to], f the formula over the
// real numbers (as the language defines its operators and functions, at the real x, not at x
// rounded to 11 digits as a six-byte evaluation takes it).
//
// The range is cut into pieces until each is proven free of roots (the enclosure of f over it,
// plain or in the mean-value form, keeps away from 0, or f has no value anywhere in it), proven
// to hold exactly one root (f continuous and defined throughout, its derivative kept away from
// 0, and an interval Newton step from its middle falling inside it, or its values at the two
// ends of opposite signs), proven to hold one root exactly at an end (f there is exactly 0, f
// monotone over the piece), or cannot be cut further. What is left is merged into brackets
// that are not decided, each with the reason found first. Everything outside the brackets is
// then proven free of roots. The root of a bracket of exactly one root is then narrowed by
// Newton steps and proven signs to zerofind's 1E-10 (or to neighbouring numbers), and found
// exactly where f is exactly 0 at the simplest number of the narrowed bracket. A bracket of a
// jump or a pole is cut on until it spans a few neighbouring numbers with f proven free of
// roots on both sides and at each of them: then it holds no root but, maybe, strictly between
// two of them (FRAC(X)-0.99999999999999 has a root 1E-14 left of its jump at 1, between the
// two numbers next to it).
#pragma once

#include <cstdint>
#include <vector>

#include "formula.h"
#include "real6.h"

namespace sixbyte {

enum class BracketStatus : std::uint8_t {
    unique,     // exactly one root, in [rootLow, rootHigh] (a point when it is exact)
    noRoot,     // a jump or a pole, and no root anywhere in [low, high]: f proven apart from 0
                // on both sides of the singular point
    undecided,  // reason says why
};

// Why a bracket is not decided.
enum class UndecidedReason : std::uint8_t {
    none,
    touching,  // f reaches 0 without a proven sign change: a touching root, or roots closer
               // together than neighbouring Real6 numbers
    pole,      // a divisor reaches 0 while the dividend keeps away from it: |f| has no bound
    jump,      // INT, FRAC or FACT jumps inside it
    division,  // a divisor reaches 0 together with its dividend
    noValue,   // f has no value at some of its points (a domain's edge, a power's refusal)
    overflow,  // f or a step of it may reach 2^127
    rangeEnd,  // f is 0 or near it at an end of the range, and monotone next to it
    unread,    // points of this sign are not read as one function of x
    budget,    // the work allowed for the proof ran out before this piece was decided
};

struct RootBracket {
    Real6 low;  // unique: the piece proven to hold the one root; noRoot: the neighbours
    Real6 high;
    BracketStatus status = BracketStatus::undecided;
    UndecidedReason reason = UndecidedReason::none;  // undecided: why; noRoot: pole or jump
    Real6 rootLow = {};  // unique: the root narrowed, within [low, high]
    Real6 rootHigh = {};
    bool exact = false;  // unique: f is exactly 0 at rootLow = rootHigh
};

enum class IsolationStatus : std::uint8_t {
    proven,  // brackets hold every root; outside them there is none
    random,  // the formula draws random numbers: f is no function of x, nothing is proven
};

struct RootIsolation {
    IsolationStatus status = IsolationStatus::proven;
    std::vector<RootBracket> brackets;  // increasing, not overlapping
    bool restRootFree = false;          // every point outside the brackets proven no root
    // SIN or COS may take an angle of 2 pi or more somewhere in the range: the proof speaks
    // of the real functions, which the six-byte ones leave there.
    bool largeAngle = false;
};

// The enclosures formed at most, whatever the range: enough for some ten thousand roots.
inline constexpr int isolationBudget = 200000;

// from < to. The readings are those the prepared formula evaluates each sign of x with.
RootIsolation isolateRoots(const PreparedFormula& formula, Real6 from, Real6 to) noexcept;

}  // namespace sixbyte
