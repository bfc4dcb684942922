#include "app/formrun/child_runs.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>

namespace formrun {

ChildRuns::ChildRuns(std::size_t parallel) : parallel_(std::max<std::size_t>(1, parallel)) {}

ChildRuns::~ChildRuns() {
    while (!Idle()) WaitForOne();
}

bool ChildRuns::Start(int id, const std::function<int()>& job) {
    // Whatever is still buffered would otherwise be written again by the copy.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        int code = 1;
        try {
            code = job();
        } catch (...) {
        }
        // Leave without the parent's exit handlers and static destructors.
        ::_exit(code);
    }
    running_.emplace(pid, id);
    return true;
}

ChildRuns::Ended ChildRuns::WaitForOne() {
    int status = 0;
    pid_t pid;
    do {
        pid = ::waitpid(-1, &status, 0);
    } while (pid < 0 && errno == EINTR);
    Ended ended;
    const auto it = running_.find(pid);
    if (it == running_.end()) {
        // Not one of ours (or none left): report the oldest as lost so callers never hang.
        if (running_.empty()) return ended;
        ended.id = running_.begin()->second;
        running_.erase(running_.begin());
        return ended;
    }
    ended.id = it->second;
    running_.erase(it);
    if (WIFEXITED(status)) ended.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
    return ended;
}

}  // namespace formrun
