// Headless play of the first level with its recorded touch script, from entering the level
// scene to the end checkpoint, from a fresh data folder on the disk every time (as a new
// player): simulated seconds per wall-clock second, and the slowest physics step of a run
// (every FixedUpdate, the Box2D step and contact dispatch, where the jumps, coins and the win
// save): the median over the runs of each run's slowest step, and the slowest of all (which a
// busy machine's scheduler can stretch).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <fstream>
#include <sstream>
#include <vector>

#include "bench_support.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "game/scenes/headless_play.h"
#include "game/scenes/scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point g_stepStart;
double g_worstStepMs = 0;

// Runs first in every physics step: the step starts here.
class StepStart : public engine::Behaviour {
public:
    int executionOrder() const override { return INT_MIN; }
    void FixedUpdate() override { g_stepStart = Clock::now(); }
};

// Created after the physics module, so its hook runs once the step and its contacts are done.
class StepEnd : public engine::Module {
public:
    void StepPhysics(float) override {
        const double ms =
            std::chrono::duration<double, std::milli>(Clock::now() - g_stepStart).count();
        g_worstStepMs = std::max(g_worstStepMs, ms);
    }
};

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
    std::vector<double> worstSteps;
    for (auto _ : state) {
        state.PauseTiming();
        // A new player every run: saves from the previous run would change what is played.
        auto run = std::make_unique<bench_support::TempDataEngine>();
        engine::Engine& e = run->engine();
        e.Use<engine::Physics>();
        e.Use<StepEnd>();
        engine::GameObject& timer = engine::GameObject::Create("StepTimer");
        timer.DontDestroyOnLoad();
        timer.AddComponent<StepStart>();
        game::RegisterScenes();
        e.scenes().LoadSceneNow(game::kMenuScene);
        e.Frame(1.0 / 60.0);
        std::ostringstream out, err;
        g_worstStepMs = 0;
        state.ResumeTiming();
        const auto t0 = Clock::now();
        const int code = game::RunHeadlessPlay(options, out, err);
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        state.PauseTiming();
        if (code != 0) {
            state.SkipWithError(("the replay did not win: " + err.str()).c_str());
            break;
        }
        worstSteps.push_back(g_worstStepMs);
        const std::string s = out.str();
        const auto at = s.find("\"event\":\"win\",\"t\":");
        simulated += std::stod(s.substr(at + 18));
        run.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_s_per_wall_s"] = simulated / wall;
    std::sort(worstSteps.begin(), worstSteps.end());
    if (worstSteps.empty()) return;
    state.counters["worst_step_ms_median_run"] = worstSteps[worstSteps.size() / 2];
    state.counters["worst_step_ms_any_run"] = worstSteps.back();
}
BENCHMARK(BM_FirstLevelHeadless)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
