#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/motion_interpolation.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Wraps to (-pi, pi].
float WrapPi(float a) {
    constexpr float kTwoPi = 6.28318530718f;
    // fmod keeps the sign of its input, hence the correction below. In degrees, 190 becomes 370,
    // then 10, then -170; -190 becomes -10, then 350, then 170.
    a = std::fmod(a + 3.14159265359f, kTwoPi);
    if (a < 0) a += kTwoPi;
    return a - 3.14159265359f;
}

// The tolerance absorbs rounding in the matrix, so that plain turning does not count as a change
// of shape.
bool Near(Vec2 a, Vec2 b) {
    return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f;
}

Quat ZRotation(float radians) {
    return glm::angleAxis(radians, Vec3(0, 0, 1));
}

// The body's angle (radians) seen in a world matrix. A turned object's x axis gives it; a
// mirrored one (turned 180 degrees about y, say) is measured by its y axis instead, so that its
// angle keeps counting counter-clockwise on screen: a ship flipped upside down by a (0, 180, 180)
// turn has angle 180, and adding to it tilts the picture counter-clockwise as for any object.
float MatrixAngle(const Mat4& m) {
    const Vec2 x(m[0][0], m[0][1]), y(m[1][0], m[1][1]);
    // A negative determinant means mirrored. A y axis turned by a is (-sin a, cos a), which is why
    // these arguments give back a.
    if (x.x * y.y - x.y * y.x < 0) return std::atan2(-y.x, y.y);
    return std::atan2(x.y, x.x);
}

// Box2D keeps a fixture's broad-phase proxies to itself; their ids are read through member
// pointers taken in a class derived from it, the one lawful way in.
struct FixtureProxies : b2Fixture {
    static constexpr b2FixtureProxy* b2Fixture::*kProxies = &FixtureProxies::m_proxies;
    static constexpr int32 b2Fixture::*kCount = &FixtureProxies::m_proxyCount;
};

// Whether every shape of `body`, where it stands, lies inside its box in the broad phase: then
// no pair can be missed before the step, which refreshes the boxes of every moving body.
bool ShapesInsideBroadPhase(b2Body& body) {
    const b2BroadPhase& broadPhase = body.GetWorld()->GetContactManager().m_broadPhase;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        const b2FixtureProxy* proxies = f->*FixtureProxies::kProxies;
        for (int32 i = 0; i < f->*FixtureProxies::kCount; ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body.GetTransform(), proxies[i].childIndex);
            if (!broadPhase.GetFatAABB(proxies[i].proxyId).Contains(box)) return false;
        }
    }
    return true;
}

}  // namespace

// Copies settings only. The b2Body, the attached colliders and pending move targets stay with the
// original, and the velocity copied is the last one set, not the simulated one.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Behaviour(other),
      type_(other.type_),
      velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_),
      gravityScale_(other.gravityScale_),
      mass_(other.mass_),
      constraints_(other.constraints_) {}

// The body is released in OnDestroy, which the world always runs before freeing a behaviour.
Rigidbody2D::~Rigidbody2D() = default;

// ---- lifecycle ----

void Rigidbody2D::CreateBody() {
    physics_ = &Engine::Get().Use<Physics>();
    b2BodyDef def;
    def.type = ToBox2D(type_);
    def.gravityScale = gravityScale_;
    def.fixedRotation = HasConstraint(constraints_, RigidbodyConstraints2D::FreezeRotation);
    def.linearVelocity.Set(velocity_.x, velocity_.y);
    def.angularVelocity = glm::radians(angularVelocity_);
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics_->world().CreateBody(&def);
    writtenPosition_ = {0, 0};
    writtenAngle_ = 0;
    syncedStamp_ = 0;
    carried_ = false;
}

void Rigidbody2D::OnEnable() {
    if (!body_) {
        CreateBody();
    } else {
        // Switched off and on again: the body starts again at rest.
        body_->SetEnabled(true);
        body_->SetLinearVelocity(b2Vec2(0, 0));
        body_->SetAngularVelocity(0);
    }
    physics_->AddBody(*this);
    MoveTo(ReadTransform());
    MotionInterpolation::Track(transform());  // drawn between steps, from where it is now
    // Colliders below that came in before this body did (or belonged to a body further up).
    for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>()) {
        if (c->body_ == this || !c->isActiveAndEnabled()) continue;
        if (c->gameObject().GetComponentInParent<Rigidbody2D>() != this) continue;
        physics_->RemoveCollider(*c);
        physics_->AddCollider(*c);
    }
    UpdateMass();
}

void Rigidbody2D::OnDisable() {
    MotionInterpolation::Untrack(transform());
    if (!body_) return;
    body_->SetEnabled(false);  // out of the broad phase, contacts ended
    physics_->RemoveBody(*this);
    hasMoveTarget_ = hasRotationTarget_ = carried_ = false;
}

