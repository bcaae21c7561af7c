// The shape of a program: a description that the frame runs. The banner comes first; a lone
// "?" shows the instructions, a count outside the program's own the usage screen; otherwise
// the reader runs, and its stop ends the program before the work, or the work gets what it
// read.
#include <gtest/gtest.h>

#include <string>

#include "console.h"
#include "program.h"
#include "test_support.h"

namespace sixbyte {
namespace {

struct Reading {
    std::string first;
    std::size_t count = 0;
};

Stop showFakeInstructions() {
    writeLine("INSTRUCTIONS");
    return Stop{3};
}

OrStop<Reading> readFake(const Arguments& arguments) {
    if (arguments[0] == "bad") {
        writeLine("BAD");
        return Stop{4};
    }
    return Reading{arguments[0], arguments.size()};
}

Stop doFakeWork(const Reading& reading) {
    writeLine("WORK " + reading.first + " " + std::to_string(reading.count));
    return Stop{5};
}

const ProgramDescription<Reading> fake{
    {"FAKE", "Fake", "0.1", "1-Jan-88", BannerForm::dateOnTitleLine, " a [b]", " 1 2", 1, 2},
    showFakeInstructions,
    readFake,
    doFakeWork};

TEST(ProgramShape, TheFrameRunsTheDescriptionInItsOrder) {
    const std::string banner = "\r\nFake - by the sixbyte team, (Ver. 0.1) 1-Jan-88\r\n" +
                               std::string(contactLine()) + "\r\n";
    const std::string usage =
        "\r\nUsage: FAKE a [b]\r\n  e.g. FAKE 1 2\r\n   or: FAKE ? for instructions\r\n";
    const struct {
        Arguments arguments;
        int exitCode;
        std::string afterBanner;
    } rows[] = {
        {{"?"}, 3, "INSTRUCTIONS\r\n"},
        {{}, 0, usage},
        {{"x", "y", "z"}, 0, usage},
        {{"bad", "y"}, 4, "BAD\r\n"},
        {{"x"}, 5, "WORK x 1\r\n"},
        // "?" with another argument is an argument like any other.
        {{"?", "y"}, 5, "WORK ? 2\r\n"},
    };
    for (const auto& row : rows) {
        const testSupport::CapturedRun run =
            testSupport::runCaptured([&] { return programBody<fake>(row.arguments); });
        EXPECT_TRUE(run.stopped);
        EXPECT_EQ(run.exitCode, row.exitCode) << row.afterBanner;
        EXPECT_EQ(run.output, banner + row.afterBanner);
    }
}

}  // namespace
}  // namespace sixbyte
