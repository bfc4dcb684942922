/*
 * Ties a collider's settings to its Box2D fixture and notices when the fixture no longer matches
 * the object's place in the hierarchy. OnEnable registers the collider with Physics; the setters
 * store their value first, then update the fixture or ask for a rebuild. RecordChain notes the
 * transforms between the object and its body, and ChainChanged compares them later, which lets
 * bounds bring the fixture up to date before measuring it.
 */
#include "engine/physics/collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

GameObject& Collision2D::gameObject() const {
    return collider->gameObject();
}

// Copies settings only: the physics pointers, slot and chain keep their defaults, so the copy is
// outside the world until its own OnEnable.
Collider2D::Collider2D(const Collider2D& other)
    : Behaviour(other),
      isTrigger_(other.isTrigger_),
      offset_(other.offset_),
      friction_(other.friction_) {}

// The fixture is released in OnDisable / OnDestroy, which the world always runs first.
Collider2D::~Collider2D() = default;

const std::string& Collider2D::tag() const {
    return gameObject().tag();
}
int Collider2D::layer() const {
    return gameObject().layer();
}
bool Collider2D::CompareTag(std::string_view tag) const {
    return gameObject().CompareTag(tag);
}

void Collider2D::OnEnable() {
    physics_ = &Engine::Get().Use<Physics>();
    physics_->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (physics_) physics_->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
    if (physics_) physics_->RemoveCollider(*this);
}

void Collider2D::setIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    if (fixture_) fixture_->SetSensor(trigger);
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::setFriction(float friction) {
    friction_ = friction;
    if (fixture_) fixture_->SetFriction(friction);
}

void Collider2D::ShapeChanged() {
    // Tests the slot, not the fixture, so a listed collider that has no fixture is rebuilt too.
    if (physics_ && index_ >= 0) physics_->RebuildShape(*this);
}

Bounds2D Collider2D::shapeBounds() const {
    ShapeGeometry g;
    // With the world matrix as the target map, the points come out in world space rather than body
    // space.
    if (!BuildShape(Affine2::FromMatrix(transform().localToWorld()), g))
        return {Vec2(transform().position()), Vec2(0, 0)};
    if (g.circle) return {g.center, Vec2(2 * g.radius)};
    Vec2 lo = g.points[0], hi = g.points[0];
    for (int i = 1; i < g.count; ++i) {
        lo = glm::min(lo, g.points[i]);
        hi = glm::max(hi, g.points[i]);
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

Bounds2D Collider2D::bounds() const {
    if (!physics_ || index_ < 0) return {Vec2(transform().position()), Vec2(0, 0)};
    // Bring this collider in line with its transform first.
    auto& self = const_cast<Collider2D&>(*this);
    // Both steps come before fixture_ is read, so a fixture replaced on the way is not measured
    // through its old pointer.
    if (body_) physics_->SyncBody(*body_);
    if (ChainChanged()) physics_->Rehome(self);
    if (!fixture_) return {Vec2(transform().position()), Vec2(0, 0)};
    const b2Transform& xf = fixture_->GetBody()->GetTransform();
    const b2Shape* shape = fixture_->GetShape();
    Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    if (shape->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        const b2Vec2 c = b2Mul(xf, circle->m_p);
        lo = Vec2(c.x - circle->m_radius, c.y - circle->m_radius);
        hi = Vec2(c.x + circle->m_radius, c.y + circle->m_radius);
    } else {
        const auto* polygon = static_cast<const b2PolygonShape*>(shape);
        for (int i = 0; i < polygon->m_count; ++i) {
            // Vertices are stored in the body's frame and moved to the world one by one; the
            // polygon's skin radius is left out.
            const b2Vec2 v = b2Mul(xf, polygon->m_vertices[i]);
            lo = glm::min(lo, Vec2(v.x, v.y));
            hi = glm::max(hi, Vec2(v.x, v.y));
        }
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

// The body's own transform is not part of the walk, since moving the body leaves the shape in body
// space unchanged; without a body the walk runs to the root.
bool Collider2D::ChainChanged() const {
    const GameObject* stop = body_ ? &body_->gameObject() : nullptr;
    std::size_t i = 0;
    for (const GameObject* o = &gameObject(); o != stop; o = o->parent(), ++i) {
        if (!o || i >= chain_.size()) return true;  // moved out from under its body
        ChainLink& link = chain_[i];
        const Transform& t = o->transform();
        // Recorded pointers are compared here but not dereferenced.
        if (link.object != o || link.parent != o->parent()) return true;
        if (t.localVersion() == link.version) continue;
        // Set again, perhaps to the same pose: only a different one changes the shape.
        if (t.localPosition() != link.position || t.localRotation() != link.rotation ||
            t.localScale() != link.scale)
            return true;
        // Same pose under a new version: storing the version spares the pose comparison next time.
        link.version = t.localVersion();
    }
    // Catches a path that became shorter. A collider on the body's own object has no links, so 0
    // equals 0 and nothing changed.
    return i != chain_.size();
}

void Collider2D::RecordChain() {
    chain_.clear();
    const GameObject* stop = body_ ? &body_->gameObject() : nullptr;
    for (const GameObject* o = &gameObject(); o && o != stop; o = o->parent()) {
        const Transform& t = o->transform();
        chain_.push_back({o, o->parent(), t.localVersion(), t.localPosition(), t.localRotation(),
                          t.localScale()});
    }
}

}  // namespace engine
