/*
 * Looks up the particle system in Awake and ties it to the object being on; without one, both
 * switches do nothing.
 */
#include "game/level/particle_effect_controller.h"

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

namespace game {

void ParticleEffectController::Awake() {
    _effect = GetComponent<engine::ParticleSystem>();
}

void ParticleEffectController::OnEnable() {
    if (_effect) _effect->Play();
}

void ParticleEffectController::OnDisable() {
    if (_effect) _effect->Stop(true);
}

}  // namespace game
