/*
 * Answers gravity, layer and cast requests through the engine's Physics module. Both casts sync
 * the transforms, let Box2D find fixtures, drop those Selected refuses and fill in RaycastHit2D
 * values. Overlap at the start is handled apart from the cast itself, since it gives a hit at
 * distance 0. Directions are normalised first, so distances are in world units however long the
 * given vector is.
 */
#include "engine/physics/physics2d.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {

Physics& PhysicsModule() {
    return Engine::Get().Use<Physics>();
}

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// A mask of 5 (bits 0 and 2) accepts solid colliders on layers 0 and 2 only.
bool Selected(b2Fixture* f, LayerMask mask) {
    const Collider2D* c = ColliderOf(f);
    return c && !f->IsSensor() && ((mask >> c->layer()) & 1u);
}

Vec2 ToVec(const b2Vec2& v) {
    return {v.x, v.y};
}

// Shapes as queries see them: polygons without Box2D's skin, circles with their radius.
b2DistanceProxy ProxyOf(b2Fixture* f) {
    // For circles and polygons the proxy points into the fixture's shape instead of copying it, so
    // it must not outlive the fixture.
    b2DistanceProxy proxy;
    proxy.Set(f->GetShape(), 0);
    if (f->GetShape()->GetType() == b2Shape::e_polygon) proxy.m_radius = 0;
    return proxy;
}

// Gaps this small count as touching (Box2D keeps resting shapes about this far apart).
constexpr float kTouching = b2_linearSlop;

// Box2D reports fixtures whose broad-phase boxes overlap the query box, which is only a rough
// match; callers still need an exact test. Returning true keeps the query going.
struct Gather : b2QueryCallback {
    LayerMask mask;
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        if (Selected(f, mask)) found.push_back(f);
        return true;
    }
};

}  // namespace

Vec2 Physics2D::gravity() {
    return PhysicsModule().gravity();
}
void Physics2D::setGravity(Vec2 g) {
    PhysicsModule().setGravity(g);
}
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsModule().IgnoreLayerCollision(a, b, ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    return PhysicsModule().GetIgnoreLayerCollision(a, b);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask) {
    Physics& physics = PhysicsModule();
    physics.SyncTransforms();
    const float len = glm::length(direction);
    // A direction of no length becomes (0, 0). Then only the inside test can hit, and its normal
    // is zero too.
    const Vec2 dir = len > 1e-9f ? direction / len : Vec2(0, 0);
    RaycastHit2D hit;

    // A ray starting inside a collider hits it at once.
    Gather inside;
    inside.mask = layerMask;
    // A tiny box around the origin finds the candidates and TestPoint decides. If several
    // colliders contain the origin, the first one found is returned.
    b2AABB box;
    box.lowerBound.Set(origin.x - 1e-4f, origin.y - 1e-4f);
    box.upperBound.Set(origin.x + 1e-4f, origin.y + 1e-4f);
    physics.world().QueryAABB(&inside, box);
    for (b2Fixture* f : inside.found) {
        if (!f->TestPoint(b2Vec2(origin.x, origin.y))) continue;
        hit.collider = ColliderOf(f);
        hit.point = origin;
        hit.normal = -dir;
        return hit;
    }
    // Box2D requires a ray with a length, so an empty one ends here.
    if (len <= 1e-9f || distance <= 0) return hit;

    struct Closest : b2RayCastCallback {
        LayerMask mask;
        b2Fixture* fixture = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
            if (!Selected(f, mask)) return -1;  // look through it
            fixture = f;
            point = p;
            normal = n;
            fraction = t;
            // Returning the fraction cuts the ray off at this hit. Later reports can only be
            // nearer, so the last one stored is the closest.
            return t;
        }
    } closest;
    closest.mask = layerMask;
    const Vec2 end = origin + dir * distance;
    physics.world().RayCast(&closest, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    if (!closest.fixture) return hit;
    hit.collider = ColliderOf(closest.fixture);
    hit.point = ToVec(closest.point);
    hit.normal = ToVec(closest.normal);
    hit.fraction = closest.fraction;
    // A fraction of 0.25 on a cast of 8 units is a distance of 2.
    hit.distance = closest.fraction * distance;
    return hit;
}

