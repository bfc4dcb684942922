#include "game/scenes/headless_play.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>

#include "engine/core/engine.h"
#include "engine/core/subscription.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "game/characters/active_character_manager.h"
#include "game/characters/character_collision_detection.h"
#include "game/characters/cube_controller.h"
#include "game/characters/form_controller.h"
#include "game/flow/game_won_lost_model.h"
#include "game/flow/game_won_lost_presenter.h"
#include "game/flow/pause_manager.h"
#include "game/flow/spawn_manager.h"
#include "game/level/move_platform.h"
#include "game/level/portal_detector.h"
#include "game/progress/coin_tracker.h"
#include "game/progress/level_progress.h"
#include "game/progress/level_stats_recorder.h"
#include "game/save/game_data.h"
#include "game/scenes/scenes.h"
#include "game/state/game_manager.h"
#include "game/state/level_manager.h"
#include "game/ui/dialog_visibility.h"

namespace game {

namespace {

// How long an end-of-attempt menu stays up before the run presses its restart button.
constexpr double kMenuAnswerSeconds = 1.0;
bool ParseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v < 0)
        return false;
    out = v;
    return true;
}

std::string Number(double v) {
    return fmt::format("{:.4f}", v);
}

// The character object the trace follows, or nullptr before the level scene is up.
engine::GameObject* ActiveObject() {
    const ActiveCharacterManager* characters = ActiveCharacterManager::Instance();
    return characters ? characters->GetActiveCharacterInstance() : nullptr;
}

engine::Vec2 ActivePosition() {
    const engine::GameObject* o = ActiveObject();
    return o ? engine::Vec2(o->transform().position()) : engine::Vec2(0, 0);
}

const char* Bool(bool b) {
    return b ? "true" : "false";
}

// Which way the active form falls: -1 for the upside-down ship in the gravity state and for a
// form whose body's gravity points up (the cube in that state, the flipped ball), else 1.
int GravitySign(Character form, const engine::Rigidbody2D* body, LevelState state) {
    if (form == Character::Ship) return state == LevelState::Gravity ? -1 : 1;
    return body && body->gravityScale() < 0 ? -1 : 1;
}

std::string TraceLine(std::uint64_t frame, double t) {
    const ActiveCharacterManager* characters = ActiveCharacterManager::Instance();
    const engine::GameObject* o = ActiveObject();
    const engine::Vec2 p = ActivePosition();
    const auto* body = o ? o->GetComponent<engine::Rigidbody2D>() : nullptr;
    const auto* cube = o ? o->GetComponent<CubeController>() : nullptr;
    const auto* form = o ? o->GetComponent<FormController>() : nullptr;
    const MovePlatform* platform = MovePlatform::Instance();
    const engine::Camera* camera = engine::Camera::main();
    const LevelManager* level = LevelManager::Instance();
    const LevelState state = level ? level->GetLevelState() : LevelState::Forward;
    const Character active = characters ? characters->GetActiveCharacter() : Character::Cube;
    return fmt::format(
        "{{\"frame\":{},\"t\":{},\"form\":\"{}\",\"x\":{},\"y\":{},\"vy\":{},\"rot\":{},"
        "\"grounded\":{},\"root_x\":{},\"drawn_root_x\":{},\"cam_y\":{},\"gravity\":{},"
        "\"mirrored\":{},\"small\":{},\"speed\":{}}}",
        frame, Number(t), characters ? ToString(active) : "none", Number(p.x), Number(p.y),
        Number(body ? body->velocity().y : 0), Number(body ? body->rotation() : 0),
        Bool(cube && cube->IsCubeGrounded()),
        Number(platform ? platform->transform().position().x : 0),
        Number(platform ? platform->transform().drawnPosition().x : 0),
        Number(camera ? camera->transform().position().y : 0), GravitySign(active, body, state),
        Bool(state == LevelState::Mirrored), Bool(form && form->IsSmall()),
        Number(platform ? platform->Speed() : 0));
}

// A portal's x in level coordinates (as in the level file).
std::string PortalLine(std::string_view tag, const engine::GameObject& portal, double t) {
    return fmt::format("{{\"event\":\"portal\",\"t\":{},\"tag\":\"{}\",\"x\":{}}}", Number(t), tag,
                       Number(portal.transform().localPosition().x));
}

engine::PointerEvent::Kind Kind(TouchScript::Action action) {
    switch (action) {
        case TouchScript::Action::Down:
            return engine::PointerEvent::Kind::Down;
        case TouchScript::Action::Up:
            return engine::PointerEvent::Kind::Up;
        case TouchScript::Action::Move:
            break;
    }
    return engine::PointerEvent::Kind::Move;
}

std::string EventLine(const char* event, double t) {
    const engine::Vec2 p = ActivePosition();
    return fmt::format("{{\"event\":\"{}\",\"t\":{},\"x\":{},\"y\":{}}}", event, Number(t),
                       Number(p.x), Number(p.y));
}

}  // namespace

