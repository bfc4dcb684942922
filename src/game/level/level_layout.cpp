/*
 * Gathers the layout in one pass over the level's colliders, switched-off ones included,
 * subtracting the level object's position from each coordinate.
 */
#include "game/level/level_layout.h"

#include <algorithm>
#include <limits>

#include "engine/physics/collider2d.h"
#include "game/common/tags.h"

namespace game {

LevelLayout LevelLayout::Measure(const engine::GameObject& level) {
    LevelLayout layout;
    const engine::Vec2 origin(level.transform().position());
    // Starts inverted, so a level without solids fails the final lowest <= highest test and keeps
    // the default zeros.
    float lowest = std::numeric_limits<float>::max(), highest = -lowest;
    for (const engine::Collider2D* c : level.GetComponentsInChildren<engine::Collider2D>(true)) {
        if (c->CompareTag(tags::kEndCheckpoint) && !layout.endX)
            layout.endX = c->transform().position().x - origin.x;
        const engine::Bounds2D b = c->shapeBounds();
        if (c->CompareTag(tags::kObstacle))
            layout.obstacles.emplace_back(b.min().x - origin.x, b.max().x - origin.x);
        // Comes after the tag checks, so triggers still count as end checkpoint or obstacle.
        if (c->isTrigger()) continue;
        lowest = std::min(lowest, b.min().y - origin.y);
        highest = std::max(highest, b.max().y - origin.y);
    }
    if (lowest <= highest) {
        layout.lowestSolid = lowest;
        layout.highestSolid = highest;
    }
    return layout;
}

}  // namespace game
