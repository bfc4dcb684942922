#include "game/scenes/headless_play.h"
#include "game/state/game_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/engine_fixture.h"
#include "engine/input/input_system.h"
#include "engine/storage/storage.h"
#include "game/scenes/scenes.h"
#include "game/state/input_manager.h"
#include "game/state/sound_manager.h"

using namespace engine;
using game::GameManager;
using game::GameState;

namespace {

// The first scene with the persistent objects, and a bare second scene with an input manager.
class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("formrun-gm-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        EngineOptions o;
        o.dataDir = dir_.string();
        engine_ = std::make_unique<Engine>(o);
        auto& scenes = engine_->scenes();
        scenes.Register(0, "Menu", [] { game::BuildPersistentObjects(); });
        scenes.Register(1, "Level",
                        [] { GameObject::Create("Input").AddComponent<game::InputManager>(); });
        scenes.LoadSceneNow(0);
        game::WaitForStartup();
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }
    GameManager& gm() { return *GameManager::Instance(); }
    AudioSource& music() {
        auto all = engine_->world().FindObjectsOfType<AudioSource>();
        return *all.at(1);  // the sound manager's second player
    }
    void EnterLevel() {
        gm().EnterScene(1);
        engine_->RunFrames(1);
    }

    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(GameManagerTest, PausesNest) {
    EnterLevel();
    gm().PauseGame();
    gm().PauseGame();
    gm().UnpauseGame();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(gm().GetGameState(), GameState::Paused);
    gm().UnpauseGame();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(gm().GetGameState(), GameState::Running);
}

TEST_F(GameManagerTest, PausingSwitchesGameplayInputOffAndAnUnmatchedUnpauseResumes) {
    EnterLevel();
    auto* input = game::InputManager::Instance();
    ASSERT_NE(input, nullptr);
    gm().PauseGame();
    engine_->Use<InputSystem>().Inject({PointerEvent::Kind::Down, {10, 10}});
    engine_->RunFrames(1);
    EXPECT_FALSE(input->IsFingerPressedDown());
    gm().UnpauseGame();
    // The finger was held through the pause: the map picks it up again.
    EXPECT_TRUE(input->IsFingerPressedDown());
    // Unpausing with the counter at 0 goes to -1, is reset to 0 and resumes.
    gm().UnpauseGame();
    EXPECT_EQ(gm().timesPaused(), 0);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(gm().GetGameState(), GameState::Running);
}

TEST_F(GameManagerTest, LeavingAPausedLevelRestoresTheClockOnlyThroughTheMenusCopy) {
    GameManager* registered = &gm();
    EXPECT_TRUE(music().isPlaying());  // menu music at start
    EXPECT_TRUE(music().loop());
    EnterLevel();
    EXPECT_FALSE(music().isPlaying());  // the level music starts with play, not with the scene
    gm().PauseGame();
    gm().EnterScene(0);
    engine_->RunFrames(1);
    // The copy in the menu scene restored the registered manager and removed itself.
    EXPECT_EQ(&gm(), registered);
    EXPECT_EQ(gm().timesPaused(), 0);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(gm().GetGameState(), GameState::Running);
    engine_->RunFrames(1);  // the copy goes at the end of its first frame
    EXPECT_EQ(engine_->world().FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(music().loop());
}

}  // namespace
