#pragma once
// The level for a keyboard player (see KeyboardController). The pause menu, the end menus (game
// over, won) and a rating dialog over them take the keys while open: Escape resumes from the pause
// menu and leaves an end menu for the menu, Enter with nothing focused plays again. While the
// level runs Escape pauses, and Tab, Shift-Tab and Enter reach and press the pause button and the
// practice controls: Space and the arrows stay the finger's.
#include "game/ui/keyboard_controller.h"

namespace game {

class PauseManager;

class LevelKeyboardController : public KeyboardController {
public:
    // The level's pause menu (level scene, not owned); `focusMark` as KeyboardController's.
    LevelKeyboardController(PauseManager* pause, engine::RectTransform* focusMark);

protected:
    void ScreenKeys(const engine::InputSystem& input) override;

private:
    engine::Ref<PauseManager> _pause;
};

}  // namespace game
