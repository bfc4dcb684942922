#pragma once
// An image that turns stepwise: by `_rotation` (a quarter turn back by default) over 0.5 s,
// easing into each stop, once a second of real time. Switched off, it stands upright again.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/tween/tween.h"

namespace engine {
class RectTransform;
}

namespace game {

class AnimateRotation : public engine::Behaviour {
public:
    static constexpr engine::Ease _ease = engine::Ease::OutSine;
    static constexpr float _speed = 0.5f;
    static constexpr double kStepSeconds = 1;

    // `image` is the rectangle to turn (not owned); `rotation` the turn of each step in degrees.
    explicit AnimateRotation(engine::RectTransform* image, engine::Vec3 rotation = {0, 0, -90});

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence WaitAndRotate();

    engine::Ref<engine::RectTransform> _image;
    engine::Vec3 _rotation;
    engine::Tween _turn;
    engine::SequenceHandle _steps;
};

}  // namespace game
