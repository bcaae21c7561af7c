// The built programs on a pseudo-terminal, as a user sees them: with a UTF-8 locale the
// programs' own bytes above 127 arrive as UTF-8 characters and the user's bytes as typed;
// with any other locale, or with output into a pipe, the bytes are those of the golden
// cases. The pseudo-terminal passes bytes through unchanged (no CR added, no echo).
//
// The paths of the programs and of the golden cases come from the build (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../child_signals.h"

extern char** environ;

namespace {

const std::string zerofind = SIXBYTE_ZEROFIND;
const std::string areacalc = SIXBYTE_AREACALC;
const std::string linpair = SIXBYTE_LINPAIR;
const std::string curveplot = SIXBYTE_CURVEPLOT;
const std::string goldenDirectory = SIXBYTE_GOLDEN_DIR;

constexpr int patienceMilliseconds = 20000;

// The expected standard output of a golden case.
std::string goldenOutput(const std::string& name) {
    std::ifstream file(goldenDirectory + "/" + name + ".case", std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(file),
                              std::istreambuf_iterator<char>()};
    const std::string marker = "--- stdout\n";
    const std::size_t at = content.find(marker);
    return at == std::string::npos ? std::string() : content.substr(at + marker.size());
}

// Code page 437 characters that the programs write, as a UTF-8 terminal must show them.
struct ShownCharacter {
    const char* byte;
    const char* character;
};
// Those of the screens and of areacalc's integral sign.
const std::vector<ShownCharacter> screenCharacters{
    {"\xAE", "«"}, {"\xCD", "═"}, {"\xBC", "╝"}, {"\xF4", "⌠"}, {"\xB3", "│"}, {"\xF5", "⌡"},
};
// Those of curveplot's frame and axes.
const std::vector<ShownCharacter> plotCharacters{
    {"\xDA", "┌"}, {"\xC4", "─"}, {"\xC2", "┬"}, {"\xBF", "┐"}, {"\xB3", "│"}, {"\xC3", "├"},
    {"\xC5", "┼"}, {"\xB4", "┤"}, {"\xC0", "└"}, {"\xC1", "┴"}, {"\xD9", "┘"},
};

// The text with the given characters' bytes replaced by their UTF-8 form.
std::string asShownInUtf8(const std::string& text,
                          const std::vector<ShownCharacter>& characters = screenCharacters) {
    std::string shown;
    for (const char c : text) {
        const char* replacement = nullptr;
        for (const auto& entry : characters) {
            replacement = c == entry.byte[0] ? entry.character : replacement;
        }
        if (replacement != nullptr) {
            shown += replacement;
        } else {
            shown += c;
        }
    }
    return shown;
}

void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "no " << from;
    text.replace(at, from.size(), to);
}

enum class Output { terminal, pipe };

