// The background colour steps with the level's progress and snaps back at every restart.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/progress/progress_fixture.h"

namespace {

using testing_support::ProgressTest;

class BackgroundColorChangerTest : public ProgressTest {
protected:
    const engine::Color& Background() { return camera->backgroundColor(); }
    engine::Color Colour(int i) { return DefaultLook().backgroundColors[static_cast<size_t>(i)]; }
};

TEST_F(BackgroundColorChangerTest, StartsOnTheFirstColourAndBlendsTowardsTheTarget) {
    Build();
    Frames(1);
    // One frame of blending at 1.5 per second towards colour 0, which it already shows.
    EXPECT_EQ(Background(), Colour(0));
    EXPECT_EQ(background->ColorIndex(), 0);
    SlideLevelTo(30);
    EXPECT_EQ(background->ColorIndex(), 1);
    // c + (target - c) * t, t = 1.5 / 60.
    const float t = 1.5f / 60;
    // One blending step has run since the index changed: t is 0.025, so red falls from 1 to 0.975
    // and green rises from 0 to 0.025.
    EXPECT_NEAR(Background().r, 1 - t, 1e-4f);
    EXPECT_NEAR(Background().g, t, 1e-4f);
    EXPECT_EQ(background->LerpedColor(), Background());
    // Blending on, the colour closes in on colour 1.
    Frames(300);
    // Each frame leaves 0.975 of the remaining distance, and after some 300 frames that is about
    // 0.0005, inside the tolerance of 0.001. The blend approaches its target without landing on
    // it, hence NEAR and not EQ.
    EXPECT_NEAR(Background().g, 1, 1e-3f);
    EXPECT_NEAR(Background().r, 0, 1e-3f);
}

TEST_F(BackgroundColorChangerTest, StepsAtEachThresholdThenStopsUntilTheRestart) {
    Build();
    Frames(1);
    SlideLevelTo(29.9f);
    EXPECT_EQ(background->ColorIndex(), 0);
    SlideLevelTo(30);
    EXPECT_EQ(background->ColorIndex(), 1);
    SlideLevelTo(59, 10);
    EXPECT_EQ(background->ColorIndex(), 1);
    SlideLevelTo(60);
    EXPECT_EQ(background->ColorIndex(), 2);
    SlideLevelTo(95, 10);
    // Progress 95 brings no further step after the one at 60, so the index rests at 2 and the
    // colour has time to settle on blue.
    EXPECT_EQ(background->ColorIndex(), 2);
    Frames(400);
    EXPECT_NEAR(Background().b, 1, 1e-3f);

    // The restart snaps straight back to colour 0 and the steps begin again.
    Crash();
    Restart();
    // Compared exactly, before another frame runs: a restart sets the colour at once, where
    // blending from blue would take hundreds of frames.
    EXPECT_EQ(Background(), Colour(0));
    EXPECT_EQ(background->ColorIndex(), 0);
    // A frame after the restart must not step again, as it would if the progress of the crashed
    // attempt were still being read.
    Frames(1);
    EXPECT_EQ(background->ColorIndex(), 0);
    SlideLevelTo(31);
    EXPECT_EQ(background->ColorIndex(), 1);
}

TEST_F(BackgroundColorChangerTest, JumpPastTwoThresholdsTakesOneStepPerFrame) {
    Build();
    Frames(1);
    SlideLevelTo(10);
    EXPECT_EQ(background->ColorIndex(), 0);
    // Going from 10 to 70 crosses the thresholds at 30 and 60 together, yet the index moves by one
    // in this frame and reaches 2 in the next.
    SlideLevelTo(70);
    EXPECT_EQ(background->ColorIndex(), 1);
    Frames(1);
    EXPECT_EQ(background->ColorIndex(), 2);
}

TEST_F(BackgroundColorChangerTest, ShortColourListHoldsOnItsLastColour) {
    game::LevelData look = DefaultLook();
    look.backgroundColors.resize(2);
    Build(Level(), 0, look);
    Frames(1);
    SlideLevelTo(70, 2);
    // With two colours the valid indices are 0 and 1, but the index still counts both thresholds
    // and ends one past the list. The blend must then keep to the last colour, green, and not read
    // beyond the end.
    EXPECT_EQ(background->ColorIndex(), 2);
    Frames(400);
    EXPECT_NEAR(Background().g, 1, 1e-3f);
}

TEST_F(BackgroundColorChangerTest, BackgroundTilesFollowTheColourInTheirOwnShade) {
    auto& tile = engine::GameObject::Create("Tile").AddComponent<engine::SpriteRenderer>(
        engine::ShapeKind::Rectangle, engine::Vec2(2, 2), engine::Color(1, 1, 1, 0.8f), -100);
    // The tile is paired with a shade that multiplies the background colour: red (1, 0, 0) at 0.5
    // gives (0.5, 0, 0). Alpha is left out of this, so the tile keeps its own 0.8.
    backgroundTiles = {{&tile, 0.5f}};
    Build();
    Frames(1);
    EXPECT_EQ(tile.color(), engine::Color(0.5f, 0, 0, 0.8f));
    SlideLevelTo(60);
    Frames(600);
    EXPECT_NEAR(tile.color().b, 0.5f, 1e-3f);
    EXPECT_NEAR(tile.color().r, 0, 1e-3f);
    EXPECT_FLOAT_EQ(tile.color().a, 0.8f);
}

TEST_F(BackgroundColorChangerTest, LevelWithoutColoursLeavesTheCameraAlone) {
    Build(Level(), 0, game::LevelData{});
    Frames(1);
    SlideLevelTo(70, 5);
    EXPECT_EQ(Background(), engine::Color(0, 0, 0, 1));
}

}  // namespace
