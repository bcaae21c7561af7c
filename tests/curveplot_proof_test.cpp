// The last section's printed brackets, held against the roots of reference/root_table.inc
// (mpmath): each printed bracket holds its root's bracket (or its own), brackets never overlap
// as printed, and a bracket printed as holding exactly one root holds exactly one table root.
// And the text of a printed bound.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "entry.h"
#include "formula.h"
#include "interval.h"
#include "numtext.h"
#include "proof.h"
#include "reference/root_table.h"
#include "root_isolation.h"

namespace sixbyte {
namespace {

using rootTable::TablePoint;
using rootTable::TableRow;

Interval enclosed(bool negative, std::uint64_t digits, int power, bool exact) {
    return rootTable::enclosed({negative, digits, power, exact});
}

Interval enclosed(const curveplot::Decimal& bound) {
    return enclosed(bound.negative, bound.digits, bound.power, true);
}

TEST(CurveplotProof, PrintedBracketsHoldTheirRootsAndStayApart) {
    for (const TableRow& row : rootTable::rows()) {
        const PreparedFormula formula(completeLeadingMinus(toUpperCase(row.formula)));
        const Real6 from = readReal(row.from).value;
        const Real6 to = readReal(row.to).value;
        const RootIsolation isolation = isolateRoots(formula, from, to);
        const auto printed = curveplot::printedBrackets(isolation, from, to);
        ASSERT_EQ(printed.size(), isolation.brackets.size()) << row.formula;
        for (std::size_t i = 0; i < printed.size(); ++i) {
            const Interval low = enclosed(printed[i].first);
            const Interval high = enclosed(printed[i].second);
            const RootBracket& bracket = isolation.brackets[i];
            // The printed ends lie outside the root's bracket (or the bracket's own ends), or at
            // them; at the range's ends they may be the ends' own texts.
            const bool proven = bracket.status == BracketStatus::unique;
            const Real6 innerLow = proven ? bracket.rootLow : bracket.low;
            const Real6 innerHigh = proven ? bracket.rootHigh : bracket.high;
            if (innerLow != from) {
                EXPECT_LE(curveplot::compareDecimal(printed[i].first, innerLow), 0) << row.formula;
            }
            if (innerHigh != to) {
                EXPECT_GE(curveplot::compareDecimal(printed[i].second, innerHigh), 0)
                    << row.formula;
            }
            if (i > 0) {
                EXPECT_LT(enclosed(printed[i - 1].second).high, low.low) << row.formula;
            }
            if (bracket.status != BracketStatus::unique) {
                continue;
            }
            int inside = 0;
            for (const TablePoint& root : row.roots) {
                const Interval r = enclosed(root.negative, root.digits, root.power, root.exact);
                const bool in = low.high <= r.low && r.high <= high.low;
                const bool out = r.high < low.low || high.high < r.low;
                EXPECT_TRUE(in || out) << row.formula << " a root at a printed end";
                inside += in ? 1 : 0;
            }
            EXPECT_EQ(inside, 1) << row.formula << " " << curveplot::decimalText(printed[i].first)
                                 << " " << curveplot::decimalText(printed[i].second);
        }
    }
}

TEST(CurveplotProof, BoundTexts) {
    struct Row {
        curveplot::Decimal bound;
        const char* text;
    };
    const Row rows[] = {
        {{false, 0, 0}, "0"},
        {{false, 5, -1}, "0.5"},
        {{false, 1200, -2}, "12.00"},  // every digit kept: they decide what it reads as
        {{true, 12345, 3}, "-12345000"},
        {{false, 10, -1}, "1.0"},
        {{false, 7, -6}, "0.000007"},
        {{false, 7, -7}, "7E-7"},
        {{false, 15, -21}, "1.5E-20"},
        {{false, 1, 30}, "1E+30"},
        {{true, 999999999999, -12}, "-0.999999999999"},
        {{false, 1, 11}, "100000000000"},
        {{false, 1, 12}, "1E+12"},
        {{false, 1500, 0, true}, "1.500E+3"},  // the exponent asked for: every digit kept
    };
    for (const Row& row : rows) {
        EXPECT_EQ(curveplot::decimalText(row.bound), row.text);
    }
}

}  // namespace
}  // namespace sixbyte
