#pragma once
// A convex polygon of 3 to 8 points (any winding) in object space, moved by the offset. A
// polygon that is not convex is refused with a warning and takes no part in physics.
#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

protected:
    bool BuildShape(const Affine2& toBody, ShapeGeometry& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
