#pragma once
// Tints a particle effect (a character's trail) with the character's first colour before its
// first frame, keeping the effect's own transparency.
#include "engine/core/behaviour.h"

namespace engine {
class ParticleSystem;
}

namespace game {

struct CustomizationData;

class EffectColorController : public engine::Behaviour {
public:
    // `effect` belongs to the scene and outlives the controller; `customizationData` is the run's.
    EffectColorController(const CustomizationData& customizationData,
                          engine::ParticleSystem* effect);

    // Start and end colour take the red, green and blue of topColor and keep their alpha: our
    // particles fade from the start to the end colour, so the end carries the hue as well.
    void Start() override;

private:
    const CustomizationData* _customizationData;
    engine::ParticleSystem* _effect;
};

}  // namespace game
