/*
 * Turns each frame's key presses into menu actions by asking the keys in a fixed order and
 * stopping at the first that claims the frame. Escape comes first, then E, then the inherited
 * focus handling, and only what is left reaches the level pages.
 */
#include "game/ui/menu_keyboard_controller.h"

#include "engine/input/input_system.h"
#include "game/ui/games_ui_manager.h"
#include "game/ui/swipe_controller.h"
#include "game/ui/ui_menu_manager.h"

namespace game {

using engine::Key;

MenuKeyboardController::MenuKeyboardController(UIMenuManager* menu, SwipeController* swipe,
                                               GamesUIManager* games,
                                               engine::RectTransform* focusMark)
    : KeyboardController(focusMark), _menu(menu), _swipe(swipe), _games(games) {}

void MenuKeyboardController::ScreenKeys(const engine::InputSystem& input) {
    UIMenuManager* menu = _menu.get();
    if (!menu) return;
    if (input.KeyPressed(Key::Escape)) {
        _focus.Focus(nullptr);
        if (menu->shownTab() != UIMenuManager::Games)
            menu->OnBottomButtonClicked(UIMenuManager::Games);
        return;
    }
    if (input.KeyPressed(Key::E) && menu->shownTab() == UIMenuManager::Games)
        if (GamesUIManager* games = _games.get()) {
            games->OpenEditor();
            return;
        }
    // A true result from MoveOrPress ends the frame here, so the same Enter cannot also start a
    // level.
    if (MoveOrPress(input) || menu->shownTab() != UIMenuManager::Games) return;
    SwipeController* swipe = _swipe.get();
    if (!swipe) return;
    if (input.KeyPressed(Key::Left)) swipe->Previous();
    if (input.KeyPressed(Key::Right)) swipe->Next();
    // Pages count from 1 but the play call gets one less: page 3 passes 2.
    if (input.KeyPressed(Key::Enter))
        if (GamesUIManager* games = _games.get())
            games->OnPlayButtonClicked(swipe->CurrentPage() - 1);
}

}  // namespace game
