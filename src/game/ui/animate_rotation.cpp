/*
 * Turns an image in repeated relative steps while enabled, one tween per pass of a sequence.
 */
#include "game/ui/animate_rotation.h"

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace game {

AnimateRotation::AnimateRotation(engine::RectTransform* image, engine::Vec3 rotation)
    : _image(image), _rotation(rotation) {}

void AnimateRotation::OnEnable() {
    _steps = StartSequence(WaitAndRotate());
}

void AnimateRotation::OnDisable() {
    // The sequence stops first so it cannot start another turn, and the tween ends before the
    // reset so it cannot move the image off zero.
    StopSequence(_steps);
    _turn.Kill();
    if (engine::RectTransform* image = _image.get())
        image->transform().setLocalEulerAngles({0, 0, 0});
}

engine::Sequence AnimateRotation::WaitAndRotate() {
    for (;;) {
        if (engine::RectTransform* image = _image.get())
            _turn = engine::Tweens::Get()
                        .LocalRotate(image->transform(), _rotation, _speed,
                                     engine::RotateMode::Beyond360)
                        .SetRelative()
                        .SetEase(_ease)
                        .SetRealTime();
        // The 0.5 s turn ends inside this 1 s wait, leaving half a second at rest.
        co_await engine::WaitForSecondsRealtime(kStepSeconds);
    }
}

}  // namespace game
