#pragma once
// A box of `size` around the object's origin plus the offset, in object space.
#include "engine/physics/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size) : size_(size) {}

    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

protected:
    bool BuildShape(const Affine2& toBody, ShapeGeometry& out) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
