// Every shipped level played headless with its recorded touch script (tests/replays), from
// entering the level scene to the end checkpoint, and the cost of drawing its busiest frame.
//
// BM_LevelHeadless/N: simulated seconds per wall-clock second, saves on disk in a fresh folder.
// BM_LevelBusiestFrame/N: the frame with the most live colliders and particles, found by playing
// the script once; each iteration simulates that frame again from a fresh play up to it, and the
// time is its simulation plus its drawing offscreen at 1280x720 (what a frame costs the CPU).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "bench_support.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/common/scene_indices.h"
#include "game/scenes/headless_play.h"
#include "game/scenes/scenes.h"

namespace {

constexpr int kLevels = 5;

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

// A new player at the menu: saves from an earlier run would change what is played.
std::unique_ptr<bench_support::TempDataEngine> FreshGame() {
    auto e = std::make_unique<bench_support::TempDataEngine>();
    e->engine().Use<engine::Renderer>();
    game::RegisterScenes();
    e->engine().scenes().LoadSceneNow(game::kMenuScene);
    e->engine().Frame(engine::Time::targetFrameDuration());
    return e;
}

void BM_LevelHeadless(benchmark::State& state) {
    std::string error;
    const auto options = ReplayOf(static_cast<int>(state.range(0)), error);
    if (!options) {
        state.SkipWithError(error.c_str());
        return;
    }
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = FreshGame();
        std::ostringstream out, err;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const int code = game::RunHeadlessPlay(*options, out, err);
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
