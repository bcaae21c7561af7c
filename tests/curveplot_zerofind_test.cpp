// The zerofind commands that curveplot prints: each is run as zerofind's main sequence, and
// zerofind must find a root inside the step the command names. The bounds must read back as
// exactly the points of curveplot's table or plot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "curve.h"
#include "curveplot.h"
#include "formula.h"
#include "long_double.h"
#include "numtext.h"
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
    constexpr std::string_view marker = ": zerofind ";
    std::size_t at = 0;
    while ((at = output.find(marker, at)) != std::string::npos) {
        const std::size_t end = output.find("\r\n", at);
        commands.push_back(parseCommand(
            std::string_view(output).substr(at + marker.size(), end - at - marker.size())));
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
        {{"x^2-7*x+5", "0", "10", "1"}, 2},  // the plot's columns name both roots
        {{"sin(x)", "10", "-10", "7"}, 7},
        {{"(x-1)*(x-2)*(x-3)", "0", "3.5", "6"}, 3},
        {{"x^3-2", "-5", "5", "3", "-1"}, 1},
        {{"1/x-0.5", "-1", "5"}, 1},  // and the pole at 0 is named, without a command
        {{"ep(x)-10", "0", "5", "10000"}, 1},
    };
    for (const Case& c : cases) {
        const CapturedRun curve = runCaptured([&] { return curveplot::run(c.arguments); });
        ASSERT_EQ(curve.exitCode, 0) << c.arguments[0];
        const std::vector<Command> commands = printedCommands(curve.output);
        EXPECT_EQ(commands.size(), c.commands) << curve.output;

        // The points the bounds must be: those of the table and of the plot.
        const Real6 from = realOf(c.arguments[1]);
        const Real6 to = realOf(c.arguments[2]);
        const std::int32_t steps = c.arguments.size() > 3 ? std::stoi(c.arguments[3]) : 10;
        std::vector<Real6> points = *curveplot::stepPoints(from, to, steps);
        const std::vector<Real6> columns = *curveplot::stepPoints(
            std::min(from, to, [](Real6 a, Real6 b) { return a < b; }),
            std::max(from, to, [](Real6 a, Real6 b) { return a < b; }), curveplot::plotSteps);
        points.insert(points.end(), columns.begin(), columns.end());
        auto isPoint = [&](Real6 x) {
            return std::any_of(points.begin(), points.end(), [&](Real6 p) { return p == x; });
        };

        for (const Command& command : commands) {
            EXPECT_EQ(command.formula, toUpperCase(c.arguments[0]));
            const Real6 low = realOf(command.low);
            const Real6 high = realOf(command.high);
            EXPECT_TRUE(isPoint(low) && isPoint(high)) << command.low << " " << command.high;
            const CapturedRun root = runCaptured([&] {
                return zerofind::run({command.formula, command.low, command.high});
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

}  // namespace
