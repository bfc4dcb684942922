#pragma once
// Helpers shared by the benchmarks that time single calls on a real engine and data folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/engine.h"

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
