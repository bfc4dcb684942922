#pragma once
// Outline helpers shared by sprites, UI images and particles.
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Triangles (index triples) covering a simple polygon of either winding, convex or not, by ear
// clipping. A polygon that is not simple falls back to a fan from its first point.
std::vector<int> Triangulate(const std::vector<Vec2>& polygon);

// An ellipse with half-extents `half` as a polygon of `segments` points, counter-clockwise.
std::vector<Vec2> EllipseOutline(Vec2 half, int segments);

// The part of a convex polygon with x <= `limit` (keepBelow) or x >= `limit` (otherwise).
std::vector<Vec2> ClipX(const std::vector<Vec2>& polygon, float limit, bool keepBelow);

}  // namespace engine
