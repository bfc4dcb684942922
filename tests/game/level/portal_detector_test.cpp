#include "game/level/portal_detector.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "game/flow/game_won_lost_presenter.h"
#include "game/level/level_fixture.h"
#include "game/level/transition_activator.h"
#include "game/state/level_manager.h"

using namespace game;

namespace {

class PortalTest : public testing_support::LevelTest {
protected:
    LevelState State() { return LevelManager::Instance()->GetLevelState(); }
    float Cutoff() {
        auto* image = engine::Engine::Get().world().FindObjectOfType<engine::Image>();
        for (auto* i : engine::Engine::Get().world().FindObjectsOfType<engine::Image>())
            if (i->material()) image = i;
        return image->material()->GetFloat("_Cutoff");
    }
    float PlatformX() { return MovePlatform::Instance()->transform().position().x; }
};

// Mirror in, gravity and back (no wipe), then mirror out: each change into or out of the
// mirrored state closes the screen to 0.05 and opens it again once, and the level turns round.
TEST_F(PortalTest, AMirrorPortalPlaysOneWipeAndTheLevelRunsTheOtherWay) {
    Load(Tunnel(R"({"prefab": "portal", "position": [2, -3.5], "tag": "MirrorActivation"},
                   {"prefab": "portal", "position": [30, -3.5], "tag": "MirrorDeactivation"},
                   {"prefab": "portal", "position": [50, -3.5], "tag": "GravityActivation"},
                   {"prefab": "portal", "position": [70, 5.5], "tag": "DeactivatePortal"})"));
    PlayIntro();
    // A wipe turns back the frame it reaches 0.05, so a frame shows it within 4/60 above that.
    int wipes = 0;
    bool counted = false;  // the running wipe has been counted
    auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const float c = Cutoff();
            if (c <= 0.05f + 4.0f / 60 && !counted) ++wipes;
            counted = c < 1 && (counted || c <= 0.05f + 4.0f / 60);
        }
    };
    ASSERT_TRUE(FramesUntil([&] { return State() == LevelState::Mirrored; }));
    const float x = PlatformX();
    watch(40);
    EXPECT_EQ(wipes, 1);
    EXPECT_EQ(Cutoff(), 1);
    EXPECT_GT(PlatformX(), x + 5);  // the level now travels right
    engine::Camera& camera = *engine::Camera::main();
    EXPECT_GT(CubeObject().transform().position().x, camera.transform().position().x + 3);

    ASSERT_TRUE(FramesUntil([&] { return State() == LevelState::Forward; }));
    const float back = PlatformX();
    watch(40);
    EXPECT_EQ(wipes, 2);
    EXPECT_LT(PlatformX(), back - 5);
    EXPECT_LT(CubeObject().transform().position().x, camera.transform().position().x - 3);

    // Gravity and back to forward: no wipe.
    ASSERT_TRUE(FramesUntil([&] { return State() == LevelState::Gravity; }, 600));
    ASSERT_TRUE(FramesUntil([&] { return State() == LevelState::Forward; }, 600));
    watch(40);
    EXPECT_EQ(wipes, 2);
    EXPECT_EQ(crashes, 0);
}

