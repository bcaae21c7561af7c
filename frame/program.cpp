#include "program.h"

#include <new>

#include "console.h"
#include "platform.h"
#include "stop.h"

namespace sixbyte {
namespace {

// The maker's notice, written directly after the title; it brings its own separator.
constexpr std::string_view makerNotice = " - by the sixbyte team";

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

void showUsage(const ProgramTexts& program) {
    endLine();
    writeUsage(program);
    writeText("   or: ");
    writeText(program.name);
    writeLine(" ? for instructions");
    stopProgram();
}

void echoWithCaret(std::string_view text, int column) {
    writeUserLine(text);
    const std::size_t before = column > 1 ? static_cast<std::size_t>(column - 1) : 0;
    writeText(std::string(userTextColumns(text, before), ' '));
    writeLine("^");
}

void parameterError(const ProgramTexts& program) {
    writeLine("ERROR IN PARAMETER");
    writeUsage(program);
    stopProgram();
}

void startProgram(const ProgramTexts& program, const Arguments& arguments,
                  void (*showInstructions)()) {
    writeBanner(program);
    if (arguments.size() == 1 && arguments[0] == "?") {
        showInstructions();
    }
    if (arguments.size() < program.fewestArguments || arguments.size() > program.mostArguments) {
        showUsage(program);
    }
}

int runProgram(int argc, const char* const* argv, void (*body)(const Arguments&)) {
    platform::startProcess(noteBreak);
    startConsole();
    return runBody(argc, argv, body);
}

int runBody(int argc, const char* const* argv, void (*body)(const Arguments&)) {
    try {
        try {
            body(splitArguments(platform::argumentText(argc, argv)));
            stopProgram();
        } catch (const ProgramStop&) {
            throw;
        } catch (const std::bad_alloc&) {
            runtimeErrorStop(faultOutOfMemory, FaultSite::programOutOfMemory);
        } catch (...) {
            runtimeErrorStop(faultUnexpected, FaultSite::programUnexpected);
        }
    } catch (const ProgramStop& stop) {
        return stop.exitCode;
    }
}

}  // namespace sixbyte
