/*
 * Keeps a Box2D world in step with the engine's objects and tells behaviours what touched. Each
 * step pulls object transforms into bodies and shapes, runs the solver, lets the bodies follow up,
 * and then delivers the contacts that the recorder queued while the world was locked. Colliders
 * and bodies hold their slot in this module's lists as index_, with -1 meaning not listed; removal
 * fills the gap with the last entry, so list order is not stable. A collider can be listed without
 * a fixture when its shape has no area. A body must be in the world before its colliders are
 * added.
 */
#include "engine/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

Vec2 ToVec(const b2Vec2& v) {
    return {v.x, v.y};
}

// Box2D polygons must be convex, counter-clockwise, with edges longer than its weld distance.
// Mirrored shapes arrive clockwise: turn them round.
bool MakePolygon(const ShapeGeometry& g, b2PolygonShape& out) {
    // Every failure returns before out is written, so Reshape can pass a live polygon and still
    // have the old one when this is false.
    if (g.count < 3 || g.count > b2_maxPolygonVertices) return false;
    // Twice the signed area, by the shoelace sum: a unit square gives 2 counter-clockwise and -2
    // clockwise, and points on one line give 0.
    float area2 = 0;
    for (int i = 0; i < g.count; ++i) {
        const Vec2 a = g.points[i], b = g.points[(i + 1) % g.count];
        area2 += a.x * b.y - b.x * a.y;
    }
    if (std::abs(area2) < 1e-6f) return false;
    b2Vec2 v[b2_maxPolygonVertices];
    for (int i = 0; i < g.count; ++i) {
        const Vec2 p = area2 > 0 ? g.points[i] : g.points[g.count - 1 - i];
        v[i].Set(p.x, p.y);
    }
    // Walks each corner with the edges before and after it, wrapping at the end. In
    // counter-clockwise order a negative cross product is a right turn, so a dent; the small
    // tolerance lets points along a straight side pass.
    for (int i = 0; i < g.count; ++i) {
        const b2Vec2 e1 = v[(i + 1) % g.count] - v[i];
        const b2Vec2 e2 = v[(i + 2) % g.count] - v[(i + 1) % g.count];
        if (e1.Length() <= b2_linearSlop) return false;
        if (b2Cross(e1, e2) < -1e-6f) return false;  // not convex
    }
    out.Set(v, g.count);
    return true;
}

}  // namespace

// Records contacts during the step (they are dispatched once the world is unlocked) and decides
// which layers meet.
class Physics::ContactRecorder : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactRecorder(Physics& physics) : physics_(physics) {}

    // One side's mask is enough because IgnoreLayerCollision writes both: for layers 3 and 5, bit
    // 5 of masks_[3] decides. The layers are the copies held in layer_, so a new object layer
    // counts once RefreshFilter has run.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider2D* a = ColliderOf(fa);
        const Collider2D* b = ColliderOf(fb);
        if (!a || !b) return false;
        return (physics_.masks_[a->layer_] >> b->layer_) & 1u;
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b) return;
        // Box2D computes no manifold for a sensor, so a pair with one stays a TriggerEnter and
        // carries no points, normal or velocity.
        PendingContact pc{PendingContact::Kind::TriggerEnter, a, b};
        if (!fa->IsSensor() && !fb->IsSensor()) {
            pc.kind = PendingContact::Kind::CollisionEnter;
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            pc.pointCount = contact->GetManifold()->pointCount;
            pc.point = ToVec(wm.points[0]);
            pc.point2 = ToVec(wm.points[1]);
            pc.normal = ToVec(wm.normal);
            const b2Vec2 p = wm.points[0];
            // Velocity of B as seen from A at the first point. The normal likewise runs from A to
            // B, and Deliver turns both to suit the side it addresses.
            pc.relativeVelocity = ToVec(fb->GetBody()->GetLinearVelocityFromWorldPoint(p) -
                                        fa->GetBody()->GetLinearVelocityFromWorldPoint(p));
        }
        physics_.pending_.push_back(std::move(pc));
    }

    void EndContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        // Only pairs with a sensor report an end; a solid contact ends without an event.
        if (!fa->IsSensor() && !fb->IsSensor()) return;
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b) return;
        physics_.pending_.push_back({PendingContact::Kind::TriggerExit, a, b});
    }

