/*
 * Drives boxes, floors, walls and triggers through a headless physics world and checks which
 * contact callbacks reach which objects. A test builds its scene, attaches ContactLog components,
 * advances time and compares the logged strings, whose order and number both count. Steps advances
 * 0.02 s at a time, while the fixed-rate test goes through the engine's frame loop instead. The
 * parameterised tests at the end compare the moment a resizing, carried circle trigger is entered
 * with a gap worked out independently from the transforms.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/circle_collider2d.h"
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
    Steps(60);
    // The box rests on the floor for the remaining steps, so comparing the whole vector also
    // proves that lasting contact is not logged as further hits.
    ASSERT_EQ(log.events, std::vector<std::string>{"hit floor"});
    EXPECT_NEAR(log.normals[0].x, 0, 1e-5f);
    EXPECT_NEAR(log.normals[0].y, 1, 1e-5f);
    EXPECT_NEAR(log.points[0].y, 0, 0.05f);
    ASSERT_EQ(floorLog.events, std::vector<std::string>{"hit box"});
    // Both sides log the same contact with opposite normals: up for the box, down for the floor it
    // lands on.
    EXPECT_NEAR(floorLog.normals[0].y, -1, 1e-5f);
}

TEST_F(ContactTest, AWallSlidingIntoAFrozenBoxHitsItsFace) {
    Floor(0);
    GameObject& box = Box("box", {0, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    // With x frozen the wall cannot push the box along, and with rotation frozen the face it meets
    // stays upright, so the normal must be exactly horizontal.
    box.GetComponent<Rigidbody2D>()->setConstraints(RigidbodyConstraints2D::FreezePositionX |
                                                    RigidbodyConstraints2D::FreezeRotation);
    auto& log = box.AddComponent<ContactLog>();
    Steps(10);
    // Drops the hit on the floor. The loop below runs only while the log is empty, and the later
    // checks expect the wall's entries to come first.
    log.events.clear();
    log.normals.clear();
    GameObject& level = GameObject::Create("level");
    level.transform().setPosition({5, 0, 0});
    level.AddComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
    GameObject& wall = level.CreateChild("wall");
    wall.transform().setLocalPosition({0, 1.5f, 0});
    // The wall has no body of its own and moves with the level's, yet the hit must name the wall,
    // the object that holds the collider.
    wall.AddComponent<BoxCollider2D>(Vec2(1, 3));
    auto* rb = level.GetComponent<Rigidbody2D>();
    // The wall's near face starts at x = 4.5 and the box's at 0.5, so at 0.2 a step they meet
    // after about 20 steps; 40 only bounds a failing run.
    for (int i = 0; i < 40 && log.events.empty(); ++i) {
        rb->MovePosition(rb->position() + Vec2(-0.2f, 0));
        Steps(1);
    }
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
    rb->setGravityScale(0);
    rb->setVelocity({10, 0});
    auto& log = box.AddComponent<ContactLog>();
    // At 0.2 units a step the box covers 12 units, from x = -3 to 9, which takes it right through
    // the half-unit gate and gives both an enter and an exit.
    Steps(60);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter gate", "exit gate"}));
    EXPECT_EQ(gateLog.events, (std::vector<std::string>{"enter box", "exit box"}));
    EXPECT_EQ(levelLog.events, (std::vector<std::string>{"enter box", "exit box"}));
}

// Switches a trigger off the moment it is entered, as one-shot level triggers do.
struct OneShot : Behaviour {
    // This sits on the box, so `other` is the gate's collider, switched off while its own enter
    // event is still being delivered.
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
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter gate", "exit gate"}));
    // At 5 units a second the box would be clear of the gate after 0.6 s anyway, so this check,
    // not the exit event, shows that the collider left the world.
    EXPECT_FALSE(gate.GetComponent<BoxCollider2D>()->inWorld());
}

TEST_F(ContactTest, ObjectSwitchedOffInTheSameStepGetsNoLaterContacts) {
    Floor(0);
    GameObject& box = Box("box", {0, 0.6f}, {1, 1}, RigidbodyType2D::Dynamic);
    auto& log = box.AddComponent<ContactLog>();
    // The box's underside starts only 0.1 above the floor, so an active box would land well within
    // the 20 steps.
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
    // The floor spans y = -1 to 0, so a centre below -1 means the box went through it rather than
    // sinking in a little.
    EXPECT_LT(box.transform().position().y, -1);
    physics().IgnoreLayerCollision(3, 8, false);
    EXPECT_FALSE(physics().GetIgnoreLayerCollision(3, 8));
}

TEST_F(ContactTest, ChangingAnObjectsLayerRefilters) {
    GameObject& floor = Floor(0);
    GameObject& box = Box("box", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    box.setLayer(3);
    physics().IgnoreLayerCollision(3, 9);
    Steps(40);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);  // resting
    // The box already rests on the floor here, so the new layer must undo an existing contact, not
    // just filter future ones.
    floor.setLayer(9);
    Steps(40);
    EXPECT_LT(box.transform().position().y, 0);
}

TEST_F(ContactTest, EnginePhysicsStepsRunAfterFixedUpdateAtTheFixedRate) {
    GameObject& box = Box("box", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    box.GetComponent<Rigidbody2D>()->setGravityScale(0);
    box.GetComponent<Rigidbody2D>()->setVelocity({1, 0});
    engine().RunFrames(60);  // one second of 1/60 s frames: 50 steps
    // One step moves the box 0.02, far more than the tolerance, so a single missing or extra step
    // fails.
    EXPECT_NEAR(box.transform().position().x, 1.0f, 1e-4f);
}

}  // namespace

namespace {

// A jump ring: a circle trigger on a small kinematic body of its own, carried by the sliding
// level and pulsing in size. Its trigger meets the box when its shape does, whichever way it
// pulses, and its fixture is reshaped in place while the body rides along with the level.
struct PulseCase {
    const char* name;
    // The collider's radius is 1, so the scale is also the ring's radius in world units.
    float startScale, scalePerStep;
    float levelStep;  // how far the level slides each step
    float levelX;     // where it starts (the ring 1.5 further on)
};

class CarriedRingTest : public testing_support::PhysicsTest,
                        public ::testing::WithParamInterface<PulseCase> {};

TEST_P(CarriedRingTest, MeetsTheBoxWhenItsShapeDoesAndKeepsItsFixture) {
    const PulseCase& c = GetParam();
    GameObject& box = Box("box", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    box.GetComponent<Rigidbody2D>()->setGravityScale(0);
    // Keeps the box centred on the origin, which the gap computation below takes for granted.
    box.GetComponent<Rigidbody2D>()->setConstraints(RigidbodyConstraints2D::FreezePositionX |
                                                    RigidbodyConstraints2D::FreezePositionY);
    auto& log = box.AddComponent<ContactLog>();
    GameObject& level = GameObject::Create("level");
    level.transform().setPosition({c.levelX, 0, 0});
    auto& levelBody = level.AddComponent<Rigidbody2D>();
    levelBody.setBodyType(RigidbodyType2D::Kinematic);
    GameObject& ring = level.CreateChild("ring");
    ring.transform().setLocalPosition({1.5f, 0.25f, 0});
    auto& ringBody = ring.AddComponent<Rigidbody2D>();
    ringBody.setBodyType(RigidbodyType2D::Kinematic);
    ring.AddComponent<CircleCollider2D>(1.0f).setIsTrigger(true);
    ring.transform().setLocalScale({c.startScale, c.startScale, c.startScale});
    Steps(1);
    ASSERT_TRUE(log.events.empty());
    b2Body* b2ring = nullptr;
    // Finds the ring's Box2D body by its user data, which must hold the address of the ring's
    // Rigidbody2D.
    for (b2Body* b = physics().world().GetBodyList(); b; b = b->GetNext())
        if (b->GetUserData().pointer == reinterpret_cast<uintptr_t>(&ringBody)) b2ring = b;
    ASSERT_NE(b2ring, nullptr);
    // Taken after a step at the starting scale, so the comparison in the loop covers only the
    // later changes of size.
    const b2Fixture* fixture = b2ring->GetFixtureList();
    // The large first value lets a ring that is entered on the very first pass satisfy the
    // gapBefore check.
    float scale = c.startScale, gapBefore = 100;
    for (int i = 0; i < 400 && log.events.empty(); ++i) {
        scale += c.scalePerStep;
        ring.transform().setLocalScale({scale, scale, scale});
        levelBody.MovePosition(levelBody.position() + Vec2(c.levelStep, 0));
        // The gap between circle and box as the step will test it, from the transforms.
        const Vec2 centre(ring.transform().position());
        // Offset from the box's surface to the circle's centre, zero on an axis where the centre
        // lies within the box. A centre at (1.5, 0.25) gives (1, 0), so a ring of scale 0.6 has a
        // gap of 0.4.
        const Vec2 d(std::max(std::abs(centre.x) - 0.5f, 0.0f),
                     std::max(std::abs(centre.y) - 0.5f, 0.0f));
        const float gap = glm::length(d) - scale;
        Steps(1);
        // The same pointer means the fixture was reshaped in place; destroying and remaking it
        // would also destroy its contacts.
        ASSERT_EQ(b2ring->GetFixtureList(), fixture) << "step " << i;
        ASSERT_NEAR(b2ring->GetPosition().x, ring.transform().position().x, 1e-3f) << i;
        if (log.events.empty()) {
            EXPECT_GT(gap, -0.02f) << "the shapes overlapped at step " << i << " unseen";
        } else {
            EXPECT_LT(gap, 0.02f) << "entered at step " << i << " with a gap";
            // The previous step must not have overlapped already, or the enter event came late.
            EXPECT_GT(gapBefore, -0.02f);
        }
        gapBefore = gap;
    }
    // Also fails if the loop ran out without the ring ever being entered.
    EXPECT_EQ(log.events, std::vector<std::string>{"enter ring"});
}

// LeapingInSize goes from scale 0.1 to 0.6 and then 1.1 at a distance of 1, so the gap jumps from
// 0.4 to -0.1 in one step. The names become part of the test names, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Pulses, CarriedRingTest,
                         ::testing::Values(PulseCase{"Steady", 0.7f, 0, -0.2f, 6},
                                           PulseCase{"Growing", 0.5f, 0.01f, -0.2f, 6},
                                           PulseCase{"Shrinking", 0.9f, -0.005f, -0.2f, 6},
                                           PulseCase{"GrowingOnAStillLevel", 0.1f, 0.01f, 0, 0},
                                           PulseCase{"FastLevel", 0.6f, 0.002f, -0.35f, 6},
                                           PulseCase{"LeapingInSize", 0.1f, 0.5f, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
