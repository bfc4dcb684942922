#pragma once
// The menu for a keyboard player (see KeyboardController): Tab reaches the tab bar, the cards'
// buttons, the pickers, the settings and the buttons of an open dialog. With no dialog open,
// Escape goes back to the games area; with nothing focused, Left and Right turn the level pages
// and Enter plays the level shown. E on the games area opens the level editor.
#include "game/ui/keyboard_controller.h"

namespace game {

class GamesUIManager;
class SwipeController;
class UIMenuManager;

class MenuKeyboardController : public KeyboardController {
public:
    // The menu's managers (menu scene, not owned); `focusMark` as KeyboardController's.
    MenuKeyboardController(UIMenuManager* menu, SwipeController* swipe, GamesUIManager* games,
                           engine::RectTransform* focusMark);

protected:
    void ScreenKeys(const engine::InputSystem& input) override;

private:
    engine::Ref<UIMenuManager> _menu;
    engine::Ref<SwipeController> _swipe;
    engine::Ref<GamesUIManager> _games;
};

}  // namespace game
