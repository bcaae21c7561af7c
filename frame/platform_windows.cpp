// The Windows platform: standard output and input are the process's standard handles,
// written and read as raw bytes (no text-mode translation of line ends); the arguments come
// from the command line itself; the break is the console's Ctrl+C or Ctrl+Break event.
#include <windows.h>

#include <atomic>
#include <string>

#include "codepage437.h"
#include "command_line.h"
#include "platform.h"
#include "stop.h"

namespace sixbyte::platform {
namespace {

// The fault codes of Windows' errors: the codes that the same failure gives on a POSIX
// system (its errno values), so that a fault ends with the same code everywhere.
std::uint8_t faultCodeOf(DWORD error) {
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return faultDiskFull;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:
        return 32;  // EPIPE
    case ERROR_INVALID_HANDLE:
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_FUNCTION:
        return 9;  // EBADF: the handle is missing, closed or not open for this transfer
    default:
        return 5;  // EIO: any other failure of the device
    }
}

// The break and the pause's read. The console's break handler runs in a thread of its own,
// while the main thread may be blocked in ReadFile, which nothing ends promptly on every kind
// of handle (a pipe whose writer keeps it open, a console waiting for its line). But while
// the main thread reads, nothing is pending: the console writes everything out before the
// pause reads. So a break during the read may end the process from the handler's thread
// with nothing lost, and a break at any other moment is only recorded, for the console to
// honour at its next write or read as on POSIX. readerState decides which of the two
// threads owns the moment: the handler ends the process only after taking the state from
// reading to endedByBreak, and the main thread leaves a read only after taking it back to
// notReading; whichever comes second sees the other's change.
enum ReaderState : int { notReading, reading, endedByBreak };
std::atomic<int> readerState{notReading};
static_assert(std::atomic<int>::is_always_lock_free);

void (*breakRecorder)() = nullptr;

BOOL WINAPI onConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        return FALSE;  // closing the window, logging off: the next handler (the default)
    }
    breakRecorder();
    int expected = reading;
    if (readerState.compare_exchange_strong(expected, endedByBreak)) {
        ExitProcess(255);
    }
    return TRUE;
}

// Ends the main thread's read. When the break handler has taken the moment, the process is
// ending in its thread: this one waits for that.
void leaveRead() {
    int expected = reading;
    if (!readerState.compare_exchange_strong(expected, notReading)) {
        for (;;) {
            Sleep(INFINITE);
        }
    }
}

// A console's line read that Ctrl+C or Ctrl+Break cut short ends with nothing read and
// ERROR_OPERATION_ABORTED, possibly before the handler's thread has run. The read waits this
// long for the handler (which ends the process) before it takes the read as a plain
// interruption and reads again.
constexpr DWORD abortedReadWaitMilliseconds = 1000;
constexpr DWORD abortedReadSliceMilliseconds = 10;

HANDLE outputHandle() { return GetStdHandle(STD_OUTPUT_HANDLE); }

// Whether standard output is a console window rather than a file, a pipe or a device.
bool outputIsConsole() {
    static const bool isConsole = [] {
        DWORD mode = 0;
        return GetConsoleMode(outputHandle(), &mode) != 0;
    }();
    return isConsole;
}

// On a console the bytes are shown as the characters of code page 437 whatever code page
// the console uses: they are written as UTF-16, one character per byte.
Transfer writeConsole(const char* bytes, std::size_t size) {
    const DWORD length = size > 8192 ? 8192 : static_cast<DWORD>(size);
    std::wstring text;
    text.reserve(length);
    for (DWORD at = 0; at < length; ++at) {
        text += static_cast<wchar_t>(unicodeOf(static_cast<unsigned char>(bytes[at])));
    }
    DWORD written = 0;
    if (!WriteConsoleW(outputHandle(), text.data(), length, &written, nullptr)) {
        return {0, faultCodeOf(GetLastError())};
    }
    if (written == 0) {
        return {0, faultDiskFull};
    }
    return {written, 0};
}

}  // namespace

void startProcess(void (*onBreak)()) {
    breakRecorder = onBreak;
    // A Ctrl+C that the parent set to be ignored stays ignored: Windows then does not call
    // the handler for it. Broken pipes need nothing: on Windows they fail the write, which
    // reports them; there is no file-size limit that ends a process.
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

// A break is recorded by the handler as it comes.
void lookForBreak() {}

std::string argumentText(int, const char* const*) {
    const wchar_t* line = GetCommandLineW();
    std::u16string text;
    for (; *line != L'\0'; ++line) {
        text += static_cast<char16_t>(*line);
    }
    return argumentTextOfCommandLine(text);
}

// The console is written in UTF-16 (writeConsole), files and pipes get the code page 437
// bytes: the programs' texts never go out in UTF-8 here.
bool outputIsUtf8Terminal() { return false; }

int terminalCharacterColumns(char32_t) { return -1; }

Transfer writeOutput(const char* bytes, std::size_t size) {
    if (outputIsConsole()) {
        return writeConsole(bytes, size);
    }
    const DWORD length = size > 0x4000'0000 ? 0x4000'0000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(outputHandle(), bytes, length, &written, nullptr)) {
        return {0, faultCodeOf(GetLastError())};
    }
    if (written == 0) {
        return {0, faultDiskFull};
    }
    return {written, 0};
}

Transfer readInput(char& byte, bool (*breakNoted)()) {
    for (;;) {
        readerState.store(reading);
        if (breakNoted()) {
            leaveRead();
            return {0, 0, true};
        }
        DWORD read = 0;
        SetLastError(ERROR_SUCCESS);
        const BOOL done = ReadFile(GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &read, nullptr);
        const DWORD error = read == 0 ? GetLastError() : ERROR_SUCCESS;
        if (read == 0 && error == ERROR_OPERATION_ABORTED) {
            for (DWORD waited = 0; waited < abortedReadWaitMilliseconds && !breakNoted();
                 waited += abortedReadSliceMilliseconds) {
                Sleep(abortedReadSliceMilliseconds);
            }
            leaveRead();
            if (breakNoted()) {
                return {0, 0, true};
            }
            continue;
        }
        leaveRead();
        if (done) {
            return {read, 0};
        }
        // A pipe whose writer has gone, or a file read to its end, is the end of input.
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
            return {0, 0};
        }
        return {0, faultCodeOf(error)};
    }
}

}  // namespace sixbyte::platform
