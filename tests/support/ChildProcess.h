#pragma once
// Running part of a test in a child process: as an ordinary user, under a file-size limit, with
// a deadline, so that what access rights forbid can be seen by root's test run and a read or
// write that blocks fails the test instead of hanging it.

#include <QString>

#include <functional>
#include <sys/resource.h>

// The child's exit code when it cannot become the ordinary user or reach the test's files.
inline constexpr int ChildCannotReachTheFiles = 125;

struct TChildOptions {
    bool Unprivileged = false;
    rlim_t FileSizeLimit = RLIM_INFINITY;
    QString MustReach; // a folder the child needs; when it cannot get there the test is skipped
};

// Runs body in a child process and gives its exit code, or 128 + the signal that ended it. The
// child dies at a deadline of 30 s.
int RunInChild(const TChildOptions& Options, const std::function<int()>& Body);

#define SKIP_IF_UNREACHABLE(code)                                                                            \
    if ((code) == ChildCannotReachTheFiles) {                                                                \
        GTEST_SKIP() << "the unprivileged child cannot reach the temporary folder";                          \
    }
