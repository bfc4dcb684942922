#include "game/characters/character_particle_manager.h"

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "game/level/level_fixture.h"
#include "game/state/game_manager.h"
#include "game/state/level_manager.h"

using namespace game;

namespace {

class TrailTest : public testing_support::LevelTest {
protected:
    engine::ParticleSystem& Trail(const std::string& form) {
        return *FormObject(form + "Trail").GetComponent<engine::ParticleSystem>();
    }
    // The mean horizontal speed of the trail's particles (0 with none).
    float Drift(const std::string& form) {
        float sum = 0;
        for (const auto& p : Trail(form).particles()) sum += p.velocity.x;
        return Trail(form).particleCount() ? sum / Trail(form).particleCount() : 0;
    }
    engine::Vec2 TrailAt(const std::string& form) {
        return engine::Vec2(Trail(form).transform().position());
    }
    engine::Vec2 At(const std::string& form) {
        return engine::Vec2(FormObject(form).transform().position());
    }
};

// On the ground the cube's trail runs behind and below it, streaming left against the travel;
// in the air it stops and is cleared; in the mirrored level it runs on the other side and streams
// right.
TEST_F(TrailTest, TheCubesTrailStreamsAgainstItsTravelAndOnlyOnTheGround) {
    Load(Tunnel(R"({"prefab": "portal", "position": [16, -3.5], "tag": "MirrorActivation"})"));
    PlayIntro();
    Frames(10);
    ASSERT_TRUE(Trail("Cube").isPlaying());
    // Placed behind the cube through the intro run, it stays where the run ended.
    EXPECT_NEAR(TrailAt("Cube").x, At("Cube").x - 0.7f, 0.2f);
    EXPECT_NEAR(TrailAt("Cube").y, At("Cube").y - 0.35f, 0.05f);
    EXPECT_LT(Drift("Cube"), -1);

    Finger(true);
    Frames(4);
    Finger(false);
    EXPECT_FALSE(Trail("Cube").isPlaying());
    EXPECT_EQ(Trail("Cube").particleCount(), 0);

    ASSERT_TRUE(FramesUntil(
        [] { return LevelManager::Instance()->GetLevelState() == LevelState::Mirrored; }));
    ASSERT_TRUE(FramesUntil([&] { return Cube().IsCubeGrounded(); }));
    Frames(10);
    ASSERT_TRUE(Trail("Cube").isPlaying());
    EXPECT_NEAR(TrailAt("Cube").x, At("Cube").x + 0.7f, 0.05f);
    EXPECT_GT(Drift("Cube"), 1);
    EXPECT_EQ(crashes, 0);
}

// The ship trails from the side it scrapes, the ball from the side its gravity holds it to, the
// UFO from under it; a cube that became a pilot leaves no trail streaming where it was.
TEST_F(TrailTest, EachFormTrailsFromTheSideItTouches) {
    Load(Tunnel(R"({"prefab": "form_portal", "position": [2, -3.5], "form": "Ship"},
                   {"prefab": "form_portal", "position": [26, -3.5], "form": "Ball"},
                   {"prefab": "form_portal", "position": [50, -3.5], "form": "UFO"})"));
    PlayIntro();
    ASSERT_TRUE(FramesUntilForm(Character::Ship));
    ASSERT_TRUE(FramesUntil([&] { return Trail("Ship").isPlaying(); }, 60));
    EXPECT_FALSE(Trail("Cube").isPlaying());
    EXPECT_NEAR(TrailAt("Ship").y, At("Ship").y - 0.5f, 0.05f);  // the floor point
    Finger(true);                                                // up to the ceiling
    ASSERT_TRUE(FramesUntil([&] { return At("Ship").y > 6; }, 120));
    ASSERT_TRUE(FramesUntil([&] { return Trail("Ship").isPlaying(); }, 60));
    EXPECT_NEAR(TrailAt("Ship").y, At("Ship").y + 0.4f, 0.1f);  // the roof point
    Finger(false);

    ASSERT_TRUE(FramesUntilForm(Character::Ball, 600));
    EXPECT_FALSE(Trail("Ship").isPlaying());
    ASSERT_TRUE(FramesUntil([&] { return Trail("Ball").isPlaying(); }, 60));
    EXPECT_NEAR(TrailAt("Ball").y, At("Ball").y - 0.65f, 0.1f);
    Finger(true);  // flips it to the ceiling
    Frames(2);
    Finger(false);
    ASSERT_TRUE(FramesUntil([&] { return At("Ball").y > 6; }, 120));
    ASSERT_TRUE(FramesUntil([&] { return Trail("Ball").isPlaying(); }, 60));
    EXPECT_NEAR(TrailAt("Ball").y, At("Ball").y + 0.65f, 0.1f);
    Finger(true);  // and back down for the UFO portal
    Frames(2);
    Finger(false);

    ASSERT_TRUE(FramesUntilForm(Character::UFO, 600));
    ASSERT_TRUE(FramesUntil([&] { return Trail("UFO").isPlaying(); }, 120));
    EXPECT_NEAR(TrailAt("UFO").y, At("UFO").y - 0.55f, 0.1f);
    Frames(10);
    EXPECT_LT(Drift("UFO"), 0);
    EXPECT_EQ(crashes, 0);
}

// After a crash, and while paused, no trail runs and none shows.
TEST_F(TrailTest, EveryTrailStopsAndClearsWhenTheAttemptIsNotRunning) {
    Load(Flat(R"({"prefab": "spike", "position": [20, -4.5]})"));
    PlayIntro();
    Frames(10);
    ASSERT_TRUE(Trail("Cube").isPlaying());
    GameManager::Instance()->PauseGame();
    Frames(2);
    EXPECT_FALSE(Trail("Cube").isPlaying());
    EXPECT_EQ(Trail("Cube").particleCount(), 0);
    GameManager::Instance()->UnpauseGame();
    Frames(10);
    ASSERT_TRUE(Trail("Cube").isPlaying());
    ASSERT_TRUE(FramesUntil([&] { return crashes > 0; }, 300));
    Frames(2);
    for (const char* form : {"Cube", "Ship", "Ball", "UFO"}) {
        EXPECT_FALSE(Trail(form).isPlaying()) << form;
        EXPECT_EQ(Trail(form).particleCount(), 0) << form;
    }
}

}  // namespace
