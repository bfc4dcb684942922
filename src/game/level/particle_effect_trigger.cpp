/*
 * Plays a particle effect on one of two events, chosen by a flag, and can start a timed sequence
 * that stops it again. Both handlers do nothing when the attempt ended as game over or the object
 * has no effect.
 */
#include "game/level/particle_effect_trigger.h"

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "game/camera/camera_shake.h"
#include "game/state/attempt_end.h"

namespace game {

void ParticleEffectTrigger::Awake() {
    _effect = GetComponent<engine::ParticleSystem>();
    _playEffect = {AttemptEnd::OnGameEndedPlayEffect, this,
                   &ParticleEffectTrigger::OnGameEndedPlayEffect};
    _shakeEnded = {CameraShake::OnCameraShakeEnded, this,
                   &ParticleEffectTrigger::OnCameraShakeEnded};
}

bool ParticleEffectTrigger::IsGameOver() {
    const AttemptEnd* end = AttemptEnd::Instance();
    // With no AttemptEnd instance this is false, so the effect may still play.
    return end && end->IsGameOver();
}

void ParticleEffectTrigger::OnGameEndedPlayEffect() {
    if (_isAfterCameraShake || IsGameOver() || !_effect) return;
    _effect->Play();
    if (_isHasToStop) StartSequence(StopEffect());
}

void ParticleEffectTrigger::OnCameraShakeEnded() {
    if (IsGameOver() || !_effect) return;
    if (_isAfterCameraShake) _effect->Play();
    if (_isHasToStop) StartSequence(StopEffect());
}

engine::Sequence ParticleEffectTrigger::StopEffect() {
    co_await engine::WaitForSecondsRealtime(_waitForSecondsRealtime);
    // No null check is needed, as both handlers return before starting the sequence when there is
    // no effect.
    _effect->Stop(true);
}

}  // namespace game
