/*
 * Handles the level's own keys: Escape goes to the pause manager, and other input goes to the base
 * class's focus handling.
 */
#include "game/flow/level_keyboard_controller.h"

#include "engine/input/input_system.h"
#include "game/flow/pause_manager.h"

namespace game {

LevelKeyboardController::LevelKeyboardController(PauseManager* pause,
                                                 engine::RectTransform* focusMark)
    : KeyboardController(focusMark), _pause(pause) {}

void LevelKeyboardController::ScreenKeys(const engine::InputSystem& input) {
    if (input.KeyPressed(engine::Key::Escape)) {
        if (PauseManager* pause = _pause.get()) pause->PauseIfPausable();
        // Escape ends here, so the same frame's input does not also move or press the focus.
        return;
    }
    MoveOrPress(input, false);
}

}  // namespace game
