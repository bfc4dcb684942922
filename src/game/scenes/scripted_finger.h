#pragma once
// Plays a touch script in the level scene as the headless game plays one: each event in the
// frame its time falls in, frames counted from the scene's load (the editor's replay of a
// verified level).
#include <cstddef>
#include <cstdint>

#include "engine/core/behaviour.h"
#include "game/scenes/touch_script.h"

namespace game {

class ScriptedFinger : public engine::Behaviour {
public:
    explicit ScriptedFinger(TouchScript script) : _script(std::move(script)) {}

    // The events of the first frame go in before it.
    void Awake() override { Inject(1); }
    // Those of the next frame, before its input is read.
    void LateUpdate() override { Inject(++_frame + 1); }

private:
    void Inject(std::uint64_t frame);

    TouchScript _script;
    std::size_t _next = 0;
    std::uint64_t _frame = 0;  // frames played since the scene loaded
};

}  // namespace game
