// The decorative behaviours, seen in a played level: spinning and popping shapes, sparkles that
// run with their section, and the win effects.
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/level_fixture.h"

using namespace game;

namespace {

class DecorationTest : public testing_support::LevelTest {
protected:
    engine::GameObject& Named(const std::string& name) { return FormObject(name); }
    engine::ParticleSystem& Effect(const std::string& name) {
        return *Named(name).GetComponent<engine::ParticleSystem>();
    }
};

TEST_F(DecorationTest, ASpinningDecorationTurnsTheSameAngleEveryFrame) {
    Load(Flat(R"({"prefab": "decoration", "position": [6, 0], "spin": true})"));
    engine::Transform& t = Named("decoration").transform();
    float last = t.eulerAngles().z;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        const float z = t.eulerAngles().z;
        EXPECT_NEAR(engine::WrapDegrees(last - z), 100.0f / 60, 0.01f);  // clockwise
        last = z;
    }
}

// Coming in from the right edge it is a third of its size and hidden; in the middle of the view
// it shows and grows back; past the left edge it shrinks and hides again.
TEST_F(DecorationTest, APoppingDecorationShowsOnlyInTheMiddleOfTheView) {
    Load(Flat(R"({"prefab": "decoration", "position": [16, 0], "size": [2, 2], "pop": true})"));
    engine::GameObject& shape = Named("decoration");
    auto* renderer = shape.GetComponent<engine::SpriteRenderer>();
    Frames(60);
    EXPECT_NEAR(shape.transform().localScale().x, 1.0f / 3, 0.01f);
    EXPECT_FALSE(renderer->enabled());
    PlayIntro();
    ASSERT_TRUE(FramesUntil([&] { return renderer->enabled(); }, 300));
    Frames(30);
    EXPECT_NEAR(shape.transform().localScale().x, 1, 0.01f);
    ASSERT_TRUE(FramesUntil([&] { return !renderer->enabled(); }, 300));
    EXPECT_NEAR(shape.transform().localScale().x, 1.0f / 3, 0.01f);
}

// Sparkles run while their section is on and stop (cleared) when it is switched off behind the
// character.
TEST_F(DecorationTest, SparklesRunWhileTheirSectionIsOn) {
    Load(R"({"version": 1, "objects": [
        {"prefab": "terrain", "position": [210, -7], "size": [500, 4]}],
        "sections": [{"objects": [{"prefab": "sparkles", "position": [4, 0], "rate": 30},
                                  {"prefab": "turn_off", "position": [8, 0]}]},
                     {"objects": []}]})");
    Frames(30);
    engine::ParticleSystem& sparkles = Effect("sparkles");
    EXPECT_TRUE(sparkles.isPlaying());
    EXPECT_GT(sparkles.particleCount(), 5);
    PlayIntro();
    // The section goes 5 s after its turn-off trigger is passed.
    ASSERT_TRUE(FramesUntil([&] { return !Named("sparkles").activeInHierarchy(); }, 600));
    EXPECT_FALSE(sparkles.isPlaying());
    EXPECT_EQ(sparkles.particleCount(), 0);
}

// A crash shakes the camera as a win does, but plays no win effect.
TEST_F(DecorationTest, ACrashPlaysNoWinEffect) {
    Load(Tunnel(R"({"prefab": "spike", "position": [6, -4.5]})"));
    PlayIntro();
    ASSERT_TRUE(FramesUntil([&] { return crashes > 0; }, 120));
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        ASSERT_FALSE(Effect("WinConfetti").isPlaying());
        ASSERT_FALSE(Effect("WinFireworks").isPlaying());
    }
}

// A win plays the confetti as the character leaves and the fireworks when the camera has stopped
// shaking; each stops 2.3 s of real time after it started.
TEST_F(DecorationTest, TheWinEffectsPlayWithTheExitAndAfterTheShake) {
    Load(Tunnel("", R"({"prefab": "end_checkpoint", "position": [6, 0]})"));
    PlayIntro();
    ASSERT_TRUE(FramesUntil([&] { return wins > 0; }, 120));
    Frames(1);
    EXPECT_TRUE(Effect("WinConfetti").isPlaying());
    EXPECT_FALSE(Effect("WinFireworks").isPlaying());
    Frames(60 * 2.3 - 3);
    EXPECT_TRUE(Effect("WinConfetti").isPlaying());
    Frames(6);
    EXPECT_FALSE(Effect("WinConfetti").isPlaying());
    // The shake lasts 2.5 s.
    ASSERT_TRUE(FramesUntil([&] { return Effect("WinFireworks").isAlive(); }, 60));
    EXPECT_EQ(Effect("WinConfetti").particleCount(), 0);
}

}  // namespace
