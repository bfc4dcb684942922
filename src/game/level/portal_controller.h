#pragma once
// Turns what a portal does into a level state (announced by the level manager).
#include "engine/core/behaviour.h"
#include "game/core/types.h"

namespace game {

class PortalController : public engine::Behaviour {
public:
    static PortalController* Instance() { return _instance; }

    void ActivatePortal(LevelState levelState);
    // Back to Forward.
    void DeactivatePortal();

    // Registers itself unless a live controller is registered.
    void Awake() override;
    void OnDestroy() override;

private:
    static inline PortalController* _instance = nullptr;
};

}  // namespace game
