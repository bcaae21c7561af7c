// The proof section of curveplot: where the roots of f over the real numbers lie in the range,
// proven by interval arithmetic (isolateRoots), in the program's words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "curveplot.h"
#include "formula.h"
#include "real6.h"
#include "root_isolation.h"

namespace sixbyte::curveplot {

// A number as the proof prints it: digits * 10^power, with its sign; at most 13 digits.
struct ProofBound {
    bool negative = false;
    std::uint64_t digits = 0;
    int power = 0;
};

// -1, 0 or 1 as the bound is below, at or above x, decided exactly.
int compareBound(const ProofBound& bound, Real6 x);

// The text of a bound: the fixed form for magnitudes from 1E-6 to below 1E12, else with an
// exponent ("1.5E-20"); no trailing zeros.
std::string proofBoundText(const ProofBound& bound);

// The printed ends of each bracket: the fewest significant digits (1 to 11, more only where
// 11 would not keep two brackets apart) that round each end outward, stay apart from the
// neighbouring brackets' printed ends, and add only what is proven free of roots (what lies
// between the brackets within the range, or a strip outside it proven by one more enclosure).
using PrintedBrackets = std::vector<std::pair<ProofBound, ProofBound>>;
PrintedBrackets printedBrackets(const RootIsolation& isolation, const PreparedFormula& formula,
                                Real6 from, Real6 to);

// The lines of the proof section: the count of roots proven, one line per bracket (exactly one
// root, with the zerofind command that finds its six-byte root when running it shows so; or
// not decided, with why), then that no other root lies in the range, or why no proof was made.
std::vector<SearchLine> proofLines(const RootIsolation& isolation, const PrintedBrackets& printed,
                                   std::string_view shown, Real6 from, Real6 to,
                                   const RunCommand& runCommand);

// The search's findings renamed where the proof decides (proof_names.cpp); a root renamed gets
// its bracket's printed bounds for its command.
void nameByProof(std::vector<Finding>& findings, const RootIsolation& isolation,
                 const PrintedBrackets& printed, const SampleAt& sampleAt,
                 const RunCommand& runCommand);

// Why a bracket is not decided, in the program's words.
std::string_view undecidedText(UndecidedReason reason);

}  // namespace sixbyte::curveplot
