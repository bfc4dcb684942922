#pragma once
// A circle of `radius` around the object's origin plus the offset. Under uneven scale the
// radius follows the larger axis.
#include "engine/physics/collider2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius_(radius) {}

    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    bool BuildShape(const Affine2& toBody, ShapeGeometry& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
