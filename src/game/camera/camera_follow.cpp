/*
 * Moves this object and the picture after the cube in two passes of one rule. Each LateUpdate
 * first feeds the simulated heights through FollowedY and moves the transform, then feeds the
 * drawn heights through it and hands the camera the difference as a draw offset. CalculateOffsets
 * sets the limits that both passes share.
 */
#include "game/camera/camera_follow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/object_snapshot.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/state/input_manager.h"

namespace game {

void CameraFollow::Awake() {
    const engine::Vec3 p = transform().position();
    _initialPosition = {p.x, 0, p.z};
    _lastY = _drawnY = p.y;
    _playState.Register(*this);
}

void CameraFollow::CaptureState(engine::SnapshotWriter& out) const {
    engine::WriteObject(out, gameObject());
    out.Put(_mainCamera ? _mainCamera->drawOffset() : engine::Vec3(0));
    out.Put(_upperYOffset);
    out.Put(_lowerYOffset);
    out.Put(_lastY);
    out.Put(_drawnY);
}

// Reads must stay in the order CaptureState writes them. The offset is read even without a camera,
// so the later values still line up.
void CameraFollow::RestoreState(engine::SnapshotReader& in) {
    engine::ReadObject(in, gameObject());
    const auto offset = in.Get<engine::Vec3>();
    if (_mainCamera && !in.failed()) _mainCamera->setDrawOffset(offset);
    in.Get(_upperYOffset);
    in.Get(_lowerYOffset);
    in.Get(_lastY);
    in.Get(_drawnY);
}

void CameraFollow::ResetCameraPosition() {
    transform().setPosition(_initialPosition);
    _lastY = _drawnY = _initialPosition.y;
    if (_mainCamera) _mainCamera->setDrawOffset({0, 0, 0});
}

void CameraFollow::CalculateOffsets(Character activeCharacter) {
    if (!_mainCamera) return;
    const float s = _mainCamera->orthographicSize();
    // With a half-height of 6 the cube gets 1.5 and other forms 6; below 4.5 the cube's limit
    // clamps to 0.
    const float upper = activeCharacter == Character::Cube ? s - 4.5f : s;
    _upperYOffset = std::clamp(upper, 0.0f, s);
    _lowerYOffset = std::clamp(0.0f, 0.0f, s);
}

std::optional<float> CameraFollow::FollowedY(float cameraY, float ownY, float target) const {
    const float d = target - cameraY;
    bool move = d > _upperYOffset;
    if (!move) {
        const InputManager* input = InputManager::Instance();
        const bool pressed = input && input->IsFingerPressedDown();
        // A pressed finger blocks only the way down; climbing is decided before input is looked
        // at.
        move = !pressed && d < -_lowerYOffset && cameraY > 0;
    }
    if (!move) return std::nullopt;
    const float y0 = std::clamp(ownY, 0.0f, 100.0f);
    const float t = std::clamp(engine::Time::deltaTime() * _lerpSpeed, 0.0f, 1.0f);
    // With a frame of 0.02 s, t is 0.019, so a target 10 above y0 moves it by 0.19.
    const float y = y0 + (target - y0) * t;
    // Coming down it stops at 0 rather than stepping past it.
    return d <= _upperYOffset ? std::max(y, 0.0f) : y;
}

void CameraFollow::LateUpdate() {
    if (!_mainCamera || !_cube) return;
    // Moved by another behaviour since the last frame (the end-of-attempt shake): drawn as it is.
    const bool ours = _mainCamera->transform().position().y == _lastY;
    const engine::Vec3 p = transform().position();
    if (const auto y = FollowedY(_mainCamera->transform().position().y, p.y, _cube->position().y))
        transform().setPosition({p.x, *y, p.z});
    // Read back after the move, so next frame's comparison detects only changes made in between.
    _lastY = _mainCamera->transform().position().y;
    if (!ours) {
        _drawnY = _lastY;
    } else if (const auto y = FollowedY(_drawnY, _drawnY, _cube->drawnPosition().y)) {
        _drawnY = *y;
    }
    _mainCamera->setDrawOffset({0, _drawnY - _lastY, 0});
}

}  // namespace game
