#pragma once
// Turns the touch action into what the characters use: a held flag for a finger that did not
// begin on the UI, and an event at the moment such a press begins. A press counts as held until
// a physics step has run with it, however soon it ended: a quick tap between two steps (or a
// press and release within one frame) still jumps.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/singleton.h"
#include "engine/core/subscription.h"
#include "game/state/controls.h"

namespace game {

class InputManager : public engine::Behaviour, public engine::Singleton<InputManager> {
public:
    bool IsFingerPressedDown() const {
        return (_isFingerPressedDown & (_fingerPressedMask | _pressUnseenMask)) != 0;
    }
    // The held finger, and a press no step has seen, count as lifted until it touches again (a
    // practice run brought back).
    void ForgetHeldFinger() {
        _isFingerPressedDown = 0;
        _stepSincePress = false;
    }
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
    // Notes that a physics step has seen the latest press.
    void FixedUpdate() override;
    // Once a step has seen it (and every frame's poller too), a press ended early lets go.
    void LateUpdate() override;

private:
    void FingerPressed(const engine::CallbackContext& context);
    void FingerReleased(const engine::CallbackContext& context);

    std::unique_ptr<Controls> _controlsAction;
    int _isFingerPressedDown = 0;
    static constexpr int _fingerPressedMask = 1;
    // Set with a press and kept after its release until a physics step has run.
    static constexpr int _pressUnseenMask = 2;
    bool _stepSincePress = false;
    // Declared after the input definition they listen to, so they end before it.
    engine::Subscription _pressed, _released;
};

}  // namespace game
