#pragma once
// A 2D physics body on an object. Every collider on this object and below it (down to the next
// body) is part of it. The body moves its object's transform; a transform moved from outside is
// picked up before the next step (and before any read of the body's pose). Angles in degrees.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/snapshot.h"
#include "engine/physics/physics_types.h"

class b2Body;

namespace engine {

class Collider2D;
class Physics;

class Rigidbody2D : public Behaviour {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float mass() const { return mass_; }
    void setMass(float mass);

    // Frozen axes are honoured exactly: physics never changes a frozen coordinate.
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints2D constraints);

    // Pose of the body; setting it moves the body and its object at once.
    Vec2 position() const;
    void setPosition(Vec2 p);
    float rotation() const;
    void setRotation(float degrees);
    // Moves the body to `p` during the next step, sweeping through what lies between (the
    // velocity is left as it was). Frozen axes do not move.
    void MovePosition(Vec2 p);
    void MoveRotation(float degrees);

    // Everything physics keeps of the body (type, settings, exact pose and velocities), for a run
    // brought back to an earlier moment. Read back between frames, after the object's own pose.
    void WriteState(SnapshotWriter& out) const;
    void ReadState(SnapshotReader& in);
    // Touches a trigger that is switched on.
    bool TouchesTrigger() const;

    // Colliders currently part of this body.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics;
    friend class Collider2D;

    void CreateBody();
    void ApplyConstraints();
    // What a transform changed outside physics asks of the body.
    struct TransformChange {
        bool moved = false;     // its position or angle differs from the body's
        bool reshaped = false;  // its scale or mirroring changed: the shapes must follow
        Vec2 position{0, 0};
        float angle = 0;  // radians
    };
    // Reads the transform when it changed since the last read (nothing to do otherwise).
    TransformChange ReadTransform();
    // Puts the body at the pose read, in one move that also brings the broad phase in line with
    // its shapes as they are now (`reshaped`: a move even when the pose stays).
    void MoveTo(const TransformChange& change);
    // Mass of the shapes scaled to `mass_` (dynamic bodies).
    void UpdateMass();
    // Around the world step: moves requested with MovePosition / MoveRotation and frozen axes.
    void PreStep(float dt);
    void PostStep();
    // The body above this one in the hierarchy, which carries it (nullptr when none).
    const Rigidbody2D* Carrier() const;
    // The velocity this body moves at through the coming step of `dt` seconds.
    Vec2 StepVelocity(float dt) const;
    // Copies the body's pose to the transform when it changed.
    void WriteBack();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vec2 velocity_{0, 0};  // kept while the body does not exist
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
    float mass_ = 1;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;

    // Physics bookkeeping.
    Physics* physics_ = nullptr;
    b2Body* body_ = nullptr;
    int index_ = -1;
    std::vector<Collider2D*> colliders_;
    mutable std::uint64_t syncedStamp_ = 0;
    // World rotation with the body's angle taken out (non-identity for mirrored objects).
    mutable Quat baseRotation_{1, 0, 0, 0};
    // Linear part of the world matrix with the body's angle taken out (scale, mirror).
    mutable Vec2 residualX_{1, 0}, residualY_{0, 1};
    // Last pose written to (or read from) the transform.
    mutable Vec2 writtenPosition_{0, 0};
    mutable float writtenAngle_ = 0;  // radians
    Vec2 savedVelocity_{0, 0};
    float savedAngularVelocity_ = 0;
    bool hasMoveTarget_ = false, hasRotationTarget_ = false;
    // Moved with its carrier through the last step; its pose may then differ from its
    // transform's by rounding, within kCarriedSlack.
    bool carried_ = false;
    static constexpr float kCarriedSlack = 1e-4f;
    Vec2 moveTarget_{0, 0};
    float rotationTarget_ = 0;  // radians
    Vec2 frozenPosition_{0, 0};
    // Order of creation: the world is rebuilt in this order (Physics::Rebuild).
    static inline std::uint64_t nextSerial_ = 0;
    std::uint64_t serial_ = ++nextSerial_;
};

}  // namespace engine
