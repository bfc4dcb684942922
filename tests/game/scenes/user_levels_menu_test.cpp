// The player's own levels in the menu, as a player meets them: their cards after the shipped
// ones, played from there; the Create card; the small menu that exports, imports and deletes.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/level/user_levels.h"
#include "game/save/game_data.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"
#include "game/scenes/menu_fixture.h"
#include "game/state/game_manager.h"
#include "game/ui/menu_keyboard_controller.h"
#include "game/ui/swipe_controller.h"
#include "game/ui/user_level_menu.h"

namespace {

using game::KeyRole;
using game::UserLevels;

// Flat ground and the end 30 units ahead: the cube wins it untouched, unless `section` holds
// an obstacle.
std::string Level(const std::string& name, const std::string& section = "") {
    return R"({"version": 1, "name": ")" + name + R"(", "objects": [
        {"prefab": "terrain", "position": [0, -7], "size": [200, 4]},
        {"prefab": "end_checkpoint", "position": [30, 0]}],
        "sections": [{"objects": [)" +
           section + "]}]}";
}

class UserLevelsMenuTest : public testing_support::MenuTest {
protected:
    const std::vector<std::string>& names() const {
        return game::GameData::Get().levels.levelNames;
    }
    int shipped() const { return static_cast<int>(names().size()); }
    UserLevels store() const { return UserLevels(dataDir()); }
    // A level of the player's own in the data folder, as the editor leaves it; the menu is built
    // again to show it.
    std::string AddLevel(const std::string& name, const std::string& section = "") {
        const std::string id = store().NewId();
        std::string error;
        EXPECT_TRUE(store().Save(id, Level(name, section), error)) << error;
        ReloadMenu();
        return id;
    }
    std::string Text(const std::string& name, int n = 0) {
        return FindNth(name, n).GetComponent<engine::Text>()->text();
    }
    game::SwipeController& swipe() { return Get<game::SwipeController>("Swipe Area"); }
    game::UserLevelMenu& levelMenu() { return Get<game::UserLevelMenu>("Menu Managers"); }
    int scene() { return engine().scenes().activeScene().buildIndex; }
    // A tap by touch script at the centre of `o`, `at` seconds into the run.
    static std::string TapLine(double at, engine::GameObject& o, engine::Vec2 offset = {}) {
        const engine::Vec2 c = Centre(o) + offset;
        return fmt::format("{0} down {1} {2}\n{3} up {1} {2}\n", at, c.x, 720 - c.y, at + 0.1);
    }
    int RunScript(const std::string& script, double seconds) {
        game::HeadlessPlayOptions o;
        o.level = -1;  // from the menu
        std::string error;
        EXPECT_TRUE(game::TouchScript::Parse(script, "script.txt", o.script, error)) << error;
        o.until = game::HeadlessPlayOptions::Until::Seconds;
        o.seconds = seconds;
        return Play(o);
    }
    static int Saved(const std::string& key) {
        return game::SaveSystem::LoadValueOr(game::SaveKey{key, KeyRole::Stats}, -1);
    }
};

// A level the player made, named as the first shipped level is: its card follows the shipped
// cards, plays by touch, and keeps progress of its own; the shipped level's stays as it was.
TEST_F(UserLevelsMenuTest, AnOwnLevelNamedAsAShippedOneHasItsOwnCardAndItsOwnProgress) {
    const std::string& daybreak = names()[0];
    game::SaveSystem::SaveValue(64, game::keys::kLevelBestProgress.For(daybreak));
    const std::string id = AddLevel(daybreak);
    const std::string own = UserLevels::ProgressKeyPrefix(id);

    EXPECT_EQ(Text("Level Name", shipped()), daybreak);
    EXPECT_EQ(Text("Level Number", shipped()), "My level 1");
    EXPECT_EQ(Text("Percentage", 0), "64%");
    EXPECT_EQ(Text("Percentage", shipped()), "0%");
    EXPECT_EQ(swipe().maxPage(), shipped() + 2);  // and the Create card

    // Back from the first page twice: the Create card, then the player's level.
    const std::string script = TapLine(0.5, Find("Previous Button")) +
                               TapLine(1.0, Find("Previous Button")) +
                               // where every card's play button stands once its page is shown
                               TapLine(1.8, FindNth("Play Button", 0));
    ASSERT_EQ(RunScript(script, 8), 0) << err.str();
    ASSERT_EQ(scene(), game::kLevelScene) << out.str();
    EXPECT_NE(out.str().find(R"("result":"win")"), std::string::npos) << out.str();
    EXPECT_EQ(game::GameManager::Instance()->GetLevelChoice().userId, id);

    EXPECT_EQ(Saved(own + "pnm"), 100);
    EXPECT_EQ(Saved(own + "lf"), 1);
    EXPECT_EQ(Saved(own + "ta"), 1);
    EXPECT_EQ(Saved(daybreak + "pnm"), 64);
    EXPECT_EQ(Saved(daybreak + "lf"), -1);
    EXPECT_EQ(Saved(daybreak + "ta"), -1);
    // A level of the player's own buys no completed level.
    EXPECT_EQ(game::SaveSystem::LoadValueOr(game::keys::kCompletedLevels, 0), 0);

    // The menu comes back on the level's card, which shows what it kept.
    game::GameManager::Instance()->EnterScene(game::kMenuScene);
    Seconds(0.2);
    EXPECT_EQ(swipe().CurrentPage(), shipped() + 1);
    EXPECT_EQ(Text("Percentage", shipped()), "100%");
    EXPECT_EQ(Text("Percentage", 0), "64%");
}

// Its Practice button plays it in practice, as a shipped card's does; the practice best is its
// own too.
TEST_F(UserLevelsMenuTest, AnOwnLevelIsPractisedFromItsCard) {
    const std::string id = AddLevel(names()[0], R"({"prefab": "spike", "position": [20, -4.5]})");
    const std::string script = TapLine(0.5, Find("Previous Button")) +
                               TapLine(1.0, Find("Previous Button")) +
                               TapLine(1.8, FindNth("Practice Button", 0));
    ASSERT_EQ(RunScript(script, 8), 0) << err.str();
    ASSERT_EQ(scene(), game::kLevelScene) << out.str();
    EXPECT_TRUE(game::GameManager::Instance()->PracticeRun());
    EXPECT_NE(out.str().find(R"({"event":"respawn")"), std::string::npos) << out.str();
    game::GameManager::Instance()->EnterScene(game::kMenuScene);
    Seconds(0.2);
    EXPECT_GT(Saved(UserLevels::ProgressKeyPrefix(id) + "ppm"), 0);
    EXPECT_EQ(Saved(names()[0] + "ppm"), -1);
    EXPECT_EQ(Saved(UserLevels::ProgressKeyPrefix(id) + "pnm"), -1);
}

TEST_F(UserLevelsMenuTest, TheCreateCardAndTheKeyEOpenTheEditor) {
    // The Create button where it stands once its card is shown, as the first card is now.
    const engine::Vec2 shown =
        Centre(FindNth("Level Card", 0)) - Centre(FindNth("Level Card", shipped()));
    ASSERT_EQ(
        RunScript(
            TapLine(0.5, Find("Previous Button")) + TapLine(1.2, Find("Create Button"), shown), 2),
        0)
        << err.str();
    EXPECT_EQ(scene(), game::kEditorScene) << out.str();

    game::GameManager::Instance()->EnterScene(game::kMenuScene);
    Seconds(0.2);
    ASSERT_EQ(scene(), game::kMenuScene);
    Key(engine::Key::E);
    Seconds(0.1);
    EXPECT_EQ(scene(), game::kEditorScene);
}

// Import by the Create card's button and a named file: a hostile file is refused with the
// loader's message in the menu and nothing is written; a good one becomes a card.
TEST_F(UserLevelsMenuTest, ImportShowsWhyAFileIsRefusedAndAddsAGoodOne) {
    const std::filesystem::path bad = dataDir() / "bad.json";
    std::ofstream(bad) << std::string(30, '[') + std::string(30, ']');
    Tap("Import Button");
    Seconds(0.3);
    ASSERT_TRUE(levelMenu().isOpen());
    EXPECT_FALSE(Find("Export File Button").activeSelf());  // nothing to export yet
    Get<engine::InputField>("Path Input Field").setText(bad.string());
    Tap("Import File Button");
    EXPECT_EQ(Text("Level Menu Message"),
              bad.string() + ": not valid JSON (nested more than 16 deep)");
    EXPECT_TRUE(store().List().empty());

    // A file dropped on the window is imported as well.
    const std::filesystem::path good = dataDir() / "good.json";
    std::ofstream(good) << Level("Dropped");
    input().InjectDrop(good.string());
    Seconds(0.1);
    EXPECT_EQ(Text("Level Menu Message"), "Imported " + good.string() + " as a level of your own");
    ASSERT_EQ(store().List().size(), 1u);
    Tap("Close Menu Button");
    Seconds(0.3);
    EXPECT_EQ(Text("Level Name", shipped()), "Dropped");
    EXPECT_EQ(swipe().CurrentPage(), shipped() + 1);
}

// A card's small menu exports the level to the data folder's exports by default, and deletes it.
TEST_F(UserLevelsMenuTest, ACardsMenuExportsAndDeletesItsLevel) {
    AddLevel("Round/Trip");
    Tap("Previous Button");
    Tap("Previous Button");
    Seconds(0.5);
    Tap("Level Menu Button");
    Seconds(0.3);
    ASSERT_TRUE(levelMenu().isOpen());
    const std::filesystem::path to = dataDir() / "exports" / "Round_Trip.json";
    EXPECT_EQ(Get<engine::InputField>("Path Input Field").text(), to.string());
    Tap("Export File Button");
    EXPECT_EQ(Text("Level Menu Message"), "Exported to " + to.string());
    std::ifstream in(to);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), Level("Round/Trip"));

