// The Windows platform: standard output and input are the process's standard handles,
// written and read as raw bytes (no text-mode translation of line ends); the arguments come
// from the command line itself; the break is the console's Ctrl+C or Ctrl+Break event.
#include <windows.h>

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

// Ctrl+C and Ctrl+Break end the program at once, with no message. The handler runs in a
// thread of its own, so it ends the whole process; other events go to the next handler.
BOOL WINAPI onConsoleEvent(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        ExitProcess(255);
    }
    return FALSE;
}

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

void startProcess() {
    // Broken pipes need nothing: on Windows they fail the write, which reports them.
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

std::string argumentText(int, const char* const*) {
    const wchar_t* line = GetCommandLineW();
    std::u16string text;
    for (; *line != L'\0'; ++line) {
        text += static_cast<char16_t>(*line);
    }
    return argumentTextOfCommandLine(text);
}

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

Transfer readInput(char& byte) {
    DWORD read = 0;
    if (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &read, nullptr)) {
        return {read, 0};
    }
    const DWORD error = GetLastError();
    // A pipe whose writer has gone, or a file read to its end, is the end of input.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
        return {0, 0};
    }
    return {0, faultCodeOf(error)};
}

}  // namespace sixbyte::platform
