#pragma once
// The editor's controls for a keyboard player, as in the menu: Tab and Shift-Tab walk them, a
// frame marks the focused one and Enter presses it. The arrows and Space stay the editor's own
// (EditorController).
#include "game/ui/keyboard_controller.h"

namespace game {

class EditorKeyboardController : public KeyboardController {
public:
    using KeyboardController::KeyboardController;

protected:
    void ScreenKeys(const engine::InputSystem& input) override { MoveOrPress(input, false); }
};

}  // namespace game
