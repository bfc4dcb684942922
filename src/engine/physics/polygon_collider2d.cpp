/*
 * Hands the object-space points, shifted by the offset, to the physics module as body-space
 * polygon geometry.
 */
#include "engine/physics/polygon_collider2d.h"

namespace engine {

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

bool PolygonCollider2D::BuildShape(const Affine2& toBody, ShapeGeometry& out) const {
    // Only the count is checked here; MakePolygon judges winding, area and convexity.
    if (points_.size() < 3 || points_.size() > out.points.size()) return false;
    out.circle = false;
    out.count = static_cast<int>(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i)
        out.points[i] = toBody.Apply(points_[i] + offset());
    return true;
}

}  // namespace engine
