#pragma once
// Runs its object's particle effect while the object is on (a section's sparkles, say).
#include "engine/core/behaviour.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ParticleEffectController : public engine::Behaviour {
public:
    // Takes the effect of its own object.
    void Awake() override;
    void OnEnable() override;
    // Stops it and clears its particles.
    void OnDisable() override;

private:
    engine::ParticleSystem* _effect = nullptr;
};

}  // namespace game
