// Runs a program and passes on a Ctrl+C that reaches this launcher (under wine: a SIGINT)
// as the console delivers its events: a thread started in the program at kernel32's
// CtrlRoutine with the event as its parameter. By default the program gets a Ctrl+Break;
// with --ctrl-c-ignored it is started as a new process group, which Windows starts with
// Ctrl+C ignored (as a parent's SetConsoleCtrlHandler(NULL, TRUE) would leave it), and gets
// the Ctrl+C itself. The program gets the rest of the launcher's command line as its own
// and inherits the standard handles; the launcher ends with the program's exit code.
//
//     ctrl_break [--ctrl-c-ignored] PROGRAM [ARGUMENT...]
#include <windows.h>

#include <atomic>
#include <string>
#include <string_view>

#include "command_line.h"

namespace {

std::atomic<HANDLE> program{nullptr};
std::atomic<bool> eventWaiting{false};
DWORD eventForProgram = CTRL_BREAK_EVENT;

// Delivers the event to the program as the console does.
void passOn(HANDLE target) {
    const auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "CtrlRoutine")));
    const HANDLE thread =
        routine == nullptr
            ? nullptr
            : CreateRemoteThread(target, nullptr, 0, routine,
                                 reinterpret_cast<void*>(static_cast<DWORD_PTR>(eventForProgram)),
                                 0, nullptr);
    if (thread != nullptr) {
        CloseHandle(thread);
    }
}

// A Ctrl+C that comes before the program is started waits for it (main passes it on).
BOOL WINAPI onConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT) {
        return FALSE;
    }
    const HANDLE target = program.load();
    if (target == nullptr) {
        eventWaiting = true;
    } else {
        passOn(target);
    }
    return TRUE;
}

// Removes the first word of the line and the blanks after it.
void dropWord(std::wstring& line, std::size_t wordEnd) {
    line.erase(0, wordEnd);
    line.erase(0, line.find_first_not_of(L" \t"));
}

}  // namespace

int main() {
    std::wstring line = GetCommandLineW();
    dropWord(line, sixbyte::argumentsStart(std::u16string(line.begin(), line.end())));
    DWORD creation = 0;
    constexpr std::wstring_view ignoredOption = L"--ctrl-c-ignored";
    if (line.starts_with(ignoredOption) &&
        (line.size() == ignoredOption.size() || line[ignoredOption.size()] <= L' ')) {
        dropWord(line, ignoredOption.size());
        creation = CREATE_NEW_PROCESS_GROUP;
        eventForProgram = CTRL_C_EVENT;
    }

    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, creation, nullptr, nullptr,
                        &startup, &started)) {
        return 127;
    }
    CloseHandle(started.hThread);
    program = started.hProcess;
    if (eventWaiting.exchange(false)) {
        passOn(started.hProcess);
    }
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(started.hProcess, &code);
    return static_cast<int>(code);
}