void Rigidbody2D::OnDestroy() {
    if (!body_) return;
    physics_->RemoveBody(*this);
    // A copy, because RemoveCollider erases from colliders_. The fixtures must go before
    // DestroyBody, which would free them and leave the colliders with dangling pointers.
    const std::vector<Collider2D*> attached = colliders_;
    for (Collider2D* c : attached) physics_->RemoveCollider(*c);
    physics_->world().DestroyBody(body_);
    body_ = nullptr;
    // Only the component goes: its colliders join the next body up (or become static).
    if (!gameObject().destroyed())
        for (Collider2D* c : attached) physics_->AddCollider(*c);
}

// ---- properties ----

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    type_ = type;
    if (!body_) return;
    // SetType recomputes the mass from the shapes, so the chosen mass is applied again below.
    body_->SetType(ToBox2D(type));
    UpdateMass();
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? glm::degrees(body_->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setMass(float mass) {
    // The lower limit keeps the scale factor in UpdateMass above zero.
    mass_ = std::max(mass, 1e-4f);
    UpdateMass();
}

void Rigidbody2D::setConstraints(RigidbodyConstraints2D constraints) {
    constraints_ = constraints;
    if (!body_) return;
    // SetFixedRotation also resets the mass data, hence the UpdateMass after it.
    body_->SetFixedRotation(HasConstraint(constraints_, RigidbodyConstraints2D::FreezeRotation));
    UpdateMass();
}

// Lets Box2D derive mass, centre and inertia from the fixtures, then scales to mass_. A 2 by 1 box
// at density 1 has mass 2; for a mass_ of 5 the factor is 2.5, and inertia grows by the same
// factor. Triggers count too, as their fixtures have the same density.
void Rigidbody2D::UpdateMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    if (md.mass <= 0) return;
    const float k = mass_ / md.mass;
    md.mass = mass_;
    md.I *= k;
    body_->SetMassData(&md);
}

// ---- pose ----

