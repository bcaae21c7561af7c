// How a program ends when something goes wrong beyond the number and formula faults: any
// exception that reaches the frame, a keyboard break, and the state that the guards give
// back on the way out (the console capture, the formula engine's nesting level).
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "console.h"
#include "formula.h"
#include "program.h"
#include "test_support.h"

namespace sixbyte {
namespace {

using testSupport::isRuntimeErrorMessage;
using testSupport::runCaptured;

// The body of a program that writes a line and then fails in some way.
void throwsOutOfMemory(const Arguments&) {
    writeLine("BEFORE");
    throw std::bad_alloc();
}
void throwsLogicError(const Arguments&) {
    writeLine("BEFORE");
    throw std::logic_error("unexpected");
}
void throwsSomethingElse(const Arguments&) {
    writeLine("BEFORE");
    throw 7;
}

TEST(RunBody, AnyExceptionBecomesARuntimeErrorStopAfterTheOutput) {
    const std::pair<void (*)(const Arguments&), int> rows[] = {
        {throwsOutOfMemory, 203},
        {throwsLogicError, 217},
        {throwsSomethingElse, 217},
    };
    const char* const argv[] = {"program", "argument"};
    for (const auto& [body, code] : rows) {
        std::string output;
        int exitCode = 0;
        {
            const ConsoleCapture capture(&output);
            exitCode = runBody(2, argv, body);
        }
        EXPECT_EQ(exitCode, code);
        ASSERT_TRUE(output.starts_with("BEFORE\r\n")) << output;
        EXPECT_TRUE(isRuntimeErrorMessage(std::string_view(output).substr(8), code)) << output;
    }
}

TEST(KeyboardBreak, EndsWithCode255AfterWhatWasPending) {
    // The break is honoured at the next write: what was written before it comes out, what
    // the program writes after it does not.
    const auto atWrite = runCaptured([] {
        writeText("BEFORE");
        noteBreak();
        writeLine("AFTER");
    });
    EXPECT_TRUE(atWrite.stopped);
    EXPECT_EQ(atWrite.exitCode, 255);
    EXPECT_EQ(atWrite.output, "BEFORE");

    // A computation that writes nothing looks for it itself.
    const auto inComputation = runCaptured([] {
        writeText("BEFORE");
        noteBreak();
        honourBreak();
        ADD_FAILURE() << "the break did not end the computation";
    });
    EXPECT_EQ(inComputation.exitCode, 255);
    EXPECT_EQ(inComputation.output, "BEFORE");

    // Honoured once: the next run is not ended by it.
    const auto next = runCaptured([] { writeLine("NEXT"); });
    EXPECT_FALSE(next.stopped);
    EXPECT_EQ(next.output, "NEXT\r\n");
}

TEST(ConsoleCapture, SetsBackTheCaptureBeforeItWhenTheGuardedCodeThrows) {
    std::string outer;
    std::string inner;
    {
        const ConsoleCapture outerCapture(&outer);
        writeLine("OUTER");
        flushConsole();
        try {
            const ConsoleCapture innerCapture(&inner);
            writeText("INNER");
            flushConsole();
            throw std::runtime_error("past the capture");
        } catch (const std::runtime_error&) {
        }
        writeText("AFTER");
        flushConsole();
    }
    EXPECT_EQ(outer, "OUTER\r\nAFTER");
    EXPECT_EQ(inner, "INNER");
}

TEST(NestingLevel, IsGivenBackWhenTheEvaluationUnwinds) {
    // An empty primary deep inside parentheses and a function call ends the evaluation past
    // every level it opened; so do a value fault and the stack-overflow fault. The context's
    // level is 0 again, and three lookups still fit in the next evaluation.
    const std::string texts[] = {"SIN(((2-)))", "(ABS((1^)))", "SIN(COS(1/0))",
                                 "ABS(ABS(ABS(ABS(1))))"};
    EvaluationContext context;
    for (const std::string& text : texts) {
        EXPECT_FALSE(evaluateText(context, text).ok()) << text;
        EXPECT_EQ(context.nestingLevel, 0) << text;
        EXPECT_TRUE(evaluateText(context, "SIN(COS(LN(2)))").ok()) << "after " << text;
    }
}

}  // namespace
}  // namespace sixbyte