int Physics2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                       std::span<RaycastHit2D> results, LayerMask layerMask) {
    if (results.empty() || size.x <= 0 || size.y <= 0) return 0;
    Physics& physics = PhysicsModule();
    physics.SyncTransforms();
    const float len = glm::length(direction);
    const Vec2 dir = len > 1e-9f ? direction / len : Vec2(0, 0);
    // A negative distance counts as 0, which leaves only the touching test.
    distance = std::max(distance, 0.0f);
    const Vec2 travel = dir * distance;

    b2PolygonShape box;
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    b2DistanceProxy cast;
    cast.Set(&box, 0);
    // Removes the polygon skin here as ProxyOf does for targets, so gaps are measured between the
    // true outlines.
    cast.m_radius = 0;
    b2Transform start(b2Vec2(origin.x, origin.y), b2Rot(glm::radians(angle)));

    // Joins the boxes at the start and end of the sweep. A 1 by 1 box moved by (3, 0) from the
    // origin covers x from -0.5 to 3.5, before margins. The extra kTouching brings in colliders
    // that are only touched.
    b2AABB swept;
    box.ComputeAABB(&swept, start, 0);
    b2AABB moved = swept;
    moved.lowerBound += b2Vec2(travel.x, travel.y);
    moved.upperBound += b2Vec2(travel.x, travel.y);
    swept.Combine(moved);
    swept.lowerBound -= b2Vec2(kTouching, kTouching);
    swept.upperBound += b2Vec2(kTouching, kTouching);
    Gather candidates;
    candidates.mask = layerMask;
    physics.world().QueryAABB(&candidates, swept);

    std::vector<RaycastHit2D> hits;
    for (b2Fixture* f : candidates.found) {
        const b2DistanceProxy target = ProxyOf(f);
        const b2Transform& xf = f->GetBody()->GetTransform();
        b2DistanceInput in;
        in.proxyA = target;
        in.proxyB = cast;
        in.transformA = xf;
        in.transformB = start;
        in.useRadii = true;
        b2SimplexCache cache;
        // A count of 0 tells b2Distance that there is no earlier result to start from.
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        RaycastHit2D hit;
        hit.collider = ColliderOf(f);
        if (out.distance <= kTouching) {
            // Resting on it or inside it: Box2D's cast reports nothing for an overlap.
            hit.point = ToVec(out.pointA);
            const Vec2 away = ToVec(out.pointB - out.pointA);
            // Points from the collider to the cast box. When they overlap the two points coincide
            // and give no direction, so the normal faces back along the sweep.
            hit.normal = glm::length(away) > 1e-6f ? glm::normalize(away) : -dir;
            hits.push_back(hit);
            continue;
        }
        if (distance <= 0 || len <= 1e-9f) continue;
        b2ShapeCastInput sc;
        sc.proxyA = target;
        sc.proxyB = cast;
        sc.transformA = xf;
        sc.transformB = start;
        sc.translationB.Set(travel.x, travel.y);
        b2ShapeCastOutput so;
        // False means that the box does not reach this collider within the travel.
        if (!b2ShapeCast(&so, &sc)) continue;
        hit.distance = so.lambda * distance;
        hit.fraction = so.lambda;
        hit.point = ToVec(so.point);
        hit.normal = ToVec(so.normal);
        hits.push_back(hit);
    }
    // Touching hits have distance 0 and come first; the order among equal distances is
    // unspecified. Sorting before the cut below means that a short results span keeps the nearest
    // hits.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    const int n = static_cast<int>(std::min(hits.size(), results.size()));
    std::copy_n(hits.begin(), n, results.begin());
    return n;
}

RaycastHit2D Physics2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                LayerMask layerMask) {
    // Stays empty when the sweep writes nothing, which is how a miss is reported.
    RaycastHit2D hit;
    BoxCast(origin, size, angle, direction, distance, std::span<RaycastHit2D>(&hit, 1), layerMask);
    return hit;
}

}  // namespace engine
