/*
 * Keeps a radius and maps the circle into body space.
 */
#include "engine/physics/circle_collider2d.h"

#include <algorithm>

namespace engine {

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

bool CircleCollider2D::BuildShape(const Affine2& toBody, ShapeGeometry& out) const {
    out.circle = true;
    out.center = toBody.Apply(offset());
    // Column lengths are the axis scales: radius 0.5 under scale (2, 3) gives 1.5.
    out.radius = radius_ * std::max(glm::length(toBody.x), glm::length(toBody.y));
    return out.radius > 1e-4f;
}

}  // namespace engine
