/*
 * Checks how a body and its transform stay in agreement: steps move the body and write its pose to
 * the transform, while a transform changed from outside has to reach the body before its next read
 * or step. Around that, the tests cover gravity, frozen axes, one-step moves and what is left
 * after switching an object off and on. Each step lasts 0.02 s, so 50 of them make one second.
 * Exact comparisons are used where a value must not drift at all, tolerances where it is
 * integrated.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace engine;

namespace {

class Rigidbody2DTest : public testing_support::PhysicsTest {};

TEST_F(Rigidbody2DTest, FallsUnderScaledGravityAndMovesItsTransform) {
    GameObject& box = Box("box", {0, 10}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = box.GetComponent<Rigidbody2D>();
    rb->setGravityScale(2);
    Steps(50);  // one second
    // Speed after one second is gravity times its scale: 2 * 9.81 = 19.62 downwards.
    EXPECT_NEAR(rb->velocity().y, -2 * 9.81f, 1e-3f);
    EXPECT_LT(box.transform().position().y, 10 - 9.0f);
    EXPECT_FLOAT_EQ(box.transform().position().y, rb->position().y);
}

TEST_F(Rigidbody2DTest, FrozenXIsKeptExactlyThroughSlantedContacts) {
    // A box turned 45 degrees under the falling one pushes it sideways; x must not move.
    GameObject& wedge = Box("wedge", {0.3f, 0}, {2, 2}, RigidbodyType2D::Static, false);
    // Turned by 45 degrees, the 2 x 2 box has its top corner about 1.41 above its centre and 0.3
    // to the side of the falling box.
    wedge.transform().setEulerAngles({0, 0, 45});
    GameObject& box = Box("box", {0.0f, 3}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = box.GetComponent<Rigidbody2D>();
    rb->setConstraints(RigidbodyConstraints2D::FreezePositionX |
                       RigidbodyConstraints2D::FreezeRotation);
    rb->setVelocity({5, 0});  // ignored along the frozen axis
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        // Compared exactly and after each step, so a push that is corrected a step later is caught
        // too.
        ASSERT_EQ(box.transform().position().x, 0.0f) << "step " << i;
        ASSERT_EQ(rb->rotation(), 0.0f);
    }
    EXPECT_EQ(rb->velocity().x, 0.0f);
    EXPECT_GT(box.transform().position().y, 1.0f);  // came to rest on the wedge, not in it
}

TEST_F(Rigidbody2DTest, KinematicMovePositionHonoursConstraintsAndKeepsVelocity) {
    GameObject& platform = Box("platform", {0, 0}, {4, 1}, RigidbodyType2D::Kinematic);
    auto* rb = platform.GetComponent<Rigidbody2D>();
    rb->setConstraints(RigidbodyConstraints2D::FreezePositionY |
                       RigidbodyConstraints2D::FreezeRotation);
    for (int i = 0; i < 10; ++i) {
        // The upward 0.3 is asked for each time and must be dropped, while x adds up to 10 * -0.2
        // = -2.
        rb->MovePosition(rb->position() + Vec2(-0.2f, 0.3f));
        Steps(1);
    }
    EXPECT_NEAR(platform.transform().position().x, -2.0f, 1e-4f);
    EXPECT_EQ(platform.transform().position().y, 0.0f);
    // The move must not remain as a velocity, or the platform would coast on after the last
    // request.
    EXPECT_EQ(rb->velocity(), Vec2(0, 0));

    rb->setConstraints(RigidbodyConstraints2D::FreezeAll);
    rb->MovePosition(rb->position() + Vec2(-0.2f, 0));
    Steps(1);
    // With everything frozen the request has no effect and x stays where the loop left it.
    EXPECT_NEAR(platform.transform().position().x, -2.0f, 1e-4f);
}

TEST_F(Rigidbody2DTest, MoveRotationTurnsForOneStepOnly) {
    GameObject& box = Box("box", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = box.GetComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    rb->MoveRotation(rb->rotation() - 9);
    Steps(1);
    EXPECT_NEAR(rb->rotation(), -9, 1e-3f);
    // The body's angle is signed, but the transform reports 360 - 9 = 351.
    EXPECT_NEAR(box.transform().eulerAngles().z, 351, 1e-2f);
    EXPECT_EQ(rb->angularVelocity(), 0.0f);
    Steps(5);
    // Five more steps without a request show that no spin is left over.
    EXPECT_NEAR(rb->rotation(), -9, 1e-3f);
}

TEST_F(Rigidbody2DTest, TransformMovedOutsidePhysicsIsPickedUp) {
    GameObject& box = Box("box", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = box.GetComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    Steps(2);
    box.transform().setPosition({5, 6, 0});
    EXPECT_EQ(rb->position(), Vec2(5, 6));  // reads see it before the next step
    box.transform().setEulerAngles({0, 0, 30});
    EXPECT_NEAR(rb->rotation(), 30, 1e-4f);
    Steps(1);
    // The step must start from the pose set outside; writing the body's old pose back would undo
    // it.
    EXPECT_EQ(box.transform().position(), Vec3(5, 6, 0));
    EXPECT_NEAR(box.GetComponent<BoxCollider2D>()->bounds().center.x, 5, 1e-5f);
}

TEST_F(Rigidbody2DTest, SwitchedOffAndOnStartsAtRest) {
    GameObject& box = Box("box", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = box.GetComponent<Rigidbody2D>();
    rb->setVelocity({0, 31.5f});
    // No step has run since the velocity was set, so it can be lost only by switching off and on.
    box.SetActive(false);
    box.transform().setPosition({-3, -4.5f, 0});
    box.SetActive(true);
    EXPECT_EQ(rb->velocity(), Vec2(0, 0));
    // The move made while the object was off has to be taken over when it comes back.
    EXPECT_EQ(rb->position(), Vec2(-3, -4.5f));
}

TEST_F(Rigidbody2DTest, PoseIsWrittenBackToAMovedParentsChild) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().setPosition({10, 0, 0});
    GameObject& child = parent.CreateChild("child");
    child.transform().setLocalPosition({1, 0, 0});
    auto& rb = child.AddComponent<Rigidbody2D>();
    rb.setBodyType(RigidbodyType2D::Kinematic);
    child.AddComponent<BoxCollider2D>();
    // The body works in world space: 10 from the parent plus 1 local.
    EXPECT_EQ(rb.position(), Vec2(11, 0));
    rb.setVelocity({1, 0});
    Steps(50);
    EXPECT_NEAR(child.transform().position().x, 12, 1e-3f);
    // World x 12 has to be converted to the parent's space before it is stored, 12 - 10 = 2.
    // Stored unconverted, the child would end up at 22.
    EXPECT_NEAR(child.transform().localPosition().x, 2, 1e-3f);
}

}  // namespace
