#pragma once
// Turns the touch action into what the characters use: a held flag for a finger that did not
// begin on the UI, and an event at the moment such a press begins.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "game/state/controls.h"

namespace game {

class InputManager : public engine::Behaviour {
public:
    static InputManager* Instance() { return _instance; }

    bool IsFingerPressedDown() const { return (_isFingerPressedDown & _fingerPressedMask) != 0; }
    void EnableGameplayActionMap();
    void DisableGameplayActionMap();

    // Raised when a gameplay press begins.
    static inline engine::Event<> OnFingerPressedDown;

    // Registers, creates the input definition and attaches the press and release handlers.
    void Awake() override;
    // Switches the gameplay map on.
    void OnEnable() override;
    // Switches the gameplay map off.
    void OnDisable() override;
    // Detaches the handlers.
    void OnDestroy() override;

private:
    void FingerPressed(const engine::CallbackContext& context);
    void FingerReleased(const engine::CallbackContext& context);

    static inline InputManager* _instance = nullptr;
    std::unique_ptr<Controls> _controlsAction;
    int _isFingerPressedDown = 0;
    static constexpr int _fingerPressedMask = 1;
    engine::Event<const engine::CallbackContext&>::Id _pressedId = 0, _releasedId = 0;
};

}  // namespace game
