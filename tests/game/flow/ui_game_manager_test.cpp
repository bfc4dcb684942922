/*
 * Checks that DisableUI makes a tap on the pause button do nothing, with the pause canvas hidden
 * and time still running, and that after EnableUI the same tap opens the canvas and stops time.
 */
#include "game/flow/ui_game_manager.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "level_menus_fixture.h"

namespace {

using UIGameManagerTest = testing_support::LevelMenusTest;

TEST_F(UIGameManagerTest, TheEndOfAnAttemptTakesThePauseButtonAwayUntilTheNextOne) {
    uiGame->DisableUI();
    Tap(*ui.pauseMenu.pauseButton);
    EXPECT_FALSE(ui.pauseMenu.pauseCanvas->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);

    uiGame->EnableUI();
    Tap(*ui.pauseMenu.pauseButton);
    EXPECT_TRUE(ui.pauseMenu.pauseCanvas->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

}  // namespace
