/*
 * Turns pointer calls into started, performed and canceled notifications. A press raises started,
 * then performed; a release, or Disable during a press, raises canceled. The pressed_ flag pairs
 * them, so a repeated down or a stray up raises nothing.
 */
#include "engine/input/input_action.h"

namespace engine {

void InputAction::Enable(bool pointerHeld, Vec2 pointerPosition) {
    if (enabled()) return;
    phase_ = Phase::Waiting;
    // Initial state check: a finger already on the screen counts as a press now.
    if (pointerHeld) OnPointerDown(pointerPosition);
}

void InputAction::Disable() {
    if (!enabled()) return;
    if (pressed_) {
        pressed_ = false;
        phase_ = Phase::Canceled;
        canceled.Raise({this, value_});
    }
    phase_ = Phase::Disabled;
}

void InputAction::OnPointerDown(Vec2 position) {
    if (!enabled() || pressed_) return;
    pressed_ = true;
    value_ = position;
    phase_ = Phase::Started;
    started.Raise({this, value_});
    if (!pressed_ || !enabled()) return;  // a listener switched us off
    phase_ = Phase::Performed;
    performed.Raise({this, value_});
}

void InputAction::OnPointerMove(Vec2 position) {
    if (pressed_) value_ = position;
}

void InputAction::OnPointerUp(Vec2 position) {
    if (!enabled() || !pressed_) return;
    pressed_ = false;
    value_ = position;
    phase_ = Phase::Canceled;
    canceled.Raise({this, value_});
    // A canceled listener may have disabled the action, and setting Waiting regardless would
    // switch it back on.
    if (enabled()) phase_ = Phase::Waiting;
}

}  // namespace engine
