// Software-rendered frames at 1280 x 720: the cost of drawing a level-sized scene offscreen.
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/font_library.h"
#include "engine/render/label_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;

// 300 sprites over the whole view (every third one `shape`, turned when `turned`) and 10 static
// UI labels.
void BuildScene(ShapeKind shape, bool turned) {
    // Create takes no engine, so the benchmarks below construct their Engine before they call
    // this.
    GameObject& cam = GameObject::Create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, 10});
    cam.AddComponent<Camera>(5.0f, Color::Hex(0x1f2a44));
    for (int i = 0; i < 300; ++i) {
        GameObject& o = GameObject::Create("Block");
        // Fills 15 rows of 20: block 0 sits at (-8.5, -4.5) and block 299, column 19 of row 14, at
        // (8.6, 4.6). The steps of 0.9 and 0.65 exceed the 0.8 x 0.6 size, so unturned blocks
        // never overlap.
        o.transform().setPosition({-8.5f + static_cast<float>(i % 20) * 0.9f,
                                   -4.5f + static_cast<float>(i / 20) * 0.65f, 0});
        // Whole degrees from 0 to 89, the same on every run: block 12 gets 84, block 13 wraps from
        // 91 to 1.
        if (turned) o.transform().setEulerAngles({0, 0, static_cast<float>(i * 7 % 90)});
        o.AddComponent<SpriteRenderer>(i % 3 == 0 ? shape : ShapeKind::Rectangle, Vec2(0.8f, 0.6f),
                                       Color::Hex(0x3b6ea5 + i * 97), i % 5);
    }
    Canvas& canvas = Canvas::Create("Canvas", {1920, 1080}, 0.5f);
    for (int i = 0; i < 10; ++i) {
        RectTransform& rt = RectTransform::Create(canvas.gameObject(), "Label");
        // Each label is 130 right of and 60 below the one before, from (-600, 300) to (570, -240).
        rt.setAnchoredPosition(
            {-600.0f + 130 * static_cast<float>(i), 300.0f - 60 * static_cast<float>(i)});
        rt.setSizeDelta({400, 60});
        rt.gameObject().AddComponent<Text>("Label " + std::to_string(i), 40, Color(1, 1, 1));
    }
}

// Builds a new engine and scene on each call, and only the loop at the end is timed, so setup
// stays out of the result.
void Frame(benchmark::State& state, ShapeKind shape, bool turned) {
    Engine engine;
    BuildScene(shape, turned);
    Renderer& renderer = engine.Use<Renderer>();
    renderer.RenderOffscreen();  // labels rendered once
    for (auto _ : state) benchmark::DoNotOptimize(renderer.RenderOffscreen());
}

// Level blocks: axis-aligned quads.
void BM_SoftwareFrame300QuadsAnd10Labels(benchmark::State& state) {
    // With Rectangle as the shape too, the every-third choice changes nothing and all 300 blocks
    // are quads.
    Frame(state, ShapeKind::Rectangle, false);
}
BENCHMARK(BM_SoftwareFrame300QuadsAnd10Labels)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrame300TurnedQuadsAnd10Labels(benchmark::State& state) {
    Frame(state, ShapeKind::Rectangle, true);
}
BENCHMARK(BM_SoftwareFrame300TurnedQuadsAnd10Labels)->Unit(benchmark::kMillisecond);

// A third of them circles, all turned.
void BM_SoftwareFrame300MixedShapesAnd10Labels(benchmark::State& state) {
    Frame(state, ShapeKind::Circle, true);
}
BENCHMARK(BM_SoftwareFrame300MixedShapesAnd10Labels)->Unit(benchmark::kMillisecond);

// A whole headless frame of the same scene without a screenshot: drawing is skipped.
void BM_HeadlessFrameWithoutDrawing(benchmark::State& state) {
    Engine engine;
    BuildScene(ShapeKind::Rectangle, false);
    // The renderer is installed though its result is unused, so the timed frame includes whatever
    // it does when it has nothing to draw.
    engine.Use<Renderer>();
    for (auto _ : state) engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_HeadlessFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

void BM_ScreenshotPng(benchmark::State& state) {
    Engine engine;
    BuildScene(ShapeKind::Rectangle, false);
    Renderer& renderer = engine.Use<Renderer>();
    const auto path = (std::filesystem::temp_directory_path() / "formrun-bench-shot.png").string();
    // Times drawing and PNG writing together; compare with the 300-quad benchmark, which draws the
    // same scene, to judge the PNG's share.
    for (auto _ : state) {
        SDL_Surface* s = renderer.RenderOffscreen();
        // Every iteration writes to the same path, so a single remove after the loop cleans up.
        IMG_SavePNG(s, path.c_str());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ScreenshotPng)->Unit(benchmark::kMillisecond);

// Breaking a text into lines of a card's width, per character of the text: it stays flat from a
// name to a hundred thousand characters (the font library's own wrapping measured the rest of
// the text again for every line: 19 s for 100k).
void BM_BreakLines(benchmark::State& state) {
    FontLibrary fonts;
    TTF_Font* font = fonts.Get(36, false);
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0))) text += "Copper Lane ";
    for (auto _ : state) benchmark::DoNotOptimize(LabelCache::BreakLines(font, text, 400));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BreakLines)->Arg(40)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
