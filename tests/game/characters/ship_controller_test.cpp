#include "game/characters/ship_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/box_collider2d.h"
#include "game/level/level_fixture.h"
#include "game/state/level_manager.h"

using namespace game;

namespace {

class ShipControllerTest : public testing_support::LevelTest {
protected:
    struct Flight {
        float rise = 0;  // height gained (negative: lost)
        float minVy = 1e9f, maxVy = -1e9f;
        float minRot = 1e9f, maxRot = -1e9f;
    };
    // Holds (or lifts) the finger for `frames` and watches the ship.
    Flight Fly(bool held, int frames) {
        Finger(held);
        engine::GameObject& ship = FormObject("Ship");
        auto& body = *ship.GetComponent<engine::Rigidbody2D>();
        Flight f;
        const float y0 = ship.transform().position().y;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            f.minVy = std::min(f.minVy, body.velocity().y);
            f.maxVy = std::max(f.maxVy, body.velocity().y);
            f.minRot = std::min(f.minRot, body.rotation());
            f.maxRot = std::max(f.maxRot, body.rotation());
        }
        f.rise = ship.transform().position().y - y0;
        return f;
    }
};

struct TiltCase {
    const char* name;
    const char* objects;
    float base;  // level rotation of the ship
    float up;    // 1: holding climbs the screen, -1: it descends
    LevelState state;
};

class ShipTiltTest : public ShipControllerTest, public ::testing::WithParamInterface<TiltCase> {};

// Forward, and upside down in the gravity state (where holding flies towards the bottom of the
// screen): the ship eases towards 12.5 units per second (less the pull of its gravity) and its
// nose turns towards where it goes, never more than 25 degrees off the level rotation.
TEST_P(ShipTiltTest, ClimbsWhileHeldAndSinksWhenReleasedWithinItsTiltLimits) {
    const TiltCase& c = GetParam();
    Load(Tunnel(c.objects));
    PlayIntro();
    ASSERT_TRUE(FramesUntilForm(Character::Ship));
    ASSERT_TRUE(FramesUntil([&] { return LevelManager::Instance()->GetLevelState() == c.state; }));
    const Flight climb = Fly(true, 30);
    EXPECT_GT(climb.rise * c.up, 2.5f);
    EXPECT_GT(c.up > 0 ? climb.maxVy : -climb.minVy, 9);
    EXPECT_LT(c.up > 0 ? climb.maxVy : -climb.minVy, 12.5f + 2);  // its weight adds up to 1.8
    EXPECT_GE(climb.minRot, c.base - 25.001f);
    EXPECT_LE(climb.maxRot, c.base + 25.001f);
    EXPECT_NEAR(c.up > 0 ? climb.maxRot : climb.minRot, c.base + 25 * c.up, 0.01f);
    const Flight sink = Fly(false, 36);
    EXPECT_LT(sink.rise * c.up, -2);
    EXPECT_GT(c.up > 0 ? -sink.minVy : sink.maxVy, 9);
    EXPECT_GE(sink.minRot, c.base - 25.001f);
    EXPECT_LE(sink.maxRot, c.base + 25.001f);
    EXPECT_EQ(crashes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, ShipTiltTest,
    ::testing::Values(
        TiltCase{"Forward", R"({"prefab": "form_portal", "position": [2, -3.5], "form": "Ship"})",
                 0, 1, LevelState::Forward},
        TiltCase{"Gravity", R"({"prefab": "form_portal", "position": [2, -3.5], "form": "Ship"},
                 {"prefab": "portal", "position": [6, -3.5], "tag": "GravityActivation"})",
                 180, -1, LevelState::Gravity},
        // A size portal ends the upside-down flight: the small ship flies forward again.
        TiltCase{"SizeAfterGravity",
                 R"({"prefab": "form_portal", "position": [2, -3.5], "form": "Ship"},
                 {"prefab": "portal", "position": [6, -3.5], "tag": "GravityActivation"},
                 {"prefab": "portal", "position": [8, 1], "tag": "SizeActivation"})",
                 0, 1, LevelState::Size}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShipControllerTest, CarriesTheCubeAsItsPilotAndSetsItFreeAtACubePortal) {
    Load(Flat(R"({"prefab": "form_portal", "position": [2, -3.5], "form": "Ship"},
                 {"prefab": "form_portal", "position": [22, -3.5], "form": "Cube"})"));
    PlayIntro();
    ASSERT_TRUE(FramesUntilForm(Character::Ship));
    engine::GameObject& cube = FormObject("Cube");
    engine::GameObject& ship = FormObject("Ship");
    EXPECT_TRUE(cube.activeInHierarchy());
    EXPECT_TRUE(cube.IsChildOf(ship));
    EXPECT_FALSE(cube.GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_TRUE(cube.GetComponent<engine::Rigidbody2D>()->isKinematic());
    EXPECT_NEAR(cube.transform().lossyScale().x, 0.45f, 1e-3f);  // the seat makes it so

    ASSERT_TRUE(FramesUntilForm(Character::Cube));
    EXPECT_FALSE(ship.activeInHierarchy());
    EXPECT_EQ(cube.parent(), nullptr);
    EXPECT_TRUE(cube.GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_FALSE(cube.GetComponent<engine::Rigidbody2D>()->isKinematic());
    EXPECT_EQ(cube.transform().localScale(), engine::Vec3(1, 1, 1));
    // A free cube again: it lands and jumps.
    ASSERT_TRUE(FramesUntil([&] { return Cube().IsCubeGrounded(); }, 120));
    const float y = CubeY();
    Finger(true);
    Frames(10);
    EXPECT_GT(CubeY(), y + 1);
    EXPECT_EQ(crashes, 0);
}

TEST_F(ShipControllerTest, ACrashHidesTheShipAndItsPilot) {
    Load(Flat(R"({"prefab": "form_portal", "position": [2, -3.5], "form": "Ship"},
                 {"prefab": "block", "position": [14, 0], "size": [1, 30]})"));
    PlayIntro();
    ASSERT_TRUE(FramesUntilForm(Character::Ship));
    ASSERT_TRUE(FramesUntil([&] { return crashes > 0; }, 120));
    Frames(1);
    EXPECT_FALSE(FormObject("Ship").activeInHierarchy());
    EXPECT_FALSE(FormObject("Cube").activeInHierarchy());
}

}  // namespace
