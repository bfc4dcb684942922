#pragma once
// An ordinary portal: when the character passes it, its trigger goes off (so it acts once) and
// its effect plays. Switching its object on arms the trigger again (sections are switched on
// again at every level reset).
#include "engine/core/behaviour.h"
#include "game/state/play_state.h"

namespace engine {
class BoxCollider2D;
class ParticleSystem;
}  // namespace engine

namespace game {

class Portal : public engine::Behaviour, public engine::SnapshotPart {
public:
    // The portal's trigger and its effect, set in the scene (the effect may be absent).
    Portal(engine::BoxCollider2D* boxCollider2D, engine::ParticleSystem* effect)
        : _boxCollider2D(boxCollider2D), _effect(effect) {}

    void DisableCollider();
    // From the start: stops the effect, clears it and plays it again.
    void PlayEffect();

    // Arms the trigger.
    void OnEnable() override;
    void Awake() override;

    // Whether it has fired: a trigger that is off.
    void CaptureState(engine::SnapshotWriter& out) const override;
    void RestoreState(engine::SnapshotReader& in) override;
    // Disarms it.
    void OnDisable() override;

private:
    engine::BoxCollider2D* _boxCollider2D;
    engine::ParticleSystem* _effect;
    PlayStateRegistration _playState;
};

}  // namespace game
