/*
 * Checks the game's definition files: levels, level looks, characters, customization and
 * challenges. The shipped set must load and agree with itself across files. The fault tests work
 * on a temporary copy of the data folder, change or remove one file and compare the error text
 * that loading gives. The last test builds a small assets folder with extra level files and
 * follows how they extend the level list.
 */
#include "game/save/game_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "game/save/fixed_challenges.h"
#include "game/save/save_fixture.h"

namespace {

using game::ChallengeType;
using game::GameData;

// The level list, the level looks and the Level challenges live in separate files but must
// describe the same levels. Adding a level therefore means adding its name, its look and its
// challenge together.
TEST(GameData, ShippedDefinitionsLoad) {
    const GameData& data = GameData::Get();
    const auto& names = data.levels.levelNames;
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(data.levels.maxLevels, static_cast<int>(names.size()));
    EXPECT_EQ(data.levelData.size(), names.size());
    const auto& challenges = data.challengesData.challenges;
    // Code elsewhere addresses challenges by position, such as index 14 for the late crash, so at
    // least this many must exist.
    ASSERT_GE(challenges.size(), 19u);
    // Every Level challenge is named after a shipped level, and every level has one.
    std::set<std::string> levelChallenges;
    // The search proves that each Level challenge names a shipped level; the set comparison after
    // the loop proves the reverse, that no level lacks one. The percentages must be 0 because the
    // definitions carry no player progress.
    for (const auto& c : challenges) {
        EXPECT_EQ(c.percentage, 0) << c.challengeName;
        if (c.challengeType != ChallengeType::Level) continue;
        EXPECT_NE(std::find(names.begin(), names.end(), c.challengeName), names.end())
            << c.challengeName;
        levelChallenges.insert(c.challengeName);
    }
    EXPECT_EQ(levelChallenges, std::set<std::string>(names.begin(), names.end()));
    EXPECT_GE(data.customizationData.colors.size(), 4u);
    EXPECT_FLOAT_EQ(data.characterData.cube_Shrink, 0.5f);
}

// Copies of the shipped files with one change, loaded from a temporary folder.
class BrokenDefinitions : public ::testing::Test {
protected:
    // Load gets a whole folder, so every file is copied and a test then damages just one of them.
    // The copy is not recursive and expects the data folder to hold plain files.
    BrokenDefinitions() {
        for (const auto& entry :
             std::filesystem::directory_iterator(GameData::AssetsFolder() / "data"))
            std::filesystem::copy_file(entry.path(), folder_.path() / entry.path().filename());
    }
    // Edits the copy as it stands, so changes to one file add up until it is restored. The file
    // has to be parsed before the output stream opens, because opening it with trunc empties it.
    void Change(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
        const auto path = folder_.path() / file;
        nlohmann::json doc = engine::JsonField::ParseFile(path);
        change(doc);
        std::ofstream(path, std::ios::trunc) << doc.dump(2);
    }
    // Loads the whole folder, so an error may come from any file in it. The result is the text of
    // the JsonError, or "loaded" when there was none.
    std::string LoadError() {
        try {
            GameData::Load(folder_.path());
        } catch (const engine::JsonError& e) {
            return e.what();
        }
        return "loaded";
    }
    testing_support::TempFolder folder_;
};

// Each case makes one change that must be reported with the file, the path of the field and what
// was expected there.
TEST_F(BrokenDefinitions, EachFaultNamesFileFieldAndExpectation) {
    struct Case {
        std::string file;
        std::function<void(nlohmann::json&)> change;
        std::string message;  // after the folder
    };
    // Some messages contain numbers taken from the shipped files: five level names, and 19
    // challenges of which erase(18) leaves 18. Adding a level or a challenge means adjusting those
    // cases.
    const std::vector<Case> cases = {
        {"levels.json", [](auto& d) { d["levelNames"][1] = 3; },
         "levels.json: levelNames[1]: expected text, found a whole number"},
        {"levels.json", [](auto& d) { d["levelNames"][1] = d["levelNames"][0]; },
         "levels.json: levelNames[1]: expected a unique level name"},
        {"levels.json", [](auto& d) { d["version"] = 2; },
         "levels.json: version: expected version 1, found 2"},
        {"levels.json", [](auto& d) { d["maxLevels"] = 7; },
         "levels.json: maxLevels: expected the number of level names (5), found 7"},
        {"level_data.json", [](auto& d) { d["levels"].erase(0); },
         "level_data.json: levels: expected one entry per level name"},
        {"level_data.json", [](auto& d) { d["levels"][0]["lerpSpeed"] = "fast"; },
         "level_data.json: levels[0].lerpSpeed: expected a number, found text"},
        {"character_data.json", [](auto& d) { d.erase("ufo_SeatScale"); },
         "character_data.json: ufo_SeatScale: missing"},
        {"customization_data.json", [](auto& d) { d["cubeSprites"] = nlohmann::json::array(); },
         "customization_data.json: cubeSprites: expected at least one shape"},
        {"customization_data.json",
         [](auto& d) { d["shipSprites"][1]["secondPart"] = "ship/nope"; },
         "customization_data.json: shipSprites[1].secondPart: expected the name of a sprite under "
         "assets/sprites, found \"ship/nope\""},
        {"challenges_data.json", [](auto& d) { d["challenges"][4]["lockType"] = "ui/lock"; },
         "challenges_data.json: challenges[4].lockType: expected the name of a sprite"},
        {"customization_data.json",
         [](auto& d) {
             // Two plain numbers in braces become a JSON array of length two, so the value has the
             // right type but too few components for a colour.
             d["colors"][2] = {1, 1};
         },
         "customization_data.json: colors[2]: expected a colour [r, g, b, a], found an array"},
        {"challenges_data.json", [](auto& d) { d["challenges"][7]["challengeType"] = "Coin"; },
         "challenges_data.json: challenges[7].challengeType: expected Jump"},
        {"challenges_data.json", [](auto& d) { d["challenges"][0]["challengeType"] = "Secret"; },
         "challenges_data.json: challenges[0].challengeType: expected one of Level, Coin"},
        {"challenges_data.json", [](auto& d) { d["challenges"].erase(18); },
         "challenges_data.json: challenges: expected at least 19 challenges, found 18"},
        {"challenges_data.json", [](auto& d) { d["challenges"][2]["topColor"] = 1; },
         "challenges_data.json: challenges[2].topColor: expected true or false"},
        // Texts that are drawn are bounded: a megabyte of one once hung its tab.
        {"challenges_data.json",
         [](auto& d) { d["challenges"][2]["lockedDescription"] = std::string(1 << 20, 'x'); },
         "challenges_data.json: challenges[2].lockedDescription: expected text of at most 120 "
         "characters, found 1048576"},
        {"challenges_data.json",
         [](auto& d) { d["challenges"][0]["challengeName"] = std::string(41, 'x'); },
         "challenges_data.json: challenges[0].challengeName: expected text of at most 40"},
        {"levels.json", [](auto& d) { d["levelNames"][2] = std::string(100000, 'n'); },
         "levels.json: levelNames[2]: expected text of at most 40 characters, found 100000"},
    };
    for (const Case& c : cases) {
        Change(c.file, c.change);
        const std::string error = LoadError();
        // Errors start with the full path of the file, so joining the folder and the message gives
        // the expected text, separator included. Only that many characters are compared, which
        // lets a case stop early, as the one ending in "expected one of Level, Coin" does.
        const std::string expected = (folder_.path() / c.message).string();
        EXPECT_EQ(error.substr(0, expected.size()), expected);
        // Back to the shipped file for the next case.
        std::filesystem::copy_file(GameData::AssetsFolder() / "data" / c.file,
                                   folder_.path() / c.file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // With every file restored the set loads again, so the errors above came from the changes and
    // not from the copying.
    EXPECT_EQ(LoadError(), "loaded");
}

// A file that is absent and a file that is not JSON give different messages, and both arrive as a
// JsonError. Opening the output stream creates the removed file again, now with broken content.
TEST_F(BrokenDefinitions, MissingOrNonJsonFileIsNamed) {
    std::filesystem::remove(folder_.path() / "character_data.json");
    EXPECT_NE(LoadError().find("character_data.json: cannot be read"), std::string::npos);
    std::ofstream(folder_.path() / "character_data.json") << "{ nope";
    EXPECT_NE(LoadError().find("character_data.json: not valid JSON"), std::string::npos);
}

}  // namespace

namespace {

// Level files beyond the named levels join the list, each with a name no other level has.
TEST(GameDataLevels, LevelFilesBeyondTheNamedOnesGetANameOfTheirOwn) {
    testing_support::TempFolder root;
    // Load is given the data folder and looks for the level files in the "levels" folder beside
    // it, so both must share one parent.
    std::filesystem::create_directories(root.path() / "data");
    std::filesystem::create_directories(root.path() / "levels");
    for (const auto& entry : std::filesystem::directory_iterator(GameData::AssetsFolder() / "data"))
        std::filesystem::copy_file(entry.path(), root.path() / "data" / entry.path().filename());
    const std::vector<std::string> named = GameData::Get().levels.levelNames;
    const std::size_t n = named.size();
    // File numbers count from zero, so level_n is the first file after n named levels. No files
    // are written for the named levels themselves, and loading does not need them.
    auto write = [&](std::size_t index, const std::string& text) {
        std::ofstream(root.path() / "levels" / ("level_" + std::to_string(index) + ".json"))
            << text;
    };
    // With five named levels, file 5 brings its own name, "Sunset". File 6 has no name, file 7
    // repeats a name already taken and file 8 is not JSON; they become "Level 7", "Level 8" and
    // "Level 9", numbered from one. File 9 does not exist, which ends the search, so file 10 is
    // not added.
    write(n, R"({"version": 1, "name": "Sunset", "sections": []})");
    write(n + 1, R"({"version": 1, "sections": []})");
    write(n + 2, R"({"version": 1, "name": ")" + named[0] + R"(", "sections": []})");
    write(n + 3, "{ not json");
    write(n + 5, R"({"version": 1, "name": "After a gap", "sections": []})");

    const GameData d = GameData::Load(root.path() / "data");
    std::vector<std::string> expected = named;
    for (const std::string& name :
         {std::string("Sunset"), "Level " + std::to_string(n + 2), "Level " + std::to_string(n + 3),
          "Level " + std::to_string(n + 4)})
        expected.push_back(name);
    EXPECT_EQ(d.levels.levelNames, expected);
    // The maximum grows with the added files, although levels.json itself still states the number
    // of named levels.
    EXPECT_EQ(d.levels.maxLevels, static_cast<int>(expected.size()));
    // Stops the test on a wrong size, since back() and front() below need a list that is not
    // empty. Each added level also gets a look of its own in the list, with the same lerpSpeed as
    // the first level's.
    ASSERT_EQ(d.levelData.size(), expected.size());
    EXPECT_EQ(d.levelData.back().lerpSpeed, d.levelData.front().lerpSpeed);
}

}  // namespace
