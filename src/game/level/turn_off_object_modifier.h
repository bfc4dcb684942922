#pragma once
// On a turn-off trigger: arms its box trigger whenever it comes on (a section switched on again
// after a level reset) and lets the character disarm it.
#include "engine/core/behaviour.h"

namespace game {

class TurnOffObjectModifier : public engine::Behaviour {
public:
    // Switches the box collider of this object on or off (nothing when there is none).
    void EnableDisableBoxCollider(bool isUsed);

    void OnEnable() override;
};

}  // namespace game
