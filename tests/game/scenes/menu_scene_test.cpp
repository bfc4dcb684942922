// The menu scene played as a player plays it: taps, drags and keys on the screen of a headless
// run (1280 x 720), values read from the saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/core/run_output.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/storage.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/level_loader.h"
#include "game/progress/level_stats_recorder.h"
#include "game/save/aes_encryption.h"
#include "game/save/deployment_settings.h"
#include "game/save/game_data.h"
#include "game/save/save_system.h"
#include "game/scenes/menu_fixture.h"
#include "game/state/game_manager.h"
#include "game/ui/how_to_play_manager.h"
#include "game/ui/level_stats_manager.h"
#include "game/ui/on_board_presenter.h"
#include "game/ui/swipe_controller.h"
#include "game/ui/ui_menu_manager.h"

namespace {

using engine::Key;
using game::KeyRole;
using game::UIMenuManager;

// Drives the menu with injected taps, drags and keys, steps the engine a frame at a time, then
// checks what objects found by name show. Values put in the saves by a test reach the cards after
// a ReloadMenu, so the tests that seed saves write first, reload, then look. Animated changes need
// a Seconds() wait before the assertion, while page numbers and tab states can be checked right
// after the input. Repeated pieces are told apart by their depth-first position in the scene, so
// the order of cards, tabs and icons matters. The last test instead hands a touch script to a
// whole headless run.
class MenuSceneTest : public testing_support::MenuTest {
protected:
    // The role travels with the key: per-level values go under Stats, the totals over all levels
    // under LevelStats. A value saved under the other role would not be the entry these tests mean
    // to set.
    static void Save(const std::string& key, int value, KeyRole role) {
        game::SaveSystem::SaveValue(value, {key, role});
    }
    // Index i here is also the i-th card on the strip, which lets a test turn a level index
    // straight into the n of FindNth.
    const std::vector<std::string>& names() const {
        return game::GameData::Get().levels.levelNames;
    }
    game::SwipeController& swipe() { return Get<game::SwipeController>("Swipe Area"); }
    UIMenuManager& menu() { return Get<UIMenuManager>("Menu Managers"); }
    // n counts over the whole scene, hidden objects included, so Text("Percentage", 1) is the
    // second card's even while page 1 is shown. The object must carry a Text component, as the
    // pointer is used unchecked.
    std::string Text(const std::string& name, int n = 0) {
        return FindNth(name, n).GetComponent<engine::Text>()->text();
    }
    // The strip's offset in pages (0 on page 1, 1 on page 2...).
    float StripPage() {
        // The strip moves left as pages advance, hence the minus sign; its own width is one page.
        // With a width of 1000, an x of -2000 gives 2, and halfway through a turn the result is a
        // fraction.
        auto& strip = Get<engine::RectTransform>("Level Pages");
        return -strip.anchoredPosition().x / strip.rectSize().x;
    }
    // Each active area adds 1. Together with a check that the expected area is active, a result of
    // 1 proves that the other four are hidden.
    int ShownAreas() {
        int shown = 0;
        for (const char* a : {"Challenges Area", "Character Area", "Games Area", "Statistics Area",
                              "Settings Area"})
            shown += Find(a).activeSelf();
        return shown;
    }
};

TEST_F(MenuSceneTest, AFreshInstallShowsTheGamesAreaAndACardPerLevelAtNothing) {
    EXPECT_TRUE(Find("Games Area").activeSelf());
    EXPECT_EQ(ShownAreas(), 1);
    // The enum value doubles as the position of the tab's "Selected" object, so the enum and the
    // tab bar have to keep the same order.
    EXPECT_TRUE(FindNth("Selected", UIMenuManager::Games).activeSelf());
    for (std::size_t i = 0; i < names().size(); ++i) {
        const int n = static_cast<int>(i);
        EXPECT_EQ(Text("Level Name", n), names()[i]);
        EXPECT_EQ(Text("Percentage", n), "0%");
        // Three icons per card, numbered on through the strip: the card at index 2 owns icons 6, 7
        // and 8.
        for (int c = 0; c < 3; ++c) EXPECT_FALSE(FindNth("Coin Icon", n * 3 + c).activeSelf());
    }
    // After the last level's card, with no level of the player's own yet, the Create card.
    const int create = static_cast<int>(names().size());
    EXPECT_NE(FindNth("Level Card", create).FindDescendant("Create Button"), nullptr);
    // FindNth throws when it runs out of objects, which proves that the Create card is the last
    // one.
    EXPECT_THROW(FindNth("Level Card", create + 1), std::runtime_error);
    // Pages count from 1 and cards from 0, so the Create card at index `create` is page create +
    // 1.
    EXPECT_EQ(swipe().maxPage(), create + 1);

    Tap("Statistics Tab");
    EXPECT_TRUE(Find("Statistics Area").activeSelf());
    EXPECT_EQ(ShownAreas(), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Text("Value", i), "0");
}

TEST_F(MenuSceneTest, CardsDialogAndTotalsShowWhatTheSavesHold) {
    const std::string second = names()[1];
    // A level's keys are its name plus a suffix. The assertions below tie "pnm" to the percentage,
    // "cs" to the lit coins, and "ta" and "tj" to the first two dialog values.
    Save(second + "pnm", 42, KeyRole::Stats);
    Save(second + "cs", 2, KeyRole::Stats);
    Save(second + "ta", 17, KeyRole::Stats);
    Save(second + "tj", 230, KeyRole::Stats);
    Save(names()[0] + "cs", 9, KeyRole::Stats);  // an edited store: more coins than the card has
    // The totals use the bare suffixes, with no level name in front.
    Save("tj", 1234, KeyRole::LevelStats);
    Save("ta", 56, KeyRole::LevelStats);
    Save("cs", 7, KeyRole::LevelStats);
    Save("cl", 3, KeyRole::LevelStats);
    ReloadMenu();

    EXPECT_EQ(Text("Percentage", 1), "42%");
    // The bar's fill is the saved percentage as a fraction: 42 becomes 0.42.
    EXPECT_FLOAT_EQ(
        Under(FindNth("Best Progress", 1), "Fill").GetComponent<engine::Image>()->fillAmount(),
        0.42f);
    // A count of 2 lights icons 3 and 4 of the second card and leaves 5 dark.
    const bool shown[] = {true, true, false};
    for (int c = 0; c < 3; ++c) EXPECT_EQ(FindNth("Coin Icon", 3 + c).activeSelf(), shown[c]);
    // The first card's count of 9 simply lights all three of its icons.
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(FindNth("Coin Icon", c).activeSelf());

    // The dialog describes the page turned to, so the second card has to be brought up before the
    // dialog is opened.
    Tap("Next Button");
    Tap("Level Stats Button");
    EXPECT_TRUE(Find("Level Stats Canvas").activeSelf());
    EXPECT_EQ(Text("Stats Level Name"), second);
    EXPECT_EQ(Text("Stat Value", 0), "17");
    EXPECT_EQ(Text("Stat Value", 1), "230");
    EXPECT_EQ(Text("Stat Value", 2), "42%");

    Tap("Ok Button");
    // The canvas stays active while the dialog closes; checking it straight after the tap would be
    // too early.
    Seconds(0.3);
    EXPECT_FALSE(Find("Level Stats Canvas").activeSelf());
    Tap("Statistics Tab");
    // The order here is tj, ta, cs, cl, whereas the level dialog above puts ta before tj.
    const char* totals[] = {"1234", "56", "7", "3"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Text("Value", i), totals[i]);
}

TEST_F(MenuSceneTest, ALineUnderTheTitleSaysWhenProgressIsNotKept) {
    // Find also returns hidden objects, so the throw means that the line does not exist at all,
    // not that it is merely hidden.
    EXPECT_THROW(Find("Save Status"), std::runtime_error);  // nothing to say
    // A flipped bit in the second card's best progress: found when the menu reads it.
    std::string stored =
        *game::AESEncryption::AesEncrypt("64", game::DeploymentSettings::Get().Key(KeyRole::Stats));
    // Flips one bit of the fourth character and keeps the length, so the entry is still present
    // but no longer what was encrypted.
    stored[3] = static_cast<char>(stored[3] ^ 4);
    auto& prefs = engine().Use<engine::Storage>().preferences();
    // Written straight to the preferences: going through Save would encrypt the damaged text as a
    // fresh, valid value.
    prefs.SetString(names()[1] + "pnm", stored);
    ReloadMenu();
    // The damaged entry counts as no progress; the 64 it once held must not show.
    EXPECT_EQ(Text("Percentage", 1), "0%");
    ASSERT_TRUE(Find("Save Status").activeSelf());
    EXPECT_TRUE(
        Text("Save Status").starts_with("A damaged save was kept as preferences.json.unreadable-"))
        << Text("Save Status");
    // Later in the run the disk goes: that is said instead, at once.
    engine().Use<engine::Storage>().files().StopSaving("the data folder is gone");
    // No reload here: six frames are enough for the running menu to pick up the new state by
    // itself.
    Seconds(0.1);
    EXPECT_EQ(Text("Save Status"), "Progress is not being saved: the data folder is gone");
}

TEST_F(MenuSceneTest, PagesWrapAroundAndTheIndicatorAndSkyFollow) {
    const int last = swipe().maxPage();
    Tap("Previous Button");  // from page 1 to the last
    // Thirty frames let the slide finish, since StripPage is compared to within a thousandth of a
    // page.
    Seconds(0.5);
    EXPECT_EQ(swipe().CurrentPage(), last);
    // CurrentPage counts from 1 and StripPage from 0, so on the last page the strip stands at last
    // - 1.
    EXPECT_NEAR(StripPage(), last - 1, 1e-3);
    EXPECT_TRUE(FindNth("Current", last - 1).activeSelf());
    EXPECT_FALSE(FindNth("Current", 0).activeSelf());
    // Held by value, so it keeps the last page's colour for the comparison after the sky has
    // changed.
    const engine::Color sky = Get<engine::SpriteRenderer>("Sky").color();
    Tap("Next Button");  // from the last back to 1
    Seconds(0.5);
    EXPECT_EQ(swipe().CurrentPage(), 1);
    EXPECT_NEAR(StripPage(), 0, 1e-3);
    EXPECT_TRUE(FindNth("Current", 0).activeSelf());
    EXPECT_NE(Get<engine::SpriteRenderer>("Sky").color(), sky);
}

TEST_F(MenuSceneTest, AFlickTurnsAPageAndAShortDragSpringsBack) {
    const float threshold = swipe().dragThreshold();
    // A fifteenth of the screen's width, about 85.3 pixels.
    EXPECT_FLOAT_EQ(threshold, 1280.0f / 15);
    // Taken while page 1 is at rest and reused below as a fixed point on the screen, whichever
    // card lies under it by then.
    const engine::Vec2 on = Centre(Find("Level Card"));

    // Exactly the threshold, slowly: the strip follows the finger, then springs back.
    input().Inject({engine::PointerEvent::Kind::Down, on});
    engine().Frame(kFrame);
    for (int i = 1; i <= 10; ++i) {
        // Ten equal steps of about 8.5 pixels, the last one landing on the threshold itself.
        input().Inject(
            {engine::PointerEvent::Kind::Move, on - engine::Vec2(threshold * i / 10, 0)});
        engine().Frame(kFrame);
    }
    EXPECT_GT(StripPage(), 0.05f);  // following the finger
    // Released at the threshold exactly, which is not enough: a page turn needs a longer drag.
    input().Inject({engine::PointerEvent::Kind::Up, on - engine::Vec2(threshold, 0)});
    engine().Frame(kFrame);
    Seconds(0.5);
    EXPECT_EQ(swipe().CurrentPage(), 1);
    EXPECT_NEAR(StripPage(), 0, 1e-3);

    // About 105 pixels, 20 past the threshold, so this one turns the page.
    Drag(on, on - engine::Vec2(threshold + 20, 0), 3);  // a quick flick to the left
    Seconds(0.5);
    EXPECT_EQ(swipe().CurrentPage(), 2);
    EXPECT_NEAR(StripPage(), 1, 1e-3);
    Drag(on, on + engine::Vec2(300, 0), 5);  // to the right: back
    // Checked without a wait: the page number changes on release, before the strip has finished
    // sliding.
    EXPECT_EQ(swipe().CurrentPage(), 1);
    EXPECT_EQ(engine().scenes().activeScene().buildIndex, game::kMenuScene);  // no play
}

TEST_F(MenuSceneTest, TheTabsShowTheirOwnAreaWithTheIconRaised) {
    // Both arrays follow the order of UIMenuManager's tab values, as shownTab() is compared with
    // the plain index t.
    const char* tabs[] = {"Challenges Tab", "Character Tab", "Games Tab", "Statistics Tab",
                          "Settings Tab"};
    const char* areas[] = {"Challenges Area", "Character Area", "Games Area", "Statistics Area",
                           "Settings Area"};
    // The challenges tab's icon stands at rest while the games area is shown.
    const float rest =
        FindNth("Icon", 0).GetComponent<engine::RectTransform>()->anchoredPosition().y;
    for (int t = 0; t < 5; ++t) {
        Tap(tabs[t]);
        EXPECT_TRUE(Find(areas[t]).activeSelf()) << areas[t];
        EXPECT_EQ(ShownAreas(), 1);
        EXPECT_EQ(menu().shownTab(), t);
        // All five tabs are looked at after every tap, so a tab that stays marked or raised after
        // being left is caught too.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(FindNth("Selected", i).activeSelf(), i == t);
            const float y =
                FindNth("Icon", i).GetComponent<engine::RectTransform>()->anchoredPosition().y;
            // The two frames of the tap are the only wait, so the icon has to reach its height at
            // once; a gradual rise would fail here.
            EXPECT_FLOAT_EQ(y, rest + (i == t ? UIMenuManager::kSelectedRise : 0));
        }
    }
}

