#pragma once
// A high-jump pad's look: its idle effect runs while it is on; the cube's pad detector plays its
// burst.
#include "engine/core/behaviour.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class HighJumpController : public engine::Behaviour {
public:
    // The pad's idle effect and its burst, set in the scene and owned by it.
    HighJumpController(engine::ParticleSystem* highJumpEffect, engine::ParticleSystem* circleEffect)
        : _highJumpEffect(highJumpEffect), _circleEffect(circleEffect) {}

    void PlayCircleEffect();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ParticleSystem* _highJumpEffect;
    engine::ParticleSystem* _circleEffect;
};

}  // namespace game
