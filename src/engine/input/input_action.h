#pragma once
// A named action of an action map. The touch action is a button that carries the touch position:
// `performed` when a finger presses the screen, `canceled` when it lifts (or when the action is
// switched off while pressed).
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {

class InputAction;

// What a notification knows: the action and the value (the touch position) at that moment.
struct CallbackContext {
    InputAction* action = nullptr;
    Vec2 value{0, 0};
    Vec2 ReadValue() const { return value; }
};

class InputAction {
public:
    enum class Phase { Waiting, Started, Performed, Canceled, Disabled };

    explicit InputAction(std::string name) : name_(std::move(name)) {}
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    Phase phase() const { return phase_; }
    bool enabled() const { return phase_ != Phase::Disabled; }
    bool pressed() const { return pressed_; }
    Vec2 ReadValue() const { return value_; }

    // Listeners are owned by the caller's closures; remove them with the returned id.
    Event<const CallbackContext&> started;
    Event<const CallbackContext&> performed;
    Event<const CallbackContext&> canceled;

    // Driven by the owning map.
    void Enable(bool pointerHeld, Vec2 pointerPosition);
    void Disable();
    void OnPointerDown(Vec2 position);
    void OnPointerMove(Vec2 position);
    void OnPointerUp(Vec2 position);

private:
    std::string name_;
    Phase phase_ = Phase::Disabled;
    bool pressed_ = false;
    Vec2 value_{0, 0};
};

}  // namespace engine
