#pragma once
// A jump ring's look: it spins at 100 degrees per second and pulses between scale 0.5 and 0.9
// every 1.74 s of game time since the level loaded (however long the loading screen waited),
// trigger and all, with its idle effect running while it is on. The cube's ring detector plays its
// burst.
#include "game/level/pad_effects.h"

namespace game {

class JumpRingController : public PadEffects {
public:
    using PadEffects::PadEffects;

    // Spin and pulse.
    void Update() override;

private:
    static constexpr float _zSpeed = 100;
    static constexpr float _minScale = 0.5f;
    static constexpr float _maxScale = 0.9f;
    static constexpr float _scaleSpeed = 1.15f;
};

}  // namespace game