class Pending : public game::PendingChanges {
public:
    bool pending = true;
    int opened = 0;
    bool HasPendingChanges() const override { return pending; }
    void OpenPendingChangesDialog() override { ++opened; }
};

TEST_F(MenuSceneTest, PendingCharacterChangesHoldTheTabUntilTheirDialogCloses) {
    Pending pending;
    Tap("Character Tab");
    menu().setPendingChanges(&pending);
    Tap("Statistics Tab");
    EXPECT_EQ(pending.opened, 1);
    EXPECT_TRUE(Find("Character Area").activeSelf());
    // The refused tab is remembered although the character area stays, so the dialog can carry on
    // to it afterwards.
    EXPECT_EQ(menu().MenuClickedIndex(), UIMenuManager::Statistics);
    pending.pending = false;  // the dialog applied or dropped them and closes
    // Repeats the held click; with nothing pending any more it goes through.
    menu().OnBottomButtonClicked(menu().MenuClickedIndex());
    EXPECT_TRUE(Find("Statistics Area").activeSelf());
    // The menu outlives this test's body and `pending` does not, so the pointer is taken back
    // before it would dangle.
    menu().setPendingChanges(nullptr);
}

TEST_F(MenuSceneTest, AKeyboardPlayerTurnsPagesClosesDialogsAndPlays) {
    Key(Key::Right);
    Key(Key::Right);
    EXPECT_EQ(swipe().CurrentPage(), 3);
    Key(Key::Left);
    EXPECT_EQ(swipe().CurrentPage(), 2);

    Tap("Level Stats Button");
    EXPECT_TRUE(Get<game::LevelStatsManager>("Menu Managers").isOpen());
    Key(Key::Right);  // the dialog takes the keys
    EXPECT_EQ(swipe().CurrentPage(), 2);
    Key(Key::Escape);
    Seconds(0.3);
    EXPECT_FALSE(Find("Level Stats Canvas").activeSelf());

    Tap("Settings Tab");
    Key(Key::Escape);  // back to the games area
    EXPECT_TRUE(Find("Games Area").activeSelf());

    Key(Key::Enter);
    // Entering a level replaces the scene, which needs frames beyond the one the key press runs.
    engine().RunFrames(2);
    EXPECT_EQ(engine().scenes().activeScene().buildIndex, game::kLevelScene);
    // Page 2 is level index 1: pages count from 1, levels from 0.
    EXPECT_EQ(game::GameManager::Instance()->LevelSelected(), 1);
}

