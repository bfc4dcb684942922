// The menu at 1280 x 720, offscreen: one frame (updates and the software-drawn picture) with
// each area of the bottom bar shown, over a fresh data folder.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "engine/render/renderer.h"
#include "game/ui/ui_menu_manager.h"

namespace {

void BM_MenuFrameWithAreaShown(benchmark::State& state) {
    bench_support::TempDataEngine run;
    engine::Engine& e = run.engine();
    engine::Renderer& renderer = e.Use<engine::Renderer>();
    bench_support::OpenMenu(e);
    const auto menus = e.world().FindObjectsOfType<game::UIMenuManager>();
    if (menus.empty()) {
        state.SkipWithError("the menu has no bottom bar");
        return;
    }
    menus.front()->OnBottomButtonClicked(static_cast<int>(state.range(0)));
    e.RunFrames(30);             // the area's lists are built, its animations settle
    renderer.RenderOffscreen();  // labels made once
    for (auto _ : state) {
        e.Frame(1.0 / 60);
        benchmark::DoNotOptimize(renderer.RenderOffscreen());
    }
}
// 0 challenges, 1 character, 2 games, 3 statistics, 4 settings.
BENCHMARK(BM_MenuFrameWithAreaShown)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
