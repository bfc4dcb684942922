// Headless play of the first level with its recorded touch script, from entering the level
// scene to the end checkpoint: simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "bench_support.h"
#include "engine/core/engine.h"
#include "game/scenes/headless_play.h"
#include "game/scenes/scenes.h"

namespace {

void BM_FirstLevelHeadless(benchmark::State& state) {
    std::ifstream in(std::string(FORMRUN_SOURCE_DIR) + "/tests/replays/level_0.txt");
    std::stringstream text;
    text << in.rdbuf();
    game::HeadlessPlayOptions options;
    std::string error;
    if (!game::TouchScript::Parse(text.str(), "level_0.txt", options.script, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    options.level = 0;
    options.until = game::HeadlessPlayOptions::Until::Win;
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new player every run: saves from the previous run would change what is played.
        auto e = std::make_unique<bench_support::TempDataEngine>();
        game::RegisterScenes();
        e->engine().scenes().LoadSceneNow(game::kMenuScene);
        e->engine().Frame(1.0 / 60.0);
        std::ostringstream out, err;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const int code = game::RunHeadlessPlay(options, out, err);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        if (code != 0) {
            state.SkipWithError(("the replay did not win: " + err.str()).c_str());
            break;
        }
        const std::string s = out.str();
        const auto at = s.find("\"event\":\"win\",\"t\":");
        simulated += std::stod(s.substr(at + 18));
        e.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_s_per_wall_s"] = simulated / wall;
}
BENCHMARK(BM_FirstLevelHeadless)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
