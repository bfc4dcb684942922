#pragma once
// The menu for a keyboard player: Left and Right turn the level pages, Enter plays the level
// shown, Escape closes the dialog on top or else goes back to the games area. Nothing reacts
// while the loading screen or the busy overlay covers the menu.
#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

class GamesUIManager;
class SwipeController;
class UIMenuManager;

class MenuKeyboardController : public engine::Behaviour {
public:
    // A dialog Escape can close: whether it is open, and how to close it.
    struct Dialog {
        std::function<bool()> isOpen;
        std::function<void()> close;
    };

    // The menu's managers (menu scene, not owned).
    MenuKeyboardController(UIMenuManager* menu, SwipeController* swipe, GamesUIManager* games);

    // Dialogs added later lie on top of those added before.
    void AddDialog(Dialog dialog) { _dialogs.push_back(std::move(dialog)); }

    void Update() override;

private:
    engine::Ref<UIMenuManager> _menu;
    engine::Ref<SwipeController> _swipe;
    engine::Ref<GamesUIManager> _games;
    std::vector<Dialog> _dialogs;
};

}  // namespace game