// A size portal met while mirrored ends the mirrored state: the level turns back, and the camera
// and the character go round with it as at an un-mirror portal, so what lies beyond comes on in
// its time.
TEST_F(PortalTest, APortalThatEndsTheMirroredStateTurnsTheViewBackWithTheLevel) {
    Load(Tunnel(R"({"prefab": "portal", "position": [2, -3.5], "tag": "MirrorActivation"},
                   {"prefab": "portal", "position": [22, -3.5], "tag": "SizeActivation"},
                   {"prefab": "speed_portal", "position": [32, -3.5], "speed": "Fast"})"));
    PlayIntro();
    ASSERT_TRUE(FramesUntil([&] { return State() == LevelState::Mirrored; }));
    ASSERT_TRUE(FramesUntil([&] { return State() == LevelState::Size; }));
    engine::Camera& camera = *engine::Camera::main();
    EXPECT_LT(CubeObject().transform().position().x, camera.transform().position().x - 3);
    int frames = 0;
    ASSERT_TRUE(FramesUntil(
        [&] {
            ++frames;
            return MovePlatform::Instance()->Speed() != 10;
        },
        120));
    // 10 units beyond the size portal, plus the third of the half view the character now stands
    // to the left of it: 14 units at 10 per second (it would be 5 s with the level turned away).
    EXPECT_NEAR(frames / 60.0, 1.4, 0.2);
    EXPECT_EQ(crashes, 0);
}

TEST_F(PortalTest, ASpeedPortalChangesTheLevelSpeedAndWorksAgainAfterARestart) {
    Load(Flat(R"({"prefab": "speed_portal", "position": [2, -3.5], "speed": "VeryFast"},
                 {"prefab": "spike", "position": [20, -4.5]})"));
    PlayIntro();
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FLOAT_EQ(MovePlatform::Instance()->Speed(), 10);
        ASSERT_TRUE(FramesUntil([] { return MovePlatform::Instance()->Speed() != 10; }, 120));
        EXPECT_FLOAT_EQ(MovePlatform::Instance()->Speed(), 15.02f);
        const float x = PlatformX();
        Frames(3);  // three frames of 1/60 s take two or three steps of 0.02 s
        EXPECT_NEAR(x - PlatformX(), 15.02f * 0.02f * 2.5f, 15.02f * 0.02f * 0.51f);
        ASSERT_TRUE(FramesUntil([&] { return crashes > attempt; }, 120));
        // The restart comes one second after the crash (automatic retry).
        ASSERT_TRUE(FramesUntil([] { return MovePlatform::Instance()->Speed() == 10; }, 120));
    }
}

TEST_F(PortalTest, SizePortalsShrinkAndGrowTheActiveForm) {
    Load(Flat(R"({"prefab": "portal", "position": [2, -3.5], "tag": "SizeActivation"},
                 {"prefab": "portal", "position": [12, -3.5], "tag": "SizeDeactivation"})"));
    PlayIntro();
    ASSERT_TRUE(FramesUntil([&] { return State() == LevelState::Size; }));
    Frames(20);
    EXPECT_EQ(CubeObject().transform().localScale(), engine::Vec3(0.5f, 0.5f, 0.5f));
    ASSERT_TRUE(FramesUntil([&] { return State() == LevelState::Forward; }));
    Frames(20);
    EXPECT_EQ(CubeObject().transform().localScale(), engine::Vec3(1, 1, 1));
    EXPECT_EQ(crashes, 0);
}

// A size portal ends the gravity state for the cube too: it falls back to the floor and jumps
// from it (left falling upwards it would lie on the ceiling, unable to jump).
TEST_F(PortalTest, ASizePortalMetUpsideDownBringsTheCubeBackToTheFloor) {
    Load(Tunnel(R"({"prefab": "portal", "position": [2, -3.5], "tag": "GravityActivation"},
                   {"prefab": "portal", "position": [12, 5.5], "tag": "SizeActivation"})"));
    PlayIntro();
    ASSERT_TRUE(FramesUntil([&] { return State() == LevelState::Size; }));
    Frames(90);
    const float floor = CubeY();
    EXPECT_LT(floor, -4);
    Finger(true);
    Frames(15);
    EXPECT_GT(CubeY(), floor + 0.5f);
    EXPECT_EQ(crashes, 0);
}

// Through every change of form the character is one form: the ship and the UFO with the cube
// seated in them, the ball or the cube alone.
TEST_F(PortalTest, EveryFormPortalLeavesExactlyOneFormOn) {
    const Character sequence[] = {Character::Ship, Character::Ball, Character::UFO,
                                  Character::Ship, Character::Cube, Character::Ball,
                                  Character::Cube, Character::UFO,  Character::Ball,
                                  Character::Ship, Character::UFO,  Character::Cube};
    std::string objects;
    float x = 2;
    for (Character c : sequence) {
        if (!objects.empty()) objects += ',';
        objects += fmt::format(
            R"({{"prefab": "form_portal", "position": [{}, -3.5], "form": "{}"}})", x, ToString(c));
        x += 12;
    }
    Load(Tunnel(objects));
    PlayIntro();
    for (Character c : sequence) {
        SCOPED_TRACE(ToString(c));
        ASSERT_TRUE(FramesUntilForm(c));
        Frames(3);
        engine::GameObject& cube = FormObject("Cube");
        for (const char* name : {"Ship", "Ball", "UFO"})
            EXPECT_EQ(FormObject(name).activeInHierarchy(), ToString(c) == name) << name;
        const bool vehicle = c == Character::Ship || c == Character::UFO;
        EXPECT_EQ(cube.activeInHierarchy(), c != Character::Ball);
        EXPECT_EQ(cube.parent() != nullptr, vehicle);
        if (vehicle) {
            EXPECT_TRUE(cube.IsChildOf(FormObject(std::string(ToString(c)))));
        }
    }
    EXPECT_EQ(crashes, 0);
}

struct RestartCase {
    const char* name;
    const char* objects;  // ending in a crash or the end of the level
    bool win;
};

class RestartTest : public PortalTest, public ::testing::WithParamInterface<RestartCase> {};

// Whatever the portals changed, the next attempt starts as the first did: the cube, forward,
// falling down, full size, the level travelling left at 10 units per second.
TEST_P(RestartTest, ARestartAfterAnyPortalBringsBackTheCubeAndTheForwardLevel) {
    const RestartCase& c = GetParam();
    if (c.win)
        Load(Tunnel(c.objects, R"({"prefab": "end_checkpoint", "position": [26, 0]})"));
    else
        Load(Tunnel(std::string(c.objects) +
                    R"(, {"prefab": "block", "position": [26, 0], "size": [1, 30]})"));
    PlayIntro();
    ASSERT_TRUE(FramesUntil([&] { return (c.win ? wins : crashes) > 0; }, 600));
    if (c.win) {
        auto* presenter = engine::Engine::Get().world().FindObjectOfType<GameWonLostPresenter>();
        ASSERT_TRUE(FramesUntil([&] { return presenter->IsMenuOpen(); }, 600));
        presenter->OnRestartButtonClicked();
    }
    ASSERT_TRUE(FramesUntil(
        [&] { return game::GameManager::Instance()->GetGameState() == game::GameState::Running; },
        200));
    Frames(2);
    EXPECT_EQ(ActiveForm(), Character::Cube);
    EXPECT_TRUE(FormObject("Cube").activeInHierarchy());
    EXPECT_FALSE(FormObject("Ship").activeInHierarchy());
    EXPECT_EQ(State(), LevelState::Forward);
    EXPECT_GT(CubeBody().gravityScale(), 0);
    EXPECT_EQ(CubeObject().transform().localScale(), engine::Vec3(1, 1, 1));
    EXPECT_EQ(CubeObject().parent(), nullptr);
    EXPECT_FLOAT_EQ(MovePlatform::Instance()->Speed(), 10);
    EXPECT_EQ(MovePlatform::Instance()->Direction(), engine::Vec2(-1, 0));
    EXPECT_EQ(engine::Camera::main()->transform().position().x, 0);
    // And it plays: the cube reaches its place (after a win it runs in again) and stands there.
    PlayIntro();
    Frames(10);
    EXPECT_TRUE(Cube().IsCubeGrounded());
    EXPECT_LT(CubeObject().transform().position().x, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Portals, RestartTest,
    ::testing::Values(
        RestartCase{
            "Speed",
            R"({"prefab": "speed_portal", "position": [2, -3.5], "speed": "ExtremelyFast"})",
            false},
        RestartCase{"Gravity",
                    R"({"prefab": "portal", "position": [2, -3.5], "tag": "GravityActivation"})",
                    false},
        RestartCase{"Mirror",
                    R"({"prefab": "portal", "position": [2, -3.5], "tag": "MirrorActivation"})",
                    false},
        RestartCase{"Size",
                    R"({"prefab": "portal", "position": [2, -3.5], "tag": "SizeActivation"})",
                    false},
        RestartCase{"Ship", R"({"prefab": "form_portal", "position": [2, -3.5], "form": "Ship"},
                                {"prefab": "portal", "position": [8, -3.5], "tag": "SizeActivation"})",
                    false},
        RestartCase{"ShipWin",
                    R"({"prefab": "form_portal", "position": [2, -3.5], "form": "Ship"})", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