private:
    Physics& physics_;
};

Physics::Physics()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      recorder_(std::make_unique<ContactRecorder>(*this)) {
    masks_.fill(kAllLayers);
    world_->SetContactListener(recorder_.get());
    world_->SetContactFilter(recorder_.get());
    // Bodies never sleep: a resting character must still meet the level sliding into it.
    world_->SetAllowSleeping(false);
    // Colliders without a Rigidbody2D hang their fixtures on this one body. Its user data stays
    // null, which is how Rebuild tells it from the body of a Rigidbody2D.
    b2BodyDef def;
    def.type = b2_staticBody;
    ground_ = world_->CreateBody(&def);
}

Physics::~Physics() {
    // Components still attached (an engine torn down without clearing) must not reach the world.
    for (Collider2D* c : colliders_) {
        c->fixture_ = nullptr;
        c->index_ = -1;
        c->body_ = nullptr;
        c->physics_ = nullptr;
    }
    for (Rigidbody2D* b : bodies_) {
        b->body_ = nullptr;
        b->index_ = -1;
        b->physics_ = nullptr;
    }
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
}

Vec2 Physics::gravity() const {
    return ToVec(world_->GetGravity());
}
void Physics::setGravity(Vec2 g) {
    world_->SetGravity(b2Vec2(g.x, g.y));
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    const LayerMask bitA = 1u << layerA, bitB = 1u << layerB;
    if (ignore) {
        masks_.at(layerA) &= ~bitB;
        masks_.at(layerB) &= ~bitA;
    } else {
        masks_.at(layerA) |= bitB;
        masks_.at(layerB) |= bitA;
    }
    // Box2D keeps its earlier decision for contacts that already exist, so each fixture has to be
    // refiltered for the new masks to reach pairs now touching.
    for (Collider2D* c : colliders_)
        if (c->fixture_) c->fixture_->Refilter();
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return ((masks_.at(layerA) >> layerB) & 1u) == 0;
}

// ---- bodies ----

void Physics::AddBody(Rigidbody2D& body) {
    if (body.index_ >= 0) return;
    body.index_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&body);
}

void Physics::RemoveBody(Rigidbody2D& body) {
    if (body.index_ < 0) return;
    Rigidbody2D* last = bodies_.back();
    // The last body moves into the freed slot: removing B from A, B, C, D leaves A, D, C. Clearing
    // body.index_ has to come last, since body may itself be the last entry and would get its old
    // slot number back.
    bodies_[body.index_] = last;
    last->index_ = body.index_;
    bodies_.pop_back();
    body.index_ = -1;
}

// ---- colliders ----

b2Body& Physics::BodyOf(const Collider2D& collider) {
    // With a body_ set, that Rigidbody2D must already have its Box2D body; AddCollider refuses
    // colliders for which this does not hold.
    return collider.body_ ? *collider.body_->body_ : *ground_;
}

void Physics::AddCollider(Collider2D& c) {
    if (c.index_ >= 0 || !c.isActiveAndEnabled()) return;
    Rigidbody2D* rb = c.gameObject().GetComponentInParent<Rigidbody2D>();
    // A body that is not in the world yet takes its colliders in when it comes in.
    if (rb && !rb->body_) return;
    // The shape is measured against the body's pose further down, so a transform change not yet
    // passed on must reach the body first.
    if (rb) SyncBody(*rb);
    c.body_ = rb;
    c.layer_ = c.gameObject().layer();
    // Listed before the shape is built, so a collider without area is still watched by
    // SyncTransforms and gets another try when its transform chain changes.
    c.index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    if (rb) rb->colliders_.push_back(&c);
    c.RecordChain();

    b2Body& body = BodyOf(c);
    // A body has a position and an angle but no scale, so scale, shear and mirroring go into the
    // shape's points. For ground_, at the origin with angle 0, body space is world space.
    const Affine2 toBody = Affine2::FromMatrix(c.transform().localToWorld())
                               .InRigidFrame(ToVec(body.GetPosition()), body.GetAngle());
    ShapeGeometry g;
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2FixtureDef def;
    if (!c.BuildShape(toBody, g)) {
        if (!c.degenerateWarned_)
            Log::Warning("collider on '{}' has no area and takes no part in physics",
                         c.gameObject().name());
        c.degenerateWarned_ = true;
        return;
    }
    if (g.circle) {
        circle.m_p.Set(g.center.x, g.center.y);
        circle.m_radius = g.radius;
        def.shape = &circle;
    } else {
        if (!MakePolygon(g, polygon)) {
            if (!c.degenerateWarned_)
                Log::Warning(
                    "collider on '{}' is not a convex shape with area; it takes no part "
                    "in physics",
                    c.gameObject().name());
            c.degenerateWarned_ = true;
            return;
        }
        def.shape = &polygon;
    }
    def.isSensor = c.isTrigger_;
    def.friction = c.friction_;
    // Box2D takes mass as density times area, so at 1 a 2 by 3 box weighs 6 before UpdateMass has
    // its say.
    def.density = 1.0f;
    def.restitution = 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // CreateFixture clones the shape, which is why the local polygon and circle may go out of
    // scope afterwards.
    c.fixture_ = body.CreateFixture(&def);
    if (rb) rb->UpdateMass();
}

