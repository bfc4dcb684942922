/*
 * Computes one rotation step in Awake and applies it each Update; at 50 frames a second it is -2
 * degrees.
 */
#include "game/level/circle_rotator.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game {

void CircleRotator::Awake() {
    // At least 1, so the division stays valid for a zero or negative target rate.
    const float frame = 1.0f / static_cast<float>(std::max(1, engine::Time::targetFrameRate()));
    _zQuaternion = glm::angleAxis(glm::radians(frame * zSpeed), engine::Vec3(0, 0, 1));
}

void CircleRotator::Update() {
    transform().setRotation(transform().rotation() * _zQuaternion);
}

}  // namespace game
