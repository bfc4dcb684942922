// What drawing between physics steps costs per frame: keeping the poses before each step and
// computing the drawn pose of every live transform, against reading the exact poses.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/motion_interpolation.h"
#include "engine/core/time.h"

namespace {

using namespace engine;

constexpr int kTransforms = 2000;

// Moves its object one physics step at a time, as bodies and the level root move.
struct Stepper : Behaviour {
    void FixedUpdate() override { transform().Translate({-0.2f, 0.01f, 0}); }
};

// `tracked` objects moved by physics, each carrying the rest as children (a whole level under
// one moving root when tracked is 1; every transform a body of its own when it is 2000).
std::vector<Transform*> Build(int tracked) {
    std::vector<Transform*> all;
    std::vector<GameObject*> roots;
    for (int i = 0; i < tracked; ++i) {
        GameObject& root = GameObject::Create("Body");
        root.AddComponent<Stepper>();
        MotionInterpolation::Track(root.transform());
        roots.push_back(&root);
        all.push_back(&root.transform());
    }
    for (int i = tracked; i < kTransforms; ++i) {
        GameObject& child = roots[static_cast<std::size_t>(i) % roots.size()]->CreateChild("Part");
        child.transform().setLocalPosition({static_cast<float>(i) * 0.5f, 1, 0});
        all.push_back(&child.transform());
    }
    return all;
}

void Run(benchmark::State& state, int tracked, bool drawn) {
    Engine engine;
    const std::vector<Transform*> all = Build(tracked);
    engine.Frame(0.03);  // moving, half way between two steps
    for (auto _ : state) {
        if (drawn) {
            MotionInterpolation::BeforeStep();
            MotionInterpolation::BeginDraw();
            for (const Transform* t : all) benchmark::DoNotOptimize(t->drawnLocalToWorld());
            MotionInterpolation::EndDraw();
        } else {
            for (const Transform* t : all) benchmark::DoNotOptimize(t->localToWorld());
        }
    }
}

void BM_ExactPoses2000(benchmark::State& state) {
    Run(state, 1, false);
}
BENCHMARK(BM_ExactPoses2000)->Unit(benchmark::kMicrosecond);

void BM_DrawnPoses2000UnderOneMovingRoot(benchmark::State& state) {
    Run(state, 1, true);
}
BENCHMARK(BM_DrawnPoses2000UnderOneMovingRoot)->Unit(benchmark::kMicrosecond);

void BM_DrawnPoses2000MovingBodies(benchmark::State& state) {
    Run(state, kTransforms, true);
}
BENCHMARK(BM_DrawnPoses2000MovingBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
