// formrun: the game in a window, or headless at a fixed 1/60 s frame, or a screenshot.
#include <CLI/CLI.hpp>

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <string>

#include "app/common/command_line.h"
#include "app/formrun/tap_window_report.h"
#include "engine/core/engine.h"
#ifdef __EMSCRIPTEN__
#include "engine/core/browser_page.h"
#endif
#include "engine/core/quit_signal.h"
#include "engine/input/input_system.h"
#include "engine/render/image_codec.h"
#include "engine/render/renderer.h"
#include "engine/storage/json_field.h"
#include "engine/storage/storage.h"
#include "game/save/deployment_settings.h"
#include "game/save/game_data.h"
#include "game/save/save_status.h"
#include "game/scenes/headless_play.h"
#include "game/scenes/scenes.h"

namespace {

// A whole number from `min` to `max`, refused in plain words ("expected a level number (0 or
// more), not \"-1\"") rather than with the parser's own range, which can run to 300 digits.
CLI::Validator WholeNumber(long long min, long long max, std::string what) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            errno = 0;
            char* end = nullptr;
            const long long v = std::strtoll(text.c_str(), &end, 10);
            if (!text.empty() && *end == '\0' && errno == 0 && v >= min && v <= max) return {};
            return "expected " + what + ", not \"" + text.substr(0, 40) + "\"";
        },
        "");
}

// A number of seconds from 0 to `max`, refused likewise.
CLI::Validator Seconds(double max) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            if (!text.empty() && *end == '\0' && v >= 0 && v <= max) return {};
            return fmt::format("expected a time in seconds from 0 to {}, not \"{}\"", max,
                               text.substr(0, 40));
        },
        "");
}

struct RunOptions {
    bool headless = false;
    int frames = -1;  // headless: at most this many frames, -1 = no cap
    int fps = 60;     // headless: frames per second of game time
    std::string screenshot;
    double at = 0;
    std::string dataDir;
    std::string configFile;
    int level = -1;                  // enter this level at start (-1: stay in the menu)
    int width = 1280, height = 720;  // window or headless screen
    game::HeadlessPlayOptions play;
};

// The exit of a run whose progress did not all reach the disk (saving off or failing).
constexpr int kProgressNotSaved = 3;

// The end of a run that played: waits for the disk once more, and says so when the run's
// progress is not kept (the run's own failure code, if any, stays).
int Finish(int code) {
    const std::optional<std::string> why = game::SaveStatus::ProgressNotKept();
    if (!why) return code;
    std::cerr << "formrun: the progress of this run is not saved: " << *why << '\n';
    return code == 0 ? kProgressNotSaved : code;
}

// Runs the game; a headless run writes its lines to `out`.
int Run(const RunOptions& run, std::ostream& out = std::cout) {
    engine::EngineOptions options;
    options.headless = run.headless || !run.screenshot.empty();
    options.dataDir = run.dataDir;
    options.width = run.width;
    options.height = run.height;
    if (options.headless) options.frameRate = run.fps;
    engine::Engine engine(options);

    const double frame = engine::Time::targetFrameDuration();
    engine.Use<engine::InputSystem>();  // first module: input is gathered before anything runs
    // An unreadable save is set aside before anyone reads it; one game per data folder.
    if (engine::Storage& storage = engine.Use<engine::Storage>(); storage.files().inUse()) {
        std::cerr << "formrun: " << storage.files().savingOff() << "; close it first\n";
        return 1;
    }
    try {
        engine.Use<engine::Renderer>();
    } catch (const engine::DisplayUnavailable& e) {
        std::cerr << "formrun: " << e.what() << '\n';
        return 1;
    }
    game::RegisterScenes();
    engine.scenes().LoadSceneNow(0);
    if (run.level >= 0) engine.Frame(frame);  // the menu starts, as when a player picks a level
    // A headless run or a picture is played by the driver: from the menu, or in the level asked
    // for, with its script, to the end asked for or the picture.
    if (options.headless) return Finish(game::RunHeadlessPlay(run.play, out, std::cerr));
    if (run.level >= 0 && !game::EnterLevel(run.level, std::cerr, run.play.practice)) return 2;
    engine.RunRealtime();
    return Finish(0);
}

// Everything the command line says, before it is checked as a whole.
struct CommandLine {
    RunOptions run;
    std::string inputFile;
    std::string until;
    std::string autoRetry;
    std::string size;
    bool tapWindows = false;
};

