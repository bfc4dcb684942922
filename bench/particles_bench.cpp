// Particle effects in a frame. BM_FrameWithEmitters/N: a headless frame (the simulation, as every
// frame of the game runs it) of a scene with N trail-like emitters playing (40 a second, up to
// 24 alive, world space, streaming along their z axis, carried along by a moving object), and
// the same frame drawn offscreen at 1280 x 720 as a window would; N = 0 is the same scene without
// them. The counter allocs_per_frame counts the heap allocations of a frame once the effects run:
// a system keeps its room, so an effect that plays every frame allocates nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Every allocation of the benchmark binary goes through here, counted. (The compiler takes the
// replacement's free for a mismatch with new.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

// The scene: a camera, 60 blocks, and `emitters` effects playing on objects that move every
// frame (as a trail's character bobs).
std::vector<GameObject*> BuildScene(int emitters) {
    GameObject& cam = GameObject::Create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    cam.AddComponent<Camera>(7.0f, Color::Hex(0x1f2a44));
    for (int i = 0; i < 60; ++i) {
        GameObject& o = GameObject::Create("Block");
        o.transform().setPosition({-11.0f + static_cast<float>(i % 20) * 1.1f,
                                   -5.0f + static_cast<float>(i / 20) * 2.0f, 0});
        o.AddComponent<SpriteRenderer>(ShapeKind::Rectangle, Vec2(1, 1), Color(0.1f, 0.2f, 0.5f));
    }
    std::vector<GameObject*> moving;
    for (int i = 0; i < emitters; ++i) {
        GameObject& o = GameObject::Create("Trail");
        o.transform().setPosition({-10.0f + static_cast<float>(i), 0, 0});
        o.transform().setEulerAngles({0, -90, 90});
        ParticleSystem::Settings s;
        s.looping = true;
        s.lifetime = {0.25f, 0.45f};
        s.startSpeed = {2, 4};
        s.startSize = {0.14f, 0.28f};
        s.startColor = Color(0.3f, 1, 0.5f, 0.9f);
        s.endColor = Color(0.3f, 1, 0.5f, 0);
        s.emissionRate = 40;
        s.alongZ = true;
        s.spread = 40;
        s.space = ParticleSystem::SimulationSpace::World;
        s.shape = i % 2 ? ShapeKind::Circle : ShapeKind::Rectangle;
        s.maxParticles = 24;
        s.seed = static_cast<std::uint32_t>(i + 1);
        o.AddComponent<ParticleSystem>(s, 8).Play();
        moving.push_back(&o);
    }
    return moving;
}

void Frame(benchmark::State& state, bool draw) {
    Engine engine;
    const std::vector<GameObject*> moving = BuildScene(static_cast<int>(state.range(0)));
    Renderer& renderer = engine.Use<Renderer>();
    long frame = 0;
    auto step = [&] {
        for (GameObject* o : moving)
            o->transform().setPosition(
                {o->transform().position().x, static_cast<float>(frame % 30) * 0.05f, 0});
        engine.Frame(1.0 / 60.0);
        if (draw) benchmark::DoNotOptimize(renderer.RenderOffscreen());
        ++frame;
    };
    for (int i = 0; i < 120; ++i) step();  // every effect full, every buffer grown
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
}

void BM_FrameWithEmitters(benchmark::State& state) {
    Frame(state, false);
}
BENCHMARK(BM_FrameWithEmitters)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_FrameWithEmittersDrawn(benchmark::State& state) {
    Frame(state, true);
}
BENCHMARK(BM_FrameWithEmittersDrawn)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
