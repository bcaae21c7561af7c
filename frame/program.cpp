/*
 * Runs a program as a process and provides the start that every program shares. runProgram
 * installs the platform's break handling, the frame's out-of-memory and terminate handlers and the
 * console, in that order, and then calls runBody. runBody splits the argument text, runs the body,
 * and flushes the console before giving the exit code. startProgram writes the banner, then either
 * ends in the instruction or usage stop or lets the work go on.
 */
#include "program.h"

#include <exception>
#include <new>

#include "console.h"
#include "platform.h"
#include "stop.h"

namespace sixbyte {
namespace {

// The maker's notice, written directly after the title; it brings its own separator.
constexpr std::string_view makerNotice = " - by the sixbyte team";

// The cast keeps bytes above 127 (code page 437 characters) from turning negative, so they count
// as text rather than as separators.
bool isSeparator(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

std::string joinArguments(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            line += ' ';
        }
        line += argv[i];
    }
    return line;
}

Arguments splitArguments(std::string_view line) {
    Arguments arguments;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isSeparator(line[at])) {
            ++at;
        }
        const std::size_t start = at;
        while (at < line.size() && !isSeparator(line[at])) {
            ++at;
        }
        // A run of trailing separators leaves start equal to at, so no empty argument is added; "
        // a  b " gives "a" and "b".
        if (at > start) {
            arguments.emplace_back(line.substr(start, at - start));
        }
    }
    return arguments;
}

void writeBanner(const ProgramTexts& program) {
    endLine();
    writeText(program.title);
    writeText(makerNotice);
    writeText(", (Ver. ");
    writeText(program.version);
    writeText(") ");
    // With the date on the title line, the contact line follows alone; otherwise the title line
    // ends and the contact line carries the date.
    if (program.bannerForm == BannerForm::dateOnTitleLine) {
        writeLine(program.date);
        writeLine(contactLine());
    } else {
        endLine();
        writeText(contactLine());
        writeText(" ");
        writeLine(program.date);
    }
}

void writeUsage(const ProgramTexts& program) {
    writeText("Usage: ");
    writeText(program.name);
    writeLine(program.synopsis);
    writeText("  e.g. ");
    writeText(program.name);
    writeLine(program.example);
}

Stop showUsage(const ProgramTexts& program) {
    endLine();
    writeUsage(program);
    writeText("   or: ");
    writeText(program.name);
    writeLine(" ? for instructions");
    return stopProgram();
}

void echoWithCaret(std::string_view text, int column) {
    writeUserLine(text);
    // Column 1 or less puts the caret at the start; column 4 puts it after the width of the first
    // 3 characters.
    const std::size_t before = column > 1 ? static_cast<std::size_t>(column - 1) : 0;
    writeText(std::string(userTextColumns(text, before), ' '));
    writeLine("^");
}

Stop parameterError(const ProgramTexts& program) {
    writeLine("ERROR IN PARAMETER");
    writeUsage(program);
    return stopProgram();
}

OrStop<void> startProgram(const ProgramTexts& program, const Arguments& arguments,
                          Stop (*showInstructions)()) {
    writeBanner(program);
    // The lone "?" is tested before the counts, so it shows the instructions even when one
    // argument is outside the program's own counts.
    if (arguments.size() == 1 && arguments[0] == "?") {
        return showInstructions();
    }
    if (arguments.size() < program.fewestArguments || arguments.size() > program.mostArguments) {
        return showUsage(program);
    }
    return goOn();
}

void startFrame() {
    // The console keeps room for the message, so writing it needs no memory.
    std::set_new_handler([] { runtimeErrorExit(faultOutOfMemory, outOfMemorySite); });
    std::set_terminate([] { runtimeErrorExit(faultUnexpected, unexpectedFailureSite); });
}

int runProgram(int argc, const char* const* argv, ProgramBody body) {
    platform::startProcess(noteBreak);
    startFrame();
    startConsole();
    return runBody(argc, argv, body);
}

int runBody(int argc, const char* const* argv, ProgramBody body) {
    const Stop stop = body(splitArguments(platform::argumentText(argc, argv)));
    // Pending output goes out before the exit code returns to main.
    flushConsole();
    return stop.exitCode;
}

}  // namespace sixbyte
