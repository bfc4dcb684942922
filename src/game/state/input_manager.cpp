/*
 * Turns touch callbacks into two bits, one for the finger and one for a press that no physics step
 * has run with yet. The press sets both, its release clears the first, and FixedUpdate and
 * LateUpdate together clear the second, so readers only need to test whether either is set.
 */
#include "game/state/input_manager.h"

#include "game/state/user_interface.h"

namespace game {

void InputManager::Awake() {
    RegisterInstance(*this);
    _controlsAction = std::make_unique<Controls>();
    engine::InputAction& touch = _controlsAction->Gameplay().FingerTouch();
    _pressed = {touch.performed, this, &InputManager::FingerPressed};
    _released = {touch.canceled, this, &InputManager::FingerReleased};
}

void InputManager::OnEnable() {
    EnableGameplayActionMap();
}
void InputManager::OnDisable() {
    DisableGameplayActionMap();
}

void InputManager::EnableGameplayActionMap() {
    if (_controlsAction) _controlsAction->Gameplay().Enable();
}

void InputManager::DisableGameplayActionMap() {
    if (_controlsAction) _controlsAction->Gameplay().Disable();
    // With the map off touches do nothing: a tap not yet seen is dropped too.
    _isFingerPressedDown = 0;
}

void InputManager::FixedUpdate() {
    _stepSincePress = true;
}

void InputManager::LateUpdate() {
    // A press makes the value 3; a release leaves 2, and the first LateUpdate after a step makes
    // it 0. With the finger still down, 3 becomes 1 and stays held.
    if (_stepSincePress) _isFingerPressedDown &= ~_pressUnseenMask;
}

void InputManager::FingerPressed(const engine::CallbackContext& context) {
    const engine::Vec2 position = context.ReadValue();
    if (UserInterface::ClickedOnUI(position)) return;
    _isFingerPressedDown |= _fingerPressedMask | _pressUnseenMask;
    _stepSincePress = false;
    OnFingerPressedDown.Raise();
}

void InputManager::FingerReleased(const engine::CallbackContext&) {
    _isFingerPressedDown &= _pressUnseenMask;
}

}  // namespace game