void Physics::RemoveCollider(Collider2D& c) {
    if (c.index_ < 0) return;
    Rigidbody2D* rb = c.body_;
    if (c.fixture_) {
        b2Fixture* f = c.fixture_;
        // Cleared before the fixture is destroyed, so inWorld() is already false for anything that
        // looks during that call. body_ must stay set until then, because BodyOf needs it to find
        // the fixture's owner.
        c.fixture_ = nullptr;
        BodyOf(c).DestroyFixture(f);  // ends its contacts (trigger exits are queued)
    }
    Collider2D* last = colliders_.back();
    colliders_[c.index_] = last;
    last->index_ = c.index_;
    colliders_.pop_back();
    c.index_ = -1;
    if (rb) {
        std::erase(rb->colliders_, &c);
        rb->UpdateMass();
    }
    c.body_ = nullptr;
    c.chain_.clear();
}

void Physics::RebuildShape(Collider2D& c) {
    if (c.index_ < 0) return;
    c.RecordChain();
    b2Body& body = BodyOf(c);
    // Reshaping in place keeps the fixture and its contacts, whereas removing and adding ends them
    // and lets them begin again, with the trigger events that brings.
    if (!c.fixture_ || !Reshape(c, ToVec(body.GetPosition()), body.GetAngle())) {
        // It had no area before, or has none now: out of the world until it has one again.
        RemoveCollider(c);
        AddCollider(c);
        return;
    }
    // The shape changed under Box2D's feet: its broad-phase box is refreshed before the next
    // step or query.
    if (std::find(proxyRefresh_.begin(), proxyRefresh_.end(), &body) == proxyRefresh_.end())
        proxyRefresh_.push_back(&body);
    if (c.body_) c.body_->UpdateMass();
}

// Needs a fixture, and relies on BuildShape giving the same kind of shape, circle or polygon, as
// when that fixture was made, since the casts do not check. The broad phase is not told; callers
// see to that.
bool Physics::Reshape(Collider2D& c, Vec2 bodyPosition, float bodyAngle) {
    const Affine2 toBody =
        Affine2::FromMatrix(c.transform().localToWorld()).InRigidFrame(bodyPosition, bodyAngle);
    ShapeGeometry g;
    if (!c.BuildShape(toBody, g)) return false;
    b2Shape* shape = c.fixture_->GetShape();
    if (!g.circle) return MakePolygon(g, *static_cast<b2PolygonShape*>(shape));
    auto* circle = static_cast<b2CircleShape*>(shape);
    circle->m_p.Set(g.center.x, g.center.y);
    circle->m_radius = g.radius;
    return true;
}

void Physics::Rehome(Collider2D& c) {
    Rigidbody2D* rb = c.gameObject().GetComponentInParent<Rigidbody2D>();
    // A different nearest body means the fixture belongs elsewhere, and Box2D cannot move a
    // fixture between bodies, so it is taken out and made anew.
    if (rb != c.body_ || (rb && !rb->body_)) {
        RemoveCollider(c);
        AddCollider(c);
    } else {
        RebuildShape(c);
    }
}

