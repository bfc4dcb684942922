/*
 * Checks where the cube starts, where the intro ends and when the level begins to move. The first
 * fixture builds just a camera, a level manager and a spawn manager by hand to check the positions
 * as plain numbers. The second plays a loaded flat level frame by frame to check the same handover
 * in motion.
 */
#include "game/flow/spawn_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine_fixture.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/camera/camera_view.h"
#include "game/level/level_fixture.h"
#include "game/state/level_manager.h"

using namespace game;

namespace {

class SpawnPositionTest : public testing_support::EngineTest {};

TEST_F(SpawnPositionTest, IntroStartGoalPlayAndMirroredPlaces) {
    engine::GameObject& cam = engine::GameObject::Create("Camera");
    auto& camera = cam.AddComponent<engine::Camera>(1.0f, engine::Color());
    // Half-width is orthographic size times aspect, so this gives 9 at whatever aspect the camera
    // has. The intro then starts at -9 - 3 = -12 and the goal is -9 / 3 = -3.
    camera.setOrthographicSize(9 / camera.aspect());  // half-width 9
    ASSERT_NEAR(CameraView::GetCameraX(camera), 9, 1e-4f);
    auto& levelManager = engine::GameObject::Create("LevelManager").AddComponent<LevelManager>();
    engine::GameObject& marker = engine::GameObject::Create("Spawn");
    SpawnManager::SceneReferences scene;
    scene.spawnPosition = &marker.transform();
    scene.mainCamera = &camera;
    auto& spawn = engine::GameObject::Create("SpawnManager").AddComponent<SpawnManager>(scene);

    EXPECT_TRUE(spawn.IsFirstAttempt());
    EXPECT_NEAR(spawn.GetSpawnPosition().x, -12, 1e-4f);
    EXPECT_EQ(spawn.GetSpawnPosition().y, -4.5f);
    EXPECT_NEAR(spawn.GoalXPosition(), -3, 1e-4f);
    spawn.StartRound();
    EXPECT_FALSE(spawn.IsFirstAttempt());
    EXPECT_NEAR(spawn.GetSpawnPosition().x, -3, 1e-4f);
    levelManager.SetLevelState(LevelState::Mirrored);
    // Recalculated after the state change: x flips from -3 to 3, and with 0 passed in the height
    // reads 0 instead of -4.5.
    spawn.CalculateSpawnPosition(0);
    EXPECT_NEAR(spawn.GetSpawnPosition().x, 3, 1e-4f);
    EXPECT_EQ(spawn.GetSpawnPosition().y, 0);
}

class IntroTest : public testing_support::LevelTest {};

TEST_F(IntroTest, TheLevelMovesAtTenUnitsASecondOnlyOnceTheCubeReachesItsGoal) {
    Load(Flat());
    const float goal = Spawn().GoalXPosition();
    const float halfWidth = CameraView::GetCameraX(*engine::Camera::main());
    EXPECT_NEAR(goal, -halfWidth / 3, 1e-4f);
    // The cube starts 3 units beyond the left edge (placed before the first step).
    Frames(1);
    EXPECT_NEAR(CubeObject().transform().position().x, -halfWidth - 3, 1e-4f);
    while (Spawn().IsFirstAttempt()) {
        ASSERT_EQ(RootX(), 0) << "the level moved during the intro";
        Frames(1);
        // Ends the test with a failure if the cube never reaches its goal, where the loop would
        // otherwise run forever.
        ASSERT_LT(engine::Time::time(), 3.0);
    }
    // On the goal itself, where every retry starts: not up to a step past it.
    const float x = CubeObject().transform().position().x;
    EXPECT_NEAR(x, goal, 1e-3f);
    // Measured from here and not from 0, because the frame that ended the intro may already have
    // moved the level.
    const float root0 = RootX();
    Frames(60);  // one second
    EXPECT_NEAR(RootX() - root0, -10, 0.01f);
    EXPECT_EQ(CubeObject().transform().position().x, x);  // x frozen since the goal
    EXPECT_NEAR(Spawn().GetSpawnPosition().x, goal, 1e-4f);
}

}  // namespace
