// Cost of one frame of the engine's own machinery: 10,000 objects each with a behaviour whose
// every-frame step is empty.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace {

struct Idle : engine::Behaviour {
    void Update() override {}
};

void BM_FrameTenThousandBehaviours(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 10000; ++i) engine::GameObject::Create("idle").AddComponent<Idle>();
    e.RunFrames(2);
    for (auto _ : state) e.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameTenThousandBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
