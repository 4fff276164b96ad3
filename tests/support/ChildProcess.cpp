/*
 * Forks, restricts the child before the body runs in it, and turns the way the child ended into
 * one number. Only that number comes back: what the body changes in memory stays in the child.
 */
#include "tests/support/ChildProcess.h"
#include "platform/FileNames.h"
#include "tests/support/OrdinaryUser.h"

#include <sys/wait.h>
#include <unistd.h>

int RunInChild(const TChildOptions& Options, const std::function<int()>& Body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(30);
        if (Options.FileSizeLimit != RLIM_INFINITY) {
            const rlimit limit{Options.FileSizeLimit, Options.FileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(ChildCannotReachTheFiles);
        }
        // The child ends without coming back to root.
        const TAsOrdinaryUser user(Options.Unprivileged);
        if (!user.Ok()) ::_exit(ChildCannotReachTheFiles);
        if (!Options.MustReach.isEmpty() &&
            ::access(EncodeFileName(Options.MustReach).constData(), X_OK) != 0)
            ::_exit(ChildCannotReachTheFiles);
        ::_exit(Body());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    // A child killed by the alarm (SIGALRM, 14 on Linux) gives 142; an exit code keeps its low
    // eight bits only.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
