/*
 * Checks the travel of the level root, which carries the level past the character. Each test loads
 * a level through the fixture, and those that measure travel call PlayIntro first, then advance
 * whole frames and compare the root's position before and after. Speed, stopping and position are
 * driven on the platform itself, while its direction and turn follow from the state set on
 * LevelManager.
 */
#include "game/level/move_platform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "game/level/level_fixture.h"
#include "game/state/level_manager.h"

using namespace game;

namespace {

class MovePlatformTest : public testing_support::LevelTest {};

TEST_F(MovePlatformTest, SpeedTableAndRestartSpeed) {
    Load(Flat());
    MovePlatform& p = *MovePlatform::Instance();
    EXPECT_FLOAT_EQ(p.Speed(), 10);
    const std::pair<PlatformSpeed, float> table[] = {{PlatformSpeed::Slow, 8.07f},
                                                     {PlatformSpeed::Normal, 10},
                                                     {PlatformSpeed::Fast, 12.43f},
                                                     {PlatformSpeed::VeryFast, 15.02f},
                                                     {PlatformSpeed::ExtremelyFast, 18.49f}};
    for (auto [speed, units] : table) {
        p.SetPlatformSpeed(speed);
        EXPECT_NEAR(p.Speed(), units, 1e-4f);
    }
    // At ExtremelyFast the root covers 18.49 units a second once play runs.
    PlayIntro();
    // The loop's last entry, ExtremelyFast, is still set. Sixty frames are one second, or 50 steps
    // of about 0.37 units, so the 0.01 tolerance does not allow even one step too many or too few.
    const float x0 = RootX();
    Frames(60);
    EXPECT_NEAR(RootX() - x0, -18.49f, 0.01f);
    p.SetPlatformSpeed(PlatformSpeed::Normal);
    EXPECT_FLOAT_EQ(p.Speed(), 10);
}

TEST_F(MovePlatformTest, StoppedItStaysAndResumedItMovesOnlyAlongX) {
    Load(Flat());
    PlayIntro();
    MovePlatform& p = *MovePlatform::Instance();
    p.StopMovingPlatform();
    const engine::Vec3 at = p.transform().position();
    Frames(30);
    EXPECT_EQ(p.transform().position(), at);
    p.ResumeMovingPlatform();
    Frames(30);
    // Thirty frames are half a second, about 5 units at speed 10; the bound of 4 leaves room for a
    // few steps of 0.2.
    EXPECT_LT(p.transform().position().x, at.x - 4);
    EXPECT_EQ(p.transform().position().y, at.y);
    p.ResetPlatformPosition();
    EXPECT_EQ(p.transform().position(), engine::Vec3(0, 0, 0));
}

TEST_F(MovePlatformTest, MirroringTurnsTheRootAndReversesTheTravel) {
    Load(Flat());
    PlayIntro();
    MovePlatform& p = *MovePlatform::Instance();
    LevelManager::Instance()->SetLevelState(LevelState::Mirrored);
    EXPECT_EQ(p.Direction(), engine::Vec2(1, 0));
    EXPECT_NEAR(p.transform().eulerAngles().y, 180, 1e-3f);
    const float x0 = RootX();
    Frames(30);
    EXPECT_GT(RootX(), x0 + 4);
    // The mirrored ground still carries the cube.
    EXPECT_TRUE(Cube().IsCubeGrounded());
    // Going straight from mirrored to gravity must also undo the half turn and the reversed
    // travel.
    LevelManager::Instance()->SetLevelState(LevelState::Gravity);
    EXPECT_EQ(p.Direction(), engine::Vec2(-1, 0));
    EXPECT_EQ(p.transform().eulerAngles(), engine::Vec3(0, 0, 0));
}

// Ten minutes of play stay exact: the root stands where the steps taken put it, to a thousandth,
// rather than wherever thirty thousand float additions happened to round.
TEST_F(MovePlatformTest, TheTravelledDistanceStaysExactOverALongLevel) {
    Load(R"({"version": 1, "objects": [
        {"prefab": "terrain", "position": [3000, -7], "size": [6200, 4]}],
        "sections": [{"objects": []}]})");
    PlayIntro();
    const double x0 = RootX(), t0 = engine::Time::fixedTime();
    // 36000 frames are 600 seconds, or about 30000 steps of 0.2 units: 6000 units, which the 6200
    // wide terrain outlasts.
    Frames(36000);
    ASSERT_EQ(crashes, 0);
    // Counting steps from the fixed clock avoids assuming how many the frames ran; rounding
    // removes the division's float residue.
    const double steps = std::round((engine::Time::fixedTime() - t0) / 0.02);
    // The step is multiplied as float before widening, so its own rounding is on both sides and
    // only accumulated error shows.
    EXPECT_NEAR(RootX(), x0 - steps * static_cast<double>(10 * 0.02f), 1e-3);
}

}  // namespace
