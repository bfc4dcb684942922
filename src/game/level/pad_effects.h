#pragma once
// What a high-jump pad and a jump ring share: an idle effect that runs while the object is on,
// and a burst the cube's detector plays when the cube touches it.
#include "engine/core/behaviour.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class PadEffects : public engine::Behaviour {
public:
    // The idle effect and the burst, set in the scene and owned by it (either may be absent).
    PadEffects(engine::ParticleSystem* idleEffect, engine::ParticleSystem* circleEffect)
        : _idleEffect(idleEffect), _circleEffect(circleEffect) {}

    void PlayCircleEffect();

    void OnEnable() override;
    // Stops the idle effect and clears its particles.
    void OnDisable() override;

private:
    engine::ParticleSystem* _idleEffect;
    engine::ParticleSystem* _circleEffect;
};

}  // namespace game
