// The heaviest levels the loader accepts, played headless: whatever passes it must still play
// a hundred times faster than real time (simulated seconds per wall-clock second, the counter
// "simulated_s_per_wall_s"; per second of the thread's CPU, "simulated_s_per_cpu_s", which a
// busy machine does not change).
//
// BM_LevelAtTheLimits/K, each a copy of level 0 with one limit filled:
//   0: as many colliders as a level may hold (600), in the first section, where the cube plays;
//   1: about as many overlapping pairs as a level may hold: 58 spikes on one spot (1653 pairs,
//      with the level's own 77 and theirs with the ground);
//   2: the longest attempt text at the largest size (40 letters at 50 units);
//   3: 1000 decorations of 256-point polygons, near the 16 MB a level file may hold (no
//      colliders: drawn, never in the physics);
//   4: about as many objects as a level may make: 90 rows of 64 spikes (11610 objects, and
//      the level's own).
// The cube holds the finger from the start and the run lasts 60 s of play (it crashes and
// restarts on its own), so the first section with its load stays on.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <time.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include "bench_support.h"
#include "engine/render/renderer.h"
#include "engine/storage/json_field.h"
#include "game/save/game_data.h"
#include "game/scenes/headless_play.h"

namespace {

using Clock = std::chrono::steady_clock;

// The seconds of CPU this thread has used: on a busy machine the wall clock also counts the
// time the scheduler gives to others.
double ThreadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

nlohmann::json Loaded(int kind) {
    nlohmann::json level =
        engine::JsonField::ParseFile(game::GameData::AssetsFolder() / "levels" / "level_0.json");
    nlohmann::json& first = level["sections"][0]["objects"];
    // Level 0's own colliders: ground, spikes, blocks, coins, triggers and the checkpoint.
    constexpr int kOwnColliders = 77;
    switch (kind) {
        case 0:
            for (int i = 0; i < 600 - kOwnColliders; ++i)
                first.push_back({{"prefab", "block"},
                                 {"position", {60 + (i % 200) * 2, 10 + (i / 200) * 3}},
                                 {"size", {0.5, 0.5}}});
            break;
        case 1:
            for (int i = 0; i < 58; ++i)
                first.push_back({{"prefab", "spike"}, {"position", {60, 20}}});
            break;
        case 2:
            for (auto& o : level["objects"])
                if (o["prefab"] == "attempt_text") {
                    o["text"] = std::string(40, 'W');
                    o["characterSize"] = 50;
                }
            break;
        case 4:
            for (int i = 0; i < 90; ++i)
                first.push_back({{"prefab", "spike"},
                                 {"count", 64},
                                 {"position", {100 + (i % 20) * 70, 10 + (i / 20) * 3}}});
            break;
        default: {
            nlohmann::json points = nlohmann::json::array();
            for (int i = 0; i < 256; ++i)
                points.push_back({std::cos(i * 6.2832 / 256), std::sin(i * 6.2832 / 256)});
            for (int i = 0; i < 1000; ++i)
                first.push_back({{"prefab", "decoration"},
                                 {"position", {10 + (i % 500) * 0.9, -3 + (i / 500) * 2}},
                                 {"shape", "polygon"},
                                 {"points", points},
                                 {"color", {1, 1, 1, 0.1}}});
        }
    }
    return level;
}

void BM_LevelAtTheLimits(benchmark::State& state) {
    // A copy of the assets with level 0 replaced, for the run only.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "formrun-bench-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    const auto assets = folder / "assets";
    std::filesystem::copy(game::GameData::AssetsFolder(), assets,
                          std::filesystem::copy_options::recursive);
    std::ofstream(assets / "levels" / "level_0.json", std::ios::trunc)
        << Loaded(static_cast<int>(state.range(0))).dump();
    const std::string previous = game::GameData::AssetsFolder().string();
    ::setenv("FORMRUN_ASSETS", assets.c_str(), 1);

    game::HeadlessPlayOptions options;
    options.level = 0;
    options.hold = true;
    options.until = game::HeadlessPlayOptions::Until::Seconds;
    options.seconds = 60;
    double simulated = 0, wall = 0, cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<bench_support::TempDataEngine>();
        run->engine().Use<engine::Renderer>();
        bench_support::OpenMenu(run->engine());
        std::ostringstream out, err;
        state.ResumeTiming();
        const auto t0 = Clock::now();
        const double cpu0 = ThreadCpuSeconds();
        const int code = game::RunHeadlessPlay(options, out, err);
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        cpu += ThreadCpuSeconds() - cpu0;
        state.PauseTiming();
        if (code != 0) {
            state.SkipWithError(("the level did not play: " + err.str()).c_str());
            break;
        }
        simulated += options.seconds;
        run.reset();
        state.ResumeTiming();
    }
    ::setenv("FORMRUN_ASSETS", previous.c_str(), 1);
    std::filesystem::remove_all(folder);
    state.counters["simulated_s_per_wall_s"] = simulated / wall;
    state.counters["simulated_s_per_cpu_s"] = simulated / cpu;
}
BENCHMARK(BM_LevelAtTheLimits)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
