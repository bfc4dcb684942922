// formrun-solve: searches for a touch script that wins a level file, playing the game itself.
#include <stdlib.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <fmt/format.h>

#include <algorithm>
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
#include "game/progress/list_of_coins_in_level.h"
#include "game/save/deployment_settings.h"
#include "game/save/game_data.h"

namespace {

// The search, the replay and the window report all use this rate; a script's times fall on the
// same frames only if they agree.
constexpr int kFps = 60;

// A fresh folder for the search's saves and results, thrown away with it; empty when none can
// be made.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern =
            (formrun::TapWindowReport::TemporaryBase() / "formrun-solve-XXXXXX").string();
        // mkdtemp fills in the X's inside `pattern` itself, so the string holds the real name only
        // after success. On failure `_path` stays empty, which Solve checks for.
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~TemporaryFolder() {
        // With an error code, remove_all reports a failed deletion there instead of throwing out
        // of the destructor.
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    // A second owner would delete the folder while the first still used it.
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
    // Taken from SolveOptions so that the command line and the solver share one default.
    int window = formrun::SolveOptions{}.windowFrames;
    bool progress = false;
};

// The coins of the level the process's game has entered.
int CoinsInLevel() {
    // With no coin list the loop ends before its first step and the count is 0. Empty slots are
    // skipped, so a level that fills two of them gives 2.
    const auto* coins = game::ListOfCoinsInLevel::Instance();
    int count = 0;
    for (int i = 0; coins && i < game::ListOfCoinsInLevel::kCoinCount; ++i)
        count += coins->Coin(i) != nullptr;
    return count;
}

// The search in a copy of this process with a game of its own; its result comes back in
// `folder` (exit code, count of states and the script). The copy's game only reads its data
// folder: no save writer runs while the search forks.
int SearchInCopy(const CommandLine& line, const std::filesystem::path& folder,
                 formrun::SolveResult& result, int& levelCoins, std::string& levelError) {
    // Duplicated before the copy is made, so that the copy inherits a descriptor for progress
    // apart from its standard error. With -1 the solver writes no progress.
    const int progressFd = line.progress ? ::dup(STDERR_FILENO) : -1;
    formrun::ChildRuns runs(1);
    const std::filesystem::path report = folder / "report.txt";
    const std::filesystem::path errors = folder / "errors.txt";
    // The body runs in the copy, so what it changes in memory never reaches this process, even
    // through the captured references. That is why everything it has to tell goes through files
    // and the exit code.
    if (!runs.Start(0, [&] {
            std::ofstream err(errors);
            formrun::LevelGame game(line.level, (folder / "search").string(), kFps, true);
            // Enter's code becomes the copy's exit code, 2 for a refused level and 1 for a scene
            // that did not load, while its message goes to errors.txt.
            if (const int code = game.Enter(err)) return code;
            formrun::SolveOptions options;
            options.allCoins = line.coins == "all";
            options.seconds = line.seconds;
            options.windowFrames = line.window;
            options.progressFd = progressFd;
            const formrun::SolveResult found = formrun::LevelSolver(options, folder).Solve();
            // The unnamed stream closes at the end of the statement, so the script is written out
            // before the copy ends.
            if (found.found == formrun::SolveResult::Found::Script)
                std::ofstream(folder / "script.txt") << found.script.Text();
            // One line in the order the parent reads it back: a script found after 1500 states,
            // with the furthest failure at frame 900 and 3 coins in the level, gives "0 1500 900
            // 3". The coins are counted here because the entered level exists only in this copy.
            std::ofstream(report) << static_cast<int>(found.found) << ' ' << found.states << ' '
                                  << found.furthestFrame << ' ' << CoinsInLevel() << '\n';
            return 0;
        }))
        return 1;
    const formrun::ChildRuns::Ended ended = runs.WaitForOne();
    if (progressFd >= 0) ::close(progressFd);
    std::ifstream errIn(errors);
    std::getline(errIn, levelError);
    // Only a refused level keeps its own code; every other failure becomes 1. The message has been
    // read by now, so Solve can print it in both cases.
    if (ended.exitCode != 0) return ended.exitCode == 2 ? 2 : 1;
    std::ifstream in(report);
    int found = 0;
    // A missing or cut-off report fails the extraction and counts as a failed search, so no partly
    // filled result is used.
    if (!(in >> found >> result.states >> result.furthestFrame >> levelCoins)) return 1;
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

// Searches, prints the outcome, then replays a script it found and measures its press windows.
// Returns 0 only when all of that succeeded, 2 for a refused level and 1 otherwise. The script and
// its "win" line are printed before the replay, so a caller must look at the exit code to know
// that the script held up.
int Solve(const CommandLine& line) {
    // Declared first so that it is destroyed last: the search's files and the replay's saves lie
    // in it.
    const TemporaryFolder temporary;
    if (temporary.path().empty()) {
        std::cerr << "formrun-solve: no temporary folder for the search\n";
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    formrun::SolveResult result;
    std::string levelError;
    int levelCoins = 0;
    if (const int code = SearchInCopy(line, temporary.path(), result, levelCoins, levelError)) {
        std::cerr << (levelError.empty() ? "formrun-solve: the search could not run" : levelError)
                  << '\n';
        return code;
    }
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const char* coins = line.coins == "all" ? "every coin" : "any coins";
    if (result.found != formrun::SolveResult::Found::Script) {
        const bool outOfTime = result.found == formrun::SolveResult::Found::OutOfTime;
        // The frame is turned into seconds of play: a furthest failure at frame 900 gives a
        // furthest_t of 15.0000.
        std::cout << fmt::format(
            "{{\"event\":\"solve\",\"result\":\"{}\",\"coins\":\"{}\",\"states\":{},"
            "\"seconds\":{:.2f},\"furthest_t\":{:.4f}}}\n",
            outOfTime ? "out_of_time" : "none", line.coins, result.states, took,
            static_cast<double>(result.furthestFrame) / kFps);
        // SearchInCopy leaves the tap length and the strategies at their defaults, so a default
        // SolveOptions supplies the figures quoted. The last strategy has the longest reach and
        // the highest limit, 240 frames and 30 failures; reordering the list would change what
        // this message says.
        std::cerr << fmt::format(
            "formrun-solve: {} with {}: searched taps of {} frames (the cube, ball and UFO) and "
            "presses and releases (the ship) at frames up to {} before each failure, densely in "
            "the last {}; a play state met before, and a frame {} branch points already failed "
            "at, searched no further; {} states\n",
            outOfTime
                ? fmt::format("out of time after {:.0f} s, no winning script yet", line.seconds)
                : std::string("no winning script"),
            coins, formrun::SolveOptions{}.tapFrames,
            formrun::SolveOptions{}.strategies.back().reachFrames, line.window,
            formrun::SolveOptions{}.strategies.back().sameFailureLimit, result.states);
        return 1;
    }
    const std::string text = result.script.Text();
    if (!line.scriptOut.empty() && !(std::ofstream(line.scriptOut) << text)) {
        std::cerr << "formrun-solve: cannot write " << line.scriptOut << '\n';
        return 1;
    }
    std::cout << text;
    // Only Down events count as presses, so a tap, which is a Down and an Up, counts once.
    std::cout << fmt::format(
        "{{\"event\":\"solve\",\"result\":\"win\",\"coins\":\"{}\",\"states\":{},"
        "\"seconds\":{:.2f},\"presses\":{}}}\n",
        line.coins, result.states, took,
        std::count_if(result.script.events.begin(), result.script.events.end(),
                      [](const auto& e) { return e.action == game::TouchScript::Action::Down; }));
    // Each press's window, measured as formrun --tap-windows does, on the level file.
    const std::filesystem::path level = line.level;
    // Plays a script from the start in a new game and gives the coins of its win, or nothing if it
    // did not win. The game is local, so it is gone before another one starts in the same process.
    // The driver's output is caught in `lines`, both to read the coins from it and to keep it out
    // of standard output.
    const formrun::TapWindowReport::Play play = [&level](const game::TouchScript& script,
                                                         double giveUpSeconds,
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
    };
    // The script as the game plays it from the start, in a fresh copy, before it is reported.
    formrun::ChildRuns straight(1);
    // The exit code carries the win and its coins together: a win with 3 coins exits with 13 and
    // is read back as 3, while a run that did not win exits with 1 and is read back as -9.
    // Clamping the coins to 100 keeps the code at 110 or less, within the 255 an exit status can
    // hold.
    constexpr int kWonExit = 10;
    if (!straight.Start(0, [&] {
            // Allows 30 seconds of play after the last event: one at 12 seconds makes the replay
            // give up at 42.
            const auto won = play(result.script, result.script.events.back().time + 30,
                                  (temporary.path() / "replay").string());
            return won ? kWonExit + std::clamp(*won, 0, 100) : 1;
        }))
        return 1;
    const int replayed = straight.WaitForOne().exitCode - kWonExit;
    // With "any", a win is enough. With "all", the replay must bring in as many coins as the
    // search's copy counted in the level.
    if (replayed < 0 || (line.coins == "all" && replayed < levelCoins)) {
        std::cerr << "formrun-solve: the script found does not win when played from the start\n";
        return 1;
    }
    const formrun::TapWindowReport report(0, 1.0 / kFps, play);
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
    app.add_option("--window", line.window,
                   "try changes at every frame of the F before a failure (90)")
        ->check(CLI::Range(1, 3600));
    app.add_option("--script-out", line.scriptOut, "also write the script found to FILE");
    app.add_flag("--progress", line.progress,
                 "write a JSON progress line to standard error about every second");
    // A value means that the run ends here with that exit code; without one, `line` is filled in
    // and the program goes on.
    if (const auto code = app_common::ParseCommandLine(app, argc, argv)) return *code;
    try {
        // Called for their loading alone: broken JSON in either ends the program here with one
        // message and code 2, before any copy is started.
        game::DeploymentSettings::Get();
        game::GameData::Get();
    } catch (const engine::JsonError& e) {
        std::cerr << "formrun-solve: " << e.what() << '\n';
        return 2;
    }
    return Solve(line);
}
