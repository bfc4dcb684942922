// formrun-solve on small fixture levels: the script it finds wins when the game plays it, a level
// no touch can win is reported as such, and a malformed level is refused with the loader's word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/formrun_process.h"

using namespace testing_support;

namespace {

const std::filesystem::path kLevels =
    std::filesystem::path(FORMRUN_SOURCE_DIR) / "tests/app/solver_levels";

// A path as one word of a shell command line.
std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

using FormrunSolve = FormrunCli;

TEST_F(FormrunSolve, TheScriptItFindsWinsWithEveryCoinWhenTheGamePlaysIt) {
    const auto script = dir_ / "found.txt";
    const Outcome solved =
        RunBuilt("formrun-solve", Quoted(kLevels / "two_spikes.json") +
                                      " --progress --script-out " + Quoted(script));
    ASSERT_EQ(solved.exitCode, 0) << solved.output;
    EXPECT_NE(solved.output.find("\"result\":\"win\""), std::string::npos) << solved.output;
    // The last progress line comes when the search ends, however quickly.
    EXPECT_NE(solved.output.find("{\"event\":\"solve_progress\",\"states\":"), std::string::npos)
        << solved.output;
    EXPECT_NE(solved.output.find("{\"event\":\"tap_window\",\"press\":1,"), std::string::npos)
        << solved.output;

    // The fixture stands where the first level does in a game whose assets hold it.
    const auto assets = dir_ / "assets";
    std::filesystem::copy(std::filesystem::path(FORMRUN_SOURCE_DIR) / "assets", assets,
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(kLevels / "two_spikes.json", assets / "levels/level_0.json",
                               std::filesystem::copy_options::overwrite_existing);
    const Outcome played = RunGame("--headless --level 0 --until win --input " + Quoted(script) +
                                       " --data-dir " + Quoted(dir_ / "data"),
                                   "FORMRUN_ASSETS=" + Quoted(assets));
    ASSERT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("\"result\":\"win\",\"percent\":100.00,\"jumps\":2,\"coins\":3"),
              std::string::npos)
        << played.output;
}

TEST_F(FormrunSolve, ALevelNoTouchCanWinIsReportedAsNotWinnable) {
    const Outcome o =
        RunBuilt("formrun-solve", Quoted(kLevels / "spike_field.json") + " --window 20");
    EXPECT_EQ(o.exitCode, 1) << o.output;
    EXPECT_NE(o.output.find("no winning script with every coin: searched taps"), std::string::npos)
        << o.output;
}

TEST_F(FormrunSolve, AMalformedLevelIsRefusedWithTheLoadersMessage) {
    const auto level = dir_ / "broken.json";
    std::ofstream(level) << R"({"version": 1, "name": "x", "objects": [{"prefab": "spike"}]})";
    const Outcome o = RunBuilt("formrun-solve", Quoted(level));
    EXPECT_EQ(o.exitCode, 2) << o.output;
    EXPECT_NE(o.output.find(level.string()), std::string::npos) << o.output;
}

}  // namespace
