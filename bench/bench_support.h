#pragma once
// Helpers shared by the benchmarks that time single calls on a real engine and data folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/storage/atomic_file.h"
#include "game/common/scene_indices.h"
#include "game/scenes/scenes.h"

namespace bench_support {

// A headless engine over a fresh temporary data folder, removed afterwards.
class TempDataEngine {
public:
    TempDataEngine() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "formrun-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        engine::EngineOptions options;
        options.dataDir = folder_.string();
        engine_ = std::make_unique<engine::Engine>(options);
    }
    ~TempDataEngine() {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    engine::Engine& engine() { return *engine_; }
    const std::filesystem::path& dataFolder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Engine> engine_;
};

// The game's scenes registered and the menu loaded, its first frame run (creation and starts).
inline void OpenMenu(engine::Engine& e) {
    game::RegisterScenes();
    e.scenes().LoadSceneNow(game::kMenuScene);
    e.Frame(1.0 / 60);
}

// Another process that keeps the disk busy with synced writes on the file system of the
// temporary folder, for as long as this object lives: it appends 1 MiB and syncs, again and
// again, starting over from an empty file every 256 MiB (so every write allocates blocks and
// commits the journal).
class BusyDisk {
public:
    BusyDisk() {
        file_ = std::filesystem::temp_directory_path() /
                ("formrun-bench-busy-" + std::to_string(::getpid()));
        child_ = ::fork();
        if (child_ != 0) return;
        const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char> block(1 << 20, 'b');
        for (off_t at = 0;; at += static_cast<off_t>(block.size())) {
            if (at >= (256 << 20)) {
                at = 0;
                if (::ftruncate(fd, 0) != 0) _exit(1);
            }
            if (::pwrite(fd, block.data(), block.size(), at) < 0 || ::fdatasync(fd) != 0) _exit(1);
        }
    }
    ~BusyDisk() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        std::error_code ec;
        std::filesystem::remove(file_, ec);
    }
    BusyDisk(const BusyDisk&) = delete;
    BusyDisk& operator=(const BusyDisk&) = delete;

private:
    std::filesystem::path file_;
    pid_t child_ = -1;
};

// The median time of a synced whole-file write of 9 KB in the temporary folder, in ms.
inline double MedianSyncedWriteMs() {
    const auto file = std::filesystem::temp_directory_path() /
                      ("formrun-bench-sync-" + std::to_string(::getpid()));
    const std::string contents(9 * 1024, 's');
    std::vector<double> ms;
    for (int i = 0; i < 21; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine::AtomicFile::Write(file, contents);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Times every call on its own so the counters give the median and the 99th percentile of single
// calls, not of averages.
template <class F>
void TimeEachCall(benchmark::State& state, F call) {
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        call();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

}  // namespace bench_support