bool HeadlessPlayOptions::ParseUntil(std::string_view text, HeadlessPlayOptions& options,
                                     std::string& error) {
    if (text == "death") {
        options.until = Until::Death;
        return true;
    }
    if (text == "win") {
        options.until = Until::Win;
        return true;
    }
    constexpr std::string_view kSeconds = "seconds:";
    constexpr std::string_view kAttempts = "attempts:";
    if (text.starts_with(kAttempts)) {
        const std::string count(text.substr(kAttempts.size()));
        char* end = nullptr;
        const long k = std::strtol(count.c_str(), &end, 10);
        if (!count.empty() && end == count.c_str() + count.size() && k > 0 && k <= 100000) {
            options.until = Until::Attempts;
            options.attempts = static_cast<int>(k);
            return true;
        }
    }
    double s = 0;
    if (text.starts_with(kSeconds) && ParseSeconds(std::string(text.substr(kSeconds.size())), s) &&
        s > 0) {
        options.until = Until::Seconds;
        options.seconds = s;
        return true;
    }
    error = "--until takes death, win, seconds:S (S above 0) or attempts:K (K above 0), not \"" +
            std::string(text) + "\"";
    return false;
}

namespace {

// Counts the attempts of a run and writes their lines.
class AttemptReport {
public:
    AttemptReport(int level, std::ostream& out) : _level(level), _out(out) {}

    // A new attempt starts now (the level scene loaded, or the level restarted).
    void Begin() {
        const LevelStatsRecorder* stats = LevelStatsRecorder::Instance();
        _jumpsAtStart = stats ? stats->TempJumps() : 0;
        _startedAt = engine::Time::fixedTime();  // attempts end inside physics steps
    }
    void End(bool won) {
        const LevelStatsRecorder* stats = LevelStatsRecorder::Instance();
        const CoinTracker* coins = CoinTracker::Instance();
        const auto* progress = engine::Engine::Get().world().FindObjectOfType<LevelProgress>();
        const float percent = won ? 100.0f : (progress ? progress->CalculateLevelProgress() : 0);
        ++_attempts;
        _wins += won;
        _best = std::max(_best, percent);
        _out << fmt::format(
                    "{{\"event\":\"attempt\",\"level\":{},\"attempt\":{},\"result\":\"{}\","
                    "\"percent\":{:.2f},\"jumps\":{},\"coins\":{},\"seconds\":{}}}",
                    _level, _attempts, won ? "win" : "death", percent,
                    (stats ? stats->TempJumps() : 0) - _jumpsAtStart,
                    coins ? coins->CoinsCollected() : 0,
                    Number(engine::Time::fixedTime() - _startedAt))
             << '\n';
    }
    void Summary() {
        _out << fmt::format("{{\"event\":\"summary\",\"attempts\":{},\"wins\":{},\"best\":{:.2f}}}",
                            _attempts, _wins, _best)
             << '\n';
    }
    int attempts() const { return _attempts; }
    void SetLevel(int level) { _level = level; }

private:
    int _level;
    std::ostream& _out;
    int _attempts = 0;
    int _wins = 0;
    float _best = 0;
    int _jumpsAtStart = 0;
    double _startedAt = 0;
};

}  // namespace

