// Runs a program with its standard output on a pipe whose read end is closed before the
// program starts, so that its first write meets a broken pipe whatever the timing. In the
// program SIGPIPE (and SIGINT) is back at its default action, as a shell leaves it, so a program
// that does not handle the broken pipe itself dies of the signal. Prints how the program ended:
// "exit N" or "signal N".
//
//     closed_pipe PROGRAM [ARGUMENT...]
//
// Standard input and standard error are passed on unchanged.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "../child_signals.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        static_cast<void>(std::fprintf(stderr, "usage: closed_pipe PROGRAM [ARGUMENT...]\n"));
        return 2;
    }
    int ends[2];
    if (pipe(ends) != 0) {
        std::perror("closed_pipe: pipe");
        return 2;
    }
    close(ends[0]);

    const pid_t child = fork();
    if (child < 0) {
        std::perror("closed_pipe: fork");
        return 2;
    }
    if (child == 0) {
        if (!sixbyte::testing::restoreDefaultSignals()) {
            std::perror("closed_pipe: sigaction");
            _exit(127);
        }
        dup2(ends[1], STDOUT_FILENO);
        close(ends[1]);
        execv(argv[1], argv + 1);
        std::perror("closed_pipe: execv");
        _exit(127);
    }
    close(ends[1]);

    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        std::perror("closed_pipe: waitpid");
        return 2;
    }
    if (WIFEXITED(status)) {
        std::printf("exit %d\n", WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
        std::printf("signal %d\n", WTERMSIG(status));
    } else {
        std::printf("status %d\n", status);
    }
    return 0;
}
