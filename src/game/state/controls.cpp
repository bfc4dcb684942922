/*
 * Builds the touch action map and links its single action to one handler object at a time.
 * SetCallbacks remembers the ids of its three subscriptions so the next call can undo them.
 */
#include "game/state/controls.h"

namespace game {

Controls::Controls()
    : m_Gameplay(std::make_unique<engine::InputActionMap>("Gameplay")),
      _bindings{{"One Modifier", "OneModifier", true, false},
                {"modifier", "<Touchscreen>/Press", false, true},
                {"binding", "<Touchscreen>/position", false, true}} {
    m_Gameplay_FingerTouch = &m_Gameplay->AddAction("FingerTouch");
}

Controls::~Controls() = default;

// The action pointer refers into the map, so it is cleared together with it.
void Controls::Dispose() {
    m_Gameplay.reset();
    m_Gameplay_FingerTouch = nullptr;
    m_GameplayActionsCallbackInterface = nullptr;
    _callbackIds.clear();
}

// Ids are stored in the order started, performed, canceled, and removal relies on that order. The
// handler is held as a plain pointer, so it must be detached, by passing null, before it is
// destroyed.
void Controls::GameplayActions::SetCallbacks(IGameplayActions* instance) const {
    Controls& c = _wrapper;
    engine::InputAction& a = FingerTouch();
    if (c.m_GameplayActionsCallbackInterface) {
        a.started.Remove(c._callbackIds[0]);
        a.performed.Remove(c._callbackIds[1]);
        a.canceled.Remove(c._callbackIds[2]);
        c._callbackIds.clear();
    }
    c.m_GameplayActionsCallbackInterface = instance;
    if (!instance) return;
    auto forward = [instance](const engine::CallbackContext& ctx) { instance->OnFingerTouch(ctx); };
    c._callbackIds = {a.started.Add(forward), a.performed.Add(forward), a.canceled.Add(forward)};
}

}  // namespace game
