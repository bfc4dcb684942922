#pragma once
// The pickers mark the chosen button by moving one frame object onto it.
#include "engine/core/game_object.h"

namespace game {

// Makes `frame` a child of `button`, centred on it.
void PutFrameOn(engine::GameObject& frame, engine::GameObject& button);

}  // namespace game
