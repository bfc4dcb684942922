#pragma once
// A jump ring's look: it spins at 100 degrees per second and pulses between scale 0.5 and 0.9
// every 1.74 s of game time, trigger and all, with its idle effect running while it is on. The
// cube's ring detector plays its burst.
#include "engine/core/behaviour.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class JumpRingController : public engine::Behaviour {
public:
    // The ring's idle effect and its burst, set in the scene and owned by it.
    JumpRingController(engine::ParticleSystem* jumpRingEffect, engine::ParticleSystem* circleEffect)
        : _jumpRingEffect(jumpRingEffect), _circleEffect(circleEffect) {}

    void PlayCircleEffect();

    void OnEnable() override;
    void OnDisable() override;
    // Spin and pulse.
    void Update() override;

private:
    engine::ParticleSystem* _jumpRingEffect;
    engine::ParticleSystem* _circleEffect;
    static constexpr float _zSpeed = 100;
    static constexpr float _minScale = 0.5f;
    static constexpr float _maxScale = 0.9f;
    static constexpr float _scaleSpeed = 1.15f;
};

}  // namespace game
