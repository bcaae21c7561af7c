// isolateRoots held against roots computed outside the code: reference/root_table.inc, made by
// reference/make_roots.py with mpmath at 60 digits from the formula language over the reals.
// Every bracket proven to hold exactly one root holds exactly one table root and no break (a
// sign change without a root: a pole, a jump); every table root lies in a bracket; and where
// a formula's roots are all simple and away from the range's ends, every one is proven.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "entry.h"
#include "formula.h"
#include "interval.h"
#include "numtext.h"
#include "reference/root_table.h"
#include "root_isolation.h"
#include "text_forms.h"

namespace sixbyte {
namespace {

using rootTable::enclosed;
using rootTable::TablePoint;
using rootTable::TableRow;

const std::vector<TableRow>& rootRows = rootTable::rows();

enum class Place { inside, outside, unclear };

Place placeOf(const TablePoint& point, const RootBracket& bracket) {
    const Interval x = enclosed(point);
    if (bracket.low <= x.low && x.high <= bracket.high) {
        return Place::inside;
    }
    if (x.high < bracket.low || bracket.high < x.low) {
        return Place::outside;
    }
    return Place::unclear;
}

Real6 argument(const char* text) { return readReal(text).value; }

RootIsolation isolate(const TableRow& row) {
    const PreparedFormula formula(completeLeadingMinus(toUpperCase(row.formula)));
    return isolateRoots(formula, argument(row.from), argument(row.to));
}

TEST(RootIsolation, TableHasTheRowsItPromises) { EXPECT_GE(rootRows.size(), 50u); }

TEST(RootIsolation, UniqueBracketsHoldExactlyOneTableRootAndNoBreak) {
    for (const TableRow& row : rootRows) {
        const RootIsolation isolation = isolate(row);
        for (const RootBracket& bracket : isolation.brackets) {
            if (bracket.status != BracketStatus::unique) {
                continue;
            }
            int inside = 0;
            int unclear = 0;
            for (const TablePoint& root : row.roots) {
                const Place place = placeOf(root, bracket);
                inside += place == Place::inside ? 1 : 0;
                unclear += place == Place::unclear ? 1 : 0;
            }
            EXPECT_EQ(inside, 1) << row.formula << " bracket "
                                 << realTextForm(bracket.low, 17, -1).text() << " "
                                 << realTextForm(bracket.high, 17, -1).text();
            EXPECT_EQ(unclear, 0) << row.formula;
            for (const TablePoint& point : row.breaks) {
                EXPECT_EQ(placeOf(point, bracket), Place::outside) << row.formula;
            }
        }
    }
}

TEST(RootIsolation, EveryTableRootLiesInABracket) {
    for (const TableRow& row : rootRows) {
        const RootIsolation isolation = isolate(row);
        ASSERT_EQ(isolation.status, IsolationStatus::proven) << row.formula;
        ASSERT_TRUE(isolation.restRootFree) << row.formula;
        for (const TablePoint& root : row.roots) {
            bool held = false;
            for (const RootBracket& bracket : isolation.brackets) {
                held = held || placeOf(root, bracket) != Place::outside;
            }
            EXPECT_TRUE(held) << row.formula << " root " << root.digits << "E" << root.power;
        }
    }
}

// The brackets are increasing and do not overlap.
TEST(RootIsolation, BracketsAreOrderedAndApart) {
    for (const TableRow& row : rootRows) {
        const RootIsolation isolation = isolate(row);
        for (std::size_t i = 0; i < isolation.brackets.size(); ++i) {
            const RootBracket& bracket = isolation.brackets[i];
            EXPECT_LE(bracket.low, bracket.high) << row.formula;
            EXPECT_GE(bracket.low, argument(row.from)) << row.formula;
            EXPECT_LE(bracket.high, argument(row.to)) << row.formula;
            if (i > 0) {
                EXPECT_LE(isolation.brackets[i - 1].high, bracket.low) << row.formula;
            }
        }
    }
}

// Formulas whose roots are all simple, defined and continuous around them, apart from one
// another and from the range's ends by far more than the Real6 spacing: each is proven.
TEST(RootIsolation, SimpleRootsAreAllProven) {
    const std::set<std::string_view> simple = {
        "X^2-7*X+5",
        "X-1/3",
        "2^X-8",
        "SIN(X)",
        "COS(X)",
        "X^3-2*X-5",
        "(X-1)^2-1E-12",
        "X^2-2",
        "LOG(X)-1",
        "EP(X)-2",
        "X*EP(0-X)-0.1",
        "DEG(X)-90",
        "RAD(X)-1",
        "PI*X-1",
        "SIN(1/X)",
        "X^X-2",
        "COS(X)-X",
        "EP(X)-X-2",
        "ARCTAN(X)-1",
        "X^4-10*X^2+9",
        "1/X-2",
        "ABS(X)-0.5",
        "SIN(X)-0.5",
        "1/(X^2+1)-0.5",
        "(X+2)*(X-3)*(X-7)",
        "COS(1000*X)",
        "(X-1)*(X-1.000001)",
        "(X-0.1)*(X-0.2)*(X-0.3)*(X-0.4)",
        "EP(0-X^2)-0.5",
        "X*X-3",
        "FRAC(X)-0.5",
        "ARCTAN((X-1/3)*1E12)",
        "X-1E30",
        "1E20*X-1",
        "(X-1)*(X-1.0000000001)",
        "X^2-1E-20",
        "SQRT(X)-1",
        "1E-20*(X-5)",
        // Exact points, roots below the six-byte range, dense roots, tiny values near roots.
        "X*X-2.25",
        "X^3-3*X",
        "X^3",
        "SIN(300*X)",
        "X*X-1E-16",
        "(X-0.00001)*(X-0.00001-1E-9)",
    };
    std::set<std::string> rows;
    for (const TableRow& row : rootRows) {
        if (simple.count(row.formula) == 0) {
            continue;
        }
        rows.insert(row.formula);
        const RootIsolation isolation = isolate(row);
        int unique = 0;
        for (const RootBracket& bracket : isolation.brackets) {
            unique += bracket.status == BracketStatus::unique ? 1 : 0;
        }
        EXPECT_EQ(unique, static_cast<int>(row.roots.size())) << row.formula;
    }
    EXPECT_EQ(rows.size(), simple.size());
}

// What is not decided says why, and a pole or a jump with no root beside it is decided, as
// worked out by hand: 1/(x-0.3) has no root; INT(2x)-x is -x below 0.5 and 1-x from it on.
struct UndecidedRow {
    const char* formula;
    const char* from;
    const char* to;
    UndecidedReason reason;  // of the one bracket
    BracketStatus status = BracketStatus::undecided;
};

TEST(RootIsolation, UndecidedBracketsNameTheirReason) {
    const UndecidedRow rows[] = {
        {"ABS(X-1)", "0", "2", UndecidedReason::touching},
        {"1/(X-0.3)", "0", "1", UndecidedReason::pole, BracketStatus::noRoot},
        {"INT(X*2)-X", "0.3", "0.7", UndecidedReason::jump, BracketStatus::noRoot},
        // 0.5-x tends to 0 towards the jump at 0.5 but stays above it: below the jump the
        // enclosure still takes x up to 0.5, so 0 is not kept out.
        {"INT(X*2)-X+0.5", "0.3", "0.7", UndecidedReason::jump},
        // A root 1E-20 right of the pole, between the neighbouring numbers around 0.3: the
        // signs at those numbers agree, yet f has a root between them.
        {"1/(X-0.3)-1E20", "0", "1", UndecidedReason::pole},
        // FRAC(1000x) jumps at 0.001: below it f is near 0.5, from it on near -0.5.
        {"FRAC(1000*X)-0.5", "0.0008", "0.0012", UndecidedReason::jump, BracketStatus::noRoot},
        {"LN(X)", "-1", "0.5", UndecidedReason::noValue},
        {"SIN(X)/X-2", "-1", "1", UndecidedReason::division},
    };
    for (const UndecidedRow& row : rows) {
        const PreparedFormula formula(completeLeadingMinus(toUpperCase(row.formula)));
        const RootIsolation isolation = isolateRoots(formula, argument(row.from), argument(row.to));
        ASSERT_EQ(isolation.brackets.size(), 1u) << row.formula;
        EXPECT_EQ(isolation.brackets[0].status, row.status) << row.formula;
        EXPECT_EQ(isolation.brackets[0].reason, row.reason) << row.formula;
    }
}

TEST(RootIsolation, RandomNumbersProveNothing) {
    const PreparedFormula formula("RND(9)-X");
    const RootIsolation isolation = isolateRoots(formula, argument("0"), argument("1"));
    EXPECT_EQ(isolation.status, IsolationStatus::random);
    EXPECT_FALSE(isolation.restRootFree);
    EXPECT_TRUE(isolation.brackets.empty());
}

}  // namespace
}  // namespace sixbyte
