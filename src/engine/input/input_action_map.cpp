/*
 * Keeps a group of actions registered with the InputSystem for the map's lifetime and switches
 * them together. Whether an action joins an enabled map or is enabled along with it, it receives
 * the current pointer state, so a finger already down presses it.
 */
#include "engine/input/input_action_map.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"

namespace engine {

InputActionMap::InputActionMap(std::string name) : name_(std::move(name)) {
    Engine::Get().Use<InputSystem>().AddMap(*this);
}

InputActionMap::~InputActionMap() {
    // The engine or its input system may be gone by now, and then there is no list to leave.
    if (Engine* e = Engine::TryGet())
        if (InputSystem* input = e->Find<InputSystem>()) input->RemoveMap(*this);
}

InputAction& InputActionMap::AddAction(std::string name) {
    actions_.push_back(std::make_unique<InputAction>(std::move(name)));
    InputAction& a = *actions_.back();
    if (enabled_) {
        const InputSystem& input = Engine::Get().Use<InputSystem>();
        a.Enable(input.pointerHeld(), input.pointerPosition());
    }
    return a;
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (auto& a : actions_)
        if (a->name() == name) return a.get();
    return nullptr;
}

void InputActionMap::Enable() {
    if (enabled_) return;
    enabled_ = true;
    const InputSystem& input = Engine::Get().Use<InputSystem>();
    for (auto& a : actions_) a->Enable(input.pointerHeld(), input.pointerPosition());
}

void InputActionMap::Disable() {
    if (!enabled_) return;
    enabled_ = false;
    for (auto& a : actions_) a->Disable();
}

}  // namespace engine
