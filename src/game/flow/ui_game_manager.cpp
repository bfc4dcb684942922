/*
 * Switches one canvas group's interactable flag; both calls do nothing when the group is absent.
 */
#include "game/flow/ui_game_manager.h"

namespace game {

void UIGameManager::DisableUI() {
    if (engine::CanvasGroup* group = _uiCanvasGroup.get()) group->setInteractable(false);
}

void UIGameManager::EnableUI() {
    if (engine::CanvasGroup* group = _uiCanvasGroup.get()) group->setInteractable(true);
}

}  // namespace game
