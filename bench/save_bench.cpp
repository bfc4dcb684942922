// Cost of one saved integer: SaveValue (encrypt, set, flush of the whole store) and LoadValue
// (look-up and decrypt), in a store of 200 entries like a player's after a few levels.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/save/deployment_settings.h"
#include "game/save/save_system.h"

namespace {

class SaveFixture {
public:
    SaveFixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "formrun-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        engine::EngineOptions options;
        options.dataDir = folder_.string();
        engine_ = std::make_unique<engine::Engine>(options);
        for (int i = 0; i < 199; ++i)
            game::SaveSystem::SaveValue(
                i * 37, "Level " + std::to_string(i / 5) + "ta" + std::to_string(i), key());
        game::SaveSystem::SaveValue(0, "tj", key());
    }
    ~SaveFixture() {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    static const std::string& key() {
        return game::DeploymentSettings::Get().Key(game::KeyRole::LevelStats);
    }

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

void BM_SaveValue(benchmark::State& state) {
    SaveFixture fixture;
    std::int32_t jumps = 0;
    TimeEachCall(state, [&] { game::SaveSystem::SaveValue(++jumps, "tj", SaveFixture::key()); });
}
BENCHMARK(BM_SaveValue)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_LoadValue(benchmark::State& state) {
    SaveFixture fixture;
    TimeEachCall(state, [] {
        benchmark::DoNotOptimize(game::SaveSystem::LoadValue("tj", SaveFixture::key()));
    });
}
BENCHMARK(BM_LoadValue)->Unit(benchmark::kMicrosecond)->Iterations(100000);

}  // namespace
