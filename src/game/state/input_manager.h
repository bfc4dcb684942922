#pragma once
// Turns the touch action into what the characters use: a held flag for a finger that did not
// begin on the UI, and an event at the moment such a press begins.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/singleton.h"
#include "engine/core/subscription.h"
#include "game/state/controls.h"

namespace game {

class InputManager : public engine::Behaviour, public engine::Singleton<InputManager> {
public:
    bool IsFingerPressedDown() const { return (_isFingerPressedDown & _fingerPressedMask) != 0; }
    // The held finger counts as lifted until it touches again (a practice run brought back).
    void ForgetHeldFinger() { _isFingerPressedDown = 0; }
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

private:
    void FingerPressed(const engine::CallbackContext& context);
    void FingerReleased(const engine::CallbackContext& context);

    std::unique_ptr<Controls> _controlsAction;
    int _isFingerPressedDown = 0;
    static constexpr int _fingerPressedMask = 1;
    // Declared after the input definition they listen to, so they end before it.
    engine::Subscription _pressed, _released;
};

}  // namespace game
