#pragma once
// On the point the level progress measures from: keeps it where the character stands, at the
// intro's goal during the intro and at the spawn point's x after it (the spawn point moves with
// the character to the other side of the view at mirror portals, and back at restarts).
#include "engine/core/behaviour.h"

namespace game {

class LevelProgressReference : public engine::Behaviour {
public:
    void LateUpdate() override;
};

}  // namespace game
