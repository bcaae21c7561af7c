// How a program ends beyond the number and formula faults: the body's stop through runBody,
// and the ends that leave the process where they are found (a keyboard break, memory that
// runs out, an unexpected failure), which run here as death tests in a child process whose
// standard output goes to a file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include "console.h"
#include "formula.h"
#include "program.h"
#include "test_support.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace sixbyte {
namespace {

using testSupport::isRuntimeErrorMessage;

// (On Windows the arguments come from the process's own command line, not from argv.)
Stop writesAndEndsWith7(const Arguments&) {
    writeLine("BODY");
    return Stop{7};
}

TEST(RunBody, WritesOutWhatIsPendingAndGivesTheBodysExitCode) {
    const char* const argv[] = {"program", "argument"};
    std::string output;
    int exitCode = 0;
    {
        const ConsoleCapture capture(&output);
        exitCode = runBody(2, argv, writesAndEndsWith7);
    }
    EXPECT_EQ(exitCode, 7);
    EXPECT_EQ(output, "BODY\r\n");
}

TEST(ConsoleCapture, SetsBackTheCaptureBeforeIt) {
    std::string outer;
    std::string inner;
    {
        const ConsoleCapture outerCapture(&outer);
        writeLine("OUTER");
        flushConsole();
        {
            const ConsoleCapture innerCapture(&inner);
            writeText("INNER");
            flushConsole();
        }
        writeText("AFTER");
        flushConsole();
    }
    EXPECT_EQ(outer, "OUTER\r\nAFTER");
    EXPECT_EQ(inner, "INNER");
}

TEST(NestingLevel, StartsAtNothingInEveryEvaluation) {
    // An empty primary deep inside parentheses and a function call ends the evaluation past
    // every level it opened; so do a value fault and the stack-overflow fault. Three lookups
    // still fit in the next evaluation of the same context.
    const std::string texts[] = {"SIN(((2-)))", "(ABS((1^)))", "SIN(COS(1/0))",
                                 "ABS(ABS(ABS(ABS(1))))"};
    EvaluationContext context;
    for (const std::string& text : texts) {
        EXPECT_FALSE(evaluateText(context, text).ok()) << text;
        EXPECT_TRUE(evaluateText(context, "SIN(COS(LN(2)))").ok()) << "after " << text;
    }
}

#ifndef _WIN32
// (On Windows the fault groups of tests/faults run these ends from outside, under wine.)

// Where the child of a death test writes its standard output: a file of the test's own, since
// tests run side by side.
std::string childOutputPath() {
    return ::testing::TempDir() + "sixbyte_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// In the child: standard output goes to the file.
void writeOutputToFile() {
    const int file = ::open(childOutputPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::dup2(file, 1), 1);
    ::close(file);
}

std::string childOutput() {
    std::ifstream file(childOutputPath(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

TEST(KeyboardBreakDeathTest, EndsWithCode255AfterWhatWasPending) {
    // The break is honoured at the next write: what was written before it comes out, what
    // the program writes after it does not.
    EXPECT_EXIT(
        {
            writeOutputToFile();
            writeText("BEFORE");
            noteBreak();
            writeLine("AFTER");
        },
        ::testing::ExitedWithCode(255), "");
    EXPECT_EQ(childOutput(), "BEFORE");

    // A computation that writes nothing looks for it itself.
    EXPECT_EXIT(
        {
            writeOutputToFile();
            writeText("BEFORE");
            noteBreak();
            honourBreak();
            writeText("AFTER");
            flushConsole();
            std::exit(0);
        },
        ::testing::ExitedWithCode(255), "");
    EXPECT_EQ(childOutput(), "BEFORE");
}

TEST(FrameDeathTest, MemoryThatRunsOutEndsWithTheRuntimeError203) {
    // The handler that runProgram installs is what operator new calls when it finds no memory.
    EXPECT_EXIT(
        {
            writeOutputToFile();
            startFrame();
            writeLine("BEFORE");
            std::get_new_handler()();
        },
        ::testing::ExitedWithCode(203), "");
    const std::string output = childOutput();
    ASSERT_TRUE(output.starts_with("BEFORE\r\n")) << output;
    EXPECT_TRUE(isRuntimeErrorMessage(output.substr(8), 203)) << output;
}

TEST(FrameDeathTest, AnUnexpectedFailureEndsWithTheRuntimeError217) {
    EXPECT_EXIT(
        {
            writeOutputToFile();
            startFrame();
            writeLine("BEFORE");
            std::terminate();
        },
        ::testing::ExitedWithCode(217), "");
    const std::string output = childOutput();
    ASSERT_TRUE(output.starts_with("BEFORE\r\n")) << output;
    EXPECT_TRUE(isRuntimeErrorMessage(output.substr(8), 217)) << output;
}
#endif

}  // namespace
}  // namespace sixbyte
