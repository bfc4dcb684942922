// The end of an attempt and the restart, in the game's own level scene, as a player meets them.
#include "game/flow/game_won_lost_model.h"

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/characters/active_character_manager.h"
#include "game/characters/character_collision_detection.h"
#include "game/flow/level_menus_fixture.h"
#include "game/flow/spawn_manager.h"
#include "game/progress/list_of_coins_in_level.h"
#include "game/save/save_system.h"

using namespace game;
using testing_support::LevelMenusTest;

namespace {

// Plays attempts frame by frame: a crash is triggered directly on the character, then the tests
// wait for the game state to return to Running. The helpers look up the character and the attempt
// label through their singletons at every call, and saved values are read back from the save
// system.
class GameWonLostModelTest : public LevelMenusTest {
protected:
    void PlayIntro() {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(FramesUntil([] { return !SpawnManager::Instance()->IsFirstAttempt(); }));
    }
    engine::GameObject& Character() {
        return *ActiveCharacterManager::Instance()->GetActiveCharacterInstance();
    }
    // What a fatal contact does: the crash sound, then the death flow.
    void Crash() { Character().GetComponent<CharacterCollisionDetection>()->CallGameOver(); }
    engine::TextMesh& AttemptLabel() {
        return *MovePlatform::Instance()->GetComponent<PlatformDataContainer>()->AttemptText();
    }
    // -1 stands for a key never saved, so it differs from a saved 0.
    static int Saved(const std::string& key, KeyRole role) {
        return SaveSystem::LoadValueOr({key, role}, -1);
    }
};

TEST_F(GameWonLostModelTest, TheFirstCrashWithAutoRetryRestartsOneSecondLaterBlinking) {
    PlayIntro();
    Frames(30);
    EXPECT_EQ(AttemptLabel().text(), "Attempt 1");
    const engine::Vec3 spawn = SpawnManager::Instance()->GetSpawnPosition();
    // Copied before the crash, as the effect is later compared with the place where the character
    // was.
    const engine::Vec3 at = Character().transform().position();
    Crash();
    EXPECT_EQ(gm().GetGameState(), GameState::Ended);
    EXPECT_EQ(AttemptLabel().text(), "Attempt 2");
    EXPECT_FALSE(Character().activeSelf());
    EXPECT_FALSE(Music().isPlaying());
    bool burstAtCrash = false;
    for (auto* p : engine::Engine::Get().world().FindObjectsOfType<engine::ParticleSystem>())
        if (p->gameObject().name() == "GameLostEffect")
            burstAtCrash = p->isPlaying() && glm::distance(p->transform().position(), at) < 1e-3f;
    EXPECT_TRUE(burstAtCrash);

    // The level moves past the character towards lower x, so progress is read from the platform's
    // root.
    const float rootAtCrash = MovePlatform::Instance()->transform().position().x;
    // Together with the limit of 5 below, this pins the restart to the 58th to 62nd frame after
    // the crash.
    Frames(57);  // just under a second of game time: still waiting, the level stands still
    EXPECT_EQ(gm().GetGameState(), GameState::Ended);
    EXPECT_EQ(MovePlatform::Instance()->transform().position().x, rootAtCrash);
    ASSERT_TRUE(FramesUntil([&] { return gm().GetGameState() == GameState::Running; }, 5));
    EXPECT_TRUE(Character().activeSelf());
    EXPECT_NEAR(Character().transform().position().x, spawn.x, 1e-3f);
    EXPECT_TRUE(Music().isPlaying());
    auto* face = Character().FindDescendant("FirstPart")->GetComponent<engine::SpriteRenderer>();
    // Read right at the restart, as the reference for the lower alpha six frames later.
    const float opaque = face->color().a;
    Frames(6);
    EXPECT_LT(face->color().a, opaque);  // blinking
    const float rootAfterRestart = MovePlatform::Instance()->transform().position().x;
    EXPECT_GT(rootAfterRestart, rootAtCrash);  // back at the start
    Frames(30);
    EXPECT_LT(MovePlatform::Instance()->transform().position().x, rootAfterRestart);  // moving
    EXPECT_EQ(AttemptLabel().text(), "Attempt 2");
}

TEST_F(GameWonLostModelTest, ACoinTouchedBeforeACrashIsBackAtTheRestartAndNothingIsSaved) {
    PlayIntro();
    ASSERT_TRUE(FramesUntil([&] { return tracker->CoinsCollected() == 1; }, 400));
    Crash();
    // The count drops at the crash itself, before the restart.
    EXPECT_EQ(tracker->CoinsCollected(), 0);
    ASSERT_TRUE(FramesUntil([&] { return gm().GetGameState() == GameState::Running; }, 80));
    auto* coins = ListOfCoinsInLevel::Instance();
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(coins->gameObject().child(0).activeSelf());
    // Both keys must be absent: even a saved 0 would fail.
    EXPECT_EQ(Saved(LevelName() + "co0", KeyRole::Coin), -1);
    EXPECT_EQ(Saved(LevelName() + "cs", KeyRole::Stats), -1);
}

TEST_F(GameWonLostModelTest, ThreeDeathsAndAWinAddFourToBothAttemptTotals) {
    for (int i = 0; i < 3; ++i) {
        // Only the first attempt has the intro; later ones start by themselves after the crash.
        if (i == 0) PlayIntro();
        Frames(20);
        Crash();
        // 80 frames leave room for the one-second wait, which takes at most 62 in the first test.
        ASSERT_TRUE(FramesUntil([&] { return gm().GetGameState() == GameState::Running; }, 80));
    }
    // The fourth attempt runs to the end checkpoint.
    ASSERT_TRUE(FramesUntil([&] { return gm().GetGameState() == GameState::Ended; }, 900));
    // Ended follows a crash as well as a win, so this tells which one it was.
    EXPECT_FALSE(model->IsGameOver());
    // Three crashes and the win make 4. The level's own total has the level name in its key; the
    // overall one uses the bare key under another role.
    EXPECT_EQ(Saved(LevelName() + "ta", KeyRole::Stats), 4);
    EXPECT_EQ(Saved("ta", KeyRole::LevelStats), 4);
    EXPECT_EQ(Saved(LevelName() + "lf", KeyRole::Stats), 1);
    // A win sets the label back to one instead of counting on to 5.
    EXPECT_EQ(AttemptLabel().text(), "Attempt 1");
}

}  // namespace
