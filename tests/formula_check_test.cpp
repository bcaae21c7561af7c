#include <gtest/gtest.h>

#include <string>

#include "entry.h"
#include "formula.h"
#include "formula_program.h"
#include "test_support.h"

namespace sixbyte {
namespace {

using testSupport::consoleLines;
using testSupport::runCaptured;

struct PairRow {
    std::string text;
    bool fault;
    int position;
    bool unbalanced;
};

// enterFormula: the check's outcome, and for a formula that passes the form a program prints
// and the form it evaluates, worked out by hand.
TEST(EnterFormula, ChecksThenUpperCasesAndCompletes) {
    struct EntryRow {
        std::string typed;
        FormulaCheck check;
        int faultColumn;
        std::string shown;
        std::string evaluated;
    };
    const EntryRow rows[] = {
        {"x^2-7*x+5", FormulaCheck::passed, 0, "X^2-7*X+5", "X^2-7*X+5"},
        {"-sin(x)", FormulaCheck::passed, 0, "-SIN(X)", "0-SIN(X)"},  // a leading sign
        {"(-x)", FormulaCheck::passed, 0, "(-X)", "(-X)"},            // no leading sign
        {"2+-3", FormulaCheck::invalid, 2, "", ""},                   // "-" may not follow "+"
        {"", FormulaCheck::invalid, 1, "", ""},                       // length 0
        {"(x+1", FormulaCheck::unmatched, 0, "", ""},
        {"(x+", FormulaCheck::invalid, 3, "", ""},  // a fault comes before the counts
    };
    for (const EntryRow& row : rows) {
        const EnteredFormula entered = enterFormula(row.typed);
        EXPECT_EQ(entered.check, row.check) << row.typed;
        EXPECT_EQ(entered.faultColumn, row.faultColumn) << row.typed;
        EXPECT_EQ(entered.shown, row.shown) << row.typed;
        EXPECT_EQ(entered.evaluated, row.evaluated) << row.typed;
    }
}

TEST(CheckCharacterPairs, AcceptsAndRefusesByNeighbours) {
    const PairRow rows[] = {
        {"x^2-7*x+5", false, 0, false},
        {"sin(x)", false, 0, false},
        {".5*x", false, 0, false},
        {"x^-1", false, 0, false},    // a sign may follow "^"
        {"2*-3", false, 0, false},    // and "*"
        {"-x^2+4", false, 0, false},  // a sign may open the formula
        {"(-x)", false, 0, false},    // and follow "("
        {"1e-3*x", false, 0, false},  // E is free of the letter rule
        {"2*pi*x", false, 0, false},  // I may stand before "*"
        {"pi", false, 0, false},      // and at the end
        {"pi^2", false, 0, false},
        {"(x-)", false, 0, false},  // an operator may stand before ")"
        {"(x^)", false, 0, false},
        {"2(x+1)", false, 0, false},  // implicit products are left to the evaluator
        {"2sin(x)", false, 0, false},
        {")(", false, 0, false},  // the order of parentheses is not looked at
        {"(x))(", false, 0, false},
        {"1,5$", false, 0, false},  // characters no rule mentions are never faults
        {"2x", true, 2, false},     // rule B at the X
        {"x2", true, 1, false},     // rule A at the X
        {"sinx", true, 4, false},
        {"sin", true, 3, false},   // a name at the end
        {"sin)", true, 3, false},  // or before ")"
        {"pi()", true, 3, false},  // empty parentheses
        {"x+", true, 2, false},    // an operator at the end
        {"*x", true, 1, false},    // "*" at the start
        {"x**2", true, 2, false},
        {"x--1", true, 2, false},
        {"2+-3", true, 2, false},  // a sign may not follow "+"
        {"1..2", true, 2, false},
        {"2.*x", true, 2, false},  // a point needs a digit after it
        {"5.", true, 2, false},
        {")x(", true, 2, false},
        {"(*2)", true, 2, false},  // rule B: "(" before "*"
        {"2 *3", true, 3, false},  // a blank inside counts like the ends
        {"(x", false, 0, true},
        {"x)", false, 0, true},
        {"(x+", true, 3, false},                    // a pair fault wins over the counts
        {"", true, 1, false},                       // shortest refused length
        {std::string(252, '1'), false, 0, false},   // longest accepted length
        {std::string(253, '1'), true, 254, false},  // one past the end
    };
    for (const PairRow& row : rows) {
        const PairCheck check = checkCharacterPairs(row.text);
        EXPECT_EQ(check.fault, row.fault) << row.text;
        EXPECT_EQ(check.faultPosition, row.position) << row.text;
        EXPECT_EQ(check.unbalanced, row.unbalanced) << row.text;
    }
}

TEST(CheckCharacterPairs, ComparesInCapitalsOnly) {
    // Lower case letters follow the same rules as capitals; letters above code 127 are no
    // letters at all.
    EXPECT_EQ(checkCharacterPairs("Sin").faultPosition, 3);
    EXPECT_EQ(checkCharacterPairs("2X").faultPosition, 2);
    EXPECT_FALSE(checkCharacterPairs("\x81+1").fault);
}

struct ReportRow {
    std::string text;
    std::string output;
};

TEST(CheckFormula, PrintsItsReportAndStops) {
    const ReportRow rows[] = {
        {"2x", consoleLines({"INVALID EXPRESSION", "2x", " ^"})},
        {"sinX", consoleLines({"INVALID EXPRESSION", "sinX", "   ^"})},  // printed as typed
        {"", consoleLines({"INVALID EXPRESSION", "", "^"})},
        {"(x", consoleLines({"UNMATCHED PARENTHESIS", "(x"})},  // no caret line
    };
    for (const ReportRow& row : rows) {
        const auto run = runCaptured([&] { return checkFormula(row.text); });
        EXPECT_TRUE(run.stopped) << row.text;
        EXPECT_EQ(run.exitCode, 0) << row.text;
        EXPECT_EQ(run.output, row.output) << row.text;
    }
}

TEST(CheckFormula, ReturnsQuietlyOnAGoodFormula) {
    const auto run = runCaptured([&] { return checkFormula("x^2-7*x+5"); });
    EXPECT_FALSE(run.stopped);
    EXPECT_EQ(run.output, "");
}

TEST(FormulaReports, PutTheCaretUnderTheColumn) {
    // Columns of 1 or less put the caret in the first column.
    const std::pair<int, std::string> rows[] = {{3, "  ^"}, {1, "^"}, {0, "^"}, {-2, "^"}};
    for (const auto& [column, caretLine] : rows) {
        EvaluationFault fault;
        fault.kind = FaultKind::valueFault;
        fault.column = column;
        fault.text = "1/0";
        const auto run = runCaptured([&] { return reportEvaluationFault(fault); });
        EXPECT_EQ(run.output,
                  consoleLines({"INVALID VALUE, OR FLOATING UNDER OR OVERFLOW", "1/0", caretLine}));
    }
    const auto run =
        runCaptured([] { reportFormulaFault("2SIN(1)", 2, "ERROR IN THE EXPRESSION"); });
    EXPECT_EQ(run.output, consoleLines({"ERROR IN THE EXPRESSION", "2SIN(1)", " ^"}));
}

}  // namespace
}  // namespace sixbyte
