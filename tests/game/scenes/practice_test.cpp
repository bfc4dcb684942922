// Practice as a player plays it: checkpoints that bring the run back exactly, and nothing of a
// practice run (or of one where a crash does not end the attempt) in the saves.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "game/save/game_data.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"
#include "game/scenes/headless_play_fixture.h"
#include "game/scenes/touch_script.h"
#include "nlohmann/json.hpp"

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

// The trace lines of a run by frame; every line of a frame must be the same.
std::map<long, std::vector<nlohmann::json>> TraceByFrame(const std::string& out) {
    std::map<long, std::vector<nlohmann::json>> frames;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("frame")) frames[j["frame"].get<long>()].push_back(j);
    }
    return frames;
}

}  // namespace

// Each level's recorded script in practice, plain and rehearsed: the rehearsed run goes back to
// every automatic checkpoint once and plays the stretch after it again. Every frame it plays
// (the first time and again) shows what the plain run showed at that frame: the same form,
// states, ground contact, speed and level position, and the character within a hundredth of a
// unit. Box2D keeps the impulses of touching contacts from one step to the next, which a
// snapshot does not hold; they shift velocities in the fourth decimal (only Daybreak replays to
// the last digit), which the tolerance below admits.
class PracticeRestoreTest : public PracticeTest, public ::testing::WithParamInterface<int> {};

TEST_P(PracticeRestoreTest, EveryCheckpointBringsBackTheRunAsItWent) {
    HeadlessPlayOptions plain = Options(GetParam());
    plain.trace = true;
    ASSERT_EQ(Play(plain), 0) << err.str();
    const auto expected = TraceByFrame(out.str());
    HeadlessPlayOptions rehearsed = plain;
    rehearsed.rehearse = true;
    ASSERT_EQ(Play(rehearsed), 0) << err.str();
    EXPECT_NE(out.str().find("\"event\":\"respawn\""), std::string::npos);
    const auto replayed = TraceByFrame(out.str());
    int again = 0;
    for (const auto& [frame, lines] : replayed) {
        ASSERT_TRUE(expected.contains(frame)) << "frame " << frame;
        const nlohmann::json& want = expected.at(frame).front();
        again += static_cast<int>(lines.size()) - 1;
        for (const nlohmann::json& got : lines) {
            for (const char* exact : {"form", "grounded", "gravity", "mirrored", "small", "speed",
                                      "root_x", "t"})
                ASSERT_EQ(got[exact], want[exact]) << "frame " << frame << " " << exact;
            for (const char* near : {"x", "y", "vy", "rot", "cam_y"})
                ASSERT_NEAR(std::stod(got[near].dump()), std::stod(want[near].dump()), 0.01)
                    << "frame " << frame << " " << near;
        }
    }
    EXPECT_GT(again, 100) << "no stretch was played again";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, PracticeRestoreTest, ::testing::Range(0, 5));

// Holding the finger from the start crashes again and again; practice brings the run back each
// time, and nothing but the practice best reaches the saves.
TEST_F(PracticeTest, DeathsInPracticeSaveNothingButThePracticeBest) {
    const auto before = Saved(false);
    HeadlessPlayOptions o = Options(0, false);
    o.hold = true;
    o.until = HeadlessPlayOptions::Until::Seconds;
    o.seconds = 30;
    ASSERT_EQ(Play(o), 0) << err.str();
    EXPECT_NE(out.str().find("\"event\":\"respawn\""), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("\"event\":\"attempt\""), std::string::npos);
    EXPECT_EQ(Saved(false), before);
    EXPECT_GT(game::SaveSystem::LoadValueOr(
                  game::keys::kLevelPracticeBest.For(game::GameData::Get().levels.levelNames[0]), 0),
              0);
}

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
