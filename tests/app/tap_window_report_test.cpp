// The tap-window report of `formrun --tap-windows`, and the fairness every shipped level keeps:
// each press of its recorded script may come 60 ms (the first level) or 40 ms (the others)
// early or late and the level is still won.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/formrun/tap_window_report.h"
#include "app/formrun_process.h"
#include "game/scenes/touch_script.h"

using namespace testing_support;

namespace {

const std::filesystem::path kReplays = std::filesystem::path(FORMRUN_SOURCE_DIR) / "tests/replays";

std::vector<nlohmann::json> Lines(const std::string& output, const std::string& event) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("{\"event\":\"" + event + "\""))
            lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::string TapWindows(int level, const std::filesystem::path& script) {
    return "--headless --level " + std::to_string(level) + " --input '" + script.string() +
           "' --tap-windows";
}

using TapWindowReport = FormrunCli;

TEST_F(TapWindowReport, EveryPressOfEveryShippedScriptKeepsItsFloor) {
    int scripts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kReplays)) {
        std::smatch m;
        const std::string name = entry.path().filename().string();
        if (!std::regex_match(name, m, std::regex(R"(level_(\d+)\.txt)"))) continue;
        ++scripts;
        const int level = std::stoi(m[1]);
        const double floorMs = level == 0 ? 60 : 40;
        const Outcome o = RunGame(TapWindows(level, entry.path()));
        ASSERT_EQ(o.exitCode, 0) << name << "\n" << o.output;
        const auto presses = Lines(o.output, "tap_window");
        ASSERT_FALSE(presses.empty()) << name;
        for (const auto& p : presses) {
            EXPECT_GE(p["earlier_ms"].get<double>(), floorMs) << name << ": " << p.dump();
            EXPECT_GE(p["later_ms"].get<double>(), floorMs) << name << ": " << p.dump();
        }
        const auto summary = Lines(o.output, "tap_windows");
        ASSERT_EQ(summary.size(), 1u) << name;
        EXPECT_EQ(summary[0]["presses"], presses.size());
    }
    EXPECT_GT(scripts, 0);
}

// Writes `script` with press `press` (1-based: its down and the up after it) moved by `frames`
// whole frames.
std::filesystem::path Moved(const std::filesystem::path& dir, const std::filesystem::path& script,
                            int press, int frames) {
    std::vector<std::pair<double, std::string>> events;
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        double t = 0;
        std::string action;
        if (words >> t >> action) events.emplace_back(t, action);
    }
    int downs = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].second != "down" || ++downs != press) continue;
        events[i].first += frames / 60.0;
        if (i + 1 < events.size()) events[i + 1].first += frames / 60.0;
    }
    const auto path =
        dir / ("moved-" + std::to_string(press) + "-" + std::to_string(frames) + ".txt");
    std::ofstream out(path);
    out.precision(10);
    for (const auto& [t, action] : events) out << t << ' ' << action << '\n';
    return path;
}

TEST_F(TapWindowReport, ThePressThatLosesIsOneFramePastTheWindow) {
    // Checked against plain runs on the narrowest press of the first level: moved by the frames
    // the report gives it still wins, one frame further it crashes.
    const auto script = kReplays / "level_0.txt";
    const Outcome o = RunGame(TapWindows(0, script));
    ASSERT_EQ(o.exitCode, 0) << o.output;
    const auto summary = Lines(o.output, "tap_windows");
    ASSERT_EQ(summary.size(), 1u);
    const int press = summary[0]["narrowest_press"];
    const auto p = Lines(o.output, "tap_window").at(press - 1);
    for (const auto& [direction, side] : {std::pair{-1, "earlier"}, std::pair{1, "later"}}) {
        ASSERT_EQ(p[std::string(side) + "_end"], "loses") << p.dump();
        const int frames = p[std::string(side) + "_frames"];
        auto play = [&](int moved) {
            return RunGame("--headless --level 0 --until win --input '" +
                           Moved(dir_, script, press, moved).string() + "' --data-dir '" +
                           (dir_ / ("data" + std::to_string(moved))).string() + "'");
        };
        EXPECT_EQ(play(direction * frames).exitCode, 0) << side;
        EXPECT_EQ(play(direction * (frames + 1)).exitCode, 1) << side;
    }
}

