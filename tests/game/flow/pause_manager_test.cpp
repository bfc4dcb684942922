/*
 * Drives the pause panel with injected pointer events in a headless level and checks what its
 * toggles, sliders and buttons do to the running game, the sound and the save data. A setting is
 * followed on a round trip: a tap changes the live state, the save system stores an integer, and a
 * rebuilt level reads it back. The fixture fetches its pointers anew whenever the level is built,
 * so assertions after a rebuild look at the new scene's objects. Pausing stops game time, so waits
 * with the panel open are counted in real seconds.
 */
#include "game/flow/pause_manager.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/flow/spawn_manager.h"
#include "game/level/move_platform.h"
#include "game/save/key_role.h"
#include "game/save/save_system.h"
#include "level_menus_fixture.h"

namespace {

using game::GameState;
using game::KeyRole;
using game::SaveSystem;
using testing_support::LevelMenusTest;

class PauseManagerTest : public LevelMenusTest {
protected:
    // The wait gives the panel time to pop in before a test taps inside it, because Tap aims at
    // the centre a widget has on screen at that moment.
    void OpenPause() {
        Tap(*ui.pauseMenu.pauseButton);
        RealSeconds(0.25);
    }
    // The fallback of -1 marks a key that was never written, which keeps it apart from a stored 0,
    // the value of a switched-off toggle or a silent volume.
    std::int32_t Saved(std::string_view key, KeyRole role) {
        return SaveSystem::LoadValueOr({std::string(key), role}, -1);
    }
};

TEST_F(PauseManagerTest, FirstLaunchHasBothTogglesOnAndTheBarShownWithNothingSaved) {
    EXPECT_TRUE(pause->AutoRetryEnabled());
    EXPECT_TRUE(pause->ProgressBarEnabled());
    EXPECT_TRUE(ui.pauseMenu.autoRetryToggle->isOn());
    EXPECT_TRUE(ui.pauseMenu.progressBarToggle->isOn());
    EXPECT_TRUE(ui.levelProgressObject->activeInHierarchy());
    EXPECT_FALSE(ui.pauseMenu.pauseCanvas->activeSelf());
    // Building the level with its defaults must not write them, so neither key may exist yet.
    EXPECT_FALSE(SaveSystem::IsThisGameHasGameSave("{ar_val}"));
    EXPECT_FALSE(SaveSystem::IsThisGameHasGameSave("{pb_val}"));
}

TEST_F(PauseManagerTest, SwitchingTheBarOffWhilePausedHidesItAtOnceAndForLaterRuns) {
    OpenPause();
    ASSERT_TRUE(ui.pauseMenu.pauseCanvas->activeInHierarchy());
    Tap(*ui.pauseMenu.progressBarToggle);
    EXPECT_FALSE(ui.pauseMenu.progressBarToggle->isOn());
    EXPECT_FALSE(pause->ProgressBarEnabled());
    EXPECT_FALSE(ui.levelProgressObject->activeInHierarchy());
    EXPECT_EQ(Saved("{pb_val}", KeyRole::Settings), 0);
    EXPECT_FALSE(SaveSystem::IsThisGameHasGameSave("{ar_val}"));  // the other one is untouched

    // The engine starts again over the same data folder, so the hidden bar below has to come from
    // the saved 0 and not from objects still in memory.
    Restart();
    EXPECT_FALSE(pause->ProgressBarEnabled());
    EXPECT_FALSE(ui.pauseMenu.progressBarToggle->isOn());
    EXPECT_FALSE(ui.levelProgressObject->activeInHierarchy());
    EXPECT_TRUE(pause->AutoRetryEnabled());

    // And back on.
    OpenPause();
    Tap(*ui.pauseMenu.progressBarToggle);
    EXPECT_TRUE(ui.levelProgressObject->activeInHierarchy());
    EXPECT_EQ(Saved("{pb_val}", KeyRole::Settings), 1);
}

TEST_F(PauseManagerTest, AutoRetryOffIsSavedAndReadByTheNextLevelLoad) {
    OpenPause();
    Tap(*ui.pauseMenu.autoRetryToggle);
    EXPECT_FALSE(pause->AutoRetryEnabled());
    EXPECT_EQ(Saved("{ar_val}", KeyRole::Settings), 0);
    // Leaving for the menu and coming back.
    Tap(*ui.pauseMenu.menuButton);
    ASSERT_EQ(ActiveScene(), 0);
    // Entering the scene builds a second level in the same run. One frame is enough to load it and
    // renew the fixture's pointers, so the checks below read the new pause manager and toggles.
    gm().EnterScene(1);
    Frames(1);
    EXPECT_FALSE(pause->AutoRetryEnabled());
    EXPECT_FALSE(ui.pauseMenu.autoRetryToggle->isOn());
    EXPECT_TRUE(ui.pauseMenu.progressBarToggle->isOn());
}

TEST_F(PauseManagerTest, ThePanelShowsTheBestSavedPercentageTheLevelAndTheVolumes) {
    // Progress and volumes are stored as whole percentages: 45 becomes the text "45%" and a fill
    // of 0.45, and 55 becomes a slider value of 0.55.
    SaveSystem::SaveValue(45, {LevelName() + "pnm", KeyRole::Stats});
    SaveSystem::SaveValue(55, {"sfx_vol", KeyRole::Volume});
    SaveSystem::SaveValue(20, {"music_vol", KeyRole::Volume});
    Restart();
    // Filled before the first frame, before the player opens it.
    EXPECT_EQ(ui.pauseMenu.progressText->text(), "45%");
    EXPECT_FLOAT_EQ(ui.pauseMenu.fillImage->fillAmount(), 0.45f);
    EXPECT_EQ(ui.pauseMenu.levelNameText->text(), LevelName());
    EXPECT_FLOAT_EQ(ui.pauseMenu.sfxSlider->value(), 0.55f);
    EXPECT_FLOAT_EQ(ui.pauseMenu.musicSlider->value(), 0.2f);

    // The current attempt's progress is not what the panel shows.
    ASSERT_TRUE(FramesUntil([this] { return progress->GetCurrentProgressValue() >= 10; }, 900));
    sound().ChangeMusicSourceVolume(0.7f);  // changed elsewhere: the panel follows at the pause
    OpenPause();
    EXPECT_EQ(ui.pauseMenu.progressText->text(), "45%");
    EXPECT_FLOAT_EQ(ui.pauseMenu.musicSlider->value(), 0.7f);
    EXPECT_EQ(Saved("sfx_vol", KeyRole::Volume), 55);  // showing a volume saves nothing new
}

TEST_F(PauseManagerTest, PausingFreezesTheLevelWhileTheAttemptTimerRunsOnAndResumeGoesOn) {
    // The level stands still during the intro, so without this wait the frozen position checked
    // later would prove nothing.
    ASSERT_TRUE(FramesUntil([] { return !game::SpawnManager::Instance()->IsFirstAttempt(); }));
    Frames(30);  // the level is moving
    sound().PlayMusic(0, false, false);

    Tap(*ui.pauseMenu.pauseButton);
    // Read after the tap, since a tap takes two frames and the level may still move before the
    // pause takes hold.
    const float rootX = game::MovePlatform::Instance()->transform().position().x;
    EXPECT_TRUE(ui.pauseMenu.pauseCanvas->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(gm().GetGameState(), GameState::Paused);
    EXPECT_TRUE(Music().isPaused());

    const double gameTime = engine::Time::time();
    const double timer = recorder->TempTime();
    RealSeconds(2);
    EXPECT_EQ(engine::Time::time(), gameTime);
    EXPECT_EQ(game::MovePlatform::Instance()->transform().position().x, rootX);
    // The attempt timer counts real time: the 128 frames of 1/64 s add 2 s to it while the game
    // clock stays put.
    EXPECT_NEAR(recorder->TempTime() - timer, 2.0, 0.05);
    EXPECT_FLOAT_EQ(ui.pauseMenu.pauseBackgroundPanel->transform().localScale().x,
                    1.0f);  // popped in

    Tap(*ui.pauseMenu.resumeButton);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(gm().GetGameState(), GameState::Running);
    EXPECT_FALSE(Music().isPaused());
    RealSeconds(0.25);
    EXPECT_FALSE(ui.pauseMenu.pauseCanvas->activeSelf());
    // The level moves towards negative x, so a smaller x means progress.
    EXPECT_LT(game::MovePlatform::Instance()->transform().position().x, rootX);  // moving again
}

TEST_F(PauseManagerTest, SlidersChangeAndSaveTheVolumes) {
    OpenPause();
    // A press a quarter along the effects slider, a drag to the end of the music slider.
    const auto sfx =
        engine::RectTransform::FrameOf(ui.pauseMenu.sfxSlider->gameObject()).ScreenCorners();
    // Corner 0 to corner 3 runs along the slider and corner 0 to corner 1 across it. With corners
    // 0, 1 and 3 at (100, 40), (100, 60) and (300, 40), the press lands at (150, 50).
    const engine::Vec2 quarter = sfx[0] + (sfx[3] - sfx[0]) * 0.25f + (sfx[1] - sfx[0]) * 0.5f;
    Pointer(engine::PointerEvent::Kind::Down, quarter);
    Pointer(engine::PointerEvent::Kind::Up, quarter);
    EXPECT_NEAR(sound().GetSfxVolume(), 0.25f, 0.01f);
    // The expected number is taken from the live volume because the press is exact only to within
    // 0.01. The cast truncates, so a volume of 0.256 is saved as 25.
    EXPECT_EQ(Saved("sfx_vol", KeyRole::Volume), static_cast<int>(sound().GetSfxVolume() * 100));

    const auto music =
        engine::RectTransform::FrameOf(ui.pauseMenu.musicSlider->gameObject()).ScreenCorners();
    const engine::Vec2 middle = (music[0] + music[2]) * 0.5f;
    Pointer(engine::PointerEvent::Kind::Down, middle);
    // Corner 0 lies at the end the quarter above was measured from, so dragging there brings the
    // volume to zero.
    Pointer(engine::PointerEvent::Kind::Move, music[0]);
    Pointer(engine::PointerEvent::Kind::Up, music[0]);
    EXPECT_FLOAT_EQ(sound().GetMusicVolume(), 0);
    EXPECT_EQ(Saved("music_vol", KeyRole::Volume), 0);
}

TEST_F(PauseManagerTest, TheMenuButtonPlaysTheMenuSoundAndLeavesForTheMenu) {
    OpenPause();
    Tap(*ui.pauseMenu.menuButton);
    EXPECT_TRUE(EffectIs(game::SoundEffect::BackToMenu));
    EXPECT_EQ(ActiveScene(), 0);
    // The pause had set the time scale to 0, and leaving through this button has to restore it.
    EXPECT_EQ(engine::Time::timeScale(), 1);  // the menu runs
}

}  // namespace
