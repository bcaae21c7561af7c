// The shape of every program and what the programs share at their start and end: the
// argument list, the banner, the usage lines and screens, the caret line and the stop after a
// faulty parameter.
//
// A program is a description (ProgramDescription) that the frame runs: its fixed texts, its
// instruction screen, its argument reader and its work. Its folder <name>/ declares it as
// `const ProgramDescription<...> program` in <name>.h; the build gives it a main that runs it
// (cmake/programs.cmake).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "stop.h"

namespace sixbyte {

using Arguments = std::vector<std::string>;

// The arguments' text of the command line split at every run of characters with codes 0 to
// 32; there is no quoting.
Arguments splitArguments(std::string_view line);

// The process arguments (after the program's name) joined with single blanks: the command
// line as typed, where the shell has split it already.
std::string joinArguments(int argc, const char* const* argv);

enum class BannerForm { dateOnTitleLine, dateOnContactLine };

// The fixed texts of one program.
struct ProgramTexts {
    std::string_view name;  // as in the usage lines
    std::string_view title;
    std::string_view version;
    std::string_view date;
    BannerForm bannerForm;
    std::string_view synopsis;    // written after the name on the first usage line
    std::string_view example;     // written after the name on the second usage line
    std::size_t fewestArguments;  // the argument counts that start the program's work
    std::size_t mostArguments;
};

// The maker's postal address; the same in every program.
std::string_view contactLine();

void writeBanner(const ProgramTexts& program);
void writeUsage(const ProgramTexts& program);
// A blank line, the usage lines and the "   or: " line; then the stop with exit code 0.
Stop showUsage(const ProgramTexts& program);

// The text (as the user typed it), then a line with "^" under its character number `column`
// (column 1 or less: first column): column - 1 blanks, or on a UTF-8 terminal as many as the
// terminal shows before that character.
void echoWithCaret(std::string_view text, int column);
// "ERROR IN PARAMETER", the usage lines, stop with exit code 0.
Stop parameterError(const ProgramTexts& program);

// The start that every program shares: the banner, then the argument count chooses.
// A lone "?" shows the instructions and any count outside the program's own shows the usage
// screen, and their stop is given; on the program's own counts the work goes on.
OrStop<void> startProgram(const ProgramTexts& program, const Arguments& arguments,
                          Stop (*showInstructions)());

// A program as the frame runs it. The reader gets the arguments on one of the program's own
// counts; it gives what the work needs, or the stop after the report of the first faulty
// argument (parameterError). The work ends in the stop it gives.
template <class Reading>
struct ProgramDescription {
    ProgramTexts texts;
    Stop (*showInstructions)();
    OrStop<Reading> (*readArguments)(const Arguments&);
    Stop (*work)(const Reading&);
};

// The program's run after the process start: startProgram, the reader, the work.
template <class Reading>
Stop runDescription(const ProgramDescription<Reading>& program, const Arguments& arguments) {
    if (const OrStop<void> start = startProgram(program.texts, arguments, program.showInstructions);
        start.stopped()) {
        return start.stop();
    }
    const OrStop<Reading> reading = program.readArguments(arguments);
    if (reading.stopped()) {
        return reading.stop();
    }
    return program.work(*reading);
}

// A program's body: its work on the arguments, which ends in the stop it returns.
using ProgramBody = Stop (*)(const Arguments&);

// The body of a described program.
template <const auto& program>
Stop programBody(const Arguments& arguments) {
    return runDescription(program, arguments);
}

// Runs a program's body as a process: installs the platform's handling of the break, the
// closed pipe and the file-size limit (platform::startProcess) and the frame's handling of
// memory that runs out and of an unexpected failure (startFrame), chooses how the console
// writes (startConsole), then runBody.
int runProgram(int argc, const char* const* argv, ProgramBody body);

// Memory that runs out (std::set_new_handler) ends the process with the runtime-error
// message 203 after the output written so far, and an unexpected failure of the runtime
// (std::set_terminate) with 217.
void startFrame();

// Splits the command line's arguments (platform::argumentText), runs the body, writes out
// what is pending and gives the exit code of the body's stop.
int runBody(int argc, const char* const* argv, ProgramBody body);

}  // namespace sixbyte
