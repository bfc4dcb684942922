// Every shipped level has a recorded touch script that wins it; the run is checked against its
// recorded outcome so that any drift in physics or gameplay shows. After an intended change,
// re-record: run the script with --trace, check it still wins, and update the figures below;
// copy the saves of a run of the script (--data-dir of an empty folder) to level_N_saves/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/storage.h"
#include "game/scenes/headless_play_fixture.h"

using namespace game;

namespace {

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

struct Recorded {
    int level;
    const char* script;
    const char* winAt;  // the "t" of the win line
    std::uint64_t traceHash;
};

// Each level plays in a fresh game, as `formrun --headless` plays it: what ran before in the same
// process (another level, its saves) is no part of its recorded outcome.
constexpr Recorded kRecorded[] = {{0, "level_0.txt", "48.5000", 5878514566049056360ull},
                                  {1, "level_1.txt", "76.5500", 250021469473801410ull},
                                  {2, "level_2.txt", "74.6667", 10559338509800659082ull},
                                  {3, "level_3.txt", "89.8000", 12865028515860614053ull},
                                  {4, "level_4.txt", "83.9000", 2798937102456006939ull}};

TEST(LevelReplays, EveryScriptInTheFolderHasARecordedOutcome) {
    int scripts = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(FORMRUN_SOURCE_DIR) + "/tests/replays")) {
        if (entry.path().extension() != ".txt") continue;
        ++scripts;
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(std::any_of(std::begin(kRecorded), std::end(kRecorded),
                                [&](const Recorded& r) { return name == r.script; }))
            << name << " has no recorded outcome in this test";
    }
    EXPECT_EQ(scripts, static_cast<int>(std::size(kRecorded)));
}

class LevelReplayTest : public testing_support::HeadlessPlayTest,
                        public ::testing::WithParamInterface<Recorded> {};

TEST_P(LevelReplayTest, RecordedScriptWinsItsLevelWithAllCoins) {
    const Recorded& r = GetParam();
    const std::string path = std::string(FORMRUN_SOURCE_DIR) + "/tests/replays/" + r.script;
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    HeadlessPlayOptions o;
    std::string error;
    ASSERT_TRUE(TouchScript::Parse(text.str(), r.script, o.script, error)) << error;
    o.level = r.level;
    o.until = HeadlessPlayOptions::Until::Win;
    o.trace = true;
    const int code = Play(o);
    ASSERT_EQ(code, 0) << r.script << ": " << err.str();
    EXPECT_EQ(out.str().find("\"event\":\"crash\""), std::string::npos);
    std::smatch m;
    const std::string all = out.str();
    ASSERT_TRUE(std::regex_search(all, m, std::regex(R"(\{"event":"win","t":([0-9.]+))")));
    EXPECT_EQ(m[1].str(), r.winAt) << r.script;
    // The coins the game counted for the winning attempt, whichever form collected them.
    ASSERT_TRUE(std::regex_search(all, m, std::regex(R"("result":"win",.*"coins":([0-9]+))")));
    EXPECT_EQ(m[1].str(), "3") << r.script;
    // The simulated run, without where it was drawn.
    const std::regex drawn(R"(,"drawn_root_x":[-0-9.]+)");
    std::string trace;
    std::istringstream lines(all);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("{\"frame\"", 0) == 0) trace += std::regex_replace(line, drawn, "") + '\n';
    EXPECT_EQ(Fnv1a(trace), r.traceHash) << r.script << ": the run drifted";
    // What the run saved, byte for byte as recorded from the same script.
    ASSERT_TRUE(engine().Use<engine::Storage>().Flush());
    const std::filesystem::path recordedSaves = std::string(FORMRUN_SOURCE_DIR) +
                                                "/tests/replays/level_" + std::to_string(r.level) +
                                                "_saves";
    for (const char* file : {"preferences.json", "cll.json"})
        EXPECT_EQ(engine::AtomicFile::Read(dataDir() / file),
                  engine::AtomicFile::Read(recordedSaves / file))
            << r.script << ": " << file << " differs from " << recordedSaves.string();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelReplayTest, ::testing::ValuesIn(kRecorded),
                         [](const auto& info) {
                             return "level_" + std::to_string(info.param.level);
                         });

}  // namespace
