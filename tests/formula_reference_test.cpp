// The formula engine against the reference tables of reference/exact_tables.h, whose values
// reference/make_tables.py derives from the definitions step by step with exact rational
// arithmetic and mpmath: every bit of each value must match.
#include <gtest/gtest.h>

#include <string>

#include "entry.h"
#include "formula.h"
#include "test_support.h"

namespace sixbyte {
namespace {

using testSupport::expectValue;
using testSupport::fromBits;
using testSupport::isExactly;

// Powers, the functions, and DEG, RAD and LOG at arguments where any other order of their
// operations gives other bits.
TEST(ReferenceTable, FormulaValues) {
    for (const reference::FormulaValue& row : reference::formulaValues) {
        expectValue({row.text, fromBits(row.value)});
    }
}

TEST(ReferenceTable, PreparedFormulasAtX) {
    for (const reference::FormulaValueAtX& row : reference::formulaValuesAtX) {
        const std::string prepared = completeLeadingMinus(toUpperCase(row.formula));
        EvaluationContext context;
        const PointValue result = evaluatePoint(context, prepared, fromBits(row.x));
        EXPECT_TRUE(result.ok()) << row.formula;
        EXPECT_TRUE(isExactly(result.value, fromBits(row.value)))
            << row.formula << " at " << testSupport::describe(fromBits(row.x));
    }
}

// A fresh run draws the table's values in order, whatever the bounds in between; the product
// of the draw and the bound is rounded to a Real6 before it is truncated.
TEST(ReferenceTable, RandomDrawsOfAFreshRun) {
    EvaluationContext context;
    int index = 0;
    for (const reference::RandomDraw& row : reference::randomDraws) {
        const PointValue result = evaluateText(context, row.text);
        EXPECT_TRUE(isExactly(result.value, testSupport::exactBinary(row.value)))
            << row.text << ", draw " << index;
        ++index;
    }
}

}  // namespace
}  // namespace sixbyte
