// The menu scene at 1280 x 720, offscreen, over a fresh data folder: how long it takes to build
// (the first load, with the screens that live for the whole run), and the longest frame of a
// swipe from one level card to the next (the finger dragging, then the page settling), each
// frame updated and drawn in software.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench_support.h"
#include "engine/input/input_system.h"
#include "engine/render/renderer.h"
#include "game/scenes/scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_MenuSceneLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            bench_support::TempDataEngine run;
            engine::Engine& e = run.engine();
            game::RegisterScenes();
            state.ResumeTiming();
            e.scenes().LoadSceneNow(game::kMenuScene);
            e.Frame(1.0 / 60);  // creation and the first frame's starts
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuSceneLoad)->Unit(benchmark::kMillisecond);

void BM_MenuSwipeFrames(benchmark::State& state) {
    bench_support::TempDataEngine run;
    engine::Engine& e = run.engine();
    engine::Renderer& renderer = e.Use<engine::Renderer>();
    engine::InputSystem& input = e.Use<engine::InputSystem>();
    bench_support::OpenMenu(e);
    renderer.RenderOffscreen();  // labels made once
    double longest = 0;
    auto frame = [&] {
        const auto start = Clock::now();
        e.Frame(1.0 / 60);
        renderer.RenderOffscreen();
        longest = std::max(longest,
                           std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    };
    for (auto _ : state) {
        // Half a second of dragging from right to left, then the page settling.
        const engine::Vec2 from{1000, 400};
        input.Inject({engine::PointerEvent::Kind::Down, from});
        frame();
        for (int i = 1; i <= 30; ++i) {
            input.Inject({engine::PointerEvent::Kind::Move, from - engine::Vec2(20.0f * i, 0)});
            frame();
        }
        input.Inject({engine::PointerEvent::Kind::Up, from - engine::Vec2(600, 0)});
        for (int i = 0; i < 30; ++i) frame();
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames_per_swipe"] = 61;
}
BENCHMARK(BM_MenuSwipeFrames)->Unit(benchmark::kMillisecond);

}  // namespace
