/*
 * Casts rays and boxes into worlds of a few boxes and checks what is hit, in which order and at
 * what distance. The queries are static and act on the physics world the fixture set up. They must
 * respect the layer mask and the range, skip triggers, and treat a start inside or touching a
 * collider as a hit. Results come back either as one hit that tests false when there is none, or
 * as a count with a caller's array filled nearest first.
 */
#include "engine/physics/physics2d.h"

#include <gtest/gtest.h>

#include <array>

#include "physics_fixture.h"

using namespace engine;

namespace {

class Physics2DTest : public testing_support::PhysicsTest {};

TEST_F(Physics2DTest, RaycastFindsTheNearestSolidColliderInTheMask) {
    GameObject& near = Box("near", {3, 0}, {1, 1}, RigidbodyType2D::Static, false);
    near.setLayer(6);
    Box("far", {6, 0}, {1, 1}, RigidbodyType2D::Static, false).setLayer(8);
    GameObject& trigger = Box("trigger", {1, 0}, {1, 1}, RigidbodyType2D::Static, false);
    // The trigger is nearer to the origin than the solid boxes, so it would be the result if rays
    // didn't skip it.
    trigger.GetComponent<BoxCollider2D>()->setIsTrigger(true);

    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), &near);
    // The near face is at 3 - 0.5 = 2.5. The direction given has length 2, so the distance must be
    // in world units and not in multiples of that vector.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-5f);

    hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, 1u << 8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "far");
    // The range of 2 ends before the face at 2.5.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2, 1u << 6));

    hit = Physics2D::Raycast({3, 0}, {1, 0}, 10);  // starts inside "near"
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), &near);
    EXPECT_EQ(hit.distance, 0);
}

TEST_F(Physics2DTest, BoxCastCountsTouchingAndOverlapAsHits) {
    Floor(0).setLayer(8);
    // 832 is 64 + 256 + 512, the bits of layers 6, 8 and 9, so it includes the floor's layer 8.
    constexpr LayerMask kGround = 832;
    const Vec2 down(0, -1), size(1, 1);
    // Gaps at and below the contact tolerance, and a real overlap.
    for (float bottom : {0.02f, 0.0125f, 0.005f, 0.0f, -0.01f, -0.3f}) {
        // The centre is half a height above the bottom edge. The largest gap, 0.02, is still
        // inside the 0.025 sweep.
        RaycastHit2D hit = Physics2D::BoxCast({0, bottom + 0.5f}, size, 0, down, 0.025f, kGround);
        EXPECT_TRUE(hit) << "bottom at " << bottom;
        if (hit) {
            // Even when the boxes already overlap, the normal must point up, out of the floor.
            EXPECT_GT(hit.normal.y, 0.5f) << "bottom at " << bottom;
        }
    }
    // A gap of 0.1 is beyond the sweep.
    EXPECT_FALSE(Physics2D::BoxCast({0, 0.1f + 0.5f}, size, 0, down, 0.025f, kGround));
    EXPECT_FALSE(Physics2D::BoxCast({0, 0.5f}, size, 0, down, 0.025f, 1u << 6));
    // Looking up from under the floor (an upside-down ground test).
    EXPECT_TRUE(Physics2D::BoxCast({0, -1.52f}, size, 0, {0, 1}, 0.025f, kGround));
}

TEST_F(Physics2DTest, BoxCastFindsARestingBodysGroundAndIgnoresTriggers) {
    Floor(0).setLayer(8);
    GameObject& pad = Box("pad", {0, 0.2f}, {2, 0.4f}, RigidbodyType2D::Static, false);
    // The pad reaches up to y = 0.4, into the resting box, and is on a layer in the mask. Being a
    // trigger is all that keeps it out of the count.
    pad.GetComponent<BoxCollider2D>()->setIsTrigger(true);
    pad.setLayer(8);
    GameObject& box = Box("box", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic);
    Steps(60);
    const Bounds2D b = box.GetComponent<BoxCollider2D>()->bounds();
    std::array<RaycastHit2D, 4> hits{};
    const int n = Physics2D::BoxCast(b.center, b.size, 0, {0, -1}, 0.025f, hits, 832);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "floor");
}

TEST_F(Physics2DTest, BoxCastSortsHitsAndReportsTheSweepDistance) {
    // The farther box is created first, so creation order can't pass for sorting.
    Box("a", {5, 0}, {1, 1}, RigidbodyType2D::Static, false);
    Box("b", {3, 0}, {1, 1}, RigidbodyType2D::Static, false);
    std::array<RaycastHit2D, 2> hits{};
    const int n = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 10, hits);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "b");
    // The distance is how far the cast box travels until the faces meet: 2.5 - 0.5 = 2.
    EXPECT_NEAR(hits[0].distance, 2, 0.01f);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-3f);
    EXPECT_EQ(hits[1].collider->gameObject().name(), "a");
    std::array<RaycastHit2D, 1> one{};
    // With room for one hit the count stops at one, and the nearest is the one kept.
    EXPECT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 10, one), 1);
    EXPECT_EQ(one[0].collider->gameObject().name(), "b");
}

TEST_F(Physics2DTest, QueriesSeeTransformsMovedThisFrame) {
    GameObject& block = Box("block", {3, 0}, {1, 1}, RigidbodyType2D::Static, false);
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 10));
    // No step runs after the move, so the query itself has to pick up the new transform.
    block.transform().setPosition({3, 5, 0});
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10));
}

}  // namespace
