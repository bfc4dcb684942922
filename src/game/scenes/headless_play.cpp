#include "game/scenes/headless_play.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "game/characters/active_character_manager.h"
#include "game/characters/character_collision_detection.h"
#include "game/characters/cube_controller.h"
#include "game/core/game_manager.h"
#include "game/core/spawn_manager.h"
#include "game/level/move_platform.h"
#include "game/save/game_data.h"

namespace game {

namespace {

constexpr double kFrame = 1.0 / 60.0;
// A run waiting for a death or a win gives up after this much play.
constexpr double kGiveUpSeconds = 600;
// Where the scripted finger touches: the lower middle of the screen, clear of the UI.
constexpr engine::Vec2 kFingerAt{640, 240};

std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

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

std::string TraceLine(std::uint64_t frame, double t) {
    const ActiveCharacterManager* characters = ActiveCharacterManager::Instance();
    const engine::GameObject* o = ActiveObject();
    const engine::Vec2 p = ActivePosition();
    const auto* body = o ? o->GetComponent<engine::Rigidbody2D>() : nullptr;
    const auto* cube = o ? o->GetComponent<CubeController>() : nullptr;
    const MovePlatform* platform = MovePlatform::Instance();
    const engine::Camera* camera = engine::Camera::main();
    return fmt::format(
        "{{\"frame\":{},\"t\":{},\"form\":\"{}\",\"x\":{},\"y\":{},\"vy\":{},\"rot\":{},"
        "\"grounded\":{},\"root_x\":{},\"cam_y\":{}}}",
        frame, Number(t), characters ? ToString(characters->GetActiveCharacter()) : "none",
        Number(p.x), Number(p.y), Number(body ? body->velocity().y : 0),
        Number(body ? body->rotation() : 0), cube && cube->IsCubeGrounded() ? "true" : "false",
        Number(platform ? platform->transform().position().x : 0),
        Number(camera ? camera->transform().position().y : 0));
}

std::string EventLine(const char* event, double t) {
    const engine::Vec2 p = ActivePosition();
    return fmt::format("{{\"event\":\"{}\",\"t\":{},\"x\":{},\"y\":{}}}", event, Number(t),
                       Number(p.x), Number(p.y));
}

}  // namespace

bool TouchScript::Parse(std::string_view text, const std::string& name, TouchScript& out,
                        std::string& error) {
    out.events.clear();
    std::istringstream lines{std::string(text)};
    std::string raw;
    int number = 0;
    bool down = false;
    auto fail = [&](const std::string& what) {
        error = fmt::format("{}:{}: {}", name, number, what);
        return false;
    };
    while (std::getline(lines, raw)) {
        ++number;
        const std::string line = Trim(std::string_view(raw).substr(0, raw.find('#')));
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string seconds, action, extra;
        words >> seconds >> action >> extra;
        if (action.empty() || !extra.empty())
            return fail("expected \"SECONDS down\" or \"SECONDS up\", found \"" + line + "\"");
        Event e;
        if (!ParseSeconds(seconds, e.time))
            return fail("\"" + seconds + "\" is not a time in seconds (0 or more)");
        if (action != "down" && action != "up")
            return fail("expected \"down\" or \"up\", found \"" + action + "\"");
        e.down = action == "down";
        if (!out.events.empty() && e.time < out.events.back().time)
            return fail(fmt::format("events must be in time order ({} comes after {})", e.time,
                                    out.events.back().time));
        if (e.down == down)
            return fail(e.down ? "the finger is already down" : "the finger is not down");
        down = e.down;
        out.events.push_back(e);
    }
    return true;
}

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
    double s = 0;
    if (text.starts_with(kSeconds) && ParseSeconds(std::string(text.substr(kSeconds.size())), s) &&
        s > 0) {
        options.until = Until::Seconds;
        options.seconds = s;
        return true;
    }
    error = "--until takes death, win or seconds:S (S above 0), not \"" + std::string(text) + "\"";
    return false;
}

bool EnterLevel(int level, std::ostream& err) {
    GameManager* game = GameManager::Instance();
    if (!game) {
        err << "formrun: the menu scene is not loaded (no game manager)\n";
        return false;
    }
    const GameData& data = GameData::Get();
    const int levels = static_cast<int>(data.levels.levelNames.size());
    if (level < 0 || level >= levels) {
        err << fmt::format("formrun: there is no level {} (levels are 0 to {})\n", level,
                           levels - 1);
        return false;
    }
    game->SetLevelSelected(level);
    game->SetLevelData(data.levelData[level]);
    game->EnterScene(1);
    return true;
}

int RunHeadlessPlay(const HeadlessPlayOptions& options, std::ostream& out, std::ostream& err) {
    using Until = HeadlessPlayOptions::Until;
    engine::Engine& e = engine::Engine::Get();

    bool loaded = false, crashed = false, won = false;
    double now = 0;
    const auto loadedId = engine::SceneManager::sceneLoaded.Add(
        [&](engine::Scene scene, engine::LoadSceneMode) { loaded |= scene.buildIndex == 1; });
    const auto crashId = CharacterCollisionDetection::OnCrashDecided.Add([&] {
        if (crashed || won) return;
        crashed = true;
        out << EventLine("crash", now) << '\n';
    });
    const auto winId = CharacterCollisionDetection::OnEnteredCheckpoint.Add([&] {
        if (crashed || won) return;
        won = true;
        out << EventLine("win", now) << '\n';
    });
    struct Unsubscribe {
        std::function<void()> f;
        ~Unsubscribe() { f(); }
    } unsubscribe{[&] {
        engine::SceneManager::sceneLoaded.Remove(loadedId);
        CharacterCollisionDetection::OnCrashDecided.Remove(crashId);
        CharacterCollisionDetection::OnEnteredCheckpoint.Remove(winId);
    }};

    if (!EnterLevel(options.level, err)) return GameManager::Instance() ? 2 : 1;
    for (int i = 0; i < 3 && !loaded; ++i) e.Frame(kFrame);
    const SpawnManager* spawn = SpawnManager::Instance();
    if (!loaded || !spawn) {
        err << "formrun: the level scene did not load\n";
        return 1;
    }
    if (!spawn->LevelActivated()) {
        err << "formrun: level " << options.level << " refused: " << spawn->LevelError() << '\n';
        return 1;
    }

    engine::InputSystem& input = e.Use<engine::InputSystem>();
    std::size_t next = 0;
    const double giveUp = std::max(kGiveUpSeconds, options.seconds);
    for (std::uint64_t frame = 1;; ++frame) {
        now = static_cast<double>(frame) * kFrame;
        if (options.hold && frame == 1) input.Inject({engine::PointerEvent::Kind::Down, kFingerAt});
        const auto& events = options.script.events;
        for (; next < events.size() && events[next].time <= now + 1e-9; ++next)
            input.Inject({events[next].down ? engine::PointerEvent::Kind::Down
                                            : engine::PointerEvent::Kind::Up,
                          kFingerAt});
        e.Frame(kFrame);
        if (options.trace) out << TraceLine(frame, now) << '\n';
        switch (options.until) {
            case Until::Seconds:
                if (now >= options.seconds - 1e-9) return 0;
                break;
            case Until::Death:
                if (crashed) return 0;
                if (won) return 1;
                break;
            case Until::Win:
                if (won) return 0;
                if (crashed) return 1;
                break;
            case Until::AttemptEnd:
                if (crashed || won) return 0;
                break;
        }
        if (now >= giveUp) {
            err << fmt::format("formrun: still playing after {} s\n", giveUp);
            return 1;
        }
    }
}

}  // namespace game
