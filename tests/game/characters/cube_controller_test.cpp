#include "game/characters/cube_controller.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>

#include "engine/render/sprite_renderer.h"
#include "game/level/level_fixture.h"
#include "game/progress/level_stats_recorder.h"
#include "game/state/level_manager.h"

using namespace game;

namespace {

class CubeControllerTest : public testing_support::LevelTest {};

// The cube's own velocity, read inside the step that jumped.
struct JumpWatch : engine::Behaviour {
    engine::Rigidbody2D* body = nullptr;
    std::vector<float> jumps;  // vertical speed right after each jump
    float last = 0;
    int executionOrder() const override { return 100; }  // after the cube's FixedUpdate
    void FixedUpdate() override {
        const float vy = body->velocity().y;
        if (vy == 31.5f && last != 31.5f) jumps.push_back(vy);
        last = vy;
    }
};

TEST_F(CubeControllerTest, ATapAfterTheIntroJumpsWithVelocity31_5) {
    Load(Flat());
    Finger(true);  // during the intro: ignored
    Frames(5);
    Finger(false);
    PlayIntro();
    auto& watch = CubeObject().AddComponent<JumpWatch>();
    watch.body = &CubeBody();
    Frames(10);
    EXPECT_TRUE(watch.jumps.empty());
    ASSERT_TRUE(Cube().IsCubeGrounded());
    const float y0 = CubeY();
    Finger(true);
    Frames(2);
    Finger(false);
    ASSERT_EQ(watch.jumps.size(), 1u);
    float apex = y0;
    FramesUntil([&] {
        apex = std::max(apex, CubeY());
        return Cube().IsCubeGrounded();
    });
    // One jump clears a spike and a one-block step: 3.0 blocks at the 0.02 s steps, as
    // assets/data/character_data.md says.
    EXPECT_NEAR(apex - y0, 3.0f, 0.05f);
    EXPECT_EQ(watch.jumps.size(), 1u);
    EXPECT_EQ(crashes, 0);
}

TEST_F(CubeControllerTest, AHeldFingerJumpsAgainOnTheFirstStepAfterLanding) {
    Load(Flat());
    Finger(true);
    PlayIntro();
    auto& watch = CubeObject().AddComponent<JumpWatch>();
    watch.body = &CubeBody();
    // Landing is seen by the per-frame ground test; the next step jumps again.
    int landedFrames = 0, worstWait = 0, wait = 0;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        if (Cube().IsCubeGrounded()) {
            ++landedFrames;
            ++wait;
            worstWait = std::max(worstWait, wait);
        } else {
            wait = 0;
        }
    }
    EXPECT_GE(watch.jumps.size(), 6u);
    EXPECT_GT(landedFrames, 0);
    EXPECT_LE(worstWait, 2);
    EXPECT_EQ(crashes, 0);
}

// A slow frame runs several physics steps on one ground test: the first jumps and counts, the
// others see the cube already in the air.
TEST_F(CubeControllerTest, ASlowFrameOfSeveralStepsJumpsAndCountsOnce) {
    Load(Flat());
    PlayIntro();
    Frames(10);
    ASSERT_TRUE(Cube().IsCubeGrounded());
    const LevelStatsRecorder& stats = *LevelStatsRecorder::Instance();
    const int before = stats.TempJumps();
    const float y0 = CubeY();
    Finger(true);
    engine().Frame(0.1);  // five steps
    Finger(false);
    EXPECT_EQ(stats.TempJumps() - before, 1);
    // No higher than any jump: the later steps did not jump again.
    float apex = CubeY();
    FramesUntil([&] {
        apex = std::max(apex, CubeY());
        return Cube().IsCubeGrounded();
    });
    EXPECT_LT(apex - y0, 3.6f);
    EXPECT_EQ(stats.TempJumps() - before, 1);
    EXPECT_EQ(crashes, 0);
}