int RunHeadlessPlay(const HeadlessPlayOptions& options, std::ostream& out, std::ostream& err) {
    using Until = HeadlessPlayOptions::Until;
    engine::Engine& e = engine::Engine::Get();
    const double frameSeconds = engine::Time::targetFrameDuration();

    bool levelLoaded = false, attemptOver = false;
    int deaths = 0, wins = 0;
    double now = 0;
    AttemptReport report(options.level, out);
    auto sceneLine = [&out](const engine::Scene& scene) {
        std::string name = scene.name;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        out << fmt::format("{{\"event\":\"scene\",\"name\":\"{}\"}}", name) << '\n';
    };
    const engine::Subscription subscriptions[] = {
        {engine::SceneManager::sceneLoaded,
         [&](engine::Scene scene, engine::LoadSceneMode) {
             sceneLine(scene);
             levelLoaded |= scene.buildIndex == kLevelScene;
         }},
        {DialogVisibility::OnDialogVisibilityChanged,
         [&](std::string_view name, bool open) {
             out << fmt::format("{{\"event\":\"dialog\",\"name\":\"{}\",\"open\":{}}}", name,
                                open ? "true" : "false")
                 << '\n';
         }},
        {CharacterCollisionDetection::OnCrashDecided,
         [&] { out << EventLine("crash", now) << '\n'; }},
        {CharacterCollisionDetection::OnEnteredCheckpoint,
         [&] { out << EventLine("win", now) << '\n'; }},
        {PortalDetector::OnPortalPassed,
         [&](std::string_view tag, const engine::GameObject& portal) {
             out << PortalLine(tag, portal, now) << '\n';
         }},
        {GameWonLostModel::OnAttemptEnded,
         [&](bool won) {
             report.End(won);
             (won ? wins : deaths) += 1;
             attemptOver = true;
         }},
        {GameWonLostModel::LevelReset, [&] { report.Begin(); }},
    };

    // Levels are entered from the menu, as the level select does.
    if (GameManager* game = GameManager::Instance();
        game && e.scenes().activeScene().buildIndex != kMenuScene) {
        game->EnterScene(kMenuScene);
        e.Frame(frameSeconds);
    } else {
        sceneLine(e.scenes().activeScene());
    }
    if (options.level >= 0) {
        if (!EnterLevel(options.level, err)) return GameManager::Instance() ? 2 : 1;
        for (int i = 0; i < 3 && !levelLoaded; ++i) e.Frame(frameSeconds);
        if (!levelLoaded) {
            err << "formrun: the level scene did not load\n";
            return 1;
        }
    }

    // Each level scene, as it loads: refused levels end the run; its menus are found once.
    engine::Ref<GameWonLostPresenter> presenter;
    auto levelStarts = [&]() -> bool {
        levelLoaded = false;
        const SpawnManager* spawn = SpawnManager::Instance();
        const int level = GameManager::Instance() ? GameManager::Instance()->LevelSelected() : 0;
        if (!spawn || !spawn->LevelActivated()) {
            err << "formrun: level " << level << " refused: " << (spawn ? spawn->LevelError() : "")
                << '\n';
            return false;
        }
        if (options.autoRetry)
            if (auto* pause = e.world().FindObjectOfType<PauseManager>())
                pause->OverrideAutoRetry(*options.autoRetry);
        report.SetLevel(level);
        report.Begin();
        presenter = e.world().FindObjectOfType<GameWonLostPresenter>();
        return true;
    };
    if (levelLoaded && !levelStarts()) return 1;

    // The run's verdict once an attempt has ended: 0 or 1 to stop, -1 to play on.
    auto verdict = [&]() -> int {
        switch (options.until) {
            case Until::Death:
                return deaths > 0 ? 0 : wins > 0 ? 1 : -1;
            case Until::Win:
                return wins > 0 ? 0 : deaths > 0 ? 1 : -1;
            case Until::AttemptEnd:
                return 0;
            case Until::Attempts:
                return report.attempts() >= options.attempts ? 0 : -1;
            case Until::Seconds:
            case Until::Frames:
                return -1;
        }
        return -1;
    };
    auto finish = [&](int code) {
        report.Summary();
        return code;
    };

    engine::InputSystem& input = e.Use<engine::InputSystem>();
    std::size_t next = 0;
    double menuOpenSince = -1;
    const double giveUp =
        std::max({options.giveUpSeconds, options.seconds, options.screenshotAt,
                  options.frames ? static_cast<double>(*options.frames) * frameSeconds : 0});
    const std::uint64_t screenshotFrame =
        options.screenshot.empty() ? 0 : TouchScript::FrameOf(options.screenshotAt, frameSeconds);
    for (std::uint64_t frame = 1;; ++frame) {
        if (options.frames && frame > *options.frames) {
            if (options.until == Until::Frames) return finish(0);
            err << fmt::format("formrun: the end asked for did not come within {} frames\n",
                               *options.frames);
            return finish(1);
        }
        now = static_cast<double>(frame) * frameSeconds;
        if (options.hold && frame == 1)
            input.Inject({engine::PointerEvent::Kind::Down,
                          TouchScript::Event{}.InputPosition(engine::Screen::windowWidth(),
                                                             engine::Screen::windowHeight())});
        const auto& events = options.script.events;
        for (;
             next < events.size() && TouchScript::FrameOf(events[next].time, frameSeconds) <= frame;
             ++next)
            input.Inject({Kind(events[next].action),
                          events[next].InputPosition(engine::Screen::windowWidth(),
                                                     engine::Screen::windowHeight())});
        if (frame == screenshotFrame)
            e.Use<engine::Renderer>().RequestScreenshot(options.screenshot);
        e.Frame(frameSeconds);
        if (options.trace) out << TraceLine(frame, now) << '\n';
        if (frame == screenshotFrame) {
            const auto shot = e.Use<engine::Renderer>().TakeScreenshotResult();
            if (shot && shot->ok) return finish(0);
            err << "formrun: could not write " << options.screenshot << ": "
                << (shot ? shot->error : "no frame was rendered") << '\n';
            return finish(1);
        }
        if (e.quitRequested()) return finish(1);  // ended from outside (a quit signal)
        if (levelLoaded && !levelStarts()) return finish(1);
        if (attemptOver) {
            attemptOver = false;
            if (const int code = verdict(); code >= 0) return finish(code);
        }
        if (options.until == Until::Seconds && now >= options.seconds - 1e-9) return finish(0);
        // A menu left open waits for the player: while the run still needs attempts, press its
        // restart button after a moment.
        const bool wantsAttempts =
            options.until == Until::Attempts && report.attempts() < options.attempts;
        if (wantsAttempts && presenter && presenter->IsMenuOpen()) {
            if (menuOpenSince < 0) menuOpenSince = now;
            if (now - menuOpenSince >= kMenuAnswerSeconds) {
                presenter->OnRestartButtonClicked();
                menuOpenSince = -1;
            }
        } else {
            menuOpenSince = -1;
        }
        if (now >= giveUp) {
            err << fmt::format("formrun: still playing after {} s\n", giveUp);
            return finish(1);
        }
    }
}

}  // namespace game