TEST_F(MenuSceneTest, ATapBetweenTwoButtonsDoesNothing) {
    // Between the previous button and the card, and on the card between the coins and the play
    // button.
    const engine::Vec2 previous = Centre(Find("Previous Button"));
    const engine::Vec2 card = Centre(Find("Level Card"));
    // Halfway between the previous button's centre and a point 300 pixels left of the card's
    // centre. With those at 100 and 640, x would be 220.
    TapAt({(previous.x + card.x - 300) / 2, previous.y});
    const engine::Vec2 play = Centre(Find("Play Button"));
    TapAt({play.x, play.y + 55});
    // Gives a wrongly started page turn, dialog or scene change time to show itself.
    Seconds(0.5);
    EXPECT_EQ(swipe().CurrentPage(), 1);
    EXPECT_EQ(engine().scenes().activeScene().buildIndex, game::kMenuScene);
    EXPECT_FALSE(Find("Level Stats Canvas").activeSelf());
    EXPECT_TRUE(Find("Games Area").activeSelf());
}

TEST_F(MenuSceneTest, AButtonTakesTheReleaseInsideItAndADragStartedOnItTurnsThePage) {
    const engine::Vec2 play = Centre(Find("Play Button"));
    input().Inject({engine::PointerEvent::Kind::Down, play});
    engine().Frame(kFrame);
    // The release lands 200 pixels from the button's centre, so the press is dropped instead of
    // starting the level.
    input().Inject({engine::PointerEvent::Kind::Up, play + engine::Vec2(0, 200)});  // outside
    engine().RunFrames(2);
    EXPECT_EQ(engine().scenes().activeScene().buildIndex, game::kMenuScene);

    // 200 pixels is well past the swipe threshold of about 85, so the gesture counts as a swipe
    // and not as a press of the button.
    Drag(play, play - engine::Vec2(200, 0), 4);
    engine().RunFrames(2);
    EXPECT_EQ(engine().scenes().activeScene().buildIndex, game::kMenuScene);
    EXPECT_EQ(swipe().CurrentPage(), 2);
}

