// The WASI platform: the programs as WebAssembly command modules, run by a host (Node's WASI,
// the web page's worker). Standard output and input are the descriptors 1 and 0, the
// arguments come from the host as UTF-8 texts, the exit code goes back through proc_exit
// (the C library's exit). WASI has no signals and a module has no thread of its own, so a
// break comes from the host as an answer: a wait for input (fd_read) or a yield
// (sched_yield) that the host ends with ERRNO_INTR when the user asked for a break. A host
// that knows nothing of breaks never gives that answer.
#include <wasi/api.h>

#include "command_line.h"
#include "platform.h"
#include "program.h"
#include "stop.h"

namespace sixbyte::platform {
namespace {

void (*breakRecorder)() = nullptr;

// The fault codes of WASI's errors: the codes that the same failure gives on a POSIX system
// (its errno values), so that a fault ends with the same code everywhere.
std::uint8_t faultCodeOf(__wasi_errno_t error) {
    switch (error) {
    case __WASI_ERRNO_NOSPC:
    case __WASI_ERRNO_FBIG:
        return faultDiskFull;
    case __WASI_ERRNO_PIPE:
        return 32;  // EPIPE
    case __WASI_ERRNO_BADF:
    case __WASI_ERRNO_NOTCAPABLE:
        return 9;  // EBADF: missing, closed, or not open for this transfer
    case __WASI_ERRNO_ACCES:
        return 13;  // EACCES
    case __WASI_ERRNO_PERM:
        return 1;  // EPERM
    default:
        return 5;  // EIO: any other failure of the device
    }
}

}  // namespace

void startProcess(void (*onBreak)()) { breakRecorder = onBreak; }

std::string argumentText(int argc, const char* const* argv) {
    return codePage437OfUtf8(joinArguments(argc, argv));
}

// A WASI host does not say what shows the output, and the page's terminal decodes code page
// 437 itself: the programs' texts go out as their code page 437 bytes, the same bytes as
// into a file on the other platforms.
bool outputIsUtf8Terminal() { return false; }

int terminalCharacterColumns(char32_t) { return -1; }

void lookForBreak() {
    if (__wasi_sched_yield() == __WASI_ERRNO_INTR) {
        breakRecorder();
    }
}

Transfer writeOutput(const char* bytes, std::size_t size) {
    const __wasi_ciovec_t piece{reinterpret_cast<const std::uint8_t*>(bytes), size};
    for (;;) {
        std::size_t written = 0;
        const __wasi_errno_t error = __wasi_fd_write(1, &piece, 1, &written);
        if (error == __WASI_ERRNO_SUCCESS) {
            if (written == 0) {
                return {0, faultDiskFull};
            }
            return {written, 0};
        }
        if (error == __WASI_ERRNO_INTR) {
            breakRecorder();  // the write itself goes on: a break does not cut it short
            continue;
        }
        if (error != __WASI_ERRNO_AGAIN) {
            return {0, faultCodeOf(error)};
        }
    }
}

Transfer readInput(char& byte, bool (*breakNoted)()) {
    const __wasi_iovec_t piece{reinterpret_cast<std::uint8_t*>(&byte), 1};
    for (;;) {
        if (breakNoted()) {
            return {0, 0, true};
        }
        std::size_t read = 0;
        const __wasi_errno_t error = __wasi_fd_read(0, &piece, 1, &read);
        if (error == __WASI_ERRNO_SUCCESS) {
            return {read, 0};
        }
        if (error == __WASI_ERRNO_INTR) {
            breakRecorder();
            return {0, 0, true};
        }
        if (error != __WASI_ERRNO_AGAIN) {
            return {0, faultCodeOf(error)};
        }
    }
}

}  // namespace sixbyte::platform
