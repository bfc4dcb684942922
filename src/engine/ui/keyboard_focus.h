#pragma once
// The controls for a player on a keyboard. A control can be reached when a click at the centre of
// its rectangle would press it: switched on, interactable and not covered (an open dialog's
// backdrop covers what lies below it, a list's mask what is scrolled out). One of them holds the
// focus: Tab and Shift-Tab walk them in reading order (top row first, left to right), an arrow
// moves to the nearest one that way, and pressing it is a click at its centre.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {

class Selectable;

class KeyboardFocus {
public:
    // Every control that can be reached now, in reading order.
    static std::vector<Selectable*> Reachable();

    // The focused control while it can still be reached, else nullptr.
    Selectable* focused() const;
    // Focuses `control` (nullptr: none).
    void Focus(Selectable* control) { focused_ = control; }
    // Tab (`step` 1) and Shift-Tab (-1): the next or previous control in reading order, round
    // from the last to the first; from none, the first (or the last).
    void Step(int step);
    // The nearest control in `direction` (screen axes, y up) from the focused one; from none,
    // the first. False when there is none that way.
    bool Move(Vec2 direction);
    // A click at the focused control's centre (down, up, click), as a pointer would press it.
    // False when nothing is focused, or a slider (which a click would set to its middle).
    bool Press();
    // A focused slider moves `steps` tenths of its range; false when no slider is focused.
    bool Adjust(int steps);

    // The focused control's rectangle on screen (pixels, origin bottom-left).
    static void ScreenRect(const Selectable& control, Vec2& min, Vec2& max);

private:
    Ref<Selectable> focused_;
};

}  // namespace engine
