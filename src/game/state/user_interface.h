#pragma once
// Whether a touch lands on the UI, so gameplay can ignore presses meant for buttons and menus.
#include "engine/core/math.h"

namespace game {

class UserInterface {
public:
    // Ray casts all UI under `fingerPosition` (screen pixels, origin bottom-left) and walks the
    // hits topmost first: true at the first one whose object's layer L has (L & 5) == 5 (the UI
    // layer 5, and any layer sharing its bits); false when none does or nothing is hit.
    static bool ClickedOnUI(engine::Vec2 fingerPosition);
};

}  // namespace game
