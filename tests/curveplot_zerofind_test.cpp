// The zerofind commands that curveplot prints: each is run as zerofind's main sequence, and
// zerofind must find a root inside the bracket the command names. Over a generated set of
// formulas whose roots, poles, jumps and domains are known in closed form, every printed
// command must end at a true root, every root line must name one, and every root the grid can
// see must be named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "curveplot.h"
#include "entry.h"
#include "formula.h"
#include "long_double.h"
#include "methods.h"
#include "numtext.h"
#include "program.h"
#include "reference/root_table.h"
#include "test_support.h"
#include "zerofind.h"

using namespace sixbyte;
using testSupport::CapturedRun;
using testSupport::realOf;
using testSupport::runCaptured;

namespace {

struct Command {
    std::string formula;
    std::string low;
    std::string high;
};

// The words after "zerofind " in a line: the formula in single quotes (a quote inside written
// as '\''), then the two bounds.
Command parseCommand(std::string_view words) {
    Command command;
    std::size_t at = 0;
    EXPECT_EQ(words[at], '\'');
    for (++at; at < words.size(); ++at) {
        if (words.substr(at, 4) == "'\\''") {
            command.formula += '\'';
            at += 3;
        } else if (words[at] == '\'') {
            break;
        } else {
            command.formula += words[at];
        }
    }
    const std::string_view bounds = words.substr(at + 2);
    const std::size_t blank = bounds.find(' ');
    command.low = std::string(bounds.substr(0, blank));
    command.high = std::string(bounds.substr(blank + 1));
    return command;
}

std::vector<Command> printedCommands(const std::string& output) {
    std::vector<Command> commands;
    constexpr std::string_view marker = "zerofind '";
    std::size_t at = 0;
    while ((at = output.find(marker, at)) != std::string::npos) {
        const std::size_t end = output.find("\r\n", at);
        const std::size_t words = at + marker.size() - 1;
        commands.push_back(parseCommand(std::string_view(output).substr(words, end - words)));
        at = end;
    }
    return commands;
}

// The root in zerofind's "F( r) = v" line.
long double rootOf(const std::string& output) {
    const std::size_t at = output.find("\r\nF(");
    return at == std::string::npos ? NAN : std::strtold(output.c_str() + at + 4, nullptr);
}

TEST(CurveplotCommands, ZerofindFindsARootInEveryStepNamed) {
    struct Case {
        Arguments arguments;
        std::size_t commands;  // as many roots as the range holds
    };
    const Case cases[] = {
        {{"x^2-7*x+5", "0", "10"}, 2},
        {{"x^2-7*x+5", "0", "10", "1"}, 2},      // the plot's columns name both roots
        {{"x^3-3*x-0.1", "-2.5", "2", "1"}, 3},  // one step: the proof finds all three
        {{"sin(x)", "10", "-10", "7"}, 7},
        {{"(x-1)*(x-2)*(x-3)", "0", "3.5", "6"}, 3},
        {{"x^3-2", "-5", "5", "3", "-1"}, 1},
        {{"1/x-0.5", "-1", "5"}, 1},    // and the pole at 0 is named, without a command
        {{"x*x-1E-16", "-1", "1"}, 2},  // scaled: 1E16*(X*X-1E-16)
        {{"ep(x)-10", "0", "5", "10000"}, 1},
    };
    for (const Case& c : cases) {
        const CapturedRun curve =
            runCaptured([&] { return programBody<curveplot::program>(c.arguments); });
        ASSERT_EQ(curve.exitCode, 0) << c.arguments[0];
        const std::vector<Command> commands = printedCommands(curve.output);
        EXPECT_EQ(commands.size(), c.commands) << curve.output;
        for (const Command& command : commands) {
            const std::string typed = toUpperCase(c.arguments[0]);
            EXPECT_TRUE(command.formula == typed || command.formula.ends_with("*(" + typed + ")"))
                << command.formula;
            const Real6 low = realOf(command.low);
            const Real6 high = realOf(command.high);
            const CapturedRun root = runCaptured([&] {
                return programBody<zerofind::program>({command.formula, command.low, command.high});
            });
            ASSERT_EQ(root.exitCode, 0);
            ASSERT_NE(root.output.find("NUMBER OF ITERATIONS"), std::string::npos) << root.output;
            // The root is printed with 11 digits; it lies in the step up to that rounding.
            const long double r = rootOf(root.output);
            const long double slack =
                1E-10L * std::max(std::fabs(toLongDouble(low)), std::fabs(toLongDouble(high)));
            EXPECT_GE(r, toLongDouble(low) - slack) << root.output;
            EXPECT_LE(r, toLongDouble(high) + slack) << root.output;
        }
    }
}

// Over mpmath's table of roots (tests/reference/root_table.inc), every command curveplot prints
// is run as zerofind runs it, and the root it ends at lies within zerofind's 1E-10 (and the
// 11 digits it prints) of a root of the table. Rows with more than 40 roots are left to the
// proof's own tests: their commands are many and alike.
TEST(CurveplotCommands, EveryPrintedCommandEndsAtAnMpmathRoot) {
    std::size_t checked = 0;
    for (const rootTable::TableRow& row : rootTable::rows()) {
        if (row.roots.size() > 40) {
            continue;
        }
        const CapturedRun curve = runCaptured([&] {
            return programBody<curveplot::program>({row.formula, row.from, row.to});
        });
        for (const Command& command : printedCommands(curve.output)) {
            const CapturedRun root = runCaptured([&] {
                return programBody<zerofind::program>({command.formula, command.low, command.high});
            });
            const long double r = rootOf(root.output);
            const bool atATableRoot =
                std::any_of(row.roots.begin(), row.roots.end(), [&](const auto& point) {
                    const long double t = (point.negative ? -1.0L : 1.0L) *
                                          static_cast<long double>(point.digits) *
                                          std::pow(10.0L, point.power);
                    return std::fabs(r - t) <= 1.1E-10L + 1E-10L * std::fabs(t);
                });
            EXPECT_TRUE(atATableRoot) << row.formula << ": zerofind " << command.formula << " "
                                      << command.low << " " << command.high << " ended at " << r;
            ++checked;
        }
    }
    EXPECT_GT(checked, 100u);
}

// The search that zerofind and curveplot share neither prints nor stops: a failed evaluation
// and an overflow of its own sum come back as its outcome, and zerofind alone reports them.
TEST(CurveplotCommands, TheSharedSearchGivesItsFaultsBack) {
    EvaluationContext context;
    // f(-1) has no value: the first evaluation fails, with the report zerofind would print.
    RootSearch search = bisectRoot(context, "LN(X)", realOf("-1"), realOf("1"));
    EXPECT_EQ(search.status, RootStatus::fault);
    EXPECT_EQ(search.fault.evaluation.kind, FaultKind::valueFault);
    EXPECT_EQ(search.fault.evaluation.text, "LN(-1.0000000000E+00)");
    EXPECT_FALSE(search.fault.step.failed());
    // f changes sign between 1E38 and 1.7E38, whose sum leaves the range.
    search = bisectRoot(context, "X-1.5E38", realOf("1E38"), realOf("1.7E38"));
    EXPECT_EQ(search.status, RootStatus::fault);
    EXPECT_EQ(search.fault.evaluation.kind, FaultKind::none);
    EXPECT_EQ(search.fault.step.status, Real6Status::overflow);
    EXPECT_EQ(search.fault.step.site, FaultSite::realAdd);
    const CapturedRun root = runCaptured([] {
        return programBody<zerofind::program>({"x-1.5E38", "1E38", "1.7E38"});
    });
    EXPECT_EQ(root.exitCode, faultOverflow);
    EXPECT_NE(root.output.find("Runtime error 205 at 0001:0001."), std::string::npos);
    // x*x-2 from 0 to 2: found by the width test of iteration 36, the first whose interval,
    // 2 / 2^35 wide, is narrower than 1E-10.
    search = bisectRoot(context, "X*X-2", realOf("0"), realOf("2"));
    EXPECT_EQ(search.status, RootStatus::found);
    EXPECT_EQ(search.iterations, 36);
    EXPECT_NEAR(static_cast<double>(toLongDouble(search.root)), std::sqrt(2.0), 1E-10);
}

// A generated formula with what it holds in closed form.
struct Generated {
    std::string formula;
    std::string from;
    std::string to;
    std::vector<long double> roots;  // every root in the range (or a superset beyond it)
};

std::string numberText(long double v) {
    std::ostringstream text;
    text.precision(10);
    text << v;
    return text.str();
}
// "-c" as a term after x: "-3.5" or "+3.5" for c = -3.5, so that no two signs meet.
// The parts written one after the other.
template <class... Parts>
std::string text(const Parts&... parts) {
    std::string joined;
    ((joined += parts), ...);
    return joined;
}

std::string minus(long double c) {
    std::string term(1, c < 0 ? '+' : '-');
    term += numberText(std::fabs(c));
    return term;
}

// Formulas with poles off the middle of steps, jumps, exact zeros, runs without a value,
// roots beyond |x| = 64, and very wide and very narrow ranges; the parameters are rounded to
// the digits written, so the closed forms hold for the texts.
std::vector<Generated> generatedSet() {
    std::mt19937 random(16);
    auto uniform = [&](long double low, long double high) {
        const long double u = std::uniform_real_distribution<double>(0, 1)(random);
        return std::stold(numberText(low + (high - low) * u));
    };
    std::vector<Generated> set;
    for (int i = 0; i < 8; ++i) {
        const long double r = uniform(-5, 5);
        const long double c = uniform(-5, 5);
        set.push_back({text("(x", minus(r), ")/(x", minus(c), ")"), "-6", "6", {r}});
        set.push_back({text("1/(x", minus(c), ")"),
                       numberText(c - uniform(0.1L, 3)),
                       numberText(c + uniform(0.1L, 3)),
                       {}});
    }
    for (int i = 0; i < 4; ++i) {
        const long double d = uniform(0.05L, 0.95L);
        set.push_back({text("frac(x)", minus(d)), "0", numberText(uniform(1, 6)), {}});
        for (int n = 0; n < 6; ++n) {
            set.back().roots.push_back(n + d);
        }
        set.push_back({text("int(x*", numberText(uniform(1, 4)), ")-0.5"), "0.1", "3", {}});
    }
    for (int i = 0; i < 6; ++i) {
        const long double q = std::round(uniform(1, 30));
        set.push_back({text("x*x", minus(q)), "-7", "7", {-std::sqrt(q), std::sqrt(q)}});
        const long double c = uniform(-3, 3);
        const long double d = uniform(0.1L, 1.5L);
        set.push_back({text("sqrt(x", minus(c), ")", minus(d)), "-4", "6", {c + d * d}});
        const long double e = uniform(0.1L, 0.9L);
        const long double edge = std::sqrt(1 - e * e);
        set.push_back({text("sqrt(1-x*x)", minus(e)), "-3", "2", {-edge, edge}});
    }
    for (int i = 0; i < 6; ++i) {
        const long double r = uniform(64, 2000);
        set.push_back({text("x", minus(r)),
                       numberText(r - uniform(0.5L, 50)),
                       numberText(r + uniform(0.5L, 50)),
                       {r}});
        const long double small = uniform(-1, 1);
        set.push_back({text("x", minus(small)), "-1E30", "1E30", {small}});
        const long double near = std::stold(numberText(1 + small * 1E-7L));
        set.push_back({text("x", minus(near)), "0.9999998", "1.0000002", {near}});
    }
    for (int i = 0; i < 6; ++i) {
        // Two roots closer than the plot's columns (1/6 apart) but 4 or more grid steps apart.
        const long double a = uniform(-4, 4);
        const long double b = std::stold(numberText(a + uniform(0.01L, 0.1L)));
        set.push_back({text("(x", minus(a), ")*(x", minus(b), ")"), "-5", "5", {a, b}});
    }
    set.push_back({"sin(x)/cos(x)", "0", "20", {}});
    for (int k = 0; k <= 6; ++k) {
        set.back().roots.push_back(k * std::numbers::pi_v<long double>);
    }
    set.push_back({"sin(x)", "0", "100", {}});
    for (int k = 0; k <= 31; ++k) {
        set.back().roots.push_back(k * std::numbers::pi_v<long double>);
    }
    return set;
}

// The number after `key` in a line.
long double numberAfter(const std::string& line, std::string_view key) {
    const std::size_t at = line.find(key);
    return at == std::string::npos ? NAN : std::strtold(line.c_str() + at + key.size(), nullptr);
}

TEST(CurveplotCommands, EveryCommandOfAGeneratedSetEndsAtATrueRoot) {
    // The table's steps change what a command's bounds are, not what is found.
    const char* const steps[] = {"1", "10", "37"};
    std::size_t run = 0;
    for (const Generated& g : generatedSet()) {
        const char* const tableSteps = steps[run++ % std::size(steps)];
        const CapturedRun curve = runCaptured([&] {
            return programBody<curveplot::program>({g.formula, g.from, g.to, tableSteps, "-1"});
        });
        ASSERT_EQ(curve.exitCode, 0) << g.formula;
        const long double from = std::stold(g.from);
        const long double to = std::stold(g.to);
        const long double gridStep = (to - from) / curveplot::gridSteps;
        // Within the printed digits (11) and zerofind's 1E-10 of a known root.
        auto nearRoot = [&](long double x, long double slack) {
            return std::any_of(g.roots.begin(), g.roots.end(), [&](long double r) {
                return std::fabs(x - r) <= slack + 2E-10L + 1E-10L * std::fabs(r);
            });
        };
        // Each command ends at a known root inside its step.
        for (const Command& command : printedCommands(curve.output)) {
            const CapturedRun root = runCaptured([&] {
                return programBody<zerofind::program>({command.formula, command.low, command.high});
            });
            ASSERT_EQ(root.exitCode, 0) << g.formula;
            EXPECT_NE(root.output.find("NUMBER OF ITERATIONS"), std::string::npos)
                << g.formula << " " << command.low << " " << command.high << root.output;
            EXPECT_EQ(root.output.find("NO ROOT FOUND"), std::string::npos) << g.formula;
            const long double r = rootOf(root.output);
            const long double low = std::stold(command.low);
            const long double high = std::stold(command.high);
            const long double digits = 1E-10L * std::max(std::fabs(low), std::fabs(high));
            EXPECT_TRUE(low - digits <= r && r <= high + digits)
                << g.formula << " " << command.low << " " << command.high << " " << r;
            EXPECT_TRUE(nearRoot(r, digits)) << g.formula << " ends at " << r;
        }
        // Each root line names a known root; each known root the grid sees is named.
        std::vector<std::pair<long double, long double>> named;  // steps and points named
        std::istringstream lines(curve.output);
        for (std::string line; std::getline(lines, line);) {
            long double low = NAN;
            long double high = NAN;
            if (line.rfind("EXACTLY ONE ROOT BETWEEN X = ", 0) == 0) {
                low = numberAfter(line, "X = ");
                high = numberAfter(line, " AND ");
            } else if (line.rfind("ROOT EXACTLY AT X = ", 0) == 0) {
                low = high = numberAfter(line, "X = ");
            } else {
                continue;
            }
            // The texts have 11 digits.
            low -= 1E-10L * std::fabs(low) + 1E-30L;
            high += 1E-10L * std::fabs(high) + 1E-30L;
            const bool holds = std::any_of(g.roots.begin(), g.roots.end(),
                                           [&](long double r) { return low <= r && r <= high; });
            EXPECT_TRUE(holds) << g.formula << ": " << line;
            named.emplace_back(low, high);
        }
        std::vector<long double> seen;
        for (const long double r : g.roots) {
            if (r > from + 2 * gridStep && r < to - 2 * gridStep) {
                seen.push_back(r);
            }
        }
        for (const long double r : seen) {
            const bool found = std::any_of(named.begin(), named.end(), [&](const auto& step) {
                return step.first <= r && r <= step.second;
            });
            EXPECT_TRUE(found) << g.formula << " over " << g.from << ".." << g.to << ": root "
                               << static_cast<double>(r) << " not named\n"
                               << curve.output;
        }
    }
}

}  // namespace
