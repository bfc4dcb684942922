/*
 * Checks how the game's camera is sized, follows a target, shakes and reports its width. The first
 * tests put one camera behaviour on a bare engine camera and compare it with worked numbers; the
 * later ones load a small level and let the cube, the finger and a win drive the camera. Frames
 * have to be run between a change and its check, because following, shaking and the box report
 * happen during frames. The shake and box events are static and outlive a test's locals, so
 * handlers that capture locals are removed by id before those go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "game/camera/calculate_camera_box.h"
#include "game/camera/camera_follow.h"
#include "game/camera/camera_resizer.h"
#include "game/camera/camera_shake.h"
#include "game/camera/camera_view.h"
#include "game/characters/wall_checker.h"
#include "game/level/level_fixture.h"

using namespace game;

namespace {

class CameraBehaviourTest : public testing_support::EngineTest {
protected:
    engine::Camera& MakeCamera(float size) {
        // Every call adds another tagged camera, so a test that loops over cases has to destroy
        // its own before the next one.
        engine::GameObject& o = engine::GameObject::Create("Camera");
        o.setTag("MainCamera");
        return o.AddComponent<engine::Camera>(size, engine::Color());
    }
};

TEST_F(CameraBehaviourTest, ResizerKeepsTheLargerOfHeightAndWidthFits) {
    engine::Camera& camera = MakeCamera(1);
    // The widths below are divided by this aspect, so the expected sizes hold only at 16:9.
    ASSERT_NEAR(camera.aspect(), 16.0f / 9.0f, 1e-4f);
    CameraResizer tall(&camera, 5, 8);  // b = 8 / (16/9) = 4.5: the height wins
    tall.Resize();
    EXPECT_NEAR(camera.orthographicSize(), 5, 1e-4f);
    CameraResizer wide(&camera, 5, 12);  // b = 6.75
    // The size now grows from 5 to 6.75, because 12 / (16/9) is more than the height asks for.
    wide.Resize();
    EXPECT_NEAR(camera.orthographicSize(), 6.75f, 1e-3f);
}

TEST_F(CameraBehaviourTest, OffsetsFitTheForm) {
    engine::Camera& camera = MakeCamera(6);
    engine::GameObject& cube = engine::GameObject::Create("Cube");
    auto& follow = camera.gameObject().AddComponent<CameraFollow>(&camera, &cube.transform());
    // The cube form takes 4.5 off the orthographic size, 6 - 4.5 = 1.5, while the ship form below
    // uses the whole 6.
    follow.CalculateOffsets(Character::Cube);
    EXPECT_FLOAT_EQ(follow.UpperYOffset(), 1.5f);
    follow.CalculateOffsets(Character::Ship);
    EXPECT_FLOAT_EQ(follow.UpperYOffset(), 6);
    camera.setOrthographicSize(3);
    follow.CalculateOffsets(Character::Cube);  // 3 - 4.5 is clamped to 0
    EXPECT_FLOAT_EQ(follow.UpperYOffset(), 0);
}

TEST_F(CameraBehaviourTest, FollowRisesByAShareOfTheGapPerFrameAndNeverDropsBelowZero) {
    engine::Camera& camera = MakeCamera(6);
    engine::GameObject& target = engine::GameObject::Create("Target");
    auto& follow = camera.gameObject().AddComponent<CameraFollow>(&camera, &target.transform());
    follow.CalculateOffsets(Character::Ship);  // upper offset 6
    target.transform().setPosition({0, 5.9f, 0});
    Frames(10);
    EXPECT_EQ(camera.transform().position().y, 0);  // within the offset: stays
    target.transform().setPosition({0, 8, 0});
    Frames(1);
    // The step is a share of the whole gap of 8, about 0.127 in a frame of 1/60 s, not of the 2 by
    // which the gap exceeds the offset.
    EXPECT_NEAR(camera.transform().position().y, 8 * (0.95f / 60), 1e-4f);
    Frames(240);
    const float high = camera.transform().position().y;
    // Rising ends once 8 - y is no more than 6, so the camera settles close to y = 2 and 1.9
    // leaves a little room.
    EXPECT_GT(high, 1.9f);  // it rose while the gap exceeded 6
    // With no finger on the screen it comes back down towards the target, never below 0.
    target.transform().setPosition({0, -20, 0});
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        // Checked on each frame, since a dip below 0 that recovers would not show at the end. The
        // target at -20 pulls well past that floor.
        ASSERT_GE(camera.transform().position().y, 0.0f);
    }
    EXPECT_LT(camera.transform().position().y, 0.1f);
    follow.ResetCameraPosition();
    EXPECT_EQ(camera.transform().position().y, 0);
}

TEST_F(CameraBehaviourTest, ShakeStaysAroundWhereTheCameraStoodAndEndsThereWithOneNotification) {
    struct Case {
        const char* where;
        engine::Vec3 start;
        float intensity, time;
    };
    const Case cases[] = {
        {"level start, win", {0, 0, -10}, 0.35f, 2.5f},
        {"risen, crash", {1.25f, 3.5f, -10}, 0.15f, 0.15f},
        {"past a mirror portal, win", {-412.5f, 1, -10}, 0.35f, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        engine::Camera& camera = MakeCamera(6);
        camera.transform().setPosition(c.start);
        auto& shake = camera.gameObject().AddComponent<CameraShake>();
        int ended = 0;
        // The handler counts into a local of this loop pass, so the id is kept to take it off the
        // static event before the pass ends.
        const auto id = CameraShake::OnCameraShakeEnded.Add([&] { ++ended; });
        shake.TriggerShake(c.intensity, c.time);
        float farthest = 0;
        bool moved = false;
        // The frame limit keeps a shake that never reports its end from hanging the test; the
        // check that ended is 1 then fails.
        while (ended == 0 && engine::Time::frameCount() < 100000) {
            const engine::Vec3 p = camera.transform().position();
            // Each axis is bounded by the intensity separately, so a diagonal offset may be longer
            // than the intensity. Distances are taken from the start position, which is what
            // catches a shake centred on the world's origin.
            farthest = std::max({farthest, std::abs(p.x - c.start.x), std::abs(p.y - c.start.y)});
            moved |= p != c.start;
            EXPECT_EQ(p.z, c.start.z);
            Frames(1);
        }
        EXPECT_TRUE(moved);
        EXPECT_LE(farthest, c.intensity + 1e-4f);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(camera.transform().position(), c.start);
        // Another 60 frames would show a second notification or a shake that starts again.
        Frames(60);
        EXPECT_EQ(ended, 1);
        CameraShake::OnCameraShakeEnded.Remove(id);
        engine::Destroy(camera.gameObject());
        // One frame passes after the destruction, before the next case makes a camera with the
        // same tag.
        Frames(1);
    }
}

TEST_F(CameraBehaviourTest, BoxIsReportedOnceAtTheEndOfTheFirstFrameAndPlacesTheWallChecker) {
    engine::Camera& camera = MakeCamera(7);
    // The wall checker is created before the reporting component, because the box is reported just
    // once and a later listener could miss it.
    auto& wall = engine::GameObject::Create("Wall").AddComponent<WallChecker>();
    std::vector<float> reports;
    const auto id =
        CalculateCameraBox::OnWallPositionCalculated.Add([&](float x) { reports.push_back(x); });
    camera.gameObject().AddComponent<CalculateCameraBox>();
    EXPECT_TRUE(reports.empty());
    // Three frames rather than one, so that a report repeated on each frame would make the count
    // exceed 1.
    Frames(3);
    ASSERT_EQ(reports.size(), 1u);
    // Size 7 gives a view 14 high and 14 * 16/9 = 24.89 wide; half of the width beyond a 14-unit
    // square is about 5.44.
    const float expected = (14 * 16.0f / 9.0f - 14) / 2;
    EXPECT_NEAR(reports[0], expected, 1e-4f);
    EXPECT_NEAR(wall.transform().localPosition().x, expected, 1e-4f);
    CalculateCameraBox::OnWallPositionCalculated.Remove(id);
}

class CameraInLevelTest : public testing_support::LevelTest {};

// A long platform high above the ground; the cube is put on it (as a portal would place it).
TEST_F(CameraInLevelTest, RisesWithTheCubeAndComesBackDownWhenTheFingerIsLifted) {
    Load(Flat(R"({"prefab": "platform", "position": [10, 6.75], "size": [40, 0.5]})"));
    PlayIntro();
    const float x = CubeObject().transform().position().x;
    CubeObject().transform().setPosition({x, 7.6f, 0});
    // Being grounded is not enough, as the cube is grounded on the level's floor too; the height
    // shows that it stands on the platform.
    ASSERT_TRUE(FramesUntil([&] { return Cube().IsCubeGrounded() && CubeY() > 7; }, 60));
    float previous = CameraY();
    int rising = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // Counts the frames in which the camera went up, so a single jump to the final height
        // would fail the check for more than 30.
        rising += CameraY() > previous;
        previous = CameraY();
    }
    EXPECT_GT(rising, 30);
    // It rose until the cube was no further than the upper offset above it.
    const float offset = engine::Camera::main()->orthographicSize() - 4.5f;
    // The offset is the cube form's, size less 4.5. The camera may stop anywhere that brings the
    // gap within it, hence a limit and not an exact height.
    EXPECT_LE(CubeY() - CameraY(), offset + 0.05f);
    EXPECT_GT(CameraY(), 4.5f);
    EXPECT_EQ(crashes, 0);
    // Holding the finger while the cube is back on the ground keeps the camera up.
    ASSERT_TRUE(FramesUntil([&] { return CubeY() < -4; }, 300));
    // The finger is lifted for one frame and pressed again, so that the held height is read right
    // before the press.
    Finger(false);
    Frames(1);
    const float held = CameraY();
    Finger(true);
    Frames(30);
    // Only a drop is ruled out here; the small tolerance is for rounding.
    EXPECT_GE(CameraY(), held - 1e-4f);
    Finger(false);
    for (int i = 0; i < 400; ++i) {
        Frames(1);
        ASSERT_GE(CameraY(), 0.0f);
    }
    EXPECT_LT(CameraY(), 0.05f);
}

}  // namespace

namespace {

// Past a mirror portal the camera stands at the portal's x, far from the world's origin: the
// win shake keeps the level in view around it.
TEST_F(CameraInLevelTest, TheWinShakeAfterAMirrorPortalStaysAroundTheCamera) {
    Load(Tunnel(R"({"prefab": "portal", "position": [10, -3.5], "tag": "MirrorActivation"})",
                R"({"prefab": "end_checkpoint", "position": [30, 0]})"));
    PlayIntro();
    engine::Transform& camera = engine::Camera::main()->transform();
    engine::Vec3 before = camera.position();
    ASSERT_TRUE(FramesUntil(
        [&] {
            // The win is tested before the position is copied, so the last copy is from before the
            // win and the shake cannot have moved it.
            if (wins > 0) return true;
            before = camera.position();
            return false;
        },
        1200));
    // Unless the camera is well away from x = 0, the distance check below could not tell a shake
    // around the camera from one around the origin.
    EXPECT_GT(std::abs(before.x), 5);
    float farthest = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        farthest = std::max(farthest, std::abs(camera.position().x - before.x));
    }
    EXPECT_GT(farthest, 0);
    // 0.35 is the win intensity used in the shake cases above. The bound also means that the
    // camera no longer travels along x with the level after the win.
    EXPECT_LE(farthest, 0.35f + 1e-4f);
}

}  // namespace
