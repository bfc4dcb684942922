/*
 * Runs small scenes step by step and compares the callbacks that ContactLog components wrote down
 * with the exact list expected, so a missing, repeated or misordered contact fails. Solid contacts
 * are checked for their normals, triggers for who is told and for pairs of enter and exit. The
 * later tests check that inactive objects and ignored layer pairs make no contact, and that the
 * engine's own frame loop drives the steps. Logs are attached before stepping, since they hold
 * only what happens afterwards.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace engine;
using testing_support::ContactLog;

namespace {

class ContactTest : public testing_support::PhysicsTest {};

TEST_F(ContactTest, LandingReportsOneHitWithNormalsAwayFromTheTouchedSurface) {
    GameObject& floor = Floor(0);
    auto& floorLog = floor.AddComponent<ContactLog>();
    GameObject& box = Box("box", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic);
    auto& log = box.AddComponent<ContactLog>();
    // The box has 1.5 units to fall, which takes about 28 steps of 0.02 s. The remaining steps
    // leave it resting, and that must not report the hit again.
    Steps(60);
    ASSERT_EQ(log.events, std::vector<std::string>{"hit floor"});
    // The normal points from the other collider towards the object that logs it: up for the box,
    // down for the floor.
    EXPECT_NEAR(log.normals[0].x, 0, 1e-5f);
    EXPECT_NEAR(log.normals[0].y, 1, 1e-5f);
    EXPECT_NEAR(log.points[0].y, 0, 0.05f);
    ASSERT_EQ(floorLog.events, std::vector<std::string>{"hit box"});
    EXPECT_NEAR(floorLog.normals[0].y, -1, 1e-5f);
}

TEST_F(ContactTest, AWallSlidingIntoAFrozenBoxHitsItsFace) {
    Floor(0);
    GameObject& box = Box("box", {0, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    // With x and rotation frozen the wall can't shove or tilt the box, so the contact normal stays
    // exactly horizontal.
    box.GetComponent<Rigidbody2D>()->setConstraints(RigidbodyConstraints2D::FreezePositionX |
                                                    RigidbodyConstraints2D::FreezeRotation);
    auto& log = box.AddComponent<ContactLog>();
    Steps(10);
    // The box has touched the floor by now; that hit is dropped so the list will hold the wall's
    // alone.
    log.events.clear();
    log.normals.clear();
    GameObject& level = GameObject::Create("level");
    level.transform().setPosition({5, 0, 0});
    level.AddComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
    GameObject& wall = level.CreateChild("wall");
    wall.transform().setLocalPosition({0, 1.5f, 0});
    wall.AddComponent<BoxCollider2D>(Vec2(1, 3));
    auto* rb = level.GetComponent<Rigidbody2D>();
    // The faces start 5 - 0.5 - 0.5 = 4 units apart and close by 0.2 a step, so the hit is due
    // after about 20 steps. The limit of 40 turns a missed hit into a failure instead of an
    // endless loop.
    for (int i = 0; i < 40 && log.events.empty(); ++i) {
        rb->MovePosition(rb->position() + Vec2(-0.2f, 0));
        Steps(1);
    }
    // The body sits on "level", but the contact names the object that carries the collider.
    ASSERT_EQ(log.events, std::vector<std::string>{"hit wall"});
    EXPECT_NEAR(log.normals[0].x, -1, 1e-5f);
    EXPECT_NEAR(log.normals[0].y, 0, 1e-5f);
}

TEST_F(ContactTest, TriggersReachTheColliderObjectAndItsBodyObjectOnBothSides) {
    GameObject& level = GameObject::Create("level");
    level.AddComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
    auto& levelLog = level.AddComponent<ContactLog>();
    GameObject& gate = level.CreateChild("gate");
    gate.AddComponent<BoxCollider2D>(Vec2(0.5f, 4)).setIsTrigger(true);
    auto& gateLog = gate.AddComponent<ContactLog>();
    GameObject& box = Box("box", {-3, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = box.GetComponent<Rigidbody2D>();
    // Without gravity the box flies straight along y = 0, covering 10 * 1.2 = 12 units in 60
    // steps, well past the gate.
    rb->setGravityScale(0);
    rb->setVelocity({10, 0});
    auto& log = box.AddComponent<ContactLog>();
    Steps(60);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter gate", "exit gate"}));
    EXPECT_EQ(gateLog.events, (std::vector<std::string>{"enter box", "exit box"}));
    // The level has no collider of its own and hears of the contact through its body.
    EXPECT_EQ(levelLog.events, (std::vector<std::string>{"enter box", "exit box"}));
}

// Switches a trigger off the moment it is entered, as one-shot level triggers do.
struct OneShot : Behaviour {
    // The argument is the other side's collider, so this component goes on the moving box and
    // switches off the gate.
    void OnTriggerEnter2D(Collider2D& other) override { other.setEnabled(false); }
};

TEST_F(ContactTest, SwitchingATriggerOffInsideTheCallbackEndsTheContact) {
    GameObject& gate = Box("gate", {0, 0}, {1, 4}, RigidbodyType2D::Static, false);
    gate.GetComponent<BoxCollider2D>()->setIsTrigger(true);
    GameObject& box = Box("box", {-2, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = box.GetComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    rb->setVelocity({5, 0});
    box.AddComponent<OneShot>();
    auto& log = box.AddComponent<ContactLog>();
    Steps(60);
    // The exit has to follow although the box never left the gate: disabling the collider ends the
    // contact.
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter gate", "exit gate"}));
    EXPECT_FALSE(gate.GetComponent<BoxCollider2D>()->inWorld());
}

TEST_F(ContactTest, ObjectSwitchedOffInTheSameStepGetsNoLaterContacts) {
    Floor(0);
    GameObject& box = Box("box", {0, 0.6f}, {1, 1}, RigidbodyType2D::Dynamic);
    auto& log = box.AddComponent<ContactLog>();
    // Left active, the box would drop the 0.1 gap to the floor and log a hit well within the 20
    // steps.
    box.SetActive(false);
    Steps(20);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(ContactTest, IgnoredLayersPassThroughEachOther) {
    GameObject& floor = Floor(0);
    floor.setLayer(8);
    GameObject& box = Box("box", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    box.setLayer(3);
    physics().IgnoreLayerCollision(3, 8);
    Steps(50);
    // One second of free fall from y = 1 ends near -3.9; a floor that still collided would hold
    // the box at 0.5.
    EXPECT_LT(box.transform().position().y, -1);
    physics().IgnoreLayerCollision(3, 8, false);
    EXPECT_FALSE(physics().GetIgnoreLayerCollision(3, 8));
}

TEST_F(ContactTest, ChangingAnObjectsLayerRefilters) {
    GameObject& floor = Floor(0);
    GameObject& box = Box("box", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    box.setLayer(3);
    // The floor is not on layer 9 yet, so the box lands first. The later layer change must then
    // release a contact that already exists.
    physics().IgnoreLayerCollision(3, 9);
    Steps(40);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);  // resting
    floor.setLayer(9);
    Steps(40);
    EXPECT_LT(box.transform().position().y, 0);
}

TEST_F(ContactTest, EnginePhysicsStepsRunAfterFixedUpdateAtTheFixedRate) {
    GameObject& box = Box("box", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    box.GetComponent<Rigidbody2D>()->setGravityScale(0);
    box.GetComponent<Rigidbody2D>()->setVelocity({1, 0});
    engine().RunFrames(60);  // one second of 1/60 s frames: 50 steps
    // One step moves the box by 0.02, far more than the tolerance, so a single step too many or
    // too few fails.
    EXPECT_NEAR(box.transform().position().x, 1.0f, 1e-4f);
}

}  // namespace