TEST_F(MenuSceneTest, HowToPlayPagesEndOnTheExitButtonAndReopenAtTheFirst) {
    Tap("Settings Tab");
    Tap("How To Play Button");
    auto& pager = Get<game::HowToPlayManager>("Menu Managers");
    EXPECT_TRUE(Find("How To Play Canvas").activeSelf());
    EXPECT_EQ(pager.tutorialIndex(), 0);
    Seconds(0.2);
    // Four pages, indices 0 to 3, take three turns. The buttons are checked before each tap, and
    // on index 3 the exit button replaces the next button.
    for (int page = 1; page < 4; ++page) {
        EXPECT_TRUE(Find("Tutorial Next Button").activeSelf());
        EXPECT_FALSE(Find("Tutorial Exit Button").activeSelf());
        Tap("Tutorial Next Button");
        EXPECT_EQ(pager.tutorialIndex(), page);
    }
    EXPECT_FALSE(Find("Tutorial Next Button").activeSelf());
    EXPECT_TRUE(Find("Tutorial Exit Button").activeSelf());
    Tap("Tutorial Exit Button");
    Seconds(0.2);
    EXPECT_FALSE(Find("How To Play Canvas").activeSelf());
    Tap("How To Play Button");
    // Closing at index 3 must not be remembered: reopening starts over at 0, with the next button
    // back.
    EXPECT_EQ(pager.tutorialIndex(), 0);
    EXPECT_TRUE(Find("Tutorial Next Button").activeSelf());
}

