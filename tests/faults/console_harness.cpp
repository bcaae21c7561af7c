// Runs a program with its console in a state that a shell cannot easily make: a keyboard
// break at a chosen moment, a break ignored from the start, input that comes late, and
// non-blocking standard input or output. Exits with the program's exit code, or with
// 128 + the signal number when a signal ended it.
//
//     console_harness [OPTION...] PROGRAM [ARGUMENT...]
//
//     --interrupt-after MS      send SIGINT MS milliseconds after the start
//     --interrupt-after-cpu MS  send SIGINT once the program has used MS milliseconds of
//                               processor time (so that it arrives while it computes)
//     --ignore-interrupt        start the program with SIGINT ignored, as a shell starts a
//                               background job; otherwise SIGINT has its default action
//     --input-after MS TEXT     standard input is a pipe that stays empty and open until MS
//                               milliseconds after the start, then gets TEXT (\n stands for
//                               a line feed) and is closed
//     --nonblocking-input       that pipe is non-blocking on the program's side
//     --nonblocking-output      standard output is a non-blocking pipe that the harness
//                               starts to read 300 milliseconds after the start, copying
//                               everything to its own standard output
//
// Without --input-after and --nonblocking-output the program inherits standard input and
// standard output; standard error is always inherited.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "../child_signals.h"

namespace {

constexpr long outputReadDelayMilliseconds = 300;

struct Options {
    long interruptAfter = -1;
    long interruptAfterCpu = -1;
    bool ignoreInterrupt = false;
    long inputAfter = -1;
    std::string input;
    bool nonblockingInput = false;
    bool nonblockingOutput = false;
    int programIndex = 0;
};

[[noreturn]] void usage() {
    static_cast<void>(
        std::fprintf(stderr, "usage: console_harness [OPTION...] PROGRAM [ARGUMENT...]\n"));
    std::exit(2);
}

long number(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0)
        usage();
    return value;
}

std::string unescape(const std::string& text) {
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == 'n') {
            bytes += '\n';
            ++at;
        } else {
            bytes += text[at];
        }
    }
    return bytes;
}

Options parse(int argc, char** argv) {
    Options options;
    int at = 1;
    for (; at < argc && std::strncmp(argv[at], "--", 2) == 0; ++at) {
        const std::string option = argv[at];
        const bool hasValue = at + 1 < argc;
        if (option == "--interrupt-after" && hasValue) {
            options.interruptAfter = number(argv[++at]);
        } else if (option == "--interrupt-after-cpu" && hasValue) {
            options.interruptAfterCpu = number(argv[++at]);
        } else if (option == "--ignore-interrupt") {
            options.ignoreInterrupt = true;
        } else if (option == "--input-after" && at + 2 < argc) {
            options.inputAfter = number(argv[++at]);
            options.input = unescape(argv[++at]);
        } else if (option == "--nonblocking-input") {
            options.nonblockingInput = true;
        } else if (option == "--nonblocking-output") {
            options.nonblockingOutput = true;
        } else {
            usage();
        }
    }
    if (at >= argc)
        usage();
    if (options.nonblockingInput && options.inputAfter < 0)
        usage();
    options.programIndex = at;
    return options;
}

long millisecondsSince(const timespec& start) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
}

// The processor time the process has used (user and system), in milliseconds; -1 when it
// cannot be read.
long cpuMilliseconds(pid_t child) {
    std::ifstream file("/proc/" + std::to_string(child) + "/stat");
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t nameEnd = content.rfind(')');
    if (nameEnd == std::string::npos)
        return -1;
    std::istringstream fields(content.substr(nameEnd + 2));
    std::string field;
    long user = 0;
    long system = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14)
            user = std::strtol(field.c_str(), nullptr, 10);
        if (index == 15)
            system = std::strtol(field.c_str(), nullptr, 10);
    }
    return (user + system) * 1000 / sysconf(_SC_CLK_TCK);
}

void setNonblocking(int descriptor) {
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    if (signal(SIGPIPE, SIG_IGN) == SIG_ERR)
        return 2;

    int input[2] = {-1, -1};
    if (options.inputAfter >= 0) {
        if (pipe(input) != 0)
            return 2;
        if (options.nonblockingInput)
            setNonblocking(input[0]);
    }
    int output[2] = {-1, -1};
    if (options.nonblockingOutput) {
        if (pipe(output) != 0)
            return 2;
        setNonblocking(output[1]);
    }

    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child < 0)
        return 2;
    if (child == 0) {
        if (!sixbyte::testing::restoreDefaultSignals() ||
            (options.ignoreInterrupt && signal(SIGINT, SIG_IGN) == SIG_ERR)) {
            _exit(127);
        }
        if (input[0] >= 0) {
            dup2(input[0], STDIN_FILENO);
            close(input[0]);
            close(input[1]);
        }
        if (output[1] >= 0) {
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            close(output[1]);
        }
        execv(argv[options.programIndex], argv + options.programIndex);
        std::perror("console_harness: execv");
        _exit(127);
    }
    if (input[0] >= 0)
        close(input[0]);
    if (output[1] >= 0)
        close(output[1]);

    bool interrupted = options.interruptAfter < 0 && options.interruptAfterCpu < 0;
    bool inputGiven = input[1] < 0;
    bool outputOpen = output[0] >= 0;
    bool copied = true;  // everything read from the program's output went to our own
    int status = 0;
    bool ended = false;
    while (!ended || outputOpen) {
        const long elapsed = millisecondsSince(start);
        if (!interrupted && !ended &&
            ((options.interruptAfter >= 0 && elapsed >= options.interruptAfter) ||
             (options.interruptAfterCpu >= 0 &&
              cpuMilliseconds(child) >= options.interruptAfterCpu))) {
            kill(child, SIGINT);
            interrupted = true;
        }
        if (!inputGiven && elapsed >= options.inputAfter) {
            if (write(input[1], options.input.data(), options.input.size()) < 0) {
                // The program may have ended without reading; nothing to give then.
            }
            close(input[1]);
            inputGiven = true;
        }
        if (outputOpen && elapsed >= outputReadDelayMilliseconds) {
            pollfd watch{output[0], POLLIN, 0};
            if (poll(&watch, 1, 2) > 0) {
                char buffer[4096];
                const ssize_t n = read(output[0], buffer, sizeof buffer);
                if (n > 0) {
                    const auto size = static_cast<std::size_t>(n);
                    copied = std::fwrite(buffer, 1, size, stdout) == size && copied;
                } else {
                    close(output[0]);
                    outputOpen = false;
                }
            }
        } else {
            usleep(1000);
        }
        if (!ended && waitpid(child, &status, WNOHANG) == child) {
            ended = true;
        }
    }
    if (!inputGiven)
        close(input[1]);
    if (std::fflush(stdout) != 0 || !copied) {
        std::perror("console_harness: copying the output");
        return 2;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return 2;
}
