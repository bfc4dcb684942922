#pragma once
// The particle effects of the end of an attempt in the level scene: the burst where the
// character crashed, and the win's confetti (from the start of the exit animation) and fireworks
// (once the win's camera shake has ended), which hang from the camera so they fill the view.
#include "engine/core/game_object.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// The crash burst, on `effect`; the death flow places and plays it.
engine::ParticleSystem& BuildGameLostEffect(engine::GameObject& effect);
// The two win effects, children of `camera`, each played by its ParticleEffectTrigger.
void BuildWinEffects(engine::GameObject& camera);

}  // namespace game
