#include "game/scenes/headless_play.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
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
#include "game/flow/practice_manager.h"
#include "game/flow/spawn_manager.h"
#include "game/level/move_platform.h"
#include "game/level/portal_detector.h"
#include "game/progress/coin_tracker.h"
#include "game/progress/level_progress.h"
#include "game/progress/level_stats_recorder.h"
#include "game/scenes/scenes.h"
#include "game/services/in_app_review_model.h"
#include "game/services/in_app_review_presenter.h"
#include "game/services/remote_config_manager.h"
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

std::string EventLine(const char* event, double t) {
    const engine::Vec2 p = ActivePosition();
    return fmt::format("{{\"event\":\"{}\",\"t\":{},\"x\":{},\"y\":{}}}", event, Number(t),
                       Number(p.x), Number(p.y));
}

// A touch the frame took in (the script's or a real finger's), at its place in the game's pixels.
std::string TouchLine(const engine::PointerEvent& e, std::uint64_t frame) {
    const char* kind = e.kind == engine::PointerEvent::Kind::Down   ? "down"
                       : e.kind == engine::PointerEvent::Kind::Up   ? "up"
                       : e.kind == engine::PointerEvent::Kind::Move ? "move"
                                                                    : "wheel";
    return fmt::format("{{\"event\":\"touch\",\"frame\":{},\"kind\":\"{}\",\"x\":{},\"y\":{}}}",
                       frame, kind, Number(e.position.x), Number(e.position.y));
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

namespace {

// A scripted player never rates the game: it says "not now" to a rating dialog as soon as one
// opens (at start-up, after a win), so the dialog never takes the script's touches.
void DismissRatingDialogs() {
    if (const InAppReviewModel* review = InAppReviewModel::Instance())
        if (InAppReviewPresenter* dialogs = review->presenter()) dialogs->HideDialogs();
}

}  // namespace

void WaitForStartup() {
    engine::Engine& e = engine::Engine::Get();
    const auto ends =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(kSettleLimit);
    auto settled = [] {
        const RemoteConfigManager* remote = RemoteConfigManager::Instance();
        return !remote || remote->startupSettled();
    };
    do {
        e.Frame(engine::Time::targetFrameDuration());
        // The services answer in real time: no need to race through frames meanwhile.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    } while (!settled() && std::chrono::steady_clock::now() < ends);
    if (!settled())
        engine::Log::Warning("the online start-up has not settled after {} s; the run starts",
                             kSettleLimit);
}

namespace {

// One headless run of a level: it listens to the attempts from the start, enters the level from
// the menu, plays the script frame by frame and decides when the run is over.
class HeadlessRun {
public:
    HeadlessRun(const HeadlessPlayOptions& options, std::ostream& out, std::ostream& err)
        : _options(options),
          _out(out),
          _err(err),
          _report(options.level, out),
          _subscriptions{
              {engine::SceneManager::sceneLoaded,
               [this](engine::Scene scene, engine::LoadSceneMode) {
                   SceneLine(scene);
                   _loaded |= scene.buildIndex == kLevelScene;
               }},
              {DialogVisibility::OnDialogVisibilityChanged,
               [this](std::string_view name, bool open) {
                   _out << fmt::format("{{\"event\":\"dialog\",\"name\":\"{}\",\"open\":{}}}", name,
                                       open ? "true" : "false")
                        << '\n';
               }},
              {CharacterCollisionDetection::OnCrashDecided,
               [this] { _out << EventLine("crash", _now) << '\n'; }},
              {CharacterCollisionDetection::OnEnteredCheckpoint,
               [this] { _out << EventLine("win", _now) << '\n'; }},
              {PortalDetector::OnPortalPassed,
               [this](std::string_view tag, const engine::GameObject& portal) {
                   _out << PortalLine(tag, portal, _now) << '\n';
               }},
              {GameWonLostModel::OnAttemptEnded,
               [this](bool won) {
                   _report.End(won);
                   (won ? _wins : _deaths) += 1;
                   _attemptOver = true;
               }},
              {GameWonLostModel::LevelReset, [this] { _report.Begin(); }},
              {PracticeManager::OnCheckpointKept,
               [this](const PracticeManager::Checkpoint& c, int index) { Kept(c, index); }},
              {PracticeManager::OnRespawned,
               [this](int index) {
                   _out << fmt::format("{{\"event\":\"respawn\",\"t\":{},\"checkpoint\":{}}}",
                                       Number(_now), index)
                        << '\n';
               }},
              {engine::Engine::Get().Use<engine::InputSystem>().onPointer,
               [this](const engine::PointerEvent& e) {
                   if (_options.trace) _out << TouchLine(e, _frame) << '\n';
               }},
          } {}

    // Starts in the menu and, when the run names a level, enters it the way the level select
    // does; the exit code when it cannot be played.
    std::optional<int> Start();
    // Plays frame after frame until the run is over; its exit code.
    int Play();

private:
    using Until = HeadlessPlayOptions::Until;

    // A level scene has loaded (the run's own, or one the script chose): the exit code when it
    // cannot be played; else its attempts are counted and its menus found.
    std::optional<int> LevelLoaded();
    void SceneLine(const engine::Scene& scene);
    // Puts this frame's touches of the script into the input system.
    void Touch(std::uint64_t frame);
    // What the frame just played ended: the exit code when the run is over.
    std::optional<int> AfterFrame(std::uint64_t frame);
    // The run's verdict once an attempt has ended: 0 or 1 to stop, -1 to play on.
    int Verdict() const;
    // A menu left open waits for the player: while the run still needs attempts, press its
    // restart button after a moment.
    void AnswerOpenMenu();
    int Finish(int code);
    // A practice checkpoint was kept: its line, and the stretch rehearsed when asked.
    void Kept(const PracticeManager::Checkpoint& c, int index);
    // Back to checkpoint `index` between frames, the script and the frame count with it.
    void Rehearse(int index);

    const HeadlessPlayOptions& _options;
    std::ostream& _out;
    std::ostream& _err;
    AttemptReport _report;
    double _frameSeconds = 0;  // the frame of the play, fixed when it starts
    double _giveUp = 0;
    bool _loaded = false;
    bool _attemptOver = false;
    int _deaths = 0;
    int _wins = 0;
    double _now = 0;
    std::size_t _nextEvent = 0;
    double _menuOpenSince = -1;
    std::uint64_t _screenshotFrame = 0;
    engine::Ref<GameWonLostPresenter> _presenter;
    std::uint64_t _frame = 0;
    bool _fingerDown = false;
    // Frame of every kept checkpoint; the last one rehearsed; one to go back to after this frame.
    std::vector<std::uint64_t> _checkpointFrames;
    int _rehearsed = 0;
    int _rehearseTo = -1;
    // Last, so they end before what they write to.
    const engine::Subscription _subscriptions[10];
};

std::optional<int> HeadlessRun::Start() {
    engine::Engine& e = engine::Engine::Get();
    if (GameManager* game = GameManager::Instance();
        game && e.scenes().activeScene().buildIndex != kMenuScene) {
        game->EnterScene(kMenuScene);
        e.Frame(engine::Time::targetFrameDuration());
    } else {
        SceneLine(e.scenes().activeScene());
    }
    // The level select can be used once the start-up loading screen has gone, as for a player.
    WaitForStartup();
    DismissRatingDialogs();
    if (_options.level < 0) return std::nullopt;  // the script chooses
    if (!game::EnterLevel(_options.level, _err, _options.practice))
        return GameManager::Instance() ? 2 : 1;
    for (int i = 0; i < 3 && !_loaded; ++i) e.Frame(engine::Time::targetFrameDuration());
    if (!_loaded) {
        _err << "formrun: the level scene did not load\n";
        return 1;
    }
    return LevelLoaded();
}

std::optional<int> HeadlessRun::LevelLoaded() {
    _loaded = false;
    engine::Engine& e = engine::Engine::Get();
    const SpawnManager* spawn = SpawnManager::Instance();
    const GameManager* game = GameManager::Instance();
    const int level = game ? game->LevelSelected() : _options.level;
    if (!spawn || !spawn->LevelActivated()) {
        _err << "formrun: level " << level << " refused: " << (spawn ? spawn->LevelError() : "")
             << '\n';
        return 1;
    }
    if (_options.autoRetry)
        if (auto* pause = e.world().FindObjectOfType<PauseManager>())
            pause->OverrideAutoRetry(*_options.autoRetry);
    _report.SetLevel(level);
    _report.Begin();
    _presenter = e.world().FindObjectOfType<GameWonLostPresenter>();
    return std::nullopt;
}

void HeadlessRun::SceneLine(const engine::Scene& scene) {
    const char* name = scene.buildIndex == kMenuScene     ? "menu"
                       : scene.buildIndex == kLevelScene  ? "level"
                       : scene.buildIndex == kEditorScene ? "editor"
                                                          : scene.name.c_str();
    _out << fmt::format("{{\"event\":\"scene\",\"name\":\"{}\"}}", name) << '\n';
}

int HeadlessRun::Play() {
    engine::Engine& e = engine::Engine::Get();
    _frameSeconds = engine::Time::targetFrameDuration();
    _giveUp =
        std::max({_options.giveUpSeconds, _options.seconds, _options.screenshotAt,
                  _options.frames ? static_cast<double>(*_options.frames) * _frameSeconds : 0});
    if (!_options.screenshot.empty())
        _screenshotFrame = TouchScript::FrameOf(_options.screenshotAt, _frameSeconds);
    for (std::uint64_t& frame = _frame = 1;; ++frame) {
        if (_rehearseTo >= 0) Rehearse(std::exchange(_rehearseTo, -1));
        if (_options.frames && frame > *_options.frames) {
            if (_options.until == Until::Frames) return Finish(0);
            _err << fmt::format("formrun: the end asked for did not come within {} frames\n",
                                *_options.frames);
            return Finish(1);
        }
        _now = static_cast<double>(frame) * _frameSeconds;
        Touch(frame);
        if (frame == _screenshotFrame)
            e.Use<engine::Renderer>().RequestScreenshot(_options.screenshot);
        e.Frame(_frameSeconds);
        if (_options.trace) _out << TraceLine(frame, _now) << '\n';
        if (const std::optional<int> code = AfterFrame(frame)) return *code;
    }
}

void HeadlessRun::Touch(std::uint64_t frame) {
    engine::InputSystem& input = engine::Engine::Get().Use<engine::InputSystem>();
    const int w = engine::Screen::windowWidth(), h = engine::Screen::windowHeight();
    if (_options.hold && frame == 1)
        input.Inject({engine::PointerEvent::Kind::Down, TouchScript::Event{}.InputPosition(w, h)});
    const auto& events = _options.script.events;
    for (; _nextEvent < events.size() &&
           TouchScript::FrameOf(events[_nextEvent].time, _frameSeconds) <= frame;
         ++_nextEvent) {
        const TouchScript::Event& e = events[_nextEvent];
        PracticeManager* practice = PracticeManager::Instance();
        if (e.action == TouchScript::Action::Checkpoint) {
            if (practice) practice->PlaceCheckpoint();
        } else if (e.action == TouchScript::Action::Uncheckpoint) {
            if (practice) practice->RemoveLastCheckpoint();
        } else {
            _fingerDown = e.action != TouchScript::Action::Up;
            input.Inject(e.PointerEvent(w, h));
        }
    }
}

void HeadlessRun::Kept(const PracticeManager::Checkpoint& c, int index) {
    // Taken a moment ago (an automatic one waits to see no crash follow).
    const auto back =
        static_cast<std::uint64_t>(std::llround((engine::Time::time() - c.time) / _frameSeconds));
    const std::uint64_t frame = _frame > back ? _frame - back : 0;
    _checkpointFrames.resize(static_cast<std::size_t>(index));
    _checkpointFrames.push_back(frame);
    _out << fmt::format("{{\"event\":\"checkpoint\",\"t\":{},\"x\":{},\"automatic\":{}}}",
                        Number(static_cast<double>(frame) * _frameSeconds), Number(c.x),
                        Bool(c.automatic))
         << '\n';
    if (_options.rehearse && c.automatic && index > _rehearsed) {
        _rehearsed = index;
        _rehearseTo = index - 1;
    }
}

void HeadlessRun::Rehearse(int index) {
    PracticeManager* practice = PracticeManager::Instance();
    if (!practice || index < 0 || static_cast<std::size_t>(index) >= _checkpointFrames.size())
        return;
    if (_fingerDown) {
        engine::Engine::Get().Use<engine::InputSystem>().Inject(
            {engine::PointerEvent::Kind::Up,
             TouchScript::Event{}.InputPosition(engine::Screen::windowWidth(),
                                                engine::Screen::windowHeight())});
        _fingerDown = false;
    }
    practice->KeepCheckpoints(static_cast<std::size_t>(index) + 1);
    _checkpointFrames.resize(static_cast<std::size_t>(index) + 1);
    practice->RespawnNow();
    _frame = _checkpointFrames.back() + 1;
    const auto& events = _options.script.events;
    _nextEvent = 0;
    while (_nextEvent < events.size() &&
           TouchScript::FrameOf(events[_nextEvent].time, _frameSeconds) < _frame)
        ++_nextEvent;
}

std::optional<int> HeadlessRun::AfterFrame(std::uint64_t frame) {
    engine::Engine& e = engine::Engine::Get();
    if (frame == _screenshotFrame) {
        const auto shot = e.Use<engine::Renderer>().TakeScreenshotResult();
        if (shot && shot->ok) return Finish(0);
        _err << "formrun: could not write " << _options.screenshot << ": "
             << (shot ? shot->error : "no frame was rendered") << '\n';
        return Finish(1);
    }
    if (e.quitRequested()) return Finish(1);  // ended from outside (a quit signal)
    if (_loaded)
        if (const std::optional<int> code = LevelLoaded()) return Finish(*code);
    DismissRatingDialogs();
    if (_attemptOver) {
        _attemptOver = false;
        if (const int code = Verdict(); code >= 0) return Finish(code);
    }
    if (_options.until == Until::Seconds && _now >= _options.seconds - 1e-9) return Finish(0);
    AnswerOpenMenu();
    if (_now >= _giveUp) {
        _err << fmt::format("formrun: still playing after {} s\n", _giveUp);
        return Finish(1);
    }
    return std::nullopt;
}

int HeadlessRun::Verdict() const {
    switch (_options.until) {
        case Until::Death:
            return _deaths > 0 ? 0 : _wins > 0 ? 1 : -1;
        case Until::Win:
            return _wins > 0 ? 0 : _deaths > 0 ? 1 : -1;
        case Until::AttemptEnd:
            return 0;
        case Until::Attempts:
            return _report.attempts() >= _options.attempts ? 0 : -1;
        case Until::Seconds:
        case Until::Frames:
            return -1;
    }
    return -1;
}

void HeadlessRun::AnswerOpenMenu() {
    GameWonLostPresenter* presenter = _presenter.get();
    const bool wantsAttempts =
        _options.until == Until::Attempts && _report.attempts() < _options.attempts;
    if (!wantsAttempts || !presenter || !presenter->IsMenuOpen()) {
        _menuOpenSince = -1;
        return;
    }
    if (_menuOpenSince < 0) _menuOpenSince = _now;
    if (_now - _menuOpenSince >= kMenuAnswerSeconds) {
        presenter->OnRestartButtonClicked();
        _menuOpenSince = -1;
    }
}

int HeadlessRun::Finish(int code) {
    _report.Summary();
    return code;
}

}  // namespace

int RunHeadlessPlay(const HeadlessPlayOptions& options, std::ostream& out, std::ostream& err) {
    HeadlessRun run(options, out, err);
    if (const std::optional<int> code = run.Start()) return *code;
    return run.Play();
}

}  // namespace game
