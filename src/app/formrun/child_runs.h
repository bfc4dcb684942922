#pragma once
// Runs jobs in forked copies of this process, a few at a time. Each copy starts from the state
// the process had when the job was handed over, so a job behaves exactly as it would in a fresh
// process and its result never depends on which other jobs ran or in what order. Fork only
// before anything has started threads (no engine, no sound): a copy holds only the forking thread.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace formrun {

class ChildRuns {
public:
    // At most `parallel` copies run at once (at least 1).
    explicit ChildRuns(std::size_t parallel);
    // Waits for every copy still running.
    ~ChildRuns();
    ChildRuns(const ChildRuns&) = delete;
    ChildRuns& operator=(const ChildRuns&) = delete;

    // How a copy ended: its exit code, or -1 with `signal` when a signal ended it.
    struct Ended {
        int id = 0;
        int exitCode = -1;
        int signal = 0;
    };

    // Whether another job can start without waiting.
    bool HasRoom() const { return running_.size() < parallel_; }
    bool Idle() const { return running_.empty(); }

    // Starts `job` in a copy of the process; the copy's standard output and error go nowhere and
    // it exits with the job's result. Returns false (and nothing runs) when no copy can be made.
    bool Start(int id, const std::function<int()>& job);
    // Waits until a running copy ends. Call only when not Idle().
    Ended WaitForOne();

private:
    std::size_t parallel_;
    std::map<pid_t, int> running_;  // process id -> job id
};

}  // namespace formrun