TEST_F(CubeControllerTest, LandsOnAPlatformButDiesStrikingOneFromBelow) {
    // A platform whose top the jump reaches, then a low one overhead.
    Load(Flat(R"({"prefab": "platform", "position": [12, -2.75], "size": [8, 0.5]},
                 {"prefab": "platform", "position": [40, -2.25], "size": [6, 0.5]})"));
    PlayIntro();
    // The cube stands at level x = -(root x) - 4.04 or so; take off 2 units before the edge.
    ASSERT_TRUE(FramesUntil([&] { return RootX() <= -10.0f; }, 120));
    Finger(true);
    Frames(3);
    Finger(false);
    // Up onto the first platform: it stands on it, alive.
    ASSERT_TRUE(FramesUntil([&] { return Cube().IsCubeGrounded() && CubeY() > -2.6f; }, 120));
    EXPECT_NEAR(CubeY(), -2.0f, 0.05f);
    EXPECT_EQ(crashes, 0);
    // Back on the ground, jump under the low platform: its underside ends the attempt.
    ASSERT_TRUE(FramesUntil([&] { return Cube().IsCubeGrounded() && CubeY() < -4.4f; }, 200));
    ASSERT_TRUE(FramesUntil([&] { return RootX() <= -41.5f; }, 400));
    Finger(true);
    ASSERT_TRUE(FramesUntil([&] { return crashes > 0; }, 60));
    EXPECT_EQ(crashes, 1);
}

TEST_F(CubeControllerTest, SpinsWhileAirborneAndSettlesOnAFace) {
    Load(Flat());
    PlayIntro();
    Finger(true);
    Frames(2);
    Finger(false);
    ASSERT_TRUE(FramesUntil([&] { return !Cube().IsCubeGrounded(); }, 10));
    Frames(5);
    EXPECT_LT(CubeBody().rotation(), -10.0f);  // clockwise
    ASSERT_TRUE(FramesUntil([&] { return Cube().IsCubeGrounded(); }, 60));
    Frames(60);
    const float r = std::fmod(std::abs(CubeBody().rotation()), 90.0f);
    EXPECT_TRUE(r < 1.0f || r > 89.0f) << CubeBody().rotation();
    EXPECT_EQ(crashes, 0);
}

TEST_F(CubeControllerTest, ShrinksAndGrowsToItsSizePortalScales) {
    Load(Flat());
    PlayIntro();
    Cube().SetCanShrinkDown(true);
    FramesUntil([&] { return CubeObject().transform().localScale().x <= 0.5f + 1e-6f; }, 120);
    EXPECT_EQ(CubeObject().transform().localScale(), engine::Vec3(0.5f, 0.5f, 0.5f));
    Cube().SetCanShrinkUp(true);
    FramesUntil([&] { return CubeObject().transform().localScale().x >= 1.0f; }, 120);
    EXPECT_EQ(CubeObject().transform().localScale(), engine::Vec3(1, 1, 1));
    Frames(30);
    EXPECT_TRUE(Cube().IsCubeGrounded());
}

TEST_F(CubeControllerTest, BlinkFadesBothPartsAndShowsThemAgain) {
    Load(Flat());
    PlayIntro();
    auto* first = CubeObject().FindDescendant("FirstPart")->GetComponent<engine::SpriteRenderer>();
    const engine::Color start = first->color();
    Cube().BlinkCube();
    Frames(8);
    EXPECT_LT(first->color().a, start.a);
    Frames(60);
    EXPECT_EQ(first->color(), start);
}

TEST_F(CubeControllerTest, TrailPointFollowsTheLevelState) {
    Load(Flat());
    PlayIntro();
    const engine::Vec2 p = CubeBody().position();
    const engine::Vec2 t = Cube().GetParticleEffectPosition();
    EXPECT_NEAR(t.x, p.x - 0.7f, 1e-5f);
    EXPECT_NEAR(t.y, p.y - 0.35f, 1e-5f);
    LevelManager::Instance()->SetLevelState(LevelState::Gravity);
    EXPECT_NEAR(Cube().GetParticleEffectPosition().y, p.y + 0.35f, 1e-5f);
    EXPECT_LT(CubeBody().gravityScale(), 0);
}

}  // namespace