Vec2 Rigidbody2D::position() const {
    if (!body_) return Vec2(transform().position());
    // Syncing on read means that a transform moved a moment ago is already seen, without waiting
    // for the next step.
    physics_->SyncBody(const_cast<Rigidbody2D&>(*this));
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::setPosition(Vec2 p) {
    Transform& t = transform();
    // Goes through the transform, which keeps z, and the sync then moves the body.
    t.setPosition(Vec3(p.x, p.y, t.position().z));
    if (body_) physics_->SyncBody(*this);
}

float Rigidbody2D::rotation() const {
    if (!body_) return glm::degrees(MatrixAngle(transform().localToWorld()));
    physics_->SyncBody(const_cast<Rigidbody2D&>(*this));
    return glm::degrees(body_->GetAngle());
}

void Rigidbody2D::setRotation(float degrees) {
    const float radians = glm::radians(degrees);
    if (!body_) {
        const float current = MatrixAngle(transform().localToWorld());
        // Turns about world z by the difference only, which keeps tilt and mirroring: from 30 to
        // 90 degrees it adds 60.
        transform().setRotation(ZRotation(radians - current) * transform().rotation());
        return;
    }
    // Refreshes baseRotation_, from which WriteBack builds the new transform rotation. The angle
    // is stored unwrapped, so 720 stays 720.
    physics_->SyncBody(*this);
    body_->SetTransform(body_->GetPosition(), radians);
    WriteBack();
}

// Nothing moves until the next step, and a later call before it replaces the target.
void Rigidbody2D::MovePosition(Vec2 p) {
    moveTarget_ = p;
    hasMoveTarget_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    rotationTarget_ = glm::radians(degrees);
    hasRotationTarget_ = true;
}

Rigidbody2D::TransformChange Rigidbody2D::ReadTransform() {
    TransformChange change;
    const Transform& t = transform();
    const std::uint64_t stamp = t.worldStamp();
    if (stamp == syncedStamp_) return change;
    syncedStamp_ = stamp;
    const Mat4& m = t.localToWorld();
    const Vec2 p(m[3][0], m[3][1]);
    const Vec2 axisX(m[0][0], m[0][1]);
    // Keep the body's angle continuous (it may have turned many times).
    float angle = body_->GetAngle();
    if (axisX.x * axisX.x + axisX.y * axisX.y > 1e-12f) angle += WrapPi(MatrixAngle(m) - angle);
    baseRotation_ = ZRotation(-angle) * t.rotation();
    const Affine2 residual = Affine2::FromMatrix(m).InRigidFrame(p, angle);
    change.reshaped = !Near(residual.x, residualX_) || !Near(residual.y, residualY_);
    residualX_ = residual.x;
    residualY_ = residual.y;
    change.moved = p != writtenPosition_ || std::abs(angle - writtenAngle_) > 1e-6f;
    change.position = p;
    change.angle = angle;
    return change;
}

void Rigidbody2D::MoveTo(const TransformChange& change) {
    // A body its carrier took along already stands where its transform says, to within rounding,
    // and the step refreshes its broad-phase boxes as it moves it: a teleport would only throw
    // those boxes away (they are made to see the body coming). Reshaped shapes that still fit
    // their boxes need no refresh either.
    const b2Vec2 at = body_->GetPosition();
    const bool inPlace =
        !change.moved || (carried_ && std::abs(at.x - change.position.x) < kCarriedSlack &&
                          std::abs(at.y - change.position.y) < kCarriedSlack &&
                          std::abs(body_->GetAngle() - change.angle) < 1e-6f);
    if (!inPlace || (change.reshaped && !ShapesInsideBroadPhase(*body_)))
        body_->SetTransform(b2Vec2(change.position.x, change.position.y), change.angle);
    if (change.moved) {
        writtenPosition_ = change.position;
        writtenAngle_ = change.angle;
    }
}

void Rigidbody2D::WriteBack() {
    const b2Vec2 p = body_->GetPosition();
    const float a = body_->GetAngle();
    Transform& t = transform();
    bool moved = false;
    // Compared exactly with the last written pose, so a body that did not move leaves its
    // transform and stamp alone.
    if (p.x != writtenPosition_.x || p.y != writtenPosition_.y) {
        t.setPosition(Vec3(p.x, p.y, t.position().z));
        writtenPosition_ = {p.x, p.y};
        moved = true;
    }
    if (a != writtenAngle_) {
        t.setRotation(ZRotation(a) * baseRotation_);
        writtenAngle_ = a;
        moved = true;
    }
    // Taken after the writes above, so the next SyncFromTransform does not mistake them for an
    // outside change.
    if (moved) syncedStamp_ = t.worldStamp();
}

const Rigidbody2D* Rigidbody2D::Carrier() const {
    const GameObject* parent = gameObject().parent();
    const Rigidbody2D* carrier = parent ? parent->GetComponentInParent<Rigidbody2D>() : nullptr;
    return carrier && carrier->body_ && carrier->index_ >= 0 ? carrier : nullptr;
}

Vec2 Rigidbody2D::StepVelocity(float dt) const {
    const b2Vec2 p = body_->GetPosition();
    Vec2 v = hasMoveTarget_ ? Vec2((moveTarget_.x - p.x) / dt, (moveTarget_.y - p.y) / dt)
                            : Vec2(body_->GetLinearVelocity().x, body_->GetLinearVelocity().y);
    if (HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    return v;
}

void Rigidbody2D::PreStep(float dt) {
    if (type_ == RigidbodyType2D::Static) return;
    const b2Vec2 p = body_->GetPosition();
    frozenPosition_ = {p.x, p.y};
    b2Vec2 v = body_->GetLinearVelocity();
    savedVelocity_ = {v.x, v.y};
    // A still kinematic body is carried by the body above it (a ring by the level): it moves
    // with that body through the step, so the broad phase sees it coming rather than finding it
    // teleported at every step. Its exact pose still comes from its transform before each step.
    carried_ = false;
    if (type_ == RigidbodyType2D::Kinematic && !hasMoveTarget_ && !hasRotationTarget_ && v.x == 0 &&
        v.y == 0 && body_->GetAngularVelocity() == 0) {
        const Rigidbody2D* carrier = Carrier();
        if (carrier && !carrier->hasRotationTarget_ && carrier->body_->GetAngularVelocity() == 0) {
            const Vec2 carried = carrier->StepVelocity(dt);
            v.Set(carried.x, carried.y);
            carried_ = true;
        }
    }
    if (hasMoveTarget_) v.Set((moveTarget_.x - p.x) / dt, (moveTarget_.y - p.y) / dt);
    if (HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    body_->SetLinearVelocity(v);
    savedAngularVelocity_ = body_->GetAngularVelocity();
    if (hasRotationTarget_ && !HasConstraint(constraints_, RigidbodyConstraints2D::FreezeRotation))
        body_->SetAngularVelocity((rotationTarget_ - body_->GetAngle()) / dt);
}

void Rigidbody2D::PostStep() {
    if (type_ == RigidbodyType2D::Static) return;
    if (carried_) {
        // Where its carrier took it is its transform's business: nothing to write back.
        body_->SetLinearVelocity(b2Vec2(savedVelocity_.x, savedVelocity_.y));
        return;
    }
    const bool freezeX = HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionX);
    const bool freezeY = HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionY);
    // The solver knows nothing of frozen axes: put the frozen coordinates back exactly.
    b2Vec2 p = body_->GetPosition();
    bool snap = false;
    if (freezeX && p.x != frozenPosition_.x) {
        p.x = frozenPosition_.x;
        snap = true;
    }
    if (freezeY && p.y != frozenPosition_.y) {
        p.y = frozenPosition_.y;
        snap = true;
    }
    if (snap) body_->SetTransform(p, body_->GetAngle());
    b2Vec2 v =
        hasMoveTarget_ ? b2Vec2(savedVelocity_.x, savedVelocity_.y) : body_->GetLinearVelocity();
    if (freezeX) v.x = 0;
    if (freezeY) v.y = 0;
    body_->SetLinearVelocity(v);
    if (hasRotationTarget_) body_->SetAngularVelocity(savedAngularVelocity_);
    hasMoveTarget_ = hasRotationTarget_ = false;
    WriteBack();
}

}  // namespace engine

