// A practice checkpoint brings back the whole run: each shipped level's recorded script played
// in practice, once straight through and once rehearsed (going back once to every automatic
// checkpoint and playing the stretch after it again), shows the same trace line at every frame,
// to the last digit, whichever pass played it.
#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <set>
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
    const Outcome rehearsedRun = testing_support::RunGame(common + " --rehearse --data-dir '" +
                                                          (dir_ / "rehearsed").string() + "'");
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

namespace {

struct Event {
    double t;
    std::string action;  // the rest of the script line
};

std::vector<Event> ReadScript(const std::string& path) {
    std::vector<Event> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Event e;
        if (!(words >> e.t)) continue;
        std::getline(words, e.action);
        events.push_back(e);
    }
    return events;
}

// A JSON line's number after `"key":`.
double NumberAfter(const std::string& line, const std::string& key) {
    return std::stod(line.substr(line.find("\"" + key + "\":") + key.size() + 3));
}

std::map<std::string, std::string> FilesIn(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& f : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(f.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[f.path().filename().string()] = bytes.str();
    }
    return files;
}

class PracticeRunTest : public testing_support::FormrunCli {};

// A player who misses five presses of the first level's recorded script, in practice: each miss
// crashes, the run comes back to a checkpoint, and the player plays the presses from there again,
// the missed one too. The script so learned crashes at five places and still reaches the end,
// and the saves after it are what they were before but for the practice best.
TEST_F(PracticeRunTest, AScriptThatCrashesAtFivePlacesReachesTheEndAndSavesOnlyThePracticeBest) {
    const std::vector<Event> recorded = ReadScript(SourceFile("tests/replays/level_0.txt"));
    std::vector<std::size_t> presses;
    for (std::size_t i = 0; i < recorded.size(); ++i)
        if (recorded[i].action == " down") presses.push_back(i);
    ASSERT_GT(presses.size(), 32u);
    std::set<std::size_t> missed;
    for (int press : {5, 12, 18, 25, 31}) missed.insert({presses[press], presses[press] + 1});

    // Saves of a normal attempt first, so there is something to keep.
    ASSERT_EQ(
        testing_support::RunGame("--headless --level 0 --hold --until death " + DataDir()).exitCode,
        0);
    const auto before = FilesIn(dir_);
    const std::string savedBefore =
        testing_support::RunBuilt("formrun-save", DataDir() + " list").output;

    // Script time s maps to the recorded run's time s - shift of the stretch it falls in.
    std::vector<std::pair<double, double>> stretches{{0, 0}};
    auto recordedTime = [&](double s) {
        double shift = 0;
        for (auto [from, by] : stretches)
            if (s >= from - 1e-9) shift = by;
        return s - shift;
    };
    std::set<std::size_t> learned;
    std::vector<Event> script;
    for (std::size_t i = 0; i < recorded.size(); ++i)
        if (!missed.contains(i)) script.push_back(recorded[i]);
    const auto scriptFile = dir_ / "practice.txt";
    int crashes = 0;
    std::string output;
    for (int run = 0; run < 8; ++run) {
        {
            std::ofstream out(scriptFile);
            for (const Event& e : script) out << fmt::format("{:.6f}{}\n", e.t, e.action);
        }
        const Outcome o = testing_support::RunGame(
            "--headless --level 0 --practice --until win "
            "--input '" +
            scriptFile.string() + "' " + DataDir());
        output = o.output;
        std::vector<double> checkpoints;
        std::optional<double> crash;
        std::istringstream lines(o.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("{\"event\":\"checkpoint\""))
                checkpoints.push_back(NumberAfter(line, "t"));
            if (line.starts_with("{\"event\":\"crash\"") && !crash &&
                NumberAfter(line, "t") > stretches.back().first)
                crash = NumberAfter(line, "t");
            if (!crash || !line.starts_with("{\"event\":\"respawn\"")) continue;
            // Back at a checkpoint: from there the player presses as recorded, the missed
            // presses before the crash too.
            ++crashes;
            const int index = static_cast<int>(NumberAfter(line, "checkpoint"));
            ASSERT_GE(index, 0) << line;
            const double from = recordedTime(checkpoints.at(static_cast<std::size_t>(index)));
            const double at = recordedTime(*crash);
            const double shift = std::round((NumberAfter(line, "t") - from) * 60) / 60;
            for (std::size_t i : missed)
                if (recorded[i].t <= at) learned.insert(i);
            std::erase_if(script, [&](const Event& e) { return e.t > *crash; });
            for (std::size_t i = 0; i < recorded.size(); ++i)
                if (recorded[i].t > from + 1e-9 && (!missed.contains(i) || learned.contains(i)))
                    script.push_back({recorded[i].t + shift, recorded[i].action});
            stretches.emplace_back(NumberAfter(line, "t"), shift);
            break;
        }
        if (o.exitCode == 0) break;
    }
    EXPECT_EQ(crashes, 5);
    EXPECT_NE(output.find("{\"event\":\"win\""), std::string::npos) << output.substr(0, 3000);
    // The learned script's last run crashed five times on its way.
    std::size_t crashLines = 0;
    for (std::size_t at = output.find("{\"event\":\"crash\""); at != std::string::npos;
         at = output.find("{\"event\":\"crash\"", at + 1))
        ++crashLines;
    EXPECT_EQ(crashLines, 5u);

    const auto after = FilesIn(dir_);
    for (const auto& [name, bytes] : before) {
        if (name == "analytics-queue.json") continue;  // the services' outbox, not a save
        ASSERT_TRUE(after.contains(name)) << name;
        if (name != "preferences.json") {
            EXPECT_EQ(after.at(name), bytes) << name;
        }
    }
    // The store differs by the practice best alone.
    std::string savedAfter = testing_support::RunBuilt("formrun-save", DataDir() + " list").output;
    std::istringstream lines(savedAfter);
    std::string withoutPractice;
    for (std::string line; std::getline(lines, line);)
        if (line.find("best practice progress") == std::string::npos)
            withoutPractice += line + "\n";
    EXPECT_EQ(withoutPractice, savedBefore);
    EXPECT_NE(savedAfter.find("Daybreakppm"), std::string::npos) << savedAfter;
}

}  // namespace
