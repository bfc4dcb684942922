// Cost of one frame of a headless engine with 1,000 running tweens (transform moves and turns,
// float properties and colours, a tenth of them in pairs inside sequences), alone and beside
// 10,000 objects whose behaviour has an empty every-frame step.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"

namespace {

struct Gauge : engine::Behaviour {
    float level = 0;
    engine::Color tint;
    float get() const { return level; }
    void set(float v) { level = v; }
    engine::Color getTint() const { return tint; }
    void setTint(const engine::Color& c) { tint = c; }
};

struct Idle : engine::Behaviour {
    void Update() override {}
};

// 1,000 tweens looping forever, 100 of them in sequences of two.
void StartThousandTweens() {
    auto& tweens = engine::Tweens::Get();
    for (int made = 0; made < 1000;) {
        auto& o = engine::GameObject::Create("animated");
        auto& g = o.AddComponent<Gauge>();
        switch (made % 10) {
            case 0:
                tweens.Sequence()
                    .Append(tweens.MoveY(o.transform(), 1, 0.5f))
                    .Append(tweens.MoveY(o.transform(), -1, 0.5f))
                    .SetLoops(-1);
                made += 2;
                continue;
            case 2:
            case 3:
                tweens.Move(o.transform(), engine::Vec3(5, 2, 0), 2).SetLoops(-1);
                break;
            case 4:
            case 5:
                tweens.To(g, &Gauge::getTint, &Gauge::setTint, engine::Color(0, 0, 0, 0), 1)
                    .SetLoops(-1)
                    .SetRealTime();
                break;
            case 6:
                tweens.LocalRotateZ(o.transform(), -360, 1.5f).SetLoops(-1);
                break;
            default:
                tweens.To(g, &Gauge::get, &Gauge::set, 1.0f, 1.0f)
                    .SetEase(engine::Ease::OutBack)
                    .SetLoops(-1);
                break;
        }
        ++made;
    }
}

void BM_FrameThousandTweens(benchmark::State& state) {
    engine::Engine e;
    StartThousandTweens();
    e.RunFrames(2);
    for (auto _ : state) e.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameThousandTweens)->Unit(benchmark::kMicrosecond);

void BM_FrameTenThousandBehavioursAndThousandTweens(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 10000; ++i) engine::GameObject::Create("idle").AddComponent<Idle>();
    StartThousandTweens();
    e.RunFrames(2);
    for (auto _ : state) e.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameTenThousandBehavioursAndThousandTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
