// A player who wins every level with its recorded script, one after another in one data folder,
// has completed them all and collected every coin: the save inspector shows it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "app/formrun_process.h"

using namespace testing_support;

namespace {

// Plays the shipped levels one after another in separate headless runs that share the fixture's
// data folder, so progress builds up from run to run. Once the last level is won, formrun-save
// reads the folder back, and its counts and percentages are compared with the shipped level and
// challenge data.
const std::filesystem::path kSource = FORMRUN_SOURCE_DIR;

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

using EveryLevelWon = FormrunCli;

TEST_F(EveryLevelWon, CountsEveryLevelAndCompletesTheLevelCoinAndTourChallenges) {
    const int levels = ReadJson(kSource / "assets/data/levels.json")["maxLevels"];
    // The loop bound comes from the data file; pinning it stops a count of 0 from passing with
    // nothing played.
    ASSERT_EQ(levels, 5);
    for (int level = 0; level < levels; ++level) {
        const auto script = kSource / "tests/replays" / ("level_" + std::to_string(level) + ".txt");
        ASSERT_TRUE(std::filesystem::exists(script)) << script;
        const Outcome o = RunGame("--headless --level " + std::to_string(level) + " --input '" +
                                  script.string() + "' --until win " + DataDir());
        ASSERT_EQ(o.exitCode, 0) << "level " << level << "\n" << o.output;
        // The dot does not match a newline, so the win and its three coins must stand on the same
        // output line.
        EXPECT_TRUE(std::regex_search(o.output, std::regex(R"("result":"win",.*"coins":3)")))
            << "level " << level << "\n"
            << o.output;
    }

    const Outcome completed = RunBuilt("formrun-save", DataDir() + " get cl --role level-stats");
    ASSERT_EQ(completed.exitCode, 0) << completed.output;
    EXPECT_EQ(completed.output, std::to_string(levels) + "\n");

    const Outcome challenges = RunBuilt("formrun-save", DataDir() + " challenges");
    ASSERT_EQ(challenges.exitCode, 0) << challenges.output;
    const auto saved = nlohmann::json::parse(challenges.output);
    std::map<int, int> percentage;
    for (const auto& save : saved["challengeSaves"])
        percentage[save["challengeIndex"]] = save["challengePercentage"];
    const auto defs = ReadJson(kSource / "assets/data/challenges_data.json")["challenges"];
    int checked = 0;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const std::string name = defs[i]["challengeName"];
        if (defs[i]["challengeType"] != "Level" && name != "Dragon Hoard" && name != "Grand Tour")
            continue;
        ++checked;
        // A challenge without a save reads as 0 from the map, so it fails here by name instead of
        // throwing.
        EXPECT_EQ(percentage[static_cast<int>(i)], 100) << name;
    }
    // Guards the filter above: with 5 levels, exactly 7 definitions must have been checked.
    EXPECT_EQ(checked, levels + 2);
}

}  // namespace
