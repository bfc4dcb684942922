#include "app/formrun_solve/level_solver.h"

#include <fmt/format.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "app/formrun_solve/branch_search.h"
#include "engine/core/time.h"

namespace formrun {

namespace {

using Clock = std::chrono::steady_clock;
using Shared = BranchSearch::Shared;
constexpr int kFound = BranchSearch::kFound, kNone = BranchSearch::kNone,
              kOutOfTime = BranchSearch::kOutOfTime;

// One strategy's search, in a copy of the process heading a process group of its own (its
// copies join it), so that the whole search can be ended at once.
struct Searcher {
    Shared* shared = nullptr;
    pid_t pid = -1;
    int code = -1;  // its exit code once it ended
    std::filesystem::path scriptFile;
};

void WriteProgress(int fd, const std::vector<Searcher>& searchers, Clock::time_point started) {
    if (fd < 0) return;
    std::uint64_t states = 0, furthest = 0;
    for (const Searcher& s : searchers) {
        if (!s.shared) continue;
        states += s.shared->states.load();
        furthest = std::max(furthest, s.shared->furthest.load());
    }
    const std::string line = fmt::format(
        "{{\"event\":\"solve_progress\",\"states\":{},\"furthest_frame\":{},\"furthest_t\":{:.4f},"
        "\"seconds\":{:.2f}}}\n",
        states, furthest, static_cast<double>(furthest) * engine::Time::targetFrameDuration(),
        std::chrono::duration<double>(Clock::now() - started).count());
    [[maybe_unused]] const auto written = ::write(fd, line.data(), line.size());
}

// The slack given to copies to end after the deadline before they are ended by force (one stuck
// on a lock, say).
constexpr auto kGrace = std::chrono::seconds(5);

}  // namespace

SolveResult LevelSolver::Solve() {
    SolveResult result;
    result.found = SolveResult::Found::OutOfTime;
    const auto started = Clock::now();
    const auto deadline = started + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(_options.seconds));
    std::vector<Searcher> searchers(_options.strategies.size());
    auto endAll = [&searchers] {
        for (Searcher& s : searchers)
            if (s.pid > 0 && s.code < 0) {
                ::kill(-s.pid, SIGKILL);
                int status = 0;
                while (::waitpid(s.pid, &status, 0) < 0 && errno == EINTR) {
                }
                s.code = kOutOfTime;
            }
    };
    for (std::size_t i = 0; i < searchers.size(); ++i) {
        Searcher& s = searchers[i];
        void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE,
                              MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) break;
        s.shared = new (memory) Shared;
        s.scriptFile = _folder / fmt::format("script{}.txt", i);
        std::fflush(nullptr);
        s.pid = ::fork();
        if (s.pid == 0) {
            ::setpgid(0, 0);
            int code = kOutOfTime;
            try {
                code = BranchSearch::Run(_options, _options.strategies[i], *s.shared, deadline,
                                         s.scriptFile);
            } catch (...) {
            }
            ::_exit(code);
        }
        if (s.pid < 0) break;
        ::setpgid(s.pid, s.pid);  // also here: the group must exist before a kill may need it
    }
    // Waits for the first script found, or for every strategy to end, writing progress.
    auto nextProgress = started;
    const Searcher* winner = nullptr;
    for (;;) {
        bool running = false;
        for (Searcher& s : searchers) {
            if (s.pid <= 0 || s.code >= 0) continue;
            // Looked at before it is reaped, so that its group (copies of its own still
            // running, if any) is ended while its number still names it.
            siginfo_t info{};
            if (::waitid(P_PID, static_cast<id_t>(s.pid), &info, WEXITED | WNOHANG | WNOWAIT) ==
                    0 &&
                info.si_pid == s.pid) {
                ::kill(-s.pid, SIGKILL);
                int status = 0;
                while (::waitpid(s.pid, &status, 0) < 0 && errno == EINTR) {
                }
                s.code = WIFEXITED(status) ? WEXITSTATUS(status) : kOutOfTime;
                if (s.code == kFound && !winner) winner = &s;
            } else {
                running = true;
            }
        }
        if (winner || !running) break;
        if (Clock::now() >= deadline + kGrace) break;
        if (Clock::now() >= nextProgress) {
            WriteProgress(_options.progressFd, searchers, started);
            nextProgress += std::chrono::seconds(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    endAll();
    WriteProgress(_options.progressFd, searchers, started);
    for (const Searcher& s : searchers) {
        if (!s.shared) continue;
        result.states += s.shared->states.load();
        result.furthestFrame = std::max(result.furthestFrame, s.shared->furthest.load());
    }
    bool allNone = !searchers.empty();
    for (const Searcher& s : searchers) allNone = allNone && s.code == kNone;
    for (Searcher& s : searchers)
        if (s.shared) ::munmap(s.shared, sizeof(Shared));
    if (winner) {
        std::ifstream in(winner->scriptFile);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (game::TouchScript::Parse(text.str(), winner->scriptFile.string(), result.script, error))
            result.found = SolveResult::Found::Script;
        return result;
    }
    if (allNone) result.found = SolveResult::Found::None;
    return result;
}

}  // namespace formrun
