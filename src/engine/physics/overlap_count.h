#pragma once
// How crowded a layout is for the physics world's broad phase: every step the level moves, each
// of its colliders is checked against every other whose box (widened as the world widens it)
// overlaps its own. Twenty thousand colliders on one spot are four hundred million such checks a
// step; a layout is measured with this before it is built into the world.
#include <cstddef>
#include <span>

#include "engine/physics/physics_types.h"

namespace engine {

struct OverlapCount {
    // Pairs of boxes that overlap, counted up to the limit asked for.
    std::size_t pairs = 0;
    // The box that overlaps the most others, and how many.
    std::size_t busiest = 0;
    std::size_t busiestOverlaps = 0;
};

// Counts the overlapping pairs of `boxes`, stopping once more than `limit` are found. Costs
// about n log n plus the pairs counted, however the boxes lie.
OverlapCount CountOverlaps(std::span<const Bounds2D> boxes, std::size_t limit);

}  // namespace engine
