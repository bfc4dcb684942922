#include "game/characters/ball_controller.h"

#include <gtest/gtest.h>

#include "game/level/level_fixture.h"
#include "game/state/level_manager.h"

using namespace game;

namespace {

class BallControllerTest : public testing_support::LevelTest {
protected:
    engine::GameObject& Ball() { return FormObject("Ball"); }
    engine::Rigidbody2D& Body() { return *Ball().GetComponent<engine::Rigidbody2D>(); }
};

// Held through a tunnel the ball flips at each landing and only then: it bounces between floor
// and ceiling, its gravity turning once per crossing. A touch in the air does nothing.
TEST_F(BallControllerTest, FlipsOncePerLandingWhileHeld) {
    Load(Tunnel(R"({"prefab": "form_portal", "position": [2, -3.5], "form": "Ball"})"));
    PlayIntro();
    ASSERT_TRUE(FramesUntilForm(Character::Ball));
    Frames(30);
    ASSERT_GT(Body().gravityScale(), 0);
    Finger(true);
    // Resting on the floor the ball's centre is at -4.155, against the ceiling at 6.155.
    auto atFloor = [&] { return Ball().transform().position().y < -4.05f; };
    auto atCeiling = [&] { return Ball().transform().position().y > 6.05f; };
    int flips = 0, floors = 0, ceilings = 0;
    bool up = false;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        const bool nowUp = Body().gravityScale() < 0;
        if (nowUp != up) {
            ++flips;
            // It flips where it lies: away from the floor when on it, from the ceiling when there.
            EXPECT_TRUE(nowUp ? atFloor() : atCeiling()) << "a flip in the air at frame " << i;
            (nowUp ? floors : ceilings) += 1;
        }
        up = nowUp;
    }
    EXPECT_GE(flips, 4);
    EXPECT_LE(std::abs(floors - ceilings), 1);  // once per landing, each side in turn

    // Lifted, then touched while crossing: nothing.
    Finger(false);
    ASSERT_TRUE(FramesUntil([&] { return Ball().GetComponent<BallController>()->IsGrounded(); }));
    const float g = Body().gravityScale();
    Finger(true);
    Frames(1);
    Finger(false);
    Frames(2);
    ASSERT_NE(Body().gravityScale(), g);  // flipped from the ground
    const float air = Body().gravityScale();
    Frames(5);
    Finger(true);  // in the air
    Frames(2);
    EXPECT_EQ(Body().gravityScale(), air);
    EXPECT_EQ(crashes, 0);
}

// The ball's gravity is its own: switched on in the gravity state it still falls down; its spin
// turns round only in the mirrored state.
TEST_F(BallControllerTest, StartsFallingDownInTheGravityStateAndSpinsBackwardsWhenMirrored) {
    Load(Tunnel(R"({"prefab": "portal", "position": [2, -3.5], "tag": "GravityActivation"},
                   {"prefab": "form_portal", "position": [12, 5.5], "form": "Ball"},
                   {"prefab": "portal", "position": [22, -3.5], "tag": "MirrorActivation"})"));
    PlayIntro();
    ASSERT_TRUE(FramesUntilForm(Character::Ball));
    EXPECT_GT(Body().gravityScale(), 0);
    Frames(2);
    EXPECT_LT(Body().angularVelocity(), 0);
    ASSERT_TRUE(FramesUntil(
        [] { return LevelManager::Instance()->GetLevelState() == LevelState::Mirrored; }));
    Frames(2);
    EXPECT_GT(Body().angularVelocity(), 0);
    EXPECT_EQ(crashes, 0);
}

}  // namespace
