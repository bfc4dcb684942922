#pragma once
// A fresh engine with a dial behaviour to animate, stepping frames of exact binary lengths so
// that tween ends fall on frame boundaries.
#include <gtest/gtest.h>

#include "engine/core/engine_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"

namespace testing_support {

struct Dial : engine::Behaviour {
    float value = 0;
    engine::Color color{1, 0.5f, 0.25f, 1};
    float get() const { return value; }
    void set(float v) { value = v; }
    engine::Color getColor() const { return color; }
    void setColor(const engine::Color& c) { color = c; }
};

class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object_ = &engine::GameObject::Create("dial");
        dial_ = &object_->AddComponent<Dial>();
    }
    engine::Tweens& tweens() { return engine::Tweens::Get(); }
    Dial& dial() { return *dial_; }
    engine::GameObject& object() { return *object_; }
    engine::Tween DialTo(float end, float duration) {
        return tweens()
            .To(dial(), &Dial::get, &Dial::set, end, duration)
            .SetEase(engine::Ease::Linear);
    }
    // Frames of `dt` seconds (0.125 by default: exact in binary).
    void Step(int n, double dt = 0.125) {
        for (int i = 0; i < n; ++i) engine().Frame(dt);
    }

private:
    engine::GameObject* object_ = nullptr;
    Dial* dial_ = nullptr;
};

}  // namespace testing_support