void AddOptions(CLI::App& app, CommandLine& line) {
    RunOptions& run = line.run;
    auto* headless =
        app.add_flag("--headless", run.headless, "no window and no sound; fixed 1/60 s frames");
    app.add_option("--fps", run.fps, "with --headless: frames per second of game time (60)")
        ->check(WholeNumber(1, 1000, "a whole number of frames per second from 1 to 1000"))
        ->needs(headless);
    app.add_option("--frames", run.frames, "with --headless: at most N frames of play, then exit")
        ->check(
            WholeNumber(0, std::numeric_limits<int>::max(), "a whole number of frames (0 or more)"))
        ->needs(headless);
    auto* screenshot = app.add_option(
        "--screenshot", run.screenshot,
        "render offscreen and write the frame to FILE (.png, .jpg or .jpeg), then exit");
    app.add_option("--at", run.at, "with --screenshot: seconds of play before the picture (0)")
        ->check(Seconds(86400))
        ->needs(screenshot);
    app.add_option("--size", line.size,
                   "window, headless screen or picture size in pixels, WIDTHxHEIGHT (1280x720)");
    app.add_option(
        "--data-dir", run.dataDir,
        "keep saves in DIR (default $XDG_DATA_HOME/formrun, else ~/.local/share/formrun)");
    app.add_option("--config", run.configFile,
                   "deployment settings file (default config/deployment.json)")
        ->check(CLI::ExistingFile);

    auto* level =
        app.add_option("--level", run.level, "enter level N (0-based) as the level select does")
            ->check(WholeNumber(0, std::numeric_limits<int>::max(), "a level number (0 or more)"));
    auto* input =
        app.add_option(
               "--input", line.inputFile,
               "with --headless or --screenshot: play a touch script (SECONDS down|move|up [X Y])")
            ->check(CLI::ExistingFile);
    app.add_flag("--hold", run.play.hold,
                 "with --headless or --screenshot: hold the finger from the start")
        ->excludes(input);
    app.add_option("--until", line.until,
                   "with --headless: end at death, win, seconds:S or attempts:K")
        ->needs(headless);
    app.add_option("--auto-retry", line.autoRetry,
                   "override the saved automatic retry after a crash for this run")
        ->check(CLI::IsMember({"on", "off"}))
        ->needs(headless);
    auto* trace =
        app.add_flag("--trace", run.play.trace, "with --headless: one JSON line per frame")
            ->needs(headless);
    auto* practice =
        app.add_flag("--practice", run.play.practice, "with --level: play the level in practice")
            ->needs(level);
    app.add_flag("--rehearse", run.play.rehearse,
                 "with --headless --practice: go back once to each automatic checkpoint and play "
                 "on again")
        ->needs(practice)
        ->needs(headless);
    app.add_flag("--tap-windows", line.tapWindows,
                 "with --input: how far each press can move earlier and later and still win")
        ->needs(headless)
        ->needs(level)
        ->needs(input)
        ->excludes(trace)
        ->excludes("--until")
        ->excludes("--frames")
        ->excludes(screenshot);
}

