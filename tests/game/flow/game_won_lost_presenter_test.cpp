#include "game/flow/game_won_lost_presenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/camera/camera_shake.h"
#include "game/flow/spawn_manager.h"
#include "game/level/move_platform.h"
#include "game/progress/platform_data_container.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"
#include "level_menus_fixture.h"

namespace {

using testing_support::LevelMenusTest;

class GameWonLostPresenterTest : public LevelMenusTest {
protected:
    // Stops the level where the attempt has covered `fraction` of the way to the end checkpoint.
    // The way is the bar's own (measured when the level was built): read back from the bar.
    void StopAt(float fraction) {
        game::MovePlatform& root = *game::MovePlatform::Instance();
        engine::Transform* checkpoint =
            root.GetComponent<game::PlatformDataContainer>()->EndCheckpoint();
        ASSERT_NE(checkpoint, nullptr);
        root.StopMovingPlatform();
        Frames(1);
        const engine::Vec3 marker = game::SpawnManager::Instance()->GetSpawnPosition();
        const float covered = ui.levelProgressFill->fillAmount();
        ASSERT_GT(covered, 0);
        ASSERT_LT(covered, fraction);
        const engine::Vec3 end = checkpoint->position();
        const float base = glm::distance(end, marker) / (1 - covered);
        const float left = base * (1 - fraction);
        const float dy = end.y - marker.y, dz = end.z - marker.z;
        const float dx = std::sqrt(left * left - dy * dy - dz * dz);
        engine::Vec3 p = root.transform().position();
        p.x += marker.x + dx - end.x;
        root.transform().setPosition(p);
        Frames(1);
    }
    // The temporary counters the end menus show; the level stands still meanwhile.
    void Counters(int attempts, int jumps, double seconds) {
        recorder->ResetDefault();
        recorder->RecordTempAttempts(attempts);
        recorder->RecordTempJumps(jumps);
        const float scale = engine::Time::timeScale();
        engine::Time::setTimeScale(0);
        RealSeconds(seconds, 0.25);
        engine::Time::setTimeScale(scale);
    }
};

TEST_F(GameWonLostPresenterTest, GameOverMenuReadsTheAttemptsJumpsTimeAndThisAttemptsProgress) {
    ASSERT_TRUE(FramesUntil([] { return !game::SpawnManager::Instance()->IsFirstAttempt(); }));
    Frames(10);
    StopAt(0.378f);
    ASSERT_EQ(progress->GetCurrentProgressValue(), 37);
    Counters(3, 12, 75);

    presenter->OpenGameOverUI();
    EXPECT_TRUE(ui.endMenus.gameOverCanvas->activeInHierarchy());
    EXPECT_EQ(ui.endMenus.attemptText->text(), "Attempts: 3");
    EXPECT_EQ(ui.endMenus.jumpsText->text(), "Jumps: 12");
    EXPECT_EQ(ui.endMenus.timeText->text(), "Time: 01:15");
    EXPECT_EQ(ui.endMenus.progressText->text(), "37%");
    EXPECT_FLOAT_EQ(ui.endMenus.fillImage->fillAmount(), 0.37f);
    RealSeconds(0.25);
    EXPECT_FLOAT_EQ(ui.endMenus.backgroundPanel->transform().localScale().x, 1.0f);
}

TEST_F(GameWonLostPresenterTest, ACrashWithAutoRetryOffOpensTheGameOverMenuAndRestartPlaysOn) {
    ASSERT_TRUE(FramesUntil([] { return !game::SpawnManager::Instance()->IsFirstAttempt(); }));
    Tap(*ui.pauseMenu.pauseButton);
    Tap(*ui.pauseMenu.autoRetryToggle);
    Tap(*ui.pauseMenu.resumeButton);
    Frames(30);

    model->GameLostHappened();  // the cube hit an obstacle
    Frames(30);                 // half a second: the crash shake has ended, no menu yet
    EXPECT_FALSE(ui.endMenus.gameOverCanvas->activeSelf());
    EXPECT_FALSE(ui.endMenus.gameWonCanvas->activeSelf());  // a crash shake opens no won menu
    Frames(31);
    ASSERT_TRUE(ui.endMenus.gameOverCanvas->activeSelf());
    EXPECT_EQ(ui.endMenus.attemptText->text(), "Attempts: 1");
    EXPECT_EQ(ui.endMenus.progressText->text(), progress->GetCurrentProgressText());
    Frames(10);
    EXPECT_FALSE(ui.endMenus.gameWonCanvas->activeSelf());

    Tap(*ui.endMenus.restartButton);
    EXPECT_EQ(gm().GetGameState(), game::GameState::Running);
    const float x = game::MovePlatform::Instance()->transform().position().x;
    Frames(30);
    EXPECT_FALSE(ui.endMenus.gameOverCanvas->activeSelf());
    EXPECT_LT(game::MovePlatform::Instance()->transform().position().x, x);  // playing again
    EXPECT_TRUE(ui.inGameCanvasGroup->interactable());
}

TEST_F(GameWonLostPresenterTest, PlayingThroughTheLevelWithTwoCoinsEndsInTheWonMenuWithTwoIcons) {
    ASSERT_TRUE(FramesUntil([this] { return tracker->CoinsCollected() == 2; }, 900));
    ASSERT_TRUE(FramesUntil([this] { return ui.endMenus.gameWonCanvas->activeSelf(); }, 900));
    EXPECT_EQ(ui.endMenus.gameWonAttemptsText->text(), "Attempts: 1");
    EXPECT_FALSE(ui.endMenus.coinsOnUI[0]->activeSelf());  // they pop a little later
    RealSeconds(1);
    EXPECT_TRUE(ui.endMenus.coinsOnUI[0]->activeSelf());
    EXPECT_TRUE(ui.endMenus.coinsOnUI[1]->activeSelf());
    EXPECT_FALSE(ui.endMenus.coinsOnUI[2]->activeSelf());

    // Restarting after the win closes the menu and the icons go with it.
    Tap(*ui.endMenus.gameWonRestartButton);
    RealSeconds(0.25);
    EXPECT_FALSE(ui.endMenus.gameWonCanvas->activeSelf());
    for (const auto& icon : ui.endMenus.coinsOnUI) EXPECT_FALSE(icon->activeSelf());
    EXPECT_TRUE(game::SpawnManager::Instance()->IsFirstAttempt());  // the intro runs again
}

TEST_F(GameWonLostPresenterTest, AWinWithTwoNewCoinsPopsTwoIconsAFterTheMenuOnRealTime) {
    tracker->IncrementCoins(false);
    tracker->IncrementCoins(true);  // kept from an earlier win: not shown again
    tracker->IncrementCoins(false);
    Counters(4, 31, 125);
    int prompts = 0;
    bool reviewed = false;
    presenter->SetRatingPrompt({[&] { return reviewed; }, [&] { ++prompts; }});
    engine::Time::setTimeScale(0);  // the waits and pops do not need game time

    game::CameraShake::OnCameraShakeEnded.Raise();  // the win shake is over
    EXPECT_EQ(ui.endMenus.gameWonAttemptsText->text(), "Attempts: 4");
    EXPECT_EQ(ui.endMenus.gameWonJumpsText->text(), "Jumps: 31");
    EXPECT_EQ(ui.endMenus.gameWonTimeText->text(), "Time: 02:05");
    EXPECT_EQ(recorder->TempAttempts(), 0);  // the next run counts afresh
    EXPECT_EQ(recorder->TempJumps(), 0);

    // When each thing happened, in real seconds after the shake ended.
    const double t0 = engine::Time::unscaledTime();
    std::vector<double> menu, coin0, coin1, prompt;
    for (int frame = 0; frame < 64 * 3; ++frame) {
        engine().Frame(1.0 / 64);
        const double t = engine::Time::unscaledTime() - t0;
        if (menu.empty() && ui.endMenus.gameWonCanvas->activeSelf()) menu.push_back(t);
        if (coin0.empty() && ui.endMenus.coinsOnUI[0]->activeSelf()) coin0.push_back(t);
        if (coin1.empty() && ui.endMenus.coinsOnUI[1]->activeSelf()) coin1.push_back(t);
        if (prompt.empty() && prompts > 0) prompt.push_back(t);
    }
    // Each wait starts in the frame the previous one ended, so a step takes its time plus at
    // most one frame.
    const double frame = 1.0 / 64 + 1e-9;
    auto step = [&](const std::vector<double>& from, const std::vector<double>& to,
                    double seconds) {
        ASSERT_EQ(from.size(), 1u);
        ASSERT_EQ(to.size(), 1u);
        EXPECT_GE(to[0] - from[0], seconds - 1e-9);
        EXPECT_LE(to[0] - from[0], seconds + frame);
    };
    step({0.0}, menu, 1.0);
    step(menu, coin0, 0.35);
    step(coin0, coin1, 0.35);
    step(coin1, prompt, 0.35 + 0.05 + frame);
    EXPECT_FALSE(ui.endMenus.coinsOnUI[2]->activeSelf());
    EXPECT_EQ(prompts, 1);
    EXPECT_TRUE(EffectIs(game::SoundEffect::CoinCounted));  // each icon rings as it pops
    EXPECT_EQ(ui.endMenus.coinsOnUI[1]->GetComponent<engine::RectTransform>()->sizeDelta(),
              engine::Vec2(150, 150));
    engine::Time::setTimeScale(1);
}

TEST_F(GameWonLostPresenterTest, APlayerWhoReviewedGetsNoPromptAndAWinWithoutCoinsPopsNone) {
    int prompts = 0;
    presenter->SetRatingPrompt({[] { return true; }, [&] { ++prompts; }});
    game::CameraShake::OnCameraShakeEnded.Raise();
    RealSeconds(3);
    EXPECT_TRUE(ui.endMenus.gameWonCanvas->activeSelf());
    for (const auto& icon : ui.endMenus.coinsOnUI) EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(prompts, 0);
}

TEST_F(GameWonLostPresenterTest, RestartWhileTheCoinsPopClosesTheMenuAndNoIconWaitsInIt) {
    for (int i = 0; i < 3; ++i) tracker->IncrementCoins(false);
    game::CameraShake::OnCameraShakeEnded.Raise();
    RealSeconds(1.4);  // the menu is up and the first coin has popped
    ASSERT_TRUE(ui.endMenus.coinsOnUI[0]->activeSelf());
    gm().PauseGame();  // whatever paused the game, the restart lets it run again

    Tap(*ui.endMenus.gameWonRestartButton);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    gm().PauseGame();  // the level stands still: no coin is touched meanwhile
    RealSeconds(2);
    EXPECT_FALSE(ui.endMenus.gameWonCanvas->activeSelf());
    for (const auto& icon : ui.endMenus.coinsOnUI) EXPECT_FALSE(icon->activeSelf());

    // The next win pops only its own coin.
    tracker->ResetCoins();
    tracker->IncrementCoins(false);
    game::CameraShake::OnCameraShakeEnded.Raise();
    RealSeconds(3);
    EXPECT_TRUE(ui.endMenus.coinsOnUI[0]->activeInHierarchy());
    EXPECT_FALSE(ui.endMenus.coinsOnUI[1]->activeInHierarchy());
    EXPECT_FALSE(ui.endMenus.coinsOnUI[2]->activeInHierarchy());
}

TEST_F(GameWonLostPresenterTest, RestartFromTheGameOverMenuClosesThatMenu) {
    presenter->OpenGameOverUI();
    RealSeconds(0.25);
    Tap(*ui.endMenus.restartButton);
    RealSeconds(0.25);
    EXPECT_FALSE(ui.endMenus.gameOverCanvas->activeSelf());
    EXPECT_FALSE(ui.endMenus.gameWonCanvas->activeSelf());
}

TEST_F(GameWonLostPresenterTest, BothMenuButtonsPlayTheMenuSoundAndLoadTheMenu) {
    // Rated already: no rating prompt comes up over the won menu.
    game::SaveSystem::SaveValue(1, game::keys::kRated);
    presenter->OpenGameOverUI();
    RealSeconds(0.25);
    Tap(*ui.endMenus.menuButton);
    EXPECT_TRUE(EffectIs(game::SoundEffect::BackToMenu));
    EXPECT_EQ(ActiveScene(), 0);

    gm().EnterScene(1);
    Frames(1);
    game::CameraShake::OnCameraShakeEnded.Raise();
    RealSeconds(1.5);
    Effects().Stop();
    Tap(*ui.endMenus.gameWonMenuButton);
    EXPECT_TRUE(EffectIs(game::SoundEffect::BackToMenu));
    EXPECT_EQ(ActiveScene(), 0);
}

}  // namespace