TEST_F(TapWindowReport, TheCoinWindowEndsAtTheFirstShiftThatMissesACoin) {
    // In Night Shift one press may move 8 ms before it misses a coin, but further for the win.
    const auto script = kReplays / "level_2.txt";
    const Outcome o = RunGame(TapWindows(2, script));
    ASSERT_EQ(o.exitCode, 0) << o.output;
    const auto summary = Lines(o.output, "tap_windows").at(0);
    const int coins = summary["coins"];
    EXPECT_GT(coins, 0) << summary.dump();
    for (const auto& p : Lines(o.output, "tap_window"))
        for (const char* side : {"earlier", "later"}) {
            const std::string s = side;
            EXPECT_LE(p[s + "_coins_frames"].get<int>(), p[s + "_frames"].get<int>()) << p.dump();
            EXPECT_LE(p[s + "_coins_ms"].get<double>(), p[s + "_ms"].get<double>()) << p.dump();
        }
    EXPECT_LE(summary["narrowest_coins_ms"].get<double>(), summary["narrowest_ms"].get<double>());
    // Checked against plain runs where the coins' window is the narrower: the shift it gives
    // keeps every coin, one frame further wins with fewer.
    const int press = summary["narrowest_coins_press"];
    const auto p = Lines(o.output, "tap_window").at(press - 1);
    int checked = 0;
    auto coinsOf = [&](int moved) {
        const Outcome run = RunGame("--headless --level 2 --until win --input '" +
                                    Moved(dir_, script, press, moved).string() + "' --data-dir '" +
                                    (dir_ / ("coins" + std::to_string(moved))).string() + "'");
        const auto attempts = Lines(run.output, "attempt");
        return attempts.empty() || run.exitCode != 0 ? -1 : attempts.back()["coins"].get<int>();
    };
    for (const auto& [direction, side] : {std::pair{-1, "earlier"}, std::pair{1, "later"}}) {
        const int kept = p[std::string(side) + "_coins_frames"];
        if (kept == p[std::string(side) + "_frames"].get<int>()) continue;
        EXPECT_EQ(coinsOf(direction * kept), coins) << side << " " << p.dump();
        const int further = coinsOf(direction * (kept + 1));
        EXPECT_GE(further, 0) << side << " " << p.dump();
        EXPECT_LT(further, coins) << side << " " << p.dump();
        ++checked;
    }
    EXPECT_GT(checked, 0) << p.dump();
}

TEST_F(TapWindowReport, AFolderForTheRunsThatCannotBeMadeIsNamed) {
    const Outcome o =
        RunGame(TapWindows(0, kReplays / "level_0.txt"), "TMPDIR=/nonexistent/formrun-runs");
    EXPECT_EQ(o.exitCode, 1) << o.output;
    EXPECT_NE(o.output.find("in /nonexistent/formrun-runs: "), std::string::npos) << o.output;
}

TEST_F(TapWindowReport, RefusesAScriptThatDoesNotWin) {
    const auto script = dir_ / "two-taps.txt";
    std::ofstream(script) << "3.1 down\n3.15 up\n4.3 down\n4.35 up\n";
    const Outcome o = RunGame(TapWindows(0, script));
    EXPECT_EQ(o.exitCode, 1) << o.output;
    EXPECT_NE(o.output.find("does not win level 0"), std::string::npos) << o.output;
    EXPECT_EQ(RunGame("--headless --level 0 --tap-windows").exitCode, 2);
    // The report is of a level: a script from the menu has none to shift.
    EXPECT_EQ(RunGame("--headless --tap-windows --input '" + script.string() + "'").exitCode, 2);
}

TEST(TapWindowReportWindows, AWindowOfNoFrameReadsZeroNotMinusZero) {
    // 3.45 s is the end of frame 207 to within the run's tolerance, a hair past the frame's end
    // as doubles give it: the press cannot move later, and its later window is nothing at all.
    constexpr double kFrame = 1.0 / 60;
    constexpr std::uint64_t kLatestWinningFrame = 207;
    game::TouchScript script;
    std::string error;
    ASSERT_TRUE(game::TouchScript::Parse("3.45 down\n3.5 up\n", "press", script, error)) << error;
    const formrun::TapWindowReport report(
        0, kFrame, [](const game::TouchScript& played, double, const std::string&) {
            const std::uint64_t down = game::TouchScript::FrameOf(played.events[0].time, kFrame);
            return down <= kLatestWinningFrame ? std::optional<int>(3) : std::nullopt;
        });
    std::ostringstream out, err;
    ASSERT_EQ(report.Run(script, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("\"later_ms\":0.0,"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"narrowest_ms\":0.0,"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("-0.0"), std::string::npos) << out.str();
}

}  // namespace
