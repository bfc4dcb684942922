#pragma once
// On a turn-off trigger: arms its box trigger whenever it comes on (a section switched on again
// after a level reset) and lets the character disarm it.
#include "engine/core/behaviour.h"
#include "game/state/play_state.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

class TurnOffObjectModifier : public engine::Behaviour, public engine::SnapshotPart {
public:
    // Switches the box collider of this object on or off (nothing when there is none).
    void EnableDisableBoxCollider(bool isUsed);

    void OnEnable() override;
    void Awake() override;

    // Whether it has fired: a trigger that is off.
    void CaptureState(engine::SnapshotWriter& out) const override;
    void RestoreState(engine::SnapshotReader& in) override;

private:
    engine::BoxCollider2D* Trigger() const;
    PlayStateRegistration _playState;
};

}  // namespace game