    Tap("Delete Level Button");
    EXPECT_EQ(Text("Level Menu Message"), "Press Delete again to delete Round/Trip for good");
    EXPECT_EQ(store().List().size(), 1u);
    Tap("Delete Level Button");
    Seconds(0.3);
    EXPECT_TRUE(store().List().empty());
    EXPECT_EQ(swipe().maxPage(), shipped() + 1);
    EXPECT_THROW(Find("Level Menu Button"), std::runtime_error);
}

// By keys: Tab reaches the card's More button, Enter opens its menu, Tab then walks the menu's
// own controls only, and Escape closes it.
TEST_F(UserLevelsMenuTest, ACardsMenuIsReachedAndLeftByKeys) {
    AddLevel("Keyed");
    auto& keys = Get<game::MenuKeyboardController>("Menu Managers");
    auto focused = [&keys] {
        engine::Selectable* s = keys.focused();
        return s ? s->gameObject().name() : std::string();
    };
    Key(engine::Key::Left);  // from the first page back to the Create card
    Key(engine::Key::Left);  // and to the player's level
    Seconds(0.5);
    for (int i = 0; i < 100 && focused() != "Level Menu Button"; ++i) Key(engine::Key::Tab);
    ASSERT_EQ(focused(), "Level Menu Button");
    Key(engine::Key::Enter);
    Seconds(0.3);
    ASSERT_TRUE(levelMenu().isOpen());
    std::set<std::string> met;
    for (int i = 0; i < 12; ++i) {
        Key(engine::Key::Tab);
        met.insert(focused());
    }
    EXPECT_EQ(met, (std::set<std::string>{"Path Input Field", "Edit Level Button",
                                          "Export File Button", "Import File Button",
                                          "Delete Level Button", "Close Menu Button"}));
    Key(engine::Key::Escape);
    Seconds(0.3);
    EXPECT_FALSE(levelMenu().isOpen());
    EXPECT_EQ(store().List().size(), 1u);
}

// Every control of the small menu is at least a finger wide and tall.
TEST_F(UserLevelsMenuTest, TheCardsMenuControlsAreTouchSized) {
    AddLevel("Sized");
    for (const char* name :
         {"Level Menu Button", "Import Button", "Create Button", "Path Input Field",
          "Export File Button", "Import File Button", "Delete Level Button", "Close Menu Button"}) {
        SCOPED_TRACE(name);
        const engine::Vec2 size = Get<engine::RectTransform>(name).rectSize();
        EXPECT_GE(size.x, 120);
        EXPECT_GE(size.y, 120);
    }
}

}  // namespace
