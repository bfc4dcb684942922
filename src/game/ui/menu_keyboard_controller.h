#pragma once
// The menu for a keyboard player. Tab and Shift-Tab walk every control that can be pressed (the
// tab bar, the cards' buttons, the pickers, the settings, the buttons of an open dialog) and the
// arrows move to the nearest one that way; a frame marks the focused control, and Enter or Space
// press it. Left and Right move a focused slider. Escape closes the dialog on top or else goes back
// to the games area. With nothing focused, Left and Right turn the level pages and Enter plays
// the level shown; E opens the level editor. Nothing reacts while the loading screen or the busy
// overlay covers the menu.
#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/keyboard_focus.h"

namespace engine {
class RectTransform;
}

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

    // The menu's managers (menu scene, not owned); `focusMark` is laid over the focused control
    // (a child of a canvas of its own, anchored at its lower-left corner).
    MenuKeyboardController(UIMenuManager* menu, SwipeController* swipe, GamesUIManager* games,
                           engine::RectTransform* focusMark);

    // Dialogs added later lie on top of those added before.
    void AddDialog(Dialog dialog) { _dialogs.push_back(std::move(dialog)); }

    // The control that has the keyboard's focus, or nullptr.
    engine::Selectable* focused() const { return _focus.focused(); }

    void Update() override;
    void LateUpdate() override;

    // Lays `mark` (a child of a canvas of its own, anchored at its lower-left corner) over
    // `control`, or hides it when there is none.
    static void PlaceMark(engine::RectTransform* mark, const engine::Selectable* control);

private:
    // Tab, the arrows, Enter and Space over the controls in reach; true when a key was used.
    bool MoveOrPress();

    engine::Ref<UIMenuManager> _menu;
    engine::Ref<SwipeController> _swipe;
    engine::Ref<GamesUIManager> _games;
    engine::Ref<engine::RectTransform> _focusMark;
    std::vector<Dialog> _dialogs;
    engine::KeyboardFocus _focus;
};

}  // namespace game
