/*
 * Ties the idle effect to the object being on and plays the burst on request, skipping an absent
 * effect.
 */
#include "game/level/pad_effects.h"

#include "engine/render/particle_system.h"

namespace game {

void PadEffects::PlayCircleEffect() {
    if (_circleEffect) _circleEffect->Play();
}

void PadEffects::OnEnable() {
    if (_idleEffect) _idleEffect->Play();
}

void PadEffects::OnDisable() {
    if (_idleEffect) _idleEffect->Stop(true);
}

}  // namespace game