// The welcome pages from the settings area: continue turns each page, the last page's privacy
// button opens the policy, and its continue button closes the screen; opening it again starts
// at the first page.
TEST_F(MenuSceneTest, WelcomePagesTurnOnContinueAndTheLastOneClosesThem) {
    auto& welcome = Get<game::OnBoardPresenter>("Menu Managers");
    Tap("Settings Tab");
    // The second round proves that closing on the last page leaves nothing behind that would open
    // the screen there again.
    for (int round = 0; round < 2; ++round) {
        Tap("Welcome Button");
        Seconds(0.2);
        ASSERT_TRUE(Find("Welcome Canvas").activeSelf());
        EXPECT_EQ(welcome.shownPage(), 0);
        for (int page = 0; page < 2; ++page) {
            // Each page has its own continue button under the same name. Tap would always find the
            // first one, so the button is picked by page.
            TapAt(Centre(FindNth("Continue Button", page)));
            EXPECT_EQ(welcome.shownPage(), page + 1);
            EXPECT_TRUE(welcome.isOpen());
        }
        std::ostringstream lines;
        // The link shows up as an event line in the run's output, so that output is caught for
        // this one tap.
        engine::RunOutput::Redirect(&lines);
        Tap("Privacy Button");
        // Undone before `lines` goes out of scope, as the redirect holds a pointer to it.
        engine::RunOutput::Redirect(nullptr);
        EXPECT_NE(lines.str().find(R"("event":"open_url")"), std::string::npos) << lines.str();
        TapAt(Centre(FindNth("Continue Button", 2)));
        Seconds(0.3);
        EXPECT_FALSE(welcome.isOpen());
        EXPECT_FALSE(Find("Welcome Canvas").activeSelf());
    }
}

}  // namespace

