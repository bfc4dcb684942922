#include "game/state/input_manager.h"

#include "game/state/user_interface.h"

namespace game {

void InputManager::Awake() {
    if (!_instance) _instance = this;
    _controlsAction = std::make_unique<Controls>();
    engine::InputAction& touch = _controlsAction->Gameplay().FingerTouch();
    _pressedId =
        touch.performed.Add([this](const engine::CallbackContext& c) { FingerPressed(c); });
    _releasedId =
        touch.canceled.Add([this](const engine::CallbackContext& c) { FingerReleased(c); });
}

void InputManager::OnEnable() {
    EnableGameplayActionMap();
}
void InputManager::OnDisable() {
    DisableGameplayActionMap();
}

void InputManager::OnDestroy() {
    if (_controlsAction) {
        engine::InputAction& touch = _controlsAction->Gameplay().FingerTouch();
        touch.performed.Remove(_pressedId);
        touch.canceled.Remove(_releasedId);
    }
    if (_instance == this) _instance = nullptr;
}

void InputManager::EnableGameplayActionMap() {
    if (_controlsAction) _controlsAction->Gameplay().Enable();
}

void InputManager::DisableGameplayActionMap() {
    if (_controlsAction) _controlsAction->Gameplay().Disable();
}

void InputManager::FingerPressed(const engine::CallbackContext& context) {
    const engine::Vec2 position = context.ReadValue();
    if (UserInterface::ClickedOnUI(position)) return;
    _isFingerPressedDown |= _fingerPressedMask;
    OnFingerPressedDown.Raise();
}

void InputManager::FingerReleased(const engine::CallbackContext&) {
    _isFingerPressedDown = 0;
}

}  // namespace game
