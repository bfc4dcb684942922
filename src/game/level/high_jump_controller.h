#pragma once
// A high-jump pad's look: its idle effect runs while it is on; the cube's pad detector plays its
// burst.
#include "game/level/pad_effects.h"

namespace game {

class HighJumpController : public PadEffects {
public:
    using PadEffects::PadEffects;
};

}  // namespace game
