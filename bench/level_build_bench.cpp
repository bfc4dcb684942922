// Building a level from its file, restarting it and unloading it, for levels of many objects:
// nine in ten are decorations, the rest blocks, spread over kSections = 2 sections (so the first,
// switched on at every restart, holds half of them). All three should grow in step with the object
// count. Each run reads a freshly written file into a fresh engine and data folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

#include "bench_support.h"
#include "engine/core/engine.h"
#include "game/flow/game_won_lost_model.h"
#include "game/level/level_loader.h"

namespace {

constexpr int kSections = 2;

void WriteLevel(const std::filesystem::path& file, int objects) {
    std::ofstream out(file);
    out << R"({"version": 1, "name": "Big", "objects": [)"
        << R"({"prefab": "terrain", "position": [0, -7], "size": [20000, 4]}], "sections": [)";
    const int perSection = objects / kSections;
    for (int s = 0; s < kSections; ++s) {
        out << (s ? "," : "") << R"({"objects": [)";
        for (int i = 0; i < perSection; ++i) {
            const double x = s * 1000.0 + i * 1000.0 / perSection;
            out << (i ? "," : "")
                << (i % 10 == 0 ? R"({"prefab": "block", "position": [)"
                                : R"({"prefab": "decoration", "position": [)")
                << x << ", " << (i % 7) << "]}";
        }
        out << "]}";
    }
    out << "]}";
}

void BM_BuildAndRestartLevel(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    double build = 0, restart = 0, unload = 0;
    game::LevelFileLimits limits;
    limits.maxObjects = objects + 1;
    limits.maxFileBytes = std::uintmax_t{1} << 30;
    for (auto _ : state) {
        state.PauseTiming();
        bench_support::TempDataEngine e;
        const auto file = e.dataFolder() / "level.json";
        WriteLevel(file, objects);
        engine::GameObject& root = engine::GameObject::Create("Platform");
        std::string error;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        engine::GameObject* level = game::LevelLoader::Build(file, root, error, limits);
        const auto t1b = std::chrono::steady_clock::now();
        state.PauseTiming();
        e.engine().RunFrames(3, 1.0 / 60);  // a moment of play between the build and the restart
        state.ResumeTiming();
        const auto t1 = std::chrono::steady_clock::now();
        if (level) game::GameWonLostModel::LevelReset.Raise();
        const auto t2 = std::chrono::steady_clock::now();
        state.PauseTiming();
        e.engine().RunFrames(3, 1.0 / 60);
        state.ResumeTiming();
        const auto t2b = std::chrono::steady_clock::now();
        engine::Destroy(root);
        e.engine().Frame(1.0 / 60);  // removed at the end of the frame
        const auto t3 = std::chrono::steady_clock::now();
        state.PauseTiming();
        if (!level) {
            state.SkipWithError(error.c_str());
            break;
        }
        build += std::chrono::duration<double>(t1b - t0).count();
        restart += std::chrono::duration<double>(t2 - t1).count();
        unload += std::chrono::duration<double>(t3 - t2b).count();
        state.ResumeTiming();
    }
    state.counters["build_s"] = benchmark::Counter(build, benchmark::Counter::kAvgIterations);
    state.counters["restart_s"] = benchmark::Counter(restart, benchmark::Counter::kAvgIterations);
    state.counters["unload_s"] = benchmark::Counter(unload, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildAndRestartLevel)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(320000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
