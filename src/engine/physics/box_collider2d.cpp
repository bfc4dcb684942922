/*
 * Keeps a box's size and turns it into four corners, each mapped on its own so that shear
 * survives.
 */
#include "engine/physics/box_collider2d.h"

namespace engine {

void BoxCollider2D::setSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

bool BoxCollider2D::BuildShape(const Affine2& toBody, ShapeGeometry& out) const {
    const Vec2 h = size_ * 0.5f;
    const Vec2 o = offset();
    out.circle = false;
    out.count = 4;
    out.points[0] = toBody.Apply(o + Vec2(-h.x, -h.y));
    out.points[1] = toBody.Apply(o + Vec2(h.x, -h.y));
    out.points[2] = toBody.Apply(o + Vec2(h.x, h.y));
    out.points[3] = toBody.Apply(o + Vec2(-h.x, h.y));
    // A zero or negative side means no shape, although the points are already written.
    return size_.x > 0 && size_.y > 0;
}

}  // namespace engine
