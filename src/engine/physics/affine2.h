#pragma once
// A 2D affine map (linear part in two columns plus a translation). Collider shapes are carried
// from their object into body space with it, so scale, shear and mirroring all survive.
#include <cmath>

#include "engine/core/math.h"

namespace engine {

struct Affine2 {
    Vec2 x{1, 0};  // image of the x axis
    Vec2 y{0, 1};  // image of the y axis
    Vec2 t{0, 0};

    Vec2 Apply(Vec2 p) const { return x * p.x + y * p.y + t; }
    Vec2 ApplyVector(Vec2 v) const { return x * v.x + y * v.y; }
    float Determinant() const { return x.x * y.y - y.x * x.y; }
    // The xy part of a world matrix (points with z = 0).
    static Affine2 FromMatrix(const Mat4& m) {
        return {Vec2(m[0][0], m[0][1]), Vec2(m[1][0], m[1][1]), Vec2(m[3][0], m[3][1])};
    }
    // The inverse of a rotation by `radians` followed by a move to `p`, applied after this map.
    Affine2 InRigidFrame(Vec2 p, float radians) const {
        const float c = std::cos(radians), s = std::sin(radians);
        auto unrotate = [c, s](Vec2 v) { return Vec2(c * v.x + s * v.y, -s * v.x + c * v.y); };
        return {unrotate(x), unrotate(y), unrotate(t - p)};
    }
    friend bool operator==(const Affine2&, const Affine2&) = default;
};

}  // namespace engine
