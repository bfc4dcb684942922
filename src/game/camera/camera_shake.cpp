#include "game/camera/camera_shake.h"

#include "game/state/attempt_end.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game {

void CameraShake::Awake() {
    _shakeRequested = {AttemptEnd::OnGameEndedShakeCam, this, &CameraShake::TriggerShake};
}

float CameraShake::RandomSigned() {
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(_random);
}

void CameraShake::TriggerShake(float intensity, float time) {
    StartSequence(Shake(intensity, time));
}

engine::Sequence CameraShake::Shake(float intensity, float time) {
    float elapsed = 0;
    const engine::Vec3 saved = transform().position();
    while (elapsed < time) {
        // Offsets around where the camera stood: after a mirror portal it stands far from the
        // world's origin, and the level must stay in view.
        const float dx = RandomSigned() * intensity;
        const float dy = RandomSigned() * intensity;
        transform().setPosition({saved.x + dx, saved.y + dy, saved.z});
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    transform().setPosition(saved);
    OnCameraShakeEnded.Raise();
}

}  // namespace game
