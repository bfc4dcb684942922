// Cost on the main thread of one saved integer: SaveValue (encrypt, set, the whole store handed
// to the writer behind the game) and LoadValue (look-up and decrypt), in a store of 200 entries
// like a player's after a few levels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "engine/core/engine.h"
#include "game/save/deployment_settings.h"
#include "game/save/save_system.h"

namespace {

class SaveFixture {
public:
    SaveFixture() {
        for (int i = 0; i < 199; ++i)
            game::SaveSystem::SaveValue(
                i * 37, {"Level " + std::to_string(i / 5) + "ta" + std::to_string(i), kRole});
        game::SaveSystem::SaveValue(0, {"tj", kRole});
    }
    static constexpr game::KeyRole kRole = game::KeyRole::LevelStats;

private:
    bench_support::TempDataEngine engine_;
};

void BM_SaveValue(benchmark::State& state) {
    SaveFixture fixture;
    std::int32_t jumps = 0;
    bench_support::TimeEachCall(state, [&] {
        game::SaveSystem::SaveValue(++jumps, {"tj", SaveFixture::kRole});
    });
}
BENCHMARK(BM_SaveValue)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_LoadValue(benchmark::State& state) {
    SaveFixture fixture;
    bench_support::TimeEachCall(state, [] {
        benchmark::DoNotOptimize(game::SaveSystem::LoadValue({"tj", SaveFixture::kRole}));
    });
}
BENCHMARK(BM_LoadValue)->Unit(benchmark::kMicrosecond)->Iterations(100000);

}  // namespace
