#pragma once
// On each character object: decides from what was touched (and for solid ground from the
// direction of the contact) whether the attempt ends, and reports the end checkpoint.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace game {

class CharacterCollisionDetection : public engine::Behaviour {
public:
    // The character entered the end checkpoint trigger.
    static inline engine::Event<> OnEnteredCheckpoint;
    // A crash was decided (raised by CallGameOver after the crash sound); the death flow and the
    // headless run's trace listen.
    static inline engine::Event<> OnCrashDecided;

    // Plays the crash sound and hands the crash to the death flow.
    void CallGameOver();

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
