#include "game/camera/camera_follow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/state/input_manager.h"

namespace game {

void CameraFollow::Awake() {
    const engine::Vec3 p = transform().position();
    _initialPosition = {p.x, 0, p.z};
}

void CameraFollow::ResetCameraPosition() {
    transform().setPosition(_initialPosition);
}

void CameraFollow::CalculateOffsets(Character activeCharacter) {
    if (!_mainCamera) return;
    const float s = _mainCamera->orthographicSize();
    const float upper = activeCharacter == Character::Cube ? s - 4.5f : s;
    _upperYOffset = std::clamp(upper, 0.0f, s);
    _lowerYOffset = std::clamp(0.0f, 0.0f, s);
}

void CameraFollow::LateUpdate() {
    if (!_mainCamera || !_cube) return;
    const float cameraY = _mainCamera->transform().position().y;
    const float target = _cube->position().y;
    const float d = target - cameraY;
    bool move = d > _upperYOffset;
    if (!move) {
        const InputManager* input = InputManager::Instance();
        const bool pressed = input && input->IsFingerPressedDown();
        move = !pressed && d < -_lowerYOffset && cameraY > 0;
    }
    if (!move) return;
    const engine::Vec3 p = transform().position();
    const float y0 = std::clamp(p.y, 0.0f, 100.0f);
    const float t = std::clamp(engine::Time::deltaTime() * _lerpSpeed, 0.0f, 1.0f);
    float y = y0 + (target - y0) * t;
    // Coming down it stops at 0 rather than stepping past it.
    if (d <= _upperYOffset) y = std::max(y, 0.0f);
    transform().setPosition({p.x, y, p.z});
}

}  // namespace game
