// One program's main sequence on an arbitrary command line, in-process.
//
// Input: the command line; its NUL bytes separate the process arguments (argv), which are
// then split as every program splits them (splitArguments: at every run of characters with
// codes 0 to 32). The program's run() is called with the console captured and its stop
// taken, twice, with the RND generator reset before each run.
//
// Checked: the output starts with the program's banner; the stop's exit code is one the
// program can give in-process (0, or the runtime-error codes its work can raise); a nonzero
// code comes with its runtime-error line as the last output and nowhere else; every line
// ends with CR LF; a wrong argument count gives the usage screen and a faulty argument ends
// with "ERROR IN PARAMETER" and the usage lines; both runs give the same bytes and code, so
// no state leaks from one run into the next.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "program.h"

namespace sixbyte::fuzz {

struct ProgramUnderTest {
    ProgramBody run;
    std::string_view banner;      // the banner's three lines, CR LF included
    std::string_view usageLines;  // the two usage lines, CR LF included
    std::string_view name;
    std::size_t fewestArguments;  // the argument counts that start the work
    std::size_t mostArguments;
    std::initializer_list<int> exitCodes;
};

inline constexpr std::string_view contactText = "sixbyte, 12 Example Road, 00100 Exampletown";

// Each run holds its own evaluation context, so runs start from the same RND seed.
inline CapturedRun runProgramOnce(const ProgramUnderTest& program, const Arguments& arguments) {
    return runCaptured([&] { return program.run(arguments); });
}

// Every CR is followed by LF and every LF follows a CR, and the output ends with CR LF.
inline bool linesEndWithCrLf(std::string_view output) {
    if (!output.ends_with("\r\n")) {
        return false;
    }
    for (std::size_t i = 0; i < output.size(); ++i) {
        if (output[i] == '\r' && (i + 1 == output.size() || output[i + 1] != '\n')) {
            return false;
        }
        if (output[i] == '\n' && (i == 0 || output[i - 1] != '\r')) {
            return false;
        }
    }
    return true;
}

// Whether some whole line of the output is a runtime-error message of any code.
inline bool holdsRuntimeErrorLine(std::string_view output) {
    constexpr std::string_view head = "Runtime error ";
    for (std::size_t at = output.find(head); at != std::string_view::npos;
         at = output.find(head, at + 1)) {
        const bool lineStart = at == 0 || output[at - 1] == '\n';
        const std::string_view line = output.substr(at, runtimeErrorLineLength);
        const std::string_view digits = line.substr(head.size(), 3);
        if (!lineStart || digits.size() != 3 ||
            digits.find_first_not_of("0123456789") != std::string_view::npos) {
            continue;
        }
        const int code = (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
        if (isRuntimeErrorMessage(line, code)) {
            return true;
        }
    }
    return false;
}

inline int fuzzProgram(const ProgramUnderTest& program, const std::uint8_t* data,
                       std::size_t size) {
    // argv: the program's name, then the NUL-separated pieces of the input.
    std::vector<std::string> pieces{std::string(program.name)};
    pieces.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            pieces.emplace_back();
        } else {
            pieces.back().push_back(static_cast<char>(data[i]));
        }
    }
    std::vector<const char*> argv;
    for (const std::string& piece : pieces) {
        argv.push_back(piece.c_str());
    }
    const Arguments arguments =
        splitArguments(joinArguments(static_cast<int>(argv.size()), argv.data()));
    for (const std::string& argument : arguments) {
        require(!argument.empty() &&
                    argument.find_first_of(std::string_view(" \t\r\n\0", 5)) == std::string::npos,
                "an argument is not empty and holds no separator", argument);
    }

    const CapturedRun first = runProgramOnce(program, arguments);
    const std::string_view output = first.output;
    require(first.stopped, "every end of the program is a stop");
    require(output.starts_with(program.banner), "the output starts with the banner", output);
    require(isOneOf(first.exitCode, program.exitCodes),
            "an exit code the program can give in-process", output);
    require(linesEndWithCrLf(output), "every line ends with CR LF", output);
    if (first.exitCode == 0) {
        require(!holdsRuntimeErrorLine(output), "no runtime-error line after an orderly end",
                output);
    } else {
        const std::string_view last =
            output.substr(output.size() - std::min(output.size(), runtimeErrorLineLength));
        require(isRuntimeErrorMessage(last, first.exitCode),
                "the runtime-error line of the code ends the output", output);
        require(!holdsRuntimeErrorLine(output.substr(0, output.size() - last.size())),
                "one runtime-error line only", output);
    }

    const std::size_t count = arguments.size();
    const bool instructions = count == 1 && arguments[0] == "?";
    const bool work = count >= program.fewestArguments && count <= program.mostArguments;
    if (!instructions && !work) {
        const std::string usageScreen =
            std::string(program.banner) + "\r\n" + std::string(program.usageLines) +
            "   or: " + std::string(program.name) + " ? for instructions\r\n";
        require(first.exitCode == 0 && output == usageScreen,
                "a wrong argument count gives the usage screen", output);
    }
    if (instructions) {
        require(first.exitCode == 0, "the instructions end with exit code 0", output);
    }
    const std::string parameterTail = "ERROR IN PARAMETER\r\n" + std::string(program.usageLines);
    if (output.find("ERROR IN PARAMETER\r\n") != std::string_view::npos) {
        require(first.exitCode == 0 && output.ends_with(parameterTail),
                "ERROR IN PARAMETER is followed by the usage lines and ends the output", output);
    }

    const CapturedRun second = runProgramOnce(program, arguments);
    require(second.output == first.output && second.exitCode == first.exitCode,
            "a second run gives the same bytes and exit code", second.output);
    return 0;
}

}  // namespace sixbyte::fuzz
