// Runs a program and turns a Ctrl+C that reaches this launcher (under wine: a SIGINT) into
// a Ctrl+Break for the program, delivered as the console delivers it: a thread started in
// the program at kernel32's CtrlRoutine with the event as its parameter. The program gets
// the rest of the launcher's command line as its own and inherits the standard handles;
// the launcher ends with the program's exit code.
//
//     ctrl_break PROGRAM [ARGUMENT...]
#include <windows.h>

#include <atomic>
#include <string>

#include "command_line.h"

namespace {

std::atomic<HANDLE> program{nullptr};

BOOL WINAPI onConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT || program == nullptr) {
        return FALSE;
    }
    const auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "CtrlRoutine")));
    const HANDLE thread = routine == nullptr ? nullptr
                                             : CreateRemoteThread(program.load(), nullptr, 0, routine,
                                                                  reinterpret_cast<void*>(CTRL_BREAK_EVENT), 0, nullptr);
    if (thread != nullptr) {
        CloseHandle(thread);
    }
    return TRUE;
}

}  // namespace

int main() {
    std::wstring line = GetCommandLineW();
    const std::u16string units(line.begin(), line.end());
    line.erase(0, sixbyte::argumentsStart(units));
    line.erase(0, line.find_first_not_of(L" \t"));

    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started)) {
        return 127;
    }
    CloseHandle(started.hThread);
    program = started.hProcess;
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(started.hProcess, &code);
    return static_cast<int>(code);
}