// A cube portal inside a gravity stretch lets the cube out into that state, whichever form it
// leaves: it falls upwards, lands on the ceiling unharmed and jumps downwards from it.
struct GravityReturnCase {
    const char* name;
    const char* objects;
};

class CubeBackInGravityTest : public CubeControllerTest,
                              public ::testing::WithParamInterface<GravityReturnCase> {};

TEST_P(CubeBackInGravityTest, FallsUpwardsLandsOnTheCeilingAndJumpsDownwards) {
    Load(Tunnel(GetParam().objects));
    PlayIntro();
    ASSERT_TRUE(FramesUntil([] {
        return ActiveCharacterManager::Instance()->GetActiveCharacter() != Character::Cube;
    }));
    ASSERT_TRUE(FramesUntilForm(Character::Cube));
    EXPECT_LT(CubeBody().gravityScale(), 0);
    // The ceiling's underside is at 7: the cube (0.99 high) rests just below it.
    ASSERT_TRUE(FramesUntil([&] { return Cube().IsCubeGrounded() && CubeY() > 6; }, 120))
        << "y " << CubeY();
    Frames(30);
    EXPECT_EQ(crashes, 0);
    const float y = CubeY();
    Finger(true);
    Frames(3);
    Finger(false);
    Frames(7);
    EXPECT_LT(CubeY(), y - 1);
    ASSERT_TRUE(FramesUntil([&] { return Cube().IsCubeGrounded() && CubeY() > 6; }, 120));
    EXPECT_EQ(crashes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CubeBackInGravityTest,
    ::testing::Values(
        GravityReturnCase{
            "Ship",
            R"({"prefab": "portal", "position": [2, -3.5], "tag": "GravityActivation"},
                 {"prefab": "form_portal", "position": [10, 5.5], "form": "Ship"},
                 {"prefab": "form_portal", "position": [24, 5.5], "form": "Cube"})"},
        GravityReturnCase{
            "UFO",
            R"({"prefab": "portal", "position": [2, -3.5], "tag": "GravityActivation"},
                 {"prefab": "form_portal", "position": [10, 5.5], "form": "UFO"},
                 {"prefab": "form_portal", "position": [24, -3.5], "form": "Cube"})"},
        // The UFO above and the ball here fall down whatever the state (their own rules): they
        // meet the cube portal below.
        GravityReturnCase{
            "Ball",
            R"({"prefab": "portal", "position": [2, -3.5], "tag": "GravityActivation"},
                 {"prefab": "form_portal", "position": [10, 5.5], "form": "Ball"},
                 {"prefab": "form_portal", "position": [24, -3.5], "form": "Cube"})"}),
    [](const auto& info) { return std::string(info.param.name); });

// In a real window the press and the release of a quick click or key tap can come in the same
// frame's events: the cube still jumps.
TEST_F(CubeControllerTest, AClickOrKeyTapWhoseDownAndUpComeInOneFrameOfAWindowJumps) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("taps", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    const Uint32 id = SDL_GetWindowID(window);
    const auto click = [id](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 640;
        e.button.y = 480;
        SDL_PushEvent(&e);
    };
    const auto key = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_SPACE;
        SDL_PushEvent(&e);
    };
    struct Case {
        const char* name;
        std::function<void(Uint32)> push;
        Uint32 down, up;
    };
    const Case cases[] = {{"mouse click", click, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP},
                          {"Space key", key, SDL_KEYDOWN, SDL_KEYUP}};
    Load(Flat());
    PlayIntro();
    auto& watch = CubeObject().AddComponent<JumpWatch>();
    watch.body = &CubeBody();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(FramesUntil([&] { return Cube().IsCubeGrounded(); }));
        Frames(3);
        const std::size_t before = watch.jumps.size();
        c.push(c.down);
        c.push(c.up);
        Frames(3);
        EXPECT_EQ(watch.jumps.size(), before + 1);
    }
    EXPECT_EQ(crashes, 0);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
