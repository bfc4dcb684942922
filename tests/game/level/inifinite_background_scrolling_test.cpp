/*
 * Checks the drifting background, whose three tiles are moved round so that the view stays
 * covered. The first fixture builds a camera, a kinematic body and three tiles by hand, to measure
 * the band that decides when a tile has left the view, the drift speed, and the effect of resuming
 * and stopping. The second plays real levels and samples the view for gaps, both in a long
 * ordinary run and after a mirror portal has moved the camera.
 */
#include "game/level/inifinite_background_scrolling.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/engine_fixture.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "game/level/level_fixture.h"

using namespace game;
using engine::Vec3;

namespace {

class BackgroundTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject& cam = engine::GameObject::Create("Camera");
        camera_ = &cam.AddComponent<engine::Camera>(5.0f, engine::Color());
        background_ = &engine::GameObject::Create("Background");
        // Kept inactive until the tiles and the scroller are attached, so that the background
        // comes to life as a complete set.
        background_->SetActive(false);
        body_ = &background_->AddComponent<engine::Rigidbody2D>();
        // A kinematic body is not pulled by gravity, so the background moves only when it is given
        // a velocity.
        body_->setBodyType(engine::RigidbodyType2D::Kinematic);
        std::array<engine::Transform*, 3> tiles{};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& tile = background_->CreateChild("tile");
            // Puts the tiles at local x -20, 0 and 20.
            tile.transform().setLocalPosition({-20.0f + 20.0f * i, 0, 0});
            tiles[i] = &tile.transform();
        }
        scroller_ = &background_->AddComponent<InifiniteBackgroundScrolling>(tiles, camera_, body_);
        background_->SetActive(true);
    }
    engine::Camera* camera_ = nullptr;
    engine::GameObject* background_ = nullptr;
    engine::Rigidbody2D* body_ = nullptr;
    InifiniteBackgroundScrolling* scroller_ = nullptr;
};

TEST_F(BackgroundTest, TheViewportBandIncludesBothEnds) {
    // Visible width 2 x 5 x aspect: viewport x -0.5 and 1 sit at these world x.
    const float w = 10 * camera_->aspect();
    engine::GameObject& probe = engine::GameObject::Create("probe");
    // With the camera at x 0, viewport x -0.5 is one full width left of the centre, -w, and
    // viewport x 1 is the right edge, w / 2. The probe's y of 7 is above the visible top at 5, so
    // the band looks at x alone.
    for (auto [x, inside] :
         {std::pair{-w, true}, {w / 2, true}, {-w - 0.01f, false}, {w / 2 + 0.01f, false}}) {
        probe.transform().setPosition({x, 7, 0});
        EXPECT_EQ(InifiniteBackgroundScrolling::IsInCameraBounds(*camera_, probe.transform()),
                  inside)
            << x;
    }
}

TEST_F(BackgroundTest, StandsStillUntilResumedAndRecyclesOneTileAtATime) {
    Frames(60);
    EXPECT_EQ(background_->transform().position(), Vec3(0, 0, 0));
    // The first tile (x -20) lies left of the band: it goes to local 4 at the first step, and the
    // next watched tile (x 0) stays.
    EXPECT_EQ(background_->child(0).transform().localPosition().x, 4);
    EXPECT_EQ(background_->child(1).transform().localPosition().x, 0);
    scroller_->ResumeMovingBackground();
    Frames(60);
    // Sixty frames are one second, so the drift is 0.8 units per second to the left.
    EXPECT_NEAR(background_->transform().position().x, -0.8f, 1e-3f);
    EXPECT_EQ(background_->transform().position().y, 0);
    EXPECT_EQ(background_->child(1).transform().localPosition().x, 0);
    scroller_->StopMovingBackground();
    const Vec3 at = background_->transform().position();
    Frames(30);
    EXPECT_EQ(background_->transform().position(), at);
}

}  // namespace

namespace {

// The scene's three tiles keep the whole view covered as the background drifts, also once the
// camera has moved to a mirror portal.
class BackgroundInLevelTest : public testing_support::LevelTest {
protected:
    void ExpectCoveredFor(int frames) {
        engine::Camera& camera = *engine::Camera::main();
        const engine::GameObject* background = camera.gameObject().FindDescendant("Background");
        ASSERT_NE(background, nullptr);
        const float half = camera.orthographicSize() * camera.aspect();
        for (int frame = 0; frame < frames; ++frame) {
            Frames(1);
            // Looks for gaps twice a second of game time, on frames 0, 30, 60 and so on.
            if (frame % 30) continue;
            // Every x of the view lies on some tile (tiles are 24 units wide).
            const float c = camera.transform().position().x;
            // Walks the view from edge to edge in half-unit steps. A tile covers 12 units to
            // either side of its centre, so one at x 10 covers -2 to 22.
            for (float x = c - half; x <= c + half; x += 0.5f) {
                bool covered = false;
                for (const auto& tile : background->children())
                    covered |= std::abs(tile->transform().position().x - x) <= 12.0f;
                ASSERT_TRUE(covered) << "x " << x << " uncovered after " << frame / 60.0 << " s";
            }
        }
    }
};

TEST_F(BackgroundInLevelTest, TheTilesAlwaysCoverTheView) {
    Load(Flat());
    ExpectCoveredFor(60 * 60);
}

TEST_F(BackgroundInLevelTest, TheTilesCoverTheViewAfterAMirrorPortal) {
    Load(Flat(R"({"prefab": "portal", "position": [10, -3.5], "tag": "MirrorActivation"})"));
    PlayIntro();
    const float before = engine::Camera::main()->transform().position().x;
    ExpectCoveredFor(5 * 60);
    // Proves that the portal took effect: without a camera move of more than 10 units to the left,
    // the cover check would have passed on an ordinary run.
    EXPECT_LT(engine::Camera::main()->transform().position().x, before - 10);
}

}  // namespace