// Checks the options together and turns them into the headless play (reading the touch script);
// 0, or 2 (the command line is wrong) or 1 (the touch script is refused) with the reason on
// standard error.
int CompleteOptions(CommandLine& line, const CLI::App& app) {
    RunOptions& run = line.run;
    if ((!line.inputFile.empty() || run.play.hold) && !run.headless && run.screenshot.empty())
        return app_common::RefuseCommandLine(app,
                                             "--input and --hold need --headless or --screenshot");
    if (!line.size.empty()) {
        int w = 0, h = 0;
        char x = 0, rest = 0;
        if (std::sscanf(line.size.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' ||
            w < 64 || h < 64 || w > 8192 || h > 8192)
            return app_common::RefuseCommandLine(
                app, "--size: expected WIDTHxHEIGHT, each 64 to 8192 pixels, not \"" +
                         line.size.substr(0, 40) + "\"");
        run.width = w;
        run.height = h;
    }
    run.play.level = run.level;
    if (!run.screenshot.empty() && !engine::PictureFormatOf(run.screenshot))
        return app_common::RefuseCommandLine(app, "--screenshot: \"" +
                                                      run.screenshot.substr(0, 80) +
                                                      "\" is not a .png, .jpg or .jpeg file");
    if (!run.screenshot.empty()) {
        run.play.screenshot = run.screenshot;
        run.play.screenshotAt = run.at;
        run.play.until = game::HeadlessPlayOptions::Until::Seconds;
        run.play.seconds = run.at;
    }
    if (!line.autoRetry.empty()) run.play.autoRetry = line.autoRetry == "on";
    if (run.frames >= 0) {
        run.play.frames = static_cast<std::uint64_t>(run.frames);
        // Without another end asked for, the frames are the end.
        if (line.until.empty() && run.screenshot.empty())
            run.play.until = game::HeadlessPlayOptions::Until::Frames;
    }
    std::string error;
    if (!line.until.empty() && !game::HeadlessPlayOptions::ParseUntil(line.until, run.play, error))
        return app_common::RefuseCommandLine(app, error);
    // The script's file exists (the option's check): what it holds is refused as a file is.
    if (!line.inputFile.empty() &&
        !game::TouchScript::Read(line.inputFile, run.play.script, error)) {
        std::cerr << "formrun: " << error << '\n';
        return 1;
    }
    return 0;
}

// The deployment settings and the game's records, read once before anything runs; 0, 1 when
// one of them is malformed (as for a refused level: the command line itself was right), or 2
// when the level asked for is not among them (said before any start-up).
int LoadSettings(const RunOptions& run, const CLI::App& app) {
    try {
        if (!run.configFile.empty())
            game::DeploymentSettings::Install(game::DeploymentSettings::Load(run.configFile));
        else
            game::DeploymentSettings::Get();
        const int levels = static_cast<int>(game::GameData::Get().levels.levelNames.size());
        if (run.level >= levels)
            return app_common::RefuseCommandLine(
                app, fmt::format("--level: there is no level {} (levels are 0 to {})", run.level,
                                 levels - 1));
    } catch (const engine::JsonError& e) {
        std::cerr << "formrun: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

// Each shifted run is a whole headless play of the level to its win or first crash.
int ReportTapWindows(RunOptions run) {
    run.play.until = game::HeadlessPlayOptions::Until::Win;
    const formrun::TapWindowReport report(
        run.level, 1.0 / run.fps,
        [&run](const game::TouchScript& script, double giveUpSeconds, const std::string& dataDir) {
            RunOptions one = run;
            one.play.script = script;
            one.play.giveUpSeconds = giveUpSeconds;
            one.dataDir = dataDir;
            std::ostringstream lines;
            return Run(one, lines) == 0 ? formrun::TapWindowReport::CoinsOfWin(lines.str())
                                        : std::nullopt;
        });
    return report.Run(run.play.script, std::cout, std::cerr);
}

// Runs the game; a run ended by a signal has everything saved before it on disk and says so in
// its exit code.
int RunUntilDoneOrSignalled(const RunOptions& run) {
    try {
        const int code = Run(run);
        if (const int signal = engine::QuitSignal::Received()) return 128 + signal;
        return code;
    } catch (const std::exception& e) {
        std::cerr << "formrun: " << e.what() << '\n';
        return 1;
    }
}

int Main(int argc, char** argv) {
    // First of all: a quit asked for while the settings are still being read ends the run after
    // its first frame with everything saved, not in the middle of start-up.
    engine::QuitSignal::Install();
    CLI::App app{"Formrun: guide the character through the level by touching the screen.",
                 "formrun"};
    CommandLine line;
    AddOptions(app, line);
    if (const auto code = app_common::ParseCommandLine(app, argc, argv)) return *code;
    if (const int code = CompleteOptions(line, app)) return code;
    if (const int code = LoadSettings(line.run, app)) return code;
    if (line.tapWindows) {
        // The report's runs save nothing the player keeps: a signal ends it and them at once.
        if (const int signal = engine::QuitSignal::Received()) return 128 + signal;
        engine::QuitSignal::Uninstall();
        return ReportTapWindows(line.run);
    }
    return RunUntilDoneOrSignalled(line.run);
}

}  // namespace

int main(int argc, char** argv) {
    const int code = Main(argc, argv);
#ifdef __EMSCRIPTEN__
    // In a browser page a main that has waited for the page returns to no one: the page is told.
    engine::BrowserPage::Ended(code);
#endif
    return code;
}
