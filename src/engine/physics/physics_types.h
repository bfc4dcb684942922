#pragma once
// Small value types of the 2D physics layer: body kinds, constraints, bounds and query hits.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Axes a body may not move along; combine with |.
enum class RigidbodyConstraints2D : std::uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<std::uint8_t>(a) |
                                               static_cast<std::uint8_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D c) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(c)) ==
           static_cast<std::uint8_t>(c);
}

// Axis-aligned box in world units.
struct Bounds2D {
    Vec2 center{0, 0};
    Vec2 size{0, 0};
    Vec2 min() const { return center - size * 0.5f; }
    Vec2 max() const { return center + size * 0.5f; }
    Vec2 extents() const { return size * 0.5f; }
};

// Result of a ray or box cast. Empty (collider == nullptr) when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{0, 0};
    // Points away from the surface that was hit, towards the caster.
    Vec2 normal{0, 0};
    float distance = 0;
    // distance / cast length.
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

// Bit mask of layers 0..31.
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xffffffffu;

}  // namespace engine