void Physics::RefreshFilter(Collider2D& c) {
    c.layer_ = c.gameObject().layer();
    if (c.fixture_) c.fixture_->Refilter();
}

void Physics::SyncBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    const Rigidbody2D::TransformChange change = rb.ReadTransform();
    if (!change.reshaped) {
        rb.MoveTo(change);
        return;
    }
    // Scale or mirroring of the body's object changed: every shape of the body is reshaped in
    // place for the pose it goes to, and one move then brings the broad phase in line with both.
    std::vector<Collider2D*> arealess;
    // Shapes are measured against the pose the body is going to. If it moves from x = 0 to 5 with
    // a collider centred on it, the shape's centre is 5 - 5 = 0; measured from the old pose it
    // would be 5 and land at 10 after the move.
    for (Collider2D* c : rb.colliders_) {
        c->RecordChain();
        if (!c->fixture_ || !Reshape(*c, change.position, change.angle)) arealess.push_back(c);
    }
    rb.MoveTo(change);
    // Left until after the loop because RemoveCollider erases from rb.colliders_, and until after
    // the move because AddCollider measures against the body's actual pose.
    for (Collider2D* c : arealess) {
        RemoveCollider(*c);
        AddCollider(*c);
    }
    rb.UpdateMass();
}

void Physics::SyncTransforms() {
    // Bodies go first so that colliders are then compared and reshaped against current poses.
    for (std::size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
    std::vector<Collider2D*> changed;
    for (Collider2D* c : colliders_) {
        if (c->layer_ != c->gameObject().layer()) RefreshFilter(*c);
        if (c->ChainChanged()) changed.push_back(c);
    }
    // Collected beforehand because Rehome can reorder colliders_. The index check passes over a
    // collider that has left the list in the meantime.
    for (Collider2D* c : changed)
        if (c->index_ >= 0) Rehome(*c);
    // Setting a body to the pose it already has moves nothing, but makes Box2D recompute the
    // broad-phase boxes of its fixtures.
    for (b2Body* b : proxyRefresh_) b->SetTransform(b->GetPosition(), b->GetAngle());
    proxyRefresh_.clear();
}

// ---- the step ----

void Physics::StepPhysics(float dt) {
    SyncTransforms();
    for (Rigidbody2D* b : bodies_) b->PreStep(dt);
    // Eight velocity and three position iterations. Box2D locks the world during this call, so
    // bodies and fixtures cannot be created or destroyed until it returns.
    world_->Step(dt, 8, 3);
    for (Rigidbody2D* b : bodies_) b->PostStep();
    Dispatch();
}

void Physics::Dispatch() {
    // A callback that leads back here returns at once; the outer loop reads the size on each turn
    // and picks up whatever was added.
    if (dispatching_) return;
    dispatching_ = true;
    // Callbacks may switch colliders off, which queues more trigger exits: they are delivered in
    // this same pass.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // Copied, because a callback may grow pending_ and move its elements.
        const PendingContact c = pending_[i];
        Collider2D* a = c.a.get();
        Collider2D* b = c.b.get();
        if (!a || !b) continue;
        // An enter is dropped if either side has since left the world. An exit still goes out, as
        // leaving the world is one of the things that causes it.
        if (c.kind != PendingContact::Kind::TriggerExit && (!a->inWorld() || !b->inWorld()))
            continue;
        Deliver(c, true);
        Deliver(c, false);
    }
    pending_.clear();
    dispatching_ = false;
}

