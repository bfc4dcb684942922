// Every dialog and menu says when it opens and closes (headless runs print it), and Escape works
// them as a keyboard player expects: it closes the dialog on top, pauses and resumes a level and
// leaves an end menu for the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/subscription.h"
#include "game/flow/pause_manager.h"
#include "game/scenes/menu_fixture.h"
#include "game/services/in_app_review_model.h"
#include "game/services/in_app_review_presenter.h"
#include "game/state/game_manager.h"
#include "game/ui/dialog_visibility.h"

namespace {

using engine::Key;

class DialogEventsTest : public testing_support::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        subscription_ = std::make_unique<engine::Subscription>(
            game::DialogVisibility::OnDialogVisibilityChanged,
            [this](std::string_view name, bool open) {
                seen.push_back(std::string(name) + (open ? " open" : " closed"));
            });
    }
    void TearDown() override {
        subscription_.reset();
        MenuTest::TearDown();
    }
    std::vector<std::string> seen;

private:
    std::unique_ptr<engine::Subscription> subscription_;
};

TEST_F(DialogEventsTest, MenuDialogsAndTheSettingsAreaReportOpeningAndClosing) {
    Tap("Level Stats Button");
    Key(Key::Escape);
    Seconds(0.3);
    Tap("Settings Tab");
    Tap("How To Play Button");
    Key(Key::Escape);
    Seconds(0.3);
    Key(Key::Escape);  // no dialog left: back to the games area
    const std::vector<std::string> expected = {"level statistics open", "level statistics closed",
                                               "settings open",         "how-to-play open",
                                               "how-to-play closed",    "settings closed"};
    EXPECT_EQ(seen, expected);
}

TEST_F(DialogEventsTest, EscapePausesAndResumesALevelAndLeavesItsEndMenu) {
    ASSERT_TRUE(game::EnterLevel(0, err));
    engine().RunFrames(3);
    engine().world().FindObjectOfType<game::PauseManager>()->OverrideAutoRetry(false);
    Seconds(2.5);  // the intro run is over
    Key(Key::Escape);
    EXPECT_EQ(game::GameManager::Instance()->GetGameState(), game::GameState::Paused);
    Seconds(0.2);
    Key(Key::Escape);
    Seconds(0.2);
    EXPECT_EQ(game::GameManager::Instance()->GetGameState(), game::GameState::Running);
    EXPECT_EQ(seen, (std::vector<std::string>{"pause open", "pause closed"}));

    // Untouched, the cube crashes; with automatic retry off the game-over menu stays.
    for (int i = 0; i < 60 * 30 && seen.size() < 3; ++i) engine().Frame(kFrame);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.back(), "game-over open");
    Key(Key::Escape);  // on an end menu Escape goes back to the menu
    engine().RunFrames(2);
    EXPECT_EQ(engine().scenes().activeScene().buildIndex, game::kMenuScene);
}

// A keyboard-only player: Enter on the game-over menu plays again; a rating dialog over a menu
// takes the keys until Escape closes it, in a level and in the menu.
TEST_F(DialogEventsTest, EnterPlaysAgainAndARatingDialogOnTopTakesTheKeys) {
    game::InAppReviewPresenter& rating = *game::InAppReviewModel::Instance()->presenter();
    ASSERT_TRUE(game::EnterLevel(0, err));
    engine().RunFrames(3);
    engine().world().FindObjectOfType<game::PauseManager>()->OverrideAutoRetry(false);
    auto crashUntouched = [&] {
        seen.clear();
        for (int i = 0; i < 60 * 30 && seen.empty(); ++i) engine().Frame(kFrame);
        ASSERT_EQ(seen, (std::vector<std::string>{"game-over open"}));
    };
    crashUntouched();
    Key(Key::Enter);
    Seconds(0.3);
    EXPECT_EQ(seen.back(), "game-over closed");
    EXPECT_EQ(game::GameManager::Instance()->GetGameState(), game::GameState::Running);

    crashUntouched();
    rating.OpenInAppReview();
    for (engine::Key key : {Key::Enter, Key::Escape}) Key(key);
    Seconds(0.3);
    EXPECT_FALSE(rating.isAnyDialogOpen());
    EXPECT_EQ(engine().scenes().activeScene().buildIndex, game::kLevelScene);
    EXPECT_EQ(seen, (std::vector<std::string>{"game-over open", "rate-us open", "rate-us closed"}))
        << "the keys went under the rating dialog";
    Key(Key::Escape);
    engine().RunFrames(2);
    ASSERT_EQ(engine().scenes().activeScene().buildIndex, game::kMenuScene);

    rating.OpenInAppReview();
    Seconds(0.2);
    Key(Key::Enter);
    engine().RunFrames(2);
    EXPECT_EQ(engine().scenes().activeScene().buildIndex, game::kMenuScene);
    Key(Key::Escape);
    Seconds(0.3);
    EXPECT_FALSE(rating.isAnyDialogOpen());
    Key(Key::Enter);
    engine().RunFrames(2);
    EXPECT_EQ(engine().scenes().activeScene().buildIndex, game::kLevelScene);
}

}  // namespace
