#include "game/characters/ufo_controller.h"

#include <gtest/gtest.h>

#include "game/level/level_fixture.h"

using namespace game;

namespace {

class UFOControllerTest : public testing_support::LevelTest {
protected:
    engine::Rigidbody2D& Body() { return *FormObject("UFO").GetComponent<engine::Rigidbody2D>(); }
    // A press starts a hop when it leaves the UFO rising at 5 with no gravity.
    bool Hopping() { return Body().gravityScale() == 0; }
};

// One hop per press, none while the 0.15 s rise lasts, the next one just after; a held finger
// gives only the first.
TEST_F(UFOControllerTest, HopsOncePerPressAndNotAgainInsideTheCooldown) {
    Load(Tunnel(R"({"prefab": "form_portal", "position": [2, -3.5], "form": "UFO"})"));
    PlayIntro();
    ASSERT_TRUE(FramesUntilForm(Character::UFO));
    Frames(40);  // settled on the floor
    const float floor = FormObject("UFO").transform().position().y;

    Finger(true);
    Frames(1);
    EXPECT_TRUE(Hopping());
    EXPECT_FLOAT_EQ(Body().velocity().y, 5);
    Frames(3);
    Finger(false);
    Frames(1);
    Finger(true);  // a second press inside the rise
    Frames(1);
    const float during = Body().velocity().y;
    Frames(5);  // the rise has ended (0.15 s after it began)
    EXPECT_FALSE(Hopping());
    EXPECT_LT(Body().velocity().y, during);  // falling back: the second press did nothing
    Frames(30);                              // still held: no further hop
    EXPECT_FALSE(Hopping());
    EXPECT_NEAR(FormObject("UFO").transform().position().y, floor, 0.05f);

    Finger(false);
    Frames(1);
    Finger(true);
    Frames(1);
    EXPECT_TRUE(Hopping());  // a new press after the rise hops again
    EXPECT_EQ(crashes, 0);
}

// Up to 20 degrees, nose down while rising forward (nose up and turned round when mirrored),
// levelling out after.
TEST_F(UFOControllerTest, TiltsWhileRisingWithinTwentyDegreesAndLevelsOut) {
    Load(Tunnel(R"({"prefab": "form_portal", "position": [2, -3.5], "form": "UFO"})"));
    PlayIntro();
    ASSERT_TRUE(FramesUntilForm(Character::UFO));
    Frames(30);
    float low = 0, high = 0;
    for (int hop = 0; hop < 6; ++hop) {
        Finger(true);
        for (int i = 0; i < 8; ++i) {
            Frames(1);
            low = std::min(low, Body().rotation());
            high = std::max(high, Body().rotation());
        }
        Finger(false);
        Frames(1);
    }
    EXPECT_GE(low, -20.001f);
    EXPECT_LT(low, -15);
    EXPECT_LE(high, 0.001f);
    Frames(200);
    EXPECT_GT(Body().rotation(), -2);
    EXPECT_EQ(crashes, 0);
}

}  // namespace
