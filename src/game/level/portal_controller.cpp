/*
 * Passes the wanted state on to the level manager, or does nothing when there is no manager
 * instance.
 */
#include "game/level/portal_controller.h"

#include "game/state/level_manager.h"

namespace game {

void PortalController::ActivatePortal(LevelState levelState) {
    if (LevelManager* level = LevelManager::Instance()) level->SetLevelState(levelState);
}

void PortalController::DeactivatePortal() {
    ActivatePortal(LevelState::Forward);
}

}  // namespace game
