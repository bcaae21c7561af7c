// Golden-output runner: runs one built program on one case and compares its standard output
// byte for byte and its exit code with the case.
//
//     golden_runner [--update] [--wine WINE [--break-launcher LAUNCHER]] PROGRAM CASE-FILE
//
// With --update the case file is rewritten instead: the header stays, the "code:" line gets
// the exit code of the run and the bytes after "--- stdout" become its standard output
// (tests/golden/regenerate.sh runs this over many cases).
//
// With --wine, PROGRAM is a Windows program run by the emulator WINE. Its command line is
// then the case's arguments joined with single blanks, as a Windows user types it: the
// runner hands WINE the words between blanks and tabs (so that WINE quotes none of them)
// with their code page 437 bytes above 127 as UTF-8, which WINE turns into the UTF-16
// command line. A keyboard break (SIGINT) reaches the program as the console's Ctrl+C.
// LAUNCHER (tests/windows/ctrl_break.cpp) serves the cases with a Ctrl+Break.
//
// A case file is a header of "key: value" lines, then a line "--- stdout", then the exact
// bytes expected on standard output (CR LF line ends and code page 437 bytes as they are)
// up to the end of the file. Header keys:
//
//     # text              a comment
//     args: 5 5 400       argument elements separated by blanks (appended in order)
//     arg: x + 1          one argument element, exactly the rest of the line (may be empty)
//     stdin: ?\n          bytes given on standard input; without it the input is at its end
//     input-stays-open: yes  standard input is a pipe that stays open after those bytes, so
//                            a program that reads further waits (and fails by the time limit)
//     output-to: /dev/full   standard output goes to this file instead; nothing is compared
//     interrupt-after: TEXT  keep standard input open and send SIGINT (a keyboard break)
//                            once TEXT has appeared on standard output
//     break-after: TEXT      Windows only: the same with Ctrl+Break instead of Ctrl+C
//     code: 0             the expected exit code
//
// Values of args, arg, stdin and interrupt-after take the escapes \\ \t \n \r and \xHH.
// Standard error must stay empty. On a failure the runner prints the expected and actual
// output as a line diff with CR, control bytes and bytes above 127 escaped.
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../child_signals.h"
#include "codepage437.h"

namespace {

constexpr const char* usage =
    "usage: golden_runner [--update] [--wine WINE [--break-launcher LAUNCHER]] PROGRAM CASE-FILE";
constexpr std::string_view outputMarker = "--- stdout\n";
constexpr int runTimeoutMilliseconds = 20000;

struct GoldenCase {
    std::vector<std::string> arguments;
    std::string input;
    std::string outputTo;        // empty: standard output is captured
    std::string interruptAfter;  // empty: no keyboard break
    bool ctrlBreak = false;      // the break is Ctrl+Break (Windows only)
    bool inputStaysOpen = false;
    std::optional<int> exitCode;
    std::string expectedOutput;
};

struct RunResult {
    std::string output;
    std::string errors;
    int status = 0;
    bool timedOut = false;
};

// Writes the message, given in parts, and ends the runner with exit code 2.
template <class... Parts>
[[noreturn]] void fail(const Parts&... parts) {
    std::cerr << "golden_runner: ";
    (std::cerr << ... << parts) << "\n";
    std::exit(2);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string unescape(std::string_view text) {
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\') {
            bytes += text[at];
            continue;
        }
        if (++at == text.size())
            fail("a lone backslash ends a value");
        switch (text[at]) {
        case '\\':
            bytes += '\\';
            break;
        case 't':
            bytes += '\t';
            break;
        case 'n':
            bytes += '\n';
            break;
        case 'r':
            bytes += '\r';
            break;
        case 'x': {
            const int high = at + 1 < text.size() ? hexValue(text[at + 1]) : -1;
            const int low = at + 2 < text.size() ? hexValue(text[at + 2]) : -1;
            if (high < 0 || low < 0)
                fail("\\x needs two hexadecimal digits");
            bytes += static_cast<char>(high * 16 + low);
            at += 2;
            break;
        }
        default:
            fail("unknown escape \\", text[at]);
        }
    }
    return bytes;
}

