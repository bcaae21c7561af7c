// What a test launcher does in the child between fork and exec: SIGINT and SIGPIPE back at
// their default action and no signal blocked, as an interactive shell starts a program. A
// launcher that was itself started with SIGINT ignored (a background job of a script) would
// otherwise pass that on, and a program rightly keeps an inherited ignored SIGINT ignored.
#pragma once

#include <signal.h>

namespace sixbyte::testing {

// False when the signal state could not be set (the child should then end with 127).
inline bool restoreDefaultSignals() {
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigset_t none;
    sigemptyset(&none);
    return sigaction(SIGINT, &defaultAction, nullptr) == 0 &&
           sigaction(SIGPIPE, &defaultAction, nullptr) == 0 &&
           sigprocmask(SIG_SETMASK, &none, nullptr) == 0;
}

}  // namespace sixbyte::testing
