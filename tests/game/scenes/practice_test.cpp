// Practice as a player plays it: checkpoints that bring the run back exactly, and nothing of a
// practice run (or of one where a crash does not end the attempt) in the saves.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include <fmt/format.h>
#include "engine/ui/text.h"
#include "game/save/game_data.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"
#include "game/scenes/headless_play_fixture.h"
#include "game/scenes/menu_fixture.h"
#include "game/scenes/touch_script.h"
#include "game/state/game_manager.h"

namespace {

using game::HeadlessPlayOptions;

class PracticeTest : public testing_support::HeadlessPlayTest {
protected:
    HeadlessPlayOptions Options(int level, bool withScript = true) {
        HeadlessPlayOptions o;
        o.level = level;
        o.practice = true;
        o.until = HeadlessPlayOptions::Until::Win;
        if (withScript) {
            const std::string name = "tests/replays/level_" + std::to_string(level) + ".txt";
            std::ifstream file(std::string(FORMRUN_SOURCE_DIR) + "/" + name);
            std::stringstream text;
            text << file.rdbuf();
            std::string error;
            EXPECT_TRUE(game::TouchScript::Parse(text.str(), name, o.script, error)) << error;
        }
        return o;
    }
    // Every value the game saves, by key.
    static std::map<std::string, int> Saved(bool withPracticeBest) {
        std::map<std::string, int> values;
        for (const auto& key : game::keys::kFixed)
            values[std::string(key.name)] = game::SaveSystem::LoadValueOr(key, -1);
        for (const std::string& level : game::GameData::Get().levels.levelNames)
            for (const auto& key : game::keys::kPerLevel) {
                if (!withPracticeBest && key.suffix == game::keys::kLevelPracticeBest.suffix)
                    continue;
                for (int i = 0; i < (key.indexed ? 3 : 1); ++i) {
                    const auto k = key.indexed ? key.For(level, i) : key.For(level);
                    values[k.name] = game::SaveSystem::LoadValueOr(k, -1);
                }
            }
        return values;
    }
};

}  // namespace

// With "a crash ends the attempt" off, a player who touches nothing completes the level; the run
// saves nothing, not even a practice best.
TEST_F(PracticeTest, ARunWithCrashesOffSavesNothing) {
    const auto before = Saved(true);
    game::GameData::Get().testData.gameOverEnabled = false;
    HeadlessPlayOptions o = Options(0, false);
    o.practice = false;
    const int code = Play(o);
    game::GameData::Get().testData.gameOverEnabled = true;
    ASSERT_EQ(code, 0) << err.str();
    EXPECT_NE(out.str().find("\"result\":\"win\""), std::string::npos);
    EXPECT_EQ(Saved(true), before);
}

namespace {

class PracticeMenuTest : public testing_support::MenuTest {};

// A player presses the first card's Practice button by touch: the level plays in practice, a
// crash there brings the run back instead of ending it, and back in the menu the card shows the
// practice best under the (untouched) best.
TEST_F(PracticeMenuTest, ThePracticeButtonPlaysTheLevelInPracticeAndTheCardShowsItsBest) {
    HeadlessPlayOptions o;
    o.level = -1;  // from the menu
    // The script counts from the top of the 1280 x 720 screen, the canvas from its bottom.
    const engine::Vec2 practice = Centre(FindNth("Practice Button", 0));
    std::string error;
    ASSERT_TRUE(game::TouchScript::Parse(
        fmt::format("1.5 down {0} {1}\n1.6 up {0} {1}\n", practice.x, 720 - practice.y),
        "practice.txt", o.script, error))
        << error;
    o.until = HeadlessPlayOptions::Until::Seconds;
    o.seconds = 12;  // untouched, the cube crashes at the level's first spikes
    ASSERT_EQ(Play(o), 0) << err.str();
    ASSERT_EQ(engine().scenes().activeScene().buildIndex, game::kLevelScene) << out.str();
    EXPECT_TRUE(game::GameManager::Instance()->PracticeRun());
    EXPECT_NE(out.str().find(R"({"event":"crash")"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(R"({"event":"respawn")"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find(R"("dialog","name":"game-over")"), std::string::npos);

    game::GameManager::Instance()->EnterScene(game::kMenuScene);
    Seconds(0.2);
    const std::string& name = game::GameData::Get().levels.levelNames[0];
    const int best = game::SaveSystem::LoadValueOr(game::keys::kLevelPracticeBest.For(name), 0);
    EXPECT_GT(best, 0);
    EXPECT_EQ(game::SaveSystem::LoadValueOr(game::keys::kLevelBestProgress.For(name), 0), 0);
    EXPECT_EQ(Find("Practice Best").GetComponent<engine::Text>()->text(),
              fmt::format("Practice best {}%", best));
}

}  // namespace