GoldenCase readCase(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        fail("cannot read ", path);
    const std::string content{std::istreambuf_iterator<char>(file),
                              std::istreambuf_iterator<char>()};

    const std::size_t marker = content.find(outputMarker);
    if (marker == std::string::npos || (marker != 0 && content[marker - 1] != '\n')) {
        fail(path, ": no line \"--- stdout\"");
    }
    GoldenCase golden;
    golden.expectedOutput = content.substr(marker + outputMarker.size());

    std::istringstream header(content.substr(0, marker));
    std::string line;
    while (std::getline(header, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            fail(path, ": not a \"key: value\" line: ", line);
        const std::string key = line.substr(0, colon);
        std::string_view value = std::string_view(line).substr(colon + 1);
        if (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);

        if (key == "args") {
            std::istringstream words{std::string(value)};
            std::string word;
            while (words >> word)
                golden.arguments.push_back(unescape(word));
        } else if (key == "arg") {
            golden.arguments.push_back(unescape(value));
        } else if (key == "stdin") {
            golden.input += unescape(value);
        } else if (key == "output-to") {
            golden.outputTo = std::string(value);
        } else if (key == "interrupt-after" || key == "break-after") {
            golden.interruptAfter = unescape(value);
            golden.ctrlBreak = key == "break-after";
            golden.inputStaysOpen = true;
        } else if (key == "input-stays-open") {
            golden.inputStaysOpen = value == "yes";
        } else if (key == "code") {
            const std::string digits(value);
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
                fail(path, ": the exit code is not a number: ", digits);
            }
            golden.exitCode = std::stoi(digits);
        } else {
            fail(path, ": unknown key ", key);
        }
    }
    if (!golden.exitCode)
        fail(path, ": no \"code:\" line");
    if (!golden.outputTo.empty() && !golden.expectedOutput.empty()) {
        fail(path, ": output sent elsewhere cannot be compared");
    }
    return golden;
}

// An unnamed temporary file holding the given bytes, positioned at its start.
int temporaryFileWith(const std::string& bytes) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr)
        fail("no temporary file");
    const int fd = dup(fileno(file));
    if (std::fclose(file) != 0)
        fail("cannot close a temporary file");
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        lseek(fd, 0, SEEK_SET) != 0) {
        fail("cannot fill a temporary file");
    }
    return fd;
}

std::string readAll(int fd) {
    std::string bytes;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(n));
    return bytes;
}

// How a Windows program is run here: the emulator, and the Ctrl+Break launcher.
struct Emulator {
    std::string wine;  // empty: PROGRAM runs natively
    std::string breakLauncher;
};

// The process arguments (argv) that run the case.
std::vector<std::string> commandOf(const Emulator& emulator, const std::string& program,
                                   const GoldenCase& golden) {
    if (emulator.wine.empty()) {
        if (golden.ctrlBreak)
            fail("Ctrl+Break is a Windows case");
        std::vector<std::string> command{program};
        command.insert(command.end(), golden.arguments.begin(), golden.arguments.end());
        return command;
    }
    std::vector<std::string> command{emulator.wine};
    if (golden.ctrlBreak) {
        if (emulator.breakLauncher.empty())
            fail("a Ctrl+Break case needs --break-launcher");
        command.push_back(emulator.breakLauncher);
    }
    command.push_back(program);
    std::string line;
    for (const std::string& argument : golden.arguments)
        line += argument + ' ';
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string::npos)
            break;
        at = std::min(line.find_first_of(" \t", start), line.size());
        const std::string word = line.substr(start, at - start);
        if (word.find('"') != std::string::npos)
            fail("wine would escape the quote in " + word);
        std::string utf8;
        sixbyte::appendCodePage437AsUtf8(utf8, word);
        command.push_back(utf8);
    }
    return command;
}

