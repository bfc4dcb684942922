// Jump rings and high-jump pads, played by the cube (and passed by the other forms).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "game/level/level_fixture.h"

using namespace game;

namespace {

class RingAndPadTest : public testing_support::LevelTest {
protected:
    // The highest the active form gets over `frames`, while the bursts of `prefab` are watched.
    float Apex(int frames, const char* prefab = nullptr) {
        float top = -100;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            top = std::max(top, CubeObject().transform().position().y);
            if (prefab) flashed |= BurstsAlive(prefab);
        }
        return top;
    }
    bool BurstsAlive(const char* prefab) {
        for (auto* p : engine::Engine::Get().world().FindObjectsOfType<engine::ParticleSystem>())
            if (p->gameObject().name() == "Burst" && p->gameObject().parent()->name() == prefab &&
                p->particleCount() > 0)
                return true;
        return false;
    }
    bool flashed = false;
};

// An ordinary jump from the ground peaks 3.3 above it: at y -1.2.
constexpr float kJumpApex = -1.2f;

TEST_F(RingAndPadTest, AHeldFingerBouncesTheCubeToTheOrdinaryApex) {
    Load(Flat());
    PlayIntro();
    Finger(true);
    EXPECT_NEAR(Apex(120), kJumpApex, 0.2f);
}

// The cube bouncing with the finger held meets a ring in mid-air: it jumps again from there.
TEST_F(RingAndPadTest, ARingJumpsAHeldCubeAgainInMidAir) {
    Load(Flat(R"({"prefab": "jump_ring", "position": [6, -2.2]})"));
    PlayIntro();
    Finger(true);
    EXPECT_GT(Apex(120, "jump_ring"), kJumpApex + 1);
    EXPECT_TRUE(flashed);
    EXPECT_EQ(crashes, 0);
}

// One that jumps once and lets go passes through the same ring and comes down as from any jump.
TEST_F(RingAndPadTest, ARingGivesNoJumpWithoutTheFingerOnIt) {
    Load(Flat(R"({"prefab": "jump_ring", "position": [6, -2.2]})"));
    PlayIntro();
    for (int i = 0; i < 120; i += 30) {
        Finger(true);
        Frames(2);
        Finger(false);
        EXPECT_LT(Apex(28, "jump_ring"), kJumpApex + 0.2f);
    }
    EXPECT_TRUE(flashed);  // it was met
}

// Standing in a ring (on the ground) gives no jump, though the ring flashes.
TEST_F(RingAndPadTest, ARingGivesNoJumpToACubeOnTheGround) {
    Load(Flat(R"({"prefab": "jump_ring", "position": [6, -4.5]})"));
    PlayIntro();
    EXPECT_LT(Apex(120, "jump_ring"), -4.4f);
    EXPECT_TRUE(flashed);
}

// A pad launches the cube at 44.1 units per second, 6.5 high, with no touch needed.
TEST_F(RingAndPadTest, APadLaunchesAStandingCube) {
    Load(Flat(R"({"prefab": "high_jump_pad", "position": [6, -4.8]})"));
    PlayIntro();
    EXPECT_GT(Apex(90, "high_jump_pad"), 1.5f);
    EXPECT_TRUE(flashed);
    EXPECT_EQ(crashes, 0);
}

// And one in mid-air launches the cube that jumps into it, far above an ordinary jump.
TEST_F(RingAndPadTest, APadLaunchesAnAirborneCube) {
    Load(Flat(R"({"prefab": "high_jump_pad", "position": [6, -2.2]})"));
    PlayIntro();
    Finger(true);
    EXPECT_GT(Apex(90), kJumpApex + 3.5f);
    EXPECT_EQ(crashes, 0);
}

// The ship flies through a ring and over a pad on the floor: nothing happens, nothing flashes.
TEST_F(RingAndPadTest, OtherFormsPassRingsAndPadsUntouched) {
    Load(Flat(R"({"prefab": "form_portal", "position": [2, -3.5], "form": "Ship"},
                 {"prefab": "jump_ring", "position": [14, -4]},
                 {"prefab": "high_jump_pad", "position": [20, -4.8]})"));
    PlayIntro();
    ASSERT_TRUE(FramesUntilForm(Character::Ship));
    EXPECT_LT(Apex(150, "jump_ring"), -3.5f);
    EXPECT_FALSE(flashed);
    EXPECT_FALSE(BurstsAlive("high_jump_pad"));
    EXPECT_EQ(crashes, 0);
}

}  // namespace
