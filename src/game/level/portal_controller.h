#pragma once
// Turns what a portal does into a level state (announced by the level manager).
#include "engine/core/behaviour.h"
#include "engine/core/singleton.h"
#include "game/common/types.h"

namespace game {

class PortalController : public engine::Behaviour, public engine::Singleton<PortalController> {
public:
    void ActivatePortal(LevelState levelState);
    // Back to Forward.
    void DeactivatePortal();

    // Registers itself unless a live controller is registered.
    void Awake() override { RegisterInstance(*this); }
};

}  // namespace game