RunResult runCase(const Emulator& emulator, const std::string& program, const GoldenCase& golden) {
    int inputPipe[2] = {-1, -1};
    int inputFd = -1;
    if (!golden.inputStaysOpen) {
        inputFd = temporaryFileWith(golden.input);
    } else {
        // The input goes into the pipe at once, so it must fit into the pipe's buffer.
        if (golden.input.size() > PIPE_BUF)
            fail("input too long for an open pipe");
        if (pipe(inputPipe) != 0 || write(inputPipe[1], golden.input.data(), golden.input.size()) !=
                                        static_cast<ssize_t>(golden.input.size())) {
            fail("cannot fill the input pipe");
        }
        inputFd = inputPipe[0];
    }
    int outputPipe[2] = {-1, -1};
    int outputFd = -1;
    if (golden.outputTo.empty()) {
        if (pipe(outputPipe) != 0)
            fail("no pipe");
        outputFd = outputPipe[1];
    } else {
        outputFd = open(golden.outputTo.c_str(), O_WRONLY);
        if (outputFd < 0)
            fail("cannot open ", golden.outputTo);
    }
    const int errorFd = temporaryFileWith("");

    const std::vector<std::string> command = commandOf(emulator, program, golden);
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0)
        fail("cannot fork");
    if (child == 0) {
        if (!sixbyte::testing::restoreDefaultSignals())
            _exit(127);
        dup2(inputFd, STDIN_FILENO);
        dup2(outputFd, STDOUT_FILENO);
        dup2(errorFd, STDERR_FILENO);
        for (int fd : {inputFd, inputPipe[1], outputFd, outputPipe[0], errorFd}) {
            if (fd > STDERR_FILENO)
                close(fd);
        }
        if (!emulator.wine.empty()) {
            // Wine reads its arguments in the locale's character set and adds nothing to
            // standard error.
            setenv("LC_ALL", "C.UTF-8", 1);
            setenv("WINEDEBUG", "-all", 1);
        }
        execv(argv[0], argv.data());
        std::perror("execv");
        _exit(127);
    }
    close(inputFd);
    close(outputFd);

    RunResult result;
    if (outputPipe[0] >= 0) {
        bool interrupted = false;
        pollfd watch{outputPipe[0], POLLIN, 0};
        for (;;) {
            const int ready = poll(&watch, 1, runTimeoutMilliseconds);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0) {
                result.timedOut = true;
                kill(child, SIGKILL);
                break;
            }
            char buffer[4096];
            const ssize_t n = read(outputPipe[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            result.output.append(buffer, static_cast<std::size_t>(n));
            if (!interrupted && !golden.interruptAfter.empty() &&
                result.output.find(golden.interruptAfter) != std::string::npos) {
                kill(child, SIGINT);
                interrupted = true;
            }
        }
        close(outputPipe[0]);
    }
    if (inputPipe[1] >= 0)
        close(inputPipe[1]);
    waitpid(child, &result.status, 0);

    lseek(errorFd, 0, SEEK_SET);
    result.errors = readAll(errorFd);
    close(errorFd);
    return result;
}

// One line of output made readable: CR, control bytes, backslashes and bytes above 127
// escaped; the line feed is implied by the line break.
std::string visible(std::string_view line) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            text += "\\r";
        } else if (c == '\\') {
            text += "\\\\";
        } else if (byte < 32 || byte > 126) {
            text += "\\x";
            text += digits[byte >> 4];
            text += digits[byte & 15];
        } else {
            text += c;
        }
    }
    return text;
}