namespace engine {

namespace {

struct BodyState {
    // The component's own settings and bookkeeping.
    RigidbodyType2D type;
    float gravityScale;
    float mass;
    RigidbodyConstraints2D constraints;
    Vec2 storedVelocity;
    float storedAngularVelocity;  // degrees per second
    Quat baseRotation;
    Vec2 residualX, residualY;
    Vec2 writtenPosition;
    float writtenAngle;
    bool inSync;  // the body had taken its object's latest pose
    // The physics body: none yet, or one in the world (switched on or off) with its exact state.
    bool exists;
    bool enabled;
    Vec2 position;
    float angle;
    Vec2 velocity;
    float angularVelocity;  // radians per second
};

}  // namespace

void Rigidbody2D::WriteState(SnapshotWriter& out) const {
    BodyState s{};
    s.type = type_;
    s.gravityScale = gravityScale_;
    s.mass = mass_;
    s.constraints = constraints_;
    s.storedVelocity = velocity_;
    s.storedAngularVelocity = angularVelocity_;
    s.baseRotation = baseRotation_;
    s.residualX = residualX_;
    s.residualY = residualY_;
    s.writtenPosition = writtenPosition_;
    s.writtenAngle = writtenAngle_;
    s.inSync = syncedStamp_ == transform().worldStamp();
    s.exists = body_ != nullptr;
    if (body_) {
        const b2Vec2 p = body_->GetPosition();
        const b2Vec2 v = body_->GetLinearVelocity();
        s.enabled = body_->IsEnabled();
        s.position = {p.x, p.y};
        s.angle = body_->GetAngle();
        s.velocity = {v.x, v.y};
        s.angularVelocity = body_->GetAngularVelocity();
    }
    out.Put(s);
}

void Rigidbody2D::ReadState(SnapshotReader& in) {
    const auto s = in.Get<BodyState>();
    if (in.failed()) return;
    mass_ = s.mass;
    gravityScale_ = s.gravityScale;
    constraints_ = s.constraints;
    type_ = s.type;
    velocity_ = s.storedVelocity;
    angularVelocity_ = s.storedAngularVelocity;
    if (!s.exists) {
        // It had never been in the world: it is made afresh when it comes on, as then.
        if (body_ && !body_->IsEnabled()) {
            physics_->world().DestroyBody(body_);
            body_ = nullptr;
        }
    } else {
        if (!body_) {
            CreateBody();
            if (!s.enabled) body_->SetEnabled(false);
        }
        body_->SetType(ToBox2D(type_));
        body_->SetGravityScale(gravityScale_);
        body_->SetFixedRotation(
            HasConstraint(constraints_, RigidbodyConstraints2D::FreezeRotation));
        UpdateMass();
        // The object's pose is back already: shapes follow its scale, then the exact pose is set.
        if (s.enabled) physics_->SyncBody(*this);
        body_->SetTransform(b2Vec2(s.position.x, s.position.y), s.angle);
        body_->SetLinearVelocity(b2Vec2(s.velocity.x, s.velocity.y));
        body_->SetAngularVelocity(s.angularVelocity);
        body_->SetAwake(true);
    }
    baseRotation_ = s.baseRotation;
    residualX_ = s.residualX;
    residualY_ = s.residualY;
    writtenPosition_ = s.writtenPosition;
    writtenAngle_ = s.writtenAngle;
    syncedStamp_ = s.inSync ? transform().worldStamp() : 0;
    hasMoveTarget_ = hasRotationTarget_ = false;
}

bool Rigidbody2D::TouchesTrigger() const {
    if (!body_) return false;
    for (const b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        if (c->IsTouching() && (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()))
            return true;
    }
    return false;
}

}  // namespace engine
