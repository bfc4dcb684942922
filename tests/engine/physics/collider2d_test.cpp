/*
 * Builds small object trees with box, circle and polygon colliders and checks which body each
 * collider belongs to, what world shape it gets and whether it is in the physics world at all. A
 * collider without a body on its own object is expected to attach to the nearest one above it, and
 * to be static when there is none. Most tests change a transform, a parent or an enabled state and
 * then read bounds, inWorld or a raycast without stepping, so the colliders must catch up when
 * they are asked.
 */
#include <gtest/gtest.h>

#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "physics_fixture.h"

using namespace engine;

namespace {

class Collider2DTest : public testing_support::PhysicsTest {
protected:
    // A kinematic root with a box child at `local`.
    GameObject& Level() {
        // A kinematic root isn't pulled down by gravity, so expected positions follow from the
        // transforms alone.
        GameObject& root = GameObject::Create("level");
        auto& rb = root.AddComponent<Rigidbody2D>();
        rb.setBodyType(RigidbodyType2D::Kinematic);
        return root;
    }
};

TEST_F(Collider2DTest, ChildCollidersFormOneBodyWithTheNearestBody) {
    GameObject& root = Level();
    GameObject& section = root.CreateChild("section");
    GameObject& block = section.CreateChild("block");
    block.transform().setLocalPosition({3, 1, 0});
    auto& box = block.AddComponent<BoxCollider2D>();
    EXPECT_EQ(box.attachedRigidbody(), root.GetComponent<Rigidbody2D>());
    EXPECT_EQ(root.GetComponent<Rigidbody2D>()->attachedColliders().size(), 1u);

    // A body added below takes the colliders under it.
    auto& inner = section.AddComponent<Rigidbody2D>();
    // The section lies between the block and the root, so its body is now the nearer one.
    EXPECT_EQ(box.attachedRigidbody(), &inner);
    Destroy(inner);
    // A frame runs before the check, so the collider need not return to the root's body at the
    // very moment of the Destroy call.
    engine().RunFrames(1);
    EXPECT_EQ(box.attachedRigidbody(), root.GetComponent<Rigidbody2D>());
}

TEST_F(Collider2DTest, ColliderAddedBeforeItsBodyIsAdopted) {
    GameObject& o = GameObject::Create("o");
    auto& box = o.AddComponent<BoxCollider2D>();
    EXPECT_EQ(box.attachedRigidbody(), nullptr);  // static for now
    auto& rb = o.AddComponent<Rigidbody2D>();
    // No step or frame runs in between: adding the body has to adopt the collider at once.
    EXPECT_EQ(box.attachedRigidbody(), &rb);
}

TEST_F(Collider2DTest, ShapesFollowScaleMirroringAndLaterMoves) {
    GameObject& root = Level();
    GameObject& block = root.CreateChild("block");
    block.transform().setLocalPosition({3, 1, 0});
    block.transform().setLocalScale({2, 1, 1});
    auto& box = block.AddComponent<BoxCollider2D>(Vec2(1, 1));
    box.setOffset({0.25f, 0});
    Bounds2D b = box.bounds();
    // The offset is scaled with the shape: 0.25 * 2 = 0.5, so the centre is 3 + 0.5 = 3.5 and the
    // width 1 * 2 = 2.
    EXPECT_NEAR(b.center.x, 3.5f, 1e-5f);
    EXPECT_NEAR(b.size.x, 2, 1e-5f);

    root.transform().setEulerAngles({0, 180, 0});  // mirrors x
    b = box.bounds();
    // Half a turn about y negates x for the position and the offset alike, giving -(3 + 0.5),
    // while the size stays positive.
    EXPECT_NEAR(b.center.x, -3.5f, 1e-5f);
    EXPECT_NEAR(b.center.y, 1, 1e-5f);
    EXPECT_NEAR(b.size.x, 2, 1e-5f);
    EXPECT_EQ(Physics2D::Raycast({-10, 1}, {1, 0}).collider, &box);

    block.transform().setLocalPosition({5, 1, 0});
    // The child's move passes through the mirrored parent: -(5 + 0.5) = -5.5.
    EXPECT_NEAR(box.bounds().center.x, -5.5f, 1e-5f);
}

TEST_F(Collider2DTest, MirroredPolygonKeepsItsShape) {
    GameObject& root = Level();
    GameObject& spike = root.CreateChild("spike");
    spike.transform().setLocalPosition({4, 0, 0});
    auto& tri = spike.AddComponent<PolygonCollider2D>(
        std::vector<Vec2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.3f, 0.5f}});
    root.transform().setEulerAngles({0, 180, 0});
    // Mirroring reverses the winding of the corners, and the polygon must still be accepted.
    ASSERT_TRUE(tri.inWorld());
    const Bounds2D b = tri.bounds();
    EXPECT_NEAR(b.min().x, -4.5f, 1e-5f);
    EXPECT_NEAR(b.max().x, -3.5f, 1e-5f);
    // The apex, at local x 0.3, is now left of centre.
    const RaycastHit2D hit = Physics2D::Raycast({-10, 0.45f}, {1, 0});
    ASSERT_TRUE(hit);
    // Mirrored, the apex is at -4.3 and the ray enters at about -4.31. Had the shape only been
    // moved and not mirrored, it would enter at about -3.74.
    EXPECT_LT(hit.point.x, -4.0f);
}