std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(visible(bytes.substr(start)) + "   (no line feed)");
            break;
        }
        lines.push_back(visible(bytes.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

// A line diff by longest common subsequence: "  " both, "- " expected only, "+ " actual only.
void printDiff(const std::string& expected, const std::string& actual) {
    const std::vector<std::string> want = splitLines(expected);
    const std::vector<std::string> got = splitLines(actual);
    const std::size_t rows = want.size() + 1;
    const std::size_t columns = got.size() + 1;
    std::vector<std::size_t> common(rows * columns, 0);
    for (std::size_t i = want.size(); i-- > 0;) {
        for (std::size_t j = got.size(); j-- > 0;) {
            common[i * columns + j] = want[i] == got[j] ? common[(i + 1) * columns + j + 1] + 1
                                                        : std::max(common[(i + 1) * columns + j],
                                                                   common[i * columns + j + 1]);
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < want.size() || j < got.size()) {
        if (i < want.size() && j < got.size() && want[i] == got[j]) {
            std::cout << "  " << want[i++] << "\n";
            ++j;
        } else if (i < want.size() && (j == got.size() || common[(i + 1) * columns + j] >=
                                                              common[i * columns + j + 1])) {
            std::cout << "- " << want[i++] << "\n";
        } else {
            std::cout << "+ " << got[j++] << "\n";
        }
    }
}

std::string describeStatus(int status) {
    if (WIFEXITED(status))
        return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("killed by signal ") + strsignal(WTERMSIG(status));
    return "unknown status " + std::to_string(status);
}

}  // namespace

// Rewrites the case file with the run's exit code and standard output; the rest of the
// header stays as it is.
void updateCase(const std::string& path, const GoldenCase& golden, const RunResult& result) {
    if (result.timedOut || !WIFEXITED(result.status)) {
        fail(path, ": not updated, the run ended with ", describeStatus(result.status));
    }
    std::ifstream file(path, std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(file),
                              std::istreambuf_iterator<char>()};
    std::istringstream header(content.substr(0, content.find(outputMarker)));
    std::string updated;
    std::string line;
    while (std::getline(header, line)) {
        if (line.rfind("code:", 0) == 0)
            line = "code: " + std::to_string(WEXITSTATUS(result.status));
        updated += line + "\n";
    }
    updated += outputMarker;
    if (golden.outputTo.empty())
        updated += result.output;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << updated;
    if (!out)
        fail("cannot write ", path);
    if (!result.errors.empty())
        std::cout << path << ": standard error was not empty:\n" << result.errors << "\n";
    std::cout << (content == updated ? "unchanged " : "updated   ") << path << "\n";
}

int main(int argc, char** argv) {
    Emulator emulator;
    bool update = false;
    int first = 1;
    for (; argc - first > 2; ++first) {
        const std::string_view option = argv[first];
        if (option == "--update") {
            update = true;
        } else if (option == "--wine") {
            emulator.wine = argv[++first];
        } else if (option == "--break-launcher") {
            emulator.breakLauncher = argv[++first];
        } else {
            break;
        }
    }
    if (argc - first != 2)
        fail(usage);
    // Standard streams that the runner was started without are opened on /dev/null, so
    // that no pipe or file made below takes their numbers.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) < 0 && open("/dev/null", O_RDWR) != fd)
            fail("cannot open /dev/null");
    }
    const std::string program = argv[first];
    const std::string casePath = argv[first + 1];
    const GoldenCase golden = readCase(casePath);
    const RunResult result = runCase(emulator, program, golden);
    if (update) {
        updateCase(casePath, golden, result);
        return 0;
    }

    std::cout << "case " << casePath << "\nrun  " << program;
    for (const std::string& argument : golden.arguments)
        std::cout << " [" << visible(argument) << "]";
    std::cout << "\n";

    bool passed = true;
    if (result.timedOut) {
        std::cout << "FAIL: no end of output within " << runTimeoutMilliseconds / 1000 << " s\n";
        passed = false;
    }
    const bool exitedAsExpected =
        WIFEXITED(result.status) && WEXITSTATUS(result.status) == *golden.exitCode;
    if (!exitedAsExpected) {
        std::cout << "FAIL: expected exit code " << *golden.exitCode << ", got "
                  << describeStatus(result.status) << "\n";
        passed = false;
    }
    if (result.output != golden.expectedOutput) {
        std::cout << "FAIL: standard output differs (- expected, + actual):\n";
        printDiff(golden.expectedOutput, result.output);
        passed = false;
    }
    if (!result.errors.empty()) {
        std::cout << "FAIL: standard error is not empty:\n" << result.errors << "\n";
        passed = false;
    }
    std::cout << (passed ? "PASS" : "FAIL") << "\n";
    return passed ? 0 : 1;
}
