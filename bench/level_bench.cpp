// Every shipped level played headless with its recorded touch script (tests/replays), from
// entering the level scene to the end checkpoint, and the cost of drawing its busiest frame.
//
// BM_LevelHeadless/N: from a fresh data folder on the disk every time (as a new player):
// simulated seconds per wall-clock second, and the slowest physics step of a run (every
// FixedUpdate, the Box2D step and contact dispatch, where the jumps, coins and the win save): the
// median over the runs of each run's slowest step, and the slowest of all. Wall time counts any
// wait (a synced write would show here) and also the time a busy machine's scheduler takes the
// thread away; the thread's CPU time of its slowest step is given beside it.
// BM_LevelBusiestFrame/N: the frame with the most live colliders and particles, found by playing
// the script once; each iteration simulates that frame again from a fresh play up to it, and the
// time is its simulation plus its drawing offscreen at 1280x720 (what a frame costs the CPU).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "bench_support.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/common/scene_indices.h"
#include "game/scenes/headless_play.h"

namespace {

constexpr int kLevels = 5;

using Clock = std::chrono::steady_clock;

Clock::time_point g_stepStart;
double g_stepStartCpuMs = 0;
double g_worstStepMs = 0;
double g_worstStepCpuMs = 0;

double ThreadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Runs first in every physics step: the step starts here.
class StepStart : public engine::Behaviour {
public:
    int executionOrder() const override { return INT_MIN; }
    void FixedUpdate() override {
        g_stepStart = Clock::now();
        g_stepStartCpuMs = ThreadCpuMs();
    }
};

// Created after the physics module, so its hook runs once the step and its contacts are done.
class StepEnd : public engine::Module {
public:
    void StepPhysics(float) override {
        const double ms =
            std::chrono::duration<double, std::milli>(Clock::now() - g_stepStart).count();
        g_worstStepMs = std::max(g_worstStepMs, ms);
        g_worstStepCpuMs = std::max(g_worstStepCpuMs, ThreadCpuMs() - g_stepStartCpuMs);
    }
};

// The level's recorded script as a headless run to its win, or nothing when it has none.
std::optional<game::HeadlessPlayOptions> ReplayOf(int level, std::string& error) {
    const std::string name = "level_" + std::to_string(level) + ".txt";
    const auto path = std::filesystem::path(FORMRUN_SOURCE_DIR) / "tests/replays" / name;
    std::ifstream in(path);
    if (!in) {
        error = "no recorded script " + path.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    game::HeadlessPlayOptions options;
    if (!game::TouchScript::Parse(text.str(), name, options.script, error)) return std::nullopt;
    options.level = level;
    options.until = game::HeadlessPlayOptions::Until::Win;
    return options;
}

// A new player at the menu: saves from an earlier run would change what is played. With
// `timeSteps` the slowest physics step is measured.
std::unique_ptr<bench_support::TempDataEngine> FreshGame(bool timeSteps = false) {
    auto run = std::make_unique<bench_support::TempDataEngine>();
    engine::Engine& e = run->engine();
    e.Use<engine::Renderer>();
    if (timeSteps) {
        e.Use<engine::Physics>();
        e.Use<StepEnd>();
        engine::GameObject& timer = engine::GameObject::Create("StepTimer");
        timer.DontDestroyOnLoad();
        timer.AddComponent<StepStart>();
    }
    bench_support::OpenMenu(e);
    return run;
}

void BM_LevelHeadless(benchmark::State& state) {
    std::string error;
    const auto options = ReplayOf(static_cast<int>(state.range(0)), error);
    if (!options) {
        state.SkipWithError(error.c_str());
        return;
    }
    double simulated = 0, wall = 0;
    std::vector<double> worstSteps, worstCpuSteps;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = FreshGame(true);
        std::ostringstream out, err;
        g_worstStepMs = 0;
        g_worstStepCpuMs = 0;
        state.ResumeTiming();
        const auto t0 = Clock::now();
        const int code = game::RunHeadlessPlay(*options, out, err);
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        state.PauseTiming();
        if (code != 0) {
            state.SkipWithError(("the replay did not win: " + err.str()).c_str());
            break;
        }
        worstSteps.push_back(g_worstStepMs);
        worstCpuSteps.push_back(g_worstStepCpuMs);
        const std::string s = out.str();
        const auto at = s.find("\"event\":\"win\",\"t\":");
        simulated += std::stod(s.substr(at + 18));
        e.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_s_per_wall_s"] = simulated / wall;
    if (worstSteps.empty()) return;
    std::sort(worstSteps.begin(), worstSteps.end());
    std::sort(worstCpuSteps.begin(), worstCpuSteps.end());
    state.counters["worst_step_ms_median_run"] = worstSteps[worstSteps.size() / 2];
    state.counters["worst_step_ms_any_run"] = worstSteps.back();
    state.counters["worst_step_cpu_ms_median_run"] = worstCpuSteps[worstCpuSteps.size() / 2];
    state.counters["worst_step_cpu_ms_any_run"] = worstCpuSteps.back();
}
BENCHMARK(BM_LevelHeadless)
    ->DenseRange(0, kLevels - 1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// Live colliders and particles in the world now.
int Busyness(engine::Engine& e) {
    int count = static_cast<int>(e.Use<engine::Physics>().colliderCount());
    for (const engine::ParticleSystem* p : e.world().FindObjectsOfType<engine::ParticleSystem>())
        count += p->particleCount();
    return count;
}

// Counts the busiest frame of a run from inside it.
struct BusiestFrame : engine::Behaviour {
    static inline int most = -1;
    static inline std::uint64_t frame = 0;
    void LateUpdate() override {
        if (const int n = Busyness(engine::Engine::Get()); n > most) {
            most = n;
            frame = engine::Time::frameCount();
        }
    }
};

void BM_LevelBusiestFrame(benchmark::State& state) {
    std::string error;
    auto options = ReplayOf(static_cast<int>(state.range(0)), error);
    if (!options) {
        state.SkipWithError(error.c_str());
        return;
    }
    // One play to find the moment, counted from the level scene's load like the script.
    BusiestFrame::most = -1;
    std::uint64_t loadedIn = 0;
    {
        auto e = FreshGame();
        const auto id = engine::SceneManager::sceneLoaded.Add([&](engine::Scene s, auto) {
            if (s.buildIndex != game::kLevelScene) return;
            loadedIn = engine::Time::frameCount();
            engine::Engine::Get().world().CreateRoot("Busiest frame").AddComponent<BusiestFrame>();
        });
        std::ostringstream out, err;
        const int code = game::RunHeadlessPlay(*options, out, err);
        engine::SceneManager::sceneLoaded.Remove(id);
        if (code != 0) {
            state.SkipWithError(("the replay did not win: " + err.str()).c_str());
            return;
        }
    }
    options->until = game::HeadlessPlayOptions::Until::Seconds;
    // Played up to the frame before it; the timed frame is the busiest.
    options->seconds = static_cast<double>(BusiestFrame::frame - loadedIn - 1) *
                       engine::Time::targetFrameDuration();
    int busyness = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = FreshGame();
        std::ostringstream out, err;
        game::RunHeadlessPlay(*options, out, err);
        auto& renderer = e->engine().Use<engine::Renderer>();
        state.ResumeTiming();
        e->engine().Frame(engine::Time::targetFrameDuration());
        benchmark::DoNotOptimize(renderer.RenderOffscreen());
        state.PauseTiming();
        busyness = Busyness(e->engine());
        e.reset();
        state.ResumeTiming();
    }
    state.counters["colliders_and_particles"] = busyness;
    state.counters["at_s"] = options->seconds;
}
BENCHMARK(BM_LevelBusiestFrame)
    ->DenseRange(0, kLevels - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

}  // namespace