void Physics::Deliver(const PendingContact& c, bool toA) {
    Collider2D* self = (toA ? c.a : c.b).get();
    Collider2D* other = (toA ? c.b : c.a).get();
    // Checked again for the second side, since callbacks for the first may have destroyed a
    // collider.
    if (!self || !other) return;
    GameObject& own = self->gameObject();
    GameObject* bodyObject = self->body_ ? &self->body_->gameObject() : nullptr;
    // When collider and body share an object, its behaviours would otherwise be called twice for
    // one contact.
    if (bodyObject == &own) bodyObject = nullptr;

    Collision2D collision;
    if (c.kind == PendingContact::Kind::CollisionEnter) {
        // The recorded normal runs from A to B. For A standing on floor B it is (0, -1), and A
        // needs it pointing from the floor to itself, (0, 1). The velocity is already B relative
        // to A, so there it is B's copy that is negated.
        const float sign = toA ? -1.0f : 1.0f;
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = other->body_;
        collision.otherRigidbody = self->body_;
        collision.relativeVelocity = c.relativeVelocity * (toA ? 1.0f : -1.0f);
        collision.contactCount = c.pointCount;
        collision.contacts[0] = {c.point, c.normal * sign};
        collision.contacts[1] = {c.point2, c.normal * sign};
    }
    // Snapshot: a callback may add behaviours to these objects.
    std::vector<Behaviour*> receivers;
    for (GameObject* o : {&own, bodyObject}) {
        if (!o) continue;
        for (auto& b : o->behaviours()) receivers.push_back(b.get());
    }
    for (Behaviour* r : receivers) {
        // Asked just before each call, so a behaviour switched off by an earlier receiver is
        // skipped.
        if (!r->isActiveAndEnabled()) continue;
        switch (c.kind) {
            case PendingContact::Kind::TriggerEnter:
                r->OnTriggerEnter2D(*other);
                break;
            case PendingContact::Kind::TriggerExit:
                r->OnTriggerExit2D(*other);
                break;
            case PendingContact::Kind::CollisionEnter:
                r->OnCollisionEnter2D(collision);
                break;
        }
    }
}

// ---- rebuilding ----

void Physics::Rebuild() {
    SyncTransforms();
    struct Kept {
        Rigidbody2D* body;
        b2Vec2 position;
        float angle;
        b2Vec2 velocity;
        float angularVelocity;
        bool enabled;
    };
    std::vector<Kept> kept;
    // Walks the world's own list because switched-off bodies are in it but are not put back into
    // bodies_ below.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
        if (rb)
            kept.push_back({rb, b->GetPosition(), b->GetAngle(), b->GetLinearVelocity(),
                            b->GetAngularVelocity(), b->IsEnabled()});
    }
    std::vector<Collider2D*> colliders = colliders_;
    for (Collider2D* c : colliders) {
        // The fixtures are only forgotten here; the old world frees them when it is replaced.
        c->fixture_ = nullptr;
        c->index_ = -1;
        c->body_ = nullptr;
        c->chain_.clear();
    }
    colliders_.clear();
    proxyRefresh_.clear();
    pending_.clear();
    const b2Vec2 gravity = world_->GetGravity();
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
    world_ = std::make_unique<b2World>(gravity);
    world_->SetContactListener(recorder_.get());
    world_->SetContactFilter(recorder_.get());
    world_->SetAllowSleeping(false);
    b2BodyDef def;
    def.type = b2_staticBody;
    ground_ = world_->CreateBody(&def);

    std::sort(kept.begin(), kept.end(),
              [](const Kept& a, const Kept& b) { return a.body->serial_ < b.body->serial_; });
    bodies_.clear();
    for (const Kept& k : kept) {
        Rigidbody2D& rb = *k.body;
        // AddCollider appends to this list again, so old entries would become duplicates.
        rb.colliders_.clear();
        // Put back after CreateBody, so the record of what was last synced is the same as before
        // the rebuild.
        const Vec2 written = rb.writtenPosition_;
        const float writtenAngle = rb.writtenAngle_;
        const std::uint64_t stamp = rb.syncedStamp_;
        rb.CreateBody();
        rb.body_->SetTransform(k.position, k.angle);
        rb.body_->SetLinearVelocity(k.velocity);
        rb.body_->SetAngularVelocity(k.angularVelocity);
        rb.writtenPosition_ = written;
        rb.writtenAngle_ = writtenAngle;
        rb.syncedStamp_ = stamp;
        // A body switched off stays in the world, off, as it was.
        if (!k.enabled) {
            rb.body_->SetEnabled(false);
            continue;
        }
        rb.index_ = static_cast<int>(bodies_.size());
        bodies_.push_back(&rb);
    }
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->serial_ < b->serial_; });
    // Comes after every body has been recreated, since AddCollider needs the body in place to
    // attach to.
    for (Collider2D* c : colliders) AddCollider(*c);
    // AddCollider updates the mass only where it made a fixture, so this also covers bodies that
    // got none.
    for (Rigidbody2D* rb : bodies_) rb->UpdateMass();
}

}  // namespace engine
