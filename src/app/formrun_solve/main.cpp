// formrun-solve: searches for a touch script that wins a level file, playing the game itself.
#include <stdlib.h>
#include <CLI/CLI.hpp>

#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/common/command_line.h"
#include "app/formrun/child_runs.h"
#include "app/formrun/tap_window_report.h"
#include "app/formrun_solve/level_game.h"
#include "app/formrun_solve/level_solver.h"
#include "engine/storage/json_field.h"
#include "game/save/deployment_settings.h"
#include "game/save/game_data.h"

namespace {

constexpr int kFps = 60;

// A fresh folder for the search's saves and results, thrown away with it; empty when none can
// be made.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern =
            (formrun::TapWindowReport::TemporaryBase() / "formrun-solve-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

struct CommandLine {
    std::string level;
    std::string coins = "all";
    double seconds = 120;
    std::string scriptOut;
    int window = formrun::SolveOptions{}.windowFrames;
};

// The search in a copy of this process with a game of its own; its result comes back in
// `folder` (exit code, count of states and the script).
int SearchInCopy(const CommandLine& line, const std::filesystem::path& folder,
                 formrun::SolveResult& result, std::string& levelError) {
    formrun::ChildRuns runs(1);
    const std::filesystem::path report = folder / "report.txt";
    const std::filesystem::path errors = folder / "errors.txt";
    if (!runs.Start(0, [&] {
            std::ofstream err(errors);
            formrun::LevelGame game(line.level, (folder / "search").string(), kFps);
            if (const int code = game.Enter(err)) return code;
            formrun::SolveOptions options;
            options.allCoins = line.coins == "all";
            options.seconds = line.seconds;
            options.windowFrames = line.window;
            const formrun::SolveResult found = formrun::LevelSolver(options, folder).Solve();
            std::ofstream(report) << static_cast<int>(found.found) << ' ' << found.states << ' '
                                  << found.furthestFrame << '\n';
            return 0;
        }))
        return 1;
    const formrun::ChildRuns::Ended ended = runs.WaitForOne();
    std::ifstream errIn(errors);
    std::getline(errIn, levelError);
    if (ended.exitCode != 0) return ended.exitCode == 2 ? 2 : 1;
    std::ifstream in(report);
    int found = 0;
    if (!(in >> found >> result.states >> result.furthestFrame)) return 1;
    result.found = static_cast<formrun::SolveResult::Found>(found);
    if (result.found == formrun::SolveResult::Found::Script) {
        std::ifstream scriptIn(folder / "script.txt");
        std::stringstream text;
        text << scriptIn.rdbuf();
        std::string error;
        if (!game::TouchScript::Parse(text.str(), "script", result.script, error)) return 1;
    }
    return 0;
}

int Solve(const CommandLine& line) {
    const TemporaryFolder temporary;
    if (temporary.path().empty()) {
        std::cerr << "formrun-solve: no temporary folder for the search\n";
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    formrun::SolveResult result;
    std::string levelError;
    if (const int code = SearchInCopy(line, temporary.path(), result, levelError)) {
        std::cerr << (levelError.empty() ? "formrun-solve: the search could not run" : levelError)
                  << '\n';
        return code;
    }
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const char* coins = line.coins == "all" ? "every coin" : "any coins";
    if (result.found != formrun::SolveResult::Found::Script) {
        const bool outOfTime = result.found == formrun::SolveResult::Found::OutOfTime;
        std::cout << fmt::format(
            "{{\"event\":\"solve\",\"result\":\"{}\",\"coins\":\"{}\",\"states\":{},"
            "\"seconds\":{:.2f},\"furthest_t\":{:.4f}}}\n",
            outOfTime ? "out_of_time" : "none", line.coins, result.states, took,
            static_cast<double>(result.furthestFrame) / kFps);
        std::cerr << fmt::format(
            "formrun-solve: {} with {}: searched every tap of {} frames (the cube, ball and UFO) "
            "and every press and release (the ship) at each of the {} frames before each "
            "failure, {} states\n",
            outOfTime
                ? fmt::format("out of time after {:.0f} s, no winning script yet", line.seconds)
                : std::string("no winning script"),
            coins, formrun::SolveOptions{}.tapFrames, line.window, result.states);
        return outOfTime ? 3 : 1;
    }
    const std::string text = result.script.Text();
    if (!line.scriptOut.empty() && !(std::ofstream(line.scriptOut) << text)) {
        std::cerr << "formrun-solve: cannot write " << line.scriptOut << '\n';
        return 1;
    }
    std::cout << text;
    std::cout << fmt::format(
        "{{\"event\":\"solve\",\"result\":\"win\",\"coins\":\"{}\",\"states\":{},"
        "\"seconds\":{:.2f},\"presses\":{}}}\n",
        line.coins, result.states, took,
        std::count_if(result.script.events.begin(), result.script.events.end(),
                      [](const auto& e) { return e.action == game::TouchScript::Action::Down; }));
    // Each press's window, measured as formrun --tap-windows does, on the level file.
    const std::filesystem::path level = line.level;
    const formrun::TapWindowReport report(
        0, 1.0 / kFps,
        [&level](const game::TouchScript& script, double giveUpSeconds,
                 const std::string& dataDir) {
            formrun::LevelGame game(level, dataDir, kFps);
            game::HeadlessPlayOptions options;
            options.script = script;
            options.until = game::HeadlessPlayOptions::Until::Win;
            options.giveUpSeconds = giveUpSeconds;
            std::ostringstream lines;
            return game.Play(options, lines, std::cerr) == 0
                       ? formrun::TapWindowReport::CoinsOfWin(lines.str())
                       : std::nullopt;
        });
    if (report.Run(result.script, std::cout, std::cerr) != 0) {
        std::cerr << "formrun-solve: the script found does not win when played from the start\n";
        return 1;
    }
    std::cout.flush();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Searches for a touch script that wins a level file, playing the game itself.",
                 "formrun-solve"};
    CommandLine line;
    app.add_option("LEVEL", line.level, "the level file (JSON)")->required();
    app.add_option("--coins", line.coins, "all: the script collects every coin (default); any")
        ->check(CLI::IsMember({"all", "any"}));
    app.add_option("--seconds", line.seconds, "give up after S seconds of searching (120)")
        ->check(CLI::Range(0.0, 86400.0));
    app.add_option("--window", line.window, "try each change at the F frames before a failure (90)")
        ->check(CLI::Range(1, 3600));
    app.add_option("--script-out", line.scriptOut, "also write the script found to FILE");
    if (const auto code = app_common::ParseCommandLine(app, argc, argv)) return *code;
    try {
        game::DeploymentSettings::Get();
        game::GameData::Get();
    } catch (const engine::JsonError& e) {
        std::cerr << "formrun-solve: " << e.what() << '\n';
        return 2;
    }
    return Solve(line);
}
