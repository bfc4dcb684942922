#pragma once
// The 2D physics module, on Box2D. Each 0.02 s step it brings bodies and shapes in line with
// transforms changed outside physics, steps the world, writes the bodies' poses back to their
// transforms and then tells behaviours about contacts that began or ended:
// OnTriggerEnter2D / OnTriggerExit2D / OnCollisionEnter2D go to the behaviours on the collider's
// object and on its body's object, for both sides of the contact.
//
// Layers 0..31 collide with each other unless switched off with IgnoreLayerCollision.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/module.h"
#include "engine/physics/physics_types.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;

class Physics : public Module {
public:
    Physics();
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // World gravity in units per second squared; (0, -9.81) by default.
    Vec2 gravity() const;
    void setGravity(Vec2 g);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // Layers that `layer` collides with.
    LayerMask collisionMask(int layer) const { return masks_.at(layer); }

    // Brings bodies and shapes in line with transforms changed outside physics. Runs at the start
    // of every step and before every query.
    void SyncTransforms();

    // Builds the world afresh from the bodies and colliders, in the order they were created:
    // the same bodies in the same poses then always give the same world, with no contact and no
    // history (Box2D's tree of shapes, its contacts' order and impulses depend on everything
    // that came before). Bodies keep their exact pose and velocities, and bodies switched off stay
    // off. For a run brought back to an earlier moment
    // and the run that went on from it.
    void Rebuild();

    // One step: sync, simulate `dt` seconds, write poses back, dispatch contacts.
    void StepPhysics(float dt) override;

    // The underlying world (queries and benchmarks); owned by this module.
    b2World& world() { return *world_; }
    // Colliders in the world (shapes in the broad phase).
    std::size_t colliderCount() const { return colliders_.size(); }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class ContactRecorder;

    struct PendingContact {
        enum class Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
        Ref<Collider2D> a, b;
        Vec2 point{0, 0};
        Vec2 point2{0, 0};
        int pointCount = 0;
        Vec2 normal{0, 0};            // from a towards b
        Vec2 relativeVelocity{0, 0};  // velocity of b relative to a
    };

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    // Puts the collider's shape into the world on its body (after looking the body up).
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    // Rebuilds the shape in place (same body); refreshes the body's proxies later.
    void RebuildShape(Collider2D& collider);
    // Gives the collider's fixture its shape for its body at (position, angle), in place; false
    // when it has no shape with an area (it must leave the world and try again).
    bool Reshape(Collider2D& collider, Vec2 bodyPosition, float bodyAngle);
    // Re-attaches every collider whose nearest body is no longer its body.
    void Rehome(Collider2D& collider);
    b2Body& BodyOf(const Collider2D& collider);
    void RefreshFilter(Collider2D& collider);
    // Picks up a body moved from outside; rebuilds its shapes when its scale or mirroring changed.
    void SyncBody(Rigidbody2D& body);
    void Dispatch();
    void Deliver(const PendingContact& c, bool toA);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactRecorder> recorder_;
    b2Body* ground_ = nullptr;  // static body holding colliders without a Rigidbody2D
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<b2Body*> proxyRefresh_;
    std::vector<PendingContact> pending_;
    std::array<LayerMask, 32> masks_;
    bool dispatching_ = false;
};

}  // namespace engine
