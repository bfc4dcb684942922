#pragma once
// A scene for a keyboard player. Tab and Shift-Tab walk every control that can be pressed and
// the arrows move to the nearest one that way; a frame marks the focused control, and Enter or
// Space press it. Left and Right move a focused slider. An open dialog takes the keys: its own
// controls (its backdrop keeps the rest out of reach), Escape, which closes it, and Enter, which
// does its main action while nothing is focused. With no dialog open the scene's own keys
// apply. Nothing reacts while the loading screen or the busy overlay covers the scene.
#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/selectable.h"

namespace engine {
class InputSystem;
class RectTransform;
}  // namespace engine

namespace game {

class KeyboardController : public engine::Behaviour {
public:
    // A dialog that takes the keys: whether it is open, how Escape closes it, and what Enter does
    // while none of its controls is focused (optional).
    struct Dialog {
        std::function<bool()> isOpen;
        std::function<void()> close;
        std::function<void()> enter;
    };

    // `focusMark` is laid over the focused control (a child of a canvas of its own, anchored at
    // its lower-left corner; an object of the scene, not owned).
    explicit KeyboardController(engine::RectTransform* focusMark);

    // Dialogs added later lie on top of those added before.
    void AddDialog(Dialog dialog) { _dialogs.push_back(std::move(dialog)); }

    // The control that has the keyboard's focus, or nullptr.
    engine::Selectable* focused() const { return _focus.focused(); }

    void Update() override;
    void LateUpdate() override;

protected:
    // The scene's own keys, while no dialog is open.
    virtual void ScreenKeys(const engine::InputSystem& input) = 0;
    // Tab, the arrows, Enter and Space over the controls in reach (without `arrowsAndSpace`
    // only Tab, Shift-Tab and Enter: the others are the game's); true when a key was used.
    bool MoveOrPress(const engine::InputSystem& input, bool arrowsAndSpace = true);

    engine::KeyboardFocus _focus;

private:
    void PlaceMark();

    engine::Ref<engine::RectTransform> _focusMark;
    std::vector<Dialog> _dialogs;
};

}  // namespace game
