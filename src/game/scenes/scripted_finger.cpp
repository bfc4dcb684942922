/*
 * Feeds a touch script to the input system one frame ahead, keeping its place in the time-ordered
 * events between calls.
 */
#include "game/scenes/scripted_finger.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"

namespace game {

void ScriptedFinger::Inject(std::uint64_t frame) {
    engine::InputSystem& input = engine::Engine::Get().Use<engine::InputSystem>();
    const double seconds = engine::Time::targetFrameDuration();
    for (; _next < _script.events.size() &&
           TouchScript::FrameOf(_script.events[_next].time, seconds) <= frame;
         ++_next) {
        const TouchScript::Event& e = _script.events[_next];
        // Checkpoint events are stepped over, not injected: PointerEvent would turn them into a
        // Move.
        if (e.action == TouchScript::Action::Checkpoint ||
            e.action == TouchScript::Action::Uncheckpoint)
            continue;
        input.Inject(e.PointerEvent(engine::Screen::windowWidth(), engine::Screen::windowHeight()));
    }
}

}  // namespace game
