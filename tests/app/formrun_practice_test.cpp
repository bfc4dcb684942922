// A practice checkpoint brings back the whole run: each shipped level's recorded script played
// in practice, once straight through and once rehearsed (going back once to every automatic
// checkpoint and playing the stretch after it again), shows the same trace line at every frame,
// to the last digit, whichever pass played it.
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/formrun_process.h"

namespace {

using testing_support::Outcome;

std::string SourceFile(const std::string& name) {
    return std::string(FORMRUN_SOURCE_DIR) + "/" + name;
}

// The trace lines by frame (a frame played twice has two), and how many respawn lines.
struct Trace {
    std::map<long, std::vector<std::string>> frames;
    int respawns = 0;
};

Trace Read(const std::string& output) {
    Trace trace;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("{\"event\":\"respawn\"")) ++trace.respawns;
        if (!line.starts_with("{\"frame\":")) continue;
        trace.frames[std::stol(line.substr(9))].push_back(line);
    }
    return trace;
}

class PracticeRestoreTest : public testing_support::FormrunCli,
                            public ::testing::WithParamInterface<int> {};

TEST_P(PracticeRestoreTest, EveryCheckpointBringsBackTheRunAsItWent) {
    const int level = GetParam();
    const std::string common = "--headless --level " + std::to_string(level) + " --input '" +
                               SourceFile("tests/replays/level_" + std::to_string(level) + ".txt") +
                               "' --practice --trace --until win";
    // Two data folders: the runs go side by side.
    std::filesystem::create_directories(dir_ / "plain");
    std::filesystem::create_directories(dir_ / "rehearsed");
    auto plainRun = std::async(std::launch::async, [&] {
        return testing_support::RunGame(common + " --data-dir '" + (dir_ / "plain").string() + "'");
    });
    const Outcome rehearsedRun = testing_support::RunGame(
        common + " --rehearse --data-dir '" + (dir_ / "rehearsed").string() + "'");
    const Outcome plainOutcome = plainRun.get();
    ASSERT_EQ(plainOutcome.exitCode, 0) << plainOutcome.output.substr(0, 2000);
    ASSERT_EQ(rehearsedRun.exitCode, 0) << rehearsedRun.output.substr(0, 2000);
    const Trace plain = Read(plainOutcome.output);
    const Trace rehearsed = Read(rehearsedRun.output);
    EXPECT_EQ(plain.respawns, 0);
    EXPECT_GT(rehearsed.respawns, 10);
    int again = 0;
    for (const auto& [frame, lines] : rehearsed.frames) {
        const auto want = plain.frames.find(frame);
        ASSERT_NE(want, plain.frames.end()) << "frame " << frame;
        again += static_cast<int>(lines.size()) - 1;
        for (const std::string& line : lines) ASSERT_EQ(line, want->second.front());
    }
    EXPECT_EQ(rehearsed.frames.size(), plain.frames.size());
    EXPECT_GT(again, 1000) << "the stretches were not played again";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, PracticeRestoreTest, ::testing::Range(0, 5));

}  // namespace
