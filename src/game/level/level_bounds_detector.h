#pragma once
// On the built level: ends the attempt of a character that has fallen out of it. Nothing below
// the level's lowest solid can be landed on, so a character more than LevelLayout::kFallMargin
// below it (or kHeadroom above the highest solid, falling upwards) crashes there instead of
// falling for ever.
#include "engine/core/behaviour.h"
#include "game/level/level_layout.h"

namespace game {

class LevelBoundsDetector : public engine::Behaviour {
public:
    explicit LevelBoundsDetector(LevelLayout layout) : _layout(layout) {}

    const LevelLayout& Layout() const { return _layout; }

    // Checks the active character's height once per physics step, while an attempt runs.
    void FixedUpdate() override;

private:
    LevelLayout _layout;
};

}  // namespace game
