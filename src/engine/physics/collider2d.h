#pragma once
// Base of every 2D collider. A collider belongs to the nearest Rigidbody2D up its hierarchy
// (several colliders under one body form a compound body); without one it is static. Its shape
// follows its object's world transform, including scale and mirroring. Tag and layer are its
// object's. Switching the collider or its object off takes it out of the world (no contacts, not
// found by casts).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics/affine2.h"
#include "engine/physics/physics_types.h"

class b2Fixture;

namespace engine {

class Physics;
class Rigidbody2D;

// A collider's shape in body space: a convex polygon (3..8 points) or a circle.
struct ShapeGeometry {
    bool circle = false;
    Vec2 center{0, 0};  // circle
    float radius = 0;   // circle
    std::array<Vec2, 8> points{};
    int count = 0;
};

class Collider2D : public Behaviour {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    // Surface friction (mixed with the other side's as their geometric mean).
    float friction() const { return friction_; }
    void setFriction(float friction);

    const std::string& tag() const;
    int layer() const;
    bool CompareTag(std::string_view tag) const;

    // The body this collider is part of, or nullptr when static or out of the world.
    Rigidbody2D* attachedRigidbody() const { return body_; }
    // World-space box around the shape as the physics world sees it; empty when out of the world.
    Bounds2D bounds() const;
    // World-space box around the shape as its transform places it now, whether or not the
    // collider is in the world (content laid out while switched off can be measured); a point
    // at the object's position when the shape has no area.
    Bounds2D shapeBounds() const;
    // Whether the collider is in the physics world now.
    bool inWorld() const { return fixture_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Writes the shape mapped by `toBody` (object space -> body space). False when the shape has
    // no area (then the collider takes no part in the world).
    virtual bool BuildShape(const Affine2& toBody, ShapeGeometry& out) const = 0;
    // Subclasses call this when a shape parameter (size, radius, points) changed.
    void ShapeChanged();

private:
    friend class Physics;
    friend class Rigidbody2D;

    // One link of the path from this object up to the body's object (exclusive), as last seen.
    struct ChainLink {
        const GameObject* object;
        const GameObject* parent;
        std::uint32_t version;  // the transform's local version when last seen
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    bool ChainChanged() const;
    void RecordChain();

    bool isTrigger_ = false;
    Vec2 offset_{0, 0};
    float friction_ = 0.4f;

    // Physics bookkeeping, owned by the Physics module.
    Physics* physics_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    Rigidbody2D* body_ = nullptr;
    int index_ = -1;  // slot in the module's collider list
    int layer_ = 0;
    bool degenerateWarned_ = false;
    // Order of creation: the world is rebuilt in this order (Physics::Rebuild).
    static inline std::uint64_t nextSerial_ = 0;
    std::uint64_t serial_ = ++nextSerial_;
    // A record of what was seen, brought up to date by ChainChanged when only versions moved on.
    mutable std::vector<ChainLink> chain_;
};

}  // namespace engine
