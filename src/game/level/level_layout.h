#pragma once
// Where a built level's content lies, in level coordinates: where play begins and ends and the
// height its solids span. Measured once the whole file is built, for the checks prefabs make
// against the whole level (a coin beyond the end checkpoint could never be collected) and for the
// rule that ends an attempt that has fallen out of the level.
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game {

struct LevelLayout {
    // A character this far below the lowest solid can never land again: its attempt ends as a
    // crash. Upwards (gravity turned, or a form that flies) the room is wider: a flying form may
    // well climb over everything for a while.
    static constexpr float kFallMargin = 10;
    static constexpr float kHeadroom = 50;

    // Play begins here: the character stands left of it when the level starts to move.
    float startX = 0;
    // The end checkpoint's x, when the level has one.
    std::optional<float> endX;
    // Bottom of the lowest and top of the highest solid (every collider that is not a trigger);
    // both 0 when the level has none.
    float lowestSolid = 0;
    float highestSolid = 0;
    // The x extents (from, to) of every obstacle, in the order built.
    std::vector<std::pair<float, float>> obstacles;

    // Whether a character at height `y` is still within the level.
    bool HoldsHeight(float y) const {
        return y >= lowestSolid - kFallMargin && y <= highestSolid + kHeadroom;
    }
    // Whether `p` lies where a character can pass: between start and end, and within the level.
    bool Reaches(engine::Vec2 p) const {
        return p.x >= startX && (!endX || p.x <= *endX) && HoldsHeight(p.y);
    }

    // Whether an obstacle reaches into the x range [from, to).
    bool ObstacleBetween(float from, float to) const {
        for (const auto& [a, b] : obstacles)
            if (a < to && b >= from) return true;
        return false;
    }

    // Measures the level built under `level` (switched on or not); positions are taken relative
    // to the level object.
    static LevelLayout Measure(const engine::GameObject& level);
};

}  // namespace game