namespace {

// The whole road of a player: a script swipes from the first card to the second and presses its
// play button; the run reports the scenes and plays the second level.
TEST_F(MenuSceneTest, ATouchScriptSwipesToTheSecondCardAndPlaysItsLevel) {
    game::HeadlessPlayOptions o;
    o.level = -1;  // from the menu
    std::string error;
    // Each line is a time in seconds, an action and a screen point. The finger travels 450 pixels
    // left, far past the threshold, and the tap waits until 1.5 s, when the strip is at rest.
    ASSERT_TRUE(game::TouchScript::Parse(R"(
        0.5 down 900 300
        0.55 move 750 300
        0.6 move 600 305
        0.65 up 450 305
        # the strip has turned: the second card's play button
        1.5 down 640 463
        1.6 up 640 463
    )",
                                         "swipe.txt", o.script, error))
        << error;
    // Three seconds outlast the script's final event at 1.6 s, leaving time for the level scene to
    // load and run.
    o.until = game::HeadlessPlayOptions::Until::Seconds;
    o.seconds = 3;
    const int code = Play(o);
    EXPECT_EQ(game::GameManager::Instance()->LevelSelected(), 1);
    EXPECT_EQ(engine().scenes().activeScene().buildIndex, game::kLevelScene);
    const std::string lines = out.str();
    const auto menu = lines.find(R"({"event":"scene","name":"menu"})");
    const auto level = lines.find(R"({"event":"scene","name":"level"})");
    // Both must be found before they are compared: npos is the largest value, so a missing level
    // event would pass the order check.
    ASSERT_NE(menu, std::string::npos) << lines;
    ASSERT_NE(level, std::string::npos) << lines;
    EXPECT_LT(menu, level);
    auto* stats = game::LevelStatsRecorder::Instance();
    ASSERT_NE(stats, nullptr);
    // The recorder names the level actually entered, which confirms that the swipe moved on from
    // the first card.
    EXPECT_EQ(stats->LevelName(), names()[1]);
    // The second level's file comes with its own change; once it is there, the run plays it.
    if (std::filesystem::exists(game::LevelLoader::LevelFile(1))) {
        EXPECT_EQ(code, 0) << err.str();
    }
}

}  // namespace