// One run of a program: standard input and output on a pseudo-terminal (or output into a
// pipe and input at its end), in the test's environment with the locale variables replaced
// by `locale`. Standard error stays the test's.
class ProgramRun {
public:
    ProgramRun(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& locale, Output output = Output::terminal) {
        int other = -1;
        if (output == Output::terminal) {
            if (openpty(&reader_, &other, nullptr, nullptr, nullptr) != 0) {
                ADD_FAILURE() << "openpty: " << std::strerror(errno);
                return;
            }
            termios settings{};
            tcgetattr(other, &settings);
            settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
            settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            tcsetattr(other, TCSANOW, &settings);
        } else {
            int ends[2];
            if (pipe(ends) != 0) {
                ADD_FAILURE() << "pipe: " << std::strerror(errno);
                return;
            }
            reader_ = ends[0];
            other = ends[1];
        }
        std::vector<std::string> environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string entry = *variable;
            if (!entry.starts_with("LANG=") && !entry.starts_with("LANGUAGE=") &&
                !entry.starts_with("LC_")) {
                environment.push_back(entry);
            }
        }
        environment.insert(environment.end(), locale.begin(), locale.end());
        std::vector<std::string> command{program};
        command.insert(command.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        argv.reserve(command.size() + 1);
        for (std::string& word : command)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        envp.reserve(environment.size() + 1);
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        pid_ = fork();
        if (pid_ == 0) {
            if (!sixbyte::testing::restoreDefaultSignals())
                _exit(127);
            close(reader_);
            const int input = output == Output::terminal ? other : open("/dev/null", O_RDONLY);
            dup2(input, STDIN_FILENO);
            dup2(other, STDOUT_FILENO);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(other);
    }

    ~ProgramRun() {
        if (reader_ >= 0)
            close(reader_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Reads until the output holds `text`; false when the program ends or stays silent first.
    bool readUntil(const std::string& text) {
        while (output_.find(text) == std::string::npos) {
            if (!readSome(patienceMilliseconds))
                return false;
        }
        return true;
    }

    // True when nothing arrives for this long.
    bool staysQuiet(int milliseconds) {
        const std::size_t before = output_.size();
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end && output_.size() == before) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (!readSome(static_cast<int>(left.count()) + 1))
                break;
        }
        return output_.size() == before;
    }

    void type(const std::string& text) {
        ASSERT_EQ(write(reader_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // Closes our end of the terminal, as when its window is closed.
    void hangUp() {
        close(reader_);
        reader_ = -1;
    }

    // Reads to the end of the output and waits for the program: its exit code, or 128 plus
    // the signal that ended it.
    int finish() {
        while (reader_ >= 0 && readSome(patienceMilliseconds)) {
        }
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_)
            return -1;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    const std::string& output() const { return output_; }

private:
    // Appends what arrives within the time; false at the end of the output or on silence.
    bool readSome(int milliseconds) {
        pollfd ready{reader_, POLLIN, 0};
        if (poll(&ready, 1, milliseconds) <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = read(reader_, buffer, sizeof buffer);
        if (n <= 0)
            return false;  // a terminal whose program has gone reads as EIO
        output_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    int reader_ = -1;
    pid_t pid_ = -1;
    std::string output_;
};

const std::vector<std::string> utf8Locale{"LANG=C.UTF-8"};
const std::vector<std::string> areaExample{"x+ln(x)", "1", "2.7182818", "100", "5"};

class TerminalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The C.UTF-8 locale must exist for the programs to find UTF-8 in it.
        const std::string previous = std::setlocale(LC_CTYPE, nullptr);
        const bool present = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
        // Back to the name that was current a moment ago; nothing to do if that failed.
        static_cast<void>(std::setlocale(LC_CTYPE, previous.c_str()));
        if (!present)
            GTEST_SKIP() << "no C.UTF-8 locale on this system";
    }
};

TEST_F(TerminalTest, IntegralSignInUtf8) {
    ProgramRun run(areacalc, areaExample, utf8Locale);
    EXPECT_EQ(run.finish(), 0);
    EXPECT_EQ(run.output(), asShownInUtf8(goldenOutput("areacalc/example")));
    EXPECT_NE(run.output().find(" ⌠1.00000\r\n │X+LN(X)\r\n ⌡2.71828\r\n"), std::string::npos);
}

// Code page 437 bytes unless standard output is a terminal and the locale's character set
// is UTF-8: LC_ALL overrides LANG, and a pipe gets the bytes whatever the locale.
TEST_F(TerminalTest, CodePage437BytesOtherwise) {
    const std::string golden = goldenOutput("areacalc/example");
    const struct {
        std::vector<std::string> locale;
        Output output;
    } rows[] = {
        {{}, Output::terminal},
        {{"LANG=C"}, Output::terminal},
        {{"LANG=C.UTF-8", "LC_ALL=C"}, Output::terminal},
        {{"LANG=C.UTF-8"}, Output::pipe},
    };
    for (const auto& row : rows) {
        ProgramRun run(areacalc, areaExample, row.locale, row.output);
        EXPECT_EQ(run.finish(), 0);
        EXPECT_EQ(run.output(), golden)
            << (row.locale.empty() ? "no locale" : row.locale.back())
            << (row.output == Output::pipe ? " into a pipe" : " on a terminal");
    }
}

// The instruction screen stops at its prompt until a line is typed, then goes on.
TEST_F(TerminalTest, InstructionsWaitAtTheUtf8Prompt) {
    ProgramRun run(zerofind, {"?"}, utf8Locale);
    ASSERT_TRUE(run.readUntil("TO CONTINUE: PRESS «═╝ ")) << run.output();
    EXPECT_TRUE(run.output().ends_with("TO CONTINUE: PRESS «═╝ "));
    EXPECT_TRUE(run.staysQuiet(300)) << "went on without a line typed";
    run.type("\n");
    EXPECT_EQ(run.finish(), 0);
    EXPECT_EQ(run.output(), asShownInUtf8(goldenOutput("zerofind/instructions_with_input")));
}

// What the user typed shows as typed; the caret counts the columns the terminal shows.
TEST_F(TerminalTest, UserBytesAsTypedWithTheCaretUnderTheFault) {
    const std::vector<std::string> arguments{"\xC3\xA9+x", "0", "5z"};  // é+x 0 5z
    ProgramRun intoPipe(zerofind, arguments, utf8Locale, Output::pipe);
    EXPECT_EQ(intoPipe.finish(), 0);
    std::string expected = intoPipe.output();
    // é takes two bytes and one column: the z is byte 9 of the argument line, column 8.
    replaceOnce(expected, "\xC3\xA9+x 0 5z 5\r\n        ^\r\n",
                "\xC3\xA9+x 0 5z 5\r\n       ^\r\n");
    ProgramRun run(zerofind, arguments, utf8Locale);
    EXPECT_EQ(run.finish(), 0);
    EXPECT_EQ(run.output(), expected);

    // A formula refused behind a multibyte character: é+x* ends in an operator, the * is
    // byte 5 and column 4.
    ProgramRun formula(zerofind, {"\xC3\xA9+x*", "0", "1"}, utf8Locale);
    EXPECT_EQ(formula.finish(), 0);
    EXPECT_NE(formula.output().find("\r\nINVALID EXPRESSION\r\n\xC3\xA9+x*\r\n   ^\r\n"),
              std::string::npos)
        << formula.output();
}

// The formula in the program's lines and reports stays as typed while the integral sign or
// the plot around it is converted: é+x passes the checks and fails in the evaluation; in
// x-2E<0xE9>5 (an é typed in Latin-1) the byte after E is taken for the exponent's sign, so
// curveplot draws x and prints a zerofind command with the byte in it.
TEST_F(TerminalTest, FormulaAsTypedInsideTheProgramsLines) {
    const struct {
        const std::string& program;
        std::vector<std::string> arguments;
        std::vector<std::string> pipeLines;  // parts of the output into a pipe
        const std::vector<ShownCharacter>& characters;
    } rows[] = {
        {zerofind,
         {"\xC3\xA9+x", "0", "1"},
         {"\r\nSolving \xC3\xA9+X = 0\r\n", "\r\nERROR IN THE EXPRESSION\r\n\xC3\xA9+"},
         screenCharacters},
        {areacalc,
         {"\xC3\xA9+x", "0", "1"},
         {"\r\n \xB3\xC3\xA9+X\r\n", "\r\nERROR IN THE EXPRESSION\r\n\xC3\xA9+"},
         screenCharacters},
        {curveplot,
         {"x-2E\xE9"
          "5",
          "0", "5", "2"},
         {"\r\nF(X) = X-2E\xE9"
          "5\r\n",
          "E+00\xC3**\xC4\xC4",
          ": zerofind 'X-2E\xE9"
          "5' 0 0.001\r\n"},
         plotCharacters},
    };
    for (const auto& row : rows) {
        ProgramRun intoPipe(row.program, row.arguments, utf8Locale, Output::pipe);
        EXPECT_EQ(intoPipe.finish(), 0);
        for (const std::string& line : row.pipeLines) {
            EXPECT_NE(intoPipe.output().find(line), std::string::npos) << line;
        }
        ProgramRun run(row.program, row.arguments, utf8Locale);
        EXPECT_EQ(run.finish(), 0);
        EXPECT_EQ(run.output(), asShownInUtf8(intoPipe.output(), row.characters));
    }
}

// curveplot's frame and axes in UTF-8 on the terminal, the code page 437 bytes into a pipe.
TEST_F(TerminalTest, PlotFrameInUtf8) {
    const std::vector<std::string> arguments{"1/x", "-1", "1"};
    const std::string golden = goldenOutput("curveplot/pole_at_a_point");
    ProgramRun intoPipe(curveplot, arguments, utf8Locale, Output::pipe);
    EXPECT_EQ(intoPipe.finish(), 0);
    EXPECT_EQ(intoPipe.output(), golden);
    ProgramRun run(curveplot, arguments, utf8Locale);
    EXPECT_EQ(run.finish(), 0);
    EXPECT_EQ(run.output(), asShownInUtf8(golden, plotCharacters));
    // The top edge where the y axis meets it, the x axis (marks at both ends, where 1/x is
    // near 1 and -1) across the y axis, the bottom edge.
    const auto times = [](int count, const std::string& character) {
        std::string line;
        for (int i = 0; i < count; ++i)
            line += character;
        return line;
    };
    const std::string margin(12, ' ');
    for (const std::string& line :
         {margin + "┌" + times(30, "─") + "┬" + times(30, "─") + "┐\r\n",
          "\r\n" + margin + "├" + times(11, "*") + times(19, "─") + "┼" + times(20, "─") +
              times(10, "*") + "┤\r\n",
          margin + "└" + times(30, "─") + "┴" + times(30, "─") + "┘\r\n"}) {
        EXPECT_NE(run.output().find(line), std::string::npos) << line;
    }
}

// A terminal closed while the program writes: the write fails with the system's error for
// it (EIO, 5), which ends the program through the runtime-error stop with that code.
TEST_F(TerminalTest, ClosedTerminalEndsWithTheConsoleErrorCode) {
    // Six coefficients of 100000 characters; the first is refused at its end, and the echo
    // of all six is far more than the terminal holds unread.
    const std::string refused = std::string(99999, '0') + "x";
    const std::string one = std::string(99999, '0') + "1";
    ProgramRun run(linpair, {refused, one, one, one, one, one}, utf8Locale);
    ASSERT_TRUE(run.readUntil("\r\n")) << "no output at all";
    run.hangUp();
    EXPECT_EQ(run.finish(), EIO);
}

}  // namespace
