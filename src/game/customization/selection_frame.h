#pragma once
// The pickers mark the chosen button by moving one frame object onto it.
#include <vector>

#include "engine/core/game_object.h"

namespace engine {
class Button;
}

namespace game {

// Makes `frame` a child of button `index` of `row`, centred on it; nothing without a frame or
// such a button.
void PutFrameOn(engine::GameObject* frame, const std::vector<engine::Button*>& row, int index);

}  // namespace game
