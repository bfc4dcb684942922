// The level for a player on a keyboard, keys pressed on a headless run: Escape pauses, Tab walks
// the pause menu's and the end menu's controls and the practice buttons, marked by the white
// frame, and Enter presses the focused one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "game/flow/level_keyboard_controller.h"
#include "game/flow/pause_manager.h"
#include "game/flow/practice_manager.h"
#include "game/scenes/menu_fixture.h"
#include "game/scenes/scenes.h"
#include "game/state/game_manager.h"

namespace {

using engine::Key;
using game::GameState;

class LevelKeyboardTest : public testing_support::MenuTest {
protected:
    // Into level 0 (in practice or not) with automatic retry off, past the intro run.
    void Enter(bool practice) {
        ASSERT_TRUE(game::EnterLevel(0, err, practice));
        engine().RunFrames(3);
        engine().world().FindObjectOfType<game::PauseManager>()->OverrideAutoRetry(false);
        Seconds(2.5);
    }
    game::LevelKeyboardController& keys() {
        return *engine().world().FindObjectOfType<game::LevelKeyboardController>();
    }
    std::string Focused() {
        engine::Selectable* s = keys().focused();
        return s ? s->gameObject().name() : "";
    }
    // The controls met on one round of Tab from none, in order.
    std::vector<std::string> TabRound() {
        std::vector<std::string> met;
        for (int i = 0; i < 40; ++i) {
            Key(Key::Tab);
            if (!met.empty() && Focused() == met.front()) break;
            met.push_back(Focused());
        }
        return met;
    }
    void FocusOn(const std::string& name) {
        for (int i = 0; i < 40 && Focused() != name; ++i) Key(Key::Tab);
        ASSERT_EQ(Focused(), name);
    }
    GameState State() { return game::GameManager::Instance()->GetGameState(); }
    bool MarkShown() { return Find("Focus Mark").activeInHierarchy(); }
};

// Paused by Escape, the pause menu's controls are met by Tab (and nothing of the level under it);
// Enter on its main button resumes, and on its menu button goes back to the menu.
TEST_F(LevelKeyboardTest, EscapePausesAndTabAndEnterWorkThePauseMenu) {
    Enter(false);
    Key(Key::Escape);
    ASSERT_EQ(State(), GameState::Paused);
    Seconds(0.3);
    const std::vector<std::string> met = TabRound();
    EXPECT_EQ(std::count(met.begin(), met.end(), "Slider"), 2) << "the two volumes";
    for (const char* control :
         {"Go Button", "Menu Button", "Auto Retry", "Progress Bar", "Practice"})
        EXPECT_NE(std::find(met.begin(), met.end(), control), met.end())
            << control << " not in " << testing::PrintToString(met);
    EXPECT_EQ(std::find(met.begin(), met.end(), "Pause Button"), met.end())
        << "the level's own button is under the pause menu";
    EXPECT_TRUE(MarkShown());

    FocusOn("Go Button");
    Key(Key::Enter);
    Seconds(0.3);
    EXPECT_EQ(State(), GameState::Running);

    Key(Key::Escape);
    Seconds(0.3);
    FocusOn("Menu Button");
    Key(Key::Space);
    engine().RunFrames(2);
    EXPECT_EQ(engine().scenes().activeScene().buildIndex, game::kMenuScene);
}

// While the level runs, Tab reaches the pause button and Enter presses it; Space stays the
// finger's and presses nothing focused.
TEST_F(LevelKeyboardTest, WhileRunningTabReachesThePauseButtonAndEnterPressesIt) {
    Enter(false);
    Key(Key::Tab);
    ASSERT_EQ(Focused(), "Pause Button");
    EXPECT_TRUE(MarkShown());
    Key(Key::Space);
    EXPECT_EQ(State(), GameState::Running);
    Key(Key::Enter);
    EXPECT_EQ(State(), GameState::Paused);
    EXPECT_EQ(Focused(), "") << "the pause menu covers the button";
    EXPECT_FALSE(MarkShown());
}

// The game-over menu after a crash: Tab walks its two buttons, Enter on the menu button goes back
// to the menu (and with nothing focused plays again, as before).
TEST_F(LevelKeyboardTest, TabAndEnterWorkTheGameOverMenu) {
    Enter(false);
    for (int i = 0; i < 60 * 30 && State() == GameState::Running; ++i) engine().Frame(kFrame);
    Seconds(1.5);  // the crash shake, then the menu
    const std::vector<std::string> met = TabRound();
    EXPECT_NE(std::find(met.begin(), met.end(), "Go Button"), met.end());
    EXPECT_NE(std::find(met.begin(), met.end(), "Menu Button"), met.end());
    EXPECT_EQ(std::find(met.begin(), met.end(), "Pause Button"), met.end());
    FocusOn("Menu Button");
    Key(Key::Enter);
    engine().RunFrames(2);
    EXPECT_EQ(engine().scenes().activeScene().buildIndex, game::kMenuScene);
}

// In practice, Tab reaches the two checkpoint buttons beside the pause button, and Enter on the
// first places a checkpoint.
TEST_F(LevelKeyboardTest, InPracticeTabReachesTheCheckpointButtons) {
    Enter(true);
    const std::vector<std::string> met = TabRound();
    for (const char* control : {"Pause Button", "Place Checkpoint", "Remove Checkpoint"})
        EXPECT_NE(std::find(met.begin(), met.end(), control), met.end())
            << control << " not in " << testing::PrintToString(met);
    const auto& practice = *engine().world().FindObjectOfType<game::PracticeManager>();
    const std::size_t before = practice.Checkpoints().size();
    FocusOn("Place Checkpoint");
    Key(Key::Enter);
    Seconds(1);
    EXPECT_EQ(practice.Checkpoints().size(), before + 1);
}

}  // namespace
