#pragma once
// Runs a writer in a child process and kills it (SIGKILL) at a random moment, for tests of what
// survives a killed game: the child calls writeOne(0), writeOne(1), ... and reports each index once
// the call has returned. The parent kills it once `target` writes are reported and answers the
// last index the child reported (every write up to it returned before the kill), or -1 when the
// child could not be run or ended by itself (a test failure is then recorded).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/log/Log.h"

inline int writeUntilKilled(int target, const std::function<void()>& setUpChild,
                            const std::function<void(int)>& writeOne) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe";
        return -1;
    }
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "no fork";
        return -1;
    }
    if (child == 0) {
        // Writes until killed; if the parent goes away the pipe breaks and ends it.
        close(fds[0]);
        Log::setStderrEnabled(false);
        setUpChild();
        for (int i = 0;; ++i) {
            writeOne(i);
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(fds[1]);
    int reported = -1;
    int index = 0;
    while (reported + 1 < target && read(fds[0], &index, sizeof index) == sizeof index) reported = index;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Indices already in the pipe were written before the kill too.
    while (read(fds[0], &index, sizeof index) == sizeof index) reported = index;
    close(fds[0]);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        ADD_FAILURE() << "child ended on its own: " << status;
        return -1;
    }
    if (reported < target - 1) ADD_FAILURE() << "child reported " << reported << " of " << target;
    return reported;
}
