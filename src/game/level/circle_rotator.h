#pragma once
// Spins its object about its own z axis by the same angle every frame: 100 degrees a second,
// clockwise, at the target frame rate. (Taken from the length of the frame it was created in, the
// step would depend on how long the level took to load: nothing for a level built between frames,
// a wild spin after a slow load.)
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace game {

class CircleRotator : public engine::Behaviour {
public:
    // The step: zSpeed times one frame at the target frame rate, about z.
    void Awake() override;
    void Update() override;

private:
    engine::Quat _zQuaternion{1, 0, 0, 0};
    static constexpr float zSpeed = -100;
};

}  // namespace game
