#include "game/level/portal_controller.h"

#include "game/core/level_manager.h"

namespace game {

void PortalController::Awake() {
    if (!_instance) _instance = this;
}

void PortalController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void PortalController::ActivatePortal(LevelState levelState) {
    if (LevelManager* level = LevelManager::Instance()) level->SetLevelState(levelState);
}

void PortalController::DeactivatePortal() {
    ActivatePortal(LevelState::Forward);
}

}  // namespace game