TEST_F(Collider2DTest, CircleFollowsTheLargerScale) {
    GameObject& coin = GameObject::Create("coin");
    coin.transform().setLocalScale({1, 3, 1});
    auto& circle = coin.AddComponent<CircleCollider2D>(0.5f);
    // A circle can't become an ellipse, so the larger factor scales the whole of it: 2 * 0.5 * 3 =
    // 3.
    EXPECT_NEAR(circle.bounds().size.x, 3, 1e-5f);
}

TEST_F(Collider2DTest, BadPolygonsAndEmptyBoxesStayOutOfTheWorld) {
    GameObject& o = GameObject::Create("o");
    // The third corner, (1, 0.2), dents the outline inwards and makes it concave.
    auto& concave = o.AddComponent<PolygonCollider2D>(
        std::vector<Vec2>{{0, 0}, {2, 0}, {1, 0.2f}, {2, 2}, {0, 2}});
    EXPECT_FALSE(concave.inWorld());
    auto& flat = o.AddComponent<BoxCollider2D>(Vec2(1, 0));
    EXPECT_FALSE(flat.inWorld());
    // Leaving the world is not final: a valid size, or further down a nonzero scale, brings the
    // same collider back.
    flat.setSize({1, 1});
    EXPECT_TRUE(flat.inWorld());
    o.transform().setLocalScale({0, 1, 1});
    EXPECT_FALSE(Physics2D::Raycast({-5, 0.5f}, {1, 0}));
    EXPECT_FALSE(flat.inWorld());
    o.transform().setLocalScale({1, 1, 1});
    EXPECT_TRUE(Physics2D::Raycast({-5, 0.5f}, {1, 0}));
}

TEST_F(Collider2DTest, SwitchingOffTakesTheShapeOutOfTheWorld) {
    GameObject& root = Level();
    GameObject& section = root.CreateChild("section");
    GameObject& block = section.CreateChild("block");
    auto& box = block.AddComponent<BoxCollider2D>();
    const std::size_t before = physics().colliderCount();
    // Only the parent is switched off; the block's own state is untouched, yet its shape must go.
    section.SetActive(false);
    EXPECT_FALSE(box.inWorld());
    EXPECT_EQ(physics().colliderCount(), before - 1);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
    section.SetActive(true);
    EXPECT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0}));
    // Disabling the component alone has the same effect while its object stays active.
    box.setEnabled(false);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
}

TEST_F(Collider2DTest, ReparentingOutOfABodyMakesTheColliderStatic) {
    GameObject& root = Level();
    GameObject& block = root.CreateChild("block");
    auto& box = block.AddComponent<BoxCollider2D>();
    block.SetParent(nullptr);
    EXPECT_NEAR(box.bounds().center.x, 0, 1e-6f);
    // The search for a body follows the current parents, and there are none left.
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
}

}  // namespace
